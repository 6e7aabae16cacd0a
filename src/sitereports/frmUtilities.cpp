#include "sitereports/frmUtilities.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "startup/modorva.h"
#include "ui_frmUtilities.h"

namespace sitereports {

int movedRow(ListMove move, int row, int rowCount)
{
    const int last = rowCount - 1;
    switch (move) {
    case ListMove::Down:
        return row < last ? row + 1 : row;
    case ListMove::Up:
        return row > 2 ? row - 1 : (rowCount >= 2 ? 1 : row);
    case ListMove::PageUp:
        return row - 23 > 1 ? row - 22 : 1;
    case ListMove::PageDown:
        return row + 23 <= last ? row + 22 : last;
    }
    return row;
}

const QList<ListKind>& listKinds()
{
    static const QList<ListKind> kinds{
        {14000, QStringLiteral("List of Companies"), {QStringLiteral("Company Name"), QStringLiteral("Acct. No.")}, 2},
        {14200, QStringLiteral("List of Business Classes"), {QStringLiteral("Name"), QStringLiteral("Code")}, 1},
        {20005, QStringLiteral("List of Companies"), {QStringLiteral("Name"), QStringLiteral("Code")}, 1},
    };
    return kinds;
}

}  // namespace sitereports

namespace {

sitereports::ListKind kindOf(int mode)
{
    for (const sitereports::ListKind& kind : sitereports::listKinds())
        if (kind.mode == mode)
            return kind;
    return {mode, QStringLiteral("Utility Form"), {}, 1};
}

}  // namespace

frmUtilities::frmUtilities(int mode, db::Recordset rows, QLineEdit* target, QWidget* parent)
    : QWidget(parent)
    , m_kind(kindOf(mode))
    , m_target(target)
    , m_ui(std::make_unique<Ui::frmUtilities>())
{
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmUtilities"), setup);
    setWindowTitle(m_kind.caption);
    txtSearch = m_ui->txtSearch;
    grid1 = m_ui->grid1;
    cmdOk = m_ui->cmdOk;
    cmdExit = m_ui->cmdExit;
    lblRecNum = m_ui->lblRecNum;
    m_rows = new RecordsetModel(grid1);
    m_rows->setRows(std::move(rows));
    grid1->setModel(m_rows);
    grid1->setColumnHidden(0, true);  // the list's first field is never shown
    for (int column = 3; column < m_rows->columnCount(); ++column)
        grid1->setColumnHidden(column, true);
    if (!m_kind.headers.isEmpty())
        m_rows->setHeaders(QStringList{QString()} + m_kind.headers);
    txtSearch->installEventFilter(this);
    on(txtSearch, &QLineEdit::textEdited, [this] { search(ModORVA::UpperTrim(txtSearch->text())); });
    on(grid1, &QTableView::doubleClicked, [this] { pick(); });
    onClick(cmdOk, [this] { pick(); });
    onClick(cmdExit, [this] { close(); });
    select(1);
}

void frmUtilities::Form_FirstActivate()
{
    txtSearch->setFocus(Qt::OtherFocusReason);
}

frmUtilities::~frmUtilities() = default;

int frmUtilities::currentRow() const
{
    return grid1->currentIndex().isValid() ? grid1->currentIndex().row() + 1 : 0;
}

void frmUtilities::select(int row)
{
    const int count = m_rows->rowCount();
    if (row >= 1 && row <= count) {
        grid1->selectRow(row - 1);
        grid1->setCurrentIndex(m_rows->index(row - 1, 1));
        grid1->scrollTo(m_rows->index(row - 1, 1));
    }
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(count ? currentRow() : 0).arg(count));
}

void frmUtilities::search(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int row = 0; row < m_rows->rowCount(); ++row)
        if (ModORVA::UpperTrim(m_rows->index(row, 1).data().toString()).startsWith(text)) {
            select(row + 1);
            return;
        }
}

void frmUtilities::pick()
{
    const int row = currentRow();
    if (row < 1)
        return;
    if (m_target)
        m_target->setText(ModORVA::UpperTrim(m_rows->index(row - 1, m_kind.pickColumn).data().toString()));
    close();
}

bool frmUtilities::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int rowCount = m_rows->rowCount() + 1;  // the header row counted
        const auto move = [&](sitereports::ListMove m) {
            select(sitereports::movedRow(m, currentRow(), rowCount));
            return true;
        };
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            return move(sitereports::ListMove::Down);
        case Qt::Key_Up:
            return move(sitereports::ListMove::Up);
        case Qt::Key_PageUp:
            return move(sitereports::ListMove::PageUp);
        case Qt::Key_PageDown:
            return move(sitereports::ListMove::PageDown);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ui::runGuarded([this] { pick(); });
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
