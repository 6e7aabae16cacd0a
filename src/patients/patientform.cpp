/*
 * Copies a patient's master record into the boxes of whichever window is showing it, and runs the
 * search that picks a patient by name. The windows pass their boxes as pointers in PatientBoxes
 * and RecordBoxes, so the same functions serve different forms. The show functions only write to
 * the boxes; the search reads the name boxes and hands back a hospital number.
 */
#include "patients/patientform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "patients/modpatients.h"
#include "platform/components/ostrine.h"
#include "startup/windowcatalog.h"

namespace patients {

void showName(const PatientBoxes& boxes, const Ostrine::clsPatient& patient)
{
    // Only this box may be absent; the three name boxes are used without a test and must be set.
    if (boxes.hospNum)
        boxes.hospNum->setText(patient.HospitalNumber());
    boxes.lastName->setText(patient.LastName().trimmed());
    boxes.firstName->setText(patient.FirstName().trimmed());
    boxes.middleName->setText(patient.MiddleName().trimmed());
}

// Needs all four address boxes, so a window that shows the name only must not call this.
void showAddress(const PatientBoxes& boxes, const Ostrine::clsPatient& patient)
{
    boxes.houseStreet->setText(patient.Address().Housestreet().trimmed());
    boxes.barangay->setText(patient.Address().Barangay().trimmed());
    boxes.townProvince->setText(townProvince(patient.Address().Town(), patient.Address().Province()));
    boxes.zipCode->setText(patient.Address().ZipCode());
}

// Any sex other than "F", an empty one included, checks the male button.
void showBirth(const RecordBoxes& boxes, const Ostrine::clsPatient& patient)
{
    boxes.birthDate->setText(maskedDateText(patient.BirthDate(), QString::fromLatin1(kEmptyDateMask)));
    (patient.Sex() == QLatin1String("F") ? boxes.female : boxes.male)->setChecked(true);
}

void showParticulars(const RecordBoxes& boxes, const Ostrine::clsPatient& patient)
{
    boxes.birthPlace->setText(patient.BirthPlace());
    // An editable box takes the text as typed; a list box picks the item of that text.
    if (!patient.CivilStatus().code().isEmpty())
        boxes.civilStatus->setCurrentText(patient.CivilStatus().Description());
    boxes.nationality->setText(patient.Nationality().Description());
    boxes.religion->setText(patient.Religion().Description());
    boxes.accountCode->setText(patient.Account().AccountNumber());
    boxes.account->setText(patient.Account().Company());
    boxes.sssNumber->setText(patient.SSSGSIS());
    boxes.nationalityCode->setText(patient.Nationality().code());
    boxes.religionCode->setText(patient.Religion().code());
}

std::optional<QString> pickFromMasterSearch(QWidget* opener, const PatientBoxes& names)
{
    const QString search = QStringLiteral("frmMasterSearch");
    orva::OpenRequest request;
    request.window = search;
    request.inputs = {{QStringLiteral("LastName"), names.lastName->text()},
                      {QStringLiteral("FirstName"), names.firstName->text()},
                      {QStringLiteral("MiddleName"), names.middleName->text()},
                      {QStringLiteral("ReturnColumn"), 3}};
    request.mode = orva::ShowMode::Modal;
    request.opener = opener;
    if (!orva::openWindow(request))
        return std::nullopt;
    QString picked;
    // The search window is still loaded after it closes, so its HospNumber is read first and the
    // window unloaded after; the other way round the pick would be lost.
    if (QWidget* list = orva::loadedWindow(search)) {
        picked = list->property("HospNumber").toString();
        orva::unloadWindow(search);
    }
    return picked;
}

}  // namespace patients
