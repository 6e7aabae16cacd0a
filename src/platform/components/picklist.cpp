/*
 * Finds one row of a table by its code, or lets the clerk pick one from a filtered list. lookUp
 * tries the exact code first and opens the list only if it would have rows; pickFrom goes to the
 * list directly. The dialog knows no SQL: it asks its loader for rows at each change of the
 * filter, and each list item carries the position of its row in m_rows. Rows and items must
 * therefore be replaced together, which is why reload follows every load.
 */
#include "platform/components/picklist.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "ui_picklist.h"

namespace components {

PickList::PickList(const QString& caption, const QStringList& headers, PickLoader loader, const QString& filter,
                   QWidget* parent)
    : PickListBase(parent)
    , m_ui(new Ui::PickList)
    , m_loader(std::move(loader))
    , m_shownColumns(int(headers.size()))
{
    m_ui->setupUi(this);
    setWindowTitle(caption);
    txtFilter = m_ui->txtFilter;
    lstItems = m_ui->lstItems;
    // Neither button is a default button (the form says so): Enter picks only a chosen row, never
    // "whatever is default" while the clerk is still typing in the filter.
    cmdSelect = m_ui->cmdSelect;
    cmdCancel = m_ui->cmdCancel;
    lstItems->setColumnCount(m_shownColumns);
    lstItems->setHeaderLabels(headers);

    // The text is set before textChanged is connected below, so the first load runs once. It runs
    // outside any try block, so a failure reaches the caller instead of a message box.
    txtFilter->setText(filter);
    m_rows = m_loader(filter.trimmed());
    reload();

    // A dialog of its own: Escape rejects it, and it keeps the flags it was made with.
    ui::PickListSetup setup;
    setup.flags = std::nullopt;
    setup.fixedAndCentred = false;
    setup.escapeCloses = false;
    setUpPickList(QStringLiteral("PickList"), nullptr, lstItems, cmdCancel, setup);
    on(txtFilter, &QLineEdit::textChanged, [this] { txtFilter_Change(); });
    on(lstItems, &QTreeWidget::currentItemChanged, [this] { lstItems_CurrentItemChanged(); });
    connect(lstItems, &QTreeWidget::itemDoubleClicked, this, &PickList::lstItems_DblClick);
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::PickKeys keys;
    // With nothing chosen, Enter in the filter box only moves to the first row; picking it takes a
    // further step.
    keys.searchEnter = [this] {
        if (lstItems->currentItem())
            cmdSelect_Click();
        else
            chooseFirstRow();
    };
    keys.enterList = [this] { chooseFirstRow(); };
    keys.pick = [this] { cmdSelect_Click(); };
    setPickKeys(txtFilter, lstItems, std::move(keys));
    txtFilter->setFocus();
}

// Defined here because the unique_ptr needs the complete Ui::PickList to delete it, and the header
// only declares that class.
PickList::~PickList() = default;

std::optional<db::Recordset> PickList::picked() const
{
    if (!m_picked)
        return std::nullopt;
    // A clone is positioned, so the cursor of m_rows does not move. The position counts from 0, as
    // stored by reload.
    db::Recordset row = m_rows.Clone();
    row.setAbsolutePosition(*m_picked);
    return row;
}

void PickList::txtFilter_Change()
{
    // Runs as a slot, and Qt does not support exceptions leaving a slot, so the error is shown
    // here and the dialog stays open.
    try {
        m_rows = m_loader(txtFilter->text().trimmed());
    } catch (const db::Error& e) {
        // Rows of the previous filter must not stay pickable under the new text.
        m_rows = db::Recordset();
        ui::MsgBox(e.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
    reload();
}

void PickList::lstItems_CurrentItemChanged()
{
    if (QTreeWidgetItem* item = lstItems->currentItem())
        item->setSelected(true);
    cmdSelect->setEnabled(lstItems->currentItem() != nullptr);
}

void PickList::lstItems_DblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // cmdSelect_Click reads the current item, so the double-clicked row has to become current
    // first.
    lstItems->setCurrentItem(item);
    cmdSelect_Click();
}

void PickList::cmdSelect_Click()
{
    QTreeWidgetItem* item = lstItems->currentItem();
    // The keys call this too, and a disabled button does not stop them.
    if (!item)
        return;
    // Stored before accept, because the caller reads picked() once the dialog has closed.
    m_picked = item->data(0, Qt::UserRole).toInt();
    accept();
}

void PickList::cmdCancel_Click()
{
    m_picked.reset();
    reject();
}

void PickList::reload()
{
    lstItems->clear();
    QList<QTreeWidgetItem*> items;
    const int count = m_rows.IsOpen() ? m_rows.RecordCount() : 0;
    // Fields beyond the headers stay in m_rows only. A priced list has 2 headers and 10 fields, so
    // two cells are shown and the rates still reach the caller.
    const int shown = m_rows.IsOpen() ? std::min(m_shownColumns, m_rows.FieldCount()) : 0;
    db::Recordset cursor = m_rows.IsOpen() ? m_rows.Clone() : db::Recordset();
    for (int i = 0; i < count; ++i) {
        cursor.setAbsolutePosition(i);
        QStringList cells;
        for (int c = 0; c < shown; ++c)
            cells << cursor.Fields(c).toString();
        auto* item = new QTreeWidgetItem(cells);
        // Ties the item to its row; cmdSelect_Click reads this number back.
        item->setData(0, Qt::UserRole, i);
        items << item;
    }
    lstItems->addTopLevelItems(items);
    // No row is chosen after a load, so Enter in the filter box cannot pick a row the clerk has
    // not seen chosen.
    lstItems->setCurrentItem(nullptr);
    lstItems->clearSelection();
    for (int c = 0; c + 1 < m_shownColumns; ++c)
        lstItems->resizeColumnToContents(c);
    lstItems->setEnabled(count > 0);
    cmdSelect->setEnabled(false);
}

void PickList::chooseFirstRow()
{
    if (lstItems->topLevelItemCount() == 0)
        return;
    lstItems->setFocus();
    // A row already chosen is kept; then only the focus moves.
    if (!lstItems->currentItem())
        lstItems->setCurrentItem(lstItems->topLevelItem(0));
}

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // "50%_a" becomes "50\%\_a". The backslash is escaped as well, or a typed one would act on
        // the character after it.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

namespace {

QString orderClause(const LookupSpec& lookup)
{
    return lookup.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + lookup.orderBy;
}

// Parameters must be added in the order of their question marks: those of the fixed condition,
// then the code, then one for each name column. For zip codes "san" binds "san%" once and "%san%"
// twice, for Town and Province.
db::Recordset listRows(db::Connection& connection, const LookupSpec& lookup, const QString& filter)
{
    QStringList conditions;
    db::Params params;
    if (!lookup.where.isEmpty()) {
        conditions << QStringLiteral("(%1)").arg(lookup.where);
        params << lookup.whereParams;
    }
    if (!filter.isEmpty()) {
        const QString literal = likeLiteral(filter);
        QStringList any{lookup.codeColumn + QStringLiteral(" LIKE ? ESCAPE '\\'")};
        params << QVariant(literal + QLatin1Char('%'));
        for (const QString& name : lookup.nameColumns) {
            any << name + QStringLiteral(" LIKE ? ESCAPE '\\'");
            params << QVariant(QLatin1Char('%') + literal + QLatin1Char('%'));
        }
        // The brackets keep the OR terms together; without them AND would bind tighter and let
        // rows past the fixed condition.
        conditions << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
    }
    // TOP works together with the ORDER BY added below: a longer result is cut to the first rows
    // in that order.
    QString sql = QStringLiteral("SELECT TOP %1 %2 FROM %3").arg(kPickListRows).arg(lookup.columns, lookup.from);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return connection.Execute(sql + orderClause(lookup), params);
}

std::optional<db::Recordset> showPickList(db::Connection& connection, const LookupSpec& lookup, const QString& filter)
{
    // The loader holds the connection by reference, which is sound because the dialog does not
    // outlive this function.
    PickList list(
        lookup.caption, lookup.headers,
        [&connection, lookup](const QString& f) { return listRows(connection, lookup, f); }, filter,
        ui::defaultParent());
    // The list is the component's, no window of the system: it names itself as its opener, so
    // that closing it runs no window's activation handler.
    ui::ShowModal(&list, &list);
    return list.picked();
}

}  // namespace

std::optional<db::Recordset> lookUp(db::Connection& connection, const LookupSpec& lookup, const QString& text,
                                    bool allowPick)
{
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        QString sql = QStringLiteral("SELECT TOP 1 %1 FROM %2 WHERE ").arg(lookup.columns, lookup.from);
        db::Params params;
        if (!lookup.where.isEmpty()) {
            sql += QStringLiteral("(%1) AND ").arg(lookup.where);
            params << lookup.whereParams;
        }
        sql += lookup.codeColumn + QStringLiteral(" = ?");
        params << code;
        db::Recordset exact = connection.Execute(sql + orderClause(lookup), params);
        if (!exact.Eof())
            return exact;
        // Without allowPick the second query is not run. Otherwise it only tests for matches; the
        // dialog loads its rows itself.
        if (!allowPick || listRows(connection, lookup, code).Eof())
            return std::nullopt;
    } else if (!allowPick) {
        return std::nullopt;
    }
    return showPickList(connection, lookup, code);
}

std::optional<db::Recordset> pickFrom(db::Connection& connection, const LookupSpec& lookup, const QString& filter,
                                      bool showWhenEmpty)
{
    // Trimmed as the dialog trims its filter, so this test and the first list ask for the same
    // rows. Unlike lookUp, a complete code is not taken at once.
    if (!showWhenEmpty && listRows(connection, lookup, filter.trimmed()).Eof())
        return std::nullopt;
    return showPickList(connection, lookup, filter);
}

}  // namespace components
