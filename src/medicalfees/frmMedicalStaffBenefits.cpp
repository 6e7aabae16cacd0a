/*
 * Gathers a period, a revenue code, an item and a control number, and turns them into one report
 * request. Form_Load reads the report and commission types, so both must be set before it runs.
 * The boxes are checked as the user leaves them, and cmdOK_Click then copies the whole form into a
 * BenefitValues. The run date and time have no box: Form_Load or controlNoLookUp puts them in
 * members, and cmdOK_Click passes them on. A new commission run is saved before its report is run;
 * the other cases only run the report.
 */
#include "medicalfees/frmMedicalStaffBenefits.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "medicalfees/feeregister.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmMedicalStaffBenefits.h"

using namespace medicalfees;
using db::text;

frmMedicalStaffBenefits::frmMedicalStaffBenefits(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmMedicalStaffBenefits)
{
    setUpForm(this, *m_ui, QStringLiteral("frmMedicalStaffBenefits"));
    lblControlNo = m_ui->lblControlNo;
    txtControlNo = m_ui->txtControlNo;
    dtpPeriod_0 = m_ui->dtpPeriod_0;
    dtpPeriod_1 = m_ui->dtpPeriod_1;
    txtRevenueID = m_ui->txtRevenueID;
    cmdSearch = m_ui->cmdSearch;
    txtRevenueName = m_ui->txtRevenueName;
    lblItem = m_ui->lblItem;
    txtItemID = m_ui->txtItemID;
    cmdSearchItem = m_ui->cmdSearchItem;
    txtItemName = m_ui->txtItemName;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;

    // The "..." buttons only take the focus: leaving the box beside one runs its look-up.
    for (QPushButton* find : {cmdSearch, cmdSearchItem})
        onClick(find, [find] { find->setFocus(Qt::MouseFocusReason); });
    // A check that returns false keeps the focus in its box; true lets it leave.
    onValidate(txtControlNo, [this] { return controlNoLookUp(); });
    onValidate(txtRevenueID, [this] { return revenueLookUp(); });
    onValidate(txtItemID, [this] { return itemLookUp(); });
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { close(); });
}

frmMedicalStaffBenefits::~frmMedicalStaffBenefits() = default;

bool frmMedicalStaffBenefits::isCommission() const
{
    // The report type is compared in upper case, so its case does not matter here; the commission
    // type is compared exactly as it was set.
    return m_reportType.toUpper() == QLatin1String(kCommission);
}

void frmMedicalStaffBenefits::Form_Load()
{
    dtpPeriod_0->setDate(QDate::currentDate());
    dtpPeriod_1->setDate(QDate::currentDate());
    if (!isCommission())
        return;
    for (QWidget* commission :
         std::initializer_list<QWidget*>{lblControlNo, txtControlNo, lblItem, txtItemID, cmdSearchItem, txtItemName})
        commission->show();
    // Just a new run gets a number here. For a reprint the user types it and controlNoLookUp
    // fetches the rest.
    if (m_commissionType != QLatin1String(kNewCommission))
        return;
    db::Connection connection = ModORVA::LoginConnection();
    if (const std::optional<ProposedRun> proposed = ProposeCommissionRun(connection)) {
        txtControlNo->setText(proposed->controlNo);
        // The proposed number is locked, which also makes controlNoLookUp pass it without a check.
        // Its date and time are kept so that the run is generated with the values proposed beside
        // the number.
        txtControlNo->setReadOnly(true);
        m_runDate = proposed->runDate;
        m_runTime = proposed->runTime;
    } else {
        // With no proposal the box is not locked here, so the first number can be changed and
        // Form_FirstActivate puts the focus on it.
        txtControlNo->setText(QStringLiteral("00000001"));
    }
}

void frmMedicalStaffBenefits::Form_FirstActivate()
{
    (isCommission() && !txtControlNo->isReadOnly() ? txtControlNo : static_cast<QWidget*>(dtpPeriod_0))->setFocus();
}

bool frmMedicalStaffBenefits::controlNoLookUp()
{
    // A locked number is either the proposed one or a stored run already fetched, so leaving the
    // box again does not repeat the query.
    if (txtControlNo->isReadOnly())
        return true;
    if (!ModORVA::IsNumeric(txtControlNo->text())) {
        ui::MsgBox(QStringLiteral("Invalid Control Number."), ui::Critical);
        return false;
    }
    // Outside a reprint there is no stored run to find, so a numeric text is enough.
    if (m_commissionType != QLatin1String(kReprintCommission))
        return true;
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<CommissionRun> run = CommissionRunByNumber(connection, txtControlNo->text());
    if (!run) {
        ui::MsgBox(QStringLiteral("Control Number does not exists!"), ui::Critical);
        txtControlNo->setReadOnly(false);
        txtControlNo->clear();
        return false;
    }
    // The stored run overwrites what was typed, period and codes included, so the reprint uses the
    // values it was stored with. Locking the item also stops itemLookUp from searching for it
    // again.
    txtControlNo->setText(run->controlNo);
    dtpPeriod_0->setDate(run->start);
    dtpPeriod_1->setDate(run->end);
    m_runDate = run->runDate;
    m_runTime = run->runTime;
    txtRevenueID->setText(run->revenueId);
    txtItemID->setText(run->itemId);
    txtControlNo->setReadOnly(true);
    txtItemID->setReadOnly(true);
    return true;
}

// A code the billing component does not know stays as typed and the focus may leave.
bool frmMedicalStaffBenefits::revenueLookUp()
{
    prjTamsel::RevenueCodes& revenue = ModORVA::gBilling->clsRevenueCode();
    if (revenue.ValidateRevenue(txtRevenueID->text())) {
        txtRevenueID->setText(revenue.RevenueID().trimmed());
        txtRevenueName->setText(revenue.Revenue().trimmed());
    }
    return true;
}

bool frmMedicalStaffBenefits::itemLookUp()
{
    if (txtItemID->isReadOnly())
        return true;
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    // The revenue code decides which list is searched, and the same kind must be used for the
    // search and for reading the record. The other-revenue list also needs its section set before
    // the search.
    const qint32 kind = Pelvarn::clsCodeSearch::itemListOf(txtRevenueID->text().trimmed().toUpper());
    if (kind == Pelvarn::clsCodeSearch::kOtherRevenue)
        search.setOtherSectionID(txtRevenueID->text());
    if (search.SearchListing(txtItemID->text().trimmed().toUpper(), kind)) {
        const Pelvarn::PricedItemResult& item = search.ItemRecord(kind);
        txtItemID->setText(item.ResultCode());
        txtItemName->setText(item.Description());
        return true;
    }
    // An unknown item is left to the user: any answer but Yes holds the focus in the box, while
    // Yes keeps the code as typed and moves on to OK.
    if (ui::MsgBox(QStringLiteral("Invalid Code entered! Do you wish to continue?"), ui::YesNo | ui::Critical)
        != ui::Yes)
        return false;
    cmdOK->setFocus();
    return true;
}

void frmMedicalStaffBenefits::cmdOK_Click()
{
    BenefitValues values;
    values.reportType = m_reportType;
    values.commissionType = m_commissionType;
    values.start = dtpPeriod_0->date();
    values.end = dtpPeriod_1->date();
    // A single day is allowed, and so is a period ending today. As the start may not pass the end,
    // testing the end against today covers both dates: on the 10th, 1 to 10 passes and 5 to 11 is
    // refused.
    if (values.start > values.end || values.end > QDate::currentDate()) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    values.revenueId = txtRevenueID->text();
    values.controlNo = txtControlNo->text();
    values.itemCode = txtItemID->text();
    values.company = ModORVA::gCompany;
    values.address = ModORVA::gAddress1;
    values.userName = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    values.runDate = m_runDate;
    values.runTime = m_runTime;
    const std::optional<report::Request> request = benefitTable().request(m_reportType.toUpper(), ModORVA::gClientName,
                                                                          values);
    // The request is built before anything is saved, so when there is none the window stays open
    // and no run is generated.
    if (!request)
        return;
    if (isCommission() && m_commissionType == QLatin1String(kNewCommission)) {
        db::Connection connection = ModORVA::LoginConnection();
        // If the save fails the window stays open with its entries and no report is run.
        if (!save(connection, [&] { GenerateCommission(connection, values); }, {.hourglass = true}))
            return;
        close();
        reportkit::runAfterCommit(*request, [] {});
        return;
    }
    // After closing, just the local request is used, not the window's members.
    close();
    reportkit::run(*request);
}
