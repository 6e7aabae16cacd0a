/*
 * Computes, checks and posts the allocation of a remittance over a patient's hospital bill and
 * doctors' fees. Amounts arrive as text; the reading helpers turn them into currency, and the tax
 * functions fill in tax and net. For a save, feeLines and hospitalLines turn one AllocationEntry
 * into positional value lists, and PostAllocation sends them in one transaction after repeating
 * its checks on freshly read figures. A running balance links the two builders: feeLines lowers it
 * and hospitalLines takes what is left, so the fee lines have to be built first.
 */
#include "companybilling/modallocation.h"

#include <QDate>
#include <QHash>

#include "companybilling/openfigures.h"
#include "platform/components/admission.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"

namespace companybilling {

namespace {

using db::text;

// Lenient by design of amountValue: blank text counts as 0 and only a leading number is taken.
// Typed cells therefore have to pass readTypedAmount or checkFeeCells before their value is relied
// on here.
db::Currency currencyOf(const QString& amountText)
{
    return db::Currency::fromDouble(amountValue(amountText));
}

// Amount (divided by 1.12 with VAT) x percent / 100, two decimals, halves away from zero.
db::Currency taxOn(db::Currency base, double percent, bool withVat)
{
    // VAT is taken out of the base before the percent is applied: 1120 becomes 1000, and 10
    // percent of that is 100.00. Rounding happens once, on the result.
    if (withVat)
        base = base / 1.12;
    return (base * percent / 100.0).roundHalfAwayFromZero(2);
}

bool isZeroText(const QString& signedText)
{
    // Compares the value and not the text, so "", "0" and "0.00" all count as zero whichever form
    // signedAmount produced.
    return amountValue(signedText) == 0;
}

QString today()
{
    return QDate::currentDate().toString(QLatin1String(db::kDateForm));
}

}  // namespace

double amountValue(const QString& t)
{
    return db::leadingNumber(t);
}

QString fixed2(db::Currency amount)
{
    return amount.roundHalfAwayFromZero(2).toPlain(2);
}

bool readTypedAmount(const QString& t, std::optional<db::Currency>& amount)
{
    // Reset first, so that blank and refused text both leave no value behind and only the return
    // value tells them apart.
    amount.reset();
    if (t.trimmed().isEmpty())
        return true;
    amount = db::Currency::parse(t.trimmed());
    return amount.has_value();
}

std::optional<double> readPercent(const QString& t)
{
    if (t.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> p = db::readNumber(t);
    // Both ends are allowed: 0 and 100 pass. No value means refused, which callers must keep apart
    // from the 0.0 returned for blank.
    if (!p || *p < 0 || *p > 100)
        return std::nullopt;
    return p;
}

TaxedAmount hospitalBillTax(const QString& amount, const QString& percent, bool withVat)
{
    if (percent.trimmed().isEmpty() || amount.trimmed().isEmpty())
        return {QString(), amount};
    const db::Currency base = currencyOf(amount);
    const db::Currency tax = taxOn(base, amountValue(percent), withVat);
    // The net is the full amount less the tax, not the base without VAT. With 1120, 2 percent and
    // VAT the base is 1000, the tax 20.00 and the net 1100.00.
    return {fixed2(tax), fixed2(base - tax)};
}

QString netAmountTax(const QString& net, const QString& percent)
{
    if (net.trimmed().isEmpty() || percent.trimmed().isEmpty())
        return QString();
    return fixed2(taxOn(currencyOf(net), amountValue(percent), false));
}

// Looks at all eight cells, the divisor too, so a row that recomputeFeeRows has been over is no
// longer blank even if the clerk entered nothing in it.
bool FeeRow::blank() const
{
    for (const QString* cell : {&code, &description, &tax, &discount, &amount, &loadedFee, &spare, &divisor})
        if (!cell->trimmed().isEmpty())
            return false;
    return true;
}

void recomputeFeeRows(QList<FeeRow>& rows, const QString& percent, bool withVat)
{
    const double p = percent.trimmed().isEmpty() ? 0 : amountValue(percent);
    for (FeeRow& row : rows) {
        // Written before the skip below, so rows without a code or a loaded fee get their divisor
        // as well.
        row.divisor = withVat ? text("1.12") : text("0");
        if (row.code.trimmed().isEmpty() || amountValue(row.loadedFee) <= 0)
            continue;
        // Starts from the loaded fee and never from the amount, so repeated runs do not deduct the
        // tax twice. A fee of 5600 at 10 percent with VAT gives a tax of 500.00 and an amount of
        // 5100.00, however often the percent or VAT box changes. A blank percent gives a tax of
        // 0.00 and the whole fee as amount.
        const db::Currency fee = currencyOf(row.loadedFee);
        const db::Currency tax = taxOn(fee, p, withVat);
        row.tax = fixed2(tax);
        row.amount = fixed2(fee - tax);
    }
}

// Returns the first refusal found. Text that is no number is turned away before any total is
// built, because currencyOf would quietly read it as its leading number or as 0.
std::optional<AllocationRefusal> checkAllocation(const AllocationEntry& entry)
{
    const QString invalid = text("Please enter a valid amount!");
    std::optional<db::Currency> typed;
    // Walks the boxes by address, so that comparing with &entry.netAmount tells the caller whether
    // the net amount is the box to correct.
    for (const QString* box : {&entry.netAmount, &entry.discount, &entry.withholdingTax})
        if (!readTypedAmount(*box, typed))
            return AllocationRefusal{invalid, text("Warning"), -1, box == &entry.netAmount};
    if (!readPercent(entry.percent))
        return AllocationRefusal{text("Please enter a withholding tax percent from 0 to 100!"), text("Warning")};
    if (auto refused = checkFeeCells(entry))
        return refused;

    db::Currency total;
    for (int i = 0; i < entry.fees.size(); ++i) {
        const FeeRow& row = entry.fees[i];
        if (row.code.isEmpty())
            continue;
        const db::Currency amount = currencyOf(row.amount);
        if (amount < db::Currency()) {
            return AllocationRefusal{text("You are not allowed to enter a negative amount for the exam.")
                                         + row.description + text("."),
                                     QString(), i};
        }
        total += amount;
    }
    // Only a payment draws on the remittance, so the other form types are done here.
    if (entry.formType != text("P"))
        return std::nullopt;
    if (!entry.netAmount.trimmed().isEmpty())
        total += currencyOf(entry.netAmount);
    // Only the fee amounts and the net hospital amount count; discounts and withheld tax do not
    // use up the remittance. With 10,000 left, fees of 4,000 and 3,000 plus a net of 3,000 just
    // pass, while a net of 3,500 makes 10,500 and is refused.
    if (currencyOf(entry.remittance) < total) {
        return AllocationRefusal{text("Total amount entered is greater than remaining remittance.\n"
                                      "Please edit the amount before proceeding."),
                                 text("Information"), -1, !entry.netAmount.trimmed().isEmpty()};
    }
    return std::nullopt;
}

// Stops at the first cell that cannot be read, going row by row and within a row in the order tax,
// discount, amount.
std::optional<AllocationRefusal> checkFeeCells(const AllocationEntry& entry)
{
    for (int i = 0; i < entry.fees.size(); ++i) {
        const FeeRow& row = entry.fees[i];
        if (row.code.isEmpty())
            continue;
        for (const auto& [column, cell] :
             {std::pair{"W/ Tax", &row.tax}, std::pair{"Discount", &row.discount}, std::pair{"Amount", &row.amount}}) {
            const db::TypedAmount amount = db::readTypedAmount(*cell, text(column));
            if (amount.refused())
                return AllocationRefusal{amount.refusal, text("Warning"), i};
        }
    }
    return std::nullopt;
}

// For "P" the text "1,500" is sent as "1500.00"; for any other form type it is sent negated, as
// -1500, and without rounding to two decimals.
QString signedAmount(const QString& formType, const QString& t)
{
    if (formType == text("P"))
        return t.trimmed().isEmpty() ? QString() : fixed2(currencyOf(t));
    const double v = amountValue(t);
    // Zero is kept apart because negating 0.0 gives a negative zero, which could be written with a
    // minus sign.
    return db::numberText(v == 0 ? 0.0 : -v);
}

AllocationLine allocationLine(const AllocationEntry& entry, const LineValues& v)
{
    AllocationLine l;
    // The order is the procedure's parameter order, and the getters of AllocationLine as well as
    // feeLines address these values by index. Inserting or moving one shifts them all. The last
    // five, from index 15, are neutral defaults that feeLines overwrites on its "FP" lines.
    l.values = {components::patientType(entry.admission),
                v.withAdmission ? entry.admission : QString(),
                entry.hospNum,
                v.code,
                v.amount,
                entry.user,
                v.flag,
                v.itemCode,
                v.billKind,
                entry.remarks,
                v.group,
                v.payee,
                entry.docNum,
                db::numberText(v.balance),
                entry.account,
                QString(),
                0.0,
                0.0,
                0.0,
                QString()};
    return l;
}

namespace {

// Holds a reference to the entry, not a copy, so it must not outlive the entry it was made from.
struct LineMaker {
    const AllocationEntry& entry;

    explicit LineMaker(const AllocationEntry& e)
        : entry(e)
    { }

    bool payment() const { return entry.formType == text("P"); }

    AllocationLine line(bool withAdmission, const char* code, const QString& amount, const char* flag,
                        const QString& itemCode, const char* billKind, const char* group, const QString& payee,
                        double balance) const
    {
        return allocationLine(entry, {withAdmission, text(code), amount, text(flag), itemCode, text(billKind),
                                      text(group), payee, balance});
    }
};

}  // namespace

// Builds up to four lines for each row: the amount, the loaded fee without admission, the tax and
// the discount. The balance is both input and output, and after the call it holds what
// hospitalLines must be given.
QList<AllocationLine> feeLines(const AllocationEntry& entry, double& balance)
{
    const LineMaker make(entry);
    const bool p = make.payment();
    QList<AllocationLine> lines;
    for (const FeeRow& row : entry.fees) {
        const QString amount = signedAmount(entry.formType, row.amount);
        // A row with a zero amount makes no line at all, even if its tax or discount is filled in.
        if (row.code.trimmed().isEmpty() || isZeroText(amount))
            continue;
        AllocationLine fp = make.line(true, "FP", amount, "P", text(p ? "MM506" : "MA506"), "P", "AR", row.code,
                                      balance);
        const QString tax = signedAmount(entry.formType, row.tax);
        const double taxValue = amountValue(tax);
        fp.values[15] = entry.disbursementAR ? text("AR") : QString();
        fp.values[16] = taxValue;
        // Percent and tax go together: a line without tax carries 0 as its percent. The divisor
        // below comes from the row itself, so it is 0 until recomputeFeeRows has written it.
        fp.values[17] = taxValue != 0 ? amountValue(entry.percent) : 0.0;
        fp.values[18] = entry.withVat ? amountValue(row.divisor) : 0.0;
        fp.values[19] = entry.disbursementAR ? entry.postingDate : QString();
        lines << fp;
        const QString fee = signedAmount(entry.formType, row.loadedFee);
        lines << make.line(false, "AI", fee, "P", text(p ? "HA801" : "HM801"), "P", "AR", row.code, balance);
        // The first two lines carry the balance before this fee, the tax and discount lines the
        // one after it. With a balance of 10,000 and a loaded fee of 5,600 paid, those are 10,000
        // and 4,400. It is the whole loaded fee that comes off, not the amount, and in an
        // adjustment the negated fee raises the balance instead.
        balance -= amountValue(fee);
        if (!isZeroText(tax))
            lines << make.line(true, "66", tax, "P", text(p ? "MM504" : "MA500"), "P", "WT", row.code, balance);
        const QString discount = signedAmount(entry.formType, row.discount);
        if (!isZeroText(discount))
            lines << make.line(true, "FD", discount, "P", text(p ? "MM500" : "MA500"), "P", "DS", row.code, balance);
    }
    return lines;
}

QList<AllocationLine> hospitalLines(const AllocationEntry& entry, double balance)
{
    QList<AllocationLine> lines;
    // The net amount decides for the whole bill: while it is blank, a discount or tax makes no
    // line either. A typed 0 is not blank and does make the first pair.
    if (entry.netAmount.trimmed().isEmpty())
        return lines;
    const LineMaker make(entry);
    const bool p = make.payment();
    const QString net = signedAmount(entry.formType, entry.netAmount);
    // Each figure is booked as a pair, once with the admission and once as "AI" without it. In
    // this pair the two item codes trade places between payment and adjustment. The balance is
    // passed by value and stays the same on all the lines.
    lines << make.line(true, "CP", net, "C", text(p ? "HM801" : "HA801"), "H", "AR", entry.companyID, balance);
    lines << make.line(false, "AI", net, "C", text(p ? "HA801" : "HM801"), "H", "AR", entry.companyID, balance);
    const QString discount = signedAmount(entry.formType, entry.discount);
    if (!isZeroText(discount)) {
        lines << make.line(true, entry.site == text("NUVRA") ? "CO" : "CD", discount, "C", QString(), "H", "AR",
                           QString(), balance);
        lines << make.line(false, "AI", discount, "C", QString(), "H", "AR", QString(), balance);
    }
    const QString tax = signedAmount(entry.formType, entry.withholdingTax);
    if (!isZeroText(tax)) {
        lines << make.line(true, "WT", tax, "C", QString(), "H", "AR", QString(), balance);
        lines << make.line(false, "AI", tax, "C", QString(), "H", "AR", QString(), balance);
    }
    return lines;
}

void SaveAllocationLine(db::Connection& connection, const AllocationLine& line)
{
    connection.Call(text("Billing..sp_ORVA_SaveAllocatedCharges"), line.values);
}

void UpdateReceivable(db::Connection& connection, const QString& admission, const QString& user)
{
    connection.Call(text("Billing..spOrva_UpdateReceivableInfo"), {admission, QVariant(), user});
}

// Compares what a payment would settle with what is open now. Tax and discount count here, unlike
// in checkAllocation, because they reduce the debt although they take nothing from the remittance.
std::optional<AllocationRefusal> checkOpenFigures(const AllocationEntry& entry, const OpenAllocation& open)
{
    if (entry.formType != text("P"))
        return std::nullopt;
    const QString again = text("\nPlease edit the amount before proceeding.");
    struct Open {
        QString name;
        db::Currency fee;
    };
    QHash<QString, Open> fees;
    // Codes are trimmed and put in upper case on both sides, so that a typed "dr01 " finds the
    // loaded "DR01".
    for (const FeeRow& row : open.fees)
        fees[row.code.trimmed().toUpper()] = {row.description, currencyOf(row.amount)};
    QHash<QString, db::Currency> paid;
    for (int i = 0; i < entry.fees.size(); ++i) {
        const FeeRow& row = entry.fees[i];
        if (row.code.trimmed().isEmpty() || currencyOf(row.amount).isZero())
            continue;
        const QString key = row.code.trimmed().toUpper();
        // The sum is kept per doctor across rows, so splitting a fee does not get round the limit.
        // With 5,000 open, a row of 3,000 passes and a second one of 2,500 brings the sum to 5,500
        // and is refused, the refusal naming the second row.
        db::Currency& sum = paid[key];
        sum += currencyOf(row.amount) + currencyOf(row.tax) + currencyOf(row.discount);
        // A code with no open fee gives a default entry whose fee is zero, so any positive sum for
        // it is refused.
        const Open owed = fees.value(key);
        if (sum > owed.fee) {
            const QString name = !row.description.trimmed().isEmpty() ? row.description.trimmed()
                                 : !owed.name.isEmpty()               ? owed.name
                                                                      : row.code.trimmed();
            return AllocationRefusal{
                text("The amount entered for %1 is greater than the open fee of %2.").arg(name, owed.fee.toDisplay())
                    + again,
                text("Information"), i};
        }
    }
    if (entry.netAmount.trimmed().isEmpty())
        return std::nullopt;
    const db::Currency bill = currencyOf(entry.netAmount) + currencyOf(entry.discount)
                              + currencyOf(entry.withholdingTax);
    // The first test lets a bill of zero or less through even when the open hospital bill is
    // itself negative. A bill equal to the open figure passes.
    if (bill > db::Currency() && bill > open.hospitalBill) {
        return AllocationRefusal{text("The amount entered for the hospital bill is greater than the open hospital "
                                      "bill of %1.")
                                         .arg(open.hospitalBill.toDisplay())
                                     + again,
                                 text("Information"), -1, true};
    }
    return std::nullopt;
}

std::optional<AllocationRefusal> checkSomethingToPost(const AllocationEntry& entry)
{
    // Works on a local balance, as feeLines changes the one it is given. Using the builders
    // themselves keeps this check in step with what would really be posted.
    double balance = entry.accountBalance;
    if (feeLines(entry, balance).isEmpty() && hospitalLines(entry, balance).isEmpty())
        return AllocationRefusal{text("There is nothing to post."), text("Information")};
    return std::nullopt;
}

namespace {

// The account's open hospital bill, read again (rows of exactly that account).
db::Currency openHospitalBill(db::Connection& connection, const QString& admission, const QString& account)
{
    // The bill is summed in doubles; rounding to two decimals keeps a stray binary fraction from
    // making an exact payment look too large.
    return db::Currency::fromDouble(LoadAccountBills(connection, admission, account).hospitalBill)
        .roundHalfAwayFromZero(2);
}

// Turns a returned refusal into an exception, which is how a check leaves PostAllocation before
// the commit is reached.
void refuse(const std::optional<AllocationRefusal>& refusal)
{
    if (refusal)
        throw PostingRefused(refusal->text, refusal->title, refusal->feeRow, refusal->netAmount);
}

}  // namespace

// Does not run checkAllocation, so the limit set by the remittance has to be checked by the caller
// beforehand. Only the fee cells, the empty entry and the open figures are checked here.
void PostAllocation(db::Connection& connection, const AllocationEntry& entry)
{
    // These two checks need no database, so they run before a transaction is opened or the
    // admission held.
    refuse(checkFeeCells(entry));
    refuse(checkSomethingToPost(entry));
    db::Transaction transaction(connection);
    // The hold comes before the open figures are read. Read earlier, they could be changed by
    // another posting of the same admission before this one writes.
    LockAdmission(connection, entry.admission);
    if (entry.formType == text("P")) {
        refuse(checkOpenFigures(entry, {LoadProfFees(connection, entry.admission),
                                        openHospitalBill(connection, entry.admission, entry.account)}));
    }
    if (entry.site == text("ZIQ")) {
        connection.Call(text("Billing..sp_Orva_InsertARTransdate"),
                        {entry.docNum.trimmed(), entry.disbursementAR ? entry.postingDate : QString()});
    }
    double balance = entry.accountBalance;
    // feeLines runs once, before the first line is sent, and has then already lowered the balance
    // that hospitalLines uses below.
    for (const AllocationLine& line : feeLines(entry, balance))
        SaveAllocationLine(connection, line);
    UpdateReceivable(connection, entry.admission, entry.user);
    for (const AllocationLine& line : hospitalLines(entry, balance))
        SaveAllocationLine(connection, line);
    UpdateReceivable(connection, entry.admission, entry.user);
    // Reached only when every check and call above has gone through; a refusal or database error
    // leaves by exception before it.
    transaction.commit();
}

AccountBills LoadAccountBills(db::Connection& connection, const QString& admission, const QString& account)
{
    AccountBills bills;
    // Without both keys the result is zero and no query is made, so a blank account cannot match
    // rows that have none.
    if (admission.trimmed().isEmpty() || account.trimmed().isEmpty())
        return bills;
    AllocatedPatientSearch search;
    search.account = account;
    search.admissionNumber = admission;
    search.formType = text("P");
    for (db::Recordset rs = ListPatientsForAllocatedAccount(connection, search); !rs.Eof(); rs.MoveNext()) {
        // An exact comparison, with case and blanks counting. Several rows of the account are
        // added together.
        if (rs.Fields(text("AccountNum")).toString() != account)
            continue;
        bills.hospitalBill += rs.Fields(text("HospBill")).toDouble();
        bills.professionalFee += rs.Fields(text("ProfFee")).toDouble();
    }
    return bills;
}

QList<FeeRow> LoadProfFees(db::Connection& connection, const QString& admission)
{
    QList<FeeRow> rows;
    db::Recordset rs = connection.Call(text("Billing..sp_ORVA_LoadProfFees"), {admission});
    for (; !rs.Eof(); rs.MoveNext()) {
        FeeRow row;
        row.code = rs.Fields(text("ItemID")).toString();
        row.description = rs.Fields(text("Reference")).toString();
        const db::Field amount = rs.Fields(text("Amount"));
        // A null amount becomes blank, not "0.00"; it still counts as 0 in sums, and
        // recomputeFeeRows leaves such a row alone.
        row.amount = amount.IsNull() ? QString() : fixed2(db::Currency::fromDouble(amount.toDouble()));
        // Both start equal, but only the amount changes later; the loaded fee stays as the base
        // for the tax and the balance.
        row.loadedFee = row.amount;
        rows << row;
    }
    return rows;
}

namespace {

QString dateOf(db::Connection& connection, const QString& sql, const QString& docNum)
{
    db::Recordset rs = connection.Execute(sql, {docNum.trimmed()});
    // Falls back to today's date on this machine when there is no row or the date is not valid. A
    // row with a null date gets the server's date instead, through the isnull in the query.
    if (rs.Eof())
        return today();
    const QDate date = rs.Fields(text("TransDate")).toDate();
    return date.isValid() ? date.toString(QLatin1String(db::kDateForm)) : today();
}

}  // namespace

QString LoadORDate(db::Connection& connection, const QString& docNum)
{
    return dateOf(
        connection,
        text("Select isnull(Transdate, getdate()) as TransDate from Billing..tbCashORMaster where refnum = ?"), docNum);
}

QString LoadPostingDate(db::Connection& connection, const QString& docNum)
{
    return dateOf(
        connection,
        text("Select isnull(Transdate, getdate()) as TransDate from Billing..tbORVAARTransdate where refnum = ?"),
        docNum);
}

std::unique_ptr<db::RowCursor> SearchAllocatedPayments(db::Connection& connection, const QString& orNum,
                                                       const QString& formType)
{
    return db::OpenCursor(connection, text("Billing..sp_ORVA_SearchAllocatedPayments"), {orNum, formType});
}

db::Recordset ListPatientsForAllocatedAccount(db::Connection& connection, const AllocatedPatientSearch& search)
{
    // The values go by position, so their order must stay that of the procedure. LoadAccountBills
    // relies on the AccountNum, HospBill and ProfFee columns of the result.
    return connection.Call(text("Billing..sp_ORVA_ListOfPatientsForAllocatedAccount"),
                           {search.account, search.lastName, search.hospNum, search.admissionNumber, search.formType,
                            search.orNum, search.invoice});
}

}  // namespace companybilling
