#include "ledger/frmTransactionEntry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/clsMultipleCompany.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"

using namespace ledger::entry;

namespace {

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

constexpr int kTwipsPerPixel = 15;

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmTransactionEntry::frmTransactionEntry(QWidget* parent)
    : QWidget(parent)
{
    buildWindow();
    ui::FormSetup setup;
    // Enter is the line editor's own step; the two header boxes turn it into a Tab themselves.
    setup.enterAsTab = false;
    applySetup(this, QStringLiteral("frmTransactionEntry"), setup);
    setWindowTitle(QStringLiteral("Transaction Entry"));
    wireHandlers();
}

frmTransactionEntry::~frmTransactionEntry() = default;

void frmTransactionEntry::buildWindow()
{
    auto box = [this](const char* name, int maxLength = 30, bool locked = true) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(text(name));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        edit->setReadOnly(locked);
        return edit;
    };
    auto* layout = new QVBoxLayout(this);

    auto* patient = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* patientLayout = new QGridLayout(patient);
    const char* nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        m_name[i] = box(ui::indexedName(QStringLiteral("txtPatientName"), i).toLatin1().constData());
        patientLayout->addWidget(new QLabel(text(nameLabels[i]), patient), 0, i);
        patientLayout->addWidget(m_name[i], 1, i);
    }
    m_chkManualOR = new QCheckBox(QStringLiteral("Manual OR?"), patient);
    m_chkManualOR->setObjectName(QStringLiteral("chkManualOR"));
    m_chkManualOR->hide();
    m_frame3 = new QFrame(patient);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto* frame3Layout = new QHBoxLayout(m_frame3);
    frame3Layout->addWidget(new QLabel(QStringLiteral("OR Date:"), m_frame3));
    m_dtpORDate = new QDateEdit(m_frame3);
    m_dtpORDate->setObjectName(QStringLiteral("dtpORDate"));
    m_dtpORDate->setCalendarPopup(true);
    frame3Layout->addWidget(m_dtpORDate);
    m_frame3->hide();
    patientLayout->addWidget(m_chkManualOR, 2, 0);
    patientLayout->addWidget(m_frame3, 2, 1);
    layout->addWidget(patient);

    auto* admission = new QGroupBox(QStringLiteral("Admission Info"), this);
    auto* admissionLayout = new QGridLayout(admission);
    m_txtAccount = box("txtAccount_0", 0, false);
    m_txtOriginalRoom = box("txtOriginalRoom", 30, false);
    m_txtOriginalRoom->setText(QStringLiteral(" "));
    auto* cmdSearch = new QPushButton(QStringLiteral("..."), admission);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    m_txtHospNum = box("txtHospNum");
    m_txtRoom = box("txtRoom");
    m_txtIDNum = box("txtIDNum");
    admissionLayout->addWidget(new QLabel(QStringLiteral("Account #"), admission), 0, 0);
    admissionLayout->addWidget(m_txtAccount, 0, 1);
    admissionLayout->addWidget(new QLabel(QStringLiteral("Orig. Rm."), admission), 0, 2);
    admissionLayout->addWidget(m_txtOriginalRoom, 0, 3);
    admissionLayout->addWidget(cmdSearch, 0, 4);
    admissionLayout->addWidget(new QLabel(QStringLiteral("Hosp. #"), admission), 1, 0);
    admissionLayout->addWidget(m_txtHospNum, 1, 1);
    admissionLayout->addWidget(new QLabel(QStringLiteral("Room #"), admission), 1, 2);
    admissionLayout->addWidget(m_txtRoom, 1, 3);
    admissionLayout->addWidget(new QLabel(QStringLiteral("Adm. #"), admission), 1, 5);
    admissionLayout->addWidget(m_txtIDNum, 1, 6);
    m_chkARDisburse = new QCheckBox(QStringLiteral("AR Disbursement"), admission);
    m_chkARDisburse->setObjectName(QStringLiteral("chkARDisburse"));
    m_chkARDisburse->hide();
    m_fraManualOR = new QFrame(admission);
    m_fraManualOR->setObjectName(QStringLiteral("fraManualOR"));
    auto* postingLayout = new QHBoxLayout(m_fraManualOR);
    postingLayout->addWidget(new QLabel(QStringLiteral("Posting Date:"), m_fraManualOR));
    m_dtpManualOR = new QDateEdit(m_fraManualOR);
    m_dtpManualOR->setObjectName(QStringLiteral("dtpManualOR"));
    m_dtpManualOR->setCalendarPopup(true);
    postingLayout->addWidget(m_dtpManualOR);
    m_fraManualOR->hide();
    admissionLayout->addWidget(m_chkARDisburse, 2, 0, 1, 2);
    admissionLayout->addWidget(m_fraManualOR, 2, 2, 1, 3);
    layout->addWidget(admission);

    auto* lines = new QFrame(this);
    auto* linesLayout = new QGridLayout(lines);
    m_txtCompanyName = box("txtCompanyName");
    auto* cmdSearchAccount = new QPushButton(QStringLiteral("..."), lines);
    cmdSearchAccount->setObjectName(QStringLiteral("cmdSearchAccount"));
    linesLayout->addWidget(new QLabel(QStringLiteral("Account Name"), lines), 0, 0);
    linesLayout->addWidget(m_txtCompanyName, 0, 1);
    linesLayout->addWidget(cmdSearchAccount, 0, 2);
    m_grid = new QTableWidget(kGridRows - 1, kGridCols, lines);
    m_grid->setObjectName(QStringLiteral("grdRevenueEntry"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setMinimumWidth(10020 / kTwipsPerPixel);
    linesLayout->addWidget(m_grid, 1, 0, 1, 3);
    // The editor lies over the grid but is not its child, so that no key of the editor reaches
    // the grid's own key search.
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("txtRevenueEntry"));
    m_editor->setFrame(false);
    m_editor->setStyleSheet(QStringLiteral("background: yellow"));
    m_editor->hide();
    m_txtGross = box("txtGross", 0);
    linesLayout->addWidget(new QLabel(QStringLiteral("Total Amount"), lines), 2, 1, Qt::AlignRight);
    linesLayout->addWidget(m_txtGross, 2, 2);
    layout->addWidget(lines);

    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"&Save ",         "&Cancel",         "&Special Procedures",
                              "&Delete Doctor", "&Posted Charges", "Doctor's Points"};
    for (int i = 0; i < 6; ++i) {
        m_options[std::size_t(i)] = new QPushButton(text(captions[i]), this);
        m_options[std::size_t(i)]->setObjectName(ui::indexedName(QStringLiteral("cmdOptions"), i));
        m_options[std::size_t(i)]->setAutoDefault(false);
        buttons->addWidget(m_options[std::size_t(i)]);
    }
    m_options[0]->setEnabled(false);
    m_options[3]->setEnabled(false);
    m_options[4]->hide();
    m_options[5]->hide();
    layout->addLayout(buttons);
}

void frmTransactionEntry::wireHandlers()
{
    for (int i = 0; i < 6; ++i)
        onClick(m_options[std::size_t(i)], [this, i] { cmdOptions_Click(i); });
    auto* cmdSearchAccount = findChild<QPushButton*>(QStringLiteral("cmdSearchAccount"));
    auto* cmdSearch = findChild<QPushButton*>(QStringLiteral("cmdSearch"));
    onClick(m_chkARDisburse, [this] { m_fraManualOR->setVisible(m_chkARDisburse->isChecked()); });
    onClick(m_chkManualOR, [this] { m_frame3->setVisible(m_chkManualOR->isChecked()); });
    onClick(cmdSearchAccount, [this] { cmdSearchAccount_Click(); });
    onClick(cmdSearch, [this] {
        if (m_txtOriginalRoom->isVisible())
            m_txtOriginalRoom->setFocus();
        focusNextChild();
    });
    onValidate(m_txtAccount, [this] { return txtAccount_Validate(); });
    onValidate(m_txtOriginalRoom, [this] { return txtOriginalRoom_Validate(); });
    m_txtAccount->installEventFilter(this);
    m_txtOriginalRoom->installEventFilter(this);
    m_editor->installEventFilter(this);
    on(m_editor, &QLineEdit::textChanged, [this] {
        if (m_editor->isVisible() || m_placing)
            setCell(m_row, m_col, m_editor->text());
    });
    // The user moving the grid's current cell (mouse or arrow keys), or clicking the cell the
    // editor left, places the editor there; the editor's own moves do not come this way.
    on(m_grid, &QTableWidget::currentCellChanged, [this] {
        if (!m_placing && m_grid->currentRow() >= 0)
            clickCell(m_grid->currentRow() + 1, m_grid->currentColumn());
    });
    on(m_grid, &QTableWidget::cellClicked, [this] {
        if (!m_editor->isVisible())
            clickCell(m_grid->currentRow() + 1, m_grid->currentColumn());
    });
}

void frmTransactionEntry::setupEntryGrid()
{
    m_skip = initialSkipFlags();
    m_lines = {};
    m_grid->clearContents();
    QStringList headings;
    for (const char* heading : columnHeadings())
        headings << text(heading);
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->verticalHeader()->hide();
    for (int col = 0; col < kGridCols; ++col) {
        const int width = columnWidths()[std::size_t(col)];
        if (col == 0)
            m_grid->setColumnHidden(0, true);
        else if (width > 0)
            m_grid->setColumnWidth(col, width / kTwipsPerPixel);
    }
    m_row = 1;
    m_col = 1;
}

// ---- load ---------------------------------------------------------------------------------

void frmTransactionEntry::Form_Load()
{
    m_txtHospNum->setText(m_hospNum);
    m_txtIDNum->setText(m_admissionNumber);
    m_dtpManualOR->setDate(QDate::currentDate());
    if (ModORVA::gClientName == QLatin1String("ZIQ"))
        m_chkManualOR->show();
    if (ModORVA::gClientName == QLatin1String("SQRB")) {
        db::Connection connection = ModORVA::LoginConnection();
        m_allowManual = allowManual(connection);
        if (m_allowManual) {
            m_chkARDisburse->setText(QStringLiteral("Manual Transaction"));
            m_chkARDisburse->show();
        }
    }
    if (db::IsNumeric(m_admissionNumber)) {
        if (ModORVA::gPatientSearch->Admission()->OpenAdmission(m_admissionNumber, m_hospNum))
            loadEntryAdmission();
    } else {
        bool opened = false;
        try {
            opened = ModORVA::gPatientSearch->PatientClass()->clsoutpatient().OpenOutPatient(m_admissionNumber);
        } catch (const db::Error&) {
            opened = false;  // a component error counts as a consultation not found
        }
        if (opened)
            loadEntryOutPatient();
    }
    loadEntryPatient();
    m_lastDocNum.clear();
    setupEntryGrid();
    const bool hoxlan = ModORVA::gClientName == QLatin1String("HOXLAN");
    m_options[5]->setVisible(ModORVA::gIsLoyaltyCard && !hoxlan);
    m_options[4]->show();
    m_options[3]->setVisible(!hoxlan);
    m_options[3]->setEnabled(!hoxlan);
    m_options[2]->setVisible(!hoxlan);
}

void frmTransactionEntry::loadEntryAdmission()
{
    const Ostrine::clsAdmission& admission = *ModORVA::gPatientSearch->Admission();
    m_txtAccount->setText(admission.Account().AccountNumber());
    m_txtCompanyName->setText(admission.Account().Company());
    m_txtRoom->setText(admission.Room().RoomId());
    m_txtOriginalRoom->setText(admission.Room().RoomId());
    m_rateClass = admission.Room().RoomClassID();
    m_txtIDNum->setText(m_admissionNumber);
    if (!m_hospNum.isEmpty()) {
        m_txtHospNum->setText(admission.Patient().HospitalNumber());
        m_name[0]->setText(admission.Patient().LastName().trimmed());
        m_name[1]->setText(admission.Patient().FirstName().trimmed());
        m_name[2]->setText(admission.Patient().MiddleName().trimmed());
    }
}

void frmTransactionEntry::loadEntryOutPatient()
{
    db::Connection connection = ModORVA::LoginConnection();
    const QString account = ModORVA::gPatientSearch->PatientClass()->clsoutpatient().Account().AccountNumber();
    m_txtAccount->setText(account);
    m_txtCompanyName->setText(companyName(connection, account));
    m_txtRoom->setText(QStringLiteral("OPD"));
    m_txtOriginalRoom->setText(QStringLiteral("OPD"));
    m_rateClass = outPatientRateClass(connection, m_admissionNumber, ModORVA::gClientName);
}

void frmTransactionEntry::loadEntryPatient()
{
    Ostrine::clsPatient& patient = *ModORVA::gPatientSearch->Patientmaster();
    patient.LoadPatient(m_hospNum);
    if (m_hospNum.isEmpty())
        return;
    m_txtHospNum->setText(patient.HospitalNumber());
    m_name[0]->setText(patient.LastName().trimmed());
    m_name[1]->setText(patient.FirstName().trimmed());
    m_name[2]->setText(patient.MiddleName().trimmed());
}

void frmTransactionEntry::Form_FirstActivate()
{
    placeEditor(false);
}

// ---- header -------------------------------------------------------------------------------

bool frmTransactionEntry::txtAccount_Validate()
{
    const QString typed = m_txtAccount->text();
    db::Connection connection = ModORVA::LoginConnection();
    auto refuse = [this] {
        m_txtAccount->clear();
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::Critical);
        return false;
    };
    if (isPersonalAccount(typed)) {
        // A hospital number stands for the patient's own account: it must be a patient's.
        if (!personalAccountExists(connection, typed))
            return refuse();
        m_txtCompanyName->setText(QStringLiteral("PERSONAL"));
        return true;
    }
    if (ModORVA::TrimLen(typed) == 0)
        return true;
    prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
    if (!search.SearchCompany(typed.trimmed()))
        return refuse();
    m_txtAccount->setText(search.CompanyCode());
    m_txtCompanyName->setText(search.CompanyName());
    return true;
}

bool frmTransactionEntry::txtOriginalRoom_Validate()
{
    if (!ModORVA::gPatientSearch->validateroom(m_txtOriginalRoom->text().trimmed()))
        return false;
    m_txtOriginalRoom->setText(ModORVA::gPatientSearch->Room());
    return true;
}

void frmTransactionEntry::cmdSearchAccount_Click()
{
    if (!ModORVA::IsMultipleAccount(m_admissionNumber))
        return;
    clsMultipleCompany company;
    if (company.Validate(m_txtIDNum->text())) {
        m_txtAccount->setText(company.AccountNum());
        m_txtCompanyName->setText(company.Company());
    }
}

bool frmTransactionEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(event)) {
            ui::runGuarded([this] { editorEnter(); });
            return true;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && !keyPasses(columnFilter(m_col), typed.at(0)))
            return true;
    } else if ((watched == m_txtAccount || watched == m_txtOriginalRoom) && isEnterKey(event)) {
        focusNextChild();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the line editor ----------------------------------------------------------------------

void frmTransactionEntry::setCell(int row, int col, const QString& value)
{
    m_lines[std::size_t(row)][std::size_t(col)] = value;
    QTableWidgetItem* item = m_grid->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        m_grid->setItem(row - 1, col, item);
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
    m_placing = true;
    m_editor->setText(value);
    setCell(m_row, m_col, value);
    m_grid->setCurrentCell(m_row - 1, m_col);
    m_placing = false;
    const QRect cell = m_grid->visualRect(m_grid->model()->index(m_row - 1, m_col));
    m_editor->setGeometry(QRect(m_grid->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    m_editor->raise();
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus();
    if (!arrival)
        return;
    if (m_col == kPrice && line[kPriceTyping] == QLatin1String("N"))
        moveToNextEntryCell();
    else if (m_col == kAmount && line[kDrCr] != QLatin1String("P") && line[kWithItems] == QLatin1String("Y"))
        moveToNextEntryCell();
}

void frmTransactionEntry::hideEditor()
{
    m_editor->hide();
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
    m_options[0]->setEnabled(true);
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
        m_chkARDisburse->show();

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
    if (!revenue.ValidatePostedTransactions(patientType(m_admissionNumber), typed, m_admissionNumber)) {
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
        db::Recordset rs = connection.Call(QStringLiteral("Billing..sp_Orva_GetDisbursementType"),
                                           {m_admissionNumber, revenue.ItemID(), revenue.RefNum()});
        if (!rs.Eof() && rs.Fields(QStringLiteral("DisbursementType")).toString() == QLatin1String("AR")
            && !m_chkARDisburse->isChecked()) {
            m_chkARDisburse->setChecked(true);
            m_fraManualOR->show();
            m_dtpORDate->setDate(
                QDate::fromString(rs.Fields(QStringLiteral("ARTransDate")).toString(), QStringLiteral("MM/dd/yyyy")));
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
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::OKOnly);
        m_options[3]->setEnabled(false);
        return false;
    }
    const Pelvarn::DoctorResult& doctor = search.DoctorRecord();
    setCell(m_row, kItemCode, doctor.ResultCode());
    setCell(m_row, kDescription,
            QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
    setCell(m_row, kPrice, QString());
    setCell(m_row, kQuantity, QString());
    m_options[3]->setEnabled(true);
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
    if (m_editor->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Input quantity."), ui::Exclamation);
        placeEditor(false);
        return;
    }
    if (isCorrectionMode(m_formType) && cellValue(m_editor->text()) > m_postedQuantity) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OKOnly);
        placeEditor(false);
        return;
    }
    computeLineAmount(m_lines[std::size_t(m_row)]);
    setCell(m_row, kAmount, m_lines[std::size_t(m_row)][kAmount]);
    computeEntryTotal();
    moveToNextEntryCell();
}

void frmTransactionEntry::computeEntryTotal()
{
    m_txtGross->setText(ledger::entry::computeEntryTotal(m_lines).toPlain(2));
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
        ModORVA::gBilling->clsRevenueCode().ValidatePostedTransactions(patientType(m_admissionNumber), QString(),
                                                                       m_admissionNumber);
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
    header.accountBox = m_txtAccount->text();
    header.hospNumBox = m_txtHospNum->text();
    header.originalRoom = m_txtOriginalRoom->text();
    header.arDisburse = m_chkARDisburse->isChecked();
    header.postingDate = m_dtpManualOR->date();
    header.allowManual = m_allowManual;
    header.manualOR = m_chkManualOR->isChecked();
    header.orDate = m_dtpORDate->date();

    db::Connection connection = ModORVA::LoginConnection();
    SlipResult result;
    try {
        ui::HourGlass hourglass;
        result = SaveChargeSlip(connection, header, m_lines, ModORVA::gAccountStatus, ModORVA::CurrentEmployeeCode());
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("The charge slip was not saved: no line of it was posted.\n\n") + e.Description(),
                   ui::Critical, QStringLiteral("Error!"));
        return;
    }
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
    try {
        ui::HourGlass hourglass;
        result = DeleteDoctorTransactions(connection, m_admissionNumber, m_lines);
    } catch (const db::Error& e) {
        ui::MsgBox(e.Description(), ui::OKOnly, QStringLiteral("Message"));
        ui::MsgBox(QStringLiteral("No Record was deleted."), ui::OKOnly);
        m_options[3]->setEnabled(false);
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
    m_options[3]->setEnabled(false);
}

void frmTransactionEntry::redeemLoyaltyPoints(const QString& code)
{
    db::Connection connection = ModORVA::LoginConnection();
    const db::Currency bill = ComputeLoyaltyBill(connection, m_txtIDNum->text());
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
    try {
        PostLoyaltyRedemption(connection, {m_txtIDNum->text(), m_txtHospNum->text(), m_txtRoom->text()}, code,
                              answer.cardNo, amount, ModORVA::CurrentEmployeeCode());
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("The points were not redeemed: nothing was posted.\n\n") + e.Description(),
                   ui::Critical, QStringLiteral("Error!"));
    }
}

namespace ledger {

void registerTransactionEntry()
{
    orva::registerWindow<frmTransactionEntry>(QStringLiteral("frmTransactionEntry"));
}

}  // namespace ledger
