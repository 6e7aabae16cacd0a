/*
 * Guards the user-settings editor with a password kept in the hospital-settings row. Enter in the
 * field runs txtPassword_KeyPressEnter, which has isReceivablePassword read the row and compare. A
 * wrong entry keeps the window open for another try, while the right one hides it, runs the editor
 * modally and then closes it.
 */
#include "startup/frmUserPassword.h"

#include <QLineEdit>

#include "platform/components/passwordhash.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "ui_frmUserPassword.h"

bool isReceivablePassword(const QString& entry)
{
    // Read from the hospital-settings row only for this comparison, and dropped after it.
    db::Connection connection = ModORVA::LoginConnection();
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select ReceivablePassword From Patient_Data..tbHospitalInfo"));
    // With no settings row there is nothing to compare with, so every entry is refused.
    if (rs.Eof())
        return false;
    QByteArray stored = rs.Fields(QStringLiteral("ReceivablePassword")).requireString().toUtf8();
    rs.Close();
    QByteArray typed = entry.toUtf8();
    const bool right = components::constantTimeEquals(typed, stored);
    // Both byte copies are overwritten before their memory is released.
    stored.fill('\0');
    typed.fill('\0');
    return right;
}

frmUserPassword::frmUserPassword(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmUserPassword>())
{
    setUpForm(this, *ui, QStringLiteral("frmUserPassword"),
              ui::FormSetup::plain(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    on(ui->txtPassword, &QLineEdit::returnPressed, [this] { txtPassword_KeyPressEnter(); });
}

frmUserPassword::~frmUserPassword()
{
    // The field is emptied here too, for a window that is closed with an entry still in it.
    ui->txtPassword->clear();
}

void frmUserPassword::Form_Activate()
{
    ui->txtPassword->setFocus();
}

void frmUserPassword::txtPassword_KeyPressEnter()
{
    // Stays false unless the comparison finishes. A failed read, such as a Null password, takes
    // the branch below, which empties the field without calling the entry invalid.
    bool right = false;
    if (!ui::runGuarded([&] { right = isReceivablePassword(ui->txtPassword->text()); })) {
        ui->txtPassword->clear();
        return;
    }
    if (!right) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::OKOnly | ui::Critical, QStringLiteral("Warning!"));
        ui->txtPassword->clear();
        ui->txtPassword->setFocus();
        return;
    }
    // Emptied before the editor opens, since this window lives on, hidden, until the editor
    // closes.
    ui->txtPassword->clear();
    // Out of sight before the editor opens, unloaded once it has closed: a modal window's end
    // destroys the windows closed before it, and this handler still runs in this one.
    hide();
    orva::openWindow({QStringLiteral("frmUserSettings"),
                      {{QStringLiteral("FormType"), QStringLiteral("ORVA")}},
                      {},
                      orva::ShowMode::Modal});
    close();
}
