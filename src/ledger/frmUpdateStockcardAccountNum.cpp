#include "ledger/frmUpdateStockcardAccountNum.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ledger/modposting.h"
#include "patients/modpatients.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "ui_frmUpdateStockcardAccountNum.h"

namespace {

const QString kMessage = QStringLiteral("MESSAGE");

}  // namespace

frmUpdateStockcardAccountNum::frmUpdateStockcardAccountNum(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::frmUpdateStockcardAccountNum>())
{
    ui::FormSetup setup;
    setup.flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setUpForm(this, *m_ui, QStringLiteral("frmUpdateStockcardAccountNum"), setup);
    setFixedSize(size());

    // Enter in the reference loads the slip rather than moving on.
    ui::installEnterAsTab(m_ui->txtRefNum, ui::Enter::Press);
    on(m_ui->txtRefNum, &QLineEdit::returnPressed, [this] { LoadChargeslipAccount(); });

    // A hospital number is taken as typed; any other code, blank included, goes to the company
    // search; leaving the box never holds the focus.
    CodeLookupField::Options account;
    account.trigger = LookupTrigger::LostFocus;
    account.blankClearsName = false;
    account.forcedListsAll = false;
    account.takenAsIs = [](const QString& code) { return posting::isPersonalAccountCode(code); };
    m_account = new CodeLookupField(this, m_ui->txtAccount_0, m_ui->txtAccount_1, m_ui->cmdBuild_2,
                                    patients::companyByCode, account);

    onClick(m_ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(m_ui->cmdCancel, [this] { close(); });
}

frmUpdateStockcardAccountNum::~frmUpdateStockcardAccountNum() = default;

void frmUpdateStockcardAccountNum::Form_FirstActivate()
{
    m_ui->txtRefNum->setFocus(Qt::OtherFocusReason);
}

void frmUpdateStockcardAccountNum::LoadChargeslipAccount()
{
    db::Connection connection = ModORVA::LoginConnection();
    const auto account = posting::loadChargeslipAccount(connection, m_ui->txtRefNum->text());
    if (!account) {
        ui::MsgBox(QStringLiteral("Chargeslip doesn't exists."), ui::OKOnly | ui::Information, kMessage);
        return;
    }
    m_loadedRefNum = m_ui->txtRefNum->text().trimmed();
    m_ui->txtCurrentAccount->setText(account->first);
    m_ui->txtCurrentAccountName->setText(account->second);
}

void frmUpdateStockcardAccountNum::ClearAll()
{
    for (QLineEdit* box : {m_ui->txtRefNum, m_ui->txtCurrentAccount, m_ui->txtCurrentAccountName, m_ui->txtAccount_0,
                           m_ui->txtAccount_1})
        box->clear();
    m_loadedRefNum.clear();
}

void frmUpdateStockcardAccountNum::cmdOK_Click()
{
    // Only a slip that was loaded, and is still the one in the box, gets a new account, and only
    // a new account that was given.
    if (m_loadedRefNum.isEmpty() || m_loadedRefNum != m_ui->txtRefNum->text().trimmed()) {
        ui::MsgBox(QStringLiteral("Please load the chargeslip first."), ui::OKOnly | ui::Exclamation, kMessage);
        m_ui->txtRefNum->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_ui->txtAccount_0->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the new account."), ui::OKOnly | ui::Exclamation, kMessage);
        m_ui->txtAccount_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to update Chargeslip Account?"), ui::YesNo | ui::Question)
        != ui::Yes)
        return;
    db::Connection connection = ModORVA::LoginConnection();
    if (!save(connection,
              [&] { posting::UpdateChargeslipAccount(connection, m_loadedRefNum, m_ui->txtAccount_0->text()); }))
        return;
    ui::MsgBox(QStringLiteral("Account has been successfully changed."), ui::OKOnly | ui::Information, kMessage);
    ClearAll();
    m_ui->txtRefNum->setFocus(Qt::OtherFocusReason);
}
