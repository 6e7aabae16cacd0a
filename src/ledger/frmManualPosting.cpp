/*
 * Posts an account by hand for an admission, an out-patient visit or a new visit. Form_Load fills
 * the boxes from the shared ModORVA records and closes those the clerk may not change; the field
 * checks then guard the dates while he types. On saving, ValidatePostingEntry settles the number
 * in m_postingNumber, and SavePostingEntry gathers the boxes under that number and writes them.
 * m_admissionNumber keeps the number the window was opened with, which for a new visit is the
 * kNewAdmission mark.
 */
#include "ledger/frmManualPosting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "patients/modpatients.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "ui_frmManualPosting.h"

namespace {

const QString kWarning = QStringLiteral("Warning");

void warn(const QString& text)
{
    ui::MsgBox(text, ui::OKOnly | ui::Critical, kWarning);
}

QString amountShown(const QString& value)
{
    return ModORVA::FormatAmount(value, 1);
}

}  // namespace

frmManualPosting::frmManualPosting(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(std::make_unique<Ui::frmManualPosting>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmManualPosting"));

    CodeLookupField::Options account;
    account.forcedListsAll = false;
    account.notFoundMessage = QString::fromLatin1(posting::kAccountCodeDoesNotExist);
    // A hospital number is the patient's own account, taken without a company search once the
    // master file knows it.
    account.takenAsIs = posting::isKnownPersonalAccount;
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);

    // The entry lengths bind what is typed only: a longer text loaded from the admission is
    // shown and saved whole.
    const std::pair<QLineEdit*, int> lengths[] = {{m_ui->txtGuarantor_0, 50},
                                                  {m_ui->txtGuarantor_1, 50},
                                                  {m_ui->txtGuarantor_3, 50},
                                                  {m_ui->txtGuarantor_2, 15},
                                                  {m_ui->txtGuarantor_4, 15}};
    // A validator is used because QLineEdit::setMaxLength would also cut text set by the program,
    // while setText is not held back by a validator. The dot is made to match line breaks so that
    // they count towards the length like other characters.
    for (const auto& [guarantor, length] : lengths)
        guarantor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^.{0,%1}$").arg(length), QRegularExpression::DotMatchesEverythingOption),
            guarantor));
    // textChanged also fires when the program writes a new text, not just when the clerk types, so
    // filling these boxes in ApplyCreditLimitRule recomputes the limit too.
    for (QLineEdit* part : {m_ui->txtCheck, m_ui->txtCard, m_ui->txtLOA})
        on(part, &QLineEdit::textChanged, [this] { RecomputeCreditLimit(); });
    onValidate(m_ui->txtDcrDate, [this] { return txtDcrDate_Validate(); });
    onValidate(m_ui->txtDueDate, [this] { return txtDueDate_Validate(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmManualPosting::~frmManualPosting() = default;

// Needs the admission and hospital numbers set beforehand. A new visit has no stored admission to
// read, so that step is skipped for it. LoadPostingPatient comes after the admission and shows the
// master record over what the admission supplied. The enabling at the end depends on what the
// boxes hold by then, so it has to stay last.
void frmManualPosting::Form_Load()
{
    ui::HourGlass hourglass;
    m_ui->txtHospNum->setText(m_hospNum);
    m_ui->txtIDNum->setText(m_admissionNumber);
    m_shownAdmission = m_admissionNumber;
    if (m_admissionNumber != QLatin1String(posting::kNewAdmission))
        showAdmissionOrVisit([this] { LoadPostingAdmission(); }, [this] { LoadPostingOutPatient(); });
    LoadPostingPatient();
    ApplyCreditLimitRule();

    for (QWidget* box : std::initializer_list<QWidget*>{
             m_ui->txtAddress_0, m_ui->txtAddress_1, m_ui->txtAddress_2, m_ui->txtAddress_3, m_ui->cmdBuild_0,
             m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2, m_ui->txtHospNum, m_ui->txtIDNum,
             m_ui->txtRoom, m_ui->txtAdmDate, m_ui->txtBillingDate})
        box->setEnabled(false);
    // A guarantor detail already on the admission is closed to change; only the blank ones can be
    // filled in. txtGuarantor_4 is left out of the list, so its content does not close it.
    for (QLineEdit* guarantor :
         {m_ui->txtGuarantor_0, m_ui->txtGuarantor_1, m_ui->txtGuarantor_2, m_ui->txtGuarantor_3})
        guarantor->setEnabled(guarantor->text().trimmed().isEmpty());
    // A discharge date can be entered only where none is recorded yet.
    m_ui->txtDcrDate->setEnabled(posting::isBlankDate(m_ui->txtDcrDate->text()));
}

// Puts the cursor in the first guarantor box still open after Form_Load, and in the account code
// when all five are closed.
void frmManualPosting::Form_FirstActivate()
{
    for (QLineEdit* box : {m_ui->txtGuarantor_0, m_ui->txtGuarantor_1, m_ui->txtGuarantor_2, m_ui->txtGuarantor_3,
                           m_ui->txtGuarantor_4}) {
        if (box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

// Fills the three dates and works out the due date from them. The discharge box must be written
// before the due date is worked out, because initialDueDate gets the discharge date from that box,
// beside the due date stored for the admission. With no due date from either, the empty mask is
// shown.
void frmManualPosting::ShowDates(const QDateTime& admission, const QDateTime& discharge, const QDateTime& billing)
{
    const QString blank = QString::fromLatin1(patients::kEmptyDateMask);
    m_ui->txtBillingDate->setText(patients::maskedDateText(billing, blank));
    m_ui->txtAdmDate->setText(patients::maskedDateText(admission, posting::dateText(patients::serverToday())));
    m_ui->txtDcrDate->setText(patients::maskedDateText(discharge, blank));

    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<QDate> due = posting::initialDueDate(posting::loadDueDate(connection, m_admissionNumber),
                                                             posting::dateOf(m_ui->txtDcrDate->text()));
    m_ui->txtDueDate->setText(due ? posting::dateText(*due) : blank);
}

// Reads the confinement in the shared gAdmission. The age taken here stands only when there is no
// hospital number; otherwise LoadPostingPatient replaces it with the master record's.
void frmManualPosting::LoadPostingAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    m_age = QString::number(admission.Age());
    m_ui->txtAccount_0->setText(admission.Account().AccountNumber());
    m_ui->txtAccount_1->setText(admission.Account().Company());
    const Ostrine::clsGuarantor& guarantor = admission.Guarantor();
    m_ui->txtGuarantor_0->setText(guarantor.GuarantorName().trimmed());
    m_ui->txtGuarantor_1->setText(guarantor.GuarantorAddress().trimmed());
    m_ui->txtGuarantor_2->setText(guarantor.GuarantorTelNumber().trimmed());
    m_ui->txtGuarantor_3->setText(guarantor.GuarantorEmployer().trimmed());
    ShowDates(admission.AdmissionDate(), admission.DischargeDate(), admission.BillingDate());
    m_ui->txtRoom->setText(admission.Room().RoomId());
    showPatient(patientBoxes(), admission.Patient(), true);
}

// The counterpart for a visit, read from the shared out-patient object. It sets no age, so m_age
// comes from LoadPostingPatient.
void frmManualPosting::LoadPostingOutPatient()
{
    const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
    m_ui->txtAccount_0->setText(visit.Account().AccountNumber());
    m_ui->txtAccount_1->setText(visit.Account().Company());
    ShowDates(visit.AdmissionDate(), visit.DischargeDate(), visit.BillingDate());

    showGuarantor(
        {m_ui->txtGuarantor_0, m_ui->txtGuarantor_1, m_ui->txtGuarantor_2, m_ui->txtGuarantor_3, m_ui->txtGuarantor_4});
}

EntryWindow::PatientBoxes frmManualPosting::patientBoxes() const
{
    // The order follows the fields of PatientBoxes and not the box numbers, which is why
    // txtAddress_3 stands before txtAddress_2. Sorting them by number would put two address parts
    // into each other's boxes.
    return {m_ui->txtHospNum,   m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2,
            m_ui->txtAddress_0, m_ui->txtAddress_1,     m_ui->txtAddress_3,     m_ui->txtAddress_2};
}

// Shows the patient's master record. Without a hospital number the age found by
// LoadPostingAdmission is kept, since there is no patient to take one from.
void frmManualPosting::LoadPostingPatient()
{
    Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
    patient.LoadPatient(m_hospNum);
    if (!m_hospNum.isEmpty())
        m_age = QString::number(patient.Age());
    showPatient(patientBoxes(), patient, true);
}

// Shows the credit limit in one of three ways. With no stored row the limit and its parts start at
// 0.00. A confinement shows the parts and locks the limit, which then follows from them. A visit
// has a single limit and no parts, so the part boxes and their labels are hidden.
void frmManualPosting::ApplyCreditLimitRule()
{
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<posting::CreditLimitRow> row = posting::loadCreditLimit(connection, m_admissionNumber);
    if (!row) {
        for (QLineEdit* box : {m_ui->txtCreditLimit, m_ui->txtCheck, m_ui->txtCard, m_ui->txtLOA})
            box->setText(QStringLiteral("0.00"));
        return;
    }
    if (components::isConfinement(m_admissionNumber)) {
        // The parts written next raise textChanged, so RecomputeCreditLimit replaces this figure
        // with the one the parts give. The stored line remains only if none of the three texts
        // changes.
        m_ui->txtCreditLimit->setText(amountShown(row->creditLine));
        m_ui->txtCheck->setText(amountShown(row->check));
        m_ui->txtCard->setText(amountShown(row->card));
        m_ui->txtLOA->setText(amountShown(row->loa));
        m_ui->txtCreditLimit->setReadOnly(true);
        return;
    }
    // The parts are not written on this path, so no recomputation touches the limit and it stays
    // as stored.
    m_ui->txtCreditLimit->setText(row->creditLine);
    for (QWidget* part :
         std::initializer_list<QWidget*>{m_ui->txtCheck, m_ui->txtCard, m_ui->txtLOA, m_ui->lblCreditLimit_1,
                                         m_ui->lblCreditLimit_2, m_ui->lblCreditLimit_3})
        part->setVisible(false);
}

// Runs at each change of the check, card or LOA box, so the limit shown and later saved keeps step
// with its parts.
void frmManualPosting::RecomputeCreditLimit()
{
    m_ui->txtCreditLimit->setText(
        posting::creditLimitOfParts(m_ui->txtCheck->text(), m_ui->txtCard->text(), m_ui->txtLOA->text()));
}

// Shows each refusal in its own message, so the clerk learns of all of them in one pass, and then
// holds the field.
bool frmManualPosting::txtDcrDate_Validate()
{
    const QStringList refusals = posting::dischargeDateRefusals(m_ui->txtDcrDate->text(), m_ui->txtAdmDate->text(),
                                                                patients::serverToday());
    for (const QString& refusal : refusals)
        warn(refusal);
    if (!refusals.isEmpty())
        return false;
    const QString discharge = posting::dateText(posting::dateOf(m_ui->txtDcrDate->text()));
    // An accepted discharge date is also taken as the admission and billing date, whose boxes are
    // closed to typing. Entering 05/10/2024 puts that day in all three, and SavePostingEntry
    // stores them from there.
    m_ui->txtAdmDate->setText(discharge);
    m_ui->txtBillingDate->setText(discharge);
    return true;
}

bool frmManualPosting::txtDueDate_Validate()
{
    if (posting::dateOf(m_ui->txtDueDate->text()).isValid())
        return true;
    warn(QString::fromLatin1(posting::kInvalidDate));
    return false;
}

// Tests both dates before giving up, so two messages can follow each other. The due date is
// required, while a blank discharge date passes. On success m_postingNumber holds the number to
// save under, which SavePostingEntry relies on.
bool frmManualPosting::ValidatePostingEntry()
{
    bool valid = true;
    if (!posting::dateOf(m_ui->txtDueDate->text()).isValid()) {
        warn(QStringLiteral("Please enter a valid Due date!"));
        valid = false;
    }
    if (!posting::isBlankDate(m_ui->txtDcrDate->text()) && !posting::dateOf(m_ui->txtDcrDate->text()).isValid()) {
        warn(QStringLiteral("Please enter a valid Discharge date!"));
        valid = false;
    }
    if (!valid)
        return false;
    // A new visit's number is drawn last, so that a refused save leaves the series without a gap.
    if (m_admissionNumber == QLatin1String(posting::kNewAdmission))
        return AssignNewOPDNumber();
    m_postingNumber = m_admissionNumber;
    return true;
}

// An empty number means none was drawn, and the save stops. m_admissionNumber keeps its new-visit
// mark, so another save attempt comes here again for a fresh number.
bool frmManualPosting::AssignNewOPDNumber()
{
    m_postingNumber = ModAR::GetNewOPDID();
    return !m_postingNumber.isEmpty();
}

bool frmManualPosting::SavePostingEntry()
{
    ui::HourGlass hourglass;
    // Reads the box into a date and writes it out again, so the save gets the date form of
    // posting::dateText and not the raw mask text.
    auto dateOfBox = [](const QLineEdit* box) { return posting::dateText(posting::dateOf(box->text())); };
    posting::ManualPosting entry;
    entry.hospNum = m_ui->txtHospNum->text();
    // Taken from m_postingNumber because txtIDNum still shows the new-visit mark when the number
    // has just been drawn.
    entry.admissionNumber = m_postingNumber;
    entry.dischargeDate = dateOfBox(m_ui->txtDcrDate);
    entry.billingDate = dateOfBox(m_ui->txtBillingDate);
    entry.accountCode = m_ui->txtAccount_0->text();
    entry.dueDate = dateOfBox(m_ui->txtDueDate);
    entry.guarantorName = m_ui->txtGuarantor_0->text();
    entry.guarantorAddress = m_ui->txtGuarantor_1->text();
    entry.guarantorTelNum = m_ui->txtGuarantor_2->text();
    entry.guarantorEmployer = m_ui->txtGuarantor_3->text();
    entry.employerAddress = m_ui->txtGuarantor_4->text();
    entry.userId = ModORVA::CurrentEmployeeCode();
    entry.admissionDate = dateOfBox(m_ui->txtAdmDate);
    entry.age = m_age;
    // The limit and its parts are passed on as shown, also for a visit, where the part boxes are
    // hidden and hold what they held at the start.
    entry.creditLimit = m_ui->txtCreditLimit->text();
    entry.card = m_ui->txtCard->text();
    entry.check = m_ui->txtCheck->text();
    entry.loa = m_ui->txtLOA->text();
    db::Connection connection = ModORVA::LoginConnection();
    return save(connection, [&] { posting::SaveManualPosting(connection, entry); });
}

// Index 1 asks before leaving; index 0 saves. The check has to stand left of the save, since it
// sets the number and its false result keeps the save from running. After a failure in either, the
// window stays open with the entries in place.
void frmManualPosting::optOptions_Click(int index)
{
    if (index == 1) {
        cancelWithQuestion();
        return;
    }
    if (!ValidatePostingEntry() || !SavePostingEntry())
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
