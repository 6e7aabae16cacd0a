#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "common/reportdialog.h"
#include "receivables/receivables.h"

// The receivable reports of a period chosen in four dialogs: the transactions posted and the
// refund vouchers issued, the payments and the overall collections, the unpaid bills, and the
// daily charges with the out-patient accounts.
namespace receivables {

// The name and address of a payer account in capitals, as the reports of a period print them
// (empty when the code is no account).
AccountInfo accountInCapitals(const QString& code);

// ---- the posted transactions and the refund vouchers ---------------------------------------

struct PostedValues {
    QString reportType;  // as the opener sent it: the viewer's caption
    QDate from = QDate(2025, 1, 1), to = QDate(2025, 1, 31);
    QString patientType = QStringLiteral("I");  // "I", "O" or "A"
    QString userId, department;                 // trimmed
    QString section, refundType;                // the lists' texts: "W - WARDS", "A - Excess of ..."
    QString hospitalAddress;
};
// By the report type in capitals.
const reportkit::ReportTable<PostedValues>& postedTable();
std::optional<report::Request> postedReport(const PostedValues& values);
// The refund-voucher summary leaves its dialog open for another refund type.
bool isRefundVoucherSummary(const QString& reportType);

// ---- the payments and the overall collections ---------------------------------------------

// The kinds of report period: "1" yearly, "2" monthly, "3" weekly, "4" daily, "5" any period.
// The period a kind presets on the workstation's day today, the program's date the last either
// picker takes (a day past it is brought back to it); none for a code that presets nothing.
std::optional<std::pair<QDate, QDate>> presetPeriod(const QString& code, const QDate& today, const QDate& programDate);
// Why the period is refused for its kind ("" when it passes); today is the workstation's day.
QString periodFault(const QString& code, const QDate& start, const QDate& end, const QDate& today);

struct CollectionValues {
    QString reportType;  // as the opener sent it
    QString site;
    QDate beginning = QDate(2025, 1, 1), ending = QDate(2025, 1, 31);
    bool currentlyConfined = false, previouslyConfined = false, withPF = false;
    bool allAccounts = false;
    QString account;      // trimmed
    AccountInfo company;  // in capitals
    QString periodCode;
    QString hospitalName, hospitalAddress;
};
const reportkit::ReportTable<CollectionValues>& collectionTable();
std::optional<report::Request> collectionReport(const CollectionValues& values);
// The four overall collections, which check their period and close before the report shows.
bool isOverallCollection(const QString& reportType);

// ---- the unpaid bills of a period ------------------------------------------------------------

enum class UnpaidScope { All, Specific, BusinessClass };
struct UnpaidPeriodValues {
    QString site;
    QDate beginning = QDate(2025, 1, 1), ending = QDate(2025, 1, 31);
    UnpaidScope scope = UnpaidScope::Specific;
    bool grouped = false;                           // in- and out-patients together
    QString code;                                   // the code box as it stands
    QString accountName, userName, collectionHead;  // the names in capitals
    QString hospitalAddress;
};
const reportkit::ReportTable<UnpaidPeriodValues>& unpaidPeriodTable();
report::Request unpaidPeriodReport(const UnpaidPeriodValues& values);

// ---- the daily charges, the out-patient accounts and the detailed receivables of a class -----

struct ChargesValues {
    QString reportType;  // as the opener sent it
    QString site;
    QDate beginning = QDate(2025, 1, 1), ending = QDate(2025, 1, 31);
    bool byClass = false, newFormat = false;
    QString account, classCode;  // trimmed
    AccountInfo company;         // in capitals
    QString signatoryName, signatoryTitle;
    QString patientType = QStringLiteral("I");
    QString hospitalName, hospitalAddress;
};
// By the report type in capitals; none for a type no opener sends.
const reportkit::ReportTable<ChargesValues>& chargesTable();
std::optional<report::Request> chargesReport(const ChargesValues& values);

}  // namespace receivables
