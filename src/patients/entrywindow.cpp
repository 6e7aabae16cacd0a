/*
 * Carries out the steps entry windows share: opening the admission or consultation, filling the
 * patient and guarantor boxes, and checking the original room. The number and hospital number
 * stored by setAdmission drive these steps, so they must be set first. Patient loading and room
 * checks go through the shared ModORVA::gPatientSearch.
 */
#include "patients/entrywindow.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "patients/modpatients.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"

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

bool EntryWindow::showAdmissionOrVisit(const std::function<void()>& showAdmission,
                                       const std::function<void()>& showVisit)
{
    // The number alone picks both the opener and the matching callback; when opening fails,
    // neither callback runs.
    const bool admission = components::isConfinement(m_admissionNumber);
    if (!(admission ? openInPatientAdmission() : openOutPatientVisit()))
        return false;
    (admission ? showAdmission : showVisit)();
    return true;
}

void EntryWindow::showPatientName(const PatientBoxes& boxes, const Ostrine::clsPatient& patient, bool withHospNum)
{
    if (m_hospNum.isEmpty())
        return;
    // The boxes are copied so that the number box can be dropped for this call without changing
    // the caller's set.
    PatientBoxes named = boxes;
    if (!withHospNum)
        named.hospNum = nullptr;
    patients::showName(named, patient);
}

void EntryWindow::showPatient(const PatientBoxes& boxes, const Ostrine::clsPatient& patient, bool withHospNum)
{
    showPatientName(boxes, patient, withHospNum);
    // The street box stands for the whole address: a window leaves all four boxes null or none.
    // The hospital number check in showPatientName does not cover this step.
    if (boxes.houseStreet)
        patients::showAddress(boxes, patient);
}

void EntryWindow::showPatientMaster(const PatientBoxes& boxes)
{
    // This is a reference to the shared master record, so the load replaces the patient it held
    // before.
    Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
    patient.LoadPatient(m_hospNum);
    showPatient(boxes, patient, true);
}

db::Recordset EntryWindow::showGuarantor(const GuarantorBoxes& boxes)
{
    db::Recordset guarantor = ModORVA::LoginConnection().Call(
        QStringLiteral("Billing..sp_ORVA_LoadOutPatientGuarantor"), {m_admissionNumber});
    // Without a row the boxes keep their present text. The recordset is not moved, so the caller
    // can read further columns from the same row.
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

void EntryWindow::watchOriginalRoom(QLineEdit* room, QAbstractButton* find)
{
    onValidate(room, [room] {
        if (!ModORVA::gPatientSearch->validateroom(room->text().trimmed()))
            return false;
        // Room() is read only after validateroom has accepted the text, and replaces what was
        // typed.
        room->setText(ModORVA::gPatientSearch->Room());
        return true;
    });
    onClick(find, [room] {
        // Focus goes to the box first, so that the Tab sent next leaves it and triggers the check
        // above.
        if (room->isVisible())
            room->setFocus(Qt::OtherFocusReason);
        ui::sendTab();
    });
}
