#pragma once

#include <QWidget>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLabel;
class QPushButton;

namespace prjGrendal {
class Grendal;
}

// The doctors'-fee deductions of one admission: each doctor whose fee is owed with his balance,
// the deduction the clerk types for him, recorded by Save and handed back to the payroll list as
// their total. The list's Save posts them.
class frmSalaryDeductionMD : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)

public:
    explicit frmSalaryDeductionMD(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum) { m_idNum = idNum; }

    void Form_Load() override;
    void InitGrid();
    void LoadList();
    // Shows the sum of the Deduction column; false, with the row named, when one is not an amount.
    bool GetTotalDeduction();

protected:
    void Form_FirstActivate() override;

private:
    void cmdSave_Click();

    QString m_idNum;
    QLabel *m_lblIDNum = nullptr, *m_lblPxName = nullptr, *m_lblTotal = nullptr;
    prjGrendal::Grendal* m_grid = nullptr;
};
