#include "ledger/frmTransactionEntry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "common/clsMultipleCompany.h"
#include "common/codelookupfield.h"
#include "ledger/modposting.h"
#include "patients/modpatients.h"
#include "platform/components/admission.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmTransactionEntry.h"

using namespace ledger::entry;

namespace {

constexpr const char* kInvalidCode = "Invalid Code";

using db::text;

}  // namespace

frmTransactionEntry::frmTransactionEntry(QWidget* parent)
    : EntryWindow(parent)
    , m_ui(std::make_unique<Ui::frmTransactionEntry>())
{
    ui::FormSetup setup;
    // Enter is the line editor's own step; only the two header boxes turn it into a Tab.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmTransactionEntry"), setup);
    ui::installEnterAsTab(m_ui->txtAccount_0);
    ui::installEnterAsTab(m_ui->txtOriginalRoom);
    // The original room holds one space until the load fills it; a form file cannot keep a lone
    // space.
    m_ui->txtOriginalRoom->setText(QStringLiteral(" "));

    // A hospital number stands for the patient's own account: it must be a patient's. A blank
    // box is accepted, and a code not found leaves the account name as it was.
    CodeLookupField::Options account;
    account.forcedListsAll = false;
    account.keepNameOnNotFound = true;
    account.notFoundMessage = QString::fromLatin1(posting::kAccountCodeDoesNotExist);
    account.takenAsIs = [](const QString& code) { return ModORVA::TrimLen(code) == 0; };
    m_account = new CodeLookupField(
        this, m_ui->txtAccount_0, m_ui->txtCompanyName, nullptr,
        [](const QString& code) -> std::optional<LookupFound> {
            if (!posting::isPersonalAccountCode(code))
                return patients::companyByCode(code);
            db::Connection connection = ModORVA::LoginConnection();
            if (!posting::personalAccountExists(connection, code))
                return std::nullopt;
            return LookupFound{code, QStringLiteral("PERSONAL")};
        },
        account);

    for (int i = 0; i < 6; ++i)
        onClick(control<QPushButton>(QStringLiteral("cmdOptions"), i), [this, i] { cmdOptions_Click(i); });
    onClick(m_ui->chkARDisburse, [this] { m_ui->fraManualOR->setVisible(m_ui->chkARDisburse->isChecked()); });
    onClick(m_ui->chkManualOR, [this] { m_ui->Frame3->setVisible(m_ui->chkManualOR->isChecked()); });
    onClick(m_ui->cmdSearchAccount, [this] { cmdSearchAccount_Click(); });
    watchOriginalRoom(m_ui->txtOriginalRoom, m_ui->cmdSearch);

    m_grid = new LineEditor(
        this, m_ui->grdRevenueEntry, m_ui->txtRevenueEntry, m_ui->cmdOptions_0, m_ui->txtGross,
        {[this] { enterDeptCode(); }, [this] { enterItemCode(); }, [this] { return isCorrectionMode(m_formType); }});
}

frmTransactionEntry::~frmTransactionEntry() = default;

// ---- load ---------------------------------------------------------------------------------

void frmTransactionEntry::Form_Load()
{
    m_ui->txtHospNum->setText(m_hospNum);
    m_ui->txtIDNum->setText(m_admissionNumber);
    m_ui->dtpManualOR->setDate(QDate::currentDate());
    if (ModORVA::gClientName == QLatin1String("ZIQ"))
        m_ui->chkManualOR->show();
    if (ModORVA::gClientName == QLatin1String("SQRB")) {
        db::Connection connection = ModORVA::LoginConnection();
        m_allowManual = allowManual(connection);
        if (m_allowManual) {
            m_ui->chkARDisburse->setText(QStringLiteral("Manual Transaction"));
            m_ui->chkARDisburse->show();
        }
    }
    if (components::isConfinement(m_admissionNumber)) {
        if (openInPatientAdmission())
            loadEntryAdmission();
    } else if (openOutPatientVisit()) {
        loadEntryOutPatient();
    }
    loadEntryPatient();
    m_grid->lastDocNum().clear();
    m_grid->setUp();
    const bool hoxlan = ModORVA::gClientName == QLatin1String("HOXLAN");
    m_ui->cmdOptions_5->setVisible(ModORVA::gIsLoyaltyCard && !hoxlan);
    m_ui->cmdOptions_4->show();
    m_ui->cmdOptions_3->setVisible(!hoxlan);
    m_ui->cmdOptions_3->setEnabled(!hoxlan);
    m_ui->cmdOptions_2->setVisible(!hoxlan);
}

void frmTransactionEntry::loadEntryAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gPatientSearch->Admission();
    m_ui->txtAccount_0->setText(admission.Account().AccountNumber());
    m_ui->txtCompanyName->setText(admission.Account().Company());
    m_ui->txtRoom->setText(admission.Room().RoomId());
    m_ui->txtOriginalRoom->setText(admission.Room().RoomId());
    m_rateClass = admission.Room().RoomClassID();
    m_ui->txtIDNum->setText(m_admissionNumber);
    showPatient(patientBoxes(), admission.Patient(), true);
}

void frmTransactionEntry::loadEntryOutPatient()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString account = ModORVA::gPatientSearch->PatientClass()->clsoutpatient().Account().AccountNumber();
    m_ui->txtAccount_0->setText(account);
    m_ui->txtCompanyName->setText(companyName(connection, account));
    m_ui->txtRoom->setText(QStringLiteral("OPD"));
    m_ui->txtOriginalRoom->setText(QStringLiteral("OPD"));
    m_rateClass = outPatientRateClass(connection, m_admissionNumber, ModORVA::gClientName);
}

void frmTransactionEntry::loadEntryPatient()
{
    showPatientMaster(patientBoxes());
}

EntryWindow::PatientBoxes frmTransactionEntry::patientBoxes() const
{
    return {m_ui->txtHospNum, m_ui->txtPatientName_0, m_ui->txtPatientName_1, m_ui->txtPatientName_2};
}

void frmTransactionEntry::Form_FirstActivate()
{
    m_grid->place(false);
}

// ---- header -------------------------------------------------------------------------------

void frmTransactionEntry::cmdSearchAccount_Click()
{
    if (!ModORVA::IsMultipleAccount(m_admissionNumber))
        return;
    clsMultipleCompany company;
    if (company.Validate(m_ui->txtIDNum->text()))
        m_account->show({company.AccountNum(), company.Company()});
}

// ---- the line editor ----------------------------------------------------------------------

void frmTransactionEntry::enterDeptCode()
{
    prjTamsel::RevenueCodes& revenue = ModORVA::gBilling->clsRevenueCode();
    const QString typed = m_grid->line()[kDeptCode];
    if (!revenue.ValidateORVARevenue(typed)) {
        // A code that is no revenue code (or a list left without a pick) is said so, as an
        // item code is, rather than leaving the clerk before the same cell without a word.
        if (!typed.trimmed().isEmpty())
            ui::MsgBox(QString::fromLatin1(kInvalidCode), ui::OKOnly);
        m_grid->place(false);
        return;
    }
    const QString id = revenue.RevenueID().trimmed();
    // The inventory answer is noted, not used: the stock pick belongs to the billing windows.
    m_grid->writeRevenue(revenue, QStringLiteral("N"));
    if (id == QLatin1String("FP"))
        m_ui->chkARDisburse->show();

    if (!isCorrectionMode(m_formType)) {
        m_grid->routeRevenue(revenue);
        return;
    }
    if (!revenue.ValidatePostedTransactions(components::patientType(m_admissionNumber), typed, m_admissionNumber)) {
        m_grid->place(false);
        return;
    }
    m_grid->fillFromPosted(revenue);
    m_grid->setCell(kAccount, revenue.AccountNum());
    if (id == QLatin1String("FP")) {
        db::Connection connection = ModORVA::LoginConnection();
        const std::optional<QDate> disbursed = ledger::entry::receivableDisbursementDate(
            connection, m_admissionNumber, revenue.ItemID(), revenue.RefNum());
        if (disbursed && !m_ui->chkARDisburse->isChecked()) {
            m_ui->chkARDisburse->setChecked(true);
            m_ui->fraManualOR->show();
            m_ui->dtpORDate->setDate(*disbursed);
        }
    }
    m_grid->place(false);
}

void frmTransactionEntry::enterItemCode()
{
    const Line& line = m_grid->line();
    QString code = line[kItemCode];
    bool found = false;
    if (line[kDrCr] == QLatin1String("P")) {
        found = m_grid->lookUpDoctor(code);
        m_ui->cmdOptions_3->setEnabled(found);
    } else if (line[kDeptCode] == QLatin1String("CP")) {
        found = lookUpLineCompany(code);
    } else {
        found = m_grid->lookUpExamOrRevenue(code, m_rateClass);
    }
    if (found)
        m_grid->moveToNextCell();
    else
        m_grid->place(false);
}

bool frmTransactionEntry::lookUpLineCompany(const QString& code)
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCompany(code))
        return false;
    m_grid->setCell(kItemCode, QString());
    m_grid->setCell(kDescription, search.CompanyName());
    m_grid->setCell(kAccount, search.CompanyCode());
    return true;
}

// ---- buttons ------------------------------------------------------------------------------

void frmTransactionEntry::cmdOptions_Click(int index)
{
    switch (index) {
    case 0:
        saveChargeSlip();
        return;
    case 1:
        cancelWithQuestion();
        return;
    case 2:
        orva::openWindow({QStringLiteral("frmSpecialProcedures"),
                          {orva::admissionInput(Admission())},
                          {},
                          orva::ShowMode::Modal,
                          this});
        return;
    case 3:
        deleteDoctor();
        return;
    case 4:
        ModORVA::gBilling->clsRevenueCode().ValidatePostedTransactions(components::patientType(m_admissionNumber),
                                                                       QString(), m_admissionNumber);
        return;
    case 5:
        redeemLoyaltyPoints(kDoctorsLoyalty);
        return;
    default:
        return;
    }
}

void frmTransactionEntry::saveChargeSlip()
{
    if (const std::optional<LineRefusal> refusal = checkLineAmounts(m_grid->lines())) {
        m_grid->refuse(*refusal);
        return;
    }
    SlipHeader header;
    header.admissionNumber = m_admissionNumber;
    header.hospNum = m_hospNum;
    header.formType = m_formType;
    header.accountBox = m_ui->txtAccount_0->text();
    header.hospNumBox = m_ui->txtHospNum->text();
    header.originalRoom = m_ui->txtOriginalRoom->text();
    header.arDisburse = m_ui->chkARDisburse->isChecked();
    header.postingDate = m_ui->dtpManualOR->date();
    header.allowManual = m_allowManual;
    header.manualOR = m_ui->chkManualOR->isChecked();
    header.orDate = m_ui->dtpORDate->date();

    db::Connection connection = ModORVA::LoginConnection();
    SlipResult result;
    if (!save(connection,
              [&] {
                  ui::HourGlass hourglass;
                  result = SaveChargeSlip(connection, header, m_grid->lines(), ModORVA::gAccountStatus,
                                          ModORVA::CurrentEmployeeCode());
              },
              {QStringLiteral("The charge slip was not saved: no line of it was posted."), QStringLiteral("Error!"),
               ui::Critical, true}))
        return;
    if (result.posted == 0) {
        ui::MsgBox(QStringLiteral("There is no line to save: nothing was saved."), ui::Exclamation,
                   QStringLiteral("Notification"));
        return;
    }
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::Information, QStringLiteral("Notification"));
    close();
}

void frmTransactionEntry::deleteDoctor()
{
    if (ui::MsgBox(QStringLiteral("This action cannot be undone. Are you sure?"), ui::YesNo | ui::Critical,
                   QStringLiteral("Warning!"))
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    DoctorDeletion result;
    if (!save(connection,
              [&] {
                  ui::HourGlass hourglass;
                  result = DeleteDoctorTransactions(connection, m_admissionNumber, m_grid->lines());
              },
              {QString(), QStringLiteral("Message"), ui::OKOnly})) {
        ui::MsgBox(QStringLiteral("No Record was deleted."), ui::OKOnly);
        m_ui->cmdOptions_3->setEnabled(false);
        return;
    }
    if (!result.paidDoctor.isEmpty())
        ui::MsgBox(QStringLiteral("A payment has been made for this doctor with O.R.# ") + result.receipt, ui::Critical,
                   QStringLiteral("Warning!"));
    if (!result.deleted.isEmpty()) {
        ui::MsgBox(QStringLiteral("Medical Transaction(s) has successfully been deleted."), ui::OKOnly);
        m_grid->hide();
        m_grid->setUp();
        m_grid->computeTotal();
    } else {
        ui::MsgBox(QStringLiteral("No Record was deleted."), ui::OKOnly);
    }
    m_ui->cmdOptions_3->setEnabled(false);
}

void frmTransactionEntry::redeemLoyaltyPoints(const QString& code)
{
    db::Connection connection = ModORVA::LoginConnection();
    const db::Currency bill = ComputeLoyaltyBill(connection, m_ui->txtIDNum->text());
    if (bill <= db::Currency())
        return;
    if (!loyaltyDialog()) {
        orva::showNotAvailable();
        return;
    }
    const LoyaltyAnswer answer = loyaltyDialog()(code, bill);
    const db::Currency amount = answer.accepted ? answer.amount : db::Currency();
    if (amount == db::Currency())
        return;
    const LoyaltyHeader header{m_ui->txtIDNum->text(), m_ui->txtHospNum->text(), m_ui->txtRoom->text()};
    save(
        connection,
        [&] { PostLoyaltyRedemption(connection, header, code, answer.cardNo, amount, ModORVA::CurrentEmployeeCode()); },
        {QStringLiteral("The points were not redeemed: nothing was posted."), QStringLiteral("Error!"), ui::Critical,
         true});
}
