#include "startup/frmTransferPassword.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/components/nirvel_user.h"
#include "platform/components/settingpassword.h"
#include "platform/ui/dialogs.h"
#include "startup/windowcatalog.h"
#include "ui_frmTransferPassword.h"

namespace MaintenanceGate {

namespace {

constexpr components::SettingPassword kPassword{kSettingsKey};

}  // namespace

bool hasPassword()
{
    return kPassword.isSet();
}

bool checkPassword(const QString& entry)
{
    return kPassword.matches(entry);
}

QString newPasswordProblem(const QString& password, const QString& again)
{
    return Nirvel_User::newPasswordProblem(password.toUpper(), again.toUpper());
}

bool setPassword(const QString& newPassword, int iterations)
{
    return kPassword.set(newPassword, iterations);
}

std::optional<Job> jobFor(const QString& formType)
{
    static const QList<std::pair<QString, Job>> jobs = {
        {QStringLiteral("Transfer Old Transactions"),
         {QStringLiteral("frmReportPeriod"), QStringLiteral("Transfer Old Transactions")}},
        {QStringLiteral("Purging"), {QStringLiteral("frmReportDate"), QStringLiteral("Purging")}},
        {QStringLiteral("Recompute AR - In Patient"),
         {QStringLiteral("frmReportDate"), QStringLiteral("Recompute AR - In Patient")}},
        {QStringLiteral("Recompute AR - Out Patient"),
         {QStringLiteral("frmReportDate"), QStringLiteral("Recompute AR - Out Patient")}},
    };
    for (const auto& [name, job] : jobs)
        if (name == formType)
            return job;
    return std::nullopt;
}

}  // namespace MaintenanceGate

frmTransferPassword::frmTransferPassword(QWidget* parent)
    : PasswordDialogBase(parent)
    , ui(std::make_unique<Ui::frmTransferPassword>())
{
    // No control box: Ok and Cancel are the only ways out.
    setUpForm(this, *ui, QStringLiteral("frmTransferPassword"),
              ui::FormSetup::plain(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    setUpPassword(ui->txtPassword, ui->cmdOption_0, ui->cmdOption_1);
}

frmTransferPassword::~frmTransferPassword() = default;

void frmTransferPassword::keyPressEvent(QKeyEvent* event)
{
    // Escape is not a way out of the gate; Cancel is.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTransferPassword::confirm(const QString& typed)
{
    if (!MaintenanceGate::hasPassword()) {
        // Shut until the administrator sets the password: a missing setting must never let the
        // person at the gate choose one.
        const QString refused = components::systemsettings::problem();
        ui::MsgBox(refused.isEmpty() ? QString::fromLatin1(MaintenanceGate::kNoPasswordMessage) : refused,
                   ui::OKOnly | ui::Exclamation);
        clearEntry();
        return;
    }
    if (!MaintenanceGate::checkPassword(typed)) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::OKCancel | ui::Information);
        return;
    }
    const std::optional<MaintenanceGate::Job> job = MaintenanceGate::jobFor(m_formType);
    clearEntry();
    // Out of sight before the job's dialog opens, unloaded once it has closed: a modal window's
    // end destroys the windows closed before it, and this handler still runs in this one.
    hide();
    if (job)
        orva::openWindow({job->window, {{QStringLiteral("ReportType"), job->reportType}}, {}, orva::ShowMode::Modal});
    close();
}
