/*
 * Checks how the startup modules hand out running numbers: share and statement numbers, charge
 * slips, and patient numbers that come back as procedure output parameters. Test rows set up a
 * counter by SQL, choose a site through the global client name, take a number and compare its
 * text; the charge-slip rows also compare the counter left in the table. The expected values build
 * on the seeded counters, so a test must start from a fresh session. The same source holds a
 * worker that runs as a separate process, so that two logins can compete for one counter.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <memory>

#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "startupsession.h"
#include "testregistry.h"
#include "workers.h"

using namespace startuptest;

namespace {

// The cast to a reference throws std::bad_cast if the login connection runs on another kind of
// backend, so a test stops there instead of registering its procedure in the wrong place.
db::EmbeddedBackend& loginBackend()
{
    return dynamic_cast<db::EmbeddedBackend&>(ModORVA::LoginConnection().backend());
}

// A second workstation: logs in to the folder as 1001, waits until every workstation has
// logged in, then takes `count` charge-slip numbers, one per line. Arguments: folder, settings
// folder, count, a meeting folder, the number of workstations.
int chargeSlipWorker(const QStringList& args)
{
    // Each way to fail has its own exit code: 2 for too few arguments, 4 for a login that did not
    // start, 6 for the ready file, 7 for the wait running out, 5 for a database error.
    if (args.size() < 5)
        return 2;
    TemporarySettings settings(args.at(1));
    if (!startSession(args.at(0), QStringLiteral("1001")).started)
        return 4;
    QDir meeting(args.at(3));
    // The process id keeps the names apart, so the number of ready files equals the number of
    // workers that have logged in. The file stays empty; its existence is the signal.
    QFile ready(meeting.filePath(QStringLiteral("ready-%1").arg(QCoreApplication::applicationPid())));
    if (!ready.open(QIODevice::WriteOnly))
        return 6;
    ready.close();
    QDeadlineTimer deadline(60000);
    // Waiting after the login makes the number taking overlap; otherwise the first process could
    // finish before the second has started. The folder is polled every 5 ms for up to 60 seconds,
    // so a partner that never arrives ends in code 7, not in a hang.
    while (meeting.entryList({QStringLiteral("ready-*")}, QDir::Files).size() < args.at(4).toInt()) {
        if (deadline.hasExpired())
            return 7;
        QThread::msleep(5);
    }
    QTextStream out(stdout);
    const int count = args.at(2).toInt();
    try {
        for (int i = 0; i < count; ++i)
            out << ModAR::GetNextChargeSlipNumber(0) << '\n';
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.Description() << '\n';
        return 5;
    }
    out.flush();
    ModORVA::LoginConnection().Close();
    return 0;
}

}  // namespace

// The name registered here must match the string that twoWorkstationsNeverShareAChargeSlip passes
// to runWorkers.
ORVA_TEST_WORKER(chargeslips, chargeSlipWorker)

// The number series: formats by site, the atomic advance, the output-parameter numbers and
// their failures.
class TestModulesNumbers : public SessionTest {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. Several tests expect the same
    // first number, such as 00000123 for OB, so no session may carry its moved counter into the
    // next one.
    void cleanup() { m_session.reset(); }

    void shareAndStatementNumbers_data()
    {
        // Column names and types must match the QFETCH lines of the test. An empty fixture leaves
        // the seeded data as it is.
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OB") << "OB"
                            << "DEFAULT"
                            << ""
                            << "00000123";
        QTest::newRow("ER") << "ER"
                            << "DEFAULT"
                            << ""
                            << "00000058";
        // Null counts as 0, so the first number is 0 + 1, padded to eight digits.
        QTest::newRow("OB Null counter") << "OB"
                                         << "DEFAULT"
                                         << "UPDATE Billing.tbOrvaLastNumber SET OBShareNum = NULL"
                                         << "00000001";
        // With no row there is no counter to advance and the result is empty. Charge slips differ:
        // there a missing row starts the series at 1.
        QTest::newRow("OB no counter row") << "OB"
                                           << "DEFAULT"
                                           << "DELETE FROM Billing.tbOrvaLastNumber"
                                           << "";
        QTest::newRow("BS") << "BS"
                            << "DEFAULT"
                            << ""
                            << "00000042";
        // This site pads to six digits instead of eight: 42 becomes 000042.
        QTest::newRow("BS at VOND") << "BS"
                                    << "VOND"
                                    << ""
                                    << "000042";
        QTest::newRow("BS at vond is no VOND") << "BS"
                                               << "vond"
                                               << ""
                                               << "00000042";
        // The width is a minimum: 1234566 + 1 has seven digits and stays whole although the site
        // pads to six.
        QTest::newRow("BS never cut") << "BS"
                                      << "VOND"
                                      << "UPDATE Billing.tbOrvaBSNum SET BSNum = 1234566"
                                      << "1234567";
        QTest::newRow("BS no counter row") << "BS"
                                           << "DEFAULT"
                                           << "DELETE FROM Billing.tbOrvaBSNum"
                                           << "";
        QTest::newRow("IPD") << "IPD"
                             << "DEFAULT"
                             << ""
                             << "00001201";
        // The type is compared with its case, so the lower-case spelling gets the same 3401 as the
        // OPD row below.
        QTest::newRow("ipd reads the OPD series") << "ipd"
                                                  << "DEFAULT"
                                                  << ""
                                                  << "00003401";
        // The six-digit width of this site does not reach the numbers taken by type.
        QTest::newRow("OPD") << "OPD"
                             << "VOND"
                             << ""
                             << "00003401";
    }

    void shareAndStatementNumbers()
    {
        QFETCH(QString, series);
        QFETCH(QString, site);
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        if (!fixture.isEmpty())
            m_session->database().exec(fixture);
        ModORVA::gClientName = site;
        QString number;
        if (series == QLatin1String("OB"))
            number = ModORVA::GetNewOBShareNum();
        else if (series == QLatin1String("ER"))
            number = ModORVA::GetNewERShareNum();
        else if (series == QLatin1String("BS"))
            number = ModORVA::GetNewBSNum();
        else
            number = ModORVA::GetNewBSNumByType(series);
        // QString equality does not tell a null string from an empty one, so the rows without a
        // counter accept either.
        QCOMPARE(number, expected);
    }

    void consecutiveCallsGetTheirOwnNumbers()
    {
        QCOMPARE(ModORVA::GetNewOBShareNum(), QStringLiteral("00000123"));
        QCOMPARE(ModORVA::GetNewOBShareNum(), QStringLiteral("00000124"));
        QCOMPARE(ModORVA::GetNewBSNumByType(QStringLiteral("IPD")), QStringLiteral("00001201"));
        QCOMPARE(ModORVA::GetNewBSNum(), QStringLiteral("00000042"));  // the other series did not move it
    }

    // A server whose procedure advances the counter without returning it: the number is read
    // back in the same transaction.
    void procedureWithoutResultRowIsReadBack()
    {
        // Registering under the same name puts this version in place of the session's usual
        // procedure. The empty recordset it returns leaves the caller no number to take from the
        // result.
        loginBackend().registerProcedure(
            QStringLiteral("Billing..sp_ORVA_GetNewERShareNum"),
            [](db::EmbeddedBackend& backend, QList<db::ProcParam>&) {
                backend.executeNative(
                    QStringLiteral("UPDATE Billing.tbOrvaLastNumber SET ERShareNum = ifnull(ERShareNum, 0) + 1"));
                return db::Recordset();
            });
        // One advance from 57 gives 58 and the next gives 59. A caller that advanced the counter
        // again while reading it back would skip numbers here.
        QCOMPARE(ModORVA::GetNewERShareNum(), QStringLiteral("00000058"));
        QCOMPARE(ModORVA::GetNewERShareNum(), QStringLiteral("00000059"));
    }

    void chargeSlipNumbers_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("slipType");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("stored");
        // The seeded counter is 1522, so the next slip is 1523, set between C and AR.
        QTest::newRow("charge slip") << "DEFAULT" << 0 << ""
                                     << "C1523AR" << qint64(1523);
        QTest::newRow("package slip elsewhere") << "DEFAULT" << 1 << ""
                                                << "C1523AR" << qint64(1523);
        QTest::newRow("no row") << "DEFAULT" << 0 << "DELETE FROM Billing.tbBillChargeSlip"
                                << "C1AR" << qint64(1);
        QTest::newRow("Null counter") << "DEFAULT" << 0
                                      << "UPDATE Billing.tbBillChargeSlip SET LastChargeSlipNumber = NULL"
                                      << "C1AR" << qint64(1);
        QTest::newRow("not padded") << "DEFAULT" << 0
                                    << "UPDATE Billing.tbBillChargeSlip SET LastChargeSlipNumber = 99999"
                                    << "C100000AR" << qint64(100000);
        QTest::newRow("PELDOR charge slip")
            << "PELDOR" << 0 << "UPDATE Billing.tbBillChargeSlip SET LastChargeSlipNumber = 99999"
            << "B100000" << qint64(100000);
        // Here the slip type changes the prefix, B for 0 and PK for 1, and there is no suffix.
        // Both types advance the same column.
        QTest::newRow("PELDOR package slip")
            << "PELDOR" << 1 << "UPDATE Billing.tbBillChargeSlip SET LastChargeSlipNumber = 99999"
            << "PK100000" << qint64(100000);
    }

    void chargeSlipNumbers()
    {
        QFETCH(QString, site);
        QFETCH(int, slipType);
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        QFETCH(qint64, stored);
        if (!fixture.isEmpty())
            m_session->database().exec(fixture);
        ModORVA::gClientName = site;
        QCOMPARE(ModAR::GetNextChargeSlipNumber(qint16(slipType)), expected);
        db::Recordset rows = db().Execute(QStringLiteral("SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip"));
        // One row must remain in every case: the missing row has to be created, and an existing
        // one updated, not joined by a second.
        QCOMPARE(rows.RecordCount(), 1);
        QCOMPARE(rows.Fields(0).toLongLong(), stored);
    }

    // Inside the caller's transaction the number is taken in it, and goes back with its rollback.
    void chargeSlipJoinsTheCallersTransaction()
    {
        // The transaction is begun on this copy, yet the number function must see it through its
        // own LoginConnection call; the test relies on both meaning the same connection.
        db::Connection connection = ModORVA::LoginConnection();
        connection.BeginTrans();
        QCOMPARE(ModAR::GetNextChargeSlipNumber(0), QStringLiteral("C1523AR"));
        // Had the function committed by itself, the rollback would have nothing to undo and the
        // next slip would be C1524AR.
        QVERIFY(connection.InTransaction());
        connection.RollbackTrans();
        QCOMPARE(ModAR::GetNextChargeSlipNumber(0), QStringLiteral("C1523AR"));
    }

    // Two workstations taking charge slips at the same time never get the same number.
    void twoWorkstationsNeverShareAChargeSlip()
    {
        constexpr int kEach = 400;
        QTemporaryDir meeting;
        // The values stand in the order the worker reads them. The last is how many ready files
        // each worker waits for, so it must equal the number of workers started.
        const testsupport::WorkerRun run = testsupport::runWorkers(
            QStringLiteral("chargeslips"), {m_session->database().folder(), m_settings->folder(),
                                            QString::number(kEach), meeting.path(), QStringLiteral("2")});
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        const QSet<QString> numbers(run.lines.begin(), run.lines.end());
        QCOMPARE(run.lines.size(), 2 * kEach);
        // The set drops duplicates, so it is as large as the list only when no number came twice.
        QCOMPARE(numbers.size(), 2 * kEach);
        QVERIFY(numbers.contains(QStringLiteral("C1523AR")));
        // 800 takes from 1522 end at 1522 + 800 = 2322, so C2322AR must be among them.
        QVERIFY(numbers.contains(QStringLiteral("C%1AR").arg(1522 + 2 * kEach)));
    }

    void outputParameterNumbers()
    {
        QCOMPARE(ModAR::GetNewHospNum(), QStringLiteral("00010001"));
        QCOMPARE(ModAR::GetNewOPDID(), QStringLiteral("P005001"));
        QCOMPARE(ModAR::GetTempIDNum(), QStringLiteral("T000101"));
        // The admission number taken in between has its own counter, so the visit number moves on
        // by just one.
        QCOMPARE(ModAR::GetNewOPDID(), QStringLiteral("P005002"));
    }

    void outputParameterFailures_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<bool>("nullValue");
        QTest::addColumn<QString>("message");
        QTest::newRow("hospital number") << "Patient_Data..sp_adm_GetNewHospNum" << false
                                         << "Unable to assign a new hospnum";
        QTest::newRow("visit number Null")
            << "Patient_Data..sp_aopd_GetNewOPDID" << true << "Unable to assign a new OPD Number";
        QTest::newRow("admission number")
            << "Patient_Data..sp_adm_GetTempIDNum" << false << "Unable to assign a new Admission Number";
    }

    void outputParameterFailures()
    {
        QFETCH(QString, procedure);
        QFETCH(bool, nullValue);
        QFETCH(QString, message);
        // The two ways to fail: the procedure throws, or it returns normally with its parameters
        // set to Null. Both must end in the same kind of message and an empty number.
        loginBackend().registerProcedure(procedure, [nullValue](db::EmbeddedBackend&, QList<db::ProcParam>& params) {
            if (!nullValue)
                throw db::Error(QStringLiteral("The series is locked"));
            for (db::ProcParam& p : params)
                p.value = QVariant();
            return db::Recordset();
        });
        testsupport::ScriptedDialogs dialogs;
        // The expected message is scripted before the call, because the dialog comes up while the
        // number function is still running.
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("Error")).icon(ui::Critical);
        QString number;
        if (procedure.endsWith(QLatin1String("GetNewHospNum")))
            number = ModAR::GetNewHospNum();
        else if (procedure.endsWith(QLatin1String("GetNewOPDID")))
            number = ModAR::GetNewOPDID();
        else
            number = ModAR::GetTempIDNum();
        QCOMPARE(number, QString());
    }

    // A closed connection during a command: the standard error handling shows the error titled
    // "Error!", and the counter has not moved.
    void closedConnectionWritesNothing()
    {
        ModORVA::LoginConnection().Close();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        // The guard turns the error into a shown message and a false result, so it does not escape
        // into the test.
        QVERIFY(!ui::runGuarded([] { ModAR::GetNextChargeSlipNumber(0); }));
        // The counter is read through db(), since the login connection is closed by now.
        db::Recordset counter = db().Execute(
            QStringLiteral("SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip"));
        QCOMPARE(counter.Fields(0).toLongLong(), qint64(1522));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated .moc file has to be
// included after it.
ORVA_TEST_CLASS(TestModulesNumbers)
#include "tst_modules_numbers.moc"
