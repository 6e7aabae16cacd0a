#include "billsplit/modpackage.h"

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
    QList<QStringList> kept;
    for (const QStringList& row : rows)
        if (!isBlankChargeRow(row))
            kept << row;
    return kept;
}

}  // namespace

void markPackageItems(QList<QStringList>& items, const QList<QStringList>& actual)
{
    for (QStringList& item : items) {
        while (item.size() < kItemColumns)
            item << QString();
        item[kItemMark].clear();
    }
    for (const QStringList& charge : actual) {
        if (isBlankChargeRow(charge))
            continue;
        for (QStringList& item : items) {
            if (item[kItemCode].trimmed() == cell(charge, kChargeCode).trimmed()
                && item[kItemRevID].trimmed() == cell(charge, kChargeRevID).trimmed()) {
                item[kItemMark] = QStringLiteral("*");
                break;
            }
        }
        const QString group = cell(charge, kChargeGroup).trimmed();
        if (hasGroup(group))
            for (QStringList& item : items)
                if (item[kItemGroup].trimmed() == group)
                    item[kItemMark] = QStringLiteral("*");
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
    totals.adjustment = totals.actual + totals.notCharged - packagePrice;
    return totals;
}

QString packageDifferenceCaption(double actual, double packagePrice)
{
    return actual > packagePrice ? QStringLiteral("Package Deal Discount") : QStringLiteral("Package Deal Income");
}

QString packageDifferenceLabel(double actual, double packagePrice)
{
    if (actual > packagePrice)
        return QStringLiteral("PO P") + amountText(actual - packagePrice);
    return QStringLiteral("PK P") + amountText(packagePrice - actual);
}

bool isBlankChargeRow(const QStringList& row)
{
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
    QList<ItemColour> colours(items.size(), ItemColour::None);
    const QList<QStringList> charges = dataRows(actual);
    for (const QStringList& charge : charges) {
        for (int i = 0; i < items.size(); ++i) {
            if (cell(items[i], kItemCode).trimmed() == cell(charge, kChargeCode).trimmed()
                && cell(items[i], kItemRevID).trimmed() == cell(charge, kChargeRevID).trimmed()) {
                colours[i] = ItemColour::ItemMatch;
                break;
            }
        }
    }
    for (const QStringList& charge : charges) {
        if (!isGroupedCharge(charge))
            continue;
        const QString group = cell(charge, kChargeGroup).trimmed();
        for (int i = 0; i < items.size(); ++i)
            if (cell(items[i], kItemGroup).trimmed() == group)
                colours[i] = ItemColour::GroupMatch;
    }
    if (pickedFromList) {
        for (const QStringList& charge : charges) {
            const QString group = cell(charge, kChargeGroup).trimmed();
            for (int i = 0; i < items.size(); ++i) {
                if (hasGroup(cell(items[i], kItemGroup)) && cell(items[i], kItemGroup).trimmed() == group) {
                    colours[i] = ItemColour::ItemMatch;
                    break;
                }
            }
        }
    }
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
    const bool blank = sourceRows <= 1 || (firstRowStays && row == 0);
    move.source = blank ? MoveSource::Blank : MoveSource::Remove;
    return move;
}

QList<QStringList> withoutPackageCharges(QList<QStringList> others, const QList<QStringList>& actual)
{
    for (const QStringList& charge : dataRows(actual)) {
        if (others.size() <= 1)
            break;
        for (int i = 0; i < others.size(); ++i) {
            if (cell(others[i], kChargeRevID) == cell(charge, kChargeRevID)
                && cell(others[i], kChargeCode) == cell(charge, kChargeCode)
                && cell(others[i], kChargeDate) == cell(charge, kChargeDate)) {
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
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row{QString()};
        for (int f = 0; f < rs.FieldCount() && row.size() < columns; ++f)
            row << rs.Fields(f).toString();
        while (row.size() < columns)
            row << QString();
        row[amountColumn] = report::Format(ModORVA::ToCurrency(row[amountColumn]).toDouble(),
                                           QStringLiteral("######0.00"));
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
    const QString refusal = packageRefusal(save);
    if (!refusal.isEmpty())
        throw db::Error(refusal);

    PackageSaveResult result;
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
    const auto postLine = [&](const QString& revenue, const QString& item, const QString& qty, const QString& amount) {
        connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveCharges"),
                        {patientType, save.idNum, save.hospNum, result.chargeSlip, revenue, item, qty, amount,
                         save.userId, save.room, QStringLiteral("D"), QString(), QString(), save.accountNum,
                         QStringLiteral("PK"), save.packageCode});
    };

    {
        db::Transaction transaction(connection);
        // Drawn on the save's own connection, inside its transaction: a package rolled back gives
        // its slip number back, whichever connection the save was given.
        result.chargeSlip = ModAR::ChargeSlipText(ModAR::TakeChargeSlipNumber(connection), -1, ModORVA::gClientName);
        connection.Call(inPatient ? QStringLiteral("BILLING..spPre_SavePDeal_Reverse")
                                  : QStringLiteral("BILLING..spPre_SavePDealOut_Reverse"),
                        {admission, save.userId});
        connection.Call(QStringLiteral("BILLING..spPre_ClearPackageUnused"), {admission});
        for (const QStringList& item : items) {
            if (!item[kItemMark].isEmpty())
                continue;
            connection.Call(QStringLiteral("BILLING..spPre_SavePackageUnused"),
                            {admission, item[kItemRevID].trimmed(), item[kItemCode].trimmed(),
                             item[kItemDescription].trimmed(), item[kItemAmount].trimmed(), item[kItemQty].trimmed(),
                             code});
            if (save.chargeUnusedItems)
                postLine(item[kItemRevID], item[kItemCode], amountText(ModORVA::ToCurrency(item[kItemQty]).toDouble()),
                         amountText(ModORVA::ToCurrency(item[kItemAmount]).toDouble()));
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
        const QString name = save.packageName.trimmed();
        connection.Call(QStringLiteral("BILLING..spPre_SavePackage"),
                        {admission, QString(), QString(), name, amountText(result.totals.actual), QString(), code,
                         QString(), QString(), QString()});
        connection.Call(QStringLiteral("BILLING..spPre_SavePackage"),
                        {admission, QString(), QString(), name, amountText(save.packagePrice - result.totals.actual),
                         QString(), code, QString(), QString(), QString()});
        if (!save.chargeUnusedItems)
            postLine(QStringLiteral("PK"), QString(), QStringLiteral("1"), amountText(result.totals.notCharged));
        // A debit that brings the admission's hospital bill to the package price: the income (the
        // price above what was charged) raises it, the discount (charges above the price) lowers it.
        postLine(QStringLiteral("EP"), QString(), QStringLiteral("1"), amountText(-result.totals.adjustment));
        connection.Call(QStringLiteral("BILLING..sp_Bill_SavePackage"), {save.packageCode, save.idNum});
        transaction.commit();
    }
    return result;
}

}  // namespace billsplit
