/*
 * Lists companies in Grid1 and shows the stored record of the current one. The first activation
 * fills the list; after that eventFilter hands keys from the search box to searchKey and from the
 * list to listKey. Both move the current row through makeCurrent and call ShowSelectedCompany,
 * which reads the record afresh from the database by the code in the row. The helpers count rows
 * from 1, with 0 for none, while Grid1 counts from 0. Cancel loads the list again and returns to
 * the first company.
 */
#include "patients/frmCompanyBF.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "common/picklistdialog.h"
#include "patients/modpatients.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/modcompany.h"
#include "startup/modorva.h"
#include "ui_frmCompanyBF.h"

namespace {

constexpr int kColumns = 5;
constexpr int kWidths[kColumns] = {0, 4000, 1400, 3500, 1200};
constexpr int kNameColumn = 1;
constexpr int kCodeColumn = 2;
constexpr int kPageRows = 11;

// A detail box of the form: the column it shows, and whether Cancel empties it.
struct DetailBox {
    // Must be the object name of a QLineEdit on the form: findChild gives null for another name,
    // and ShowSelectedCompany needs a real box to write to.
    const char* control;
    const char* column;
    bool clearedByCancel;
};
// Names do not always match: txtProvinceID shows ZipCode, txtClassID shows Class and txtClass
// shows Description.
const DetailBox kDetails[] = {
    {"txtAccountNum", "AccountNum", true},
    {"txtCompany", "Company", true},
    {"txtStreet", "Housestreet", true},
    {"txtBarangay", "Barangay", true},
    {"txtProvinceID", "ZipCode", true},
    {"txtProvince", "Province", true},
    {"txtClassID", "Class", true},
    {"txtClass", "Description", true},
    {"txtPhone", "Phone", true},
    {"txtFAX", "Fax", true},
    {"txtTIN", "TIN", true},
    {"txtVAT", "VAT", true},
    {"txtContactPerson", "ContactPerson", false},
    {"txtPosition", "Position", false},
    {"txtCardCode", "CardCode", true},
    {"txtEmployeeID", "EmployeeID", true},
    {"txtOfficer", "Officer", true},
    {"txtCreditLimit", "CreditLimit", false},
    {"txtDiscount", "CompanyDiscount", false},
};

// What the search box lets in: the digits, the capitals and ",.-/ ".
QString allowedKeys()
{
    return ModCompany::NumericChars() + ModCompany::AlphaChars() + QStringLiteral(",.-/ ");
}

bool isSearchCharacter(QChar key)
{
    // Narrower than allowedKeys: "/" may be typed but does not extend the search, so searchKey
    // then looks for the text before it.
    return key.isLetterOrNumber() || key == QLatin1Char('-') || key == QLatin1Char(' ') || key == QLatin1Char('.')
           || key == QLatin1Char(',');
}

}  // namespace

frmCompanyBF::frmCompanyBF(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmCompanyBF)
{
    // The window sees every key first: Escape closes it; the search box filters its own keys.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmCompanyBF"), setup);
    for (const DetailBox& detail : kDetails)
        m_boxes.insert(QString::fromLatin1(detail.control), findChild<QLineEdit*>(QString::fromLatin1(detail.control)));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    onClick(m_ui->cmdRefresh, [this] { ShowSelectedCompany(); });
    onClick(m_ui->cmdCancel, [this] { cmdCancel_Click(); });
    onClick(m_ui->cmdExit, [this] { close(); });
    on(m_ui->Grid1, &QTableWidget::cellClicked, [this] {
        if (currentRow() >= 1)
            ShowSelectedCompany();
    });
    on(m_ui->Grid1, &QTableWidget::currentCellChanged, [this] { writeRecordCounter(); });
    m_ui->txtSearch->installEventFilter(this);
    m_ui->Grid1->installEventFilter(this);
}

frmCompanyBF::~frmCompanyBF() = default;

void frmCompanyBF::Form_Activate()
{
    FormBase::Form_Activate();
    if (m_filled)
        return;
    // Set before the load, so an activation that arrives while fillList shows its message does not
    // load again.
    m_filled = true;
    fillList();
}

int frmCompanyBF::companyCount() const
{
    return m_ui->Grid1->rowCount();
}

int frmCompanyBF::currentRow() const
{
    return m_ui->Grid1->currentRow() + 1;
}

// Takes a row counted from 1 and ignores one outside the list, so callers may pass 0 on an empty
// list. The row is also selected and scrolled to the top of the view.
void frmCompanyBF::makeCurrent(int row)
{
    if (row < 1 || row > companyCount())
        return;
    m_ui->Grid1->setCurrentCell(row - 1, 0);
    m_ui->Grid1->selectRow(row - 1);
    m_ui->Grid1->scrollToItem(m_ui->Grid1->item(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void frmCompanyBF::fillList()
{
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rows = patients::LoadCompanyList(connection);
    if (rows.Eof()) {
        ui::MsgBox(QStringLiteral("The company build file has no records."), ui::OKOnly | ui::Information,
                   QStringLiteral("Notification"));
        return;
    }
    // The block also silences currentCellChanged, so the counter is written by hand at the end.
    const QSignalBlocker quiet(m_ui->Grid1);
    m_ui->Grid1->clear();
    m_ui->Grid1->setColumnCount(kColumns);
    m_ui->Grid1->setRowCount(rows.RecordCount());
    // Values are taken by position, so the query's first five columns must be in the order of the
    // grid's columns.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        for (int column = 0; column < kColumns; ++column)
            m_ui->Grid1->setItem(row, column, new QTableWidgetItem(picklist::cellText(rows.row(row).value(column))));
    }
    ModCompany::SetGridHeader(m_ui->Grid1, kColumns, QStringLiteral("Company?Code?Business Class?Status?"));
    ModCompany::SetGridAlignment(m_ui->Grid1, QStringLiteral("<|<|>|<|<"));
    for (int column = 0; column < kColumns; ++column)
        m_ui->Grid1->setColumnWidth(column, picklist::pixels(kWidths[column]));
    // A row limit of 0: the list always keeps room for its scroll bar.
    ModCompany::FitGridWidth(m_ui->Grid1, kColumns, 0);
    m_ui->Grid1->setCurrentCell(0, 0);
    writeRecordCounter();
}

void frmCompanyBF::writeRecordCounter()
{
    m_ui->lblRecordNum->setText(QStringLiteral("[") + ModORVA::ToText(currentRow()) + QStringLiteral("]  out of  [")
                                + ModORVA::ToText(companyCount()) + QStringLiteral("]"));
}

void frmCompanyBF::ShowSelectedCompany()
{
    if (currentRow() < 1)
        return;
    // The code in the row is the key, trimmed and in capitals. If no record is found the boxes
    // stay as they were.
    const QTableWidgetItem* code = m_ui->Grid1->item(currentRow() - 1, kCodeColumn);
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset record = patients::LoadCompanyRecord(connection, code ? code->text().trimmed().toUpper() : QString());
    if (record.Eof())
        return;
    for (const DetailBox& detail : kDetails)
        m_boxes.value(QString::fromLatin1(detail.control))
            ->setText(record.Fields(QString::fromLatin1(detail.column)).toString());
    m_ui->chkActive->setChecked(record.Fields(QStringLiteral("Status")).toString().trimmed().toUpper()
                                == QLatin1String("A"));
}

void frmCompanyBF::clearCompanyDetails()
{
    for (const DetailBox& detail : kDetails) {
        if (detail.clearedByCancel)
            m_boxes.value(QString::fromLatin1(detail.control))->clear();
    }
    m_ui->chkActive->setChecked(false);
}

void frmCompanyBF::cmdCancel_Click()
{
    fillList();
    m_ui->frameCompany->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{m_boxes.value(QStringLiteral("txtAccountNum")),
                                                            m_ui->cmdRefresh, m_ui->txtSearch, m_ui->Grid1})
        control->setEnabled(true);
    m_ui->cmdCancel->setEnabled(false);
    // Clearing the text starts no search, since searching hangs on key presses and not on the
    // text.
    m_ui->txtSearch->clear();
    clearCompanyDetails();
    makeCurrent(1);
    ShowSelectedCompany();
    m_ui->lblMode->setText(QStringLiteral("( VIEW)"));
    m_ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

int frmCompanyBF::findRow(int column, const QString& text, bool exact) const
{
    for (int row = 0; row < companyCount(); ++row) {
        const QTableWidgetItem* item = m_ui->Grid1->item(row, column);
        // Only the cell is put in capitals here, so text must come in capitals. "AB" finds the
        // first name that begins with AB; an empty text with exact off matches the first row.
        const QString value = item ? item->text().trimmed().toUpper() : QString();
        if (exact ? value == text : value.startsWith(text))
            return row + 1;
    }
    return 0;
}

// Returns true when the key is used up and false when the search box should still act on it. Moves
// keep within the list, and row is the place before the move.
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
        // With 30 rows, row 5 goes to 16, while row 19 has only 11 left and goes to 30.
        makeCurrent(count - row < kPageRows + 1 ? count : row + kPageRows);
        break;
    case Qt::Key_PageUp:
        // Rows up to 13 go to 1; row 14 goes to 3.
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
        // Backspace and Enter are settled first because their text may be empty, and at(0) needs a
        // character.
        int ascii = key == Qt::Key_Backspace ? ModCompany::kKeyBackspace
                    : enter                  ? ModCompany::kKeyEnter
                                             : typed.at(0).unicode();
        // A filter result of 0 means the key is refused: no search runs and the key is swallowed
        // below.
        ascii = ModCompany::FilterKeyAscii(allowedKeys(), ascii);
        if (ascii != 0)
            ascii = ModCompany::FilterNameKey(m_ui->txtSearch->text(), ascii);
        const QString before = m_ui->txtSearch->text();
        if (ascii != 0) {
            const QChar character(ascii);
            const bool byCode = m_ui->ChkCode->isChecked();
            const int column = byCode ? kCodeColumn : kNameColumn;
            int found = 0;
            // With "AB" in the box, C searches for "ABC": as a beginning by name, as the whole
            // code when ChkCode is ticked. Backspace and Enter search the text still in the box,
            // by beginning even for codes, and go to row 1 when it has one character or none.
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
            // The filtered character is inserted here, and true keeps the box from adding the
            // typed one as well.
            m_ui->txtSearch->insert(QString(QChar(ascii)));  // in capitals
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
        // Qt key codes 48 to 90 run from 0 to Z and equal the characters, letters in capitals: M
        // is 77 and finds the first company whose name begins with M, with Caps Lock on or off.
        const int found = findRow(kNameColumn, QString(QChar(key)), false);
        if (found > 0)
            makeCurrent(found);
        // Set even when nothing is found, so the grid's own keyboard search stays out of it.
        handled = true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && currentRow() >= 1)
        ShowSelectedCompany();
    return handled;
}

bool frmCompanyBF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_ui->txtSearch || watched == m_ui->Grid1)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is not used here and goes on, so the window can close on it.
        if (key->key() == Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        bool handled = false;
        ui::runGuarded([&] { handled = watched == m_ui->txtSearch ? searchKey(key) : listKey(key); });
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
