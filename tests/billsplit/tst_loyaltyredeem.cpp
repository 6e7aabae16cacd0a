/*
 * Tests the loyalty redemption dialog through the hook by which the transaction entry calls it, so
 * both the window and the answer it hands back are covered. The redeem helper opens the dialog,
 * lets a test act on it while it is shown and returns the answer after it has closed. The tests
 * cover an accepted card, refusals at Accept, and a patients' card that has no points. Each action
 * has to end by closing the dialog, because the hook does not return before that.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "billsplit/frmLoyaltyCardRedeem.h"
#include "billsplit/modloyalty.h"
#include "billsplitfixture.h"
#include "ledger/modtransactionentry.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using billsplittest::boxText;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;
namespace loyalty = billsplit::loyalty;

namespace {

const QString kWindow = QStringLiteral("frmLoyaltyCardRedeem");

// The parse result is used without a check, so the text has to be a valid amount.
db::Currency amount(const char* text)
{
    return *db::Currency::parse(QString::fromLatin1(text));
}

}  // namespace

// The loyalty-point redemption as the transaction entry opens it (its hook): the card check of
// both programmes, the proposal, and every limit checked at Accept from either box.
class TstLoyaltyRedeem : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    QWidget* m_window = nullptr;

    // Opens the dialog through the transaction entry's hook; drive runs while it is shown.
    ledger::entry::LoyaltyAnswer redeem(const QString& code, const char* bill, std::function<void(QWidget*)> drive)
    {
        // The handler has to be in place before the hook is called, since the call blocks while
        // the dialog is shown.
        ScriptedDialogs outer;
        outer.onModal(kWindow, [&](QWidget* w) {
            m_window = w;
            drive(w);
        });
        // The first call fetches the installed hook and the second runs it with the programme code
        // and the amount of the bill.
        const ledger::entry::LoyaltyAnswer answer = ledger::entry::loyaltyDialog()(code, amount(bill));
        outer.verifyDone();
        return answer;
    }

private slots:
    void init() { QVERIFY(billsplittest::startWindows(m_session)); }
    // The window registration and the hook are kept outside the session object, so ending the
    // session would not remove them. They are cleared here to keep one test's dialog from reaching
    // the next.
    void cleanup()
    {
        orva::unregisterWindow(kWindow);
        ledger::entry::setLoyaltyDialog({});
        billsplittest::endWindows(m_session);
    }

    // A doctor's card under the doctors' programme: the holder, the points and the proposal
    // shown as the card box is left; Accept answers the card and the points.
    void doctorsCardAccepted()
    {
        const ledger::entry::LoyaltyAnswer answer = redeem(loyalty::kDoctorsProgramme, "1234.56", [](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Doctors' Loyalty Program"));
            QCOMPARE(boxText(w, "txtChargeSlip"), QStringLiteral("1,234.56"));
            // Ticks the box that says a card is used, before the number is typed;
            // patientsCardAndRefusals shows that Accept redeems nothing without it.
            testsupport::findControl<QCheckBox>(w, QStringLiteral("chkWithCard"))->click();
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtCardNo"), QStringLiteral("103")));
            QCOMPARE(boxText(w, "txtCardHolder"), QStringLiteral("CALIMLIM, ERNESTO VALDEZ"));
            QCOMPARE(boxText(w, "txtPoints"), QStringLiteral("2000"));
            // The proposal is the bill without its centavos, 1234 out of 1234.56, as points are
            // redeemed whole. The 2000 points on the card would cover more, so here the bill sets
            // the limit.
            QCOMPARE(boxText(w, "txtAmount"), QStringLiteral("1234"));
            QVERIFY(testsupport::click(w, QStringLiteral("cmdAccept")));
        });
        QVERIFY(answer.accepted);
        QCOMPARE(answer.cardNo, QStringLiteral("103"));
        // The answer holds the whole points, not the 1,234.56 of the charge slip.
        QCOMPARE(answer.amount.toString(), QStringLiteral("1234"));
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // Every limit at Accept, whichever box had the focus: points typed over the proposal and
    // Accept pressed from the points box, or a card typed and accepted at once from the card box.
    void limitsAtAcceptFromEitherBox_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // 1300 is above the bill of 1234.56 but below the card's 2000 points, so the bill is the
        // limit that refuses it.
        QTest::newRow("points box, above the bill") << "txtAmount"
                                                    << "1300"
                                                    << "amount of charge slip";
        // 10.5 is within both the bill and the points, which leaves the fraction as the reason for
        // the refusal.
        QTest::newRow("points box, a fraction") << "txtAmount"
                                                << "10.5"
                                                << "whole points";
        QTest::newRow("points box, nothing") << "txtAmount"
                                             << "0"
                                             << "more than 0";
        // This number is typed into the card box, so the card check itself has to refuse it.
        QTest::newRow("card box, card not on file") << "txtCardNo"
                                                    << "999"
                                                    << "is not found on file";
    }
    void limitsAtAcceptFromEitherBox()
    {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const ledger::entry::LoyaltyAnswer answer = redeem(loyalty::kDoctorsProgramme, "1234.56", [&](QWidget* w) {
            auto* redeemWindow = static_cast<frmLoyaltyCardRedeem*>(w);
            testsupport::findControl<QCheckBox>(w, QStringLiteral("chkWithCard"))->click();
            auto* card = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCardNo"));
            auto* points = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAmount"));
            // For the points cases the card is first entered and left, so that a valid card and a
            // proposal are there to type over. For the card case the text is set without leaving
            // the box, so the check has to happen at Accept.
            if (from == QLatin1String("txtAmount")) {
                QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtCardNo"), QStringLiteral("103")));
                points->setText(typed);
            } else {
                card->setText(typed);
            }
            {
                // A second script inside the one that redeem holds; its block ends before Reject
                // is called, so it covers the refusal message alone.
                ScriptedDialogs dialogs;
                dialogs.expectMessage(message, ui::OK);
                // Calling the handler directly does not move the focus, unlike a user's click on
                // the button, so leaving the box cannot do the checking first.
                redeemWindow->cmdAccept_Click();
                QVERIFY(dialogs.verifyDone());
            }
            // A refused Accept must leave the dialog open for a correction. Reject then closes it,
            // which lets redeem return.
            QVERIFY(PatientSession::isLoaded(kWindow));
            redeemWindow->cmdReject_Click();
        });
        QVERIFY(!answer.accepted);
        // The amount stays zero even though points had been typed or proposed.
        QVERIFY(answer.amount.isZero());
    }

    void patientsCardAndRefusals()
    {
        // The patients' card reads the card master, the patient's name and the card's transactions.
        db::Connection connection = m_session->connection();
        // An empty result means that there is no such card, so the value is checked before its
        // fields are read.
        const std::optional<loyalty::Card> card = loyalty::ReadCard(connection, loyalty::kPatientsCard,
                                                                    QStringLiteral("00008093"));
        QVERIFY(card);
        QCOMPARE(card->holder, QStringLiteral("SALVADOR, AMADO RIVERA"));
        QCOMPARE(card->points.toString(), QStringLiteral("2000"));
        // This patient has no card yet. The insert below adds one without transactions, which
        // turns "no such card" into "card without points".
        QVERIFY(!loyalty::ReadCard(connection, loyalty::kPatientsCard, QStringLiteral("00008041")));

        m_session->exec(QStringLiteral("INSERT INTO Patient_Data.tbCardMaster (HospNum) VALUES ('00008041')"));
        const ledger::entry::LoyaltyAnswer answer = redeem(loyalty::kPatientsCard, "500", [](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Loyalty Card"));
            testsupport::findControl<QCheckBox>(w, QStringLiteral("chkWithCard"))->click();
            {
                ScriptedDialogs dialogs;
                // Leaving the card box raises the message at once, without waiting for Accept.
                dialogs.expectMessage(QStringLiteral("Card did not earned points yet."), ui::OK).icon(ui::Exclamation);
                patientstest::enterAndLeave(w, QStringLiteral("txtCardNo"), QStringLiteral("00008041"));
                QVERIFY(dialogs.verifyDone());
            }
            // A card that was refused must not leave its holder's name on the screen.
            QCOMPARE(boxText(w, "txtCardHolder"), QString());
            // Accept with the box unticked redeems nothing, whatever was typed.
            testsupport::findControl<QCheckBox>(w, QStringLiteral("chkWithCard"))->click();
            // The second click on the box has unticked it. Accept still closes the dialog, so
            // redeem returns, but with an answer that is not accepted and has no card number.
            static_cast<frmLoyaltyCardRedeem*>(w)->cmdAccept_Click();
        });
        QVERIFY(!answer.accepted);
        QVERIFY(answer.cardNo.isEmpty());
    }
};

ORVA_TEST_CLASS(TstLoyaltyRedeem)
#include "tst_loyaltyredeem.moc"
