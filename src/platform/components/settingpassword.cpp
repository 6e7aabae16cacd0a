#include "platform/components/settingpassword.h"

#include <QSettings>

namespace components {

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("ORVA"), QStringLiteral("ORVA"));
}

}  // namespace

bool SettingPassword::isSet() const
{
    return !settings().value(QString::fromLatin1(m_key)).toString().isEmpty();
}

bool SettingPassword::matches(const QString& entry) const
{
    const QString stored = settings().value(QString::fromLatin1(m_key)).toString();
    return !stored.isEmpty() && verifyPassword(entry.toUpper(), stored);
}

bool SettingPassword::set(const QString& password, int iterations) const
{
    QSettings s = settings();
    if (!s.isWritable())
        return false;
    s.setValue(QString::fromLatin1(m_key), hashPassword(password.toUpper(), iterations));
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace components
