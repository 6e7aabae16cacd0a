/*
 * Serves two reports from one dialog: the open items of a payer account with its percents and
 * signatory, or the balances of a patient's confinements. The same test of the report type decides
 * in Form_Load which widgets show and in print() which values are read, so the two must stay in
 * step. The patient comes from properties set by the opener, not from widgets. For the open items
 * both percents are checked before the database is asked for the company.
 */
#include "receivables/frmOpenItemsReport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/reportkit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmOpenItemsReport.h"

using namespace receivables;

frmOpenItemsReport::frmOpenItemsReport(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmOpenItemsReport)
{
    // Enter as Tab only in the boxes and buttons; Escape closes from anywhere.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    setUpForm(this, *m_ui, QStringLiteral("frmOpenItemsReport"), setup);
    // The check box and the radio buttons are not in this list, so Enter is not turned into Tab on
    // them here.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
            ui::installEnterAsTab(w);
    m_all = m_ui->optOption_0;
    m_specific = m_ui->optOption_1;
    m_account = m_ui->txtAccount_0;
    m_find = m_ui->cmdFind;
    m_signatory = m_ui->txtCollector_1;
    m_rate = m_ui->txtRate;
    m_attyFee = m_ui->txtAttyFee;
    m_exclude = m_ui->chkExclude;

    new statement::AccountField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    m_certifier = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    onClick(m_all, [this] {
        m_account->setEnabled(false);
        m_find->setEnabled(false);
    });
    onClick(m_specific, [this] {
        m_account->setEnabled(true);
        m_find->setEnabled(true);
        m_account->setFocus(Qt::OtherFocusReason);
    });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmOpenItemsReport::~frmOpenItemsReport() = default;

void frmOpenItemsReport::Form_Load()
{
    // The open items keep the form as designed; everything below reshapes it for the balances.
    if (!isConfinementBalances(m_reportType))
        return;
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
    findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
    for (const char* name : {"Label1_0", "Label1_1", "Label1_3", "Label1_4"})
        findChild<QWidget*>(QString::fromLatin1(name))->hide();
    m_rate->hide();
    m_attyFee->hide();
    m_all->setEnabled(true);
    m_all->setChecked(true);
    // setChecked above does not emit clicked, so the account box and its button are disabled here
    // as the click handler would do.
    m_account->setEnabled(false);
    m_find->setEnabled(false);
    m_exclude->show();
}

// A disabled widget cannot take the focus, so when Form_Load has closed the account box the
// exclude box gets it. The casts give both branches one type, as the two pointer types do not
// convert to each other.
void frmOpenItemsReport::Form_FirstActivate()
{
    (m_account->isEnabled() ? static_cast<QWidget*>(m_account) : static_cast<QWidget*>(m_exclude))
        ->setFocus(Qt::OtherFocusReason);
}

void frmOpenItemsReport::print()
{
    OpenItemsValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    // Every account is every account, whatever code was left in the disabled box.
    v.account = m_all->isChecked() ? QString() : m_account->text().trimmed();
    v.hospitalAddress = ModORVA::gAddress1;
    const bool balances = isConfinementBalances(m_reportType);
    // Each branch fills only its own report's values: the balances leave the percents, signatory
    // and company unset, the open items leave the patient unset.
    if (balances) {
        v.hospNum = m_admission.hospNum;
        v.patientName = m_patientName;
        v.patientAddress = m_patientAddress;
        v.excludeZero = m_exclude->isChecked();
    } else {
        // Percents are read whole, their grouping included; a text that is no amount is refused.
        for (QLineEdit* box : {m_rate, m_attyFee})
            if (!percentFraction(box->text())) {
                ui::MsgBox(QStringLiteral("Invalid number!"), ui::OKOnly | ui::Critical);
                box->setFocus(Qt::OtherFocusReason);
                return;
            }
        // Both texts were tested in the loop above, which returns on an unreadable one, so these
        // dereferences depend on the loop staying ahead of them.
        v.rate = *percentFraction(m_rate->text());
        v.attorneysFee = *percentFraction(m_attyFee->text());
        v.signatoryName = m_signatory->text();
        v.signatoryTitle = m_certifier->title();
        // It lives to the end of this branch, so it spans the connection and the account look-up
        // but not the report itself.
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        // With all accounts chosen, the code passed here is empty.
        v.company = accountInfo(connection, v.account);
    }
    reportkit::runFromDialog(this, openItemsReport(v), balances);
}
