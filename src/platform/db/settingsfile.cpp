#include "platform/db/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

void restrictToOwner(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        // Made empty first, so that its contents are never on disk under wider permissions.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly))
            return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QSettings settingsFile()
{
    return QSettings(QStringLiteral("ORVA"), QStringLiteral("ORVA"));
}

void saveSettingsFile(QSettings& settings)
{
    restrictToOwner(settings.fileName());
    settings.sync();
    restrictToOwner(settings.fileName());
}

}  // namespace db
