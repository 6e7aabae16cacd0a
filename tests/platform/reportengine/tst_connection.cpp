/*
 * Runs report layouts against the embedded test database, from the stored rows to the texts of the
 * finished bands. Each test opens a layout with a ConnectionDataSource on the test connection,
 * sets the table location and parameter values, and only then asks for the document, which is when
 * the query's result or error appears. The cases cover a select, a value containing quotes, a
 * stored procedure and a missing table. The database is rebuilt for each test, while the directory
 * for layout files is shared by all of them.
 */
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "platform/db/currency.h"
#include "platform/db/embeddedbackend.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/parameters.h"
#include "platform/reportengine/report.h"
#include "testdatabase.h"
#include "testregistry.h"

using namespace report;

namespace {

// The table's location names Patient_Data, but init creates the table in Billing, so a test using
// this layout must set the location before it asks for the document.
const QByteArray kLines = R"json({
  "parameters": [{"name": "IDNum"}, {"name": "Begin", "type": "date"}],
  "tables": [{"name": "Lines", "location": "Patient_Data.dbo.tbReportLines"}],
  "query": {"sql": "select RefNum, Amount, TransDate from {table:Lines} where IDNum = {?IDNum} and TransDate >= {?Begin} order by RefNum"},
  "details": [{"height": 12, "elements": [
    {"field": "RefNum", "x": 0, "width": 60},
    {"field": "TransDate", "x": 60, "width": 60, "format": "mm/dd/yyyy"},
    {"field": "Amount", "x": 120, "width": 60, "format": "#,##0.00"}]}],
  "reportFooter": [{"height": 12, "elements": [{"sum": "Amount", "x": 120, "width": 60, "format": "#,##0.00"}]}]
})json";

const QByteArray kProcedure = R"json({
  "parameters": [{"name": "IDNum"}],
  "query": {"procedure": "Billing..sp_Test_ReportLines", "args": ["{?IDNum}"]},
  "details": [{"height": 12, "elements": [{"field": "RefNum", "x": 0, "width": 60}]}]
})json";

}  // namespace

// The rows of a layout read from the embedded hospital database through the login connection.
class ConnectionSourceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so every test starts with exactly the four
    // rows below, whatever an earlier one did.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<testsupport::TestDatabase>();
        db::Connection& c = m_db->connection();
        c.Execute(QStringLiteral("create table Billing..tbReportLines (IDNum varchar(20), RefNum varchar(20), Amount "
                                 "money, TransDate datetime)"));
        const QVariantList rows[] = {
            {"0001234", "A1", "100.25", "03/01/2024"},
            {"0001234", "A2", "0.10", "03/02/2024"},
            {"0001234", "A0", "999.99", "02/01/2024"},  // before the period
            {"0009999", "B1", "5.00", "03/01/2024"},    // another admission
        };
        for (const QVariantList& r : rows)
            c.Execute(QStringLiteral(
                          "insert into Billing..tbReportLines (IDNum, RefNum, Amount, TransDate) values (?, ?, ?, ?)"),
                      {r[0], r[1], QVariant::fromValue(*db::Currency::parse(r[2].toString())), r[3]});
    }

    void cleanup() { m_db.reset(); }

    void readsThroughTheConnection()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLines.rpt"), kLines,
                                      std::make_shared<ConnectionDataSource>(m_db->connection()));
        DatabaseTable& t = r->Database().Tables()[0];
        // Must come before document(): the layout's own location names a database in which init
        // creates no such table.
        t.setLocation(relocated(t.Location(), QStringLiteral("Billing")));
        t.SetLogOnInfo(QStringLiteral("(local)"), QStringLiteral("Billing"), QStringLiteral("clerk"), QString());
        // Values are given in the order the layout declares its parameters, IDNum first and then
        // Begin.
        fillParameterFields(r->ParameterFields(), {"0001234", "03/01/2024"});
        const Document& doc = r->document();
        // A1 lies on the first day of the period and stays because the query uses >=. A0 is too
        // early and B1 has another IDNum.
        QCOMPARE(fixtures::sectionTexts(doc, Section::Details),
                 (QStringList{"A1|03/01/2024|100.25", "A2|03/02/2024|0.10"}));
        // The total is 100.25 + 0.10; the 999.99 of the excluded line would show here at once.
        QCOMPARE(fixtures::sectionTexts(doc, Section::ReportFooter), QStringList{"100.35"});
    }

    // A value that looks like SQL is only ever a value.
    void hostileValueIsAValue()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLines.rpt"), kLines,
                                      std::make_shared<ConnectionDataSource>(m_db->connection()));
        r->Database().Tables()[0].setLocation(QStringLiteral("Billing..tbReportLines"));
        // Pasted into the statement, this text would close the quote and add a condition that is
        // true for each row. Begin is earlier than all four dates, so the date test excludes
        // nothing, and the empty result can come only from IDNum being compared with the whole
        // text.
        fillParameterFields(r->ParameterFields(), {"x' or '1'='1", "01/01/2000"});
        QVERIFY(fixtures::sectionTexts(r->document(), Section::Details).isEmpty());
        const db::Recordset left = m_db->connection().Execute(
            QStringLiteral("select count(*) as n from Billing..tbReportLines"));
        // All four rows from init are still there, so the empty section above does not come from
        // an empty table.
        QCOMPARE(left.Fields(0).toInt(), 4);
    }

    void procedure()
    {
        // Procedures are registered on the embedded backend itself; the cast gives null for any
        // other kind, and the test then stops here.
        auto* backend = dynamic_cast<db::EmbeddedBackend*>(&m_db->connection().backend());
        QVERIFY(backend);
        // Registration has to precede document(), which runs the procedure. The first argument
        // arrives as params.value(0), which yields a default-constructed parameter instead of
        // reading out of range if the list is empty.
        backend->registerProcedure(
            QStringLiteral("Billing..sp_Test_ReportLines"), [](db::EmbeddedBackend& b, QList<db::ProcParam>& params) {
                return b.executeNative(
                    QStringLiteral("select RefNum from Billing.tbReportLines where IDNum = ?1 order by RefNum"),
                    {params.value(0).value});
            });
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptProc.rpt"), kProcedure,
                                      std::make_shared<ConnectionDataSource>(m_db->connection()));
        r->ParameterFields()[0].AddCurrentValue("0009999");
        QCOMPARE(fixtures::sectionTexts(r->document(), Section::Details), QStringList{"B1"});
    }

    // A failing statement reaches the caller as the database's error.
    void databaseErrorPassesThrough()
    {
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLines.rpt"), kLines,
                                      std::make_shared<ConnectionDataSource>(m_db->connection()));
        r->Database().Tables()[0].setLocation(QStringLiteral("Billing..tbNoSuchTable"));
        fillParameterFields(r->ParameterFields(), {"0001234", "03/01/2024"});
        // Only document() is inside the check, so setting the unknown location must itself
        // succeed. A different exception type fails the test.
        QVERIFY_THROWS_EXCEPTION(db::Error, r->document());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::TestDatabase> m_db;
};

ORVA_TEST_CLASS(ConnectionSourceTest)
#include "tst_connection.moc"
