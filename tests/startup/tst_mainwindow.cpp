#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "exportquestion.h"
#include "hospitaldb/datafolder.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/embeddedbackend.h"
#include "platform/ui/dialogs.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/commands.h"
#include "startup/exportfile.h"
#include "startup/frmMain.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_mainwindow_fakes.h"

using mainwindowtest::FakeDialog;
using mainwindowtest::FakeLedger;
using mainwindowtest::FakeSearcher;
using mainwindowtest::MainWindowFixture;
using mainwindowtest::RowsLogin;

namespace {

// What a window shows, checked against expectations written "Property=value" for a dispatch
// value, "load=value" for the report type its load step saw, and "@control.what=value" for a
// control ("@.caption" and "@.height" are the window itself).
QStringList mismatches(FakeDialog* dialog, const QStringList& expected)
{
    QStringList wrong;
    if (!dialog)
        return {QStringLiteral("the window is not loaded")};
    for (const QString& line : expected) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const QString want = line.mid(eq + 1);
        QString got;
        if (key == QLatin1String("load")) {
            got = dialog->reportTypeAtLoad;
        } else if (key.startsWith(QLatin1Char('@'))) {
            const QString control = key.mid(1).section(QLatin1Char('.'), 0, 0);
            const QString what = key.section(QLatin1Char('.'), 1);
            QWidget* w = control.isEmpty() ? dialog : dialog->findChild<QWidget*>(control);
            if (!w) {
                wrong << line + QStringLiteral(" (no control)");
                continue;
            }
            if (what == QLatin1String("visible"))
                got = w->isVisibleTo(dialog) || (w == dialog && w->isVisible()) ? QStringLiteral("true")
                                                                                : QStringLiteral("false");
            else if (what == QLatin1String("enabled"))
                got = w->isEnabled() ? QStringLiteral("true") : QStringLiteral("false");
            else if (what == QLatin1String("checked"))
                got = qobject_cast<QAbstractButton*>(w)->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
            else if (what == QLatin1String("caption"))
                got = w == dialog                   ? w->windowTitle()
                      : qobject_cast<QLabel*>(w)    ? qobject_cast<QLabel*>(w)->text()
                      : qobject_cast<QGroupBox*>(w) ? qobject_cast<QGroupBox*>(w)->title()
                                                    : qobject_cast<QAbstractButton*>(w)->text();
            else if (what == QLatin1String("height"))
                got = QString::number(w->height());
            else if (what == QLatin1String("date"))
                got = qobject_cast<QDateEdit*>(w)->date() == QDate::currentDate()
                          ? QStringLiteral("today")
                          : qobject_cast<QDateEdit*>(w)->date().toString();
            else if (what == QLatin1String("format"))
                got = qobject_cast<QDateEdit*>(w)->displayFormat();
            else if (what.startsWith(QLatin1String("tab")))
                got = qobject_cast<QTabWidget*>(w)->isTabEnabled(what.mid(3).toInt()) ? QStringLiteral("true")
                                                                                      : QStringLiteral("false");
        } else {
            got = dialog->property(key.toLatin1().constData()).toString();
        }
        if (got != want)
            wrong << QStringLiteral("%1 (got %2)").arg(line, got);
    }
    return wrong;
}

QString remarksOf(db::Connection& connection, const QString& employee)
{
    db::Recordset rows = connection.Execute(
        QStringLiteral("SELECT Remarks, LogOutDate FROM Billing..tbBilling_UserLogin WHERE EmployeeID = ? ORDER BY "
                       "logsequence DESC"),
        {employee});
    return rows.Eof() ? QStringLiteral("(no row)") : rows[QStringLiteral("Remarks")].toString();
}

bool loginRowClosed(db::Connection& connection, const QString& employee)
{
    db::Recordset rows = connection.Execute(
        QStringLiteral(
            "SELECT LogOutDate FROM Billing..tbBilling_UserLogin WHERE EmployeeID = ? ORDER BY logsequence DESC"),
        {employee});
    return !rows.Eof() && !rows[QStringLiteral("LogOutDate")].IsNull();
}

}  // namespace

class TestMainWindow : public startuptest::SettingsTest {
    Q_OBJECT

private slots:
    // A test whose rows share one login ends it before the next test logs in on its own.
    void init() { RowsLogin::endUnlessFor(QTest::currentTestFunction()); }
    void cleanupTestCase()
    {
        RowsLogin::end();
        m_settings.reset();
    }

    // ---- the menus and the toolbar ---------------------------------------------------------

    void menuBarHoldsTheMenusInOrder()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.started());
        frmMain* main = fixture.open(QStringLiteral("ZIQ"));
        QStringList titles;
        for (QAction* menu : main->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Verification", "&Payment Allocation", "&Rental", "Rental", "&Reports",
                                      "&JYX Reports", "&Maintenance", "&Window"}));
        QCOMPARE(main->windowTitle(), QStringLiteral("ORVA"));
        // The Verification title is itself a command; the others open menus.
        QVERIFY(main->commands().action(QStringLiteral("mnuVerification"))->menu() == nullptr);
        QVERIFY(main->commands().menu(QStringLiteral("mnuReports")) != nullptr);
    }

    void entriesSitInTheirMenus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("captions");  // the menu's entries, in order ("-" a separator)

        QTest::newRow("File") << "mnuFile"
                              << "" << QStringList{"Masterfile",       "&Confinement/consultation",
                                                   "Salary Deduction", "User Settings",
                                                   "Printer Setup",    "Exit"};
        QTest::newRow("Masterfile") << "mnuMasterFile"
                                    << "mnuFile"
                                    << QStringList{"New", "Edit", "Blocklist/Revoke Blocklisting",
                                                   "Consolidated Patient's AR"};
        QTest::newRow("Confinement") << "mnuConfinement"
                                     << "mnuFile" << QStringList{"&New",
                                                                 "&Edit",
                                                                 "Statement of Account",
                                                                 "&Patient's Ledger",
                                                                 "Update of Account Number",
                                                                 "Partition Account"};
        QTest::newRow("Rental2") << "mnuRental2"
                                 << "" << QStringList{"Batch Assess Doctor Rentals",
                                                      "Charge Electric Bill",
                                                      "Individual Assessment",
                                                      "Post Partial Payment",
                                                      "Revoke Assessment",
                                                      "Rental Report",
                                                      "Monthy Report"};
        QTest::newRow("Reports") << "mnuReports"
                                 << ""
                                 << QStringList{"Summary of Accounts",
                                                "Quality Objective Report",
                                                "Accounts Receivable",
                                                "Collection Reports",
                                                "Statement Of Account",
                                                "Doctors Referral and Shares",
                                                "Transmittal",
                                                "Aging",
                                                "Others",
                                                "Doctor Reports",
                                                "Charge Interest Rate",
                                                "Additional Reports"};
        QTest::newRow("Accounts Receivable")
            << "mnuAccountsReceivable"
            << "mnuReports" << QStringList{"Summary",    "Detail", "By Classification", "Monthly Summary", "RUQ Ver 01",
                                           "RUQ Ver 02", "-",      "Schedule"};
        QTest::newRow("Overall Collection")
            << "mnuOverCollection"
            << "mnuCollection" << QStringList{"Detail", "Summary", "-", "By Year", "By Month"};
        QTest::newRow("Aging") << "mnuAging"
                               << "mnuReports"
                               << QStringList{"Detailed", "Summary", "Fiscal Year", "Employees", "ZIQ Format"};
        QTest::newRow("Fiscal Year") << "mnuAgingDetailed(3)"
                                     << "mnuAging" << QStringList{"Summary", "Breakdown"};
        QTest::newRow("Income") << "mnuIncomeComp"
                                << "mnuOtherS"
                                << QStringList{"[Inpatient] Income All Companies",
                                               "[Inpatient] Income All Companies Summary",
                                               "[Outpatient]Income All Companies"};
        QTest::newRow("JYX") << "mnuJYX"
                             << ""
                             << QStringList{"Receivable Movement", "-", "Receivable Aging", "-", "Commission Report"};
        QTest::newRow("Maintenance") << "mnuOrvaMaintenanceMenu"
                                     << ""
                                     << QStringList{"Company Info",
                                                    "Inquiry of Guarantor",
                                                    "Reprint Charge Slip",
                                                    "OR Collection Entry",
                                                    "Receivables W/ no Account #",
                                                    "Returned Medicines",
                                                    "Update Lumpsum Payment",
                                                    "Build File",
                                                    "Unpost Posted Disbursement",
                                                    "Update Chargeslip Account issued in Pharmacy/CSR"};
        QTest::newRow("Build File") << "mnuBuildFile"
                                    << "mnuOrvaMaintenanceMenu"
                                    << QStringList{"Co Maker",   "AR Info", "Section Heads",
                                                   "Collectors", "Doctor",  "Update Employee's Department"};
        QTest::newRow("Window") << "mnuWindow"
                                << "" << QStringList{};
    }
    void entriesSitInTheirMenus()
    {
        QFETCH(QString, control);
        QFETCH(QString, menu);
        QFETCH(QStringList, captions);
        MainWindowFixture fixture(RowsLogin::get());
        frmMain* main = fixture.open(QStringLiteral("ZIQ"));
        QMenu* submenu = main->commands().menu(control);
        QVERIFY2(submenu, qPrintable(control));
        QStringList found;
        for (QAction* entry : submenu->actions())
            found << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        QCOMPARE(found, captions);
        // The entry is a QAction named as the control, in the menu above it.
        QAction* action = main->findChild<QAction*>(orva::commandObjectName(control));
        QVERIFY(action);
        if (menu.isEmpty())
            QVERIFY(main->menuBar()->actions().contains(action));
        else
            QVERIFY(main->commands().menu(menu)->actions().contains(action));
    }

    void toolbarButtonsByPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");  // "" a separator
        QTest::addColumn<QString>("tip");
        QTest::newRow("1") << 1 << "ORDataCorrection"
                           << "OR Data Correction";
        QTest::newRow("2") << 2 << "Verification"
                           << "Verification";
        QTest::newRow("3") << 3 << "ChargeSlip"
                           << "Charge Slip Reprinting";
        QTest::newRow("4") << 4 << ""
                           << "";
        QTest::newRow("5") << 5 << "ConsolidatedAR"
                           << "Consolidated AR Patients";
        QTest::newRow("6") << 6 << "PatientProfile"
                           << "Patient's Profile";
        QTest::newRow("7") << 7 << "Blocklist"
                           << "Blocklist/Revoke Blocklisting";
        QTest::newRow("8") << 8 << "ManualPosting"
                           << "Manual Posting";
        QTest::newRow("9") << 9 << ""
                           << "";
        QTest::newRow("10") << 10 << "UpdateAccount"
                            << "Update Account Number";
        QTest::newRow("11") << 11 << "Zoning"
                            << "Zoning Entry";
        QTest::newRow("12") << 12 << "PxLedger"
                            << "Patient's Ledger";
        QTest::newRow("13") << 13 << "CIFile"
                            << "CI File";
        QTest::newRow("14") << 14 << "ER"
                            << "ER Findings";
        QTest::newRow("15") << 15 << "Registration"
                            << "Manual Posting of Receivables";
        QTest::newRow("16") << 16 << "Transfer"
                            << "Transfer to Other Account";
        QTest::newRow("17") << 17 << "RevTrans"
                            << "";
        QTest::newRow("18") << 18 << "DocDiscRef"
                            << "Doctors Referral Discount";
    }
    void toolbarButtonsByPosition()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        QFETCH(QString, tip);
        MainWindowFixture fixture(RowsLogin::get());
        frmMain* main = fixture.open();
        QCOMPARE(main->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().size(), 18);
        QAction* button = main->commands().toolbarButton(position);
        QVERIFY(button);
        QCOMPARE(button->isSeparator(), key.isEmpty());
        if (!key.isEmpty()) {
            QCOMPARE(button->objectName(), key);
            QCOMPARE(button->text(), tip);
        }
    }

    void dropDownsListTheirItems()
    {
        MainWindowFixture fixture;
        frmMain* main = fixture.open();
        for (const char* key : {"PatientProfile", "ManualPosting"}) {
            QMenu* list = main->commands().action(QString::fromLatin1(key))->menu();
            QVERIFY(list);
            QStringList items;
            for (QAction* item : list->actions())
                items << item->objectName();
            QCOMPARE(items, (QStringList{QString::fromLatin1(key) + "Select", QString::fromLatin1(key) + "New"}));
        }
        // Zoning starts hidden and disabled.
        QAction* zoning = main->commands().action(QStringLiteral("Zoning"));
        QVERIFY(!zoning->isVisible());
        QVERIFY(!main->commands().isEnabled(QStringLiteral("Zoning")));
    }

    // ---- the site switches ---------------------------------------------------------------------

    void siteSwitches_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("shown");
        auto row = [](const char* site, const char* control, bool shown) {
            QTest::addRow("%s %s", site[0] ? site : "(empty)", control)
                << QString::fromLatin1(site) << QString::fromLatin1(control) << shown;
        };
        // The two rental menus: both at ZIQ, neither at JYX, "Rental" alone elsewhere.
        for (const char* site : {"ZIQ", "JYX", "RUQ", "YVQ", "NUVRA", "FARLO", "DEFAULT"}) {
            row(site, "mnuRental", QByteArray(site) == "ZIQ");
            row(site, "mnuRental2", QByteArray(site) != "JYX");
            row(site, "mnuJYX", QByteArray(site) == "JYX");
            row(site, "mnuSalaryDeduction", QByteArray(site) == "RUQ");
            row(site, "mnuAgingEmployees", false);
            row(site, "RevTrans", QByteArray(site) == "NUVRA");
            row(site, "DocDiscRef", false);
            row(site, "mnuBatchPayment", QByteArray(site) != "FARLO");
        }
        for (const char* control :
             {"mnuSummaryofAccts", "mnuQO", "mnuPosting", "mnuQAPart1", "mnuARCollection", "mnuQOP", "mnuZIQAging",
              "mnuDisbursement", "mnuDetails", "mnuLocalPosting", "mnuAcct", "mnuWTAX", "mnuForm2307", "mnuUnpost"}) {
            row("ZIQ", control, true);
            row("DEFAULT", control, false);
        }
        for (const char* control :
             {"mnuARVer1", "mnuARVer1Detailed", "mnuARVer02", "mnuEmployeesReport", "mnuEmployeesMeds",
              "mnuTransaction", "mnuAgingDetailed(3)", "mnuFiscal(2)", "mnuMonthlyCensus"}) {
            row("RUQ", control, true);
            row("ZIQ", control, false);
        }
        for (const char* control : {"mnuTransSOA", "mnuTransSOADetailed", "mnuHMOLedger"}) {
            row("YVQ", control, true);
            row("NUVRA", control, false);
        }
        for (const char* control : {"mnuAgingOld", "mnuAgingbyCompanyWithInvoice", "mnuSubsidiary", "mnuUnpaid"}) {
            row("NUVRA", control, true);
            row("YVQ", control, false);
        }
        for (const char* control :
             {"HMOAR", "HMOARSum", "mnuUnTransmittedAccount", "mnuUnTransmittedDetailed", "mnuTransAging"}) {
            row("FARLO", control, false);
            row("DEFAULT", control, true);
        }
        // Present but never shown, at any site.
        for (const char* control : {"mnuDailyColectionReport",
                                    "mnuBreakdownOfDailyCollection",
                                    "mnuScheduleOfCollections",
                                    "mnuPerformanceCollectionReport",
                                    "mnuBreakdownAnalysis",
                                    "mnuAgingbyCompany",
                                    "mnuSummaryReport",
                                    "mnuSummaryReportCompany",
                                    "mnuSOARozaFormat",
                                    "mnuInvoicingIn",
                                    "mnuInvoicingOut",
                                    "mnuInvoicingAll",
                                    "mnuCollectorsArea",
                                    "mnuExtensionInPatient",
                                    "mnuExtensionOut",
                                    "mnuReportComparative",
                                    "mnuOC",
                                    "mnuDoctorCommissionLaboratory",
                                    "mnuDoctorCommissionPT",
                                    "mnuDoctorsCommission",
                                    "mnuDoctorCommissionOthers",
                                    "mnuPosted",
                                    "mnuReprintSlip",
                                    "mnuORCollectionEntry",
                                    "mnuReceivablesWNoAccountNumber",
                                    "mnuReturnedMedicines",
                                    "mnuUpdateLumpsumPayment",
                                    "PatientProfile",
                                    "PatientProfileNew",
                                    "ManualPosting",
                                    "Zoning"}) {
            row("ZIQ", control, false);
            row("NUVRA", control, false);
        }
        // Shown everywhere.
        for (const char* control : {"mnuFile", "mnuVerification", "mnuReports", "mnuInvoicingNew",
                                    "mnuAgingDetailed(1)", "mnuPFPatientLedger(1)", "mnuBuildFile", "mnuUpdateAccount",
                                    "ORDataCorrection", "ChargeSlip", "Blocklist", "Transfer", "ER"}) {
            row("JYX", control, true);
            row("DEFAULT", control, true);
        }
        // A site code matches exactly: case and blanks count.
        row("ziq", "mnuRental", false);
        row("ziq", "mnuRental2", true);
        row("ZIQ ", "mnuSummaryofAccts", false);
        row("jyx", "mnuJYX", false);
        row("jyx", "mnuRental2", true);
        row("Nuvra", "RevTrans", false);
        row("FARLO ", "HMOAR", true);
        row("", "mnuRental2", true);
        row("", "mnuRental", false);
    }
    void siteSwitches()
    {
        QFETCH(QString, site);
        QFETCH(QString, control);
        QFETCH(bool, shown);
        MainWindowFixture fixture(RowsLogin::get());
        frmMain* main = fixture.open(site);
        QVERIFY2(main->commands().action(control), qPrintable(control));
        QCOMPARE(main->commands().isShown(control), shown);
    }

    // ---- the status bar and the search window ----------------------------------------------------

    void statusBarNamesTheUserAndTheServer()
    {
        MainWindowFixture fixture;
        frmMain* main = fixture.open();
        QCOMPARE(main->statusPanelText(1), QStringLiteral("User: MIRASOL T. ALVARADO           SERVER NAME: (local)"));
        QCOMPARE(main->statusPanelText(2), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        QVERIFY(!main->statusPanelText(3).isEmpty());
        QCOMPARE(main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar")), main->statusBar());
        QCOMPARE(mainWindowStatusText(QStringLiteral("A"), QStringLiteral("B")),
                 QStringLiteral("User: A           SERVER NAME: B"));
    }

    void searchWindowFillsTheMainWindow()
    {
        MainWindowFixture fixture;
        fixture.fakeWindow<FakeSearcher>(QStringLiteral("frmSearcher"), orva::Placement::FixedChild);
        frmMain* main = fixture.open();
        QVERIFY(testsupport::showActive(main));
        auto* searcher = qobject_cast<FakeSearcher*>(orva::loadedWindow(QStringLiteral("frmSearcher")));
        QVERIFY(searcher);
        auto* sub = qobject_cast<QMdiSubWindow*>(searcher->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), main->mdiArea());
        QVERIFY(sub->isMaximized());
        QVERIFY(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Each activation puts the focus in the search field.
        main->Form_Activate();
        QCOMPARE(QApplication::focusWidget(), searcher->txtSearch);
        // The search window's switches at its load: the consolidated AR stays off for good.
        orva::CommandBoard& board = main->commands();
        QVERIFY(!board.isEnabled(QStringLiteral("mnuConsolidatedPatientsAR")));
        QVERIFY(!board.isEnabled(QStringLiteral("ConsolidatedAR")));
        QVERIFY(!board.action(QStringLiteral("ConsolidatedAR"))->isEnabled());
        QVERIFY(board.isEnabled(QStringLiteral("mnuPatientsLedger")));
        QVERIFY(board.isEnabled(QStringLiteral("ManualPostingSelect")));
        // Zoning starts disabled; the search window switches it on, though it stays hidden.
        QVERIFY(board.isEnabled(QStringLiteral("Zoning")));
    }

    // The search window switches the Masterfile Edit off at its load and at each filter click;
    // the rights switch it on again at each activation of the main window. The drop-down item
    // the rights do not guard stays off.
    void masterfileEditFollowsWhicheverWroteLast_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("masterFile");
        QTest::newRow("every right") << "1001" << true;
        QTest::newRow("no Master File right") << "1002" << false;
    }
    void masterfileEditFollowsWhicheverWroteLast()
    {
        QFETCH(QString, user);
        QFETCH(bool, masterFile);
        MainWindowFixture fixture(user);
        fixture.fakeWindow<FakeSearcher>(QStringLiteral("frmSearcher"), orva::Placement::FixedChild);
        frmMain* main = fixture.open();
        QAction* edit = main->commands().action(QStringLiteral("mnuCompanyProfileSelect"));
        QAction* select = main->commands().action(QStringLiteral("PatientProfileSelect"));
        // Shown, the main window has been activated once: the rights had the last word.
        QCOMPARE(edit->isEnabled(), masterFile);
        QVERIFY(!select->isEnabled());
        ModORVA::setPatientCommandsEnabled(true);  // a filter click
        QVERIFY(!edit->isEnabled());
        main->Form_Activate();
        QCOMPARE(edit->isEnabled(), masterFile);
        QVERIFY(!select->isEnabled());
        // Nothing but the rights switches on an item whose right is off.
        ModORVA::setPatientCommandsEnabled(true);
        main->commands().setWanted(QStringLiteral("mnuCompanyProfileSelect"), true);
        QCOMPARE(edit->isEnabled(), masterFile);
    }

    void withoutSearchWindowTheMainWindowStillOpens()
    {
        MainWindowFixture fixture;
        frmMain* main = fixture.open();
        QVERIFY(main->isVisible());
        QVERIFY(main->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(ui::defaultParent(), main);
    }

    // ---- commands whose window is not there yet ------------------------------------------------

    void unregisteredWindowIsNotAvailable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("a report dialog") << "mnuRefund";
        QTest::newRow("a menu-bar command") << "mnuVerification";
        QTest::newRow("a toolbar key running a hidden item") << "ChargeSlip";
        QTest::newRow("before asking for a patient") << "mnuCompanyProfileSelect";
        QTest::newRow("a drop-down item") << "ManualPostingNew";
        QTest::newRow("a report printed without the runner") << "mnuBlocklistedPatients";
        QTest::newRow("an indexed entry") << "mnuPFPatientLedger(0)";
        QTest::newRow("the income reports") << "mnuIncomeInSummary";
    }
    void printerSetupIsTitledPageSetupAndCancelEndsSilently_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void printerSetupIsTitledPageSetupAndCancelEndsSilently()
    {
        QFETCH(bool, accept);
        MainWindowFixture fixture(RowsLogin::get());
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectPrinterSetup(accept).title(QStringLiteral("Page Setup"));
        QVERIFY(orva::runCommand(QStringLiteral("mnuPrinterSetup")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);  // no message either way
    }

    // The dialog itself: a set-up of the printer and the page, whose button does not say Print.
    void printerSetupIsASetUpNotAPrint()
    {
        MainWindowFixture fixture;
        fixture.open();
        ui::DialogProvider* previous = ui::setDialogProvider(&ui::qtDialogProvider());
        QString title;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                for (QAbstractButton* button : box->buttons())
                    buttons << button->text().remove(QLatin1Char('&'));
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QVERIFY(orva::runCommand(QStringLiteral("mnuPrinterSetup")));
        ui::setDialogProvider(previous);
        QCOMPARE(title, QStringLiteral("Page Setup"));
        QVERIFY2(buttons.contains(QStringLiteral("OK")), qPrintable(buttons.join(QLatin1Char(','))));
        QVERIFY2(!buttons.contains(QStringLiteral("Print")), qPrintable(buttons.join(QLatin1Char(','))));
    }

    void unregisteredWindowIsNotAvailable()
    {
        QFETCH(QString, command);
        MainWindowFixture fixture(RowsLogin::get());
        fixture.open();
        ModORVA::gRepPeriodReportType = QStringLiteral("9");
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK)
            .title(ui::appTitle())
            .icon(ui::Information);
        QVERIFY(orva::runCommand(command));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().text, QStringLiteral("This function is not available yet."));
        QCOMPARE(ModORVA::gRepPeriodReportType, QStringLiteral("9"));
    }

    void entriesWithoutCommandDoNothing()
    {
        MainWindowFixture fixture;
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        for (const char* name : {"mnuReturnedMedicines", "mnuOC", "mnuSummaryReportCompany", "PatientProfile",
                                 "ManualPosting", "mnuReports", "nothing"})
            QVERIFY2(!orva::runCommand(QString::fromLatin1(name)), name);
        QVERIFY(dialogs.calls().isEmpty());
    }

    // ---- dispatch to a registered window ---------------------------------------------------------

    void commandHandsOverItsValues_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("personal accounts 5,000 and up")
            << "DEFAULT"
            << "mnuPersonalAccounts5tUp"
            << "frmReportPeriod" << true
            << QStringList{"ReportType=Personal Accounts ( 5,000.00 Up)", "load=Personal Accounts ( 5,000.00 Up)",
                           "@lblAmount.visible=true", "@txtAmount.visible=true", "@.caption=INDIVIDUAL ACCOUNTS"};
        QTest::newRow("receivable detail")
            << "DEFAULT"
            << "mnuAccountsReceivableDetail"
            << "frmAccountsReceivable_byPeriod" << true
            << QStringList{"ReportType=Summary Report - Accounts Receivable", "@fraOptions.visible=true",
                           "@optOption_0.visible=false", "@optOption_0.checked=false"};
        QTest::newRow("account's ledger")
            << "DEFAULT"
            << "mnuAccountLedger"
            << "frmAccountsReceivable_byPeriod" << true
            << QStringList{"ReportType=Account's Ledger Report", "@optOption_0.enabled=false",
                           "@optOption_0.visible=false", "@fraSort.visible=true", "@chkBC.visible=true"};
        QTest::newRow("fiscal year summary")
            << "RUQ"
            << "mnuFiscal(1)"
            << "frmReportMonth" << true
            << QStringList{
                   "ReportType=YEAR-END COMPARATIVE REPORT", "@Label1.caption=Ending Date", "@dtpReportDate.date=today",
                   "@dtpReportDate.format=MM/dd/yyyy",       "@chkCutOff.visible=true",     "@chkPF.visible=true"};
        QTest::newRow("PF allocated at YVQ")
            << "YVQ"
            << "mnuAllocatedPF"
            << "frmReportDateEntry" << true << QStringList{"ReportType=PF ALLOCATED PAYMENTS", "FormType=1"};
        QTest::newRow("PF allocated elsewhere")
            << "DEFAULT"
            << "mnuAllocatedPF"
            << "frmAccountsReceivable_byPeriod" << true
            << QStringList{"ReportType=PF Allocated Payments", "@Frame1.caption=Date of Allocation"};
        QTest::newRow("aging detail at NUVRA") << "NUVRA"
                                               << "mnuAgingDetailed(1)"
                                               << "frmStatementOfAccounts" << true << QStringList{"ReportType=F"};
        QTest::newRow("aging detail at RUQ")
            << "RUQ"
            << "mnuAgingDetailed(1)"
            << "frmAging" << true
            << QStringList{"ReportType=Aging - Detail Report", "@chkWAdd.visible=false", "@chkWithPF.checked=true"};
        QTest::newRow("aging summary elsewhere")
            << "YVQ"
            << "mnuAgingDetailed(2)"
            << "frmAging" << true
            << QStringList{"ReportType=Aging - Summary Report", "@chkWAdd.visible=true", "@chkWithPF.checked=false"};
        QTest::newRow("prooflist at ZIQ")
            << "ZIQ"
            << "mnuProoflist"
            << "frmReportPeriod" << false
            << QStringList{"ReportType=Receivable Discharges - ZIQ", "@chkCutOff.visible=false"};
        QTest::newRow("prooflist elsewhere")
            << "RUQ"
            << "mnuProoflist"
            << "frmReportPeriod" << false
            << QStringList{"ReportType=Receivable Discharges", "@chkCutOff.visible=false"};
        QTest::newRow("unpost disbursement") << "ZIQ"
                                             << "mnuUnpost"
                                             << "frmPerDoctorPerOR" << false
                                             << QStringList{"ReportType=7",
                                                            "load=7",
                                                            "@fraGroupType.visible=false",
                                                            "@cmdPost.visible=false",
                                                            "@SSTab1.tab0=true",
                                                            "@SSTab1.tab1=false",
                                                            "@SSTab1.tab2=false",
                                                            "@chkCheck.visible=true",
                                                            "@cmdView.caption=Unpost Transaction"};
        QTest::newRow("summary of accounts")
            << "ZIQ"
            << "mnuSummaryofAccts"
            << "frmAging" << true << QStringList{"ReportType=SUMMARY OF ACCOUNTS", "@.height=300",
                                                 "@Label1_1.caption=REPORT DATE",  "@Label1_0.visible=false",
                                                 "@optOption_0.visible=false",     "@optOption_2.visible=false",
                                                 "@fraRemarks.visible=true",       "@fraCutOffType.visible=true"};
        QTest::newRow("unpaid bills, in-patients")
            << "DEFAULT"
            << "mnuSOAInPatient"
            << "frmSummaryOfUnpaidBills" << true << QStringList{"PatientType=I", "ReportType=C"};
        QTest::newRow("never shown, still runnable")
            << "DEFAULT"
            << "mnuDoctorCommissionReprint"
            << "frmMedicalStaffBenefits" << true
            << QStringList{"ReportType=Doctors Commission", "CommissionType=REPRINT"};
        QTest::newRow("subsidiary unpaid")
            << "NUVRA"
            << "mnuUnpaid"
            << "frmSubsidiary" << false << QStringList{"@optOption_0.checked=true", "@optOption_1.checked=false"};
        QTest::newRow("subsidiary fully paid")
            << "NUVRA"
            << "mnuFullyPaid"
            << "frmSubsidiary" << false << QStringList{"@optOption_0.checked=false", "@optOption_1.checked=true"};
        QTest::newRow("post partial payment")
            << "DEFAULT"
            << "mnuPayment"
            << "frmPayment" << true << QStringList{"@cmdSave.visible=true", "@cmdRevoke.visible=false"};
        QTest::newRow("verification key") << "DEFAULT"
                                          << "Verification"
                                          << "frmVerification" << true << QStringList{"ReportType=OR Verification"};
        QTest::newRow("revenue transactions key")
            << "NUVRA"
            << "RevTrans"
            << "frmIncomeReportDate" << true << QStringList{"ReportType=Revenue Transactions"};
        QTest::newRow("batch assessment")
            << "DEFAULT"
            << "mnuAssess2"
            << "frmReportDate" << false << QStringList{"ReportType=Assess Rentals", "@Label1_0.caption=Report Date"};
    }
    void commandHandsOverItsValues()
    {
        QFETCH(QString, site);
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QStringList, expected);
        MainWindowFixture fixture(RowsLogin::get());
        fixture.fake(window);
        fixture.open(site);
        testsupport::ScriptedDialogs dialogs;
        QStringList wrong;
        if (modal)
            dialogs.onModal(window, [&](QWidget* w) { wrong = mismatches(qobject_cast<FakeDialog*>(w), expected); });
        QVERIFY(orva::runCommand(command));
        if (!modal) {
            FakeDialog* shown = fixture.dialog(window);
            QVERIFY(shown && shown->isVisible());
            wrong = mismatches(shown, expected);
        }
        QVERIFY(dialogs.verifyDone());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QCOMPARE(FakeDialog::loads().value(window), 1);
    }

    void windowKeepsItsValuesBetweenOpenings()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmMedicalFeeCollection"));
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        QStringList wrong;
        auto expect = [&](QStringList values) {
            dialogs.onModal(QStringLiteral("frmMedicalFeeCollection"), [&wrong, values](QWidget* w) {
                wrong << mismatches(qobject_cast<FakeDialog*>(w), values);
            });
        };
        expect({"ReportType=Medical Fee Collection", "ReportForm=NEW", "@fraCategory.visible=true"});
        // The next command hands over its report type only: the form flag stays as it was left,
        // and the window, unloaded in between, loads for the new report type.
        expect({"ReportType=DOCTOR CHARGES DETAILED", "load=DOCTOR CHARGES DETAILED", "ReportForm=NEW",
                "@fraCategory.visible=false", "@chkWBalances.visible=true"});
        expect({"ReportType=Medical Fee Collection", "ReportForm=", "@fraCategory.visible=true"});
        QVERIFY(orva::runCommand(QStringLiteral("mnuMedicalFeeCollectionReport")));
        QVERIFY(orva::runCommand(QStringLiteral("mnuOCDetailed")));
        QVERIFY(orva::runCommand(QStringLiteral("mnuMedicalFeeCollectionReportReprint")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmMedicalFeeCollection")), 3);
    }

    void loadedWindowIsReusedWithNewInputs()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmReportPeriod"));
        fixture.open();
        QVERIFY(orva::runCommand(QStringLiteral("mnuOPDSOABatchDetailed")));
        FakeDialog* first = fixture.dialog(QStringLiteral("frmReportPeriod"));
        QVERIFY(first && first->isVisible());
        QVERIFY(orva::runCommand(QStringLiteral("mnuOPDSOABatchSummary")));
        QCOMPARE(fixture.dialog(QStringLiteral("frmReportPeriod")), first);
        QCOMPARE(first->property("ReportType").toString(), QStringLiteral("Summarized OPD SOA"));
        // Its load step ran once, for the first opening.
        QCOMPARE(first->reportTypeAtLoad, QStringLiteral("Detailed OPD SOA"));
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmReportPeriod")), 1);
    }

    void selectedPatientReachesTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("statement, payer account")
            << "mnuSOA"
            << "frmStatementOfAccountOptions" << false << "C0042"
            << QStringList{"HospNum=00012345", "AdmissionNumber=2024001", "AccountNum=C0042"};
        QTest::newRow("statement, personal account")
            << "mnuSOA"
            << "frmStatementOfAccountOptions" << false << ""
            << QStringList{"HospNum=00012345", "AdmissionNumber=2024001", "AccountNum=00012345"};
        QTest::newRow("ledger, personal account")
            << "mnuPatientsLedger"
            << "frmPatientsLedger" << true << ""
            << QStringList{"HospNum=00012345", "AdmissionNumber=2024001", "AccountNum="};
        QTest::newRow("profile") << "mnuCompanyProfileSelect"
                                 << "frmPatientProfile" << true << "C0042" << QStringList{"HospNum=00012345"};
        QTest::newRow("new profile") << "mnuCompanyProfileNew"
                                     << "frmPatientProfile" << true << "C0042" << QStringList{"HospNum="};
        QTest::newRow("transfer key") << "Transfer"
                                      << "frmTransferAccount" << true << "C0042"
                                      << QStringList{"HospNum=00012345", "AdmissionNumber=2024001"};
        QTest::newRow("manual posting") << "ManualPostingSelect"
                                        << "frmManualPosting" << true << "C0042"
                                        << QStringList{"HospNum=00012345", "AdmissionNumber=2024001"};
    }
    void selectedPatientReachesTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QString, account);
        QFETCH(QStringList, expected);
        MainWindowFixture fixture(RowsLogin::get());
        fixture.fake(window);
        fixture.open();
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00012345"), QStringLiteral("2024001"), QString(), account});
        testsupport::ScriptedDialogs dialogs;
        QStringList wrong;
        if (modal)
            dialogs.onModal(window, [&](QWidget* w) { wrong = mismatches(qobject_cast<FakeDialog*>(w), expected); });
        QVERIFY(orva::runCommand(command));
        if (!modal)
            wrong = mismatches(fixture.dialog(window), expected);
        QVERIFY(dialogs.verifyDone());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void withoutSelectionNothingOpens()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmPatientsLedger"));
        fixture.open();
        MainWindowFixture::select(std::nullopt);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please select patient's record from the grid!"), ui::OK)
            .icon(ui::Information);
        QVERIFY(orva::runCommand(QStringLiteral("PxLedger")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmPatientsLedger")), 0);
    }

    void controlTheWindowLacksIsAnError()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmPayment"));  // it has no Label3 or txtORNumber
        fixture.open();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Label3"), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        QVERIFY(orva::runCommand(QStringLiteral("mnuRevoke")));
        QVERIFY(dialogs.verifyDone());
        // The window loaded for the opening is unloaded again.
        QVERIFY(!fixture.dialog(QStringLiteral("frmPayment")));
    }

    void inPatientAndOutPatientKeysRefuseTheWrongKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("refusal");  // "" opens the window
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("registered");  // false: the window is not there yet
        QTest::newRow("CI file, in-patient") << "CIFile"
                                             << "2024001"
                                             << ""
                                             << "frmCIFile" << true;
        QTest::newRow("CI file, out-patient") << "CIFile"
                                              << "P005001B"
                                              << "This option is only allowed for In-Patients"
                                              << "frmCIFile" << true;
        QTest::newRow("ER, out-patient") << "ER"
                                         << "P005001B"
                                         << ""
                                         << "frmERFile" << true;
        QTest::newRow("ER, in-patient") << "ER"
                                        << "2024001"
                                        << "This option is only allowed for Out-Patients"
                                        << "frmERFile" << true;
        // The refusal comes first; only the right kind of row learns that the window is missing.
        QTest::newRow("ER, in-patient, no window") << "ER"
                                                   << "2024001"
                                                   << "This option is only allowed for Out-Patients"
                                                   << "frmERFile" << false;
        QTest::newRow("CI file, out-patient, no window") << "CIFile"
                                                         << "P005001B"
                                                         << "This option is only allowed for In-Patients"
                                                         << "frmCIFile" << false;
        QTest::newRow("ER, out-patient, no window") << "ER"
                                                    << "P005001B"
                                                    << ""
                                                    << "frmERFile" << false;
    }
    void inPatientAndOutPatientKeysRefuseTheWrongKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, admission);
        QFETCH(QString, refusal);
        QFETCH(QString, window);
        QFETCH(bool, registered);
        MainWindowFixture fixture(RowsLogin::get());
        if (registered)
            fixture.fake(window);
        fixture.open();
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00012345"), admission, QString(), QString()});
        testsupport::ScriptedDialogs dialogs;
        QString admissionShown;
        if (!refusal.isEmpty())
            dialogs.expectMessage(refusal, ui::OK).title(QStringLiteral("Notification")).icon(ui::Information);
        else if (registered)
            dialogs.onModal(window, [&](QWidget* w) { admissionShown = w->property("AdmissionNumber").toString(); });
        else
            dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK).icon(ui::Information);
        QVERIFY(orva::runCommand(key));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(admissionShown, refusal.isEmpty() && registered ? admission : QString());
        QCOMPARE(FakeDialog::loads().value(window), refusal.isEmpty() && registered ? 1 : 0);
    }

    void userSettingsOpensTheEditorForThisSystem()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmUserSettings"));
        fixture.open();
        QVERIFY(ModORVA::gCurrentUser->CheckUserSettings());
        QVERIFY(orva::runCommand(QStringLiteral("mnuUserSettings")));
        FakeDialog* editor = fixture.dialog(QStringLiteral("frmUserSettings"));
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!editor->isModal());
        QCOMPARE(editor->property("FormType").toString(), QStringLiteral("ORVA"));
    }

    void incomeReportsSetTheSelectorEvenWhenOpen()
    {
        MainWindowFixture fixture;
        fixture.fake(QStringLiteral("frmRepPeriod"));
        fixture.open();
        QVERIFY(orva::runCommand(QStringLiteral("mnuIncomeInDetailed")));
        QCOMPARE(ModORVA::gRepPeriodReportType, QStringLiteral("1"));
        QVERIFY(fixture.dialog(QStringLiteral("frmRepPeriod"))->isVisible());
        QVERIFY(orva::runCommand(QStringLiteral("mnuIncomeOutSummary")));
        QCOMPARE(ModORVA::gRepPeriodReportType, QStringLiteral("3"));
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmRepPeriod")), 1);
    }

    // ---- commands that do their own work ---------------------------------------------------------

    void blocklisting_data()
    {
        QTest::addColumn<QString>("status");  // "none": no row in the patient master
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("done");  // "" when nothing is executed
        QTest::newRow("blocklisted, revoke")
            << "B" << int(ui::Yes) << "Are you sure you want to revoke blocklisting of the patient?"
            << "Revoke blocklisting successfull";
        QTest::newRow("not blocklisted") << "" << int(ui::Yes) << "Are you sure you want to blocklist the patient?"
                                         << "The patient has been successfully blocklisted";
        QTest::newRow("lower-case b is not blocklisted")
            << "b" << int(ui::Yes) << "Are you sure you want to blocklist the patient?"
            << "The patient has been successfully blocklisted";
        QTest::newRow("no row") << "none" << int(ui::Yes) << "Are you sure you want to blocklist the patient?"
                                << "The patient has been successfully blocklisted";
        QTest::newRow("answered No") << "B" << int(ui::No)
                                     << "Are you sure you want to revoke blocklisting of the patient?"
                                     << "";
    }
    void blocklisting()
    {
        QFETCH(QString, status);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, done);
        MainWindowFixture fixture;
        fixture.open();
        if (status != QLatin1String("none"))
            fixture.session().database().exec(
                QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, PatientStatus) VALUES (?, ?, ?)"),
                {QStringLiteral("00077001"), QStringLiteral("VILLAREAL"), status});
        // The hospital's procedure switches the state; the stand-in records who asked.
        QStringList calls;
        auto* backend = dynamic_cast<db::EmbeddedBackend*>(&ModORVA::gCurrentUser->SQLCONNECTION().backend());
        QVERIFY(backend);
        backend->registerProcedure(QStringLiteral("Billing..sp_Orva_BlockListOrRevokeBlocklisting"),
                                   [&calls](db::EmbeddedBackend&, QList<db::ProcParam>& params) {
                                       calls << params.value(0).value.toString();
                                       return db::Recordset();
                                   });
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00077001"), QStringLiteral("2024001"), QString(), QString()});
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(question, ui::MsgBoxResult(answer))
            .title(QStringLiteral("Warning"))
            .icon(ui::Question)
            .buttons(ui::YesNo);
        if (!done.isEmpty())
            dialogs.expectMessage(done, ui::OK).title(QStringLiteral("Notification")).icon(ui::Information);
        QVERIFY(orva::runCommand(QStringLiteral("Blocklist")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.messages().first(), question);
        QCOMPARE(calls, done.isEmpty() ? QStringList{} : QStringList{QStringLiteral("00077001")});
    }

    // Two workstations on one data folder: the other one blocklists or revokes while this
    // clerk's question is open. The state the clerk chose is what stays, and a change made
    // meanwhile is reported rather than turned back over.
    void blocklistingOnTwoWorkstations_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("report");
        QTest::newRow("both blocklist") << ""
                                        << "Are you sure you want to blocklist the patient?"
                                        << "The patient has already been blocklisted at another workstation.";
        QTest::newRow("both revoke")
            << "B"
            << "Are you sure you want to revoke blocklisting of the patient?"
            << "The blocklisting of the patient has already been revoked at another workstation.";
    }
    void blocklistingOnTwoWorkstations()
    {
        QFETCH(QString, before);
        QFETCH(QString, question);
        QFETCH(QString, report);
        MainWindowFixture fixture;
        frmMain* main = fixture.open();
        fixture.session().database().exec(
            QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, PatientStatus) VALUES (?, ?, ?)"),
            {QStringLiteral("00077001"), QStringLiteral("VILLAREAL"), before});
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00077001"), QStringLiteral("2024001"), QString(), QString()});
        // The other workstation runs the same command on its own connection to the folder.
        db::Connection other = hospitaldb::openDataFolder(fixture.session().database().folder());
        class OtherWorkstationAnswersFirst : public testsupport::ScriptedDialogs {
        public:
            explicit OtherWorkstationAnswersFirst(db::Connection& other)
                : m_other(other)
            { }
            ui::MsgBoxResult message(const ui::MessageRequest& request) override
            {
                if (request.title == QLatin1String("Warning"))
                    m_other.Call(QStringLiteral("Billing..sp_Orva_BlockListOrRevokeBlocklisting"),
                                 {QStringLiteral("00077001")});
                return ScriptedDialogs::message(request);
            }

        private:
            db::Connection& m_other;
        } dialogs(other);
        dialogs.expectMessage(question, ui::Yes).title(QStringLiteral("Warning"));
        dialogs.expectMessage(report, ui::OK).title(QStringLiteral("Notification")).icon(ui::Exclamation);
        main->commands().action(QStringLiteral("Blocklist"))->trigger();
        QVERIFY(dialogs.verifyDone());
        const QString wanted = before == QLatin1String("B") ? QString() : QStringLiteral("B");
        QCOMPARE(
            other.Execute(QStringLiteral("SELECT PatientStatus FROM Patient_Data..tbMaster WHERE HospNum = '00077001'"))
                .Fields(0)
                .toString(),
            wanted);
        other.Close();
    }

    void commandOnABrokenConnectionShowsTheError()
    {
        MainWindowFixture fixture;
        fixture.open();
        QStringList calls;
        auto* backend = dynamic_cast<db::EmbeddedBackend*>(&ModORVA::gCurrentUser->SQLCONNECTION().backend());
        QVERIFY(backend);
        backend->registerProcedure(QStringLiteral("Billing..sp_Orva_BlockListOrRevokeBlocklisting"),
                                   [&calls](db::EmbeddedBackend&, QList<db::ProcParam>&) {
                                       calls << QStringLiteral("called");
                                       return db::Recordset();
                                   });
        ModORVA::gCurrentUser->SQLCONNECTION().Close();
        MainWindowFixture::select(
            ModORVA::SelectedPatient{QStringLiteral("00077001"), QStringLiteral("2024001"), QString(), QString()});
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        QVERIFY(orva::runCommand(QStringLiteral("mnuBlocklist")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(calls.isEmpty());
    }

    void quarterlyTaxWithoutItsReportFileAsksNothing_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("quarter dialog there") << true;
        QTest::newRow("quarter dialog not there yet") << false;  // the file is checked first
    }
    void quarterlyTaxWithoutItsReportFileAsksNothing()
    {
        QFETCH(bool, registered);
        MainWindowFixture fixture;
        if (registered)
            fixture.fake(QStringLiteral("frmSelectQuarter"));
        fixture.open(QStringLiteral("ZIQ"));
        QTemporaryDir reports;
        ModORVA::gReportPath = reports.path();
        int loads = 0;
        orva::setReportKit({[&](const report::Request&) { ++loads; },
                            [](const QString& name) { return ModORVA::gReportPath + QLatin1Char('/') + name; }});
        const QString file = reports.path() + QStringLiteral("/WTaxQuarter.rpt");
        testsupport::ScriptedDialogs dialogs;
        dialogs
            .expectMessage(QStringLiteral("Cannot load Quarterly Withholding Tax Report because the file '") + file
                               + QStringLiteral("' does not exists. Please contact EDP."),
                           ui::OK)
            .icon(ui::Critical)
            .title(ui::appTitle());
        QVERIFY(orva::runCommand(QStringLiteral("mnuForm2307")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(FakeDialog::loads().value(QStringLiteral("frmSelectQuarter")), 0);
        QCOMPARE(loads, 0);
    }

    // The printed reports ask the kit for the export question at ZIQ; the kit asks it (its own test).
    void directPrintOffersTheExportAtZIQ()
    {
        MainWindowFixture fixture;
        fixture.open(QStringLiteral("DEFAULT"));
        QList<report::Request> runs;
        orva::setReportKit(
            {[&](const report::Request& request) { runs << request; }, [](const QString& name) { return name; }});
        testsupport::ScriptedDialogs dialogs;
        QVERIFY(orva::runCommand(QStringLiteral("mnuBlocklistedPatients")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(runs.size(), 1);
        const report::Request& r = runs.first();
        QCOMPARE(r.file, QStringLiteral("BlockListedPatients.rpt"));
        QCOMPARE(r.params.size(), 0);
        QCOMPARE(r.caption, QStringLiteral("Blocklisted Patients"));
        QCOMPARE(int(r.show), int(report::ShowMode::Modal));
        QVERIFY(!r.groupTree);
        QCOMPARE(int(r.exportRule), int(report::ExportRule::AskReport));
        QCOMPARE(r.exportSites, QStringList{QStringLiteral("ZIQ")});
    }

    // ---- closing the main window ends the run -------------------------------------------------------

    void closingEndsTheRun_data()
    {
        QTest::addColumn<bool>("byExitCommand");
        QTest::newRow("close box") << false;
        QTest::newRow("Exit") << true;
    }
    void closingEndsTheRun()
    {
        QFETCH(bool, byExitCommand);
        MainWindowFixture fixture;
        fixture.fakeWindow<FakeLedger>(QStringLiteral("frmPatientsLedger"));
        frmMain* main = fixture.open();
        // The rights load the ledger without showing it.
        QVERIFY(orva::loadWindow(QStringLiteral("frmPatientsLedger")));
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmPatientsLedger"))->isVisible());
        db::Connection& check = fixture.session().connection();
        QVERIFY(!loginRowClosed(check, QStringLiteral("1001")));
        const QString before = remarksOf(check, QStringLiteral("1001"));

        QPointer<frmMain> guard(main);
        testsupport::ScriptedDialogs dialogs;
        if (byExitCommand)
            QVERIFY(orva::runCommand(QStringLiteral("mnuExit")));
        else
            QVERIFY(main->close());
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmPatientsLedger")));
        QCOMPARE(remarksOf(check, QStringLiteral("1001")), before + QStringLiteral("Exit program;"));
        QVERIFY(loginRowClosed(check, QStringLiteral("1001")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void closingOnABrokenConnectionWritesNothing()
    {
        MainWindowFixture fixture;
        frmMain* main = fixture.open();
        db::Connection& check = fixture.session().connection();
        const QString before = remarksOf(check, QStringLiteral("1001"));
        ModORVA::gCurrentUser->SQLCONNECTION().Close();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        QVERIFY(main->close());
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(remarksOf(check, QStringLiteral("1001")), before);
        QVERIFY(!loginRowClosed(check, QStringLiteral("1001")));
    }
};

ORVA_TEST_CLASS(TestMainWindow)

// Pictures of the main window for a person to look at, one per site, with its Reports menu and
// one submenu open: ORVA_TEST_WORKER=mainWindowPictures tst_startup <folder> [site ...].
static int mainWindowPictures(const QStringList& args)
{
    if (args.isEmpty())
        return 2;
    const QString folder = args.first();
    const QStringList sites = args.size() > 1 ? args.mid(1)
                                              : QStringList{QStringLiteral("DEFAULT"), QStringLiteral("ZIQ")};
    startuptest::TemporarySettings settings;
    for (const QString& site : sites) {
        MainWindowFixture fixture;
        if (!fixture.started())
            return 1;
        frmMain* main = fixture.open(site);
        main->resize(1180, 720);
        testsupport::showActive(main);
        QCoreApplication::processEvents();
        QImage picture = main->grab().toImage();
        QPainter painter(&picture);
        QMenu* reports = main->commands().menu(QStringLiteral("mnuReports"));
        const QRect title = main->menuBar()->actionGeometry(reports->menuAction());
        reports->popup(main->menuBar()->mapToGlobal(title.bottomLeft()));
        QCoreApplication::processEvents();
        painter.drawPixmap(main->mapFromGlobal(reports->pos()), reports->grab());
        QMenu* sub = main->commands().menu(site == QLatin1String("ZIQ") ? QStringLiteral("mnuDoctorReports")
                                                                        : QStringLiteral("mnuInvoicing"));
        const QRect item = reports->actionGeometry(sub->menuAction());
        sub->popup(reports->mapToGlobal(item.topRight()));
        QCoreApplication::processEvents();
        painter.drawPixmap(main->mapFromGlobal(sub->pos()), sub->grab());
        painter.end();
        sub->hide();
        reports->hide();
        if (!picture.save(QDir(folder).filePath(QStringLiteral("mainwindow-%1.png").arg(site))))
            return 1;
    }
    return 0;
}
ORVA_TEST_WORKER(mainWindowPictures, mainWindowPictures)

#include "tst_mainwindow.moc"
