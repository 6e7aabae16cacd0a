/*
 * Works the user-settings editor and the two password gates with simulated clicks and keys, and
 * checks the outcome in the controls and in the rights rows of the database. Most editor tests
 * open the window with openEditor, load a user with search, change boxes by index and read the
 * saved row back with rightsRow. Message boxes and modal windows are answered by ScriptedDialogs,
 * which has to be set up before the click or key that opens them. The maintenance password is kept
 * in settings outside the session's database, so cleanup removes it separately from the session.
 */
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/components/settingpassword.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/frmTransferPassword.h"
#include "startup/frmUserPassword.h"
#include "startup/frmUserSettings.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/userrights.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace startuptest;
using testsupport::ScriptedDialogs;

// A job's dialog of a later subsystem, as the gate opens it.
class FakeJobDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER ReportType)

public:
    // Takes an optional parent like any widget; the object name tells it apart when the widget
    // tree is inspected.
    explicit FakeJobDialog(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("FakeJobDialog"));
    }
    // The gate does not know this class, so it can reach the member only by name through the
    // property. The handler in the gate test reads it back.
    QString ReportType;
};

namespace {

// Every rights column of the row and the three further flags.
QStringList flagColumns()
{
    // Built from the tab table, so a new right is covered without a change here. Several tabs may
    // share a column, which is then listed once.
    QStringList columns;
    for (const UserSettings::TabSpec& tab : UserSettings::tabs())
        for (const UserSettings::RightBox& right : tab.rights)
            if (!columns.contains(QString::fromLatin1(right.column)))
                columns << QString::fromLatin1(right.column);
    // The extra flags are listed so that the save test also notices a box that sets one of them by
    // mistake.
    return columns << QStringLiteral("Flag31") << QStringLiteral("Flag32") << QStringLiteral("Flag33");
}

// One index range runs through the three tabs: 0 to 8 for the cashier, 9 to 25 for billing and 26
// to 42 for ORVA. The "Check All" boxes among them are 8, 9 and 26.
QCheckBox* box(QWidget* window, int index)
{
    return testsupport::findControl<QCheckBox>(window, QStringLiteral("chkCashier(%1)").arg(index));
}

// A click on the box's indicator, where a user clicks.
bool tick(QCheckBox* box)
{
    // A missing box gives false, so QVERIFY(tick(...)) fails cleanly where a null pointer would
    // crash. The click toggles, so its result depends on the state the box had before.
    return box && testsupport::click(box, QPoint(8, box->height() / 2));
}

}  // namespace

// The user-settings editor: the 34-argument save against the rights columns, the search, the
// load, "Check All", the save and its mends; and the two password gates.
class TestUserSettings : public SessionTest {
    Q_OBJECT

private:
    // Opens the window through the window catalogue, with the form type handed over by property
    // name. Modeless matters: a modal window would not return, and the test could not go on to
    // drive it. The window is activated so that it receives the keys typed later.
    frmUserSettings* openEditor(const QString& formType)
    {
        orva::openWindow({QStringLiteral("frmUserSettings"),
                          {{QStringLiteral("FormType"), formType}},
                          {},
                          orva::ShowMode::Modeless});
        auto* editor = ui::Form<frmUserSettings>();
        testsupport::showActive(editor);
        return editor;
    }

    // Goes the user's way through the code field and Enter, so the field's own edit handling takes
    // part in the tests.
    void search(QWidget* editor, const QString& text)
    {
        QLineEdit* code = testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"));
        // Typing adds to what is there: without the clear, a second search would look for both
        // codes joined together.
        code->clear();
        testsupport::type(code, text);
        testsupport::press(code, Qt::Key_Return);
    }

    // The form type here is the rights type stored in the row, such as "3" for ORVA, not the name
    // the editor is opened with.
    QMap<QString, bool> rightsRow(const QString& user, const QString& formType)
    {
        QMap<QString, bool> row;
        db::Recordset rs = db().Execute(
            QStringLiteral("SELECT * FROM Billing.tbFinancialUserSettings WHERE UserID = ? AND FormType = ?"),
            {user, formType});
        // An empty map means there is no such row, which callers test with isEmpty(). An existing
        // row has an entry for each flag column, set or not.
        if (rs.Eof())
            return row;
        for (const QString& column : flagColumns())
            row.insert(column, rs[column].toBool());
        return row;
    }

private slots:
    void cleanup()
    {
        // The fakes are registered under the names of real job windows, so they must not stay for
        // later tests.
        orva::unregisterWindow(QStringLiteral("frmReportDate"));
        orva::unregisterWindow(QStringLiteral("frmReportPeriod"));
        // This setting outlives the session. Left in place, it would break the test that expects
        // no password to be set.
        components::systemsettings::open()->remove(QString::fromLatin1(MaintenanceGate::kSettingsKey));
        // The windows go before the session, because they work on its connection.
        testsupport::unloadAll();
        ui::setDefaultParent(nullptr);
        m_session.reset();
    }

    // ---- the save statement ---------------------------------------------------------------

    // Each box of each tab, ticked alone, sets its own column of the row and no other.
    void eachBoxSavesItsColumn_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("column");
        // One data row per box, tagged for example "ORVA box 27", so a wrong column shows up by
        // tab and index.
        for (const UserSettings::TabSpec& tab : UserSettings::tabs())
            for (const UserSettings::RightBox& right : tab.rights)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 box %2").arg(QLatin1String(tab.formTypeName)).arg(right.box)))
                    << QString::fromLatin1(tab.formTypeName) << right.box << QString::fromLatin1(right.column);
    }
    void eachBoxSavesItsColumn()
    {
        QFETCH(QString, formType);
        QFETCH(int, box);
        QFETCH(QString, column);
        const UserSettings::TabSpec* tab = UserSettings::tabFor(formType);
        QVERIFY(tab);
        // Calls the argument builder directly, with one ticked box and without the window, so a
        // failure points at the mapping from box to column.
        const db::Params args = UserSettings::saveArguments(QStringLiteral("9001"), *tab, {box});
        QCOMPARE(args.size(), 34);
        QCOMPARE(args.at(0), QVariant(QStringLiteral("9001")));
        // The arguments are positional: the user is at index 0 and the rights type at index 29. A
        // shift by one place would put flags into the wrong columns.
        QCOMPARE(args.at(29), QVariant(QString::fromLatin1(tab->rightsFormType)));
        db().Call(QStringLiteral("BILLING..spBilling_SaveUserSettings"), args);
        const QMap<QString, bool> row = rightsRow(QStringLiteral("9001"), QString::fromLatin1(tab->rightsFormType));
        // Needed before the loop, which would pass without checking anything if the row were
        // missing.
        QVERIFY(!row.isEmpty());
        // The comparison holds when the flag is set in the expected column and clear in all the
        // others, so one loop catches both a missing and a stray flag.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            QVERIFY2(it.value() == (it.key() == column), qPrintable(it.key()));
    }

    void tabsByFormType()
    {
        // Found in lower case, so the look-up ignores letter case.
        QCOMPARE(QString::fromLatin1(UserSettings::tabFor(QStringLiteral("orva"))->rightsFormType),
                 QStringLiteral("3"));
        // An unknown form type has no tab, and callers get a null pointer they must check.
        QVERIFY(!UserSettings::tabFor(QStringLiteral("ACCOUNTING")));
        QCOMPARE(UserSettings::searchDeptCode(QStringLiteral("Cashier")), QStringLiteral("47"));
        // Unlike the tab look-up, the department falls back to a value: an unknown form type
        // searches department 7, the same one as ORVA.
        QCOMPARE(UserSettings::searchDeptCode(QStringLiteral("ACCOUNTING")), QStringLiteral("7"));
    }

    // ---- the window -----------------------------------------------------------------------

    void opensOnTheTabOfItsFormType()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        auto* tabs = testsupport::findControl<QTabWidget>(editor, QStringLiteral("tabSettings"));
        // ORVA is the third tab, counted from 0.
        QCOMPARE(tabs->currentIndex(), 2);
        QVERIFY(!tabs->isTabEnabled(0) && !tabs->isTabEnabled(1) && tabs->isTabEnabled(2));
        // Without a user found there is nothing to edit, so the whole ORVA range is off, "Check
        // All" at 26 included.
        for (int i = 26; i <= 42; ++i)
            QVERIFY(!box(editor, i)->isEnabled());
        // Button 4 saves the ORVA tab and button 5 cancels. Cancel has to work before a user is
        // found.
        QVERIFY(!testsupport::findControl(editor, QStringLiteral("optOptions(4)"))->isEnabled());
        QVERIFY(testsupport::findControl(editor, QStringLiteral("optOptions(5)"))->isEnabled());
    }

    void searchAndLoad()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        {
            // The script covers just the blank search; the block ends before the successful
            // searches, which run without scripted dialogs.
            ScriptedDialogs dialogs;
            dialogs
                .expectMessage(QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search."),
                               ui::OK)
                .title(QStringLiteral("Information"))
                .icon(ui::Information);
            // Blanks count as no entry, so the prompt appears and no search is made for spaces.
            search(editor, QStringLiteral("   "));
        }
        search(editor, QStringLiteral("1002"));
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(1)"))->text(),
                 QStringLiteral("BUENAFLOR, CARLITO RAMOS"));
        // 1002: Verification, Reports, Statement of Accounts, Update Bill, Patient Ledger, Manual Posting.
        QList<int> ticked;
        // Starts at 27 because 26 is "Check All", which stands for no right of its own. The
        // indexes are collected first, so a failure shows the whole set.
        for (int i = 27; i <= 42; ++i) {
            QVERIFY(box(editor, i)->isEnabled());
            if (box(editor, i)->isChecked())
                ticked << i;
        }
        // The names above are not in box order: 27 is Reports and 29 is Patient Ledger.
        QCOMPARE(ticked, QList<int>({27, 29, 32, 35, 39, 41}));
        QVERIFY(testsupport::findControl(editor, QStringLiteral("optOptions(4)"))->isEnabled());

        // The first of several found is taken: CABANTOG (1004) before CABRERA (1003).
        search(editor, QStringLiteral("cab"));
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"))->text(),
                 QStringLiteral("1004"));

        // Declared after the searches that succeed, so it answers only the message of the last
        // one.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Employee(s) not found."), ui::OK)
            .title(QStringLiteral("Message"))
            .icon(ui::Critical);
        search(editor, QStringLiteral("2001"));  // the cashier is not of this department
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"))->text(), QString());
        // A failed search also drops the user loaded before it: the boxes enabled for 1004 are
        // disabled again.
        QVERIFY(!box(editor, 27)->isEnabled());
    }

    void checkAll_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("checkAll");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("untouched");  // -1: none
        // Box 26 switches 27 to 41 and leaves 42, late charges, as it was. That right has to be
        // given on its own.
        QTest::newRow("ORVA leaves late charges") << "ORVA"
                                                  << "1003" << 26 << 27 << 41 << 42;
        QTest::newRow("CASHIER") << "CASHIER"
                                 << "2001" << 8 << 0 << 7 << -1;
        // Here the "Check All" box comes before its range, at 9 for 10 to 25; on the cashier's tab
        // it comes after it, at 8 for 0 to 7.
        QTest::newRow("BILLING") << "BILLING"
                                 << "3001" << 9 << 10 << 25 << -1;
    }
    void checkAll()
    {
        QFETCH(QString, formType);
        QFETCH(QString, user);
        QFETCH(int, checkAll);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, untouched);
        auto* editor = openEditor(formType);
        search(editor, user);
        // The user's row may have ticked some of these, so they are cleared to give the click a
        // known start.
        for (int i = first; i <= last; ++i)
            box(editor, i)->setChecked(false);
        QVERIFY(tick(box(editor, checkAll)));
        for (int i = first; i <= last; ++i)
            QVERIFY2(box(editor, i)->isChecked(), qPrintable(QString::number(i)));
        // Box 42 is not in the range cleared above, so this also relies on user 1003 loading
        // without the late-charge right.
        if (untouched >= 0)
            QVERIFY(!box(editor, untouched)->isChecked());
        // The second click clears the range, so the boxes follow the new state of "Check All" and
        // are not simply inverted one by one.
        QVERIFY(tick(box(editor, checkAll)));
        for (int i = first; i <= last; ++i)
            QVERIFY(!box(editor, i)->isChecked());
    }

    void savesForTheUserFound()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        search(editor, QStringLiteral("1004"));
        // A click toggles, so 1004 has to load with 29 and 42 clear for these two clicks to grant
        // the rights.
        QVERIFY(tick(box(editor, 29)));
        QVERIFY(tick(box(editor, 42)));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("ORVA Settings has been successfully saved."), ui::OK)
                .title(QStringLiteral("Message"))
                .icon(ui::Information);
            QVERIFY(testsupport::click(editor, QStringLiteral("optOptions(4)")));
        }
        // Read back from the database and not from the window, which has already been emptied by
        // the successful save.
        const QMap<QString, bool> row = rightsRow(QStringLiteral("1004"), QStringLiteral("3"));
        QVERIFY(row.value(QStringLiteral("PatientLedger")) && row.value(QStringLiteral("OpenLateCharge")));
        // A right that was not ticked stays clear, so the save writes the state of the boxes and
        // does not grant everything.
        QVERIFY(!row.value(QStringLiteral("Reports")));
        // Back to the no-user state.
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"))->text(), QString());
        // Both the ticks and the enabled state are reset, so the rights of one user cannot be
        // carried over to the next.
        QVERIFY(!box(editor, 29)->isEnabled() && !box(editor, 29)->isChecked());
        QVERIFY(!testsupport::findControl(editor, QStringLiteral("optOptions(4)"))->isEnabled());
    }

    // Editing the user code after a search is no longer the user found: nothing can be saved
    // for the edited code.
    void editedUserCodeCannotBeSaved()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        search(editor, QStringLiteral("1002"));
        QLineEdit* code = testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"));
        // One more key at the end turns 1002 into 10023. This alone, without Enter, has to drop
        // the user found.
        testsupport::type(code, QStringLiteral("3"));  // "10023"
        QCOMPARE(code->text(), QStringLiteral("10023"));
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(1)"))->text(), QString());
        QVERIFY(!box(editor, 27)->isEnabled() && !box(editor, 27)->isChecked());
        QVERIFY(!testsupport::findControl(editor, QStringLiteral("optOptions(4)"))->isEnabled());
        // No row may have come into being for the edited code either.
        QVERIFY(rightsRow(QStringLiteral("10023"), QStringLiteral("3")).isEmpty());
    }

    void failedSaveKeepsTheState()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        search(editor, QStringLiteral("1002"));
        // User 1002 already has a rights row, so the save is an update, and that is the statement
        // the trigger refuses.
        m_session->database().exec(
            QStringLiteral("CREATE TRIGGER Billing.refuse_rights BEFORE UPDATE ON tbFinancialUserSettings "
                           "BEGIN SELECT RAISE(ABORT, 'Rights are locked'); END"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Rights are locked"), ui::OK)
                .title(QStringLiteral("Warning!"))
                .icon(ui::Critical);
            QVERIFY(testsupport::click(editor, QStringLiteral("optOptions(4)")));
        }
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(0)"))->text(),
                 QStringLiteral("1002"));
        // The user and the ticks stay, so the save can be tried again without a new search.
        // Compare the successful save, which empties the window.
        QVERIFY(box(editor, 27)->isEnabled() && box(editor, 27)->isChecked());
    }

    // Saving one's own row re-applies the main window's rights at once, and they stay this
    // system's ("3") whichever department's row was saved: the cashier's and the billing
    // department's rows of 1001 grant no Reports, his row of this system does.
    void ownRowKeepsThisSystemsRights_data()
    {
        // The department and the save button go with the tab: 7 and button 4 for ORVA, 47 and
        // button 2 for the cashier, 2 and button 0 for billing.
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<bool>("reportsAfter");
        QTest::newRow("ORVA, Reports cleared") << "ORVA"
                                               << "7"
                                               << "optOptions(4)" << false;
        QTest::newRow("CASHIER") << "CASHIER"
                                 << "47"
                                 << "optOptions(2)" << true;
        QTest::newRow("BILLING") << "BILLING"
                                 << "2"
                                 << "optOptions(0)" << true;
    }
    void ownRowKeepsThisSystemsRights()
    {
        QFETCH(QString, formType);
        QFETCH(QString, department);
        QFETCH(QString, ok);
        QFETCH(bool, reportsAfter);
        ModORVA::showMainWindow();
        // The starting point: Reports is allowed. Without this check, a false at the end would not
        // show that the save took it away.
        QVERIFY(ModORVA::isCommandAllowed(QStringLiteral("mnuReports")));
        // The search finds employees of the tab's department: the logged-in user moves there.
        m_session->database().exec(
            QStringLiteral("UPDATE Password.tbPasswordMain SET DepartmentID = ? WHERE EmployeeID = '1001'"),
            {department});
        auto* editor = openEditor(formType);
        search(editor, QStringLiteral("1001"));
        // User 1001 starts with Reports, so the click unticks it. The other two tabs are saved as
        // loaded.
        if (formType == QLatin1String("ORVA"))
            QVERIFY(tick(box(editor, 27)));  // clears Reports
        ScriptedDialogs dialogs;
        // The text leaves out the form type and is matched as a part of the message; for ORVA the
        // full text begins with "ORVA Settings".
        dialogs.expectMessage(QStringLiteral("Settings has been successfully saved."), ui::OK);
        QVERIFY(testsupport::click(editor, ok));
        // Asked right after the save, with no new login in between, so the main window must
        // already have the new rights.
        QCOMPARE(ModORVA::isCommandAllowed(QStringLiteral("mnuReports")), reportsAfter);
    }

    void otherFormTypeEnablesNothing()
    {
        // ACCOUNTING has no tab, yet the window still opens; it merely gives nothing to edit.
        auto* editor = openEditor(QStringLiteral("ACCOUNTING"));
        auto* tabs = testsupport::findControl<QTabWidget>(editor, QStringLiteral("tabSettings"));
        QVERIFY(!tabs->isTabEnabled(0) && !tabs->isTabEnabled(1) && !tabs->isTabEnabled(2));
        // The search falls back to department 7 for an unknown form type, so the name appears, but
        // without a tab the save button stays off.
        search(editor, QStringLiteral("1002"));  // department 7
        QCOMPARE(testsupport::findControl<QLineEdit>(editor, QStringLiteral("txtFileValue(1)"))->text(),
                 QStringLiteral("BUENAFLOR, CARLITO RAMOS"));
        QVERIFY(!testsupport::findControl(editor, QStringLiteral("optOptions(4)"))->isEnabled());
    }

    void cancelCloses()
    {
        auto* editor = openEditor(QStringLiteral("ORVA"));
        search(editor, QStringLiteral("1002"));
        QVERIFY(testsupport::click(editor, QStringLiteral("optOptions(5)")));
        // QTRY_VERIFY keeps the event loop running while it waits, because a window may be deleted
        // only after its click handler has returned.
        QTRY_VERIFY(!ui::IsLoaded<frmUserSettings>());
        // The row that was loaded is still there with its right, so Cancel has not written or
        // cleared anything.
        QCOMPARE(rightsRow(QStringLiteral("1002"), QStringLiteral("3")).value(QStringLiteral("Reports")), true);
    }

    // ---- the maintenance gate -------------------------------------------------------------

    void maintenanceGate_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("entry");
        // An empty value means that no job window may open, as in the last row, where "Purge" is
        // not the known job "Purging".
        QTest::addColumn<QString>("opens");  // "" nothing
        QTest::addColumn<QString>("reportType");
        QTest::newRow("purging") << "Purging"
                                 << "MAINT#2024x"
                                 << "frmReportDate"
                                 << "Purging";
        QTest::newRow("any letter case") << "Recompute AR - In Patient"
                                         << "maint#2024X"
                                         << "frmReportDate"
                                         << "Recompute AR - In Patient";
        QTest::newRow("transfer") << "Transfer Old Transactions"
                                  << "Maint#2024x"
                                  << "frmReportPeriod"
                                  << "Transfer Old Transactions";
        QTest::newRow("out-patients") << "Recompute AR - Out Patient"
                                      << "MAINT#2024X"
                                      << "frmReportDate"
                                      << "Recompute AR - Out Patient";
        QTest::newRow("another job") << "Purge"
                                     << "MAINT#2024X"
                                     << ""
                                     << "";
    }
    void maintenanceGate()
    {
        QFETCH(QString, formType);
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        QFETCH(QString, reportType);
        // Stored with a capital X, while the rows enter it in other letter cases; the gate has to
        // accept them.
        QVERIFY(MaintenanceGate::setPassword(QStringLiteral("Maint#2024X"), kTestIterations));
        // Both job names lead to the fake, so a right password opens a harmless widget and no real
        // job starts.
        orva::registerWindow<FakeJobDialog>(QStringLiteral("frmReportDate"));
        orva::registerWindow<FakeJobDialog>(QStringLiteral("frmReportPeriod"));

        auto* gate = ui::Form<frmTransferPassword>();
        // The form type is set before the window is shown; it decides which job a right password
        // opens.
        gate->setFormType(formType);
        QVERIFY(testsupport::showActive(gate));
        QVERIFY(testsupport::type(gate, QStringLiteral("txtPassword"), entry));

        ScriptedDialogs dialogs;
        QString given;
        // The handler is set before Enter is pressed, because the modal window runs inside that
        // key press. Without an expected window, given stays empty and matches the empty report
        // type.
        if (!opens.isEmpty())
            dialogs.onModal<FakeJobDialog>([&](FakeJobDialog* job) { given = job->ReportType; });
        testsupport::press(testsupport::findControl(gate, QStringLiteral("txtPassword")), Qt::Key_Return);
        QCOMPARE(given, reportType);
        // The gate closes after a right password even when the job opens no window.
        QTRY_VERIFY(!ui::IsLoaded<frmTransferPassword>());
    }

    void wrongMaintenancePasswordKeepsTheGate()
    {
        MaintenanceGate::setPassword(QStringLiteral("Maint#2024X"), kTestIterations);
        // An empty entry is refused although a password is set.
        QVERIFY(!MaintenanceGate::checkPassword(QString()));
        auto* gate = ui::Form<frmTransferPassword>();
        gate->setFormType(QStringLiteral("Purging"));
        QVERIFY(testsupport::showActive(gate));
        // One character short of the stored password, so a comparison by prefix would wrongly let
        // it through.
        QVERIFY(testsupport::type(gate, QStringLiteral("txtPassword"), QStringLiteral("Maint#2024")));
        {
            ScriptedDialogs dialogs;
            // The box offers OK and Cancel, and the script answers OK. The gate must stay open
            // after that.
            dialogs.expectMessage(QStringLiteral("Invalid Password!"), ui::OK)
                .icon(ui::Information)
                .buttons(ui::OKCancel);
            QVERIFY(testsupport::click(gate, QStringLiteral("cmdOption(0)")));
        }
        QVERIFY(ui::IsLoaded<frmTransferPassword>());
        // The wrong entry is kept for correction, unlike in the receivable gate, which clears its
        // field.
        QCOMPARE(testsupport::findControl<QLineEdit>(gate, QStringLiteral("txtPassword"))->text(),
                 QStringLiteral("Maint#2024"));
        testsupport::press(gate, Qt::Key_Escape);  // no way out but Cancel
        QVERIFY(ui::IsLoaded<frmTransferPassword>() && gate->isVisible());
        QVERIFY(testsupport::click(gate, QStringLiteral("cmdOption(1)")));
        QTRY_VERIFY(!ui::IsLoaded<frmTransferPassword>());
    }

    // No built-in password and no first-use prompt: without the administrator's setting the gate
    // stays shut, says how the password is set, and lets nobody choose one.
    void missingPasswordKeepsTheGateShut()
    {
        // Depends on cleanup having removed the key that other tests of this gate store.
        QVERIFY(!MaintenanceGate::hasPassword());
        QVERIFY(!MaintenanceGate::checkPassword(QString()));
        orva::registerWindow<FakeJobDialog>(QStringLiteral("frmReportDate"));
        auto* gate = ui::Form<frmTransferPassword>();
        gate->setFormType(QStringLiteral("Purging"));
        QVERIFY(testsupport::showActive(gate));
        // A second field to confirm the entry would mean that the gate lets a user choose a
        // password.
        QVERIFY(!gate->findChild<QLineEdit*>(QStringLiteral("txtConfirmPassword")));
        QVERIFY(testsupport::type(gate, QStringLiteral("txtPassword"), QStringLiteral("Lakeside#Maint7")));
        {
            ScriptedDialogs dialogs;  // no job dialog may open
            dialogs.expectMessage(QString::fromLatin1(MaintenanceGate::kNoPasswordMessage), ui::OK)
                .icon(ui::Exclamation);
            QVERIFY(testsupport::click(gate, QStringLiteral("cmdOption(0)")));
        }
        QVERIFY(ui::IsLoaded<frmTransferPassword>());
        QVERIFY(!MaintenanceGate::hasPassword());
        // The text just typed must not have been stored as the new password by the attempt.
        QVERIFY(!MaintenanceGate::checkPassword(QStringLiteral("Lakeside#Maint7")));
        QVERIFY(testsupport::click(gate, QStringLiteral("cmdOption(1)")));
        QTRY_VERIFY(!ui::IsLoaded<frmTransferPassword>());
    }

    // The hash lives in the workstation's settings, not the user's: removing everything the
    // user's account keeps leaves the gate as the administrator set it.
    void deletingUserSettingsKeepsThePassword()
    {
        QVERIFY(MaintenanceGate::setPassword(QStringLiteral("Lakeside#Maint7"), kTestIterations));
        QSettings user(QStringLiteral("ORVA"), QStringLiteral("ORVA"));
        // The settings are cleared and written out before their file is removed, so no pending
        // change can bring the file back afterwards.
        user.clear();
        user.sync();
        QFile::remove(user.fileName());
        QVERIFY(MaintenanceGate::hasPassword());
        // Accepted in lower case, while the next line, one character short, is refused: letter
        // case is ignored but length is not.
        QVERIFY(MaintenanceGate::checkPassword(QStringLiteral("lakeside#maint7")));
        QVERIFY(!MaintenanceGate::checkPassword(QStringLiteral("Lakeside#Maint")));
        std::optional<QSettings> opened = components::systemsettings::open();
        // open() may return nothing, so this check comes before the optional is dereferenced.
        QVERIFY(opened);
        QSettings& system = *opened;
        // The value begins with the name of its scheme, so it is a derived hash and not the
        // password itself.
        QVERIFY(system.value(QString::fromLatin1(MaintenanceGate::kSettingsKey))
                    .toString()
                    .startsWith(QStringLiteral("pbkdf2-sha256$")));
        QFile file(system.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read raw and put in upper case, so the password would be found in any letter
        // case, whichever key it stood under.
        QVERIFY(!file.readAll().toUpper().contains("LAKESIDE#MAINT7"));
    }

    // The receivable password is read from the settings row when it is compared, so a change
    // made after start-up counts at once, and a Null is reported, not compared.
    void receivablePasswordIsReadWhenCompared()
    {
        db::Connection connection = ModORVA::LoginConnection();
        // Changed after the session has started, so a copy taken at start-up would still hold the
        // old password and fail the two checks below.
        connection.Execute(QStringLiteral("Update Patient_Data..tbHospitalInfo Set ReceivablePassword = ?"),
                           {QStringLiteral("NEW-AR-1357")});
        QVERIFY(isReceivablePassword(QStringLiteral("NEW-AR-1357")));
        QVERIFY(!isReceivablePassword(QStringLiteral("LAKESIDE-AR-2468")));
        connection.Execute(QStringLiteral("Update Patient_Data..tbHospitalInfo Set ReceivablePassword = Null"));
        auto* gate = ui::Form<frmUserPassword>();
        QVERIFY(testsupport::showActive(gate));
        auto* password = testsupport::findControl<QLineEdit>(gate, QStringLiteral("txtPassword"));
        // This entry was right a moment ago, so the message can come only from the Null now in the
        // row.
        QVERIFY(testsupport::type(password, QStringLiteral("NEW-AR-1357")));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QString::fromLatin1(db::kInvalidUseOfNull), ui::OK)
                .icon(ui::Critical)
                .title(QStringLiteral("Error!"));
            testsupport::press(password, Qt::Key_Return);
        }
        // The error neither closes the gate nor opens the editor, and the entry is cleared as
        // after a wrong password.
        QVERIFY(ui::IsLoaded<frmUserPassword>());
        QCOMPARE(password->text(), QString());
    }

    // ---- the receivable password ----------------------------------------------------------

    void receivablePassword_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("right");
        QTest::newRow("exact") << "LAKESIDE-AR-2468" << true;
        // The opposite of the maintenance gate: here the letters must match exactly.
        QTest::newRow("letter case counts") << "lakeside-ar-2468" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("prefix") << "LAKESIDE-AR-246" << false;
    }
    void receivablePassword()
    {
        QFETCH(QString, entry);
        QFETCH(bool, right);
        // The comparison is checked on its own first, and then through the window, so a failure
        // shows which of the two is at fault.
        QCOMPARE(isReceivablePassword(entry), right);

        auto* gate = ui::Form<frmUserPassword>();
        QVERIFY(testsupport::showActive(gate));
        auto* password = testsupport::findControl<QLineEdit>(gate, QStringLiteral("txtPassword"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The empty row skips the typing and sends Enter from an empty field, which has to be
        // refused like any other wrong entry.
        if (!entry.isEmpty())
            QVERIFY(testsupport::type(password, entry));  // nothing is compared before Enter
        ScriptedDialogs dialogs;
        QString formType;
        // The form type is read inside the handler, while the modal editor is still open;
        // afterwards the pointer may no longer be valid.
        if (right)
            dialogs.onModal<frmUserSettings>([&](frmUserSettings* editor) { formType = editor->FormType(); });
        else
            dialogs.expectMessage(QStringLiteral("Invalid Password!"), ui::OK)
                .icon(ui::Critical)
                .title(QStringLiteral("Warning!"));
        testsupport::press(password, Qt::Key_Return);
        if (right) {
            // The receivable password opens the editor for this system's own rights.
            QCOMPARE(formType, QStringLiteral("ORVA"));
            QTRY_VERIFY(!ui::IsLoaded<frmUserPassword>());
        } else {
            // A wrong entry clears the field but leaves the gate open for another try.
            QCOMPARE(password->text(), QString());
            QVERIFY(ui::IsLoaded<frmUserPassword>());
        }
    }
};

// The moc output is included after the classes because those with Q_OBJECT are defined in this
// source file and not in a header.
ORVA_TEST_CLASS(TestUserSettings)
#include "tst_usersettings.moc"
