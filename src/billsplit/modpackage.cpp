/*
 * Compares a package's item list with the charges an admission actually had, prices the difference
 * and records the result. The loaders turn recordsets into text rows whose first column is left
 * empty, and the marking, totalling, colouring and moving functions work on those rows without the
 * database. The mark column links the steps: packageTotals counts an item as not charged when its
 * mark is empty, so markPackageItems has to run first. SavePackage repeats both on its own copy of
 * the rows before it writes anything.
 */
#include "billsplit/modpackage.h"

#include <QHash>
#include <QSet>

#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/reportengine/formatfunction.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace billsplit {

namespace {

QString cell(const QStringList& row, int column)
{
    // A row shorter than the grid reads as empty text here instead of failing on the index; column
    // itself must not be negative.
    return column < row.size() ? row.at(column) : QString();
}

constexpr auto amountText = &report::format2;

bool hasGroup(const QString& group)
{
    const QString g = group.trimmed();
    return !g.isEmpty() && g != QLatin1String("0");
}

QList<QStringList> dataRows(const QList<QStringList>& rows)
{
    // Keeps the order of the rows. Without this filter the blank row a grid keeps would count as
    // an item or a charge.
    QList<QStringList> kept;
    for (const QStringList& row : rows)
        if (!isBlankChargeRow(row))
            kept << row;
    return kept;
}

// The package's items found by what a charge matches them on, each text trimmed once: a long
// admission's thousands of charges are matched against the items without a pass over the items
// for every charge.
class ItemIndex {
public:
    // Holds positions, not rows, so it is valid as long as the list keeps its order and its key
    // columns. Writing marks or colours by these positions does not disturb it.
    explicit ItemIndex(const QList<QStringList>& items)
    {
        for (int i = 0; i < items.size(); ++i) {
            const QString code = key(cell(items[i], kItemCode), cell(items[i], kItemRevID));
            // The first row of a code and revenue code wins; a later duplicate can be reached
            // through its group but not through its code.
            if (!m_firstByCode.contains(code))
                m_firstByCode.insert(code, i);
            const QString group = cell(items[i], kItemGroup).trimmed();
            // Items without a group are filed here too, under an empty text or "0". Callers
            // therefore test the charge's group before they ask for its items.
            m_byGroup[group].append(i);
            if (hasGroup(group) && !m_firstGroupedByGroup.contains(group))
                m_firstGroupedByGroup.insert(group, i);
        }
    }
    // The first item of the charge's code and revenue code (-1 for none).
    int firstOfCode(const QStringList& charge) const
    {
        // Position 0 is a real item, so callers test for 0 or above, not for a nonzero result.
        return m_firstByCode.value(key(cell(charge, kChargeCode), cell(charge, kChargeRevID)), -1);
    }
    // Every item of a group.
    QList<int> ofGroup(const QString& trimmedGroup) const { return m_byGroup.value(trimmedGroup); }
    // The first item of a group that is one (-1 for none).
    int firstGrouped(const QString& trimmedGroup) const { return m_firstGroupedByGroup.value(trimmedGroup, -1); }

private:
    static QString key(const QString& code, const QString& revenue)
    {
        // The null character keeps the two parts apart: code "12" with revenue "3" and code "1"
        // with revenue "23" would otherwise share the key "123".
        return code.trimmed() + QChar(0) + revenue.trimmed();
    }
    QHash<QString, int> m_firstByCode;
    QHash<QString, QList<int>> m_byGroup;
    QHash<QString, int> m_firstGroupedByGroup;
};

}  // namespace

void markPackageItems(QList<QStringList>& items, const QList<QStringList>& actual)
{
    for (QStringList& item : items) {
        // Rows are widened first, since indexing a list does not grow it; after this any item
        // column can be addressed directly, which SavePackage relies on.
        while (item.size() < kItemColumns)
            item << QString();
        item[kItemMark].clear();
    }
    const ItemIndex index(items);
    for (const QStringList& charge : actual) {
        if (isBlankChargeRow(charge))
            continue;
        // Repeated charges of one code mark the same item again. With two items of code A and two
        // charges of A, the second item stays unmarked and counts as not charged, unless its group
        // is charged.
        if (const int i = index.firstOfCode(charge); i >= 0)
            items[i][kItemMark] = QStringLiteral("*");
        const QString group = cell(charge, kChargeGroup).trimmed();
        if (hasGroup(group))
            for (int i : index.ofGroup(group))
                items[i][kItemMark] = QStringLiteral("*");
    }
}

PackageTotals packageTotals(const QList<QStringList>& items, const QList<QStringList>& actual, double packagePrice)
{
    PackageTotals totals;
    for (const QStringList& charge : actual)
        totals.actual += ModORVA::ToCurrency(cell(charge, kChargeAmount)).toDouble();
    for (const QStringList& item : items)
        if (cell(item, kItemMark).isEmpty())
            totals.notCharged += ModORVA::ToCurrency(cell(item, kItemAmount)).toDouble();
    // With 9,000 charged, 2,000 not charged and a price of 10,000 the adjustment is 1,000. It is
    // positive when charges and unused items together exceed the price.
    totals.adjustment = totals.actual + totals.notCharged - packagePrice;
    return totals;
}

QString packageDifferenceCaption(double actual, double packagePrice)
{
    // Equal amounts count as income, the same way packageDifferenceLabel treats them.
    return actual > packagePrice ? QStringLiteral("Package Deal Discount") : QStringLiteral("Package Deal Income");
}

QString packageDifferenceLabel(double actual, double packagePrice)
{
    // The larger amount comes first in either branch, so the label shows no negative figure; equal
    // amounts give "PK P" with zero.
    if (actual > packagePrice)
        return QStringLiteral("PO P") + amountText(actual - packagePrice);
    return QStringLiteral("PK P") + amountText(packagePrice - actual);
}

bool isBlankChargeRow(const QStringList& row)
{
    // Starts at column 1 because column 0 may hold a mark: a row with nothing but "*" is still
    // blank, and so is a row with no cells.
    for (int c = 1; c < row.size(); ++c)
        if (!row.at(c).trimmed().isEmpty())
            return false;
    return true;
}

bool isGroupedCharge(const QStringList& charge)
{
    return hasGroup(cell(charge, kChargeGroup));
}

QList<ItemColour> packageItemColours(const QList<QStringList>& items, const QList<QStringList>& actual,
                                     bool pickedFromList)
{
    // An item of a grouped charge's group shows as a group match over its own match; picked from
    // the list, the first item of each charge's group shows as an item match over both.
    QList<ItemColour> colours(items.size(), ItemColour::None);
    const QList<QStringList> charges = dataRows(actual);
    const ItemIndex index(items);
    QSet<QString> groups;
    for (const QStringList& charge : charges) {
        // Sets code matches while the groups are collected. The group colours wait for a pass of
        // their own, as a code match from a later charge would otherwise overwrite them.
        if (const int i = index.firstOfCode(charge); i >= 0)
            colours[i] = ItemColour::ItemMatch;
        if (isGroupedCharge(charge))
            groups.insert(cell(charge, kChargeGroup).trimmed());
    }
    // The set has no fixed order, which makes no difference because an item belongs to one group.
    for (const QString& group : std::as_const(groups))
        for (int i : index.ofGroup(group))
            colours[i] = ItemColour::GroupMatch;
    // Has to come last to show over the group colour. If items 0 to 2 share a charged group, item
    // 0 ends as an item match and items 1 and 2 as group matches.
    if (pickedFromList)
        for (const QString& group : std::as_const(groups))
            if (const int i = index.firstGrouped(group); i >= 0)
                colours[i] = ItemColour::ItemMatch;
    return colours;
}

ChargeMove planChargeMove(bool fromPackage, int row, int sourceRows, bool targetOnlyBlank)
{
    ChargeMove move;
    move.fillsTarget = targetOnlyBlank;
    // The two grids keep their blank rows differently: the package blanks its first row when the
    // charge filled the other grid's blank row, the other charges blank theirs when the charge
    // was appended; a grid's only row is always blanked, never removed.
    const bool firstRowStays = fromPackage == targetOnlyBlank;
    // Moving row 0 of 3 out of the package into a grid with only its blank row blanks it; the same
    // move into a grid that has charges removes it. Row 2 of 3 is removed in both cases. For the
    // other charges the two outcomes for row 0 are swapped.
    const bool blank = sourceRows <= 1 || (firstRowStays && row == 0);
    move.source = blank ? MoveSource::Blank : MoveSource::Remove;
    return move;
}

QList<QStringList> withoutPackageCharges(QList<QStringList> others, const QList<QStringList>& actual)
{
    for (const QStringList& charge : dataRows(actual)) {
        // Tested before each charge, so the last row stays even when it matches and the grid is
        // not left without rows.
        if (others.size() <= 1)
            break;
        for (int i = 0; i < others.size(); ++i) {
            if (cell(others[i], kChargeRevID) == cell(charge, kChargeRevID)
                && cell(others[i], kChargeCode) == cell(charge, kChargeCode)
                && cell(others[i], kChargeDate) == cell(charge, kChargeDate)) {
                // One actual charge takes out one row at most: three identical other charges
                // against two actual ones leave one. Leaving the loop at once also avoids walking
                // on over a list that has just shifted.
                others.removeAt(i);
                break;
            }
        }
    }
    return others;
}

// ---- the package's rows --------------------------------------------------------------------

namespace {

// The rows of rs as the window lists them: the first column empty, then the fields in order, the
// row made up to columns, the amount column (if any) "######0.00".
QList<QStringList> listedRows(db::Recordset rs, int columns, int amountColumn)
{
    QList<QStringList> rows;
    // A recordset that is not open gives an empty list, and its fields are not touched.
    if (!rs.IsOpen())
        return rows;
    // A long admission repeats a few amounts thousands of times: each is formatted once.
    QHash<QString, QString> amounts;
    const int fields = rs.FieldCount();
    rows.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const db::Row& values = rs.row(r);
        QStringList row;
        row.reserve(columns);
        row << QString();
        // Fields are placed by position, not by name, so the order of the query's fields has to
        // follow the column enums. Fields beyond the last column are dropped.
        for (int f = 0; f < fields && row.size() < columns; ++f) {
            const QVariant& value = values.at(f);
            // Text is taken straight from the variant's storage without a conversion; the type
            // test is what makes the cast valid.
            row << (value.typeId() == QMetaType::QString ? *static_cast<const QString*>(value.constData())
                                                         : db::Field(QString(), value).toString());
        }
        while (row.size() < columns)
            row << QString();
        // A reference into the row, so assigning to it changes the listed cell. The amount column
        // must lie within columns, to which the row has just been filled up.
        QString& amount = row[amountColumn];
        auto known = amounts.constFind(amount);
        // The unformatted text is the key, so it has to be stored before the cell is overwritten
        // with the formatted one.
        if (known == amounts.constEnd())
            known = amounts.insert(amount, report::Format(ModORVA::ToCurrency(amount).toDouble(),
                                                          QStringLiteral("######0.00")));
        amount = *known;
        rows << row;
    }
    return rows;
}

}  // namespace

QList<QStringList> loadPackageItems(db::Connection& connection, const QString& packageCode)
{
    return listedRows(connection.Call(QStringLiteral("BILLING..spPre_SearchPackageDetailsII"), {packageCode}),
                      kItemColumns, kItemAmount);
}

void notePackageListed(db::Connection& connection, const QString& packageCode)
{
    connection.Call(QStringLiteral("BILLING..spPre_SearchPackageDetails_WithUpdate"), {packageCode});
}

std::optional<double> packageGross(db::Connection& connection, const QString& packageCode)
{
    db::Recordset gross = connection.Execute(
        QStringLiteral(
            "select top 1 TotalGross as PackageGross from build_file..tbcoadmpackage_items where packageid = ?"),
        {packageCode});
    // No value tells a package without item rows from one whose gross is 0.
    if (gross.Eof())
        return std::nullopt;
    return gross[QStringLiteral("PackageGross")].toDouble();
}

QList<QStringList> loadPackageCharges(db::Connection& connection, const QString& idNum, const QString& packageCode)
{
    return listedRows(connection.Call(QStringLiteral("BILLING..spPre_MyPackage"), {idNum, packageCode}), kChargeColumns,
                      kChargeAmount);
}

QList<QStringList> loadAdmissionCharges(db::Connection& connection, const QString& idNum)
{
    return listedRows(connection.Call(QStringLiteral("BILLING..spLoadAllPackageII"), {idNum.trimmed()}), kChargeColumns,
                      kChargeAmount);
}

void ClearPackageCharges(db::Connection& connection, const QString& idNum)
{
    // Deletes by admission alone, whatever package the rows were recorded under.
    connection.Execute(QStringLiteral("Delete Billing..tbPackage_Transaction Where IDNum = ?"), {idNum});
}

QString packageRefusal(const PackageSave& save)
{
    if (save.packageCode.trimmed().isEmpty())
        return QStringLiteral("Please select a package first.");
    if (dataRows(save.items).isEmpty())
        return QStringLiteral("The package has no items; nothing was saved.");
    for (const QStringList& charge : dataRows(save.actual)) {
        for (int column : {int(kChargeAmount), int(kChargeQty)}) {
            // An empty amount or quantity passes. The numeric test comes before the sign test, so
            // text that is not a number gets the message naming the charge.
            const QString value = cell(charge, column).trimmed();
            if (!value.isEmpty() && !ModORVA::IsNumeric(value))
                return QStringLiteral("The amount or quantity of %1 is not a number.")
                    .arg(cell(charge, kChargeDescription).trimmed());
            if (ModORVA::ToNumber(value) < 0)
                return QStringLiteral("Negative Amount is not allowed.");
        }
    }
    return {};
}

PackageSaveResult SavePackage(db::Connection& connection, const PackageSave& save)
{
    // Checked again here whatever the caller did, and before the transaction opens, so a refusal
    // leaves nothing to roll back.
    const QString refusal = packageRefusal(save);
    if (!refusal.isEmpty())
        throw db::Error(refusal);

    PackageSaveResult result;
    // A copy, because marking writes into the rows; the caller's list keeps the marks it had.
    QList<QStringList> items = dataRows(save.items);
    const QList<QStringList> actual = dataRows(save.actual);
    // Marks and totals from the rows as they stand now, whatever was moved or edited since the
    // last search.
    markPackageItems(items, actual);
    result.totals = packageTotals(items, actual, save.packagePrice);

    const QString admission = save.idNum.trimmed();
    const QString code = save.packageCode.trimmed();
    const bool inPatient = components::isConfinement(save.idNum);
    const QString patientType = components::patientType(save.idNum);
    // Captures by reference and reads the charge slip when called, so no line may be posted before
    // the slip number has been drawn.
    const auto postLine = [&](const QString& revenue, const QString& item, const QString& qty, const QString& amount) {
        connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
                        {patientType, save.idNum, save.hospNum, result.chargeSlip, revenue, item, qty, amount,
                         save.userId, save.room, QStringLiteral("D"), QString(), QString(), save.accountNum,
                         QStringLiteral("PK"), save.packageCode});
    };

    {
        // Everything up to the commit stands or falls together: an error on the way leaves the
        // block without a commit.
        db::Transaction transaction(connection);
        // Drawn on the save's own connection, inside its transaction: a package rolled back gives
        // its slip number back, whichever connection the save was given.
        result.chargeSlip = ModAR::ChargeSlipText(ModAR::TakeChargeSlipNumber(connection), -1, ModORVA::gClientName);
        // The reversal is given the admission and the user but no slip number, so it has to run
        // before this save posts lines of its own.
        connection.Call(inPatient ? QStringLiteral("BILLING..spPre_SavePDeal_Reverse")
                                  : QStringLiteral("BILLING..spPre_SavePDealOut_Reverse"),
                        {admission, save.userId});
        connection.Call(QStringLiteral("BILLING..spPre_ClearPackageUnused"), {admission});
        for (const QStringList& item : items) {
            // Item cells are indexed directly because marking has widened the rows; charge rows
            // have had no such treatment and go through cell().
            if (!item[kItemMark].isEmpty())
                continue;
            connection.Call(QStringLiteral("BILLING..spPre_SavePackageUnused"),
                            {admission, item[kItemRevID].trimmed(), item[kItemCode].trimmed(),
                             item[kItemDescription].trimmed(), item[kItemAmount].trimmed(), item[kItemQty].trimmed(),
                             code});
            if (save.chargeUnusedItems)
                postLine(item[kItemRevID], item[kItemCode], amountText(ModORVA::ToCurrency(item[kItemQty]).toDouble()),
                         amountText(ModORVA::ToCurrency(item[kItemAmount]).toDouble()));
            // Counts each unmarked item, whether or not it was also posted as a charge.
            ++result.unusedItems;
        }
        connection.Call(QStringLiteral("BILLING..spPre_ClearPackage"), {admission});
        for (const QStringList& charge : actual) {
            connection.Call(QStringLiteral("BILLING..spPre_SavePackage"),
                            {admission, cell(charge, kChargeRevID).trimmed(), cell(charge, kChargeCode).trimmed(),
                             cell(charge, kChargeDescription).trimmed(), cell(charge, kChargeAmount).trimmed(),
                             cell(charge, kChargeQty).trimmed(), code, cell(charge, kChargeRefNum).trimmed(), QString(),
                             cell(charge, kChargeDate).trimmed().left(23)});
        }
        // Two summary rows follow the charges, with no codes, quantity or date. Their amounts add
        // up to the package price: 9,000 charged against 10,000 gives 9,000 and 1,000, while
        // 12,000 charged gives 12,000 and -2,000.
        const QString name = save.packageName.trimmed();
        connection.Call(QStringLiteral("BILLING..spPre_SavePackage"),
                        {admission, QString(), QString(), name, amountText(result.totals.actual), QString(), code,
                         QString(), QString(), QString()});
        connection.Call(QStringLiteral("BILLING..spPre_SavePackage"),
                        {admission, QString(), QString(), name, amountText(save.packagePrice - result.totals.actual),
                         QString(), code, QString(), QString(), QString()});
        // The unused amount is posted once, either item by item above or as this single line,
        // which is sent even when it is zero. The adjustment below counts on it: 9,000 charged
        // plus 2,000 unused less 1,000 gives the price of 10,000.
        if (!save.chargeUnusedItems)
            postLine(QStringLiteral("PK"), QString(), QStringLiteral("1"), amountText(result.totals.notCharged));
        // A debit that brings the admission's hospital bill to the package price: the income (the
        // price above what was charged) raises it, the discount (charges above the price) lowers it.
        postLine(QStringLiteral("EP"), QString(), QStringLiteral("1"), amountText(-result.totals.adjustment));
        // Kept inside the transaction, so billing is not told of a package whose rows were rolled
        // back.
        connection.Call(QStringLiteral("BILLING..sp_Bill_SavePackage"), {save.packageCode, save.idNum});
        transaction.commit();
    }
    return result;
}

}  // namespace billsplit
