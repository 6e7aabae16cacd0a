/*
 * Runs a search box and a grid of invoices for the windows derived from it. setUpInvoiceList must
 * come first: it stores the widgets, creates the model and connects the handlers that the other
 * methods rely on. A search loads the text as typed; if that finds nothing and the text does not
 * look like an invoice number, a company search supplies the code for a second load. The grid's
 * enabled state records whether the last completed load found rows. Derived windows supply
 * listAction and read the row through TakeSelectedInvoice or currentCells.
 */
#include "transmittals/invoicelistwindow.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "transmittals/modtransmittal.h"

namespace transmittals {

using db::text;

InvoiceListWindow::InvoiceListWindow(QWidget* parent)
    : QWidget(parent)
{ }

void InvoiceListWindow::setUpInvoiceList(const ListSetUp& setUp)
{
    m_setUp = setUp;
    m_list = setUp.list;
    // The model is a child of this window, which deletes it; the widgets in setUp are plain
    // pointers and must stay valid while the handlers can run.
    m_invoices = new RecordsetModel(this, true);
    m_list->setModel(m_invoices);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->setEnabled(false);
    m_list->installEventFilter(this);
    ui::installEnterAsTab(setUp.code);
    ui::setValidateHandler(setUp.code, [this] { return searchInvoices(); });
    onClick(setUp.find, [this] {
        if (m_setUp.code->text().isEmpty()) {
            if (m_setUp.findRefusesEmpty)
                ui::MsgBox(text("Enter Invoice Number / Company Name to search!"), ui::Information);
            return;
        }
        ModORVA::gForceLookup = true;
        m_setUp.code->setFocus(Qt::OtherFocusReason);
        // searchInvoices focuses the grid itself when there are rows; without rows the focus still
        // has to move on from the code box.
        if (searchInvoices() && !m_list->isEnabled())
            ui::focusPast(m_setUp.code);
    });
    on(m_list, &QTableView::doubleClicked, [this] { listAction(); });
}

void InvoiceListWindow::prepareList()
{
    m_invoices->setRows(db::Recordset());
}

bool InvoiceListWindow::loadInvoices(const QString& typed)
{
    db::Connection connection = ModORVA::LoginConnection();
    m_invoices->setRows(LoadInvoices(connection, typed));
    if (m_invoices->rowCount() == 0) {
        m_list->setEnabled(false);
        return false;
    }
    m_list->setEnabled(true);
    // Widths are in twips, 15 to a pixel at 96 dpi, so 1500 becomes 100 pixels. The loop stops at
    // the shorter of the two lists.
    for (int c = 0; c < m_setUp.widths.size() && c < m_invoices->columnCount(); ++c)
        m_list->setColumnWidth(c, m_setUp.widths[c] / 15);
    m_list->setColumnHidden(0, true);
    if (m_invoices->columnCount() > 9)
        m_list->setColumnWidth(9, 5000 / 15);
    m_list->setCurrentIndex(m_invoices->index(0, kInvoiceNumber));
    return true;
}

bool InvoiceListWindow::searchInvoices()
{
    ModORVA::gForceLookup = false;
    const QString typed = m_setUp.code->text();
    if (typed.isEmpty())
        return true;
    ui::HourGlass wait;
    // The old rows go first, so a load that throws does not leave the previous result on show.
    prepareList();
    if (!loadInvoices(typed)) {
        // A text such as 1234A that found nothing is accepted without a message; one such as ABC
        // goes on to the company search.
        if (isInvoiceNumberText(typed))
            return true;
        prjTamsel::Searches& search = ModORVA::gBilling->clsSearch();
        if (!search.SearchCompany(typed.trimmed())) {
            m_setUp.code->clear();
            m_setUp.name->clear();
            ui::MsgBox(text("Account Code does not exist..."), ui::Critical);
            return false;
        }
        m_setUp.code->setText(search.CompanyCode());
        m_setUp.name->setText(search.CompanyName());
        prepareList();
        loadInvoices(search.CompanyCode());
    }
    if (m_list->isEnabled())
        m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

QStringList InvoiceListWindow::currentCells() const
{
    const int row = m_list->currentIndex().row();
    QStringList cells;
    if (row < 0)
        return cells;
    for (int c = 0; c < m_invoices->columnCount(); ++c)
        cells << m_invoices->text(row, c);
    return cells;
}

// Both outputs are cleared first, so a caller that gets false does not keep the numbers of an
// earlier row.
bool InvoiceListWindow::TakeSelectedInvoice(QString& invoiceNum, QString& accountNum)
{
    invoiceNum.clear();
    accountNum.clear();
    const QStringList cells = currentCells();
    if (!m_list->isEnabled() || cells.isEmpty()) {
        ui::MsgBox(text("Please select invoice number from the grid!\nNote: Be sure you have searched records"),
                   ui::Information);
        return false;
    }
    invoiceNum = cells.value(kInvoiceNumber);
    accountNum = cells.value(kAccountNum);
    return true;
}

bool InvoiceListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && m_setUp.escapeOnListCloses)
            return QWidget::eventFilter(watched, event);
        // Keys that produce text run the action; arrow keys produce none and keep moving the
        // current cell.
        if (!key->text().isEmpty()) {
            ui::runGuarded([this] { listAction(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace transmittals
