#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

#include "platform/components/nirvel_user.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/commands.h"
#include "startup/frmMain.h"
#include "startup/globals.h"
#include "startup/userrights.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_mainwindow_fakes.h"

using mainwindowtest::FakeDialog;
using mainwindowtest::FakeLedger;
using mainwindowtest::MainWindowFixture;

namespace {

// The rights columns of this system and what each enables on the main window. The toolbar key
// Verification and the drop-down items run the commands of the guarded menu items, so they follow
// those items' rights.
const QHash<QString, QStringList>& controlsOfColumn()
{
    static const QHash<QString, QStringList> map = {
        {"Verify", {"mnuVerification", "Verification"}},
        {"Reports", {"mnuReports", "mnuCommission"}},
        {"BuildFile", {"mnuBuildFile"}},
        {"PartitionAccount", {"mnuPartitionAccount", "Transfer"}},
        {"UpdateAccount", {"mnuUpdateOfAccountNumber", "UpdateAccount"}},
        {"SOA", {"mnuSOA"}},
        {"MasterFile",
         {"mnuCompanyProfileNew", "mnuCompanyProfileSelect", "PatientProfileNew", "PatientProfileSelect"}},
        {"PatientLedger", {"mnuPatientsLedger", "PxLedger"}},
        // The postings the menu table leaves open ask for the right of their nearest family: the
        // batch allocation, the deposits and the salary deduction that of the payment allocation,
        // the rentals and their payments that of the bill's updating, the commission run that of
        // the reports.
        {"Allocation",
         {"mnuSubAllocationOfPayment", "mnuAdjustmentCorrection", "mnuBatchPayment", "mnuDepositToPF",
          "mnuSalaryDeduction"}},
        {"UpdateBill",
         {"mnuAssess", "mnuElectric", "mnuAssess2", "mnuElectric2", "mnuIndividualAssess", "mnuPayment",
          "mnuRevoke"}},
        {"Blocklist", {"mnuBlocklist", "Blocklist"}},
        {"ManualAR",
         {"mnuManualPostingNew", "mnuManualPostingSelect", "ManualPosting", "Registration", "ManualPostingNew",
          "ManualPostingSelect"}},
        {"CIFile", {"CIFile"}},
    };
    return map;
}

QStringList everyGuardedControl()
{
    QStringList all;
    for (const QStringList& controls : controlsOfColumn())
        all << controls;
    all.sort();
    return all;
}

// Controls that no right touches: they stay enabled whatever the row says.
const QStringList kUnguarded = {"mnuFile",
                                "mnuMasterFile",
                                "mnuConfinement",
                                "mnuConsolidatedPatientsAR",
                                "mnuUserSettings",
                                "mnuPrinterSetup",
                                "mnuExit",
                                "mnuAllocationOfPayment",
                                "mnuRental2",
                                "mnuOrvaMaintenanceMenu",
                                "mnuCompanyInfo",
                                "mnuUpdateAccount",
                                "ORDataCorrection",
                                "ChargeSlip",
                                "ConsolidatedAR",
                                "PatientProfile",
                                "ER",
                                "RevTrans",
                                "DocDiscRef"};

void setOnly(startuptest::Session& session, const QString& user, const QString& column)
{
    QStringList columns;
    for (const char* c : {"Verify", "Reports", "BuildFile", "Discharge", "Consolidate", "PartitionAccount",
                          "UpdateAccount", "SOA", "UpdateBill", "AdjustBill", "MasterFile", "PatientLedger",
                          "Allocation", "Blocklist", "ManualAR", "CIFile", "RecomputeBill", "OpenLateCharge"})
        columns << QStringLiteral("%1 = %2").arg(QString::fromLatin1(c), QString::fromLatin1(c) == column ? "1" : "0");
    session.database().exec(QStringLiteral("UPDATE Billing.tbFinancialUserSettings SET ")
                                + columns.join(QStringLiteral(", "))
                                + QStringLiteral(" WHERE UserID = ? AND FormType = '3'"),
                            {user});
}

QStringList enabledAmong(frmMain* main, const QStringList& controls)
{
    QStringList enabled;
    for (const QString& control : controls) {
        if (!main->commands().action(control))
            return {QStringLiteral("missing ") + control};
        // Hidden entries (the ManualPosting button) keep their state too.
        if (main->commands().isEnabled(control))
            enabled << control;
    }
    enabled.sort();
    return enabled;
}

}  // namespace

class TestRights : public startuptest::SettingsTest {
    Q_OBJECT

private slots:
    void withoutRightsEveryGuardedCommandIsDisabled_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("no row") << "1003";
        QTest::newRow("a row granting nothing") << "1004";
    }
    void withoutRightsEveryGuardedCommandIsDisabled()
    {
        QFETCH(QString, user);
        MainWindowFixture fixture(user);
        QVERIFY(fixture.started());
        frmMain* main = fixture.open();
        QCOMPARE(enabledAmong(main, everyGuardedControl()), QStringList{});
        QStringList unguarded = kUnguarded;
        unguarded.sort();
        QCOMPARE(enabledAmong(main, kUnguarded), unguarded);
        QCOMPARE(ModORVA::userSettingsGuards().size(), 33);
    }

    void eachColumnReachesItsControls_data()
    {
        QTest::addColumn<QString>("column");
        for (auto it = controlsOfColumn().cbegin(); it != controlsOfColumn().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
        // Columns of the other departments and of the ledger guard nothing here.
        for (const char* column : {"Discharge", "RecomputeBill", "OpenLateCharge"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }
    void eachColumnReachesItsControls()
    {
        QFETCH(QString, column);
        MainWindowFixture fixture(QStringLiteral("1004"));
        fixture.fakeWindow<FakeLedger>(QString::fromLatin1(ModORVA::kLedgerWindow));
        setOnly(fixture.session(), QStringLiteral("1004"), column);
        frmMain* main = fixture.open();
        QStringList expected = controlsOfColumn().value(column);
        expected.sort();
        QCOMPARE(enabledAmong(main, everyGuardedControl()), expected);
        // The ledger's box follows the update-account right while a ledger is loaded.
        auto* ledger = qobject_cast<FakeLedger*>(orva::loadWindow(QString::fromLatin1(ModORVA::kLedgerWindow)));
        QVERIFY(ledger);
        ledger->chkLateCharges->setEnabled(column != QLatin1String("UpdateAccount"));
        main->Form_Activate();
        QCOMPARE(ledger->chkLateCharges->isEnabled(), column == QLatin1String("UpdateAccount"));
    }

    void rightsBeatEveryOtherWriter()
    {
        // 1002 may open the ledger but not update account numbers, nor see the CI file.
        MainWindowFixture fixture(QStringLiteral("1002"));
        for (const char* window : {"frmUpDateAccountNum", "frmCIFile", "frmPatientsLedger", "frmCoMakerEntry"})
            fixture.fake(QString::fromLatin1(window));
        frmMain* main = fixture.open();
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00012345"), QStringLiteral("2024001"), QString(), QString()});

        // The search window switches the patient commands on: the rights keep theirs off.
        ModORVA::setPatientCommandsEnabled(true);
        QCOMPARE(enabledAmong(main, {"mnuUpdateOfAccountNumber", "UpdateAccount", "CIFile", "mnuPatientsLedger",
                                     "PxLedger", "mnuManualPostingSelect", "ManualPostingSelect"}),
                 (QStringList{"ManualPostingSelect", "PxLedger", "mnuManualPostingSelect", "mnuPatientsLedger"}));

        // Whatever runs them, the disabled commands refuse and say so: nothing opens.
        testsupport::ScriptedDialogs dialogs;
        for (const char* command :
             {"UpdateAccount", "mnuUpdateOfAccountNumber", "CIFile", "mnuDoctor", "mnuBuildCoMaker"}) {
            dialogs.expectMessage(QString::fromLatin1(orva::kNoRightMessage), ui::OK);
            QVERIFY2(!orva::runCommand(QString::fromLatin1(command)), command);
        }
        QVERIFY(dialogs.verifyDone());
        const qsizetype asked = dialogs.calls().size();
        main->commands().action(QStringLiteral("UpdateAccount"))->trigger();  // disabled: nothing runs
        QCOMPARE(dialogs.calls().size(), asked);
        QVERIFY(FakeDialog::loads().isEmpty());
        QVERIFY(!ModORVA::isCommandAllowed(QStringLiteral("mnuUpdateOfAccountNumber")));
        QVERIFY(ModORVA::isCommandAllowed(QStringLiteral("mnuPatientsLedger")));

        // The search window switching them off again does not switch the rights off.
        ModORVA::setPatientCommandsEnabled(false);
        QVERIFY(!main->commands().action(QStringLiteral("PxLedger"))->isEnabled());
        QVERIFY(ModORVA::isCommandAllowed(QStringLiteral("PxLedger")));
        ModORVA::setPatientCommandsEnabled(true);
        QVERIFY(main->commands().action(QStringLiteral("PxLedger"))->isEnabled());
    }

    void itemsOfADisabledMenuRefuseToRun()
    {
        // 1004 has no Reports and no Build File right: the items under those menus refuse too.
        MainWindowFixture fixture(QStringLiteral("1004"));
        for (const char* window :
             {"frmRefund", "frmAging", "frmDoctorBF", "frmVerification", "frmInvoiceCancellation"})
            fixture.fake(QString::fromLatin1(window));
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        for (const char* command :
             {"mnuRefund", "mnuAgingDetailed(1)", "mnuInvoiceCancellation", "mnuDoctor", "mnuVerification",
              "Verification", "mnuBatchPayment",
              "mnuDepositToPF", "mnuElectric2", "mnuPayment", "mnuRevoke", "mnuIndividualAssess", "mnuAssess2"}) {
            dialogs.expectMessage(QString::fromLatin1(orva::kNoRightMessage), ui::OK).icon(ui::Information);
            QVERIFY2(!orva::runCommand(QString::fromLatin1(command)), command);
        }
        QVERIFY(dialogs.verifyDone());
        QVERIFY(FakeDialog::loads().isEmpty());
    }

    // A command runs only at the sites its entry and its menus are for, whoever runs it: the
    // salary deduction is the RUQ hospital's, the second Rental menu every site's but JYX.
    void commandsRunOnlyAtTheirSites()
    {
        MainWindowFixture fixture(QStringLiteral("1001"));
        for (const char* window : {"frmSalaryDeduction", "frmRentals"})
            fixture.fake(QString::fromLatin1(window));
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        const QString site = ModORVA::gClientName;
        ModORVA::gClientName = QStringLiteral("DEFAULT");
        QVERIFY(!orva::runCommand(QStringLiteral("mnuSalaryDeduction")));
        ModORVA::gClientName = QStringLiteral("JYX");
        QVERIFY(!orva::runCommand(QStringLiteral("mnuElectric2")));
        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(FakeDialog::loads().isEmpty());
        ModORVA::gClientName = QStringLiteral("RUQ");
        dialogs.onModal(QStringLiteral("frmSalaryDeduction"), [](QWidget*) {});
        QVERIFY(orva::runCommand(QStringLiteral("mnuSalaryDeduction")));
        QVERIFY(dialogs.verifyDone());
        ModORVA::gClientName = site;
    }

    void rightsAreReadAgainAtEveryActivation()
    {
        MainWindowFixture fixture(QStringLiteral("1004"));
        fixture.fake(QStringLiteral("frmCompanyBF"));
        frmMain* main = fixture.open();
        QAction* ledger = main->commands().action(QStringLiteral("mnuPatientsLedger"));
        QVERIFY(!ledger->isEnabled());
        // The right granted while a modal window of the main window is open takes effect when
        // that window closes and the main window is activated again.
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmCompanyBF"), [&](QWidget*) {
            setOnly(fixture.session(), QStringLiteral("1004"), QStringLiteral("PatientLedger"));
            QVERIFY(!ledger->isEnabled());
        });
        QVERIFY(orva::runCommand(QStringLiteral("mnuCompanyInfo")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(ledger->isEnabled());
    }

    void rightsAreReadAgainWhenAModelessWindowGivesBackTheMainWindow()
    {
        MainWindowFixture fixture(QStringLiteral("1004"));
        fixture.fake(QStringLiteral("frmReportDate"));
        setOnly(fixture.session(), QStringLiteral("1004"), QStringLiteral("UpdateBill"));
        frmMain* main = fixture.open();
        QVERIFY(testsupport::showActive(main));
        QAction* ledger = main->commands().action(QStringLiteral("mnuPatientsLedger"));
        QVERIFY(!ledger->isEnabled());
        // The batch assessment opens modeless; the right is granted while it is open.
        QVERIFY(orva::runCommand(QStringLiteral("mnuAssess2")));
        FakeDialog* assessment = fixture.dialog(QStringLiteral("frmReportDate"));
        QVERIFY(assessment);
        // The window manager hands the activation over as the clerk clicks into the window.
        QApplication::setActiveWindow(assessment);
        QTRY_COMPARE(QApplication::activeWindow(), assessment);
        setOnly(fixture.session(), QStringLiteral("1004"), QStringLiteral("PatientLedger"));
        QVERIFY(!ledger->isEnabled());
        // The clerk closes it and is back in the main window.
        assessment->close();
        QApplication::setActiveWindow(main);
        QTRY_VERIFY(ledger->isEnabled());
        // A window that is not one of the program's (a message box) coming and going is no return
        // of the main window: nothing is read.
        setOnly(fixture.session(), QStringLiteral("1004"), QStringLiteral("Verify"));
        QWidget box;
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::setActiveWindow(main);
        QTest::qWait(20);
        QVERIFY(ledger->isEnabled());
    }

    void aRightRevokedWhileTheProgramRunsIsRefusedAtTheNextCommand()
    {
        MainWindowFixture fixture(QStringLiteral("1001"));
        fixture.fake(QStringLiteral("frmCoMakerEntry"));
        fixture.fake(QStringLiteral("frmVerification"));
        frmMain* main = fixture.open();
        QAction* coMaker = main->commands().action(QStringLiteral("mnuBuildCoMaker"));
        QVERIFY(coMaker->isEnabled());
        // Another workstation's user-settings editor takes the Build File right away.
        fixture.session().database().exec(QStringLiteral(
            "UPDATE Billing.tbFinancialUserSettings SET BuildFile = 0 WHERE UserID = '1001' AND FormType = '3'"));
        QVERIFY(coMaker->isEnabled());  // the controls still show the rights last applied
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(orva::kNoRightMessage), ui::OK);
        coMaker->trigger();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(FakeDialog::loads().isEmpty());
        // The refusal shows the command disabled; the commands still granted run.
        QVERIFY(!main->commands().isEnabled(QStringLiteral("mnuBuildFile")));
        dialogs.onModal(QStringLiteral("frmVerification"), [](QWidget*) {});
        QVERIFY(orva::runCommand(QStringLiteral("Verification")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmVerification")), 1);
    }

    void anotherDepartmentsRowAppliesUntilTheNextActivation()
    {
        // After the user-settings window saves a cashier row it applies it: only the Reports and
        // Build File menus (and the commission run, of the reports' family) stay on.
        MainWindowFixture fixture(QStringLiteral("1001"));
        frmMain* main = fixture.open();
        QCOMPARE(enabledAmong(main, everyGuardedControl()), everyGuardedControl());
        ModORVA::ApplyUserSettings(QStringLiteral("2001"), QStringLiteral("1"));
        QCOMPARE(enabledAmong(main, everyGuardedControl()),
                 (QStringList{"mnuBuildFile", "mnuCommission", "mnuReports"}));
        main->Form_Activate();
        QCOMPARE(enabledAmong(main, everyGuardedControl()), everyGuardedControl());
    }

    void ledgerRightsAlwaysComeFromThisSystemsRow_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QStringList>("enabled");
        const QStringList all{"cmdOptions_0", "cmdOptions_10", "cmdOptions_11", "cmdOptions_14",
                              "cmdOptions_3", "cmdOptions_4",  "cmdOptions_8",  "chkLateCharges"};
        QTest::newRow("every right") << "1001"
                                     << "3" << all;
        QTest::newRow("form type 1 passed, row 3 read")
            << "1002"
            << "1" << QStringList{"cmdOptions_0", "cmdOptions_14", "cmdOptions_3", "cmdOptions_4"};
        QTest::newRow("only a cashier row") << "2001"
                                            << "1" << QStringList{};
        QTest::newRow("no row at all") << "1003"
                                       << "3" << QStringList{};
    }
    void ledgerRightsAlwaysComeFromThisSystemsRow()
    {
        QFETCH(QString, user);
        QFETCH(QString, formType);
        QFETCH(QStringList, enabled);
        MainWindowFixture fixture;
        fixture.fakeWindow<FakeLedger>(QString::fromLatin1(ModORVA::kLedgerWindow));
        auto* ledger = qobject_cast<FakeLedger*>(orva::loadWindow(QString::fromLatin1(ModORVA::kLedgerWindow)));
        QVERIFY(ledger);
        ModORVA::ApplyLedgerSettings(user, formType);
        QStringList found;
        for (int i : {0, 3, 4, 8, 10, 11, 14})
            if (ledger->option(i)->isEnabled())
                found << QStringLiteral("cmdOptions_%1").arg(i);
        if (ledger->chkLateCharges->isEnabled())
            found << QStringLiteral("chkLateCharges");
        found.sort();
        enabled.sort();
        QCOMPARE(found, enabled);
        // Buttons no right guards keep their state.
        QVERIFY(ledger->option(1)->isEnabled());
    }

    void unreadableRightsGrantNothing()
    {
        MainWindowFixture fixture(QStringLiteral("1001"));
        frmMain* main = fixture.open();
        QCOMPARE(enabledAmong(main, everyGuardedControl()), everyGuardedControl());
        ModORVA::gCurrentUser->SQLCONNECTION().Close();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        main->Form_Activate();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(enabledAmong(main, everyGuardedControl()), QStringList{});
    }

    void rightsRowIsReadWithBoundValues()
    {
        startuptest::Session session;
        QVERIFY(session.started());
        db::Connection connection = ModORVA::gCurrentUser->SQLCONNECTION();
        QVERIFY(ModORVA::ReadRights(connection, QStringLiteral("1001"), QStringLiteral("3"))
                    .granted(QStringLiteral("cifile")));
        const ModORVA::RightsRow sneaky = ModORVA::ReadRights(connection, QStringLiteral("1001' OR '1'='1"),
                                                              QStringLiteral("3"));
        QVERIFY(!sneaky.found);
        QVERIFY(!sneaky.granted(QStringLiteral("Reports")));
        // A Null right is not granted.
        session.database().exec(QStringLiteral(
            "UPDATE Billing.tbFinancialUserSettings SET Verify = NULL WHERE UserID = '1001' AND FormType = '3'"));
        QVERIFY(!ModORVA::ReadRights(connection, QStringLiteral("1001"), QStringLiteral("3"))
                     .granted(QStringLiteral("Verify")));
    }
};

ORVA_TEST_CLASS(TestRights)
#include "tst_rights.moc"
