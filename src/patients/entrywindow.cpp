#include "patients/entrywindow.h"

#include <QLineEdit>

#include "patients/modpatients.h"
#include "platform/components/ostrine.h"
#include "startup/globals.h"

EntryWindow::EntryWindow(QWidget* parent)
    : QWidget(parent)
{ }

bool EntryWindow::openInPatientAdmission()
{
    return patients::openInPatientAdmission(m_admissionNumber, m_hospNum);
}

bool EntryWindow::openOutPatientVisit()
{
    return patients::openOutPatientVisit(m_admissionNumber);
}

void EntryWindow::showPatient(const PatientBoxes& boxes, const Ostrine::clsPatient& patient, bool withHospNum)
{
    if (!m_hospNum.isEmpty()) {
        if (withHospNum)
            boxes.hospNum->setText(patient.HospitalNumber());
        boxes.lastName->setText(patient.LastName().trimmed());
        boxes.firstName->setText(patient.FirstName().trimmed());
        boxes.middleName->setText(patient.MiddleName().trimmed());
    }
    if (!boxes.houseStreet)
        return;
    boxes.houseStreet->setText(patient.Address().Housestreet().trimmed());
    boxes.barangay->setText(patient.Address().Barangay().trimmed());
    boxes.townProvince->setText(patients::townProvince(patient.Address().Town(), patient.Address().Province()));
    boxes.zipCode->setText(patient.Address().ZipCode());
}

void EntryWindow::showPatientMaster(const PatientBoxes& boxes)
{
    Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
    patient.LoadPatient(m_hospNum);
    showPatient(boxes, patient, true);
}

db::Recordset EntryWindow::showGuarantor(const GuarantorBoxes& boxes)
{
    db::Recordset guarantor = ModORVA::LoginConnection().Call(
        QStringLiteral("Billing..sp_ORVA_LoadOutPatientGuarantor"), {m_admissionNumber});
    if (!guarantor.Eof()) {
        const auto show = [&guarantor](QLineEdit* box, const char* field) {
            box->setText(guarantor.Fields(QLatin1String(field)).toString().trimmed());
        };
        show(boxes.name, "GuarantorName");
        show(boxes.address, "GuarantorAddress");
        show(boxes.telephone, "GuarantorTelNum");
        show(boxes.employer, "GuarantorEmployer");
        show(boxes.employerAddress, "EmployerAddress");
    }
    return guarantor;
}
