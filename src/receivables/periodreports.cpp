/*
 * Turns the values of four receivable dialogs into report requests, each with a layout file, a
 * caption, ordered parameters and an export rule. Every group pairs its builder functions with
 * report types in one constant table; the unpaid bills are told apart by site and condition
 * instead. The public functions put the type in capitals, ask the table and return its answer. The
 * tables also hold sample values that reach the different layout files. Beside them, presetPeriod
 * proposes the dates for a kind of period and periodFault checks the dates chosen, both by the
 * same codes.
 */
#include "receivables/periodreports.h"

#include "platform/db/dates.h"
#include "startup/globals.h"

namespace receivables {

namespace {

using report::Request;

// All the builders below end here, so each of their requests asks about export. An empty site list
// leaves the offer open to every site, while kZIQ narrows it to one. The parameters keep the order
// given, so a value added in the middle moves all those after it.
Request exported(QString file, QString caption, QVariantList params, bool groupTree, QStringList sites)
{
    Request r;
    r.file = std::move(file);
    r.caption = std::move(caption);
    r.params = std::move(params);
    r.groupTree = groupTree;
    r.exportRule = report::ExportRule::AskReport;
    r.exportSites = std::move(sites);
    return r;
}

const QStringList kZIQ{QStringLiteral("ZIQ")};

// ---- the posted transactions and the refund vouchers ----------------------------------------

Request postedTransactions(const PostedValues& v)
{
    // Of a section such as "W - WARDS" only the first letter, "W", is sent; an empty section stays
    // empty.
    return exported(QStringLiteral("PostedTransactions.rpt"), v.reportType,
                    {db::dateText(v.from), db::dateText(v.to), v.department, v.userId, v.patientType, v.hospitalAddress,
                     v.section.left(1)},
                    false, {});
}

Request refundVouchers(const PostedValues& v)
{
    // The refund type is split in two: "A - Excess of ..." gives "A" from its first letter and
    // "Excess of ..." from what follows the first three characters, trimmed. The list's texts must
    // keep one letter before the dash for this to work.
    return exported(QStringLiteral("RefundVoucherSummary.rpt"), v.reportType,
                    {db::dateText(v.from), db::dateText(v.to), v.userId, v.patientType, v.refundType.left(1),
                     v.refundType.mid(3).trimmed()},
                    false, {});
}

// The keys must be in capitals, because postedReport raises the type before it asks.
const reportkit::ReportTable<PostedValues> kPosted{
    QStringLiteral("posted transactions"),
    {
        {QStringLiteral("LIST OF POSTED TRANSACTIONS"), postedTransactions},
        {QStringLiteral("REFUND VOUCHER"), refundVouchers},
    }};

// ---- the payments and the overall collections -----------------------------------------------

Request paymentSummary(const CollectionValues& v)
{
    // The all-accounts switch goes out as the letter Y or N, and the last value is N whatever was
    // chosen. The confined switches and the period code play no part here.
    return exported(QStringLiteral("PaymentReport.rpt"), QString(),
                    {v.account, v.hospitalAddress, db::dateText(v.beginning), db::dateText(v.ending), v.company.name,
                     v.company.address, v.allAccounts ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("N")},
                    false, kZIQ);
}

// The confined switches choose a file of their own for the detail and the summary.
std::function<Request(const CollectionValues&)> collection(const char* plain, const char* current, const char* previous,
                                                           const char* caption, bool groupTree)
{
    // The lambda keeps copies of the pointers, not of the texts, so the names passed in must
    // outlive the table. String literals do.
    return [=](const CollectionValues& v) {
        // Currently confined is tested first and wins when both switches are set.
        const char* file = v.currentlyConfined ? current : v.previouslyConfined ? previous : plain;
        return exported(QString::fromLatin1(file), QString::fromLatin1(caption),
                        {db::dateText(v.beginning), db::dateText(v.ending), flag(v.withPF), v.hospitalName,
                         v.hospitalAddress, v.periodCode},
                        groupTree, kZIQ);
    };
}

// Sample values with period code "2", the monthly kind, which fits the one-month dates that
// CollectionValues starts with.
CollectionValues confined(bool current, bool previous)
{
    CollectionValues v;
    v.currentlyConfined = current;
    v.previouslyConfined = previous;
    v.periodCode = QStringLiteral("2");
    return v;
}

// The by-year and by-month rows pass one file three times, so the confined switches change nothing
// for them. The three samples reach the plain, the current and the previous file of the other two
// collections.
const reportkit::ReportTable<CollectionValues> kCollections{
    QStringLiteral("payments and collections"),
    {
        {QStringLiteral("PAYMENT SUMMARY REPORT"), paymentSummary},
        {QStringLiteral("OVER ALL COLLECTION REPORT"),
         collection("OverAllCollection.rpt", "OverAllCollection_CurrentConfined.rpt",
                    "OverAllCollection_PreviouslyConfined.rpt", "Over All Collection Detailed Report", true)},
        {QStringLiteral("OVER ALL COLLECTION SUMMARY REPORT"),
         collection("OverAllCollectionSummary.rpt", "OverAllCollectionSummary_CurrentConfined.rpt",
                    "OverAllCollectionSummary_PreviouslyConfinedVer1.rpt", "Over All Collection Summary Report", true)},
        {QStringLiteral("OVER ALL COLLECTION BY YEAR"),
         collection("OverAllCollectionByYear.rpt", "OverAllCollectionByYear.rpt", "OverAllCollectionByYear.rpt", "",
                    false)},
        {QStringLiteral("OVER ALL COLLECTION BY MONTH"),
         collection("OverAllCollectionByMonth.rpt", "OverAllCollectionByMonth.rpt", "OverAllCollectionByMonth.rpt",
                    "Over All Collection Report - By Month", false)},
    },
    {confined(false, false), confined(true, false), confined(false, true)}};

// ---- the unpaid bills of a period -----------------------------------------------------------

// Lists A (eight values: the beginning again last) and B (the first seven).
std::function<Request(const UnpaidPeriodValues&)> unpaidOfAccount(const char* file, bool beginningAgain)
{
    return [=](const UnpaidPeriodValues& v) {
        QVariantList values{db::dateText(v.beginning), db::dateText(v.ending), v.code,
                            v.hospitalAddress,         v.accountName,          v.userName,
                            v.collectionHead};
        // The beginning then stands both first and eighth, which is the only difference between
        // the two lists.
        if (beginningAgain)
            values << db::dateText(v.beginning);
        return exported(QString::fromLatin1(file), QString(), values, false, kZIQ);
    };
}

// Serves the rows for all accounts, so it sends neither a code nor an account name, only the
// period and the address.
std::function<Request(const UnpaidPeriodValues&)> companySummary(const char* file)
{
    return [=](const UnpaidPeriodValues& v) {
        return exported(QString::fromLatin1(file), QStringLiteral("Unpaid Bills by Period"),
                        {db::dateText(v.beginning), db::dateText(v.ending), v.hospitalAddress}, false, kZIQ);
    };
}

// Makes a row's condition: both the scope and the grouping must match exactly, so each scope needs
// one row for each state of the switch.
std::function<bool(const UnpaidPeriodValues&)> when(UnpaidScope scope, bool grouped)
{
    return [=](const UnpaidPeriodValues& v) { return v.scope == scope && v.grouped == grouped; };
}

UnpaidPeriodValues unpaidSample(UnpaidScope scope, bool grouped)
{
    UnpaidPeriodValues v;
    v.scope = scope;
    v.grouped = grouped;
    return v;
}

using UnpaidRow = reportkit::ReportRow<UnpaidPeriodValues>;
// Must stay above kUnpaid, whose rows read it while the table is being built; objects at this
// level are initialised in the order they are written.
const QStringList kKQW{QStringLiteral("KQW")};

// The type is empty in each row, so site and condition alone choose. KQW has rows for a specific
// account ungrouped and for any grouped scope but All; its other cases fall to the rows without a
// site. Those six cover three scopes times two groupings, and unpaidPeriodReport relies on that: a
// new scope needs two more rows here.
const reportkit::ReportTable<UnpaidPeriodValues> kUnpaid{
    QStringLiteral("unpaid bills by period"),
    {
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_byPeriod_KQW.rpt", false), kKQW, when(UnpaidScope::Specific, false)),
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_CompanySummaryConsolidated_ClassKQW.rpt", false), kKQW,
                  [](const UnpaidPeriodValues& v) { return v.grouped && v.scope != UnpaidScope::All; }),
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_byPeriod.rpt", true), {}, when(UnpaidScope::Specific, false)),
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_byPeriodConsolidated.rpt", true), {},
                  when(UnpaidScope::Specific, true)),
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_byPeriod.rpt", false), {}, when(UnpaidScope::BusinessClass, false)),
        UnpaidRow({}, unpaidOfAccount("UnpaidBills_CompanySummaryConsolidated_PerClass.rpt", false), {},
                  when(UnpaidScope::BusinessClass, true)),
        UnpaidRow({}, companySummary("UnpaidBills_CompanySummary.rpt"), {}, when(UnpaidScope::All, false)),
        UnpaidRow({}, companySummary("UnpaidBills_CompanySummaryConsolidated.rpt"), {}, when(UnpaidScope::All, true)),
    },
    {unpaidSample(UnpaidScope::Specific, false), unpaidSample(UnpaidScope::Specific, true),
     unpaidSample(UnpaidScope::BusinessClass, false), unpaidSample(UnpaidScope::BusinessClass, true),
     unpaidSample(UnpaidScope::All, false), unpaidSample(UnpaidScope::All, true)}};

// ---- the daily charges ----------------------------------------------------------------------

Request charges(const ChargesValues& v)
{
    // The site matters only in the new format; in the old one QELT gets the same files as the
    // rest.
    const bool hmo = v.site == QLatin1String("QELT");
    // The class switch picks the half, then the format, then the site. By class in the new format
    // at QELT gives DailyChargesBC_HMO.rpt; the same elsewhere gives
    // DailyOPDChargesBC_Summary.rpt.
    const char* file = v.byClass ? (!v.newFormat ? "DailyOPDChargesBC.rpt"
                                    : hmo        ? "DailyChargesBC_HMO.rpt"
                                                 : "DailyOPDChargesBC_Summary.rpt")
                                 : (!v.newFormat ? "DailyOPDCharges.rpt"
                                    : hmo        ? "DailyCharges_HMO.rpt"
                                                 : "DailyOPDCharges_Summary.rpt");
    // All six files receive the same ten values, so the account and the class code both go out
    // whichever way the charges are listed.
    return exported(QString::fromLatin1(file), QStringLiteral("Daily Charges"),
                    {v.account, v.hospitalAddress, v.company.name, v.company.address, v.signatoryName, v.signatoryTitle,
                     db::dateText(v.beginning), db::dateText(v.ending), v.patientType, v.classCode},
                    true, kZIQ);
}

// The caption is the type as the opener wrote it, not the capitals used for the lookup.
Request outPatientAccounts(const ChargesValues& v)
{
    return exported(QStringLiteral("OPDAccountStatus.rpt"), v.reportType,
                    {db::dateText(v.beginning), db::dateText(v.ending), v.hospitalAddress, v.account}, true, kZIQ);
}

// Goes by class alone: the account is not sent, even if the values hold one.
Request classDetail(const ChargesValues& v)
{
    return exported(QStringLiteral("AccountReceivableReportDetail.rpt"), v.reportType,
                    {db::dateText(v.beginning), db::dateText(v.ending), v.hospitalName, v.hospitalAddress, v.classCode},
                    true, kZIQ);
}

ChargesValues chargesSample(const char* site, bool byClass, bool newFormat)
{
    ChargesValues v;
    v.site = QString::fromLatin1(site);
    v.byClass = byClass;
    v.newFormat = newFormat;
    return v;
}

// Six samples for the six files of the daily charges: two formats times two listings without the
// site, and QELT twice in the new format, the only one where it counts.
const reportkit::ReportTable<ChargesValues> kCharges{
    QStringLiteral("daily charges"),
    {
        {QStringLiteral("CHARGES"), charges},
        {QStringLiteral("OUT-PATIENT ACCOUNT STATUS"), outPatientAccounts},
        {QStringLiteral("ACCOUNT RECEIVABLE REPORT - DETAILED"), classDetail},
    },
    {chargesSample("", false, false), chargesSample("", false, true), chargesSample("", true, false),
     chargesSample("", true, true), chargesSample("QELT", false, true), chargesSample("QELT", true, true)}};

}  // namespace

// Asks for a connection on each call and makes one lookup. The officer is passed on as accountInfo
// returns it, already in capitals.
AccountInfo accountInCapitals(const QString& code)
{
    db::Connection connection = ModORVA::LoginConnection();
    const AccountInfo info = accountInfo(connection, code);
    return {info.name.toUpper(), info.address.toUpper(), info.officer};
}

const reportkit::ReportTable<PostedValues>& postedTable()
{
    return kPosted;
}

// The site is left empty because neither row of this table names one.
std::optional<report::Request> postedReport(const PostedValues& values)
{
    return kPosted.request(values.reportType.toUpper(), QString(), values);
}

bool isRefundVoucherSummary(const QString& reportType)
{
    return reportType.toUpper() == QLatin1String("REFUND VOUCHER");
}

std::optional<std::pair<QDate, QDate>> presetPeriod(const QString& code, const QDate& today, const QDate& programDate)
{
    // Month and year are both compared, so the same month of another year does not count.
    const bool sameMonth = programDate.month() == today.month() && programDate.year() == today.year();
    std::pair<QDate, QDate> period;
    // Kind "5" presets the same dates as the yearly "1". With today 10 March 2025 and a program
    // date in March, the year runs from 1 January to 10 March; with a program date of 2 April it
    // first runs to 31 December and is then cut back to 2 April.
    if (code == QLatin1String("1") || code == QLatin1String("5"))
        period = {QDate(today.year(), 1, 1), sameMonth ? today : QDate(today.year(), 12, 31)};
    else if (code == QLatin1String("2"))
        period = {QDate(today.year(), today.month(), 1), sameMonth ? today : monthOf(today).second};
    else if (code == QLatin1String("3"))
        period = {today.addDays(-6), today};
    else if (code == QLatin1String("4"))
        period = {today, today};
    else
        return std::nullopt;
    // The pickers take no day after the program's date.
    period.first = std::min(period.first, programDate);
    // Both ends are capped, so the start cannot pass the end. With today 10 March and a program
    // date of 20 February, the monthly period shrinks to 20 February alone.
    period.second = std::min(period.second, programDate);
    return period;
}

// Gives the first fault found. Kind "5" and unknown codes are checked only for the order of the
// dates.
QString periodFault(const QString& code, const QDate& start, const QDate& end, const QDate& today)
{
    if (start > end)
        return QStringLiteral("Start Date should not be greater than End date.");
    if (code == QLatin1String("1")) {
        if (start.month() != 1 || start.day() != 1)
            return QStringLiteral("Start Date should be the beginning of the year (Ex. 01/01/2003).");
        // Within today's year the end may be any day. On 10 May 2025 a period from 1 January to 10
        // May 2025 passes, but 1 January to 10 May 2024 is refused.
        if ((end.month() != 12 || end.day() != 31) && end.year() != today.year())
            return QStringLiteral("End Date should be the last date of the year (Ex. 12/31/2003).");
        // Still needed after the two checks above: 1 January 2023 to 31 December 2024 passes both
        // of them.
        if (start.year() != end.year())
            return QStringLiteral("Start Date and End Date should be of the same year.");
    } else if (code == QLatin1String("2")) {
        // A month is a month of one year: March of one year to March of the next is not one.
        if (start.month() != end.month() || start.year() != end.year())
            return QStringLiteral("Start Date and End Date should be of the same month.");
        if (start.day() != 1)
            return QStringLiteral("Start Date should be the first day of the month.");
        // The running month may end on any day, while an earlier one must be complete. The length
        // comes from the date itself, so February 2024 has to end on the 29th.
        const bool currentMonth = end.month() == today.month() && end.year() == today.year();
        if (end.day() != end.daysInMonth() && !currentMonth)
            return QStringLiteral("End Date should be last day of the month.");
    } else if (code == QLatin1String("3")) {
        // The difference leaves out the first day: 1 to 7 January is 6 and passes, 1 to 8 January
        // is 7 and is refused. Shorter periods pass too.
        if (start.daysTo(end) > 6)
            return QStringLiteral("Date difference should not be greater than 7 days.");
    } else if (code == QLatin1String("4")) {
        if (start != end)
            return QStringLiteral("Start Date and End Date should be of the same day.");
    }
    return QString();
}

const reportkit::ReportTable<CollectionValues>& collectionTable()
{
    return kCollections;
}

std::optional<report::Request> collectionReport(const CollectionValues& values)
{
    return kCollections.request(values.reportType.toUpper(), values.site, values);
}

// Goes by the beginning of the type, so any new type that starts with these words is treated as an
// overall collection as well.
bool isOverallCollection(const QString& reportType)
{
    return reportType.toUpper().startsWith(QLatin1String("OVER ALL COLLECTION"));
}

const reportkit::ReportTable<UnpaidPeriodValues>& unpaidPeriodTable()
{
    return kUnpaid;
}

// The result is dereferenced unchecked, which holds only while kUnpaid has a row for each scope
// and grouping.
report::Request unpaidPeriodReport(const UnpaidPeriodValues& values)
{
    // Every scope and switch has its row.
    return *kUnpaid.request(QString(), values.site, values);
}

const reportkit::ReportTable<ChargesValues>& chargesTable()
{
    return kCharges;
}

std::optional<report::Request> chargesReport(const ChargesValues& values)
{
    return kCharges.request(values.reportType.toUpper(), values.site, values);
}

}  // namespace receivables
