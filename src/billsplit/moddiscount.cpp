/*
 * Computes the lines of one discount type from the charged items, re-totals them after edits, and
 * posts the result to the billing database. The reads supply the rate table and items, and
 * ComputeDiscount turns them into rows of formatted text; later totals, checks and the posting
 * parse those cells back rather than return to the source numbers. PostDiscount asks
 * discountRefusal first and then writes inside one transaction. No state is held between calls, so
 * the caller carries the rows, the VAT parts and the earlier total from one step to the next.
 */
#include "billsplit/moddiscount.h"

#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "startup/modorva.h"

namespace billsplit {

namespace {

using db::text;

using report::format2;

// The comparison is exact, case included.
bool isSite(const QString& site, std::initializer_list<const char*> sites)
{
    for (const char* s : sites)
        if (site == QLatin1String(s))
            return true;
    return false;
}

// These two codes take each line's discount from the item search instead of a rate, and only they
// can produce VAT amounts.
bool isVatType(const QString& code)
{
    return code == QLatin1String("PW") || code == QLatin1String("CF");
}

bool isDoctorFee(const DiscountRow& row)
{
    return row[kColRevenue].trimmed() == QLatin1String("MD");
}

}  // namespace

QString discountTypeCode(const QString& typeText)
{
    return typeText.left(2).toUpper();
}

// For "AB  Staff" the text from position 4 is "Staff", so the result is "STAFF".
QString discountTypeName(const QString& typeText)
{
    return typeText.mid(4).toUpper();
}

double val(const QString& text)
{
    return ModORVA::ToNumber(text);
}

// ---- the computation --------------------------------------------------------------------------

DiscountComputation ComputeDiscount(const QString& code, double rate, const QList<RateRow>& rateTable,
                                    const QList<DiscountItem>& items, const DiscountSettings& settings)
{
    // Each item goes through the same steps: find its rate, fill its cells, add its VAT, work out
    // its discount, add to the totals. One row comes out per item, in the order of the items.
    DiscountComputation result;
    const bool vatType = isVatType(code);
    for (const DiscountItem& item : items) {
        DiscountRow row;
        row[kColRevenue] = item.revenueID;

        double lineRate = rate;
        QString flag = text("N");
        // A rate table with rows replaces the passed rate altogether: a revenue code missing from
        // it gets 0 and "N", not the passed rate. The first matching row wins. A percent of 20
        // becomes 0.2 here and "20.0000" in the rate cell.
        if (!rateTable.isEmpty()) {
            lineRate = 0;
            for (const RateRow& r : rateTable) {
                if (r.revenueID == item.revenueID) {
                    lineRate = r.ratePercent * 0.01;
                    flag = r.netFlag;
                    break;
                }
            }
        }
        // "CF" lines show "N" whatever the table says, so a later PhilHealth edit works on their
        // full gross. The cell must be filled before the discount is computed, because the general
        // branch below reads the flag from it.
        row[kColNetFlag] = code == QLatin1String("CF") ? text("N") : flag;
        row[kColRate] = report::Format(lineRate * 100, text("0.0000"));

        const bool itemLine = item.reportItem == QLatin1String("Y");
        row[kColDescription] = itemLine ? text("    ") + item.description : item.description;
        row[kColGross] = format2(item.charges);
        row[kColPHIC] = format2(item.phic);
        row[kColItemFlag] = item.reportItem;
        row[kColReportOrder] = item.reportOrder;

        if (vatType && settings.includeVat) {
            // Taken through the two-decimal text, so the VAT adds up from rounded amounts: 12.346
            // counts as 12.35.
            const double v = val(format2(item.computedVat));
            const QString& rev = item.revenueID;
            // With the switch on, the VAT is split by revenue code into four parts, "93" and "CS"
            // sharing one, and the total is rebuilt from them; other codes add nothing. With it
            // off, only "CS" and "PH" count and the parts stay 0.
            if (settings.activatePHICPNF) {
                if (rev == QLatin1String("PH"))
                    result.vat.pnf += v;
                else if (rev == QLatin1String("93") || rev == QLatin1String("CS"))
                    result.vat.nonPnf += v;
                else if (rev == QLatin1String("92"))
                    result.vat.arsp += v;
                else if (rev == QLatin1String("94"))
                    result.vat.phSupplies += v;
                result.vat.total = result.vat.pnf + result.vat.nonPnf + result.vat.arsp + result.vat.phSupplies;
            } else if (rev == QLatin1String("CS") || rev == QLatin1String("PH")) {
                result.vat.total += v;
            }
        }

        // Outside per-item mode the location cell stays empty and the item cell is filled only at
        // the four listed sites.
        if (settings.perItem) {
            row[kColItemID] = item.itemID;
            row[kColLocationID] = item.locationID;
        } else if (isSite(settings.site, {"WUNK", "QELT", "RUQ", "KQW"})) {
            row[kColItemID] = item.itemID;
        }

        // The first branch that fits decides, so their order matters. The VAT types and the "GD"
        // discount on "LB" at RUQ use an amount supplied by the item search; the branches after
        // them work from the rate, and only for item lines.
        double d = 0;
        if (vatType) {
            d = db::Round(item.seniorDiscount, 2);
        } else if (settings.site == QLatin1String("RUQ") && code == QLatin1String("GD")
                   && item.revenueID == QLatin1String("LB")) {
            d = item.gsisDiscount;
        } else if (!itemLine) {
            d = 0;
        } else if (settings.site == QLatin1String("QELT")) {
            // QELT applies the rate to the full charge, whatever the net flag, but caps the result
            // at what PhilHealth leaves. Charges of 1000 with PhilHealth 900 and a rate of 0.2
            // give 200, cut to 100.
            const double net = item.charges - item.phic;
            if (net == 0) {
                d = 0;
            } else {
                d = db::Round(item.charges * lineRate, 2);
                if (d > net)
                    d = net;
            }
        } else {
            d = row[kColNetFlag] == QLatin1String("Y") ? db::Round((item.charges - item.phic) * lineRate, 2)
                                                       : db::Round(item.charges * lineRate, 2);
        }
        // A line that is not an item line gets an empty cell even when a branch above found an
        // amount, and that cell then counts as 0.
        row[kColDiscount] = itemLine ? format2(d) : QString();
        const double shown = val(row[kColDiscount]);

        // The three totals cover different rows: charges come from item lines only, PhilHealth
        // from every line, and the discount from all lines but "MD".
        if (itemLine)
            result.totalCharges += item.charges;
        result.totalPHIC += item.phic;
        if (item.revenueID != QLatin1String("MD"))
            result.totalDiscount += shown;
        result.rows.append(row);
    }
    return result;
}

double ComputeTotalDiscount(const QList<DiscountRow>& rows)
{
    double sum = 0;
    for (const DiscountRow& row : rows)
        if (!isDoctorFee(row))
            sum += val(row[kColDiscount]);
    return sum;
}

QString retotalledDiscountText(const QList<DiscountRow>& rows, const QString& discountBox)
{
    const double sum = ComputeTotalDiscount(rows);
    // Compared by value, not by text: a box of "1,250.00" equals a sum of 1250 and keeps its text.
    if (sum != val(discountBox))
        return report::Format(sum, text("###,##0.00"));
    return discountBox;
}

QString discountAfterPHICEdit(const DiscountRow& row)
{
    // A rate cell of "20.0000" gives 0.2, so gross 1000 with PhilHealth 250 returns 150.00 on a
    // net line and 200.00 otherwise. The item flag is not looked at here.
    const double lineRate = ModORVA::IsNumeric(row[kColRate]) ? val(row[kColRate]) * 0.01 : 0;
    const double gross = val(row[kColGross]);
    return row[kColNetFlag] == QLatin1String("Y") ? format2(lineRate * (gross - val(row[kColPHIC])))
                                                  : format2(lineRate * gross);
}

double applyRate(QList<DiscountRow>& rows, double rate, double discountBox)
{
    // The box is adjusted row by row, old cell out and new cell in, rather than summed afresh, so
    // an amount in it that no item row accounts for stays. A box of 500 with a cell going from 100
    // to 150 ends at 550.
    double box = discountBox;
    for (DiscountRow& row : rows) {
        if (row[kColItemFlag].trimmed() != QLatin1String("Y")) {
            row[kColDiscount].clear();
            continue;
        }
        // Passing through the two-decimal text at each step keeps binary rounding residue from
        // building up over many rows.
        box = val(format2(box - val(row[kColDiscount])));
        // The rate is a fraction here, and it is applied after PhilHealth whatever the row's net
        // flag. The flag and rate cells are left as they were.
        row[kColDiscount] = format2(db::Round((val(row[kColGross]) - val(row[kColPHIC])) * rate, 2));
        box = val(format2(box + val(row[kColDiscount])));
    }
    return box;
}

// ---- reads ------------------------------------------------------------------------------------

QStringList LoadDiscountTypes(db::Connection& connection)
{
    QStringList types;
    db::Recordset rs = connection.Call(text("Billing..sp_Billing_DiscType"), {text("3"), QString()});
    for (; !rs.Eof(); rs.MoveNext())
        types << rs.Fields(text("DiscountType")).toString();
    return types;
}

QList<RateRow> LoadDiscountRates(db::Connection& connection, const QString& code, const QString& account,
                                 const QString& idNum)
{
    QList<RateRow> rates;
    db::Recordset rs = connection.Call(text("BILLING..sp_Billing_LoadDiscountRates"),
                                       {code, account, QString(), idNum});
    for (; !rs.Eof(); rs.MoveNext())
        rates.append({rs.Fields(0).toString(), rs.Fields(1).toDouble(), rs.Fields(2).toString()});
    return rates;
}

QList<DiscountItem> SearchItemsForDiscount(db::Connection& connection, const QString& idNum, const QString& code,
                                           const DiscountSettings& settings)
{
    // Per-item mode takes precedence: with the PHICPNF switch on as well, the per-item search
    // still runs. The loop below reads the same column names from whichever search was chosen.
    QString search;
    if (settings.perItem) {
        connection.Call(text("Billing..Billing_InsertSeniorDiscount"), {idNum, QString(), code});
        search = text("Billing..spBilling_SearchItemsForDiscount_PerItem");
    } else {
        search = settings.activatePHICPNF ? text("Billing..spBilling_SearchItemsForDiscount_PHICPNF")
                                          : text("Billing..spBilling_SearchItemsForDiscount");
    }
    QList<DiscountItem> items;
    db::Recordset rs = connection.Call(search, {idNum, QString(), code});
    for (; !rs.Eof(); rs.MoveNext()) {
        DiscountItem item;
        item.revenueID = rs[text("RevenueID")].toString();
        item.reportItem = rs[text("ReportItem")].toString();
        item.description = rs[text("Description")].toString();
        item.charges = rs[text("Charges")].toDouble();
        item.phic = rs[text("PHIC")].toDouble();
        item.reportOrder = rs[text("ReportOrder")].toString();
        item.computedVat = rs[text("ComputedVat")].toDouble();
        item.itemID = rs[text("ItemID")].toString();
        item.locationID = rs[text("LocationID")].toString();
        item.seniorDiscount = rs[text("SeniorDiscount")].toDouble();
        item.gsisDiscount = rs[text("GSISDiscount")].toDouble();
        items.append(item);
    }
    return items;
}

SavedDiscount LoadComputedDiscount(db::Connection& connection, const QString& idNum, const QString& code)
{
    SavedDiscount saved;
    db::Recordset rs = connection.Call(text("Billing..sp_Billing_SearchComputedDiscount"), {idNum, code});
    // No saved row leaves the amount at 0, and an earlier total of 0 makes PostDiscount skip the
    // reversal.
    if (rs.Eof())
        return saved;
    saved.found = true;
    saved.refNum = rs[text("RefNum")].toString();
    saved.amount = rs[text("Amount")].toDouble();
    return saved;
}

bool IsSeniorCitizen(db::Connection& connection, const QString& idNum)
{
    db::Recordset rs = connection.Execute(text("Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen"),
                                          {idNum});
    return !rs.Eof() && rs[text("SeniorCitizen")].toBool();
}

QString GetSeniorCitizenID(db::Connection& connection, const QString& hospNum)
{
    // A patient without a senior citizen ID and a hospital number without a row both come back as
    // an empty text, so the caller cannot tell them apart.
    db::Recordset rs = connection.Execute(
        text("Select IsNull( SeniorCitizenID, '' ) as SeniorCitizenID From Patient_Data..tbMaster Where HospNum = ?"),
        {hospNum});
    return rs.Eof() ? QString() : rs[text("SeniorCitizenID")].toString();
}

void SaveSeniorCitizenFlag(db::Connection& connection, const QString& idNum, bool senior)
{
    connection.Execute(text("Update Patient_Data..tbPatient2 Set SeniorCitizen = ? Where IDNum = ?"),
                       {senior ? text("1") : text("0"), idNum});
}

void SaveSeniorCitizenID(db::Connection& connection, const QString& hospNum, const QString& seniorCitizenID)
{
    connection.Execute(text("Update Patient_Data..tbMaster Set SeniorCitizenID = ? Where HospNum = ?"),
                       {seniorCitizenID, hospNum});
}

// ---- the posting ------------------------------------------------------------------------------

QString discountRefusal(const DiscountPosting& posting)
{
    // Rows without a description are skipped whole. The line checks cover every other row, but
    // only item rows add to the charges that the total is held against.
    double charges = 0;
    for (const DiscountRow& row : posting.rows) {
        if (row[kColDescription].trimmed().isEmpty())
            continue;
        const double discount = val(row[kColDiscount]);
        if (discount < 0)
            return text("Negative Amount is not allowed.");
        if (discount > val(row[kColGross]))
            return text("Discount cannot be greater than total charges.");
        if (row[kColItemFlag].trimmed() == QLatin1String("Y"))
            charges += val(row[kColGross]);
    }
    if (postedTotal(posting) < 0)
        return text("Negative Amount is not allowed.");
    // The 0.005 absorbs floating-point error in the summed charges, while a total one whole cent
    // too high is still refused.
    if (postedTotal(posting) > charges + 0.005)
        return text("Discount cannot be greater than total charges.");
    return {};
}

double postedTotal(const DiscountPosting& posting)
{
    // The box is re-totalled from the grid without the doctors' lines, so it is the hospital
    // discount already: the professional-fee discount is never taken off it a second time.
    return posting.discountBox;
}

QString DrawControlNumber(db::Connection& connection)
{
    // Drawn inside the caller's transaction: the advance holds the counter's row until the
    // commit, so the number read back is this workstation's own.
    db::Transaction transaction(connection);
    // The number returned by the procedure is used when there is one; otherwise the counter is
    // read from its table.
    db::Recordset drawn = connection.Call(text("Billing..sp_BILLING_GetNewControlNum"));
    double number = 0;
    if (!drawn.Eof() && drawn.FieldCount() > 0) {
        number = drawn.Fields(0).toDouble();
    } else {
        db::Recordset rs = connection.Execute(text("Select ControlNum from Billing..tbOrvaLastNumber"));
        number = rs.Eof() ? 0 : rs[text("ControlNum")].toDouble();
    }
    // Both paths end at 0 when no row is found, so 0 means that no number was drawn. The throw
    // comes before the commit.
    if (number <= 0)
        throw db::Error(text("No discount control number is available (Billing..tbOrvaLastNumber has no row)."));
    transaction.commit();
    return text("D") + db::numberText(number);
}

PostingResult PostDiscount(db::Connection& connection, const DiscountPosting& posting)
{
    PostingResult result;
    // Checked before the transaction opens, so a refused posting draws no control number and
    // writes nothing.
    const QString refusal = discountRefusal(posting);
    if (!refusal.isEmpty())
        throw db::Error(refusal);

    const QString patientType = components::patientType(posting.idNum);
    // Every charge line goes through here, doctor fee, reversal, VAT and total alike, on the
    // connection that holds the transaction below.
    const auto postLine = [&](const QString& ref, const QString& revenue, const QString& item, const QString& qty,
                              const QString& amount, const QString& drCr) {
        connection.Call(text("BILLING..sp_ORVA_SaveCharges_Discount"),
                        {patientType, posting.idNum, posting.hospNum, ref, revenue, item, qty, amount, posting.userId,
                         posting.roomNo, drCr, QString(), QString()});
    };

    {
        db::Transaction transaction(connection);
        // The draw joins this transaction, so a failure further down also undoes the counter's
        // advance.
        result.controlNumber = DrawControlNumber(connection);

        connection.Call(text("Billing..sp_BILLING_DeleteExistingDiscountDetails"), {posting.idNum, posting.code});
        for (const DiscountRow& row : posting.rows) {
            const QString description = row[kColDescription].trimmed();
            const QString revenue = row[kColRevenue].trimmed();
            const QString discount = row[kColDiscount];
            // The zero test compares text and so relies on the two-decimal form that format2
            // writes.
            if (!description.isEmpty() && !discount.trimmed().isEmpty()
                && discount.trimmed() != QLatin1String("0.00")) {
                if (posting.perItem) {
                    connection.Call(
                        text("Billing..sp_Billing_SaveDiscountedItems"),
                        {posting.idNum, revenue, row[kColItemID], row[kColGross], discount, row[kColLocationID]});
                } else {
                    connection.Call(text("BILLING..sp_BILLING_SaveDiscountDetails_New"),
                                    {posting.idNum, posting.code, description, val(discount), val(row[kColGross]),
                                     result.controlNumber, val(row[kColPHIC]), revenue, posting.account, QString()});
                }
                ++result.details;
            }
            // Separate from the detail test above: an "MD" row with an amount posts its "FD" line
            // even without a description. The item cell goes along as the item, and the line is
            // marked "P" where the others carry "C".
            if (ModORVA::ToCurrency(discount) != db::Currency() && revenue == QLatin1String("MD")) {
                postLine(result.controlNumber, text("FD"), row[kColItemID], text("1"), discount.trimmed(), text("P"));
                ++result.doctorLines;
            }
        }
        // The item calls above pass neither the discount code nor the control number; in per-item
        // mode both are handed over here.
        if (posting.perItem)
            connection.Call(text("Billing..sp_Billing_SaveDiscountPerRevenue"),
                            {posting.idNum, result.controlNumber, posting.code, posting.account});

        // The earlier total is offset, not deleted: an earlier 500 is posted as quantity -1 and
        // amount -500 under its old reference number, and the new total follows under the new one.
        if (posting.earlierTotal != 0) {
            postLine(posting.earlierRefNum, posting.code, QString(), text("-1"), db::numberText(-posting.earlierTotal),
                     text("C"));
            result.reversed = true;
        }
        if (isVatType(posting.code) && posting.includeVat) {
            if (posting.activatePHICPNF) {
                // A part of 0 gets no line of its own. The VAT lines carry an empty reference, not
                // the control number.
                if (posting.vat.total != 0) {
                    const std::array<std::pair<const char*, double>, 4> parts{{{"95", posting.vat.pnf},
                                                                               {"96", posting.vat.nonPnf},
                                                                               {"97", posting.vat.arsp},
                                                                               {"98", posting.vat.phSupplies}}};
                    for (const auto& [revenue, amount] : parts) {
                        if (amount != 0) {
                            postLine(QString(), text(revenue), QString(), text("1"), db::numberText(amount), text("C"));
                            ++result.vatLines;
                        }
                    }
                }
            } else {
                // Without the split, one "VT" line is posted whatever its amount, zero included.
                postLine(QString(), text("VT"), QString(), text("1"), db::numberText(posting.vat.total), text("C"));
                ++result.vatLines;
            }
        }
        // Taken from the box, not summed from the rows, so the caller must re-total the box after
        // editing cells.
        result.totalDiscount = postedTotal(posting);
        if (result.totalDiscount != 0)
            postLine(result.controlNumber, posting.code, QString(), text("1"), db::numberText(result.totalDiscount),
                     text("C"));
        transaction.commit();
    }
    return result;
}

}  // namespace billsplit
