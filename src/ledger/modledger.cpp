/*
 * Gathers what the ledger card of one admission shows, splits its bill among the payers, decides
 * which controls are usable, writes the card's edits back and builds the values for the windows
 * and reports opened from it. LoadLedgerCard drives the reading, and its order matters: the payer
 * split needs the header's account and the bill's total, and the aging needs the header's
 * discharge date. The header and the patient are read through shared ModORVA objects that are
 * loaded anew on each call, while the rest comes from the connection passed in. The admission
 * number itself picks the inpatient or the outpatient tables and procedures. A query that finds no
 * row gives an empty or default result, and the saves let database errors through to the caller,
 * except Unconsolidate, which turns them into false.
 */
#include "ledger/modledger.h"

#include <exception>

#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace ledger {

namespace {

using db::text;

// The amount a card box shows, read as the commands read it: grouping ignored, empty as 0.
double boxAmount(const QString& box)
{
    return ModORVA::ToNumber(box);
}

// A template because the confinement and the outpatient visit are separate types that offer the
// same accessors. The record must already be open; the caller sets opened and room itself, as
// those differ between the two.
template <class Record> void readHeader(AdmissionHeader& header, const Record& record)
{
    header.accountNumber = record.Account().AccountNumber();
    header.company = record.Account().Company();
    header.admissionDate = record.AdmissionDate();
    header.dischargeDate = record.DischargeDate();
    header.billingDate = record.BillingDate();
    header.admittingClerk = ModAR::GetClerkName(record.AdmittingClerk());
    header.billingClerk = ModAR::GetClerkName(record.BillingClerk());
    header.dischargeClerk = ModAR::GetClerkName(record.DischargeClerk());
}

}  // namespace

// ---- the admission ----------------------------------------------------------------------------

QString billProcedure(const QString& admissionNumber)
{
    // Decided by the very last character alone: the test is case-sensitive and does not trim, so
    // the number has to arrive without trailing blanks. The other choosers of this kind ask
    // components::isConfinement instead.
    return admissionNumber.endsWith(QLatin1Char('B')) ? text("Billing..sp_ORVA_LoadConfinementBill_OutPatient")
                                                      : text("Billing..sp_ORVA_LoadConfinementBill");
}

// LoadPHIC and SaveFlag splice this name into their SQL text, since a table name cannot be a bound
// parameter. It must stay one of these fixed literals; the admission number itself travels as a
// parameter.
QString flagTable(const QString& admissionNumber)
{
    return components::isConfinement(admissionNumber) ? text("Patient_Data..tbPatient")
                                                      : text("Patient_Data..tbOutPatient");
}

// For a confinement the remarks live in a different table from the flags of flagTable, while an
// outpatient visit keeps both in the same one. The two functions are therefore not
// interchangeable.
QString remarksTable(const QString& admissionNumber)
{
    return components::isConfinement(admissionNumber) ? text("Patient_Data..tbPatient2")
                                                      : text("Patient_Data..tbOutPatient");
}

// ---- the card ---------------------------------------------------------------------------------

QString addresseeName(const QString& sex, const QString& firstName, const QString& lastName)
{
    // Anything other than exactly "M", an empty sex included, takes the second salutation. Both
    // are three characters and a space, which reminderLetterValues relies on when it cuts the
    // salutation off again.
    const QString salutation = sex == QLatin1String("M") ? text("Mr. ") : text("Ms. ");
    return salutation + firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed();
}

QString streetBarangay(const PatientInfo& patient)
{
    return patient.houseStreet.trimmed() + QLatin1Char(' ') + patient.barangay.trimmed();
}

// The separators are put in whether or not the parts hold text, so an empty address still comes
// out as blanks around a comma, not as an empty string.
QString cardAddress(const PatientInfo& patient)
{
    return streetBarangay(patient) + QLatin1Char(' ') + patient.town.trimmed() + QStringLiteral(", ") + patient.province
           + QLatin1Char(' ') + patient.zipCode;
}

// Places the stored payer rows into the card's slots: the row marked primary goes to the primary
// slot, the others fill kFurtherSlots in the order the rows arrive. The amounts are the shares as
// stored; payments are taken off later by settlePayerSlots.
PayerSlots mapPayerRows(const QList<PayerRow>& rows, const PayerSlot& primary, db::Currency totalBill)
{
    PayerSlots payers;
    payers[kPrimarySlot] = primary;
    // Without stored shares the primary payer carries the whole bill: no further slot holds an
    // amount, so the remainder equals totalBill.
    if (rows.isEmpty()) {
        payers[kPrimarySlot].amount = primaryRemainder(totalBill, payers);
        return payers;
    }
    std::size_t next = 0;
    for (const PayerRow& row : rows) {
        int slot;
        if (row.isPrimary) {
            slot = kPrimarySlot;
        } else {
            // Rows beyond the further slots are passed over with continue, not break, because the
            // primary row may still come after them.
            if (next >= kFurtherSlots.size())
                continue;
            slot = kFurtherSlots[next++];
        }
        PayerSlot& filled = payers[slot];
        filled.account = row.accountNum;
        filled.company = row.company;
        filled.invoice = row.invoice;
        // A row without an amount leaves the slot's amount as it was, so an unset share stays
        // unset and does not turn into zero.
        if (row.amount)
            filled.amount = row.amount;
    }
    return payers;
}

// The primary payer's share is derived, not stored: of a bill of 10000 with further shares of 3000
// and 2000 it is 5000. The primary slot's own amount is not read, and a slot without an amount
// counts as zero. Nothing is clamped, so further shares above the bill give a negative remainder.
db::Currency primaryRemainder(db::Currency totalBill, const PayerSlots& payers)
{
    db::Currency remainder = totalBill;
    for (int slot : kFurtherSlots)
        remainder -= payers[slot].amount.value_or(db::Currency());
    return remainder;
}

// Takes each further payer's payments off its share, then gives the primary what is left of
// totalBill. A share of 3000 with 1000 paid becomes 2000, and of a totalBill of 9000 the primary
// then carries 7000. The reduction has to come first, as the remainder is worked out from the
// reduced shares. It is not repeatable: a second run on the same slots would deduct the payments
// again.
void settlePayerSlots(PayerSlots& payers, const QMap<QString, db::Currency>& paid, db::Currency totalBill)
{
    for (int slot : kFurtherSlots) {
        PayerSlot& payer = payers[slot];
        // A slot without an amount is skipped, so a payment does not create a share that was never
        // set. The account is trimmed and upper-cased to match the keys LoadPaidByAccount builds,
        // and an account without payments yields zero.
        if (payer.amount)
            *payer.amount -= paid.value(payer.account.trimmed().toUpper());
    }
    payers[kPrimarySlot].amount = primaryRemainder(totalBill, payers);
}

// Sums the credits of the admission per account from the inpatient and the outpatient lines
// together, which is why the number is bound twice. Signed is negated so that a credit carried as
// a negative counts as a positive payment. The halves are joined with union all because a plain
// union would drop one of two equal payments.
QMap<QString, db::Currency> LoadPaidByAccount(db::Connection& connection, const QString& admissionNumber)
{
    // The rule says which lines are credits; the ledger row only gives the account it was posted for.
    // The insurer's share is no payer's payment: the split was made on the bill less that share.
    db::Recordset rs = connection.Execute(
        QStringLiteral("select A.AccountNum, sum(A.Paid) as Paid from (select L.AccountNum, -V.Signed as Paid from "
                       "Billing..vwBillDailyBillLines V join Billing..tbBillDailyBill L on L.TransNum = V.TransNum "
                       "where V.IDNum = ? and V.IsCredit = 1 and V.BillPart <> 'M' union all select L.AccountNum, -V.Signed as Paid from "
                       "Billing..vwBillOPDailyOutLines V join Billing..tbBillOPDailyOut L on L.TransNum = V.TransNum "
                       "where V.IDNum = ? and V.IsCredit = 1 and V.BillPart <> 'M') A group by A.AccountNum"),
        {admissionNumber, admissionNumber});
    QMap<QString, db::Currency> paid;
    // Added rather than assigned: accounts that differ only in padding or letter case can arrive
    // as separate rows and fall on one key here. The first use of a key starts from a default
    // Currency.
    for (; !rs.Eof(); rs.MoveNext())
        paid[rs.Fields(QStringLiteral("AccountNum")).toString().trimmed().toUpper()] +=
            rs.Fields(QStringLiteral("Paid")).toCurrency();
    return paid;
}

// Hands the raw rows back through rows, replacing what the caller had there, and returns the slots
// worked out from them.
PayerSlots LoadPayerSlots(db::Connection& connection, const QString& admissionNumber, const PayerSlot& primary,
                          db::Currency totalBill, QList<PayerRow>& rows)
{
    rows = payers::LoadPayerShares(connection, admissionNumber);
    PayerSlots filled = mapPayerRows(rows, primary, totalBill);
    // With stored rows the primary's amount from mapPayerRows is only provisional, as
    // settlePayerSlots replaces it with the remainder. Without rows the primary already holds the
    // whole bill, so the payments are not queried.
    if (!rows.isEmpty())
        settlePayerSlots(filled, LoadPaidByAccount(connection, admissionNumber), totalBill);
    return filled;
}

// The code is the position of the text in kStatusEntries, written as a decimal number, and
// LoadReceivableStatus reads the stored value back as that same position. Reordering the list or
// inserting into its middle would therefore change the meaning of codes already stored. The match
// ignores outer blanks but not letter case.
std::optional<QString> statusCode(const QString& statusText)
{
    const int entry = kStatusEntries.indexOf(statusText.trimmed());
    if (entry < 0)
        return std::nullopt;
    return QString::number(entry);
}

// The buckets are those agingBucket returns; a number outside 1 to 5 gets an empty label.
QString agingLabel(int bucket)
{
    switch (bucket) {
    case 1:
        return text("Current");
    case 2:
        return text("30 Days");
    case 3:
        return text("60 Days");
    case 4:
        return text("90 Days");
    case 5:
        return text("120 Days & Over");
    default:
        return {};
    }
}

// Without a valid discharge date the account ages from today, so the start and the reference day
// are the same. The start is passed as text, in the same date form on both branches.
int agingBucket(const QDateTime& dischargeDate, const QDate& today)
{
    const QString start = dischargeDate.isValid() ? cardDate(dischargeDate)
                                                  : today.toString(QLatin1String(db::kDateForm));
    return ModORVA::GetAgingBucket(start, today);
}

QString cardDate(const QDateTime& date)
{
    return db::dateText(date.date());
}

// The AP marker switches Qt's hh to the 12-hour clock, so 14:05 shows as "02:05 PM".
QString cardTime(const QDateTime& date)
{
    return date.isValid() ? date.toString(QStringLiteral("hh:mm AP")) : QString();
}

// The ledger:: prefix is needed: inside this member the bare name finds the member itself, not the
// free function that takes three names. Without a patient the result is empty, where the free
// function would still return a salutation.
QString LedgerCard::addresseeName() const
{
    return hasPatient ? ledger::addresseeName(patient.sex, patient.firstName, patient.lastName) : QString();
}

QString LedgerCard::admissionDateText() const
{
    return header.admissionDate.isValid() ? header.admissionDate.toString(text(ModORVA::kGeneralDateTimeFormat))
                                          : QString();
}

QString LedgerCard::dischargeDateText() const
{
    return header.dischargeDate.isValid() ? header.dischargeDate.toString(text(ModORVA::kGeneralDateTimeFormat))
                                          : QString();
}

// Reads the first row only. When there is none, found stays false, which lets the caller tell a
// missing bill from one whose amounts are zero.
BillTotals LoadBillTotals(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Call(billProcedure(admissionNumber), {admissionNumber});
    BillTotals bill;
    if (rs.Eof())
        return bill;
    bill.found = true;
    bill.hospitalBill = rs.Fields(text("HospitalBill")).toCurrency();
    bill.medicare = rs.Fields(text("Medicare")).toCurrency();
    bill.profFee = rs.Fields(text("ProfFee")).toCurrency();
    bill.payment = rs.Fields(text("TotalPayment")).toCurrency();
    return bill;
}

// No value means that the query gave no row, which is kept apart from a row whose number is an
// empty text.
std::optional<QString> LoadInvoiceNumber(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Execute(text("Select Billing.dbo.fn_GetInvoiceNumber(?) as InvoiceNumber"),
                                          {admissionNumber});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(text("InvoiceNumber")).toString();
}

// accountStatus is a position in kStatusEntries, the counterpart of what statusCode produces. When
// there is no row, found stays false and the other fields keep their defaults.
ReceivableStatus LoadReceivableStatus(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Call(text("BILLING..spOrva_SearchReceivableInfo"), {admissionNumber});
    ReceivableStatus status;
    if (rs.Eof())
        return status;
    status.found = true;
    status.lastUpdated = rs.Fields(text("LastUpdateAR")).toString();
    status.userName = rs.Fields(text("UserName")).toString();
    // A status outside the list reads as "O.K.", the one the design expects of an account
    // nobody has marked.
    const int stored = rs.Fields(text("AccountStatus")).toInt();
    status.accountStatus = stored >= 0 && stored < kStatusEntries.size() ? stored : 0;
    status.remarks = rs.Fields(text("Remarks")).toString();
    status.lateCharges = rs.Fields(text("lateCharges")).toBool();
    status.adjust = rs.Fields(text("isAdjust")).toBool();
    return status;
}

// The trimmed number serves both to choose the table and as the key, just as SaveFlag does for
// these two flags, so that reading and writing reach the same row.
AccountFlags LoadPHIC(db::Connection& connection, const QString& admissionNumber)
{
    const QString idNum = admissionNumber.trimmed();
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select isPHIC, BadDebt From %1 Where IDNum = ?").arg(flagTable(idNum)), {idNum});
    AccountFlags flags;
    if (rs.Eof())
        return flags;
    // The column goes into excludePHIC without negation, and SaveFlag writes it back without
    // negation too. Turning the sense round on one side only would flip the flag on each save and
    // reload.
    flags.excludePHIC = rs.Fields(text("isPHIC")).toBool();
    flags.badDebt = rs.Fields(text("BadDebt")).toBool();
    return flags;
}

// The status is upper-cased before the comparison, so a small letter counts as well. A patient
// without a master row is reported as not blocklisted.
bool IsBlocklisted(db::Connection& connection, const QString& hospNum)
{
    db::Recordset rs = connection.Execute(text("Select PatientStatus From Patient_Data..tbMaster Where HospNum = ?"),
                                          {hospNum});
    return !rs.Eof() && rs.Fields(text("PatientStatus")).toString().toUpper() == QLatin1String("B");
}

// Opens the admission on the shared object of its kind and copies the header from it. When the
// record does not open, the default header comes back with opened false, and LoadLedgerCard then
// leaves the primary payer blank.
AdmissionHeader LoadAdmissionHeader(const LedgerInputs& inputs)
{
    AdmissionHeader header;
    if (components::isConfinement(inputs.admissionNumber)) {
        Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
        if (!admission.OpenAdmission(inputs.admissionNumber, inputs.hospNum))
            return header;
        header.opened = true;
        readHeader(header, admission);
        header.room = admission.Room().RoomId();
        return header;
    }
    Ostrine::clsOutPatient& visit = ModORVA::gPatientClass->clsoutpatient();
    // Only the opening is guarded: an exception there counts as a visit that was not found. Errors
    // while reading the opened record below, and errors from the confinement branch above, still
    // reach the caller.
    try {
        if (!visit.OpenOutPatient(inputs.admissionNumber))
            return header;
    } catch (const std::exception&) {
        return header;
    }
    header.opened = true;
    readHeader(header, visit);
    // A visit has no room read from its record, so the card shows this fixed text in its place.
    header.room = QStringLiteral("OPD");
    return header;
}

// The shared patient object has to be loaded before its fields are read, as the accessors describe
// whichever patient was loaded last. The three names are trimmed here, while the address parts
// keep their blanks and are trimmed where they are joined.
PatientInfo LoadPatientInfo(const QString& hospNum)
{
    Ostrine::clsPatient& master = *ModORVA::gPatientSearch->Patientmaster();
    master.LoadPatient(hospNum);
    PatientInfo patient;
    patient.hospitalNumber = master.HospitalNumber();
    patient.lastName = master.LastName().trimmed();
    patient.firstName = master.FirstName().trimmed();
    patient.middleName = master.MiddleName().trimmed();
    patient.sex = master.Sex();
    patient.telNumber = master.TelNumber();
    patient.houseStreet = master.Address().Housestreet();
    patient.barangay = master.Address().Barangay();
    patient.town = master.Address().Town();
    patient.province = master.Address().Province();
    patient.zipCode = master.Address().ZipCode();
    return patient;
}

LedgerCard LoadLedgerCard(db::Connection& connection, const LedgerInputs& inputs, const QDate& today,
                          const std::function<void(const QString& remark)>& audit)
{
    LedgerCard card;
    card.inputs = inputs;
    card.header = LoadAdmissionHeader(inputs);
    // The callback is optional, and calling an empty std::function would throw. The remark is made
    // once the header has been attempted, even when the admission did not open.
    if (audit)
        audit(QStringLiteral("Open Patient Info %1;").arg(inputs.admissionNumber));
    // Says only that a hospital number was given, not that a patient was found under it.
    // LoadPatientInfo runs either way.
    card.hasPatient = !inputs.hospNum.isEmpty();
    card.patient = LoadPatientInfo(inputs.hospNum);
    card.blocklisted = IsBlocklisted(connection, inputs.hospNum);
    card.bill = LoadBillTotals(connection, inputs.admissionNumber);
    PayerSlot primary;
    if (card.header.opened) {
        primary.account = card.header.accountNumber;
        primary.company = card.header.company;
    }
    // The bill has to be loaded by now, because its total is what gets split. The same call also
    // fills card.payerRows through its reference parameter.
    card.payers = LoadPayerSlots(connection, inputs.admissionNumber, primary, card.bill.total(), card.payerRows);
    card.invoiceNumber = LoadInvoiceNumber(connection, inputs.admissionNumber);
    card.agingBucket = agingBucket(card.header.dischargeDate, today);
    card.receivable = LoadReceivableStatus(connection, inputs.admissionNumber);
    card.flags = LoadPHIC(connection, inputs.admissionNumber);
    return card;
}

// ---- who may use what -------------------------------------------------------------------------

ControlStates ledgerControlStates(const ModORVA::RightsRow& rights, bool pickHasDischargeDate, const QString& site)
{
    // Starts with every button open, then applies the user's rights, then the missing discharge
    // date, and last the site. The later steps only take away, so none of them reopens a button
    // the rights have closed.
    ControlStates states;
    states.enabled.fill(true);
    states.visible.fill(true);
    for (const ModORVA::RightGuard& guard : ModORVA::ledgerSettingsGuards()) {
        const bool granted = rights.granted(guard.column);
        if (guard.control == QLatin1String("chkLateCharges")) {
            states.lateCharges = granted;
            continue;
        }
        // Takes the button's index from between the brackets: for a control named "x(12)", open is
        // 1 and the size 5, so mid(2, 2) gives "12". The name must end with the closing bracket,
        // because text that is not a number converts to 0 and would set button 0. A guard on a
        // control without an index needs its own branch, as the late charges have.
        const int open = guard.control.indexOf(QLatin1Char('('));
        const int index = guard.control.mid(open + 1, guard.control.size() - open - 2).toInt();
        states.enabled[index] = granted;
    }
    // Without a discharge date buttons 1 to 13 close whatever the rights say, except 9,
    // Close/Cancel, so the card can still be left. Button 0 and those from 14 up keep what the
    // rights gave them.
    if (!pickHasDischargeDate) {
        for (int index = 1; index <= 13; ++index)
            if (index != 9)
                states.enabled[index] = false;
        states.remarks = false;
        states.status = false;
    }
    // The two salary deduction buttons are hidden rather than disabled at other sites; their
    // enabled state still follows the rights.
    if (site != QLatin1String("RUQ")) {
        states.visible[16] = false;
        states.visible[17] = false;
    }
    return states;
}

// ---- saves ------------------------------------------------------------------------------------

QString SaveReceivableStatus(db::Connection& connection, const QString& admissionNumber, const QString& idNumText,
                             const QString& statusText, const QString& currentCode, const QString& remarks,
                             const QString& userId)
{
    // A text that is not in the list keeps the code the account already has. The code returned at
    // the end is the one actually stored, so the caller can use it as the current code of the next
    // save.
    const QString code = statusCode(statusText).value_or(currentCode);
    {
        // The status and the remarks belong together: commit is reached only when both writes have
        // passed. The status is keyed by admissionNumber, but the remarks' table and row come from
        // idNumText, so both must name the same admission.
        db::Transaction transaction(connection);
        connection.Call(text("Billing..spOrva_UpdateReceivableInfo"), {admissionNumber, code, userId});
        connection.Execute(QStringLiteral("UPDATE %1 SET Remarks = ? WHERE IDNum = ?").arg(remarksTable(idNumText)),
                           {remarks, idNumText});
        transaction.commit();
    }
    return code;
}

void SaveFlag(db::Connection& connection, Flag flag, const QString& admissionNumber, const QString& idNumText, bool set)
{
    const QString value = set ? text("1") : text("0");
    // This flag is keyed by the admission number exactly as given, while the two below use the
    // trimmed text of the ID box.
    if (flag == Flag::MedicareAdjustment) {
        connection.Execute(QStringLiteral("UPDATE %1 SET isAdjust = ? WHERE IDNum = ?").arg(flagTable(admissionNumber)),
                           {value, admissionNumber});
        return;
    }
    const QString idNum = idNumText.trimmed();
    // The column is spliced into the SQL, so it is picked from fixed names. Whatever is not
    // BadDebt falls to isPHIC here, so a new Flag value needs a branch of its own before this
    // line.
    const QString column = flag == Flag::BadDebt ? text("BadDebt") : text("isPHIC");
    connection.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(flagTable(idNum), column),
                       {value, idNum});
}

void SaveLateCharges(db::Connection& connection, const QString& admissionNumber, const QString& employeeCode, bool open)
{
    {
        // The log entry and the stored state are written as one unit, both derived from the same
        // open argument, so the log cannot say OPEN while the account was left closed.
        db::Transaction transaction(connection);
        connection.Call(text("Billing..Orva_Save_LateChargesLog"),
                        {admissionNumber, employeeCode, open ? text("OPEN") : text("CLOSE")});
        connection.Call(text("Billing..sp_Orva_UpdateReceivableOtherInfo"),
                        {admissionNumber, open ? text("1") : text("0")});
        transaction.commit();
    }
}

// ---- commands ---------------------------------------------------------------------------------

bool HasReceivableRow(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Execute(text("Select IDNum From Billing..tbOrvaMaster Where IDNum = ?"),
                                          {admissionNumber});
    return !rs.Eof();
}

QString recomputeProcedure(const QString& admissionNumber)
{
    return components::isConfinement(admissionNumber) ? text("Billing..sp_ORVA_RecomputeInPatient")
                                                      : text("Billing..sp_ORVA_RecomputeOutPatient");
}

// Returns nothing to show: the figures on the card stay old until they are read again, which is
// why the Recompute Bill row in buttonCommands asks for R::WholeCard.
void RecomputeBill(db::Connection& connection, const QString& admissionNumber)
{
    connection.Call(recomputeProcedure(admissionNumber), {admissionNumber});
}

QString PatientSex(db::Connection& connection, const QString& hospNum)
{
    db::Recordset rs = connection.Execute(text("Select Sex from Patient_Data..tbmaster Where HospNum = ?"), {hospNum});
    return rs.Eof() ? QString() : rs.Fields(text("Sex")).toString();
}

// The table is built on the first call and shared afterwards. Each row's first number equals its
// place in the array, and dispatchValues and ledgerControlStates use the same numbers, so a row
// moved or inserted in the middle has to be followed there. Buttons 3 and 8 open the same window,
// as do 16 and 17; the values passed tell them apart.
const std::array<ButtonCommand, kButtonCount>& buttonCommands()
{
    using R = Refresh;
    static const std::array<ButtonCommand, kButtonCount> commands{{
        {0, text("Statement of Account"), text("frmStatementOfAccountOptions"), false, false, false, true, R::Nothing},
        {1, text("Certification"), text("frmCertification"), false, false, false, true, R::Nothing},
        {2, text("Receivable Ledger"), {}, true, false, false, false, R::Nothing},
        {3, text("Transaction Entry"), text("frmTransactionEntry"), false, true, false, true, R::BillPayersReceivable},
        {4, text("Letters / Reports"), {}, true, false, false, false, R::Nothing},
        {5, text("Refund &Voucher"), text("frmRefundVoucher"), false, false, false, false, R::Nothing},
        {6, text("Listing of AR Entries"), {}, false, false, false, false, R::Nothing},
        {7, text("Next Patient"), text("frmLookUp"), false, false, true, false, R::Nothing},
        {8, text("Trans. Correction"), text("frmTransactionEntry"), false, true, false, true, R::BillPayersReceivable},
        {9, text("Close/Cancel"), {}, false, false, true, false, R::Nothing},
        {10, text("Recompute Bill"), {}, false, false, false, false, R::WholeCard},
        {11, text("Multiple Company"), text("frmTransferAccount"), false, false, false, false, R::WholeCard},
        {12, text("Patient Information"), text("frmPatientMasterFileInfo"), false, false, false, false,
         R::BlocklistMark},
        {13, text("Save"), {}, false, false, false, false, R::Nothing},
        {14, text("Discount Entry"), text("frmDiscountComputation"), false, true, false, false, R::Nothing},
        {15, text("Package Entry"), text("frmPackageEntry"), false, false, false, false, R::Nothing},
        {16, text("Salary Deduction Cancellation"), text("frmSalaryDeductionEntry"), false, true, false, true,
         R::Nothing},
        {17, text("Salary Deduction"), text("frmSalaryDeductionEntry"), false, true, false, true, R::Nothing},
        {18, text("Consolidation"), {}, true, false, false, false, R::Nothing},
    }};
    return commands;
}

// Builds the named values a button's window starts with. The cases are exactly the buttons that
// have a window name in buttonCommands; the others get an empty list. The names are the contract
// with the receiving window, so a changed spelling here must be changed there too.
orva::Inputs dispatchValues(int index, const CommandContext& c)
{
    auto v = [](const char* name, const QVariant& value) { return std::pair<QString, QVariant>(text(name), value); };
    const LedgerInputs& in = c.inputs;
    switch (index) {
    case 0: {
        // The admission first: the statement reloads for another admission, and its payers follow.
        orva::Inputs values{
            orva::admissionInput(
                components::AdmissionRef::of(in.admissionNumber, in.hospNum, in.accountNum).onOwnAccount()),
            v("PrimaryCompany", c.payerCompanies[kPrimarySlot])};
        // Slot i is named with i + 1, so the first further slot becomes Company1 and, below,
        // Amount1. The temporary byte array lives until the end of the full expression, long
        // enough for v to make its own string; a pointer kept from it in a variable would dangle.
        for (std::size_t i = 0; i < kFurtherSlots.size(); ++i)
            values << v(QStringLiteral("Company%1").arg(i + 1).toLatin1().constData(),
                        c.payerCompanies[kFurtherSlots[i]]);
        // The amounts go in as numbers read from the card's boxes, so the window gets what is
        // displayed, with an empty box as 0.
        values << v("PrimaryAmount", boxAmount(c.payerAmounts[kPrimarySlot]));
        for (std::size_t i = 0; i < kFurtherSlots.size(); ++i)
            values << v(QStringLiteral("Amount%1").arg(i + 1).toLatin1().constData(),
                        boxAmount(c.payerAmounts[kFurtherSlots[i]]));
        return values;
    }
    case 1:
        return {orva::admissionInput(components::AdmissionRef::of(in.admissionNumber, in.hospNum, {})),
                v("Address", c.address),
                v("PatientName", c.addresseeName),
                v("AdmDate", c.admissionDate),
                v("dcrDate", c.dischargeDate),
                v("Sex", c.sex)};
    case 3:
    case 8:
        return {orva::admissionInput(components::AdmissionRef::of(in.admissionNumber, in.hospNum, {})),
                v("FormType", index == 3 ? text("Transaction Entry") : text("Transaction Correction Entry"))};
    case 5:
        // The total is formatted and read back, so the window receives the figure as the card
        // would display it, not the raw Currency value.
        return {v("IDNum", in.admissionNumber), v("HospNum", in.hospNum), v("AccountNum", c.account.trimmed()),
                v("HospitalBill", ModORVA::ToNumber(ModORVA::FormatAmount(c.totalBill, 1)))};
    case 7:
        return {v("FormType", text("Patient's Ledger")), v("SearchCriteria", in.hospNum)};
    case 11:
        return {orva::admissionInput(components::AdmissionRef::of(in.admissionNumber, in.hospNum, {}))};
    case 12:
        // The admission number is left empty on purpose of scope: this window is given the patient
        // alone.
        return {orva::admissionInput(components::AdmissionRef::of({}, in.hospNum, {}))};
    case 14:
        // The discount and package windows take their numbers from the card's boxes, not from the
        // inputs the card was opened with. They differ in the account: this one passes c.account,
        // the package entry the account in the primary payer's slot.
        return {orva::admissionInput(components::AdmissionRef::of(c.idNumBox, c.hospNumBox, c.account)),
                v("RoomNo", c.room), v("LastName", c.lastName), v("FirstName", c.firstName),
                v("MiddleName", c.middleName)};
    case 15:
        return {
            orva::admissionInput(components::AdmissionRef::of(c.idNumBox, c.hospNumBox, c.payerAccounts[kPrimarySlot])),
            v("Gender", c.gender), v("Room", c.room)};
    case 16:
    case 17:
        return {orva::admissionInput(components::AdmissionRef::of(in.admissionNumber, in.hospNum, {})),
                v("FormType", index == 16 ? text("Salary Deduction Cancellation") : text("Salary Deduction Entry"))};
    default:
        return {};
    }
}

// ---- popup menus ------------------------------------------------------------------------------

report::Request receivableLedgerReport(const QString& hospNum, const QString& kind, const QString& hospitalAddress,
                                       const QString& accountName, const QString& accountAddress)
{
    // The values are matched to the report by position, so their order must stay as it is. The
    // name and address are upper-cased here, which spares the callers from doing it.
    return {text("ReceivableLedger.rpt"),
            text("Receivable Ledger"),
            {hospNum, kind, hospitalAddress, accountName.toUpper(), accountAddress.toUpper()},
            {}};
}

report::Request listOfAREntriesReport(const QString& admissionNumber, const QString& hospitalAddress)
{
    return {text("ListOfAREntries.rpt"), text("List of AR Entries"), {admissionNumber, hospitalAddress}, {}};
}

report::Request roomHistoryReport(const QString& admissionNumber, const QString& addresseeName)
{
    return {text("HistoryOfRoomAccomodation.rpt"),
            text("History Of Room Accomodation"),
            {admissionNumber, addresseeName},
            {}};
}

report::Request patientInformationReport(const CommandContext& c, const QString& hospitalAddress)
{
    // Gives "Last, First Middle"; with no middle name a blank remains at the end.
    const QString name = c.lastName + QStringLiteral(", ") + c.firstName + QLatin1Char(' ') + c.middleName;
    const QString& admission = c.inputs.admissionNumber;
    // The last list gives the two subreports their own positional values. Exams takes the
    // admission twice, once before and once after the name, so the repeated entry is not a
    // duplicate to remove.
    return {text("PatientInformation.rpt"),
            text("Patient Information"),
            {admission, hospitalAddress},
            {{text("Diagnosis"), {admission}}, {text("Exams"), {admission, name, admission, c.inputs.hospNum}}}};
}

report::Request accountHistoryReport(const QString& admissionNumber, const QString& addresseeName)
{
    return {text("AccountNumHistory.rpt"), text("Update Account History"), {admissionNumber, addresseeName}, {}};
}

report::Request hbpsReport(const QString& admissionNumber, const QString& hospitalAddress)
{
    return {text("HBPSCommunication.rpt"),
            text("Patient's Hospital Bill Processing Sheet"),
            {admissionNumber, hospitalAddress},
            {}};
}

namespace {

// Maps a command's name to the function that builds its report, each lambda picking from
// PrintValues just what its report takes. cmdOptions_6 is the Listing of AR Entries button, which
// has no window of its own. The table is built during static initialization, so printTable must
// not be used from another source file's static initializers, whose order is not fixed.
const reportkit::ReportTable<PrintValues> kPrintTable{
    QStringLiteral("ledger print commands"),
    {
        {text("mnuReceivableLedger"),
         [](const PrintValues& v) {
             return receivableLedgerReport(v.context.inputs.hospNum, v.kind, v.hospitalAddress, v.accountName,
                                           v.accountAddress);
         }},
        {text("cmdOptions_6"),
         [](const PrintValues& v) {
             return listOfAREntriesReport(v.context.inputs.admissionNumber, v.hospitalAddress);
         }},
        {text("mnuHistoryOfRoomAccomodation"),
         [](const PrintValues& v) { return roomHistoryReport(v.context.inputs.admissionNumber, v.addresseeName); }},
        {text("mnuPatientInformation"),
         [](const PrintValues& v) { return patientInformationReport(v.context, v.hospitalAddress); }},
        {text("mnuUpdateAccountHistory"),
         [](const PrintValues& v) { return accountHistoryReport(v.context.inputs.admissionNumber, v.addresseeName); }},
        {text("mnuHBPS"),
         [](const PrintValues& v) { return hbpsReport(v.context.inputs.admissionNumber, v.hospitalAddress); }},
    }};

}  // namespace

const reportkit::ReportTable<PrintValues>& printTable()
{
    return kPrintTable;
}

// Returns the name first and the address second; both are empty when the procedure gives no row.
std::pair<QString, QString> AccountNameAndAddress(db::Connection& connection, const QString& hospNum)
{
    db::Recordset rs = connection.Call(text("Billing..sp_ORVA_GetAccountName"), {hospNum.trimmed()});
    if (rs.Eof())
        return {};
    return {rs.Fields(text("Company")).toString(), rs.Fields(text("Address")).toString()};
}

// A missing row yields a zero amount, which the caller cannot tell from a bill that is really
// zero.
db::Currency ReminderLetterAmount(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rs = connection.Call(text("Billing..sp_ORVA_ComputeCompleteHospitalBill"), {admissionNumber});
    return rs.Eof() ? db::Currency() : rs.Fields(text("HospitalBillSummarized")).toCurrency();
}

// The dates arrive as text and are parsed to plain days, which drops any time of day, before both
// are written in the one date form.
QString confinementDates(const QString& admissionDate, const QString& dischargeDate)
{
    auto shown = [](const QString& date) {
        const QDate day = ModAR::ToDate(date);
        return db::dateText(day);
    };
    return shown(admissionDate) + QStringLiteral(" - ") + shown(dischargeDate);
}

orva::Inputs reminderLetterValues(const CommandContext& c, db::Currency amount)
{
    auto v = [](const char* name, const QVariant& value) { return std::pair<QString, QVariant>(text(name), value); };
    // PatientName is cut out of the addressee: mid(3) drops "Mr." or "Ms." and trimmed removes the
    // blank after it, so "Mr. FIRST LAST" leaves "FIRST LAST" for ProperCase. An empty addressee
    // stays empty. A salutation of another length would need a different cut.
    return {orva::admissionInput(components::AdmissionRef::of(c.inputs.admissionNumber, c.inputs.hospNum, {})),
            v("Address1", ModAR::ProperCase(c.streetBarangay)),
            v("Address2", ModAR::ProperCase(c.town)),
            v("HospitalBill", amount.toDouble()),
            v("PatientName", ModAR::ProperCase(c.addresseeName.mid(3).trimmed())),
            v("LastName", ModAR::ProperCase(c.lastName)),
            v("ConfinementDate", confinementDates(c.admissionDate, c.dischargeDate))};
}

orva::Inputs promissoryNoteValues(const CommandContext& c)
{
    auto v = [](const char* name, const QVariant& value) { return std::pair<QString, QVariant>(text(name), value); };
    return {orva::admissionInput(components::AdmissionRef::of(c.inputs.admissionNumber, c.inputs.hospNum, {})),
            v("PatientName", c.addresseeName), v("Address", c.address), v("TelNum", c.telNumber),
            v("dcrDate", c.dischargeDate)};
}

orva::Inputs confinementBalancesValues(const CommandContext& c)
{
    auto v = [](const char* name, const QVariant& value) { return std::pair<QString, QVariant>(text(name), value); };
    // No admission number is passed, only the hospital number, so the window is not tied to the
    // admission on the card.
    return {v("ReportType", text("Confinement Balances")),
            orva::admissionInput(components::AdmissionRef::of({}, c.inputs.hospNum, {})),
            v("PatientName", c.addresseeName), v("PatientAddress", c.address)};
}

orva::Inputs consolidationValues(const CommandContext& c)
{
    return {orva::admissionInput(components::AdmissionRef::of(c.inputs.admissionNumber, c.inputs.hospNum, {}))};
}

bool IsConsolidated(db::Connection& connection, const QString& admissionNumber)
{
    // The presence of a row is the whole answer; its columns are not read.
    return !connection.Call(text("Billing..sp_Billing_CheckIfConsolidated"), {admissionNumber}).Eof();
}

bool Unconsolidate(db::Connection& connection, const QString& admissionNumber, const QString& hospNum,
                   const QString& userId)
{
    // A failure is reported only through the result, without its message, so the caller has to
    // check it. A true result means that the call raised no error, not that any row was changed.
    try {
        connection.Call(text("Billing..sp_BILLING_UnConsolidate"), {admissionNumber, hospNum, userId});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ledger
