/*
 * Collects the options of the receivable agings and turns them into one report request. The
 * constructor binds the form's widgets to members and connects the handlers, Form_Load fills the
 * dates and titles, and each activation applies the presets of the report type again. Printing
 * checks the period, copies the widgets and the global hospital and user data into an AgingValues,
 * and has agingReport build the request before the remarks are stored and the report runs. The
 * opener must set the report type before loading, since the titles and presets are read from it.
 */
#include "receivables/frmAging.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmAging.h"

using namespace receivables;

frmAging::frmAging(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmAging)
{
    // Only the text boxes and buttons take Enter as Tab; the account and class keep their look-ups.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    // The form's widgets exist only after this call, so the search and the pointer assignments
    // below must follow it.
    setUpForm(this, *m_ui, QStringLiteral("frmAging"), setup);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            ui::installEnterAsTab(w);

    m_start = m_ui->dtpPeriod_0;
    m_end = m_ui->dtpPeriod_1;
    m_newFormat = m_ui->chkNewFormat;
    m_withAddress = m_ui->chkWAdd;
    m_withCutoff = m_ui->chkWithCutoff;
    m_withPF = m_ui->chkWithPF;
    m_scope[0] = m_ui->optOption_0;
    m_scope[1] = m_ui->optOption_1;
    m_scope[2] = m_ui->optOption_2;
    // The braces fill the pickers by position, so this order must match the member order of
    // ScopePickers.
    m_pickers = {m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                 m_ui->txtClass_0,   m_ui->txtClass_1,   m_ui->cmdClass};
    frame::scopeFields(this, m_pickers, m_ui->optOption_2);
    m_balanceLabel = m_ui->lblBalance;
    m_balance = m_ui->txtBalance;
    m_payment = m_ui->optPayment;
    m_none = m_ui->optNone;
    m_transaction = m_ui->optTrans;
    m_remarksFrame = m_ui->fraRemarks;
    m_remarks = m_ui->txtRemarks;

    for (int i = 0; i < 3; ++i)
        onClick(m_scope[i], [this, i] { optOption_Click(i); });
    onValidate(m_balance, [this] { return txtBalance_Validate(); });
    ui::selectAllOnFocus(m_balance);
    // The signal also fires when code changes the date, so Form_Load's setDate can already load
    // the remarks.
    on(m_end, &QDateEdit::dateChanged, [this] { endDateChanged(); });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmAging::~frmAging() = default;

void frmAging::Form_Load()
{
    // The clock is read once, so both dates agree even when the form loads around midnight.
    const QDate today = QDate::currentDate();
    m_start->setDate(today);
    m_end->setDate(today);
    m_ui->lblTitle->setText(m_reportType);
    m_ui->lblSTitle->setText(m_reportType);
}

void frmAging::Form_FirstActivate()
{
    activated();
}

void frmAging::Form_Reactivate()
{
    activated();
}

// Runs at the first activation and at each later one, so returning to the window restores the
// presets: for the employees' aging a class changed by the user goes back to E and the PF box is
// ticked again. Other report types keep their widgets as they are.
void frmAging::activated()
{
    const QString type = m_reportType.toUpper();
    if (type == QLatin1String("SUMMARY OF PATIENTS WITH DIAGNOSIS")) {
        m_scope[0]->setEnabled(false);
        m_scope[1]->setEnabled(false);
        m_withPF->hide();
        m_withCutoff->hide();
        m_scope[2]->setChecked(true);
        // setChecked does not emit clicked, so the handler that opens the class pickers has to be
        // called by hand.
        optOption_Click(2);
        m_balanceLabel->show();
        m_balance->show();
        m_start->setFocus(Qt::OtherFocusReason);
    } else if (type == QLatin1String("AGING - EMPLOYEES")) {
        m_scope[0]->setEnabled(false);
        m_scope[2]->setChecked(true);
        optOption_Click(2);
        m_pickers.businessClass->setText(QStringLiteral("E"));
        m_withPF->setChecked(true);
    }
}

void frmAging::optOption_Click(int index)
{
    frame::chooseScope(index, m_pickers);
}

bool frmAging::txtBalance_Validate()
{
    if (const std::optional<double> amount = wholeAmount(m_balance->text())) {
        // The amount is rounded to two decimals before it is formatted: 1250.5 is handed on as
        // 1250.50. print() reads the box back, so the rounded figure is the one reported.
        m_balance->setText(ModORVA::FormatAmount(QString::number(*amount, 'f', 2), 0));
        return true;
    }
    ui::MsgBox(QStringLiteral("Invalid number!"), ui::OKOnly | ui::Critical);
    m_balance->setText(QStringLiteral("0.00"));
    return false;
}

void frmAging::endDateChanged()
{
    // isHidden tells whether the frame itself was hidden, not whether the window is on screen yet,
    // so remarks can load before the form is shown.
    if (m_remarksFrame->isHidden())
        return;
    // A day without remarks shows none, so that printing never stores one day's text under another.
    db::Connection connection = ModORVA::LoginConnection();
    m_remarks->setText(summaryRemarks(connection, m_end->date()));
}

void frmAging::print()
{
    // With the start date hidden there is no period to check, though its value is still passed on
    // below.
    if (!m_start->isHidden() && periodRefused(m_start->date(), m_end->date(), QDate::currentDate())) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."), ui::OKOnly);
        return;
    }
    AgingValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.start = m_start->date();
    v.end = m_end->date();
    v.newFormat = m_newFormat->isChecked();
    v.withAddress = m_withAddress->isChecked();
    v.withCutoff = m_withCutoff->isChecked();
    v.withPF = m_withPF->isChecked();
    v.scope = m_scope[1]->isChecked() ? Scope::Company : m_scope[2]->isChecked() ? Scope::Class : Scope::All;
    v.account = m_pickers.account->text().trimmed();
    v.classCode = m_pickers.businessClass->text().trimmed();
    v.className = m_pickers.className->text().trimmed();
    // An amount that cannot be read counts as 0 here and does not stop the print.
    v.balance = wholeAmount(m_balance->text()).value_or(0);
    v.cutOff = m_payment->isChecked()       ? CutOffType::Payment
               : m_transaction->isChecked() ? CutOffType::Transaction
                                            : CutOffType::None;
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    if (ModORVA::gCurrentUser) {
        v.userCode = ModORVA::gCurrentUser->employeecode();
        v.userName = ModORVA::gCurrentUser->employeename();
    }
    // A report type no opener sends prints nothing rather than a report left from before.
    const std::optional<report::Request> request = agingReport(v);
    if (!request)
        return;
    // The remarks are stored under the end date, and only once a request exists, so a report type
    // without a report writes nothing. A failed save ends the print, so the report does not run
    // without its remarks stored.
    if (v.reportType.toUpper() == QLatin1String("SUMMARY OF ACCOUNTS") && !m_remarks->text().isEmpty()) {
        db::Connection connection = ModORVA::LoginConnection();
        if (!save(connection, [&] { storeSummaryRemarks(connection, v.end, m_remarks->text()); }))
            return;
    }
    reportkit::runFromDialog(this, *request, true);
}
