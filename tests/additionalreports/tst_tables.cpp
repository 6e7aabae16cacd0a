/*
 * Asks the period, income, month, day and range tables for a report by type and site code, and
 * compares the file, values, caption and export settings that come back. Each test fills a values
 * struct from the same fixed dates and made-up site, so the slots share no changing state and can
 * run in any order. Where a slot has a partner ending in _data, Qt Test runs it once per row of
 * that partner, and QFETCH and QTEST read the row's columns by name. The remaining slots check the
 * date, year and amount helpers and the hub menu entries directly.
 */
#include <QTest>

#include "additionalreports/hubmenu.h"
#include "additionalreports/reporttables.h"
#include "testregistry.h"

using namespace additionalreports;

// The test columns of these types travel through Qt's metatype system. The macro has to stand
// outside any namespace, hence the full names.
Q_DECLARE_METATYPE(report::ExportRule)
Q_DECLARE_METATYPE(additionalreports::PeriodJob)

namespace {

// The period spans a month end, so start and end differ in month as well as day and a swap shows
// at once. It covers three days, with 1 February in the middle for the per-day test.
const QDate kStart(2026, 1, 31);
const QDate kEnd(2026, 2, 2);

// Gives each field its own text, so a table that sends the wrong field, or two in the wrong order,
// fails the comparison.
SiteValues site()
{
    SiteValues s;
    s.hospital = QStringLiteral("LAKESIDE");
    s.address = QStringLiteral("DEMO CITY");
    s.tin = QStringLiteral("TIN");
    s.contact = QStringLiteral("CONTACT");
    s.financeOfficer = QStringLiteral("OFFICER");
    s.userId = QStringLiteral("1002");
    s.userName = QStringLiteral("CLERK");
    // Five slots, of which the last two are null strings. monthRows expects all five to be sent,
    // the unused ones as empty values.
    s.collectors = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString(), QString()};
    return s;
}

// Flattens report values to text for comparison with a QStringList. A value held as a QDate gets
// an "@" at the end: the date 10 February 2026 becomes "02/10/2026@", while the same day sent as a
// string stays "02/10/2026". Without the mark a change from string to date would pass unseen.
// Other types are compared by their text alone, and a null string equals an empty one.
QStringList texts(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("MM/dd/yyyy")) + "@"
                                                      : v.toString());
    return out;
}

}  // namespace

// What each dialog prints for a report type, a site and its options: the layout, its values in
// order, the caption, the group tree, the export and whether the window goes; and the dates the
// dialogs work out.
class TstHubTables : public QObject {
    Q_OBJECT

private slots:
    void periodRows_data()
    {
        // The type and site columns are what the lookup receives. The site column is a site code
        // and has nothing to do with the texts from site(). The options column holds words that
        // periodRows searches for to set its flags.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<PeriodJob>("job");
        // The period as the tables should send it. There is no "@", so these dates must arrive as
        // strings, not as QDate values.
        const QString s = QStringLiteral("01/31/2026"), e = QStringLiteral("02/02/2026");
        QTest::newRow("schedule of collection") << "Schedule of Collection"
                                                << ""
                                                << ""
                                                << "ScheduleOfCollection.rpt" << QStringList{s, e, "DEMO CITY"}
                                                << "Schedule of Collection" << false << false << PeriodJob::Report;
        // The empty string sits between start and end and has to stay: dropping it would move the
        // end date into second place.
        QTest::newRow("senior, an empty second value")
            << "SENIOR DISCOUNT REPORT"
            << ""
            << ""
            << "SeniorCitizenRptAccount.rpt" << QStringList{s, "", e} << "Senior Citizen Discount Report" << false
            << false << PeriodJob::Report;
        // In the three rows for this type the fifth value follows the scope: the company code,
        // PERSONAL, or empty when no scope is chosen. The sixth is 0 for the company and 1 in the
        // other two.
        QTest::newRow("summary AR, company 123")
            << "Summary Report - Accounts Receivable"
            << ""
            << "company"
            << "AccountsReceivable.rpt" << QStringList{s, e, "DEMO CITY", "", "123", "0"}
            << "Summary Report - Accounts Receivable" << true << false << PeriodJob::Report;
        // The withProf word switches the layout to the _WithPF file, while the number and order of
        // the values stay the same.
        QTest::newRow("summary AR, personal, with fees")
            << "Summary Report - Accounts Receivable"
            << ""
            << "personal withProf"
            << "AccountsReceivable_WithPF.rpt" << QStringList{s, e, "DEMO CITY", "", "PERSONAL", "1"}
            << "Summary Report - Accounts Receivable" << true << false << PeriodJob::Report;
        QTest::newRow("summary AR, no scope is ALL")
            << "Summary Report - Accounts Receivable"
            << ""
            << ""
            << "AccountsReceivable.rpt" << QStringList{s, e, "DEMO CITY", "", "", "1"}
            << "Summary Report - Accounts Receivable" << true << false << PeriodJob::Report;
        // Pairs with the next row: the type and values are equal and the site code alone changes
        // the file.
        QTest::newRow("schedule by year at KQW")
            << "Schedule - By Year"
            << "KQW"
            << ""
            << "ReceivableSchedule_KQW.rpt" << QStringList{s, e, "LAKESIDE", "DEMO CITY"}
            << "Schedule of Accounts Receivable - By Year" << false << false << PeriodJob::Report;
        QTest::newRow("schedule by year elsewhere")
            << "Schedule - By Year"
            << "ZIQ"
            << ""
            << "ReceivableSchedule.rpt" << QStringList{s, e, "LAKESIDE", "DEMO CITY"}
            << "Schedule of Accounts Receivable - By Year" << false << false << PeriodJob::Report;
        // The options are empty, so the cutOff flag is false, yet the cut-off date is still sent.
        // This row depends on the date 01/15/2026, not on the flag.
        QTest::newRow("per patient with cut-off")
            << "SCHEDULE - PER PATIENT"
            << ""
            << ""
            << "ReceivableSchedule_Patient.rpt" << QStringList{s, e, "01/15/2026", "1002", "LAKESIDE", "DEMO CITY"}
            << "Schedule of Accounts Receivable - Per Patient" << true << false << PeriodJob::Report;
        // The amount word makes the test type "5,000.00", and the report must get "5000", without
        // the grouping comma or the decimals.
        QTest::newRow("personal 5,000 up reads the amount whole")
            << "Personal Accounts ( 5,000.00 Up)"
            << ""
            << "amount"
            << "MonthlyPersonalAccounts5TUp.rpt" << QStringList{s, e, "DEMO CITY", "5000"}
            << "Individual Accounts With Balances" << false << false << PeriodJob::Report;
        // Both leading values come from the end date, 02/02/2026, the second with the last moment
        // of the day added. The start date is not sent at all.
        QTest::newRow("aging, the end twice")
            << "Aging Report"
            << ""
            << ""
            << "SummaryOfAccountsAgingDetails.rpt" << QStringList{e, e + " 23:59:59.99", "", "LAKESIDE", "DEMO CITY"}
            << "Aging Report" << true << false << PeriodJob::Report;
        // The summary word turns the detailed flag off and so selects the summary layout. Start
        // and end go as strings here, but the footer goes as a real date, which the "@" marks.
        QTest::newRow("ZIQ rentals, the footer a date")
            << "ZIQ Rentals"
            << "ZIQ"
            << "summary"
            << "OPDSOA_AssessSummaryRentals.rpt"
            << QStringList{"DEMO CITY", "TIN", "CONTACT", s, e, "LAKESIDE", "02/10/2026@"} << "ZIQ Rentals" << true
            << false << PeriodJob::Report;
        // This row and the next are the two that expect the window to close. One has no group tree
        // and the other has one, so the two flags are checked apart from each other.
        QTest::newRow("census closes") << "Monthly Census"
                                       << "RUQ"
                                       << ""
                                       << "MonthlyCensus.rpt" << QStringList{s, e, "DEMO CITY"} << "Monthly Census"
                                       << false << true << PeriodJob::Report;
        QTest::newRow("unallocated collections close")
            << "Unallocated Collections"
            << ""
            << ""
            << "UnallocatedPayments.rpt" << QStringList{s, e} << "List of Unallocated Payments" << true << true
            << PeriodJob::Report;
        // For a per-day job the table still answers with the whole period. Narrowing it to a
        // single day is left to dayRequest, which dayOfAPerDayJob checks.
        QTest::newRow("discharges per day, cut-off") << "Receivable Discharges"
                                                     << ""
                                                     << "cutOff"
                                                     << "ReceivableDischarges_CutOff.rpt" << QStringList{s, e}
                                                     << "Receivable Discharges" << false << false << PeriodJob::PerDay;
        // The lookup gets the upper-case type, but the caption is expected in lower case, so it
        // has to be taken from reportType as the user gave it.
        QTest::newRow("discharges in lower case find their row")
            << "receivable discharges"
            << ""
            << ""
            << "ReceivableDischarges.rpt" << QStringList{s, e} << "receivable discharges" << false << false
            << PeriodJob::PerDay;
        QTest::newRow("proof list") << "Receivable Discharges - ZIQ"
                                    << "ZIQ"
                                    << ""
                                    << "ReceivableDischarges_ZIQProoflist.rpt" << QStringList{s, e, "1002"}
                                    << "Receivable Discharges - ZIQ" << false << false << PeriodJob::ProofList;
        // The caption here is unlike the type, so it cannot be derived from the type and must be
        // set in the row.
        QTest::newRow("posted referrals share a caption")
            << "POSTED TRANSACTION SUMMARY"
            << "JYX"
            << ""
            << "DoctorsPostedReferralSummary.rpt" << QStringList{s, e, "LAKESIDE", "DEMO CITY"}
            << "Doctors Referral Discount Detailed Report" << true << false << PeriodJob::Report;
    }
    void periodRows()
    {
        QFETCH(QString, type);
        QFETCH(QString, site);
        QFETCH(QString, options);
        PeriodValues v;
        v.reportType = type;
        v.start = kStart;
        v.end = kEnd;
        // Both dates are set for every row, whether or not its report uses them, so a table that
        // sends one by mistake shows up as an extra value.
        v.cutoff = QDate(2026, 1, 15);
        v.footer = QDate(2026, 2, 10);
        // The leading :: is needed because the fetched local variable named site hides the
        // function.
        v.site = ::site();
        // The words are found by a case-sensitive substring search, so their order and separators
        // in the column don't matter. Detailed works the other way round: it is on unless
        // "summary" appears.
        v.cutOff = options.contains("cutOff");
        v.withProf = options.contains("withProf");
        v.detailed = !options.contains("summary");
        // Company is tested first and would win if a row named both scopes.
        v.scope = options.contains("company")    ? Scope::Company
                  : options.contains("personal") ? Scope::Personal
                                                 : Scope::None;
        v.companyCode = QStringLiteral("123");
        v.amount = options.contains("amount") ? QStringLiteral("5,000.00") : QStringLiteral("5000.00");
        // The type is put in upper case for the lookup, while v.reportType keeps its spelling. If
        // no row matches, QVERIFY leaves the function before the empty optional is read.
        const std::optional<PeriodChoice> c = periodTable().request(type.toUpper(), site, v);
        QVERIFY(c);
        QTEST(c->file, "file");
        QTEST(texts(c->params), "params");
        QTEST(c->caption, "caption");
        QTEST(c->groupTree, "tree");
        QTEST(c->closes, "closes");
        QTEST(c->job, "job");
        // Not columns, because the answer is the same for every row: the export is tied to site
        // ZIQ even when the lookup was made for another site.
        QCOMPARE(c->exportRule, report::ExportRule::AskReport);
        QCOMPARE(c->exportSites, QStringList{"ZIQ"});
    }

    // The per-patient schedules have the server prepare the period first.
    void perPatientSchedulesArePreparedFirst()
    {
        // reportType stays empty, since the row is found by the type passed to request and neither
        // expected result contains it.
        PeriodValues v;
        v.start = kStart;
        v.end = kEnd;
        v.cutoff = QDate(2026, 1, 15);
        v.site = site();
        // QCOMPARE is case-sensitive, so the differing spellings BILLING and Billing are part of
        // what is checked.
        for (const auto& [type, procedure] :
             {std::pair("SCHEDULE - PER PATIENT", "BILLING..sp_ORVA_Load_ReceivableSchedule_Cutoff_Current"),
              std::pair("SCHEDULE - PER PATIENT DISC",
                        "Billing..sp_ORVA_Load_ReceivableSchedule_Cutoff_CurrentDischarged")}) {
            const auto c = periodTable().request(QString::fromLatin1(type), QString(), v);
            QVERIFY(c && c->load);
            QCOMPARE(c->load->name, QString::fromLatin1(procedure));
            // The procedure gets the period, the cut-off date and the user id, with the dates as
            // strings. These are the same four values, in the same order, that open the
            // per-patient report's own list.
            QCOMPARE(texts(c->load->args), (QStringList{"01/31/2026", "02/02/2026", "01/15/2026", "1002"}));
        }
    }

    // Each day of the proof list gathers that day first, fills its two subreports and is offered
    // as a file at every site; the plain discharges offer the report at ZIQ.
    void dayOfAPerDayJob()
    {
        PeriodValues v;
        v.start = kStart;
        v.end = kEnd;
        v.site = site();
        // The values still hold 31 January to 2 February. For the day 1 February the result must
        // carry that day as both start and end, in the report, the load and the subreports.
        const PeriodChoice proof = dayRequest(*periodTable().request("RECEIVABLE DISCHARGES - ZIQ", "ZIQ", v), v,
                                              QDate(2026, 2, 1));
        QCOMPARE(texts(proof.params), (QStringList{"02/01/2026", "02/01/2026", "1002"}));
        QCOMPARE(proof.load->name, QStringLiteral("Billing..DichargeProoflist_DumpData"));
        QCOMPARE(texts(proof.load->args), (QStringList{"02/01/2026", "02/01/2026", "1002"}));
        // Checked before the indexed reads below, because a failed comparison ends the test and so
        // keeps them from running past the list.
        QCOMPARE(proof.subreports.size(), 2);
        QCOMPARE(proof.subreports[0].first, QStringLiteral("SUMMARY"));
        // The second subreport takes the two dates without the user id that the main report gets.
        QCOMPARE(texts(proof.subreports[1].second), (QStringList{"02/01/2026", "02/01/2026"}));
        QCOMPARE(proof.exportRule, report::ExportRule::AskFile);
        QVERIFY(proof.exportSites.isEmpty());
        // The counterpart to the proof list: narrowing to a day must not add a load step, and the
        // export site ZIQ must survive it.
        const PeriodChoice plain = dayRequest(*periodTable().request("RECEIVABLE DISCHARGES", "", v), v,
                                              QDate(2026, 2, 1));
        QCOMPARE(texts(plain.params), (QStringList{"02/01/2026", "02/01/2026"}));
        QVERIFY(!plain.load);
        QCOMPARE(plain.exportSites, QStringList{"ZIQ"});
    }

    void dayCursor_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QList<QDate>>("days");
        // Both ends of the range count, so equal dates give one day, not none.
        QTest::newRow("one day") << QDate(2026, 3, 4) << QDate(2026, 3, 4) << QList<QDate>{QDate(2026, 3, 4)};
        // A reversed range gives an empty list; the dates are not swapped.
        QTest::newRow("start after end") << QDate(2026, 3, 5) << QDate(2026, 3, 4) << QList<QDate>{};
        QTest::newRow("across a month end")
            << QDate(2026, 1, 31) << QDate(2026, 2, 1) << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 1)};
        QTest::newRow("across a leap day and a year end")
            << QDate(2027, 12, 31) << QDate(2028, 1, 1) << QList<QDate>{QDate(2027, 12, 31), QDate(2028, 1, 1)};
        // 2028 is a leap year, so the step from 28 February must stop at the 29th before reaching
        // 1 March: three days in all.
        QTest::newRow("the 29th of February")
            << QDate(2028, 2, 28) << QDate(2028, 3, 1)
            << QList<QDate>{QDate(2028, 2, 28), QDate(2028, 2, 29), QDate(2028, 3, 1)};
    }
    void dayCursor()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QTEST(daysOf(start, end), "days");
    }

    void incomeRows_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tree");
        const QString s = QStringLiteral("01/31/2026"), e = QStringLiteral("02/02/2026");
        // The selector is a number held as text, and the numbers have gaps. Selectors 1 and 2 show
        // no group tree, the other rows do.
        QTest::newRow("1") << "1"
                           << "IncomeAll_Inpatient.rpt" << QStringList{s, e} << "Income Report" << false;
        QTest::newRow("2") << "2"
                           << "IncomeAll_Inpatient_Summary.rpt" << QStringList{s, e} << "Income Report" << false;
        QTest::newRow("3") << "3"
                           << "IncomeAll_Outpatient_Summary.rpt" << QStringList{s, e} << "Income Report" << true;
        // This row and selector 9 add the code, 1003, after the dates. The other selectors must
        // leave it out although the test sets it each time.
        QTest::newRow("4") << "4"
                           << "IncomeAll_patient_Summary.rpt" << QStringList{s, e, "1003"} << "Income Report" << true;
        QTest::newRow("7") << "7"
                           << "CompanyRebate_Summary.rpt" << QStringList{s, e} << "Company Rebate Report" << true;
        QTest::newRow("9") << "9"
                           << "CompanyPaymentBreakdwon_Summary.rpt" << QStringList{s, e, "1003", "DEMO CITY"}
                           << "Company Payment Per Or" << true;
    }
    void incomeRows()
    {
        QFETCH(QString, selector);
        IncomeValues v;
        // The selector goes in twice, as a field of the values and as the lookup key, and both
        // must agree.
        v.selector = selector;
        v.start = kStart;
        v.end = kEnd;
        v.code = QStringLiteral("1003");
        v.site = site();
        const auto r = incomeTable().request(selector, QString(), v);
        QVERIFY(r);
        QTEST(r->file, "file");
        QTEST(texts(r->params), "params");
        QTEST(r->caption, "caption");
        QTEST(r->groupTree, "tree");
        // In contrast to the period reports, none of these rows offers an export.
        QCOMPARE(r->exportRule, report::ExportRule::None);
    }

    void periodChecks_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("refused");
        // A fixed day keeps the results independent of the clock. It must equal the date
        // periodChecks passes as today, or "ends tomorrow" would no longer mean one day too late.
        const QDate today(2026, 6, 10);
        QTest::newRow("today to today") << today << today << false;
        // Runs from 5 to 11 June against a today of 10 June: the order is right, but the end lies
        // in the future.
        QTest::newRow("ends tomorrow") << today.addDays(-5) << today.addDays(1) << true;
        // Runs from 9 back to 8 June. Both days are past, so the reversed order alone must cause
        // the refusal.
        QTest::newRow("start a day after the end") << today.addDays(-1) << today.addDays(-2) << true;
        // Month 12 to month 1 is accepted because the year counts too; comparing months alone
        // would refuse it.
        QTest::newRow("across a year end") << QDate(2025, 12, 1) << QDate(2026, 1, 31) << false;
    }
    void periodChecks()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QTEST(incomePeriodRefused(start, end, QDate(2026, 6, 10)), "refused");
    }

    void monthEnds_data()
    {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Any day of the month must give the same pair, its first and last day. 2024 is a leap
        // year, so February ends on the 29th.
        QTest::newRow("leap February") << QDate(2024, 2, 15) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("its first day") << QDate(2024, 2, 1) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // The last day of the year must stay in its own year and month and not roll over into
        // January.
        QTest::newRow("December") << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("June") << QDate(2024, 6, 15) << QDate(2024, 6, 1) << QDate(2024, 6, 30);
        QTest::newRow("May") << QDate(2024, 5, 14) << QDate(2024, 5, 1) << QDate(2024, 5, 31);
    }
    void monthEnds()
    {
        QFETCH(QDate, picked);
        QTEST(monthOf(picked).first, "first");
        QTEST(monthOf(picked).second, "last");
    }

    void monthRows()
    {
        MonthValues v;
        // A day in mid-month, so that the expected 1 and 30 June have to be worked out and cannot
        // be the picked date passed through.
        v.picked = QDate(2024, 6, 15);
        v.cutOff = true;
        v.site = site();
        // Any letter case finds the row; the total discharges get the month's end as a date.
        const auto total = monthTable().request(QStringLiteral("TOTAL DISCHARGES PER COMPANY"), QString(), v);
        QVERIFY(total);
        QCOMPARE(total->params.value(0).toDate(), QDate(2024, 6, 30));
        // toDate also converts a suitable string, so the line above would pass for text as well.
        // The type check proves that a real date was stored.
        QCOMPARE(total->params.value(0).metaType().id(), QMetaType::QDate);
        // The fiscal breakdown sends the cut-off three times, the same each time.
        const auto fiscal = monthTable().request(QStringLiteral("FISCAL AGING REPORT - BREAKDOWN"), QString(), v);
        QVERIFY(fiscal && fiscal->load);
        // The 1 is the cut-off flag set above. Date and user come in this order for the load, but
        // the other way round in the report and its subreport.
        QCOMPARE(texts(fiscal->load->args), (QStringList{"06/30/2024", "1002", "1"}));
        QCOMPARE(texts(fiscal->params), (QStringList{"1002", "06/30/2024", "", "1", "LAKESIDE", "DEMO CITY"}));
        QCOMPARE(fiscal->subreports.value(0).first, QStringLiteral("Breakdown"));
        // The subreport repeats the first four values of the main report, including the empty
        // third one, and leaves out the hospital and address.
        QCOMPARE(texts(fiscal->subreports.value(0).second), (QStringList{"1002", "06/30/2024", "", "1"}));
        const auto comparative = monthTable().request(QStringLiteral("COMPARATIVE CREDIT AND COLLECTION REPORT"),
                                                      QString(), v);
        // The end carries the last moment of the day here, while the collectors' report below gets
        // the bare date. The two forms are not interchangeable.
        QCOMPARE(texts(comparative->params), (QStringList{"06/01/2024", "06/30/2024 23:59:59.99"}));
        QCOMPARE(comparative->load->name, QStringLiteral("BILLING..sp_Orva_Load_CreditAndCollectionComparative"));
        const auto collectors = monthTable().request(QStringLiteral("MONTHLY PERFORMANCE COLLECTION REPORT"), QString(),
                                                     v);
        // Empty collector slots are sent as empty values, so the list keeps its eight places
        // however many names are filled in.
        QCOMPARE(texts(collectors->params),
                 (QStringList{"06/01/2024", "06/30/2024", "DEMO CITY", "A", "B", "C", "", ""}));
        QVERIFY(monthNeedsCollectors(QStringLiteral("MONTHLY PERFORMANCE COLLECTION REPORT")));
    }

    void dayRows()
    {
        DayValues v;
        v.date = QDate(2026, 3, 2);
        v.site = site();
        const auto daily = dayTable().request(QStringLiteral("DAILY COLLECTION REPORT"), QString(), v);
        QVERIFY(daily && daily->groupTree);
        QCOMPARE(texts(daily->params), (QStringList{"03/02/2026", "DEMO CITY"}));
        const auto breakdown = dayTable().request(QStringLiteral("BREAKDOWN OF DAILY COLLECTION"), QString(), v);
        QVERIFY(!breakdown->groupTree);
        QCOMPARE(breakdown->params.size(), 7);
        // A type without a row gives an empty optional. This one must have no row in the day
        // table.
        QVERIFY(!dayTable().request(QLatin1String(kAssessRentals), QString(), v));
    }

    void rangeRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<report::ExportRule>("rule");
        QTest::addColumn<QStringList>("sites");
        const QString f = QStringLiteral("01/31/2026"), t = QStringLiteral("02/02/2026");
        // The cut-off flag arrives as the last value, 1. This is the one row here whose export is
        // tied to two sites.
        QTest::newRow("transmittal aging with cut-off")
            << "TRANSMITTAL AGING"
            << "cutOff"
            << "TransmittalAging.rpt" << QStringList{f, t, "LAKESIDE", "DEMO CITY", "CLERK", "1"}
            << report::ExportRule::AskReport << QStringList{"ZIQ", "YVQ"};
        // The file rule goes with an empty site list, which here stands for no restriction, not
        // for no site.
        QTest::newRow("HMO ledger asks for a file everywhere")
            << "HMO LEDGER"
            << ""
            << "TransmittedOutstandingBalances.rpt" << QStringList{f, t, "", "LAKESIDE", "DEMO CITY", "CLERK"}
            << report::ExportRule::AskFile << QStringList{};
        // Two options act separately: "department" picks the layout and "posted" the status value
        // 2. The next row has neither word and gets the general layout with 1 for unpaid.
        QTest::newRow("YDRA by department, posted")
            << "YDRA Report"
            << "department posted"
            << "YDRAChargesByDepartment.rpt" << QStringList{f, t, "2", "LAKESIDE", "DEMO CITY"}
            << report::ExportRule::AskReport << QStringList{"ZIQ"};
        QTest::newRow("YDRA unpaid") << "YDRA Report"
                                     << "unpaid"
                                     << "YDRACharges.rpt" << QStringList{f, t, "1", "LAKESIDE", "DEMO CITY"}
                                     << report::ExportRule::AskReport << QStringList{"ZIQ"};
        // The radiologist code comes before the dates. The test sets C-1 but not XR, so XR has to
        // come from the table or from a default in the values.
        QTest::newRow("radiologist") << "Radio Report"
                                     << ""
                                     << "RadiologistPatientList.rpt" << QStringList{"C-1", f, t, "XR"}
                                     << report::ExportRule::AskReport << QStringList{"ZIQ"};
    }
    void rangeRows()
    {
        QFETCH(QString, type);
        QFETCH(QString, options);
        RangeValues v;
        v.from = kStart;
        v.to = kEnd;
        v.cutOff = options.contains("cutOff");
        v.byDepartment = options.contains("department");
        // Options with neither word mean Paid, so a row that leaves the status out is still given
        // one.
        v.status = options.contains("posted")   ? YdraStatus::Posted
                   : options.contains("unpaid") ? YdraStatus::Unpaid
                                                : YdraStatus::Paid;
        v.radiologist = QStringLiteral("C-1");
        v.site = site();
        // The type is passed just as written, without the upper-casing that periodRows does,
        // because this table tells letter cases apart.
        const auto r = rangeTable().request(type, QString(), v);
        QVERIFY(r);
        QTEST(r->file, "file");
        QTEST(texts(r->params), "params");
        QTEST(r->exportRule, "rule");
        QTEST(r->exportSites, "sites");
    }

    // The date-range dialog compares its report type exactly: another letter case hands the
    // dates back instead.
    void rangeTypesCompareExactly()
    {
        // Default values are enough: finding the row depends on the type, and missing dates don't
        // prevent it.
        QVERIFY(rangeTable().request(QStringLiteral("HMO LEDGER"), QString(), {}));
        QVERIFY(!rangeTable().request(QStringLiteral("Hmo Ledger"), QString(), {}));
        QVERIFY(!rangeTable().request(QString(), QString(), {}));
    }

    void quarters_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("quarter");
        // February lies in the first quarter, so the one before is the fourth of 2024 and the year
        // must step back with it.
        QTest::newRow("February") << QDate(2025, 2, 15) << 2024 << 4;
        // May is in the second quarter, which gives the first of the same year; December, in the
        // fourth, gives the third.
        QTest::newRow("May") << QDate(2025, 5, 10) << 2025 << 1;
        QTest::newRow("December") << QDate(2025, 12, 31) << 2025 << 3;
    }
    void quarters()
    {
        QFETCH(QDate, today);
        QTEST(previousQuarter(today).first, "year");
        QTEST(previousQuarter(today).second, "quarter");
    }

    void years_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four digits") << "2025" << true;
        // Blanks at either end are tolerated, but what remains must be the four digits alone:
        // "2025 10:00" is refused although it begins with a valid year.
        QTest::newRow("blanks around") << " 2025 " << true;
        QTest::newRow("two digits") << "25" << false;
        QTest::newRow("letters") << "ABCD" << false;
        QTest::newRow("with a time") << "2025 10:00" << false;
        QTest::newRow("empty") << "" << false;
    }
    void years()
    {
        QFETCH(QString, typed);
        QTEST(yearValid(typed), "valid");
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::newRow("design text") << "5000.00" << 5000.0;
        // The grouping comma is dropped before the number is read, so both spellings give 5000.
        QTest::newRow("grouped") << "5,000.00" << 5000.0;
        // Empty or unreadable text counts as 0 and raises no error, so a caller can't tell it from
        // a typed zero.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "ABC" << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QTEST(amountOf(typed), "amount");
    }

    void hubSites_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("hidden");
        // The lists are compared in order, so hiddenAtSite must return the names in this sequence
        // as well as the right set. The bare "mnu" is an entry of its own and is matched whole.
        QTest::newRow("RUQ") << "RUQ"
                             << QStringList{"mnuTransmittalReport", "mnuCompanyIncomeReport", "mnuPostedtrans",
                                            "mnuReportsHOXLAN", "mnu"};
        QTest::newRow("NUVRA") << "NUVRA" << QStringList{"mnuPostedtrans", "mnuReportsHOXLAN"};
        QTest::newRow("JYX") << "JYX" << QStringList{"mnuTransmittalReport", "mnuCompanyIncomeReport"};
        // Stands for a site code without a list of its own.
        QTest::newRow("other") << "ZIQ"
                               << QStringList{"mnuTransmittalReport", "mnuCompanyIncomeReport", "mnuPostedtrans"};
    }
    void hubSites()
    {
        QFETCH(QString, site);
        QTEST(hiddenAtSite(site), "hidden");
    }

    // Seven commands close the hub after their dialog; the income commands show the scope.
    void hubCommands()
    {
        // Names are gathered in the order of hubEntries(), so moving a closing command within that
        // list fails the test just as adding or removing one does.
        QStringList closing;
        for (const HubEntry& e : hubEntries()) {
            if (e.closesHub)
                closing << e.name;
            // value(0) yields a default setting when the list is empty, so an income entry without
            // settings fails the comparison and does not read past the end.
            if (e.action == HubAction::Income)
                QCOMPARE(e.open.settings.value(0).control, QStringLiteral("Frame1"));
        }
        QCOMPARE(closing, (QStringList{"mnuUnpaidPerPatient", "mnuUnpaidPerPatientDisc",
                                       "mnuEndorsementSummaryInPatient", "mnuEndorsementSummaryOutPatient",
                                       "mnuTransDetailed", "mnuPostedTransSummary", "mnuPostedtransDetailed"}));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc source has to be included here,
// after the class is fully defined.
ORVA_TEST_CLASS(TstHubTables)
#include "tst_tables.moc"
