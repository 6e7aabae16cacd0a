#include "ledger/frmTransactionEntry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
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

constexpr int kTwipsPerPixel = 15;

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
    onClick(m_ui->cmdSearch, [this] { cmdSearch_Click(); });
    onValidate(m_ui->txtOriginalRoom, [this] { return txtOriginalRoom_Validate(); });

    // The cell editor lies over the grid but is not its child, so that no key of the editor
    // reaches the grid's own key search.
    QLineEdit* editor = m_ui->txtRevenueEntry;
    editor->installEventFilter(this);
    on(editor, &QLineEdit::returnPressed, [this] { editorEnter(); });
    on(editor, &QLineEdit::textChanged, [this] {
        if (m_ui->txtRevenueEntry->isVisible() || m_placing)
            setCell(m_row, m_col, m_ui->txtRevenueEntry->text());
    });
    // The user moving the grid's current cell (mouse or arrow keys), or clicking the cell the
    // editor left, places the editor there; the editor's own moves do not come this way.
    QTableWidget* grid = m_ui->grdRevenueEntry;
    on(grid, &QTableWidget::currentCellChanged, [this] {
        if (!m_placing && m_ui->grdRevenueEntry->currentRow() >= 0)
            clickCell(m_ui->grdRevenueEntry->currentRow() + 1, m_ui->grdRevenueEntry->currentColumn());
    });
    on(grid, &QTableWidget::cellClicked, [this] {
        if (!m_ui->txtRevenueEntry->isVisible())
            clickCell(m_ui->grdRevenueEntry->currentRow() + 1, m_ui->grdRevenueEntry->currentColumn());
    });
}

frmTransactionEntry::~frmTransactionEntry() = default;

QLineEdit* frmTransactionEntry::editor() const
{
    return m_ui->txtRevenueEntry;
}

void frmTransactionEntry::setupEntryGrid()
{
    m_skip = initialSkipFlags();
    m_lines = {};
    QTableWidget* grid = m_ui->grdRevenueEntry;
    grid->clearContents();
    grid->setRowCount(kGridRows - 1);
    grid->setColumnCount(kGridCols);
    QStringList headings;
    for (const char* heading : columnHeadings())
        headings << text(heading);
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    // The clerk sees the columns he enters, Dept. Code to Amount, in the grid's width; the
    // revenue code's attributes the save needs stay out of sight.
    for (int col = 0; col < kGridCols; ++col) {
        const int width = columnWidths()[std::size_t(col)];
        grid->setColumnHidden(col, col == 0 || (col >= kWithItems && col <= kARAdjustCode));
        if (col > 0 && width > 0)
            grid->setColumnWidth(col, width / kTwipsPerPixel);
    }
    int others = 0;
    for (int col = kDeptCode; col <= kAmount; ++col)
        if (col != kDescription)
            others += grid->columnWidth(col);
    const int visible = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
    grid->setColumnWidth(kDescription, qMax(grid->columnWidth(kDescription) / 2, visible - others));
    m_row = 1;
    m_col = 1;
}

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
    m_lastDocNum.clear();
    setupEntryGrid();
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
    placeEditor(false);
}

// ---- header -------------------------------------------------------------------------------

bool frmTransactionEntry::txtOriginalRoom_Validate()
{
    if (!ModORVA::gPatientSearch->validateroom(m_ui->txtOriginalRoom->text().trimmed()))
        return false;
    m_ui->txtOriginalRoom->setText(ModORVA::gPatientSearch->Room());
    return true;
}

// The "..." of the original room: the room is validated as the focus leaves it.
void frmTransactionEntry::cmdSearch_Click()
{
    if (m_ui->txtOriginalRoom->isVisible())
        m_ui->txtOriginalRoom->setFocus(Qt::OtherFocusReason);
    ui::sendTab();
}

void frmTransactionEntry::cmdSearchAccount_Click()
{
    if (!ModORVA::IsMultipleAccount(m_admissionNumber))
        return;
    clsMultipleCompany company;
    if (company.Validate(m_ui->txtIDNum->text()))
        m_account->show({company.AccountNum(), company.Company()});
}

// The key filter of the editor's column: a key it refuses is swallowed.
bool frmTransactionEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtRevenueEntry && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && !keyPasses(columnFilter(m_col), typed.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the line editor ----------------------------------------------------------------------

void frmTransactionEntry::setCell(int row, int col, const QString& value)
{
    m_lines[std::size_t(row)][std::size_t(col)] = value;
    QTableWidgetItem* item = m_ui->grdRevenueEntry->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        m_ui->grdRevenueEntry->setItem(row - 1, col, item);
    }
    item->setText(value);
}

void frmTransactionEntry::clickCell(int row, int col)
{
    hideEditor();
    m_row = row;
    m_col = col;
    // A new line always starts with its revenue code.
    if (m_lines[std::size_t(row)][std::size_t(col)].isEmpty())
        m_col = kDeptCode;
    placeEditor(true);
}

void frmTransactionEntry::placeEditor(bool arrival)
{
    if (m_skip[std::size_t(m_col)])
        return;
    const Line& line = m_lines[std::size_t(m_row)];
    QString value = line[std::size_t(m_col)];
    if (m_col == kQuantity)
        value = QStringLiteral("1");
    else if (m_col == kDocNum)
        value = m_lastDocNum;
    // A document number is as long as the reprint box can find (10); the other columns are free.
    m_ui->txtRevenueEntry->setMaxLength(m_col == kDocNum ? kDocNumLength : 32767);
    m_placing = true;
    m_ui->txtRevenueEntry->setText(value);
    setCell(m_row, m_col, value);
    m_ui->grdRevenueEntry->setCurrentCell(m_row - 1, m_col);
    m_placing = false;
    const QRect cell = m_ui->grdRevenueEntry->visualRect(m_ui->grdRevenueEntry->model()->index(m_row - 1, m_col));
    m_ui->txtRevenueEntry->setGeometry(
        QRect(m_ui->grdRevenueEntry->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    m_ui->txtRevenueEntry->raise();
    m_ui->txtRevenueEntry->show();
    m_ui->txtRevenueEntry->selectAll();
    m_ui->txtRevenueEntry->setFocus();
    if (!arrival)
        return;
    if (m_col == kPrice && line[kPriceTyping] == QLatin1String("N"))
        moveToNextEntryCell();
    else if (m_col == kAmount && line[kDrCr] != QLatin1String("P") && line[kWithItems] == QLatin1String("Y"))
        moveToNextEntryCell();
}

void frmTransactionEntry::hideEditor()
{
    m_ui->txtRevenueEntry->hide();
}

void frmTransactionEntry::moveToNextEntryCell()
{
    hideEditor();
    const NextCell next = nextEntryCell(m_skip, m_row, m_col);
    if (next.limitReached) {
        ui::MsgBox(text(kLimitMessage), ui::Information);
    } else {
        m_row = next.row;
        m_col = next.col;
    }
    m_ui->cmdOptions_0->setEnabled(true);
    placeEditor(true);
}

void frmTransactionEntry::editorEnter()
{
    switch (m_col) {
    case kDeptCode:
        enterDeptCode();
        return;
    case kItemCode:
        enterItemCode();
        return;
    case kDocNum:
        enterDocNum();
        return;
    case kPrice:
        setCell(m_row, kPrice, twoDecimals(cellValue(m_lines[std::size_t(m_row)][kPrice])));
        moveToNextEntryCell();
        return;
    case kQuantity:
        enterQuantity();
        return;
    case kAmount:
        setCell(m_row, kAmount, twoDecimals(cellValue(m_lines[std::size_t(m_row)][kAmount])));
        computeEntryTotal();
        moveToNextEntryCell();
        return;
    default:
        moveToNextEntryCell();
    }
}

void frmTransactionEntry::enterDeptCode()
{
    prjTamsel::RevenueCodes& revenue = ModORVA::gBilling->clsRevenueCode();
    const QString typed = m_lines[std::size_t(m_row)][kDeptCode];
    if (!revenue.ValidateORVARevenue(typed)) {
        // A code that is no revenue code (or a list left without a pick) is said so, as an
        // item code is, rather than leaving the clerk before the same cell without a word.
        if (!typed.trimmed().isEmpty())
            ui::MsgBox(QString::fromLatin1(kInvalidCode), ui::OKOnly);
        placeEditor(false);
        return;
    }
    const QString id = revenue.RevenueID().trimmed();
    setCell(m_row, kDeptCode, id);
    setCell(m_row, kDescription, revenue.Revenue());
    setCell(m_row, kWithItems, revenue.WithItems().value_or(QString()));
    setCell(m_row, kPriceTyping, QStringLiteral("N"));
    // The inventory answer is noted, not used: the stock pick belongs to the billing windows.
    setCell(m_row, kInventory, QStringLiteral("N"));
    setCell(m_row, kLocation, revenue.LocationID());
    setCell(m_row, kDrCr, revenue.DrCr());
    setCell(m_row, kLgrp, revenue.LGRP());
    setCell(m_row, kARCode, revenue.ARCode());
    setCell(m_row, kARAdjustCode, revenue.ARAdjustCode());
    if (id == QLatin1String("FP"))
        m_ui->chkARDisburse->show();

    if (!isCorrectionMode(m_formType)) {
        const RevenueRoute route = routeAfterRevenue(revenue.WithItems(), revenue.DrCr(), id);
        if (route.changesFlags) {
            m_skip[kItemCode] = route.skipItem;
            m_skip[kPrice] = route.skipPrice;
        }
        m_col = route.column;
        placeEditor(false);
        return;
    }
    if (!revenue.ValidatePostedTransactions(components::patientType(m_admissionNumber), typed, m_admissionNumber)) {
        placeEditor(false);
        return;
    }
    const double quantity = revenue.Quantity();
    const double amount = revenue.Amount().toDouble();
    m_postedQuantity = quantity;
    setCell(m_row, kItemCode, revenue.ItemID());
    setCell(m_row, kQuantity, db::numberText(quantity));
    setCell(m_row, kPrice, twoDecimals(amount / (quantity == 0 ? 1 : quantity)));
    setCell(m_row, kAmount, twoDecimals(amount));
    setCell(m_row, kDocNum, revenue.RefNum());
    setCell(m_row, kAccount, revenue.AccountNum());
    m_col = kAmount;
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
    placeEditor(false);
}

void frmTransactionEntry::enterItemCode()
{
    Line& line = m_lines[std::size_t(m_row)];
    QString code = line[kItemCode];
    bool found = false;
    if (line[kDrCr] == QLatin1String("P"))
        found = lookUpLineDoctor(code);
    else if (line[kDeptCode] == QLatin1String("CP"))
        found = lookUpLineCompany(code);
    else
        found = lookUpExamOrRevenue(code);
    if (found)
        moveToNextEntryCell();
    else
        placeEditor(false);
}

bool frmTransactionEntry::lookUpLineDoctor(const QString& code)
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    search.setSearchMode(true);
    if (!search.SearchListing(code, Pelvarn::clsCodeSearch::kDoctor)) {
        ui::MsgBox(QString::fromLatin1(kInvalidCode), ui::OKOnly);
        m_ui->cmdOptions_3->setEnabled(false);
        return false;
    }
    const Pelvarn::DoctorResult& doctor = search.DoctorRecord();
    setCell(m_row, kItemCode, doctor.ResultCode());
    setCell(m_row, kDescription,
            QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
    setCell(m_row, kPrice, QString());
    setCell(m_row, kQuantity, QString());
    m_ui->cmdOptions_3->setEnabled(true);
    return true;
}

bool frmTransactionEntry::lookUpLineCompany(const QString& code)
{
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCompany(code))
        return false;
    setCell(m_row, kItemCode, QString());
    setCell(m_row, kDescription, search.CompanyName());
    setCell(m_row, kAccount, search.CompanyCode());
    return true;
}

bool frmTransactionEntry::lookUpExamOrRevenue(QString& code)
{
    const QString section = m_lines[std::size_t(m_row)][kDeptCode];
    const std::optional<LookedUpItem> item = ledger::entry::lookUpExamOrRevenue(*ModORVA::gCodeSearch, code, section,
                                                                                m_rateClass);
    if (!item)
        return false;
    if (isExamAlreadySelected(m_lines, m_row, section, item->code)) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::Exclamation, QStringLiteral("Assessment"));
        hideEditor();
        setCell(m_row, kItemCode, QString());
        return false;
    }
    Line line = m_lines[std::size_t(m_row)];
    writeLookedUpItem(line, *item);
    for (int col : {int(kItemCode), int(kDescription), int(kPrice), int(kPriceTyping)})
        setCell(m_row, col, line[std::size_t(col)]);
    return true;
}

void frmTransactionEntry::enterDocNum()
{
    prjTamsel::RevenueCodes& revenue = ModORVA::gBilling->clsRevenueCode();
    const QString lineRevenue = m_lines[std::size_t(m_row)][kDeptCode];
    const std::optional<int> chosen = routeAfterDocNum(revenue.WithItems(), revenue.RevenueID(), lineRevenue);
    if (chosen == kPrice)
        m_skip[kPrice] = false;
    else if (chosen == kQuantity)
        m_skip[kPrice] = true;
    if (lineRevenue != QLatin1String("MD")) {
        m_lastDocNum = m_lines[std::size_t(m_row)][kDocNum];
        hideEditor();
        m_col = *chosen;
        placeEditor(false);
        return;
    }
    if (chosen)
        m_col = *chosen;
    moveToNextEntryCell();
}

void frmTransactionEntry::enterQuantity()
{
    if (!isQuantityText(m_ui->txtRevenueEntry->text())) {
        ui::MsgBox(QStringLiteral("Input quantity."), ui::Exclamation);
        placeEditor(false);
        return;
    }
    if (isCorrectionMode(m_formType) && cellValue(m_ui->txtRevenueEntry->text()) > m_postedQuantity) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OKOnly);
        placeEditor(false);
        return;
    }
    try {
        computeLineAmount(m_lines[std::size_t(m_row)]);
    } catch (const db::Error&) {
        setCell(m_row, kAmount, QString());  // no amount of an earlier quantity stays in sight
        throw;
    }
    setCell(m_row, kAmount, m_lines[std::size_t(m_row)][kAmount]);
    computeEntryTotal();
    moveToNextEntryCell();
}

void frmTransactionEntry::computeEntryTotal()
{
    m_ui->txtGross->setText(ledger::entry::computeEntryTotal(m_lines).toPlain(2));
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
                          {{QStringLiteral("AdmissionNumber"), m_admissionNumber}},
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
    if (const std::optional<LineRefusal> refusal = checkLineAmounts(m_lines)) {
        ui::MsgBox(refusal->message, ui::OKOnly);
        hideEditor();
        m_row = refusal->row;
        m_col = kDeptCode;
        placeEditor(false);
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
                  result = SaveChargeSlip(connection, header, m_lines, ModORVA::gAccountStatus,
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
                  result = DeleteDoctorTransactions(connection, m_admissionNumber, m_lines);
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
        hideEditor();
        setupEntryGrid();
        computeEntryTotal();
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
