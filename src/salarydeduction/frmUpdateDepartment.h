#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"

class QLineEdit;

namespace Ui {
class frmUpdateDepartment;
}
class clsSearchDepartment;

// The department of an employee's account: the account and the department, each completed by
// its look-up, recorded by Save.
class frmUpdateDepartment : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmUpdateDepartment(QWidget* parent = nullptr);
    ~frmUpdateDepartment() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmUpdateDepartment> m_ui;
    void saveDepartment();

    QLineEdit *m_account = nullptr, *m_department = nullptr;
    // Made at the first department look-up, kept for the later ones while the window is open.
    std::unique_ptr<clsSearchDepartment> m_departments;
};
