/*
 * Checks what the receivables' report layouts print against figures worked out separately from the
 * ledgers' raw lines. One session's database is filled once with invented admissions, and all the
 * tests share it. A data row names a layout and the values to fill it with; run() loads it and
 * reduces the document to a Printed, which the test compares with the result of owed(), with a
 * query of its own or with a list of heading texts. Only cutOffBalances prints nothing: it calls a
 * stored procedure and reads back the table. Lists of admissions are sorted on both sides, so
 * their order is not tested, but a missing or repeated row is.
 */
#include <QDate>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

#include "common/reportrunner.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/document.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/report.h"
#include "platform/reportengine/render.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using reportfixtures::ReportSession;

namespace {

// The aging's day at which the fixture's receivables are aged: each one lies on a bucket's edge.
const QDate kEnd(2026, 6, 30);
// With kEnd this is the default period of owed(). The oldest discharge counted back from kEnd lies
// 149 days before it and the period spans 180, so moving either date must keep that one inside.
const QDate kStart(2026, 1, 1);

// Formats a date, with zero-padded month and day, both for the values sent to the reports and for
// the heading texts expected back, so the two sides cannot drift apart.
QString day(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Invented receivables around kEnd: two companies of one business class and one of another, a
// personal in-patient and a personal out-patient, each balance on the edge of an age bucket, an
// overpaid and a fully paid admission, fees and fee payments, discharges just outside the period,
// and an admission that was never made a receivable.
void addReceivables(testsupport::TestDatabase& db)
{
    // 9901 and 9902 share class Q, so a selection by class must take in both and leave out 9903.
    // The data rows of the tests name these account numbers literally.
    db.exec(QStringLiteral("INSERT INTO tbCoCompany (AccountNum, Company, Class) VALUES "
                           "('9901', 'ALIBANGBANG TRADING CORP.', 'Q'), ('9902', 'MARILAG BAKERY INC.', 'Q'), "
                           "('9903', 'PAHINGA RESORTS INC.', 'R')"));
    // The two descriptions are the texts that the AgingSummaryVer2 rows of headingsPrint_data look
    // for: account 9903 alone must bring up the class R one, every account both.
    db.exec(QStringLiteral("INSERT INTO tbCoBusinessClass (Code, Description) VALUES ('Q', 'TRADING HOUSES'), "
                           "('R', 'RESORTS AND INNS')"));
    // One admission to insert. Only the discharge is given; the admission date, the hospital
    // number and the patient's name are derived in the loop below.
    struct Admission {
        const char* id;
        const char* account;  // nullptr: the patient's own (the hospital number)
        QDateTime discharged;
        bool outPatient = false;
        bool receivable = true;
    };
    // Whole-day offsets are taken at noon, well away from midnight. The rows that probe the time
    // of day give their own: 15:00 on the last day must still count, while 23:00 on the day before
    // the period and 00:30 on the day after it must not.
    const QTime noon(12, 0);
    // The offsets come in pairs around the bucket limits: 29 and 30, 59 and 60, 119 and 120, with
    // 90 opening its own bucket. An age computed one day off therefore moves an amount into
    // another column and fails agings(). Keep the pairs together when adding rows, and append new
    // ones at the end, since a row's position decides its patient's name.
    const std::vector<Admission> admissions = {
        {"990001", "9901", QDateTime(kEnd, QTime(15, 0))},       // 0 days, late on the last day
        {"990002", "9901", QDateTime(kEnd.addDays(-29), noon)},  // 29: still current
        {"990003", "9901", QDateTime(kEnd.addDays(-30), noon)},  // 30
        {"990004", "9901", QDateTime(kEnd.addDays(-59), noon)},
        {"990005", "9901", QDateTime(kEnd.addDays(-60), noon)},
        {"990006", "9901", QDateTime(kEnd.addDays(-90), noon)},
        {"990007", "9901", QDateTime(kEnd.addDays(-119), noon)},
        {"990008", "9901", QDateTime(kEnd.addDays(-120), noon)},
        {"990009", "9901", QDateTime(kEnd.addDays(-149), noon)},  // overpaid
        {"990010", "9901", QDateTime(kEnd.addDays(-76), noon)},   // fully paid
        {"990011", "9901", QDateTime(kEnd.addDays(-46), noon)},   // fees, half paid
        {"P990101", "9901", QDateTime(kEnd.addDays(-20), noon), true},
        {"990012", "9901", QDateTime(kStart.addDays(-1), QTime(23, 0))},  // before the period
        {"990013", "9901", QDateTime(kEnd.addDays(1), QTime(0, 30))},     // after it
        {"990014", "9901", QDateTime(kEnd.addDays(-15), noon), false, false},
        {"990015", "9902", QDateTime(kEnd.addDays(-10), noon)},
        {"990016", "9902", QDateTime(kEnd.addDays(-95), noon)},  // overpaid
        {"990017", "9903", QDateTime(kEnd.addDays(-10), noon)},
        {"990018", nullptr, QDateTime(kEnd.addDays(-25), noon)},
        {"P990102", "", QDateTime(kEnd.addDays(-65), noon), true},
    };
    // Hospital charges, payments, fees and fee payments of each.
    const std::map<QString, QList<std::pair<const char*, double>>> lines = {
        {"990001", {{"D:RB", 1000}}},
        {"990002", {{"D:RB", 2000}, {"P:MD", 500}}},
        {"990003", {{"D:RB", 3000}}},
        {"990004", {{"D:RB", 4000}, {"D:LB", 40}}},
        {"990005", {{"D:RB", 5000}}},
        {"990006", {{"D:RB", 6000}, {"C:PY", 600}}},
        {"990007", {{"D:RB", 7000}}},
        {"990008", {{"D:RB", 8000}, {"P:MD", 800}}},
        {"990009", {{"D:RB", 1000}, {"C:PY", 1500}}},
        {"990010", {{"D:RB", 900}, {"C:PY", 900}}},
        {"990011", {{"D:LB", 100}, {"P:MD", 1200}, {"P:FP", 600}}},
        {"P990101", {{"D:LB", 700}, {"P:MD", 300}}},
        {"990012", {{"D:RB", 12000}}},
        {"990013", {{"D:RB", 13000}}},
        {"990014", {{"D:RB", 14000}}},
        {"990015", {{"D:RB", 2500}, {"P:MD", 250}}},
        {"990016", {{"D:RB", 1600}, {"C:MC", 1000}, {"C:PY", 900}}},
        {"990017", {{"D:RB", 1111}}},
        {"990018", {{"D:RB", 1800}, {"P:MD", 200}}},
        {"P990102", {{"D:LB", 650}}},
    };
    // Counts the admissions from 1 and feeds both the hospital number and the first name.
    int n = 0;
    for (const Admission& a : admissions) {
        const QString id = QString::fromLatin1(a.id);
        // The counter is padded to four digits, so the first admission gets 00090001 and the
        // twentieth 00090020. It is raised here and read again for the name below: 990009 is the
        // ninth row and becomes TEST 9, a name headingsPrint_data looks for.
        const QString hospNum = QStringLiteral("0009%1").arg(++n, 4, 10, QLatin1Char('0'));
        // The pointer is tested, not the text: only nullptr takes the hospital number, and any
        // other account, even an empty one, is stored as it stands. The personal selection in
        // agings_data accepts both forms.
        const QString account = a.account ? QString::fromLatin1(a.account) : hospNum;
        const QString discharged = a.discharged.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Every ledger line below is dated with this admission time, three days before the
        // discharge. So an invented receivable discharged by some date has all its lines by that
        // date too, which lets cutOffBalances compare with owed(), a sum that ignores the lines'
        // own dates.
        const QString admitted = a.discharged.addDays(-3).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        db.exec(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
                {hospNum, QStringLiteral("KALAPATI"), QStringLiteral("TEST %1").arg(n)});
        // Out-patients go to another admission table and, further down, to another ledger. Their
        // ids start with a letter, which is how overallStatements_data tells them from in-patients
        // with IsNumeric.
        db.exec(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES (?, ?, ?, ?, ?)")
                    .arg(a.outPatient ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient")),
                {id, hospNum, admitted, discharged, account});
        // Skipping this row leaves the admission and its ledger lines in place. 990014 thus has
        // 14000 of charges in the ledger but no receivable, and a report that started from the
        // ledger alone would wrongly count it.
        if (a.receivable)
            db.exec(QStringLiteral("INSERT INTO tbOrvaMaster (IDNum, HospNum, AccountNum, AdmissionDate, DischargeDate) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {id, hospNum, account, admitted, discharged});
        // at() throws for a missing key, so each admission needs an entry in the map above, even
        // if an empty one.
        for (const auto& [kind, amount] : lines.at(id)) {
            // The text before the colon is the line's DrCr and the text after it the RevenueID:
            // "P:MD" is stored as DrCr P, RevenueID MD.
            const QString k = QString::fromLatin1(kind);
            // The reference is T and the id, and the payment summary rows of headingsPrint_data
            // look for T990009. They also expect 3,900.00, the sum of the C:PY amounts above, 600
            // + 1500 + 900 + 900, so a change to one of those amounts must be carried over there.
            db.exec(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)")
                        .arg(a.outPatient ? QStringLiteral("tbBillOPDailyOut") : QStringLiteral("tbBillDailyBill")),
                    {id, hospNum, QStringLiteral("T") + id, k.section(QLatin1Char(':'), 1), amount,
                     k.section(QLatin1Char(':'), 0, 0), admitted});
        }
    }
}

// What a filled report printed: its detail rows' admissions, its group footers, and the report
// footer's total of each column.
struct Printed {
    // Sorted, one entry per printed id cell; a row printed twice stays twice.
    QStringList admissions;
    // Set to -1 by run() when a text was clipped. The tests only ask whether it is negative.
    int groups = 0;
    // Keyed by the lower-cased source of the summed field, such as "days30". Reading an absent key
    // with operator[] gives 0, the same as a bucket in which nothing is expected.
    std::map<QString, double> totals;
    // Filled by run(), not by printed().
    QStringList texts;
};

// Walks the laid-out bands once and picks cells by what their element is, not by their position,
// so a layout may move its columns without affecting the tests.
Printed printed(const report::Document& doc)
{
    Printed out;
    for (const report::BandInstance& band : doc.flow) {
        // Only bands of depth 0 count; rows and footers at another depth would otherwise mix into
        // the same list and totals.
        if (band.depth != 0)
            continue;
        if (band.section == report::Section::GroupFooter)
            ++out.groups;
        for (const report::Cell& cell : band.cells) {
            const report::Element& e = band.element(cell);
            // The source is matched without regard to case, as the layouts may spell the field
            // differently. Only plain fields of detail bands are taken, so an id repeated in a
            // header or footer adds no admission.
            if (band.section == report::Section::Details && e.kind == report::ElementKind::Field
                && e.source.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0)
                out.admissions << cell.value.toString();
            // Assigned, not added: if a report footer sums the same source twice, the later cell
            // stands. Aggregates other than sums are passed over.
            if (band.section == report::Section::ReportFooter && e.kind == report::ElementKind::Aggregate
                && e.op == report::AggregateOp::Sum)
                out.totals[e.source.toLower()] = cell.value.toDouble();
        }
    }
    out.admissions.sort();
    return out;
}

// The balance of each receivable of the selection on both ledgers, read from the raw lines: a
// "C" line pays the bill, a doctor's fee line ("P" of a fee revenue) adds to the fees, any other
// "P" line pays them, every other line is a charge; the fees only when asked.
struct Owed {
    QString id;
    QDate discharged;
    // Positive when the account still owes, negative when it overpaid, 0 when settled.
    double balance = 0;
};

// The independent side of the comparisons. The selection is SQL text over R (the receivable) and C
// (its company) and is pasted into the query, so it must come from the tests themselves. Settled
// and overpaid receivables are returned as well; each test drops those its layout leaves out.
QList<Owed> owed(db::Connection& c, const QString& selection, bool fees, const QDate& from = kStart,
                 const QDate& to = kEnd)
{
    // Gives each ledger line its sign. Without fees every "P" line counts 0. With them, 990011 (D
    // 100, P:MD 1200, P:FP 600) comes to 100 + 1200 - 600 = 700 if MD is in group F and FP is not;
    // without them it is 100. A "P" line whose revenue code is not found has no group and so
    // counts as a payment.
    const QString line = QStringLiteral(
        "select L.IDNum, case when L.DrCr = 'C' then -L.Amount when L.DrCr = 'P' then (case when %1 = 0 then 0 "
        "when (select V.LGRP from Build_File..tbCoRevenueCode V where V.RevenueID = L.RevenueID) = 'F' then L.Amount "
        "else -L.Amount end) else L.Amount end as Amount from Billing..%2 L")
                             .arg(fees ? 1 : 0);
    // Both ledgers are summed whatever the kind of patient, and IsNull turns a receivable without
    // lines into 0 instead of null. The company is left-joined so that personal accounts, which
    // match no company, are kept; an inner join would leave the personal selections empty.
    const QString sql =
        QStringLiteral("select R.IDNum, R.DischargeDate, IsNull((select Sum(A.Amount) from (%1 union all %2) A "
                       "where A.IDNum = R.IDNum), 0) as Balance from Billing..tbOrvaMaster R "
                       "left join Build_File..tbCoCompany C on C.AccountNum = R.AccountNum where %3 "
                       "and R.DischargeDate >= ? and R.DischargeDate < ? order by R.IDNum")
            .arg(line.arg(QStringLiteral("tbBillDailyBill")), line.arg(QStringLiteral("tbBillOPDailyOut")), selection);
    // The upper limit is the start of the next day and is exclusive, so a discharge at 15:00 on
    // the last day is inside and one at 00:30 on the day after is outside.
    const QVariantList params{from, to.addDays(1)};
    QList<Owed> out;
    for (db::Recordset rs = c.Execute(sql, params); !rs.Eof(); rs.MoveNext())
        out << Owed{rs.Fields(QStringLiteral("IDNum")).toString(), rs.Fields(QStringLiteral("DischargeDate")).toDate(),
                    rs.Fields(QStringLiteral("Balance")).toDouble()};
    return out;
}

// The column an age of so many days falls in: under 30 days current, then by thirty days to
// 120 days and over.
QString bucketOf(qint64 days)
{
    // Each limit belongs to the older bucket: 29 days is current, 30 is days30, 119 is days90 and
    // 120 is over120.
    if (days < 30)
        return QStringLiteral("current");
    if (days < 60)
        return QStringLiteral("days30");
    if (days < 90)
        return QStringLiteral("days60");
    if (days < 120)
        return QStringLiteral("days90");
    // The names returned here must equal the lower-cased field names that printed() uses as keys,
    // since agings() looks up both maps with the same text.
    return QStringLiteral("over120");
}

// Which balances a movement lists: Open takes every one that is not 0, Unpaid only those above 0,
// Overpaid only those below. It travels through the test table as an int, so movements() compares
// with int(Kept::...).
enum class Kept { Open, Unpaid, Overpaid };

}  // namespace

// The site's aging and movement layouts over the demo hospital with invented receivables: what
// each prints for its selection, compared with the balances read from the ledgers' own lines.
class TstSiteReportData : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportSession> m_session;

    // The report filled with the values, and the subreport of the name, if one is given, with its own.
    Printed run(const QString& file, const QVariantList& values, const QString& subreport = {},
                const QVariantList& subreportValues = {})
    {
        // A database error while loading is logged and gives an empty Printed. Its groups is 0,
        // which tells it from the -1 of a clipped text.
        try {
            ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + file),
                                values);
            // The subreport is filled after the main report, and with values of its own, because
            // it belongs to the report just loaded.
            if (!subreport.isEmpty())
                ModORVA::LoadSubreport(subreport, subreportValues);
        } catch (const db::Error& e) {
            qWarning().noquote() << e.Description();
            return {};
        }
        // A reference into the global report: everything needed has to be read from it before the
        // reset() below.
        const report::Document& doc = ModORVA::gReport->document();
        // Gathers over all pages the texts that do not fit their box, so one run logs them all.
        QStringList clipped;
        for (int page = 0; page < doc.pageCount(); ++page)
            clipped << report::clippedTexts(doc, page);
        if (!clipped.isEmpty())
            qWarning().noquote() << "clipped:" << clipped.join(QLatin1Char('\n'));
        Printed p = printed(doc);
        // The texts are taken whether or not something was clipped; only headingsPrint reads them.
        p.texts = reportfixtures::printedTexts(doc);
        // The mark is set after printed() has filled groups; set earlier, it would be overwritten.
        if (!clipped.isEmpty())
            p.groups = -1;
        // Drops the report so that the next data row starts without it. What is returned holds its
        // own copies of the strings and numbers.
        ModORVA::gReport.reset();
        return p;
    }

private slots:
    // Runs once before the tests, so the invented rows are inserted a single time. Calling
    // addReceivables() again on the same database would double every ledger line and with it the
    // expected balances.
    void initTestCase()
    {
        m_session = std::make_unique<ReportSession>();
        addReceivables(m_session->database());
    }
    // Ends the session after the last test instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_session.reset(); }

    // One row per aging layout. code and type are what the report is sent, selection says the same
    // in SQL for owed(); the two must describe the same receivables or the comparison means
    // nothing.
    void agings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("selection");  // of the independent query, over R and C
        QTest::addColumn<bool>("fees");
        QTest::addColumn<bool>("summary");
        const QString account = QStringLiteral("R.AccountNum = '9901'");
        const QString cls = QStringLiteral("C.Class = 'Q'");
        // A personal receivable is one without an account or one whose account is the patient's
        // own hospital number. 990018 and P990102 are such rows, one of each kind of patient.
        const QString personal =
            QStringLiteral("(IsNull(R.AccountNum, '') = '' or R.AccountNum = R.HospNum)");
        QTest::newRow("company") << "agingcompany_JYX.rpt"
                                 << "9901"
                                 << "1" << account << false << false;
        QTest::newRow("company with fees") << "agingcompanyWithPF_JYX.rpt"
                                           << "9901"
                                           << "7" << account << true << false;
        QTest::newRow("company summary") << "agingcompanysummary_JYX.rpt"
                                         << "9901"
                                         << "4" << account << false << true;
        QTest::newRow("company summary with fees")
            << "agingcompanysummaryWithPF_JYX.rpt"
            << "9901"
            << "10" << account << true << true;
        QTest::newRow("another company") << "agingcompanyWithPF_JYX.rpt"
                                         << "9902"
                                         << "7" << "R.AccountNum = '9902'" << true << false;
        QTest::newRow("class") << "agingspecification_JYX.rpt"
                               << "Q"
                               << "6" << cls << false << false;
        QTest::newRow("class with fees") << "agingspecificationWithPF_JYX.rpt"
                                         << "Q"
                                         << "12" << cls << true << false;
        QTest::newRow("class summary with fees")
            << "agingspecificationsummaryWithPF_JYX.rpt"
            << "Q"
            << "12" << cls << true << true;
        QTest::newRow("personal") << "agingpersonal_JYX.rpt"
                                  << ""
                                  << "2" << personal << false << false;
        QTest::newRow("personal with fees") << "agingpersonalWithPF_JYX.rpt"
                                            << ""
                                            << "8" << personal << true << false;
        QTest::newRow("personal summary with fees")
            << "agingpersonalsummaryWithPF_JYX.rpt"
            << ""
            << "11" << personal << true << true;
    }
    // Ages each open balance at kEnd and compares the columns of the report footer. For 9901
    // without fees the invented rows give 3700 current, 7140 in days30, 5000 in days60, 12400 in
    // days90 and 7500 in over120, 35740 in all.
    void agings()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, selection);
        QFETCH(bool, fees);
        QFETCH(bool, summary);
        Printed p = run(file, {code, day(kStart), day(kEnd), type});
        QVERIFY2(p.groups >= 0, "a text is cut");
        std::map<QString, double> expected;
        QStringList ids;
        for (const Owed& o : owed(m_session->connection(), selection, fees)) {
            // A settled receivable must not be printed: 990010, with 900 charged and 900 paid, is
            // dropped here. An overpaid one stays and lowers its bucket, so over120 is 8000 - 500
            // for 9901 without fees.
            if (o.balance == 0)
                continue;
            ids << o.id;
            expected[bucketOf(o.discharged.daysTo(kEnd))] += o.balance;
            expected[QStringLiteral("balance")] += o.balance;
        }
        // Guards against a selection that finds nothing, where empty lists on both sides would
        // agree.
        QVERIFY(!ids.isEmpty());
        ids.sort();
        // A summary layout must print no detail row with an id; its totals are still checked
        // below.
        if (summary)
            QVERIFY(p.admissions.isEmpty());
        else
            QCOMPARE(p.admissions, ids);
        // qFuzzyCompare is relative and never matches 0 with a tiny rounding remainder, so 1 is
        // added to both sides. Buckets without any receivable, such as days30 for 9902, are 0 on
        // both sides.
        for (const char* column : {"current", "days30", "days60", "days90", "over120", "balance"})
            QVERIFY2(qFuzzyCompare(1 + p.totals[QLatin1String(column)], 1 + expected[QLatin1String(column)]),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(QLatin1String(column))
                                    .arg(p.totals[QLatin1String(column)])
                                    .arg(expected[QLatin1String(column)])));
    }

    // The movement of one account's receivables over a period: its unpaid bills (debit), its
    // overpayments (credit) or both, with the doctors' fees or without.
    void movements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("fees");
        const QString all = QStringLiteral("receivablemovementsummaryall.rpt");
        const QString withoutFees = QStringLiteral("receivablemovementsummaryallwithoutpf.rpt");
        const QString credit = QStringLiteral("receivablemovementsummarycredit.rpt");
        const QString detailed = QStringLiteral("receivablemovementdetailedall.rpt");
        // Plain ints, since the column "kept" is declared as int.
        const int open = int(Kept::Open), unpaid = int(Kept::Unpaid), overpaid = int(Kept::Overpaid);
        QTest::newRow("over-all") << all << "9901" << kStart << kEnd << "2" << open << true;
        QTest::newRow("unpaid bills") << all << "9901" << kStart << kEnd << "1" << unpaid << true;
        // The two dates are kEnd less 120 and less 30 days, so 990008 and 990003 are discharged on
        // the first and the last day asked for. Both must be listed, while the overpaid 990009,
        // 149 days back, lies before the period.
        QTest::newRow("part of the period") << all << "9901" << QDate(2026, 3, 2) << QDate(2026, 5, 31) << "1"
                                            << unpaid << true;
        // With 1000 charged and 1500 paid, 990009 is the one invented overpayment of 9901: credit
        // 500, debit 0. The row below does the same for 9902 with 990016, where 1600 - 1000 - 900
        // leaves a credit of 300.
        QTest::newRow("overpayments") << credit << "9901" << kStart << kEnd << "3" << overpaid << true;
        QTest::newRow("another account's overpayments")
            << credit << "9902" << kStart << kEnd << "3" << overpaid << true;
        QTest::newRow("over-all without fees") << withoutFees << "9901" << kStart << kEnd << "5" << open << false;
        QTest::newRow("unpaid without fees") << withoutFees << "9902" << kStart << kEnd << "4" << unpaid << false;
        QTest::newRow("overpayments without fees")
            << withoutFees << "9901" << kStart << kEnd << "6" << overpaid << false;
        QTest::newRow("detailed unpaid") << detailed << "9901" << kStart << kEnd << "1" << unpaid << true;
        // The demo's dates are made relative to the day the folder is made.
        const QDate later = QDate::currentDate().addYears(1);
        // The wide range, from far back to a year from today, holds the demo's receivables on
        // whatever day the test runs.
        QTest::newRow("demo account, unpaid") << all << "1003" << QDate(2000, 1, 1) << later << "1" << unpaid << true;
        // 100003's deposit and the company's payment together pass its bill.
        QTest::newRow("demo account, overpaid once")
            << credit << "1003" << QDate(2000, 1, 1) << later << "3" << overpaid << true;
    }
    // Splits the balances of owed() by sign and compares the two sums with the footer's debit and
    // credit, along with the list of admissions.
    void movements()
    {
        QFETCH(QString, file);
        QFETCH(QString, account);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, type);
        QFETCH(int, kept);
        QFETCH(bool, fees);
        QVariantList values{account, day(from), day(to), type, QString(), QStringLiteral("AN ACCOUNT"),
                            QString(), QString(), QStringLiteral("July 30, 2026")};
        // The detailed layout is sent nine values and the others thirteen, so a new layout in the
        // table has to be put on the right side of this test.
        if (file != QLatin1String("receivablemovementdetailedall.rpt"))
            values << QString() << QString() << QString() << QStringLiteral("A TITLE");
        Printed p = run(file, values);
        QVERIFY2(p.groups >= 0, "a text is cut");
        QStringList ids;
        double debit = 0, credit = 0;
        for (const Owed& o : owed(m_session->connection(), QStringLiteral("R.AccountNum = '%1'").arg(account), fees,
                                  from, to)) {
            // Balances of 0 are left out of every kind of movement; the other two conditions drop
            // the sign that the kind does not ask for.
            if (o.balance == 0 || (kept == int(Kept::Unpaid) && o.balance < 0)
                || (kept == int(Kept::Overpaid) && o.balance > 0))
                continue;
            // The conditional picks the variable to add to, and the credit is kept as a positive
            // amount: -500 adds 500 to credit.
            ids << o.id;
            (o.balance > 0 ? debit : credit) += std::abs(o.balance);
        }
        ids.sort();
        QCOMPARE(p.admissions, ids);
        QCOMPARE(p.totals[QStringLiteral("debit")], debit);
        QCOMPARE(p.totals[QStringLiteral("credit")], credit);
        // For the demo account the overpaid admission is named outright, so a change to the demo's
        // amounts shows up here. The other rows only need something to compare.
        if (account == QLatin1String("1003") && kept == int(Kept::Overpaid))
            QCOMPARE(ids, QStringList{QStringLiteral("100003")});
        else
            QVERIFY(!ids.isEmpty());
    }

    // The unpaid bills of one account, of a business class, of every account, and those an
    // account's invoice lists: each bill its balance by the ledger's rule (a "P" line outside the
    // fee group pays the fees), compared with the balances read from the raw lines.
    void unpaidBills_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("selection");  // of the independent query, over R and C
        QTest::addColumn<bool>("inPeriod");      // the bills discharged in the period, else all
        QTest::addColumn<bool>("overpaid");      // an overpaid bill is listed too
        QTest::addColumn<bool>("detailed");
        const QString b = day(kStart), e = day(kEnd);
        // Builds the values of the by-period layouts. code is an account or a business class, and
        // with fromAgain the start of the period is sent once more at the end, eight values
        // instead of seven.
        const auto ofAccount = [&](const QString& code, bool fromAgain) {
            QVariantList values{b,
                                e,
                                code,
                                QStringLiteral("ADDR"),
                                QStringLiteral("AN ACCOUNT"),
                                QStringLiteral("A CLERK"),
                                QStringLiteral("A HEAD")};
            if (fromAgain)
                values << b;
            return values;
        };
        // The invoice is sent no period, so its rows set inPeriod to false and expect every bill
        // of the account or class.
        const auto invoice = [](const QString& code) {
            return QVariantList{code, QString(), QStringLiteral("HOSP"), QStringLiteral("ADDR"),
                                QStringLiteral("AN ACCOUNT")};
        };
        QTest::newRow("one account") << "UnpaidBills_byPeriod.rpt" << ofAccount(QStringLiteral("9901"), true)
                                     << "R.AccountNum = '9901'" << true << false << true;
        QTest::newRow("another account, both ledgers together")
            << "UnpaidBills_byPeriodConsolidated.rpt" << ofAccount(QStringLiteral("9902"), true)
            << "R.AccountNum = '9902'" << true << false << true;
        QTest::newRow("a business class") << "UnpaidBills_byPeriod.rpt" << ofAccount(QStringLiteral("Q"), false)
                                          << "C.Class = 'Q'" << true << false << true;
        // "1 = 1" selects every receivable of the period, including personal ones and any the demo
        // hospital has there.
        QTest::newRow("every account's summary")
            << "UnpaidBills_CompanySummary.rpt" << QVariantList{b, e, QStringLiteral("ADDR")} << "1 = 1" << true
            << false << false;
        QTest::newRow("invoice of an account") << "UnpaidBillsInvoice.rpt" << invoice(QStringLiteral("9901"))
                                               << "R.AccountNum = '9901'" << false << true << true;
        QTest::newRow("invoice of another account") << "UnpaidBillsInvoice.rpt" << invoice(QStringLiteral("9902"))
                                                    << "R.AccountNum = '9902'" << false << true << true;
        QTest::newRow("invoice of a business class")
            << "UnpaidBillsInvoice.rpt" << invoice(QStringLiteral("Q")) << "C.Class = 'Q'" << false << true << true;
    }
    // Compares listed bills and their total, always with the fees counted.
    void unpaidBills()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, selection);
        QFETCH(bool, inPeriod);
        QFETCH(bool, overpaid);
        QFETCH(bool, detailed);
        Printed p = run(file, values);
        QVERIFY2(p.groups >= 0, "a text is cut");
        QStringList ids;
        double balance = 0;
        // Without a period the range is simply wide enough for every discharge, so an invoice of
        // 9901 also holds 990012 and 990013, which lie just outside the usual period.
        const QList<Owed> bills = inPeriod ? owed(m_session->connection(), selection, true)
                                           : owed(m_session->connection(), selection, true, QDate(2000, 1, 1),
                                                  QDate(2100, 12, 31));
        for (const Owed& o : bills) {
            // Settled bills are never listed. An overpaid one such as 990009 is left out of the
            // by-period layouts, but on an invoice it is listed and takes 500 off the total.
            if (o.balance == 0 || (!overpaid && o.balance < 0))
                continue;
            ids << o.id;
            balance += o.balance;
        }
        QVERIFY(!ids.isEmpty());
        ids.sort();
        if (detailed)
            QCOMPARE(p.admissions, ids);
        else
            QVERIFY(p.admissions.isEmpty());
        // The 1 added to both sides keeps the relative comparison usable near 0, as in agings().
        QVERIFY2(qFuzzyCompare(1 + p.totals[QStringLiteral("balance")], 1 + balance),
                 qPrintable(QStringLiteral("%1, expected %2").arg(p.totals[QStringLiteral("balance")]).arg(balance)));
    }

    // The company payments of an account's receivables discharged in the period: the hospital
    // bill and its payments alone, or with the doctors' fees and what pays them (the fee switch
    // is 0 when the fees are asked for).
    void companyPayments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("account");
        // The value sent runs opposite to the column "fees": 1 leaves the fees out and 0 includes
        // them.
        QTest::addColumn<int>("switchSent");
        QTest::addColumn<bool>("fees");
        QTest::addColumn<bool>("detailed");
        QTest::newRow("detailed, hospital bill") << "CompanyPaymentDetailed.rpt"
                                                 << "9901" << 1 << false << true;
        QTest::newRow("detailed, with the fees") << "CompanyPaymentDetailed.rpt"
                                                 << "9901" << 0 << true << true;
        QTest::newRow("summary, with the fees") << "CompanyPaymentSummary.rpt"
                                                << "9901" << 0 << true << false;
        QTest::newRow("summary of another account, hospital bill") << "CompanyPaymentSummary.rpt"
                                                                   << "9902" << 1 << false << false;
    }
    // Differs from the agings and unpaid bills in that nothing is filtered by balance.
    void companyPayments()
    {
        QFETCH(QString, file);
        QFETCH(QString, account);
        QFETCH(int, switchSent);
        QFETCH(bool, fees);
        QFETCH(bool, detailed);
        Printed p = run(file, {day(kStart), day(kEnd), account, switchSent});
        QVERIFY2(p.groups >= 0, "a text is cut");
        QStringList ids;
        double balance = 0;
        // Settled receivables stay in the list: 990010 is expected among the rows of 9901 although
        // it adds 0 to the total.
        for (const Owed& o : owed(m_session->connection(), QStringLiteral("R.AccountNum = '%1'").arg(account), fees)) {
            ids << o.id;
            balance += o.balance;
        }
        QVERIFY(!ids.isEmpty());
        ids.sort();
        // A summary is expected to print no ids at all, so it is compared with an empty list,
        // while its total is checked like the detailed one.
        QCOMPARE(p.admissions, detailed ? ids : QStringList());
        QCOMPARE(p.totals[QStringLiteral("balance")], balance);
    }

    // The doctors' fee lines of the period, of one account's receivables or of every one.
    void allocatedFees_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("selection");  // of the independent query, over R
        QTest::newRow("one account") << "9901"
                                     << "R.AccountNum = '9901'";
        QTest::newRow("another account") << "9902"
                                         << "R.AccountNum = '9902'";
        QTest::newRow("every account") << ""
                                       << "1 = 1";
    }
    // Has its own query because the period here applies to the date of each ledger line, whereas
    // owed() goes by the discharge.
    void allocatedFees()
    {
        QFETCH(QString, account);
        QFETCH(QString, selection);
        Printed p = run(QStringLiteral("DoctorsAllocatedPayment.rpt"),
                        {day(kStart), day(kEnd), QStringLiteral("HOSP"), QStringLiteral("ADDR"), account,
                         QStringLiteral("A SIGNER"), QStringLiteral("A CLERK")});
        QVERIFY2(p.groups >= 0, "a text is cut");
        // Only "P" lines are read. The revenue's group comes along so that the loop below can tell
        // a fee from a payment of fees.
        const QString line = QStringLiteral(
            "select L.IDNum, L.Amount, (select V.LGRP from Build_File..tbCoRevenueCode V where V.RevenueID = "
            "L.RevenueID) as LGRP from Billing..%1 L where L.DrCr = 'P' and L.TransDate >= ? and L.TransDate < ?");
        // The receivable is left-joined, so for every account a line whose admission has no
        // receivable is kept; a selection by account drops it.
        const QString sql = QStringLiteral("select A.IDNum, A.Amount, A.LGRP from (%1 union all %2) A left join "
                                           "Billing..tbOrvaMaster R on R.IDNum = A.IDNum where %3")
                                .arg(line.arg(QStringLiteral("tbBillDailyBill")),
                                     line.arg(QStringLiteral("tbBillOPDailyOut")), selection);
        QStringList ids;
        double fees = 0, paid = 0;
        // The period is passed twice because the line query, with its two placeholders, appears
        // once for each ledger.
        for (db::Recordset rs =
                 m_session->connection().Execute(sql, {kStart, kEnd.addDays(1), kStart, kEnd.addDays(1)});
             !rs.Eof(); rs.MoveNext()) {
            // One id per line, not per admission: 990011 has two "P" lines and is expected twice.
            // Of the invented lines of 9901, those of MD come to 500 + 800 + 1200 + 300 = 2800 and
            // the one of FP to 600.
            ids << rs.Fields(QStringLiteral("IDNum")).toString();
            (rs.Fields(QStringLiteral("LGRP")).toString() == QLatin1String("F")
                 ? fees
                 : paid) += rs.Fields(QStringLiteral("Amount")).toDouble();
        }
        QVERIFY(!ids.isEmpty());
        ids.sort();
        QCOMPARE(p.admissions, ids);
        QCOMPARE(p.totals[QStringLiteral("charges")], fees);
        QCOMPARE(p.totals[QStringLiteral("credits")], paid);
    }

    // The summary of accounts' balances at a payment cut-off: each receivable discharged by the
    // report date (of the account asked, or of every account) with what it owes by the ledger's
    // rule, the same figure the statements give.
    void cutOffBalances_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QDate>("reportDate");
        QTest::addColumn<QString>("selection");  // of the independent query, over R and C
        QTest::newRow("one account") << "9901" << kEnd << "R.AccountNum = '9901'";
        QTest::newRow("another account") << "9902" << kEnd << "R.AccountNum = '9902'";
        // Forty days earlier the newer receivables, up to 30 days old at kEnd, drop out, which
        // shows that the report date limits the discharges.
        QTest::newRow("every account, an earlier date") << "" << kEnd.addDays(-40) << "1 = 1";
    }
    // Runs the procedure directly and compares the table it fills, admission by admission, instead
    // of a printed report.
    void cutOffBalances()
    {
        QFETCH(QString, account);
        QFETCH(QDate, reportDate);
        QFETCH(QString, selection);
        db::Connection& c = m_session->connection();
        // The rows are read back by this user code, so those filled in for another user do not
        // enter the comparison.
        const QString user = QStringLiteral("CUTOFF");
        // The payment cut-off is the last moment of the report date, so payments made during that
        // day still count.
        c.Call(QStringLiteral("Billing..sp_ORVA_SummaryOfAccounts_Balance_DumpTable"),
               {day(reportDate), day(reportDate) + QStringLiteral(" 23:59:59.99"), account, user});
        std::map<QString, double> filled, expected;
        for (db::Recordset rs = c.Execute(QStringLiteral("select IDNum, Charges - Payments as Balance from "
                                                         "Billing..tbOrvaSummaryOfAccountsBalance where UserID = ?"),
                                          {user});
             !rs.Eof(); rs.MoveNext())
            filled[rs.Fields(QStringLiteral("IDNum")).toString()] = rs.Fields(QStringLiteral("Balance")).toDouble();
        // The range starts long before the period of the other tests, so 990012 is included.
        // Settled receivables are kept with 0, and the procedure must list them too.
        for (const Owed& o : owed(c, selection, true, QDate(1900, 1, 1), reportDate))
            expected[o.id] = o.balance;
        // More than one entry is asked for, so that a single receivable cannot pass for a summary.
        // The maps are then compared exactly, both ids and balances.
        QVERIFY(expected.size() > 1);
        QCOMPARE(filled, expected);
    }

    // The overall statement of the personal accounts discharged in the period narrows to the
    // in-patients ("I") or the out-patients ("O") by its kind, as the company statements' report
    // type does; any other kind (its caller's "J") takes both. The cut-off form leaves out the
    // settled accounts.
    void overallStatements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("selection");  // of the independent query, over R and C
        // True after the left join for a receivable whose account matches no company, which covers
        // both forms of personal account in the fixture.
        const QString personal = QStringLiteral("C.AccountNum is null");
        for (const char* file : {"OverAllStatementOfAccountAll.rpt", "OverAllStatementOfAccountAll_CutOff.rpt"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, both kinds").arg(file))) << file << "J" << personal;
            QTest::newRow(qPrintable(QStringLiteral("%1, in-patients").arg(file)))
                << file << "I" << personal + QStringLiteral(" and IsNumeric(R.IDNum) = 1");
            // The kind is sent in lower case here, so the layout has to accept "o" as well as the
            // upper-case letter.
            QTest::newRow(qPrintable(QStringLiteral("%1, out-patients").arg(file)))
                << file << "o" << personal + QStringLiteral(" and IsNumeric(R.IDNum) = 0");
        }
    }
    // Checks that the statement lists the right patients and that its total is the sum of their
    // balances, fees included.
    void overallStatements()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, selection);
        // The form is recognized by the layout's file name, so a renamed layout would change which
        // accounts are expected.
        const bool cutOff = file.contains(QLatin1String("CutOff"));
        Printed p = run(file, {QString(), day(kStart), day(kEnd), kind, QStringLiteral("ADDR"),
                               QStringLiteral("A CLERK")});
        QVERIFY2(p.groups >= 0, "a text is cut");
        QStringList ids;
        double balance = 0;
        for (const Owed& o : owed(m_session->connection(), selection, true)) {
            // Only the cut-off form skips settled accounts; the other one must print them with a
            // balance of 0.
            if (cutOff && o.balance == 0)
                continue;
            ids << o.id;
            balance += o.balance;
        }
        QVERIFY(!ids.isEmpty());
        ids.sort();
        QCOMPARE(p.admissions, ids);
        QVERIFY2(qFuzzyCompare(1 + p.totals[QStringLiteral("balance")], 1 + balance),
                 qPrintable(QStringLiteral("%1, expected %2").arg(p.totals[QStringLiteral("balance")]).arg(balance)));
    }

    // The values of the receivables' dialogs that print where the reader looks for them: the
    // account (or class) picked, the clerk's code, the cut-off, the kind of period, the beginning;
    // a free period names no kind.
    void headingsPrint_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QVariantList>("subreportValues");
        const QString b = day(kStart), e = day(kEnd);
        // A name of the dialog's own, not the company's name the rows print.
        const QString picked = QStringLiteral("CLASS Q - TRADING HOUSES");
        const QStringList kinds{"Yearly report", "Monthly report", "Weekly report", "Daily report"};
        // Both ledger layouts take the same ten values; of these the picked name and the last one,
        // the clerk's code, must appear.
        const auto ledger = [&](const char* file) {
            QTest::newRow(file) << file << QVariantList{b,      e,      QString(),  "Q",       "HOSP",
                                                        "ADDR", picked, "A SIGNER", "A CLERK", "E-0417"}
                                << QStringList{picked, "E-0417"} << QStringList{} << QString() << QVariantList{};
        };
        ledger("AccountLedgerReport.rpt");
        ledger("AccountLedgerReport_TransDate.rpt");
        QTest::newRow("HMO receivables' summary")
            << "HMOAccountReceivableSummary.rpt"
            << QVariantList{b, e, "9901", picked, "HOSP", "ADDR", "A SIGNER", "A CLERK"} << QStringList{picked}
            << QStringList{} << QString() << QVariantList{};
        QTest::newRow("refunds of a period")
            << "ReportRefundWD.rpt"
            << QVariantList{"9901", b, e, "ADDR", "ALIBANGBANG TRADING CORP.", "12 KALYE MABINI, DEMO CITY", "1"}
            << QStringList{"ALIBANGBANG TRADING CORP.  12 KALYE MABINI, DEMO CITY", b + " - " + e} << QStringList{}
            << QString() << QVariantList{};
        for (const char* file : {"SummaryOfAccountsAgingDetails.rpt", "SummaryOfAccountsAgingSummary.rpt"})
            QTest::newRow(file) << file << QVariantList{e, e + " 23:59:59.99", "", "HOSP", "ADDR"}
                                << QStringList{"As of " + e + " 23:59:59.99"} << QStringList{} << QString()
                                << QVariantList{};
        // Whatever kind is not expected must be absent: for code 2 "Monthly report" is looked for
        // and the other three are ruled out. With an empty list, as for the free period of code 5,
        // all four must be missing.
        const auto collection = [&](const char* name, const char* file, const char* code, const QStringList& kind) {
            QStringList absent = kinds;
            for (const QString& k : kind)
                absent.removeAll(k);
            QTest::newRow(name) << file << QVariantList{b, e, "0", "HOSP", "ADDR", code} << kind << absent << QString()
                                << QVariantList{};
        };
        collection("collection, monthly", "OverAllCollection.rpt", "2", {"Monthly report"});
        collection("collection of the confined, weekly", "OverAllCollection_CurrentConfined.rpt", "3",
                   {"Weekly report"});
        collection("collection summary, daily", "OverAllCollectionSummary_PreviouslyConfinedVer1.rpt", "4",
                   {"Daily report"});
        collection("collection by month, yearly", "OverAllCollectionByMonth.rpt", "1", {"Yearly report"});
        collection("collection by year, a free period", "OverAllCollectionByYear.rpt", "5", {});
        // With the start sent an eighth time-slot value the heading must name it; the next row
        // sends seven values and expects the bare prefix not to be printed either.
        QTest::newRow("unpaid bills from the beginning")
            << "UnpaidBills_byPeriod.rpt" << QVariantList{b, e, "9901", "ADDR", "AN ACCOUNT", "A CLERK", "A HEAD", b}
            << QStringList{"From " + b} << QStringList{} << QString() << QVariantList{};
        QTest::newRow("unpaid bills of a class, no beginning sent")
            << "UnpaidBills_byPeriod.rpt" << QVariantList{b, e, "Q", "ADDR", "AN ACCOUNT", "A CLERK", "A HEAD"}
            << QStringList{} << QStringList{"From "} << QString() << QVariantList{};
        // The legend of business classes names those of the receivables the aging covers.
        const QVariantList ofResorts{b, e, "9903", "ADDR"}, ofAll{b, e, "", "ADDR"};
        // The subreport is sent the same account as the main report. 9903 is the only invented
        // company of class R, so the other class must not show.
        QTest::newRow("aging summary's classes of one account")
            << "AgingSummaryVer2.rpt" << ofResorts << QStringList{"RESORTS AND INNS"} << QStringList{"TRADING HOUSES"}
            << "Classification" << ofResorts;
        QTest::newRow("aging summary's classes of every account")
            << "AgingSummaryVer2.rpt" << ofAll << QStringList{"RESORTS AND INNS", "TRADING HOUSES"} << QStringList{}
            << "Classification" << ofAll;
        const QString endOfDay = e + " 23:59:59.99";
        // The cut-off is sent with its time of day, but the heading is expected to show just the
        // date.
        QTest::newRow("summary of accounts with a payment cut-off")
            << "SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt"
            << QVariantList{"HOSP", "ADDR", e, "A CLERK", "CUTOFF", endOfDay}
            << QStringList{"Receivables discharged by " + e + ", payments to " + e + ":"} << QStringList{"23:59"}
            << "Balance" << QVariantList{e, "CUTOFF", endOfDay};
        // The balances' subreport of the summaries of accounts prints the date it is as of.
        const QString asOf = day(kEnd.addDays(-3));
        // The balances' date is three days before the report date, so a heading that mixed up the
        // two would not match.
        for (const char* file :
             {"SummaryOfAccounts.rpt", "SummaryOfAccountsCompany.rpt", "SummaryOfAccountsCompanyPFPayment.rpt"})
            QTest::newRow(qPrintable(QStringLiteral("%1, balances' date").arg(file)))
                << file << QVariantList{e, endOfDay, "9901", "HOSP", "ADDR", asOf, "A CLERK"}
                << QStringList{"Receivables discharged by " + e + ", balances as of " + asOf + ":"} << QStringList{}
                << "Balance" << QVariantList{e, endOfDay, "9901", asOf};
        // The doctors' agings print their cut-off when asked for one.
        for (const char* file : {"AgingWAdd_Ver2_ByDrcrDate.rpt", "AgingWAdd_Ver2_New.rpt"}) {
            // The last value switches the cut-off on or off; the dates are the same in both rows,
            // so only the switch can make the heading appear.
            QTest::newRow(qPrintable(QStringLiteral("%1 with a cut-off").arg(file)))
                << file << QVariantList{b, e, "ADDR", "", "", "", "1"} << QStringList{"Cut-off " + e} << QStringList{}
                << QString() << QVariantList{};
            QTest::newRow(qPrintable(QStringLiteral("%1 without a cut-off").arg(file)))
                << file << QVariantList{b, e, "ADDR", "", "", "", "0"} << QStringList{} << QStringList{"Cut-off " + e}
                << QString() << QVariantList{};
        }
        // The payment summary prints its lines only when asked for the detailed form.
        for (const char* detailed : {"Y", "N"})
            QTest::newRow(qPrintable(QStringLiteral("payment summary, detailed '%1'").arg(detailed)))
                << "PaymentReport.rpt" << QVariantList{"", "ADDR", b, e, "CO", "COADDR", "Y", detailed}
                << (detailed == QLatin1String("Y") ? QStringList{"T990009", "GRAND TOTAL", "3,900.00"}
                                                   : QStringList{"GRAND TOTAL", "3,900.00"})
                << (detailed == QLatin1String("Y") ? QStringList{} : QStringList{"T990009", "KALAPATI, TEST 9"})
                << QString() << QVariantList{};
        // The QOP format names the kind of period it covers.
        QTest::newRow("QOP format, monthly")
            << "DailyOPDChargesBC_QOP.rpt" << QVariantList{"", "ADDR", "", "", "", "", b, "M", e}
            << QStringList{"Monthly report"} << QStringList{"Daily report"} << QString() << QVariantList{};
        QTest::newRow("QOP format, daily")
            << "DailyOPDChargesBC_QOP.rpt" << QVariantList{"", "ADDR", "", "", "", "", b, "D", e}
            << QStringList{"Daily report"} << QStringList{"Monthly report"} << QString() << QVariantList{};
    }
    // Looks at texts only, not at rows or amounts. The local "printed" hides the function of that
    // name, which run() has already applied.
    void headingsPrint()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, absent);
        QFETCH(QString, subreport);
        QFETCH(QVariantList, subreportValues);
        const Printed p = run(file, values, subreport, subreportValues);
        QVERIFY2(p.groups >= 0, "a text is cut");
        // contains() compares whole texts, so an entry must be the full printed text including its
        // spacing; a part of a longer heading does not match. On failure everything printed is
        // shown.
        for (const QString& text : printed)
            QVERIFY2(p.texts.contains(text),
                     qPrintable(text + QStringLiteral(" not in:\n") + p.texts.join(QLatin1Char('\n'))));
        for (const QString& text : absent)
            QVERIFY2(!p.texts.contains(text), qPrintable(text));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included after the class, and
// the include has to carry this file's base name.
ORVA_TEST_CLASS(TstSiteReportData)
#include "tst_sitelayouts.moc"
