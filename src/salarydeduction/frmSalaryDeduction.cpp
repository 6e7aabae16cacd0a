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
#include "platform/components/prjgrendal.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/reportframe.h"
#include "salarydeduction/frmSalaryDeductionMD.h"
#include "salarydeduction/payrolldeduction.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"

namespace {

constexpr int kAdmission = 1, kPatient = 3, kHBDeduction = 6, kMDDeduction = 8;

}  // namespace

frmSalaryDeduction::frmSalaryDeduction(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Salary Deduction"));
    // The openers' names for the heading and its shadow.
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setObjectName(QStringLiteral("label2_0"));
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setObjectName(QStringLiteral("label2_1"));

    QGridLayout* options = section(this, layout, QStringLiteral("Frame1"), QString());
    options->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral("Report Period")), 0, 0);
    options->addWidget(m_period = datePicker(this, QStringLiteral("dtpPeriod_0")), 0, 1);
    const Picker businessClass = picker(this, options, 1, QStringLiteral("Classification"), QStringLiteral("txtClass"),
                                        QStringLiteral("cmdFind"));
    m_class = businessClass.code;
    m_className = businessClass.name;
    options->addWidget(label(this, QStringLiteral("Label1_2"), QStringLiteral("Payroll Date")), 2, 0);
    m_payrollDate = new QComboBox(this);
    m_payrollDate->setObjectName(QStringLiteral("cboPayrollDate"));
    m_payrollDate->addItems({QStringLiteral("15th"), QStringLiteral("30th")});
    options->addWidget(m_payrollDate, 2, 1);
    options->setColumnStretch(3, 1);

    QGridLayout* list = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("List of Employees"));
    m_grid = new prjGrendal::Grendal(this);
    m_grid->setObjectName(QStringLiteral("grdList"));
    m_grid->setMinimumSize(900, 260);
    list->addWidget(m_grid, 0, 0);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->hide();
    list->addWidget(m_progress, 1, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[] = {"&Generate", "&Cancel", "&Save"};
    QPushButton* commands[3];
    for (int i = 0; i < 3; ++i) {
        commands[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        commands[i]->setObjectName(ui::indexedName(QStringLiteral("cmdOptions"), i));
        commands[i]->setFlat(true);
    }
    ui::setCausesValidation(commands[1], false);
    for (int i : {0, 2, 1})
        buttons->addWidget(commands[i]);
    layout->addLayout(buttons);

    ui::FormSetup setup;
    setup.escapeCloses = false;
    applySetup(this, QStringLiteral("frmSalaryDeduction"), setup);

    // The look-up runs on a blank code as well; the find button looks up the code typed.
    CodeLookupField::Options lookUp;
    lookUp.blankClearsName = false;
    lookUp.forcedListsAll = false;
    lookUp.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, m_class, m_className, businessClass.find, payroll::businessClass, lookUp);

    on(m_grid, &prjGrendal::Grendal::EditCommitted, [this](int row, int col) {
        if (col == kHBDeduction)
            m_grid->setCellText(row, col, m_grid->EntryText());
    });
    on(m_grid, &prjGrendal::Grendal::CellAction, [this] {
        if (m_grid->CurrentColumn() == kMDDeduction)
            openDoctors();
    });
    onClick(commands[0], [this] { generate(); });
    onClick(commands[1], [this] { close(); });
    onClick(commands[2], [this] {
        if (SaveData()) {
            ui::MsgBox(QStringLiteral("Data sucessfully save!"), ui::OKOnly | ui::Information);
            close();
        }
    });

    const QDate serverDay = db::readDate(ModORVA::gCurDate);
    const QDate today = serverDay.isValid() ? serverDay : QDate::currentDate();
    m_period->setMaximumDate(today);
    m_period->setDate(today);
    SetupGrid();
}

void frmSalaryDeduction::Form_FirstActivate()
{
    m_period->setFocus(Qt::OtherFocusReason);
}

void frmSalaryDeduction::setDeductionMD(double total)
{
    m_deductionMD = total;
    m_handedBack = true;
}

void frmSalaryDeduction::setDoctorsMD(const QStringList& admissionAndDoctors)
{
    if (admissionAndDoctors.isEmpty())
        return;
    QStringList& doctors = m_recordedMD[admissionAndDoctors.first()];
    for (const QString& doctor : admissionAndDoctors.mid(1))
        if (!doctors.contains(doctor))
            doctors << doctor;
}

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
    m_grid->setRowCount(count + 2);
    m_progress->setRange(0, count);
    m_progress->setValue(0);
    m_progress->show();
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
    m_recordedMD.clear();
    return true;
}
