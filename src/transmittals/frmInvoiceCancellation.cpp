/*
 * Cancels the transmittal selected in an invoice list. The constructor hands the search fields and
 * the grid to the base class, and both the button and the base's list action end in
 * CancelSelectedInvoice. That method takes the selection, asks for confirmation, saves through
 * save() and closes the window only when the save succeeded.
 */
#include "transmittals/frmInvoiceCancellation.h"

#include <QStyle>

#include "platform/components/nirvel_user.h"
#include "platform/db/latin1.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "transmittals/modtransmittal.h"
#include "ui_frmInvoiceCancellation.h"

using db::text;

frmInvoiceCancellation::frmInvoiceCancellation(QWidget* parent)
    : InvoiceListWindow(parent)
    , m_ui(new Ui::frmInvoiceCancellation)
{
    ui::FormSetup setup;
    setup.enterAsTab = false;    // Enter on the list asks for the cancellation
    setup.escapeCloses = false;  // and so does Escape
    setUpForm(this, *m_ui, text("frmInvoiceCancellation"), setup);
    m_ui->cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setUpInvoiceList({m_ui->txtAccount_0,
                      m_ui->txtAccount_1,
                      m_ui->cmdFind,
                      m_ui->grdInvoices,
                      {0, 1500, 1500, 3000, 3000, 1000},
                      false,
                      false});
    onClick(m_ui->fltOptions_0, [this] { CancelSelectedInvoice(); });
    m_ui->fltOptions_1->setProperty("CausesValidation", false);
    onClick(m_ui->fltOptions_1, [this] { close(); });
}

frmInvoiceCancellation::~frmInvoiceCancellation() = default;

void frmInvoiceCancellation::Form_FirstActivate()
{
    m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
}

void frmInvoiceCancellation::CancelSelectedInvoice()
{
    QString invoiceNum, accountNum;
    // Fills both numbers or ends the action. The account number goes no further: the cancellation
    // is made by invoice number alone.
    if (!TakeSelectedInvoice(invoiceNum, accountNum))
        return;
    // Any answer other than Yes leaves before a connection is opened.
    if (ui::MsgBox(text("Are you sure you want to cancel invoice #: ") + invoiceNum + text("?"),
                   ui::YesNo | ui::Question)
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    ui::SaveFailure failure;
    failure.hourglass = true;
    // Without a current user object, the cancellation is recorded under the global employee code.
    const QString userId = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeecode() : ModORVA::gEmployeeCode;
    // On failure the window stays open with its list, so the user can try again.
    if (!save(
            connection, [&] { transmittals::CancelInvoice(connection, invoiceNum, userId); }, failure))
        return;
    ui::MsgBox(text("Invoice # ") + invoiceNum + text(" was successfully cancelled"), ui::Information);
    close();
}
