#include <QDate>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "platform/db/currency.h"
#include "platform/reportengine/engine.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"

using namespace report;

namespace {

// Totals of every kind over the small ledger, per department and for the report.
const QByteArray kTotals = R"json({
  "parameters": [{"name": "Letterhead"}],
  "query": {"sql": "select * from tbLedger"},
  "groups": [{"name": "Dept", "field": "Department", "sort": "%SORT%",
    "header": [{"height": 12, "elements": [
      {"text": "{Department}", "x": 0, "width": 100},
      {"sum": "Debit", "scope": "Dept", "x": 100, "width": 60, "format": "#,##0.00"}]}],
    "footer": [{"height": 12, "elements": [
      {"sum": "Debit", "scope": "Dept", "x": 100, "width": 60, "format": "#,##0.00"},
      {"sum": "Credit", "scope": "Dept", "x": 160, "width": 60, "format": "#,##0.00"},
      {"count": "*", "scope": "Dept", "x": 220, "width": 30},
      {"sum": "Debit", "x": 250, "width": 60, "format": "#,##0.00"}]}]}],
  "details": [{"height": 12, "elements": [
    {"field": "RefNum", "x": 0, "width": 40},
    {"sum": "Amount", "running": true, "x": 40, "width": 60, "format": "#,##0.00;(#,##0.00)"},
    {"count": "*", "running": true, "scope": "Dept", "x": 100, "width": 20}]}],
  "reportHeader": [{"height": 20, "visibleWhen": {"parameter": "Letterhead", "equals": "Y"},
    "elements": [{"text": "LETTERHEAD", "x": 0, "width": 100}]}],
  "reportFooter": [{"height": 12, "elements": [
    {"sum": "Debit", "x": 0, "width": 60, "format": "#,##0.00"},
    {"count": "*", "x": 60, "width": 20},
    {"min": "TransDate", "x": 80, "width": 60, "format": "mm/dd/yyyy"},
    {"max": "Debit", "x": 140, "width": 60},
    {"average": "Debit", "x": 200, "width": 60, "format": "#,##0.00"},
    {"count": "Credit", "x": 260, "width": 20},
    {"text": "none", "x": 280, "width": 30, "visibleWhen": {"field": "RefNum", "empty": true}}]}]
})json";

QByteArray totalsLayout(const char* sort = "ascending")
{
    QByteArray l = kTotals;
    return l.replace("%SORT%", sort);
}

// A statement with two subreports: the hospital bill once for the report, the department's
// doctors' fees under each department.
const QByteArray kWithSubreports = R"json({
  "parameters": [{"name": "IDNum"}],
  "tables": [{"name": "Ledger", "location": "Billing.dbo.tbLedger"}],
  "query": {"sql": "select * from {table:Ledger} where IDNum = {?IDNum}"},
  "groups": [{"field": "Department",
    "header": [{"height": 12, "elements": [{"text": "{Department}", "x": 0, "width": 100}]}],
    "footer": [{"subreport": "MedicalFee"}]}],
  "details": [{"height": 12, "elements": [{"field": "RefNum", "x": 0, "width": 40}]}],
  "reportFooter": [{"subreport": "HospitalBill"}],
  "subreports": [
    {"name": "HospitalBill",
     "parameters": [{"name": "IDNum"}, {"name": "AccountNumber"}],
     "tables": [{"name": "Bill", "location": "Billing.dbo.tbBill"}],
     "query": {"sql": "select * from {table:Bill} where IDNum = {?IDNum} and Account = {?AccountNumber}"},
     "details": [{"height": 10, "elements": [{"field": "Item", "x": 0, "width": 100}]}],
     "reportFooter": [{"height": 10, "elements": [{"sum": "Fee", "x": 0, "width": 60, "format": "#,##0.00"}]}]},
    {"name": "MedicalFee",
     "links": [{"field": "Department", "parameter": "Dept"}, {"field": "{?IDNum}", "parameter": "IDNum"}],
     "parameters": [{"name": "Dept"}, {"name": "IDNum"}],
     "query": {"sql": "select * from tbDoctorFees where Department = {?Dept} and IDNum = {?IDNum}"},
     "details": [{"height": 10, "elements": [{"field": "Doctor", "x": 10, "width": 100}]}]}
  ]
})json";

int detailCount(const Document& doc, int page)
{
    int n = 0;
    for (const Placed& p : doc.pages[page].placed)
        if (p.flow >= 0 && doc.flow[p.flow].section == Section::Details)
            ++n;
    return n;
}

}  // namespace

// Filling and laying out: groups, sums and counts, conditions, subreports and pages.
class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_source = std::make_shared<MemoryDataSource>(fixtures::smallLedger());
    }

    void groupsSumsAndCounts()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), totalsLayout(), m_source);
        const Document& doc = r->document();
        // A header shows its group's whole total; a footer the same, and the report's.
        QCOMPARE(fixtures::sectionTexts(doc, Section::GroupHeader), (QStringList{"Lab|151.75", "Pharmacy|320.10"}));
        QCOMPARE(fixtures::sectionTexts(doc, Section::GroupFooter),
                 (QStringList{"151.75|10.00|3|471.85", "320.10|5.05|3|471.85"}));
        // Running totals: the balance over the report, the line count within the department.
        QCOMPARE(
            fixtures::sectionTexts(doc, Section::Details),
            (QStringList{"A1|100.25|1", "A3|140.75|2", "A6|141.75|3", "A2|161.75|1", "A4|156.80|2", "A5|456.80|3"}));
        // Count of a column counts its values that are not Null; the average rounds half away.
        QCOMPARE(fixtures::sectionTexts(doc, Section::ReportFooter),
                 (QStringList{"471.85|6|03/01/2024|300.00|78.64|6"}));
        QVERIFY(fixtures::sectionTexts(doc, Section::ReportHeader).isEmpty());
    }

    void sorting_data()
    {
        QTest::addColumn<QByteArray>("sort");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("ascending") << QByteArray("ascending") << QStringList{"Lab|151.75", "Pharmacy|320.10"};
        QTest::newRow("descending") << QByteArray("descending") << QStringList{"Pharmacy|320.10", "Lab|151.75"};
        // In the query's order each change of value starts a group.
        QTest::newRow("original") << QByteArray(
            "original") << QStringList{"Lab|100.25", "Pharmacy|20.00", "Lab|50.50", "Pharmacy|300.10", "Lab|1.00"};
    }

    void sorting()
    {
        QFETCH(QByteArray, sort);
        QFETCH(QStringList, headers);
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), totalsLayout(sort.constData()),
                                      m_source);
        QCOMPARE(fixtures::sectionTexts(r->document(), Section::GroupHeader), headers);
    }

    void conditions()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), totalsLayout(), m_source);
        r->ParameterFields()[0].AddCurrentValue("y");
        QCOMPARE(fixtures::sectionTexts(r->document(), Section::ReportHeader), QStringList{"LETTERHEAD"});
        // The footer's last row has a reference number, so "none" stays out.
        QVERIFY(!fixtures::sectionTexts(r->document(), Section::ReportFooter).first().contains(QStringLiteral("none")));
        r->ParameterFields()[0].AddCurrentValue("N");
        QVERIFY(fixtures::sectionTexts(r->document(), Section::ReportHeader).isEmpty());
    }

    // No rows: the headers and footers print once with empty totals, on one page.
    void noRows()
    {
        m_source->setRows(RowSet{fixtures::smallLedger().columns, {}});
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), totalsLayout(), m_source);
        const Document& doc = r->document();
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(fixtures::sectionTexts(doc, Section::Details).isEmpty());
        QCOMPARE(fixtures::sectionTexts(doc, Section::ReportFooter), (QStringList{"0.00|0|0|none"}));
    }

    void fieldTheQueryLacks()
    {
        QByteArray layout = totalsLayout();
        layout.replace("\"field\": \"RefNum\"", "\"field\": \"RefNo\"");
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), layout, m_source);
        try {
            r->document();
            QFAIL("a missing column filled");
        } catch (const Error& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("\"RefNo\"")), qPrintable(e.Description()));
            QVERIFY(e.Description().contains(QStringLiteral("rptTotals.rpt")));
            QVERIFY(e.Description().contains(QStringLiteral("RefNum")));  // the columns there are
        }
        // The failed fill leaves nothing behind; a good layout fills again afterwards.
        QVERIFY_THROWS_EXCEPTION(Error, r->document());
    }

    void subreports()
    {
        m_source->setRows(QStringLiteral("tbBill"),
                          RowSet{{"Item", "Fee"},
                                 {{"Room", QVariant::fromValue(db::Currency::fromUnits(1000))},
                                  {"Drugs", QVariant::fromValue(db::Currency::fromRaw(2505000))}}});
        m_source->setRows(QStringLiteral("tbDoctorFees"), RowSet{{"Doctor"}, {{"Dr. Ana Reyes"}}});
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptSOA.rpt"), kWithSubreports, m_source);
        fillParameterFields(r->ParameterFields(), {"0001234"});
        Report& bill = r->OpenSubreport(QStringLiteral("hospitalbill"));
        QCOMPARE(bill.Name(), QStringLiteral("HospitalBill"));
        QVERIFY(bill.IsSubreport());
        QCOMPARE(bill.Database().Tables()[0].Location(), QStringLiteral("Billing.dbo.tbBill"));
        fillParameterFields(bill.ParameterFields(), {"0001234", "ACC-77", "ignored"});

        const Document& doc = r->document();
        // The main query, then a fee query for each department, then the bill once.
        const QList<Query>& asked = m_source->requests();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[1].params, (QVariantList{"Lab", "0001234"}));
        QCOMPARE(asked[2].params, (QVariantList{"Pharmacy", "0001234"}));
        QCOMPARE(asked[3].text, QStringLiteral("select * from Billing.dbo.tbBill where IDNum = ? and Account = ?"));
        QCOMPARE(asked[3].params, (QVariantList{"0001234", "ACC-77"}));

        QStringList sub;
        for (const BandInstance& b : doc.flow)
            if (b.depth == 1)
                sub << b.cells.value(0).text;
        QCOMPARE(sub, (QStringList{"Dr. Ana Reyes", "Dr. Ana Reyes", "Room", "Drugs", "1,250.50"}));

        // A subreport's new value fills the report again.
        bill.ParameterFields()[1].AddCurrentValue("ACC-78");
        r->document();
        QCOMPARE(m_source->requests().last().params, (QVariantList{"0001234", "ACC-78"}));
        QVERIFY_THROWS_EXCEPTION(Error, bill.document());  // it prints only inside its report
    }

    // 73 detail lines fit between a 20-point header and footer on A4 with 36-point margins.
    void pagesOfAPlainList()
    {
        m_source->setRows(fixtures::ledgerRows(500));
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptList.rpt"), fixtures::plainListLayout(),
                                      m_source);
        const Document& doc = r->document();
        QCOMPARE(doc.pageCount(), 7);
        int total = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            QCOMPARE(detailCount(doc, p), p < 6 ? 73 : 500 - 6 * 73);
            total += detailCount(doc, p);
            // Every page has its header at the top margin and its footer on the bottom margin.
            const Page& page = doc.pages[p];
            QCOMPARE(page.placed.first().y, 36.0);
            QCOMPARE(page.placed.first().own, 0);
            QCOMPARE(doc.band(p, page.placed.last()).section, Section::PageFooter);
            QCOMPARE(page.placed.last().y, 842 - 36 - 20.0);
        }
        QCOMPARE(total, 500);
        const BandInstance& footer = doc.band(6, doc.pages[6].placed.last());
        QCOMPARE(doc.cellText(footer, footer.cells[0], 6), QStringLiteral("Page 7 of 7"));
        QCOMPARE(
            doc.cellText(doc.band(0, doc.pages[0].placed.last()), doc.band(0, doc.pages[0].placed.last()).cells[0], 0),
            QStringLiteral("Page 1 of 7"));
    }

    // The statement of 500 lines: nothing overflows a page, every line prints once, a group
    // that runs onto a new page has its header again, and the PDF has the pages laid out.
    void statementOf500LinesToPdf()
    {
        m_source->setRows(fixtures::ledgerRows(500));
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      m_source);
        fillParameterFields(r->ParameterFields(), {"0001234", "DELA CRUZ, JUAN P."});
        const Document& doc = r->document();
        QVERIFY(doc.pageCount() > 5);

        const double bottom = 842 - 36;
        QSet<int> rows;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const Page& page = doc.pages[p];
            for (const Placed& placed : page.placed) {
                const BandInstance& b = doc.band(p, placed);
                QVERIFY(placed.y >= 36 && placed.y + b.height() <= bottom + 0.01);
                if (placed.flow >= 0 && b.section == Section::Details) {
                    QVERIFY(!rows.contains(b.row));
                    rows.insert(b.row);
                }
            }
            // Below the page header each later page starts with a department's header: its own
            // or, for a department that runs on, the header again.
            if (p > 0)
                QCOMPARE(doc.band(p, page.placed[1]).section, Section::GroupHeader);
        }
        QCOMPARE(rows.size(), 500);
        // The report header is above the page header on the first page only.
        QCOMPARE(doc.band(0, doc.pages[0].placed[0]).section, Section::ReportHeader);
        QCOMPARE(doc.band(1, doc.pages[1].placed[0]).section, Section::PageHeader);

        const QString pdf = m_dir.filePath(QStringLiteral("statement.pdf"));
        r->writeFile(kFormatPdf, pdf);
        // A person can look at it: ORVA_REPORT_SAMPLE names where to keep a copy.
        const QString keep = qEnvironmentVariable("ORVA_REPORT_SAMPLE");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        QCOMPARE(fixtures::pdfPageCount(pdf), doc.pageCount());
    }

    // A page drawn before the rest of the report's texts are made reads as the filled report
    // does: every cell of every page, the subreports' and the page bands' included.
    void textsMadeWhenDrawnReadAsFilled_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("rows");
        QTest::newRow("totals and running totals") << totalsLayout() << 0;
        QTest::newRow("subreports") << kWithSubreports << 0;
        QTest::newRow("statement of 500 lines, page N of M") << fixtures::statementLayout() << 500;
    }

    void textsMadeWhenDrawnReadAsFilled()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, rows);
        if (rows > 0)
            m_source->setRows(fixtures::ledgerRows(rows));
        m_source->setRows(QStringLiteral("tbBill"),
                          RowSet{{"Item", "Fee"}, {{"Room", QVariant::fromValue(db::Currency::fromUnits(1000))}}});
        m_source->setRows(QStringLiteral("tbDoctorFees"), RowSet{{"Doctor"}, {{"Dr. Ana Reyes"}}});
        auto open = [&] {
            auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTexts.rpt"), layout, m_source);
            r->setPrintTime(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
            fillParameterFields(r->ParameterFields(), {"0001234", "DELA CRUZ, JUAN P."});
            return r;
        };
        auto filled = open();
        auto drawn = open();
        const Document& whole = filled->document();
        const Document& lazy = drawn->documentToDraw();
        QCOMPARE(lazy.pageCount(), whole.pageCount());
        int pending = 0;
        for (int p = 0; p < whole.pageCount(); ++p) {
            QCOMPARE(lazy.pages[p].placed.size(), whole.pages[p].placed.size());
            for (int i = 0; i < whole.pages[p].placed.size(); ++i) {
                const BandInstance& a = whole.band(p, whole.pages[p].placed[i]);
                const BandInstance& b = lazy.band(p, lazy.pages[p].placed[i]);
                QCOMPARE(b.cells.size(), a.cells.size());
                for (int c = 0; c < a.cells.size(); ++c) {
                    QVERIFY(!a.cells[c].pending);
                    pending += b.cells[c].pending ? 1 : 0;
                    QCOMPARE(lazy.cellText(b, b.cells[c], p), whole.cellText(a, a.cells[c], p));
                }
            }
        }
        QVERIFY(pending > 0);
        // Asked for whole, the drawn report's cells hold their texts as they print.
        const Document& made = drawn->document();
        for (const BandInstance& b : made.flow)
            for (const Cell& c : b.cells) {
                QVERIFY(!c.pending);
                if (!b.pageMarks)
                    QCOMPARE(c.text, made.cellText(b, c, 0));
            }
    }

    void groupTree()
    {
        m_source->setRows(fixtures::ledgerRows(500));
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      m_source);
        const Document& doc = r->document();
        QCOMPARE(doc.groupTree.size(), 4);
        QStringList texts;
        int lastPage = -1;
        for (const GroupNode& n : doc.groupTree) {
            texts << n.text;
            QCOMPARE(n.parent, -1);
            QVERIFY(n.page >= lastPage);
            lastPage = n.page;
        }
        QCOMPARE(texts, (QStringList{"Laboratory", "Pharmacy", "Radiology", "Room and Board"}));
        QVERIFY(doc.groupTree.last().page > 0);
    }

    void pageImage()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptTotals.rpt"), totalsLayout(), m_source);
        const QImage image = r->pageImage(0, 72);
        QCOMPARE(image.size(), QSize(595, 842));
        // Something is drawn on the white paper, and only inside the margins.
        bool ink = false, outside = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ink = true;
                    outside = outside || x < 34 || y < 34 || x > 561 || y > 808;
                }
        QVERIFY(ink);
        QVERIFY(!outside);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryDataSource> m_source;
};

ORVA_TEST_CLASS(EngineTest)
#include "tst_engine.moc"
