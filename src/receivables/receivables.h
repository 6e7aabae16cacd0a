#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "common/reportdialog.h"
#include "platform/db/connection.h"

// The receivable report dialogs: the aging of the receivables and the statements, agings and
// transmittal summaries of the payer companies. Each dialog gathers its values and asks its table
// for the report to print; what they read and write of the database is here too.
namespace receivables {

void registerWindows();

// ---- what the dialogs share ---------------------------------------------------------------------

// A period the aging dialog refuses: an end after today or a start after the end.
bool periodRefused(const QDate& start, const QDate& end, const QDate& today);

// An amount typed with its grouping read whole ("1,500.00" is 1500); none when the text is no
// amount ("1,5", letters, blank).
std::optional<double> wholeAmount(const QString& text);

// The first and the last day of the month of day.
std::pair<QDate, QDate> monthOf(const QDate& day);

// A check box as the layouts take it: "1" ticked, "0" clear.
inline QString flag(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

// The name, address and officer of a payer account (a company, or a patient's personal account);
// empty texts when the code is neither.
struct AccountInfo {
    QString name, address, officer;
};
AccountInfo accountInfo(db::Connection& connection, const QString& code);

// ---- the aging dialog ----------------------------------------------------------------------------

enum class CutOffType { None, Payment, Transaction };
enum class Scope { All, Company, Class };

struct AgingValues {
    QString reportType;  // as the opener set it
    QString site;
    QDate start, end;
    bool newFormat = true, withAddress = false, withCutoff = false, withPF = false;
    Scope scope = Scope::All;
    QString account, classCode, className;  // trimmed
    double balance = 0;                     // the diagnosis report's least balance
    CutOffType cutOff = CutOffType::None;
    QString hospitalName, hospitalAddress, userCode, userName;
};
// By the report type in capitals; the summary of accounts' payment cut-off fills the user's
// balances first (its load procedure).
const reportkit::ReportTable<AgingValues>& agingTable();
std::optional<report::Request> agingReport(const AgingValues& values);

// The remarks stored for a report date of the summary of accounts: empty when none are.
QString summaryRemarks(db::Connection& connection, const QDate& reportDate);
// Stores the remarks of a report date, replacing those it had.
void storeSummaryRemarks(db::Connection& connection, const QDate& reportDate, const QString& remarks);

// ---- the statements of accounts of companies ----------------------------------------------------

struct CompanyStatementValues {
    QString reportType;  // as the opener set it
    QString site;
    QDate beginning, ending;
    QString account;  // trimmed
    QString signatoryName, signatoryTitle;
    AccountInfo company;  // in capitals
    bool ruqFormat = false, sdSummary = false, cutOff = false, marvek = false, marvekDetails = false;
    QString userFilter;  // empty: every user
    QString hospitalName, hospitalAddress, preparer, collectionHead, headName;
};
const reportkit::ReportTable<CompanyStatementValues>& companyStatementTable();
std::optional<report::Request> companyStatementReport(const CompanyStatementValues& values);
// The report types whose dialog closes before the report shows.
bool closesBeforeShowing(const QString& reportType);

// The name of a user code; none when no user has it.
std::optional<QString> userName(db::Connection& connection, const QString& code);

}  // namespace receivables

namespace receivables {

// ---- the monthly summaries and the unpaid bills by invoice -----------------------------------

// The summary of patients with diagnosis of one month: its first and last day, the trimmed
// account and the hospital's address.
report::Request diagnosisOfTheMonth(const QDate& pickedDay, const QString& account, const QString& hospitalAddress);

// The monthly summary of the receivables with the national health insurer's amount.
report::Request monthlySummary(const QDate& start, const QDate& end, const QString& hospitalAddress, double philHealth,
                               const QString& userName);

// The unpaid bills of one company, of one of its invoices when a number is given.
report::Request unpaidBillsOfInvoice(const QString& account, const QString& invoice, const QString& accountName,
                                     const QString& hospitalName, const QString& hospitalAddress);

}  // namespace receivables

namespace receivables {

// The three reports above as one table, by the dialog's name, for the check that walks the
// tables (each dialog asks its function).
struct MonthlyValues {
    QDate day = QDate(2025, 2, 1), start = QDate(2025, 1, 1), end = QDate(2025, 1, 31);
};
const reportkit::ReportTable<MonthlyValues>& monthlyTable();

}  // namespace receivables

namespace receivables {

// The refunds of an account (every account when empty), in a period when one is given, sorted by
// discharge date or not.
struct RefundValues {
    QString account, hospitalAddress;
    AccountInfo company;  // in capitals
    std::optional<std::pair<QDate, QDate>> period;
    bool byDischargeDate = false;
};
const reportkit::ReportTable<RefundValues>& refundTable();
report::Request refundReport(const RefundValues& values);

}  // namespace receivables

namespace receivables {

// A percent typed for the open items as the fraction it stands for ("12.5" is 0.125); none when
// the text is no amount, 0 when it is blank.
std::optional<double> percentFraction(const QString& text);

// The open items of one payer account, or the confinement balances of one patient.
struct OpenItemsValues {
    QString reportType;  // "I", "O", "A", or "Confinement Balances" in any case
    QString site, account, hospitalAddress;
    double rate = 0, attorneysFee = 0;  // fractions
    QString signatoryName, signatoryTitle;
    AccountInfo company;  // in capitals
    QString hospNum, patientName, patientAddress;
    bool excludeZero = false;
};
bool isConfinementBalances(const QString& reportType);
const reportkit::ReportTable<OpenItemsValues>& openItemsTable();
report::Request openItemsReport(const OpenItemsValues& values);

}  // namespace receivables

namespace receivables {

// The transactions of a period by revenue, of the self-pay patients, one company or one class.
struct TransactionValues {
    QDate beginning, ending;
    bool selfPay = false, classSummary = false;
    QString account, classCode, accountName, className;  // as the boxes show them
    QString hospitalAddress;
};
const reportkit::ReportTable<TransactionValues>& transactionTable();
report::Request transactionReport(const TransactionValues& values);

}  // namespace receivables
