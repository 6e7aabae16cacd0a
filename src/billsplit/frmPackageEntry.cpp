/*
 * Matches the charges of an admission to a hospital package and saves the result. The grids are
 * the working data: a search fills the package's items and the charges already in it,
 * LoadAllOtherCharges fills the remaining charges, and double-clicks move charges between the two
 * charge grids. After such a change recompute reads the grids back, marks the items and refreshes
 * the totals. Amounts and quantities can be edited in place once m_grant allows it. Until
 * cmdSave_Click collects the grids into a PackageSave, moves and edits exist only on the screen.
 */
#include "billsplit/frmPackageEntry.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <optional>

#include "common/frmHelpSearch.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "platform/ui/celleditor.h"
#include "ui_frmPackageEntry.h"

using namespace billsplit;

namespace {

using report::format2;

QString grouped(double value)
{
    return report::Format(value, QStringLiteral("#,##0.00"));
}

// The number of headings sets the grid's column count in setUpGrid, so this list has to stay in
// step with the item columns that fill and the save work with.
const QStringList kItemHeaders{QString(),
                               QStringLiteral("RevID"),
                               QStringLiteral("Code"),
                               QStringLiteral("Description"),
                               QStringLiteral("Amount"),
                               QStringLiteral("Qty"),
                               QStringLiteral("Group Code")};
// The last three columns have no heading because the constructor hides them. They are still read
// by rowAt and rows, so their values travel with a charge when it is moved or saved.
const QStringList kChargeHeaders{QString(),
                                 QStringLiteral("RevID"),
                                 QStringLiteral("Code"),
                                 QStringLiteral("Description"),
                                 QStringLiteral("Amount"),
                                 QStringLiteral("Qty"),
                                 QStringLiteral("RefNum"),
                                 QString(),
                                 QString(),
                                 QString()};

// The marks' colours: an item a charge matched, an item of a charged group, a grouped charge.
const QColor kItemMatch(207, 243, 218);
const QColor kGroupMatch(0, 255, 255);
const QColor kGroupedCharge(255, 128, 128);

void setUpGrid(QTableWidget* grid, const QStringList& headers)
{
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
}

// How a row looks: bold text on a colour, or the grid's own look.
struct RowLook {
    // Empty means no colour of its own, which lets applyLook remove a colour set earlier.
    std::optional<QColor> back;
    bool bold = false;
};

// A charge of the Actual Package grid: a grouped charge stands out.
RowLook chargeLook(const QStringList& charge)
{
    return isGroupedCharge(charge) ? RowLook{kGroupedCharge, true} : RowLook{std::nullopt, false};
}

// Both parts of the look are set every time, so an earlier one cannot linger: without a colour the
// background role is cleared rather than painted white, and the font starts again from the grid's
// font before bold is applied.
void applyLook(QTableWidgetItem* item, const QFont& gridFont, const RowLook& look)
{
    if (look.back)
        item->setBackground(*look.back);
    else
        item->setData(Qt::BackgroundRole, QVariant());
    QFont font = gridFont;
    font.setBold(look.bold);
    item->setFont(font);
}

// The look in columns 1 onward of row.
void paintRow(QTableWidget* grid, int row, const std::optional<QColor>& back, bool bold)
{
    for (int c = 1; c < grid->columnCount(); ++c)
        if (QTableWidgetItem* item = grid->item(row, c))
            applyLook(item, grid->font(), RowLook{back, bold});
}

}  // namespace

frmPackageEntry::frmPackageEntry(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::frmPackageEntry>())
{
    // The window keeps its keys: Enter searches in the package code and confirms in the cell
    // editor, and a package code may hold an apostrophe.
    // It opens centred over the ledger, wholly on the screen.
    ui::FormSetup setup = ui::FormSetup::plain(Qt::Window);
    setup.centreOverOpener = true;
    setUpForm(this, *m_ui, QStringLiteral("frmPackageEntry"), setup);
    // Closing destroys the window, so nothing may use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->LblPackage->hide();
    m_ui->LblPackageDiff->hide();
    m_ui->lblNote->hide();
    m_ui->picBreakdown->hide();

    setUpGrid(m_ui->grdDetails, kItemHeaders);
    for (QTableWidget* g : {m_ui->grdPackage, m_ui->MSHFlexGrid1}) {
        setUpGrid(g, kChargeHeaders);
        for (int c = 7; c < kChargeColumns; ++c)
            g->setColumnHidden(c, true);
    }
    // The editor box becomes a child of the viewport so that it shares the coordinates of the
    // cells and is clipped with them. A change of parent hides a widget, and the explicit hide
    // keeps it so until a cell is opened.
    m_ui->txtEntry->setParent(m_ui->grdPackage->viewport());
    m_ui->txtEntry->hide();
    m_cells = new ui::CellEditor(m_ui->grdPackage, m_ui->txtEntry, nullptr);
    m_cells->setHeadingInHeader(true);
    // Only a charge's Amount and Qty take the editor, and only with the grant.
    m_cells->setReadOnlyRule([this](int row, int col) {
        // The rule counts rows from 1 below the heading, while the table counts from 0: editor row
        // 1 is table row 0. That is why row - 1 is read here and why the other methods add or
        // subtract one. The grant is looked up at each call, so cmdModify_Click takes effect
        // without setting the rule again.
        return !m_grant.allowed() || (col != kChargeAmount && col != kChargeQty)
               || isBlankChargeRow(rowAt(m_ui->grdPackage, row - 1));
    });
    m_ui->txtEntry->installEventFilter(this);
    m_ui->grdPackage->setContextMenuPolicy(Qt::CustomContextMenu);

    onClick(m_ui->cmdSearch, [this] { cmdSearch_Click(); });
    on(m_ui->txtPackageCode, &QLineEdit::returnPressed, [this] { cmdSearch_Click(); });
    onClick(m_ui->Command1, [this] { LoadAllOtherCharges(); });
    onClick(m_ui->cmdClearPackage, [this] { cmdClearPackage_Click(); });
    onClick(m_ui->cmdModify, [this] { cmdModify_Click(); });
    onClick(m_ui->cmdBreakdown, [this] { cmdBreakdown_Click(); });
    onClick(m_ui->Command2, [this] { cmdSave_Click(); });
    on(m_ui->txtEntry, &QLineEdit::returnPressed, [this] { txtEntry_Enter(); });
    on(m_ui->grdPackage, &QTableWidget::cellDoubleClicked, [this](int row, int) { moveToOther(row); });
    on(m_ui->MSHFlexGrid1, &QTableWidget::cellDoubleClicked, [this](int row, int) { moveToPackage(row); });
    on(m_ui->grdPackage, &QTableWidget::cellClicked, [this](int row, int column) { ShowCellEditor(row, column); });
    // The position is in viewport coordinates, as rowAt expects. Below the last row rowAt gives -1
    // and the current row is taken instead; if there is none either, grdPackage_RightClick turns
    // the -1 away.
    on(m_ui->grdPackage, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
        const int row = m_ui->grdPackage->rowAt(at.y());
        grdPackage_RightClick(row >= 0 ? row : m_ui->grdPackage->currentRow());
    });

    // Filling with no rows leaves one blank row in each grid, the state that moveRow recognises as
    // an empty target.
    fill(m_ui->grdDetails, {}, kItemColumns);
    fill(m_ui->grdPackage, {}, kChargeColumns);
    fill(m_ui->MSHFlexGrid1, {}, kChargeColumns);
}

frmPackageEntry::~frmPackageEntry() = default;

// Replaces the whole content of a grid. An empty list still gives one blank row, and a list
// shorter than the grid's columns leaves the remaining cells empty.
void frmPackageEntry::fill(QTableWidget* grid, const QList<QStringList>& rows, int columns)
{
    // Going through zero drops the old cells. Both row counts are set before the model is silenced
    // below, because the view has to hear of the rows themselves.
    grid->setRowCount(0);
    grid->setRowCount(rows.isEmpty() ? 1 : int(rows.size()));
    // Each cell is written and coloured before it goes into the grid, and the grid hears of the
    // new cells once: a notice for every change of every cell (tens of thousands for a long
    // admission) kept the clerk waiting seconds.
    const QSignalBlocker quiet(grid->model());
    // Only the package grid colours its charges; the items get their colours later from recompute.
    const bool charges = grid == m_ui->grdPackage;
    const QStringList blank = QList<QString>(columns);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QStringList& values = r < rows.size() ? rows[r] : blank;
        const RowLook look = charges ? chargeLook(values) : RowLook{};
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(values.value(c));
            // A new cell has the grid's own look already.
            if (c >= 1 && (look.back || look.bold))
                applyLook(item, grid->font(), look);
            grid->setItem(r, c, item);
        }
    }
    // With the model silenced the view was not told of the new cells, so the repaint has to be
    // asked for.
    grid->viewport()->update();
}

// Only the text is written: the colour and font of existing cells stay, so a caller that changes a
// package row must follow with colourCharge. Cells are created where missing, as in a row just
// added by insertRow.
void frmPackageEntry::setRow(QTableWidget* grid, int row, const QStringList& values)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem* item = grid->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row, c, item);
        }
        item->setText(values.value(c));
    }
}

void frmPackageEntry::colourCharge(int row)
{
    const RowLook look = chargeLook(rowAt(m_ui->grdPackage, row));
    paintRow(m_ui->grdPackage, row, look.back, look.bold);
}

// A row outside the grid gives an empty list, whereas a blank row gives a list of empty texts.
QStringList frmPackageEntry::rowAt(const QTableWidget* grid, int row) const
{
    QStringList values;
    if (row < 0 || row >= grid->rowCount())
        return values;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->item(row, c);
        values << (item ? item->text() : QString());
    }
    return values;
}

// The blank row of an empty grid is included, so a caller gets one row of empty texts rather than
// an empty list.
QList<QStringList> frmPackageEntry::rows(const QTableWidget* grid) const
{
    QList<QStringList> list;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        list << row;
    }
    return list;
}

// Brings the item marks, colours, totals and captions in line with the grids. It has to run after
// each change to a charge, and it reads the package price from lblPackageDeal, so that label must
// be set first.
void frmPackageEntry::recompute()
{
    QTableWidget* details = m_ui->grdDetails;
    QList<QStringList> items = rows(details);
    const QList<QStringList> actual = rows(m_ui->grdPackage);
    // The marks are put into the local copy and written back to the grid in the loop below. The
    // colours are worked out from the marked copy, so this call comes first.
    markPackageItems(items, actual);
    const QList<ItemColour> colours = packageItemColours(items, actual, m_pickedFromList);
    details->setUpdatesEnabled(false);
    for (int r = 0; r < items.size(); ++r) {
        details->item(r, kItemMark)->setText(items[r][kItemMark]);
        switch (colours.value(r)) {
        case ItemColour::ItemMatch:
            paintRow(details, r, kItemMatch, true);
            break;
        case ItemColour::GroupMatch:
            paintRow(details, r, kGroupMatch, true);
            break;
        case ItemColour::None:
            paintRow(details, r, std::nullopt, false);
            break;
        }
    }
    details->setUpdatesEnabled(true);
    const double price = ModORVA::ToCurrency(m_ui->lblPackageDeal->text()).toDouble();
    const PackageTotals totals = packageTotals(items, actual, price);
    m_ui->lblActualPackage->setText(format2(totals.actual));
    m_ui->txtActual->setText(grouped(price));
    m_ui->txtCharged->setText(grouped(totals.actual));
    m_ui->txtNotCharged->setText(grouped(totals.notCharged));
    m_ui->txtDiscount->setText(grouped(totals.adjustment));
    m_ui->LblPackage->setText(packageDifferenceCaption(totals.actual, price));
    m_ui->LblPackageDiff->setText(packageDifferenceLabel(totals.actual, price));
    m_ui->LblPackage->show();
    m_ui->LblPackageDiff->show();
    double others = 0;
    for (const QStringList& row : rows(m_ui->MSHFlexGrid1))
        others += db::leadingNumber(row.value(kChargeAmount));
    m_ui->Label3->setText(db::numberText(others));
}

// Looks up a package and reloads the window for it. When nothing is picked the items stay as they
// were, but the charges and the price are still read for the code in the box. The price is set
// before recompute because the totals are measured against it.
void frmPackageEntry::cmdSearch_Click()
{
    const QString code = m_ui->txtPackageCode->text().trimmed();
    const QString search = QStringLiteral("EXEC Build_file.dbo.Help_SearchAdmPackage ?, ?, ?");
    m_help.setsqlQuery(search, {QStringLiteral("1"), code, m_gender});
    m_help.setSQLQuerySearch(search, {QStringLiteral("2"), code, m_gender});
    m_help.setHelpCaption(QStringLiteral("List Of Packages "));
    const bool found = m_help.Help_FindItem(code, QString());
    // The group marks of a pick follow the pick list's last answer, whoever asked it.
    m_pickedFromList = frmHelpSearch::isSelectOk();

    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    if (found) {
        m_ui->txtPackageCode->setText(m_help.ItemCode());
        m_ui->txtPackageName->setText(m_help.ItemDescription());
        fill(m_ui->grdDetails, loadPackageItems(connection, m_ui->txtPackageCode->text()), kItemColumns);
        notePackageListed(connection, m_ui->txtPackageCode->text());
    }
    LoadGridActual();
    if (const std::optional<double> gross = packageGross(connection, m_ui->txtPackageCode->text()))
        m_ui->lblPackageDeal->setText(format2(*gross));
    recompute();
}

// Reads the package's charges from the database again, so moves and edits not yet saved are lost
// from this grid. The totals are left to the caller: the search recomputes itself, and clearing
// the package does so through LoadAllOtherCharges.
void frmPackageEntry::LoadGridActual()
{
    db::Connection connection = ModORVA::LoginConnection();
    m_currentPackage = m_ui->txtPackageCode->text();
    fill(m_ui->grdPackage, loadPackageCharges(connection, m_admission.number, m_currentPackage), kChargeColumns);
}

void frmPackageEntry::LoadAllOtherCharges()
{
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    // The admission's charges are compared with the package grid as it stands, not as it was last
    // saved, so a charge just moved into the package is not listed twice. The package grid must
    // therefore be loaded first.
    fill(m_ui->MSHFlexGrid1,
         withoutPackageCharges(loadAdmissionCharges(connection, m_admission.number), rows(m_ui->grdPackage)),
         kChargeColumns);
    recompute();
}

void frmPackageEntry::cmdClearPackage_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    // If the save fails, both grids keep what they show. After a success the order matters: the
    // package grid is reloaded first because the other charges are filtered against it.
    if (!save(connection, [&] { ClearPackageCharges(connection, m_admission.number); }, {.hourglass = true}))
        return;
    LoadGridActual();
    LoadAllOtherCharges();
}

void frmPackageEntry::cmdModify_Click()
{
    // The note is shown only while the grant is given. The same grant opens the Amount and Qty
    // cells and is tested again in txtEntry_Enter.
    m_ui->lblNote->setVisible(m_grant.ask(this));
}

void frmPackageEntry::cmdBreakdown_Click()
{
    m_ui->picBreakdown->setVisible(!m_ui->picBreakdown->isVisible());
}

void frmPackageEntry::moveToOther(int row)
{
    moveRow(m_ui->grdPackage, m_ui->MSHFlexGrid1, row);
}

void frmPackageEntry::moveToPackage(int row)
{
    moveRow(m_ui->MSHFlexGrid1, m_ui->grdPackage, row);
}

// Moves one charge between the two charge grids in either direction. The source is copied before
// anything changes, so the values survive the removal of their row. A blank row is not moved.
void frmPackageEntry::moveRow(QTableWidget* from, QTableWidget* to, int row)
{
    const QList<QStringList> source = rows(from);
    if (row < 0 || row >= source.size() || isBlankChargeRow(source[row]))
        return;
    const QList<QStringList> target = rows(to);
    const bool targetOnlyBlank = target.size() == 1 && isBlankChargeRow(target.first());
    // The plan decides two things: whether the charge overwrites row 0 of the target or is added
    // at its end, and whether the source row is removed or blanked. In a target of three rows, an
    // added charge becomes row 3.
    const ChargeMove move = planChargeMove(from == m_ui->grdPackage, row, int(source.size()), targetOnlyBlank);
    int filled = 0;
    if (!move.fillsTarget) {
        filled = to->rowCount();
        to->insertRow(filled);
    }
    setRow(to, filled, source[row]);
    if (move.source == MoveSource::Remove)
        from->removeRow(row);
    else
        setRow(from, row, QStringList(QList<QString>(kChargeColumns)));
    // An editor still open belongs to a row that may have moved or gone, so it is closed without
    // taking its text.
    m_cells->end(false);
    // Only the package grid carries charge colours. A charge that arrives there is coloured in its
    // new row; a package row that was blanked is looked at again so that it does not keep the
    // colour of the charge that left.
    if (to == m_ui->grdPackage)
        colourCharge(filled);
    else if (move.source == MoveSource::Blank)
        colourCharge(row);
    recompute();
}

void frmPackageEntry::grdPackage_RightClick(int row)
{
    QTableWidget* grid = m_ui->grdPackage;
    // The blank row of an empty grid stays blank: a reference number would make it a charge.
    if (row < 0 || row >= grid->rowCount() || isBlankChargeRow(rowAt(grid, row)))
        return;
    // Turns the row white but reads the bold state from its RevID cell, so a bold charge stays
    // bold.
    paintRow(grid, row, QColor(Qt::white), grid->item(row, kChargeRevID)->font().bold());
    grid->item(row, kChargeRefNum)->setText(QStringLiteral("0"));
}

// Opens the editor on a package cell and returns whether it did. An editor already open is closed
// first and its text dropped, even when the new cell then proves read-only.
bool frmPackageEntry::ShowCellEditor(int row, int column)
{
    m_cells->end(false);
    if (row < 0 || m_cells->isReadOnly(row + 1, column))
        return false;
    m_ui->grdPackage->setCurrentCell(row, column);
    m_cells->open(row + 1, column, m_ui->grdPackage->item(row, column)->text());
    m_cells->place(row + 1, column, false, 0);
    m_ui->txtEntry->selectAll();
    return true;
}

bool frmPackageEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtEntry && event->type() == QEvent::KeyPress && m_cells->isOpen()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTableWidget* grid = m_ui->grdPackage;
        // What was typed without Enter is not taken: every change is confirmed by Enter.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // From the first row up and from the last row down the editor stays where it is.
            const int editRow = m_cells->row() - 1;
            // With five rows, Down on row 4 gives min(4, 5) = 4 and Up on row 0 gives max(0, -1) =
            // 0, so the same cell is opened again with the grid's text.
            const int row = key == Qt::Key_Up ? qMax(0, editRow - 1) : qMin(grid->rowCount() - 1, editRow + 1);
            // The column is read before ShowCellEditor, which ends the current editor. Returning
            // true below keeps the arrow key from reaching the box as well.
            const int column = m_cells->col();
            grid->setFocus();
            ShowCellEditor(row, column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the typed value into the grid. The grant is tested here too, not only when the editor
// opens, and a refused value leaves the editor open with its text selected for another try.
void frmPackageEntry::txtEntry_Enter()
{
    if (!m_grant.allowed() || !m_cells->isOpen())
        return;
    const int editRow = m_cells->row() - 1;
    const int editColumn = m_cells->col();
    const QString typed = m_ui->txtEntry->text().trimmed();
    // Letters, negative and over-large amounts never reach the package.
    const std::optional<double> value = db::readNumber(typed);
    if (!value || *value < 0 || *value > 999999999.99) {
        ui::MsgBox(QStringLiteral("Please enter an amount of 0 or more."), ui::OKOnly | ui::Critical,
                   QStringLiteral("Message"));
        m_ui->txtEntry->selectAll();
        return;
    }
    // An amount is stored with two decimals and no thousands separator, so 1234.5 becomes 1234.50;
    // a quantity is written by numberText instead.
    m_ui->grdPackage->item(editRow, editColumn)
        ->setText(editColumn == kChargeAmount ? report::Format(*value, QStringLiteral("######0.00"))
                                                : db::numberText(*value));
    m_cells->end(true);
    recompute();
}

// Gathers the package from the boxes and grids, has packageRefusal judge it before a connection is
// opened, then saves it. The grids are read cell by cell, so a value still in the open editor and
// not confirmed by Enter is not part of the save.
void frmPackageEntry::cmdSave_Click()
{
    PackageSave save;
    save.idNum = m_admission.number;
    save.hospNum = m_admission.hospNum;
    save.room = m_room;
    save.accountNum = m_admission.account;
    save.packageCode = m_ui->txtPackageCode->text();
    save.packageName = m_ui->txtPackageName->text();
    save.packagePrice = ModORVA::ToCurrency(m_ui->lblPackageDeal->text()).toDouble();
    save.items = rows(m_ui->grdDetails);
    save.actual = rows(m_ui->grdPackage);
    save.chargeUnusedItems = ModORVA::gIsChargeUnusedPackageItems;
    save.userId = ModORVA::CurrentEmployeeCode();
    const QString refusal = packageRefusal(save);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::OKOnly | ui::Critical, QStringLiteral("Message"));
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    // The qualified name is needed because the local variable save hides the inherited method. On
    // failure the window stays open with its grids unchanged, so the clerk can try again.
    if (!ui::FormBase::save(connection, [&] { SavePackage(connection, save); },
                            {.text = QStringLiteral("The package was not saved and nothing was posted: "),
                             .title = QStringLiteral("Message"),
                             .descriptionInLine = true,
                             .hourglass = true}))
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information);
    close();
}
