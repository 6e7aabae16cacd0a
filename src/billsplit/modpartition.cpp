/*
 * Divides an admission's hospital charges and professional fees between a primary and a secondary
 * account, line by line, and stores the result. Three layouts give the columns and stored
 * procedures, and one set of load, total and save functions works through them. Rows are plain
 * text cells; a filled revenue column tells an item line from a caption or blank row, and sums and
 * saves take item lines alone. The loaders compute each line's excess, computeTotals or
 * computeTotalsPersonal turns the lines into account totals, and SavePartition writes lines, split
 * and fee moves in one transaction. It uses the totals and excesses as handed in, so they must be
 * current.
 */
#include "billsplit/modpartition.h"

#include "platform/db/connection.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "startup/modorva.h"

namespace billsplit::partition {

namespace {

using db::Currency;

QString fixed2(Currency value)
{
    // Line amounts pass through here on loading and saving, so their cells have two decimals; the
    // test for "0.00" in putAmounts depends on that.
    return value.toPlain(2);
}

QString fixed2(const db::Field& field)
{
    return fixed2(field.toCurrency());
}

Columns departmentalHospital()
{
    // The count, the widths and the titles describe the same columns and must stay equal in
    // length. The columns of width 0 carry the keys that the save sends back.
    Columns c;
    c.count = 11;
    c.widths = {0, 2800, 1500, 1500, 1500, 1500, 1500, 0, 0, 0, 0};
    c.titles = {"", "Description", "Amount", "Discount", "PHIC", "HMO/Comp", "Excess", "", "", "", ""};
    c.amount = 2;
    c.discount = 3;
    c.phic = 4;
    c.hmo = 5;
    c.excess = 6;
    c.itemId = c.savedItemId = 7;
    c.drCr = 8;
    c.lgrp = 9;
    // One column serves twice: the code that ties a line to its group is also the thirteenth value
    // sent when a hospital line is saved.
    c.medicare = c.thirteenth = 10;
    c.savedName = 1;
    return c;
}

Columns departmentalFee()
{
    // The payment column pushes the later ones one place to the right of the hospital grid. No
    // group code is set, as fees are listed without captions.
    Columns c;
    c.count = 11;
    c.widths = {0, 2800, 1300, 1300, 1200, 1200, 1200, 1300, 0, 0, 0};
    c.titles = {"", "Description", "Amount", "Payment", "Discount", "PHIC", "HMO/Comp", "Excess", "", "", ""};
    c.amount = 2;
    c.payment = 3;
    c.discount = 4;
    c.phic = 5;
    c.hmo = 6;
    c.excess = 7;
    c.itemId = c.savedItemId = 8;
    c.drCr = 9;
    c.lgrp = 10;
    c.savedName = 1;
    return c;
}

Layout departmental()
{
    Layout l;
    l.kind = Kind::Departmental;
    l.window = QStringLiteral("frmSOABreakDownPartition");
    l.caption = QStringLiteral("Statement of Account");
    l.hospital = departmentalHospital();
    l.fee = departmentalFee();
    l.grouped = l.lockWhenPersonal = l.showsStoredPrimary = l.readsStoredSplit = l.proposesPersonal = true;
    l.printButton = l.printAfterCancel = true;
    l.hospitalLoad = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns");
    // This is the one layout where the pnf choice leads to a different procedure; the other two
    // name the same one for both.
    l.hospitalLoadPnf = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PNF");
    l.feeLoad = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees");
    l.saveProcedure = QStringLiteral("BILLING..sp_BILLING_SaveHMO");
    l.clearProcedures = {QStringLiteral("Billing..sp_BILLING_ClearPxHMO")};
    return l;
}

Layout perItem()
{
    Layout l;
    l.kind = Kind::PerItem;
    l.window = QStringLiteral("frmSOABreakdownPerItem");
    l.caption = QStringLiteral("Statement of Account per Item");
    Columns& h = l.hospital;
    h.count = 13;
    h.widths = {0, 2000, 1000, 4000, 1500, 1000, 1000, 1500, 1500, 0, 0, 0, 0};
    h.titles = {"",         "Department", "ItemID", "Item Name", "Amount", "Discount", "PHIC",
                "HMO/Comp", "Excess",     "",       "",          "",       ""};
    // The item's code is held twice, in this visible column and again under itemId. The save takes
    // it from here.
    h.itemCode = h.savedItemId = 2;
    h.itemName = h.savedName = 3;
    h.amount = 4;
    h.discount = 5;
    h.phic = 6;
    h.hmo = 7;
    h.excess = 8;
    h.itemId = 9;
    h.drCr = 10;
    h.lgrp = 11;
    // The loader leaves this column empty; it exists to supply the thirteenth value of a saved
    // line.
    h.thirteenth = 12;
    Columns& f = l.fee;
    f.count = 13;
    f.widths = {0, 4800, 0, 0, 1500, 1500, 1500, 1200, 1500, 1500, 0, 0, 0};
    f.titles = {"",     "Description", "DocID",  "Doc. Name", "Amount", "Payment", "Discount",
                "PHIC", "HMO/Comp",    "Excess", "",          "",       ""};
    // Columns 2 and 3 before this one have width 0 and are not filled by the fee loader, so the
    // amount starts at the same column as in the hospital grid.
    f.amount = 4;
    f.payment = 5;
    f.discount = 6;
    f.phic = 7;
    f.hmo = 8;
    f.excess = 9;
    f.itemId = f.savedItemId = 10;
    f.drCr = 11;
    f.lgrp = 12;
    f.savedName = 1;
    l.readsStoredSplit = l.proposesPersonal = true;
    l.hospitalLoad = l.hospitalLoadPnf = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem");
    l.feeLoad = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_PerItem");
    l.saveProcedure = QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed");
    // Named in this layout alone; the save runs it after the detailed lines.
    l.summaryProcedure = QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary");
    // Both procedures run, in this order, before any line is written, as this layout saves
    // detailed lines and a summary.
    l.clearProcedures = {QStringLiteral("Billing..sp_BILLING_ClearPxHMO_PerItem"),
                         QStringLiteral("Billing..sp_BILLING_ClearPxHMO")};
    return l;
}

Layout twoHmo()
{
    Layout l;
    l.kind = Kind::TwoHmo;
    l.window = QStringLiteral("frmSOABreakDownPartitionVer2");
    l.caption = QStringLiteral("Statement of Account");
    Columns& h = l.hospital;
    h.count = 12;
    h.widths = {0, 2800, 1500, 1300, 1300, 1400, 1700, 1500, 0, 0, 0, 0};
    h.titles = {"", "Description", "Amount", "Discount", "PHIC", "Primary HMO", "Secondary HMO", "Excess", "", "", "",
                ""};
    h.amount = 2;
    h.discount = 3;
    h.phic = 4;
    h.hmo = 5;
    // A second HMO column exists in this layout alone. In the other two the secondary share is not
    // a cell but what the bill leaves.
    h.hmo2 = 6;
    h.excess = 7;
    h.itemId = h.savedItemId = 8;
    h.drCr = 9;
    h.lgrp = 10;
    h.medicare = h.thirteenth = 11;
    h.savedName = 1;
    Columns& f = l.fee;
    f.count = 12;
    f.widths = {0, 2800, 1300, 1300, 1200, 1200, 1200, 1700, 1300, 0, 0, 0};
    f.titles = {
        "", "Description", "Amount", "Payment", "Discount", "PHIC", "Primary HMO", "Secondary HMO", "Excess", "", "",
        ""};
    f.amount = 2;
    f.payment = 3;
    f.discount = 4;
    f.phic = 5;
    f.hmo = 6;
    f.hmo2 = 7;
    f.excess = 8;
    f.itemId = f.savedItemId = 9;
    f.drCr = 10;
    f.lgrp = 11;
    f.savedName = 1;
    // The stored split is not read for this layout, and recordsSplit never records one for it.
    l.grouped = l.lockWhenPersonal = l.printButton = true;
    l.groupColour = 0xFFFF00;
    l.withBalances = false;
    l.hospitalLoad = l.hospitalLoadPnf = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns");
    l.feeLoad = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees");
    l.saveProcedure = QStringLiteral("BILLING..sp_BILLING_SaveHMO");
    l.clearProcedures = {QStringLiteral("Billing..sp_BILLING_ClearPxHMO")};
    return l;
}

void put(Row& row, int col, const QString& text)
{
    // A negative column means that the layout has no such column, and the text is dropped.
    // Otherwise the row must already have its full width.
    if (col >= 0)
        row[col] = text;
}

// The line's shares and excess from a load's record (the excess by the line's own rule); a field
// is read only where the grid has its column.
void putAmounts(Row& row, const Columns& c, const db::Recordset& rs, bool phicBlankWhenZero)
{
    const auto amount = [&](int col, const char* field) {
        if (col >= 0)
            row[col] = fixed2(rs.Fields(QString::fromLatin1(field)));
    };
    const auto text = [&](int col, const char* field) {
        if (col >= 0)
            row[col] = rs.Fields(QString::fromLatin1(field)).toString();
    };
    amount(c.amount, "Amount");
    amount(c.discount, "Discount");
    amount(c.payment, "Payment");
    amount(c.phic, "PHIC");
    // Works on the text just written, so it has to follow the PHIC amount. Grouped item lines use
    // it to show nothing in place of a zero.
    if (phicBlankWhenZero && row[c.phic] == QLatin1String("0.00"))
        row[c.phic].clear();
    amount(c.hmo, "hmo");
    amount(c.hmo2, "hmo2");
    text(c.itemId, "ItemID");
    text(c.drCr, "DrCr");
    text(c.lgrp, "LGRP");
    // Last, because the excess is computed from the cells filled above and not from a field of the
    // record.
    put(row, c.excess, lineExcess(row, c));
}

db::Currency sumOver(const Rows& rows, const Columns& c, int col)
{
    db::Currency total;
    // Caption rows hold the totals of their group, so counting them as well would double the sum.
    // A column the layout lacks adds nothing.
    for (const Row& row : rows)
        if (isItemLine(row, c))
            total += cellAmount(row, col);
    return total;
}

// An amount sent bare: a plain number.
QVariant money(Currency value)
{
    // The account totals and fee moves are sent this way, whereas the amounts of saved lines go as
    // text with two decimals.
    return value.toDouble();
}

bool sameAmount(Currency a, Currency b)
{
    // Finer decimals do not count as a difference: 100.004 equals 100.00, but 100.006 does not.
    return a.roundHalfAwayFromZero(2) == b.roundHalfAwayFromZero(2);
}

}  // namespace

const Layout& layout(Kind kind)
{
    // Built once, at the first call, and kept for the life of the program, so callers may hold the
    // reference. The array is indexed by the enum's value and must follow its order.
    static const Layout layouts[] = {departmental(), perItem(), twoHmo()};
    return layouts[int(kind)];
}

QString groupCaption(const QString& medicareType)
{
    // Compared as exact text, so an empty code, "01" or anything else outside the four falls
    // through to the last caption.
    if (medicareType == QLatin1String("1"))
        return QStringLiteral("ROOM AND BOARD");
    if (medicareType == QLatin1String("2"))
        return QStringLiteral("DRUGS AND MEDICINES");
    if (medicareType == QLatin1String("3"))
        return QStringLiteral("LAB/X-RAY/OTHERS");
    if (medicareType == QLatin1String("4"))
        return QStringLiteral("OPERATING ROOM");
    return QStringLiteral("REVENUE CHARGES");
}

db::Currency cellAmount(const Row& row, int col)
{
    // A missing column or a short row counts as zero, which lets one formula serve layouts with
    // and without payment or second HMO columns.
    if (col < 0 || col >= row.size())
        return {};
    return ModORVA::ToCurrency(row[col]);
}

bool isItemLine(const Row& row, const Columns& columns)
{
    // The loaders fill this column for charges only; captions, the PHIC row of a group and the
    // closing blank row leave it empty.
    return !row.value(columns.revenue).trimmed().isEmpty();
}

QString lineExcess(const Row& row, const Columns& c)
{
    // An amount of 1,000 with a discount of 100, PHIC of 200 and HMO of 500 leaves 200.00. Nothing
    // stops at zero, so shares above the amount give a negative excess.
    return fixed2(cellAmount(row, c.amount) - cellAmount(row, c.payment) - cellAmount(row, c.discount)
                  - cellAmount(row, c.phic) - cellAmount(row, c.hmo) - cellAmount(row, c.hmo2));
}

void computeGroupTotals(Rows& rows, const Columns& c)
{
    // Without a group column there are no captions to fill, and the lookups below would have no
    // code to compare.
    if (c.medicare < 0)
        return;
    for (const Row& candidate : std::as_const(rows)) {
        const QString code = candidate.value(c.medicare);
        // What remains is a caption: a row with a group code that is not an item line.
        if (isItemLine(candidate, c) || code.isEmpty())
            continue;
        Currency amount, hmo, hmo2, discount;
        int groupRow = -1;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].value(c.medicare) != code)
                continue;
            if (isItemLine(rows[r], c)) {
                amount += cellAmount(rows[r], c.amount);
                hmo += cellAmount(rows[r], c.hmo);
                hmo2 += cellAmount(rows[r], c.hmo2);
                discount += cellAmount(rows[r], c.discount);
            } else {
                // The caption that started this pass matches its own code, so a row is found
                // whenever the loop ends. If a code has several captions, the last one receives
                // the totals.
                groupRow = r;
            }
        }
        Row& group = rows[groupRow];
        group[c.amount] = amount.toDisplay();
        group[c.hmo] = hmo.toDisplay();
        if (c.hmo2 >= 0)
            group[c.hmo2] = hmo2.toDisplay();
        // PHIC is read from the caption row and not summed from the lines, because it is loaded
        // once for the group. Items of 600 and 400 with a discount of 50, PHIC of 300 and HMO of
        // 500 leave 150.
        group[c.excess] = (amount - (cellAmount(group, c.phic) + hmo + hmo2 + discount)).toDisplay();
    }
}

Totals computeTotals(const Layout& layout, const Rows& hospital, const Rows& fee, db::Currency hospitalBill,
                     db::Currency professionalFee, db::Currency incremental)
{
    Totals t;
    t.primaryHB = sumOver(hospital, layout.hospital, layout.hospital.hmo);
    t.primaryPF = sumOver(fee, layout.fee, layout.fee.hmo);
    t.primary = t.primaryHB + t.primaryPF;
    // With two HMO columns both shares come from the lines, and what neither covers is the excess,
    // to which the incremental cost is added once.
    if (layout.kind == Kind::TwoHmo) {
        t.secondaryHB = sumOver(hospital, layout.hospital, layout.hospital.hmo2);
        t.secondaryPF = sumOver(fee, layout.fee, layout.fee.hmo2);
        t.hbExcess = sumOver(hospital, layout.hospital, layout.hospital.excess);
        t.pfExcess = sumOver(fee, layout.fee, layout.fee.excess);
        t.totalExcess = t.hbExcess + t.pfExcess + incremental;
    } else {
        // The secondary account takes the rest of the bill: 10,000 with 7,000 on the primary
        // leaves 3,000. The incremental cost and the excess totals play no part here.
        t.secondaryHB = hospitalBill - t.primaryHB;
        t.secondaryPF = professionalFee - t.primaryPF;
    }
    t.secondary = t.secondaryHB + t.secondaryPF;
    return t;
}

Totals computeTotalsPersonal(const Layout& layout, const Rows& hospital, const Rows& fee, db::Currency hospitalBill,
                             db::Currency professionalFee)
{
    Totals t;
    // The mirror of computeTotals: the HMO column now holds the secondary share and the primary
    // account takes the rest. Lines of 2,500 against a bill of 10,000 give the primary 7,500.
    t.secondaryHB = sumOver(hospital, layout.hospital, layout.hospital.hmo);
    t.secondaryPF = sumOver(fee, layout.fee, layout.fee.hmo);
    t.secondary = t.secondaryHB + t.secondaryPF;
    t.primaryHB = hospitalBill - t.secondaryHB;
    t.primaryPF = professionalFee - t.secondaryPF;
    t.primary = t.primaryHB + t.primaryPF;
    return t;
}

double incrementalCost(const QString& text)
{
    return db::leadingNumber(text);
}

QString totalIncremental(const QString& primary, const QString& secondary)
{
    // The texts are read as numbers one by one and added before the sum becomes a currency amount,
    // so only the total is cut to two decimals.
    return fixed2(Currency::fromDouble(incrementalCost(primary) + incrementalCost(secondary)));
}

// Builds the grid in one pass. A grouped layout gets a caption row for each change of group code,
// followed by its item lines; the other gets one row per record. Both end with a blank row.
Rows LoadHospitalCharges(db::Connection& connection, const Layout& layout, const QString& admission, bool pnf)
{
    const Columns& c = layout.hospital;
    db::Recordset rs = connection.Call(pnf ? layout.hospitalLoadPnf : layout.hospitalLoad, {admission});
    Rows rows;
    // Differs from an empty code, so a first record without a code still opens a group.
    QString previous = QStringLiteral("X");
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row(c.count);
        // Here put is used throughout, so a column the layout does not have is passed over.
        if (!layout.grouped) {
            put(row, c.revenue, rs.Fields(QStringLiteral("RevenueID")).toString());
            put(row, c.description, rs.Fields(QStringLiteral("Description")).toString());
            put(row, c.itemCode, rs.Fields(QStringLiteral("ItemID")).toString());
            put(row, c.itemName, rs.Fields(QStringLiteral("ItemDesc")).toString());
            putAmounts(row, c, rs, false);
            rows << row;
            continue;
        }
        const QString code = rs.Fields(QStringLiteral("MedicareType")).toString();
        // Only the record before is compared, so the records of a group must arrive together; a
        // code that returns later would open a second caption.
        const bool newGroup = code != previous;
        previous = code;
        if (newGroup) {
            row[c.description] = groupCaption(code);
            row[c.medicare] = code;
        }
        // This record carries the PHIC amount of the whole group and no charge. It must be the
        // first of its group for the amount to land on the caption row, where computeGroupTotals
        // reads it.
        if (rs.Fields(QStringLiteral("TransType")).toInt() == 1) {
            row[c.phic] = fixed2(rs.Fields(QStringLiteral("PHIC")));
            rows << row;
            continue;
        }
        // When a charge opens the group, the caption goes out as a row of its own and a fresh row
        // is begun for the charge.
        if (newGroup) {
            rows << row;
            row = Row(c.count);
        }
        row[c.revenue] = rs.Fields(QStringLiteral("RevenueID")).toString();
        // The marker sets items off from their caption on screen; SavePartition takes it out of
        // the name again.
        row[c.description] = QStringLiteral(">>") + rs.Fields(QStringLiteral("Description")).toString();
        row[c.medicare] = code;
        putAmounts(row, c, rs, true);
        rows << row;
    }
    // An admission without charges stays an empty list and gets no blank row.
    if (!rows.isEmpty())
        rows << Row(c.count);
    // Waits until the rows are complete, since a caption stands above the lines it sums up.
    if (layout.grouped)
        computeGroupTotals(rows, c);
    return rows;
}

Rows LoadProfessionalFees(db::Connection& connection, const Layout& layout, const QString& admission)
{
    const Columns& c = layout.fee;
    db::Recordset rs = connection.Call(layout.feeLoad, {admission});
    Rows rows;
    // Fees come one row per record, with no captions and no closing blank row.
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row(c.count);
        row[c.revenue] = rs.Fields(QStringLiteral("RevenueID")).toString();
        row[c.description] = rs.Fields(QStringLiteral("Description")).toString();
        putAmounts(row, c, rs, false);
        rows << row;
    }
    return rows;
}

StoredSplit LoadStoredSplit(db::Connection& connection, const QString& admission)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral(
            "select IDNum, isnull(PrimaryAccountAmount,0) as PrimaryAmount, isnull(Account1,'') as Account1, "
            "isnull(Account1Amount,0) as Account1Amount, isnull(HospBillPrimary,0) as HospitalBillPrimary, "
            "isnull(HospBill1,0) as HospBill1, isnull(ProfFeePrimary,0) as ProfFeePrimary, "
            "isnull(ProfFee1,0) as ProfFee1 From Billing..tbOrvaMultipleCompanyMaster Where IDNum = ?"),
        {admission});
    StoredSplit split;
    // Without a stored record the split keeps its defaults and found stays false, which
    // recordsSplit and the fee moves test.
    if (rs.Eof())
        return split;
    split.found = true;
    split.account = rs.Fields(QStringLiteral("Account1")).toString();
    split.primary = rs.Fields(QStringLiteral("PrimaryAmount")).toCurrency();
    split.secondary = rs.Fields(QStringLiteral("Account1Amount")).toCurrency();
    split.primaryHB = rs.Fields(QStringLiteral("HospitalBillPrimary")).toCurrency();
    split.secondaryHB = rs.Fields(QStringLiteral("HospBill1")).toCurrency();
    split.primaryPF = rs.Fields(QStringLiteral("ProfFeePrimary")).toCurrency();
    split.secondaryPF = rs.Fields(QStringLiteral("ProfFee1")).toCurrency();
    return split;
}

StoredLines LoadStoredLines(db::Connection& connection, const QString& admission)
{
    // The maximum folds the admission's lines into one record. The save writes the same account
    // and costs on every line, so it returns that common value; if lines differ, it takes the
    // largest of each column separately.
    db::Recordset rs = connection.Execute(
        QStringLiteral(
            "select max(isnull(SecondaryAccount,'')) as SecondaryAccount, max(isnull(PrimaryInCost,0)) as "
            "PrimaryInCost, max(isnull(SecondaryInCost,0)) as SecondaryInCost from Billing..tbBillHMOCharges "
            "Where IDNum = ?"),
        {admission});
    StoredLines lines{QString(), QStringLiteral("0"), QStringLiteral("0")};
    if (rs.Eof())
        return lines;
    lines.account = rs.Fields(QStringLiteral("SecondaryAccount")).toString();
    lines.primaryCost = rs.Fields(QStringLiteral("PrimaryInCost")).toCurrency().toString();
    lines.secondaryCost = rs.Fields(QStringLiteral("SecondaryInCost")).toCurrency().toString();
    return lines;
}

bool isPatientAccount(db::Connection& connection, const QString& code, const QString& hospNum)
{
    const QString typed = code.trimmed();
    // An empty or non-numeric code cannot be a hospital number, so it is answered without a query.
    if (typed.isEmpty() || !ModORVA::IsNumeric(typed))
        return false;
    // The patient's own number is accepted without a lookup; another number has to be found in the
    // patient master.
    if (typed == hospNum.trimmed())
        return true;
    return !connection.Execute(QStringLiteral("select HospNum from Patient_Data..tbMaster where HospNum = ?"), {typed})
                .Eof();
}

bool splitChanged(const PartitionSave& save)
{
    const StoredSplit& s = save.stored;
    const Totals& t = save.totals;
    // When nothing is stored the comparison runs against an empty split, so an account or an
    // amount other than zero already counts as a change.
    return s.account != save.secondaryAccount.trimmed() || !sameAmount(s.secondary, t.secondary)
           || !sameAmount(s.primary, t.primary) || !sameAmount(s.primaryHB, t.primaryHB)
           || !sameAmount(s.secondaryHB, t.secondaryHB) || !sameAmount(s.primaryPF, t.primaryPF)
           || !sameAmount(s.secondaryPF, t.secondaryPF);
}

bool recordsSplit(const PartitionSave& save)
{
    // A stored split is updated even when directPartition is off. An unchanged one is not sent
    // again, and the fee moves are then skipped as well.
    return save.kind != Kind::TwoHmo && save.multipleCompany && (save.directPartition || save.stored.found)
           && splitChanged(save);
}

SaveOutcome SavePartition(db::Connection& connection, const PartitionSave& save)
{
    const Layout& l = layout(save.kind);
    const bool twoHmo = save.kind == Kind::TwoHmo;
    const QString primary = save.primaryAccount.trimmed();
    const QString secondary = save.secondaryAccount.trimmed();
    const auto amount = [](const Row& row, int col) { return fixed2(cellAmount(row, col)); };
    // The values every line carries in the two-HMO partition.
    const auto twoHmoValues = [&](const Row& row, int hmo2) {
        return db::Params{amount(row, hmo2), primary, secondary, incrementalCost(save.primaryCost),
                          incrementalCost(save.secondaryCost)};
    };
    SaveOutcome outcome;
    // Settled once, before any writing, because both the split record and the fee moves depend on
    // the same answer.
    outcome.splitRecorded = recordsSplit(save);

    db::Transaction transaction(connection);
    // The earlier lines go first, so that saving again replaces them instead of adding to them.
    for (const QString& clear : l.clearProcedures)
        connection.Call(clear, {save.admission});
    const Columns& h = l.hospital;
    for (const Row& row : save.hospital) {
        if (!isItemLine(row, h))
            continue;
        // Values go by position. The twelfth is the payment on fee lines and a fixed "0" here, as
        // hospital lines have none. The name is copied before the markers are removed, so the
        // caller's row is unchanged.
        db::Params values{save.admission,           row[h.revenue].trimmed(),
                          row.value(h.savedItemId), QString(row.value(h.savedName)).remove(QStringLiteral(">>")),
                          amount(row, h.amount),    amount(row, h.phic),
                          amount(row, h.hmo),       amount(row, h.excess),
                          amount(row, h.discount),  row.value(h.drCr),
                          row.value(h.lgrp),        QStringLiteral("0"),
                          row.value(h.thirteenth)};
        // Adds the fourteenth to eighteenth values: the second HMO share, both accounts and both
        // costs.
        if (twoHmo)
            values << twoHmoValues(row, h.hmo2);
        connection.Call(l.saveProcedure, values);
        ++outcome.lines;
    }
    if (outcome.splitRecorded) {
        const Totals& t = save.totals;
        const QVariant zero = money({});
        // The amounts form three runs of six: overall, hospital bill and professional fee. Each
        // run holds the primary share, the secondary share and four zeros, and the user stands
        // between the first and second run. Moving one argument shifts all that follow.
        connection.Call(QStringLiteral("Billing..sp_ORVA_MultipleCompany"), {save.admission,
                                                                             save.primaryAccount,
                                                                             save.secondaryAccount,
                                                                             QString(),
                                                                             QString(),
                                                                             QString(),
                                                                             QString(),
                                                                             money(t.primary),
                                                                             money(t.secondary),
                                                                             zero,
                                                                             zero,
                                                                             zero,
                                                                             zero,
                                                                             save.user,
                                                                             money(t.primaryHB),
                                                                             money(t.secondaryHB),
                                                                             zero,
                                                                             zero,
                                                                             zero,
                                                                             zero,
                                                                             money(t.primaryPF),
                                                                             money(t.secondaryPF),
                                                                             zero,
                                                                             zero,
                                                                             zero,
                                                                             zero});
    }
    const Columns& f = l.fee;
    for (const Row& row : save.fee) {
        // A fee line needs both an amount and a revenue code; one with an empty amount is neither
        // saved nor counted.
        if (row.value(f.amount).trimmed().isEmpty() || !isItemLine(row, f))
            continue;
        db::Params values{save.admission,         row[f.revenue].trimmed(), row.value(f.savedItemId),
                          row.value(f.savedName), amount(row, f.amount),    amount(row, f.phic),
                          amount(row, f.hmo),     amount(row, f.excess),    amount(row, f.discount),
                          row.value(f.drCr),      row.value(f.lgrp),        amount(row, f.payment)};
        // Fee lines have twelve values where hospital lines have thirteen, so an empty text fills
        // the gap and the two-HMO values keep their positions.
        if (twoHmo)
            values << QString() << twoHmoValues(row, f.hmo2);
        connection.Call(l.saveProcedure, values);
        ++outcome.lines;
        if (!outcome.splitRecorded)
            continue;
        // Taken from the cell as it stands. It is the part of the fee that goes to the secondary
        // account: a fee of 5,000 with 3,000 on the primary moves 2,000.
        const db::Currency excess = cellAmount(row, f.excess);
        // A split saved again replaces the fees it moved before: the doctor's earlier move to the
        // stored account is set back to nothing when the account changed or the line keeps its
        // whole fee with the primary now; the server keeps one move per doctor and account.
        if (save.stored.found && !save.stored.account.trimmed().isEmpty()
            && (save.stored.account.trimmed() != secondary || excess.isZero()))
            connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees"),
                            {save.admission, row.value(f.itemId), save.stored.account.trimmed(), primary,
                             money({}), save.user});
        // Follows the reset above: when the account changes from A to B with an excess of 2,000, A
        // is first set to zero and B then receives 2,000. With the same account and an excess,
        // this call alone is made.
        if (!excess.isZero()) {
            connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees"),
                            {save.admission, row.value(f.itemId), secondary, primary, money(excess), save.user});
            // Counts moves of an amount; setting an earlier move back to zero is not counted.
            ++outcome.feeMoves;
        }
    }
    // It receives the admission and no lines, so it has to follow both loops that save them.
    if (!l.summaryProcedure.isEmpty())
        connection.Call(l.summaryProcedure, {save.admission});
    // The counts reach the caller only after the commit; an error before it leaves the function
    // without one.
    transaction.commit();
    return outcome;
}

}  // namespace billsplit::partition
