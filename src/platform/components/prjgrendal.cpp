/*
 * Builds an editable grid from Qt widgets that share one model: a table for the cells, a second
 * view one row high for the headings, and a line edit and a button laid over the current or edited
 * cell. Keys go to tableKey while no editor is open and to editorKey while one is; typed
 * characters pass the column's filter, then the host's EntryKeyPress handler, and only what is
 * left is acted on. m_row and m_col hold the current cell, and an open edit is committed before
 * they move elsewhere. Host handlers may destroy the grid, so code that goes on after a signal
 * first checks a QPointer.
 */
#include "platform/components/prjgrendal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/ui/celleditor.h"

namespace prjGrendal {

namespace {

const QString kSource = QStringLiteral("prjGrendal.Grendal");
constexpr int kTwipsPerPixel = 15;
constexpr int kKindCode = 1;
constexpr int kKindAmount = 2;

constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEscape = 27;

// Letters of a code column arrive in capitals, pasted text included.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // QLineEdit passes its text by reference, so rewriting it here changes what the editor holds.
    // Nothing is refused, whatever the length or characters.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Draws the header row and the row-number column as headings, and amount columns right-aligned
// with their format.
class GrendalDelegate : public QStyledItemDelegate {
public:
    // The grid pointer is not owned. The delegate is a child of a view that is itself a child of
    // the grid, so the grid must outlast any painting.
    GrendalDelegate(const Grendal* grid, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_grid(grid)
    { }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Headings leave before any column setting is read, so a heading or row number in an
        // amount column is never formatted as a number. Both views use this delegate: row 0 comes
        // from the heading view, column 0 from either.
        if (index.row() == 0 || index.column() == 0) {
            option->backgroundBrush = option->palette.button();
            option->palette.setBrush(QPalette::Text, option->palette.buttonText());
            option->displayAlignment = Qt::AlignCenter;
            // Without this a current cell in column 0 would be painted in the selection colours
            // instead of as a heading.
            option->state &= ~QStyle::State_Selected;
            if (index.row() == 0)
                option->font.setBold(true);
            return;
        }
        // ColKind and ColFormat throw for a column that has no entry in m_columns, so m_columns
        // must be as long as the model is wide whenever cells are painted.
        const int kind = m_grid->ColKind(index.column());
        if (kind == kKindAmount)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        option->text = cellDisplayText(option->text, kind, m_grid->ColFormat(index.column()));
    }

private:
    const Grendal* m_grid;
};

}  // namespace

QString cellDisplayText(const QString& text, int kind, int format)
{
    // Both conditions must hold: format 2 changes nothing in a plain or code column, and an amount
    // column with another format is right-aligned but keeps its text.
    if (kind != kKindAmount || format != 2)
        return text;
    const auto amount = db::Currency::parse(text);
    return amount ? amount->toDisplay() : text;
}

// The cells. Its keys and mouse presses go to the grid first.
class GrendalTable : public QTableWidget {
public:
    explicit GrendalTable(Grendal* grid)
        : QTableWidget(grid)
        , m_grid(grid)
    { }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_grid->isEditing()) {
            // Keys sent to the table while its editor is open belong to the editor.
            QCoreApplication::sendEvent(m_grid->m_editor, event);
            return;
        }
        // tableKey also answers true for characters it refuses, so they stop here and do not reach
        // QTableWidget's own key handling.
        if (m_grid->tableKey(event)) {
            event->accept();
            return;
        }
        // An ignored key event goes on to the parent widget, so a surrounding dialog can still
        // react to Escape when no edit is open.
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

    // QAbstractItemView would jump to the next item starting with the typed letters; the empty
    // override turns that search off.
    void keyboardSearch(const QString&) override { }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The edit is committed before the base class moves the current cell, so the host sees
        // EditCommitted while the edited cell is still current. A press on the edited cell leaves
        // the edit open. A press on empty space gives row and column -1, which differ as well, and
        // so it commits.
        if (m_grid->isEditing()) {
            const QModelIndex target = indexAt(event->position().toPoint());
            if (target.row() != m_grid->m_core->row() || target.column() != m_grid->m_core->col()) {
                // If the handler of EditCommitted destroys the grid, this table goes with it, so
                // not even the base class may be called afterwards.
                QPointer<Grendal> alive(m_grid);
                m_grid->commitEdit();
                if (!alive)
                    return;
            }
        }
        QTableWidget::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex target = indexAt(event->position().toPoint());
        // The press that starts a double click has normally made its cell current already. The
        // comparison drops the action when that did not happen, and row 0 and empty space never
        // raise it.
        if (target.isValid() && target.row() > 0 && target.row() == m_grid->m_row && target.column() == m_grid->m_col)
            m_grid->raiseCellAction();
        event->accept();
    }

    // Reached both by the view's own moves and by those moveCurrent makes. For the latter m_row
    // and m_col are already set, so currentChangedByView returns at once.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableWidget::currentChanged(current, previous);
        if (current.isValid())
            m_grid->currentChangedByView(current.row(), current.column());
    }

    void scrollContentsBy(int dx, int dy) override
    {
        // The editor and the button are children of the viewport, so they have to be placed again
        // once the cells have shifted under them.
        QTableWidget::scrollContentsBy(dx, dy);
        m_grid->placeOverlays();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        m_grid->placeOverlays();
    }

private:
    Grendal* m_grid;
};

// The order of construction matters: the heading view needs the table's model, CellEditor needs
// the table, the editor and the button, and setColCount at the end calls isEditing, which uses
// m_core without a null check.
Grendal::Grendal(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    m_table = new GrendalTable(this);
    m_table->setObjectName(QStringLiteral("cells"));
    m_table->setFrameStyle(QFrame::NoFrame);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Qt's own item editors stay shut, because they would bypass the key filter and the host's
    // events; edits open through beginEdit alone.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setTabKeyNavigation(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setItemDelegate(new GrendalDelegate(this, m_table));

    m_header = new QTableView(this);
    m_header->setObjectName(QStringLiteral("headerRow"));
    // Sharing the model means that a heading written with setCellText shows here without being
    // copied. The view holds all the rows but is fixed to the height of one, and the table hides
    // row 0 on its side.
    m_header->setModel(m_table->model());
    m_header->setItemDelegate(new GrendalDelegate(this, m_header));
    m_header->setFrameStyle(QFrame::NoFrame);
    m_header->horizontalHeader()->hide();
    m_header->verticalHeader()->hide();
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setSelectionMode(QAbstractItemView::NoSelection);
    m_header->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_header->setFixedHeight(m_table->verticalHeader()->defaultSectionSize());
    m_header->viewport()->installEventFilter(this);

    m_corner = new QWidget(this);
    m_corner->setFixedWidth(m_table->verticalScrollBar()->sizeHint().width());
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->hide();
    m_table->verticalScrollBar()->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header, 0, 0);
    layout->addWidget(m_corner, 0, 1);
    layout->addWidget(m_table, 1, 0, 1, 2);

    // The heading view has no scroll bars, focus or wheel of its own, so this one-way link is what
    // keeps headings above their columns.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_header->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        m_header->setColumnWidth(col, size);
        placeOverlays();
    });

    // As a child of the viewport the editor shares the coordinates visualRect returns and is
    // clipped at the edge of the cells.
    m_editor = new QLineEdit(m_table->viewport());
    m_editor->setObjectName(QStringLiteral("entry"));
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->installEventFilter(this);

    m_button = new QToolButton(m_table->viewport());
    m_button->setObjectName(QStringLiteral("cmdAction"));
    m_button->setText(QStringLiteral("..."));
    // A button that took the focus would send the editor a FocusOut, and the edit would be
    // committed before CellAction is raised.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, [this] { raiseCellAction(); });

    m_core = new ui::CellEditor(m_table, m_editor, m_button);
    // The rule reads m_columns when it is called, so later changes to a column's editable flag
    // need no new rule.
    m_core->setReadOnlyRule([this](int row, int col) { return !editableCell(row, col); });

    setFocusProxy(m_table);
    setFocusPolicy(m_table->focusPolicy());

    setColCount(2);
    setRowCount(2);
    moveCurrent(1, 1);
}

Grendal::~Grendal()
{
    // The children go after this object's own members: nothing they do on the way may reach it.
    m_core->blockSignals(true);
    m_core->end(false, false);
    m_editor->removeEventFilter(this);
    m_header->viewport()->removeEventFilter(this);
    m_table->verticalScrollBar()->removeEventFilter(this);
}

QTableWidget* Grendal::table() const
{
    return m_table;
}

// ---- counts, widths, cells ------------------------------------------------------------------

int Grendal::ColCount() const
{
    return m_table->columnCount();
}

void Grendal::setColCount(int count)
{
    // A negative count becomes 0. An edit in a column about to go is cancelled first, while its
    // cell still exists.
    count = qMax(0, count);
    if (isEditing() && m_core->col() >= count)
        cancelEdit();
    const int old = int(m_columns.size());
    m_columns.resize(count);
    m_table->setColumnCount(count);
    // Only the added columns need a width; the others keep theirs.
    for (int c = old; c < count; ++c)
        applyWidth(c);
    // With column 4 current, shrinking to 3 columns makes column 2 current. With no columns left
    // m_col is 0, and moveCurrent then selects nothing.
    if (m_col >= count)
        m_col = qMax(0, count - 1);
    moveCurrent(m_row, m_col);
}

int Grendal::RowCount() const
{
    return m_table->rowCount();
}

void Grendal::setRowCount(int count)
{
    count = qMax(0, count);
    if (isEditing() && m_core->row() >= count)
        cancelEdit();
    m_table->setRowCount(count);
    // The heading view draws row 0 instead. It is hidden after each change because a row created
    // anew after a count of 0 starts out visible.
    if (count > 0)
        m_table->setRowHidden(0, true);
    if (m_row >= count)
        m_row = qMax(0, count - 1);
    moveCurrent(m_row, m_col);
}

const Grendal::Column* Grendal::column(int col) const
{
    // The pointer refers into m_columns and is stale once setColCount resizes it, so it must not
    // be kept.
    return col >= 0 && col < m_columns.size() ? &m_columns[col] : nullptr;
}

// Members about a column alone pass row 0, so on a grid without rows they throw too. ColKind and
// ColFormat use requireColumn, which does not look at the rows.
void Grendal::requireCell(int row, int col) const
{
    if (row < 0 || row >= RowCount() || !column(col))
        throw db::Error(QStringLiteral("Subscript out of range"), kSource, 9);
}

const Grendal::Column& Grendal::requireColumn(int col) const
{
    const Column* c = column(col);
    if (!c)
        throw db::Error(QStringLiteral("Subscript out of range"), kSource, 9);
    return *c;
}

int Grendal::ColumnWidth(int col) const
{
    requireCell(0, col);
    const Column& c = m_columns[col];
    // A width that was set is returned exactly as given, not as rounded for the screen: 1000 twips
    // show as 67 pixels but read back as 1000, not 1005.
    return c.twips >= 0 ? c.twips : m_table->columnWidth(col) * kTwipsPerPixel;
}

void Grendal::setColumnWidth(int col, int twips)
{
    requireCell(0, col);
    m_columns[col].twips = qMax(0, twips);
    applyWidth(col);
}

// Three cases: -1 takes the default section size, 0 hides the column in both views, and a positive
// width is rounded to pixels but never below one. So 7 twips, which would round to 0, still give a
// visible column of 1 pixel.
void Grendal::applyWidth(int col)
{
    const int twips = m_columns[col].twips;
    const bool hidden = twips == 0;
    m_table->setColumnHidden(col, hidden);
    m_header->setColumnHidden(col, hidden);
    const int pixels = twips > 0 ? qMax(1, qRound(double(twips) / kTwipsPerPixel))
                                 : m_table->horizontalHeader()->defaultSectionSize();
    if (!hidden) {
        m_table->setColumnWidth(col, pixels);
        m_header->setColumnWidth(col, pixels);
    }
    placeOverlays();
}

QString Grendal::CellText(int row, int col) const
{
    requireCell(row, col);
    const QTableWidgetItem* item = m_table->item(row, col);
    // Items exist only where a text was written, so a cell never filled, or cleared since, reads
    // as empty.
    return item ? item->text() : QString();
}

void Grendal::setCellText(int row, int col, const QString& text)
{
    requireCell(row, col);
    QTableWidgetItem* item = m_table->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // New items are editable by default in Qt; these flags leave that out.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, col, item);
    }
    item->setText(text);
    // With no editor open EntryText stands for the current cell's text and has to follow it. An
    // open editor keeps its own text.
    if (!isEditing() && row == m_row && col == m_col)
        m_entryText = text;
}

void Grendal::ClearCells()
{
    cancelEdit();
    m_table->clearContents();
    // Has to come last: cancelEdit reads the cell's old text back into m_entryText before the
    // cells are emptied.
    m_entryText.clear();
}

bool Grendal::ColEditable(int col) const
{
    requireCell(0, col);
    return m_columns[col].editable;
}

void Grendal::setColEditable(int col, bool editable)
{
    requireCell(0, col);
    m_columns[col].editable = editable;
    placeOverlays();
}

int Grendal::ColKind(int col) const
{
    return requireColumn(col).kind;
}

void Grendal::setColKind(int col, int kind)
{
    requireCell(0, col);
    m_columns[col].kind = kind;
    // The kind is not part of the model, so no change signal makes the view redraw; it has to be
    // asked. The button also depends on the kind, hence placeOverlays.
    m_table->viewport()->update();
    placeOverlays();
}

int Grendal::ColFormat(int col) const
{
    return requireColumn(col).format;
}

void Grendal::setColFormat(int col, int format)
{
    requireCell(0, col);
    m_columns[col].format = format;
    m_table->viewport()->update();
}

// ---- current cell and entry text ------------------------------------------------------------

void Grendal::setCurrentRow(int row)
{
    if (row < 0 || row >= RowCount())
        throw db::Error(QStringLiteral("Invalid row value"), kSource, 30009);
    moveCurrent(row, m_col);
}

void Grendal::setCurrentCol(int col)
{
    if (!column(col))
        throw db::Error(QStringLiteral("Invalid column value"), kSource, 30010);
    moveCurrent(m_row, col);
}

void Grendal::moveCurrent(int row, int col)
{
    // The commit comes before m_row and m_col change, so the host still finds the edited cell
    // current. Its handler may destroy the grid.
    if (isEditing() && (row != m_core->row() || col != m_core->col())) {
        QPointer<Grendal> alive(this);
        commitEdit();
        if (!alive)
            return;
    }
    // Set before setCurrentIndex, so that the currentChanged it causes finds nothing new and does
    // not run the move a second time.
    m_row = row;
    m_col = col;
    // Checked here because the grid may have no rows or columns, and because the EditCommitted
    // handler may have changed the counts.
    if (row >= 0 && row < RowCount() && column(col)) {
        const QModelIndex wanted = m_table->model()->index(row, col);
        if (m_table->currentIndex() != wanted)
            m_table->setCurrentIndex(wanted);
    }
    refreshEntryText();
    placeOverlays();
}

// The view has already moved its own index when this runs, but m_row and m_col still name the old
// cell, so the commit happens in the same order as in moveCurrent.
void Grendal::currentChangedByView(int row, int col)
{
    if (row == m_row && col == m_col)
        return;
    if (isEditing() && (row != m_core->row() || col != m_core->col())) {
        QPointer<Grendal> alive(this);
        commitEdit();
        if (!alive)
            return;
    }
    m_row = row;
    m_col = col;
    refreshEntryText();
    placeOverlays();
}

bool Grendal::isEditing() const
{
    return m_core->isOpen();
}

bool Grendal::editableCell(int row, int col) const
{
    return row > 0 && row < RowCount() && column(col) && m_columns[col].editable;
}

void Grendal::refreshEntryText()
{
    if (isEditing())
        return;
    m_entryText = (m_row >= 0 && m_row < RowCount() && column(m_col)) ? CellText(m_row, m_col) : QString();
}

QString Grendal::EntryText() const
{
    return isEditing() ? m_editor->text() : m_entryText;
}

// With no editor open this leaves the cell alone, and the text lasts until the entry text is next
// read from the cell, for example on a move.
void Grendal::setEntryText(const QString& text)
{
    if (isEditing())
        m_editor->setText(text);
    else
        m_entryText = text;
}

// ---- keys -----------------------------------------------------------------------------------

int Grendal::filterKey(int key, int col) const
{
    // Judges the key against the text as it stands. With no editor open that is an empty text,
    // which fits tableKey, since it opens the editor empty for a typed character.
    const Column* c = column(col);
    if (!c || key <= 0)
        return 0;
    const QChar ch = QChar(char16_t(key));
    if (c->kind == kKindCode)
        return ch.toUpper().unicode();
    if (c->kind != kKindAmount)
        return key;
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
    if (ch.isDigit() && ch.unicode() < 128)
        return key;
    if (ch == QLatin1Char(','))
        return key;
    // What stays of the editor's text once the typed key replaces its selection.
    QString rest;
    int position = 0;
    if (isEditing()) {
        rest = m_editor->text();
        position = m_editor->cursorPosition();
        // With "12.50" in the editor and ".50" selected, rest becomes "12" and position 2, so a
        // typed point is accepted although the text still shows one.
        if (m_editor->hasSelectedText()) {
            position = m_editor->selectionStart();
            rest.remove(position, m_editor->selectedText().size());
        }
    }
    if (ch == QLatin1Char('.'))
        return rest.contains(QLatin1Char('.')) ? 0 : key;
    if (ch == QLatin1Char('-'))
        return position == 0 && !rest.contains(QLatin1Char('-')) ? key : 0;
    return 0;
}

int Grendal::raiseKeyPress(int key)
{
    // The handler changes the local key through the reference, and the result goes back to the
    // caller, which needs its own QPointer as this one ends here. m_dispatching is a counter
    // because handlers can nest, as when a CellAction handler moves the current cell and so raises
    // EditCommitted.
    QPointer<Grendal> alive(this);
    ++m_dispatching;
    emit EntryKeyPress(key);
    if (alive)
        --m_dispatching;
    return key;
}

void Grendal::raiseCellAction()
{
    QPointer<Grendal> alive(this);
    ++m_dispatching;
    emit CellAction();
    if (alive)
        --m_dispatching;
}

bool Grendal::tableKey(QKeyEvent* event)
{
    QPointer<Grendal> alive(this);
    const bool onCell = m_row > 0 && m_row < RowCount() && column(m_col);
    const bool editable = !m_core->isReadOnly(m_row, m_col);
    const ui::GridKeyPress press = ui::readGridKey(*event);
    switch (press.key) {
    case ui::GridKey::Enter:
        raiseKeyPress(keyEnter);
        return true;
    case ui::GridKey::Action:
    case ui::GridKey::Space:
        if (onCell)
            raiseCellAction();
        return true;
    case ui::GridKey::Erase: {
        if (!editable)
            return true;
        const int answer = raiseKeyPress(keyBackspace);
        // "1500" opens as "150". qMin keeps chopped at 0 for an empty cell, which opens empty.
        if (alive && answer != 0 && !isEditing())
            beginEdit(CellText(m_row, m_col).chopped(qMin<qsizetype>(1, CellText(m_row, m_col).size())));
        return true;
    }
    case ui::GridKey::Character:
        break;
    default:
        return false;
    }
    if (!editable)
        return true;  // no search by first letter: the key does nothing here
    const int filtered = filterKey(press.character.unicode(), m_col);
    if (!filtered)
        return true;
    const int answer = raiseKeyPress(filtered);
    if (!alive || answer == 0 || isEditing())
        return true;
    // Opening with an empty text is what makes typing replace the cell's contents. insert then
    // validates the result, so a character the host substituted is also held to the column's rule.
    beginEdit(QString());
    m_editor->insert(QString(QChar(char16_t(answer))));
    return true;
}

bool Grendal::editorKey(QKeyEvent* event)
{
    QPointer<Grendal> alive(this);
    const ui::GridKeyPress press = ui::readGridKey(*event);
    switch (press.key) {
    // An answer of 0 keeps the editor open. If the handler has already ended the edit, commitEdit
    // returns without raising a second EditCommitted.
    case ui::GridKey::Enter: {
        const int answer = raiseKeyPress(keyEnter);
        if (alive && answer != 0)
            commitEdit();
        return true;
    }
    case ui::GridKey::Escape: {
        const int answer = raiseKeyPress(keyEscape);
        if (alive && answer != 0)
            cancelEdit();
        return true;
    }
    case ui::GridKey::Action:
        raiseCellAction();
        return true;
    case ui::GridKey::Erase: {
        const int answer = raiseKeyPress(keyBackspace);
        if (!alive || answer == 0 || !isEditing())
            return true;
        // An unchanged Backspace goes to QLineEdit, which also handles a selection; a character
        // put in its place by the host is inserted instead.
        if (answer == keyBackspace)
            return false;  // the editor deletes
        m_editor->insert(QString(QChar(char16_t(answer))));
        return true;
    }
    case ui::GridKey::RowMove: {
        // The key is sent on only after the edit has closed, because an open editor would get it
        // straight back from the table's keyPressEvent.
        QKeyEvent move(event->type(), event->key(), event->modifiers());
        commitEdit();
        if (alive)
            QCoreApplication::sendEvent(m_table, &move);
        return true;
    }
    case ui::GridKey::Tab:
        // The edit ends here; the Tab then moves the focus on from the table as usual.
        commitEdit();
        return false;
    case ui::GridKey::Character:
    case ui::GridKey::Space:
        break;
    default:
        return false;
    }
    const int filtered = filterKey(press.character.unicode(), m_core->col());
    if (!filtered)
        return true;
    const int answer = raiseKeyPress(filtered);
    // The handler may have ended the edit, for instance with ClearCells or by moving the current
    // cell; then there is nowhere to insert.
    if (alive && answer != 0 && isEditing())
        m_editor->insert(QString(QChar(char16_t(answer))));
    return true;
}

bool Grendal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress && isEditing())
            return editorKey(static_cast<QKeyEvent*>(event));
        // Focus lost while a host handler runs, for example to a dialog it opens, leaves the edit
        // open, so the handler can still read and replace EntryText.
        if (event->type() == QEvent::FocusOut && isEditing() && m_dispatching == 0) {
            if (!ui::isReturnOfFocus(static_cast<QFocusEvent*>(event)->reason()))
                commitEdit();
        }
        return false;
    }
    // The heading view holds every row of the model, so the wheel would scroll row 0 out of it.
    if (watched == m_header->viewport() && event->type() == QEvent::Wheel)
        return true;
    if (watched == m_table->verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_corner->setVisible(event->type() == QEvent::Show);
    return QFrame::eventFilter(watched, event);
}

// ---- the editor -----------------------------------------------------------------------------

void Grendal::beginEdit(const QString& text)
{
    // m_columns is indexed without a check: callers must make sure that the current cell is an
    // editable one.
    const int kind = m_columns[m_col].kind;
    // QLineEdit does not own its validator. The old one is deleted only after its successor is
    // set, so the editor never refers to a deleted object and validators do not pile up as its
    // children.
    QValidator* old = const_cast<QValidator*>(m_editor->validator());
    if (kind == kKindAmount) {
        // Also holds pasted text, which does not pass filterKey, to this form: "-1,250.75" fits
        // and "1.2.3" does not. An empty text or a lone minus is accepted too.
        static const QRegularExpression amount(QStringLiteral(R"(-?[0-9,]*\.?[0-9]*)"));
        m_editor->setValidator(new QRegularExpressionValidator(amount, m_editor));
    } else if (kind == kKindCode) {
        m_editor->setValidator(new UpperCaseValidator(m_editor));
    } else {
        m_editor->setValidator(nullptr);
    }
    delete old;
    m_editor->setAlignment(kind == kKindAmount ? Qt::AlignRight : Qt::AlignLeft);
    if (!m_core->open(m_row, m_col, kind == kKindCode ? text.toUpper() : text))
        return;
    placeOverlays();
    m_editor->end(false);
}

void Grendal::commitEdit()
{
    if (!isEditing())
        return;
    // The cell and the text are read before end closes the editor. m_entryText must be set before
    // the signal, because EntryText falls back to it once no editor is open.
    const int row = m_core->row();
    const int col = m_core->col();
    const QString text = m_editor->text();
    m_core->end(true);
    placeOverlays();
    m_entryText = text;
    QPointer<Grendal> alive(this);
    ++m_dispatching;
    emit EditCommitted(row, col);
    if (alive)
        --m_dispatching;
}

void Grendal::cancelEdit()
{
    if (!isEditing())
        return;
    m_core->end(false);
    placeOverlays();
    // Has to follow end, since refreshEntryText does nothing while an editor is open.
    refreshEntryText();
}

void Grendal::placeOverlays()
{
    // The table can resize or scroll while the constructor is still running, before m_core exists.
    if (!m_core)
        return;
    const bool onCell = m_row > 0 && m_row < RowCount() && column(m_col);
    const int col = isEditing() ? m_core->col() : m_col;
    const int row = isEditing() ? m_core->row() : m_row;
    QRect cell;
    if (onCell || isEditing())
        cell = m_table->visualRect(m_table->model()->index(row, col));
    // visualRect is empty for a hidden column, so no button appears there. During an edit the
    // edited cell is used rather than the current one.
    const bool button = onCell && !cell.isEmpty() && m_columns[col].editable && m_columns[col].kind == kKindCode;
    m_core->place(row, col, button, cell.height());
}

}  // namespace prjGrendal
