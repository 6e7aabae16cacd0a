#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "platform/reportengine/engine.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/parameters.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"

using namespace report;

namespace {

struct BadLayout {
    const char* name;
    const char* content;
    const char* expected;
};

// Kept outside the test class: moc reads the class, and these texts are full of braces.
const BadLayout kBadLayouts[] = {
    {"not json", "{\"title\": ", "not valid"},
    {"not an object", "[1, 2]", "one JSON object"},
    {"misspelt key", R"json({"detials": []})json", "unknown key \"detials\""},
    {"misspelt element key",
     R"json({"details": [{"height": 10, "elements": [{"text": "x", "width": 10, "heigth": 3}]}]})json",
     "details[0].elements[0]: unknown key \"heigth\""},
    {"band without height", R"json({"details": [{"elements": []}]})json", "\"height\" is missing"},
    {"text without width", R"json({"details": [{"height": 10, "elements": [{"field": "A"}]}]})json",
     "\"width\" is missing"},
    {"two kinds in one element",
     R"json({"details": [{"height": 10, "elements": [{"field": "A", "text": "B", "width": 5}]}]})json", "not both"},
    {"unknown parameter in text",
     R"json({"details": [{"height": 10, "elements": [{"text": "{?Nope}", "width": 5}]}]})json",
     "{?Nope} is not among the layout's parameters"},
    {"unknown parameter in query", R"json({"query": {"sql": "select * from t where a = {?Nope}"}})json", "{?Nope}"},
    {"unknown table in query", R"json({"query": {"sql": "select * from {table:Ghost}"}})json", "{table:Ghost}"},
    {"sum over an unknown group",
     R"json({"details": [{"height": 10, "elements": [{"sum": "A", "scope": "Ghost", "width": 5}]}]})json",
     "scope \"Ghost\""},
    {"band for a missing subreport", R"json({"reportFooter": [{"subreport": "Ghost"}]})json", "subreport \"Ghost\""},
    {"parameter twice", R"json({"parameters": [{"name": "A"}, {"name": "a"}]})json", "used twice"},
    {"unknown parameter type", R"json({"parameters": [{"name": "A", "type": "money"}]})json", "\"type\" must be"},
    {"location that is no location", R"json({"tables": [{"name": "T", "location": "Billing..tb; drop table x"}]})json",
     "not a table location"},
    {"margins eat the paper", R"json({"page": {"margins": {"left": 300, "right": 300}}})json", "margins"},
    {"text with an open brace", R"json({"details": [{"height": 10, "elements": [{"text": "a { b", "width": 5}]}]})json",
     "\"{\" without"},
};

}  // namespace

// Layout files and the tables they read: what a bad file says, and where a table's rows are
// read from once the table is re-pointed.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void statementLayoutReads()
    {
        const Layout l = parseLayout(fixtures::statementLayout(), QStringLiteral("rptStatement.rpt"));
        QCOMPARE(l.parameters.size(), 3);
        QCOMPARE(l.parameters[2].type, ParamType::Date);
        QCOMPARE(l.tables.first().location, QStringLiteral("Patient_Data.dbo.tbLedger"));
        QCOMPARE(l.groups.size(), 1);
        QCOMPARE(l.groups[0].footer[0].elements[1].op, AggregateOp::Sum);
        QCOMPARE(l.groups[0].footer[0].elements[1].scope, QStringLiteral("Department"));
        QVERIFY(l.details[0].elements[5].running);
        QCOMPARE(l.details[0].elements[3].align, Align::Right);
        // An element inherits the layout's font and changes only what it names.
        QCOMPARE(l.reportHeader[0].elements[0].font.size, 12.0);
        QCOMPARE(l.reportHeader[0].elements[1].font.size, 8.0);
        QVERIFY(l.pageFooter[0].elements[2].hasPageParts());
    }

    void badLayout_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        for (const BadLayout& b : kBadLayouts)
            QTest::newRow(b.name) << QByteArray(b.content) << QString::fromUtf8(b.expected);
    }

    // A bad layout is an error that names the file and what is wrong in it.
    void badLayout()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = fixtures::writeFile(m_dir.path(), QStringLiteral("rptBroken.rpt"), content);
        try {
            Report::OpenReport(path);
            QFAIL("the layout was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("rptBroken.rpt")), qPrintable(e.Description()));
            QVERIFY2(e.Description().contains(expected), qPrintable(e.Description()));
        }
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("rptNowhere.rpt"));
        try {
            Report::OpenReport(path);
            QFAIL("a missing file opened");
        } catch (const db::Error& e) {  // the callers' one handler catches it
            QVERIFY(e.Description().contains(path));
            QVERIFY(e.Description().contains(QStringLiteral("does not exist")));
        }
    }

    // Callers join the report folder and the file with a backslash, in any letter case.
    void windowsStylePath()
    {
        fixtures::writeFile(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout());
        auto r = Report::OpenReport(m_dir.path() + QStringLiteral("\\RPTSTATEMENT.rpt"));
        QCOMPARE(r->ParameterFields().size(), std::size_t(3));
    }

    void relocated_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("other database") << "Patient_Data.dbo.tbMaster"
                                        << "Billing.dbo.tbMaster";
        QTest::newRow("already in Billing") << "Billing..tbOrvaMaster"
                                            << "Billing..tbOrvaMaster";
        QTest::newRow("bracketed") << "[Build_File].[dbo].[tbDoctors]"
                                   << "Billing.[dbo].[tbDoctors]";
        QTest::newRow("no dot") << "tbMaster"
                                << "";
    }

    void relocated()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Error, report::relocated(location, QStringLiteral("Billing")));
            return;
        }
        QCOMPARE(report::relocated(location, QStringLiteral("Billing")), expected);
    }

    // Re-pointing a table changes where the query reads, and only through the location.
    void repointedTableIsWhereTheQueryReads()
    {
        auto source = std::make_shared<MemoryDataSource>(fixtures::smallLedger());
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      source);
        std::span<DatabaseTable> tables = r->Database().Tables();
        QCOMPARE(tables.size(), std::size_t(1));
        QCOMPARE(tables[0].Name(), QStringLiteral("Ledger"));
        QCOMPARE(tables[0].Location(), QStringLiteral("Patient_Data.dbo.tbLedger"));

        tables[0].setLocation(report::relocated(tables[0].Location(), QStringLiteral("Billing")));
        tables[0].SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("clerk"),
                               QStringLiteral("secret"));
        QVERIFY(tables[0].IsLoggedOn());
        r->document();
        QCOMPARE(source->requests().size(), 1);
        QVERIFY(source->requests()[0].text.contains(QStringLiteral("from Billing.dbo.tbLedger where")));
        QVERIFY(!source->requests()[0].text.contains(QStringLiteral("Patient_Data")));

        // A new location fills the report again from there.
        tables[0].setLocation(QStringLiteral("Billing..tbLedgerArchive"));
        r->document();
        QCOMPARE(source->requests().size(), 2);
        QVERIFY(source->requests()[1].text.contains(QStringLiteral("Billing..tbLedgerArchive")));
    }

    void refusedLocationsAndLogOns()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      std::make_shared<MemoryDataSource>());
        DatabaseTable& t = r->Database().Tables()[0];
        QVERIFY_THROWS_EXCEPTION(Error, t.setLocation(QStringLiteral("Billing..tbLedger where 1=1; --")));
        QCOMPARE(t.Location(), QStringLiteral("Patient_Data.dbo.tbLedger"));
        // The log-on must be for the database the table is in.
        try {
            t.SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("clerk"),
                           QStringLiteral("pw"));
            QFAIL("a log-on for another database was taken");
        } catch (const Error& e) {
            QVERIFY(e.Description().contains(QStringLiteral("Patient_Data.dbo.tbLedger")));
            QVERIFY(!e.Description().contains(QStringLiteral("pw")));
        }
        QVERIFY(!t.IsLoggedOn());
        QVERIFY_THROWS_EXCEPTION(Error, t.SetLogOnInfo({}, {}, {}, {}));
    }

    void missingSubreport()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                      std::make_shared<MemoryDataSource>());
        try {
            r->OpenSubreport(QStringLiteral("HospitalBill"));
            QFAIL("a missing subreport opened");
        } catch (const Error& e) {
            QVERIFY(e.Description().contains(QStringLiteral("rptStatement.rpt")));
            QVERIFY(e.Description().contains(QStringLiteral("\"HospitalBill\"")));
        }
    }

private:
    QTemporaryDir m_dir;
};

ORVA_TEST_CLASS(LayoutTest)
#include "tst_layout.moc"
