#include "receivables/frmStatementOfAccounts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/components/nirvel_user.h"
#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "receivables/receivables.h"
#include "receivables/reportframe.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"

using namespace receivables;

frmStatementOfAccounts::frmStatementOfAccounts(QWidget* parent)
    : QWidget(parent)
{
    using namespace receivables::frame;
    QVBoxLayout* layout = column(this, QStringLiteral("Statement of Accounts"));

    QGridLayout* dates = section(this, layout, QStringLiteral("Frame1"), QStringLiteral("Report Date"));
    dates->addWidget(label(this, QStringLiteral("Label3_0"), QStringLiteral("Beginning Date: ")), 0, 0);
    dates->addWidget(m_beginning = datePicker(this, QStringLiteral("dtpBeginningDate")), 0, 1);
    dates->addWidget(label(this, QStringLiteral("Label3_1"), QStringLiteral("Ending Date: ")), 0, 2);
    dates->addWidget(m_ending = datePicker(this, QStringLiteral("dtpEndingDate")), 0, 3);
    dates->addWidget(m_cutOff = check(this, QStringLiteral("chkCutOff"), QStringLiteral("W/ Cut-off Date")), 1, 0, 1,
                     2);
    dates->addWidget(
        m_sdSummary = check(this, QStringLiteral("chkSDSummary"), QStringLiteral("Summarized Salary Deductions")), 2, 0,
        1, 2);
    dates->addWidget(m_ruqFormat = check(this, QStringLiteral("chkRUQFormat"), QStringLiteral("RUQ Format")), 2, 2, 1,
                     2);
    m_sdSummary->hide();
    m_ruqFormat->hide();

    QGridLayout* options = section(this, layout, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    m_optionsFrame = qobject_cast<QGroupBox*>(options->parentWidget());
    options->addWidget(m_all = option(this, QStringLiteral("optOption_0"), QStringLiteral("All")), 0, 1);
    options->addWidget(m_specific = option(this, QStringLiteral("optOption_1"), QStringLiteral("Specific"), true), 0,
                       2);
    const Picker account = picker(this, options, 1, QStringLiteral("Account"), QStringLiteral("txtAccount"),
                                  QStringLiteral("cmdFind"));
    m_account = account.code;
    m_accountName = account.name;
    m_findAccount = account.find;
    options->addWidget(label(this, QStringLiteral("Lable1_0"), QStringLiteral("Certified by:")), 2, 0);
    const Picker signatory = picker(this, options, 2, QString(), QStringLiteral("txtCollector"),
                                    QStringLiteral("cmdBuild_0"));
    m_signatory = signatory.name;
    signatory.code->setMaxLength(30);
    signatory.name->setMaxLength(30);
    // The name box takes typing; leaving it looks the code up again.
    signatory.name->setReadOnly(false);
    signatory.name->setFocusPolicy(Qt::ClickFocus);
    options->addWidget(m_marvek = check(this, QStringLiteral("chkMarvek"), QStringLiteral("Marvek Foundation Format")),
                       3, 1, 1, 2);
    options->addWidget(m_marvekDetails = check(this, QStringLiteral("chkMarvekDetails"), QStringLiteral("Detailed")), 3,
                       3);
    m_marvek->hide();
    m_marvekDetails->hide();

    QGridLayout* users = section(this, layout, QStringLiteral("Frame3"), QStringLiteral("User"));
    m_userFrame = qobject_cast<QGroupBox*>(users->parentWidget());
    users->addWidget(m_allUsers = option(this, QStringLiteral("optUserOption_0"), QStringLiteral("All"), true), 0, 1);
    users->addWidget(m_oneUser = option(this, QStringLiteral("optUserOption_1"), QStringLiteral("Specific")), 0, 2);
    const Picker user = picker(this, users, 1, QStringLiteral("User"), QStringLiteral("txtUserID"),
                               QStringLiteral("cmdUser"));
    m_user = user.code;
    m_userName = user.name;
    m_findUser = user.find;
    m_user->setEnabled(false);
    m_findUser->setEnabled(false);
    m_userName->setEnabled(false);
    m_userFrame->hide();

    layout->addWidget(label(this, QStringLiteral("Label3_2"),
                            QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit")));
    const auto [ok, cancel] = okCancel(this, layout, QStringLiteral("optOptions"));

    // Escape leaves this dialog open: only Cancel closes it.
    ui::FormSetup setup;
    setup.escapeCloses = false;
    applySetup(this, QStringLiteral("frmStatementOfAccounts"), setup);

    new statement::AccountField(this, m_account, m_accountName, account.find,
                                [] { return statement::AccountKind::Company; });
    m_certifier = new statement::CertifierField(this, signatory.code, signatory.name, signatory.find);
    onClick(m_all, [this] {
        m_account->setEnabled(false);
        m_findAccount->setEnabled(false);
    });
    onClick(m_specific, [this] {
        m_account->setEnabled(true);
        m_findAccount->setEnabled(true);
        m_account->setFocus(Qt::OtherFocusReason);
    });
    onClick(m_allUsers, [this] {
        m_user->setEnabled(false);
        m_findUser->setEnabled(false);
    });
    onClick(m_oneUser, [this] {
        m_user->setEnabled(true);
        m_findUser->setEnabled(true);
        m_user->setFocus(Qt::OtherFocusReason);
    });
    on(m_cutOff, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_sdSummary->setChecked(false);
    });
    on(m_sdSummary, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_cutOff->setChecked(false);
    });
    on(m_marvek, &QCheckBox::toggled, [this](bool ticked) { m_marvekDetails->setVisible(ticked); });
    onValidate(m_user, [this] { return txtUserID_Validate(); });
    onClick(ok, [this] { print(); });
    onClick(cancel, [this] { close(); });
}

frmStatementOfAccounts::~frmStatementOfAccounts() = default;

void frmStatementOfAccounts::Form_Load()
{
    const QDate today = db::readDate(ModORVA::gCurDate).isValid() ? db::readDate(ModORVA::gCurDate)
                                                                  : QDate::currentDate();
    for (QDateEdit* picker : {m_beginning, m_ending}) {
        picker->setMaximumDate(today);
        picker->setDate(today);
    }
    const QString site = ModORVA::gClientName;
    if (site == QLatin1String("ZIQ"))
        m_marvek->show();
    if (site == QLatin1String("RUQ")) {
        m_sdSummary->show();
        m_ruqFormat->show();
        m_ruqFormat->setChecked(true);
        m_cutOff->setChecked(false);
    }
    const QString upper = m_reportType.toUpper();
    if (upper == QLatin1String("ENDORSEMENT") || upper == QLatin1String("ENDORSEMENT DETAILED")) {
        findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(m_reportType);
        findChild<QLabel*>(QStringLiteral("lblSTitle"))->setText(m_reportType);
        m_userFrame->show();
        m_ruqFormat->hide();
        m_sdSummary->hide();
    }
    const bool statement = m_reportType == QLatin1String("I") || m_reportType == QLatin1String("O")
                           || m_reportType == QLatin1String("A");
    m_cutOff->setVisible(statement);
    if (statement)
        m_cutOff->setChecked(true);
}

void frmStatementOfAccounts::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

bool frmStatementOfAccounts::txtUserID_Validate()
{
    if (m_user->text().trimmed().isEmpty()) {
        m_userName->clear();
        return true;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<QString> name = userName(connection, m_user->text());
    m_userName->setText(name.value_or(QString()));
    if (name)
        return true;
    ui::MsgBox(QStringLiteral("Invalid User Code entered."), ui::OKOnly | ui::Critical);
    return false;
}

void frmStatementOfAccounts::print()
{
    CompanyStatementValues v;
    v.reportType = m_reportType;
    v.site = ModORVA::gClientName;
    v.beginning = m_beginning->date();
    v.ending = m_ending->date();
    // Every company is every company, whatever code was left in the disabled box.
    v.account = m_all->isChecked() ? QString() : m_account->text().trimmed();
    v.signatoryName = m_signatory->text();
    v.signatoryTitle = m_certifier->title();
    v.ruqFormat = m_ruqFormat->isChecked();
    v.sdSummary = m_sdSummary->isChecked();
    v.cutOff = m_cutOff->isChecked();
    v.marvek = m_marvek->isChecked();
    v.marvekDetails = m_marvekDetails->isChecked();
    v.userFilter = m_allUsers->isChecked() ? QString() : m_user->text().trimmed();
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    v.preparer = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename().toUpper() : QString();
    const QString type = m_reportType.toUpper();
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        if (type == QLatin1String("C") || type == QLatin1String("D") || type == QLatin1String("E"))
            ModORVA::LoadHeadInfo();
        v.collectionHead = ModORVA::gCollectionHead;
        v.headName = ModORVA::gHeadName;
        if (QStringList{"I", "O", "A", "C", "D", "E"}.contains(type)) {
            v.company = accountInfo(connection, v.account);
            if (type != QLatin1String("D") && type != QLatin1String("E"))
                v.company.officer.clear();
        }
    }
    const std::optional<report::Request> request = companyStatementReport(v);
    if (!request)
        return;
    frame::launch(this, *request, closesBeforeShowing(type));
}
