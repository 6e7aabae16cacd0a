/*
 * Searches one doctor's bill items through a stored procedure and lists them in the shared look-up
 * window. The static setters fill values kept for the whole run of the program, and the
 * constructor reads them and runs the first search at once, so the doctor's code and the search
 * text must be set before the window is built. The base window calls back into search() for that
 * first search and for later ones.
 */
#include "common/frmLookupDocBill.h"

#include <QStyle>

#include "ui_frmLookupDocBill.h"

namespace {

struct Properties {
    qint32 lookupType = 0;
    QString searchString;
    QString doctorID;
};

Properties& properties()
{
    static Properties p;
    return p;
}

}  // namespace

frmLookupDocBill::frmLookupDocBill(QWidget* parent)
    : LookupWindow(parent)
    , ui(std::make_unique<Ui::frmLookupDocBill>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    ui->cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    const Properties& p = properties();
    // cmdOptions_1 serves as Select and cmdOptions_0 as Cancel. The first search runs inside this
    // call and reaches this class's search(), because the base part is already built.
    load(ui->txtSearch, ui->cmdSearch, ui->grdLookup, ui->cmdOptions_1, ui->cmdOptions_0,
         QStringLiteral("Professional Fee"), p.searchString);
}

frmLookupDocBill::~frmLookupDocBill() = default;

void frmLookupDocBill::setLookupType(qint32 doctorCode)
{
    properties().lookupType = doctorCode;
}

qint32 frmLookupDocBill::LookupType()
{
    return properties().lookupType;
}

QString frmLookupDocBill::SearchString()
{
    return properties().searchString;
}

void frmLookupDocBill::setSearchString(const QString& text)
{
    properties().searchString = text;
}

QString frmLookupDocBill::DoctorID()
{
    return properties().doctorID;
}

void frmLookupDocBill::setDoctorID(const QString& text)
{
    properties().doctorID = text;
}

db::Recordset frmLookupDocBill::search(const QString& text)
{
    // The search text goes as typed, untrimmed; the doctor's code in plain decimal digits.
    return picklist::loginConnection().Call(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                                            {QString::number(properties().lookupType), text});
}
