/*
 * Lists employees' unpaid accounts for a period and a classification, takes a hospital-bill
 * deduction for each, and posts them. The button that fills the list runs generate, which calls
 * LoadList; SaveData turns the grid rows into checked lines through the payroll functions and
 * posts them. Doctors' deductions take another path: openDoctors opens frmSalaryDeductionMD, which
 * records them in the database at once and reports back through the DoctorsMD and DeductionMD
 * properties. m_recordedMD holds what was recorded that way and not yet posted: a new listing or a
 * close withdraws it, and a successful save empties it first.
 */
#include "salarydeduction/frmSalaryDeduction.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

#include "common/codelookupfield.h"
#include "common/programdate.h"
#include "platform/components/prjgrendal.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "salarydeduction/frmSalaryDeductionMD.h"
#include "salarydeduction/payrolldeduction.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "ui_frmSalaryDeduction.h"

namespace {

// Grid columns, counted from the row-number column 0. They must agree with the column order in
// SetupGrid and with the field order in LoadList.
constexpr int kAdmission = 1, kPatient = 3, kHBDeduction = 6, kMDDeduction = 8;

}  // namespace

frmSalaryDeduction::frmSalaryDeduction(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmSalaryDeduction)
{
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, QStringLiteral("frmSalaryDeduction"), setup);
    m_period = m_ui->dtpPeriod_0;
    m_class = m_ui->txtClass_0;
    m_className = m_ui->txtClass_1;
    m_payrollDate = m_ui->cboPayrollDate;
    m_grid = m_ui->grdList;
    m_progress = m_ui->pbProgress;

    // The look-up runs on a blank code as well; the find button looks up the code typed.
    CodeLookupField::Options lookUp;
    lookUp.blankClearsName = false;
    lookUp.forcedListsAll = false;
    lookUp.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, m_class, m_className, m_ui->cmdFind, payroll::businessClass, lookUp);

    // The text goes into the cell exactly as typed; whether it is an amount is decided later, in
    // SaveData.
    on(m_grid, &prjGrendal::Grendal::EditCommitted, [this](int row, int col) {
        if (col == kHBDeduction)
            m_grid->setCellText(row, col, m_grid->EntryText());
    });
    on(m_grid, &prjGrendal::Grendal::CellAction, [this] {
        if (m_grid->CurrentColumn() == kMDDeduction)
            openDoctors();
    });
    onClick(m_ui->cmdOptions_0, [this] { generate(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
    // By the time close runs here, SaveData has emptied m_recordedMD, so closeEvent does not
    // withdraw the doctors' deductions just posted.
    onClick(m_ui->cmdOptions_2, [this] {
        if (SaveData()) {
            ui::MsgBox(QStringLiteral("Data sucessfully save!"), ui::OKOnly | ui::Information);
            close();
        }
    });

    ui::startAtProgramDate({m_period});
    SetupGrid();
}

frmSalaryDeduction::~frmSalaryDeduction() = default;

void frmSalaryDeduction::Form_FirstActivate()
{
    m_period->setFocus(Qt::OtherFocusReason);
}

// The flag, not the amount, tells openDoctors that the dialog saved, so a handed-back total of
// zero still reaches the cell.
void frmSalaryDeduction::setDeductionMD(double total)
{
    m_deductionMD = total;
    m_handedBack = true;
}

// The first item is the admission, the rest are its doctors. Repeated saves for one admission are
// merged: A1 with D1 and D2, then A1 with D2 and D3, leaves D1, D2 and D3 under A1.
void frmSalaryDeduction::setDoctorsMD(const QStringList& admissionAndDoctors)
{
    if (admissionAndDoctors.isEmpty())
        return;
    QStringList& doctors = m_recordedMD[admissionAndDoctors.first()];
    for (const QString& doctor : admissionAndDoctors.mid(1))
        if (!doctors.contains(doctor))
            doctors << doctor;
}

// Sets the recorded deductions back to zero in the database. The map is emptied only when that
// succeeds, so after a failure the next listing or close tries again.
void frmSalaryDeduction::withdrawDoctors()
{
    if (m_recordedMD.isEmpty())
        return;
    db::Connection connection = ModORVA::LoginConnection();
    ui::SaveFailure failure;
    failure.hourglass = true;
    if (save(
            connection,
            [&] { payroll::WithdrawDoctorDeductions(connection, m_recordedMD, ModORVA::CurrentEmployeeCode()); },
            failure))
        m_recordedMD.clear();
}

void frmSalaryDeduction::closeEvent(QCloseEvent* event)
{
    withdrawDoctors();
    QWidget::closeEvent(event);
}

void frmSalaryDeduction::SetupGrid()
{
    // The doctors'-fee deduction comes from the doctors' dialog only: Save does not post it.
    payroll::layOutGrid(*m_grid,
                        {{"", 275},
                         {"Adm #", 1000},
                         {"Hosp #", 1000},
                         {"Patient Name", 3000},
                         {"Employee Name", 3000},
                         {"HB", 1200, 2},
                         {"HB Deduction", 1200, 2, 2},
                         {"MD", 1200, 2},
                         {"MD Deduction", 1200, 2}},
                        11, kHBDeduction);
    for (int r = 1; r < m_grid->RowCount(); ++r)
        m_grid->setCellText(r, 0, QString::number(r));
}

// Fixes the period as text for LoadList, which reads m_periodText and not the date box. The
// withdrawal must come before the listing, and SetupGrid puts headings and row numbers back after
// the clear.
void frmSalaryDeduction::generate()
{
    ui::HourGlass hourglass;
    // The new listing shows no doctors' deduction, so none stays recorded.
    withdrawDoctors();
    m_periodText = m_period->date().toString(QLatin1String(db::kDateForm));
    m_grid->ClearCells();
    SetupGrid();
    LoadList();
}

void frmSalaryDeduction::LoadList()
{
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rs = payroll::ListUnpaidAccounts(connection, m_periodText, m_class->text(),
                                                   ModORVA::CurrentEmployeeCode());
    if (rs.Eof()) {
        m_grid->setCurrentColumn(1);
        m_grid->setCurrentRow(1);
        m_grid->ClearCells();
        SetupGrid();
        return;
    }
    const int count = rs.RecordCount();
    // One row for the headings and one blank row after the last account: 3 accounts give 5 rows,
    // filled from 1 to 3, and the current cell ends on row 4. The blank row does no harm on
    // saving, since a row without an admission yields no line.
    m_grid->setRowCount(count + 2);
    m_progress->setRange(0, count);
    m_progress->setValue(0);
    m_progress->show();
    // Entry c - 1 belongs to column c. A null entry marks a column with no database field, the two
    // deductions, which start at 0.
    static const char* const fields[] = {"IDNum", "HospNum", "PxName", "Employee", "HB", nullptr, "MD", nullptr};
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        m_progress->setValue(row);
        for (int c = 1; c <= 8; ++c)
            m_grid->setCellText(
                row, c, fields[c - 1] ? rs.Fields(QString::fromLatin1(fields[c - 1])).toString() : QStringLiteral("0"));
    }
    rs.Close();
    m_grid->setCurrentColumn(kHBDeduction);
    m_grid->setCurrentRow(row + 1);
    m_progress->hide();
}

// The flag is lowered before the dialog opens and read once openWindow returns, so a dialog closed
// without saving leaves the old cell as it was. The row is kept from the start, so the total lands
// on the account the dialog was opened for.
void frmSalaryDeduction::openDoctors()
{
    const int row = m_grid->CurrentRow();
    orva::OpenRequest request;
    request.window = QStringLiteral("frmSalaryDeductionMD");
    request.inputs = {{QStringLiteral("IDNum"), m_grid->CellText(row, kAdmission)}};
    request.settings = {orva::setting::caption(QStringLiteral("lblPxName"), m_grid->CellText(row, kPatient))};
    request.opener = this;
    m_handedBack = false;
    orva::openWindow(request);
    if (!m_handedBack)
        return;
    const QString total = db::numberText(m_deductionMD);
    m_grid->setEntryText(total);
    m_grid->setCellText(row, kMDDeduction, total);
}

bool frmSalaryDeduction::SaveData()
{
    QList<payroll::ListedDeduction> rows;
    // Row 0 holds the headings. Each row keeps its grid number, which lets a refusal or a failed
    // posting name the row the clerk sees.
    for (int r = 1; r < m_grid->RowCount(); ++r)
        rows << payroll::ListedDeduction{r, m_grid->CellText(r, kAdmission), m_grid->CellText(r, kHBDeduction)};
    const auto lines = payroll::deductionLines(rows);
    if (const auto* refusal = std::get_if<payroll::DeductionRefusal>(&lines)) {
        payroll::showRefusal(*m_grid, *refusal, kHBDeduction);
        return false;
    }
    db::Connection connection = ModORVA::LoginConnection();
    ui::SaveFailure failure;
    failure.hourglass = true;
    if (!save(
            connection,
            [&] {
                payroll::SavePayrollDeductions(connection, std::get<QList<payroll::DeductionLine>>(lines),
                                               ModORVA::CurrentEmployeeCode());
            },
            failure))
        return false;
    // These deductions are now posted together with the hospital-bill lines; left in the map, they
    // would be set back to zero when the window closes.
    m_recordedMD.clear();
    return true;
}
