#include "receivables/frmOpenItemsReport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmOpenItemsReport::frmOpenItemsReport(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Open Items"));
    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    options->addWidget(m_all = option(this, QStringLiteral("optOption_0"), QStringLiteral("All")), 0, 1);
    options->addWidget(m_specific = option(this, QStringLiteral("optOption_1"), QStringLiteral("Specific"), true), 0,
                       2);
    m_all->setEnabled(false);
    const Picker account = picker(this, options, 1, QStringLiteral("Account"), QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdFind"));
    m_account = account.code;
    m_find = account.find;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 2, 0);
    const Picker signatory = picker(this, options, 2, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    m_signatory = signatory.name;
    options->addWidget(label(this, QStringLiteral("Label1_0"), QStringLiteral("Interest Rate: ")), 3, 0);
    options->addWidget(m_rate = box(this, QStringLiteral("txtRate")), 3, 1);
    options->addWidget(label(this, QStringLiteral("Label1_1"), QStringLiteral("%")), 3, 2);
    options->addWidget(label(this, QStringLiteral("Label1_3"), QStringLiteral("Attorney's Fee:")), 4, 0);
    options->addWidget(m_attyFee = box(this, QStringLiteral("txtAttyFee")), 4, 1);
    options->addWidget(label(this, QStringLiteral("Label1_4"), QStringLiteral("%")), 4, 2);
    m_rate->setText(QStringLiteral("0"));
    m_attyFee->setText(QStringLiteral("0"));
    options->addWidget(m_exclude = check(this, QStringLiteral("chkExclude"), QStringLiteral("Exclude Zero (0)")), 5, 1,
                       1, 2);
    m_exclude->hide();
    layout->addWidget(label(this, QStringLiteral("Label3"),
                            QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit")));
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));

    // Enter as Tab only in the boxes and buttons; Escape closes from anywhere.
    ui::FormSetup setup;
    setup.enterAsTab = false;
    applySetup(this, QStringLiteral("frmOpenItemsReport"), setup);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
            ui::installEnterAsTab(w);

    new statement::AccountField(this, account.code, account.name, account.find,
                                [] { return statement::AccountKind::Company; });
    m_certifier = new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    onClick(m_all, [this] {
        m_account->setEnabled(false);
        m_find->setEnabled(false);
    });
    onClick(m_specific, [this] {
        m_account->setEnabled(true);
        m_find->setEnabled(true);
        m_account->setFocus(Qt::OtherFocusReason);
    });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

void frmOpenItemsReport::Form_Load()
{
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
    m_account->setEnabled(false);
    m_find->setEnabled(false);
    m_exclude->show();
}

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
        v.rate = *percentFraction(m_rate->text());
        v.attorneysFee = *percentFraction(m_attyFee->text());
        v.signatoryName = m_signatory->text();
        v.signatoryTitle = m_certifier->title();
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        v.company = accountInfo(connection, v.account);
    }
    frame::launch(this, openItemsReport(v), balances);
}
