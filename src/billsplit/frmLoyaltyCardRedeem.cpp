/*
 * Asks for a loyalty redemption and hands back the answer through one shared Redemption object.
 * setLoyaltyDialog registers a callback that refills that object, opens the window modally and
 * copies the outcome into a LoyaltyAnswer after the window has closed. Inside the window,
 * checkCard looks up the card and proposes an amount, and checkPoints tests the amount against the
 * bill and the points. Accepted becomes true only in cmdAccept_Click, after both checks have
 * passed.
 */
#include "billsplit/frmLoyaltyCardRedeem.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ledger/modtransactionentry.h"
#include "platform/ui/picklistbase.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmLoyaltyCardRedeem.h"

namespace loyalty = billsplit::loyalty;

frmLoyaltyCardRedeem::frmLoyaltyCardRedeem(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmLoyaltyCardRedeem)
{
    setUpForm(this, *m_ui, QStringLiteral("frmLoyaltyCardRedeem"));
    onClick(m_ui->chkWithCard, [this] { m_ui->txtCardNo->setEnabled(m_ui->chkWithCard->isChecked()); });
    onClick(m_ui->cmdAccept, [this] { cmdAccept_Click(); });
    onClick(m_ui->cmdReject, [this] { cmdReject_Click(); });
    // An empty number passes here, so the clerk can leave the box; Accept refuses it while the
    // card box is ticked.
    onValidate(m_ui->txtCardNo, [this] { return m_ui->txtCardNo->text().isEmpty() || checkCard(); });
    onValidate(m_ui->txtAmount, [this] { return checkPoints(false); });
    m_ui->txtAmount->installEventFilter(this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmLoyaltyCardRedeem::~frmLoyaltyCardRedeem() = default;

loyalty::Redemption& frmLoyaltyCardRedeem::redemption()
{
    return ui::windowState<loyalty::Redemption>();
}

void frmLoyaltyCardRedeem::Form_Load()
{
    loyalty::Redemption& r = redemption();
    // Refused until Accept says otherwise, so a window closed by other means does not count as a
    // redemption.
    r.accepted = false;
    m_ui->txtChargeSlip->setText(r.chargeSlip.toDisplay());
    m_ui->txtAmount->setText(r.amount.toDisplay());
    if (!r.cardNo.isEmpty())
        m_ui->chkWithCard->setChecked(true);
    m_ui->txtCardNo->setEnabled(true);
    if (r.loyaltyCode == loyalty::kDoctorsProgramme)
        setWindowTitle(QStringLiteral("Doctors' Loyalty Program"));
}

// The selection waits for a zero timer: a mouse press that brings the focus goes on to place the
// cursor, which would undo a selection made at once.
bool frmLoyaltyCardRedeem::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the points to apply selects them, to be typed over.
    if (watched == m_ui->txtAmount && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_ui->txtAmount, [box = m_ui->txtAmount] { box->selectAll(); });
    return QWidget::eventFilter(watched, event);
}

void frmLoyaltyCardRedeem::Form_FirstActivate()
{
    m_ui->chkWithCard->setFocus(Qt::OtherFocusReason);
}

bool frmLoyaltyCardRedeem::checkCard()
{
    const loyalty::Redemption& r = redemption();
    const QString cardNo = m_ui->txtCardNo->text();
    // Cleared before the lookup, so a failed check leaves no passed card behind and Accept has to
    // check again.
    m_checkedCard.clear();
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<loyalty::Card> card = loyalty::ReadCard(connection, r.loyaltyCode, cardNo);
    if (!card) {
        m_ui->txtCardHolder->clear();
        ui::MsgBox(QStringLiteral("Card number '%1' is not found on file.").arg(cardNo), ui::OKOnly | ui::Information);
        return false;
    }
    m_ui->txtCardHolder->setText(card->holder);
    if (card->points.isZero()) {
        m_ui->txtCardHolder->clear();
        ui::MsgBox(QStringLiteral("Card did not earned points yet."), ui::OKOnly | ui::Exclamation);
        return false;
    }
    // Points already used are taken off before rounding to whole points: 1200.4 held less 200 used
    // gives 1000.4, shown as 1000.
    m_ui->txtPoints->setText((card->points - r.usedPoints).roundHalfAwayFromZero(0).toString());
    const db::Currency bill = ModORVA::ToCurrency(m_ui->txtChargeSlip->text());
    const db::Currency redeemable = ModORVA::ToCurrency(m_ui->txtPoints->text());
    // With 1000 points redeemable, a bill of 5000 proposes all 1000; a bill of 600 leaves the
    // figure to proposedPoints. Each passing check replaces whatever amount was in the box.
    m_ui->txtAmount->setText(bill >= redeemable ? m_ui->txtPoints->text()
                                                : loyalty::proposedPoints(bill, redeemable).toString());
    m_checkedCard = cardNo;
    return true;
}

bool frmLoyaltyCardRedeem::checkPoints(bool whole)
{
    const QString refusal = loyalty::pointsRefusal(ModORVA::ToCurrency(m_ui->txtChargeSlip->text()),
                                                   ModORVA::ToCurrency(m_ui->txtPoints->text()),
                                                   ModORVA::ToCurrency(m_ui->txtAmount->text()), whole);
    if (refusal.isEmpty())
        return true;
    ui::MsgBox(refusal, ui::OKOnly | ui::Exclamation);
    m_ui->txtAmount->setFocus(Qt::OtherFocusReason);
    m_ui->txtAmount->selectAll();
    return false;
}

void frmLoyaltyCardRedeem::cmdAccept_Click()
{
    loyalty::Redemption& r = redemption();
    // Accepting without a card means no redemption: the card and amount are emptied and the window
    // closes with no further check.
    if (!m_ui->chkWithCard->isChecked()) {
        r.accepted = false;
        r.cardNo.clear();
        r.amount = {};
        close();
        return;
    }
    if (m_ui->txtCardNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::OKOnly | ui::Exclamation);
        return;
    }
    // Every limit holds at Accept, whichever box had the focus: a card typed and accepted at
    // once is checked first, then the points against the bill, the points held and the cap.
    if (m_checkedCard != m_ui->txtCardNo->text() && !checkCard()) {
        m_ui->txtCardNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!checkPoints(true))
        return;
    r.accepted = true;
    r.cardNo = m_ui->txtCardNo->text();
    r.amount = ModORVA::ToCurrency(m_ui->txtAmount->text());
    close();
}

void frmLoyaltyCardRedeem::cmdReject_Click()
{
    redemption().accepted = false;
    redemption().amount = {};
    close();
}

namespace billsplit {

void setLoyaltyDialog()
{
    ledger::entry::setLoyaltyDialog([](const QString& code, db::Currency bill) {
        loyalty::Redemption& r = frmLoyaltyCardRedeem::redemption();
        // The whole state is replaced before the window opens, so nothing from an earlier
        // redemption reaches this one.
        r = loyalty::Redemption{code, bill, {}, {}, QString(), false};
        orva::openWindow({QStringLiteral("frmLoyaltyCardRedeem"), {}, {}, orva::ShowMode::Modal});
        ledger::entry::LoyaltyAnswer answer;
        answer.accepted = r.accepted;
        answer.cardNo = r.cardNo;
        answer.amount = r.amount;
        return answer;
    });
}

}  // namespace billsplit
