/*
 * Serves two employee report dialogs from one form: payments over a period and receivables at a
 * single date. The flag given to the shared base class decides the titles, the visible controls,
 * the dates used and the report table asked. Both dialogs choose between all employees and one
 * class, and print through the same print(). The receivables dialog adds a generate step, which
 * prepares the data for the chosen date and is separate from printing.
 */
#include "salarydeduction/frmEmployeesReports.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/codelookupfield.h"
#include "common/programdate.h"
#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "salarydeduction/payrolldeduction.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmEmployeesReports.h"

EmployeesReportDialog::EmployeesReportDialog(QWidget* parent, bool payments)
    : QWidget(parent)
    , m_ui(new Ui::frmEmployeesReports)
    , m_payments(payments)
{
    // The form is set up under the name of the dialog being built, although both use the same
    // generated layout.
    setUpForm(this, *m_ui,
              payments ? QStringLiteral("frmEmployeesPayments") : QStringLiteral("frmAccountsReceivable"));
    // One form for both: the payments cover a period, the receivables stand at one date and are
    // prepared first.
    const QString title = payments ? QStringLiteral("Employees' Payments") : QStringLiteral("Accounts Receivable Report");
    m_ui->lblTitle->setText(title);
    m_ui->lblSTitle->setText(title);
    m_ui->Label1_1->setVisible(payments);
    m_ui->dtpPeriod_1->setVisible(payments);
    m_ui->cmdGenerate->setVisible(!payments);
    m_all = m_ui->optOptions_0;
    m_specific = m_ui->optOptions_1;
    m_class = m_ui->txtClass_0;
    m_className = m_ui->txtClass_1;
    m_find = m_ui->cmdFind;
    m_dates[0] = m_ui->dtpPeriod_0;
    // The receivables dialog leaves the second entry unassigned, which is why Form_FirstActivate
    // tests each picker before using it.
    if (payments)
        m_dates[1] = m_ui->dtpPeriod_1;

    // A blank code passes, so that "All Employees" can be chosen from an empty box; the find
    // button lists every class.
    CodeLookupField::Options lookUp;
    lookUp.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, m_class, m_className, m_find, payroll::businessClass, lookUp);
    // A radio button signals both when it is chosen and when it is left, so this one connection
    // opens and closes the class box.
    on(m_all, &QRadioButton::toggled, [this](bool all) { chooseSpecific(!all); });
    onClick(m_ui->cmdOptions_0, [this] { print(); });
    onClick(m_ui->cmdOptions_1, [this] { close(); });
}

EmployeesReportDialog::~EmployeesReportDialog() = default;

void EmployeesReportDialog::Form_FirstActivate()
{
    // No day after the server's today can be chosen.
    const QDate serverDay = ui::programDate();
    for (QDateEdit* picker : m_dates)
        if (picker) {
            picker->setMaximumDate(serverDay);
            picker->setDate(serverDay);
        }
    m_class->setFocus(Qt::OtherFocusReason);
}

void EmployeesReportDialog::chooseSpecific(bool specific)
{
    // The code and name are kept when the box closes, so returning to the single class finds them
    // still there. Enabling comes before the focus, which a disabled box cannot take.
    m_class->setEnabled(specific);
    m_find->setEnabled(specific);
    if (specific)
        m_class->setFocus(Qt::OtherFocusReason);
}

void EmployeesReportDialog::print()
{
    salarydeduction::EmployeesValues v;
    v.specific = m_specific->isChecked();
    v.start = m_dates[0]->date();
    // The receivables have one date, so it serves as both ends: 31 January 2025 gives a start and
    // an end of that same day.
    v.end = m_payments ? m_dates[1]->date() : m_dates[0]->date();
    // Code and name are passed even when all employees are chosen and the box still holds text;
    // v.specific carries the actual choice.
    v.classCode = m_class->text();
    v.className = m_className->text();
    v.hospitalAddress = ModORVA::gAddress1;
    const auto& table = m_payments ? salarydeduction::employeesPaymentsTable()
                                   : salarydeduction::employeesReceivablesTable();
    reportkit::runFromDialog(this, *table.request(QString(), QString(), v), true);
}

frmEmployeesPayments::frmEmployeesPayments(QWidget* parent)
    : EmployeesReportDialog(parent, true)
{ }

frmAccountsReceivable::frmAccountsReceivable(QWidget* parent)
    : EmployeesReportDialog(parent, false)
{
    // The cut-off is never offered: the receivables are prepared with every line.
    onClick(m_ui->cmdGenerate, [this] { generate(); });
}

// Runs only from its own button; print() does not call it, so the user generates for a date before
// printing that date. The employee code of the current user goes along with the date.
void frmAccountsReceivable::generate()
{
    const bool cutOff = m_ui->chkCutOff->isChecked();
    db::Connection connection = ModORVA::LoginConnection();
    {
        // The inner braces end the wait cursor before the message box waits for the user, while
        // the connection stays open outside them.
        ui::HourGlass hourglass;
        salarydeduction::GenerateARSummary(connection, reportDate()->date(), ModORVA::CurrentEmployeeCode(), cutOff);
    }
    ui::MsgBox(QStringLiteral("Data has been successfully generated."), ui::OKOnly | ui::Information,
               QStringLiteral("MESSAGE"));
}
