#include "patients/frmPatientProfile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "ui_frmPatientProfile.h"

namespace {

const QString kMasterSearch = QStringLiteral("frmMasterSearch");

void showWarning(const QString& text, QWidget* focus)
{
    ui::MsgBox(text, ui::OKOnly | ui::Information, QStringLiteral("Warning"));
    focus->setFocus(Qt::OtherFocusReason);
}


} // namespace

frmPatientProfile::frmPatientProfile(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPatientProfile>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPatientProfile"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);

    m_ui->cboCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                                    QStringLiteral("Widow"), QStringLiteral("Separated"), QStringLiteral("Divorced")});
    m_ui->cboCivilStatus->setCurrentIndex(1);

    // The two numbers stand out in the information colour; every other box is white.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        QPalette colours = box->palette();
        const bool number = box == m_ui->txtHospNum || box == m_ui->txtLinkNum;
        colours.setColor(QPalette::Base, number ? palette().color(QPalette::ToolTipBase) : QColor(Qt::white));
        box->setPalette(colours);
    }

    ui::installEnterAsTab(this);
    ui::installEscapeCloses(this);
    ui::installUpperCase(this, ui::Apostrophe::Refuse);

    ui::setValidateHandler(m_ui->txtHospNum, [this] { return txtHospNum_Validate(); });
    ui::setValidateHandler(m_ui->txtBirthDate, [this] { return txtBirthDate_Validate(); });
    ui::setValidateHandler(m_ui->txtZipCode, [this] { return txtZipCode_Validate(); });
    ui::setValidateHandler(m_ui->txtReligion_0, [this] { return txtReligion_Validate(); });
    ui::setValidateHandler(m_ui->txtReligion_1, [this] { return txtReligion_Validate(); });
    ui::setValidateHandler(m_ui->txtAccount_0, [this] { return txtAccount_Validate(); });
    ui::setValidateHandler(m_ui->txtAccount_1, [this] { return txtAccount_Validate(); });
    connect(m_ui->txtNationality_0, &QLineEdit::textChanged, this, patients::guarded([this] { txtNationality_Change(); }));
    connect(m_ui->txtNationality_1, &QLineEdit::textChanged, this, patients::guarded([this] { txtNationality_Change(); }));

    const QToolButton* buttons[] = {m_ui->cmdBuild_0, m_ui->cmdBuild_1, m_ui->cmdBuild_2, m_ui->cmdBuild_3, m_ui->cmdBuild_4};
    for (int index = 0; index < 5; ++index)
        connect(buttons[index], &QToolButton::clicked, this, patients::guarded([this, index] { cmdBuild_Click(index); }));
    connect(m_ui->optOptions_0, &QPushButton::clicked, this, patients::guarded([this] { optOptions_Click(0); }));
    connect(m_ui->optOptions_1, &QPushButton::clicked, this, patients::guarded([this] { optOptions_Click(1); }));
}

frmPatientProfile::~frmPatientProfile() = default;

Ostrine::clsPatient& frmPatientProfile::record() const
{
    return ModORVA::gAdmission->Patient();
}

void frmPatientProfile::Form_Load()
{
    ui::HourGlass hourglass;
    if (!m_hospNum.isEmpty()) {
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

void frmPatientProfile::Form_Activate()
{
    if (!patients::activateOnce(this, m_activated))
        return;
    QLineEdit* first = m_ui->txtHospNum->isEnabled() ? m_ui->txtHospNum : m_ui->txtLinkNum;
    first->setFocus(Qt::OtherFocusReason);
}

void frmPatientProfile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    patients::centreOverOpener(this, event);
}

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
    m_ui->txtHospNum->setText(patient.HospitalNumber());
    m_ui->txtPatientName_0->setText(patient.LastName().trimmed());
    m_ui->txtPatientName_1->setText(patient.FirstName().trimmed());
    m_ui->txtPatientName_2->setText(patient.MiddleName().trimmed());
    m_ui->txtBirthDate->setText(patients::maskedDateText(patient.BirthDate(), QString::fromLatin1(patients::kEmptyDateMask)));
    if (patient.Sex() == QLatin1String("F"))
        m_ui->optSex_1->setChecked(true);
    else
        m_ui->optSex_0->setChecked(true);
    m_ui->txtBirthPlace->setText(patient.BirthPlace());
    m_ui->txtAddress_0->setText(patient.Address().Housestreet().trimmed());
    m_ui->txtAddress_1->setText(patient.Address().Barangay().trimmed());
    m_ui->txtAddress_3->setText(patients::townProvince(patient.Address().Town(), patient.Address().Province()));
    m_ui->txtZipCode->setText(patient.Address().ZipCode());
    if (!patient.CivilStatus().code().isEmpty())
        m_ui->cboCivilStatus->setEditText(patient.CivilStatus().Description());
    m_ui->txtNationality_1->setText(patient.Nationality().Description());
    m_ui->txtReligion_1->setText(patient.Religion().Description());
    m_ui->txtSpouseName->setText(patient.Spouse().SpouseName().trimmed());
    m_ui->txtFathersName->setText(patient.Father().FatherName().trimmed());
    m_ui->txtMothersName->setText(patient.Mother().MotherName().trimmed());
    m_ui->txtAccount_0->setText(patient.Account().AccountNumber());
    m_ui->txtAccount_1->setText(patient.Account().Company());
    m_ui->txtSSSNum->setText(patient.SSSGSIS());
    // Setting the code runs the nationality look-up, which shows the code's own description.
    m_ui->txtNationality_0->setText(patient.Nationality().code());
    m_ui->txtReligion_0->setText(patient.Religion().code());
}

void frmPatientProfile::ShowPickedPatient()
{
    m_recordHoldsPatient = loadPatient();
    db::Connection connection = ModORVA::LoginConnection();
    m_ui->txtLinkNum->setText(patients::readLinkNumber(connection, m_hospNum));
    m_ui->txtPatientName_0->setEnabled(false);
    m_ui->txtPatientName_1->setEnabled(false);
    m_ui->txtPatientName_2->setEnabled(false);
    patients::showBeginnings(this);
}

// ---- look-ups -------------------------------------------------------------------------------

bool frmPatientProfile::txtZipCode_Validate()
{
    const QString code = m_ui->txtZipCode->text();
    if (ModORVA::TrimLen(code) == 0 && !ModORVA::gForceLookup) {
        m_ui->txtAddress_3->clear();
        return true;
    }
    const QString text = ModORVA::gForceLookup ? QString() : code;
    ModORVA::gForceLookup = false;
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kAddress))
        return false;
    m_ui->txtZipCode->setText(search.AddressRecord().ResultCode());
    m_ui->txtAddress_3->setText(patients::townProvince(search.AddressRecord().Town(), search.AddressRecord().Province()));
    return true;
}

bool frmPatientProfile::txtReligion_Validate()
{
    const QString code = m_ui->txtReligion_0->text();
    if (ModORVA::TrimLen(code) == 0 && !ModORVA::gForceLookup) {
        m_ui->txtReligion_1->clear();
        return true;
    }
    const QString text = ModORVA::gForceLookup ? QString() : code;
    ModORVA::gForceLookup = false;
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kReligion))
        return false;
    m_ui->txtReligion_0->setText(search.ReligionRecord().ResultCode());
    m_ui->txtReligion_1->setText(search.ReligionRecord().Religion());
    return true;
}

void frmPatientProfile::txtNationality_Change()
{
    if (m_inNationalityLookup)
        return;
    const QString code = m_ui->txtNationality_0->text();
    if (ModORVA::TrimLen(code) == 0 && !ModORVA::gForceLookup) {
        m_ui->txtNationality_1->clear();
        return;
    }
    const QString text = ModORVA::gForceLookup ? QString() : code;
    ModORVA::gForceLookup = false;
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    // The look-up runs at every keystroke: it takes a code typed in full, silently, and never
    // throws a list at the clerk while he is still typing (the "..." button opens the list).
    const bool interactive = search.SearchMode();
    search.setSearchMode(false);
    bool found = false;
    try {
        found = search.SearchListing(text, Pelvarn::clsCodeSearch::kNationality);
    } catch (...) {
        search.setSearchMode(interactive);
        throw;
    }
    search.setSearchMode(interactive);
    if (!found)
        return;
    m_inNationalityLookup = true;
    if (m_ui->txtNationality_0->text() != search.NationalityRecord().ResultCode())
        m_ui->txtNationality_0->setText(search.NationalityRecord().ResultCode());
    m_ui->txtNationality_1->setText(search.NationalityRecord().Nationality());
    m_inNationalityLookup = false;
}

bool frmPatientProfile::txtAccount_Validate()
{
    const QString code = m_ui->txtAccount_0->text();
    // A patient's own account: his hospital number, taken as typed.
    if (patients::isOwnAccountCode(code)) {
        ModORVA::gForceLookup = false;
        return true;
    }
    if (ModORVA::TrimLen(code) == 0 && !ModORVA::gForceLookup) {
        m_ui->txtAccount_1->clear();
        return true;
    }
    ModORVA::gForceLookup = false;
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (search.SearchCompany(code.trimmed())) {
        m_ui->txtAccount_0->setText(search.CompanyCode());
        m_ui->txtAccount_1->setText(search.CompanyName());
        return true;
    }
    m_ui->txtAccount_0->clear();
    m_ui->txtAccount_1->clear();
    ui::MsgBox(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OKOnly | ui::Critical);
    return false;
}

bool frmPatientProfile::txtHospNum_Validate()
{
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
    if (!birthDate.isValid()) {
        ui::MsgBox(QStringLiteral("Invalid Date!"), ui::OKOnly | ui::Critical, QStringLiteral("Warning"));
        return false;
    }
    if (birthDate > patients::serverToday()) {
        ui::MsgBox(QStringLiteral("The date of birth cannot be later than today!"), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning"));
        return false;
    }
    return true;
}

void frmPatientProfile::cmdBuild_Click(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2: {
        QLineEdit* code = index == 0 ? m_ui->txtZipCode : index == 1 ? m_ui->txtReligion_0 : m_ui->txtAccount_0;
        ModORVA::gForceLookup = true;
        code->setFocus(Qt::OtherFocusReason);
        ui::sendTab();
        return;
    }
    case 3: {
        // The nationality list itself: the box's own look-up only takes codes typed in full.
        Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
        const bool interactive = search.SearchMode();
        search.setSearchMode(true);
        bool found = false;
        try {
            found = search.SearchListing(QString(), Pelvarn::clsCodeSearch::kNationality);
        } catch (...) {
            search.setSearchMode(interactive);
            throw;
        }
        search.setSearchMode(interactive);
        if (found) {
            m_inNationalityLookup = true;
            m_ui->txtNationality_0->setText(search.NationalityRecord().ResultCode());
            m_ui->txtNationality_1->setText(search.NationalityRecord().Nationality());
            m_inNationalityLookup = false;
        }
        m_ui->txtNationality_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    case 4:
        break;
    default:
        return;
    }

    // The name search: the master-patient search lists the patients with these names; a pick
    // turns this window into that patient's profile.
    ModORVA::OpenRequest request;
    request.window = kMasterSearch;
    request.inputs = {{QStringLiteral("LastName"), m_ui->txtPatientName_0->text()},
                      {QStringLiteral("FirstName"), m_ui->txtPatientName_1->text()},
                      {QStringLiteral("MiddleName"), m_ui->txtPatientName_2->text()},
                      {QStringLiteral("ReturnColumn"), 3}};
    request.mode = ModORVA::ShowMode::Modal;
    request.opener = this;
    if (!ModORVA::openWindow(request))
        return;
    QString picked;
    if (QWidget* search = ModORVA::loadedWindow(kMasterSearch)) {
        picked = search->property("HospNumber").toString();
        ModORVA::unloadWindow(kMasterSearch);
    }
    m_hospNum = picked;
    if (!m_hospNum.isEmpty()) {
        ShowPickedPatient();
        return;
    }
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
    ui::HourGlass hourglass;
    m_ui->txtHospNum->setText(m_ui->txtHospNum->text().trimmed());
    try {
        Ostrine::clsPatient& patient = record();
        if (!m_recordHoldsPatient)
            patients::startNewPatientRecord(patient);
        db::Connection connection = ModORVA::LoginConnection();
        return patients::SavePatientProfile(connection, patient, entry());
    } catch (const db::Error&) {
        return false;
    }
}

void frmPatientProfile::optOptions_Click(int index)
{
    if (index == 1) {
        if (patients::confirmExitWithoutSaving())
            close();
        return;
    }
    if (!CheckEntries())
        return;
    if (!SavePatientProfile()) {
        ui::MsgBox(QStringLiteral("An Error occured while saving the data!\nPlease check the data entered and try saving it again"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Notification"));
        return;
    }
    ui::MsgBox(QStringLiteral("Patient/Company profile was successfully saved!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
