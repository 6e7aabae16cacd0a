/*
 * Records the zone of a patient's barangay together with the hospital bill and medical fee of an
 * admission or visit. Loading fills the header, and both amounts from the billing component.
 * Leaving a barangay box starts a search, and a hit supplies zone and name and enables the save
 * button. Pressing it checks the zone and then the amounts before the boxes go to
 * patients::SaveZoningEntry inside save(); success closes the window.
 */
#include "patients/frmZoningEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "patients/modpatients.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmZoningEntry.h"

frmZoningEntry::frmZoningEntry(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(std::make_unique<Ui::frmZoningEntry>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmZoningEntry"));
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // The barangay's zone is looked up when the clerk leaves either box; a zone not found empties
    // both, and only a zone found lets the entry be saved.
    CodeLookupField::Options barangay;
    barangay.trigger = CodeLookupField::Trigger::LostFocus;
    barangay.blankClearsName = false;
    barangay.forcedListsAll = false;
    // A later search that fails does not disable the button again here; the blank check in
    // optOptions_Click covers that case.
    barangay.onFound = [this](const CodeLookupField::Found&) { m_ui->optOptions_0->setEnabled(true); };
    m_barangay = new CodeLookupField(
        this, m_ui->txtBarangay_0, m_ui->txtBarangay_1, m_ui->cmdFind,
        [](const QString& text) -> std::optional<CodeLookupField::Found> {
            prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
            if (!search.SearchBarangay(text.trimmed()))
                return std::nullopt;
            // Zone and name are read from the shared search object straight after the hit, before
            // another search can replace them. The zone goes to txtBarangay_0, the box the save
            // reads, and the name to txtBarangay_1.
            return CodeLookupField::Found{search.Zone(), search.Barangay()};
        },
        barangay);
    // The look-up field handles the focus leaving its code box; the name box needs this hook to
    // start the same search.
    onLostFocus(m_ui->txtBarangay_1, [this] { m_barangay->lookUp(); });
    onClick(m_ui->optOptions_0, [this] { optOptions_Click(0); });
    onClick(m_ui->optOptions_1, [this] { optOptions_Click(1); });
}

frmZoningEntry::~frmZoningEntry() = default;

void frmZoningEntry::Form_Load()
{
    m_ui->txtIDNUm->setText(m_admissionNumber);
    m_shownAdmission = m_admissionNumber;
    showAdmissionOrVisit([this] { ShowInPatientAdmission(); }, [this] { ShowOutPatientVisit(); });
    // Runs after both paths, since ShowOutPatientVisit does not fill the patient boxes itself.
    ShowPatientMaster();
    prjTamsel::clsBilling& billing = *ModORVA::gBilling;
    // SaveZoningEntry sends the text of these boxes, so what the window holds is what gets stored,
    // not a fresh query of the bill.
    m_ui->txtHospitalBill->setText(billing.HospitalBill(m_admissionNumber).toString());
    m_ui->txtMedicalFee->setText(billing.MedicalFee(m_admissionNumber).toString());
}

void frmZoningEntry::Form_FirstActivate()
{
    m_ui->txtBarangay_0->setFocus(Qt::OtherFocusReason);
}

void frmZoningEntry::ShowInPatientAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    m_ui->txtAccountNum->setText(admission.Account().AccountNumber());
    m_ui->txtAdmDate->setText(patients::maskedDateText(
        admission.AdmissionDate(), patients::serverToday().toString(QLatin1String(patients::kDateFormat))));
    m_ui->txtdcrDate->setText(
        patients::maskedDateText(admission.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));
    showPatient(patientBoxes(), admission.Patient(), false);
}

void frmZoningEntry::ShowOutPatientVisit()
{
    const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
    m_ui->txtAccountNum->setText(visit.Account().AccountNumber());
    m_ui->txtAdmDate->setText(patients::maskedDateText(
        visit.AdmissionDate(), patients::serverToday().toString(QLatin1String(patients::kDateFormat))));
    m_ui->txtdcrDate->setText(
        patients::maskedDateText(visit.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));
}

EntryWindow::PatientBoxes frmZoningEntry::patientBoxes() const
{
    return patients::patientBoxesOf(*m_ui);
}

void frmZoningEntry::ShowPatientMaster()
{
    showPatientMaster(patientBoxes());
}

// Collects the boxes as text and saves them under m_shownAdmission, the number copied on load. The
// checks are made in optOptions_Click, so another caller would have to make them first.
bool frmZoningEntry::SaveZoningEntry()
{
    patients::ZoningEntry entry;
    entry.admissionNumber = m_shownAdmission;
    entry.zone = m_ui->txtBarangay_0->text();
    // displayText gives the date as the box shows it, with the mask characters that text() would
    // strip.
    entry.dischargeDate = m_ui->txtdcrDate->displayText();
    entry.hospitalBill = m_ui->txtHospitalBill->text();
    entry.medicalFee = m_ui->txtMedicalFee->text();
    db::Connection connection = ModORVA::LoginConnection();
    return save(connection, [&] { patients::SaveZoningEntry(connection, entry); },
                {QStringLiteral("There was an error in saving the data!"), QStringLiteral("Error")});
}

void frmZoningEntry::optOptions_Click(int index)
{
    if (index == 1) {
        cancelWithQuestion();
        return;
    }
    if (m_ui->txtBarangay_0->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter patient's barangay!"), ui::OKOnly | ui::Information,
                   QStringLiteral("Warning"));
        m_ui->txtBarangay_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The amounts are stored as amounts: a text the amount reader cannot read is refused here
    // rather than sent.
    for (QLineEdit* amount : {m_ui->txtHospitalBill, m_ui->txtMedicalFee}) {
        // Stops at the first unreadable amount and selects its text, so the clerk can type over
        // it; with both wrong, the hospital bill is reported first.
        if (!patients::zoningAmountArgument(amount->text())) {
            ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::OKOnly | ui::Information,
                       QStringLiteral("Warning"));
            amount->setFocus(Qt::OtherFocusReason);
            amount->selectAll();
            return;
        }
    }
    // A failed save leaves the window open with the entries in place.
    if (!SaveZoningEntry())
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information,
               QStringLiteral("Notification"));
    close();
}
