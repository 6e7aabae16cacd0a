/*
 * Lists the rows of a caller's query once and then searches within them: typing moves the
 * highlight to the first matching description, with no further query. The caller's settings and
 * the picked values share one Properties object, and the settings have to be there before the
 * window is built. m_rows holds a value only when the query gave at least one row, and both the
 * search and the Select button depend on it.
 */
#include "common/frmHelpSearch.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableWidget>

#include "common/picklistdialog.h"
#include "platform/ui/keys.h"
#include "ui_frmHelpSearch.h"

namespace {

struct Properties {
    QString caption;
    QString sql;
    db::Params params;
    QString searchString;
    QString code;
    QString description;
    bool selectOk = false;
};

Properties& properties()
{
    return ui::windowState<Properties>();
}

// The grid's layout before rows are bound: "Code" and "Description" over one blank row.
void emptyLayout(QTableWidget* grid)
{
    // clear() drops the headings too, and labels are set only for columns that exist, so the
    // labels come after both steps. Column 0 has no heading; code and description lie in columns 1
    // and 2, where the search and Select read them.
    grid->clear();
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Code"), QStringLiteral("Description")});
    grid->setRowCount(1);
}

}  // namespace

frmHelpSearch::frmHelpSearch(QWidget* parent)
    : PickListBase(parent)
    , ui(std::make_unique<Ui::frmHelpSearch>())
{
    ui->setupUi(this);
    QTableWidget* grid = ui->gridRecord;
    setUpPickList(QStringLiteral("frmHelpSearch"), ui->txtSearch, grid, ui->cmdCancel);
    QFont captionFont = ui->lblCaption->font();
    captionFont.setPointSizeF(13.5);
    ui->lblCaption->setFont(captionFont);

    Properties& p = properties();
    // Code and description keep their earlier values, so a caller has to test isSelectOk() before
    // using them.
    p.selectOk = false;

    ui::PickKeys keys;
    // Enter takes the highlighted row whatever the box holds; after a text that matched nothing,
    // that is the row highlighted before.
    keys.searchEnter = [this] { cmdSelect_Click(); };
    keys.enterList = [this, grid] {
        grid->setFocus(Qt::OtherFocusReason);
        highlightRow(qMax(0, grid->currentRow()));
    };
    keys.pick = [this] { cmdSelect_Click(); };
    keys.upAtTopReturns = true;
    setPickKeys(ui->txtSearch, grid, std::move(keys));

    on(ui->txtSearch, &QLineEdit::textChanged, [this] { FindGridRecord(); });
    onClick(ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(ui->cmdCancel, [this] { cmdCancel_Click(); });
    on(grid, &QTableWidget::cellDoubleClicked, [this] { cmdSelect_Click(); });

    ui->lblCaption->setText(p.caption);
    m_rows = Load_GridRecord();
    if (m_rows) {
        picklist::fillGrid(grid, *m_rows, true);
        grid->setCurrentCell(0, 1);
    } else {
        emptyLayout(grid);
    }
    grid->setColumnWidth(0, picklist::pixels(200));
    grid->setColumnWidth(1, picklist::pixels(1200));
    grid->horizontalHeader()->setStretchLastSection(true);
    // A list without rows has nothing to pick.
    ui->cmdSelect->setEnabled(m_rows.has_value());
    // Comes last: the box is already connected to FindGridRecord(), so a text set here moves the
    // highlight in the filled grid.
    ui->txtSearch->setText(p.searchString.toUpper());
}

frmHelpSearch::~frmHelpSearch() = default;

QString frmHelpSearch::GetCaption()
{
    return properties().caption;
}

void frmHelpSearch::setGetCaption(const QString& caption)
{
    properties().caption = caption;
}

QString frmHelpSearch::SQL_Command()
{
    return properties().sql;
}

void frmHelpSearch::setSQL_Command(const QString& sql, const db::Params& params)
{
    properties().sql = sql;
    properties().params = params;
}

QString frmHelpSearch::SearchString()
{
    return properties().searchString;
}

void frmHelpSearch::setSearchString(const QString& text)
{
    properties().searchString = text;
}

QString frmHelpSearch::code()
{
    return properties().code;
}

void frmHelpSearch::setcode(const QString& value)
{
    properties().code = value;
}

QString frmHelpSearch::Description()
{
    return properties().description;
}

void frmHelpSearch::setDescription(const QString& value)
{
    properties().description = value;
}

bool frmHelpSearch::isSelectOk()
{
    return properties().selectOk;
}

std::optional<db::Recordset> frmHelpSearch::Load_GridRecord()
{
    const Properties& p = properties();
    db::Recordset rows = picklist::loginConnection().Execute(p.sql, p.params);
    if (rows.Eof())
        return std::nullopt;
    return rows;
}

void frmHelpSearch::FindGridRecord()
{
    if (!m_rows)
        return;
    QTableWidget* grid = ui->gridRecord;
    // Both sides are in capitals, so case does not count: "ab" becomes "AB*", which finds
    // "Abscess" but not "Cabinet". Blanks typed at the end count, as only the description is
    // trimmed.
    const QString pattern = ui->txtSearch->text().toUpper() + QLatin1Char('*');
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* item = grid->item(row, 2);
        const QString description = item ? item->text().trimmed().toUpper() : QString();
        if (picklist::likeMatches(description, pattern)) {
            highlightRow(row);
            return;
        }
    }
}

void frmHelpSearch::highlightRow(int row)
{
    QTableWidget* grid = ui->gridRecord;
    grid->setCurrentCell(row, 1);
    grid->selectRow(row);
    // A row without an item in column 1 is selected but not scrolled to.
    if (QTableWidgetItem* item = grid->item(row, 1))
        grid->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void frmHelpSearch::Form_Activate()
{
    ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

void frmHelpSearch::cmdSelect_Click()
{
    QTableWidget* grid = ui->gridRecord;
    // Enter and a double click call this without the button, so its state is tested here; in the
    // blank layout rowCount() is 1 and would not stop them.
    if (!ui->cmdSelect->isEnabled() || grid->rowCount() == 0)
        return;
    const int row = qMax(0, grid->currentRow());
    auto text = [&](int col) {
        const QTableWidgetItem* item = grid->item(row, col);
        return item ? item->text().trimmed().toUpper() : QString();
    };
    Properties& p = properties();
    p.code = text(1);
    p.description = text(2);
    p.selectOk = true;
    close();
}

void frmHelpSearch::cmdCancel_Click()
{
    properties().selectOk = false;
    close();
}
