/*
 * Serves several company reports from one dialog, with ReportType and the site deciding which
 * switches are seen. The opener sets ReportType before Form_Load, which shows, hides and ticks the
 * switches in an order where later steps override earlier ones. The radio buttons enable or
 * disable the code boxes without emptying them, so print decides from the buttons whether a code
 * counts. print then collects the values, adds the head and company details that the type calls
 * for, and runs the report if one can be built.
 */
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

#include "common/programdate.h"
#include "common/reportkit.h"
#include "platform/components/nirvel_user.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "receivables/receivables.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "statement/companystatementfields.h"
#include "ui_frmStatementOfAccounts.h"

using namespace receivables;

frmStatementOfAccounts::frmStatementOfAccounts(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmStatementOfAccounts)
{
    // Escape leaves this dialog open: only Cancel closes it.
    ui::FormSetup setup;
    setup.escapeCloses = false;
    setUpForm(this, *m_ui, QStringLiteral("frmStatementOfAccounts"), setup);
    m_beginning = m_ui->dtpBeginningDate;
    m_ending = m_ui->dtpEndingDate;
    m_cutOff = m_ui->chkCutOff;
    m_sdSummary = m_ui->chkSDSummary;
    m_ruqFormat = m_ui->chkRUQFormat;
    m_optionsFrame = m_ui->Frame2;
    m_all = m_ui->optOption_0;
    m_specific = m_ui->optOption_1;
    m_account = m_ui->txtAccount_0;
    m_accountName = m_ui->txtAccount_1;
    m_findAccount = m_ui->cmdFind;
    // The name box takes typing; leaving it looks the code up again.
    m_signatory = m_ui->txtCollector_1;
    m_marvek = m_ui->chkMarvek;
    m_marvekDetails = m_ui->chkMarvekDetails;
    m_userFrame = m_ui->Frame3;
    m_allUsers = m_ui->optUserOption_0;
    m_oneUser = m_ui->optUserOption_1;
    m_user = m_ui->txtUserID_0;
    m_userName = m_ui->txtUserID_1;
    m_findUser = m_ui->cmdUser;

    new statement::AccountField(this, m_account, m_accountName, m_ui->cmdFind,
                                [] { return statement::AccountKind::Company; });
    m_certifier = new statement::CertifierField(this, m_ui->txtCollector_0, m_ui->txtCollector_1, m_ui->cmdBuild_0);
    // The code stays in the disabled box, so going back to one company brings it up again.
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
    // Cut-off and summary exclude each other: ticking one clears the other, whose handler then
    // gets false and does nothing. Both may be clear.
    on(m_cutOff, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_sdSummary->setChecked(false);
    });
    on(m_sdSummary, &QCheckBox::toggled, [this](bool ticked) {
        if (ticked)
            m_cutOff->setChecked(false);
    });
    // Hiding the details box does not untick it; print passes on its state along with that of
    // m_marvek.
    on(m_marvek, &QCheckBox::toggled, [this](bool ticked) { m_marvekDetails->setVisible(ticked); });
    onValidate(m_user, [this] { return txtUserID_Validate(); });
    onClick(m_ui->optOptions_0, [this] { print(); });
    onClick(m_ui->optOptions_1, [this] { close(); });
}

frmStatementOfAccounts::~frmStatementOfAccounts() = default;

void frmStatementOfAccounts::Form_Load()
{
    ui::startAtProgramDate({m_beginning, m_ending});
    const QString site = ModORVA::gClientName;
    if (site == QLatin1String("ZIQ"))
        m_marvek->show();
    // These site defaults come first, so the report type below can still override them.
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
        // Undoes what the site step may have shown. Hiding leaves the tick: at site "RUQ"
        // m_ruqFormat stays checked, and print still reads it so.
        m_ruqFormat->hide();
        m_sdSummary->hide();
    }
    const bool statement = m_reportType == QLatin1String("I") || m_reportType == QLatin1String("O")
                           || m_reportType == QLatin1String("A");
    m_cutOff->setVisible(statement);
    // Comes after the site defaults on purpose: for type "I" at site "RUQ" the box is first
    // cleared, then ticked here, and its toggled handler keeps m_sdSummary clear.
    if (statement)
        m_cutOff->setChecked(true);
}

void frmStatementOfAccounts::Form_FirstActivate()
{
    m_beginning->setFocus(Qt::OtherFocusReason);
}

bool frmStatementOfAccounts::txtUserID_Validate()
{
    // A blank code is valid and takes the old name away with it.
    if (m_user->text().trimmed().isEmpty()) {
        m_userName->clear();
        return true;
    }
    db::Connection connection = ModORVA::LoginConnection();
    const std::optional<QString> name = userName(connection, m_user->text());
    // An unknown code empties the name before the message appears, so no name of an earlier user
    // stays beside it.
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
    // The title has no box of its own here, so it comes from the certifier field, while the name
    // is taken as it stands in the box.
    v.signatoryTitle = m_certifier->title();
    v.ruqFormat = m_ruqFormat->isChecked();
    v.sdSummary = m_sdSummary->isChecked();
    v.cutOff = m_cutOff->isChecked();
    v.marvek = m_marvek->isChecked();
    v.marvekDetails = m_marvekDetails->isChecked();
    // As with the companies, a code left in the disabled box is ignored when all users are chosen.
    v.userFilter = m_allUsers->isChecked() ? QString() : m_user->text().trimmed();
    v.hospitalName = ModORVA::gCompany;
    v.hospitalAddress = ModORVA::gAddress1;
    // With no current user the preparer is left empty.
    v.preparer = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename().toUpper() : QString();
    const QString type = m_reportType.toUpper();
    {
        ui::HourGlass hourglass;
        db::Connection connection = ModORVA::LoginConnection();
        // LoadHeadInfo has to run before the two globals are read below. For other types they are
        // passed on as they already stand.
        if (type == QLatin1String("C") || type == QLatin1String("D") || type == QLatin1String("E"))
            ModORVA::LoadHeadInfo();
        v.collectionHead = ModORVA::gCollectionHead;
        v.headName = ModORVA::gHeadName;
        // Other types, such as "ENDORSEMENT", leave v.company at its default.
        if (QStringList{"I", "O", "A", "C", "D", "E"}.contains(type)) {
            v.company = accountInfo(connection, v.account);
            // The officer is kept for "D" and "E"; for "I", "O", "A" and "C" it is blanked after
            // the lookup.
            if (type != QLatin1String("D") && type != QLatin1String("E"))
                v.company.officer.clear();
        }
    }
    const std::optional<report::Request> request = companyStatementReport(v);
    if (!request)
        return;
    // The type decides whether the dialog closes before the report shows or stays for another
    // print.
    reportkit::runFromDialog(this, *request, closesBeforeShowing(type));
}
