#include "loginsession.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

namespace {

void useSettingsFolder(const QString& folder, const QString& systemFolder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemFolder);
}

}  // namespace

// The workstation's system-wide settings go to a folder of their own, beside the user's.
TemporarySettings::TemporarySettings()
{
    useSettingsFolder(m_dir.path(), m_dir.filePath(QStringLiteral("system")));
}

TemporarySettings::TemporarySettings(const QString& folder)
{
    useSettingsFolder(folder, folder + QStringLiteral("/system"));
}

TemporarySettings::~TemporarySettings()
{
    useSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                      QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)
                          .value(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).size() - 1));
}

void answerLoginDialog(QWidget* dialog, const QString& code, const QString& password)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("txtUserCode"))->setText(code);
    dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
    dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
}

void cancelLoginDialog(QWidget* dialog)
{
    dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
}

}  // namespace testsupport
