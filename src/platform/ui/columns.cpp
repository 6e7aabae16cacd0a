#include "platform/ui/columns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <climits>

namespace ui {

namespace {

constexpr char kFitterName[] = "ui_columnFitter";

QHeaderView* headerOf(QAbstractItemView* view)
{
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->header();
    return nullptr;
}

bool columnHidden(QAbstractItemView* view, int column)
{
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->isColumnHidden(column);
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->isColumnHidden(column);
    return false;
}

void setWidth(QAbstractItemView* view, int column, int width)
{
    if (auto* table = qobject_cast<QTableView*>(view))
        table->setColumnWidth(column, width);
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        tree->setColumnWidth(column, width);
}

// The rows in sight: from the top row shown to the last the viewport holds. A list not yet laid
// out counts the rows its viewport would hold.
std::pair<int, int> rowsInSight(QAbstractItemView* view, int rows)
{
    const QWidget* port = view->viewport();
    int first = view->indexAt(QPoint(0, 0)).row();
    if (first < 0)
        first = 0;
    int last = view->indexAt(QPoint(0, std::max(0, port->height() - 1))).row();
    if (last < 0) {
        const int height = std::max(1, view->sizeHintForRow(first));
        last = first + std::max(port->height(), 400) / height + 1;
    }
    return {first, std::min(last, rows - 1)};
}

class ColumnFitter : public QObject {
public:
    ColumnFitter(QAbstractItemView* view, LeastWidth least)
        : QObject(view)
        , m_view(view)
        , m_least(std::move(least))
    {
        setObjectName(QString::fromLatin1(kFitterName));
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const auto fresh = [this] { fit(false); };
        const auto widen = [this] { fit(true); };
        connect(model, &QAbstractItemModel::modelReset, this, fresh);
        // Rows and cells that change are measured alone: a grid filled cell by cell stays fast.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { fit(true, first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    fit(true, topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
                });
        connect(model, &QAbstractItemModel::layoutChanged, this, widen);
        connect(model, &QAbstractItemModel::headerDataChanged, this, widen);
        connect(model, &QAbstractItemModel::columnsInserted, this, widen);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, widen);
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, widen);
        view->viewport()->installEventFilter(this);  // a taller list brings more rows into sight
        fit(false);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_view && watched == m_view->viewport())
            fit(true);
        return false;
    }

    // Fits the columns from firstColumn to lastColumn over the rows from firstRow to lastRow
    // that are in sight (all of either by default).
    void fit(bool widenOnly, int firstRow = 0, int lastRow = INT_MAX, int firstColumn = 0, int lastColumn = INT_MAX)
    {
        QAbstractItemModel* model = m_view->model();
        QHeaderView* header = headerOf(m_view);
        if (!model || !header || m_fitting)
            return;
        m_fitting = true;
        const QStyle* style = m_view->style();
        const QFontMetrics headerMetrics(header->font());
        const QFontMetrics cellMetrics(m_view->font());
        // The header's text margins and its sort mark; the cell's text margins (one more than the
        // focus frame's on each side, as the delegate draws them), the grid line and a little air.
        const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
                                 + style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 6;
        const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 6;
        const auto* tree = qobject_cast<const QTreeView*>(m_view);
        const int indent = tree && tree->rootIsDecorated() ? tree->indentation() : 0;
        const auto [shownFirst, shownLast] = rowsInSight(m_view, model->rowCount());
        const int first = std::max(firstRow, shownFirst);
        const int last = std::min(lastRow, shownLast);
        const int columns = std::min(lastColumn, model->columnCount() - 1);
        for (int c = std::max(0, firstColumn); c <= columns; ++c) {
            if (columnHidden(m_view, c))
                continue;
            int width = widenOnly ? header->sectionSize(c) : (m_least ? m_least(c) : 0);
            const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!heading.isEmpty())
                width = std::max(width, headerMetrics.horizontalAdvance(heading) + headerMargin);
            for (int r = first; r <= last; ++r) {
                const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    width = std::max(width, cellMetrics.horizontalAdvance(text) + cellMargin + (c == 0 ? indent : 0));
            }
            if (width != header->sectionSize(c))
                setWidth(m_view, c, width);
        }
        m_fitting = false;
    }

private:
    QPointer<QAbstractItemView> m_view;
    LeastWidth m_least;
    bool m_fitting = false;
};

ColumnFitter* fitterOf(QAbstractItemView* view)
{
    // Only the fitter carries the name: it has no meta-object of its own to be told apart by.
    return static_cast<ColumnFitter*>(
        view->findChild<QObject*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void fitColumns(QAbstractItemView* view, LeastWidth least)
{
    delete fitterOf(view);
    new ColumnFitter(view, std::move(least));
}

void refitColumns(QAbstractItemView* view, bool widenOnly)
{
    if (ColumnFitter* fitter = fitterOf(view))
        fitter->fit(widenOnly);
}

}  // namespace ui
