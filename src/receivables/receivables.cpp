/*
 * Builds the requests for the receivable reports: aging, statements of companies, monthly
 * summaries, refunds, open items and transactions by revenue. Builders choose a layout file from
 * the site and the switches and put the parameters in the order that layout reads. Constant
 * tables, filled once at program start, tie the builders to report types, and the public functions
 * look a request up there; the monthly builders can also be called directly. Around them stand the
 * shared helpers that read accounts, user names and remarks from the database and check periods
 * and typed amounts.
 */
#include "receivables/receivables.h"

#include <QRegularExpression>

#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"

namespace receivables {

namespace {

using report::ExportRule;
using report::LoadProcedure;
using report::Request;

// Site codes are compared letter for letter with the site in the values, so case matters.
const QString kZIQ = QStringLiteral("ZIQ");
const QString kKQW = QStringLiteral("KQW");
const QString kRUQ = QStringLiteral("RUQ");

// Aging.rpt is also the aging by company, whose own values follow the period and the address:
// this dialog has none of them, and its account, class and switches come after their places.
const QString kCompanyAgingFile = QStringLiteral("Aging.rpt");
// These are the company name and address, preparer, collection head and signatory that
// agingByCompany sends in places four to eight. If that list changes, this count must follow.
const int kCompanyAgingOwnValues = 5;

QString day(const QDate& date)
{
    return db::dateText(date);
}

// The end of a period as the receivable layouts read it: the whole of its last day.
QString endOfDay(const QDate& date)
{
    // Without the time, anything stamped later on the last day would compare as after the end and
    // drop out of the period.
    return db::dateText(date) + QStringLiteral(" 23:59:59.99");
}

// Offered for export at ZIQ, or at every site.
Request exported(Request request, bool everySite)
{
    // The request is a copy, so the caller's own stays as it was. For every site the site list is
    // left as it came.
    request.exportRule = ExportRule::AskReport;
    if (!everySite)
        request.exportSites = {kZIQ};
    return request;
}

// ---- aging ------------------------------------------------------------------------------------

QString hospitalAgingFile(const AgingValues& v)
{
    // KQW is decided first and the new format second, so the PF switch counts only in the old
    // format at the other sites. The address switch is not looked at.
    if (v.site == kKQW)
        return kCompanyAgingFile;
    if (v.newFormat)
        return QStringLiteral("Aging_Ver2RUQ.rpt");
    return v.withPF ? QStringLiteral("Aging_PFWAdd_Ver2.rpt") : QStringLiteral("AgingWAdd_Ver2.rpt");
}

QString detailAgingFile(const AgingValues& v)
{
    // Comes before all other tests: RUQ without addresses gets this file whatever the format and
    // PF switches say. RUQ with addresses goes on like any other site.
    if (!v.withAddress && v.site == kRUQ)
        return QStringLiteral("AgingWAdd_Ver2.rpt");
    if (v.site == kKQW)
        return kCompanyAgingFile;
    // In the new format the address switch no longer affects the file, only the last parameter
    // that agingDetail adds.
    if (v.newFormat)
        return v.withPF ? QStringLiteral("Aging_WAdd_Ver2_PFNew.rpt") : QStringLiteral("AgingWAdd_Ver2.rpt");
    if (v.withAddress)
        return v.withPF ? QStringLiteral("Aging_PFWAdd_Ver2.rpt") : QStringLiteral("AgingWAdd_Ver2.rpt");
    return v.withPF ? QStringLiteral("Aging_PF_Ver2.rpt") : QStringLiteral("Aging_Ver2.rpt");
}

// Only sites other than RUQ and KQW look at the PF switch. KQW has a file of its own here, not
// kCompanyAgingFile, so agingParams adds no blanks for it.
QString summaryAgingFile(const AgingValues& v)
{
    if (v.site == kRUQ)
        return QStringLiteral("AgingSummary_Ver2.rpt");
    if (v.site == kKQW)
        return QStringLiteral("AgingSummary.rpt");
    return v.withPF ? QStringLiteral("AgingSummary_PF_Ver2.rpt") : QStringLiteral("AgingSummary_Ver2.rpt");
}

// The values every aging layout begins with.
QVariantList agingParams(const AgingValues& v, const QString& file)
{
    // Three values and then four make seven. For Aging.rpt five blanks go between them, which
    // makes twelve and moves the account from fourth to ninth place.
    QVariantList params{day(v.start), endOfDay(v.end), v.hospitalAddress};
    // Tests the file and not the site, so the blanks follow the layout wherever it is chosen.
    if (file == kCompanyAgingFile)
        for (int i = 0; i < kCompanyAgingOwnValues; ++i)
            params << QString();
    params << v.account << v.classCode << flag(v.withPF) << flag(v.withCutoff);
    return params;
}

// Shared by the hospital, detail, summary and employee agings, which differ in file and caption
// and in what follows the common values.
Request agingDetail(const AgingValues& v, const QString& file, const char* caption, bool withAddress)
{
    Request r;
    r.file = file;
    r.caption = QString::fromLatin1(caption);
    r.params = agingParams(v, file);
    // The argument says whether the layout takes an address flag at all; v.withAddress is the
    // value of that flag.
    if (withAddress)
        r.params << flag(v.withAddress);
    r.groupTree = true;
    return r;
}

// Reports the state on one day: only the end of the period is used, once as a plain day and once
// as the end of that day.
Request summaryOfAccounts(const AgingValues& v)
{
    Request r;
    r.caption = QStringLiteral("Summary of Accounts");
    const QString date = day(v.end);
    const QString dateEnd = endOfDay(v.end);
    // Every account while the scope is not one company, whatever a box still holds.
    const QString account = v.scope == Scope::Company ? v.account : QString();
    // A payment cut-off is settled here for either scope and returns early, because its file,
    // parameters and subreport all differ from the rest.
    if (v.cutOff == CutOffType::Payment) {
        // Only this procedure receives the account. The report and its subreport are given the
        // user code instead, so the code must be the same in all three lists.
        r.load = LoadProcedure{QStringLiteral("Billing..sp_ORVA_SummaryOfAccounts_Balance_DumpTable"),
                               {date, dateEnd, account, v.userCode}};
        r.file = QStringLiteral("SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt");
        r.params = {v.hospitalName, v.hospitalAddress, date, v.userName, v.userCode, dateEnd};
        r.subreports = {{QStringLiteral("Balance"), {date, v.userCode, dateEnd}}};
        return r;
    }
    // For one company, any cut-off other than by transaction ends at the PFPayment file. Outside
    // that scope there is one file for both.
    if (v.scope == Scope::Company)
        r.file = v.cutOff == CutOffType::Transaction ? QStringLiteral("SummaryOfAccountsCompany.rpt")
                                                     : QStringLiteral("SummaryOfAccountsCompanyPFPayment.rpt");
    else
        r.file = QStringLiteral("SummaryOfAccounts.rpt");
    // The day goes out twice, in first and sixth place, and the account is empty unless one
    // company was chosen.
    r.params = {date, dateEnd, account, v.hospitalName, v.hospitalAddress, date, v.userName};
    // The subreport has its own shorter list, again with the day both first and last.
    r.subreports = {{QStringLiteral("Balance"), {date, dateEnd, account, date}}};
    return r;
}

using AgingRow = reportkit::ReportRow<AgingValues>;

// The keys are in capitals to match the lookup in agingReport. Each row picks its file from the
// values when it is asked, not when the table is built.
QList<AgingRow> agingRows()
{
    return {
        {QStringLiteral("AGING - DETAIL REPORT HOSPITAL"),
         [](const AgingValues& v) {
             return exported(agingDetail(v, hospitalAgingFile(v), "Aging - Detail Report New Version", false), true);
         }},
        {QStringLiteral("AGING - DETAIL REPORT"),
         [](const AgingValues& v) {
             return exported(agingDetail(v, detailAgingFile(v), "Aging - Detail Report", true), true);
         }},
        {QStringLiteral("AGING - SUMMARY REPORT"),
         [](const AgingValues& v) {
             // The user code comes after the seven common values, so it is the eighth here.
             Request r = agingDetail(v, summaryAgingFile(v), "Aging - Summary Report", false);
             r.params << v.userCode;
             return exported(r, true);
         }},
        {QStringLiteral("AGING - EMPLOYEES"),
         [](const AgingValues& v) {
             // The PF switch alone chooses the file; the site plays no part. Unlike the three
             // agings above, this one is offered for export only at ZIQ.
             const QString file = v.withPF ? QStringLiteral("Aging_PF_Employee.rpt")
                                           : QStringLiteral("Aging_Employee_Ver2.rpt");
             return exported(agingDetail(v, file, "Aging - Detail Report", false), false);
         }},
        {QStringLiteral("SUMMARY OF PATIENTS WITH DIAGNOSIS"),
         [](const AgingValues& v) {
             Request r;
             r.file = QStringLiteral("SummaryOfPatientWithDiagnosis.rpt");
             r.caption = v.reportType;
             // The monthly dialog's four values first, so that one layout reads both callers; the
             // class and the least balance are this dialog's own.
             const QString account = v.scope == Scope::Company ? v.account : QString();
             // The first four places must stay in step with diagnosisOfTheMonth, which uses the
             // same file and sends just those four.
             r.params = {day(v.start), day(v.end), account, v.hospitalAddress, v.classCode, v.className, v.balance};
             return exported(r, false);
         }},
        {QStringLiteral("RECEIVABLE SCHEDULE BY AGE"),
         [](const AgingValues& v) {
             // Builds its own list rather than using agingParams: the end goes out as a plain day
             // without a time, and no flags are sent.
             Request r;
             r.file = QStringLiteral("AgingByYear.rpt");
             r.caption = QStringLiteral("Accounts Receivable Schedule - By Aging");
             r.params = {day(v.start), day(v.end), v.account, v.classCode, v.hospitalAddress, v.userName};
             r.groupTree = true;
             return exported(r, false);
         }},
        {QStringLiteral("SUMMARY OF ACCOUNTS"),
         [](const AgingValues& v) { return exported(summaryOfAccounts(v), false); }},
    };
}

// Every type at the sites whose files differ, with the switches that choose among the files.
QList<AgingValues> agingSamples()
{
    // Four sites, eight switch settings, three cut-offs and two scopes make 192 samples. A new
    // switch that chooses a file must be added here to be reached.
    QList<AgingValues> samples;
    for (const char* site : {"", "RUQ", "KQW", "ZIQ"})
        for (int switches = 0; switches < 8; ++switches)
            for (CutOffType cut : {CutOffType::None, CutOffType::Payment, CutOffType::Transaction})
                for (Scope scope : {Scope::All, Scope::Company}) {
                    AgingValues v;
                    v.site = QString::fromLatin1(site);
                    // Each bit of the counter is one switch. At 5, binary 101, the new format and
                    // the address are on and PF is off.
                    v.newFormat = switches & 1;
                    v.withPF = switches & 2;
                    v.withAddress = switches & 4;
                    v.cutOff = cut;
                    v.scope = scope;
                    v.start = QDate(2025, 1, 1);
                    v.end = QDate(2025, 12, 31);
                    samples << v;
                }
    return samples;
}

// Built once at program start from the two functions above, so whatever they read at that moment
// must be defined earlier in the file.
const reportkit::ReportTable<AgingValues> kAgingTable{QStringLiteral("receivable aging options"), agingRows(),
                                                      agingSamples()};

// ---- statements of accounts of companies ---------------------------------------------------------

QString statementFile(const CompanyStatementValues& v)
{
    // The RUQ format overrides the cut-off and both marvek switches, and it is the only case that
    // reads sdSummary.
    if (v.ruqFormat)
        return v.sdSummary ? QStringLiteral("StatementOfAccountII.rpt") : QStringLiteral("StatementOfAccount.rpt");
    // The details switch counts only when cut-off and marvek are both on. Cut-off and marvek
    // without details give MarvekFoundation_withCutOff.rpt.
    if (v.cutOff) {
        if (v.marvek)
            return v.marvekDetails ? QStringLiteral("MarvekFoundation_withCutOff_Details.rpt")
                                   : QStringLiteral("MarvekFoundation_withCutOff.rpt");
        return QStringLiteral("OverAllStatementOfAccount_CutOff.rpt");
    }
    return v.marvek ? QStringLiteral("MarvekFoundation.rpt") : QStringLiteral("OverAllStatementOfAccount.rpt");
}

// Common end of the company reports other than the statements: each request made here is offered
// for export only at ZIQ.
Request companyRequest(const char* file, const QString& caption, QVariantList params)
{
    Request r;
    r.file = QString::fromLatin1(file);
    r.caption = caption;
    r.params = std::move(params);
    return exported(r, false);
}

Request statement(const CompanyStatementValues& v)
{
    Request r;
    r.file = statementFile(v);
    // The two formats of RUQ print no hospital name under the letterhead: their last value is 0.
    const QVariant last = v.ruqFormat ? QVariant(0) : QVariant(v.hospitalName);
    // Ten values for all the statement files. The report type is the ninth, which is how the one
    // builder serves I, O and A.
    r.params = {v.account,        v.hospitalAddress, day(v.beginning),  day(v.ending), v.signatoryName,
                v.signatoryTitle, v.company.name,    v.company.address, v.reportType,  last};
    return exported(r, false);
}

Request agingByCompany(const CompanyStatementValues& v)
{
    // The report receives no account: the layout finds the company by the name looked up. The
    // account goes to the recompute only.
    Request r = companyRequest("Aging.rpt", QStringLiteral("Aging by Company ") + v.company.name,
                               {day(v.beginning), day(v.ending), v.hospitalAddress, v.company.name, v.company.address,
                                v.preparer, v.collectionHead, v.signatoryName});
    // The recompute covers the same two days as the report. If one list changes its period, the
    // other must too.
    r.load = LoadProcedure{QStringLiteral("Billing..sp_BILLING_RepAgingRecompute_ByAccount"),
                           {day(v.beginning), day(v.ending), v.account}};
    return r;
}

// Types D and E share this builder and differ only in the kind, the fourth value. Here the account
// itself is sent to the report, unlike in agingByCompany.
Request agingWithInvoice(const CompanyStatementValues& v, const char* kind)
{
    return companyRequest("Aging_Invoice.rpt", QStringLiteral("Aging by Company With Invoice Number ") + v.company.name,
                          {day(v.beginning), day(v.ending), v.account, QString::fromLatin1(kind), v.hospitalAddress,
                           v.company.name, v.company.address, v.preparer, v.headName, v.signatoryName,
                           v.company.officer});
}

// One list for types F and G and for the subreport of G, so that they cover the same period and
// account.
QVariantList reportsFormat(const CompanyStatementValues& v)
{
    return {day(v.beginning), day(v.ending), v.account, v.hospitalAddress};
}

using CompanyRow = reportkit::ReportRow<CompanyStatementValues>;

// The type is turned into a QString at once, but the lambda keeps only the pointer to the file
// name, so that must be a literal or live as long as the table.
CompanyRow endorsementRow(const char* type, const char* file)
{
    return {QString::fromLatin1(type), [file](const CompanyStatementValues& v) {
                return companyRequest(file, v.reportType, {day(v.beginning), day(v.ending), v.userFilter});
            }};
}

QList<CompanyRow> companyRows()
{
    QList<CompanyRow> rows;
    // The three letters share one builder; the type itself reaches the layout among the
    // parameters.
    for (const char* type : {"I", "O", "A"})
        rows.append({QString::fromLatin1(type), statement});
    rows.append({QStringLiteral("C"), agingByCompany});
    rows.append({QStringLiteral("D"), [](const CompanyStatementValues& v) { return agingWithInvoice(v, "1"); }});
    rows.append({QStringLiteral("E"), [](const CompanyStatementValues& v) { return agingWithInvoice(v, "3"); }});
    rows.append({QStringLiteral("F"), [](const CompanyStatementValues& v) {
                     return companyRequest("AgingDetailedVer2.rpt", QStringLiteral("Aging Detailed (Reports Format)"),
                                           reportsFormat(v));
                 }});
    rows.append({QStringLiteral("G"), [](const CompanyStatementValues& v) {
                     Request r = companyRequest("AgingSummaryVer2.rpt",
                                                QStringLiteral("Aging Summarized (Reports Format)"), reportsFormat(v));
                     // The subreport gets the same four values as the report, so its
                     // classification covers the same period and account.
                     r.subreports = {{QStringLiteral("Classification"), reportsFormat(v)}};
                     return r;
                 }});
    rows.append(endorsementRow("ENDORSEMENT", "EndorsementSummary.rpt"));
    rows.append(endorsementRow("ENDORSEMENT IN PATIENT", "EndorsementSummaryInPatient.rpt"));
    rows.append(endorsementRow("ENDORSEMENT OUT PATIENT", "EndorsementSummaryOutPatient.rpt"));
    // Not made by endorsementRow because its layout takes two values more, the hospital name and
    // address.
    rows.append({QStringLiteral("ENDORSEMENT DETAILED"), [](const CompanyStatementValues& v) {
                     return companyRequest(
                         "TransmittalDetails.rpt", v.reportType,
                         {day(v.beginning), day(v.ending), v.userFilter, v.hospitalName, v.hospitalAddress});
                 }});
    return rows;
}

// Every combination of the statement's five switches.
QList<CompanyStatementValues> companySamples()
{
    // Five switches give 32 settings, one bit each. At 12, binary 01100, the cut-off and marvek
    // are on. The site is not set because no statement file depends on it.
    QList<CompanyStatementValues> samples;
    for (int switches = 0; switches < 32; ++switches) {
        CompanyStatementValues v;
        v.ruqFormat = switches & 1;
        v.sdSummary = switches & 2;
        v.cutOff = switches & 4;
        v.marvek = switches & 8;
        v.marvekDetails = switches & 16;
        v.beginning = QDate(2025, 1, 1);
        v.ending = QDate(2025, 12, 31);
        samples << v;
    }
    return samples;
}

const reportkit::ReportTable<CompanyStatementValues> kCompanyTable{QStringLiteral("statements of companies"),
                                                                   companyRows(), companySamples()};

}  // namespace

// A period of one day passes, and so does one that ends today. A start after today needs no test
// of its own: the end is then either after today as well or before the start.
bool periodRefused(const QDate& start, const QDate& end, const QDate& today)
{
    return end > today || start > end;
}

std::optional<double> wholeAmount(const QString& text)
{
    // A grouping comma stands before three digits each time; any other comma is no amount.
    static const QRegularExpression grouped(QStringLiteral(R"(^\s*[-+]?(\d{1,3}(,\d{3})+|\d*)(\.\d*)?\s*$)"));
    // "1,234.50" and "1234" match, while "12,34" and "1234,567" do not. Blank text is refused
    // first, since the pattern itself would accept it.
    if (text.trimmed().isEmpty() || !grouped.match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // The pattern also lets through a lone sign or point, which holds no digit, so the text
    // without commas is tested once more before it is read.
    if (!db::IsNumeric(plain))
        return std::nullopt;
    return db::readNumber(plain);
}

std::pair<QDate, QDate> monthOf(const QDate& day)
{
    // The last day is found by going back one day from the first of the next month, which settles
    // month lengths and leap years: 15 February 2024 gives 1 to 29 February, and a day in December
    // ends on the 31st.
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Trims the code and uses the first row only. An unknown code gives three empty texts rather than
// an error, so callers can tell it by the empty name.
AccountInfo accountInfo(db::Connection& connection, const QString& code)
{
    db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_Orva_GetAccountName"), {code.trimmed()});
    if (rs.Eof())
        return {};
    return {rs.Fields(QStringLiteral("Company")).toString().toUpper(),
            rs.Fields(QStringLiteral("Address")).toString().toUpper(),
            rs.Fields(QStringLiteral("Officer")).toString().toUpper()};
}

const reportkit::ReportTable<AgingValues>& agingTable()
{
    return kAgingTable;
}

// Raises the type to capitals for the lookup; the values keep it as it was sent, since one report
// prints it as its caption.
std::optional<report::Request> agingReport(const AgingValues& values)
{
    return kAgingTable.request(values.reportType.toUpper(), values.site, values);
}

// Compares texts, not dates: style 101 writes month/day/year, and the day passed in must have that
// very form or no row matches.
QString summaryRemarks(db::Connection& connection, const QDate& reportDate)
{
    // The day of the stored date, whatever time of day the server kept with it.
    db::Recordset rs = connection.Execute(QStringLiteral("SELECT Remarks FROM Billing..tbOrvaSummaryOfAccounts_Remarks "
                                                         "WHERE convert(varchar(10), ReportDate, 101) = ?"),
                                          {day(reportDate)});
    // A day without a row and a row with an empty remark look the same to the caller.
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Remarks")).toString();
}

// Sends the day without a time, in the same text form that summaryRemarks searches by.
void storeSummaryRemarks(db::Connection& connection, const QDate& reportDate, const QString& remarks)
{
    connection.Call(QStringLiteral("Billing..sp_Orva_InsertSummaryofAccounts"), {day(reportDate), remarks});
}

const reportkit::ReportTable<CompanyStatementValues>& companyStatementTable()
{
    return kCompanyTable;
}

std::optional<report::Request> companyStatementReport(const CompanyStatementValues& values)
{
    return kCompanyTable.request(values.reportType.toUpper(), values.site, values);
}

// True for the four endorsement types of companyRows, and for any later type that begins with the
// same word.
bool closesBeforeShowing(const QString& reportType)
{
    return reportType.toUpper().startsWith(QLatin1String("ENDORSEMENT"));
}

// Gives no value both when no row comes back and when the name is blank, so a name that is
// returned is never empty.
std::optional<QString> userName(db::Connection& connection, const QString& code)
{
    db::Recordset rs = connection.Execute(QStringLiteral("SELECT Billing.dbo.fncGetUserName(?) AS UserName"),
                                          {code.trimmed()});
    const QString name = rs.Eof() ? QString() : rs.Fields(QStringLiteral("UserName")).toString().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

}  // namespace receivables

namespace receivables {

// Any day of the month may be picked: 15 February 2024 reports 1 to 29 February. The four values
// must keep the places they have in the diagnosis row of the aging table, which uses the same
// file.
report::Request diagnosisOfTheMonth(const QDate& pickedDay, const QString& account, const QString& hospitalAddress)
{
    const auto [first, last] = monthOf(pickedDay);
    report::Request r;
    r.file = QStringLiteral("SummaryOfPatientWithDiagnosis.rpt");
    r.caption = QStringLiteral("Monthly Summary of Patients With Diagnosis");
    r.params = {day(first), day(last), account.trimmed(), hospitalAddress};
    return r;
}

// Takes the period as given, without checking or widening it to whole months. The amount goes out
// as a number, not as text.
report::Request monthlySummary(const QDate& start, const QDate& end, const QString& hospitalAddress, double philHealth,
                               const QString& userName)
{
    report::Request r;
    r.file = QStringLiteral("UnpaidBillsMonthlySummary.rpt");
    r.caption = QStringLiteral("Monthly Summary of Charges");
    r.params = {day(start), day(end), hospitalAddress, philHealth, userName};
    return r;
}

// Account and invoice are trimmed because they are used as codes; the names and the address are
// passed on unchanged.
report::Request unpaidBillsOfInvoice(const QString& account, const QString& invoice, const QString& accountName,
                                     const QString& hospitalName, const QString& hospitalAddress)
{
    report::Request r;
    r.file = QStringLiteral("UnpaidBillsInvoice.rpt");
    r.caption = QStringLiteral("Summary of Unpaid Bills");
    r.params = {account.trimmed(), invoice.trimmed(), hospitalName, hospitalAddress, accountName};
    // Unlike the other exports in this file it uses AskFile, and it names no sites.
    r.exportRule = ExportRule::AskFile;
    return r;
}

}  // namespace receivables

namespace receivables {

namespace {

// The keys are window names, not report types. Only the day and the period come from
// MonthlyValues; the other arguments of the three builders are fixed here, so a change to a
// builder's signature must be followed in its row.
const reportkit::ReportTable<MonthlyValues> kMonthlyTable{
    QStringLiteral("receivable monthly reports"),
    {
        {QStringLiteral("frmSummaryOfPatientsDiagnosis"),
         [](const MonthlyValues& v) { return diagnosisOfTheMonth(v.day, QStringLiteral("1003"), QString()); }},
        {QStringLiteral("frmMonthlySummaryOfAR"),
         [](const MonthlyValues& v) { return monthlySummary(v.start, v.end, QString(), 1500, QString()); }},
        {QStringLiteral("frmUnpaidbyInvoice"),
         [](const MonthlyValues&) {
             return unpaidBillsOfInvoice(QStringLiteral("1003"), QString(), QString(), QString(), QString());
         }},
    }};

}  // namespace

const reportkit::ReportTable<MonthlyValues>& monthlyTable()
{
    return kMonthlyTable;
}

}  // namespace receivables

namespace receivables {

namespace {

// With a period the dated file takes seven values, the two days in second and third place; without
// one the plain file takes five. The sort order is last in both.
report::Request refunds(const RefundValues& v)
{
    report::Request r;
    r.caption = QStringLiteral("Refund");
    // The sort order travels as a text code: "2" by date of discharge, "1" otherwise.
    const QString sort = v.byDischargeDate ? QStringLiteral("2") : QStringLiteral("1");
    if (v.period) {
        r.file = QStringLiteral("ReportRefundWD.rpt");
        r.params = {v.account,
                    day(v.period->first),
                    day(v.period->second),
                    v.hospitalAddress,
                    v.company.name,
                    v.company.address,
                    sort};
    } else {
        r.file = QStringLiteral("ReportRefund.rpt");
        r.params = {v.account, v.hospitalAddress, v.company.name, v.company.address, sort};
    }
    return r;
}

// Sets a period so that the dated file is reached as well as the plain one.
RefundValues datedRefunds()
{
    RefundValues v;
    v.period = std::make_pair(QDate(2025, 1, 1), QDate(2025, 1, 31));
    return v;
}

// One row with an empty type serves every refund request; the choice between the two files is made
// inside the builder.
const reportkit::ReportTable<RefundValues> kRefundTable{
    QStringLiteral("refunds"), {{QString(), refunds}}, {RefundValues{}, datedRefunds()}};

}  // namespace

const reportkit::ReportTable<RefundValues>& refundTable()
{
    return kRefundTable;
}

// Safe to dereference only as long as the table keeps its row with the empty type and no
// condition.
report::Request refundReport(const RefundValues& values)
{
    return *kRefundTable.request(QString(), QString(), values);
}

}  // namespace receivables

namespace receivables {

namespace {

// The row with the empty type stands for every report other than the confinement balances.
// openItemsReport turns the type into one of these two keys before it asks.
const reportkit::ReportTable<OpenItemsValues> kOpenItemsTable{
    QStringLiteral("open items"),
    {
        {QStringLiteral("CONFINEMENT BALANCES"),
         [](const OpenItemsValues& v) {
             Request r;
             r.file = QStringLiteral("ConfinementBalances.rpt");
             r.caption = QStringLiteral("Confinement Balances");
             // The layout is given the words TRUE and FALSE here, not the result of flag() that
             // the aging layouts receive.
             r.params = {v.hospNum,     v.hospitalAddress,
                         v.patientName, v.patientAddress,
                         v.account,     v.excludeZero ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
             return exported(r, false);
         }},
        {QString(),
         [](const OpenItemsValues& v) {
             Request r;
             r.file = QStringLiteral("OpenItem.rpt");
             r.caption = QStringLiteral("Open Items");
             // The type as it was sent is a parameter here, because many types share this one row
             // and the lookup key no longer tells them apart.
             r.params = {v.account,       v.reportType,     v.hospitalAddress, v.rate,           v.attorneysFee,
                         v.signatoryName, v.signatoryTitle, v.company.name,    v.company.address};
             return exported(r, false);
         }},
    }};

}  // namespace

// Blank text counts as zero, though wholeAmount gives no value for it. "12" becomes 0.12 and
// "1,200" becomes 12, while text that is no amount gives no value, so the caller can tell it from
// zero.
std::optional<double> percentFraction(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> percent = wholeAmount(text);
    if (!percent)
        return std::nullopt;
    return *percent / 100.0;
}

bool isConfinementBalances(const QString& reportType)
{
    return reportType.toUpper() == QLatin1String("CONFINEMENT BALANCES");
}

const reportkit::ReportTable<OpenItemsValues>& openItemsTable()
{
    return kOpenItemsTable;
}

report::Request openItemsReport(const OpenItemsValues& values)
{
    // Any type that is not the confinement balances is replaced by the empty key, so one of the
    // two rows always fits and the result can be dereferenced.
    const QString type = isConfinementBalances(values.reportType) ? QStringLiteral("CONFINEMENT BALANCES") : QString();
    return *kOpenItemsTable.request(type, values.site, values);
}

}  // namespace receivables

namespace receivables {

namespace {

// The class summary switch changes the file alone; both files receive the same eight values and
// the same subreport.
report::Request transactions(const TransactionValues& v)
{
    report::Request r;
    r.file = v.classSummary ? QStringLiteral("TransactionReportbyRevenue_Summary.rpt")
                            : QStringLiteral("TransactionReportbyRevenue.rpt");
    r.caption = QStringLiteral("Transaction Report");
    const QString selfPay = v.selfPay ? QStringLiteral("Y") : QStringLiteral("N");
    r.params = {day(v.beginning), day(v.ending), v.hospitalAddress, selfPay,
                v.account,        v.classCode,   v.accountName,     v.className};
    // The subreport has its own order: no address or names, and the self-pay letter comes third
    // instead of fourth. A change to the list above does not carry over to this one.
    r.subreports = {{QStringLiteral("Summary"), {day(v.beginning), day(v.ending), selfPay, v.account, v.classCode}}};
    return r;
}

TransactionValues summarised()
{
    TransactionValues v;
    v.classSummary = true;
    return v;
}

// The two samples, one as the values start out and one summarised, reach both files.
const reportkit::ReportTable<TransactionValues> kTransactionTable{
    QStringLiteral("transactions by revenue"), {{QString(), transactions}}, {TransactionValues{}, summarised()}};

}  // namespace

const reportkit::ReportTable<TransactionValues>& transactionTable()
{
    return kTransactionTable;
}

report::Request transactionReport(const TransactionValues& values)
{
    // Neither type nor site is passed, because the single row covers every transaction report;
    // removing it or giving it a key would leave nothing to dereference.
    return *kTransactionTable.request(QString(), QString(), values);
}

}  // namespace receivables
