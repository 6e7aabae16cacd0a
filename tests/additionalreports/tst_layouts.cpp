/*
 * Checks the report layouts of the additional reports against a demo hospital database in two
 * ways. The first test class collects the requests the dialogs' tables make, loads each distinct
 * layout file once and looks for rows and for clipped text. The second pairs a request with a
 * query written by hand and compares the report footer's count and sum with the query's Rows and
 * Total. Both work through the global ModORVA::gReport: LoadReport comes first, then the document
 * is read, and the report is released last. Each class opens its own ReportSession before its
 * tests and drops it after them.
 */
#include <QFileInfo>
#include <QTest>

#include "additionalreports/reporttables.h"
#include "common/reportrunner.h"
#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/document.h"
#include "platform/reportengine/render.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace additionalreports;
using reportfixtures::ReportSession;

// Lets a QVariant carry a request, which addColumn and QFETCH need. The macro has to stand outside
// any namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(report::Request)

namespace {

// A period that holds every demo line.
const QDate kFrom(2000, 1, 1);
const QDate kTo(2030, 12, 31);

SiteValues demoSite()
{
    SiteValues s;
    s.hospital = QStringLiteral("LAKESIDE DEMO HOSPITAL");
    s.address = QStringLiteral("12 RIZAL AVENUE, DEMO CITY");
    s.tin = QStringLiteral("000-123-456");
    s.contact = QStringLiteral("(02) 555-0100");
    s.financeOfficer = QStringLiteral("ROSARIO DE LEON");
    s.userId = QStringLiteral("1002");
    s.userName = QStringLiteral("CARLITO BUENAFLOR");
    // The list keeps five entries, with two names and three blanks, so the layouts also meet
    // collectors that are not filled in.
    s.collectors = {QStringLiteral("ANA"), QStringLiteral("BEN"), QString(), QString(), QString()};
    return s;
}

// Every request the hub's dialogs make of values over the whole demo, each variant of a row.
QList<report::Request> everyRequest(const QDate& dischargeDay, const QDate& paymentDay)
{
    QList<report::Request> out;
    {
        PeriodValues v;
        // Here cutoff is a date; the cutOff set on w below is a separate yes/no member that
        // differs only in the capital letter.
        v.start = v.cutoff = kFrom;
        v.end = v.footer = kTo;
        v.site = demoSite();
        PeriodValues w = v;
        // The second variant turns the three switches on and the detailed form off, so a table row
        // that chooses its layout by these values can give its other choice too.
        w.cutOff = w.withProf = w.byBusinessClass = true;
        w.detailed = false;
        for (const auto& row : periodTable().rows())
            for (const PeriodValues& values : {v, w}) {
                // A row answers with a choice. When its job is Report the choice itself goes out
                // as the request; for another job dayRequest builds the request from the choice,
                // the values and the discharge day.
                PeriodChoice c = row.request(values);
                out << (c.job == PeriodJob::Report ? c : dayRequest(c, values, dischargeDay));
            }
    }
    {
        IncomeValues v;
        v.start = kFrom;
        v.end = kTo;
        v.site = demoSite();
        for (const auto& row : incomeTable().rows())
            out << row.request(v);
    }
    {
        MonthValues v;
        // The month's reports get a day on which the demo discharged someone, so the month around
        // it is not an empty one.
        v.picked = dischargeDay;
        v.site = demoSite();
        for (const auto& row : monthTable().rows())
            out << row.request(v);
    }
    {
        DayValues v;
        v.date = paymentDay;
        v.site = demoSite();
        for (const auto& row : dayTable().rows())
            out << row.request(v);
    }
    {
        RangeValues v;
        v.from = kFrom;
        v.to = kTo;
        v.site = demoSite();
        RangeValues w = v;
        // As with the period reports, the second variant flips the switches that may lead a row to
        // another layout.
        w.byDepartment = w.cutOff = true;
        for (const auto& row : rangeTable().rows())
            for (const RangeValues& values : {v, w})
                out << row.request(values);
    }
    // The same layout file may be in the list several times; the caller keeps the first request of
    // each.
    return out;
}

}  // namespace

// Every layout of the hub's dialogs over the demo hospital: its preparing procedure runs, it
// loads with the values its dialog gives, fills, and prints every text whole.
class TstHubLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportSession> m_session;

private slots:
    // One demo hospital serves every layout: the layouts only read it, and the preparing
    // procedures replace the workstation's own rows each time.
    void initTestCase() { m_session = std::make_unique<ReportSession>(); }
    void cleanupTestCase() { m_session.reset(); }

    void everyLayoutPrints_data()
    {
        // QtTest runs initTestCase before this function, so the session is open when the two
        // queries below need its connection.
        QTest::addColumn<report::Request>("request");
        // A day the demo discharged a patient and one it took a payment.
        db::Connection& c = m_session->connection();
        // In SQL max passes over nulls, so admissions without a discharge date do not disturb the
        // result.
        const QDate discharged = c.Execute(
                                      QStringLiteral("select max(DischargeDate) as Day from Billing..tbOrvaMaster"))
                                     .Fields(QStringLiteral("Day"))
                                     .toDate();
        const QDate paid = c
                               .Execute(QStringLiteral(
                                   "select max(TransDate) as Day from Billing..vwBillLedgerLines where BillPart = 'Y'"))
                               .Fields(QStringLiteral("Day"))
                               .toDate();
        // Holds the layout files already given a row. The first request for a file wins, and later
        // variants that lead to the same file are left out.
        QSet<QString> seen;
        for (const report::Request& r : everyRequest(discharged, paid)) {
            // The tag is the file name and the number of parameters, so a layout with ten
            // parameters ends in ":10". Only the file decides whether the row is new.
            const QString key = r.file + QLatin1Char(':') + QString::number(r.params.size());
            if (seen.contains(r.file))
                continue;
            seen.insert(r.file);
            QTest::newRow(qPrintable(key)) << r;
        }
    }
    void everyLayoutPrints()
    {
        QFETCH(report::Request, request);
        // Checked before the load, so that a missing layout fails with its path. The check uses a
        // forward slash, which QFileInfo understands on every platform, while the load below is
        // given the backslash form.
        const QString path = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/")
                                                                      + request.file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // An exception that left the test function would end the run, so both kinds become an
        // ordinary failure of this one row.
        try {
            // Only some requests carry a preparing procedure. It has to run before the report
            // reads the rows that the procedure leaves behind.
            if (request.load)
                m_session->connection().Call(request.load->name, request.load->args);
            ModORVA::LoadReport(
                reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + request.file),
                request.params);
            // Subreport values follow once the main report is loaded, and before its document is
            // read.
            for (const auto& [sub, values] : request.subreports)
                ModORVA::LoadSubreport(sub, values);
        } catch (const db::Error& e) {
            // A database error has a handler of its own so that the failure shows its Description
            // instead of a general text.
            QFAIL(qPrintable(e.Description()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // This is a reference into the loaded report, so gReport may be reset only after the last
        // use of doc.
        const report::Document& doc = ModORVA::gReport->document();
        // A summary prints its groups' totals without the lines.
        const bool printsRows = std::any_of(doc.flow.begin(), doc.flow.end(), [](const report::BandInstance& band) {
            return band.depth == 0
                   && (band.section == report::Section::Details || band.section == report::Section::GroupFooter);
        });
        // A layout that printed no line and no group total would have little text to clip, and the
        // check below would prove nothing.
        QVERIFY2(printsRows, "the demo gives the report no row");
        QVERIFY(doc.pageCount() > 0);
        // The clipped texts of all pages are gathered first, so that one failure names them
        // together instead of stopping at the first page.
        QStringList clipped;
        for (int page = 0; page < doc.pageCount(); ++page)
            clipped << report::clippedTexts(doc, page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        ModORVA::gReport.reset();
    }
};

ORVA_TEST_CLASS(TstHubLayouts)

namespace {

// What a report prints in its report footer: the count of its rows and the sum of one column.
struct Printed {
    int rows = -1;  // -1: the footer counts nothing
    // Stays 0 when no sum over the asked column is found.
    double total = 0;
};

// Walks the laid-out bands and reads the aggregates in the report footer at depth 0. A Count gives
// rows, and a Sum gives total when its source is the asked column, compared without regard to
// case. If several elements match, the last one stands.
Printed printedFooter(const report::Document& doc, const QString& column)
{
    Printed out;
    for (const report::BandInstance& band : doc.flow) {
        if (band.depth != 0 || band.section != report::Section::ReportFooter)
            continue;
        for (const report::Cell& cell : band.cells) {
            const report::Element& e = band.element(cell);
            // Labels and other texts of the footer are passed over; only computed figures count.
            if (e.kind != report::ElementKind::Aggregate)
                continue;
            if (e.op == report::AggregateOp::Count)
                out.rows = cell.value.toInt();
            else if (e.op == report::AggregateOp::Sum && e.source.compare(column, Qt::CaseInsensitive) == 0)
                out.total = cell.value.metaType() == QMetaType::fromType<db::Currency>()
                                ? cell.value.value<db::Currency>().toDouble()
                                : cell.value.toDouble();
        }
    }
    return out;
}

// The ledger's lines with their signed amounts and credit flags, by the one ledger rule: what the
// expected figures are read from.
const char* const kLines = "Billing..vwBillLedgerLines";

// One data row of the test below. The query has to give back one record with both columns, also
// when nothing is selected, which is why the sums are wrapped in IsNull.
struct Selection {
    report::Request request;
    QString column;       // the column the footer sums
    QString expectation;  // the independent query: one row, Rows and Total
};

}  // namespace

// Needed for the same reason as the request's declaration above, and again outside the anonymous
// namespace that holds the type.
Q_DECLARE_METATYPE(Selection)

// Each report of the hub narrows its rows as its name and its dialog's values say: its footer's
// count and total equal those of a query written here over the ledger's rule, on demo rows that
// differ in what the reports select (two accounts, two statuses, a radiologist with lines and
// one without, a bad debt, a senior citizen's and a company's discount, a month of rentals).
class TstHubSelections : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportSession> m_session;

    // Gives period values over the whole demo, without narrowing by default. Callers name just the
    // scope, company or class that their report should narrow by.
    static PeriodValues period(Scope scope = Scope::None, const QString& company = {}, const QString& cls = {})
    {
        PeriodValues v;
        v.start = v.cutoff = kFrom;
        v.end = v.footer = kTo;
        v.site = demoSite();
        v.scope = scope;
        v.companyCode = company;
        v.classCode = cls;
        return v;
    }
    // The same for the range reports. An empty radiologist code stands for no narrowing, as the
    // row "every radiologist" expects.
    static RangeValues range(YdraStatus status = YdraStatus::Paid, const QString& radiologist = {})
    {
        RangeValues v;
        v.from = kFrom;
        v.to = kTo;
        v.site = demoSite();
        v.status = status;
        v.radiologist = radiologist;
        return v;
    }
    // Looks the report up as the dialog's table knows it: the type stays as written in the values
    // but is searched for in capitals, so "Rentals" is found as "RENTALS". The result is
    // dereferenced at once, so type must name a row of the table.
    static report::Request periodReport(const char* type, const PeriodValues& v)
    {
        PeriodValues w = v;
        w.reportType = QString::fromLatin1(type);
        return *periodTable().request(w.reportType.toUpper(), QString(), w);
    }
    // Unlike the period reports, the type is looked up exactly as written, so its capitals must
    // match the table's.
    static report::Request rangeReport(const char* type, const RangeValues& v)
    {
        return *rangeTable().request(QString::fromLatin1(type), QString(), v);
    }
    // The income table is searched by a number in text form, such as "6" for the detailed company
    // rebate and "7" for its summary.
    static report::Request incomeReport(const char* selector)
    {
        IncomeValues v;
        v.start = kFrom;
        v.end = kTo;
        v.site = demoSite();
        return *incomeTable().request(QString::fromLatin1(selector), QString(), v);
    }

private slots:
    void initTestCase() { m_session = std::make_unique<ReportSession>(); }
    void cleanupTestCase() { m_session.reset(); }

    // Each group below has one query text and a lambda or loop that pairs it with requests. The
    // texts are filled in two steps: the first arg puts the ledger view in place of %1, and the
    // next one replaces the lowest marker left, %2, with the condition. Keep that order when
    // adding a text.
    void printsWhatItNames_data()
    {
        QTest::addColumn<Selection>("selection");
        const QString lines = QString::fromLatin1(kLines);
        // The receivables discharged in the period, with their balances by the ledger's rule.
        const QString receivables = QStringLiteral(
            "select count(*) as Rows, IsNull(sum(B.Balance), 0) as Total from (select R.IDNum, "
            "IsNull((select sum(L.Signed) from %1 L where L.IDNum = R.IDNum), 0) as Balance from "
            "Billing..tbOrvaMaster R left join Build_File..tbCoCompany C on C.AccountNum = R.AccountNum "
            "where R.DischargeDate is not null and %2) B").arg(lines);
        // The condition goes into the marker left in receivables, so each scope is checked by the
        // same balance query and only the where part differs.
        const auto summary = [&](const char* name, const PeriodValues& v, const char* where) {
            QTest::newRow(name) << Selection{periodReport("Summary Report - Accounts Receivable", v),
                                             QStringLiteral("Balance"),
                                             receivables.arg(QString::fromLatin1(where))};
        };
        summary("receivable ALL", period(Scope::All), "1 = 1");
        summary("receivable COMPANY 2003", period(Scope::Company, QStringLiteral("2003")), "C.AccountNum = '2003'");
        summary("receivable COMPANY 1003", period(Scope::Company, QStringLiteral("1003")), "C.AccountNum = '1003'");
        // The company scope without a code must select nothing rather than every company. The
        // expected count and total are then both 0.
        summary("receivable COMPANY none picked", period(Scope::Company), "1 = 0");
        // A personal account is one for which the left join finds no company, so its company
        // number is null.
        summary("receivable PERSONAL", period(Scope::Personal), "C.AccountNum is null");
        summary("receivable BUSINESS CLASS H", period(Scope::BusinessClass, {}, QStringLiteral("H")), "C.Class = 'H'");
        {
            PeriodValues v = period(Scope::Company, QStringLiteral("2003"));
            // The fees change what the report shows, not which receivables it takes or their
            // balances: the expectation equals that of "receivable COMPANY 2003" above.
            v.withProf = true;
            QTest::newRow("receivable with fees, COMPANY 2003")
                << Selection{periodReport("Summary Report - Accounts Receivable", v), QStringLiteral("Balance"),
                             receivables.arg(QStringLiteral("C.AccountNum = '2003'"))};
        }

        // Ledger lines of the period, by kind.
        const QString ofLines = QStringLiteral(
            "select count(*) as Rows, IsNull(sum(L.Amount), 0) as Total from %1 L left join Billing..tbOrvaMaster R "
            "on R.IDNum = L.IDNum left join Build_File..tbCoCompany C on C.AccountNum = R.AccountNum where %2").arg(lines);
        // Credits and charges share one query over the ledger lines and differ in the footer
        // column they read. The request is taken by value so that it can be moved into the row.
        const auto credits = [&](const char* name, report::Request r, const char* where) {
            QTest::newRow(name) << Selection{std::move(r), QStringLiteral("Credits"), ofLines.arg(QString::fromLatin1(where))};
        };
        const auto charges = [&](const char* name, report::Request r, const char* where) {
            QTest::newRow(name) << Selection{std::move(r), QStringLiteral("Charges"), ofLines.arg(QString::fromLatin1(where))};
        };
        // The doubtful and the bad debt report differ only in the account status, 1 and 2, so a
        // report that ignored the status would show the payments of both.
        credits("doubtful account payments", periodReport("Doubtful Account Payments", period()),
                "L.BillPart = 'Y' and R.AccountStatus = 1");
        credits("bad debt payments", periodReport("Bad Debt Account Payments", period()),
                "L.BillPart = 'Y' and R.AccountStatus = 2");
        // Shared by the schedule and the summary: the two layouts show the same discounts in
        // different detail, so their totals must agree.
        const char* discount = "L.DrCr = 'C' and L.RevenueID in ('DS', 'CF', 'PW', 'EM', 'CO')";
        credits("schedule of discounts", periodReport("Schedule of Discount", period()), discount);
        credits("summary of discounts", periodReport("Summary of Discount", period()), discount);
        // Takes the same five discount codes as the schedule but needs a company on the account,
        // which leaves out patients who pay for themselves.
        credits("company rebate, detailed", incomeReport("6"),
                "L.DrCr = 'C' and L.RevenueID in ('DS', 'CF', 'PW', 'EM', 'CO') and C.AccountNum is not null");
        credits("company rebate, summary", incomeReport("7"),
                "L.DrCr = 'C' and L.RevenueID in ('DS', 'CF', 'PW', 'EM', 'CO') and C.AccountNum is not null");
        // One code of the five discount codes above, so this report must come out as a part of the
        // schedule.
        credits("senior citizen discounts", periodReport("SENIOR DISCOUNT REPORT", period()),
                "L.DrCr = 'C' and L.RevenueID = 'CF'");
        // These are debit lines, where the discounts are credits, and so the Charges column is
        // summed.
        charges("special procedures", periodReport("Special Procedures Report", period()),
                "L.DrCr = 'D' and L.RevenueID in ('SP', 'CA', 'MT', 'DX')");

        // The radiologist's X-ray lines: those of the admissions she read (she has a fee line).
        const char* xray = "L.RevenueID = 'XR'";
        // The fee line only picks the admission; the amounts are those of its X-ray lines. With
        // "in" a line counts once even if the radiologist has several fee lines there, where a
        // join would repeat it.
        charges("radiologist 106", rangeReport("Radio Report", range(YdraStatus::Paid, QStringLiteral("106"))),
                "L.RevenueID = 'XR' and L.IDNum in (select F.IDNum from Billing..vwBillLedgerLines F "
                "where F.DrCr = 'P' and F.ItemID = '106')");
        charges("radiologist 101", rangeReport("Radio Report", range(YdraStatus::Paid, QStringLiteral("101"))),
                "L.RevenueID = 'XR' and L.IDNum in (select F.IDNum from Billing..vwBillLedgerLines F "
                "where F.DrCr = 'P' and F.ItemID = '101')");
        // A code that no doctor has must give an empty report, not fall back to all X-ray lines.
        charges("radiologist unknown", rangeReport("Radio Report", range(YdraStatus::Paid, QStringLiteral("ZZZ"))),
                "1 = 0");
        // Without a radiologist the X-ray lines are taken whether or not the admission has a fee
        // line.
        charges("every radiologist", rangeReport("Radio Report", range()), xray);

        // The hospital charges of the period by the state of their admission's hospital bill
        // (every line but the fee charges).
        const char* bill = "(select IsNull(sum(B.Signed), 0) from Billing..vwBillLedgerLines B where B.IDNum = L.IDNum "
                           "and not (B.DrCr = 'P' and B.IsCredit = 0))";
        // Does what charges does, but takes a QString because the conditions are joined from
        // pieces.
        const auto ydra = [&](const char* name, report::Request r, const QString& where) {
            QTest::newRow(name) << Selection{std::move(r), QStringLiteral("Charges"), ofLines.arg(where)};
        };
        // The state belongs to the whole admission and not to the single line. If its signed lines
        // are 500 and -300, the bill is 200 and its hospital lines are unpaid; a further -200
        // brings it to 0, and the same lines become paid. An overpaid bill, below 0, is paid too.
        const QString hospital = QStringLiteral("L.BillPart = 'H' and ");
        ydra("YDRA paid", rangeReport("YDRA Report", range(YdraStatus::Paid)),
             hospital + QString::fromLatin1(bill) + QStringLiteral(" <= 0"));
        ydra("YDRA unpaid", rangeReport("YDRA Report", range(YdraStatus::Unpaid)),
             hospital + QString::fromLatin1(bill) + QStringLiteral(" > 0"));
        // Posted looks only for a receivable of the admission and leaves the bill's balance out of
        // account.
        ydra("YDRA posted", rangeReport("YDRA Report", range(YdraStatus::Posted)),
             hospital + QStringLiteral("R.IDNum is not null"));
        {
            // Grouping by department must not change which lines are taken, so the condition is
            // the one of "YDRA unpaid".
            RangeValues v = range(YdraStatus::Unpaid);
            v.byDepartment = true;
            ydra("YDRA unpaid by department", rangeReport("YDRA Report", v),
                 hospital + QString::fromLatin1(bill) + QStringLiteral(" > 0"));
        }
        // The status is still the default, Paid; this version also wants the admission discharged.
        ydra("YDRA by discharge date", rangeReport("YDRA Report Ver 2", range()),
             hospital + QStringLiteral("R.DischargeDate is not null and ") + QString::fromLatin1(bill)
                 + QStringLiteral(" <= 0"));

        // The doctors' open fees of the receivables discharged by the date: their fee lines less
        // the doctors' payments, discounts and withholdings.
        {
            MonthValues v;
            v.picked = kTo;
            v.site = demoSite();
            // Fees add and credits subtract, so a fee of 1000 with 300 paid leaves 700, and an
            // admission settled to 0 drops out. Rows is -1 since these footers count nothing; if
            // one did print a count, it could not equal -1 and the row would fail.
            const QString fees = QStringLiteral(
                "select IsNull(sum(B.Balance), 0) as Total, -1 as Rows from (select R.IDNum, C.AccountNum, "
                "(select IsNull(sum(case when L.IsCredit = 0 then L.Amount else -L.Amount end), 0) from %1 L "
                "where L.IDNum = R.IDNum and L.DrCr = 'P') as Balance from Billing..tbOrvaMaster R left join "
                "Build_File..tbCoCompany C on C.AccountNum = R.AccountNum where R.DischargeDate is not null) B "
                "where B.Balance <> 0 %2").arg(lines);
            // The second type is the first one narrowed to admissions with a company account. The
            // type serves as report type, table key and row tag.
            for (const auto& [type, where] :
                 {std::pair{"DOC AGING FISCAL SUMMARY", ""}, std::pair{"DOC AGING FISCAL SUMMARY COMPANY",
                                                                       "and B.AccountNum is not null"}}) {
                v.reportType = QString::fromLatin1(type);
                QTest::newRow(type) << Selection{*monthTable().request(v.reportType, QString(), v),
                                                 QStringLiteral("Balance"), fees.arg(QString::fromLatin1(where))};
            }
            // The monthly extension of the in-patients and of the out-patients of May 2024.
            v.picked = QDate(2024, 5, 14);
            // The picked day only names the month: 14 May stands for 1 May up to, but not
            // including, 1 June. The condition put into ofLines brings a marker %1 of its own,
            // which the loop below fills with the patient kind, 0 for in-patients and 1 for
            // out-patients.
            const QString month = ofLines.arg(QStringLiteral(
                "L.BillPart = 'H' and L.TransDate >= '2024-05-01' and L.TransDate < '2024-06-01' and L.Part = %1"));
            for (const auto& [type, part] :
                 {std::pair{"SUMMARY OF MONTHLY EXTENSION - IN PATIENT", "0"},
                  std::pair{"SUMMARY OF MONTHLY EXTENSION - OUT PATIENT", "1"}}) {
                v.reportType = QString::fromLatin1(type);
                QTest::newRow(type) << Selection{*monthTable().request(v.reportType, QString(), v),
                                                 QStringLiteral("Charges"), month.arg(QString::fromLatin1(part))};
            }
        }
        // A company's payments per OR and the income of a company or a class.
        {
            IncomeValues v;
            v.start = kFrom;
            v.end = kTo;
            v.site = demoSite();
            // An empty code asks for the payments of every company, still without the personal
            // accounts; "2001" narrows them to one.
            for (const auto& [code, where] :
                 {std::pair{"", "C.AccountNum is not null"}, std::pair{"2001", "C.AccountNum = '2001'"}}) {
                v.code = QString::fromLatin1(code);
                QTest::newRow(qPrintable(QStringLiteral("company payments %1").arg(code)))
                    << Selection{*incomeTable().request(QStringLiteral("8"), QString(), v), QStringLiteral("Credits"),
                                 ofLines.arg(QStringLiteral("L.BillPart = 'Y' and ") + QString::fromLatin1(where))};
            }
            // One code field serves both uses: "1003" is expected to be matched as a company
            // account and "H" as a company class.
            for (const auto& [code, where] : {std::pair{"1003", "C.AccountNum = '1003'"}, std::pair{"H", "C.Class = 'H'"}}) {
                v.code = QString::fromLatin1(code);
                QTest::newRow(qPrintable(QStringLiteral("income of %1").arg(code)))
                    << Selection{*incomeTable().request(QStringLiteral("4"), QString(), v), QStringLiteral("Charges"),
                                 ofLines.arg(QStringLiteral("L.BillPart = 'H' and ") + QString::fromLatin1(where))};
            }
        }
        // The daily charges of the receivables: a doctor's fee payment (a "P" line outside the fee
        // group) is a credit, not a charge.
        {
            // This request is built here and not taken from a table. Its ten parameters go by
            // position: six blanks, the period's two days, then "A" and a last blank.
            report::Request r;
            r.file = QStringLiteral("DailyOPDCharges.rpt");
            r.params = {QString(), QString(), QString(), QString(), QString(), QString(), dayText(kFrom), dayText(kTo),
                        QStringLiteral("A"), QString()};
            // The condition is on IsCredit, not on the line's kind, so that a "P" line that pays a
            // doctor stays out of the charges. The inner join also leaves out lines whose
            // admission has no receivable.
            QTest::newRow("daily charges")
                << Selection{r, QStringLiteral("Amount"),
                             QStringLiteral("select -1 as Rows, IsNull(sum(L.Amount), 0) as Total from %1 L join "
                                            "Billing..tbOrvaMaster R on R.IDNum = L.IDNum where L.IsCredit = 0")
                                 .arg(lines)};
        }

        // A company's subsidiary ledger: its receivables with a balance, or those paid in full.
        for (const auto& [file, where] : {std::pair{"SubsidiaryledgerUnpaid.rpt", "<> 0"},
                                          std::pair{"SubsidiaryledgerFullPaid.rpt", "= 0"}}) {
            // The two files list the same company and period and divide its receivables by
            // balance, so no receivable may be in both.
            report::Request r;
            r.file = QString::fromLatin1(file);
            r.params = {dayText(kFrom), dayText(kTo), QStringLiteral("1003"), QString(), QString(),
                        QStringLiteral("DEMO COMPANY"), QStringLiteral("DEMO CITY")};
            // Reuses the receivables query with one more condition. Its text ends in ") B", the
            // only place where these characters occur, and the replacement adds "where B.Balance
            // <> 0" or "= 0" there. A change to receivables must keep that ending unique.
            QTest::newRow(file) << Selection{r, QStringLiteral("Balance"),
                                             QStringLiteral("select Rows, Total from (%1) S")
                                                 .arg(receivables.arg(QStringLiteral("C.AccountNum = '1003'")))
                                                 .replace(QStringLiteral(") B"),
                                                          QStringLiteral(") B where B.Balance %1").arg(where))};
        }
        // The gross charges of one revenue and patient type.
        for (const auto& [revenue, type, where] :
             {std::tuple{"ALL", "A", "1 = 1"}, std::tuple{"LB", "I", "L.RevenueID = 'LB' and L.Part = 0"},
              std::tuple{"LB", "O", "L.RevenueID = 'LB' and L.Part = 1"}}) {
            // "ALL" and "A" switch off the narrowing by revenue and by patient type, while "I" and
            // "O" stand for Part 0 and Part 1. The end date is the fourth parameter, after these
            // two and not next to the start date.
            report::Request r;
            r.file = QStringLiteral("DailyRevenueChargesGross.rpt");
            r.params = {dayText(kFrom), QString::fromLatin1(revenue), QString::fromLatin1(type), dayText(kTo),
                        QStringLiteral("N")};
            QTest::newRow(qPrintable(QStringLiteral("gross charges %1 %2").arg(revenue, type)))
                << Selection{r, QStringLiteral("Charges"),
                             ofLines.arg(QStringLiteral("L.BillPart = 'H' and ") + QString::fromLatin1(where))};
        }

        // The doctors' clinic rentals assessed in the period.
        const QString rentals = QStringLiteral(
            "select count(*) as Rows, IsNull(sum(Amount), 0) as Total from Billing..tbBillRentalCharges");
        // The query has no date condition, because the requested period already holds every demo
        // line.
        for (const char* type : {"Rentals", "Monthly Rentals"})
            QTest::newRow(type) << Selection{periodReport(type, period()), QStringLiteral("Amount"), rentals};
        {
            // The summary form must reach the same total as the detailed one.
            PeriodValues v = period();
            v.detailed = false;
            QTest::newRow("Rentals summary") << Selection{periodReport("Rentals", v), QStringLiteral("Amount"), rentals};
        }
        // The referral discounts of the documents posted for the period.
        const QString referrals = QStringLiteral(
            "select count(*) as Rows, IsNull(sum(F.Discount), 0) as Total from Billing..tbDoctorsReferralHeader H "
            "join Billing..TbDoctorsReferral F on F.DocNum = H.DocNum where H.Status = 'P'");
        // The count is of the discount lines and not of the documents: a posted document with
        // three lines adds 3 to Rows.
        for (const char* type : {"POSTED TRANSACTION SUMMARY", "POSTED TRANSACTION DETAILED"})
            QTest::newRow(type) << Selection{periodReport(type, period()), QStringLiteral("Discount"), referrals};
        // The referral discounts of the period in the viewing form, and of one posted document.
        for (const auto& [docNum, where] :
             {std::pair{"", "1 = 1"}, std::pair{"1", "R.IDNum in (select F.IDNum from Billing..TbDoctorsReferral F "
                                                 "where F.DocNum = '1')"},
              std::pair{"99", "1 = 0"}}) {
            // An empty document number leaves the whole period, "1" keeps the admissions named in
            // that document, and "99", a number without a document, must give nothing.
            report::Request r;
            r.file = QStringLiteral("DoctorsReferralDiscountReportSummary.rpt");
            r.params = {dayText(kFrom), dayText(kTo), QString::fromLatin1(docNum), QStringLiteral("1")};
            QTest::newRow(qPrintable(QStringLiteral("referral summary, document '%1'").arg(docNum)))
                << Selection{r, QStringLiteral("Discount"),
                             QStringLiteral("select -1 as Rows, IsNull(sum(R.Discount), 0) as Total from "
                                            "Billing..tbDoctorReferredAdmission R where %1")
                                 .arg(QString::fromLatin1(where))};
        }
        // The doctors' list: the criteria (a code or a name's start, or a specialisation code of the
        // rank Option4 names), the residents, the courtesy and the other doctors (Option1..3), and the
        // category, within the status its file lists.
        struct DoctorList {
            // Used in the row's tag, so it has to tell the cases apart in the test's output.
            const char* name;
            const char* file;
            QStringList values;  // Criteria, Option1..4
            // An empty category does not narrow the list.
            const char* category;
            const char* where;
        };
        // The criteria text is read in several ways: "BA" as the start of a last name, "106" as a
        // doctor's code, and "RAD" as a specialisation, first or second by the "1" or "2" in
        // Option4. A "0" in Option1 to Option3 takes out its kind of doctor, so "1", "0", "1"
        // leaves out the courtesy doctors. A doctor without a status counts as inactive.
        for (const DoctorList& d :
             {DoctorList{"every doctor", "listdoctors.rpt", {"", "1", "1", "1", "4"}, "", "1 = 1"},
              DoctorList{"active residents", "listdoctors_Active.rpt", {"", "1", "0", "0", "4"}, "",
                         "D.Status = 'A' and D.isResident = 1"},
              DoctorList{"inactive doctors", "listdoctors_InActive.rpt", {"", "1", "1", "1", "4"}, "",
                         "IsNull(D.Status, '') <> 'A'"},
              DoctorList{"names from BA", "listdoctors.rpt", {"BA", "1", "1", "1", "4"}, "",
                         "D.LastName like 'BA%'"},
              DoctorList{"code 106", "listdoctors.rpt", {"106", "1", "1", "1", "4"}, "", "D.DoctorID = '106'"},
              DoctorList{"second specialisation RAD", "listdoctors_Active.rpt", {"RAD", "1", "1", "1", "2"}, "",
                         "D.Status = 'A' and D.SpecializationID2 = 'RAD'"},
              DoctorList{"first specialisation RAD", "listdoctors.rpt", {"RAD", "1", "1", "1", "1"}, "",
                         "D.SpecializationID = 'RAD'"},
              DoctorList{"category 5 without courtesy doctors", "listdoctors.rpt", {"", "1", "0", "1", "4"}, "5",
                         "D.CategoryID = '5' and D.isCourtesy = 0"}}) {
            report::Request r;
            r.file = QString::fromLatin1(d.file);
            // The five values keep their order as the first five parameters; the category comes
            // last, after the city.
            r.params = {d.values[0], d.values[1], d.values[2], d.values[3], d.values[4], QStringLiteral("DEMO CITY"),
                        QString::fromLatin1(d.category)};
            // There is no column to sum, so the query gives 0 as Total, the value Printed starts
            // with, and the count is the figure that matters.
            QTest::newRow(qPrintable(QStringLiteral("doctors' list, %1").arg(QString::fromLatin1(d.name))))
                << Selection{r, QString(),
                             QStringLiteral("select count(*) as Rows, 0 as Total from Build_File..tbCoDoctor D where %1")
                                 .arg(QString::fromLatin1(d.where))};
        }
        // The doctors' agings: each doctor's open fees of an admission (fee lines less what pays
        // them), narrowed to the payer or the class of the admission's receivable; the fee switch
        // "0" takes the fees out.
        {
            // Fees are netted per doctor and admission, and only what is still owed counts. A fee
            // of 800 with 300 paid adds 500; one paid in full adds nothing; one overpaid by 50
            // does not reduce the others. This is stricter than the fiscal summaries above, which
            // net a whole admission and also keep negative balances.
            const QString doctorsFees = QStringLiteral(
                "select -1 as Rows, IsNull(sum(B.Balance), 0) as Total from (select L.ItemID, L.IDNum, "
                "sum(case when L.IsCredit = 0 then L.Amount else -L.Amount end) as Balance from %1 L join "
                "Build_File..tbCoDoctor D on D.DoctorID = L.ItemID left join Billing..tbOrvaMaster R on R.IDNum = "
                "L.IDNum left join Build_File..tbCoCompany C on C.AccountNum = R.AccountNum where L.DrCr = 'P' and %2 "
                "group by L.ItemID, L.IDNum) B where B.Balance > 0").arg(lines);
            // The first three members go to the layout as parameters, and where says the same
            // narrowing in SQL. The two have to be changed together.
            struct Aging {
                const char* account;
                const char* cls;
                // Both the empty text and "1" keep the fees in; only "0" empties the report.
                const char* withPF;
                const char* where;
            };
            // Over a period that holds the whole demo, aging by transaction date and by
            // confinement date must agree, so both files share the five expectations and give ten
            // rows.
            for (const char* file : {"AgingWAdd_Ver2_ByDrcrDate.rpt", "AgingWAdd_Ver2_New.rpt"})
                for (const Aging& a : {Aging{"", "", "", "1 = 1"}, Aging{"1003", "", "", "R.AccountNum = '1003'"},
                                       Aging{"2003", "", "1", "R.AccountNum = '2003'"},
                                       Aging{"", "H", "", "C.Class = 'H'"}, Aging{"", "", "0", "1 = 0"}}) {
                    report::Request r;
                    r.file = QString::fromLatin1(file);
                    r.params = {dayText(kFrom),          dayText(kTo),          QStringLiteral("DEMO CITY"),
                                QString::fromLatin1(a.account), QString::fromLatin1(a.cls),
                                QString::fromLatin1(a.withPF),  QStringLiteral("0")};
                    // The form of arg with several values replaces the markers in one pass, so
                    // text inside one value is not taken for a marker.
                    QTest::newRow(qPrintable(QStringLiteral("%1 account '%2' class '%3' fees '%4'")
                                                 .arg(file, a.account, a.cls, a.withPF)))
                        << Selection{r, QStringLiteral("Balance"), doctorsFees.arg(QString::fromLatin1(a.where))};
                }
            // By confinement date: the admissions of the period, each with its fees as of the end
            // date, whenever they were charged. July 2024 holds a fee charged then for a May
            // admission (the aging by transaction date takes it) and a July admission's fee; May
            // 2024 holds an admission whose fee of July is after the end date.
            const QString confined = QStringLiteral(
                "select -1 as Rows, IsNull(sum(B.Balance), 0) as Total from (select L.ItemID, L.IDNum, "
                "sum(case when L.IsCredit = 0 then L.Amount else -L.Amount end) as Balance from %1 L join "
                "Build_File..tbCoDoctor D on D.DoctorID = L.ItemID where L.DrCr = 'P' and L.TransDate < '%3' "
                "and L.IDNum in (select IDNum from Patient_Data..tbPatient where AdmDate >= '%2' and AdmDate < '%3' "
                "union select IDNum from Patient_Data..tbOutPatient where AdmDate >= '%2' and AdmDate < '%3') "
                "group by L.ItemID, L.IDNum) B where B.Balance > 0").arg(lines);
            // In these two months the admission dates and the fee dates fall apart, so a layout
            // that narrowed by the wrong one would show another total.
            for (const QDate& month : {QDate(2024, 7, 1), QDate(2024, 5, 1)}) {
                // The last day of the month: for 1 July this is 1 August less a day, 31 July, and
                // leap years and short months come out right as well.
                const QDate last = month.addMonths(1).addDays(-1);
                report::Request r;
                r.file = QStringLiteral("AgingWAdd_Ver2_New.rpt");
                r.params = {dayText(month),    dayText(last),    QStringLiteral("DEMO CITY"), QString(), QString(),
                            QString(),         QStringLiteral("0")};
                // The report is given the last day itself, while the query gets the day after it
                // as an open end. With "< 2024-08-01" a fee entered late on 31 July still counts.
                // The view name already fills %1, so the two dates go to %2 and %3.
                QTest::newRow(qPrintable(QStringLiteral("AgingWAdd_Ver2_New.rpt confined %1 to %2")
                                             .arg(dayText(month), dayText(last))))
                    << Selection{r, QStringLiteral("Balance"),
                                 confined.arg(month.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate))};
            }
        }
    }
    void printsWhatItNames()
    {
        QFETCH(Selection, selection);
        db::Connection& c = m_session->connection();
        // The expected figures come straight from the ledger, without passing through the report
        // engine or the dialogs' tables.
        const db::Recordset expected = c.Execute(selection.expectation);
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\")
                                                                     + selection.request.file),
                            selection.request.params);
        // Copies the two figures out of the document, so they outlast the report.
        const Printed printed = printedFooter(ModORVA::gReport->document(), selection.column);
        // A footer without a count leaves rows at -1, and then only the total is compared.
        if (printed.rows >= 0)
            QCOMPARE(printed.rows, expected.Fields(QStringLiteral("Rows")).toInt());
        // QCOMPARE compares doubles with a small relative tolerance, so a rounding difference in
        // the last digits of a long sum does not fail the row.
        QCOMPARE(printed.total, expected.Fields(QStringLiteral("Total")).toDouble());
        ModORVA::gReport.reset();
    }

    // The company rebate is the companies' part of the discounts: a discount on a patient's own
    // account is in the schedule of discounts and not in the rebate.
    void theRebateLeavesOutPersonalDiscounts()
    {
        db::Connection& c = m_session->connection();
        // The same five discount codes as in the rebate's condition, but with the company test
        // turned round: only accounts without a company.
        const double personal =
            c.Execute(QStringLiteral("select IsNull(sum(L.Amount), 0) as Total from %1 L left join "
                                     "Billing..tbOrvaMaster R on R.IDNum = L.IDNum left join Build_File..tbCoCompany C "
                                     "on C.AccountNum = R.AccountNum where L.DrCr = 'C' and L.RevenueID in ('DS', "
                                     "'CF', 'PW', 'EM', 'CO') and C.AccountNum is null")
                          .arg(QString::fromLatin1(kLines)))
                .Fields(QStringLiteral("Total"))
                .toDouble();
        // Without a personal discount in the demo both sides of the comparison below could be
        // equal for no reason, and the test would show nothing.
        QVERIFY(personal > 0);
        // Loads a report, takes its credit total and releases it before the next one is loaded.
        // The total comes back in whole hundredths, 1234.56 as 123456, so that the subtraction
        // below is exact.
        const auto printedCredits = [](const report::Request& r) {
            ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + r.file),
                                r.params);
            const double total = printedFooter(ModORVA::gReport->document(), QStringLiteral("Credits")).total;
            ModORVA::gReport.reset();
            return qRound64(total * 100);
        };
        const qint64 schedule = printedCredits(periodReport("Schedule of Discount", period()));
        // Both rebate layouts must fall short of the schedule by just the personal part. With a
        // schedule of 1500.00 and 200.00 of personal discounts, the rebate has to be 1300.00:
        // 150000 - 130000 = 20000.
        for (const char* selector : {"6", "7"})
            QCOMPARE(schedule - printedCredits(incomeReport(selector)), qRound64(personal * 100));
    }

    // A salary deduction's line carries no hospital number: the collection reports find the
    // patient's name by the admission.
    void deductionPrintsThePatient()
    {
        PeriodValues v = period();
        // The layout is named directly, and the request from the table supplies only its
        // parameters.
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\ScheduleOfCollection.rpt")),
                            periodReport("Schedule of Collection", v).params);
        const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
        // The document number finds the deduction's line among the printed texts; the texts after
        // it belong to the same line.
        const qsizetype at = texts.indexOf(QStringLiteral("PR-9901"));
        QVERIFY(at >= 0);
        // The name is the second text after the number, so a column put between them in the layout
        // moves this offset. Past the end of the list, value gives an empty string and the
        // comparison fails in the normal way.
        QCOMPARE(texts.value(at + 2), QStringLiteral("LAKANDULA, SERAFINA OCAMPO"));
        // A lone comma and space is what a name put together from empty parts would print, so no
        // other line may have lost its patient either.
        QVERIFY(!texts.contains(QStringLiteral(", ")));
        ModORVA::gReport.reset();
    }
};

ORVA_TEST_CLASS(TstHubSelections)
#include "tst_layouts.moc"
