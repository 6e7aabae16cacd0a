#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "patients/patientform.h"
#include "platform/components/admission.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QAbstractButton;
class QLineEdit;

namespace Ostrine {
class clsPatient;
}

// What the entry windows opened for one admission or consultation have in common: the two
// inputs, the admission a save writes, their first activation, their place over the opener, the
// opening of the admission or consultation and the patient's name and address boxes. The rest
// (set-up, keys, activation, centring, the exit question, the save) is the form base's.
class EntryWindow : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)

public:
    explicit EntryWindow(QWidget* parent = nullptr);

    // The input, stored for the load step, as the patient search hands the selection on: a
    // confinement is an in-patient admission, any other an out-patient consultation.
    components::AdmissionRef Admission() const
    {
        return components::AdmissionRef::of(m_admissionNumber, m_hospNum, {});
    }
    void setAdmission(const components::AdmissionRef& admission)
    {
        m_hospNum = admission.hospNum;
        m_admissionNumber = admission.number;
    }

protected:
    // The boxes of the patient's name and address, in the window's own form; a window without
    // the address leaves its four boxes null.
    using PatientBoxes = patients::PatientBoxes;

    // The admission (the admission component) or the consultation (the patient search's
    // out-patient) the inputs name; false when it cannot be opened.
    bool openInPatientAdmission();
    bool openOutPatientVisit();
    // Opens the admission (a numeric AdmissionNumber) or the consultation and, once it is open,
    // shows it with showAdmission or showVisit; false when it cannot be opened.
    bool showAdmissionOrVisit(const std::function<void()>& showAdmission, const std::function<void()>& showVisit);

    // The patient's name, only when a hospital number was given (with the number itself when
    // withHospNum).
    void showPatientName(const PatientBoxes& boxes, const Ostrine::clsPatient& patient, bool withHospNum);
    // The patient's name as showPatientName shows it, and his address where the window has it.
    void showPatient(const PatientBoxes& boxes, const Ostrine::clsPatient& patient, bool withHospNum);
    // Loads the patient HospNum names into the patient search's master record and shows him.
    void showPatientMaster(const PatientBoxes& boxes);

    // The guarantor boxes of an out-patient consultation (name, address, telephone, employer,
    // employer's address), filled from Billing..sp_ORVA_LoadOutPatientGuarantor; the row is
    // returned (Eof when the consultation has none) for the window's further columns.
    struct GuarantorBoxes {
        QLineEdit* name;
        QLineEdit* address;
        QLineEdit* telephone;
        QLineEdit* employer;
        QLineEdit* employerAddress;
    };
    db::Recordset showGuarantor(const GuarantorBoxes& boxes);

    // The original room box of an entry window: when it is left the patient component checks it
    // (refused, the focus stays) and shows its own form of it; its "..." leaves the box so that
    // the check runs at once.
    void watchOriginalRoom(QLineEdit* room, QAbstractButton* find);

    QString m_hospNum;
    QString m_admissionNumber;
    // The admission the window shows, the one a save writes, whatever a later opening hands over.
    QString m_shownAdmission;
};
