/*
 * Holds what the pick lists share: binding a search text into a query, running it on the signed-in
 * user's connection, filling a grid, matching wildcard patterns, and the look-up window itself.
 * LookupWindow::load() receives the derived window's widgets and runs the first search.
 * RunSearch() calls the derived search(), fills the grid and enables the buttons, and Select
 * copies the cell in codeColumn() to ModORVA::gLookupResult. load() clears that shared result
 * first, so the code of an earlier look-up does not survive.
 */
#include "common/picklistdialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "platform/components/nirvel_user.h"
#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/sqltext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"

namespace picklist {

db::Connection loginConnection()
{
    // raiseObjectNotSet() has to leave by an exception, as the next statement reads through the
    // pointer.
    if (!ModORVA::gCurrentUser)
        db::raiseObjectNotSet();
    return ModORVA::gCurrentUser->SQLCONNECTION();
}

// Turns a template into SQL with ? markers and a parameter list in the same order; the search text
// goes into the parameters, not into the SQL. For example, "Name like '##%' and Dept = ?" with the
// parameter 5 and the text "AB" becomes "Name like ? and Dept = ?" with "AB%" and 5.
BoundQuery bindSearchText(const QString& templateSql, const db::Params& params, const QString& searchText)
{
    BoundQuery bound;
    const QString marker = QStringLiteral("##");
    qsizetype nextParam = 0;
    const QStringView sql(templateSql);
    for (const db::sqltext::Span& span : db::sqltext::scan(sql)) {
        const QStringView text = sql.mid(span.begin, span.size());
        if (span.piece == db::sqltext::Piece::String) {
            const QString content = db::sqltext::stringContent(sql, span);
            // Only a closed literal that holds the marker is bound; others are copied as they
            // stand. The N is dropped only when it stands alone: in IN'##' it ends a longer word
            // and stays.
            if (span.closed && content.contains(marker)) {
                // N'…' is a literal too: the prefix goes with it.
                if (bound.sql.endsWith(QLatin1Char('N'), Qt::CaseInsensitive)
                    && (bound.sql.size() == 1 || !bound.sql.at(bound.sql.size() - 2).isLetterOrNumber()))
                    bound.sql.chop(1);
                // The whole literal becomes one parameter, quotes included, because a ? inside
                // quotes would be plain text.
                bound.sql += QLatin1Char('?');
                bound.params << QString(content).replace(marker, searchText);
            } else {
                bound.sql += text;
            }
            continue;
        }
        // Pieces that are neither strings nor code are copied unchanged, so a ? or ## in them
        // takes no parameter.
        if (span.piece != db::sqltext::Piece::Code) {
            bound.sql += text;
            continue;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('?')) {
                bound.sql += QLatin1Char('?');
                // A ? beyond the supplied parameters gets an empty value, which keeps markers and
                // values equal in number. Surplus parameters are left out.
                bound.params << (nextParam < params.size() ? params.at(nextParam) : QVariant());
                ++nextParam;
            } else if (text.mid(i, 2) == marker) {
                bound.sql += QLatin1Char('?');
                bound.params << searchText;
                // Steps over the second # of the pair, which would otherwise be copied into the
                // SQL.
                ++i;
            } else {
                bound.sql += text[i];
            }
        }
    }
    return bound;
}

db::Recordset open(const BoundQuery& query)
{
    return loginConnection().Execute(query.sql, query.params);
}

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.userType() == qMetaTypeId<db::Currency>())
        return value.value<db::Currency>().toDisplay();
    return db::Field(QString(), value).toString();
}

// Rebuilds the grid from the rows; a record set that is not open leaves no rows and no field
// columns. With the label column, field f stands in column f + 1, so callers must shift their
// column numbers by one.
void fillGrid(QTableWidget* grid, const db::Recordset& rows, bool withLabelColumn)
{
    // The grid and its selection model are both silenced, so that no handler runs on a half-filled
    // grid.
    const QSignalBlocker quiet(grid);
    const QSignalBlocker quietSelection(grid->selectionModel());
    const int offset = withLabelColumn ? 1 : 0;
    const int fields = rows.IsOpen() ? rows.FieldCount() : 0;
    // clear() removes the items and headings but keeps the row and column counts, which are set
    // anew below.
    grid->clear();
    grid->setColumnCount(fields + offset);
    QStringList headings;
    if (withLabelColumn)
        headings << QString();
    for (int f = 0; f < fields; ++f)
        headings << rows.FieldName(f);
    grid->setHorizontalHeaderLabels(headings);
    const int count = rows.IsOpen() ? rows.RecordCount() : 0;
    grid->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const db::Row& values = rows.row(r);
        if (withLabelColumn) {
            auto* label = new QTableWidgetItem;
            // Neither selectable nor editable: the label cell only marks the row.
            label->setFlags(Qt::ItemIsEnabled);
            label->setBackground(grid->palette().button());
            grid->setItem(r, 0, label);
        }
        for (int f = 0; f < fields; ++f) {
            auto* item = new QTableWidgetItem(cellText(values.value(f)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(r, f + offset, item);
        }
    }
}

namespace {

// Matches pattern[p…] against text[t…]; false when the pattern is malformed.
bool likeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p, bool& malformed)
{
    // Each *, literal, ?, # or [list] is handled in one turn. All but * use up exactly one
    // character of the text, so t and p advance together.
    while (p < pattern.size()) {
        const QChar c = pattern.at(p);
        if (c == QLatin1Char('*')) {
            // Several stars in a row mean the same as one; joining them saves needless recursion.
            while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
                ++p;
            if (p == pattern.size()) {
                // A closing "[" further on is still to be checked for well-formedness: none here.
                return true;
            }
            for (qsizetype k = t; k <= text.size(); ++k) {
                if (likeFrom(text, k, pattern, p, malformed))
                    return true;
                // The fault lies in the pattern, not in the position, so further positions are not
                // tried.
                if (malformed)
                    return false;
            }
            return false;
        }
        if (c == QLatin1Char('[')) {
            // The first ] ends the list, so a ] cannot be a member of it.
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), p + 1);
            if (close < 0) {
                malformed = true;
                return false;
            }
            if (t >= text.size())
                return false;
            QString list = pattern.mid(p + 1, close - p - 1);
            bool negate = false;
            if (list.startsWith(QLatin1Char('!'))) {
                negate = true;
                list.remove(0, 1);
            }
            const QChar x = text.at(t);
            bool inList = false;
            for (qsizetype k = 0; k < list.size(); ++k) {
                // A hyphen between two characters makes a range: "A-CX" holds A to C and X. At the
                // start or end of the list it stands for itself.
                if (k + 2 < list.size() && list.at(k + 1) == QLatin1Char('-')) {
                    if (x >= list.at(k) && x <= list.at(k + 2))
                        inList = true;
                    k += 2;
                } else if (list.at(k) == x) {
                    inList = true;
                }
            }
            // Fails for a character missing from a plain list and for one present in a negated
            // list: "[!A]" refuses A and accepts B.
            if (inList == negate)
                return false;
            ++t;
            p = close + 1;
            continue;
        }
        if (t >= text.size())
            return false;
        const QChar x = text.at(t);
        if (c == QLatin1Char('?')) {
            // any one character
        } else if (c == QLatin1Char('#')) {
            if (!x.isDigit())
                return false;
        } else if (c != x) {
            return false;
        }
        ++t;
        ++p;
    }
    // The pattern must cover the whole text: "SM" does not match "SMITH", but "SM*" does.
    return t == text.size();
}

}  // namespace

// Enter picks only while the box still shows the text that found the single row. After an edit, or
// before a search has succeeded, this is false and Enter searches instead.
bool enterPicksTheOneRow(const QString& typed, const std::optional<QString>& lastSearched, int rows)
{
    return rows == 1 && lastSearched && typed == *lastSearched;
}

// Capitals and small letters are told apart, so a caller that wants them equal must convert both
// sides first.
bool likeMatches(const QString& text, const QString& pattern)
{
    // An unclosed "[" anywhere makes the whole pattern invalid.
    for (qsizetype p = pattern.indexOf(QLatin1Char('[')); p >= 0; p = pattern.indexOf(QLatin1Char('['), p + 1)) {
        const qsizetype close = pattern.indexOf(QLatin1Char(']'), p + 1);
        if (close < 0)
            return false;
        // Goes on behind the closing bracket, so a [ inside a list is a member and does not open
        // another list.
        p = close;
    }
    bool malformed = false;
    return likeFrom(text, 0, pattern, 0, malformed) && !malformed;
}

// ---- the look-up window ---------------------------------------------------------------------

namespace {

constexpr double kNameColumnWidth = 4199.811;  // twips

}  // namespace

LookupWindow::LookupWindow(QWidget* parent)
    : PickListBase(parent)
{ }

LookupWindow::~LookupWindow() = default;

// Call it from the derived constructor after its setupUi(): the object name and window flags are
// read here, and the first search already calls the derived search().
void LookupWindow::load(QLineEdit* txtSearch, QPushButton* cmdSearch, QTableWidget* grdLookup, QPushButton* cmdSelect,
                        QPushButton* cmdCancel, const QString& caption, const QString& searchString)
{
    m_txtSearch = txtSearch;
    m_cmdSearch = cmdSearch;
    m_grid = grdLookup;
    m_cmdSelect = cmdSelect;
    m_cmdCancel = cmdCancel;

    ui::PickListSetup setup;
    setup.flags = windowFlags();
    setup.fixedAndCentred = false;
    setUpPickList(objectName(), m_txtSearch, m_grid, m_cmdCancel, setup);
    // Push buttons in a dialog claim Enter by default. That is turned off because eventFilter()
    // decides which button Enter presses.
    for (QPushButton* button : {m_cmdSearch, m_cmdSelect, m_cmdCancel})
        button->setAutoDefault(false);
    m_txtSearch->installEventFilter(this);
    m_grid->installEventFilter(this);

    onClick(m_cmdSearch, [this] { cmdSearch_Click(); });
    onClick(m_cmdSelect, [this] { cmdSelect_Click(); });
    onClick(m_cmdCancel, [this] { cmdCancel_Click(); });
    on(m_grid, &QTableWidget::cellDoubleClicked, [this] {
        if (m_cmdSelect->isEnabled())
            cmdSelect_Click();
    });

    ModORVA::gLookupResult.clear();
    setWindowTitle(caption);
    m_txtSearch->setText(searchString);
    RunSearch(searchString);
    // Set last, so Form_Activate() leaves the focus alone until the widgets are in place.
    m_loaded = true;
}

// Returns whether rows were found; a database error is shown here and goes no further. When
// search() itself fails, the result is false and the grid, the buttons and m_searched stay as the
// search before left them, while m_rows is already emptied.
bool LookupWindow::RunSearch(const QString& text)
{
    bool found = false;
    try {
        m_rows = db::Recordset();
        m_rows = search(text);
        // Noted only after search() has succeeded, because enterPicksTheOneRow() compares the box
        // with the text behind the listed rows.
        m_searched = text;
        found = m_rows.RecordCount() > 0;
        m_grid->setEnabled(found);
        m_cmdSelect->setEnabled(found);
        if (found)
            this->found(m_rows);
        fillGrid(m_grid, m_rows, false);
        if (m_grid->columnCount() > 0)
            m_grid->setColumnWidth(0, pixels(kNameColumnWidth));
        if (found) {
            // The first row becomes current without signals, so Select has a row to take straight
            // away.
            const QSignalBlocker quiet(m_grid);
            m_grid->setCurrentCell(0, 0);
        }
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly);
    }
    return found;
}

void LookupWindow::Form_Activate()
{
    if (m_loaded)
        m_txtSearch->setFocus(Qt::OtherFocusReason);
}

void LookupWindow::cmdSearch_Click()
{
    // With rows found, the focus moves to the grid so that the next Enter selects; otherwise it
    // returns to the box for another try.
    if (RunSearch(m_txtSearch->text()))
        m_grid->setFocus(Qt::OtherFocusReason);
    else
        m_txtSearch->setFocus(Qt::OtherFocusReason);
}

void LookupWindow::cmdSelect_Click()
{
    // A list without rows has nothing to pick.
    if (!m_cmdSelect->isEnabled() || m_grid->rowCount() == 0)
        return;
    // currentRow() is -1 when no cell is current, which counts as the first row here.
    const int row = qMax(0, m_grid->currentRow());
    m_grid->setCurrentCell(row, codeColumn());
    // The result is the text as the grid shows it. A code column outside the grid yields no item
    // and so an empty result.
    const QTableWidgetItem* item = m_grid->item(row, codeColumn());
    ModORVA::gLookupResult = item ? item->text() : QString();
    close();
}

void LookupWindow::cmdCancel_Click()
{
    close();
}

// Lets the user change the search text from the grid without running a search. Backspace shortens
// it and leaves the focus in the grid; a letter replaces the whole text and moves the focus to the
// box.
void LookupWindow::grdLookup_KeyPress(int key, const QString& text)
{
    if (key == Qt::Key_Backspace) {
        const QString typed = m_txtSearch->text();
        // Trailing blanks go together with the last character: "SMITH " has a trimmed length of 5,
        // so left(4) leaves "SMIT".
        const qsizetype n = typed.trimmed().size();
        if (n > 0)
            m_txtSearch->setText(typed.left(n - 1));
        return;
    }
    const QString letter = text.toUpper();
    // The size is checked again because toUpper() can lengthen a text, as with ß. Letters outside
    // A to Z change nothing here, though eventFilter() still swallows the key.
    if (letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('Z')) {
        m_txtSearch->setFocus(Qt::OtherFocusReason);
        m_txtSearch->setText(letter);
        m_txtSearch->setCursorPosition(1);
    }
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool isSearch = watched == m_txtSearch;
    const bool isGrid = watched == m_grid;
    if (!isSearch && !isGrid)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The default button follows the focus: Enter searches from the box, selects from the grid.
        (isSearch ? m_cmdSearch : m_cmdSelect)->setDefault(true);
        break;
    case QEvent::FocusOut:
        (isSearch ? m_cmdSearch : m_cmdSelect)->setDefault(false);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (isSearch && key->key() == Qt::Key_Down) {
            m_grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Enter is consumed even when the chosen button is disabled, so the dialog's own default
        // handling cannot press a button as well. From the grid it selects; from the box it
        // selects only if enterPicksTheOneRow() agrees.
        if (enter) {
            const bool pick = !isSearch || enterPicksTheOneRow(m_txtSearch->text(), m_searched, m_grid->rowCount());
            QPushButton* button = pick ? m_cmdSelect : m_cmdSearch;
            if (button->isEnabled())
                button->click();
            return true;
        }
        // Combinations with Ctrl, Alt or Meta are left to the grid. Other letters and Backspace
        // are taken before the grid can use them for its own keyboard search.
        if (isGrid && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && (key->key() == Qt::Key_Backspace || (key->text().size() == 1 && key->text().at(0).isLetter()))) {
            grdLookup_KeyPress(key->key(), key->text());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace picklist
