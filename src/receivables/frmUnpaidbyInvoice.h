#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class frmUnpaidbyInvoice;
}

// The unpaid bills of one company, as a whole or of one of its invoices picked in the invoice
// window; offered for export at every site, then shown.
class frmUnpaidbyInvoice : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUnpaidbyInvoice(QWidget* parent = nullptr);
    ~frmUnpaidbyInvoice() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmUnpaidbyInvoice> m_ui;
    void pickInvoice();
    void print();

    QRadioButton *m_all = nullptr, *m_byInvoice = nullptr;
    QLineEdit *m_account = nullptr, *m_accountName = nullptr, *m_invoice = nullptr;
    QToolButton* m_find = nullptr;
};
