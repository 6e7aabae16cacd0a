#include "startup/frmUserPassword.h"

#include <QLineEdit>

#include "platform/components/passwordhash.h"
#include "platform/ui/dialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "ui_frmUserPassword.h"

bool isReceivablePassword(const QString& entry)
{
    return components::constantTimeEquals(entry.toUtf8(), ModORVA::gReceivablePassword.toUtf8());
}

frmUserPassword::frmUserPassword(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUserPassword>())
{
    setUpForm(this, *ui, QStringLiteral("frmUserPassword"),
              ui::FormSetup::plain(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    on(ui->txtPassword, &QLineEdit::returnPressed, [this] { txtPassword_KeyPressEnter(); });
}

frmUserPassword::~frmUserPassword()
{
    ui->txtPassword->clear();
}

void frmUserPassword::Form_Activate()
{
    ui->txtPassword->setFocus();
}

void frmUserPassword::txtPassword_KeyPressEnter()
{
    if (!isReceivablePassword(ui->txtPassword->text())) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::OKOnly | ui::Critical, QStringLiteral("Warning!"));
        ui->txtPassword->clear();
        ui->txtPassword->setFocus();
        return;
    }
    ui->txtPassword->clear();
    // Out of sight before the editor opens, unloaded once it has closed: a modal window's end
    // destroys the windows closed before it, and this handler still runs in this one.
    hide();
    ModORVA::openWindow({QStringLiteral("frmUserSettings"), {{QStringLiteral("FormType"), QStringLiteral("ORVA")}}, {},
                         ModORVA::ShowMode::Modal});
    close();
}
