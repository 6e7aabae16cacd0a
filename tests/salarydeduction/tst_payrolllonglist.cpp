/*
 * Drives the salary deduction window over a payroll list of 32,800 accounts. Three bulk inserts
 * give every generated employee one admission and one charge, tied together by the same hospital
 * and admission numbers. The window then lists the class, an amount is typed into the last
 * account's row, and the save is confirmed. Queries on the daily bill finally check which account
 * was posted and for how much.
 */
#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "platform/components/prjgrendal.h"
#include "platform/db/currency.h"
#include "testregistry.h"
#include "tst_salarydeductionfixture.h"

using namespace salarydeductiontest;
using testsupport::ScriptedDialogs;

// A payroll list longer than a 16-bit counter reaches: every account is listed, and the last
// one's deduction is posted.
class TstPayrollLongList : public SalaryDeductionTest {
    Q_OBJECT

private slots:
    void everyAccountListedAndPosted()
    {
        // A signed 16-bit counter ends at 32767; row 32800 held in one would wrap to -32736.
        constexpr int kAccounts = 32800;
        // The number series lives only within its own statement, so each insert carries it again.
        // For i = 7 they produce hospital number L7 and admission 800007.
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                               "i < %1) ")
                                    .arg(kAccounts);
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaPayrollEmployee (HospNum, EmployeeName, ClassCode) ")
                        + numbers + QStringLiteral("SELECT 'L' || i, 'EMPLOYEE ' || printf('%05d', i), 'P' FROM n"));
        m_session->exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) ") + numbers
                        + QStringLiteral("SELECT 800000 + i, 'L' || i, '2025-01-02 08:00:00' FROM n"));
        m_session->exec(
            QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RevenueID, Quantity, "
                           "Amount, DrCr, TransDate) ")
            + numbers + QStringLiteral("SELECT 800000 + i, 'L' || i, 'RB', 1, 100, 'D', '2025-01-02 09:00:00' FROM n"));
        QWidget* window = openWindow(QStringLiteral("frmSalaryDeduction"));
        QVERIFY(window);
        // P is the ClassCode given to every generated employee.
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), QStringLiteral("P")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        auto* grid = testsupport::findControl<prjGrendal::Grendal>(window, QStringLiteral("grdList"));
        // Accounts fill rows 1 to 32800; the two extra rows are row 0 and row 32801, where the
        // cursor stands after listing.
        QCOMPARE(grid->RowCount(), kAccounts + 2);
        QCOMPARE(grid->CellText(kAccounts, 1), QString::number(800000 + kAccounts));
        QCOMPARE(grid->CurrentRow(), kAccounts + 1);
        grid->setCurrentRow(kAccounts);
        QVERIFY(testsupport::focusOn(grid->table()));
        // The focus widget is fetched again for each key, so typing follows the focus if it moves
        // to an editor.
        for (char c : {'7', '5'})
            QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data sucessfully save!"), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(2)")));
        QVERIFY(dialogs.verifyDone());
        // Admission 100381 has an SD line of its own in the demo data, so it is left out. A count
        // of 1 shows that rows without a typed amount post nothing.
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbBillDailyBill "
                                       "where RevenueID = 'SD' and IDNum <> '100381'"))
                     .toInt(),
                 1);
        QCOMPARE(scalar(QStringLiteral("select IDNum from Billing..tbBillDailyBill "
                                       "where RevenueID = 'SD' and IDNum <> '100381'"))
                     .toString(),
                 QString::number(800000 + kAccounts));
        QCOMPARE(scalar(QStringLiteral("select Amount from Billing..tbBillDailyBill "
                                       "where RevenueID = 'SD' and IDNum <> '100381'"))
                     .value<db::Currency>()
                     .toString(),
                 QStringLiteral("75"));
    }
};

ORVA_TEST_CLASS(TstPayrollLongList)
#include "tst_payrolllonglist.moc"
