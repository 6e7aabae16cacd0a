#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "picklistscript.h"
#include "platform/components/picklist.h"
#include "ledger/modledger.h"
#include "platform/components/prjgrendal.h"
#include "platform/ui/windows.h"
#include "testregistry.h"
#include "tst_salarydeductionfixture.h"

using namespace salarydeductiontest;
using testsupport::ScriptedDialogs;

namespace {

const QString kList = QStringLiteral("frmSalaryDeduction");
const QString kDoctors = QStringLiteral("frmSalaryDeductionMD");

prjGrendal::Grendal* gridOf(QWidget* window, const char* name)
{
    return testsupport::findControl<prjGrendal::Grendal>(window, QString::fromLatin1(name));
}

// Types text into a cell as the clerk does, the keys going to whatever has the focus (the grid,
// then its cell editor), and ends the edit with Enter.
void typeCell(prjGrendal::Grendal* grid, int row, int col, const QString& text)
{
    grid->setCurrentRow(row);
    grid->setCurrentColumn(col);
    QVERIFY(testsupport::focusOn(grid->table()));
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The cell action of a cell: F2 on it.
void actOn(prjGrendal::Grendal* grid, int row, int col)
{
    grid->setCurrentRow(row);
    grid->setCurrentColumn(col);
    QVERIFY(testsupport::focusOn(grid->table()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}

QStringList column(prjGrendal::Grendal* grid, int col)
{
    QStringList cells;
    for (int r = 1; r < grid->RowCount(); ++r)
        cells << grid->CellText(r, col);
    return cells;
}

}  // namespace

// The payroll list's session: the list generated for a classification, its cells typed and acted
// on, its doctors' dialog driven, its Save, and the salary-deduction lines posted.
class PayrollTest : public SalaryDeductionTest {
    Q_OBJECT

protected:
    // The list generated for the classification.
    QWidget* listed(const QString& classCode)
    {
        QWidget* window = openWindow(kList);
        if (!window)
            return nullptr;
        if (!patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), classCode))
            return nullptr;
        if (!testsupport::click(window, QStringLiteral("cmdOptions(0)")))
            return nullptr;
        return window;
    }
    // The lines posted, but for the deductions the demo's two salary-deduction entries hold.
    QStringList postedLines(const QString& revenue = QStringLiteral("SD"))
    {
        QStringList lines;
        db::Recordset rs = ModORVA::LoginConnection().Execute(
            QStringLiteral("select IDNum, ItemID, Quantity, Amount, DrCr, UserID from Billing..vwBillLedgerLines "
                           "where RevenueID = ? and IDNum not in ('100381', 'P008382') order by Part, TransNum"),
            {revenue});
        for (; !rs.Eof(); rs.MoveNext())
            lines << QStringList{rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(),
                                 rs.Fields(3).toString(), rs.Fields(4).toString(), rs.Fields(5).toString()}
                         .join(QLatin1Char('/'));
        return lines;
    }
    // The doctors' dialog of the row, driven by drive while it is open.
    void openDoctors(QWidget* list, int row, const std::function<void(QWidget*)>& drive)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(kDoctors, drive);
        actOn(gridOf(list, "grdList"), row, 8);
        QVERIFY(dialogs.verifyDone());
    }
    void saveList(QWidget* window)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data sucessfully save!"), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(2)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!patientstest::PatientSession::isLoaded(kList));
    }
};

// The payroll list's accounts of a period and classification, and the classification's look-up.
class TstPayrollListing : public PayrollTest {
    Q_OBJECT

private slots:
    void listing_data()
    {
        QTest::addColumn<QString>("classCode");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("admissions");
        QTest::addColumn<QStringList>("balances");
        // The nurse's own confinement and her son's consultation, then her colleague's unpaid
        // confinement; his paid one is left out.
        QTest::newRow("employees") << "E"
                                   << "EMPLOYEES" << QStringList{"770001", "P770101", "770002"}
                                   << QStringList{"6000/6500", "450/800", "3200/2500"};
        QTest::newRow("another classification")
            << "c"
            << "CORPORATE ACCOUNTS" << QStringList{"770003"} << QStringList{"1600/0"};
    }
    void listing()
    {
        QFETCH(QString, classCode);
        QFETCH(QString, className);
        QFETCH(QStringList, admissions);
        QFETCH(QStringList, balances);
        QWidget* window = listed(classCode);
        QVERIFY(window);
        QCOMPARE(box(window, QStringLiteral("txtClass(1)"))->text(), className);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        const int n = int(admissions.size());
        QCOMPARE(grid->RowCount(), n + 2);
        QCOMPARE(column(grid, 1).mid(0, n), admissions);
        QCOMPARE(grid->CellText(n + 1, 1), QString());
        QStringList shown;
        for (int r = 1; r <= n; ++r) {
            shown << grid->CellText(r, 5) + QLatin1Char('/') + grid->CellText(r, 7);
            QCOMPARE(grid->CellText(r, 6), QStringLiteral("0"));
            QCOMPARE(grid->CellText(r, 8), QStringLiteral("0"));
        }
        QCOMPARE(shown, balances);
        QCOMPARE(grid->CurrentRow(), n + 1);
        QCOMPARE(grid->CurrentColumn(), 6);
        QVERIFY(!testsupport::findControl(window, QStringLiteral("pbProgress"))->isVisible());
        // A second listing replaces the first.
        box(window, QStringLiteral("txtClass(0)"))->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), QStringLiteral("G")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        QCOMPARE(grid->RowCount(), 11);
        QCOMPARE(column(grid, 1), QStringList(10, QString()));
        QCOMPARE(grid->CellText(10, 0), QStringLiteral("10"));
    }

    // A blank classification is looked up as well: the classes are listed to pick from.
    void blankClassIsLookedUp()
    {
        QWidget* window = openWindow(kList);
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.onModal<components::PickList>(testsupport::pickRow(0));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), QString()));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(window, QStringLiteral("txtClass(0)"))->text(), QStringLiteral("C"));
        QCOMPARE(box(window, QStringLiteral("txtClass(1)"))->text(), QStringLiteral("CORPORATE ACCOUNTS"));
    }
};

// The hospital-bill deductions posted through the charge-posting procedure in one transaction
// with the doctors' part.
class TstPayrollDeduction : public PayrollTest {
    Q_OBJECT

private slots:
    // The deduction typed is read whole, grouping included, and the number read is what is sent;
    // nothing is posted for a blank, zero or negative one. An admission posts on the in-patient
    // ledger, a consultation on the out-patient one.
    void hospitalBill_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QString>("sent");
        QTest::newRow("grouped whole") << 1 << "1,000" << QStringList{"770001//1/1000/C/1001"} << "I/770001/1000";
        QTest::newRow("grouped with decimals")
            << 3 << "1,500.00" << QStringList{"770002//1/1500/C/1001"} << "I/770002/1500";
        QTest::newRow("cents") << 1 << "250.50" << QStringList{"770001//1/250.5/C/1001"} << "I/770001/250.5";
        QTest::newRow("a consultation") << 2 << "450" << QStringList{"P770101//1/450/C/1001"} << "O/P770101/450";
        QTest::newRow("zero") << 1 << "0" << QStringList{} << "";
        QTest::newRow("negative") << 1 << "-20" << QStringList{} << "";
    }
    void hospitalBill()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QStringList, posted);
        QFETCH(QString, sent);
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        typeCell(grid, row, 6, typed);
        QCOMPARE(grid->CellText(row, 6), typed);
        m_session->forget();
        saveList(window);
        QCOMPARE(postedLines(), posted);
        QStringList calls;
        for (const testsupport::Statement& s : m_session->recorder().statements)
            if (s.text.contains(QLatin1String("SaveCharges"), Qt::CaseInsensitive))
                calls << QStringList{s.values.value(0).toString(), s.values.value(1).toString(),
                                     s.values.value(7).toString()}
                             .join(QLatin1Char('/'));
        QCOMPARE(calls, sent.isEmpty() ? QStringList{} : QStringList{sent});
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
    }

    // Rows whose line the server refuses are named; nothing is posted, the doctors' part
    // included, no success is claimed, and the connection holds no transaction afterwards.
    void failedRowsPostNothing()
    {
        for (const char* table : {"tbBillDailyBill", "tbBillOPDailyOut"})
            m_session->exec(
                QStringLiteral("CREATE TRIGGER Billing.trRefuse%1 BEFORE INSERT ON %1 WHEN NEW.IDNum = 'P770101' OR "
                               "NEW.IDNum = '770002' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(QString::fromLatin1(table)));
        m_session->exec(QStringLiteral("insert into Billing.tbOrvaProfSalaryDeduction (UserID, IDNum, DoctorID, "
                                       "Deduction) values ('1001', '770001', '101', 700)"));
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        for (int r = 1; r <= 3; ++r)
            typeCell(grid, r, 6, QStringLiteral("100"));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("refused"), ui::OK).title(QStringLiteral("Error!"));
        dialogs.expectMessage(QStringLiteral("refused"), ui::OK).title(QStringLiteral("Error!"));
        dialogs
            .expectMessage(QStringLiteral("The HB Deduction of row 2, 3 could not be posted. Nothing was saved."),
                           ui::OK)
            .title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(2)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!dialogs.messages().join(QLatin1Char('\n')).contains(QLatin1String("sucessfully")));
        QVERIFY(patientstest::PatientSession::isLoaded(kList));
        QCOMPARE(postedLines(), QStringList{});
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!writes.join(QLatin1Char('\n')).contains(QLatin1String("SaveProfSalaryDeduction")));
        QVERIFY(!ModORVA::LoginConnection().InTransaction());
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbOrvaProfSalaryDeduction")).toInt(), 1);
    }

    // A deduction that is not an amount is named with its row before anything is sent.
    void refusedDeduction()
    {
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        typeCell(grid, 1, 6, QStringLiteral("100"));
        typeCell(grid, 2, 6, QStringLiteral("-"));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The HB Deduction of row 2 is not an amount."), ui::OK).icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(2)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList{});
        QCOMPARE(grid->CurrentRow(), 2);
        QVERIFY(patientstest::PatientSession::isLoaded(kList));
    }
};

// The doctors'-fee deductions: recorded per admission by their dialog, handed back to the list and
// posted with its Save.
class TstPayrollDoctors : public PayrollTest {
    Q_OBJECT

private slots:
    // Column 8 takes no typing; it shows what the doctors' dialog hands back, and a cancelled
    // dialog leaves it as it was.
    void doctorsColumnIsReadOnly()
    {
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        QVERIFY(!grid->ColEditable(8));
        typeCell(grid, 1, 8, QStringLiteral("900"));
        QCOMPARE(grid->CellText(1, 8), QStringLiteral("0"));
        openDoctors(window, 1, [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Salary Deduction (Professional Fee)"));
            typeCell(gridOf(dialog, "grdProf"), 1, 4, QStringLiteral("300"));
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdCancel")));
        });
        QCOMPARE(grid->CellText(1, 8), QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbOrvaProfSalaryDeduction")).toInt(), 0);
    }

    // The doctors of the admission with their balances; each deduction other than 0 recorded in
    // grid order as the number read, their total handed back, and the list's Save posting them
    // as credits against each doctor's fee.
    void doctorsPosting_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QString>("total");
        QTest::newRow("two of three") << QStringList{"1,000", "500", "0"}
                                      << QStringList{"770001/1001/101/1000", "770001/1001/102/500",
                                                     "770001/1001/103/0"}
                                      << "1500";
        QTest::newRow("a half and a blank")
            << QStringList{"200", "", "0.5"}
            << QStringList{"770001/1001/101/200", "770001/1001/102/0", "770001/1001/103/0.5"} << "200.5";
        QTest::newRow("none") << QStringList{"0", "0", "0"}
                              << QStringList{"770001/1001/101/0", "770001/1001/102/0", "770001/1001/103/0"} << "0";
    }
    void doctorsPosting()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, recorded);
        QFETCH(QString, total);
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        m_session->forget();
        openDoctors(window, 1, [&](QWidget* dialog) {
            QCOMPARE(testsupport::findControl<QLabel>(dialog, QStringLiteral("lblIDNum"))->text(),
                     QStringLiteral("770001"));
            QCOMPARE(testsupport::findControl<QLabel>(dialog, QStringLiteral("lblPxName"))->text(),
                     QStringLiteral("MANALO, ROSALINDA PEREZ"));
            prjGrendal::Grendal* doctors = gridOf(dialog, "grdProf");
            QCOMPARE(doctors->RowCount(), 5);
            QCOMPARE(column(doctors, 1), (QStringList{"101", "102", "103", ""}));
            QCOMPARE(column(doctors, 3), (QStringList{"3000", "2000", "1500", ""}));
            QCOMPARE(doctors->CurrentRow(), 4);
            for (int r = 0; r < typed.size(); ++r)
                if (!typed[r].isEmpty())
                    typeCell(doctors, r + 1, 4, typed[r]);
                else {
                    // Emptied with Backspace.
                    doctors->setCurrentRow(r + 1);
                    QVERIFY(testsupport::focusOn(doctors->table()));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdSave")));
        });
        QStringList calls;
        for (const testsupport::Statement& s : m_session->recorder().statements)
            if (s.text.contains(QLatin1String("UpdateProfDeduction"), Qt::CaseInsensitive)) {
                QStringList values;
                for (const QVariant& v : s.values)
                    values << (v.canConvert<db::Currency>() ? v.value<db::Currency>().toString() : v.toString());
                calls << values.join(QLatin1Char('/'));
            }
        QCOMPARE(calls, recorded);
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        QCOMPARE(grid->CellText(1, 8), total);
        saveList(window);
        QStringList posted;
        for (const QString& line : recorded) {
            const QStringList v = line.split(QLatin1Char('/'));
            if (v[3] == QLatin1String("0"))
                continue;
            posted << QStringList{v[0], v[2], QStringLiteral("1"), v[3], QStringLiteral("P"), v[1]}.join(
                QLatin1Char('/'));
        }
        QCOMPARE(postedLines(), posted);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbOrvaProfSalaryDeduction")).toInt(), 0);
    }

    // What the list's Save posts is what its cells show: a deduction recorded and then saved as 0
    // from the reopened dialog is replaced, one recorded from a list cancelled or listed again is
    // withdrawn; a reopened dialog cancelled leaves the deduction and the cell as they were. Each
    // posting moves the card, the statement and the receivable by exactly what it posted.
    void postsWhatTheListShows_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("posted");
        QTest::newRow("reopened and saved as 0") << "reopen save 0" << "0" << "0.00";
        QTest::newRow("reopened and cancelled") << "reopen cancel" << "700" << "700.00";
        QTest::newRow("reopened and saved as 250") << "reopen save 250" << "250" << "250.00";
        QTest::newRow("listed again") << "generate" << "0" << "0.00";
        QTest::newRow("list cancelled, listed in a new one") << "cancel" << "0" << "0.00";
    }
    void postsWhatTheListShows()
    {
        QFETCH(QString, then);
        QFETCH(QString, cell);
        QFETCH(QString, posted);
        const auto deduct = [](const QString& amount) {
            return [amount](QWidget* dialog) {
                prjGrendal::Grendal* doctors = gridOf(dialog, "grdProf");
                QCOMPARE(doctors->CellText(1, 4), QStringLiteral("0"));
                if (!amount.isEmpty())
                    typeCell(doctors, 1, 4, amount);
                QVERIFY(testsupport::click(dialog, QStringLiteral("cmdSave")));
            };
        };
        const auto balance = [](const QString& admission) {
            db::Connection c = ModORVA::LoginConnection();
            return ledger::LoadBillTotals(c, admission).total();
        };
        const db::Currency before = balance(QStringLiteral("770001"));
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        openDoctors(window, 1, deduct(QStringLiteral("700")));
        QCOMPARE(gridOf(window, "grdList")->CellText(1, 8), QStringLiteral("700"));
        QVERIFY(testsupport::showActive(window));
        if (then.startsWith(QLatin1String("reopen save"))) {
            const QString amount = then.section(QLatin1Char(' '), 2);
            openDoctors(window, 1, deduct(amount == QLatin1String("0") ? QString() : amount));
        } else if (then == QLatin1String("reopen cancel")) {
            openDoctors(window, 1, [](QWidget* dialog) {
                QVERIFY(testsupport::click(dialog, QStringLiteral("cmdCancel")));
            });
        } else if (then == QLatin1String("generate")) {
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        } else {
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(1)")));
            QVERIFY(!patientstest::PatientSession::isLoaded(kList));
            window = listed(QStringLiteral("E"));
            QVERIFY(window);
        }
        QCOMPARE(gridOf(window, "grdList")->CellText(1, 8), cell);
        saveList(window);
        QCOMPARE(db::Currency::fromDouble(
                     scalar(QStringLiteral("select IsNull(Sum(Amount), 0) from Billing..vwBillLedgerLines where RevenueID = "
                                           "'SD' and IDNum = '770001' and DrCr = 'P'"))
                         .toDouble())
                     .toDisplay(),
                 posted);
        QCOMPARE((before - balance(QStringLiteral("770001"))).toDisplay(), posted);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing..tbOrvaProfSalaryDeduction")).toInt(), 0);
    }

    // The dialog refuses a deduction that is not an amount, naming its row, and records nothing;
    // an admission without doctors' fees lists none and hands back 0.
    void doctorsRefusals()
    {
        QWidget* window = listed(QStringLiteral("E"));
        QVERIFY(window);
        m_session->forget();
        openDoctors(window, 1, [&](QWidget* dialog) {
            prjGrendal::Grendal* doctors = gridOf(dialog, "grdProf");
            typeCell(doctors, 1, 4, QStringLiteral("100"));
            typeCell(doctors, 2, 4, QStringLiteral("-"));
            ScriptedDialogs refusal;
            refusal.expectMessage(QStringLiteral("The Deduction of row 2 is not an amount."), ui::OK)
                .icon(ui::Critical);
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdSave")));
            QVERIFY(refusal.verifyDone());
            QVERIFY(dialog->isVisible());
            QCOMPARE(doctors->CurrentRow(), 2);
            // Nor one below zero, which would raise the fee.
            typeCell(doctors, 2, 4, QStringLiteral("-50"));
            ScriptedDialogs negative;
            negative.expectMessage(QStringLiteral("The Deduction of row 2 may not be below zero."), ui::OK)
                .icon(ui::Critical);
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdSave")));
            QVERIFY(negative.verifyDone());
            QVERIFY(dialog->isVisible());
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdCancel")));
        });
        // Only the doctors' listing was sent.
        QCOMPARE(m_session->writes().size(), 1);
        QVERIFY(m_session->writes().first().contains(QLatin1String("LoadProfSalaryDeduction")));
        prjGrendal::Grendal* grid = gridOf(window, "grdList");
        QCOMPARE(grid->CellText(1, 8), QStringLiteral("0"));
        QVERIFY(testsupport::showActive(window));
        box(window, QStringLiteral("txtClass(0)"))->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), QStringLiteral("C")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        grid->setCellText(1, 8, QStringLiteral("SHOWN"));
        openDoctors(window, 1, [](QWidget* dialog) {
            prjGrendal::Grendal* doctors = gridOf(dialog, "grdProf");
            QCOMPARE(doctors->RowCount(), 5);
            QCOMPARE(column(doctors, 1), QStringList(4, QString()));
            QCOMPARE(doctors->CellText(0, 2), QStringLiteral("Doctor Name"));
            QVERIFY(testsupport::click(dialog, QStringLiteral("cmdSave")));
        });
        QCOMPARE(grid->CellText(1, 8), QStringLiteral("0"));
    }
};

ORVA_TEST_CLASS(TstPayrollListing)
ORVA_TEST_CLASS(TstPayrollDeduction)
ORVA_TEST_CLASS(TstPayrollDoctors)
#include "tst_payrolldeduction.moc"
