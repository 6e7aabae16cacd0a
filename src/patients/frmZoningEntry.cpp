#include "patients/frmZoningEntry.h"

#include <QFocusEvent>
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

frmZoningEntry::frmZoningEntry(QWidget* parent) : EntryWindow(parent), m_ui(std::make_unique<Ui::frmZoningEntry>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmZoningEntry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    ui::installEnterAsTab(this);
    ui::installEscapeCloses(this);
    ui::installUpperCase(this, ui::Apostrophe::Refuse);

    m_ui->txtBarangay_0->installEventFilter(this);
    m_ui->txtBarangay_1->installEventFilter(this);
    connect(m_ui->cmdFind, &QToolButton::clicked, this, patients::guarded([this] { cmdFind_Click(); }));
    connect(m_ui->optOptions_0, &QPushButton::clicked, this, patients::guarded([this] { optOptions_Click(0); }));
    connect(m_ui->optOptions_1, &QPushButton::clicked, this, patients::guarded([this] { optOptions_Click(1); }));
}

frmZoningEntry::~frmZoningEntry() = default;

void frmZoningEntry::Form_Load()
{
    m_ui->txtIDNUm->setText(m_admissionNumber);
    m_shownAdmission = m_admissionNumber;
    if (ModORVA::IsNumeric(m_admissionNumber)) {
        if (OpenInPatientAdmission())
            ShowInPatientAdmission();
    } else if (OpenOutPatientVisit()) {
        ShowOutPatientVisit();
    }
    ShowPatientMaster();
    prjTamsel::clsBilling& billing = *ModORVA::gBilling;
    m_ui->txtHospitalBill->setText(billing.HospitalBill(m_admissionNumber).toString());
    m_ui->txtMedicalFee->setText(billing.MedicalFee(m_admissionNumber).toString());
}

void frmZoningEntry::Form_Activate()
{
    if (firstActivation())
        m_ui->txtBarangay_0->setFocus(Qt::OtherFocusReason);
}

bool frmZoningEntry::OpenInPatientAdmission()
{
    return openInPatientAdmission();
}

bool frmZoningEntry::OpenOutPatientVisit()
{
    return openOutPatientVisit();
}

void frmZoningEntry::ShowInPatientAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    m_ui->txtAccountNum->setText(admission.Account().AccountNumber());
    m_ui->txtAdmDate->setText(patients::maskedDateText(
        admission.AdmissionDate(), patients::serverToday().toString(QLatin1String(patients::kDateFormat))));
    m_ui->txtdcrDate->setText(patients::maskedDateText(admission.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));
    showPatient(patientBoxes(), admission.Patient(), false);
}

void frmZoningEntry::ShowOutPatientVisit()
{
    const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
    m_ui->txtAccountNum->setText(visit.Account().AccountNumber());
    m_ui->txtAdmDate->setText(patients::maskedDateText(
        visit.AdmissionDate(), patients::serverToday().toString(QLatin1String(patients::kDateFormat))));
    m_ui->txtdcrDate->setText(patients::maskedDateText(visit.DischargeDate(), QString::fromLatin1(patients::kEmptyDateMask)));
}

EntryWindow::PatientBoxes frmZoningEntry::patientBoxes() const
{
    return {m_ui->txtHospNum,      m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2,
            m_ui->txtAddress_0,    m_ui->txtAddress_1,     m_ui->txtAddress_3,     m_ui->txtZipCode};
}

void frmZoningEntry::ShowPatientMaster()
{
    showPatientMaster(patientBoxes());
}

void frmZoningEntry::txtBarangay_LostFocus()
{
    if (m_inLookup)
        return;
    m_inLookup = true;
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    bool found = false;
    try {
        found = search.SearchBarangay(m_ui->txtBarangay_0->text().trimmed());
    } catch (...) {
        m_inLookup = false;
        throw;
    }
    m_inLookup = false;
    if (found) {
        m_ui->txtBarangay_0->setText(search.Zone());
        m_ui->txtBarangay_1->setText(search.Barangay());
        m_ui->optOptions_0->setEnabled(true);
    } else {
        m_ui->txtBarangay_0->clear();
        m_ui->txtBarangay_1->clear();
    }
}

void frmZoningEntry::cmdFind_Click()
{
    m_ui->txtBarangay_0->setFocus(Qt::OtherFocusReason);
    ui::sendTab();
}

bool frmZoningEntry::SaveZoningEntry()
{
    patients::ZoningEntry entry;
    entry.admissionNumber = m_shownAdmission;
    entry.zone = m_ui->txtBarangay_0->text();
    entry.dischargeDate = m_ui->txtdcrDate->displayText();
    entry.hospitalBill = m_ui->txtHospitalBill->text();
    entry.medicalFee = m_ui->txtMedicalFee->text();
    try {
        db::Connection connection = ModORVA::LoginConnection();
        patients::SaveZoningEntry(connection, entry);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void frmZoningEntry::optOptions_Click(int index)
{
    if (index == 1) {
        if (patients::confirmExitWithoutSaving())
            close();
        return;
    }
    if (m_ui->txtBarangay_0->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter patient's barangay!"), ui::OKOnly | ui::Information, QStringLiteral("Warning"));
        m_ui->txtBarangay_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The amounts are stored as amounts: a text the amount reader cannot read is refused here
    // rather than sent.
    for (QLineEdit* amount : {m_ui->txtHospitalBill, m_ui->txtMedicalFee}) {
        if (!patients::zoningAmountArgument(amount->text())) {
            ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::OKOnly | ui::Information, QStringLiteral("Warning"));
            amount->setFocus(Qt::OtherFocusReason);
            amount->selectAll();
            return;
        }
    }
    if (!SaveZoningEntry()) {
        ui::MsgBox(QStringLiteral("There was an error in saving the data!"), ui::OKOnly | ui::Critical, QStringLiteral("Error"));
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information, QStringLiteral("Notification"));
    close();
}

bool frmZoningEntry::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_ui->txtBarangay_0 || watched == m_ui->txtBarangay_1) && event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window: a list or message the look-up opens takes
        // the window's focus too, and must not start the look-up again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            patients::guarded([this] { txtBarangay_LostFocus(); })();
    }
    return QWidget::eventFilter(watched, event);
}
