/*
 * Runs a pick list: the caller's query fills the grid, typing lists it again, and the chosen row
 * goes back through the shared values. A key press in the search box raises m_typed, and the text
 * change that follows stores the criteria, lists again and drops the flag. Moving through the grid
 * writes the row's name into the same box with the flag down, which starts no search.
 */
#include "doctors/frmSearchVend.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "ui_frmSearchVend.h"

namespace {

constexpr int kShownColumns = 5;
constexpr int kWidths[kShownColumns] = {200, 5500, 800, 3000, 2500};

}  // namespace

frmSearchVend::frmSearchVend(QWidget* parent)
    : PickListBase(parent)
    , m_ui(new Ui::frmSearchVend)
{
    m_ui->setupUi(this);
    m_rows = new RecordsetModel(m_ui->grdDispWindow, true);
    m_ui->grdDispWindow->setModel(m_rows);

    setUpPickList(QStringLiteral("frmSearchVend"), m_ui->txtSearchStr, m_ui->grdDispWindow, m_ui->cmdCancel);

    startPick();
    const ui::SearchPick& p = values();
    m_ui->lblHospital->setText(ModAR::ProperCase(ModORVA::gCompany));
    setWindowTitle(p.caption);
    m_ui->lblSTitle->setText(p.caption);

    m_ui->txtSearchStr->installEventFilter(this);
    m_ui->grdDispWindow->installEventFilter(this);
    connect(m_ui->grdDispWindow->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCurrentName(); });
    on(m_ui->txtSearchStr, &QLineEdit::textChanged, [this] { txtSearchStr_Change(); });
    onClick(m_ui->cmdSelect, [this] { cmdSelect_Click(); });
    onClick(m_ui->cmdCancel, [this] {
        values().valid = false;
        close();
    });
    on(m_ui->grdDispWindow, &QTableView::doubleClicked, [this] {
        if (m_ui->cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    // A db::Error from this first listing leaves the constructor; only listings started by typing
    // are caught in this class.
    LoadList();
}

frmSearchVend::~frmSearchVend() = default;

void frmSearchVend::LoadList()
{
    const ui::SearchPick& p = values();
    m_rows->setRows(picklist::open(picklist::bindSearchText(p.query, p.params, p.criteria)));
    for (int column = 0; column < m_rows->columnCount(); ++column) {
        // Columns past the fifth stay in the model but out of sight. Hiding is set both ways on
        // each load, in case the result has another number of columns.
        m_ui->grdDispWindow->setColumnHidden(column, column >= kShownColumns);
        if (column < kShownColumns)
            m_ui->grdDispWindow->setColumnWidth(column, picklist::pixels(kWidths[column]));
    }
    const int count = m_rows->rowCount();
    m_ui->cmdSelect->setEnabled(count > 0);
    m_ui->lblTotal->setText(QString::number(count));
    if (count > 0) {
        // Making the first row current would otherwise run showCurrentName, which would replace
        // the text being typed with that row's name.
        const QSignalBlocker quiet(m_ui->grdDispWindow->selectionModel());
        m_ui->grdDispWindow->setCurrentIndex(m_rows->index(0, 1));
        m_ui->grdDispWindow->selectRow(0);
    }
}

void frmSearchVend::Form_Activate()
{
    m_ui->txtSearchStr->setFocus(Qt::OtherFocusReason);
    m_ui->txtSearchStr->selectAll();
}

void frmSearchVend::txtSearchStr_Change()
{
    // Text set by showCurrentName arrives here too and must not become the criteria.
    if (!m_typed)
        return;
    values().criteria = m_ui->txtSearchStr->text();
    try {
        LoadList();
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
    m_typed = false;
}

// The name of the current row in the search box, which does not list again for it.
void frmSearchVend::showCurrentName()
{
    const QModelIndex current = m_ui->grdDispWindow->currentIndex();
    if (!current.isValid() || !m_ui->cmdSelect->isEnabled())
        return;
    // Must come before setText, which emits textChanged inside the call.
    m_typed = false;
    m_ui->txtSearchStr->setText(m_rows->text(current.row(), 1));
}

void frmSearchVend::cmdSelect_Click()
{
    const QModelIndex current = m_ui->grdDispWindow->currentIndex();
    if (!m_ui->cmdSelect->isEnabled() || !current.isValid())
        return;
    picked(m_rows->text(current.row(), 2));
    close();
}

bool frmSearchVend::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_ui->txtSearchStr) {
            // The box handles the focus first and its text is selected after, so that the next
            // character replaces it. Returning true keeps Qt from delivering the event a second
            // time.
            m_ui->txtSearchStr->event(event);
            m_ui->txtSearchStr->selectAll();
            return true;
        }
        if (watched == m_ui->grdDispWindow)
            showCurrentName();
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_ui->txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            // The focus change comes back through the FocusIn branch, which copies the current
            // row's name into the box.
            m_ui->grdDispWindow->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter) {
            cmdSelect_Click();
            return true;
        }
        // The key is only noted here; the box changes its text afterwards. Keys without text, such
        // as the arrows, and Delete do not raise the flag.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Delete)
            m_typed = true;
    } else if (watched == m_ui->grdDispWindow && enter) {
        cmdSelect_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
