/*
 * Spreads one company remittance over many patients' hospital bills and doctors' fees: it loads
 * the rows, works percentages into them, checks them and posts them in one transaction. Rows carry
 * amounts as text; each calculation reads that text into db::Currency and writes display text
 * back, so a later step starts from the figures the row shows. checkBatch and checkDoctorFees
 * judge the rows on their own, while checkOpenFigures compares a posting with the ledgers.
 * PostBatch runs only the ledger check, then writes the hospital bills as sets through the user's
 * work rows and leaves the doctors' fees to a stored procedure.
 */
#include "companybilling/batchallocation.h"

#include <QHash>

#include <algorithm>

#include "platform/components/admission.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "startup/modorva.h"

namespace companybilling {

namespace {

using db::text;

// The one reading of a cell's text used by the arithmetic and the checks here, so that a total and
// the comparison made on it cannot read the same cell differently.
db::Currency value(const QString& cell)
{
    return ModORVA::ToCurrency(cell);
}

QString shown(db::Currency amount)
{
    return amount.toDisplay();
}

// Goes through db::Currency so that a computed figure gets the same text form as a stored amount.
// Unlike rounded, it applies no db::Round first.
QString shown(double amount)
{
    return db::Currency::fromDouble(amount).toDisplay();
}

// round(x, 2) of the percentage products: the double rounded half to the even cent.
QString rounded(double amount)
{
    // Half to even means that 0.125 becomes 0.12 while 0.375 becomes 0.38.
    return shown(db::Round(amount, 2));
}

// The number a percentage box begins with, as the rows carry it ("12.5", "0").
QString leading(const QString& box)
{
    return db::numberText(db::leadingNumber(box));
}

// Percentages as parts of one: 12.5 percent is held as 0.125, ready to multiply an amount.
struct Fractions {
    double discount, tax;
};

// The percentages are read as amounts before the division, and once for a whole list, so every row
// is multiplied by the same fractions.
Fractions fractionsOf(const BatchPercents& percents)
{
    return {value(percents.discount).toDouble() / 100.0, value(percents.tax).toDouble() / 100.0};
}

}  // namespace

// Overwrites the discount, tax and payment of every row, including figures typed by hand. With a
// bill of 1,000.00, discount 10 and tax 2, the discount is 100.00; net of discount the tax is 2
// percent of 900.00, so 18.00, and the payment 882.00; otherwise the tax is 20.00 and the payment
// 880.00. hbBalance is not touched here: batchTotals refreshes it.
void applyBatchPercents(QList<BatchRow>& rows, const BatchPercents& percents)
{
    const Fractions f = fractionsOf(percents);
    for (BatchRow& row : rows) {
        const db::Currency bill = value(row.hospitalBill);
        row.discountPercent = leading(percents.discount);
        row.taxPercent = leading(percents.tax);
        row.hbDiscount = rounded(bill.toDouble() * f.discount);
        // Reads back the discount just rounded into the row, so the tax is based on the cents
        // shown and not on the unrounded product. The discount must therefore be set first.
        const db::Currency base = percents.netOfDiscount ? bill - value(row.hbDiscount) : bill;
        row.hbTax = rounded(f.tax * base.toDouble());
        // The payment is what the two deductions leave of the bill, which makes the three add up
        // to it and takes up any rounding.
        row.hbPayment = rounded((bill - (value(row.hbDiscount) + value(row.hbTax))).toDouble());
    }
}

// Changes the rows as well as summing them. A row whose percentage differs from the window's has
// that deduction worked out again; one that agrees keeps its amount, even a typed one. The payment
// is never recomputed, so the difference lands in the balance: a bill of 1,000.00 with payment
// 880.00, tax 20.00 and a row discount changed from 10 to 5 gets a discount of 50.00 and a balance
// of 50.00.
BatchTotals batchTotals(QList<BatchRow>& rows, const BatchPercents& percents)
{
    // The row's own percentage is compared as an amount, not as the double it was divided into:
    // 7 / 100 * 100 is no longer 7.
    const db::Currency windowDiscount = value(percents.discount);
    const db::Currency windowTax = value(percents.tax);
    // Thousands of rows repeat few texts ("0.00" in most columns): each is read once.
    QHash<QString, db::Currency> read;
    // Hides the function of the same name for the rest of this method, which is why the call
    // inside is qualified. It returns a copy, since a later insert may rehash the table and
    // invalidate a reference into it.
    const auto value = [&read](const QString& cell) {
        auto known = read.constFind(cell);
        if (known == read.constEnd())
            known = read.insert(cell, companybilling::value(cell));
        return *known;
    };
    BatchTotals t;
    for (BatchRow& row : rows) {
        const db::Currency bill = value(row.hospitalBill);
        t.hospitalBill += bill;
        const db::Currency d = value(row.discountPercent);
        const db::Currency w = value(row.taxPercent);
        if (d != windowDiscount)
            row.hbDiscount = shown(d.toDouble() / 100.0 * bill.toDouble());
        // Comes after the discount, because a net base needs the row's new discount.
        if (w != windowTax) {
            const db::Currency base = percents.netOfDiscount ? bill - value(row.hbDiscount) : bill;
            row.hbTax = shown(w.toDouble() / 100.0 * base.toDouble());
        }
        // Read only now, so that the totals and the balance include the deductions recomputed
        // above.
        const db::Currency payment = value(row.hbPayment), discount = value(row.hbDiscount), tax = value(row.hbTax);
        t.payment += payment;
        t.discount += discount;
        t.tax += tax;
        t.profFee += value(row.profFee);
        t.feePayment += value(row.pfPayment);
        t.feeDiscount += value(row.pfDiscount);
        t.feeTax += value(row.pfTax);
        // Goes negative when payment, discount and tax exceed the bill, the same condition that
        // checkBatch refuses.
        row.hbBalance = shown(bill - ((payment + discount) + tax));
    }
    // Hospital bills and professional fees are balanced separately, so an excess on one side does
    // not hide an open amount on the other.
    t.balance = t.hospitalBill - (t.payment + t.discount + t.tax);
    t.feeBalance = t.profFee - (t.feePayment + t.feeDiscount + t.feeTax);
    return t;
}

// Returns the first refusal in row order, or nullopt when the rows may go on. Settling a bill or
// fee exactly is allowed; one cent more is not. Bill and fee are tested apart, so room left on one
// cannot cover an excess on the other.
std::optional<QString> checkBatch(const QList<BatchRow>& rows, const QString& unallocated)
{
    db::Currency payments;
    for (const BatchRow& row : rows) {
        if (value(row.hbPayment) + value(row.hbDiscount) + value(row.hbTax) > value(row.hospitalBill)) {
            return text("Total Deduction is greater than the Hospital Bill Charges for patient ") + row.idNum
                   + text(" - ") + row.name + text(". Can't Proceed with the saving process.");
        }
        if (value(row.pfPayment) + value(row.pfDiscount) + value(row.pfTax) > value(row.profFee)) {
            return text("Total Prof. Deduction is greater than the Professional Fee for patient ") + row.idNum
                   + text("-") + row.name + text(". Can't Proceed with the saving process.");
        }
        // Only payments draw on the remittance; discounts and taxes do not. A row paying 882.00 on
        // the bill and 100.00 on the fee uses 982.00 of the unallocated amount, whatever was
        // deducted besides.
        payments += value(row.hbPayment) + value(row.pfPayment);
    }
    // Tested after the loop, so a fault in a single row is reported before the overall excess.
    if (payments > value(unallocated))
        return text("Total Payment is greater than the UnAllocated Amount. Please check your entries.");
    return std::nullopt;
}

// The same split as applyBatchPercents, taken on the doctor's balance. For a fee of 500.00 with
// discount 10 and tax 5 net of discount: discount 50.00, tax 5 percent of 450.00 or 22.50, payment
// 427.50. The remaining column waits for doctorTotals.
void applyDoctorPercents(QList<DoctorFeeRow>& rows, const BatchPercents& percents)
{
    const Fractions f = fractionsOf(percents);
    for (DoctorFeeRow& row : rows) {
        const db::Currency fee = value(row.balance);
        row.discountPercent = leading(percents.discount);
        row.taxPercent = leading(percents.tax);
        row.discount = rounded(fee.toDouble() * f.discount);
        const db::Currency base = percents.netOfDiscount ? fee - value(row.discount) : fee;
        row.tax = rounded(base.toDouble() * f.tax);
        row.payment = rounded((fee - (value(row.discount) + value(row.tax))).toDouble());
    }
}

DoctorTotals doctorTotals(QList<DoctorFeeRow>& rows, bool netOfDiscount)
{
    DoctorTotals t;
    for (DoctorFeeRow& row : rows) {
        const db::Currency fee = value(row.balance);
        const double d = value(row.discountPercent).toDouble() / 100.0;
        const double w = value(row.taxPercent).toDouble() / 100.0;
        row.discount = rounded(fee.toDouble() * d);
        // A zero percentage leaves the tax cell alone, so an amount entered without a percentage
        // is kept and still counted.
        if (w != 0) {
            const db::Currency base = netOfDiscount ? fee - value(row.discount) : fee;
            row.tax = rounded(base.toDouble() * w);
        }
        const db::Currency payment = value(row.payment), discount = value(row.discount), tax = value(row.tax);
        t.payment += payment;
        t.discount += discount;
        t.tax += tax;
        row.remaining = shown(fee - ((payment + discount) + tax));
    }
    return t;
}

// Gathers one message for each doctor whose deductions exceed the balance instead of stopping at
// the first, as checkBatch does. An empty list means that no row was refused.
QStringList checkDoctorFees(const QList<DoctorFeeRow>& rows)
{
    QStringList messages;
    for (const DoctorFeeRow& row : rows) {
        if (value(row.payment) + value(row.discount) + value(row.tax) > value(row.balance)) {
            messages << text("Please check your entries for doctor ") + row.name
                            + text(". Total deduction is greater than the professional fee.");
        }
    }
    return messages;
}

// Turns grid rows into the values to be stored, in grid order. The last value is the whole charge
// before any deduction, professional fee plus hospital bill: 400.00 and 1,000.00 give 1400.
QList<BatchBill> batchBills(const BatchPosting& posting)
{
    QList<BatchBill> bills;
    for (const BatchRow& row : posting.rows) {
        const db::Currency payment = value(row.hbPayment), discount = value(row.hbDiscount), tax = value(row.hbTax);
        // A row that settles nothing on the hospital bill would yield no line, since kBillKinds
        // joins only parts that are not 0. A row with only doctors' fees is dropped here too;
        // those fees do not travel through these bills.
        if (payment.isZero() && discount.isZero() && tax.isZero())
            continue;
        const QString admission = row.idNum.trimmed();
        bills << BatchBill{admission,
                           components::patientType(admission),
                           db::numberText(payment),
                           db::numberText(discount),
                           db::numberText(tax),
                           db::numberText((value(row.profFee) + value(row.hospitalBill)).toDouble())};
    }
    return bills;
}

namespace {

// What is open now on each admission of the user's work list and on each of its doctors' fees,
// by the ledgers' one rule, read in one statement for the whole batch through each ledger's
// index on the admission. The key is the admission and the doctor code, empty for the hospital
// bill.
const char* const kOpenFigures = R"sql(
SELECT l.IDNum, CASE WHEN l.DrCr = 'P' THEN l.ItemID ELSE '' END AS ItemID, SUM(l.Signed) AS OpenAmount
  FROM Billing..vwBillDailyBillLines l WITH (UPDLOCK, HOLDLOCK)
 WHERE l.IDNum IN (SELECT w.IDNum FROM Billing..tbOrvaBatchPatientWork w WHERE w.UserID = ?)
   AND (l.DrCr <> 'P' OR IsNull(l.ItemID, '') <> '')
 GROUP BY l.IDNum, CASE WHEN l.DrCr = 'P' THEN l.ItemID ELSE '' END
UNION ALL
SELECT l.IDNum, CASE WHEN l.DrCr = 'P' THEN l.ItemID ELSE '' END AS ItemID, SUM(l.Signed) AS OpenAmount
  FROM Billing..vwBillOPDailyOutLines l WITH (UPDLOCK, HOLDLOCK)
 WHERE l.IDNum IN (SELECT w.IDNum FROM Billing..tbOrvaBatchPatientWork w WHERE w.UserID = ?)
   AND (l.DrCr <> 'P' OR IsNull(l.ItemID, '') <> '')
 GROUP BY l.IDNum, CASE WHEN l.DrCr = 'P' THEN l.ItemID ELSE '' END
)sql";

// The doctors' fees of the work list that the posting settles (those of the patients of its type).
const char* const kSettledFees = R"sql(
SELECT d.IDNum, d.ItemID, d.DoctorName, d.FP, d.FD, d.ProfTax
  FROM Billing..tbOrvaBatchDoctorWork d
  JOIN Billing..tbOrvaBatchPatientWork p ON p.UserID = d.UserID AND p.IDNum = d.IDNum
 WHERE d.UserID = ? AND (? = 'A' OR p.PatientType = ?) AND (d.FP <> 0 OR d.FD <> 0 OR d.ProfTax <> 0)
 ORDER BY d.IDNum, d.ItemID
)sql";

// Trimming and upper case let a grid row meet its ledger row despite padding or letter case. The
// tab keeps the two parts apart: without it admission "A1" with doctor "2" would equal admission
// "A" with doctor "12". An empty doctor gives the hospital bill's key.
QString figureKey(const QString& admission, const QString& doctor)
{
    return admission.trimmed().toUpper() + QLatin1Char('\t') + doctor.trimmed().toUpper();
}

}  // namespace

// Has to run inside the transaction that does the posting: the UPDLOCK and HOLDLOCK hints keep the
// ledger rows it read locked until that transaction ends, so the open amounts cannot change
// between this check and the writes. Hospital figures come from posting.rows, doctors' figures
// from the work tables. Returns the first refusal, or nullopt.
std::optional<QString> checkOpenFigures(db::Connection& connection, const BatchPosting& posting)
{
    QHash<QString, db::Currency> open;
    db::Recordset figures = connection.Execute(text(kOpenFigures), {posting.user, posting.user});
    for (; !figures.Eof(); figures.MoveNext()) {
        // Adds rather than assigns, because the UNION ALL can return the same admission and doctor
        // once from each ledger.
        open[figureKey(figures.Fields(text("IDNum")).toString(), figures.Fields(text("ItemID")).toString())] +=
            figures.Fields(text("OpenAmount")).toCurrency();
    }
    for (const BatchRow& row : posting.rows) {
        const db::Currency settled = value(row.hbPayment) + value(row.hbDiscount) + value(row.hbTax);
        // An admission with no ledger line yields a zero amount, so anything positive entered for
        // it is refused.
        const db::Currency left = open.value(figureKey(row.idNum, QString()));
        // The first test lets a row that settles nothing pass even when its ledger stands below
        // zero. With 400.00 open, 400.00 passes and 400.01 is refused.
        if (settled > db::Currency() && settled > left) {
            return text("The hospital bill of patient ") + row.idNum.trimmed() + text(" - ") + row.name
                   + text(" has ") + shown(left) + text(" open, less than the ") + shown(settled)
                   + text(" entered. It was paid since the statement was loaded: load it again. Nothing was saved.");
        }
    }
    // The patient type is bound twice, once for the 'A' test that admits every type and once for
    // the comparison with the patient's own type.
    db::Recordset fees =
        connection.Execute(text(kSettledFees), {posting.user, posting.patientType, posting.patientType});
    for (; !fees.Eof(); fees.MoveNext()) {
        const db::Currency settled = fees.Fields(text("FP")).toCurrency() + fees.Fields(text("FD")).toCurrency()
                                     + fees.Fields(text("ProfTax")).toCurrency();
        const QString admission = fees.Fields(text("IDNum")).toString();
        const db::Currency left = open.value(figureKey(admission, fees.Fields(text("ItemID")).toString()));
        if (settled > db::Currency() && settled > left) {
            return text("The professional fee of ") + fees.Fields(text("DoctorName")).toString()
                   + text(" for patient ") + admission.trimmed() + text(" has ") + shown(left)
                   + text(" open, less than the ") + shown(settled)
                   + text(" entered. It was paid since the statement was loaded: load it again. Nothing was saved.");
        }
    }
    return std::nullopt;
}

namespace {

// The posting's bills, written to the user's work rows in statements of many bills each, and
// read back by the set-based writes below inside the same transaction: one statement per table
// rather than one procedure call per line. A statement's values are looked up by number when it
// is prepared, at a cost that grows with the square of their count: 25 bills (175 values) a
// statement cost least, well within the 2,100 values the server takes.
constexpr qsizetype kBillsPerStatement = 25;
// Used only to reserve room for the values. What must agree are the question marks in billsInsert
// and the values appended for each bill in batchLineStatements.
constexpr int kValuesPerBill = 7;

// Limited to one user, so batches that other users have in progress keep their work rows.
const char* const kClearBills = "DELETE FROM Billing..tbOrvaBatchBillWork WHERE UserID = ?";

// Builds one group of seven placeholders per bill, separated by commas. It needs at least one
// bill, as the text would otherwise end at VALUES; the loop that calls it never asks for none.
QString billsInsert(qsizetype bills)
{
    QString sql = text("INSERT INTO Billing..tbOrvaBatchBillWork (UserID, IDNum, PatientType, Payment, Discount, Tax, "
                       "BillTotal) VALUES ");
    for (qsizetype i = 0; i < bills; ++i)
        sql += text(i == 0 ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)");
    return sql;
}

// Each bill's lines in the grid's order, as Billing..sp_ORVA_SaveAllocatedCharges books one: the
// payment ("CP", item HM801, the company as payee) with the account's "AI" line, then the
// discount ("CD") and the withheld tax ("WT"), each with its "AI" line, each only when not 0. The
// remittance's own rule refuses, line by line, a payment beyond what is left of it.
const char* const kBillKinds = R"sql(
  JOIN (SELECT 1 AS Seq, 'CP' AS LineCode, 'P' AS Part UNION ALL SELECT 2, 'AI', 'P'
        UNION ALL SELECT 3, 'CD', 'D' UNION ALL SELECT 4, 'AI', 'D'
        UNION ALL SELECT 5, 'WT', 'T' UNION ALL SELECT 6, 'AI', 'T') AS k
    ON (k.Part = 'P' AND b.Payment <> 0) OR (k.Part = 'D' AND b.Discount <> 0) OR (k.Part = 'T' AND b.Tax <> 0)
)sql";

// Values are bound by position: user, company, receipt, account, and the user again for the
// filter. A bill with payment 882.00, discount 100.00 and no tax gives four lines: CP and AI of
// 882.00, then CD and AI of 100.00. The AI lines carry an empty IDNum.
const char* const kBillLines = R"sql(
INSERT INTO Billing..tbOrvaAllocatedCharges (PatientType, IDNum, HospNum, LineCode, Amount, UserID, LineFlag, ItemCode,
    BillKind, Remarks, GroupCode, PayeeID, ORNum, Balance, AccountNum, DisbursementType, WithholdingTax, TaxPercent,
    VatDivisor, PostingDate, TransDate)
SELECT b.PatientType, CASE WHEN k.LineCode = 'AI' THEN '' ELSE b.IDNum END, '', k.LineCode,
       CASE k.Part WHEN 'P' THEN b.Payment WHEN 'D' THEN b.Discount ELSE b.Tax END, ?, 'C',
       CASE WHEN k.Part = 'P' THEN 'HM801' ELSE '' END, 'H', 'P', 'AR', CASE WHEN k.Part = 'P' THEN ? ELSE '' END, ?,
       b.BillTotal, ?, '', 0, 0, 0, NULL, GetDate()
  FROM Billing..tbOrvaBatchBillWork b
%1
 WHERE b.UserID = ?
 ORDER BY b.Seq, k.Seq
)sql";

// The same lines but the "AI" ones on the admission's own ledger as credits (the consultation's
// on the out-patients' one), under the patient's hospital number; a row without an admission
// has none.
const char* const kLedgerLines = R"sql(
INSERT INTO Billing..%1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, DrCr, AccountNum,
    TransDate)
SELECT b.IDNum, p.HospNum, ?, k.LineCode, '', 1, CASE k.Part WHEN 'P' THEN b.Payment WHEN 'D' THEN b.Discount
       ELSE b.Tax END, ?, 'C', ?, GetDate()
  FROM Billing..tbOrvaBatchBillWork b
%2
  LEFT JOIN Patient_Data..%3 p ON p.IDNum = b.IDNum
 WHERE b.UserID = ? AND k.LineCode <> 'AI' AND b.IDNum <> '' AND %4
 ORDER BY b.Seq, k.Seq
)sql";

}  // namespace

// Only builds the statements; their order is what makes them work, since the later ones read the
// rows the inserts leave behind. For 60 bills there are eight: a clear, inserts of 25, 25 and 10,
// the allocated charges, two ledgers and a final clear. With no bills the inserts fall away and
// the others find no rows to book.
QList<BatchStatement> batchLineStatements(const BatchPosting& posting, const QList<BatchBill>& bills)
{
    const QString& user = posting.user;
    const QString receipt = posting.receipt.trimmed();
    // Clears first, so that rows left under this user are not booked along with the new ones.
    QList<BatchStatement> statements{{text(kClearBills), {user}}};
    const QString whole = billsInsert(kBillsPerStatement);
    for (qsizetype from = 0; from < bills.size(); from += kBillsPerStatement) {
        // The last group may be short: of 60 bills, the group starting at 50 takes 10 and needs a
        // text of its own length.
        const qsizetype count = std::min(kBillsPerStatement, bills.size() - from);
        BatchStatement insert{count == kBillsPerStatement ? whole : billsInsert(count), {}};
        insert.values.reserve(count * kValuesPerBill);
        for (qsizetype i = from; i < from + count; ++i) {
            const BatchBill& b = bills[i];
            // Must follow the column order of billsInsert; the bill's balance member fills
            // BillTotal.
            insert.values << user << b.admission << b.patientType << b.payment << b.discount << b.tax << b.balance;
        }
        statements << insert;
    }
    statements << BatchStatement{text(kBillLines).arg(text(kBillKinds)),
                                 {user, posting.companyID.trimmed(), receipt, posting.account, user}};
    // The two conditions exclude each other, so a bill reaches one ledger: type 'I' goes to
    // tbBillDailyBill with its number from tbPatient, other types to tbBillOPDailyOut with theirs
    // from tbOutPatient.
    for (const bool admissions : {true, false}) {
        // All four markers are replaced in a single arg call, so they are matched by number with
        // the arguments. The LEFT JOIN in the statement keeps a ledger line whose patient record
        // is not found, with a NULL hospital number.
        statements << BatchStatement{text(kLedgerLines)
                                         .arg(text(admissions ? "tbBillDailyBill" : "tbBillOPDailyOut"),
                                              text(kBillKinds), text(admissions ? "tbPatient" : "tbOutPatient"),
                                              text(admissions ? "b.PatientType = 'I'" : "b.PatientType <> 'I'")),
                                     {receipt, user, posting.account, user}};
    }
    statements << BatchStatement{text(kClearBills), {user}};
    return statements;
}

// Check, lines, receivables and doctors' fees share one transaction, committed as the last step;
// an error on the way leaves before the commit.
void PostBatch(db::Connection& connection, const BatchPosting& posting)
{
    db::Transaction transaction(connection);
    // Made after the transaction opens, so that the locks taken by the check still hold while the
    // lines are written. The refusal reaches the caller as the error's text.
    if (const auto refusal = checkOpenFigures(connection, posting))
        throw db::Error(*refusal);
    const QList<BatchBill> bills = batchBills(posting);
    for (const BatchStatement& statement : batchLineStatements(posting, bills))
        connection.Execute(statement.sql, statement.values);
    // Runs once the lines of all bills are written, and only for bills with a payment; one with
    // just a discount or tax is passed over.
    for (const BatchBill& bill : bills) {
        if (!value(bill.payment).isZero())
            UpdateReceivable(connection, bill.admission, posting.user);
    }
    // Called even when no hospital bill was settled, so a batch of doctors' fees alone still gets
    // here. It receives no amounts, only the user, receipt and patient type, the user and type
    // being those checkOpenFigures used to pick the fees it tested.
    connection.Call(text("Billing..BatchAllocationSaveProf"),
                    {posting.user, posting.receipt.trimmed(), posting.patientType});
    transaction.commit();
}

// A number that is not found gives nullopt, whereas a cancelled invoice is returned with its flag
// set: the caller has to look at both.
std::optional<BatchInvoice> CheckBatchInvoice(db::Connection& connection, const QString& number)
{
    db::Recordset rs = connection.Call(text("Billing..ORVA_CheckInvoiceNumber"), {number.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    BatchInvoice invoice;
    invoice.cancelled = rs.Fields(text("Status")).toString() == text("C");
    invoice.account = rs.Fields(text("AccountNum")).toString();
    invoice.company = rs.Fields(text("Company")).toString();
    invoice.companyID = rs.Fields(text("CompanyID")).toString();
    return invoice;
}

void DumpBatchInvoice(db::Connection& connection, const QString& number, const QString& account, const QString& user)
{
    connection.Call(text("Billing..ORVA_DumpBatchInvoicePayment"), {number.trimmed(), account.trimmed(), user});
}

// Each row starts as a hospital bill paid in full: 1,000.00 gives a payment of 1,000.00 with
// discount, tax and balance at 0.00. The professional payment comes from the FP column instead. A
// call that returns no open recordset gives an empty list.
QList<BatchRow> LoadBatchPatients(db::Connection& connection, const QString& user, const QString& patientType)
{
    const QString zero = text("0.00");
    QList<BatchRow> rows;
    db::Recordset rs = connection.Call(text("BILLING..ORVA_LoadBatchPatientListDetails"), {user, patientType});
    if (!rs.IsOpen())
        return rows;
    // Columns are looked up by name once, before the loop, and read by index for each row.
    const int idNum = rs.FieldIndex(text("IDNum")), name = rs.FieldIndex(text("PxName")),
              hospFee = rs.FieldIndex(text("HospFee")), medFee = rs.FieldIndex(text("MedFee")),
              fp = rs.FieldIndex(text("FP"));
    // A statement of thousands of bills repeats few amounts (the doctors' fees unpaid, above
    // all): each is formatted once.
    QHash<std::int64_t, QString> amounts;
    // Keyed by the amount's raw integer, so equal amounts meet exactly. The repeated cells share
    // one string buffer through Qt's implicit sharing.
    const auto amount = [&](const db::Field& field) {
        const db::Currency value = field.toCurrency();
        auto known = amounts.constFind(value.raw());
        if (known == amounts.constEnd())
            known = amounts.insert(value.raw(), shown(value));
        return *known;
    };
    rows.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        BatchRow row;
        row.idNum = rs.Fields(idNum).toString();
        row.name = rs.Fields(name).toString();
        row.hospitalBill = amount(rs.Fields(hospFee));
        row.profFee = amount(rs.Fields(medFee));
        row.discountPercent = row.taxPercent = zero;
        row.hbPayment = row.hospitalBill;
        row.hbDiscount = row.hbTax = row.hbBalance = zero;
        row.pfPayment = amount(rs.Fields(fp));
        row.pfDiscount = row.pfTax = zero;
        rows << row;
    }
    return rows;
}

// As with CheckBatchInvoice, an unknown number gives nullopt and a cancelled receipt comes back
// flagged. The two amounts stay db::Currency here, while checkBatch takes the unallocated amount
// as text.
std::optional<BatchReceipt> LoadBatchReceipt(db::Connection& connection, const QString& number)
{
    db::Recordset rs = connection.Call(text("Billing..ORVA_LoadCPReceiptInfo"), {number.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    BatchReceipt receipt;
    receipt.cancelled = rs.Fields(text("Status")).toString() == text("C");
    receipt.account = rs.Fields(text("AccountNum")).toString();
    receipt.company = rs.Fields(text("Company")).toString();
    receipt.date = rs.Fields(text("TransDate")).toString();
    receipt.amount = rs.Fields(text("ReceiptAmount")).toCurrency();
    receipt.unallocated = rs.Fields(text("UnAllocatedamount")).toCurrency();
    return receipt;
}

// Rows get their percentages as display amounts, like their other cells. The remaining column is
// not filled; doctorTotals works it out.
BatchDoctors LoadBatchDoctors(db::Connection& connection, const QString& user, const QString& admission)
{
    BatchDoctors doctors;
    db::Recordset rs = connection.Call(text("Billing..ORVA_LoadBatchDoctor"), {user, admission});
    for (; !rs.Eof(); rs.MoveNext()) {
        DoctorFeeRow row;
        row.code = rs.Fields(text("ItemID")).toString();
        row.name = rs.Fields(text("DoctorName")).toString();
        row.balance = shown(rs.Fields(text("MedFee")).toCurrency());
        row.payment = shown(rs.Fields(text("FP")).toCurrency());
        row.discount = shown(rs.Fields(text("FD")).toCurrency());
        row.discountPercent = shown(rs.Fields(text("DiscPer")).toDouble());
        row.taxPercent = shown(rs.Fields(text("WTPer")).toDouble());
        row.tax = shown(rs.Fields(text("ProfTax")).toCurrency());
        // The percentages and the net choice for the whole window are overwritten on each pass, so
        // the last row's values stand. Without rows they keep what BatchDoctors starts with.
        doctors.discountPercent = db::numberText(rs.Fields(text("DiscPer")).toDouble());
        doctors.taxPercent = db::numberText(rs.Fields(text("WTPer")).toDouble());
        doctors.netOfDiscount = rs.Fields(text("NetAmount")).toBool();
        doctors.rows << row;
    }
    return doctors;
}

// Saves the doctors of one admission together: the commit comes only after the last row. Nothing
// is checked here, so checkDoctorFees has to be asked beforehand. The balance and remaining
// columns are not sent.
void SaveBatchDoctors(db::Connection& connection, const QString& user, const QString& admission,
                      const QList<DoctorFeeRow>& rows, bool netOfDiscount)
{
    db::Transaction transaction(connection);
    for (const DoctorFeeRow& row : rows) {
        // A row without a doctor code has nothing to identify it to the procedure and is skipped
        // without a message.
        if (row.code.trimmed().isEmpty())
            continue;
        connection.Call(text("Billing..ORVA_BatchUpdateProfDeduction"),
                        {user, admission.trimmed(), row.code, db::numberText(value(row.payment)),
                         db::numberText(value(row.discount)), db::numberText(value(row.tax)),
                         value(row.discountPercent).toDouble(), value(row.taxPercent).toDouble(),
                         netOfDiscount ? 1 : 0});
    }
    transaction.commit();
}

}  // namespace companybilling
