/*
 * Drives the refund voucher window through two paths that meet at the Issue button. New copies the
 * values handed over in the m_passed fields into the working identifiers and opens the boxes;
 * Search fills the same identifiers and boxes from a stored voucher and locks the amount and the
 * two frames. m_newVoucher records which path is active, so that cmdIssue_Click either checks and
 * issues a new voucher or saves the found one again, and prints only after a successful save.
 * Choosing a refund type resets the boxes that depend on it, so code that fills those boxes has to
 * run after the choice.
 */
#include "ledger/frmRefundVoucher.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/reportkit.h"
#include "platform/components/pelvarn.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmRefundVoucher.h"

namespace {

const QString kWarning = QStringLiteral("Warning!");
const QString kZero = QStringLiteral("0.00");
constexpr const char* kTotalTooBig = "Total of Payment and WithHolding Tax cannot be greater than Refund Amount.";

// The event type is tested first because the cast to QKeyEvent is valid only for a key event. Qt
// reports the main key as Key_Return and the keypad one as Key_Enter, so both are accepted.
bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmRefundVoucher::frmRefundVoucher(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmRefundVoucher>())
{
    // The window's only keys are the Enter of the voucher number and of the doctor code: what is
    // typed stays as typed (a recipient "D'SOUZA" keeps its apostrophe).
    ui::FormSetup setup = ui::FormSetup::plain(ui::FormSetup().flags);
    setup.centreOverOpener = true;
    setUpForm(this, *m_ui, QStringLiteral("frmRefundVoucher"), setup);
    setWindowTitle(QStringLiteral("Refund Voucher"));
    onClick(m_ui->cmdNew, [this] { cmdNew_Click(); });
    onClick(m_ui->cmdIssue, [this] { cmdIssue_Click(); });
    onClick(m_ui->cmdExit, [this] { close(); });
    onClick(m_ui->cmdSearch, [this] { cmdSearch_Click(); });
    onClick(m_ui->cmdDoctorHelp, [this] { cmdDoctorHelp_Click(); });
    const QList<QRadioButton*> options = controls<QRadioButton>(QStringLiteral("optRefundType"));
    // The position of the button in the list is the index handed on, and it picks the entry of
    // refundTypes() in optRefundType_Click. The order of the buttons and of that table must
    // therefore stay the same.
    for (int i = 0; i < options.size(); ++i)
        onClick(options.at(i), [this, i] { optRefundType_Click(i); });
    onValidate(m_ui->txtAmount, [this] { return txtAmount_Validate(); });
    onValidate(m_ui->txtPayment, [this] { return txtPayment_Validate(); });
    onValidate(m_ui->txtWithHoldingTax, [this] { return txtWithHoldingTax_Validate(); });
    m_ui->txtRvNum->installEventFilter(this);
    m_ui->txtDoctor->installEventFilter(this);
}

frmRefundVoucher::~frmRefundVoucher() = default;

// Form_Load passes the m_passed fields themselves, so the reference parameters may be the very
// fields assigned here. Clearing those fields before the assignments would lose the values handed
// over. The remembered doctor, payment and tax are dropped so that nothing carries over from an
// earlier refund.
void frmRefundVoucher::InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum,
                                       const QString& pstrAccountNum, double pdblHospitalBill)
{
    m_passedIDNum = pstrIDNum;
    m_passedHospNum = pstrHospNum;
    m_passedAccountNum = pstrAccountNum;
    m_passedBill = pdblHospitalBill;
    m_lastDoctorCode.clear();
    m_lastDoctorName.clear();
    m_lastPayment = m_lastTax = kZero;
    m_ui->cmdIssue->setEnabled(false);
}

// The working identifiers stay empty until New or Search fills them; the values handed over are
// kept apart and survive this reset. Issue is disabled by InitializeParms and opens again on a
// refund type or a found voucher.
void frmRefundVoucher::Form_Load()
{
    InitializeParms(m_passedIDNum, m_passedHospNum, m_passedAccountNum, m_passedBill);
    m_idNum.clear();
    m_hospNum.clear();
    m_accountNum.clear();
    m_refundType.clear();
    m_newVoucher = false;
    m_option = -1;
    for (QLineEdit* box : {m_ui->txtRvNum, m_ui->txtAmount, m_ui->txtSpecification, m_ui->txtDoctor, m_ui->txtPayment,
                           m_ui->txtWithHoldingTax, m_ui->txtRecipient, m_ui->txtRelationship})
        box->clear();
    m_ui->lblDoctor->clear();
    m_ui->lblExcess->clear();
    m_ui->txtRvNum->setReadOnly(false);
    m_ui->cmdNew->setEnabled(true);
    m_ui->fraRefundType->setEnabled(false);
    m_ui->fraDoctor->setEnabled(false);
    setAmountOpen(false);
    m_ui->txtAmount->setEnabled(false);
}

void frmRefundVoucher::Form_FirstActivate()
{
    m_ui->txtRvNum->setFocus(Qt::OtherFocusReason);
}

bool frmRefundVoucher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtRvNum && isEnterKey(event)) {
        // Enter on a blank number is consumed without a search, so it brings up no message.
        if (!m_ui->txtRvNum->text().trimmed().isEmpty())
            ui::runGuarded([this] { cmdSearch_Click(); });
        return true;
    }
    if (watched == m_ui->txtDoctor && isEnterKey(event)) {
        ui::runGuarded([this] { cmdDoctorHelp_Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Typed text is normalised by FormatAmount before the conversion, and sums and comparisons are
// then made in db::Currency rather than in double.
db::Currency frmRefundVoucher::amountOf(const QString& text) const
{
    return ModORVA::ToCurrency(ModORVA::FormatAmount(text, 1));
}

void frmRefundVoucher::warn(const QString& message) const
{
    ui::MsgBox(message, ui::OKOnly | ui::Critical, kWarning);
}

void frmRefundVoucher::setAmountOpen(bool open)
{
    m_ui->txtAmount->setReadOnly(!open);
}

// A negative bill is an excess to give back: a bill of -250 shows -250.00 as the excess and offers
// 250.00 as the amount. A bill of zero or more offers 0.00, which txtAmount_Validate refuses until
// the clerk types a positive amount.
void frmRefundVoucher::cmdNew_Click()
{
    m_idNum = m_passedIDNum;
    m_hospNum = m_passedHospNum;
    m_accountNum = m_passedAccountNum;
    const db::Currency bill = db::Currency::fromDouble(m_passedBill);
    m_ui->lblExcess->setText(bill.toDisplay());
    m_newVoucher = true;
    db::Connection connection = ModORVA::LoginConnection();
    // The counter is checked before the boxes open, so the clerk fills in nothing when no number
    // could be given. The number itself comes later, from the issue.
    if (!refund::nextCounter(connection)) {
        ui::MsgBox(QString::fromLatin1(refund::kCounterMissing), ui::OKOnly | ui::Critical,
                   QStringLiteral("Information"));
        close();
        return;
    }
    // Only a placeholder stands in the number box until issueNew replaces it with the number
    // returned. The box is read-only meanwhile, so nobody can type over it.
    m_ui->txtRvNum->setText(QString::fromLatin1(refund::kNew));
    m_ui->txtRvNum->setReadOnly(true);
    m_ui->txtAmount->setEnabled(true);
    setAmountOpen(true);
    m_ui->fraRefundType->setEnabled(true);
    m_ui->txtAmount->setText(bill < db::Currency() ? (-bill).toDisplay() : kZero);
    if (isVisible())
        m_ui->txtAmount->setFocus(Qt::OtherFocusReason);
    m_ui->cmdNew->setEnabled(false);
}

// Everything tied to the previous type is cleared first, then the new type's preset and, for a
// doctor type, the remembered doctor values are put in. Going from a doctor type to another and
// back therefore restores the last doctor looked up.
void frmRefundVoucher::optRefundType_Click(int index)
{
    m_ui->fraDoctor->setEnabled(false);
    m_ui->txtDoctor->clear();
    m_ui->lblDoctor->clear();
    m_ui->txtPayment->setText(kZero);
    m_ui->txtWithHoldingTax->setText(kZero);
    m_ui->txtSpecification->clear();
    const refund::RefundType& type = refund::refundTypes().at(index);
    m_option = index;
    m_refundType = QString(QChar::fromLatin1(type.letter));
    m_ui->txtSpecification->setText(QString::fromLatin1(type.preset));
    m_ui->fraDoctor->setEnabled(type.doctor);
    m_ui->cmdIssue->setEnabled(true);
    if (type.doctor) {
        // These values are written by cmdDoctorHelp_Click; a payment or tax edited by hand
        // afterwards is not remembered and is replaced here.
        m_ui->txtDoctor->setText(m_lastDoctorCode);
        m_ui->lblDoctor->setText(m_lastDoctorName);
        m_ui->txtPayment->setText(m_lastPayment);
        m_ui->txtWithHoldingTax->setText(m_lastTax);
        m_ui->txtDoctor->setFocus(Qt::OtherFocusReason);
    }
}

void frmRefundVoucher::showType(int index)
{
    const QList<QRadioButton*> options = controls<QRadioButton>(QStringLiteral("optRefundType"));
    if (index < 0) {
        // Qt does not let the checked button of an exclusive group be unchecked on its own, so
        // exclusivity is lifted for each button while it is cleared and then restored.
        for (QRadioButton* option : options)
            option->setAutoExclusive(false), option->setChecked(false), option->setAutoExclusive(true);
        m_option = -1;
        return;
    }
    // A type already shown is left alone, because running the click again would wipe the doctor,
    // payment and tax boxes.
    if (options.at(index)->isChecked() && m_option == index)
        return;
    options.at(index)->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called directly to bring m_option,
    // m_refundType and the frames into line with the button.
    optRefundType_Click(index);
}

void frmRefundVoucher::cmdDoctorHelp_Click()
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (search.SearchListing(m_ui->txtDoctor->text(), Pelvarn::clsCodeSearch::kDoctor)) {
        const Pelvarn::DoctorResult& doctor = search.DoctorRecord();
        m_ui->txtDoctor->setText(doctor.ResultCode());
        m_ui->lblDoctor->setText(QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ")
                                 + doctor.FirstName());
        m_lastDoctorCode = m_ui->txtDoctor->text();
        m_lastDoctorName = m_ui->lblDoctor->text();
    }
    const bool withhold = ui::MsgBox(QStringLiteral("Do you wish to withhold tax?"), ui::YesNo | ui::Critical)
                          == ui::Yes;
    std::optional<double> rate;
    if (withhold) {
        db::Connection connection = ModORVA::LoginConnection();
        rate = refund::withholdingRate(connection, m_ui->txtDoctor->text());
    }
    if (rate) {
        const db::Currency amount = amountOf(m_ui->txtAmount->text());
        const db::Currency tax = refund::withholdingOf(amount, *rate);
        m_ui->txtWithHoldingTax->setText(tax.toDisplay());
        m_ui->txtPayment->setText((amount - tax).toDisplay());
    } else {
        m_ui->txtPayment->setText(m_ui->txtAmount->text());
        m_ui->txtWithHoldingTax->setText(kZero);
    }
    // Kept for optRefundType_Click, which puts them back when a doctor type is chosen again.
    m_lastPayment = m_ui->txtPayment->text();
    m_lastTax = m_ui->txtWithHoldingTax->text();
    (withhold ? m_ui->txtPayment : m_ui->txtRecipient)->setFocus(Qt::OtherFocusReason);
}

bool frmRefundVoucher::txtAmount_Validate()
{
    const QString text = ModORVA::FormatAmount(m_ui->txtAmount->text(), 1);
    if (ModORVA::IsNumeric(text) && amountOf(text) > db::Currency())
        return true;
    warn(QStringLiteral("Amount is required."));
    // Refilled with what New Refund offered: the excess, or nothing when there is none.
    const db::Currency bill = db::Currency::fromDouble(m_passedBill);
    m_ui->txtAmount->setText(bill < db::Currency() ? (-bill).toDisplay() : kZero);
    return false;
}

bool frmRefundVoucher::txtPayment_Validate()
{
    if (!ModORVA::IsNumeric(ModORVA::FormatAmount(m_ui->txtPayment->text(), 1))) {
        warn(QStringLiteral("Payment is invalid."));
        return false;
    }
    // The two parts may add up to less than the amount but not to more: against 1,000.00, a
    // payment of 900.00 with a tax of 100.00 passes, while 950.00 with the same tax does not.
    if (amountOf(m_ui->txtAmount->text())
        >= amountOf(m_ui->txtPayment->text()) + amountOf(m_ui->txtWithHoldingTax->text()))
        return true;
    warn(QString::fromLatin1(kTotalTooBig));
    m_ui->txtPayment->setText(m_ui->txtAmount->text());
    return false;
}

bool frmRefundVoucher::txtWithHoldingTax_Validate()
{
    if (!ModORVA::IsNumeric(ModORVA::FormatAmount(m_ui->txtWithHoldingTax->text(), 1))) {
        warn(QStringLiteral("WithHolding tax is invalid."));
        return false;
    }
    const db::Currency tax = amountOf(m_ui->txtWithHoldingTax->text());
    if (amountOf(m_ui->txtAmount->text()) >= amountOf(m_ui->txtPayment->text()) + tax) {
        // A tax above zero turns letter C into D. Only m_refundType changes; the option button
        // stays as chosen.
        if (tax > db::Currency() && m_refundType == QLatin1String("C"))
            m_refundType = QStringLiteral("D");
        return true;
    }
    warn(QString::fromLatin1(kTotalTooBig));
    m_ui->txtWithHoldingTax->setText(kZero);
    return false;
}

bool frmRefundVoucher::newVoucherAccepted(const refund::Voucher& voucher)
{
    // The box text is tested here because the voucher already holds converted amounts, in which
    // text that was not a number can no longer be told apart.
    for (QLineEdit* box : {m_ui->txtAmount, m_ui->txtPayment, m_ui->txtWithHoldingTax})
        if (!ModORVA::IsNumeric(ModORVA::FormatAmount(box->text(), 1))) {
            warn(box == m_ui->txtAmount    ? QStringLiteral("Amount is required.")
                 : box == m_ui->txtPayment ? QStringLiteral("Payment is invalid.")
                                           : QStringLiteral("WithHolding tax is invalid."));
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    if (voucher.refundAmount <= db::Currency()) {
        warn(QStringLiteral("Amount is required."));
        return false;
    }
    // The signs are tested apart from the sum because a negative part could hide an excess: for an
    // amount of 100, a payment of -50 and a tax of 150 add up to exactly 100 and would pass the
    // sum alone.
    if (voucher.payment < db::Currency() || voucher.withholdingTax < db::Currency()
        || voucher.refundAmount < voucher.payment + voucher.withholdingTax) {
        warn(QString::fromLatin1(kTotalTooBig));
        return false;
    }
    return true;
}

refund::Voucher frmRefundVoucher::voucherOfScreen() const
{
    refund::Voucher v;
    v.voucherNum = m_ui->txtRvNum->text();
    v.idNum = m_idNum;
    v.hospNum = m_hospNum;
    v.refundAmount = amountOf(m_ui->txtAmount->text());
    v.refundType = m_refundType;
    v.doctorCode = m_ui->txtDoctor->text();
    // A new voucher carries the ledger's account; one found carries its own, so that a voucher
    // found from another patient's ledger keeps its payer.
    v.accountNum = m_accountNum;
    v.withholdingTax = amountOf(m_ui->txtWithHoldingTax->text());
    v.recipient = m_ui->txtRecipient->text();
    v.relationship = m_ui->txtRelationship->text();
    v.payment = amountOf(m_ui->txtPayment->text());
    v.description = m_ui->txtSpecification->text();
    return v;
}

void frmRefundVoucher::cmdIssue_Click()
{
    refund::Voucher voucher = voucherOfScreen();
    // A new voucher's boxes are checked again as on leaving them: a click on Save / Print may
    // come without that. A found or issued voucher's amounts are locked as stored.
    if (m_newVoucher && !newVoucherAccepted(voucher))
        return;
    // The tax comes off the amount once, when the voucher is issued: a voucher found holds its
    // amount net of the tax already.
    if (m_newVoucher)
        voucher = refund::voucherOfBoxes(voucher);
    else if (voucher.withholdingTax > db::Currency() && voucher.refundType == QLatin1String("C"))
        voucher.refundType = QStringLiteral("D");
    // The letter may have changed above, and the report below reads it from m_refundType.
    m_refundType = voucher.refundType;
    // The refusal is asked only now, so that it judges the voucher in the form in which it will be
    // stored.
    const QString refused = refund::refusal(voucher, m_newVoucher);
    if (!refused.isEmpty()) {
        warn(refused);
        return;
    }
    const bool saved = m_newVoucher ? issueNew(voucher) : SaveRefundVoucher(voucher);
    const auto reset = [this] { m_ui->txtRvNum->setReadOnly(false); };
    // The report takes its number from the box, which issueNew has filled by this point. The box's
    // reset is handed to the report run, or done at once when nothing was saved.
    if (saved)
        reportkit::runAfterCommit(refund::refundVoucherReport(m_ui->txtRvNum->text(), m_refundType, m_idNum), reset);
    else
        reset();
}

ui::SaveFailure frmRefundVoucher::notSaved()
{
    return {.title = QStringLiteral("Warning"),
            .descriptionInLine = true,
            .after = QString::fromLatin1(refund::kNotSavedSuffix),
            .hourglass = true};
}

// There are two ways to fail: save returns false when the work fails, and a save that passes may
// still leave the number empty because the counter is missing. In both cases m_newVoucher stays
// true, so a later click tries to issue again.
bool frmRefundVoucher::issueNew(refund::Voucher& voucher)
{
    db::Connection connection = ModORVA::LoginConnection();
    std::optional<QString> number;
    if (!save(
            connection,
            [&] { number = refund::IssueRefundVoucher(connection, voucher, ModORVA::CurrentEmployeeCode()); },
            notSaved()))
        return false;
    if (!number) {
        ui::MsgBox(QString::fromLatin1(refund::kCounterMissing), ui::OKOnly | ui::Critical,
                   QStringLiteral("Information"));
        return false;
    }
    m_ui->txtRvNum->setText(*number);
    ui::MsgBox(QString::fromLatin1(refund::kSaved), ui::OKOnly | ui::Information, QStringLiteral("Information"));
    // From here another click on Issue saves this record again instead of taking a second number.
    m_newVoucher = false;
    lockAfterSave(voucher);
    return true;
}

void frmRefundVoucher::lockAfterSave(const refund::Voucher& saved)
{
    // An issued voucher is shown as stored, as one found: its lines are posted, so what comes
    // after is a save of the record again, with the amount already net of the tax.
    m_ui->txtAmount->setText(saved.refundAmount.toDisplay());
    m_ui->fraRefundType->setEnabled(false);
    m_ui->fraDoctor->setEnabled(false);
    setAmountOpen(false);
}

bool frmRefundVoucher::SaveRefundVoucher(const refund::Voucher& voucher)
{
    db::Connection connection = ModORVA::LoginConnection();
    // The refund:: qualifier matters: without it the name would find this method instead of the
    // function that writes the record.
    return save(
        connection, [&] { refund::SaveRefundVoucher(connection, voucher, ModORVA::CurrentEmployeeCode()); },
        notSaved());
}

// Serves the Search button and Enter in the number box. A found voucher brings its own identifiers
// in place of the ledger's; when none is found, Issue is disabled so that nothing can be saved
// from the screen.
void frmRefundVoucher::cmdSearch_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<refund::FoundVoucher> found = refund::findVoucher(connection, m_ui->txtRvNum->text());
    if (!found) {
        ui::MsgBox(QString::fromLatin1(refund::kNotFound), ui::OKOnly | ui::Information, QStringLiteral("Message"));
        m_ui->fraRefundType->setEnabled(true);
        setAmountOpen(true);
        m_ui->cmdIssue->setEnabled(false);
        m_idNum.clear();
        m_accountNum.clear();
        return;
    }
    m_ui->txtRvNum->setText(found->voucherNum);
    m_idNum = found->idNum;
    m_hospNum = found->hospNum;
    m_accountNum = found->accountNum;
    m_ui->txtAmount->setText(found->refundAmount.toDisplay());
    // The refund is shown with its sign turned, as New shows an excess: a voucher of 250.00 reads
    // -250.00.
    m_ui->lblExcess->setText((-found->refundAmount).toDisplay());
    m_refundType = found->refundType;
    const std::optional<refund::RefundType> type = refund::typeOf(found->refundType);
    // An unknown type clears the options and keeps the stored letter. A known one may run
    // optRefundType_Click, which sets the option's own letter, and cmdIssue_Click turns a C with
    // tax into D again. This must precede the doctor, payment and tax boxes below, which that
    // handler resets, and the locking of the doctor frame, which it may enable.
    showType(type ? type->option : -1);
    m_ui->txtDoctor->setText(found->doctorCode);
    m_ui->lblDoctor->setText(found->doctorName);
    m_ui->txtPayment->setText((found->refundAmount - found->withholdingTax).toDisplay());
    m_ui->txtWithHoldingTax->setText(found->withholdingTax.toDisplay());
    m_ui->txtRecipient->setText(found->recipient);
    m_ui->txtRelationship->setText(found->relationship);
    m_ui->fraRefundType->setEnabled(false);
    m_ui->fraDoctor->setEnabled(false);
    setAmountOpen(false);
    m_ui->cmdIssue->setEnabled(true);
    m_newVoucher = false;
}
