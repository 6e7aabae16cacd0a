/*
 * Joins the charges of one out-patient consultation to an in-patient confinement. The caller sets
 * Admission before Form_Load, which opens the confinement and shows its bill; cmdSearch_Click then
 * picks a consultation and shows its bill and lines. Two flags, one for each side, decide whether
 * the consolidate button is open. cmdOptions_Click checks them again, asks for confirmation and
 * passes the amount to posting::Consolidate. The loaders work through shared ModORVA objects, so
 * what they show depends on the record opened last.
 */
#include "ledger/frmConsolidation.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "common/recordsetmodel.h"
#include "patients/modpatients.h"
#include "patients/patientform.h"
#include "platform/components/ostrine.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmConsolidation.h"

namespace {

// Joins number and company with a dash, and leaves the dash out when the number is blank: 1001 and
// ABC give 1001 - ABC, while a blank number leaves the company.
QString companyText(const Ostrine::clsAccount& account)
{
    const QString number = account.AccountNumber();
    return number + (number.trimmed().isEmpty() ? QString() : QStringLiteral(" - ")) + account.Company();
}

// The text goes into boxes, and cmdOptions_Click reads the consultation's total back from its box
// with ToCurrency, so the form written here must stay readable to it.
QString plain(const db::Currency& amount)
{
    return amount.toPlain();
}

}  // namespace

frmConsolidation::frmConsolidation(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmConsolidation>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmConsolidation"));
    setWindowTitle(QStringLiteral("Consolidation of In patient and OPD Charges"));
    m_charges = new RecordsetModel(this);
    m_ui->grdList->setModel(m_charges);
    m_ui->grdList->verticalHeader()->hide();
    onClick(m_ui->cmdSearch, [this] { cmdSearch_Click(); });
    onClick(m_ui->cmdOptions_0, [this] { cmdOptions_Click(0); });
    onClick(m_ui->cmdOptions_1, [this] { cmdOptions_Click(1); });
    // Closed until EnableConsolidate finds both a confinement and a picked consultation.
    m_ui->cmdOptions_0->setEnabled(false);
}

frmConsolidation::~frmConsolidation() = default;

// Needs the admission and hospital numbers from setAdmission. If the confinement can't be opened,
// the boxes are left unfilled and the flag stays false, which keeps the consolidate button closed
// whatever is searched later. LoadPatientMaster runs after ShowConfinement, so with a hospital
// number the master record has the last word on the name.
void frmConsolidation::Form_Load()
{
    ui::HourGlass hourglass;
    m_confinementOpen = OpenConfinement();
    if (!m_confinementOpen)
        return;
    m_ui->txtHospNum->setText(m_hospNum);
    m_ui->txtIDNum->setText(m_admissionNumber);
    ShowConfinement();
    LoadPatientMaster();
    prjTamsel::clsBilling& billing = *ModORVA::gBilling;
    const db::Currency medicalFee = billing.MedicalFee(m_admissionNumber);
    const db::Currency hospitalBill = billing.HospitalBill(m_admissionNumber);
    m_ui->txtMedicalFee->setText(plain(medicalFee));
    m_ui->txtHospitalBill->setText(plain(hospitalBill));
    m_ui->txtTotalBill->setText(plain(hospitalBill + medicalFee));
}

bool frmConsolidation::OpenConfinement()
{
    return patients::openInPatientAdmission(m_admissionNumber, m_hospNum);
}

// Reads the shared gAdmission, so it must follow a successful OpenConfinement; otherwise it would
// show whatever admission was there before.
void frmConsolidation::ShowConfinement()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gAdmission;
    m_ui->txtAdmDate->setText(patients::maskedDateText(admission.AdmissionDate(), QString()));
    m_ui->txtDcrDate->setText(patients::maskedDateText(admission.DischargeDate(), QString()));
    m_ui->txtBillingDate->setText(patients::maskedDateText(admission.BillingDate(), QString()));
    m_ui->txtCompany->setText(companyText(admission.Account()));
    if (!m_hospNum.isEmpty()) {
        m_ui->txtPxName_0->setText(admission.Patient().LastName());
        m_ui->txtPxName_1->setText(admission.Patient().FirstName());
        m_ui->txtPxName_2->setText(admission.Patient().MiddleName());
    }
}

// Used both at loading and after a consultation is picked. With an empty hospital number it stops
// before the name, age and sex, leaving what ShowConfinement and the form put there.
void frmConsolidation::LoadPatientMaster()
{
    Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
    patient.LoadPatient(m_hospNum);
    m_ui->txtHospNum->setText(m_hospNum);
    if (m_hospNum.isEmpty())
        return;
    patients::showName({m_ui->txtHospNum, m_ui->txtPxName_0, m_ui->txtPxName_1, m_ui->txtPxName_2}, patient);
    m_ui->txtAge->setText(QString::number(patient.Age()));
    // Only F moves the choice; for another value the option button that was checked stays checked.
    if (patient.Sex() == QLatin1String("F"))
        m_ui->optSex_1->setChecked(true);
}

// Picks a consultation among those the search offers for this hospital number, then fills the
// out-patient side. A search ended without a pick also withdraws an earlier one, so the button
// closes although the earlier boxes are still filled.
void frmConsolidation::cmdSearch_Click()
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchOPDForConsolidation(m_hospNum)) {
        m_consultationPicked = false;
        EnableConsolidate();
        return;
    }
    const QString consultation = search.IDNum();
    // Must come before the two loaders below, ListConsultationCharges and LoadConsultationBill,
    // because they take the consultation number from this box and not from a parameter.
    m_ui->txtOPDID->setText(consultation);
    if (patients::openOutPatientVisit(consultation)) {
        const Ostrine::clsOutPatient& visit = ModORVA::gPatientSearch->PatientClass()->clsoutpatient();
        m_ui->txtOPDBillingDate->setText(patients::maskedDateText(visit.BillingDate(), QString()));
        m_ui->txtOPDAdmDate->setText(patients::maskedDateText(visit.AdmissionDate(), QString()));
        m_ui->txtOPDDcrDate->setText(patients::maskedDateText(visit.DischargeDate(), QString()));
        m_ui->txtOPDCompany->setText(companyText(visit.Account()));
    }
    LoadPatientMaster();
    ListConsultationCharges();
    LoadConsultationBill();
    prjTamsel::clsBilling& billing = *ModORVA::gBilling;
    const db::Currency medicalFee = billing.MedicalFee(consultation);
    const db::Currency hospitalBill = billing.HospitalBill(consultation);
    m_ui->txtOPDMedFee->setText(plain(medicalFee));
    m_ui->txtOPDHospBill->setText(plain(hospitalBill));
    m_ui->txtOPDTotalBill->setText(plain(hospitalBill + medicalFee));
    m_consultationPicked = true;
    EnableConsolidate();
}

void frmConsolidation::EnableConsolidate()
{
    // A consolidation names the confinement the window opened: none, no consolidation.
    m_ui->cmdOptions_0->setEnabled(m_confinementOpen && m_consultationPicked);
}

// Lists the charge lines of the consultation named in txtOPDID. The rows are moved into the model,
// so the local recordset is not to be used afterwards.
void frmConsolidation::ListConsultationCharges()
{
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rows = posting::loadConsultationCharges(connection, m_ui->txtOPDID->text());
    m_charges->setRows(std::move(rows));
    const int widths[] = {1, 1000, 2000, 1000, 1000, 1000, 4200, 1000};
    // The second test keeps the index inside the eight widths if the query returns more columns;
    // those keep their default width. A width of 1 marks a column to hide, here the first.
    for (int column = 0; column < m_charges->columnCount() && column < 8; ++column) {
        m_ui->grdList->setColumnHidden(column, widths[column] <= 1);
        // The widths are in twips, 15 to a pixel at 96 dots per inch: 1000 becomes 66 pixels and
        // 4200 becomes 280.
        m_ui->grdList->setColumnWidth(column, widths[column] / 15);
    }
}

void frmConsolidation::LoadConsultationBill()
{
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<posting::ConsultationBill> bill = posting::loadConsultationBill(connection,
                                                                                        m_ui->txtOPDID->text());
    if (!bill)
        return;
    m_ui->txtTotalPayment->setText(bill->hospitalBill.toDisplay());
    // What is still owed on the hospital bill, kept apart from the professional fee until the save
    // adds the two. A bill of 500 with 200 paid leaves 300; with a fee of 150, Consolidate
    // receives 450.
    m_hospitalBillBalance = bill->hospitalBill - bill->totalPayment;
    m_profFee = bill->profFee;
}

// Index 1 closes the window and index 0 consolidates. The tests run from the cheapest to the
// question put to the clerk, and each one that fails returns with nothing written.
void frmConsolidation::cmdOptions_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (!m_confinementOpen || !m_consultationPicked)
        return;
    // Both boxes must be zero for the refusal; an amount in either one lets the consolidation go
    // on.
    if (ModORVA::ToCurrency(m_ui->txtOPDTotalBill->text()) == db::Currency()
        && ModORVA::ToCurrency(m_ui->txtTotalPayment->text()) == db::Currency()) {
        ui::MsgBox(QStringLiteral("Sorry! You can't consolidate zero amount"), ui::OKOnly | ui::Critical);
        return;
    }
    const QString consultation = m_ui->txtOPDID->text();
    // Asked at the click and not at the pick, so that requests made while the window stood open
    // are seen as well.
    if (ModORVA::HasPendingRequest(consultation)) {
        ui::MsgBox(QStringLiteral("Out Patient Bill has pending requests.\r\n"
                                  "Please call the concerned DEPARTMENTS to CHARGE/CANCEL any pending requests\r\n"
                                  "before proceeding with the consolidation."),
                   ui::OKOnly | ui::Information, QStringLiteral("Important!"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to consolidate these records?"), ui::YesNo | ui::Question)
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection,
              [&] {
                  // Read again just before posting, because payments or charges may have changed
                  // since the pick. It refreshes the two members that the next call adds up, so it
                  // has to stay in front of it.
                  LoadConsultationBill();
                  posting::Consolidate(connection, m_ui->txtIDNum->text(), consultation, m_hospNum,
                                       m_profFee + m_hospitalBillBalance, ModORVA::CurrentEmployeeCode());
              },
              {.text = QStringLiteral("An error occurred while consolidating the patients"),
               .title = {},
               .hourglass = true}))
        return;
    ui::MsgBox(QStringLiteral("The patients In patient and out patient charges were successfully consolidated"),
               ui::OKOnly | ui::Information);
    close();
}
