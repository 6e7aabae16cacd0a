/*
 * Joins a table view, one floating line edit and a "..." button into an editable grid, with
 * ctlgrid::GridModel holding the texts and the current cell. Clicks, keys, focus and scrolling go
 * to the model, whose signals come back to open, fill or hide the editor and move the view.
 * m_syncing keeps the control's own changes from returning to the model as user input, and
 * m_placing does the same for scrolling. m_inCommit and m_hideOnFocusOut delay hiding the editor
 * until a commit has moved the focus. Sizes are twips towards the host and pixels towards Qt.
 */
#include "common/ctlGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/celleditor.h"
#include "platform/ui/columns.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kButtonWidth = 315;  // twips
constexpr int kButtonHeight = 255;

// Rounds to the nearest pixel but keeps a positive size at one pixel at least: 315 twips give 21,
// while 5 would round to 0 and give 1. Zero or less gives 0.
int toPixels(int twips)
{
    return twips <= 0 ? 0 : qMax(1, qRound(double(twips) / kTwipsPerPixel));
}

}  // namespace

// The cells: the model's rows without row 0, whose headings the view's own heading shows.
class ctlGrid::Table : public QTableView {
public:
    explicit Table(ctlGrid* control)
        : QTableView(control)
        , m_control(control)
    { }

protected:
    // While the table itself has the focus, Tab, Escape and bare modifier keys are left to the
    // window. Every other key goes to the model and is accepted, so the table's own key navigation
    // does not run.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys the editor leaves (Up, Down, ...) come on up here: they are not the grid's.
        if (m_control->m_entry->hasFocus()) {
            event->ignore();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            event->ignore();
            return;
        default:
            m_control->grdGrid_KeyDown(event);
            event->accept();
        }
    }

    void keyboardSearch(const QString&) override { }

    // A closing popup gives the focus back with PopupFocusReason; the model is not told, since the
    // user has not entered the grid anew.
    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            m_control->grdGrid_GotFocus();
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        m_control->grdGrid_CurrentChanged(current);
    }

    void scrollContentsBy(int dx, int dy) override
    {
        QTableView::scrollContentsBy(dx, dy);
        if (dx != 0 || dy != 0)
            m_control->grdGrid_Scroll();
    }

private:
    ctlGrid* m_control;
};

ctlGrid::ctlGrid(QWidget* parent)
    : QWidget(parent)
    , m_model(new ctlgrid::GridModel(this))
{
    setObjectName(QStringLiteral("ctlGrid"));

    m_grid = new Table(this);
    m_grid->setObjectName(QStringLiteral("grdGrid"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultSectionSize(toPixels(ctlgrid::GridModel::kDefaultColWidth));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->setRowHidden(0, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    // The editor and its button are children of the viewport, so they share its coordinates with
    // the cell rectangles and are clipped at its edges.
    m_entry = new QLineEdit(m_grid->viewport());
    m_entry->setObjectName(QStringLiteral("txtEntry"));
    m_entry->setFrame(false);
    QPalette entryPalette = m_entry->palette();
    entryPalette.setColor(QPalette::Base, entryPalette.color(QPalette::ToolTipBase));
    entryPalette.setColor(QPalette::Text, entryPalette.color(QPalette::ToolTipText));
    m_entry->setPalette(entryPalette);
    m_entry->hide();
    m_entry->installEventFilter(this);
    // Enter belongs to the editor whatever the window does with it.
    ui::installEnterAsTab(m_entry, ui::Enter::Press);
    ui::setValidateHandler(m_entry, [this] { return txtEntry_Validate(); });

    m_button = new QPushButton(QStringLiteral("..."), m_grid->viewport());
    m_button->setObjectName(QStringLiteral("cmdEntry"));
    QFont bold = m_button->font();
    bold.setBold(true);
    m_button->setFont(bold);
    // A click gives the button the focus, which does not commit the editor; Tab passes it by.
    m_button->setFocusPolicy(Qt::ClickFocus);
    m_button->setAutoDefault(false);
    m_button->resize(toPixels(kButtonWidth), toPixels(kButtonHeight));
    ui::setCausesValidation(m_button, false);
    m_button->hide();

    m_core = new ui::CellEditor(m_grid, m_entry, m_button);
    m_core->setReadOnlyRule([this](int, int col) { return col <= 0 || m_model->columnLocked(col); });

    setFocusProxy(m_grid);
    setFocusPolicy(m_grid->focusPolicy());

    connect(m_grid, &QTableView::clicked, this, &ctlGrid::grdGrid_Click);
    connect(m_button, &QPushButton::clicked, this, &ctlGrid::cmdEntry_Click);
    // Only the user's edits go to the model. Text the control puts in itself is masked by
    // m_syncing, otherwise the model would get its own value back as an edit.
    connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_syncing)
            m_model->editorTextEdited(text);
    });
    connect(qApp, &QApplication::focusChanged, this, &ctlGrid::focusChanged);

    connect(m_model, &ctlgrid::GridModel::ValidateEntry, this, &ctlGrid::ValidateEntry);
    connect(m_model, &ctlgrid::GridModel::EntryRefused, this,
            [](const QString& message) { ui::MsgBox(message, ui::Information, QStringLiteral("Warning")); });
    connect(m_model, &ctlgrid::GridModel::Browse, this, &ctlGrid::Browse);
    connect(m_model, &ctlgrid::GridModel::AfterValidate, this, &ctlGrid::AfterValidate);
    connect(m_model, &ctlgrid::GridModel::FocusEntry, this, &ctlGrid::FocusEntry);
    connect(m_model, &ctlgrid::GridModel::KeyDownF1, this, &ctlGrid::KeyDownF1);
    connect(m_model, &ctlgrid::GridModel::EnterCell, this, &ctlGrid::EnterCell);

    connect(m_model, &ctlgrid::GridModel::editorShown, this, &ctlGrid::showEditor);
    connect(m_model, &ctlgrid::GridModel::editorHidden, this, &ctlGrid::hideEditor);
    connect(m_model, &ctlgrid::GridModel::entryTextChanged, this, [this](const QString& text) {
        // Setting an equal text again would move the cursor to the end, which would disturb typing
        // in the middle of a value.
        if (m_entry->text() == text)
            return;
        m_syncing = true;
        m_entry->setText(text);
        m_syncing = false;
    });
    connect(m_model, &ctlgrid::GridModel::gridFocusWanted, this, [this] {
        // setFocus brings no focus-in event to a widget that already has the focus, nor while the
        // window is inactive, so in these cases the model is told directly.
        if (m_grid->hasFocus() || !window()->isActiveWindow()) {
            m_model->gridFocusIn();
            return;
        }
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_model, &ctlgrid::GridModel::currentCellChanged, this, &ctlGrid::followCurrentCell);
    connect(m_model, &ctlgrid::GridModel::columnWidthChanged, this, &ctlGrid::applyWidth);
    connect(m_model, &ctlgrid::GridModel::refreshWanted, m_grid->viewport(), qOverload<>(&QWidget::update));
    // Row 0 is the heading: keep it out of the cells whatever the rows do.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { m_grid->setRowHidden(0, true); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_grid->setRowHidden(0, true); });

    // A column is never narrower than its heading and the values in sight; the host's width is
    // the least it gets. An open editor follows its cell when a column before it widens.
    ui::fitColumns(m_grid, [this](int c) { return toPixels(m_model->GetColWidth(c)); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_core->isOpen())
            m_core->place(m_model->Row(), m_model->Col(), m_model->browseVisible(), m_button->width());
    });

    followCurrentCell(m_model->Row(), m_model->Col());
}

ctlGrid::~ctlGrid()
{
    // The children go after this object's own members: nothing they do on the way may reach it.
    disconnect(qApp, &QApplication::focusChanged, this, &ctlGrid::focusChanged);
    disconnect(m_model, nullptr, this, nullptr);
    m_entry->removeEventFilter(this);
    m_syncing = true;
    m_grid->setModel(nullptr);
}

QTableView* ctlGrid::grdGrid() const
{
    return m_grid;
}

// ---- members --------------------------------------------------------------------------------

void ctlGrid::ShowEntry(const QString& strShowText)
{
    m_model->ShowEntry(strShowText);
}

int ctlGrid::Cols() const
{
    return m_model->Cols();
}

void ctlGrid::setCols(int count)
{
    // Only the columns added get their width carried to the view: going from 2 to 5 sets columns
    // 2, 3 and 4. With a smaller count the loop does not run.
    const int old = m_model->Cols();
    m_model->setCols(count);
    for (int c = old; c < m_model->Cols(); ++c)
        applyWidth(c);
}

int ctlGrid::GetColWidth(int intCol) const
{
    return m_model->GetColWidth(intCol);
}

void ctlGrid::SetColWidth(int intCol, int intWidth)
{
    m_model->SetColWidth(intCol, intWidth);
}

QString ctlGrid::GetText(int intRow, int intCol) const
{
    return m_model->GetText(intRow, intCol);
}

void ctlGrid::SetText(int intRow, int intCol, const QString& strText)
{
    m_model->SetText(intRow, intCol, strText);
}

void ctlGrid::SetRowTexts(int firstRow, const QList<QStringList>& texts)
{
    m_model->SetRowTexts(firstRow, texts);
}

int ctlGrid::Row() const
{
    return m_model->Row();
}

void ctlGrid::setRow(int row)
{
    m_model->setRow(row);
}

int ctlGrid::Col() const
{
    return m_model->Col();
}

void ctlGrid::setCol(int col)
{
    m_model->setCol(col);
}

QString ctlGrid::TextEntry() const
{
    return m_model->TextEntry();
}

void ctlGrid::setTextEntry(const QString& text)
{
    m_model->setTextEntry(text);
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse)
{
    m_model->SetColumnBrowse(intCol, blnBrowse);
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock)
{
    m_model->SetColumnLock(intCol, blnLock);
}

void ctlGrid::SetColumnFilter(int intCol, qint32 intFilter)
{
    m_model->SetColumnFilter(intCol, intFilter);
}

void ctlGrid::setAppendsRows(bool appends)
{
    m_model->setAppendsRows(appends);
}

int ctlGrid::Rows() const
{
    return m_model->Rows();
}

void ctlGrid::setRows(int count)
{
    m_model->setRows(count);
}

void ctlGrid::Refresh()
{
    // The headings are painted in a viewport of their own, so updating the cells alone would leave
    // them as they were.
    m_grid->viewport()->update();
    m_grid->horizontalHeader()->viewport()->update();
}

qint32 ctlGrid::CellHeight() const
{
    // Row 0 is hidden in the table, so its height comes from the heading. A row 20 pixels high
    // gives 20 * 15 = 300 twips.
    const int row = m_model->Row();
    const int pixels = row == 0 ? m_grid->horizontalHeader()->height()
                                : m_grid->visualRect(m_model->index(row, m_model->Col())).height();
    return qint32(pixels) * kTwipsPerPixel;
}

bool ctlGrid::RowIsVisible(int Index) const
{
    // A row counts as visible when its top edge lies inside the viewport: one cut off at the
    // bottom does, one partly scrolled away at the top does not. Row 0 is the heading, which does
    // not scroll with the rows.
    if (Index < 0 || Index >= m_model->Rows())
        return false;
    if (Index == 0)
        return true;
    const int top = m_grid->rowViewportPosition(Index);
    return top >= 0 && top < m_grid->viewport()->height() && m_grid->rowHeight(Index) > 0;
}

qint32 ctlGrid::ColPos(int Index) const
{
    // columnViewportPosition counts from the viewport's left edge, so the viewport's origin is
    // added to make the result relative to the control: origin 1 and column at 100 give 101 * 15 =
    // 1515 twips.
    const QPoint origin = m_grid->viewport()->mapTo(this, QPoint(0, 0));
    return qint32(origin.x() + m_grid->columnViewportPosition(Index)) * kTwipsPerPixel;
}

qint32 ctlGrid::RowPos(int Index) const
{
    if (Index == 0)
        return qint32(m_grid->horizontalHeader()->mapTo(this, QPoint(0, 0)).y()) * kTwipsPerPixel;
    const QPoint origin = m_grid->viewport()->mapTo(this, QPoint(0, 0));
    return qint32(origin.y() + m_grid->rowViewportPosition(Index)) * kTwipsPerPixel;
}

QString ctlGrid::FormatString() const
{
    return m_model->FormatString();
}

void ctlGrid::setFormatString(const QString& format)
{
    const int old = m_model->Cols();
    m_model->setFormatString(format);
    for (int c = old; c < m_model->Cols(); ++c)
        applyWidth(c);
}

void ctlGrid::ValidateBlank(int intCol, bool blnAllow)
{
    m_model->ValidateBlank(intCol, blnAllow);
}

void ctlGrid::SetColumnAmount(int intCol, bool blnAmount)
{
    m_model->SetColumnAmount(intCol, blnAmount);
}

void ctlGrid::RemoveRow(int intRow)
{
    m_model->RemoveRow(intRow);
}

void ctlGrid::SetNextColumn(int Index)
{
    m_model->SetNextColumn(Index);
}

void ctlGrid::InsertRow(int Index)
{
    m_model->InsertRow(Index);
}

void ctlGrid::SetRowBackColor(int intRow, qint32 intColor)
{
    m_model->SetRowBackColor(intRow, intColor);
}

// ---- the grid -------------------------------------------------------------------------------

void ctlGrid::grdGrid_Click(const QModelIndex& index)
{
    if (!index.isValid() || index.row() == 0 || index.column() == 0)
        return;
    m_model->gridClick();
}

void ctlGrid::grdGrid_KeyDown(QKeyEvent* event)
{
    // If the model opens the editor for this key, showEditor has selected the old text and the
    // forwarded character replaces it. The event passes through eventFilter, so the model judges
    // this first character like later ones.
    m_model->gridKeyDown();
    // A character typed on the grid goes on into the editor it opened.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint() && m_entry->isVisible() && m_entry->hasFocus())
        QCoreApplication::sendEvent(m_entry, event);
}

void ctlGrid::grdGrid_GotFocus()
{
    m_model->gridFocusIn();
}

void ctlGrid::grdGrid_Scroll()
{
    if (!m_placing)
        m_model->gridScrolled();
}

void ctlGrid::grdGrid_CurrentChanged(const QModelIndex& current)
{
    if (m_syncing || !current.isValid())
        return;
    if (current.row() == 0 || current.column() == 0) {
        // The heading row and the label column never hold the current cell.
        followCurrentCell(m_model->Row(), m_model->Col());
        return;
    }
    // Row and column are set in two steps. With the flag up, a move of the view that
    // followCurrentCell makes in between does not come back here as a new choice of cell.
    m_syncing = true;
    m_model->setRow(current.row());
    m_model->setCol(current.column());
    m_syncing = false;
}

void ctlGrid::followCurrentCell(int row, int col)
{
    // The earlier value is put back, not simply false, because this can run inside
    // grdGrid_CurrentChanged, which needs the flag to stay up for its second step.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const QModelIndex index = m_model->index(row, col);
    if (row > 0 && col > 0) {
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        m_grid->selectionModel()->clearSelection();
    }
    m_syncing = wasSyncing;
}

void ctlGrid::applyWidth(int col)
{
    const int twips = m_model->GetColWidth(col);
    // Zero hides the column. Otherwise it is shown again before its width is set, so a column
    // hidden earlier comes back; 1500 twips set 100 pixels.
    if (twips == 0) {
        m_grid->setColumnHidden(col, true);
    } else {
        m_grid->setColumnHidden(col, false);
        m_grid->setColumnWidth(col, toPixels(twips));
        ui::refitColumns(m_grid);
    }
}

// ---- the editor -----------------------------------------------------------------------------

void ctlGrid::showEditor()
{
    // If the editor is opened again before the focus has left it, a hide still pending from the
    // last commit must be dropped, or the next FocusOut would close the new entry.
    m_hideOnFocusOut = false;
    const QModelIndex index = m_model->index(m_model->Row(), m_model->Col());
    // Bringing the cell into view can fire the scroll handler; m_placing keeps the model from
    // taking that for scrolling by the user.
    m_placing = true;
    m_grid->scrollTo(index);
    m_placing = false;

    QFont font = m_grid->font();
    font.setBold(true);
    m_entry->setFont(font);

    m_core->place(m_model->Row(), m_model->Col(), m_model->browseVisible(), m_button->width());
    m_syncing = true;
    m_entry->setText(m_model->TextEntry());
    m_syncing = false;
    m_core->open(m_model->Row(), m_model->Col(), m_model->TextEntry());
    // With the old value selected, the first character typed replaces it.
    if (m_entry->hasFocus())
        m_entry->selectAll();
}

void ctlGrid::hideEditor()
{
    m_button->hide();
    // The model hides the editor inside a commit only once the commit was accepted.
    const bool committed = m_inCommit;
    // The commit's own focus change moves the focus on; the editor goes when it has left.
    if (m_inCommit && m_entry->hasFocus()) {
        // Hiding a widget that has the focus makes Qt pass the focus on by itself, which would
        // compete with the move the commit makes. eventFilter hides the editor at FocusOut
        // instead.
        m_hideOnFocusOut = true;
        m_core->end(committed, false);
        return;
    }
    m_hideOnFocusOut = false;
    m_core->end(committed);
    m_core->hide();
}

void ctlGrid::hideEditorNow()
{
    m_hideOnFocusOut = false;
    m_core->hide();
}

// True means the key is dealt with and must not reach the line edit. Enter commits; a single
// character is put to the model, which passes, refuses or replaces it. Combinations with Ctrl, Alt
// or Meta, and keys without a one-character text such as the arrows, go on to the line edit.
bool ctlGrid::txtEntry_KeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        m_model->editorKeyDown(Qt::Key_F1);
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (ui::readGridKey(*event).key == ui::GridKey::Enter) {
        m_inCommit = true;
        m_model->editorKeyPress(QChar(13));
        m_inCommit = false;
        // When the commit moved the focus, FocusOut has already hidden the editor and lowered the
        // flag. If the flag is still up and the focus still here, that event did not come, so the
        // editor is hidden now.
        if (m_hideOnFocusOut && m_entry->hasFocus())
            hideEditorNow();
        return true;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const ctlgrid::KeyDecision decision = m_model->editorKeyPress(text.at(0));
    switch (decision.kind) {
    case ctlgrid::KeyDecision::Pass:
        return false;
    case ctlgrid::KeyDecision::Refuse:
        return true;
    case ctlgrid::KeyDecision::Replace:
        m_entry->insert(QString(decision.replacement));
        return true;
    }
    return false;
}

void ctlGrid::txtEntry_GotFocus()
{
    m_model->editorFocusIn();
}

// Runs before the focus leaves the editor, and false keeps it there. m_inCommit lets hideEditor
// know that the hide belongs to a commit, so it can wait for the FocusOut that follows.
bool ctlGrid::txtEntry_Validate()
{
    m_inCommit = true;
    const bool accepted = m_model->commitEntry();
    m_inCommit = false;
    return accepted;
}

void ctlGrid::cmdEntry_Click()
{
    m_model->browseClicked();
}

bool ctlGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_entry)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return txtEntry_KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The line edit handles the event first, so its own focus-in work cannot undo the
        // selectAll below; returning true then prevents a second delivery. When the focus merely
        // returns, the selection and the model are left alone.
        m_entry->event(event);
        if (!ui::isReturnOfFocus(reason)) {
            txtEntry_GotFocus();
            m_entry->selectAll();
        }
        return true;
    }
    case QEvent::FocusOut:
        if (m_hideOnFocusOut) {
            // Lowered before hiding, so the postponed hide is carried out once.
            m_hideOnFocusOut = false;
            m_entry->hide();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ctlGrid::focusChanged(QWidget* old, QWidget* now)
{
    // The control loses the focus as a whole: moves among cells, editor and button do not count,
    // nor does a switch to another window or application, where now is null or lies in another
    // window. The model is told first, so it has handled the loss before the host's handler runs.
    if (!old || !now || old == now)
        return;
    if (!isAncestorOf(old) || isAncestorOf(now) || now->window() != window())
        return;
    m_model->controlFocusLost();
    emit LostFocus();
}
