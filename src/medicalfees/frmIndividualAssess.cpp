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
#include "medicalfees/widgets.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"

using namespace medicalfees::widgets;

frmIndividualAssess::frmIndividualAssess(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIndividualAssess"));
    setWindowTitle(QStringLiteral("Rental Assessment Entry"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    txtDoctorID = box(this, "txtDoctorID", 80);
    cmdSearchDoctor = lookupButton(this, "cmdSearchDoctor");
    txtOccupant = box(this, "txtOccupant", 280);
    layout->addWidget(codeFrame(this, QStringLiteral("Occupant"), txtDoctorID, cmdSearchDoctor, txtOccupant));
    txtRevenueID = box(this, "txtRevenueID", 80);
    cmdSearchRevenue = lookupButton(this, "cmdSearchRevenue");
    txtRevenueName = box(this, "txtRevenueName", 280);
    layout->addWidget(codeFrame(this, QStringLiteral("Revenue"), txtRevenueID, cmdSearchRevenue, txtRevenueName));
    auto* entries = new QFormLayout;
    dtpPeriod = new QDateEdit(this);
    dtpPeriod->setObjectName(QStringLiteral("dtpPeriod"));
    dtpPeriod->setCalendarPopup(true);
    dtpPeriod->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    entries->addRow(QStringLiteral("Rental Period"), dtpPeriod);
    txtAmount = box(this, "txtAmount", 120);
    entries->addRow(QStringLiteral("Amount"), txtAmount);
    entries->addRow(new QLabel(QStringLiteral("Electricity:"), this));
    txtQuantity = box(this, "txtQuantity", 120);
    entries->addRow(QStringLiteral("Watts"), txtQuantity);
    layout->addLayout(entries);
    cmdSave = flatButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdCancel = flatButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    layout->addLayout(buttonRow({cmdSave, cmdCancel}));
    ui::FormSetup setup;
    setup.enterAsTab = false;
    applySetup(this, QStringLiteral("frmIndividualAssess"), setup);
    onClick(cmdSearchDoctor, [this] {
        clsDoctor doctor;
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

frmIndividualAssess::~frmIndividualAssess() = default;

void frmIndividualAssess::Form_Load()
{
    dtpPeriod->setDate(QDate::currentDate());
}

void frmIndividualAssess::Form_FirstActivate()
{
    txtDoctorID->setFocus();
}

void frmIndividualAssess::ClearEntry()
{
    for (QLineEdit* box : {txtDoctorID, txtOccupant, txtRevenueID, txtRevenueName, txtQuantity})
        box->clear();
    dtpPeriod->setDate(QDate::currentDate());
    txtAmount->setText(QStringLiteral("0"));
}

void frmIndividualAssess::cmdSave_Click()
{
    medicalfees::AssessmentEntry entry = medicalfees::readAssessment(txtDoctorID->text(), txtOccupant->text(),
                                                                     txtRevenueID->text(), dtpPeriod->date(),
                                                                     txtAmount->text(), txtQuantity->text());
    if (!entry.assessment) {
        ui::MsgBox(entry.refusal, ui::Information, QStringLiteral("IMPORTANT"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Please check entries before saving. Proceed?"), ui::YesNo) != ui::Yes)
        return;
    entry.assessment->user = ModORVA::CurrentEmployeeCode();
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection, [&] { medicalfees::SaveAssessment(connection, *entry.assessment); }))
        return;
    ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::Information, QStringLiteral("Information"));
    ClearEntry();
}
