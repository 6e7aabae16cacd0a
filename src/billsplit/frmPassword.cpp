#include "billsplit/frmPassword.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"

namespace PackageEditGate {

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("ORVA"), QStringLiteral("ORVA"));
}

QString storedHash()
{
    return settings().value(QString::fromLatin1(kSettingsKey)).toString();
}

}  // namespace

bool hasPassword()
{
    return !storedHash().isEmpty();
}

bool checkPassword(const QString& entry)
{
    const QString stored = storedHash();
    return !stored.isEmpty() && components::verifyPassword(entry.toUpper(), stored);
}

bool setPassword(const QString& password, int iterations)
{
    QSettings s = settings();
    if (!s.isWritable())
        return false;
    s.setValue(QString::fromLatin1(kSettingsKey), components::hashPassword(password.toUpper(), iterations));
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace PackageEditGate

frmPassword::frmPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password Entry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(5475 / 15, 1275 / 15);
    auto* layout = new QVBoxLayout(this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    txtPassword->setFont(font);
    layout->addWidget(txtPassword);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

void frmPassword::cmdOK_Click()
{
    if (PackageEditGate::checkPassword(txtPassword->text())) {
        m_granted = true;
        hide();
        return;
    }
    ui::MsgBox(QStringLiteral("Unauthorized access!"), ui::OKOnly | ui::Exclamation, QStringLiteral("MESSAGE"));
    txtPassword->clear();
    cmdCancel->setFocus();
}

bool PackageEditGrant::ask(QWidget* owner)
{
    m_allowed = false;
    // Hidden, not closed, by a right password, so that the answer outlives ShowModal.
    auto* dialog = new frmPassword(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::ShowModal(dialog, owner);
    m_allowed = dialog->granted();
    delete dialog;
    return m_allowed;
}
