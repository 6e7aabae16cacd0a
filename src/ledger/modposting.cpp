/*
 * Holds the reads, checks and writes behind manual posting, official receipt corrections, charge
 * slip accounts, consolidation of a consultation and special procedure lines. Most functions call
 * one stored procedure on the connection the caller passes in, and the single-row loads turn an
 * empty result into nullopt. The date and amount helpers come first because the posting functions
 * build their arguments from box texts through them. No function here begins or commits a
 * transaction itself. The table model at the end shows the lines loadSpecialProcedures returns,
 * and SaveSpecification takes one of those lines back.
 */
#include "ledger/modposting.h"

#include "patients/modpatients.h"
#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace posting {

// An untouched mask such as "  /  /    " loses its blanks and leaves "//", which counts as empty.
// A half-filled "12/  /    " leaves "12//", so it is not blank and goes on to be parsed.
bool isBlankDate(const QString& maskedText)
{
    QString bare = maskedText;
    bare.remove(QLatin1Char(' '));
    return bare.isEmpty() || bare == QLatin1String("//");
}

// A blank box gives an invalid QDate, so callers test isValid() instead of checking for blanks
// first.
QDate dateOf(const QString& maskedText)
{
    return isBlankDate(maskedText) ? QDate() : db::readDate(maskedText.trimmed());
}

// A valid stored date wins. Otherwise the account falls due 30 days after discharge, so a
// discharge on 10 January gives 9 February; with neither date there is no due date.
std::optional<QDate> initialDueDate(const std::optional<QDate>& stored, const QDate& discharge)
{
    if (stored && stored->isValid())
        return stored;
    if (discharge.isValid())
        return discharge.addDays(30);
    return std::nullopt;
}

QStringList dischargeDateRefusals(const QString& dischargeText, const QString& admissionText, const QDate& today)
{
    const QDate discharge = dateOf(dischargeText);
    // An unreadable or blank discharge date is reported alone, because the two comparisons below
    // need a valid date. Past this point both refusals can be returned together.
    if (!discharge.isValid())
        return {QString::fromLatin1(kInvalidDate)};
    QStringList refusals;
    // Today itself is refused: yesterday is the latest discharge date that passes.
    if (discharge >= today)
        refusals << QString::fromLatin1(kDateNotBeforeToday);
    const QDate admission = dateOf(admissionText);
    // A blank admission date skips this check. Admission and discharge on the same day pass, since
    // the comparison is strict.
    if (admission.isValid() && admission > discharge)
        refusals << QString::fromLatin1(kDateBeforeAdmission);
    return refusals;
}

std::optional<CreditLimitRow> loadCreditLimit(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset row = connection.Call(QStringLiteral("Billing..spOrva_Search_CreditLimit"), {admissionNumber});
    if (row.Eof())
        return std::nullopt;
    // Reads a field of the current row as text. The row below is filled by position, so the order
    // of the four names must follow the members of CreditLimitRow.
    auto text = [&row](const char* field) { return row.Fields(QLatin1String(field)).toString(); };
    return CreditLimitRow{text("Creditline"), text("Check"), text("Card"), text("loa")};
}

std::optional<QDate> loadDueDate(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset row = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadDueDate"), {admissionNumber});
    if (row.Eof())
        return std::nullopt;
    const QDate date = row.Fields(QStringLiteral("DueDate")).toDate();
    // A Null or unreadable DueDate is treated like a missing row, which lets initialDueDate fall
    // back on the discharge date.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Adds the three parts as Currency values, not as floating point: 1000, 500 and 250 give 1750.
QString creditLimitOfParts(const QString& check, const QString& card, const QString& loa)
{
    const db::Currency sum = ModORVA::ToCurrency(check) + ModORVA::ToCurrency(card) + ModORVA::ToCurrency(loa);
    return sum.toPlain();
}

bool isPersonalAccountCode(const QString& code)
{
    return patients::isOwnAccountCode(code);
}

bool personalAccountExists(db::Connection& connection, const QString& code)
{
    return patients::hospitalNumberExists(connection, code.trimmed());
}

bool isKnownPersonalAccount(const QString& code)
{
    // The form of the code is tested first, so a code that cannot be a personal account never
    // costs a login connection.
    if (!isPersonalAccountCode(code))
        return false;
    db::Connection connection = ModORVA::LoginConnection();
    return personalAccountExists(connection, code);
}

namespace {

// An amount box as the procedure takes it: a number of two decimals; an empty box is 0.00.
db::Currency amountArgument(const QString& text)
{
    const QString plain = ModORVA::FormatAmount(text.trimmed(), 1);
    const std::optional<db::Currency> amount = db::Currency::parse(plain);
    // Text that does not parse raises an error instead of being posted as zero.
    if (!amount)
        throw db::Error(QStringLiteral("Type mismatch: \"%1\" is not an amount.").arg(text), QStringLiteral("posting"));
    return *amount;
}

QString guarantorText(const QString& text)
{
    return ModORVA::ReplaceApostrophe(text.trimmed());
}

}  // namespace

// The values carry no names, so their order alone ties them to the procedure's parameters. Card
// comes before check here, the reverse of the order in loadCreditLimit, and the employer's address
// follows the guarantor's telephone number.
db::Params manualPostingArguments(const ManualPosting& p)
{
    return {p.hospNum.trimmed(),
            p.admissionNumber,
            p.dischargeDate,
            p.billingDate,
            p.accountCode.trimmed(),
            p.dueDate,
            guarantorText(p.guarantorName),
            guarantorText(p.guarantorAddress),
            guarantorText(p.guarantorEmployer),
            guarantorText(p.guarantorTelNum),
            guarantorText(p.employerAddress),
            p.userId,
            p.admissionDate,
            p.age,
            QVariant::fromValue(amountArgument(p.creditLimit)),
            QVariant::fromValue(amountArgument(p.card)),
            QVariant::fromValue(amountArgument(p.check)),
            QVariant::fromValue(amountArgument(p.loa))};
}

void SaveManualPosting(db::Connection& connection, const ManualPosting& posting)
{
    // The arguments are built before the call, so an amount box that is not a number raises
    // db::Error with nothing posted.
    connection.Call(QStringLiteral("Billing..sp_Orva_ManualPosting"), manualPostingArguments(posting));
}

std::optional<ORData> loadORData(db::Connection& connection, const QString& orNumber)
{
    db::Recordset row = connection.Call(QStringLiteral("Billing..sp_ORVA_LoadLumpsum"), {orNumber.trimmed()});
    if (row.Eof())
        return std::nullopt;
    ORData data;
    data.collectorId = row.Fields(QStringLiteral("CollectorID")).toString();
    data.collectorName = row.Fields(QStringLiteral("CollectorName")).toString();
    data.accountNum = row.Fields(QStringLiteral("AccountNum")).toString();
    data.company = row.Fields(QStringLiteral("Company")).toString();
    data.transDate = row.Fields(QStringLiteral("TransDate")).toDate();
    return data;
}

QString orCorrectionRemark(const QString& orNumber, const QString& accountCode, const QString& collectorId,
                           const QDate& orDate)
{
    // The four values go into one arg() call, which replaces the markers in a single pass; a "%1"
    // typed inside a value is therefore left as it is.
    return QStringLiteral("OR Data Correction OR#%1 Account %2 Collector %3 Date %4;")
        .arg(orNumber.trimmed(), accountCode.trimmed(), collectorId.trimmed(), dateText(orDate));
}

void UpdateORData(db::Connection& connection, const QString& orNumber, const QString& accountCode,
                  const QString& collectorId, const QDate& orDate, const QString& userId)
{
    // The procedure receives the texts as given; the trimming in orCorrectionRemark affects only
    // the log entry.
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateORData"),
                    {orNumber, accountCode, collectorId, dateText(orDate)});
    // On the correction's own connection: the change and its log entry commit together.
    ModORVA::gPatientList.Update_LogFile(connection, userId,
                                         orCorrectionRemark(orNumber, accountCode, collectorId, orDate));
}

report::Request chargeSlipReport(const QString& refNum, const QString& hospitalAddress)
{
    return {QStringLiteral("ChargeSlip.rpt"), QStringLiteral("Charge Slip"), {refNum, hospitalAddress}, {}};
}

std::optional<std::pair<QString, QString>> loadChargeslipAccount(db::Connection& connection, const QString& refNum)
{
    db::Recordset row = connection.Call(QStringLiteral("Billing..ORVA_Load_ChargeslipAccount"), {refNum.trimmed()});
    if (row.Eof())
        return std::nullopt;
    // The account code comes first and its name second.
    return std::pair{row.Fields(QStringLiteral("AccountNum")).toString(),
                     row.Fields(QStringLiteral("AccountName")).toString()};
}

void UpdateChargeslipAccount(db::Connection& connection, const QString& refNum, const QString& accountCode)
{
    connection.Call(QStringLiteral("Billing..ORVA_UpdateChargeslipAccount"), {refNum.trimmed(), accountCode.trimmed()});
}

// The leading "P" is tested before the trailing "B", so "P12B" takes the ZUTO procedure, "12B" the
// out-patient one and "12" the plain one. Both tests are case-sensitive: "12b" also takes the
// plain one.
QString consultationBillProcedure(const QString& consultationNumber)
{
    if (consultationNumber.startsWith(QLatin1Char('P')))
        return QStringLiteral("Billing..sp_ORVA_LoadConfinementBill_ZUTO");
    if (consultationNumber.endsWith(QLatin1Char('B')))
        return QStringLiteral("Billing..sp_ORVA_LoadConfinementBill_OutPatient");
    return QStringLiteral("Billing..sp_ORVA_LoadConfinementBill");
}

db::Recordset loadConsultationCharges(db::Connection& connection, const QString& consultationNumber)
{
    return connection.Call(QStringLiteral("BILLING..sp_BILLING_LoadOPDCharges"), {consultationNumber});
}

std::optional<ConsultationBill> loadConsultationBill(db::Connection& connection, const QString& consultationNumber)
{
    db::Recordset row = connection.Call(consultationBillProcedure(consultationNumber), {consultationNumber});
    if (row.Eof())
        return std::nullopt;
    // Read as the regional number format shows them: to the cent.
    auto amount = [&row](const char* field) {
        // A Null field reads as 0. Rounding each amount before the sum keeps the total equal to
        // the displayed parts; 12.3456 becomes 12.35.
        return db::Currency::fromDouble(row.Fields(QLatin1String(field)).toDouble()).roundHalfAwayFromZero(2);
    };
    return ConsultationBill{amount("HospitalBill"), amount("TotalPayment"), amount("ProfFee")};
}

// Fees of 1500 and a hospital bill of 8000 less payments of 2000 give 7500. Payments above the
// charges give a negative amount, which is not cut off at zero.
db::Currency consolidationAmount(const ConsultationBill& bill)
{
    return bill.profFee + bill.hospitalBill - bill.totalPayment;
}

void Consolidate(db::Connection& connection, const QString& admissionNumber, const QString& consultationNumber,
                 const QString& hospNum, const db::Currency& amount, const QString& userId)
{
    // The amount travels as plain text here, unlike the manual posting, which passes Currency
    // values.
    connection.Call(QStringLiteral("Billing..sp_BILLING_Consolidate"),
                    {admissionNumber, consultationNumber, hospNum, amount.toPlain(), userId});
}

QList<SpecialProcedureLine> loadSpecialProcedures(db::Connection& connection, const QString& admissionNumber)
{
    db::Recordset rows = connection.Call(QStringLiteral("Billing..spOrva_SearchSpecialProcedures"), {admissionNumber});
    QList<SpecialProcedureLine> lines;
    for (; !rows.Eof(); rows.MoveNext()) {
        auto text = [&rows](const char* field) { return rows.Fields(QLatin1String(field)).toString(); };
        const QDateTime when = rows.Fields(QStringLiteral("TransDate")).toDateTime();
        // The initializer is positional and must follow the members of SpecialProcedureLine. The
        // amount is kept as formatted text for display, and SaveSpecification converts it back. No
        // rows give an empty list.
        lines.append({text("RevenueID"), text("RefNum"), ModORVA::FormatAmount(text("Amount"), 0), text("UserID"),
                      text("Quantity"), text("RevenueName"), db::dateText(when.date()), text("Specification"),
                      text("RequestNo")});
    }
    return lines;
}

void SaveSpecification(db::Connection& connection, const QString& admissionNumber, const SpecialProcedureLine& line,
                       const QString& specification, const QString& accountStatus, const QString& userId)
{
    // The reference number, revenue id, amount and request number of the loaded line accompany the
    // new specification. An amount that does not convert raises an error before either call runs.
    connection.Call(QStringLiteral("Billing..spOrva_SaveSpecialProcedureSpecification"),
                    {admissionNumber, line.refNum, specification.trimmed(), line.revenueId,
                     QVariant::fromValue(amountArgument(line.amount)), line.requestNo});
    // Runs second, so an error raised by the first call leaves the receivable row untouched. The
    // account status is passed on as the caller gives it.
    connection.Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"), {admissionNumber, accountStatus, userId});
}

// The order of these titles must match the pointer array in data(). columnCount() takes its size
// from this list, so a title added without a matching pointer would make data() read past the end
// of that array.
const QStringList& SpecialProceduresModel::headers()
{
    static const QStringList names{
        QStringLiteral("Revenue ID"),  QStringLiteral("Ref. No."),      QStringLiteral("Amount"),
        QStringLiteral("User ID"),     QStringLiteral("Quantity"),      QStringLiteral("Revenue Name"),
        QStringLiteral("Trans. Date"), QStringLiteral("Specification"), QStringLiteral("Request No.")};
    return names;
}

void SpecialProceduresModel::setLines(QList<SpecialProcedureLine> lines)
{
    // The swap has to happen between the begin and end calls, so that attached views drop their
    // old indexes and read the row count again.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int SpecialProceduresModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int SpecialProceduresModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers().size());
}

QVariant SpecialProceduresModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    // Column 2 is the amount, right-aligned so that the figures line up.
    if (role == Qt::TextAlignmentRole && index.column() == 2)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const SpecialProcedureLine& l = m_lines.at(index.row());
    // Pointers avoid copying nine strings for each cell; only the one asked for is copied into the
    // result.
    const QString* columns[] = {&l.revenueId,   &l.refNum,    &l.amount,        &l.userId,   &l.quantity,
                                &l.revenueName, &l.transDate, &l.specification, &l.requestNo};
    return *columns[index.column()];
}

QVariant SpecialProceduresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers().size())
        return headers().at(section);
    // Everything else goes to the base class, which numbers the rows from 1 in the vertical
    // header.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace posting
