#include "patients/frmPatientMasterFileInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "patients/comaker.h"
#include "patients/masterfileinfo.h"
#include "patients/modpatients.h"
#include "platform/components/pelvarn.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modar.h"

namespace {

// A box of the window: its control, label, the column it loads, the most characters it takes
// (0: any), and whether the clerk may change it.
struct BoxSpec {
    const char* control;
    const char* label;
    const char* column;
    int maxLength;
    bool editable;
};

const BoxSpec kPersonal[] = {
    {"txtStreet", "Street", "Street", 50, true},
    {"txtBarangay", "Barangay", "Barangay", 50, true},
    {"txtTown", "Town / Prov.", "Town", 500, false},
    {"txtTelNo", "Tel. No.", "TelNo", 15, true},
    {"txtBirthDate", "Birth date", "Birthdate", 10, true},
    {"txtSSS", "SSS / GSIS", "SSS", 15, true},
    {"txtCivilStatus", "Civil Status", "CivilStatus", 0, false},
    {"txtNationalilty", "Nationality", "Nationality", 0, false},
    {"txtReligion", "Religion", "Religion", 0, false},
    {"txtOccupation", "Occupation", "Occupation", 30, true},
    {"txtBarangayCaptain", "B. Captain", "BarangayCaptain", 0, true},
    {"txtEmployeeNo", "Emp. No.", "EmployeeNo", 0, true},
};
const BoxSpec kFamily[] = {
    {"txtSpouse", "Spouse", "Spouse", 0, true},
    {"txtSpouseAddress", "Address", "SpouseAddress", 0, true},
    {"txtSpouseTelNo", "Tel. No.", "SpouseTelNo", 0, true},
    {"txtFather", "Father", "Father", 0, true},
    {"txtFatherAddress", "Address", "FatherAddress", 0, true},
    {"txtFatherTelNo", "Tel. No.", "FatherTelNo", 0, true},
    {"txtMother", "Mother", "Mother", 0, true},
    {"txtMotherAddress", "Address", "MotherAddress", 0, true},
    {"txtMotherTelNo", "Tel. No.", "MotherTelNo", 0, true},
};
const BoxSpec kEmployer[] = {
    {"txtEmployer", "Name", "Employer", 0, true},
    {"txtEmployerAddress", "Address", "EmployerAddress", 0, true},
    {"txtEmployerTelNo", "Tel. No.", "EmployerTelNo", 15, true},
};
const BoxSpec kContact[] = {
    {"txtContact", "Name", "Contact", 0, true},
    {"txtContactAddress", "Address", "ContactAddress", 0, true},
    {"txtContactTelNo", "Tel. No.", "ContactTelNo", 15, true},
    {"txtContactRelation", "Relation", "ContactRelation", 0, true},
};

// The boxes sent, in the order of the save's values 2 to 27 (the zip code and the status are
// the window's own, placed by the save).
const char* const kSentBoxes[] = {"txtStreet",
                                  "txtBarangay",
                                  "",
                                  "txtTelNo",
                                  "",
                                  "txtSSS",
                                  "txtOccupation",
                                  "txtBarangayCaptain",
                                  "",
                                  "txtSpouse",
                                  "txtSpouseAddress",
                                  "txtSpouseTelNo",
                                  "txtFather",
                                  "txtFatherAddress",
                                  "txtFatherTelNo",
                                  "txtMother",
                                  "txtMotherAddress",
                                  "txtMotherTelNo",
                                  "txtEmployer",
                                  "txtEmployerAddress",
                                  "txtEmployerTelNo",
                                  "txtContact",
                                  "txtContactAddress",
                                  "txtContactTelNo",
                                  "txtContactRelation",
                                  "txtEmployeeNo"};

const char* const kNotFound = "This patient has no master-file record to update.";

}  // namespace

frmPatientMasterFileInfo::frmPatientMasterFileInfo(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto addFrame = [this, layout](const QString& caption, const BoxSpec* first, const BoxSpec* last) {
        auto* frame = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(frame);
        int row = 0;
        for (const BoxSpec* spec = first; spec != last; ++spec, ++row) {
            auto* edit = new QLineEdit(frame);
            edit->setObjectName(QString::fromLatin1(spec->control));
            if (spec->maxLength > 0)
                edit->setMaxLength(spec->maxLength);
            edit->setReadOnly(!spec->editable);
            grid->addWidget(new QLabel(QString::fromLatin1(spec->label), frame), row, 0);
            grid->addWidget(edit, row, 1);
            m_boxes.insert(edit->objectName(), edit);
        }
        layout->addWidget(frame);
        return std::pair{frame, grid};
    };
    auto [personal, personalGrid] = addFrame(QStringLiteral("Personal Information"), std::begin(kPersonal),
                                             std::end(kPersonal));
    m_zipSearch = new QPushButton(QStringLiteral("..."), personal);
    m_zipSearch->setObjectName(QStringLiteral("cmdSearchZipCode"));
    personalGrid->addWidget(m_zipSearch, 2, 2);
    auto* sex = new QGroupBox(QStringLiteral("Sex"), personal);
    sex->setObjectName(QStringLiteral("fraSex"));
    auto* sexLayout = new QHBoxLayout(sex);
    m_male = new QRadioButton(QStringLiteral("Male"), sex);
    m_male->setObjectName(QStringLiteral("optMale"));
    m_female = new QRadioButton(QStringLiteral("Female"), sex);
    m_female->setObjectName(QStringLiteral("optFemale"));
    sexLayout->addWidget(m_male);
    sexLayout->addWidget(m_female);
    sex->setEnabled(false);
    const int next = personalGrid->rowCount();
    personalGrid->addWidget(sex, next, 0, 1, 2);
    m_blockListed = new QCheckBox(QStringLiteral("Blocklisted"), personal);
    m_blockListed->setObjectName(QStringLiteral("chkBlockListed"));
    m_seniorCitizen = new QCheckBox(QStringLiteral("Senior Citizen"), personal);
    m_seniorCitizen->setObjectName(QStringLiteral("chkSeniorCitizen"));
    m_seniorCitizen->setEnabled(false);
    personalGrid->addWidget(m_blockListed, next + 1, 0);
    personalGrid->addWidget(m_seniorCitizen, next + 1, 1);
    addFrame(QStringLiteral("Family Information"), std::begin(kFamily), std::end(kFamily));
    addFrame(QStringLiteral("Employer Information"), std::begin(kEmployer), std::end(kEmployer));
    addFrame(QStringLiteral("Other Contact Information"), std::begin(kContact), std::end(kContact));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Typed keys go in as they are; Escape closes without saving.
    ui::FormSetup setup;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    applySetup(this, QStringLiteral("frmPatientMasterFileInfo"), setup);
    setWindowTitle(QStringLiteral("Patient Master File Information"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (QPushButton* button : {m_zipSearch, m_save, m_cancel})
        ui::setCausesValidation(button, false);

    onClick(m_zipSearch, [this] { cmdSearchZipCode_Click(); });
    onClick(m_save, [this] { cmdSave_Click(); });
    onClick(m_cancel, [this] { close(); });
}

frmPatientMasterFileInfo::~frmPatientMasterFileInfo() = default;

void frmPatientMasterFileInfo::Form_Load()
{
    LoadMasterFileInfo();
}

void frmPatientMasterFileInfo::LoadForm()
{
    LoadMasterFileInfo();
    ui::ShowModal(this);
}

void frmPatientMasterFileInfo::LoadMasterFileInfo()
{
    ui::HourGlass hourglass;
    m_zipCode.clear();
    db::Recordset record = ModORVA::LoginConnection().Call(QStringLiteral("Billing..sp_Orva_Load_Master_File_Info"),
                                                           {m_hospNum});
    m_loaded = !record.Eof();
    if (!m_loaded)
        return;
    auto fill = [&](const BoxSpec* first, const BoxSpec* last) {
        for (const BoxSpec* spec = first; spec != last; ++spec)
            box(QString::fromLatin1(spec->control))
                ->setText(record.Fields(QString::fromLatin1(spec->column)).toString());
    };
    fill(std::begin(kPersonal), std::end(kPersonal));
    fill(std::begin(kFamily), std::end(kFamily));
    fill(std::begin(kEmployer), std::end(kEmployer));
    fill(std::begin(kContact), std::end(kContact));
    const db::Field birthDate = record.Fields(QStringLiteral("Birthdate"));
    const QDate date = birthDate.toDate();
    box(QStringLiteral("txtBirthDate"))
        ->setText(birthDate.toString().trimmed().isEmpty() || !date.isValid()
                      ? QString()
                      : date.toString(QLatin1String(patients::kDateFormat)));
    const bool male = record.Fields(QStringLiteral("Sex")).toString().toUpper() == QLatin1String("M");
    m_male->setChecked(male);
    m_female->setChecked(!male);
    m_blockListed->setChecked(record.Fields(QStringLiteral("PatientStatus")).toString().toUpper()
                              == QLatin1String("B"));
    m_zipCode = record.Fields(QStringLiteral("ZipCode")).toString();
}

void frmPatientMasterFileInfo::cmdSearchZipCode_Click()
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(QString(), Pelvarn::clsCodeSearch::kAddress))
        return;
    const auto& address = search.AddressRecord();
    m_zipCode = address.ResultCode();
    box(QStringLiteral("txtTown"))->setText(patients::townProvince(address.Town(), address.Province()));
}

void frmPatientMasterFileInfo::cmdSave_Click()
{
    // A patient the load did not find has nothing on the screen to save: sending the boxes would
    // write every field of the record empty.
    if (!m_loaded) {
        ui::MsgBox(QString::fromLatin1(kNotFound), ui::OKOnly | ui::Exclamation, QStringLiteral("Input validation"));
        return;
    }
    QString birthDate = box(QStringLiteral("txtBirthDate"))->text();
    if (!birthDate.isEmpty()) {
        const QDate date = ModAR::ToDate(birthDate);
        if (!date.isValid()) {
            ui::MsgBox(QStringLiteral("Birth date is invalid."), ui::OKOnly, QStringLiteral("Input validation"));
            return;
        }
        birthDate = date.toString(QLatin1String(patients::kDateFormat));
    }
    QList<std::pair<QString, QString>> texts;
    for (const char* control : kSentBoxes) {
        if (*control)
            texts.append({QString::fromLatin1(control).mid(3), box(QString::fromLatin1(control))->text()});
    }
    if (const auto tooLong = patients::textTooLong(texts)) {
        ui::MsgBox(*tooLong, ui::OKOnly, QStringLiteral("Input validation"));
        return;
    }
    QString status;
    if (m_blockListed->isChecked()) {
        if (ui::MsgBox(QStringLiteral("This patient was marked as BLOCKLISTED.\nIs this correct?"),
                       ui::YesNo | ui::Critical | ui::DefaultButton2, QStringLiteral("Verification"))
            != ui::Yes)
            return;
        status = QStringLiteral("B");
    }

    QStringList values{m_hospNum};
    for (const char* control : kSentBoxes)
        values << (*control ? box(QString::fromLatin1(control))->text() : QString());
    values[3] = m_zipCode;
    values[5] = birthDate;
    values[9] = status;
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection, [&] { patients::SaveMasterFileInfo(connection, values); }))
        return;
    ui::MsgBox(QStringLiteral("Record was updated."), ui::OKOnly, QStringLiteral("Notification"));
    close();
}
