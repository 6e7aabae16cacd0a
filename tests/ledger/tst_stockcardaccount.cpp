/*
 * Tests the window that moves a charge slip to another account. load() enters a slip number and
 * presses Return, which fills in the current account; the new account is entered in txtAccount(0),
 * and cmdOK asks for confirmation before saving. The tests compare the text boxes, the recorded
 * statements and, through accountOf(), the account stored on the slip's lines. A slip must be
 * loaded, and its number left as it was, before a save is accepted.
 */
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmUpdateStockcardAccountNum");
// Used to build the expected call, to filter the recorded statements and to name the statement
// that is made to fail.
const QString kUpdate = QStringLiteral("Billing..ORVA_UpdateChargeslipAccount");

QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

}  // namespace

// The change of account of a pharmacy or CSR charge slip: the slip it loads, the account it
// takes, the save it refuses without a slip or an account.
class TstStockcardAccount : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstStockcardAccount()
        : PostingWindowTest(kWindow)
    { }

private:
    // Setting the text alone loads nothing; the Return key does. The key goes to whichever control
    // has the focus, so it is pressed only once the box has it.
    bool load(QWidget* window, const QString& refNum)
    {
        QLineEdit* ref = box(window, QStringLiteral("txtRefNum"));
        ref->setText(refNum);
        return testsupport::focusOn(ref) && testsupport::pressKey(Qt::Key_Return);
    }

    // Joins the accounts of all lines with the slip's number. A slip with one line gives "2004",
    // while two lines would give "2004,2004", so a comparison with a single account also shows
    // that no second line carries one.
    QString accountOf(const QString& refNum)
    {
        return m_session
            ->value(QStringLiteral("SELECT group_concat(AccountNum) FROM Billing.tbBillDailyBill WHERE RefNum = ?"),
                    {refNum})
            .toString();
    }

private slots:
    void loadsTheSlipsAccount()
    {
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        {
            // The inner block ends this script before the next load, which is expected to succeed
            // without a message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Chargeslip doesn't exists."), ui::OK)
                .title(QStringLiteral("MESSAGE"))
                .icon(ui::Information);
            QVERIFY(load(window, QStringLiteral("C1410AR")));  // a room line, not the pharmacy's
            QVERIFY(dialogs.verifyDone());
        }
        // The spaces around the number are deliberate: the recorded call below has C1474AR without
        // them.
        QVERIFY(load(window, QStringLiteral(" C1474AR ")));
        QCOMPARE(box(window, "txtCurrentAccount")->text(), QStringLiteral("0101"));
        QCOMPARE(box(window, "txtCurrentAccountName")->text(), QStringLiteral("LAKESIDE HOSPITAL EMPLOYEES BENEFIT"));
        // Both loads are recorded, so the refused slip was looked up as well and turned down on
        // the result. Nothing has been forgotten since the window opened, which means opening it
        // records no write.
        QCOMPARE(m_session->writes(), (QStringList{"Billing..ORVA_Load_ChargeslipAccount(C1410AR)",
                                                   "Billing..ORVA_Load_ChargeslipAccount(C1474AR)"}));
    }

    void newAccounts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("codeShown");
        QTest::addColumn<QString>("nameShown");
        // The name stays empty here as it does for the unknown company; the difference is that
        // this code is kept and the unknown one is cleared.
        QTest::newRow("an eight-digit hospital number, no look-up") << "00008041"
                                                                    << "00008041"
                                                                    << "";
        QTest::newRow("a four-digit code is a company") << "2004"
                                                        << "2004"
                                                        << "BUKANG LIWAYWAY ELECTRIC COOPERATIVE";
        QTest::newRow("no such company: emptied") << "ZZQ"
                                                  << ""
                                                  << "";
    }
    void newAccounts()
    {
        QFETCH(QString, code);
        QFETCH(QString, codeShown);
        QFETCH(QString, nameShown);
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        // Leaving the box is what starts the check of the code, so the value is entered and the
        // focus moved away.
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), code));
        QCOMPARE(box(window, "txtAccount(0)")->text(), codeShown);
        QCOMPARE(box(window, "txtAccount(1)")->text(), nameShown);
    }

    void savesTheNewAccountAndEmptiesTheWindow()
    {
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        QVERIFY(load(window, QStringLiteral("C1474AR")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("2004")));
        // The load is itself recorded as a write, so it is dropped to leave only the save's
        // statements.
        m_session->forget();
        ScriptedDialogs dialogs;
        // The messages are scripted in the order they must come: the question first, then the
        // success note, which follows only after Yes.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to update Chargeslip Account?"), ui::Yes)
            .buttons(ui::YesNo);
        dialogs.expectMessage(QStringLiteral("Account has been successfully changed."), ui::OK)
            .title(QStringLiteral("MESSAGE"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOK")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), (QStringList{"BEGIN", kUpdate + "(C1474AR, 2004)", "COMMIT"}));
        QCOMPARE(accountOf(QStringLiteral("C1474AR")), QStringLiteral("2004"));
        // Emptying all five boxes means that the next change has to start with a new load.
        for (const char* name :
             {"txtRefNum", "txtCurrentAccount", "txtCurrentAccountName", "txtAccount(0)", "txtAccount(1)"})
            QCOMPARE(box(window, QString::fromLatin1(name))->text(), QString());
    }

    void refusesASaveWithoutSlipOrAccount_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("typedAfter");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        QTest::newRow("no slip loaded") << ""
                                        << "C1474AR"
                                        << "2004"
                                        << "Please load the chargeslip first.";
        // The account loaded belongs to C1474AR, so once the box reads C9999AR the window must
        // treat the slip as not loaded. Otherwise the save could go to a slip whose account was
        // never shown.
        QTest::newRow("another number typed after the load") << "C1474AR"
                                                             << "C9999AR"
                                                             << "2004"
                                                             << "Please load the chargeslip first.";
        // The same number is put back, so the slip still counts as loaded and the check of the
        // account is reached.
        QTest::newRow("no new account") << "C1474AR"
                                        << "C1474AR"
                                        << ""
                                        << "Please enter the new account.";
    }
    void refusesASaveWithoutSlipOrAccount()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, typedAfter);
        QFETCH(QString, account);
        QFETCH(QString, message);
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        if (!loaded.isEmpty())
            QVERIFY(load(window, loaded));
        // Set without pressing Return, so the number changes but no load takes place.
        box(window, "txtRefNum")->setText(typedAfter);
        box(window, "txtAccount(0)")->setText(account);
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK);
        QVERIFY(testsupport::click(testsupport::findControl(window, QStringLiteral("cmdOK"))));
        QVERIFY(dialogs.verifyDone());
        // Only the update is looked for, so other recorded statements don't disturb the check.
        QCOMPARE(m_session->writes().filter(kUpdate), QStringList());
        QCOMPARE(accountOf(QStringLiteral("C1474AR")), QStringLiteral("0101"));
    }

    void aFailedChangeIsRolledBack()
    {
        QWidget* window = m_session->open(kWindow);
        QVERIFY(window);
        QVERIFY(load(window, QStringLiteral("C1474AR")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("2004")));
        QString why;
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), kUpdate, window,
                     [&] {
                         // The script lives inside the action because both messages appear during
                         // the click: the question, answered with Yes, and then the text of the
                         // forced failure.
                         ScriptedDialogs dialogs;
                         dialogs.expectMessage(QStringLiteral("Are you sure you want to update Chargeslip Account?"),
                                               ui::Yes);
                         dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK);
                         testsupport::click(window, QStringLiteral("cmdOK"));
                         // A failure here returns from the lambda only; the test goes on but is
                         // still reported as failed.
                         QVERIFY(dialogs.verifyDone());
                     },
                     &why),
                 qPrintable(why));
        // The stored account must be the one the slip had when it was loaded, 0101, and not the
        // 2004 that was entered.
        QCOMPARE(accountOf(QStringLiteral("C1474AR")), QStringLiteral("0101"));
    }
};

ORVA_TEST_CLASS(TstStockcardAccount)

#include "tst_stockcardaccount.moc"
