#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace Ui {
class frmRefund;
}

// The refunds of a payer account or of every account, in a period or of every date; it stays
// open for another print.
class frmRefund : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmRefund(QWidget* parent = nullptr);
    ~frmRefund() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmRefund> m_ui;
    void print();

    QCheckBox *m_dateRange = nullptr, *m_sort = nullptr;
    QLineEdit* m_account = nullptr;
    QDateEdit *m_start = nullptr, *m_end = nullptr;
};
