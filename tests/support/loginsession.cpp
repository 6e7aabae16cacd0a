#include "loginsession.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

namespace {

void useSettingsFolder(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

} // namespace

TemporarySettings::TemporarySettings()
{
    useSettingsFolder(m_dir.path());
}

TemporarySettings::TemporarySettings(const QString& folder)
{
    useSettingsFolder(folder);
}

TemporarySettings::~TemporarySettings()
{
    useSettingsFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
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

} // namespace testsupport
