/*
 * Finds issued share statements and prints the chosen one again. Leaving the search box runs
 * search(), which treats the text as a statement number or a business class code, lays out the
 * grid and fills it through LoadShare. The grid's enabled state doubles as the record of whether
 * something was found, and both search() and GetSelectedShare rely on it. A double click, a
 * character key on the list or the print button leads to print(), which closes the window before
 * the report runs.
 */
#include "doctorshares/frmShareReprinting.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "ui_frmShareReprinting.h"

using namespace doctorshares;

frmShareReprinting::frmShareReprinting(const ShareKind& kind, const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_ui(std::make_unique<Ui::frmShareReprinting>())
{
    ui::FormSetup setup;
    // Enter on the list prints; in the boxes it moves on.
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, name, setup);
    ui::elideWhenCut(m_ui->txtAccount_1);
    ui::installEnterAsTab(m_ui->txtAccount_0);
    ui::installEnterAsTab(m_ui->txtAccount_1);
    setWindowTitle(kind.reprintTitle);
    m_ui->lblTitle->setText(kind.reprintTitle);
    m_ui->lblSTitle->setText(kind.reprintTitle);
    m_ui->lblSearch->setText(kind.searchLabel);
    m_ui->fraList->setTitle(kind.listFrame);
    // Gives grdERShare or grdOBShare, so the list's object name differs between the two kinds.
    m_ui->grdShare->setObjectName(QStringLiteral("grd%1Share").arg(kind.kind));
    m_rows = new RecordsetModel(m_ui->grdShare, true);
    m_ui->grdShare->setModel(m_rows);
    m_ui->grdShare->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->grdShare->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->grdShare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->grdShare->verticalHeader()->hide();
    m_ui->grdShare->installEventFilter(this);
    onValidate(m_ui->txtAccount_0, [this] { return search(); });
    // The button does not search by itself: it puts the focus in the box and sends a Tab, so that
    // leaving the box triggers the validation that searches.
    onClick(m_ui->cmdFind, [this] {
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        ui::sendTab();
    });
    on(m_ui->grdShare, &QAbstractItemView::doubleClicked, [this] { print(); });
    onClick(m_ui->fltOptions_0, [this] { print(); });
    onClick(m_ui->fltOptions_1, [this] { close(); });
}

frmShareReprinting::~frmShareReprinting() = default;

void frmShareReprinting::Form_Load()
{
    m_ui->grdShare->setEnabled(false);
}

void frmShareReprinting::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

// A character key on the list prints, Enter included; the window's own key rules refuse the
// apostrophe before it gets here.
bool frmShareReprinting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->grdShare && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Arrow and function keys carry no text, and Tab or Esc gives a control character, so
        // these fall through and the list can still be moved through by keyboard.
        if (enter || (!key->text().isEmpty() && key->text().at(0).isPrint())) {
            ui::runGuarded([this] { print(); });
            // Swallows the key so that the list does not also act on it, for example by jumping to
            // a row that starts with that character.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmShareReprinting::InitializeShareGrid()
{
    m_rows->setHeaders({QString(), m_kind.dateCaption, m_kind.numberCaption, QStringLiteral("ACCT. #"),
                        QStringLiteral("REPORT START"), QStringLiteral("REPORT END"), QStringLiteral("SENDER")});
    QHeaderView* header = m_ui->grdShare->horizontalHeader();
    // A width of 0 hides the column, here the first one. GetSelectedShare reads columns 2 to 5 by
    // position, so the order of headers and widths has to stay in step with it.
    const int widths[] = {0, 100, 100, 67, 67, 67, 200};
    for (int column = 0; column < 7; ++column) {
        m_ui->grdShare->setColumnHidden(column, widths[column] == 0);
        header->resizeSection(column, widths[column]);
    }
    m_laidOut = true;
}

bool frmShareReprinting::LoadShare()
{
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rows = LoadShares(connection, m_kind, m_ui->txtAccount_0->text());
    const bool found = rows.IsOpen() && !rows.Eof();
    // An empty recordset replaces the old rows when nothing is found, so results of an earlier
    // search do not linger.
    m_rows->setRows(found ? rows : db::Recordset());
    // Before the first search() the grid has no layout, and a direct call of this public method
    // then fills the rows without making one.
    if (m_laidOut)
        InitializeShareGrid();
    m_ui->grdShare->setEnabled(found);
    if (found)
        m_ui->grdShare->selectRow(0);
    return found;
}

bool frmShareReprinting::search()
{
    if (isShareNumber(m_ui->txtAccount_0->text())) {
        InitializeShareGrid();
        if (!LoadShare()) {
            // A number without a statement still returns true, unlike an unknown class code below,
            // which clears both boxes and returns false.
            ui::MsgBox(m_kind.noNumberMessage, ui::Critical);
            return true;
        }
    } else {
        if (!ModORVA::gBilling)
            db::raiseObjectNotSet(QStringLiteral("prjTamsel.clsBilling"));
        prjTamsel::Searches& searches = ModORVA::gBilling->clsSearch();
        if (!searches.SearchBusinessClass(m_ui->txtAccount_0->text().trimmed())) {
            m_ui->txtAccount_0->clear();
            m_ui->txtAccount_1->clear();
            ui::MsgBox(QStringLiteral("Business Class Code does not exist..."), ui::Critical);
            return false;
        }
        // LoadShare reads its search text from this box, so the code found has to be written back
        // before it is called.
        m_ui->txtAccount_0->setText(searches.BusinessClassCode());
        m_ui->txtAccount_1->setText(searches.BusinessClass());
        InitializeShareGrid();
        // The result is not tested: a valid class without statements gives no message, just an
        // empty, disabled list.
        LoadShare();
    }
    // Queued so that the list takes the focus after the move out of the search box has finished,
    // not in the middle of its validation.
    if (m_ui->grdShare->isEnabled())
        QMetaObject::invokeMethod(
            m_ui->grdShare, [grid = m_ui->grdShare] { grid->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    return true;
}

std::optional<frmShareReprinting::Selected> frmShareReprinting::GetSelectedShare()
{
    // Without a current cell the first row is taken; the row count test below then covers an empty
    // list.
    const int row = m_ui->grdShare->currentIndex().isValid() ? m_ui->grdShare->currentIndex().row() : 0;
    if (m_ui->grdShare->isEnabled() && m_laidOut && row < m_rows->rowCount()) {
        Selected s;
        s.number = m_rows->text(row, 2);
        s.account = m_rows->text(row, 3);
        s.start = db::readDate(m_rows->text(row, 4));
        s.end = db::readDate(m_rows->text(row, 5));
        return s;
    }
    ui::MsgBox(m_kind.noSelectionMessage + QStringLiteral("\nNote: Be sure you have searched records"),
               ui::Information);
    return std::nullopt;
}

void frmShareReprinting::print()
{
    const std::optional<Selected> selected = GetSelectedShare();
    if (!selected)
        return;
    QString className;
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        className = BusinessClassName(connection, selected->account);
    }
    // Built in full before close(), so that running the report needs nothing more from the window.
    const report::Request request = shareReport(m_kind, selected->number, ModORVA::gAddress1, selected->start,
                                                selected->end, className);
    close();
    reportkit::run(request);
}
