#include <QTest>

#include "platform/db/connection.h"
#include "recordingbackend.h"
#include "sitereports/sitereports.h"
#include "testdatabase.h"
#include "testregistry.h"

using sitereports::CommissionRun;

// The commission run on an embedded folder: which lines it covers, which admissions count as
// paid, the number it takes and what it writes under it, and the stored run found again.
class TstCommissionRun : public QObject {
    Q_OBJECT

    // Admission 100001 paid in full with two X-ray lines in January, 100002 owing on its one
    // X-ray line, and an ultrasound line of 100001 outside the run's centre.
    static void fixture(testsupport::TestDatabase& database)
    {
        database.exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, TransDate) VALUES "
            "('100001', 'XR1', 'XR', 'CHEST', 300, 'D', '2026-01-05 09:00:00'), "
            "('100001', 'XR2', 'XR', 'SKULL', 200, 'D', '2026-01-06 09:00:00'), "
            "('100001', 'US1', 'US', 'PELVIS', 700, 'D', '2026-01-06 10:00:00'), "
            "('100001', 'OR1', 'PY', '', 1200, 'C', '2026-01-20 10:00:00'), "
            "('100002', 'XR3', 'XR', 'CHEST', 300, 'D', '2026-01-07 09:00:00'), "
            "('100002', 'OR2', 'PY', '', 299.99, 'C', '2026-01-20 10:00:00')"));
    }

    static int count(testsupport::TestDatabase& database, const QString& sql)
    {
        return database.connection().Execute(sql).Fields(0).toInt();
    }

    static QStringList admissions(db::Recordset rows)
    {
        QStringList all;
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            all << rows.Fields(0).toString();
        return all;
    }

    const QDate m_start{2026, 1, 1}, m_end{2026, 1, 31};

private slots:
    void runTagsThePaidLinesUnderTheNextTenDigitNumber()
    {
        testsupport::TestDatabase database;
        fixture(database);
        database.exec(QStringLiteral("INSERT INTO Billing.tbOrvaLastCommissionNum VALUES ('0000000041')"));
        auto recorder = std::make_shared<testsupport::RecordingBackend>(
            std::shared_ptr<db::Backend>(&database.connection().backend(), [](db::Backend*) {}));
        CommissionRun run{db::Connection(recorder)};

        const QStringList covered = admissions(run.coveredTransactions(m_start, m_end, 0));
        QCOMPARE(covered, (QStringList{"100001", "100001", "100002"}));
        // The paid admission stands on two rows and goes to the work table twice; 0.01 owing keeps
        // the other out. Nothing is written before the numbered step.
        QList<int> progress;
        recorder->statements.clear();
        QCOMPARE(run.loadFullyPaid(covered, [&](int done) { progress << done; }), 2);
        QCOMPARE(progress, (QList<int>{1, 2, 3}));
        for (const testsupport::Statement& s : std::as_const(recorder->statements))
            QVERIFY2(!s.text.contains(QLatin1String("Ferrix"), Qt::CaseInsensitive), qPrintable(s.call()));

        recorder->statements.clear();
        const QDateTime now(QDate(2026, 2, 3), QTime(14, 5));
        QCOMPARE(run.tagAndStore(m_start, m_end, 0, now), std::optional<qint64>(42));
        QStringList sent;
        for (const testsupport::Statement& s : recorder->statements)
            sent << s.call();
        // One transaction: the series held with an update lock to the commit (the text the server
        // gets), the number, the run's own work rows, the tags, the record, the series, and the
        // work rows gone again before anyone else could read them.
        QCOMPARE(sent.first(), QStringLiteral("BEGIN"));
        QVERIFY2(sent.last().startsWith(QLatin1String("COMMIT")), qPrintable(sent.last()));
        sent.removeIf([](const QString& w) { return !w.contains(QLatin1String("..")); });
        QCOMPARE(sent.size(), 9);
        QCOMPARE(sent[0], QStringLiteral("Select LastCommissionNum From Billing..tbOrvaLastCommissionNum With (UpdLock, "
                                         "HoldLock)"));
        QCOMPARE(sent[1], QStringLiteral("Billing..sp_orva_search_lastcommissionnum()"));
        QCOMPARE(sent[2], QStringLiteral("Billing..sp_Orva_Delete_tbOrvaReceivableFerrix()"));
        QCOMPARE(sent[3], QStringLiteral("Billing..sp_orva_insert_to_tborvaReceivableFerrix(100001)"));
        QCOMPARE(sent[4], QStringLiteral("Billing..sp_orva_insert_to_tborvaReceivableFerrix(100001)"));
        QCOMPARE(sent[5],
                 QStringLiteral("Billing..sp_Orva_Tag_Transactions_To_Be_Given_Commission(01/01/2026, 01/31/2026, "
                                "0000000042, 1)"));
        QVERIFY2(sent[6].startsWith(QLatin1String("Billing..sp_Orva_Insert_Commission(0000000042, ")),
                 qPrintable(sent[6]));
        QVERIFY2(sent[6].endsWith(QLatin1String("02/03/2026, 02:05 pm, XR)")), qPrintable(sent[6]));
        QCOMPARE(sent[7], QStringLiteral("Billing..sp_Orva_Update_LastCommissionNum(0000000042)"));
        QCOMPARE(sent[8], QStringLiteral("Billing..sp_Orva_Delete_tbOrvaReceivableFerrix()"));
        QCOMPARE(count(database, QStringLiteral("SELECT count(*) FROM tbOrvaReceivableFerrix")), 0);

        QCOMPARE(
            count(database, QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCommissionTag WHERE CommissionNum = "
                                           "'0000000042'")),
            2);
        QCOMPARE(database.connection()
                     .Execute(QStringLiteral("SELECT LastCommissionNum FROM Billing.tbOrvaLastCommissionNum"))
                     .Fields(0)
                     .toString(),
                 QStringLiteral("0000000042"));
        // The tagged lines are no longer to be given commission; the unpaid one still is.
        QCOMPARE(admissions(run.coveredTransactions(m_start, m_end, 0)), QStringList{"100002"});

        const sitereports::CommissionHeader header = sitereports::loadCommissionHeader(database.connection(),
                                                                                       QStringLiteral("0000000042"));
        QCOMPARE(header.dateRange, QStringLiteral("01/01/2026 - 01/31/2026"));
        QCOMPARE(header.issueDate, QStringLiteral("02/03/2026"));
        QCOMPARE(header.issueTime, QStringLiteral("02:05 pm"));
        QCOMPARE(header.department, QStringLiteral("X-RAY"));
        const report::Request printed = sitereports::commissionReport(header, QStringLiteral("0000000042"));
        QCOMPARE(printed.params.last().toString(), QStringLiteral("0000000042"));
        QCOMPARE(printed.params.at(3).toString(), QStringLiteral("X-RAY COMMISSION REPORT"));
        QVERIFY(!sitereports::loadCommissionHeader(database.connection(), QStringLiteral("42")).found());
    }

    // A number past 16 bits is taken and written as ten digits.
    void numberWiderThanSixteenBits()
    {
        testsupport::TestDatabase database;
        fixture(database);
        database.exec(QStringLiteral("INSERT INTO Billing.tbOrvaLastCommissionNum VALUES ('0000032767')"));
        CommissionRun run{database.connection()};
        run.loadFullyPaid({QStringLiteral("100001")});
        QCOMPARE(run.tagAndStore(m_start, m_end, 0), std::optional<qint64>(32768));
        QCOMPARE(sitereports::commissionText(4294967296LL), QStringLiteral("4294967296"));
        QCOMPARE(count(database, QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCommission WHERE CommissionNum = "
                                                "'0000032768'")),
                 1);
    }

    // Without a last number the run stops and writes nothing.
    void noLastNumberWritesNothing()
    {
        testsupport::TestDatabase database;
        fixture(database);
        CommissionRun run{database.connection()};
        run.loadFullyPaid({QStringLiteral("100001")});
        QCOMPARE(run.tagAndStore(m_start, m_end, 0), std::nullopt);
        QCOMPARE(count(database, QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCommissionTag")), 0);
        QCOMPARE(count(database, QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCommission")), 0);
    }

    // A run that fails after tagging leaves no tagged line without its record.
    void failedStoreUndoesTheTags()
    {
        testsupport::TestDatabase database;
        fixture(database);
        database.exec(QStringLiteral("INSERT INTO Billing.tbOrvaLastCommissionNum VALUES ('0000000041')"));
        // The number was issued before: the record is refused.
        database.exec(QStringLiteral("INSERT INTO Billing.tbOrvaCommission (CommissionNum) VALUES ('0000000042')"));
        CommissionRun run{database.connection()};
        run.loadFullyPaid({QStringLiteral("100001")});
        QVERIFY_THROWS_EXCEPTION(db::Error, run.tagAndStore(m_start, m_end, 0));
        QCOMPARE(count(database, QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCommissionTag")), 0);
        QCOMPARE(database.connection()
                     .Execute(QStringLiteral("SELECT LastCommissionNum FROM Billing.tbOrvaLastCommissionNum"))
                     .Fields(0)
                     .toString(),
                 QStringLiteral("0000000041"));
    }

    void noLinesInThePeriodOrCentre()
    {
        testsupport::TestDatabase database;
        fixture(database);
        CommissionRun run{database.connection()};
        QCOMPARE(run.coveredTransactions(QDate(2026, 2, 1), QDate(2026, 2, 28), 0).RecordCount(), 0);
        QCOMPARE(admissions(run.coveredTransactions(m_start, m_end, 1)), QStringList{"100001"});
        QCOMPARE(run.coveredTransactions(m_start, m_end, 2).RecordCount(), 0);
        // An admission without transactions counts as paid.
        QCOMPARE(run.loadFullyPaid({QStringLiteral("999999")}), 1);
    }

    void unpaidReportValues()
    {
        const report::Request r = sitereports::unpaidCommissionReport(2, QDate(2026, 4, 1), QDate(2026, 4, 30));
        QCOMPARE(r.params, (QVariantList{"04/01/2026 - 04/30/2026", "CT-SCAN COMMISSION (UNPAID) REPORT", "CT",
                                         "04/01/2026", "04/30/2026"}));
        QCOMPARE(r.caption, QStringLiteral("Commission (Unpaid) Report"));
    }
};

ORVA_TEST_CLASS(TstCommissionRun)
#include "tst_commissionrun.moc"
