/*
 * Drives the window that splits an admission's bill between accounts: opening it, moving doctors'
 * fees, leaving an account box and pressing OK. Controls numbered 3 belong to the primary account,
 * which holds whatever the numbered partitions do not; cmdAdd moves a fee from its list to a
 * partition and cmdRemove brings it back. Tests look both at the controls and at the statements
 * recorded by m_session. The tests that save call forget() after opening, so that what they then
 * read belongs to the save, and dialogs must be scripted before the click that raises them.
 */
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmTransferAccount");

QString text(QWidget* window, const QString& control)
{
    auto* box = testsupport::findControl<QLineEdit>(window, control);
    return box ? box->text() : QStringLiteral("<none>");
}

QStringList headers(const QTableWidget* list)
{
    // A column without a header item gives an empty string, so the list keeps one entry per column
    // and its length is compared too.
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << (list->horizontalHeaderItem(column) ? list->horizontalHeaderItem(column)->text() : QString());
    return texts;
}

}  // namespace

// The partition window over the demo admission: what it loads, a fee moved by the clerk, and
// the save through the window.
class TstTransferAccount : public patientstest::EntryWindowTest {
    Q_OBJECT

public:
    TstTransferAccount()
        : EntryWindowTest(kWindow)
    { }

private slots:
    void loadsTheAdmissionAndItsStoredSplit()
    {
        // openFor takes the hospital number first and the admission second. The QVERIFY after it
        // ends the test if no window came back, before the pointer is used.
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QCOMPARE(text(window, "txtAccount(3)"), QStringLiteral("1003"));
        QCOMPARE(text(window, "txtPatientName(0)"), QStringLiteral("PADILLA"));
        QCOMPARE(text(window, "txtAccount(0)"), QStringLiteral("0101"));
        QCOMPARE(text(window, "txtTotal(0)"), QStringLiteral("2,800.00"));
        // The primary holds what the partitions do not.
        const double bill = text(window, "txtHospBill").toDouble() + text(window, "txtProfFee").toDouble();
        QCOMPARE(text(window, "txtTotal(3)").toDouble(), bill - 2800.0);
        QVERIFY(testsupport::findControl<QTableWidget>(window, QStringLiteral("grdDoctor(3)"))->rowCount() >= 1);
    }

    void atNUVRAAnAdmissionTakesItsBillWithoutDeductions()
    {
        // The client name is a global that has to be set before the window opens. It is cleared
        // before the QVERIFY, because a failed check returns at once and would leave the name set
        // for the tests that follow.
        ModORVA::gClientName = QStringLiteral("NUVRA");
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        ModORVA::gClientName.clear();
        QVERIFY(window);
        // 3,200 + 250 + 350 of charges, less the deposit of 10,000.00 and the company's 4,000.00
        // the allocation posted
        QCOMPARE(text(window, "txtHospBill"), QStringLiteral("-10200.00"));
        // The fees stay in a box of their own, outside the sum above: 3,800 of charges less 14,000
        // gives -10,200.
        QCOMPARE(text(window, "txtProfFee"), QStringLiteral("6000.00"));
    }

    void aFeeMovedAndSaved()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        auto* primary = testsupport::findControl<QTableWidget>(window, QStringLiteral("grdDoctor(3)"));
        // cmdAdd works on the current row of the primary list, so a doctor has to be selected
        // first.
        primary->setCurrentCell(0, 0);
        const QString code = primary->item(0, 0)->text();
        ScriptedDialogs dialogs;
        // cmdAdd asks how much to move. The answer is queued before the click because the dialog
        // opens while the click is being handled.
        dialogs.expectInput(QStringLiteral("100"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdAdd")));
        auto* first = testsupport::findControl<QTableWidget>(window, QStringLiteral("grdDoctor(0)"));
        QCOMPARE(first->rowCount(), 1);
        QCOMPARE(first->item(0, 0)->text(), code);
        QCOMPARE(first->item(0, 2)->text(), QStringLiteral("100"));
        // Drops what was recorded so far; otherwise the first entry below might not be the BEGIN
        // of this save.
        m_session->forget();
        dialogs.expectMessage(QStringLiteral("Account successfully transferred... "), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdAccountOK")));
        QVERIFY(dialogs.verifyDone());
        // The pattern keeps the transaction marks and the statements of interest. With BEGIN first
        // and COMMIT last in the filtered list, the statements it kept lie inside the transaction.
        const QStringList writes = m_session->writes().filter(
            QRegularExpression(QStringLiteral("BEGIN|COMMIT|MultipleCompany|Professional|Recompute|Receivable")));
        QCOMPARE(writes.constFirst(), QStringLiteral("BEGIN"));
        // The call carries the admission, the doctor's code, the receiving account 0101, the
        // primary account 1003 and the 100 moved. The code was copied before the move, so nothing
        // is read from the lists after the save.
        QVERIFY(writes
                    .filter(QStringLiteral("sp_ORVA_UpdateAccountProfessionalFees(100003, %1, 0101, 1003, 100, 1001)")
                                .arg(code))
                    .size()
                == 1);
        QCOMPARE(writes.constLast(), QStringLiteral("COMMIT"));
        // A successful save closes the window, whereas the refused ones further down leave it
        // open.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // A list filled from the database is headed by the fee procedure's columns; an empty one, and
    // one a move has emptied, shows the design headers (the description widest) over one empty row
    // that holds no doctor.
    void doctorListsShowTheirDesignHeadersWhenEmpty()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        const QStringList design{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount"),
                                 QString()};
        auto* primary = testsupport::findControl<QTableWidget>(window, QStringLiteral("grdDoctor(3)"));
        auto* second = testsupport::findControl<QTableWidget>(window, QStringLiteral("grdDoctor(1)"));
        QCOMPARE(headers(primary), QStringList({QStringLiteral("Code"), QStringLiteral("Description"),
                                                QStringLiteral("Amount"), QStringLiteral("RevenueID")}));
        QCOMPARE(headers(second), design);
        // An empty list still has one row, so a row count of 1 does not prove that a doctor is
        // present; the item in the row has to be looked at.
        QCOMPARE(second->rowCount(), 1);
        QVERIFY(second->columnWidth(1) > second->columnWidth(0));
        QVERIFY(second->columnWidth(0) > second->columnWidth(2) / 2);

        QCOMPARE(primary->rowCount(), 1);  // the demo admission's one doctor
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtAccount(1)"))->setText(QStringLiteral("0101"));
        // The fee goes to the partition whose tab is showing, so tab 1 is chosen to make cmdAdd
        // fill grdDoctor(1) instead of grdDoctor(0).
        testsupport::findControl<QTabWidget>(window, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        primary->setCurrentCell(0, 0);
        const QString code = primary->item(0, 0)->text();
        ScriptedDialogs dialogs;
        // Answering with the full amount from the Amount column takes the doctor out of the
        // primary list altogether; a part of it would leave the row there.
        dialogs.expectInput(primary->item(0, 2)->text());
        QVERIFY(testsupport::click(window, QStringLiteral("cmdAdd")));
        QVERIFY(dialogs.verifyDone());
        // Still one row: the doctor took the place of the empty row instead of being added below
        // it.
        QCOMPARE(second->rowCount(), 1);
        QCOMPARE(second->item(0, 0)->text(), code);
        // The primary's only doctor left it whole: emptied, it shows the design headers.
        QCOMPARE(headers(primary), design);
        QCOMPARE(primary->rowCount(), 1);
        QVERIFY(primary->item(0, 0) == nullptr);

        // cmdRemove also needs a current row. It hands the fee back without asking for an amount,
        // so no input is scripted.
        second->setCurrentCell(0, 0);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRemove")));
        QCOMPARE(primary->rowCount(), 1);
        QCOMPARE(primary->item(0, 0)->text(), code);
        QCOMPARE(headers(second), design);
        QCOMPARE(second->rowCount(), 1);
        // Accepts both forms of an empty cell, no item or an item without text.
        QVERIFY(!second->item(0, 0) || second->item(0, 0)->text().isEmpty());
    }

    // Tab from a partition's account box lands on its "..." button, which causes no validation;
    // the check the box owes runs when the focus moves on to a control that does, or when OK is
    // pressed, so another patient's number never reaches the split.
    void anAccountBoxLeftForItsButtonIsCheckedBeforeOK_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("thenOK");
        // What the box must hold after the check: empty for a number that is refused, or the
        // number itself when it belongs to the patient the window was opened for, 00008015.
        QTest::addColumn<QString>("kept");
        QTest::newRow("another patient, then OK") << "00008041" << true << "";
        QTest::newRow("another patient, then Tab") << "00008041" << false << "";
        QTest::newRow("the patient's own number, then Tab") << "00008015" << false << "00008015";
    }
    void anAccountBoxLeftForItsButtonIsCheckedBeforeOK()
    {
        QFETCH(QString, typed);
        QFETCH(bool, thenOK);
        QFETCH(QString, kept);
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        testsupport::findControl<QTabWidget>(window, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QVERIFY(testsupport::type(window, QStringLiteral("txtAccount(1)"), typed));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        // Controls are looked up as "cmdBuild(1)" but focusedName reports them as "cmdBuild_1", so
        // the two spellings are not interchangeable.
        QCOMPARE(testsupport::focusedName(), QStringLiteral("cmdBuild_1"));
        // The typed number is still there, which shows that reaching the button did not run the
        // check.
        QCOMPARE(text(window, "txtAccount(1)"), typed);
        m_session->forget();
        if (thenOK)
            QVERIFY(testsupport::click(window, QStringLiteral("cmdAccountOK")));
        else
            QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QCOMPARE(text(window, "txtAccount(1)"), kept);
        // Compares two truths: a refused number must bring the focus back to its box, and an
        // accepted one must let it move on.
        QCOMPARE(testsupport::focusedName() == QStringLiteral("txtAccount_1"), kept.isEmpty());
        // No split may be written in any of the three cases, including the one where OK was
        // pressed.
        QCOMPARE(m_session->writes().filter(QStringLiteral("sp_ORVA_MultipleCompany")), QStringList());
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void anUnbalancedSplitIsRefusedAndNothingWritten()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        // Raises partition 0 from its loaded 2,800.00, so the parts no longer add up to the bill
        // when OK is pressed.
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtTotal(0)"))
            ->setText(QStringLiteral("12,000.01"));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Partitioned amounts is not equal to total bill!"), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdAccountOK")));
        QVERIFY(dialogs.verifyDone());
        // The refusal has to come before the first split statement, and the window stays open with
        // the clerk's entries.
        QCOMPARE(m_session->writes().filter(QStringLiteral("sp_ORVA_MultipleCompany")), QStringList());
        QVERIFY(PatientSession::isLoaded(kWindow));
    }
};

ORVA_TEST_CLASS(TstTransferAccount)
#include "tst_transferaccount.moc"
