/*
 * Runs a caller's query for a search text, lists the rows and keeps the picked row's columns for
 * the caller. The static setters fill one shared Properties object before the window is built,
 * since the constructor already runs the query; the getters read the same object afterwards. The
 * search box and the grid drive each other: typing runs the query again through FillList(), and
 * moving to another row writes its text into the box. m_searchTyped tells the two apart, so that a
 * row's text starts no new query.
 */
#include "common/frmARSearcher.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include "common/picklistdialog.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmARSearcher.h"

namespace {

// The window's properties live as long as the program, as its callers read them after it closed.
struct Properties {
    QString query;
    db::Params params;
    QString criteria;
    QString caption;
    bool valid = false;
    QString resultCode;
    QString description;
    QString code;
};

Properties& properties()
{
    // Shared by the windows of this class: query and criteria stay until a setter replaces them,
    // but the next construction clears the picked values, so they have to be read before that.
    static Properties p;
    return p;
}

void showError(const db::Error& error)
{
    ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
}

}  // namespace

frmARSearcher::frmARSearcher(QWidget* parent)
    : PickListBase(parent)
    , ui(std::make_unique<Ui::frmARSearcher>())
{
    // Typed into the search box: capitals, and no apostrophe.
    ui::PickListSetup setup;
    setup.flags = std::nullopt;
    setup.fixedAndCentred = false;
    setup.apostrophe = ui::Apostrophe::Refuse;
    ui->setupUi(this);
    setUpPickList(QStringLiteral("frmARSearcher"), ui->txtSearchStr, ui->grdDispWindow, ui->cmdCancel, setup);
    Properties& p = properties();
    // Only cmdSelect_Click() sets this to true, so a window closed in another way counts as
    // nothing picked.
    p.valid = false;
    p.resultCode.clear();
    p.description.clear();
    p.code.clear();

    QTableWidget* grid = ui->grdDispWindow;
    ui::PickKeys keys;
    // Enter in the search box takes the row at the top of the visible part, not the current one:
    // scrolled so that row 7 is on top, it picks row 7 even when row 2 is current.
    keys.searchEnter = [this, grid] {
        if (grid->rowCount() > 0) {
            setCurrentRow(topVisibleRow());
            cmdSelect_Click();
        } else {
            // An empty list has nothing to pick: Enter moves on, as Tab would.
            ui::sendTab();
        }
    };
    keys.enterList = [this, grid] {
        if (grid->rowCount() > 0)
            setCurrentRow(topVisibleRow());
        grid->setFocus(Qt::OtherFocusReason);
    };
    keys.pick = [this] {
        if (ui->cmdSelect->isEnabled())
            cmdSelect_Click();
    };
    setPickKeys(ui->txtSearchStr, grid, std::move(keys));

    // Runs before the handlers below are connected, so filling the grid does not reach them. A
    // db::Error from this first query leaves the constructor.
    FillList(p.criteria);

    ui->lblHospital->setText(ModORVA::gCompany);
    setWindowTitle(p.caption);
    ui->lblSTitle->setText(p.caption);
    ui->lblTitle->setText(p.caption);

    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);

    connect(grid, &QTableWidget::currentCellChanged, this, &frmARSearcher::grdDispWindow_RowColChange);
    on(grid, &QTableWidget::cellDoubleClicked, [this] {
        if (ui->cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    on(ui->txtSearchStr, &QLineEdit::textChanged, [this] { txtSearchStr_Change(); });
    onClick(ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(ui->cmdCancel, [this] { cmdCancel_Click(); });

    // Making the headings bold moves the current cell over row 0; the window's next step moves it
    // back to row 1, column 1, which puts that row's text into the search box.
    if (grid->rowCount() > 0) {
        grid->setCurrentCell(0, 1);
        // FillList() has already made this cell current, so setCurrentCell() reports no change and
        // the handler is called directly.
        grdDispWindow_RowColChange();
    }

    grid->setColumnWidth(0, picklist::pixels(200));
    if (grid->columnCount() > 1)
        grid->setColumnWidth(1, picklist::pixels(4150));
    if (grid->columnCount() > 2)
        grid->setColumnWidth(2, picklist::pixels(2000));
}

frmARSearcher::~frmARSearcher() = default;

void frmARSearcher::setQuery(const QString& sql, const db::Params& params)
{
    properties().query = sql;
    properties().params = params;
}

void frmARSearcher::setCriteria(const QString& text)
{
    properties().criteria = text;
}

void frmARSearcher::setSearchCaption(const QString& caption)
{
    properties().caption = caption;
}

bool frmARSearcher::Valid()
{
    return properties().valid;
}

QString frmARSearcher::ResultCode()
{
    return properties().resultCode;
}

QString frmARSearcher::Description()
{
    return properties().description;
}

QString frmARSearcher::code()
{
    return properties().code;
}

QString frmARSearcher::CollectorID()
{
    return {};
}

QString frmARSearcher::Barangay()
{
    return {};
}

QString frmARSearcher::CollectorName()
{
    return {};
}

QString frmARSearcher::FunctionType()
{
    return {};
}

QString frmARSearcher::ApprovedByID()
{
    return {};
}

void frmARSearcher::FillList(const QString& searchText)
{
    const Properties& p = properties();
    const db::Recordset rows = picklist::open(picklist::bindSearchText(p.query, p.params, searchText));
    QTableWidget* grid = ui->grdDispWindow;
    picklist::fillGrid(grid, rows, true);
    const bool any = grid->rowCount() > 0;
    ui->cmdSelect->setEnabled(any);
    if (any) {
        // New rows come with the first one current, without touching what the user is typing.
        const QSignalBlocker quiet(grid);
        grid->setCurrentCell(0, 1);
    }
}

void frmARSearcher::Form_Activate()
{
    ui->txtSearchStr->setFocus(Qt::OtherFocusReason);
    ui->txtSearchStr->selectAll();
}

QString frmARSearcher::cell(int row, int col) const
{
    // Rows count from 1 here and from 0 in the grid, so row 5 reads grid row 4; columns go through
    // unchanged. A column the grid lacks has no item and gives empty text.
    const QTableWidgetItem* item = ui->grdDispWindow->item(row - 1, col);
    return item ? item->text() : QString();
}

int frmARSearcher::topVisibleRow() const
{
    const int row = ui->grdDispWindow->rowAt(0);
    return row < 0 ? 0 : row;
}

void frmARSearcher::setCurrentRow(int row)
{
    QTableWidget* grid = ui->grdDispWindow;
    // Keeps the current column but never lands on column 0; the -1 of a grid without a current
    // cell becomes 1.
    grid->setCurrentCell(row, qMax(1, grid->currentColumn()));
}

void frmARSearcher::txtSearchStr_Change()
{
    // Without this test each move in the grid would query again for the row's own text and replace
    // the list.
    if (!m_searchTyped)
        return;
    try {
        FillList(ui->txtSearchStr->text().trimmed());
    } catch (const db::Error& error) {
        showError(error);
    }
    m_searchTyped = false;
}

void frmARSearcher::grdDispWindow_RowColChange()
{
    // A key that changed no text, such as an arrow, may have left the flag up; it has to be down
    // before setText(), which calls txtSearchStr_Change() at once.
    m_searchTyped = false;
    const int row = ui->grdDispWindow->currentRow();
    if (row >= 0)
        ui->txtSearchStr->setText(cell(row + 1, 1));
}

void frmARSearcher::cmdSelect_Click()
{
    QTableWidget* grid = ui->grdDispWindow;
    if (!ui->cmdSelect->isEnabled() || grid->rowCount() == 0)
        return;
    const int row = qMax(0, grid->currentRow()) + 1;
    Properties& p = properties();
    // A list of fewer than three fields gives empty text for the columns it does not have.
    p.resultCode = cell(row, 2);
    p.description = cell(row, 1);
    p.code = cell(row, 3);
    p.valid = true;
    close();
}

void frmARSearcher::cmdCancel_Click()
{
    properties().valid = false;
    close();
}

bool frmARSearcher::eventFilter(QObject* watched, QEvent* event)
{
    // The base class goes first, and a key it handles does not raise the flag. Otherwise the flag
    // goes up before the box changes its text, and returning false lets the key go on to the box.
    if (PickListBase::eventFilter(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == ui->txtSearchStr)
        m_searchTyped = true;
    return false;
}
