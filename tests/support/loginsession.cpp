/*
 * Points the program's settings at a test folder while a TemporarySettings lives, and answers the
 * login dialog by finding its controls by object name.
 */
#include "loginsession.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

namespace testsupport {

namespace {

// The path holds for the whole process but not for QSettings objects that already exist, so call
// this before the code under test creates its own.
void useSettingsFolder(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// The test's own account stands for the administrator.
std::unique_ptr<components::systemsettings::TestPlace> systemFile(const QString& systemFolder)
{
    return std::make_unique<components::systemsettings::TestPlace>(systemFolder + QStringLiteral("/ORVA/ORVA.ini"),
                                                                   ::geteuid());
}

}  // namespace

// The workstation's system-wide settings go to a folder of their own, beside the user's.
TemporarySettings::TemporarySettings()
    : m_system(systemFile(m_dir.filePath(QStringLiteral("system"))))
{
    useSettingsFolder(m_dir.path());
}

TemporarySettings::TemporarySettings(const QString& folder)
    : m_system(systemFile(folder + QStringLiteral("/system")))
{
    useSettingsFolder(folder);
}

TemporarySettings::~TemporarySettings()
{
    // Goes back to the standard folder, not to the one set before, so ending an inner
    // TemporarySettings also ends the outer one's redirection.
    useSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// The dialog must contain all three named controls, as the lookups are not checked for null.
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
