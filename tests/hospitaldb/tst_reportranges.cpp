#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/tsql.h"
#include "platform/db/unicodecase.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/report.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The query the layout sends for these parameter values, and its rows, one text per row, sorted:
// as the connection runs it (its date columns read through their indexes), or with every date
// column converted before it is compared (`converted`).
QStringList rowsOf(db::Connection& connection, const QString& file, const QVariantList& values, bool converted)
{
    auto r = std::make_shared<report::Report>(
        report::loadLayout(QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/") + file));
    auto source = std::make_shared<report::MemoryDataSource>();
    r->setDataSource(source);
    r->setEnableParameterPrompting(false);
    auto fields = r->ParameterFields();
    for (int i = 0; i < values.size() && i < int(fields.size()); ++i)
        fields[i].AddCurrentValue(values[i]);
    // The memory source has no rows for the layout's fields: only the query it asked is wanted.
    try {
        r->refresh();
        r->PageCount();
    } catch (...) { }
    auto& backend = dynamic_cast<db::EmbeddedBackend&>(connection.backend());
    QStringList out;
    for (const report::Query& q : source->requests()) {
        if (q.kind != report::Query::Kind::Sql)
            continue;
        db::Recordset rs = converted ? backend.executeNative(
                               db::withOwnCollation(db::EmbeddedBackend::oneFileText(db::tsql::rewrite(q.text))),
                               q.params)
                                     : connection.Execute(q.text, q.params);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int c = 0; c < rs.FieldCount(); ++c)
                f << rs.Fields(c).toString();
            out << f.join(QLatin1Char('|'));
        }
        break;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Dates on and around the edges of January 2025, in the forms the folder holds.
const char* const kDates[] = {"2024-12-31 23:59:59",     "2025-01-01", "2025-01-01 00:00:00", "2025-01-01 00:00:00.000",
                              "2025-01-15 10:30:00",     "2025-01-31", "2025-01-31 23:59:59", "2025-01-31 23:59:59.000",
                              "2025-01-31 23:59:59.500", "2025-02-01", "2025-02-01 00:00:00", nullptr};

void fill(testsupport::TestDatabase& db)
{
    int n = 0;
    for (const char* const* d = kDates; *d; ++d, ++n) {
        const QString id = QStringLiteral("%1").arg(100 + n, 7, 10, QLatin1Char('0'));
        const QString date = QString::fromLatin1(*d);
        const QString account = n % 2 ? QStringLiteral("C001") : QStringLiteral("H%1").arg(n);
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'ANA')"),
                {QStringLiteral("H%1").arg(n), QStringLiteral("CRUZ%1").arg(n)});
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, TransDate, UserID) "
                               "VALUES (?, ?, ?, ?, 'U1')"),
                {id, QStringLiteral("H%1").arg(n), account, date});
        db.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                               "VALUES (?, ?, ?, '2024-12-01', ?)"),
                {id, QStringLiteral("H%1").arg(n), account, date});
        const QString doc = QStringLiteral("A250131%1").arg(n);
        db.exec(QStringLiteral("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, TransType, "
                               "PatientType, Amount, RemittanceDate) VALUES (?, '2025-01-01', ?, 'CC', 'A', 100, ?)"),
                {doc, date, date});
        db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaDoctorsFeePaid (PatientType, PayType, IDNum, ItemID, "
                               "TransDate, Amount, DocNumber) VALUES ('A', 'CC', ?, 'D01', ?, 100, ?)"),
                {id, date, doc});
    }
}

}  // namespace

class ReportRangesTest : public QObject {
    Q_OBJECT
private slots:
    // A period report reads its table through its date index and gives the rows its period test
    // gives on the dates converted one by one.
    void indexRangeKeepsThePeriodsRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        const QDate first(2025, 1, 1), last(2025, 1, 31);
        const QString from = QStringLiteral("01/01/2025"), to = QStringLiteral("01/31/2025");
        QTest::newRow("endorsements") << QStringLiteral("EndorsementSummary.rpt")
                                      << QVariantList{from, to, QString(), QString(), QString()};
        QTest::newRow("endorsements, in-patients") << QStringLiteral("EndorsementSummaryInPatient.rpt")
                                                   << QVariantList{from, to, QString(), QString(), QString()};
        QTest::newRow("aging by company") << QStringLiteral("agingcompany_JYX.rpt")
                                          << QVariantList{QStringLiteral("C001"), from, to, QStringLiteral("1")};
        QTest::newRow("aging of personal accounts")
            << QStringLiteral("agingcompany_JYX.rpt") << QVariantList{QString(), from, to, QStringLiteral("2")};
        QTest::newRow("posted disbursements") << QStringLiteral("rptDoctorsReport_AR_POSTED_Details.rpt")
                                              << QVariantList{first,
                                                              last,
                                                              QString(),
                                                              QString(),
                                                              0,
                                                              QString(),
                                                              QString(),
                                                              QString(),
                                                              QString(),
                                                              QStringLiteral("A"),
                                                              QStringLiteral("CC"),
                                                              QString()};
        QTest::newRow("consolidated, remitted on the last day")
            << QStringLiteral("rptDoctorsReport_Acctng_Consolidated_Details.rpt")
            << QVariantList{last, QString(), QString(), QDate(2024, 12, 1), QDate(2025, 3, 1)};
        QTest::newRow("consolidated, remitted on the first day")
            << QStringLiteral("rptDoctorsReport_Acctng_Consolidated_Details.rpt")
            << QVariantList{first, QString(), QString(), QDate(2024, 12, 1), QDate(2025, 3, 1)};
    }
    void indexRangeKeepsThePeriodsRows()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        if (!m_db) {
            m_db = std::make_unique<testsupport::TestDatabase>();
            fill(*m_db);
        }
        db::Connection& connection = m_db->connection();
        const QStringList converted = rowsOf(connection, file, values, true);
        QVERIFY(!converted.isEmpty());
        QCOMPARE(rowsOf(connection, file, values, false), converted);
        // The day after the period (its midnight, stored with and without a time) is not the period's.
        static const QRegularExpression nextDay(QStringLiteral(R"(\b(0000109|0000110)\b)"));
        if (!file.contains(QStringLiteral("Consolidated")))
            QVERIFY(converted.filter(nextDay).isEmpty());
    }

    // A layout that ends its period with a bare date (`TransDate <= {?End}`) means that day's
    // midnight, as on the server: stored with or without a time it is in, a later moment of the
    // day out; the date's index reads the period.
    void bareEndIsTheLastDaysMidnight_data()
    {
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<QString>("expected");  // the benefits' employees, in order
        QTest::newRow("the last day as typed") << QVariant(QStringLiteral("01/31/2025")) << "bcde";
        QTest::newRow("the last day as a date") << QVariant(QDate(2025, 1, 31)) << "bcde";
        QTest::newRow("the last day's last second") << QVariant(QStringLiteral("01/31/2025 23:59:59")) << "bcdef";
        QTest::newRow("the day before") << QVariant(QStringLiteral("01/30/2025")) << "b";
    }
    void bareEndIsTheLastDaysMidnight()
    {
        QFETCH(QVariant, end);
        QFETCH(QString, expected);
        try {
            testsupport::TestDatabase db;
            const char* const dates[] = {"2024-12-31 23:59:59", "2025-01-01 00:00:00",     "2025-01-31",
                                         "2025-01-31 00:00:00", "2025-01-31 00:00:00.000", "2025-01-31 08:00:00",
                                         "2025-02-01"};
            char employee = 'a';
            for (const char* d : dates)
                db.exec(
                    QStringLiteral("INSERT INTO Billing.tbOrvaMedicalStaffBenefit (TransDate, EmployeeID, "
                                   "EmployeeName, RevenueID, Amount, Benefit) VALUES (?, ?, 'STAFF', 'LB', 100, 10)"),
                    {QString::fromLatin1(d), QString(QLatin1Char(employee++))});
            const QStringList rows = rowsOf(db.connection(), QStringLiteral("MedicalStaffBenefits.rpt"),
                                            {QStringLiteral("01/01/2025"), end, QString(), QStringLiteral("DEMO")},
                                            false);
            QString employees;
            for (const QString& row : rows)
                employees += row.section(QLatin1Char('|'), 0, 0);
            QCOMPARE(employees, expected);
            auto& backend = dynamic_cast<db::EmbeddedBackend&>(db.connection().backend());
            const QString text = backend.statementText(QStringLiteral(
                "select b.EmployeeID from Billing..tbOrvaMedicalStaffBenefit b where b.TransDate >= ? and "
                "b.TransDate <= ?"));
            QStringList plan;
            for (db::Recordset rs = backend.executeNative(QStringLiteral("EXPLAIN QUERY PLAN ") + text,
                                                          {QStringLiteral("01/01/2025"), end});
                 !rs.Eof(); rs.MoveNext())
                plan << rs.Fields(3).toString();
            QVERIFY2(plan.join(QLatin1Char(' '))
                         .contains(QStringLiteral(
                             "USING INDEX ix_tbOrvaMedicalStaffBenefit_Date (TransDate>? AND TransDate<?)")),
                     qPrintable(text + QLatin1Char('\n') + plan.join(QLatin1Char('\n'))));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;  // the one fixture every case reads
};

ORVA_TEST_CLASS(ReportRangesTest)
#include "tst_reportranges.moc"
