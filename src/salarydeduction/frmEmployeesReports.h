#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "salarydeduction/salarydeduction.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class frmEmployeesReports;
}

// The two report dialogs of the employees' receivable accounts, for every employee or for one
// business classification: the payments of a period, and the receivables as of a date with the
// command that prepares them.
class EmployeesReportDialog : public QWidget, public ui::FormBase {
    Q_OBJECT

protected:
    // payments: the dialog of a period's payments; otherwise the receivables of a date.
    EmployeesReportDialog(QWidget* parent, bool payments);
    ~EmployeesReportDialog() override;
    void Form_FirstActivate() override;

    QDateEdit* reportDate() const { return m_dates[0]; }
    std::unique_ptr<Ui::frmEmployeesReports> m_ui;

private:
    void chooseSpecific(bool specific);
    bool lookUpClass();
    void print();

    bool m_payments;
    QRadioButton *m_all = nullptr, *m_specific = nullptr;
    QLineEdit *m_class = nullptr, *m_className = nullptr;
    QToolButton* m_find = nullptr;
    QDateEdit* m_dates[2] = {nullptr, nullptr};
};

class frmEmployeesPayments : public EmployeesReportDialog {
    Q_OBJECT

public:
    explicit frmEmployeesPayments(QWidget* parent = nullptr);
};

class frmAccountsReceivable : public EmployeesReportDialog {
    Q_OBJECT

public:
    explicit frmAccountsReceivable(QWidget* parent = nullptr);

private:
    void generate();
};
