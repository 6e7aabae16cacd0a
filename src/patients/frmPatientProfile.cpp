/*
 * Lets a clerk view, enter and store one patient's master data. Data passes through a patient
 * record shared with the rest of the program: loading fills that record and copies it into the
 * boxes, while saving gathers the boxes into a ProfileEntry and writes it through the same record.
 * The hospital number must be set before Form_Load, which uses it to choose between loading a
 * patient and starting an empty record. A pick in the master search can later switch the window to
 * another patient or back to a new one. m_recordHoldsPatient carries that state to the save, which
 * empties the record first when the flag is false.
 */
#include "patients/frmPatientProfile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "patients/patientform.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "ui_frmPatientProfile.h"

namespace {

// The focus moves only after the message box has closed, so the clerk lands in the box that needs
// attention. When several warnings follow one another, the last one decides where the focus stays.
void showWarning(const QString& text, QWidget* focus)
{
    ui::MsgBox(text, ui::OKOnly | ui::Information, QStringLiteral("Warning"));
    focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

frmPatientProfile::frmPatientProfile(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmPatientProfile>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmPatientProfile"));
    // Names only read here, some longer than their boxes: cut with an ellipsis, whole in the tooltip.
    ui::elideWhenCut(m_ui->txtAccount_1);

    m_ui->cboCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                                    QStringLiteral("Widow"), QStringLiteral("Separated"), QStringLiteral("Divorced")});
    // Index 1 is "Single" in the list above, so a new patient starts with that status. Reordering
    // the list would change this default.
    m_ui->cboCivilStatus->setCurrentIndex(1);

    // The two numbers stand out in the information colour; every other box is white.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // This is a copy of the box's palette, so the change takes effect only through the
        // setPalette call below.
        QPalette colours = box->palette();
        const bool number = box == m_ui->txtHospNum || box == m_ui->txtLinkNum;
        colours.setColor(QPalette::Base, number ? palette().color(QPalette::ToolTipBase) : QColor(Qt::white));
        box->setPalette(colours);
    }

    onValidate(m_ui->txtHospNum, [this] { return txtHospNum_Validate(); });
    onValidate(m_ui->txtBirthDate, [this] { return txtBirthDate_Validate(); });

    // A code not found in the code search's list (its list cancelled) keeps what the boxes show.
    CodeLookupField::Options listing;
    listing.clearOnNotFound = false;
    m_zipCode = new CodeLookupField(this, m_ui->txtZipCode, m_ui->txtAddress_3, m_ui->cmdBuild_0,
                                    patients::addressByZipCode, listing);
    m_religion = new CodeLookupField(this, m_ui->txtReligion_0, m_ui->txtReligion_1, m_ui->cmdBuild_1,
                                     patients::religionByCode, listing);
    // The description box is validated through the same look-up object as the code box, so both
    // stay under one set of rules.
    onValidate(m_ui->txtReligion_1, [this] { return m_religion->lookUp(); });

    // A patient's own account is his hospital number, taken as typed.
    CodeLookupField::Options account;
    account.forcedListsAll = false;
    account.notFoundMessage = QString::fromLatin1(patients::kAccountCodeDoesNotExist);
    account.takenAsIs = patients::isOwnAccountCode;
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);
    onValidate(m_ui->txtAccount_1, [this] { return m_account->lookUp(); });

    // The nationality is looked up at every keystroke: it takes a code typed in full, silently,
    // and never throws a list at the clerk while he is still typing (the "..." button opens the
    // list).
    CodeLookupField::Options nationality;
    nationality.trigger = CodeLookupField::Trigger::Change;
    nationality.clearOnNotFound = false;
    // No button is passed here because cmdBuild_3 has its own handler, which runs the search in
    // the other mode.
    m_nationality = new CodeLookupField(
        this, m_ui->txtNationality_0, m_ui->txtNationality_1, nullptr,
        [](const QString& text) {
            Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
            return withSearchMode(search, false, [&] { return patients::nationalityByCode(text); });
        },
        nationality);
    // textChanged also fires when code sets the text, unlike textEdited, so filling this box from
    // a record runs the look-up as well as typing does.
    on(m_ui->txtNationality_1, &QLineEdit::textChanged, [this] { m_nationality->lookUp(); });

    onClick(m_ui->cmdBuild_3, [this] { cmdNationality_Click(); });
    onClick(m_ui->cmdBuild_4, [this] { cmdMasterSearch_Click(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares that type.
frmPatientProfile::~frmPatientProfile() = default;

// Returns a reference to the record inside the global admission, not a copy. Whatever is written
// to it outlives this window, so a new patient must start by emptying it.
Ostrine::clsPatient& frmPatientProfile::record() const
{
    return ModORVA::gAdmission->Patient();
}

void frmPatientProfile::Form_Load()
{
    ui::HourGlass hourglass;
    if (!m_hospNum.isEmpty()) {
        // A failed load leaves the flag false and the number box enabled, so the window goes on as
        // for a new patient. The record is not emptied on this path; SavePatientProfile does that
        // before it stores anything.
        m_recordHoldsPatient = loadPatient();
        m_ui->txtHospNum->setEnabled(!m_recordHoldsPatient);
    } else {
        m_ui->txtHospNum->setEnabled(true);
        // A new patient: nothing of a patient loaded earlier may be stored under his number.
        patients::startNewPatientRecord(record());
    }
    db::Connection connection = ModORVA::LoginConnection();
    m_ui->txtLinkNum->setText(patients::readLinkNumber(connection, m_hospNum));
}

void frmPatientProfile::Form_FirstActivate()
{
    // A disabled box cannot take the focus, so with a loaded patient, whose number is locked, the
    // cursor starts in the link number instead.
    QLineEdit* first = m_ui->txtHospNum->isEnabled() ? m_ui->txtHospNum : m_ui->txtLinkNum;
    first->setFocus(Qt::OtherFocusReason);
}

// The component reads the patient into the shared record first, and the boxes are filled from
// there. On failure the boxes are not touched, and the caller must keep the result in
// m_recordHoldsPatient.
bool frmPatientProfile::loadPatient()
{
    Ostrine::clsPatient& patient = record();
    if (!patient.LoadPatient(m_hospNum))
        return false;
    showRecord(patient);
    return true;
}

void frmPatientProfile::showRecord(const Ostrine::clsPatient& patient)
{
    const patients::PatientBoxes boxes = patients::patientBoxesOf(*m_ui);
    const patients::RecordBoxes record = patients::recordBoxesOf(*m_ui);
    patients::showName(boxes, patient);
    patients::showBirth(record, patient);
    patients::showAddress(boxes, patient);
    patients::showParticulars(record, patient);
    m_ui->txtSpouseName->setText(patient.Spouse().SpouseName().trimmed());
    m_ui->txtFathersName->setText(patient.Father().FatherName().trimmed());
    m_ui->txtMothersName->setText(patient.Mother().MotherName().trimmed());
}

// m_hospNum must already hold the picked number, since both the load and the link number are read
// by it. The name boxes are locked here and opened again when the master search returns an empty
// number.
void frmPatientProfile::ShowPickedPatient()
{
    m_recordHoldsPatient = loadPatient();
    db::Connection connection = ModORVA::LoginConnection();
    m_ui->txtLinkNum->setText(patients::readLinkNumber(connection, m_hospNum));
    m_ui->txtPatientName_0->setEnabled(false);
    m_ui->txtPatientName_1->setEnabled(false);
    m_ui->txtPatientName_2->setEnabled(false);
    ui::showBeginnings(this);
}

// ---- look-ups -------------------------------------------------------------------------------

bool frmPatientProfile::txtHospNum_Validate()
{
    // Validation passes only for a number not yet in use. A number already taken is refused
    // whichever button is pressed; Cancel merely clears the box as well. A database error also
    // refuses the entry, because the number could not be checked.
    bool exists = false;
    try {
        db::Connection connection = ModORVA::LoginConnection();
        exists = patients::hospitalNumberExists(connection, m_ui->txtHospNum->text().trimmed());
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error"));
        return false;
    }
    if (!exists)
        return true;
    if (ui::MsgBox(QStringLiteral("Hospital Number already exist in the masterfile.\nPlease type another Hosp. Number"),
                   ui::OKCancel | ui::Information, QStringLiteral("Warning"))
        == ui::Cancel)
        m_ui->txtHospNum->clear();
    return false;
}

bool frmPatientProfile::txtBirthDate_Validate()
{
    const QDate birthDate = ModAR::ToDate(m_ui->txtBirthDate->text());
    // This test must come before the comparison: an invalid QDate sorts before valid ones, so it
    // would pass as "not later than today".
    if (!birthDate.isValid()) {
        ui::MsgBox(QStringLiteral("Invalid Date!"), ui::OKOnly | ui::Critical, QStringLiteral("Warning"));
        return false;
    }
    // Only a strictly later date is refused, so a child born today can be entered: if today is 10
    // March, 10 March passes and 11 March does not.
    if (birthDate > patients::serverToday()) {
        ui::MsgBox(QStringLiteral("The date of birth cannot be later than today!"), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning"));
        return false;
    }
    return true;
}

void frmPatientProfile::cmdNationality_Click()
{
    // The nationality list itself: the box's own look-up only takes codes typed in full.
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    // The empty code together with the mode set to true asks for the list instead of matching one
    // code. If nothing comes back, the boxes keep their values, and the focus returns to the code
    // box either way.
    const auto found = withSearchMode(search, true, [&] { return patients::nationalityByCode(QString()); });
    if (found)
        m_nationality->show(*found);
    m_ui->txtNationality_0->setFocus(Qt::OtherFocusReason);
}

void frmPatientProfile::cmdMasterSearch_Click()
{
    // The name search: the master-patient search lists the patients with these names; a pick
    // turns this window into that patient's profile.
    const std::optional<QString> picked = patients::pickFromMasterSearch(this, patients::patientBoxesOf(*m_ui));
    // The search has three outcomes: no value leaves the window as it is, a number loads that
    // patient, and an empty number turns the window to a new patient.
    if (!picked)
        return;
    m_hospNum = *picked;
    if (!m_hospNum.isEmpty()) {
        ShowPickedPatient();
        return;
    }
    // With the flag cleared, the next save empties the shared record first, so data of a patient
    // shown earlier is not stored under the new one.
    m_recordHoldsPatient = false;
    m_ui->txtPatientName_0->setEnabled(true);
    m_ui->txtPatientName_1->setEnabled(true);
    m_ui->txtPatientName_2->setEnabled(true);
    m_ui->txtHospNum->clear();
    m_ui->txtPatientName_2->setFocus(Qt::OtherFocusReason);
}

// ---- save -----------------------------------------------------------------------------------

bool frmPatientProfile::CheckEntries()
{
    // The checks do not stop at the first failure. If the birthday and the first name are both
    // missing, two warnings appear in turn and the focus ends in the first name box.
    bool passed = true;
    if (!ModAR::ToDate(m_ui->txtBirthDate->text()).isValid()) {
        showWarning(QStringLiteral("Please enter the patient's birthday!"), m_ui->txtBirthDate);
        passed = false;
    }
    if (m_ui->txtPatientName_0->text().isEmpty()) {
        showWarning(QStringLiteral("Please enter the patient's last name!"), m_ui->txtPatientName_0);
        passed = false;
    }
    if (m_ui->txtPatientName_1->text().isEmpty()) {
        showWarning(QStringLiteral("Please enter the patient's first name!"), m_ui->txtPatientName_1);
        passed = false;
    }
    if (m_ui->txtAddress_0->text().isEmpty()) {
        showWarning(QStringLiteral("Please enter the patient's Address!"), m_ui->txtAddress_0);
        passed = false;
    }
    return passed;
}

// Collects the boxes as plain text, with the birth date unconverted. For ZIP code, account,
// nationality and religion only the code is taken; the descriptions beside them are for display
// and are not stored.
patients::ProfileEntry frmPatientProfile::entry() const
{
    patients::ProfileEntry entry;
    entry.hospNum = m_ui->txtHospNum->text();
    entry.lastName = m_ui->txtPatientName_0->text();
    entry.firstName = m_ui->txtPatientName_1->text();
    entry.middleName = m_ui->txtPatientName_2->text();
    entry.accountCode = m_ui->txtAccount_0->text();
    entry.houseStreet = m_ui->txtAddress_0->text();
    entry.barangay = m_ui->txtAddress_1->text();
    entry.zipCode = m_ui->txtZipCode->text();
    // Only this one button is read, so any other state of the sex options is stored as not female.
    entry.female = m_ui->optSex_1->isChecked();
    entry.birthDate = m_ui->txtBirthDate->text();
    entry.civilStatus = m_ui->cboCivilStatus->currentText();
    entry.sssNumber = m_ui->txtSSSNum->text();
    entry.birthPlace = m_ui->txtBirthPlace->text();
    entry.nationalityCode = m_ui->txtNationality_0->text();
    entry.religionCode = m_ui->txtReligion_0->text();
    entry.spouse = m_ui->txtSpouseName->text();
    entry.mother = m_ui->txtMothersName->text();
    entry.father = m_ui->txtFathersName->text();
    entry.linkNumber = m_ui->txtLinkNum->text();
    return entry;
}

bool frmPatientProfile::SavePatientProfile()
{
    const ui::SaveFailure failure{
        QStringLiteral(
            "An Error occured while saving the data!\nPlease check the data entered and try saving it again"),
        QStringLiteral("Notification")};
    // Trimmed in the box itself, before entry() reads it, so the number is stored in the same form
    // in which txtHospNum_Validate checked it.
    m_ui->txtHospNum->setText(m_ui->txtHospNum->text().trimmed());
    db::Connection connection = ModORVA::LoginConnection();
    // Set inside the lambda to carry the component's answer out, because save() returning true
    // does not by itself mean that the record was accepted.
    bool stored = false;
    if (!save(
            connection,
            [&] {
                ui::HourGlass hourglass;
                Ostrine::clsPatient& patient = record();
                // Runs on each attempt, so a new patient's second try after a failure does not
                // inherit values left in the record by the first.
                if (!m_recordHoldsPatient)
                    patients::startNewPatientRecord(patient);
                // Uses the same connection that was handed to save(), so the write takes place
                // within what save() manages on it.
                stored = patients::SavePatientProfile(connection, patient, entry());
            },
            failure))
        return false;
    // The component refused the record: nothing was written.
    if (!stored)
        ui::MsgBox(failure.text, failure.style, failure.title);
    return stored;
}

// Index 1 is the cancel option and any other index saves. The window closes only after both the
// checks and the save succeed; otherwise it stays open with the entries intact for another try.
void frmPatientProfile::optOptions_Click(int index)
{
    if (index == 1) {
        cancelWithQuestion();
        return;
    }
    if (!CheckEntries())
        return;
    if (!SavePatientProfile())
        return;
    ui::MsgBox(QStringLiteral("Patient/Company profile was successfully saved!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
