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
#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/reportframe.h"
#include "salarydeduction/payrolldeduction.h"
#include "startup/globals.h"
#include "startup/modorva.h"

EmployeesReportDialog::EmployeesReportDialog(QWidget* parent, bool payments)
    : QWidget(parent)
    , m_payments(payments)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, payments ? QStringLiteral("Employees' Payments")
                                                : QStringLiteral("Accounts Receivable Report"));
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    options->addWidget(m_all = option(this, QStringLiteral("optOptions_0"), QStringLiteral("All Employees")), 0, 0, 1,
                       4);
    options->addWidget(
        m_specific = option(this, QStringLiteral("optOptions_1"), QStringLiteral("Specific Classification"), true), 1,
        0, 1, 4);
    const Picker businessClass = picker(this, options, 2, QString(), QStringLiteral("txtClass"),
                                        QStringLiteral("cmdFind"));
    m_class = businessClass.code;
    m_className = businessClass.name;
    m_find = businessClass.find;
    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QString());
    dates->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral("Report Period")), 0, 0);
    dates->addWidget(m_dates[0] = datePicker(this, QStringLiteral("dtpPeriod_0")), 0, 1);
    if (payments) {
        dates->addWidget(label(this, QStringLiteral("Label1_1"), QStringLiteral("to")), 0, 2);
        dates->addWidget(m_dates[1] = datePicker(this, QStringLiteral("dtpPeriod_1")), 0, 3);
    }
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("cmdOptions"));

    applySetup(this, payments ? QStringLiteral("frmEmployeesPayments") : QStringLiteral("frmAccountsReceivable"));

    // A blank code passes, so that "All Employees" can be chosen from an empty box; the find
    // button lists every class.
    CodeLookupField::Options lookUp;
    lookUp.notFoundMessage = QStringLiteral("Account Code does not exist...");
    new CodeLookupField(this, m_class, m_className, m_find, payroll::businessClass, lookUp);
    on(m_all, &QRadioButton::toggled, [this](bool all) { chooseSpecific(!all); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void EmployeesReportDialog::Form_FirstActivate()
{
    // No day after the server's today can be chosen.
    const QDate serverDay = db::readDate(ModORVA::gCurDate).isValid() ? db::readDate(ModORVA::gCurDate)
                                                                      : QDate::currentDate();
    for (QDateEdit* picker : m_dates)
        if (picker) {
            picker->setMaximumDate(serverDay);
            picker->setDate(serverDay);
        }
    m_class->setFocus(Qt::OtherFocusReason);
}

void EmployeesReportDialog::chooseSpecific(bool specific)
{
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
    v.end = m_payments ? m_dates[1]->date() : m_dates[0]->date();
    v.classCode = m_class->text();
    v.className = m_className->text();
    v.hospitalAddress = ModORVA::gAddress1;
    const auto& table = m_payments ? salarydeduction::employeesPaymentsTable()
                                   : salarydeduction::employeesReceivablesTable();
    receivables::frame::launch(this, *table.request(QString(), QString(), v), true);
}

frmEmployeesPayments::frmEmployeesPayments(QWidget* parent)
    : EmployeesReportDialog(parent, true)
{ }

frmAccountsReceivable::frmAccountsReceivable(QWidget* parent)
    : EmployeesReportDialog(parent, false)
{
    // The cut-off is never offered: the receivables are prepared with every line.
    auto* cutOff = receivables::frame::check(this, QStringLiteral("chkCutOff"), QStringLiteral("with Cut-Off"));
    cutOff->hide();
    auto* generateButton = new QPushButton(QStringLiteral("Generate Data"), this);
    generateButton->setObjectName(QStringLiteral("cmdGenerate"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->count() - 1, generateButton);
    onClick(generateButton, [this] { generate(); });
}

void frmAccountsReceivable::generate()
{
    const bool cutOff = findChild<QCheckBox*>(QStringLiteral("chkCutOff"))->isChecked();
    db::Connection connection = ModORVA::LoginConnection();
    {
        ui::HourGlass hourglass;
        salarydeduction::GenerateARSummary(connection, reportDate()->date(), ModORVA::CurrentEmployeeCode(), cutOff);
    }
    ui::MsgBox(QStringLiteral("Data has been successfully generated."), ui::OKOnly | ui::Information,
               QStringLiteral("MESSAGE"));
}
