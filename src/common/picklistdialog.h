#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

// What the pick lists and look-up windows share: their statements, their grids, and the
// behaviour of the two look-up windows frmLookUpNew and frmLookupDocBill.
namespace picklist {

inline constexpr int kTwipsPerPixel = 15;
inline int pixels(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}

// The login connection every look-up runs on. Raises db::Error when nobody is logged in.
db::Connection loginConnection();

// A statement and the values bound to its `?` marks, in order.
struct BoundQuery {
    QString sql;
    db::Params params;
};

// A pick list's statement made from its template, in which "##" marks where the search text
// goes. The search text is never spliced in: each "##" becomes a bound value. A quoted literal
// that holds "##" ('##', '##%', 'A##') becomes one `?` bound to the literal's content with every
// "##" replaced by the search text (so '##%' binds the text followed by "%"); a "##" outside
// quotes becomes a `?` bound to the text. The template's own `?` marks take params in order, so
// the bound values keep the order of the marks.
BoundQuery bindSearchText(const QString& templateSql, const db::Params& params, const QString& searchText);

// Runs a bound statement on the login connection. Raises db::Error.
db::Recordset open(const BoundQuery& query);

// The text a list shows for a field's value: an amount as "#,##0.00", a date as "mm/dd/yyyy",
// Null as "".
QString cellText(const QVariant& value);

// Shows the rows in a read-only grid: one column per field headed by the field's name (after an
// empty, narrow label column when withLabelColumn), one row per record, replacing what the grid
// showed. The grid's own signals stay quiet while it is filled.
void fillGrid(QTableWidget* grid, const db::Recordset& rows, bool withLabelColumn);

// Whether Enter in a list's search box picks instead of searching again: the search it would run
// (typed) is the last one that ran and that listed exactly one row, so searching again would only
// list the same row.
bool enterPicksTheOneRow(const QString& typed, const std::optional<QString>& lastSearched, int rows);

// The pattern match of the incremental search: "*" any run of characters, "?" any one
// character, "#" any one digit, "[list]" any one character of the list (ranges "a-z" allowed;
// "[!list]" any other). Case counts. A pattern with an unclosed "[" matches nothing.
bool likeMatches(const QString& text, const QString& pattern);

// The look-up window of the build-file look-ups (frmLookUpNew, frmLookupDocBill): a search box
// with its search button, the grid of the last search, Select and Cancel. Each load empties
// ModORVA::gLookupResult; only Select sets it, to the current row's code; Cancel, Escape and the
// close box leave without it. The window holds the rows of its last search until it unloads.
class LookupWindow : public ui::PickListBase {
    Q_OBJECT

public:
    ~LookupWindow() override;

    // The search: runs the window's query for text, shows its rows and enables the grid and
    // Select when there are any. True when rows were found; a failed statement is shown and the
    // result is False unless rows had been found before it failed.
    bool RunSearch(const QString& text);

    void Form_Activate() override;

    QLineEdit* searchBox() const { return m_txtSearch; }
    QTableWidget* grid() const { return m_grid; }

protected:
    LookupWindow(QWidget* parent);

    // Wires the window's controls (from its form) and runs the load step: empties
    // gLookupResult, shows caption and text, and runs the first search.
    void load(QLineEdit* txtSearch, QPushButton* cmdSearch, QTableWidget* grdLookup, QPushButton* cmdSelect,
              QPushButton* cmdCancel, const QString& caption, const QString& searchString);

    // The window's query for a search text, run on the login connection. Raises db::Error.
    virtual db::Recordset search(const QString& text) = 0;
    // After a search that found rows.
    virtual void found(const db::Recordset& rows) { Q_UNUSED(rows) }
    // The grid column that holds the code Select returns.
    virtual int codeColumn() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void grdLookup_KeyPress(int key, const QString& text);

    QLineEdit* m_txtSearch = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_cmdSelect = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    db::Recordset m_rows;
    std::optional<QString> m_searched;  // the text of the last search that ran
    bool m_loaded = false;
};

}  // namespace picklist
