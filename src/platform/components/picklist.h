#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/ui/picklistbase.h"

class QEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class PickList;
}

namespace components {

// The rows a pick list shows for the text of its filter box. Raises db::Error.
using PickLoader = std::function<db::Recordset(const QString& filter)>;

// The search, patient and billing components' own pick list: a filter box, the list, Select and
// Cancel. Each change of the filter lists the loader's rows again. Select is disabled while no
// row is chosen (the list empty included); Select, a double click, or Enter on a chosen row picks
// it; Cancel, Escape and the close box leave without a pick. In the filter box Down (or Enter
// with nothing chosen) moves into the list on its first row.
class PickList : public ui::PickListBase {
    Q_OBJECT

public:
    // headers name the columns shown: the first headers.size() fields of the loader's rows; the
    // further fields are carried along for the caller. Lists the rows for filter at once, and
    // lets db::Error through when that fails.
    PickList(const QString& caption, const QStringList& headers, PickLoader loader, const QString& filter = {},
             QWidget* parent = nullptr);
    ~PickList() override;

    // After the modal showing: the picked row, positioned on it; none when nothing was picked.
    std::optional<db::Recordset> picked() const;

    // The rows listed now (for tests and the caller's curiosity).
    const db::Recordset& rows() const { return m_rows; }

protected:

private:
    void txtFilter_Change();
    void lstItems_CurrentItemChanged();
    void lstItems_DblClick(QTreeWidgetItem* item);
    void cmdSelect_Click();
    void cmdCancel_Click();

    void reload();
    void chooseFirstRow();

    std::unique_ptr<Ui::PickList> m_ui;
    PickLoader m_loader;
    int m_shownColumns = 0;
    db::Recordset m_rows;
    std::optional<int> m_picked;

    QLineEdit* txtFilter = nullptr;
    QTreeWidget* lstItems = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// What one look-up searches: a table (or join) with a code column and the columns its names are
// in. Every value travels bound; the filter text as a LIKE pattern with its wildcards escaped.
struct LookupSpec {
    QString caption;          // the pick list's title
    QStringList headers;      // the columns shown, in the order of `columns`
    QString columns;          // the select list, shown columns first: "ZipCode, Town, Province"
    QString from;             // "Build_File..tbCoAddress"
    QString codeColumn;       // matched whole for a hit, by its beginning in the list
    QStringList nameColumns;  // matched anywhere in them in the list
    QString where;            // a further condition on every search, with `?` for whereParams
    db::Params whereParams;
    QString orderBy;  // "Town, ZipCode"
};

// The look-up every search of the components runs:
//  - a text (trimmed) equal to a code gives that row at once;
//  - an empty text lists every row in the pick list;
//  - any other text lists the rows whose code begins with it or whose names hold it; when there
//    are none, nothing is found and no list is shown.
// Without allowPick no list is shown at all. The result is the row found or picked, positioned on
// it; none when nothing was found or picked. Raises db::Error when a statement fails.
std::optional<db::Recordset> lookUp(db::Connection& connection, const LookupSpec& lookup, const QString& text,
                                    bool allowPick = true);

// The pick list alone, over the rows that match filter (every row for an empty one); with
// showWhenEmpty false an empty first list shows nothing. Raises db::Error.
std::optional<db::Recordset> pickFrom(db::Connection& connection, const LookupSpec& lookup, const QString& filter,
                                      bool showWhenEmpty = true);

// A LIKE pattern that finds text as it stands: its own wildcards (and the backslash) are escaped
// with a backslash, for "col LIKE ? ESCAPE '\'".
QString likeLiteral(const QString& text);

// The most rows one list shows; the filter narrows a longer table.
inline constexpr int kPickListRows = 500;

}  // namespace components
