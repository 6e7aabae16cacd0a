/*
 * Runs the window frmRefundVoucher on a demo database whose number counter stands at 41 and which
 * holds one voucher, then compares the recorded procedure calls and the tables with what a refund
 * type should give. The usual path is openWindow, newRefund or a search, a choice of type, then
 * issue, which scripts the answers and clicks Save / Print. The counter and the counts are read
 * back to show that a refusal, a failure or a repeated save leaves nothing extra. Two tests go
 * round the window: one lets workers draw numbers side by side, the other prints the layout
 * directly.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "common/reportrunner.h"
#include "ledger/modrefund.h"
#include "ledger/postingwindows.h"
#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmRefundVoucher");
const QString kSave = QString::fromLatin1(refund::kSaveProcedure);
const QString kCharges = QString::fromLatin1(refund::kChargesProcedure);
const QString kSpecification = QString::fromLatin1(refund::kSpecificationProcedure);
const QString kViewer = QStringLiteral("frmReportViewervbModal");
const QString kSaved = QString::fromLatin1(refund::kSaved);

// A second workstation issuing vouchers as the window does. Prints each number it took.
int refundWorker(const QStringList& args)
{
    // Each call of the lambda issues one voucher and returns its number. Type A is used because it
    // needs no doctor.
    return ledgertest::workstation(args, [](db::Connection& c) {
        refund::Voucher voucher;
        voucher.idNum = QStringLiteral("100037");
        voucher.hospNum = QStringLiteral("00008041");
        voucher.refundType = QStringLiteral("A");
        voucher.refundAmount = db::Currency::fromUnits(100);
        const std::optional<QString> number = refund::IssueRefundVoucher(c, voucher, QStringLiteral("1001"));
        // IssueRefundVoucher gives no number when the counter has no row; throwing here turns that
        // into a failure of the worker instead of an empty number in its output.
        if (!number)
            throw db::Error(QStringLiteral("The refund voucher series has no row."));
        return *number;
    });
}

}  // namespace

// The name given here must match the text passed to runWorkstations in
// twoWorkstationsDrawDistinctNumbers.
ORVA_TEST_WORKER(ledger_refund_workstation, refundWorker)

// Refund vouchers: the lines each type posts with the voucher record, the number series drawn
// in the save's one transaction, a found voucher saved again as it stands, and what is refused.
class TstRefundVoucher : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstRefundVoucher()
        : PostingWindowTest(kWindow)
    { }

private:
    // Printing is part of Save / Print, so the report path has to point at the layouts before a
    // window issues anything. aFailedPrintAfterTheIssueIssuesNothingTwice replaces it with an
    // empty folder to make the print fail.
    void sessionStarted() override
    {
        ModORVA::gReportPath = reportfixtures::layoutsFolder().absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
    }

    // A negative bill is an excess that can be refunded, so the default of -5000 covers the
    // amounts used in the tests, 5,000.00 at most for a voucher that is issued. Account 1003 is
    // handed over here and must come back in the saved record of a new voucher.
    QWidget* openWindow(double bill = -5000)
    {
        return m_session->open(kWindow, {{QStringLiteral("IDNum"), QStringLiteral("100037")},
                                         {QStringLiteral("HospNum"), QStringLiteral("00008041")},
                                         {QStringLiteral("AccountNum"), QStringLiteral("1003")},
                                         {QStringLiteral("HospitalBill"), bill}});
    }
    static QLineEdit* box(QWidget* window, const QString& name)
    {
        return testsupport::findControl<QLineEdit>(window, name);
    }

    // True only if the box reads NEW after the click. The real number is not drawn until the save,
    // so a voucher given up at this point uses none.
    bool newRefund(QWidget* window)
    {
        return testsupport::click(window, QStringLiteral("cmdNew"))
               && box(window, "txtRvNum")->text() == QLatin1String("NEW");
    }
    // The doctor's look-up with its question answered.
    bool lookUpDoctor(QWidget* window, const QString& code, bool withhold)
    {
        // The code has to be in the box before the click on the look-up. Answering Yes fills in
        // the tax and the net payment: an amount of 5,000.00 gives 500.00 and 4,500.00.
        box(window, "txtDoctor")->setText(code);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Do you wish to withhold tax?"), withhold ? ui::Yes : ui::No)
            .icon(ui::Critical);
        return testsupport::click(window, QStringLiteral("cmdDoctorHelp")) && dialogs.verifyDone();
    }
    // Save / Print with its messages answered; the viewer is closed when printed is true.
    bool issue(QWidget* window, const QStringList& messages, bool printed, QString* caption = nullptr)
    {
        // The messages and the viewer open during the click on cmdIssue, so they are scripted
        // before it, and caption is filled before the click returns. An empty list of messages has
        // a meaning too: saving an existing voucher is expected to print without the message
        // kSaved.
        ScriptedDialogs dialogs;
        for (const QString& message : messages)
            dialogs.expectMessage(message, ui::OK);
        if (printed)
            dialogs.onModal(kViewer, [caption](QWidget* viewer) {
                if (caption)
                    *caption = viewer->windowTitle();
            });
        return testsupport::click(window, QStringLiteral("cmdIssue")) && dialogs.verifyDone();
    }
    // Holds the last number drawn, not the next one: 41 before a test issues anything, 42 after
    // its first voucher.
    int counter()
    {
        return m_session->value(QStringLiteral("SELECT LastRVNum FROM Billing.tbBillRefundVoucherNumber")).toInt();
    }
    // The stored voucher R00000041 counts too, so 1 means that nothing was added.
    int vouchers()
    {
        return m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillRefundVoucher")).toInt();
    }
    int refundLines()
    {
        return m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum LIKE 'R0%'"))
            .toInt();
    }

private slots:
    void newRefundOffersTheExcess_data()
    {
        // The amount offered is the bill with its sign turned, or zero when the bill is not
        // negative: -1234.5 offers 1,234.50, while 800 offers 0.00. The label lblExcess shows the
        // bill with its own sign in all three rows.
        QTest::addColumn<double>("bill");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("excess");
        QTest::newRow("an excess") << -1234.5 << "1,234.50"
                                   << "-1,234.50";
        QTest::newRow("no excess") << 0.0 << "0.00"
                                   << "0.00";
        QTest::newRow("a balance due") << 800.0 << "0.00"
                                       << "800.00";
    }
    void newRefundOffersTheExcess()
    {
        QFETCH(double, bill);
        QFETCH(QString, amount);
        QFETCH(QString, excess);
        QWidget* window = openWindow(bill);
        QVERIFY(window);
        // Amount and Save / Print stay disabled until New has been pressed, and New is disabled
        // once it has been, so a pending voucher cannot be started a second time.
        QVERIFY(!box(window, "txtAmount")->isEnabled());
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdIssue"))->isEnabled());
        QVERIFY(newRefund(window));
        QVERIFY(box(window, "txtRvNum")->isReadOnly());
        QCOMPARE(box(window, "txtAmount")->text(), amount);
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblExcess"))->text(), excess);
        QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdNew"))->isEnabled());
        if (bill >= 0) {
            // Nothing to refund: leaving the amount is refused and it stays in its box.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Amount is required."), ui::OK)
                .title(QStringLiteral("Warning!"))
                .icon(ui::Critical);
            QVERIFY(testsupport::focusOn(box(window, "txtAmount")) && testsupport::pressKey(Qt::Key_Tab));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAmount"));
        }
        QCOMPARE(m_session->writes(), QStringList());
    }

    void aMissingCounterClosesTheWindow()
    {
        // The window still opens without the counter row; its absence is reported only at the
        // click on New. After the message the window closes itself.
        m_session->exec(QStringLiteral("DELETE FROM Billing.tbBillRefundVoucherNumber"));
        QWidget* window = openWindow();
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs
            .expectMessage(
                QStringLiteral(
                    "Refund Voucher Number table is not initialized.\nPlease contact your EDP Administrator."),
                ui::OK)
            .title(QStringLiteral("Information"))
            .icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdNew")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // What a new voucher saves and posts, by type: the record's eleven values, then each line as
    // code/item/amount/flag, then the descriptive text of "E" to "H".
    void issuesTheVoucherWithItsLines_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("doctor");  // 0 none, 1 no tax withheld, 2 tax withheld
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("specification");
        // The counter stands at 41, so the next number is 42, written as R and eight digits.
        const QString n = QStringLiteral("R00000042");
        // Builds the record in the order in which the save procedure takes its values: the seventh
        // is the account given to openWindow, the eighth the tax and the last the user 1001.
        // Amounts are recorded with a leading #.
        auto record = [&](const char* amount, const char* type, const char* doctor, const char* tax) {
            return QStringList{n,      "100037", "00008041",       amount, type,  doctor,
                               "1003", tax,      "JUAN DELA CRUZ", "SON",  "1001"};
        };
        QTest::newRow("A hospital") << 0 << "2,000.00" << 0 << record("#2000.00", "A", "", "#0.00")
                                    << QStringList{"RV//#2000.00/D"} << QStringList{};
        QTest::newRow("B medicare") << 1 << "2,000.00" << 0 << record("#2000.00", "B", "", "#0.00")
                                    << QStringList{"99//#2000.00/D"} << QStringList{};
        // Type C adds a line FP for the doctor, with the same amount as the RV line and the flag P
        // instead of D.
        QTest::newRow("C without tax") << 2 << "5,000.00" << 1 << record("#5000.00", "C", "101", "#0.00")
                                       << QStringList{"RV//#5000.00/D", "FP/101/#5000.00/P"} << QStringList{};
        // Of 5,000.00 the tax takes 500.00, so the record holds 4500.00 with the tax beside it,
        // and the letter changes from C to D. RV and FP carry 4500.00 and WD the withheld 500.00;
        // FP and WD together give the full 5,000.00 again.
        QTest::newRow("C with tax becomes D")
            << 2 << "5,000.00" << 2 << record("#4500.00", "D", "101", "#500.00")
            << QStringList{"RV//#4500.00/D", "FP/101/#4500.00/P", "WD/101/#500.00/P"} << QStringList{};
        // Buttons and letters run in different orders: option 3 stands for H, options 4 to 6 for E
        // to G. These types post a second line with the negative amount, here -1500.00 against
        // 1500.00, so that the two cancel out, and they write a descriptive record as well.
        QTest::newRow("H special procedures")
            << 3 << "1,500.00" << 0 << record("#1500.00", "H", "", "#0.00")
            << QStringList{"RV//#1500.00/D", "SP//#-1500.00/D"}
            << QStringList{"100037", n, "PAYMENT FOR SPECIAL PROCEDURES", "SP", "#-1500.00", ""};
        QTest::newRow("E lithotripter") << 4 << "3,000.00" << 0 << record("#3000.00", "E", "", "#0.00")
                                        << QStringList{"RV//#3000.00/D", "CA//#-3000.00/D"}
                                        << QStringList{"100037", n,           "PAYMENT TO KERV LITHOTRIPTER, INC.",
                                                       "CA",     "#-3000.00", ""};
        // The tax reduces the amount to 4500.00 here too, but it shows only in the record: no WD
        // line is posted, and the letter stays F.
        QTest::newRow("F with tax keeps its letter")
            << 5 << "5,000.00" << 2 << record("#4500.00", "F", "101", "#500.00")
            << QStringList{"RV//#4500.00/D", "MT//#-4500.00/D"}
            << QStringList{"100037", n, "PAYMENT FOR DOCTOR`S MATERIALS & SUPPLIES", "MT", "#-4500.00", ""};
        QTest::newRow("G without tax") << 6 << "800.00" << 1 << record("#800.00", "G", "101", "#0.00")
                                       << QStringList{"RV//#800.00/D", "DX//#-800.00/D"}
                                       << QStringList{"100037", n,          "PAYMENT FOR DOCTOR`S MEDICINES",
                                                      "DX",     "#-800.00", ""};
    }
    void issuesTheVoucherWithItsLines()
    {
        QFETCH(int, option);
        QFETCH(QString, amount);
        QFETCH(int, doctor);
        QFETCH(QStringList, record);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, specification);
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(newRefund(window));
        // The amount goes in before the doctor's look-up, because the tax checked right after it
        // is worked out from this amount.
        box(window, "txtAmount")->setText(amount);
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(%1)").arg(option)));
        if (doctor > 0) {
            QVERIFY(lookUpDoctor(window, QStringLiteral("101"), doctor == 2));
            QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblDoctor"))->text(),
                     QStringLiteral("DR. ABELLANA, RODRIGO"));
            if (doctor == 2) {
                QCOMPARE(box(window, "txtWithHoldingTax")->text(), QStringLiteral("500.00"));
                QCOMPARE(box(window, "txtPayment")->text(), QStringLiteral("4,500.00"));
            }
        }
        box(window, "txtRecipient")->setText(QStringLiteral("JUAN DELA CRUZ"));
        box(window, "txtRelationship")->setText(QStringLiteral("SON"));
        m_session->forget();
        QString caption;
        QVERIFY(issue(window, {kSaved}, true, &caption));
        QCOMPARE(caption, QStringLiteral("Refund Voucher"));
        QCOMPARE(calls(kSave), QList<QStringList>{record});
        QStringList posted;
        // Eight of the fourteen values are the same for each line and are compared as a group.
        // Positions 4, 5, 7 and 10 vary and are joined into one text, such as FP/101/#4500.00/P,
        // for comparison with the row. Positions 11 and 12 are not compared.
        for (const QStringList& call : calls(kCharges)) {
            QCOMPARE(call.size(), 14);
            QCOMPARE((QStringList{call.at(0), call.at(1), call.at(2), call.at(3), call.at(6), call.at(8), call.at(9),
                                  call.at(13)}),
                     (QStringList{"I", "100037", "00008041", "R00000042", "1", "1001", "", "1003"}));
            posted << call.at(4) + QLatin1Char('/') + call.at(5) + QLatin1Char('/') + call.at(7) + QLatin1Char('/')
                          + call.at(10);
        }
        QCOMPARE(posted, lines);
        // Types A to D write no specification, so for them the list of calls must be empty, not
        // hold one empty call.
        QCOMPARE(calls(kSpecification),
                 specification.isEmpty() ? QList<QStringList>{} : QList<QStringList>{specification});
        // One transaction from the number to the last line.
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QVERIFY(writes.at(1).startsWith(QString::fromLatin1(refund::kDrawStatement)));
        QCOMPARE(writes.count(QStringLiteral("COMMIT")), 1);
        QCOMPARE(box(window, "txtRvNum")->text(), QStringLiteral("R00000042"));
        QVERIFY(!box(window, "txtRvNum")->isReadOnly());
        QCOMPARE(counter(), 42);
        QCOMPARE(refundLines(), lines.size());

        // Saved again after the issue: the record as it stands, no line, the same number.
        m_session->forget();
        QVERIFY(issue(window, {}, true));
        QCOMPARE(calls(kSave), QList<QStringList>{record});
        QCOMPARE(calls(kCharges).size(), 0);
        QCOMPARE(counter(), 42);
    }

    void aFailureAtAnyStatementRollsBackTheWholeVoucher_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::newRow("the number") << QString::fromLatin1(refund::kDrawStatement);
        QTest::newRow("the record") << kSave;
        QTest::newRow("a line") << kCharges;
        QTest::newRow("the specification") << kSpecification;
    }
    void aFailureAtAnyStatementRollsBackTheWholeVoucher()
    {
        QFETCH(QString, failOn);
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(newRefund(window));
        box(window, "txtAmount")->setText(QStringLiteral("3,000.00"));
        // Option 4 is type E, which reaches each of the four statements: it draws a number, saves
        // the record, posts two lines and writes a specification. With type A the last row would
        // find nothing to fail on.
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(4)")));
        QString why;
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), failOn, window,
                     [&] {
                         issue(window,
                               {"The statement failed on purpose.. Data is not successfully saved. Please try again."},
                               false);
                     },
                     &why),
                 qPrintable(why));
        // The draw itself is inside the transaction, so the counter is back at 41 even when a
        // later statement failed.
        QCOMPARE(counter(), 41);
        QCOMPARE(vouchers(), 1);
        QCOMPARE(refundLines(), 0);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaSpecialProcedure")).toInt(), 0);
        // Still issuing: the next try takes the number the failed one gave back.
        QCOMPARE(box(window, "txtRvNum")->text(), QStringLiteral("NEW"));
        QVERIFY(issue(window, {kSaved}, true));
        QCOMPARE(box(window, "txtRvNum")->text(), QStringLiteral("R00000042"));
        QCOMPARE(refundLines(), 2);
    }

    void twoWorkstationsDrawDistinctNumbers()
    {
        testsupport::TestDatabase database(true);
        const int perWorker = 40;
        const ledgertest::WorkstationRun run = ledgertest::runWorkstations(QStringLiteral("ledger_refund_workstation"),
                                                                           database.folder(), perWorker);
        QVERIFY2(run.ok, qPrintable(run.why));
        db::Recordset last = database.connection().Execute(
            QStringLiteral("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber"));
        // Starting from 41, two workers with 40 vouchers each must end at 121, and 81 records must
        // be stored, counting the one already there. Two draws that started from the same old
        // value would leave the counter short.
        QCOMPARE(last.Fields(QStringLiteral("LastRVNum")).toInt(), 41 + 2 * perWorker);
        db::Recordset stored = database.connection().Execute(
            QStringLiteral("SELECT count(*) AS n FROM Billing..tbBillRefundVoucher"));
        QCOMPARE(stored.Fields(QStringLiteral("n")).toInt(), 1 + 2 * perWorker);
    }

    // A found voucher is shown as stored and saved again as it stands: its tax is not taken off
    // the amount a second time, however often it is saved.
    void aFoundVoucherIsSavedAgainWithoutASecondDeduction()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(testsupport::type(box(window, "txtRvNum"), QStringLiteral("R00000041")));
        QVERIFY(testsupport::press(box(window, "txtRvNum"), Qt::Key_Return));
        QCOMPARE(box(window, "txtAmount")->text(), QStringLiteral("4,500.00"));
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblExcess"))->text(),
                 QStringLiteral("-4,500.00"));
        // The stored type D has no button of its own and is shown with option 2, the button for C;
        // the record saved below must still say D.
        QVERIFY(testsupport::findControl<QRadioButton>(window, QStringLiteral("optRefundType(2)"))->isChecked());
        QCOMPARE(box(window, "txtDoctor")->text(), QStringLiteral("101"));
        QCOMPARE(box(window, "txtWithHoldingTax")->text(), QStringLiteral("500.00"));
        QCOMPARE(box(window, "txtRecipient")->text(), QStringLiteral("LIGAYA SANTOS"));
        QVERIFY(box(window, "txtAmount")->isReadOnly());
        QVERIFY(!testsupport::findControl<QWidget>(window, QStringLiteral("fraRefundType"))->isEnabled());
        box(window, "txtRecipient")->setText(QStringLiteral("PEDRO SANTOS"));
        box(window, "txtRelationship")->setText(QStringLiteral("FATHER"));
        // The seventh value is 00008041 and not the 1003 passed to openWindow: the account the
        // window was opened with is not written into a found voucher.
        const QStringList record{"R00000041", "100037",  "00008041",     "#4500.00", "D",   "101",
                                 "00008041",  "#500.00", "PEDRO SANTOS", "FATHER",   "1001"};
        // Taking 500.00 off again would turn 4500.00 into 4000.00 in the first round and lower it
        // further in the second. RefundAmount is formatted with two decimals in SQL so that it can
        // be compared as text.
        for (int save = 0; save < 2; ++save) {
            m_session->forget();
            QVERIFY(issue(window, {}, true));
            QCOMPARE(calls(kSave), QList<QStringList>{record});
            QCOMPARE(calls(kCharges).size(), 0);
            QCOMPARE(m_session
                         ->value(QStringLiteral("SELECT printf('%.2f', RefundAmount) FROM Billing.tbBillRefundVoucher "
                                                "WHERE VoucherNum = 'R00000041'"))
                         .toString(),
                     QStringLiteral("4500.00"));
        }
        QCOMPARE(counter(), 41);
    }

    // Input that must not reach the database, and text that reaches it only as a bound value.
    void hostileInputWritesNothing_data()
    {
        QTest::addColumn<QString>("number");  // typed and searched; "" issues a new voucher
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("message");
        // A typed NEW must not be taken for the NEW that the window itself puts in the box, or a
        // save would issue a voucher without the New button having been pressed.
        QTest::newRow("the word NEW typed") << "new"
                                            << ""
                                            << "" << QString::fromLatin1(refund::kNoVoucherNumber);
        QTest::newRow("a number not found") << "R99999999"
                                            << ""
                                            << "" << QString::fromLatin1(refund::kNoAdmission);
        QTest::newRow("an amount not a number") << ""
                                                << "ABC"
                                                << ""
                                                << "Amount is required.";
        QTest::newRow("an amount of apostrophes") << ""
                                                  << "1'); DELETE FROM x; --"
                                                  << ""
                                                  << "Amount is required.";
        QTest::newRow("a payment above the amount")
            << ""
            << "5,000.00"
            << "6,000.00"
            << "Total of Payment and WithHolding Tax cannot be greater than Refund Amount.";
        QTest::newRow("a payment not a number") << ""
                                                << "5,000.00"
                                                << "X"
                                                << "Payment is invalid.";
    }
    void hostileInputWritesNothing()
    {
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, payment);
        QFETCH(QString, message);
        QWidget* window = openWindow();
        QVERIFY(window);
        if (number.isEmpty()) {
            QVERIFY(newRefund(window));
        } else {
            box(window, "txtRvNum")->setText(number);
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QString::fromLatin1(refund::kNotFound), ui::OK).title(QStringLiteral("Message"));
            QVERIFY(testsupport::click(window, QStringLiteral("cmdSearch")));
            QVERIFY(dialogs.verifyDone());
            QVERIFY(!testsupport::findControl<QPushButton>(window, QStringLiteral("cmdIssue"))->isEnabled());
        }
        // Rows with a payment use option 2, the type whose payment and tax are checked against the
        // amount; the other rows use option 0, where no payment is asked for.
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(%1)").arg(payment.isEmpty() ? 0 : 2)));
        // Put in after the type's choice, so that only the save sees them.
        if (number.isEmpty())
            box(window, "txtAmount")->setText(amount);
        if (!payment.isEmpty())
            box(window, "txtPayment")->setText(payment);
        m_session->forget();
        QVERIFY(issue(window, {message}, false));
        // Not even a BEGIN may be recorded: the values are checked before the transaction starts,
        // so no number is drawn and then given back.
        QCOMPARE(m_session->writes(), QStringList());
        QCOMPARE(counter(), 41);
        QCOMPARE(vouchers(), 1);
    }

    void freeTextReachesTheRecordAsItStands()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(newRefund(window));
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(0)")));
        // The apostrophe would end a text literal if the value were built into the statement.
        // Equality with this text further down also shows that nothing was stripped or doubled on
        // the way.
        const QString recipient = QStringLiteral("O'BRIEN'); DELETE FROM x; --");
        box(window, "txtRecipient")->setText(recipient);
        QVERIFY(issue(window, {kSaved}, true));
        QCOMPARE(vouchers(), 2);
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT Recipient FROM Billing.tbBillRefundVoucher WHERE VoucherNum = 'R00000042'"))
                     .toString(),
                 recipient);
    }

    // A print that fails after the voucher is issued shows its error and leaves the window as a
    // print that worked does: the number open for the next search, the voucher issued once, and
    // a second Save / Print saves the record again without a second voucher.
    void aFailedPrintAfterTheIssueIssuesNothingTwice()
    {
        // The folder exists but holds no layout, so the print fails after the save has committed.
        // It replaces the path set in sessionStarted and has to do so before the first click on
        // Save / Print.
        QTemporaryDir emptyFolder;
        ModORVA::gReportPath = emptyFolder.path();
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(newRefund(window));
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(0)")));
        box(window, "txtRecipient")->setText(QStringLiteral("JUAN DELA CRUZ"));
        // Both messages belong to one click: the voucher is saved and the print then fails on its
        // layout. The last argument is false because no viewer opens.
        QVERIFY(issue(window, {kSaved, QStringLiteral("RefundVoucher.rpt")}, false));
        QCOMPARE(vouchers(), 2);
        const int lines = refundLines();
        QCOMPARE(box(window, "txtRvNum")->text(), QStringLiteral("R00000042"));
        QVERIFY(!box(window, "txtRvNum")->isReadOnly());
        // Only the print's message is expected now: the window holds R00000042 and saves it again
        // rather than issuing, so kSaved does not come.
        QVERIFY(issue(window, {QStringLiteral("RefundVoucher.rpt")}, false));
        QCOMPARE(vouchers(), 2);
        QCOMPARE(refundLines(), lines);
        QCOMPARE(counter(), 42);
    }

    // The window keeps what is typed as typed, and Exit leaves a refused amount without its
    // check.
    void typingKeepsApostrophesAndExitSkipsTheChecks()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(newRefund(window));
        QVERIFY(testsupport::click(window, QStringLiteral("optRefundType(0)")));
        QVERIFY(testsupport::type(box(window, "txtRecipient"), QStringLiteral("D'Souza")));
        QCOMPARE(box(window, "txtRecipient")->text(), QStringLiteral("D'Souza"));
        // A 0 is refused with a message when the box is left by Tab, as newRefundOffersTheExcess
        // shows. No message is scripted here, since Exit must not set off that check.
        box(window, "txtAmount")->setText(QStringLiteral("0"));
        QVERIFY(testsupport::focusOn(box(window, "txtAmount")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdExit")));
        // An object released with deleteLater is destroyed only when its deferred delete event is
        // delivered. Sending these events now lets the next line see that the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmRefundVoucher")));
        QCOMPARE(m_session->writes(), QStringList());
    }

    // The voucher prints as issued: of its number, its admission and its kind; the same number
    // sent with another kind prints no voucher.
    void theLayoutPrintsTheVoucher_data()
    {
        QTest::addColumn<QString>("refundType");
        QTest::addColumn<bool>("printed");
        QTest::newRow("its own kind") << "D" << true;
        QTest::newRow("another kind") << "A" << false;
    }
    void theLayoutPrintsTheVoucher()
    {
        QFETCH(QString, refundType);
        QFETCH(bool, printed);
        reportfixtures::ReportSession session;
        const report::Request request =
            refund::refundVoucherReport(QStringLiteral("R00000041"), refundType, QStringLiteral("100037"));
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/") + request.file),
                            request.params);
        QVERIFY(ModORVA::gReport);
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        // The heading with the number prints even when the kind does not match, so the missing
        // recipient is what shows that no voucher was printed.
        if (!printed) {
            QVERIFY2(text.contains(QLatin1String("R.V. No. R00000041")), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("LIGAYA SANTOS")), qPrintable(text));
            return;
        }
        // The voucher is stored as 4,500.00 with 500.00 tax, while the print also has to show the
        // sum of the two, 5,000.00.
        for (const char* part : {"REFUND VOUCHER", "R.V. No. R00000041", "5,000.00", "500.00", "4,500.00",
                                 "DR. ABELLANA, RODRIGO", "LIGAYA SANTOS"})
            QVERIFY2(text.contains(part), qPrintable(QString::fromLatin1(part) + QStringLiteral(" not in:\n") + text));
        // The kind prints in words; the type's letter is the system's own.
        QVERIFY2(text.contains(QLatin1String("PROFESSIONAL FEE PAYMENT")), qPrintable(text));
        // The texts are split again and compared whole, since a plain search for D would also
        // match words such as REFUND.
        QVERIFY2(!text.split(QLatin1Char('\n')).contains(QLatin1String("D")), qPrintable(text));
    }
};

ORVA_TEST_CLASS(TstRefundVoucher)
#include "tst_refundvoucher.moc"
