/*
 * Tests the window that keeps a descriptive text for an admission's special-procedure and material
 * lines. Before a test, sessionStarted() adds one line of each kind to admission 100003, and
 * openWindow() opens the window on that admission. The tests then select a line with pick(), save
 * through saveWith() and compare the recorded statements and the stored rows. A line has to be
 * picked before a save, since the text box and the save button start disabled.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "postingtest.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmSpecialProcedures");
// Serves both as the prefix of the expected call and as the statement made to fail in the rollback
// test.
const QString kSave = QStringLiteral("Billing..spOrva_SaveSpecialProcedureSpecification");

QTableView* list(QWidget* window)
{
    return testsupport::findControl<QTableView>(window, QStringLiteral("mshList"));
}

// Reads from the model, not from the screen, so it also returns the values of hidden columns.
QString cell(QWidget* window, int row, int column)
{
    return list(window)->model()->index(row, column).data().toString();
}

}  // namespace

// The descriptive texts of an admission's special-procedure and material lines: the lines it
// lists, the text it saves with the receivable's refresh in one transaction, and a blank text.
class TstSpecialProcedures : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstSpecialProcedures()
        : PostingWindowTest(kWindow)
    { }

private:
    QWidget* openWindow()
    {
        return m_session->open(kWindow,
                               {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100003"), {}, {}))});
    }

    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // view itself. Column 0 must stay visible, because a hidden column has no area to click.
    bool pick(QWidget* window, int row)
    {
        QTableView* view = list(window);
        const QRect cellRect = view->visualRect(view->model()->index(row, 0));
        return testsupport::click(view->viewport(), cellRect.center());
    }

    // Puts the text in directly, without keystrokes, then clicks save and answers the given
    // messages in order. Returns false when the text box is not found.
    bool saveWith(QWidget* window, const QString& specification, const QStringList& messages)
    {
        auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSpecification"));
        if (!box)
            return false;
        box->setText(specification);
        return clickAnswering(window, QStringLiteral("cmdSave"), messages);
    }

    // Two billing lines are added, C1416AR with revenue SP and C1417AR with revenue MT, and the
    // tests rely on them appearing as rows 0 and 1. The master row is replaced if its key already
    // exists, so the insert can't fail on a duplicate.
    void sessionStarted() override
    {
        ModORVA::gAccountStatus = QStringLiteral("1");
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, "
                                       "ItemID, Quantity, Amount, UserID, RoomID, DrCr, "
                                       "AccountNum, TransDate) VALUES "
                                       "('100003', '00008015', 'C1416AR', 'SP', '', 1, 12500.00, '3001', 'W103', 'D', "
                                       "'1003', '2024-02-18 09:00:00'), "
                                       "('100003', '00008015', 'C1417AR', 'MT', '', 2, 1250.50, '3002', 'W103', 'D', "
                                       "'1003', '2024-02-19 10:00:00')"));
        m_session->exec(
            QStringLiteral("INSERT OR REPLACE INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus) "
                           "VALUES ('100003', '00008015', '1003', 0)"));
    }
    // The account status is a global that outlives the session, so it is emptied here to keep it
    // from reaching other tests.
    void sessionEnding() override { ModORVA::gAccountStatus.clear(); }

private slots:
    void listsTheSpecialLinesOnly()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QCOMPARE(list(window)->model()->rowCount(), 2);
        // Column 5 is hidden but still filled. The date loses its time on the way: 2024-02-18
        // 09:00:00 is shown as 02/18/2024.
        QCOMPARE(QStringList({cell(window, 0, 0), cell(window, 0, 1), cell(window, 0, 2), cell(window, 0, 5),
                              cell(window, 0, 6)}),
                 (QStringList{"SP", "C1416AR", "12,500.00", "SPECIAL PROCEDURES", "02/18/2024"}));
        // The amount is shown as stored: quantity 2 with 1250.50 gives 1,250.50, not 2,501.00.
        QCOMPARE(cell(window, 1, 2), QStringLiteral("1,250.50"));
        QVERIFY(list(window)->isColumnHidden(3) && list(window)->isColumnHidden(5) && list(window)->isColumnHidden(8));
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdSave"))->isEnabled());
        QVERIFY(!testsupport::findControl<QLineEdit>(window, QStringLiteral("txtSpecification"))->isEnabled());
    }

    void savesTheTextTrimmedInItsLettersWithTheReceivable()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(pick(window, 1));
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblUserID"))->text(), QStringLiteral("3002"));
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtSpecification"));
        // Drops what opening and picking have recorded, so that the indexes below count from the
        // save alone.
        m_session->forget();
        QVERIFY(saveWith(window, QStringLiteral("  O'Neil's suture kit  "), {"Specification is successfully saved."}));
        const QStringList writes = m_session->writes();
        // The order is the point here: both procedures run between BEGIN and COMMIT, and the list
        // is searched again only after the commit. The search is a procedure call too, so it
        // counts among the five.
        QCOMPARE(writes.size(), 5);
        QCOMPARE(writes.at(0), QStringLiteral("BEGIN"));
        QVERIFY(writes.at(1).startsWith(kSave));
        QCOMPARE(writes.at(2), QStringLiteral("Billing..spOrva_UpdateReceivableInfo(100003, 1, 1001)"));
        QCOMPARE(writes.at(3), QStringLiteral("COMMIT"));
        QCOMPARE(writes.at(4), QStringLiteral("Billing..spOrva_SearchSpecialProcedures(100003)"));
        // The outer spaces are gone, while the apostrophe and the mixed case arrive unchanged.
        QCOMPARE(postingtest::callsOf(m_session->recorder().statements, kSave),
                 (QList<QStringList>{{"100003", "C1417AR", "O'Neil's suture kit", "MT", "#1250.50", ""}}));
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT Specification FROM Billing.tbOrvaSpecialProcedure WHERE RefNum = 'C1417AR'"))
                     .toString(),
                 QStringLiteral("O'Neil's suture kit"));
        // The list is read again and the item emptied.
        QCOMPARE(cell(window, 1, 7), QStringLiteral("O'Neil's suture kit"));
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblRefNum"))->text(), QString());
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdSave"))->isEnabled());
    }

    void aBlankTextIsRefusedAndSavesNothing()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(pick(window, 0));
        m_session->forget();
        QVERIFY(saveWith(window, QStringLiteral("   "), {"Blank specification is not allowed."}));
        // Not even a BEGIN is recorded, so the blank text is turned down before a transaction is
        // opened. The three spaces count as blank, like an empty box.
        QCOMPARE(m_session->writes(), QStringList());
    }

    void aFailureAtEitherStatementRollsBackBoth_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::newRow("the line text") << kSave;
        // The harder case: the text has already been written when this statement fails, so only a
        // rollback can remove it.
        QTest::newRow("the receivable's refresh") << "spOrva_UpdateReceivableInfo";
    }
    void aFailureAtEitherStatementRollsBackBoth()
    {
        QFETCH(QString, failOn);
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(pick(window, 0));
        QString why;
        QVERIFY2(
            testsupport::failedSaveRollsBack(
                m_session->recorder(), failOn, window,
                [&] { saveWith(window, QStringLiteral("KNEE ARTHROSCOPY"), {"The statement failed on purpose."}); },
                &why),
            qPrintable(why));
        // Zero rows also depends on the test starting without the text that an earlier test saved.
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaSpecialProcedure")).toInt(), 0);
    }
};

ORVA_TEST_CLASS(TstSpecialProcedures)

#include "tst_specialprocedures.moc"
