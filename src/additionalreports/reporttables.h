#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

#include "common/reportdialog.h"

// The report hub's date dialogs as tables: each dialog's values, the report each report type
// prints of them, and the date arithmetic they share.
namespace additionalreports {

// What every report of these dialogs may print besides its dates: the hospital's settings and
// the user, read from the start-up globals at the moment of the print.
struct SiteValues {
    QString hospital, address, tin, contact, financeOfficer, userId, userName;
    std::array<QString, 5> collectors;  // gCollector1 to gCollector5, as LoadCollectors left them
    static SiteValues current();
};

// "mm/dd/yyyy", the form every date goes to the reports in.
QString dayText(const QDate& date);

// The first and last day of the month of date.
std::pair<QDate, QDate> monthOf(const QDate& date);
// The quarter before the one of date, as its year and number (1 to 4).
std::pair<int, int> previousQuarter(const QDate& date);
// A year of the quarter picker: four digits, blanks around them allowed.
bool yearValid(const QString& text);
// A period of the income reports is refused when it starts after it ends or ends after today.
bool incomePeriodRefused(const QDate& start, const QDate& end, const QDate& today = QDate::currentDate());
// The days of a per-day job, the start to the end one calendar day at a time (none when the
// start is after the end).
QList<QDate> daysOf(const QDate& start, const QDate& end);
// The amount of the personal-accounts report: the whole text read as a number, grouping
// included ("5,000.00" is 5000); 0 for an empty box or a text that is no number.
double amountOf(const QString& text);

// ---- frmRepPeriod: income, rebate and payment per OR ----------------------------------------
struct IncomeValues {
    QString selector;  // gRepPeriodReportType, "1" to "9"
    QDate start, end;
    QString code;  // the company or class; empty for "ALL"
    SiteValues site;
};
const reportkit::ReportTable<IncomeValues>& incomeTable();

// ---- frmReportPeriod ------------------------------------------------------------------------
enum class Scope { None, All, Personal, Company, BusinessClass };

struct PeriodValues {
    QString reportType;  // as the opener passed it: the viewer's caption of most rows
    QDate start, end, cutoff, footer;
    bool cutOff = false;
    bool withProf = false;
    bool byBusinessClass = false;
    bool detailed = true;
    Scope scope = Scope::None;
    QString companyCode, classCode;
    QString amount = QStringLiteral("5000.00");
    SiteValues site;
};

enum class PeriodJob {
    Report,     // one report of the period
    PerDay,     // one discharges report a day, each shown before the next
    ProofList,  // each day's discharges gathered on the server, then its proof list
};

struct PeriodChoice : report::Request {
    PeriodJob job = PeriodJob::Report;
    bool closes = false;  // the window closes once the report has loaded
};
// Keyed by the upper-cased report type.
const reportkit::ReportTable<PeriodValues, PeriodChoice>& periodTable();
// The request of one day of a per-day job.
PeriodChoice dayRequest(const PeriodChoice& job, const PeriodValues& values, const QDate& day);

// ---- frmReportMonth -------------------------------------------------------------------------
struct MonthValues {
    QString reportType;
    QDate picked;
    bool cutOff = false;
    bool excludePF = false;
    SiteValues site;
};
// Keyed by the upper-cased report type.
const reportkit::ReportTable<MonthValues>& monthTable();
// Whether the report prints the collectors' names, read afresh before it loads.
bool monthNeedsCollectors(const QString& upperType);

// ---- frmReportDate --------------------------------------------------------------------------
struct DayValues {
    QString reportType;
    QDate date;
    SiteValues site;
};
inline constexpr const char* kAssessRentals = "ASSESS RENTALS";
const reportkit::ReportTable<DayValues>& dayTable();
bool dayNeedsCollectors(const QString& upperType);

// ---- frmReportDateEntry and frmReportRadioDateEntry ------------------------------------------
enum class YdraStatus { Paid, Posted, Unpaid };
struct RangeValues {
    QDate from, to;
    bool cutOff = false;
    bool byDepartment = false;
    YdraStatus status = YdraStatus::Paid;
    QString radiologist;  // the radiologist's code
    SiteValues site;
};
// Keyed by the report type exactly as passed (letter case counts); none: the dates go back.
const reportkit::ReportTable<RangeValues>& rangeTable();

}  // namespace additionalreports
