#include "startup/frmTransferPassword.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "platform/components/nirvel_user.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "startup/windowcatalog.h"
#include "ui_frmTransferPassword.h"

namespace MaintenanceGate {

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

QString newPasswordProblem(const QString& password, const QString& again)
{
    return Nirvel_User::newPasswordProblem(password.toUpper(), again.toUpper());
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
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmTransferPassword>())
{
    // No control box: Ok and Cancel are the only ways out.
    setUpForm(this, *ui, QStringLiteral("frmTransferPassword"),
              ui::FormSetup::plain(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    cmdOption = ui::controlArray<QPushButton>(this, QStringLiteral("cmdOption"));
    for (QPushButton* button : cmdOption)
        onClick(button, [this, button] { cmdOption_Click(ui::controlIndex(button)); });
}

frmTransferPassword::~frmTransferPassword()
{
    clearEntries();
}

void frmTransferPassword::Form_Activate()
{
    ui->txtPassword->setFocus();
}

void frmTransferPassword::keyPressEvent(QKeyEvent* event)
{
    // Escape is not a way out of the gate; Cancel is.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTransferPassword::clearEntries()
{
    ui->txtPassword->clear();
}

void frmTransferPassword::cmdOption_Click(int index)
{
    if (index == 1) {
        clearEntries();
        close();
        return;
    }
    if (!MaintenanceGate::hasPassword()) {
        // Shut until the administrator sets the password: a missing setting must never let the
        // person at the gate choose one.
        ui::MsgBox(QString::fromLatin1(MaintenanceGate::kNoPasswordMessage), ui::OKOnly | ui::Exclamation);
        clearEntries();
        return;
    }
    if (!MaintenanceGate::checkPassword(ui->txtPassword->text())) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::OKCancel | ui::Information);
        return;
    }
    const std::optional<MaintenanceGate::Job> job = MaintenanceGate::jobFor(m_formType);
    clearEntries();
    // Out of sight before the job's dialog opens, unloaded once it has closed: a modal window's
    // end destroys the windows closed before it, and this handler still runs in this one.
    hide();
    if (job)
        orva::openWindow({job->window, {{QStringLiteral("ReportType"), job->reportType}}, {}, orva::ShowMode::Modal});
    close();
}
