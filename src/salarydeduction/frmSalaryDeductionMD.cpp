/*
 * Takes a deduction for each doctor of one admission and records them in a transaction of its own,
 * ahead of the payroll list's posting. IDNum must be set before Form_Load, which lists the doctors
 * under it. Saving first totals the grid, which also checks every amount, then records the same
 * rows, and last hands the doctors and the total to the open frmSalaryDeduction window through its
 * properties. The two payroll grid helpers defined here also serve that window.
 */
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
#include "ui_frmSalaryDeductionMD.h"

namespace {

constexpr int kDeduction = 4;

}  // namespace

namespace payroll {

// Columns are numbered in the order of the list, and their headings fill row 0. Cells below the
// headings are not emptied here, so callers reusing a filled grid call ClearCells first.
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

// The message comes first, so that the focus ends up on the refused cell once it is dismissed. The
// row in the refusal is already a grid row and needs no shifting, as callers number their rows
// from 1.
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
    , m_ui(new Ui::frmSalaryDeductionMD)
{
    // The grid's cell editor owns Enter and Escape.
    setUpForm(this, *m_ui, QStringLiteral("frmSalaryDeductionMD"), ui::FormSetup::plain(ui::FormSetup().flags));
    m_lblIDNum = m_ui->lblIDNum;
    m_lblPxName = m_ui->lblPxName;
    m_lblTotal = m_ui->lblTotalDeduction;
    m_grid = m_ui->grdProf;

    // The typed text is kept unparsed; GetTotalDeduction judges it when the clerk saves.
    on(m_grid, &prjGrendal::Grendal::EditCommitted, [this](int row, int col) {
        if (col == kDeduction)
            m_grid->setCellText(row, col, m_grid->EntryText());
    });
    onClick(m_ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmSalaryDeductionMD::~frmSalaryDeductionMD() = default;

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
    // With no doctor to list, the grid goes back to its blank five rows and the current cell to
    // the first one below the headings.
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
    // Headings plus one blank row at the end: 2 doctors give 4 rows, with the current cell left on
    // row 3. Collecting the rows first gives the count without asking the recordset for it.
    m_grid->setRowCount(int(rows.size()) + 2);
    for (int k = 0; k < rows.size(); ++k) {
        for (int c = 0; c < 3; ++c)
            m_grid->setCellText(k + 1, c + 1, rows[k][c]);
        // Every doctor starts at 0, so one the clerk leaves alone adds nothing to the total.
        m_grid->setCellText(k + 1, kDeduction, QStringLiteral("0"));
    }
    m_grid->setCurrentColumn(kDeduction);
    m_grid->setCurrentRow(int(rows.size()) + 1);
}

namespace {

// Reads every row below the headings, the blank last one too: its empty amount counts as zero, and
// it is passed over in recording because it names no doctor.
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
        // An earlier total is wiped, so that it does not stand beside a column that no longer adds
        // up to it.
        m_lblTotal->clear();
        payroll::showRefusal(*m_grid, *refusal, kDeduction);
        return std::nullopt;
    }
    m_lblTotal->setText(db::numberText(std::get<db::Currency>(total)));
    return std::get<db::Currency>(total);
}

void frmSalaryDeductionMD::cmdSave_Click()
{
    // Doubles as the check: without a total, the refused row has already been shown and nothing is
    // recorded.
    const std::optional<db::Currency> total = GetTotalDeduction();
    if (!total)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    const QList<payroll::DoctorDeduction> rows = deductionsOf(*m_grid);
    // Declared outside the save so that the list of recorded doctors outlives it and can be handed
    // on below.
    QStringList doctors;
    if (!save(connection, [&] {
            doctors =
                payroll::RecordDoctorDeductions(connection, m_lblIDNum->text(), ModORVA::CurrentEmployeeCode(), rows);
        }))
        return;
    // The payroll list that opened the dialog shows the total in the account's cell, and
    // withdraws what was recorded here when it is closed without being saved.
    if (QWidget* list = orva::loadedWindow(QStringLiteral("frmSalaryDeduction"))) {
        // The admission goes first because setDoctorsMD uses the first item as its key. It is
        // trimmed just as RecordDoctorDeductions trims it, so a later withdrawal addresses the
        // same records.
        list->setProperty("DoctorsMD", QStringList{m_lblIDNum->text().trimmed()} + doctors);
        // Writing this property also raises the list's flag that a total came back; without it the
        // account's cell would stay unchanged.
        list->setProperty("DeductionMD", total->toDouble());
    }
    close();
}
