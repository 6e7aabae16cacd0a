/*
 * Loads one patient's master record by m_hospNum into the boxes and writes the edited values back.
 * Tables pair box names with columns for the load, kSentBoxes gives the order of the save, and
 * m_boxes finds a box by name for both. m_loaded links the two halves: a save goes ahead only if
 * the last load found the patient. The zip code travels in m_zipCode, from the load or the address
 * search to the save.
 */
#include "patients/frmPatientMasterFileInfo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "patients/comaker.h"
#include "patients/masterfileinfo.h"
#include "patients/modpatients.h"
#include "platform/components/pelvarn.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "ui_frmPatientMasterFileInfo.h"

namespace {

// A box of the form and the column it loads.
struct BoxSpec {
    // Must be the object name of a line edit in the form, spelling included: box gives null for an
    // unknown name and its callers use the pointer unchecked.
    const char* control;
    const char* column;
};

const BoxSpec kPersonal[] = {
    {"txtStreet", "Street"},
    {"txtBarangay", "Barangay"},
    {"txtTown", "Town"},
    {"txtTelNo", "TelNo"},
    {"txtBirthDate", "Birthdate"},
    {"txtSSS", "SSS"},
    {"txtCivilStatus", "CivilStatus"},
    {"txtNationalilty", "Nationality"},
    {"txtReligion", "Religion"},
    {"txtOccupation", "Occupation"},
    {"txtBarangayCaptain", "BarangayCaptain"},
    {"txtEmployeeNo", "EmployeeNo"},
};
const BoxSpec kFamily[] = {
    {"txtSpouse", "Spouse"}, {"txtSpouseAddress", "SpouseAddress"}, {"txtSpouseTelNo", "SpouseTelNo"},
    {"txtFather", "Father"}, {"txtFatherAddress", "FatherAddress"}, {"txtFatherTelNo", "FatherTelNo"},
    {"txtMother", "Mother"}, {"txtMotherAddress", "MotherAddress"}, {"txtMotherTelNo", "MotherTelNo"},
};
const BoxSpec kEmployer[] = {
    {"txtEmployer", "Employer"},
    {"txtEmployerAddress", "EmployerAddress"},
    {"txtEmployerTelNo", "EmployerTelNo"},
};
const BoxSpec kContact[] = {
    {"txtContact", "Contact"},
    {"txtContactAddress", "ContactAddress"},
    {"txtContactTelNo", "ContactTelNo"},
    {"txtContactRelation", "ContactRelation"},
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
    , m_ui(new Ui::frmPatientMasterFileInfo)
{
    // Typed keys go in as they are; Escape closes without saving.
    ui::FormSetup setup;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmPatientMasterFileInfo"), setup);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Has to follow setUpForm; before the form's boxes exist the map would stay empty.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        m_boxes.insert(edit->objectName(), edit);

    onClick(m_ui->cmdSearchZipCode, [this] { cmdSearchZipCode_Click(); });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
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

// Reads the record and fills the window. If none is found, m_loaded turns false and the boxes keep
// what they showed before.
void frmPatientMasterFileInfo::LoadMasterFileInfo()
{
    ui::HourGlass hourglass;
    m_zipCode.clear();
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset record = patients::LoadMasterFileInfo(connection, m_hospNum);
    m_loaded = !record.Eof();
    if (!m_loaded)
        return;
    auto fill = [&](const BoxSpec* first, const BoxSpec* last) {
        for (const BoxSpec* field = first; field != last; ++field)
            box(QString::fromLatin1(field->control))
                ->setText(record.Fields(QString::fromLatin1(field->column)).toString());
    };
    fill(std::begin(kPersonal), std::end(kPersonal));
    fill(std::begin(kFamily), std::end(kFamily));
    fill(std::begin(kEmployer), std::end(kEmployer));
    fill(std::begin(kContact), std::end(kContact));
    const db::Field birthDate = record.Fields(QStringLiteral("Birthdate"));
    const QDate date = birthDate.toDate();
    // Replaces the raw text that fill has just put in: a valid date is shown in kDateFormat, a
    // blank or invalid one as an empty box.
    box(QStringLiteral("txtBirthDate"))
        ->setText(birthDate.toString().trimmed().isEmpty() || !date.isValid()
                      ? QString()
                      : date.toString(QLatin1String(patients::kDateFormat)));
    // Case does not matter, and any value other than M, an empty one included, shows as female.
    // The save does not send the sex.
    const bool male = record.Fields(QStringLiteral("Sex")).toString().toUpper() == QLatin1String("M");
    m_ui->optMale->setChecked(male);
    m_ui->optFemale->setChecked(!male);
    m_ui->chkBlockListed->setChecked(record.Fields(QStringLiteral("PatientStatus")).toString().toUpper()
                                     == QLatin1String("B"));
    // Kept as loaded, so that a save without an address search sends the same code back instead of
    // an empty one.
    m_zipCode = record.Fields(QStringLiteral("ZipCode")).toString();
}

// When SearchListing answers false, nothing changes. Otherwise the code and the town text are set
// together; only the code is saved, as txtTown is not among the boxes sent.
void frmPatientMasterFileInfo::cmdSearchZipCode_Click()
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    if (!search.SearchListing(QString(), Pelvarn::clsCodeSearch::kAddress))
        return;
    const auto& address = search.AddressRecord();
    m_zipCode = address.ResultCode();
    box(QStringLiteral("txtTown"))->setText(patients::townProvince(address.Town(), address.Province()));
}

// The checks run first, and each failure returns before anything is written: record loaded, birth
// date, text lengths, blocklist mark. The window stays open with the entries as typed.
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
    // The box name without its first three letters serves as the label, so "txtStreet" is checked
    // as "Street". The empty entries of kSentBoxes have no box and are skipped.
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
    // Asked on each save with the mark set, even if it was loaded that way. The second button, No,
    // is the default, and an answer other than Yes ends the save. Without the mark the status goes
    // out empty.
    if (m_ui->chkBlockListed->isChecked()) {
        if (ui::MsgBox(QStringLiteral("This patient was marked as BLOCKLISTED.\nIs this correct?"),
                       ui::YesNo | ui::Critical | ui::DefaultButton2, QStringLiteral("Verification"))
            != ui::Yes)
            return;
        status = QStringLiteral("B");
    }

    // The hospital number takes index 0, so entry i of kSentBoxes lands at index i + 1. The empty
    // entries 2, 4 and 8 keep indexes 3, 5 and 9 open for the zip code, birth date and status; a
    // box inserted before them would shift these places.
    QStringList values{m_hospNum};
    for (const char* control : kSentBoxes)
        values << (*control ? box(QString::fromLatin1(control))->text() : QString());
    values[3] = m_zipCode;
    values[5] = birthDate;
    values[9] = status;
    db::Connection connection = ModORVA::LoginConnection();
    // If save answers false the window stays open, so the entries are not lost.
    if (!save(connection, [&] { patients::SaveMasterFileInfo(connection, values); }))
        return;
    ui::MsgBox(QStringLiteral("Record was updated."), ui::OKOnly, QStringLiteral("Notification"));
    close();
}
