/*
 * Sets up table widgets from packed strings, works out their width and filters typed keys.
 * Alignment is kept in a delegate per column, which SetGridAlignment installs and
 * GridColumnAlignment reads back, so the functions hold no state of their own. SetGridHeader has
 * to run before SetGridAlignment, which stops at the last column the grid has. Widths are added up
 * in twips and become pixels only when FitGridWidth applies them.
 */
#include "startup/modcompany.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace ModCompany {

namespace {

constexpr int kTwipsPerPixel = 15;

// A column's alignment for every cell it has or will have: the flex grid aligns columns, not
// cells.
class ColumnAlignment : public QStyledItemDelegate {
public:
    ColumnAlignment(Qt::Alignment alignment, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_alignment(alignment)
    { }
    Qt::Alignment alignment() const { return m_alignment; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Has to follow the base call, which fills displayAlignment from the item and would
        // overwrite the column's value.
        option->displayAlignment = m_alignment;
    }

private:
    Qt::Alignment m_alignment;
};

}  // namespace

// ---- grids ----------------------------------------------------------------------------------

void SetGridHeader(QTableWidget* Grid, qint16 ColumnCount, const QString& Headers)
{
    Grid->setColumnCount(qMax<int>(0, ColumnCount));
    int start = 0;
    // With "Code?Name?" and ColumnCount 3, column 1 gets "Code" and column 2 gets "Name".
    for (int col = 1; col < ColumnCount; ++col) {
        // currentRow() is -1 while no cell is current, so the row is raised to 0.
        if (Grid->rowCount() > 0)
            Grid->setCurrentCell(qMax(0, Grid->currentRow()), col);
        const int end = Headers.indexOf(QLatin1Char('?'), start);
        if (end < 0)
            break;
        Grid->setHorizontalHeaderItem(col, new QTableWidgetItem(Headers.mid(start, end - start)));
        start = end + 1;
    }
}

void SetGridAlignment(QTableWidget* Grid, const QString& Alignments)
{
    int col = 0;
    for (const QChar sign : Alignments) {
        Qt::Alignment alignment;
        if (sign == QLatin1Char('<'))
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        else if (sign == QLatin1Char('>'))
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        else if (sign == QLatin1Char('^'))
            alignment = Qt::AlignCenter;
        else
            continue;
        if (col >= Grid->columnCount())
            break;
        // Setting a delegate does not delete the one before it. Without the deleteLater below,
        // repeated calls would pile up delegates until the grid is destroyed; the cast leaves
        // delegates of other classes alone.
        QAbstractItemDelegate* previous = Grid->itemDelegateForColumn(col);
        Grid->setItemDelegateForColumn(col, new ColumnAlignment(alignment, Grid));
        if (auto* old = dynamic_cast<ColumnAlignment*>(previous))
            old->deleteLater();
        for (int row = 0; row < Grid->rowCount(); ++row)
            if (QTableWidgetItem* item = Grid->item(row, col))
                item->setTextAlignment(alignment);
        ++col;
    }
}

Qt::Alignment GridColumnAlignment(QTableWidget* Grid, int Column)
{
    if (auto* aligned = dynamic_cast<ColumnAlignment*>(Grid->itemDelegateForColumn(Column)))
        return aligned->alignment();
    return Qt::AlignLeft | Qt::AlignVCenter;
}

int GridWidthTwips(QTableWidget* Grid, qint16 ColumnCount, qint16 RowLimit)
{
    int twips = 0;
    for (int col = 0; col < ColumnCount && col < Grid->columnCount(); ++col)
        twips += Grid->columnWidth(col) * kTwipsPerPixel;
    const int rowsWithHeader = Grid->rowCount() + 1;
    // With 10 rows the count including the header is 11, so a RowLimit of 10 adds 310 and one of
    // 11 adds 50.
    twips += RowLimit < rowsWithHeader ? 310 : 50;
    int chrome = 2 * Grid->frameWidth();
    if (Grid->verticalHeader()->isVisible())
        chrome += Grid->verticalHeader()->width();
    return twips + chrome * kTwipsPerPixel;
}

void FitGridWidth(QTableWidget* Grid, qint16 ColumnCount, qint16 RowLimit)
{
    const int twips = GridWidthTwips(Grid, ColumnCount, RowLimit);
    // Adding 7 before the integer division rounds to the nearest pixel: 3310 twips give 3317 / 15
    // = 221.
    Grid->setFixedWidth((twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// ---- keys -----------------------------------------------------------------------------------

int FilterKeyAscii(const QString& Allowed, int& KeyAscii)
{
    // Done before the tests, so Allowed must list capitals; the caller's KeyAscii stays changed
    // even when 0 is returned.
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii = KeyAscii - 'a' + 'A';
    if (KeyAscii == kKeyBackspace || KeyAscii == kKeyTab || KeyAscii == kKeyEnter || KeyAscii == kKeyEscape)
        return KeyAscii;
    // The range test keeps the 16-bit cast from wrapping: 65601 would otherwise pass as 65, "A".
    if (KeyAscii > 0 && KeyAscii <= 0xFFFF && Allowed.contains(QChar(char16_t(KeyAscii))))
        return KeyAscii;
    return 0;
}

int FilterNameKey(const QString& Text, int KeyAscii)
{
    if (Text.trimmed().isEmpty())
        return KeyAscii == ',' || KeyAscii == ' ' ? 0 : KeyAscii;
    if (KeyAscii == ',' && Text.contains(QLatin1Char(',')))
        return 0;
    return KeyAscii;
}

QString NumericChars()
{
    return QStringLiteral("1234567890");
}

QString AlphaChars()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// ---- controls -------------------------------------------------------------------------------

void SelectAllText(QLineEdit* Box)
{
    Box->setSelection(0, int(Box->text().size()));
}

}  // namespace ModCompany
