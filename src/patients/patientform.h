#pragma once

#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace Ostrine {
class clsPatient;
}

// What the windows that show a patient's master record share: the boxes of his number, name and
// address, the further boxes of the record itself, and the pick of a patient by his names.
namespace patients {

// The boxes of the patient's number, name and address, in a window's own form. A window that
// shows the name only leaves the address boxes out.
struct PatientBoxes {
    QLineEdit* hospNum = nullptr;
    QLineEdit* lastName = nullptr;
    QLineEdit* firstName = nullptr;
    QLineEdit* middleName = nullptr;
    QLineEdit* houseStreet = nullptr;
    QLineEdit* barangay = nullptr;
    QLineEdit* townProvince = nullptr;
    QLineEdit* zipCode = nullptr;
};

// The boxes of a form that names them as the master file's windows do (the town and province in
// the fourth address box, the zip code apart).
template <class Form> PatientBoxes patientBoxesOf(const Form& form)
{
    return {form.txtHospNum,   form.txtPatientName_0, form.txtPatientName_1, form.txtPatientName_2,
            form.txtAddress_0, form.txtAddress_1,     form.txtAddress_3,     form.txtZipCode};
}

// The patient's number (when boxes has its box) and his names, trimmed.
void showName(const PatientBoxes& boxes, const Ostrine::clsPatient& patient);
// The patient's house and street, barangay, town and province, and zip code.
void showAddress(const PatientBoxes& boxes, const Ostrine::clsPatient& patient);

// The boxes of a master record beyond the name and address, as the patient's profile and the
// registration of an old receivable show them.
struct RecordBoxes {
    QLineEdit* birthDate = nullptr;
    QRadioButton* male = nullptr;
    QRadioButton* female = nullptr;
    QLineEdit* birthPlace = nullptr;
    QComboBox* civilStatus = nullptr;
    QLineEdit* nationalityCode = nullptr;
    QLineEdit* nationality = nullptr;
    QLineEdit* religionCode = nullptr;
    QLineEdit* religion = nullptr;
    QLineEdit* accountCode = nullptr;
    QLineEdit* account = nullptr;
    QLineEdit* sssNumber = nullptr;
};

// The boxes of a form that names them as the master file's windows do.
template <class Form> RecordBoxes recordBoxesOf(const Form& form)
{
    return {form.txtBirthDate,   form.optSex_0,         form.optSex_1,         form.txtBirthPlace,
            form.cboCivilStatus, form.txtNationality_0, form.txtNationality_1, form.txtReligion_0,
            form.txtReligion_1,  form.txtAccount_0,     form.txtAccount_1,     form.txtSSSNum};
}

// The birth date (the empty mask when there is none) and the sex.
void showBirth(const RecordBoxes& boxes, const Ostrine::clsPatient& patient);
// The birth place, civil status (kept as the box has it when the record has none), nationality,
// religion, account and SSS/GSIS number. The nationality and religion codes come last: setting a
// code runs its look-up, which shows the code's own description.
void showParticulars(const RecordBoxes& boxes, const Ostrine::clsPatient& patient);

// The master-patient search, opened modally over opener with the names typed in the name boxes,
// its list returning the hospital number: the number picked (empty when none was), or nothing
// when the search could not be opened.
std::optional<QString> pickFromMasterSearch(QWidget* opener, const PatientBoxes& names);

}  // namespace patients
