/*
 * Prepares the collection letters for one admission: the clerk picks a letter, checks its figures
 * and dates, and the notice is saved, printed and then marked. Picking a letter runs
 * optReminderOption_Click, which sets the layout and m_noticeLevel and lets loadNotice fill the
 * boxes from the saved notice or with starting values. The printing button collects the boxes
 * through notice() and hands the same values to the save and to the report. Doctors' names and
 * fees have a pane of their own, Frame5, which takes turns with the payee and notice frames.
 */
#include "collection/frmReminderLetter.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmReminderLetter.h"

using collection::Letter;
using db::text;

namespace {

const QString kWarning = QStringLiteral("Warning!");

// Groups thousands and keeps two decimals by default, so 1234.5 reads 1,234.50.
QString shown(double amount, const char* pattern = "#,##0.00")
{
    return report::Format(amount, text(pattern));
}

// An unreadable date leaves the box as it was, which after a change of letter can be the date of
// the letter shown before.
void setDate(QDateEdit* box, const QString& date)
{
    const QDate day = db::readDate(date);
    if (day.isValid())
        box->setDate(day);
}

// The clerk's text with every apostrophe a back-quote, as the letters print it.
QString backQuoted(const QString& typed)
{
    QString result = typed;
    return result.replace(QLatin1Char('\''), QLatin1Char('`'));
}

}  // namespace

frmReminderLetter::frmReminderLetter(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmReminderLetter)
{
    setUpForm(this, *m_ui, text("frmReminderLetter"));
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_ui->lblTitle->setFont(titleFont);
    m_ui->lblSTitle->hide();
    m_ui->Frame5->hide();
    ui::installTyping(m_ui->txtSettlement, ui::LetterCase::Keep, ui::Apostrophe::ReplaceWithBackQuote);

    // The number in the button's object name is cast straight to a Letter, so the enum's values
    // and the names optReminderOption_0 to optReminderOption_5 have to stay in step.
    for (int i = 0; i < 6; ++i) {
        auto* option = findChild<QRadioButton*>(text("optReminderOption_%1").arg(i));
        onClick(option, [this, i] { optReminderOption_Click(Letter(i)); });
    }
    for (int i = 0; i < 4; ++i) {
        auto* button = findChild<QPushButton*>(text("cmdOptions_%1").arg(i));
        onClick(button, [this, i] { cmdOptions_Click(i); });
    }
    ui::setCausesValidation(m_ui->cmdOptions_1, false);
    onValidate(m_ui->txtAmount, [this] {
        const std::optional<double> amount = db::readNumber(m_ui->txtAmount->text().trimmed());
        if (!amount) {
            ui::MsgBox(text("Invalid amount entered."), ui::Critical, kWarning);
            return false;
        }
        // Zero raises the question just as a negative amount does. No is the default button and
        // fails the check; Yes goes on to format the amount and renew the total.
        if (*amount <= 0
            && ui::MsgBox(text("Amount entered is less than zero.\nIs this correct?"),
                          ui::YesNo | ui::Question | ui::DefaultButton2, kWarning)
                   == ui::No)
            return false;
        m_ui->txtAmount->setText(shown(*amount, "####,###,##0.00"));
        // The interest is read from its box and counts as 0 if it isn't a number: 1500 with an
        // interest of 75.5 shows 1,575.50.
        showTotal(*amount, db::readNumber(m_ui->txtInterest->text().trimmed()).value_or(0));
        return true;
    });
    onValidate(m_ui->txtInterest, [this] {
        const std::optional<double> interest = db::readNumber(m_ui->txtInterest->text().trimmed());
        if (!interest) {
            ui::MsgBox(text("Invalid amount entered."), ui::Critical, kWarning);
            return false;
        }
        // Unlike the amount, an interest of zero or less passes without a question.
        m_ui->txtInterest->setText(shown(*interest));
        showTotal(db::readNumber(m_ui->txtAmount->text().trimmed()).value_or(0), *interest);
        return true;
    });
    onValidate(m_ui->txtNoticeDate, [this] {
        if (m_ui->txtNoticeDate->date() <= m_ui->txtDueDate->date())
            return true;
        ui::MsgBox(text("Notice Date cannot be greater than Due Date"), ui::Critical, kWarning);
        return false;
    });
    // An address typed as King's Road becomes KING`S ROAD. The settlement text below gets the
    // back-quote too but keeps its letter case.
    for (QLineEdit* box : {m_ui->txtPayeeName, m_ui->txtAddress1, m_ui->txtAddress2})
        onLostFocus(box, [box] { box->setText(backQuoted(box->text()).toUpper()); });
    onLostFocus(m_ui->txtSettlement, [this] { m_ui->txtSettlement->setText(backQuoted(m_ui->txtSettlement->text())); });
}

frmReminderLetter::~frmReminderLetter() = default;

void frmReminderLetter::Form_Load()
{
    const QString& site = ModORVA::gClientName;
    // The sites differ in the letters offered: NUVRA loses options 1 and 2 and has option 4 shown,
    // KQW loses option 5, and others keep the choice of the form design.
    if (site == text("NUVRA")) {
        m_ui->optReminderOption_1->hide();
        m_ui->optReminderOption_2->hide();
        m_ui->optReminderOption_4->show();
    } else if (site == text("KQW")) {
        m_ui->optReminderOption_5->hide();
    }
    m_ui->lblPatientName->setText(m_patientName);
    m_ui->lblAdmissionNum->setText(m_admission.number);
    m_ui->lblConfinement->setText(m_confinementDate);
    m_ui->txtPayeeName->setText(m_patientName);
    m_ui->txtAddress1->setText(m_address1);
    m_ui->txtAddress2->setText(m_address2);
    m_ui->txtAmount->setText(db::numberText(m_hospitalBill));
    // Boxes 0 to 4 are the doctors' names and 5 to 9 their fees. Tag carries the doctor's code
    // behind the name, so text and Tag are emptied together.
    for (int i = 0; i < 10; ++i) {
        auto* box = findChild<QLineEdit*>(text("txtFileValue_%1").arg(i));
        box->clear();
        box->setProperty("Tag", QString());
    }
    m_ui->cmdOptions_3->setEnabled(false);
    db::Connection connection = ModORVA::LoginConnection();
    // setChecked emits no clicked signal, so the handler is called directly. With no start letter
    // m_noticeLevel stays empty, and printing is refused until a letter is picked.
    if (const std::optional<Letter> start = collection::StartLetter(connection, m_admission.number)) {
        findChild<QRadioButton*>(text("optReminderOption_%1").arg(int(*start)))->setChecked(true);
        optReminderOption_Click(*start);
    }
}

void frmReminderLetter::Form_FirstActivate()
{
    m_ui->txtPayeeName->setFocus();
}

// Gives no value while none of the buttons is checked; cmdOptions_Click passes that on to the
// report and skips the marking.
std::optional<Letter> frmReminderLetter::chosenLetter() const
{
    for (Letter letter : {Letter::First, Letter::Second, Letter::Third, Letter::Final, Letter::Reminder}) {
        if (findChild<QRadioButton*>(text("optReminderOption_%1").arg(int(letter)))->isChecked())
            return letter;
    }
    if (m_ui->optReminderOption_3->isChecked())
        return Letter::Demand;
    return std::nullopt;
}

// m_noticeLevel must be set before loadNotice, which looks up the saved notice by it. Button 3,
// which opens the doctors' pane, ends up enabled only if the letter's kind asks for doctors.
void frmReminderLetter::optReminderOption_Click(Letter letter)
{
    const collection::LetterKind& kind = collection::letterKind(letter);
    m_ui->cmdOptions_3->setEnabled(false);
    applyNoticeLayout(text(kind.layoutKey));
    m_noticeLevel = text(kind.level);
    m_ui->cmdOptions_3->setEnabled(kind.doctors);
    loadNotice(letter);
}

// Brief layouts show the settlement text, full ones the interest, the totals and their dates; the
// key's letter case doesn't matter. With any other key the previous layout stays.
void frmReminderLetter::applyNoticeLayout(const QString& key)
{
    const QString upper = key.toUpper();
    const bool brief = upper == text("FIRST") || upper == text("DEMAND") || upper == text("REMINDER");
    const bool full = upper == text("SECOND") || upper == text("THIRD");
    if (!brief && !full)
        return;
    m_ui->lblSettlement->setVisible(brief);
    m_ui->txtSettlement->setVisible(brief);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->lblAccountAsOf, m_ui->txtAccountAsOf, m_ui->lblInterest, m_ui->txtInterest, m_ui->lblTotalAmountAsof,
             m_ui->txtTotalAmountAsof, m_ui->lblTotalAmount, m_ui->txtTotalAmount, m_ui->lblInterestFrom,
             m_ui->txtInterestFrom, m_ui->lblInterestTo, m_ui->txtInterestTo})
        w->setVisible(full);
    adjustSize();
}

void frmReminderLetter::loadNotice(Letter letter)
{
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<collection::StoredNotice> stored = collection::LoadNotice(connection, m_admission.number,
                                                                                  m_noticeLevel);
    // The final letter is handled as a third one, with the same saved fields and the same list of
    // doctors.
    const bool third = letter == Letter::Third || letter == Letter::Final;
    // A notice not saved before takes its dates from gCurDate, or from the computer's clock if
    // that can't be read. Payee, address and amount keep what the boxes hold, and with zero
    // interest the total equals the amount.
    if (!stored) {
        const QDate today = db::readDate(ModORVA::gCurDate);
        for (QDateEdit* box : {m_ui->txtNoticeDate, m_ui->txtDueDate, m_ui->txtAccountAsOf, m_ui->txtInterestFrom,
                               m_ui->txtInterestTo, m_ui->txtTotalAmountAsof})
            box->setDate(today.isValid() ? today : QDate::currentDate());
        m_ui->txtSettlement->clear();
        m_ui->txtInterest->setText(text("0.00"));
        m_ui->txtTotalAmount->setText(shown(ModORVA::ToCurrency(m_ui->txtAmount->text()).toDouble()));
        if (third) {
            for (int i = 0; i < 10; ++i)
                findChild<QLineEdit*>(text("txtFileValue_%1").arg(i))->clear();
            loadDoctorFees();
        }
        return;
    }
    const collection::StoredNotice& n = *stored;
    const bool demand = letter == Letter::Demand;
    const bool second = letter == Letter::Second;
    m_ui->txtPayeeName->setText(demand ? n.addressee : n.payee);
    m_ui->txtAddress1->setText(n.address1);
    m_ui->txtAddress2->setText(n.address2);
    // The second letter reads its amount from the outstanding balance, the third and final from
    // the hospital bill, the others from the amount due. A demand letter brings none over, so the
    // box keeps its present amount.
    if (!demand)
        m_ui->txtAmount->setText(second ? n.outstanding : third ? n.hospitalBill : n.amountDue);
    setDate(m_ui->txtDueDate, n.dueDate);
    setDate(m_ui->txtNoticeDate, n.noticeDate);
    if (!second && !third)
        m_ui->txtSettlement->setText(n.settlement);
    if (second || third) {
        m_ui->txtInterest->setText(n.interest);
        setDate(m_ui->txtInterestFrom, second ? n.startDate : n.interestStart);
        setDate(m_ui->txtInterestTo, second ? n.endDate : n.interestEnd);
        m_ui->txtTotalAmount->setText(second ? n.totalOutstanding : n.totalDue);
        setDate(m_ui->txtTotalAmountAsof, second ? n.totalOutstandingAsOf : n.totalDueAsOf);
    }
    if (second)
        setDate(m_ui->txtAccountAsOf, n.outstandingAsOf);
    if (third) {
        // Name i belongs with fee i + 5: doctor 2 sits in boxes 2 and 7. The code stays unseen in
        // the name box's Tag, where notice() picks it up again.
        for (int i = 0; i < 5; ++i) {
            auto* name = findChild<QLineEdit*>(text("txtFileValue_%1").arg(i));
            name->setText(n.doctorNames[i]);
            name->setProperty("Tag", n.doctorCodes[i]);
            findChild<QLineEdit*>(text("txtFileValue_%1").arg(i + 5))->setText(n.doctorFees[i]);
        }
    }
    // Only the label changes to the ID number; saving and marking still go by m_admission.number.
    if (demand)
        m_ui->lblAdmissionNum->setText(n.idNum.toUpper());
}

// Each doctor takes two boxes, k and k + 5, so the ten boxes have room for five.
void frmReminderLetter::loadDoctorFees()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QList<collection::DoctorFee> fees = collection::LoadDoctorFees(connection, m_admission.number);
    for (int k = 0; k < fees.size(); ++k) {
        auto* name = findChild<QLineEdit*>(text("txtFileValue_%1").arg(k));
        name->setProperty("Tag", fees[k].code);
        name->setText(fees[k].name);
        findChild<QLineEdit*>(text("txtFileValue_%1").arg(k + 5))->setText(fees[k].amount);
    }
}

// notice() reads the total back from this box, so it must be refreshed whenever the amount or the
// interest changes.
void frmReminderLetter::showTotal(double amount, double interest)
{
    m_ui->txtTotalAmount->setText(shown(amount + interest));
}

// Boxes hidden by the current layout are read too, so a brief letter carries the dates and
// interest last left in them. The level comes from m_noticeLevel, not from the radio buttons.
collection::Notice frmReminderLetter::notice() const
{
    collection::Notice n;
    n.level = m_noticeLevel;
    n.admission = m_admission.number;
    n.patientName = m_patientName;
    n.confinement = m_ui->lblConfinement->text();
    n.address1 = m_ui->txtAddress1->text();
    n.address2 = m_ui->txtAddress2->text();
    n.payee = m_ui->txtPayeeName->text();
    n.settlement = m_ui->txtSettlement->text();
    n.dueDate = db::dateText(m_ui->txtDueDate->date());
    n.noticeDate = db::dateText(m_ui->txtNoticeDate->date());
    n.accountAsOf = db::dateText(m_ui->txtAccountAsOf->date());
    n.totalAsOf = db::dateText(m_ui->txtTotalAmountAsof->date());
    n.interestFrom = db::dateText(m_ui->txtInterestFrom->date());
    n.interestTo = db::dateText(m_ui->txtInterestTo->date());
    n.amount = m_ui->txtAmount->text();
    n.interest = m_ui->txtInterest->text();
    n.total = m_ui->txtTotalAmount->text();
    for (int i = 0; i < 5; ++i) {
        const auto* name = findChild<QLineEdit*>(text("txtFileValue_%1").arg(i));
        n.doctorNames[i] = name->text();
        n.doctorCodes[i] = name->property("Tag").toString();
        n.doctorAmounts[i] = findChild<QLineEdit*>(text("txtFileValue_%1").arg(i + 5))->text();
    }
    return n;
}

void frmReminderLetter::cmdOptions_Click(int index)
{
    switch (index) {
    case 0: {
        if (m_noticeLevel.isEmpty()) {
            ui::MsgBox(text("Please choose the letter to print first."), ui::Information, text("Notification"));
            return;
        }
        // An amount filled in by Form_Load or loadNotice may not have gone through the box's own
        // check, so it is tested here before it is saved.
        if (!db::IsNumeric(m_ui->txtAmount->text().trimmed())) {
            ui::MsgBox(text("Amount due should be of numeric value."), ui::OKOnly, text("Notification"));
            m_ui->txtAmount->setFocus();
            return;
        }
        // One snapshot serves both the save and the letter, so the paper matches the record.
        const collection::Notice entry = notice();
        const QString user = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : QString();
        db::Connection connection = ModORVA::LoginConnection();
        if (!save(connection, [&] { collection::SaveNotice(connection, entry, user); }))
            return;
        ui::MsgBox(text("Collection Notice is successfully saved."), ui::Information, text("Message"));
        const std::optional<Letter> letter = chosenLetter();
        const QString userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
        // The marking comes after the printing: if the report throws, the reminder isn't marked.
        reportkit::run(collection::letterRequest(letter, entry, userName));
        if (letter)
            save(connection, [&] { collection::MarkReminder(connection, m_admission.number, *letter); });
        break;
    }
    case 1:
        close();
        break;
    case 2:
        m_ui->Frame5->hide();
        m_ui->fraPayee->show();
        m_ui->fraNotice->show();
        m_ui->cmdOptions_3->setEnabled(true);
        break;
    case 3:
        // The button is off while the doctors' pane is open. Case 2 turns it on again when it
        // brings back the payee and notice frames, and the values typed in the pane stay in their
        // boxes for notice().
        m_ui->cmdOptions_3->setEnabled(false);
        m_ui->fraPayee->hide();
        m_ui->fraNotice->hide();
        m_ui->Frame5->show();
        m_ui->txtFileValue_0->setFocus();
        break;
    default:
        break;
    }
}
