/*
 * Runs the password prompt and turns its outcome into one window's edit right: the dialog records
 * a match in its own flag, and the grant copies that flag once the modal call returns, before
 * deleting the dialog.
 */
#include "billsplit/frmPassword.h"

#include <QPushButton>

#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "ui_frmPassword.h"

frmPassword::frmPassword(QWidget* parent)
    : PasswordDialogBase(parent)
    , m_ui(std::make_unique<Ui::frmPassword>())
{
    setUpForm(this, *m_ui, QStringLiteral("frmPassword"),
              ui::FormSetup::plain(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint));
    setUpPassword(m_ui->txtPassword, m_ui->cmdOK, m_ui->cmdCancel);
}

frmPassword::~frmPassword() = default;

void frmPassword::confirm(const QString& typed)
{
    if (PackageEditGate::kPassword.matches(typed)) {
        m_granted = true;
        hide();
        return;
    }
    ui::MsgBox(QStringLiteral("Unauthorized access!"), ui::OKOnly | ui::Exclamation, QStringLiteral("MESSAGE"));
    clearEntry();
    m_ui->cmdCancel->setFocus();
}

bool PackageEditGrant::ask(QWidget* owner)
{
    // Cleared first, so a cancelled or refused prompt also withdraws a right given earlier.
    m_allowed = false;
    // Hidden, not closed, by a right password, so that the answer outlives ShowModal.
    auto* dialog = new frmPassword(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::ShowModal(dialog, owner);
    m_allowed = dialog->granted();
    // Deleted by hand, and only after its flag was read.
    delete dialog;
    return m_allowed;
}
