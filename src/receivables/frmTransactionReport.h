#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "receivables/reportframe.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace Ui {
class frmTransactionReport;
}

// The transactions of a period by revenue code, of the self-pay patients, one company or one
// business class, in detail or summarised by class.
class frmTransactionReport : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    explicit frmTransactionReport(QWidget* parent = nullptr);
    ~frmTransactionReport() override;
    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmTransactionReport> m_ui;
    // 0 Self-Pay, 1 Company, 2 Class.
    void optOption_Click(int index);
    void print();

    QDateEdit *m_beginning = nullptr, *m_ending = nullptr;
    QRadioButton* m_scope[3] = {};
    receivables::frame::ScopePickers m_pickers{};
    QCheckBox* m_classSummary = nullptr;
};
