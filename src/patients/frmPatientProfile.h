#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "common/codelookupfield.h"
#include "patients/modpatients.h"
#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ostrine {
class clsPatient;
}

namespace Ui {
class frmPatientProfile;
}

// The master record of one patient: loaded into the patient component's record, edited here and
// stored through it, with the linked patient number beside it. Opened with an empty admission for
// a new patient, whose number the clerk types.
class frmPatientProfile : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)
    Q_PROPERTY(QString HospNum READ HospNum)

public:
    explicit frmPatientProfile(QWidget* parent = nullptr);
    ~frmPatientProfile() override;

    // The patient is the admission's: an empty reference opens the profile for a new patient.
    components::AdmissionRef Admission() const { return components::AdmissionRef::of({}, m_hospNum, {}); }
    void setAdmission(const components::AdmissionRef& admission) { m_hospNum = admission.hospNum; }
    // The patient shown.
    QString HospNum() const { return m_hospNum; }

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    // Loads the patient HospNum names into the record and the fields; false when the component
    // does not know him (nothing is filled then).
    bool loadPatient();
    void showRecord(const Ostrine::clsPatient& patient);
    void ShowPickedPatient();
    bool CheckEntries();
    bool SavePatientProfile();
    patients::ProfileEntry entry() const;

    bool txtHospNum_Validate();
    bool txtBirthDate_Validate();
    void cmdNationality_Click();
    void cmdMasterSearch_Click();
    void optOptions_Click(int index);

    Ostrine::clsPatient& record() const;

    std::unique_ptr<Ui::frmPatientProfile> m_ui;
    QString m_hospNum;
    // The component's record holds the patient the window shows (opened or picked); otherwise
    // the window edits a new patient and the record is emptied before it is filled.
    bool m_recordHoldsPatient = false;
    CodeLookupField* m_zipCode = nullptr;
    CodeLookupField* m_religion = nullptr;
    CodeLookupField* m_account = nullptr;
    CodeLookupField* m_nationality = nullptr;
};
