#include "salarydeduction/frmSalaryDeductionMD.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

#include "platform/components/prjgrendal.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "salarydeduction/payrolldeduction.h"
#include "startup/globals.h"

namespace {

constexpr int kDeduction = 4;

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

namespace payroll {

void layOutGrid(prjGrendal::Grendal& grid, std::initializer_list<GridColumn> columns, int rows, int editableColumn)
{
    grid.setColumnCount(int(columns.size()));
    grid.setRowCount(rows);
    int c = 0;
    for (const GridColumn& column : columns) {
        grid.setColumnWidth(c, column.twips);
        grid.setCellText(0, c, QString::fromLatin1(column.heading));
        grid.setColKind(c, column.kind);
        grid.setColFormat(c, column.format);
        grid.setColEditable(c, c == editableColumn);
        ++c;
    }
}

void showRefusal(prjGrendal::Grendal& grid, const DeductionRefusal& refusal, int column)
{
    ui::MsgBox(refusal.message, ui::OKOnly | ui::Critical);
    grid.setCurrentColumn(column);
    grid.setCurrentRow(refusal.row);
    grid.setFocus(Qt::OtherFocusReason);
}

}  // namespace payroll

frmSalaryDeductionMD::frmSalaryDeductionMD(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QGridLayout;
    heading->addWidget(namedLabel(this, QStringLiteral("Label1_0"), QStringLiteral("Admission #:")), 0, 0);
    heading->addWidget(m_lblIDNum = namedLabel(this, QStringLiteral("lblIDNum")), 0, 1);
    heading->addWidget(namedLabel(this, QStringLiteral("Label1_1"), QStringLiteral("Patient Name:")), 1, 0);
    heading->addWidget(m_lblPxName = namedLabel(this, QStringLiteral("lblPxName")), 1, 1);
    heading->setColumnStretch(1, 1);
    m_lblPxName->setMinimumWidth(360);
    layout->addLayout(heading);

    m_grid = new prjGrendal::Grendal(this);
    m_grid->setObjectName(QStringLiteral("grdProf"));
    m_grid->setMinimumSize(480, 160);
    layout->addWidget(m_grid);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, QStringLiteral("Label1_2"), QStringLiteral("TOTAL:")));
    bottom->addWidget(m_lblTotal = namedLabel(this, QStringLiteral("lblTotalDeduction")));
    m_lblTotal->setMinimumWidth(120);
    bottom->addStretch();
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::setCausesValidation(cancel, false);
    bottom->addWidget(save);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    // The grid's cell editor owns Enter and Escape.
    applySetup(this, QStringLiteral("frmSalaryDeductionMD"), ui::FormSetup::plain(ui::FormSetup().flags));
    setWindowTitle(QStringLiteral("Salary Deduction (Professional Fee)"));

    on(m_grid, &prjGrendal::Grendal::EditCommitted, [this](int row, int col) {
        if (col == kDeduction)
            m_grid->setCellText(row, col, m_grid->EntryText());
    });
    onClick(save, [this] { cmdSave_Click(); });
    onClick(cancel, [this] { close(); });
}

void frmSalaryDeductionMD::Form_Load()
{
    m_lblIDNum->setText(m_idNum);
    InitGrid();
    LoadList();
}

void frmSalaryDeductionMD::Form_FirstActivate()
{
    m_grid->setFocus(Qt::OtherFocusReason);
}

void frmSalaryDeductionMD::InitGrid()
{
    payroll::layOutGrid(
        *m_grid, {{"", 0}, {"Doctor ID", 1500}, {"Doctor Name", 2500}, {"Balance", 1500, 2}, {"Deduction", 1500, 2, 2}},
        5, kDeduction);
}

void frmSalaryDeductionMD::LoadList()
{
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rs = payroll::DoctorsOf(connection, m_idNum, ModORVA::CurrentEmployeeCode());
    if (rs.Eof()) {
        m_grid->setCurrentColumn(1);
        m_grid->setCurrentRow(1);
        m_grid->ClearCells();
        InitGrid();
        return;
    }
    QList<QStringList> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Fields(QStringLiteral("ItemID")).toString(),
                            rs.Fields(QStringLiteral("DoctorName")).toString(),
                            rs.Fields(QStringLiteral("MD")).toString()};
    rs.Close();
    m_grid->setRowCount(int(rows.size()) + 2);
    for (int k = 0; k < rows.size(); ++k) {
        for (int c = 0; c < 3; ++c)
            m_grid->setCellText(k + 1, c + 1, rows[k][c]);
        m_grid->setCellText(k + 1, kDeduction, QStringLiteral("0"));
    }
    m_grid->setCurrentColumn(kDeduction);
    m_grid->setCurrentRow(int(rows.size()) + 1);
}

namespace {

QList<payroll::DoctorDeduction> deductionsOf(const prjGrendal::Grendal& grid)
{
    QList<payroll::DoctorDeduction> rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows << payroll::DoctorDeduction{r, grid.CellText(r, 1), grid.CellText(r, kDeduction)};
    return rows;
}

}  // namespace

std::optional<db::Currency> frmSalaryDeductionMD::GetTotalDeduction()
{
    const auto total = payroll::totalDeduction(deductionsOf(*m_grid));
    if (const auto* refusal = std::get_if<payroll::DeductionRefusal>(&total)) {
        m_lblTotal->clear();
        payroll::showRefusal(*m_grid, *refusal, kDeduction);
        return std::nullopt;
    }
    m_lblTotal->setText(db::numberText(std::get<db::Currency>(total)));
    return std::get<db::Currency>(total);
}

void frmSalaryDeductionMD::cmdSave_Click()
{
    const std::optional<db::Currency> total = GetTotalDeduction();
    if (!total)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    const QList<payroll::DoctorDeduction> rows = deductionsOf(*m_grid);
    QStringList doctors;
    if (!save(connection, [&] {
            doctors =
                payroll::RecordDoctorDeductions(connection, m_lblIDNum->text(), ModORVA::CurrentEmployeeCode(), rows);
        }))
        return;
    // The payroll list that opened the dialog shows the total in the account's cell, and
    // withdraws what was recorded here when it is closed without being saved.
    if (QWidget* list = orva::loadedWindow(QStringLiteral("frmSalaryDeduction"))) {
        list->setProperty("DoctorsMD", QStringList{m_lblIDNum->text().trimmed()} + doctors);
        list->setProperty("DeductionMD", total->toDouble());
    }
    close();
}
