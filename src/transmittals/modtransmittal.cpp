/*
 * Numbers billing statements, maintains their invoice records, and lists and corrects lump-sum
 * payments through database calls and plain value structs. Generate checks a Generation, draws the
 * number, stamps the patients and writes the records in one transaction; generationReport then
 * turns the same Generation and the Generated result into a print request. For a reprint,
 * reprintFacts reads the database first and reprintReport combines its result with the row's
 * cells. The report builders take no connection and only assemble ordered parameter lists. Site
 * codes select number formats, extra writes and layouts.
 */
#include "transmittals/modtransmittal.h"

#include <QDateTime>

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace transmittals {

namespace {

const QString kVOND = QStringLiteral("VOND");
const QString kNUVRA = QStringLiteral("NUVRA");
const QString kYVQ = QStringLiteral("YVQ");
const QString kRUQ = QStringLiteral("RUQ");

// An empty recordset and a missing column both give an empty text, so a result with fewer columns
// does not raise an error here.
QString upperField(const db::Recordset& rs, const char* name)
{
    if (rs.Eof() || !rs.HasField(QString::fromLatin1(name)))
        return {};
    return rs.Fields(QString::fromLatin1(name)).toString().toUpper();
}

// Shared by the Form 3 write in Generate and the parameter order in generationReport; a change to
// this condition affects both.
bool vondOutPatient(const Generation& g)
{
    return g.site == kVOND && g.option == PatientOption::Out;
}

// The log entry of a correction: what, then when.
QString stamped(const QString& what)
{
    return what + QStringLiteral(" on ") + QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))
           + QLatin1Char(';');
}

}  // namespace

// ---- generation -----------------------------------------------------------------------------

QString seriesType(const Generation& g)
{
    // An empty result also tells Generate to draw from the single number series. At the site with
    // two series only In selects IPD, so Both falls to OPD.
    if (g.site != kNUVRA)
        return {};
    return g.option == PatientOption::In ? QStringLiteral("IPD") : QStringLiteral("OPD");
}

QString printedNumber(const Generation& g, const QString& number)
{
    // The month is not padded with a zero: number 125 in March 2024 prints as 2024-3-125.
    if (g.site == kVOND)
        return QStringLiteral("%1-%2-%3").arg(g.today.year()).arg(g.today.month()).arg(number);
    if (g.site == kNUVRA)
        return seriesType(g) + QLatin1Char('-') + number;
    if (g.site == kYVQ)
        return g.code.trimmed() + QLatin1Char('-') + number;
    return number;
}

// VOND has no branch here, so a statement printed as 2024-3-125 is recorded under plain 125. YVQ
// and NUVRA record the number as it is printed, for example IPD-125.
QString reprintKey(const Generation& g, const QString& number)
{
    if (g.site == kYVQ)
        return g.code.trimmed() + QLatin1Char('-') + number;
    if (g.site == kNUVRA)
        return seriesType(g) + QLatin1Char('-') + number;
    return number;
}

db::Currency total(const QList<IncludedRow>& rows)
{
    db::Currency sum;
    for (const IncludedRow& row : rows)
        sum += ModORVA::ToCurrency(row.amount);
    return sum;
}

// Going through a number gives equal balances one spelling, which lets Generate test for zero by
// comparing text: an empty box and 0.00 both become 0.
QString beginningBalance(const QString& typed)
{
    return db::numberText(db::leadingNumber(typed));
}

// The account is tested first, so an entirely empty form reports the missing account. One row with
// an admission number is enough; blank rows beside it are accepted because Generate skips them
// when stamping.
std::optional<QString> refusal(const Generation& g)
{
    if (g.code.trimmed().isEmpty())
        return QStringLiteral("Account number was left blank. Please regenerate transmittal.");
    for (const IncludedRow& row : g.rows)
        if (!row.idNum.trimmed().isEmpty())
            return std::nullopt;
    return QStringLiteral("There is no patient in the list of patients to be included.");
}

NameBlock accountNameBlock(db::Connection& connection, const QString& code)
{
    const db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_GetAccountName"), {code});
    return {upperField(rs, "Company"), upperField(rs, "Address"), upperField(rs, "Officer"),
            upperField(rs, "Position")};
}

// The order of the steps matters: the name block supplies the officer for the header, and the
// drawn number goes into each write that follows it.
Generated Generate(db::Connection& connection, const Generation& g)
{
    if (const std::optional<QString> refused = refusal(g))
        throw db::Error(*refused);
    // A balance no amount can hold is refused, naming its box, before the database is asked.
    db::requireTypedAmount(beginningBalance(g.begBalance), QStringLiteral("Beginning Balance"));
    Generated done;
    const QString code = g.code.trimmed();
    db::Transaction transaction(connection);
    // Class mode reads no account, so address, officer and position stay empty and the header is
    // saved with an empty officer.
    if (g.mode == Mode::Company)
        done.names = accountNameBlock(connection, code);
    else
        done.names.name = g.className;
    const QString series = seriesType(g);
    done.number = series.isEmpty() ? ModORVA::GetNewBSNum(connection) : ModORVA::GetNewBSNumByType(connection, series);
    if (done.number.trimmed().isEmpty())
        throw db::Error(QStringLiteral("No transmittal number could be drawn (the number series has no row). "
                                       "Nothing was saved."));
    for (const IncludedRow& row : g.rows) {
        if (row.idNum.trimmed().isEmpty())
            continue;
        db::Params stamp{row.idNum, done.number, row.company.trimmed()};
        // With two series the procedure needs to know which one the number belongs to, so IPD or
        // OPD goes as a fourth argument; elsewhere it gets three.
        if (!series.isEmpty())
            stamp << series;
        connection.Call(QStringLiteral("Billing..sp_Orva_UpdateBSNum"), stamp);
    }
    done.total = total(g.rows);
    const QString balance = beginningBalance(g.begBalance);
    // The date goes along only with a balance other than zero: 1,500.00 sends balanceDate, while
    // an empty box sends an empty date.
    const QString balanceDate = balance != QLatin1String("0") ? db::dateText(g.balanceDate) : QString();
    // Where there are two series, IPD or OPD takes the place of the patient type I, O or A in the
    // header.
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateInvoice"),
                    {done.number, g.userName, done.names.officer, code, series.isEmpty() ? g.patientType : series,
                     db::numberText(done.total), g.userId, balance, balanceDate.trimmed()});
    done.reprintKey = reprintKey(g, done.number);
    connection.Call(QStringLiteral("Billing..sp_ORVA_EndorsementReprint"), {done.reprintKey});
    if (g.site == kRUQ)
        connection.Call(QStringLiteral("Billing..ORVA_SaveTransmittalRemarks"), {done.number, g.remarks});
    if (g.mode == Mode::Company && vondOutPatient(g))
        connection.Call(QStringLiteral("Billing..sp_ORVA_SaveBillingStatement_Form3"),
                        {done.number, g.includePF ? QStringLiteral("Y") : QStringLiteral("N")});
    done.printedNumber = printedNumber(g, done.number);
    transaction.commit();
    return done;
}

report::Request generationReport(const Generation& g, const Generated& done, const QString& address1,
                                 const QString& collectionHead)
{
    report::Request request;
    request.caption = QStringLiteral("Billing Statement");
    request.exportRule = report::ExportRule::AskReport;
    request.exportSites = {QStringLiteral("ZIQ")};
    const NameBlock& n = done.names;
    const QString code = g.code.trimmed();
    // The HMO layout is chosen ahead of mode and site, and it takes the number as drawn, without
    // the year or series prefix.
    if (g.hmoFormat) {
        request.file = QStringLiteral("Transmittal_HMO.rpt");
        request.params = {code, address1, n.name, n.address, n.officer, n.position, done.number, g.patientType};
        return request;
    }
    if (g.mode == Mode::Class)
        request.file = QStringLiteral("OriginalBillingStatement_Class.rpt");
    else if (vondOutPatient(g))
        request.file = QStringLiteral("OriginalBillingStatement_Form3.rpt");
    else
        request.file = QStringLiteral("OriginalBillingStatement.rpt");
    // Both lists hold the same ten values, but the first puts code before the printed number and
    // the second puts it last. The position decides which report parameter a value fills, so the
    // order must match the layout.
    if (vondOutPatient(g))
        request.params = {address1,   n.name,         n.address, n.officer,          n.position,
                          g.userName, collectionHead, code,      done.printedNumber, g.patientType};
    else
        request.params = {address1,   n.name,         n.address,          n.officer,     n.position,
                          g.userName, collectionHead, done.printedNumber, g.patientType, code};
    return request;
}

// ---- the invoice list -------------------------------------------------------------------------

db::Recordset LoadInvoices(db::Connection& connection, const QString& text)
{
    return connection.Call(QStringLiteral("Billing..sp_ORVA_LoadInvoices"), {text});
}

// The last character is not examined: 1234A is judged by 1234 and passes, ABC is judged by AB and
// fails.
bool isInvoiceNumberText(const QString& text)
{
    return ModORVA::IsNumeric(text.left(text.size() - 1));
}

bool isReceiptColumn(int column)
{
    return column == kReceiver || column == kDateReceived || column == kSecondDate || column == kFreeText;
}

// An entry of 05/02 in kSecondDate replaces values[3] and leaves the other four as stored; a
// column without a receipt field changes nothing. value() gives an empty text for a cell the row
// lacks, so a short row does not fail.
QVariantList receiptArguments(int column, const QStringList& cells, const QString& entry)
{
    QStringList values{cells.value(kInvoiceNumber).trimmed(), cells.value(kReceiver), cells.value(kDateReceived),
                       cells.value(kSecondDate), cells.value(kFreeText)};
    const QString typed = entry.trimmed();
    switch (column) {
    case kReceiver:
        values[1] = typed;
        break;
    case kDateReceived:
        values[2] = typed;
        break;
    case kSecondDate:
        values[3] = typed;
        break;
    case kFreeText:
        values[4] = typed;
        break;
    default:
        break;
    }
    return {values[0], values[1], values[2], values[3], values[4]};
}

void SaveInvoiceReceipt(db::Connection& connection, const QVariantList& arguments)
{
    db::Transaction transaction(connection);
    connection.Call(QStringLiteral("Billing..spOrva_SaveReceivedInvoice"), arguments);
    transaction.commit();
}

bool isBusinessClass(db::Connection& connection, const QString& accountNum)
{
    return !connection
                .Execute(QStringLiteral("Select * from Build_File..tbCoBusinessClass where Code = ?"),
                         {accountNum.trimmed()})
                .Eof();
}

// The class test comes first because it decides whether the name block is read. For a business
// class names stays empty, and a missing invoice row leaves sender empty; neither is an error.
ReprintFacts reprintFacts(db::Connection& connection, const QString& invoiceNumber, const QString& accountNum)
{
    ReprintFacts facts;
    facts.businessClass = isBusinessClass(connection, accountNum);
    if (!facts.businessClass)
        facts.names = accountNameBlock(connection, accountNum);
    const db::Recordset invoice = connection.Execute(
        QStringLiteral("Select * from Billing..tbOrvaInvoiceMaster where InvoiceNumber = ?"), {invoiceNumber});
    if (!invoice.Eof())
        facts.sender = invoice.Fields(QStringLiteral("Sender")).toString();
    facts.endorsementReprint = !connection
                                    .Execute(QStringLiteral(
                                                 "Select * from billing..tbEndorsementReprint where InvoiceNumber = ?"),
                                             {invoiceNumber})
                                    .Eof();
    return facts;
}

// The first matching branch wins: business class, then the HMO format, then patient type O at
// VOND, then the common layout. A business class therefore ignores hmoFormat.
report::Request reprintReport(const ReprintContext& c, const ReprintFacts& facts, const QStringList& cells)
{
    report::Request request;
    request.caption = QStringLiteral("Original Billing Statement");
    const QString invoice = cells.value(kInvoiceNumber);
    const QString account = cells.value(kAccountNum);
    const QString type = cells.value(kPatientType);
    const NameBlock& n = facts.names;
    if (facts.businessClass) {
        request.file = facts.endorsementReprint ? QStringLiteral("OriginalBillingStatement_ClassReprint.rpt")
                                                : QStringLiteral("OriginalBillingStatement_Class.rpt");
        // Nine values, without the account, and with empty texts where the name block would go.
        // The sender stored with the invoice stands where Form 3 has the current user's name.
        request.params = {c.address1,   QString(),        QString(), QString(), QString(),
                          facts.sender, c.collectionHead, invoice,   type};
    } else if (c.hmoFormat) {
        request.file = QStringLiteral("Transmittal_HMO.rpt");
        request.params = {account, c.address1, n.name, n.address, n.officer, n.position, invoice, type};
    } else if (c.site == kVOND && type == QLatin1String("O")) {
        request.file = QStringLiteral("OriginalBillingStatement_Form3.rpt");
        request.params = {c.address1, n.name,           n.address, n.officer, n.position,
                          c.userName, c.collectionHead, account,   invoice,   type};
    } else {
        request = updatedStatementReport(c, n, cells);
        // The assignment above replaced the whole request, including its caption, so the caption
        // is set again.
        request.caption = QStringLiteral("Original Billing Statement");
    }
    return request;
}

report::Request updatedStatementReport(const ReprintContext& c, const NameBlock& n, const QStringList& cells)
{
    report::Request request;
    request.caption = QStringLiteral("Billing Statement");
    request.file = QStringLiteral("OriginalBillingStatement.rpt");
    // The ninth value: the transmittal's patient type, as the generation prints the same layout.
    request.params = {c.address1,
                      n.name,
                      n.address,
                      n.officer,
                      n.position,
                      c.userName,
                      c.collectionHead,
                      cells.value(kInvoiceNumber),
                      cells.value(kPatientType),
                      cells.value(kAccountNum)};
    return request;
}

// The log entry is written before the commit on the same connection, so a cancellation whose
// logging throws is not committed.
void CancelInvoice(db::Connection& connection, const QString& invoiceNumber, const QString& userId)
{
    db::Transaction transaction(connection);
    connection.Call(QStringLiteral("Billing..sp_ORVA_CancelInvoiceMaster"), {invoiceNumber});
    ModORVA::gPatientList.Update_LogFile(connection, userId,
                                         stamped(QStringLiteral("Invoice Cancelled #") + invoiceNumber));
    transaction.commit();
}

// ---- lump-sum payments --------------------------------------------------------------------------

report::Request lumpsumReport(int option, int order, const QString& address1)
{
    static const QStringList kTypes{QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("C")};
    // The range test guards the list access: option 1 gives O, while 3 or a negative value gives
    // A.
    const QString type = option >= 0 && option < kTypes.size() ? kTypes[option] : QStringLiteral("A");
    report::Request request;
    request.file = QStringLiteral("ListOfLumpsumPayments.rpt");
    request.caption = QStringLiteral("List Of Lumpsum Payments");
    request.params = {type, order == 0 ? QStringLiteral("A") : QStringLiteral("D"), address1};
    return request;
}

std::optional<Lumpsum> SearchLumpsum(db::Connection& connection, const QString& refNum)
{
    const db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_ORVA_SearchlumpSum"), {refNum.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    // A Null amount becomes an empty text, which keeps it apart from a stored 0.
    const db::Field amount = rs.Fields(QStringLiteral("Amount"));
    return Lumpsum{rs.Fields(QStringLiteral("RefNum")).toString(),
                   amount.IsNull() ? QString() : db::numberText(ModORVA::ToCurrency(amount.toString()))};
}

// A typed 1500 comes back with a blank in the sign's place, which is why the question and the log
// entry trim it.
QString lumpsumAmount(const QString& typed)
{
    return db::Str(db::leadingNumber(typed));
}

void UpdateLumpsum(db::Connection& connection, const QString& refNum, const QString& amount, const QString& userId)
{
    // An amount that cannot be held is refused before the transaction opens. The procedure then
    // receives the texts as given, while the log entry uses trimmed copies.
    db::requireTypedAmount(amount, QStringLiteral("Current Amount"));
    db::Transaction transaction(connection);
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateLumpsum"), {refNum, amount});
    ModORVA::gPatientList.Update_LogFile(
        connection, userId,
        stamped(QStringLiteral("Lumpsum Updated OR#%1 Amount %2").arg(refNum.trimmed(), amount.trimmed())));
    transaction.commit();
}

}  // namespace transmittals
