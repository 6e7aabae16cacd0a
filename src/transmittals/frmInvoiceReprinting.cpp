/*
 * Lists transmittals, lets the user edit their receipt cells in place, and prints the selected one
 * again. An edit goes from the overlay editor through a date check to the database, and reaches
 * the list's model only after the save. Printing collects the database facts and the row's cells,
 * then passes a context built from the globals to reportkit. In picker mode the same path stops
 * before printing and leaves the choice in state shared by every instance of the window.
 */
#include "transmittals/frmInvoiceReprinting.h"

#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "platform/db/latin1.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/picklistbase.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "transmittals/modtransmittal.h"
#include "ui_frmInvoiceReprinting.h"

using db::text;

namespace {

// The picker's choice, kept for the program's run.
struct PickedInvoice {
    QString accountNum;
    QString accountName;
    QString invoiceNum;
};

// Returns a reference to the one shared record, so writing through it is what makes a choice
// outlast the window that made it.
PickedInvoice& picked()
{
    return ui::windowState<PickedInvoice>();
}

}  // namespace

frmInvoiceReprinting::frmInvoiceReprinting(QWidget* parent)
    : InvoiceListWindow(parent)
    , m_ui(new Ui::frmInvoiceReprinting)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;  // Enter in the cell editor saves the cell
    setUpForm(this, *m_ui, text("frmInvoiceReprinting"), setup);
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setUpInvoiceList({m_ui->txtAccount_0,
                      m_ui->txtAccount_1,
                      m_ui->cmdFind,
                      m_ui->grdInvoices,
                      {0, 1500, 1500, 3000, 3000, 1500},
                      true,
                      true});
    QPalette tip = m_ui->txtEntry->palette();
    tip.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    m_ui->txtEntry->setPalette(tip);
    // The entry field is no fixed part of the form: it starts hidden and is moved over a cell when
    // that cell can be edited.
    m_ui->txtEntry->setProperty("overlay", true);
    m_ui->txtEntry->hide();
    m_cells = new ui::CellEditor(m_ui->grdInvoices, m_ui->txtEntry, nullptr);
    m_cells->setHeadingInHeader(true);
    // Only the receipt columns take the editor, and only while the list is enabled.
    m_cells->setReadOnlyRule(
        [this](int, int col) { return !m_ui->grdInvoices->isEnabled() || !transmittals::isReceiptColumn(col); });
    QPalette red = m_ui->chkHMOFormat->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui->chkHMOFormat->setPalette(red);
    m_ui->chkHMOFormat->setVisible(ModORVA::gClientName == QLatin1String("QELT"));
    m_ui->fraReportOptions->setVisible(ModORVA::gClientName == QLatin1String("NUVRA"));
    // Checked at every site, although the options frame shows only at NUVRA. There the updated
    // statement is therefore the default print; elsewhere the button's site test keeps this hidden
    // choice from having an effect.
    m_ui->optPrintStat_1->setChecked(true);

    // Both signals are needed: moving with the keyboard changes the current cell without a click,
    // and clicking the cell that is already current does not emit currentChanged.
    on(m_ui->grdInvoices, &QTableView::clicked, [this] { ShowCellEditor(); });
    // A view gets a new selection model whenever its model is set, so this connection holds only
    // as long as the grid keeps its present model.
    connect(m_ui->grdInvoices->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ui::runGuarded([this] { ShowCellEditor(); }); });
    // The editor is placed at a cell's position and does not scroll with the contents, so
    // scrolling hides it rather than leave it over another cell.
    for (QScrollBar* bar : {m_ui->grdInvoices->verticalScrollBar(), m_ui->grdInvoices->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    on(m_ui->txtEntry, &QLineEdit::returnPressed, [this] { saveReceiptCell(); });
    onClick(m_ui->fltOptions_0, [this] {
        if (ModORVA::gClientName == QLatin1String("NUVRA") && m_ui->optPrintStat_1->isChecked())
            PrintUpdatedStatement();
        else
            ReprintInvoice();
    });
    m_ui->fltOptions_1->setProperty("CausesValidation", false);
    onClick(m_ui->fltOptions_1, [this] { close(); });
}

frmInvoiceReprinting::~frmInvoiceReprinting() = default;

QString frmInvoiceReprinting::AccountNum() const
{
    return picked().accountNum;
}
QString frmInvoiceReprinting::AccountName() const
{
    return picked().accountName;
}
QString frmInvoiceReprinting::InvoiceNum() const
{
    return picked().invoiceNum;
}

void frmInvoiceReprinting::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

bool frmInvoiceReprinting::pickerMode() const
{
    return m_reportType == QLatin1String("UNPAID BILLS");
}

void frmInvoiceReprinting::hideEditor()
{
    m_cells->end(false);
    m_cells->hide();
}

// Opens the editor over the current cell with the cell's text selected, so typing replaces it.
// When there is no current cell, or open() declines it, as for a column the read-only rule
// excludes, an editor left from the previous cell is hidden.
void frmInvoiceReprinting::ShowCellEditor()
{
    const QModelIndex current = m_ui->grdInvoices->currentIndex();
    if (!current.isValid()
        || !m_cells->open(current.row() + 1, current.column(), m_invoices->text(current.row(), current.column()))) {
        hideEditor();
        return;
    }
    // The editor's rows are one higher than the model's: model row 0 is passed as 1, here and in
    // open().
    m_cells->place(current.row() + 1, current.column(), false, 0);
    m_ui->txtEntry->selectAll();
}

void frmInvoiceReprinting::saveReceiptCell()
{
    const QModelIndex current = m_ui->grdInvoices->currentIndex();
    // Enter can arrive when the current cell has changed, so the column is checked again before
    // anything is saved.
    if (!current.isValid() || !transmittals::isReceiptColumn(current.column()))
        return;
    const int column = current.column();
    const QString entry = m_ui->txtEntry->text();
    // Only the two date columns are validated; other receipt columns take the entry as typed. A
    // refused date empties the field and keeps the focus there for another try.
    if ((column == transmittals::kDateReceived || column == transmittals::kSecondDate)
        && !db::readDate(entry.trimmed()).isValid()) {
        ui::MsgBox(text("Invalid Date!"), ui::Critical);
        m_ui->txtEntry->clear();
        m_ui->txtEntry->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row's cells are read before the model changes, so the arguments combine the old cells
    // with the new entry.
    const QVariantList arguments = transmittals::receiptArguments(column, currentCells(), entry);
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection, [&] { transmittals::SaveInvoiceReceipt(connection, arguments); }))
        return;
    // Reached only after a successful save, so the list does not show a value the database
    // refused.
    m_invoices->setText(current.row(), column, entry);
    m_cells->end(true);
    m_ui->grdInvoices->setFocus(Qt::OtherFocusReason);
}

void frmInvoiceReprinting::ReprintInvoice()
{
    // A reference to the shared record, so TakeSelectedInvoice writes the numbers straight into
    // what InvoiceNum and AccountNum return.
    PickedInvoice& choice = picked();
    if (!TakeSelectedInvoice(choice.invoiceNum, choice.accountNum))
        return;
    const QStringList cells = currentCells();
    db::Connection connection = ModORVA::LoginConnection();
    transmittals::ReprintFacts facts;
    {
        // The inner block ends the hourglass before the window closes or a report starts.
        ui::HourGlass wait;
        facts = transmittals::reprintFacts(connection, choice.invoiceNum, choice.accountNum.trimmed());
    }
    if (pickerMode()) {
        // The picker needs the facts too, for the account name; a business class leaves the name
        // empty.
        choice.accountName = facts.businessClass ? QString() : facts.names.name;
        close();
        return;
    }
    // Must stay ahead of the context, which copies the address and the collection head from the
    // globals.
    ModORVA::LoadHeadInfo();
    transmittals::ReprintContext context{ModORVA::gClientName, m_ui->chkHMOFormat->isChecked(), ModORVA::gAddress1,
                                         ModORVA::gCollectionHead,
                                         ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString()};
    reportkit::run(transmittals::reprintReport(context, facts, cells));
}

void frmInvoiceReprinting::PrintUpdatedStatement()
{
    PickedInvoice& choice = picked();
    if (!TakeSelectedInvoice(choice.invoiceNum, choice.accountNum))
        return;
    const QStringList cells = currentCells();
    db::Connection connection = ModORVA::LoginConnection();
    transmittals::NameBlock names;
    {
        ui::HourGlass wait;
        names = transmittals::accountNameBlock(connection, choice.accountNum);
    }
    ModORVA::LoadHeadInfo();
    // The HMO flag is fixed at false here, whereas ReprintInvoice takes it from the check box.
    transmittals::ReprintContext context{ModORVA::gClientName, false, ModORVA::gAddress1, ModORVA::gCollectionHead,
                                         ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString()};
    reportkit::run(transmittals::updatedStatementReport(context, names, cells));
}
