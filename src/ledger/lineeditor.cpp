#include "ledger/lineeditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "platform/db/numbers.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "startup/globals.h"

namespace ledger::entry {

namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

LineEditor::LineEditor(QWidget* window, QTableWidget* grid, QLineEdit* editor, QPushButton* save, QLineEdit* total,
                       Steps steps, Options options)
    : QObject(window)
    , m_grid(grid)
    , m_editor(editor)
    , m_save(save)
    , m_total(total)
    , m_steps(std::move(steps))
    , m_options(options)
    , m_core(new ui::CellEditor(grid, editor, nullptr))
{
    // Row 0 of the lines is the heading, which the table shows as its header.
    m_core->setHeadingInHeader(true);
    m_core->setReadOnlyRule([this](int, int col) { return col <= 0 || m_skip[std::size_t(col)]; });
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textChanged, this, ui::guarded([this] {
                if (m_editor->isVisible() || m_placing)
                    setCell(m_row, m_col, m_editor->text());
            }));
    // The user moving the grid's current cell (mouse or arrow keys), or clicking the cell the
    // editor left, places the editor there; the editor's own moves do not come this way.
    connect(m_grid, &QTableWidget::currentCellChanged, this, ui::guarded([this] {
                if (!m_placing && m_grid->currentRow() >= 0)
                    clickCell(m_grid->currentRow() + 1, m_grid->currentColumn());
            }));
    connect(m_grid, &QTableWidget::cellClicked, this, ui::guarded([this] {
                if (!m_editor->isVisible())
                    clickCell(m_grid->currentRow() + 1, m_grid->currentColumn());
            }));
}

void LineEditor::setUp()
{
    m_skip = initialSkipFlags();
    for (int col = m_options.columns; col < kGridCols; ++col)
        m_skip[std::size_t(col)] = true;
    m_lines = {};
    m_postedQuantity = {};
    m_postedAmount = {};
    m_grid->clearContents();
    m_grid->setRowCount(kGridRows - 1);
    m_grid->setColumnCount(m_options.columns);
    QStringList headings;
    for (int col = 0; col < m_options.columns; ++col)
        headings << db::text(columnHeadings()[std::size_t(col)]);
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->verticalHeader()->hide();
    // The clerk sees the columns he enters, Dept. Code to Amount, in the grid's width; the
    // revenue code's attributes the save needs stay out of sight.
    for (int col = 0; col < m_options.columns; ++col) {
        const int width = columnWidths()[std::size_t(col)];
        m_grid->setColumnHidden(col, col == 0 || (col >= kWithItems && col <= kARAdjustCode));
        if (col > 0 && width > 0)
            m_grid->setColumnWidth(col, width / kTwipsPerPixel);
    }
    int others = 0;
    for (int col = kDeptCode; col <= kAmount; ++col)
        if (col != kDescription)
            others += m_grid->columnWidth(col);
    const int visible = m_grid->width() - 2 * m_grid->frameWidth() - m_grid->verticalScrollBar()->sizeHint().width();
    m_grid->setColumnWidth(kDescription, qMax(m_grid->columnWidth(kDescription) / 2, visible - others));
    m_row = 1;
    m_col = 1;
}

void LineEditor::setCell(int row, int col, const QString& value)
{
    m_lines[std::size_t(row)][std::size_t(col)] = value;
    if (col >= m_options.columns)
        return;
    QTableWidgetItem* item = m_grid->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        m_grid->setItem(row - 1, col, item);
    }
    item->setText(value);
}

void LineEditor::setCurrent(int row, int col)
{
    m_row = row;
    m_col = col;
}

void LineEditor::clickCell(int row, int col)
{
    hide();
    m_row = row;
    m_col = col;
    // A new line always starts with its revenue code.
    if (m_lines[std::size_t(row)][std::size_t(col)].isEmpty())
        m_col = kDeptCode;
    place(true);
}

void LineEditor::place(bool arrival)
{
    if (m_skip[std::size_t(m_col)])
        return;
    const Line& current = m_lines[std::size_t(m_row)];
    QString value = current[std::size_t(m_col)];
    if (m_col == kQuantity)
        value = QStringLiteral("1");
    else if (m_col == kDocNum)
        value = m_lastDocNum;
    // A document number is as long as the reprint box can find (10); the other columns are free.
    m_editor->setMaxLength(m_col == kDocNum ? kDocNumLength : 32767);
    m_placing = true;
    m_grid->setCurrentCell(m_row - 1, m_col);
    m_core->open(m_row, m_col, value);
    setCell(m_row, m_col, value);
    m_placing = false;
    m_core->place(m_row, m_col, false, 0);
    m_editor->selectAll();
    if (!arrival)
        return;
    const bool doctorsLine = current[kDrCr] == QLatin1String("P") && !m_options.passAmountOfDoctorLine;
    if (m_col == kPrice && current[kPriceTyping] == QLatin1String("N"))
        moveToNextCell();
    else if (m_col == kAmount && !doctorsLine && current[kWithItems] == QLatin1String("Y"))
        moveToNextCell();
}

void LineEditor::hide()
{
    m_core->end(true);
}

void LineEditor::moveToNextCell()
{
    hide();
    const NextCell next = nextEntryCell(m_skip, m_row, m_col);
    if (next.limitReached) {
        ui::MsgBox(db::text(kLimitMessage), ui::Information);
    } else {
        m_row = next.row;
        m_col = next.col;
    }
    m_save->setEnabled(true);
    place(true);
}

void LineEditor::refuse(const LineRefusal& refusal)
{
    ui::MsgBox(refusal.message, ui::OKOnly);
    hide();
    m_row = refusal.row;
    m_col = kDeptCode;
    place(false);
}

// Enter runs the column's step; a character the column's key filter refuses is swallowed.
bool LineEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const ui::GridKeyPress press = ui::readGridKey(*static_cast<QKeyEvent*>(event));
        switch (press.key) {
        case ui::GridKey::Enter:
            ui::runGuarded([this] { enter(); });
            return true;
        case ui::GridKey::Character:
        case ui::GridKey::Space:
            return !keyPasses(columnFilter(m_col), press.character);
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the shared steps ---------------------------------------------------------------------

void LineEditor::enter()
{
    switch (m_col) {
    case kDeptCode:
        m_steps.revenueCode();
        return;
    case kItemCode:
        m_steps.itemCode();
        return;
    case kDocNum:
        if (!enterDocNum(ModORVA::gBilling->clsRevenueCode()))
            moveToNextCell();
        return;
    case kPrice:
        enterPrice();
        return;
    case kQuantity:
        enterQuantity(m_steps.cancelling());
        return;
    case kAmount:
        enterAmount();
        return;
    default:
        moveToNextCell();
    }
}

void LineEditor::enterPrice()
{
    setCell(kPrice, twoDecimals(cellValue(line()[kPrice])));
    moveToNextCell();
}

void LineEditor::enterAmount()
{
    // A cancellation takes back at most what was posted, whichever of its cells was changed.
    if (m_steps.cancelling() && cellValue(m_editor->text()) > m_postedAmount[std::size_t(m_row)]) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OKOnly);
        setCell(kAmount, twoDecimals(m_postedAmount[std::size_t(m_row)]));
        computeTotal();
        place(false);
        return;
    }
    setCell(kAmount, twoDecimals(cellValue(line()[kAmount])));
    computeTotal();
    moveToNextCell();
}

void LineEditor::enterQuantity(bool cancelling)
{
    if (!isQuantityText(m_editor->text())) {
        ui::MsgBox(QStringLiteral("Input quantity."), ui::Exclamation);
        place(false);
        return;
    }
    if (cancelling && cellValue(m_editor->text()) > m_postedQuantity[std::size_t(m_row)]) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OKOnly);
        place(false);
        return;
    }
    try {
        computeLineAmount(m_lines[std::size_t(m_row)]);
    } catch (const db::Error&) {
        setCell(kAmount, QString());  // no amount of an earlier quantity stays in sight
        throw;
    }
    setCell(kAmount, line()[kAmount]);
    computeTotal();
    moveToNextCell();
}

void LineEditor::writeRevenue(const prjTamsel::RevenueCodes& revenue, const QString& inventoryFlag)
{
    setCell(kDeptCode, revenue.RevenueID().trimmed());
    setCell(kDescription, revenue.Revenue());
    setCell(kWithItems, revenue.WithItems().value_or(QString()));
    setCell(kPriceTyping, QStringLiteral("N"));
    setCell(kInventory, inventoryFlag);
    setCell(kLocation, revenue.LocationID());
    setCell(kDrCr, revenue.DrCr());
    setCell(kLgrp, revenue.LGRP());
    setCell(kARCode, revenue.ARCode());
    setCell(kARAdjustCode, revenue.ARAdjustCode());
}

void LineEditor::routeRevenue(const prjTamsel::RevenueCodes& revenue)
{
    const RevenueRoute route = routeAfterRevenue(revenue.WithItems(), revenue.DrCr(), revenue.RevenueID().trimmed());
    if (route.changesFlags) {
        m_skip[kItemCode] = route.skipItem;
        m_skip[kPrice] = route.skipPrice;
    }
    m_col = route.column;
    place(false);
}

void LineEditor::fillFromPosted(const prjTamsel::RevenueCodes& revenue)
{
    const double quantity = revenue.Quantity();
    const double amount = revenue.Amount().toDouble();
    m_postedQuantity[std::size_t(m_row)] = quantity;
    m_postedAmount[std::size_t(m_row)] = amount;
    setCell(kItemCode, revenue.ItemID());
    setCell(kQuantity, db::numberText(quantity));
    setCell(kPrice, twoDecimals(amount / (quantity == 0 ? 1 : quantity)));
    setCell(kAmount, twoDecimals(amount));
    setCell(kDocNum, revenue.RefNum());
    m_col = kAmount;
}

bool LineEditor::enterDocNum(const prjTamsel::RevenueCodes& revenue)
{
    const QString lineRevenue = line()[kDeptCode];
    const std::optional<int> chosen = routeAfterDocNum(revenue.WithItems(), revenue.RevenueID(), lineRevenue);
    if (chosen == kPrice)
        m_skip[kPrice] = false;
    else if (chosen == kQuantity)
        m_skip[kPrice] = true;
    if (!chosen)
        return false;
    if (lineRevenue == QLatin1String("MD")) {
        m_col = *chosen;
        return false;
    }
    m_lastDocNum = line()[kDocNum];
    hide();
    m_col = *chosen;
    place(false);
    return true;
}

bool LineEditor::lookUpDoctor(const QString& code)
{
    Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
    search.setSearchMode(true);
    if (!search.SearchListing(code, Pelvarn::clsCodeSearch::kDoctor)) {
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::OKOnly);
        return false;
    }
    const Pelvarn::DoctorResult& doctor = search.DoctorRecord();
    setCell(kItemCode, doctor.ResultCode());
    setCell(kDescription, QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
    setCell(kPrice, QString());
    setCell(kQuantity, QString());
    return true;
}

bool LineEditor::lookUpExamOrRevenue(QString& code, const QString& rateClass)
{
    const QString section = line()[kDeptCode];
    const std::optional<LookedUpItem> item = ledger::entry::lookUpExamOrRevenue(*ModORVA::gCodeSearch, code, section,
                                                                                rateClass);
    if (!item)
        return false;
    if (isExamAlreadySelected(m_lines, m_row, section, item->code)) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::Exclamation, QStringLiteral("Assessment"));
        m_core->end(false);
        setCell(kItemCode, QString());
        return false;
    }
    Line looked = line();
    writeLookedUpItem(looked, *item);
    for (int col : {int(kItemCode), int(kDescription), int(kPrice), int(kPriceTyping)})
        setCell(col, looked[std::size_t(col)]);
    return true;
}

void LineEditor::computeTotal()
{
    m_total->setText(computeEntryTotal(m_lines).toPlain(2));
}

}  // namespace ledger::entry
