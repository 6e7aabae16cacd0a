#pragma once

#include <memory>

#include "transmittals/invoicelistwindow.h"

namespace Ui {
class frmInvoiceCancellation;
}

// The cancellation of one transmittal, found as the reprint finds it, after the user confirms.
class frmInvoiceCancellation : public transmittals::InvoiceListWindow {
    Q_OBJECT

public:
    explicit frmInvoiceCancellation(QWidget* parent = nullptr);
    ~frmInvoiceCancellation() override;

    void CancelSelectedInvoice();

protected:
    void Form_FirstActivate() override;
    void listAction() override { CancelSelectedInvoice(); }

private:
    std::unique_ptr<Ui::frmInvoiceCancellation> m_ui;
};
