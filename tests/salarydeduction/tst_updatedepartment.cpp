/*
 * Types into the window as a user would, answers the dialogs it raises by script, and then queries
 * the table to see what was stored. Each _data slot supplies the rows for the slot it is named
 * after, which Qt Test runs once per row. Dialogs must be scripted before the step that raises
 * them, since a modal dialog holds up that step until it closes; verifyDone afterwards confirms
 * that they came.
 */
#include <QTest>

#include "common/frmARSearcher.h"
#include "picklistscript.h"
#include "testregistry.h"
#include "tst_salarydeductionfixture.h"

using namespace salarydeductiontest;
using testsupport::ScriptedDialogs;

// The department of an employee's account: the look-ups of both fields, Save with what the boxes
// hold, and Cancel without a word to the server.
class TstUpdateDepartment : public SalaryDeductionTest {
    Q_OBJECT

    static QVariant departmentOf(const QString& account)
    {
        return scalar(QStringLiteral("select DepartmentID from Billing..tbOrvaEmployeeDepartment where AccountNum = ?"),
                      {account});
    }

private slots:
    // The last three columns are what the boxes and the table must hold after the look-ups; box 0
    // of a field has the code and box 1 its name.
    void save_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("pickAccount");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("storedAccount");
        QTest::addColumn<QString>("storedDepartment");
        QTest::addColumn<QString>("departmentName");
        QTest::newRow("a numeric account, as typed") << "12345" << false << "HRD"
                                                     << "12345"
                                                     << "HRD"
                                                     << "HUMAN RESOURCES";
        // LAKESIDE is no number, so leaving the box brings up the pick list, whose first row gives
        // 0101. The department is typed in lower case and stored as OPS.
        QTest::newRow("a company found by its name") << "LAKESIDE" << true << "ops"
                                                     << "0101"
                                                     << "OPS"
                                                     << "OPERATIONS";
        // This account starts with ACC, as cancelSendsNothing shows, so Save has to change its row
        // rather than add a second one.
        QTest::newRow("the department replaced") << "00008041" << false << "ENG"
                                                 << "00008041"
                                                 << "ENG"
                                                 << "ENGINEERING AND MAINTENANCE";
        // An empty department is accepted: the account still has its one row, whose DepartmentID
        // reads as empty.
        QTest::newRow("no department") << "12345" << false << ""
                                       << "12345"
                                       << ""
                                       << "";
    }
    void save()
    {
        QFETCH(QString, account);
        QFETCH(bool, pickAccount);
        QFETCH(QString, department);
        QFETCH(QString, storedAccount);
        QFETCH(QString, storedDepartment);
        QFETCH(QString, departmentName);
        QWidget* window = openWindow(QStringLiteral("frmUpdateDepartment"));
        QVERIFY(window);
        // Old text in the name box shows whether it is rewritten: a numeric account must leave it
        // empty, not unchanged.
        box(window, QStringLiteral("txtAccount(1)"))->setText(QStringLiteral("AS BEFORE"));
        {
            ScriptedDialogs dialogs;
            if (pickAccount)
                dialogs.onModal<components::PickList>(testsupport::pickRow(0));
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), account));
            // The list's closing leaves the window to be activated again.
            QVERIFY(testsupport::showActive(window));
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtDepartment(0)"), department));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), storedAccount);
        QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(),
                 pickAccount ? QStringLiteral("LAKESIDE HOSPITAL EMPLOYEES BENEFIT") : QString());
        QCOMPARE(box(window, QStringLiteral("txtDepartment(1)"))->text(), departmentName);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Department was successfully updated."), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmUpdateDepartment")));
        QCOMPARE(departmentOf(storedAccount).toString(), storedDepartment);
        // departmentOf reads only the first row it gets, so a second row for the account would
        // show up in this count alone.
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbOrvaEmployeeDepartment where AccountNum = ?"),
                        {storedAccount})
                     .toInt(),
                 1);
    }

    // A look-up refused empties both boxes of its field, says so and keeps the focus there.
    void refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("list");
        QTest::newRow("no such company") << "txtAccount"
                                         << "NO SUCH CO" << false;
        // ZZ opens the search window, which the script cancels; NO SUCH CO is refused with no list
        // at all.
        QTest::newRow("a department left unpicked") << "txtDepartment"
                                                    << "ZZ" << true;
    }
    void refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, list);
        QWidget* window = openWindow(QStringLiteral("frmUpdateDepartment"));
        QVERIFY(window);
        box(window, field + QStringLiteral("(1)"))->setText(QStringLiteral("SHOWN BEFORE"));
        ScriptedDialogs dialogs;
        if (list)
            dialogs.onModal<frmARSearcher>(
                [](frmARSearcher* w) { QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel"))); });
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
        patientstest::enterAndLeave(window, field + QStringLiteral("(0)"), typed);
        QVERIFY(dialogs.verifyDone());
        // With the dialogs closed, the window has to be active again for the focus check below to
        // mean anything.
        QVERIFY(testsupport::showActive(window));
        QCOMPARE(box(window, field + QStringLiteral("(0)"))->text(), QString());
        QCOMPARE(box(window, field + QStringLiteral("(1)"))->text(), QString());
        QCOMPARE(testsupport::focusedControl(), box(window, field + QStringLiteral("(0)")));
    }

    // Both look-ups succeed first, so the boxes hold a full change, ACC to MKT, that Cancel must
    // drop.
    void cancelSendsNothing()
    {
        QWidget* window = openWindow(QStringLiteral("frmUpdateDepartment"));
        QVERIFY(window);
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("00008041")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtDepartment(0)"), QStringLiteral("MKT")));
        // An empty script: Cancel is expected to close the window without a message.
        ScriptedDialogs none;
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(none.verifyDone());
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmUpdateDepartment")));
        // The save row for this same account leaves ENG, so finding ACC here relies on the data
        // being restored between the tests.
        QCOMPARE(departmentOf(QStringLiteral("00008041")).toString(), QStringLiteral("ACC"));
    }
};

ORVA_TEST_CLASS(TstUpdateDepartment)
#include "tst_updatedepartment.moc"
