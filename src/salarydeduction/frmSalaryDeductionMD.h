#pragma once

#include <QWidget>

#include <memory>

#include <initializer_list>
#include <optional>

#include "platform/db/currency.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLabel;
class QPushButton;

namespace prjGrendal {
class Grendal;
}

namespace Ui {
class frmSalaryDeductionMD;
}

namespace payroll {

struct DeductionRefusal;

// A column of a deduction grid: its heading, width in twips, kind and format.
struct GridColumn {
    const char* heading;
    int twips;
    int kind = 0, format = 0;
};
// Lays grid out with the columns and that many rows, the heading row included; only
// editableColumn takes typing.
void layOutGrid(prjGrendal::Grendal& grid, std::initializer_list<GridColumn> columns, int rows, int editableColumn);
// Shows the refusal and puts the current cell, and the focus, on the refused row's cell of column.
void showRefusal(prjGrendal::Grendal& grid, const DeductionRefusal& refusal, int column);

}  // namespace payroll

// The doctors'-fee deductions of one admission: each doctor whose fee is owed with his balance,
// the deduction the clerk types for him, recorded by Save and handed back to the payroll list as
// their total. The list's Save posts them.
class frmSalaryDeductionMD : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)

public:
    explicit frmSalaryDeductionMD(QWidget* parent = nullptr);
    ~frmSalaryDeductionMD() override;

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum) { m_idNum = idNum; }

    void Form_Load() override;
    void InitGrid();
    void LoadList();
    // Shows the sum of the Deduction column and gives it; none, with the row named, when one is
    // not an amount.
    std::optional<db::Currency> GetTotalDeduction();

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmSalaryDeductionMD> m_ui;
    void cmdSave_Click();

    QString m_idNum;
    QLabel *m_lblIDNum = nullptr, *m_lblPxName = nullptr, *m_lblTotal = nullptr;
    prjGrendal::Grendal* m_grid = nullptr;
};
