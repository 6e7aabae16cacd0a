/*
 * Takes one assessment for a doctor from the window's boxes and saves it. The two search buttons
 * fill a code and its name together; saving parses the boxes, asks for confirmation, writes
 * through the login connection and then clears the boxes for the next entry. A refusal, a "no" or
 * a failed save leaves the boxes as typed, so the user can correct and try again.
 */
#include "medicalfees/frmIndividualAssess.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/clsDoctor.h"
#include "common/clsRevenue.h"
#include "medicalfees/medicalfees.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "ui_frmIndividualAssess.h"

frmIndividualAssess::frmIndividualAssess(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmIndividualAssess)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmIndividualAssess"), setup);
    // Plain shortcuts to widgets of the generated form, which exist only once setUpForm has run.
    txtDoctorID = m_ui->txtDoctorID;
    cmdSearchDoctor = m_ui->cmdSearchDoctor;
    txtOccupant = m_ui->txtOccupant;
    txtRevenueID = m_ui->txtRevenueID;
    cmdSearchRevenue = m_ui->cmdSearchRevenue;
    txtRevenueName = m_ui->txtRevenueName;
    dtpPeriod = m_ui->dtpPeriod;
    txtAmount = m_ui->txtAmount;
    txtQuantity = m_ui->txtQuantity;
    cmdSave = m_ui->cmdSave;
    cmdCancel = m_ui->cmdCancel;
    onClick(cmdSearchDoctor, [this] {
        clsDoctor doctor;
        // A search without a result changes neither box, so code and name stay a pair.
        if (doctor.SearchDoctor(txtDoctorID->text().trimmed())) {
            txtDoctorID->setText(doctor.code());
            txtOccupant->setText(doctor.Description());
        }
    });
    onClick(cmdSearchRevenue, [this] {
        clsRevenue revenue;
        if (revenue.SearchRevenue(txtRevenueID->text().trimmed())) {
            txtRevenueID->setText(revenue.code());
            txtRevenueName->setText(revenue.Description());
        }
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
frmIndividualAssess::~frmIndividualAssess() = default;

void frmIndividualAssess::Form_Load()
{
    dtpPeriod->setDate(QDate::currentDate());
}

void frmIndividualAssess::Form_FirstActivate()
{
    txtDoctorID->setFocus();
}

// The amount goes back to "0" while the quantity is left blank, and the period returns to today.
void frmIndividualAssess::ClearEntry()
{
    for (QLineEdit* box : {txtDoctorID, txtOccupant, txtRevenueID, txtRevenueName, txtQuantity})
        box->clear();
    dtpPeriod->setDate(QDate::currentDate());
    txtAmount->setText(QStringLiteral("0"));
}

void frmIndividualAssess::cmdSave_Click()
{
    // The result holds either an assessment or the reason for refusing it, so the assessment may
    // be read only after the test below.
    medicalfees::AssessmentEntry entry = medicalfees::readAssessment(txtDoctorID->text(), txtOccupant->text(),
                                                                     txtRevenueID->text(), dtpPeriod->date(),
                                                                     txtAmount->text(), txtQuantity->text());
    if (!entry.assessment) {
        ui::MsgBox(entry.refusal, ui::Information, QStringLiteral("IMPORTANT"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Please check entries before saving. Proceed?"), ui::YesNo) != ui::Yes)
        return;
    // The user is not among the boxes read above and must be filled in before the save.
    entry.assessment->user = ModORVA::CurrentEmployeeCode();
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection, [&] { medicalfees::SaveAssessment(connection, *entry.assessment); }))
        return;
    ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::Information, QStringLiteral("Information"));
    ClearEntry();
}
