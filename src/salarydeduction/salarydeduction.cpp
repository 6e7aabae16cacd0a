/*
 * Runs two stored procedures on the employees' accounts and keeps three tables that turn a
 * dialog's values into the report to print. A table row pairs a condition on the values with a
 * function that builds the request, and sample values, one for each condition, close the table.
 * The conditions within a table exclude one another, so the order of the rows does not decide the
 * result. The payments and receivables tables choose by the specific flag, the medicines table by
 * the report kind. Callers reach the tables by reference through the accessors at the end.
 */
#include "salarydeduction/salarydeduction.h"

#include "platform/db/dates.h"

namespace salarydeduction {

void UpdateEmployeesDepartment(db::Connection& connection, const QString& account, const QString& department)
{
    connection.Call(QStringLiteral("Billing..sp_ORVA_UpdateEmployeesDepartment"), {account, department});
}

void GenerateARSummary(db::Connection& connection, const QDate& reportDate, const QString& userId, bool cutOff)
{
    // The flag goes as the number 1 or 0 and the date as text from db::dateText.
    connection.Call(QStringLiteral("Billing..ORVA_GenerateARSummaryReport"),
                    {db::dateText(reportDate), userId, cutOff ? 1 : 0});
}

namespace {

using report::Request;
using reportkit::ReportTable;

// The parameters keep the order the caller lists them in, so that order has to match what the
// report file expects.
Request employeesRequest(const QString& file, const QString& caption, QVariantList params)
{
    Request r;
    r.file = file;
    r.caption = caption;
    r.params = std::move(params);
    return r;
}

// This condition and everyEmployee are exact opposites, so one row of a two-row table holds for
// whatever values come in.
bool specific(const EmployeesValues& v)
{
    return v.specific;
}
bool everyEmployee(const EmployeesValues& v)
{
    return !v.specific;
}

EmployeesValues everyEmployeeSample()
{
    // A default EmployeesValues is already specific, so only the other row's condition needs a
    // sample made for it.
    EmployeesValues v;
    v.specific = false;
    return v;
}

const ReportTable<EmployeesValues> kPaymentsTable{
    QStringLiteral("employees' payments"),
    {
        {QString(),
         [](const EmployeesValues& v) {
             return employeesRequest(
                 QStringLiteral("EmployeesPayments.rpt"), QStringLiteral("Employees Payments"),
                 {db::dateText(v.start), db::dateText(v.end), v.classCode, v.className, v.hospitalAddress});
         },
         {},
         specific},
        {QString(),
         [](const EmployeesValues& v) {
             // With every employee covered there is no class to select by, so the class code is
             // left out and four values go instead of five.
             return employeesRequest(QStringLiteral("EmployeesPayments_All.rpt"), QStringLiteral("Employees Payments"),
                                     {db::dateText(v.start), db::dateText(v.end), v.className, v.hospitalAddress});
         },
         {},
         everyEmployee},
    },
    {EmployeesValues{}, everyEmployeeSample()}};

const ReportTable<EmployeesValues> kReceivablesTable{
    QStringLiteral("employees' receivables"),
    {
        {QString(),
         [](const EmployeesValues& v) {
             // Receivables stand at one date: only end is read, and start has no effect here.
             return employeesRequest(QStringLiteral("Employees.rpt"), QStringLiteral("Employees"),
                                     {db::dateText(v.end), v.classCode, v.className, v.hospitalAddress});
         },
         {},
         specific},
        {QString(),
         [](const EmployeesValues& v) {
             return employeesRequest(QStringLiteral("Employees_All.rpt"), QStringLiteral("Employees"),
                                     {db::dateText(v.end), v.className, v.hospitalAddress});
         },
         {},
         everyEmployee},
    },
    {EmployeesValues{}, everyEmployeeSample()}};

std::function<bool(const MedsValues&)> medsReport(MedsReport report)
{
    // The lambda holds its own copy of report, so it stays valid in the table after this call has
    // returned.
    return [report](const MedsValues& v) { return v.report == report; };
}

MedsValues medsSample(MedsReport report)
{
    MedsValues v;
    v.report = report;
    return v;
}

const ReportTable<MedsValues> kMedsTable{
    QStringLiteral("employees' medicines"),
    {
        {QString(),
         [](const MedsValues& v) {
             return employeesRequest(QStringLiteral("EmployeesMeds_Summary.rpt"), QStringLiteral("Employees Medicines"),
                                     {v.hospitalAddress});
         },
         {},
         medsReport(MedsReport::Summary)},
        {QString(),
         [](const MedsValues& v) {
             // Only this row uses the account, certifier, company and year; the two summaries take
             // the hospital address alone. The year goes as text, 2025 as "2025".
             return employeesRequest(QStringLiteral("EmployeesMeds.rpt"), QStringLiteral("Employees Medicines"),
                                     {v.account, v.hospitalAddress, v.certifierName, v.certifierTitle, v.companyName,
                                      v.companyAddress, QString::number(v.year)});
         },
         {},
         medsReport(MedsReport::Specific)},
        {QString(),
         [](const MedsValues& v) {
             return employeesRequest(QStringLiteral("EmployeesMeds_SummaryPerYear.rpt"),
                                     QStringLiteral("Employees Medicines"), {v.hospitalAddress});
         },
         {},
         medsReport(MedsReport::SummaryPerYear)},
    },
    {medsSample(MedsReport::Summary), medsSample(MedsReport::Specific), medsSample(MedsReport::SummaryPerYear)}};

}  // namespace

const ReportTable<EmployeesValues>& employeesPaymentsTable()
{
    // The table is built at program start with this file's other statics, so do not call this from
    // another file's static initializer, which may run earlier.
    return kPaymentsTable;
}

const ReportTable<EmployeesValues>& employeesReceivablesTable()
{
    return kReceivablesTable;
}

const ReportTable<MedsValues>& employeesMedsTable()
{
    return kMedsTable;
}

}  // namespace salarydeduction
