/*
 * Runs start-up from login to audit row against a database built fresh for the test, then checks
 * what is left behind: the started flag, the messages, the ModORVA globals and the rows of the
 * login log. The usual path is init, then start(), then checks through the test database's own
 * connection, then cleanup. Failure cases first spoil one input, such as a settings column, a
 * registered component or the log table, and then call start(). The globals, the component
 * registry and the application names belong to the process, so what a test changes there has to be
 * put back before the next one runs.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "platform/components/factory.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/db/connection.h"
#include "sessiontest.h"
#include "startup/frmMain.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startupsession.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace startuptest;

namespace {

// The caller passes the connection, so rows can be counted even when start-up failed and left no
// login connection. An aggregate without GROUP BY returns exactly one row, 0 when nothing matches,
// so the field is read without an end-of-set check.
int loginRows(db::Connection& connection, const QString& code)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("SELECT count(*) AS n FROM Billing.tbBilling_UserLogin WHERE EmployeeID = ?"), {code});
    return rs.Fields(0).toInt();
}

}  // namespace

// Start-up: the login, the settings row with its Null rules, the components, the report folder
// and the login row of the audit log.
class TestStartup : public SettingsTest {
    Q_OBJECT

private:
    // Owns the database behind the login connection, so it has to outlive that connection; see the
    // order in cleanup.
    std::unique_ptr<testsupport::TestDatabase> m_db;

    StartResult start(bool cancel = false) { return startSession(m_db->folder(), QStringLiteral("1001"), cancel); }

private slots:
    void init()
    {
        // A new database per test, because tests delete the settings row, set its columns to Null
        // or add triggers, and none of that may reach the next test.
        m_db = std::make_unique<testsupport::TestDatabase>(true);
        giveLogin(*m_db, QStringLiteral("1001"));
    }

    // Qt Test calls this after every test function and data row, failed ones included, so it has
    // to cope with a start-up that stopped half way.
    void cleanup()
    {
        // A failed or cancelled start may leave no user or a closed connection, hence both checks.
        // The connection is closed before the globals that lead to it are reset.
        if (ModORVA::gCurrentUser && ModORVA::gCurrentUser->SQLCONNECTION().IsOpen())
            ModORVA::gCurrentUser->SQLCONNECTION().Close();
        resetStartupGlobals();
        // Last, once nothing holds the database open through the globals.
        m_db.reset();
    }

    void startsAndWritesTheLoginRow()
    {
        // One second of slack on either side, because the login time is kept as text in whole
        // seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const StartResult result = start();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(result.started);
        QVERIFY(result.messages.isEmpty());

        using namespace ModORVA;
        // These values come from the settings row and the login, so they show that start-up copied
        // the row into the globals and did not merely finish.
        QCOMPARE(gEmployeeCode, QStringLiteral("1001"));
        QCOMPARE(gCompany, QStringLiteral("LAKESIDE DEMO GENERAL HOSPITAL"));
        QCOMPARE(gClientName, QStringLiteral("DEFAULT"));
        QCOMPARE(gMIRTOLimit, 50000.0);
        QVERIFY(gIsHMOItemized && gIsSOAColumnar && gActivatePHICPNF);
        QCOMPARE(gReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/REPORTS_DEFAULT"));
        QCOMPARE(LoginConnection().CommandTimeout(), 120);
        QVERIFY(!gConnectionString.isEmpty());
        QVERIFY(QDateTime::fromString(gCurDate, QStringLiteral("MM/dd/yyyy hh:mm:ss")).isValid());

        // The components work on the login connection, with the settings handed to them.
        QCOMPARE(gCodeSearch->MTS_Server(), QStringLiteral("DEMO-SEARCH"));
        QCOMPARE(gCodeSearch->CompanyName(), gCompany);
        QVERIFY(gCodeSearch->SearchMode());
        QCOMPARE(gPatientSearch->SearchServer(), QStringLiteral("DEMO-SEARCH"));
        QVERIFY(gPatientClass && gAdmission && gBilling && gFileSystem);

        // The login row carries the workstation's time when start-up began, as sent.
        db::Recordset row = m_db->connection().Execute(
            QStringLiteral("SELECT logsequence, LogText, LoginTimeText, LogOutDate, Remarks "
                           "FROM Billing.tbBilling_UserLogin WHERE EmployeeID = '1001'"));
        // Checked before the fields are read, so a missing row fails here and not as a field error
        // further down.
        QVERIFY(!row.Eof());
        QCOMPARE(row[QStringLiteral("LogText")].toString(), QStringLiteral("LogIn (ORVA):"));
        QCOMPARE(row[QStringLiteral("LoginTimeText")].toString(), gLoginDate);
        const QDateTime loginTime = QDateTime::fromString(gLoginDate, QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        // The lower bound is cut to a whole second, as the text is. With a start at 10:00:05.700,
        // before is 10:00:04.700 and is cut to 10:00:04.000, and the login text 10:00:05 lies
        // inside.
        QVERIFY(loginTime >= before.addMSecs(-before.time().msec()) && loginTime <= after);
        QVERIFY(row[QStringLiteral("LogOutDate")].IsNull());
        // An empty and a null QString compare equal, so this accepts an empty remark as well as a
        // Null one.
        QCOMPARE(row[QStringLiteral("Remarks")].toString(), QString());
        // The first row of an empty log: the proposal was Null, sent as an empty text.
        QCOMPARE(row[QStringLiteral("logsequence")].toInt(), 1);
    }

    // Each edge of the settings row: a Null where the rule is an error ends start-up with the
    // message and no login row; elsewhere the Null reads as its default.
    void settingsNullRules_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("fatal");
        for (const char* column :
             {"Company", "Address1", "MTSServerName", "ReceivablePassword", "isChargeUnusedPackageItems",
              "isHMOItemized", "isHMOTabular", "isLoyaltyCard", "ActivatePHICPNF"})
            QTest::newRow(column) << QString::fromLatin1(column) << true;
        for (const char* column : {"TinNo", "ContactNo", "FinanceOfficer", "ClientName", "MIRTOLimit", "isSOAColumnar"})
            QTest::newRow(column) << QString::fromLatin1(column) << false;
    }

    void settingsNullRules()
    {
        QFETCH(QString, column);
        QFETCH(bool, fatal);
        // A column name cannot be bound as a parameter, so it is put into the text; the names come
        // from the fixed lists above.
        m_db->exec(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET %1 = NULL").arg(column));

        const StartResult result = start();
        QCOMPARE(result.started, !fatal);
        // Counted through the test's own connection, so it also holds for the fatal rows, where
        // start-up did not complete.
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), fatal ? 0 : 1);
        if (fatal) {
            QCOMPARE(result.messages.size(), 1);
            QCOMPARE(result.messages.first().text, QStringLiteral("Invalid use of Null"));
            QCOMPARE(result.messages.first().title, QStringLiteral("ORVA"));
            QCOMPARE(result.messages.first().buttons, ui::OKOnly);
            // The checks below read defaults that exist after a successful start, so fatal rows
            // stop here.
            return;
        }
        QVERIFY(result.messages.isEmpty());
        using namespace ModORVA;
        // One branch for each of the six columns that may be Null, so a column added to the second
        // list needs a branch here to have its default checked.
        if (column == QLatin1String("TinNo"))
            QCOMPARE(gTinNo, QString());
        else if (column == QLatin1String("ContactNo"))
            QCOMPARE(gContactNo, QString());
        else if (column == QLatin1String("FinanceOfficer"))
            QCOMPARE(gFinanceOfficer, QString());
        else if (column == QLatin1String("MIRTOLimit"))
            QCOMPARE(gMIRTOLimit, 0.0);
        else if (column == QLatin1String("isSOAColumnar"))
            QCOMPARE(gIsSOAColumnar, false);
        else if (column == QLatin1String("ClientName")) {
            // The client name is the end of the report folder's name: DEFAULT gives
            // /REPORTS_DEFAULT, and an empty name leaves the bare prefix.
            QCOMPARE(gClientName, QString());
            QVERIFY(gReportPath.endsWith(QStringLiteral("/REPORTS_")));
        }
    }

    void emptySettingsTableEndsStartUp()
    {
        // No row at all is a different case from a row with Nulls: the message speaks of the
        // missing current record, not of an invalid Null.
        m_db->exec(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        const StartResult result = start();
        QVERIFY(!result.started);
        QCOMPARE(result.messages.size(), 1);
        QVERIFY(result.messages.first().text.contains(QStringLiteral("current record")));
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), 0);
        QCOMPARE(ModORVA::startupExitCode(), 1);
    }

    void cancelledLoginEndsSilently()
    {
        const StartResult result = start(/*cancel=*/true);
        // One dialog shows that the run got as far as the login, so the missing messages are not
        // due to an earlier stop.
        QCOMPARE(result.loginDialogs, 1);
        QVERIFY(!result.started);
        QVERIFY(result.messages.isEmpty());
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), 0);
        QCOMPARE(ModORVA::startupExitCode(), 0);  // the run ends without an error
    }

    void titlesCarryNoApplicationName()
    {
        const QString name = QCoreApplication::applicationName();
        const QString organisation = QCoreApplication::organizationName();
        ModORVA::setApplicationIdentity();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ORVA"));
        // No display name of its own (it follows the application name), so the platform adds
        // nothing to a title such as "Error!".
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        // A display name set explicitly would still show its own text here. Only the fallback to
        // the application name can turn into "probe".
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
        // The names are process-wide, so they are put back for the tests that follow.
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setOrganizationName(organisation);
    }

    void componentThatCannotBeCreated()
    {
        // registerClass hands back the creator it replaces, which is kept so the real component
        // can be registered again.
        const components::Creator previous = components::registerClass(
            QStringLiteral("Ostrine.clsPatientSearch"),
            []() -> std::shared_ptr<components::Component> { throw std::runtime_error("not registered here"); });
        const StartResult result = start();
        // Put back before the first check, because a failing QVERIFY returns from the function and
        // would leave the throwing creator registered.
        components::registerClass(QStringLiteral("Ostrine.clsPatientSearch"), previous);

        QVERIFY(!result.started);
        QCOMPARE(result.loginDialogs, 0);  // the components come before the login
        QCOMPARE(result.messages.size(), 1);
        QVERIFY(result.messages.first().text.startsWith(QString::fromLatin1(components::kCannotCreateObject)));
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), 0);
    }

    void failingLoginRowEndsStartUp()
    {
        // The log refuses rows: the login statement is start-up's last step, and its error ends it.
        m_db->exec(QStringLiteral("CREATE TRIGGER Billing.refuse_login BEFORE INSERT ON tbBilling_UserLogin "
                                  "BEGIN SELECT RAISE(ABORT, 'The audit log is closed'); END"));
        // RAISE(ABORT) makes the insert fail with the trigger's text, and that text has to reach
        // the user's message.
        const StartResult result = start();
        QVERIFY(!result.started);
        QCOMPARE(result.messages.size(), 1);
        QVERIFY(result.messages.first().text.contains(QStringLiteral("The audit log is closed")));
    }

    // The whole of start-up: the main window is shown, and the windows after it open over it.
    void mainShowsTheMainWindow()
    {
        // Main is called directly here and not through startSession, so the clean globals, the
        // data folder and the openers are set up by hand.
        resetStartupGlobals();
        ModORVA::gStartupDataFolder = m_db->folder();
        const Nirvel_User::Openers previous = Nirvel_User::setOpeners(folderOpeners());
        bool started = false;
        QStringList messages;
        {
            // The answer has to exist before Main runs, since the login is shown inside that call.
            // Its messages are copied out before the block destroys it.
            LoginAnswer answer(QStringLiteral("1001"), kPassword);
            started = ModORVA::Main();
            messages = answer.messages;
        }
        // The openers are process-wide too, and go back before a check can leave the function.
        Nirvel_User::setOpeners(previous);
        QVERIFY2(started, qPrintable(messages.join(QLatin1Char('\n'))));
        QVERIFY(ui::IsLoaded<frmMain>());
        QCOMPARE(ui::defaultParent(), static_cast<QWidget*>(ui::Form<frmMain>()));
        QVERIFY(ui::Form<frmMain>()->isVisible());
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), 1);
        // Windows first, then the default parent, so no later test gets a pointer to the main
        // window closed here.
        testsupport::unloadAll();
        ui::setDefaultParent(nullptr);
    }

    // Two workstations that read the same largest sequence each get a row of their own, and the
    // procedure's number is the one taken.
    void sameProposalGivesTwoRows()
    {
        QVERIFY(start().started);
        // Start-up has written row 1, so the next proposal is 2.
        const QVariant proposal = ModORVA::GetNextLogSequence();
        QCOMPARE(proposal.toInt(), 2);
        // Both calls send the proposal 2. The first finds it free and takes 2; the second finds it
        // taken and gets 3. With the row from start-up that makes three.
        const qint64 first = ModORVA::WriteLoginRow(proposal);
        const qint64 second = ModORVA::WriteLoginRow(proposal);
        QCOMPARE(first, 2);
        QCOMPARE(second, 3);
        QCOMPARE(loginRows(m_db->connection(), QStringLiteral("1001")), 3);
    }
};

ORVA_TEST_CLASS(TestStartup)
#include "tst_startup_main.moc"
