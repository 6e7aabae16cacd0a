/*
 * Lets a clerk enter an old receivable and saves it as one registration::Registration. The patient
 * comes either from the master search, which fills and locks the name boxes, or is new and gets a
 * hospital number at the save. Box checks run as fields are left, and ValidateEntries looks at the
 * whole again before anything is drawn or written. The doctors' grid moves the clerk from code to
 * amount to the next row, with m_movingInGrid keeping those moves from overwriting cells.
 * cmdSave_Click must draw both numbers before entry() collects the boxes, since entry() copies
 * them from the members.
 */
#include "ledger/frmARRegistration.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolButton>

#include "ledger/modposting.h"
#include "patients/modpatients.h"
#include "patients/patientform.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "ui_frmARRegistration.h"

namespace {

// Doctor rows laid out at first, numbered 1 to 10 below header row 0. This is no upper limit:
// Enter on the last row's amount adds another.
constexpr int kDoctorRows = 10;
// What a date mask holds with no digits typed. The slashes remain after trimming, so an isEmpty
// test alone would not see it as blank.
const QString kEmptyDate = QStringLiteral("  /  /    ");

// Year first and zero-padded, so that comparing the texts compares the dates: 1999/12/31 sorts
// before 2000/01/01, which day-first or month-first text would not do.
QString sortable(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

void okOnly(const QString& text)
{
    ui::MsgBox(text, ui::OKOnly);
}

void critical(const QString& text)
{
    ui::MsgBox(text, ui::OKOnly | ui::Critical);
}

}  // namespace

frmARRegistration::frmARRegistration(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmARRegistration>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmARRegistration"));
    // Names only read here, some longer than their boxes: cut with an ellipsis, whole in the tooltip.
    ui::elideWhenCut(m_ui->txtAccount_1);

    CodeLookupField::Options account;
    account.notFoundMessage = QString::fromLatin1(posting::kAccountCodeDoesNotExist);
    // A hospital number is the patient's own account, taken as it stands.
    account.takenAsIs = posting::isPersonalAccountCode;
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);

    CodeLookupField::Options listing;
    listing.clearOnNotFound = false;
    new CodeLookupField(this, m_ui->txtZipCode, m_ui->txtAddress_3, m_ui->cmdBuild_0, patients::addressByZipCode,
                        listing);
    new CodeLookupField(this, m_ui->txtNationality_0, m_ui->txtNationality_1, m_ui->cmdBuild_3,
                        patients::nationalityByCode, listing);
    new CodeLookupField(this, m_ui->txtReligion_0, m_ui->txtReligion_1, m_ui->cmdBuild_4, patients::religionByCode,
                        listing);
    onClick(m_ui->cmdBuild_1, [this] { cmdMasterSearch_Click(); });

    onValidate(m_ui->txtPatientName_0, [this] {
        // The trimmed name is written back because entry() later copies the box as it stands,
        // without trimming.
        m_ui->txtPatientName_0->setText(m_ui->txtPatientName_0->text().trimmed());
        return ModAR::ValidatePatientName(m_ui->txtPatientName_0->text(), false, true);
    });
    onValidate(m_ui->txtPatientName_1, [this] {
        m_ui->txtPatientName_1->setText(m_ui->txtPatientName_1->text().trimmed());
        return true;
    });
    onValidate(m_ui->txtPatientName_2, [this] {
        m_ui->txtPatientName_2->setText(m_ui->txtPatientName_2->text().trimmed());
        return ModAR::ValidatePatientName(m_ui->txtPatientName_2->text(), true, false);
    });
    onValidate(m_ui->txtBirthDate, [this] { return txtBirthDate_Validate(); });
    onValidate(m_ui->txtAge, [this] { return txtAge_Validate(); });
    onValidate(m_ui->txtAmount, [this] { return txtAmount_Validate(); });
    on(m_ui->grdProfFee, &prjGrendal::Grendal::CellAction, [this] { grdProfFee_CellAction(); });
    on(m_ui->grdProfFee, &prjGrendal::Grendal::EntryKeyPress, [this](int& key) { grdProfFee_KeyPress(key); });
    // An edit ended by the clerk keeps what he typed; one ended by the window's own move after a
    // doctor search or an amount keeps what the window wrote.
    on(m_ui->grdProfFee, &prjGrendal::Grendal::EditCommitted, [this](int row, int col) {
        if (!m_movingInGrid)
            m_ui->grdProfFee->setCellText(row, col, m_ui->grdProfFee->EntryText());
    });
    onClick(m_ui->cmdOptions_0, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });

    // The latest admission or discharge is yesterday by the server's date at start-up.
    const QDate latest = patients::serverToday().addDays(-1);
    for (QDateEdit* picker : {m_ui->dtpAdmDate, m_ui->dtpDcrDate}) {
        // The maximum comes before the date, and the same day serves for both, so each picker
        // opens on the last day it allows.
        picker->setMaximumDate(latest);
        picker->setDate(latest);
    }
    m_ui->cboPatientType->setCurrentText(QStringLiteral("Out-Patient"));
    m_ui->cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    // The pattern keeps out signs, letters and commas, but lets through texts such as 1.2.3 or a
    // lone point; those are left to the IsNumeric test in txtAmount_Validate.
    m_ui->txtAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_ui->txtAmount));
    SetUpFeeGrid();
}

frmARRegistration::~frmARRegistration() = default;

void frmARRegistration::Form_FirstActivate()
{
    m_ui->txtPatientName_0->setFocus(Qt::OtherFocusReason);
}

// Lays out row 0 as headers and rows 1 to 10 for doctors. Columns 2 (code) and 4 (amount) can be
// edited and are the two that entry() reads; column 1 has width 0 and takes the MD mark, and
// column 3 shows the name. The column numbers are repeated as plain figures in the grid handlers,
// so a moved column must be changed there too.
void frmARRegistration::SetUpFeeGrid()
{
    prjGrendal::Grendal* grid = m_ui->grdProfFee;
    grid->setColCount(5);
    grid->setRowCount(kDoctorRows + 1);
    const struct {
        int twips;
        bool editable;
        int kind;
        int format;
        const char* header;
    } columns[] = {{275, false, 0, 0, ""},
                   {0, false, 1, 0, ""},
                   {1000, true, 1, 0, "Code"},
                   {4600, false, 0, 0, "Doctor's Name"},
                   {1200, true, 2, 2, "Amount"}};
    for (int c = 0; c < 5; ++c) {
        grid->setColumnWidth(c, columns[c].twips);
        grid->setColEditable(c, columns[c].editable);
        grid->setColKind(c, columns[c].kind);
        grid->setColFormat(c, columns[c].format);
        grid->setCellText(0, c, QString::fromLatin1(columns[c].header));
    }
    for (int r = 1; r <= kDoctorRows; ++r)
        grid->setCellText(r, 0, QString::number(r));
}

// The layout is run again after clearing because headers and row numbers are ordinary cells. It
// also sets the row count back to 11, dropping rows added by grdProfFee_KeyPress.
void frmARRegistration::ClearDetails()
{
    m_ui->grdProfFee->ClearCells();
    SetUpFeeGrid();
}

bool frmARRegistration::ValidateDate(const QString& dateText, const QString& earliest, const QString& latest,
                                     bool blankAllowed)
{
    if (dateText.trimmed().isEmpty() || dateText == kEmptyDate)
        return blankAllowed;
    const QDate date = ModAR::ToDate(dateText);
    if (!date.isValid())
        return false;
    // A bound that is no date is replaced by the tested date itself, so its comparison becomes an
    // equality and passes. With an empty earliest and a birth date of 1990/05/01, the left test is
    // 1990/05/01 <= 1990/05/01. Both bounds are inclusive.
    auto bound = [&](const QString& text) {
        const QDate b = ModAR::ToDate(text);
        return b.isValid() ? sortable(b) : sortable(date);
    };
    return bound(earliest) <= sortable(date) && sortable(date) <= bound(latest);
}

// Decides whether the age is computed or typed. The age box is closed first and reopened only for
// a blank birth date; with a real date the age is worked out as of the admission date, not today,
// and written into the box. A birth date after the admission date is refused.
bool frmARRegistration::txtBirthDate_Validate()
{
    m_ui->txtAge->setEnabled(false);
    const QString birth = m_ui->txtBirthDate->text();
    const QString admission = posting::dateText(m_ui->dtpAdmDate->date());
    if (!ValidateDate(birth, QString(), admission, true)) {
        okOnly(QStringLiteral("Invalid date..."));
        return false;
    }
    if (posting::isBlankDate(birth)) {
        m_ui->txtAge->setEnabled(true);
        return true;
    }
    const int age = ModAR::ComputeAge(birth, admission);
    m_ui->txtAge->setText(QString::number(age));
    m_ui->cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    // The limits themselves pass: 0 and 140 are accepted, 141 is refused. The computed age is
    // already in its box when the refusal is shown.
    if (age > 140 || age < 0) {
        okOnly(QStringLiteral("Invalid age..."));
        return false;
    }
    return true;
}

// Checks an age typed in place of a birth date, from 0 to 140 inclusive. toInt gives 0 for text it
// can't read, a blank included, so such text takes the same path as a typed 0 and sets the civil
// status to Child.
bool frmARRegistration::txtAge_Validate()
{
    const int age = m_ui->txtAge->text().trimmed().toInt();
    if (age == 0)
        m_ui->cboCivilStatus->setCurrentText(QStringLiteral("Child"));
    if (age < 0 || age > 140) {
        okOnly(QStringLiteral("Invalid Age..."));
        return false;
    }
    return true;
}

// A blank amount is turned into 0, so that the hospital bill handed to the save has a figure in
// it.
bool frmARRegistration::txtAmount_Validate()
{
    const QString text = m_ui->txtAmount->text().trimmed();
    if (text.isEmpty()) {
        m_ui->txtAmount->setText(QStringLiteral("0"));
        return true;
    }
    if (!db::IsNumeric(text)) {
        critical(QStringLiteral("Invalid amount!"));
        return false;
    }
    return true;
}

// Looks up the doctor for the typed code. It acts in column 2 below the header row and returns at
// once elsewhere, so grdProfFee_KeyPress can call it without checking the column. When the search
// finds no doctor, the row keeps its code, name and amount.
void frmARRegistration::grdProfFee_CellAction()
{
    prjGrendal::Grendal* grid = m_ui->grdProfFee;
    if (grid->CurrentCol() != 2 || grid->CurrentRow() < 1)
        return;
    const int row = grid->CurrentRow();
    grid->setCellText(row, 1, QStringLiteral("MD"));
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    search.setSearchMode(true);
    if (!search.SearchListing(grid->EntryText(), Pelvarn::clsCodeSearch::kDoctor))
        return;
    const Pelvarn::DoctorResult& doctor = search.DoctorRecord();
    grid->setCellText(row, 2, doctor.ResultCode());
    grid->setCellText(row, 3, QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
    // The old amount belonged to the doctor who stood here before, so it is emptied when another
    // is picked.
    grid->setCellText(row, 4, QString());
    // Must be set before the column changes: leaving the cell ends its edit, and EditCommitted
    // would otherwise put the half-typed search text over the code just written. The rollback
    // restores the flag when the function returns.
    const QScopedValueRollback moving(m_movingInGrid, true);
    grid->setCurrentCol(4);
}

// Makes Enter walk the grid. In the amount column it formats the amount and goes to the code of
// the next row; in another column it stands for the doctor search. The key is set to 0 through the
// reference, which takes the Enter away from the grid.
void frmARRegistration::grdProfFee_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    prjGrendal::Grendal* grid = m_ui->grdProfFee;
    if (grid->CurrentCol() != 4) {
        keyAscii = 0;
        grdProfFee_CellAction();
        return;
    }
    keyAscii = 0;
    const int row = grid->CurrentRow();
    const std::optional<double> amount = db::readNumber(grid->EntryText());
    // Text that can't be read as a number is kept as typed and not formatted, so the clerk sees
    // what he entered.
    grid->setCellText(row, 4, amount ? ModORVA::FormatAmount(grid->EntryText(), 1) : grid->EntryText());
    // Held to the end of the function, so it covers both the row and the column move below;
    // without it the raw entry could replace the formatted amount.
    const QScopedValueRollback moving(m_movingInGrid, true);
    // Row 0 counts in RowCount. At first there are 11 rows, so Enter on row 10 gives 11 >= 11: the
    // grid grows to 12 rows and the new one is labelled 11.
    if (row + 1 >= grid->RowCount()) {
        grid->setRowCount(grid->RowCount() + 1);
        grid->setCellText(row + 1, 0, QString::number(row + 1));
    }
    grid->setCurrentRow(row + 1);
    grid->setCurrentCol(2);
}

// The search has three outcomes. No value means nothing was picked and the window stays as it was;
// a hospital number loads that patient; an empty number means a new patient, whose names are
// opened for typing.
void frmARRegistration::cmdMasterSearch_Click()
{
    const std::optional<QString> picked = patients::pickFromMasterSearch(this, patients::patientBoxesOf(*m_ui));
    if (!picked)
        return;
    m_hospNum = *picked;
    if (!m_hospNum.isEmpty()) {
        LoadPatientDetails();
        m_ui->cmdBuild_1->setEnabled(false);  // one pick per registration
        return;
    }
    for (QLineEdit* name : {m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2})
        name->setEnabled(true);
    m_ui->cmdOptions_0->setEnabled(true);
    // This text is for the eye only. m_hospNum stays empty, and that emptiness is what makes
    // cmdSave_Click draw a new number.
    m_ui->txtHospNum->setText(QString::fromLatin1(registration::kToBeGenerated));
    m_ui->txtPatientName_2->setFocus(Qt::OtherFocusReason);
}

void frmARRegistration::LoadPatientDetails()
{
    const patients::PatientBoxes boxes = patients::patientBoxesOf(*m_ui);
    const patients::RecordBoxes record = patients::recordBoxesOf(*m_ui);
    Ostrine::clsPatient& patient = ModORVA::gAdmission->Patient();
    if (patient.LoadPatient(m_hospNum)) {
        patients::showName(boxes, patient);
        patients::showBirth(record, patient);
    }
    m_ui->txtAge->setText(QString::number(patient.Age()));
    patients::showAddress(boxes, patient);
    patients::showParticulars(record, patient);
    // The names belong to a master record already on file, so they are closed to typing; the
    // new-patient path in cmdMasterSearch_Click opens them.
    for (QLineEdit* name : {m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2})
        name->setEnabled(false);
    m_ui->cmdOptions_0->setEnabled(true);
}

// Stops at the first failing check, so the clerk gets one message at a time. Last and first name
// are required, while a missing middle name passes. The dates are compared as sortable text, and
// the limits pass: an admission on the birth date, on the current date or on 1980/01/01 is
// accepted.
bool frmARRegistration::ValidateEntries()
{
    if (m_ui->txtPatientName_0->text().trimmed().isEmpty() || m_ui->txtPatientName_1->text().trimmed().isEmpty()) {
        okOnly(QStringLiteral("Invalid patient name..."));
        return false;
    }
    const QString admission = sortable(m_ui->dtpAdmDate->date());
    const QDate birth = posting::dateOf(m_ui->txtBirthDate->text());
    if (admission > sortable(QDate::currentDate())) {
        okOnly(QStringLiteral("Admission must not be later than the current date..."));
        return false;
    }
    // A blank or unreadable birth date skips this test, as a patient may be registered with an age
    // alone.
    if (birth.isValid() && admission < sortable(birth)) {
        okOnly(QStringLiteral("Admission date must not be earlier than the patient's birthdate..."));
        return false;
    }
    if (admission < QLatin1String("1980/01/01")) {
        okOnly(QStringLiteral("Invalid admission date..."));
        return false;
    }
    if (m_ui->cboCivilStatus->currentText().isEmpty()) {
        critical(QStringLiteral("Please Enter the civil status of the patient..."));
        return false;
    }
    if (m_ui->cboPatientType->currentText().isEmpty()) {
        critical(QStringLiteral("Please Enter patient type..."));
        return false;
    }
    return true;
}

// Copies the boxes as they stand, without checking them, and takes both numbers from the members.
// Called before cmdSave_Click has set them, it returns them empty.
registration::Registration frmARRegistration::entry() const
{
    registration::Registration e;
    e.hospNum = m_hospNum;
    e.admissionNumber = m_admissionNumber;
    e.lastName = m_ui->txtPatientName_0->text();
    e.firstName = m_ui->txtPatientName_1->text();
    e.middleName = m_ui->txtPatientName_2->text();
    e.houseStreet = m_ui->txtAddress_0->text();
    e.barangay = m_ui->txtAddress_1->text();
    e.zipCode = m_ui->txtZipCode->text();
    e.sex = registration::sexCode(m_ui->optSex_0->isChecked(), m_ui->optSex_1->isChecked());
    e.birthDate = posting::dateOf(m_ui->txtBirthDate->text());
    e.age = m_ui->txtAge->text();
    // A status that has no code becomes an empty text and does not stop the save.
    e.civilStatus = patients::civilStatusCode(m_ui->cboCivilStatus->currentText()).value_or(QString());
    e.sssNum = m_ui->txtSSSNum->text();
    e.accountCode = m_ui->txtAccount_0->text();
    e.admissionDate = m_ui->dtpAdmDate->date();
    e.dischargeDate = m_ui->dtpDcrDate->date();
    e.userId = ModORVA::CurrentEmployeeCode();
    e.hospitalBill = m_ui->txtAmount->text();
    const prjGrendal::Grendal* grid = m_ui->grdProfFee;
    // Starts below the header and follows RowCount, so rows added with Enter are included. Blank
    // rows are passed on too, as pairs of empty code and amount.
    for (int r = 1; r < grid->RowCount(); ++r)
        e.doctors.append({grid->CellText(r, 2), grid->CellText(r, 4)});
    return e;
}

// Checks first, then draws the numbers, then writes, so a refused entry uses up no number. A drawn
// hospital number stays in m_hospNum and is used again if the save fails and the clerk retries;
// the admission number is drawn anew at each try. The window closes only after a successful save.
void frmARRegistration::cmdSave_Click()
{
    if (!ValidateEntries())
        return;
    if (m_hospNum.trimmed().isEmpty())
        m_hospNum = ModAR::GetNewHospNum();
    if (m_hospNum.trimmed().isEmpty())
        return;  // the generator said why; nothing is opened or written
    // Upper case on both sides lets the list's Out-Patient match. Each other patient type takes
    // its number from GetTempIDNum.
    m_admissionNumber = m_ui->cboPatientType->currentText().toUpper() == QLatin1String("OUT-PATIENT")
                            ? ModAR::GetNewOPDID()
                            : ModAR::GetTempIDNum();
    const registration::Registration registered = entry();
    if (!registration::numbersDrawn(registered))
        return;
    db::Connection connection = ModORVA::LoginConnection();
    ui::HourGlass hourglass;
    // The database's own words first, then the window's, as each writer did.
    if (!save(connection, [&] { registration::SaveRegistration(connection, registered); },
              {.text = QString::fromLatin1(registration::kSaveFailed),
               .title = {},
               .style = ui::OKOnly | ui::Information,
               .descriptionFirst = true}))
        return;
    ui::MsgBox(QString::fromLatin1(registration::kSaved), ui::OKOnly | ui::Information);
    close();
}
