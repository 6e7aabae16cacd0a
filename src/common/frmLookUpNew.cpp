/*
 * Searches doctors, revenue codes or doctor categories by code or by the beginning of a name. The
 * caller sets the type and the search text in shared static properties before the window is built.
 * searchQuery() turns a text into a bound statement for the type, search() runs it, and found()
 * stores the code when exactly one row came back, for the caller to read from the same properties.
 */
#include "common/frmLookUpNew.h"

#include <QStyle>

#include "platform/db/numbers.h"
#include "ui_frmLookUpNew.h"

namespace {

struct Properties {
    int lookupType = 0;
    QString searchString;
    bool exactMatch = false;
};

Properties& properties()
{
    static Properties p;
    return p;
}

// Each select gives the name first and the code second, an order found() relies on, and each
// condition holds one "?", as searchQuery() binds exactly one value.
struct TypeQuery {
    const char* select;  // the name and the code
    const char* byCode;  // numeric text
    const char* byName;  // any other text: the name column like the text followed by "%"
    const char* orderBy;
};

const TypeQuery* typeQuery(int lookupType)
{
    // The doctors' list joins first and middle name without a blank.
    static const TypeQuery doctors{
        "Select IsNull(LastName, '') + ', ' + IsNull(FirstName, '') + IsNull(MiddleName, '') As DoctorName, "
        "DoctorID As Code From Build_File..tbCoDoctor",
        "DoctorID = ?", "LastName Like ?", "LastName"};
    static const TypeQuery revenues{
        "Select IsNull(ItemName, '') As ItemName, RevenueID As Code From Build_File..tbCoRevenueCode", "RevenueID = ?",
        "ItemName Like ?", "ItemName"};
    static const TypeQuery categories{
        "Select IsNull(Category, '') As ItemName, CategoryID As Code From Build_File..tbCoDocCategory",
        "CategoryID = ?", "Category Like ?", "Category"};
    switch (lookupType) {
    case frmLookUpNew::Doctors:
        return &doctors;
    case frmLookUpNew::RevenueCodes:
        return &revenues;
    case frmLookUpNew::DoctorCategories:
        return &categories;
    default:
        return nullptr;
    }
}

}  // namespace

frmLookUpNew::frmLookUpNew(QWidget* parent)
    : LookupWindow(parent)
    , ui(std::make_unique<Ui::frmLookUpNew>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    ui->cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Properties& p = properties();
    // Cleared before load(), so that a match found from then on is not wiped.
    p.exactMatch = false;
    load(ui->txtSearch, ui->cmdSearch, ui->grdLookup, ui->cmdOptions_1, ui->cmdOptions_0,
         p.lookupType == Doctors ? QStringLiteral("Rental Account") : QString(), p.searchString);
}

frmLookUpNew::~frmLookUpNew() = default;

void frmLookUpNew::setLookupType(int type)
{
    // Kept to 16 bits: 70000 would become 4464.
    properties().lookupType = qint16(type);
}

int frmLookUpNew::LookupType()
{
    return properties().lookupType;
}

QString frmLookUpNew::SearchString()
{
    return properties().searchString;
}

void frmLookUpNew::setSearchString(const QString& text)
{
    properties().searchString = text;
}

bool frmLookUpNew::blnExactMatch()
{
    return properties().exactMatch;
}

bool frmLookUpNew::isNumericText(const QString& text)
{
    return db::IsNumeric(text);
}

picklist::BoundQuery frmLookUpNew::searchQuery(int lookupType, const QString& text)
{
    const TypeQuery* query = typeQuery(lookupType);
    if (!query)
        return {};
    const QString value = text.trimmed().toUpper();
    const bool numeric = isNumericText(text);
    picklist::BoundQuery bound;
    // Only the fixed texts of the type's entry go into the statement; the typed text is a
    // parameter. For doctors "12" gives "DoctorID = ?" with "12", and " san" gives "LastName Like
    // ?" with "SAN%", which tests the last name alone, not the joined name shown.
    bound.sql = QStringLiteral("%1 Where %2 Order By %3")
                    .arg(QLatin1String(query->select), QLatin1String(numeric ? query->byCode : query->byName),
                         QLatin1String(query->orderBy));
    bound.params << (numeric ? value : value + QLatin1Char('%'));
    return bound;
}

db::Recordset frmLookUpNew::search(const QString& text)
{
    const picklist::BoundQuery query = searchQuery(properties().lookupType, text);
    // An unknown type has no statement: it gives an empty list with the two headings and does not
    // reach the database.
    if (query.sql.isEmpty())
        return db::Recordset(QStringList{QStringLiteral("ItemName"), QStringLiteral("Code")}, {});
    return picklist::open(query);
}

void frmLookUpNew::found(const db::Recordset& rows)
{
    // With no row or several, both properties stay as they were; with one, its code replaces the
    // search text.
    if (rows.RecordCount() != 1)
        return;
    Properties& p = properties();
    p.exactMatch = true;
    p.searchString = rows.row(0).value(1).toString();
}
