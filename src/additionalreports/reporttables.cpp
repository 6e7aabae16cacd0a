/*
 * Turns a report type or selector, together with the values a dialog has gathered, into a report
 * request: file, parameters, caption, export rule and, for some reports, a load procedure or
 * subreports. Small builder functions make the table rows, and each row keeps a function that is
 * called later with the values, so no date or site value is fixed while the tables are built.
 * Parameters carry no names, only their place in the list, so their order belongs to the report
 * file. Rows that share a key differ by a condition or a site list, and the unrestricted row comes
 * last. For jobs done day by day, dayRequest narrows a period choice to a single day.
 */
#include "additionalreports/reporttables.h"

#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "startup/globals.h"

namespace additionalreports {

using report::ExportRule;

// Copies the globals as they are at the moment of the call; a later change of user or company does
// not reach values already taken.
SiteValues SiteValues::current()
{
    using namespace ModORVA;
    SiteValues s;
    s.hospital = gCompany;
    s.address = gAddress1;
    s.tin = gTinNo;
    s.contact = gContactNo;
    s.financeOfficer = gFinanceOfficer;
    s.userId = CurrentEmployeeCode();
    // No user object may exist yet, and the name is then left empty instead of following a null
    // pointer.
    s.userName = gCurrentUser ? gCurrentUser->employeename() : QString();
    // The order counts: the collection reports append these names one by one as their last
    // parameters.
    s.collectors = {gCollector1, gCollector2, gCollector3, gCollector4, gCollector5};
    return s;
}

// The text form of a date for the report parameters and load procedures here. Some rows append a
// time of day to the result, so it has to remain a date alone.
QString dayText(const QDate& date)
{
    return db::dateText(date);
}

// Gives the first and last day of the month that holds the date. The last day is found by stepping
// to the next month's first day and back one, which takes care of month lengths, leap years and
// December: 2024-02-15 gives 2024-02-01 and 2024-02-29.
std::pair<QDate, QDate> monthOf(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Returns year and quarter, and steps into the year before when the date lies in the first
// quarter: May 2024 is quarter 2 and gives (2024, 1), while February 2024 is quarter 1 and gives
// (2023, 4).
std::pair<int, int> previousQuarter(const QDate& date)
{
    // The integer division groups the months by three: months 1 to 3 give 1, 4 to 6 give 2, and 10
    // to 12 give 4.
    const int quarter = (date.month() - 1) / 3 + 1;
    return quarter == 1 ? std::pair(date.year() - 1, 4) : std::pair(date.year(), quarter - 1);
}

// Accepts exactly four digits once surrounding blanks are gone, so " 2024 " passes while "24" and
// "+202" do not. "0000" has the right shape but fails the last test.
bool yearValid(const QString& text)
{
    const QString year = text.trimmed();
    // The comparison with the characters 0 to 9 admits ASCII digits only; QChar's own digit test
    // would also take the digits of other scripts.
    return year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
           && year.toInt() >= 1;
}

// A single day is a valid period, and so is one that ends today. With today at 10 March, 1 to 10
// March passes, 1 to 11 March is refused for its end, and 5 to 4 March for its order.
bool incomePeriodRefused(const QDate& start, const QDate& end, const QDate& today)
{
    return start > end || end > today;
}

// Lists the days with both ends included: 30 March to 1 April gives three days, and equal dates
// give one. A start after the end gives an empty list.
QList<QDate> daysOf(const QDate& start, const QDate& end)
{
    QList<QDate> days;
    // The validity test also ends the loop for an invalid start. Such a date sorts before the
    // valid ones and stays invalid when days are added, so the comparison alone would never stop.
    for (QDate day = start; day.isValid() && day <= end; day = day.addDays(1))
        days << day;
    return days;
}

// Text that yields no number counts as zero, so the caller gets no sign that the entry was
// unreadable.
double amountOf(const QString& text)
{
    return db::readNumber(text).value_or(0.0);
}

namespace {

// Every report of these dialogs is offered for export at ZIQ before it is shown.
template <class R> R offeredAtZiq(R r)
{
    // The argument keeps its own type through the template, so a PeriodChoice comes back with its
    // job and closes fields and is not cut down to a plain request.
    r.exportRule = ExportRule::AskReport;
    r.exportSites = {QStringLiteral("ZIQ")};
    return r;
}

// The common start of the requests in all the tables. It leaves the export rule, load procedure
// and subreports at their defaults, for the callers to fill in where a report needs them.
report::Request plain(const char* file, QVariantList params, const QString& caption, bool tree)
{
    report::Request r;
    r.file = QString::fromLatin1(file);
    r.params = std::move(params);
    r.caption = caption;
    r.groupTree = tree;
    return r;
}

// ---- income ---------------------------------------------------------------------------------

using IncomeRow = reportkit::ReportRow<IncomeValues>;

// Builds a row whose parameters grow with extra: 0 passes the two dates, 1 adds the code, and 2
// adds the code and then the address. Selector 4 thus sends three parameters and selector 8 sends
// four. These rows do not go through offeredAtZiq, so their export settings stay at the request's
// defaults.
IncomeRow income(const char* selector, const char* file, const char* caption, bool tree, int extra)
{
    // The lambda copies the pointers, not the characters, and runs long after this call. File and
    // caption must therefore be string literals or other text that lives as long as the table; the
    // same holds for the other row builders.
    return IncomeRow(QString::fromLatin1(selector), [=](const IncomeValues& v) {
        QVariantList params{dayText(v.start), dayText(v.end)};
        if (extra >= 1)
            params << v.code;
        if (extra >= 2)
            params << v.site.address;
        return plain(file, params, QString::fromLatin1(caption), tree);
    });
}

const reportkit::ReportTable<IncomeValues> kIncomeTable{
    QStringLiteral("income period"),
    {
        income("1", "IncomeAll_Inpatient.rpt", "Income Report", false, 0),
        income("2", "IncomeAll_Inpatient_Summary.rpt", "Income Report", false, 0),
        income("3", "IncomeAll_Outpatient_Summary.rpt", "Income Report", true, 0),
        income("4", "IncomeAll_patient_Summary.rpt", "Income Report", true, 1),
        income("5", "IncomeAll_patient_Summary_IO.rpt", "Income Report", true, 1),
        income("6", "CompanyRebate_Detailed.rpt", "Company Rebate Report", true, 0),
        income("7", "CompanyRebate_Summary.rpt", "Company Rebate Report", true, 0),
        income("8", "CompanyPaymentBreakdwon_Detailed.rpt", "Company Payment Per Or", true, 2),
        income("9", "CompanyPaymentBreakdwon_Summary.rpt", "Company Payment Per Or", true, 2),
    }};

// ---- period ---------------------------------------------------------------------------------

using PeriodRow = reportkit::ReportRow<PeriodValues, PeriodChoice>;
using PeriodParams = std::function<QVariantList(const PeriodValues&)>;

// The caption the row gives, or the report type as passed when it gives none.
PeriodRow period(const char* key, const char* file, PeriodParams params, const char* caption, bool tree,
                 std::function<bool(const PeriodValues&)> when = nullptr, QStringList sites = {})
{
    // The condition and the site list go to the row itself and restrict when it applies, whereas
    // the export sites set by offeredAtZiq belong to the request the row makes.
    return PeriodRow(
        QString::fromLatin1(key),
        [=](const PeriodValues& v) {
            PeriodChoice c;
            // Only the request part of the choice is assigned, so job and closes keep the defaults
            // of PeriodChoice unless withChoice sets them afterwards.
            static_cast<report::Request&>(c) = plain(file, params(v),
                                                     caption ? QString::fromLatin1(caption) : v.reportType, tree);
            return offeredAtZiq(c);
        },
        std::move(sites), std::move(when));
}

// Wraps a finished row so that its choice also carries a job and the closes flag. In the table
// below only MONTHLY CENSUS and UNALLOCATED COLLECTIONS ask for closing.
PeriodRow withChoice(PeriodRow row, PeriodJob job, bool closes)
{
    // The row's first function is kept and called from the new one, so the file, parameters,
    // caption and export rule it produces are preserved.
    auto make = row.request;
    row.request = [=](const PeriodValues& v) {
        PeriodChoice c = make(v);
        c.job = job;
        c.closes = closes;
        return c;
    };
    return row;
}

// S and E give the period's start and end as text; they are short because nearly every parameter
// list of this table uses them.
QString S(const PeriodValues& v)
{
    return dayText(v.start);
}
QString E(const PeriodValues& v)
{
    return dayText(v.end);
}

// The reports handled one day at a time use this list, and dayRequest later replaces it with the
// same day twice. A report given PeriodJob::PerDay must therefore take exactly a start and an end.
QVariantList startEnd(const PeriodValues& v)
{
    return {S(v), E(v)};
}
QVariantList startEndAddress(const PeriodValues& v)
{
    return {S(v), E(v), v.site.address};
}
QVariantList startEndHospital(const PeriodValues& v)
{
    return {S(v), E(v), v.site.hospital, v.site.address};
}
QVariantList startEndUser(const PeriodValues& v)
{
    return {S(v), E(v), v.site.userName};
}
// Here the site's details come before the dates, the reverse of the lists above. The ZIQ RENTALS
// rows begin with the same five values.
QVariantList batchSoa(const PeriodValues& v)
{
    return {v.site.address, v.site.tin, v.site.contact, S(v), E(v)};
}
QVariantList discounts(const PeriodValues& v)
{
    // The third parameter is the fixed word ALL; both discount reports receive it whatever was
    // chosen in the dialog.
    return {S(v), E(v), QStringLiteral("ALL"), v.site.hospital, v.site.address};
}
// Uses cutoff, which is a date, and not cutOff, the flag that picks between rows. The two members
// differ only in the case of one letter.
QVariantList schedulePerPatient(const PeriodValues& v)
{
    return {S(v), E(v), dayText(v.cutoff), v.site.userId, v.site.hospital, v.site.address};
}

// The summary receivable's scope: the account, the business class and the company flag.
QVariantList receivableScope(const PeriodValues& v)
{
    // Both texts start empty and the flag starts at 1, so each case sets only what differs.
    // Scope::Company with the code C01 gives an empty class, C01 as the account and flag 0.
    QString account, businessClass;
    int companyFlag = 1;
    switch (v.scope) {
    case Scope::Company:
        account = v.companyCode;
        companyFlag = 0;
        break;
    case Scope::BusinessClass:
        businessClass = v.classCode;
        break;
    case Scope::Personal:
        account = QStringLiteral("PERSONAL");
        break;
    // Without a narrower scope the class and the account both stay empty and the flag stays 1; All
    // and None give the same parameters.
    case Scope::All:
    case Scope::None:
        break;
    }
    // The class goes before the account, although they are declared the other way round above.
    // Both are texts, so swapping them would compile without complaint.
    return {S(v), E(v), v.site.address, businessClass, account, companyFlag};
}

// This and detailed are handed to period as row conditions. A row that uses one applies only when
// the flag is set, and the row after it with the same key covers the other case.
bool cutOff(const PeriodValues& v)
{
    return v.cutOff;
}
bool detailed(const PeriodValues& v)
{
    return v.detailed;
}

// Has to be defined above kPeriodTable, which copies it while being built. Constants of one file
// are initialised from top to bottom, so a list defined further down would be read before it
// exists.
const QStringList kKQW{QStringLiteral("KQW")};

// Adds the load procedure to a copy of the choice. The procedure gets the same dates, cutoff date
// and user id as the first four parameters of schedulePerPatient, so the two lists should be
// changed together.
PeriodChoice schedule(const PeriodChoice& c, const char* procedure, const PeriodValues& v)
{
    PeriodChoice out = c;
    out.load = report::LoadProcedure{QString::fromLatin1(procedure), {S(v), E(v), dayText(v.cutoff), v.site.userId}};
    return out;
}

// The per patient schedules share one report file and one parameter list; the procedure, key and
// caption are all that tell them apart.
PeriodRow prepared(const char* key, const char* procedure, const char* caption)
{
    PeriodRow row = period(key, "ReceivableSchedule_Patient.rpt", schedulePerPatient, caption, true);
    auto make = row.request;
    // The original function runs first and its choice is passed on to schedule, so the parameters
    // and the export rule set there are kept.
    row.request = [=](const PeriodValues& v) { return schedule(make(v), procedure, v); };
    return row;
}

// Several keys occur twice. The row with a condition or a site list stands ahead of the row
// without one, which fits every case and so must remain behind it. A new variant of an existing
// key belongs above the plain row.
const reportkit::ReportTable<PeriodValues, PeriodChoice> kPeriodTable{
    QStringLiteral("period report"),
    {
        period("SCHEDULE OF COLLECTION", "ScheduleOfCollection.rpt", startEndAddress, "Schedule of Collection", false),
        period(
            "SENIOR DISCOUNT REPORT", "SeniorCitizenRptAccount.rpt",
            [](const PeriodValues& v) {
                // The end date is the third parameter here, not the second: an empty text holds
                // the place between the dates.
                return QVariantList{S(v), QString(), E(v)};
            },
            "Senior Citizen Discount Report", false),
        period("SCHEDULE OF DISCOUNT", "ScheduleofDiscounts.rpt", discounts, "Schedule of Discounts Report", false),
        period("SUMMARY OF DISCOUNT", "SummaryofDiscounts.rpt", discounts, "Summary of Discounts Report", false),
        period("SUMMARY REPORT - ACCOUNTS RECEIVABLE", "AccountsReceivable_WithPF.rpt", receivableScope,
               "Summary Report - Accounts Receivable", true, [](const PeriodValues& v) { return v.withProf; }),
        period("SUMMARY REPORT - ACCOUNTS RECEIVABLE", "AccountsReceivable.rpt", receivableScope,
               "Summary Report - Accounts Receivable", true),
        period("ACCOUNTS RECEIVABLE - BY CLASSIFICATION", "AccountsReceivableByClassification.rpt", startEndAddress,
               nullptr, true),
        period("DETAILED OPD SOA", "OPDSOA_BatchDetailed.rpt", batchSoa, nullptr, true),
        period("SUMMARIZED OPD SOA", "OPDSOA_BatchSummary.rpt", batchSoa, nullptr, true),
        withChoice(period("RECEIVABLE DISCHARGES", "ReceivableDischarges_CutOff.rpt", startEnd, nullptr, false, cutOff),
                   PeriodJob::PerDay, false),
        withChoice(period("RECEIVABLE DISCHARGES", "ReceivableDischarges.rpt", startEnd, nullptr, false),
                   PeriodJob::PerDay, false),
        period(
            "RECEIVABLE DISCHARGES SUMMARY", "ReceivableDischargesSummaryrpt_CutOff.rpt",
            [](const PeriodValues& v) {
                // The finance officer follows the user name as a fourth parameter. The row with
                // the cutoff file and the one after it pass the same list, so a change to one has
                // to be made in the other.
                return QVariantList{S(v), E(v), v.site.userName, v.site.financeOfficer};
            },
            nullptr, false, cutOff),
        period(
            "RECEIVABLE DISCHARGES SUMMARY", "ReceivableDischargesSummaryrpt.rpt",
            [](const PeriodValues& v) {
                return QVariantList{S(v), E(v), v.site.userName, v.site.financeOfficer};
            },
            nullptr, false),
        period("SPECIAL PROCEDURES REPORT", "SpecialProcedures.rpt", startEndUser, nullptr, false),
        period("MULTIPLE COMPANY PATIENTS REPORT", "MultipleCompany.rpt", startEndUser, nullptr, false),
        period("MEDICARE BALANCES REPORT", "MedicareBalances_CutOff.rpt", startEndUser, nullptr, false, cutOff),
        period("MEDICARE BALANCES REPORT", "MedicareBalances.rpt", startEndUser, nullptr, false),
        period("DOUBTFUL ACCOUNT PAYMENTS", "DoubtfulPayments.rpt", startEnd, nullptr, false),
        period("BAD DEBT ACCOUNT PAYMENTS", "BadDebtPayments.rpt", startEnd, nullptr, false),
        period("SCHEDULE - BY YEAR", "ReceivableSchedule_KQW.rpt", startEndHospital,
               "Schedule of Accounts Receivable - By Year", false, nullptr, kKQW),
        period("SCHEDULE - BY YEAR", "ReceivableSchedule.rpt", startEndHospital,
               "Schedule of Accounts Receivable - By Year", false),
        prepared("SCHEDULE - PER PATIENT", "BILLING..sp_ORVA_Load_ReceivableSchedule_Cutoff_Current",
                 "Schedule of Accounts Receivable - Per Patient"),
        prepared("SCHEDULE - PER PATIENT DISC", "Billing..sp_ORVA_Load_ReceivableSchedule_Cutoff_CurrentDischarged",
                 "Schedule of Accounts Receivable - Per Patient Discharged"),
        period("SCHEDULE - BY MONTH(DETAILED)", "ReceivableSchedule_MonthlyDetailed.rpt", startEndHospital,
               "Schedule of Accounts Receivable - By Month ( Detailed )", false),
        period("SCHEDULE - BY MONTH(SUMMARY)", "ReceivableSchedule_Monthly.rpt", startEndHospital,
               "Schedule of Accounts Receivable - By Month ( Summary )", false),
        period("PERSONAL ACCOUNTS WITH BALANCES", "MonthlyPersonalAccountsWithBalances.rpt", startEndAddress,
               "Personal Accounts With Balances", true),
        period(
            "PERSONAL ACCOUNTS ( 5,000.00 UP)", "MonthlyPersonalAccounts5TUp_CutOff.rpt",
            [](const PeriodValues& v) {
                // The key speaks of 5,000.00, but the amount passed is the one read from the
                // dialog's text, as a number and not as text. An entry that cannot be read is sent
                // as 0.
                return QVariantList{S(v), E(v), v.site.address, amountOf(v.amount)};
            },
            "Individual Accounts With Balances", false, cutOff),
        period(
            "PERSONAL ACCOUNTS ( 5,000.00 UP)", "MonthlyPersonalAccounts5TUp.rpt",
            [](const PeriodValues& v) {
                return QVariantList{S(v), E(v), v.site.address, amountOf(v.amount)};
            },
            "Individual Accounts With Balances", false),
        period(
            "OVERALL STATEMENT OF ACCOUNTS", "OverAllStatementOfAccountAll_CutOff.rpt",
            [](const PeriodValues& v) {
                // An empty text takes the first place, so the dates are the second and third
                // parameters, and a fixed J follows them.
                return QVariantList{QString(), S(v), E(v), QStringLiteral("J"), v.site.address, v.site.userName};
            },
            nullptr, false, cutOff),
        period(
            "OVERALL STATEMENT OF ACCOUNTS", "OverAllStatementOfAccountAll.rpt",
            [](const PeriodValues& v) {
                return QVariantList{QString(), S(v), E(v), QStringLiteral("J"), v.site.address, v.site.userName};
            },
            nullptr, false),
        withChoice(period(
                       "RECEIVABLE DISCHARGES - ZIQ", "ReceivableDischarges_ZIQProoflist.rpt",
                       [](const PeriodValues& v) {
                           // The job set below is ProofList, for which dayRequest builds a fresh
                           // list in this same order, with one day standing for both dates.
                           return QVariantList{S(v), E(v), v.site.userId};
                       },
                       nullptr, false),
                   PeriodJob::ProofList, false),
        period(
            "ZIQ RENTALS", "OPDSOA_AssessDetailedRentals.rpt",
            [](const PeriodValues& v) {
                // The five values of batchSoa, then the hospital and the footer text. The detailed
                // and the summary file take the same seven parameters.
                return QVariantList{v.site.address, v.site.tin, v.site.contact, S(v), E(v), v.site.hospital, v.footer};
            },
            nullptr, true, detailed),
        period(
            "ZIQ RENTALS", "OPDSOA_AssessSummaryRentals.rpt",
            [](const PeriodValues& v) {
                return QVariantList{v.site.address, v.site.tin, v.site.contact, S(v), E(v), v.site.hospital, v.footer};
            },
            nullptr, true),
        period("FRINGE BENEFIT", "FringeBenefitDetails.rpt", startEndHospital, nullptr, false, detailed),
        period("FRINGE BENEFIT", "FringeBenefitSummary.rpt", startEndHospital, nullptr, false),
        period("UNALLOCATED LUMPSUM PAYMENTS", "UnAllocatedCashLumpSum.rpt", startEndHospital, nullptr, false),
        period(
            "AGING REPORT", "SummaryOfAccountsAgingDetails.rpt",
            [](const PeriodValues& v) {
                // The start date plays no part. The end date is sent twice, plain and with a time
                // just before midnight, so that the second value covers the whole of that day: for
                // 31 March it stands for 31 March at 23:59:59.99.
                return QVariantList{E(v), E(v) + QStringLiteral(" 23:59:59.99"), QString(), v.site.hospital,
                                    v.site.address};
            },
            nullptr, true, detailed),
        period(
            "AGING REPORT", "SummaryOfAccountsAgingSummary.rpt",
            [](const PeriodValues& v) {
                return QVariantList{E(v), E(v) + QStringLiteral(" 23:59:59.99"), QString(), v.site.hospital,
                                    v.site.address};
            },
            nullptr, true),
        withChoice(period("MONTHLY CENSUS", "MonthlyCensus.rpt", startEndAddress, "Monthly Census", false),
                   PeriodJob::Report, true),
        period("RENTALS", "RentalDetailed.rpt", startEndHospital, nullptr, false, detailed),
        period("RENTALS", "RentalSummary.rpt", startEndHospital, nullptr, false),
        period("MONTHLY RENTALS", "RentalMonthlyReport.rpt", startEndHospital, nullptr, false),
        period(
            "ACCOUNT RECEIVABLE REPORT - SUMMARY", "AccountReceivableReportByBC.rpt",
            [](const PeriodValues& v) {
                // The trailing empty text is a fifth parameter, which sets this list apart from
                // startEndHospital with its four.
                return QVariantList{S(v), E(v), v.site.hospital, v.site.address, QString()};
            },
            nullptr, true, [](const PeriodValues& v) { return v.byBusinessClass; }),
        period(
            "ACCOUNT RECEIVABLE REPORT - SUMMARY", "AccountReceivableReport.rpt",
            [](const PeriodValues& v) {
                return QVariantList{S(v), E(v), v.site.hospital, v.site.address, QString()};
            },
            nullptr, true),
        period("ACCOUNT RECEIVABLE REPORT - SUMMARY (VERSION 2)", "AccountReceivableSummaryVer2.rpt", startEndHospital,
               nullptr, true),
        period("ACCOUNT RECEIVABLE REPORT - DETAILED (VERSION 2)", "AccountReceivableDetailVer2.rpt", startEndHospital,
               nullptr, true),
        withChoice(period("UNALLOCATED COLLECTIONS", "UnallocatedPayments.rpt", startEnd,
                          "List of Unallocated Payments", true),
                   PeriodJob::Report, true),
        period("POSTED TRANSACTION SUMMARY", "DoctorsPostedReferralSummary.rpt", startEndHospital,
               "Doctors Referral Discount Detailed Report", true),
        period("POSTED TRANSACTION DETAILED", "DoctorsPostedReferralDetailed.rpt", startEndHospital,
               "Doctors Referral Discount Detailed Report", true),
    },
    {PeriodValues{}, [] {
         PeriodValues v;
         // A second set of sample values beside the default one. With these flags on, the
         // conditions on cutOff, withProf and byBusinessClass hold, while the rows that ask for
         // detailed do not apply.
         v.cutOff = v.withProf = v.byBusinessClass = true;
         v.detailed = false;
         return v;
     }()}};

// ---- month ----------------------------------------------------------------------------------

using MonthRow = reportkit::ReportRow<MonthValues>;
using MonthParams = std::function<QVariantList(const MonthValues&, const QString& start, const QString& end)>;

using Subreports = QList<std::pair<QString, QVariantList>>;

// Builds a row that always covers the whole month of the picked day, whichever day that is. The
// parameter function receives the month's ends as text, while load and subreports get only the
// values and must work out the month again themselves.
MonthRow month(const char* key, const char* file, MonthParams params, const char* caption, bool tree,
               std::function<std::optional<report::LoadProcedure>(const MonthValues&)> load = nullptr,
               std::function<Subreports(const MonthValues&)> subreports = nullptr)
{
    return MonthRow(QString::fromLatin1(key), [=](const MonthValues& v) {
        const auto [first, last] = monthOf(v.picked);
        report::Request r = plain(file, params(v, dayText(first), dayText(last)), QString::fromLatin1(caption), tree);
        // Most rows pass no function here; calling an empty std::function would throw, so both
        // optional parts are tested first.
        if (load)
            r.load = load(v);
        if (subreports)
            r.subreports = subreports(v);
        return offeredAtZiq(r);
    });
}

// The unnamed argument is the month's start, which MonthParams always supplies but this report
// does not take. The two flags are sent as the integers 0 or 1.
QVariantList yearEnd(const MonthValues& v, const QString&, const QString& end)
{
    return {v.site.userId, end, int(v.cutOff), int(v.excludePF), v.site.hospital, v.site.address};
}
// The end date comes before the user id here, while yearEnd has them the other way round.
QVariantList doctorsAging(const MonthValues& v, const QString&, const QString& end)
{
    return {end, v.site.userId, int(v.cutOff), v.site.hospital, v.site.address};
}
// Both monthly extension rows print the same file; the kind, O or I, and the title in the last two
// parameters make the difference.
QVariantList extension(const char* kind, const char* title, const QString& start, const QString& end)
{
    return {start, end, QString::fromLatin1(kind), QString::fromLatin1(title)};
}

const reportkit::ReportTable<MonthValues> kMonthTable{
    QStringLiteral("month report"),
    {
        month(
            "SUMMARY OF MONTHLY EXTENSION - OUT PATIENT", "MonthlyExtension.rpt",
            [](const MonthValues&, const QString& s, const QString& e) {
                return extension("O", "Summary of Monthly Extension - Out Patient", s, e);
            },
            "Summary of Monthly Extension - Out Patient", false),
        month(
            "SUMMARY OF MONTHLY EXTENSION - IN PATIENT", "MonthlyExtension.rpt",
            [](const MonthValues&, const QString& s, const QString& e) {
                return extension("I", "Summary of Monthly Extension - In Patient", s, e);
            },
            "Summary of Monthly Extension - In Patient", false),
        month(
            "MONTHLY PERFORMANCE COLLECTION REPORT", "PerformanceCollection.rpt",
            [](const MonthValues& v, const QString& s, const QString& e) {
                // The collectors follow the first three parameters, so the five names from
                // SiteValues::current make eight in all. A change in the number of names changes
                // the number of parameters the report receives.
                QVariantList p{s, e, v.site.address};
                for (const QString& c : v.site.collectors)
                    p << c;
                return p;
            },
            "Monthly Performance Collection Report", false),
        month(
            "PERSONAL ACCOUNTS WITH BALANCES", "MonthlyPersonalAccountsWithBalances.rpt",
            [](const MonthValues& v, const QString& s, const QString& e) {
                return QVariantList{s, e, v.site.address};
            },
            "Personal Accounts With Balances", true),
        month(
            "COMPARATIVE CREDIT AND COLLECTION REPORT", "ReportCreditAndCollectionComparative.rpt",
            [](const MonthValues&, const QString& s, const QString& e) {
                // The added time extends the range to the end of the month's last day; midnight
                // alone would leave out what happened during that day.
                return QVariantList{s, e + QStringLiteral(" 23:59:59.99")};
            },
            "Comparative Credit and Collection Report", false,
            [](const MonthValues& v) {
                // Works out the same month again and adds the same time of day, so the procedure
                // and the report cover one range. Change the two places together.
                const auto [first, last] = monthOf(v.picked);
                return report::LoadProcedure{QStringLiteral("BILLING..sp_Orva_Load_CreditAndCollectionComparative"),
                                             {dayText(first), dayText(last) + QStringLiteral(" 23:59:59.99")}};
            }),
        month(
            "TOTAL DISCHARGES PER COMPANY", "TotalDischargesPerCompany.rpt",
            [](const MonthValues& v, const QString&, const QString&) {
                // The last day is passed as a date value and not as text, unlike in the other rows
                // of this table, which is why the ready-made texts are ignored.
                return QVariantList{monthOf(v.picked).second, v.site.hospital};
            },
            "Total Discharges Per Company", false),
        month("YEAR-END COMPARATIVE REPORT", "YearEndComparativeReport.rpt", yearEnd, "Year-End Comparative Report",
              false),
        month("YEAR-END COMPARATIVE REPORT CALENDAR YEAR", "YearEndComparativeReport_Calendar.rpt", yearEnd,
              "Year-End Comparative Report Calendar", false),
        month(
            "FISCAL AGING REPORT - BREAKDOWN", "ARSummaryReport.rpt",
            [](const MonthValues& v, const QString&, const QString& e) {
                return QVariantList{v.site.userId, e, QString(), int(v.cutOff), v.site.hospital, v.site.address};
            },
            "FISCAL AGING REPORT - BREAKDOWN", false,
            [](const MonthValues& v) {
                // The procedure takes the date first and the user id second, the opposite of the
                // report's own parameters above.
                return report::LoadProcedure{QStringLiteral("Billing..ORVA_GenerateARSummaryReport"),
                                             {dayText(monthOf(v.picked).second), v.site.userId, int(v.cutOff)}};
            },
            [](const MonthValues& v) {
                // The subreport needs its own parameters: the same first four values as the main
                // report, without the hospital and the address.
                return QList<std::pair<QString, QVariantList>>{
                    {QStringLiteral("Breakdown"),
                     {v.site.userId, dayText(monthOf(v.picked).second), QString(), int(v.cutOff)}}};
            }),
        month("DOC AGING FISCAL SUMMARY", "SummarizedYearEndComparativeReportDoctor.rpt", doctorsAging,
              "Year-End Comparative Report", true),
        month("DOC AGING FISCAL SUMMARY COMPANY", "SummarizedYearEndComparativeReportDoctor_ByCompany.rpt",
              doctorsAging, "Year-End Comparative Report", true),
        month("DOC AGING FISCAL DETAILED", "YearEndComparativeReportDoctor.rpt", doctorsAging,
              "Year-End Comparative Report", true),
    }};

// ---- day ------------------------------------------------------------------------------------

using DayRow = reportkit::ReportRow<DayValues>;

// The single date rows need neither a load procedure nor a condition, so this builder passes on
// just the request and offers it for export at ZIQ.
DayRow day(const char* key, const char* file, std::function<QVariantList(const DayValues&)> params, const char* caption,
           bool tree)
{
    return DayRow(QString::fromLatin1(key), [=](const DayValues& v) {
        return offeredAtZiq(plain(file, params(v), QString::fromLatin1(caption), tree));
    });
}

QVariantList dateAddress(const DayValues& v)
{
    return {dayText(v.date), v.site.address};
}

const reportkit::ReportTable<DayValues> kDayTable{
    QStringLiteral("single date report"),
    {
        day(
            "BREAKDOWN OF DAILY COLLECTION", "BreakdownOfDailyCollection.rpt",
            [](const DayValues& v) {
                // Date and address come first and the collectors after them, seven parameters with
                // the five names from SiteValues::current.
                QVariantList p = dateAddress(v);
                for (const QString& c : v.site.collectors)
                    p << c;
                return p;
            },
            "Breakdown of Daily Collection", false),
        day("PAYMENT SUMMARY REPORT", "PaymentSummaryReport.rpt", dateAddress, "Payment Summary Report", false),
        day("DAILY COLLECTION REPORT", "DailyCollection.rpt", dateAddress, "Daily Collection Report", true),
        day("BREAKDOWN ANALYSIS", "BreakdownAnalysis.rpt", dateAddress, "Breakdown Analysis", false),
        day(
            "QA PART 1", "OrvaQAPart1.rpt", [](const DayValues& v) { return QVariantList{dayText(v.date)}; },
            "QA PART 1", false),
        day(
            "QA PART 2", "OrvaQAPart2.rpt", [](const DayValues& v) { return QVariantList{dayText(v.date)}; },
            "QA PART 2", false),
        day(
            "QA AGING", "QA_SummaryOfAccountAging.rpt",
            [](const DayValues& v) {
                return QVariantList{dayText(v.date), v.site.hospital, v.site.address};
            },
            "QA Aging", false),
    }};

// ---- date range -----------------------------------------------------------------------------

using RangeRow = reportkit::ReportRow<RangeValues>;

// Sets the export rule from its arguments instead of through offeredAtZiq, because some rows of
// this table ask differently or name further sites.
report::Request rangeReport(const char* file, QVariantList params, const char* caption, bool tree, ExportRule rule,
                            QStringList sites)
{
    report::Request r = plain(file, std::move(params), QString::fromLatin1(caption), tree);
    r.exportRule = rule;
    r.exportSites = std::move(sites);
    return r;
}

// The codes do not follow a natural order: Paid gives 0, Posted gives 2, and any other status
// falls through to 1.
QString ydraCode(const RangeValues& v)
{
    return v.status == YdraStatus::Paid     ? QStringLiteral("0")
           : v.status == YdraStatus::Posted ? QStringLiteral("2")
                                            : QStringLiteral("1");
}

// The defaults match what offeredAtZiq sets, so a row names a rule or sites only when it departs
// from them. To give a condition, a row has to spell out both, as the YDRA row by department does.
RangeRow range(const char* key, const char* file, std::function<QVariantList(const RangeValues&)> params,
               const char* caption, bool tree, ExportRule rule = ExportRule::AskReport,
               QStringList sites = {QStringLiteral("ZIQ")}, std::function<bool(const RangeValues&)> when = nullptr)
{
    return RangeRow(
        QString::fromLatin1(key),
        [=](const RangeValues& v) { return rangeReport(file, params(v), caption, tree, rule, sites); }, {},
        std::move(when));
}

QString F(const RangeValues& v)
{
    return dayText(v.from);
}
QString T(const RangeValues& v)
{
    return dayText(v.to);
}
QVariantList fromToHospital(const RangeValues& v)
{
    return {F(v), T(v), v.site.hospital, v.site.address};
}
QVariantList transmittalAging(const RangeValues& v)
{
    // The flag goes out as a 16-bit integer, 1 or 0, where the month table sends a plain int.
    return {F(v), T(v), v.site.hospital, v.site.address, v.site.userName, qint16(v.cutOff ? 1 : 0)};
}
QVariantList ydra(const RangeValues& v)
{
    return {F(v), T(v), ydraCode(v), v.site.hospital, v.site.address};
}

// Like kKQW, this must stand above the table that copies it during initialisation.
const QStringList kZiqYvq{QStringLiteral("ZIQ"), QStringLiteral("YVQ")};

const reportkit::ReportTable<RangeValues> kRangeTable{
    QStringLiteral("date range report"),
    {
        range(
            "QOP REPORT", "DailyOPDChargesBC_QOP.rpt",
            [](const RangeValues& v) {
                // Nine parameters by position: the address is second, the start date seventh and
                // the end date ninth, with a fixed M between the dates. The empty texts hold the
                // other places.
                return QVariantList{QString(), v.site.address, QString(),           QString(), QString(),
                                    QString(), F(v),           QStringLiteral("M"), T(v)};
            },
            "Daily Charges", false),
        range("TRANSMITTED SOA - SUMMARY", "ListOfTransmittedSOA.rpt", fromToHospital, "List of Transmitted SOA",
              false),
        range("TRANSMITTED SOA - DETAILED", "ListOfTransmittedSOADetailed.rpt", fromToHospital,
              "List of Transmitted SOA", false),
        range("TRANSMITTAL AGING", "TransmittalAging.rpt", transmittalAging, "Aging - Transmitted Accounts (Summary)",
              false, ExportRule::AskReport, kZiqYvq),
        range("TRANSMITTAL AGING - DETAILED", "TransmittalAgingDetailed.rpt", transmittalAging,
              "Aging - Transmitted Accounts (Detailed)", false, ExportRule::AskReport, kZiqYvq),
        range("HMO LEDGER", "TransmittedOutstandingBalances.rpt",
              [](const RangeValues& v) {
                  // An empty third parameter pushes the hospital, address and user name one place
                  // back compared with fromToHospital.
                  return QVariantList{F(v), T(v), QString(), v.site.hospital, v.site.address, v.site.userName};
              },
              "HMO LEDGER", true, ExportRule::AskFile, {}),
        range("ALLOCATED HOSPITAL BILL PAYMENTS", "SummaryOfHospitalBillPayments.rpt", fromToHospital, "", false),
        range("ALLOCATED HOSPITAL BILL PAYMENTS - DETAILED", "SummaryOfHospitalBillPaymentsDetailed.rpt",
              fromToHospital, "Summary of Allocated Hospital Bill Payments", false),
        range("PF ALLOCATED PAYMENTS", "DoctorsAllocatedPayment.rpt", fromToHospital, "Summary of Allocated Prof. Fee",
              false, ExportRule::AskFile, {}),
        range("YDRA Report", "YDRAChargesByDepartment.rpt", ydra, "YDRA Charges Report", false, ExportRule::AskReport,
              {QStringLiteral("ZIQ")}, [](const RangeValues& v) { return v.byDepartment; }),
        range("YDRA Report", "YDRACharges.rpt", ydra, "YDRA Charges Report", false),
        range("YDRA Report Ver 2", "YDRACHARGESV1.rpt", ydra, "YDRA Charges Report", false),
        range(
            "Radio Report", "RadiologistPatientList.rpt",
            [](const RangeValues& v) {
                // The radiologist comes before the dates, and the fixed text XR closes the list.
                return QVariantList{v.radiologist, F(v), T(v), QStringLiteral("XR")};
            },
            "Radiologist PatientList", false),
    },
    {RangeValues{}, [] {
         RangeValues v;
         // With byDepartment on, the condition of the first YDRA row holds. No row condition here
         // reads cutOff; it only turns the last parameter of transmittalAging to 1.
         v.byDepartment = v.cutOff = true;
         return v;
     }()}};

}  // namespace

// Hands out a reference to a constant built during static initialisation. Another file's static
// initialiser must not call this or its sister functions, since the table might not exist yet.
const reportkit::ReportTable<IncomeValues>& incomeTable()
{
    return kIncomeTable;
}

const reportkit::ReportTable<PeriodValues, PeriodChoice>& periodTable()
{
    return kPeriodTable;
}

// Narrows a choice made for a whole period to one day, which becomes both start and end. It works
// on a copy, so the same job can be used for day after day; file, caption and closes stay as they
// were.
PeriodChoice dayRequest(const PeriodChoice& job, const PeriodValues& values, const QDate& day)
{
    PeriodChoice c = job;
    const QString d = dayText(day);
    if (job.job == PeriodJob::ProofList) {
        // The proof list needs the day in four places: the report, its two subreports and the load
        // procedure. ADJUSTMENT takes only the dates, while the others also take the user id.
        c.params = {d, d, values.site.userId};
        c.subreports = {{QStringLiteral("SUMMARY"), {d, d, values.site.userId}},
                        {QStringLiteral("ADJUSTMENT"), {d, d}}};
        c.load = report::LoadProcedure{QStringLiteral("Billing..DichargeProoflist_DumpData"),
                                       {d, d, values.site.userId}};
        // Replaces the rule and the ZIQ site that offeredAtZiq put on the row when the choice was
        // made.
        c.exportRule = ExportRule::AskFile;
        c.exportSites = {};
    } else {
        c.params = {d, d};
    }
    return c;
}

const reportkit::ReportTable<MonthValues>& monthTable()
{
    return kMonthTable;
}

// The comparison respects case, so the caller must pass the type in upper case. The text has to
// stay equal to the key of the month row that appends the collectors.
bool monthNeedsCollectors(const QString& upperType)
{
    return upperType == QLatin1String("MONTHLY PERFORMANCE COLLECTION REPORT");
}

const reportkit::ReportTable<DayValues>& dayTable()
{
    return kDayTable;
}

// The same agreement for the single date table: a renamed key there must be renamed here, or the
// collectors would no longer be asked for.
bool dayNeedsCollectors(const QString& upperType)
{
    return upperType == QLatin1String("BREAKDOWN OF DAILY COLLECTION");
}

const reportkit::ReportTable<RangeValues>& rangeTable()
{
    return kRangeTable;
}

}  // namespace additionalreports
