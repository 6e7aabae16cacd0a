#pragma once

#include <QDate>
#include <QString>

#include "common/reportdialog.h"
#include "platform/db/connection.h"

// The employees' accounts: the department each belongs to, and the reports of their payments,
// their receivables and their medicines benefit. Each report dialog gathers its values and asks
// its table for the report to print; what they read and write of the database is here too.
namespace salarydeduction {

void registerWindows();

// Records the department of an employee's account, replacing the one it had; the codes go as the
// clerk left them in the boxes.
void UpdateEmployeesDepartment(db::Connection& connection, const QString& account, const QString& department);

// Prepares the employees' receivables of a report date for the user: the list that the
// receivables report of that date reads.
void GenerateARSummary(db::Connection& connection, const QDate& reportDate, const QString& userId, bool cutOff);

// The class of the companies of the employees' medicines benefit, compared exactly.
inline const QString kMedicinesBenefitClass = QStringLiteral("S");

// The payments of a period, or the receivables of a date, of every employee or of one business
// class.
struct EmployeesValues {
    bool specific = true;
    QDate start = QDate(2025, 1, 1), end = QDate(2025, 1, 31);  // a receivables report reads end
    QString classCode, className;                               // as the boxes show them
    QString hospitalAddress;
};
const reportkit::ReportTable<EmployeesValues>& employeesPaymentsTable();
const reportkit::ReportTable<EmployeesValues>& employeesReceivablesTable();

// The medicines benefit: the summary of every account, the summary per year, or one account's
// year with its certifier.
enum class MedsReport { Summary, Specific, SummaryPerYear };
struct MedsValues {
    MedsReport report = MedsReport::Summary;
    QString account, hospitalAddress;  // the account trimmed
    QString certifierName, certifierTitle;
    QString companyName, companyAddress;  // in capitals
    int year = 2025;
};
const reportkit::ReportTable<MedsValues>& employeesMedsTable();

}  // namespace salarydeduction
