#include "patients/frmCompanyBF.h"

#include <QCheckBox>
#include <QEvent>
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

#include "common/picklistdialog.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modcompany.h"
#include "startup/modorva.h"

namespace {

const QString kProcedure = QStringLiteral("build_file..sp_bui_search_company");
constexpr int kColumns = 5;
constexpr int kWidths[kColumns] = {0, 4000, 1400, 3500, 1200};
constexpr int kNameColumn = 1;
constexpr int kCodeColumn = 2;
constexpr int kPageRows = 11;

struct DetailBox {
    const char* control;
    const char* label;
    const char* column;
    int maxLength;
    bool clearedByCancel;
};
const DetailBox kDetails[] = {
    {"txtAccountNum", "Account Code", "AccountNum", 10, true},
    {"txtCompany", "Company Name", "Company", 40, true},
    {"txtStreet", "House Street", "Housestreet", 0, true},
    {"txtBarangay", "Barangay", "Barangay", 0, true},
    {"txtProvinceID", "Province", "ZipCode", 0, true},
    {"txtProvince", "", "Province", 0, true},
    {"txtClassID", "Business Class", "Class", 0, true},
    {"txtClass", "", "Description", 0, true},
    {"txtPhone", "Tel. No.", "Phone", 20, true},
    {"txtFAX", "Fax No.", "Fax", 20, true},
    {"txtTIN", "TIN", "TIN", 20, true},
    {"txtVAT", "VAT", "VAT", 20, true},
    {"txtContactPerson", "Contact Person", "ContactPerson", 25, false},
    {"txtPosition", "Position", "Position", 0, false},
    {"txtCardCode", "Card Code", "CardCode", 20, true},
    {"txtEmployeeID", "Employee ID", "EmployeeID", 10, true},
    {"txtOfficer", "Officer", "Officer", 25, true},
    {"txtCreditLimit", "Credit Limit", "CreditLimit", 40, false},
    {"txtDiscount", "Discount(%)", "CompanyDiscount", 3, false},
};

// What the search box lets in: the digits, the capitals and ",.-/ ".
QString allowedKeys()
{
    return ModCompany::NumericChars() + ModCompany::AlphaChars() + QStringLiteral(",.-/ ");
}

bool isSearchCharacter(QChar key)
{
    return key.isLetterOrNumber() || key == QLatin1Char('-') || key == QLatin1Char(' ') || key == QLatin1Char('.')
           || key == QLatin1Char(',');
}

}  // namespace

frmCompanyBF::frmCompanyBF(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("&Search"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    top->addWidget(m_search);
    m_byCode = new QCheckBox(QStringLiteral("Code"), this);
    m_byCode->setObjectName(QStringLiteral("ChkCode"));
    top->addWidget(m_byCode);
    top->addWidget(new QLabel(QStringLiteral("Record No."), this));
    m_recordNum = new QLabel(this);
    m_recordNum->setObjectName(QStringLiteral("lblRecordNum"));
    top->addWidget(m_recordNum);
    m_mode = new QLabel(QStringLiteral("( VIEW )"), this);
    m_mode->setObjectName(QStringLiteral("lblMode"));
    top->addWidget(m_mode);
    layout->addLayout(top);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("Grid1"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    layout->addWidget(m_list);

    m_details = new QGroupBox(QStringLiteral("Company Information"), this);
    m_details->setObjectName(QStringLiteral("frameCompany"));
    auto* grid = new QGridLayout(m_details);
    int row = 0;
    for (const DetailBox& spec : kDetails) {
        auto* edit = new QLineEdit(m_details);
        edit->setObjectName(QString::fromLatin1(spec.control));
        if (spec.maxLength > 0)
            edit->setMaxLength(spec.maxLength);
        grid->addWidget(new QLabel(QString::fromLatin1(spec.label), m_details), row, 0);
        grid->addWidget(edit, row++, 1);
        m_boxes.insert(edit->objectName(), edit);
    }
    m_active = new QCheckBox(QStringLiteral("Active"), m_details);
    m_active->setObjectName(QStringLiteral("chkActive"));
    grid->addWidget(m_active, row, 1);
    m_details->setEnabled(false);
    layout->addWidget(m_details);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_refresh = new QPushButton(QStringLiteral("Re&fresh"), this);
    m_refresh->setObjectName(QStringLiteral("cmdRefresh"));
    m_cancel = new QPushButton(QStringLiteral("Can&cel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_exit = new QPushButton(QStringLiteral("E&XIT"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* button : {m_refresh, m_cancel, m_exit})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // The window sees every key first: Escape closes it; the search box filters its own keys.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    applySetup(this, QStringLiteral("frmCompanyBF"), setup);
    setWindowTitle(QStringLiteral("Company"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    onClick(m_refresh, [this] { ShowSelectedCompany(); });
    onClick(m_cancel, [this] { cmdCancel_Click(); });
    onClick(m_exit, [this] { close(); });
    on(m_list, &QTableWidget::cellClicked, [this] {
        if (currentRow() >= 1)
            ShowSelectedCompany();
    });
    on(m_list, &QTableWidget::currentCellChanged, [this] { writeRecordCounter(); });
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
}

frmCompanyBF::~frmCompanyBF() = default;

void frmCompanyBF::Form_Activate()
{
    FormBase::Form_Activate();
    if (m_filled)
        return;
    m_filled = true;
    fillList();
}

int frmCompanyBF::companyCount() const
{
    return m_list->rowCount();
}

int frmCompanyBF::currentRow() const
{
    return m_list->currentRow() + 1;
}

void frmCompanyBF::makeCurrent(int row)
{
    if (row < 1 || row > companyCount())
        return;
    m_list->setCurrentCell(row - 1, 0);
    m_list->selectRow(row - 1);
    m_list->scrollToItem(m_list->item(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void frmCompanyBF::fillList()
{
    db::Recordset rows = ModORVA::LoginConnection().Call(kProcedure, {QString(), QStringLiteral("1")});
    if (rows.Eof()) {
        ui::MsgBox(QStringLiteral("The company build file has no records."), ui::OKOnly | ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->setColumnCount(kColumns);
    m_list->setRowCount(rows.RecordCount());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        for (int column = 0; column < kColumns; ++column)
            m_list->setItem(row, column, new QTableWidgetItem(picklist::cellText(rows.row(row).value(column))));
    }
    ModCompany::SetGridHeader(m_list, kColumns, QStringLiteral("Company?Code?Business Class?Status?"));
    ModCompany::SetGridAlignment(m_list, QStringLiteral("<|<|>|<|<"));
    for (int column = 0; column < kColumns; ++column)
        m_list->setColumnWidth(column, picklist::pixels(kWidths[column]));
    ModCompany::FitGridWidth(m_list, kColumns, qint16(ModORVA::gGridRowLimit));
    m_list->setCurrentCell(0, 0);
    writeRecordCounter();
}

void frmCompanyBF::writeRecordCounter()
{
    m_recordNum->setText(QStringLiteral("[") + ModORVA::ToText(currentRow()) + QStringLiteral("]  out of  [")
                         + ModORVA::ToText(companyCount()) + QStringLiteral("]"));
}

void frmCompanyBF::ShowSelectedCompany()
{
    if (currentRow() < 1)
        return;
    const QTableWidgetItem* code = m_list->item(currentRow() - 1, kCodeColumn);
    db::Recordset record = ModORVA::LoginConnection().Call(
        kProcedure, {code ? code->text().trimmed().toUpper() : QString(), QStringLiteral("2")});
    if (record.Eof())
        return;
    for (const DetailBox& spec : kDetails)
        m_boxes.value(QString::fromLatin1(spec.control))
            ->setText(record.Fields(QString::fromLatin1(spec.column)).toString());
    m_active->setChecked(record.Fields(QStringLiteral("Status")).toString().trimmed().toUpper() == QLatin1String("A"));
}

void frmCompanyBF::clearCompanyDetails()
{
    for (const DetailBox& spec : kDetails) {
        if (spec.clearedByCancel)
            m_boxes.value(QString::fromLatin1(spec.control))->clear();
    }
    m_active->setChecked(false);
}

void frmCompanyBF::cmdCancel_Click()
{
    fillList();
    m_details->setEnabled(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_boxes.value(QStringLiteral("txtAccountNum")), m_refresh, m_search, m_list})
        control->setEnabled(true);
    m_cancel->setEnabled(false);
    m_search->clear();
    clearCompanyDetails();
    makeCurrent(1);
    ShowSelectedCompany();
    m_mode->setText(QStringLiteral("( VIEW)"));
    m_search->setFocus(Qt::OtherFocusReason);
}

int frmCompanyBF::findRow(int column, const QString& text, bool exact) const
{
    for (int row = 0; row < companyCount(); ++row) {
        const QTableWidgetItem* item = m_list->item(row, column);
        const QString value = item ? item->text().trimmed().toUpper() : QString();
        if (exact ? value == text : value.startsWith(text))
            return row + 1;
    }
    return 0;
}

bool frmCompanyBF::searchKey(QKeyEvent* event)
{
    const int key = event->key();
    const int count = companyCount();
    int row = currentRow();
    switch (key) {
    case Qt::Key_Down:
        makeCurrent(qMin(row + 1, count));
        break;
    case Qt::Key_Up:
        if (count > 0)
            makeCurrent(row <= 2 ? 1 : row - 1);
        break;
    case Qt::Key_PageDown:
        makeCurrent(count - row < kPageRows + 1 ? count : row + kPageRows);
        break;
    case Qt::Key_PageUp:
        makeCurrent(row <= kPageRows + 2 ? 1 : row - kPageRows);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;  // the caret only
    default: {
        // Typing: the incremental search on the text before the key.
        const QString typed = event->text();
        if (typed.size() != 1 && key != Qt::Key_Backspace && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        int ascii = key == Qt::Key_Backspace ? ModCompany::kKeyBackspace
                    : enter                  ? ModCompany::kKeyEnter
                                             : typed.at(0).unicode();
        ascii = ModCompany::FilterKeyAscii(allowedKeys(), ascii);
        if (ascii != 0)
            ascii = ModCompany::FilterNameKey(m_search->text(), ascii);
        const QString before = m_search->text();
        if (ascii != 0) {
            const QChar character(ascii);
            const bool byCode = m_byCode->isChecked();
            const int column = byCode ? kCodeColumn : kNameColumn;
            int found = 0;
            if (ascii >= 32 && isSearchCharacter(character))
                found = findRow(column, before + character, byCode);
            else
                found = before.trimmed().size() <= 1 ? 1 : findRow(column, before, false);
            if (found > 0)
                makeCurrent(found);
        }
        if (!enter)
            ShowSelectedCompany();
        writeRecordCounter();
        if (ascii == 0 || enter)
            return true;
        if (ascii >= 32) {
            m_search->insert(QString(QChar(ascii)));  // in capitals
            return true;
        }
        return false;  // Backspace erases as usual
    }
    }
    if (currentRow() >= 1)
        ShowSelectedCompany();
    writeRecordCounter();
    return key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End;
}

bool frmCompanyBF::listKey(QKeyEvent* event)
{
    const int key = event->key();
    bool handled = false;
    if ((key == Qt::Key_Home || key == Qt::Key_End) && companyCount() > 0) {
        makeCurrent(key == Qt::Key_Home ? 1 : companyCount());
        handled = true;
    } else if (key >= 48 && key <= 90 && !(event->modifiers() & Qt::ShiftModifier)) {
        const int found = findRow(kNameColumn, QString(QChar(key)), false);
        if (found > 0)
            makeCurrent(found);
        handled = true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && currentRow() >= 1)
        ShowSelectedCompany();
    return handled;
}

bool frmCompanyBF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_search || watched == m_list)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        bool handled = false;
        ui::runGuarded([&] { handled = watched == m_search ? searchKey(key) : listKey(key); });
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
