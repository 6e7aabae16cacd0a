#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "ledger/frmTransactionEntry.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace ledger::entry;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// The transaction-entry window on the demo hospital: its header, the Enter step of each column,
// the key filters, the 15-line limit and a save through its button.
class TstTransactionWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    frmTransactionEntry* open(const QString& admission = QStringLiteral("100038"), const QString& formType = kEntryMode)
    {
        ledger::registerTransactionEntry();
        QWidget* window = m_session->open(QStringLiteral("frmTransactionEntry"),
                                          {{QStringLiteral("HospNum"), QStringLiteral("00008041")},
                                           {QStringLiteral("AdmissionNumber"), admission},
                                           {QStringLiteral("FormType"), formType}});
        return qobject_cast<frmTransactionEntry*>(window);
    }

    // Types text into the editor and presses Enter.
    static void enter(frmTransactionEntry* w, const QString& text)
    {
        QLineEdit* editor = w->editor();
        editor->selectAll();
        if (!text.isNull())
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // A payment line of 100.00 on row: Dept. Code, Doc. Num, Price, Quantity, Amount, column 16.
    static void paymentLine(frmTransactionEntry* w, int row)
    {
        w->clickCell(row, kDeptCode);
        enter(w, QStringLiteral("PY"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kPrice));
        enter(w, QStringLiteral("100"));
        QCOMPARE(w->currentCol(), int(kQuantity));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kAmount));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kAccount));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
    }
    void cleanup()
    {
        testsupport::unloadAll();
        m_session.reset();
    }

    void headerAndRateClass()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QCOMPARE(w->RateClass(), QStringLiteral("A"));  // room W102
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRoom"))->text(), QStringLiteral("W102"));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtPatientName(0)"))->text(), QStringLiteral("VILLANUEVA"));
        QVERIFY(!testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"))->isEnabled());
        QVERIFY(testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(4)"))->isVisibleTo(w));
    }

    // A personal account must be a patient's; a company code shows its company's name.
    void accountBox()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QLineEdit* account = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"));
        QLineEdit* name = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCompanyName"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("99999999")));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(account->text(), QString());
        }
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QCOMPARE(account->text(), QStringLiteral("1003"));
        QCOMPARE(name->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        account->clear();
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("00008041")));
        QCOMPARE(name->text(), QStringLiteral("PERSONAL"));
    }

    // An exam line: Item Code with the rate-class price, Price skipped, Quantity offered "1",
    // letters refused there; Amount keeps its leading number.
    void examLineSteps()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        enter(w, QStringLiteral("LB"));
        QCOMPARE(w->currentCol(), int(kItemCode));
        enter(w, QStringLiteral("LB001"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        QCOMPARE(w->lines()[1][kPrice], QStringLiteral("250.00"));
        QCOMPARE(w->lines()[1][kPriceTyping], QStringLiteral("N"));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kQuantity));
        QCOMPARE(w->editor()->text(), QStringLiteral("1"));
        w->editor()->selectAll();
        QTest::keyClicks(w->editor(), QStringLiteral("2A"));
        QCOMPARE(w->editor()->text(), QStringLiteral("2"));
        QTest::keyClick(w->editor(), Qt::Key_Return);
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("500.00"));
        QCOMPARE(w->currentCol(), int(kAmount));
        enter(w, QStringLiteral("12A"));
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("12.00"));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtGross"))->text(), QStringLiteral("12.00"));
        QVERIFY(testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"))->isEnabled());

        // The same exam on another line of the section is refused.
        enter(w, QString());
        QCOMPARE(w->currentRow(), 2);
        enter(w, QStringLiteral("LB"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Exam already selected."), ui::OK).title(QStringLiteral("Assessment"));
        enter(w, QStringLiteral("LB001"));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->currentCol(), int(kItemCode));
        QCOMPARE(w->lines()[2][kItemCode], QString());
    }

    void fifteenLineLimit()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, kLastLine);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(kLimitMessage), ui::OK).icon(ui::Information);
        enter(w, QString());
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->currentRow(), kLastLine);
        QCOMPARE(w->currentCol(), int(kAccount));
    }

    // The Save button posts the slip, says so and closes; a refused line saves nothing.
    void saveThroughTheButton()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, 1);
        const QVariant before = m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data has been successfully saved!"), ui::OK).title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'")).toInt(),
                 before.toInt() + 1);
        QCOMPARE(m_session->value(QStringLiteral("SELECT RefNum FROM Billing.tbBillDailyBill WHERE IDNum = '100038' ORDER BY TransNum DESC")),
                 QVariant(QStringLiteral("C1523AR")));
    }

    void failedSaveSaysNothingWasPosted()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, 1);
        m_session->recorder().failOn(QStringLiteral("spOrva_UpdateReceivableInfo"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("no line of it was posted"), ui::OK).title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(w->isVisible());
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038' AND RefNum = 'C1523AR'")).toInt(), 0);
    }
};

ORVA_TEST_CLASS(TstTransactionWindow)

#include "tst_transactionwindow.moc"
