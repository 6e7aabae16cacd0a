/*
 * Keeps password hashes in the workstation's settings file, and uses that file only while its
 * owner and modes, and those of the folders above it, pass the checks in problem().
 * SettingPassword reads and writes through open(), which gives nothing when a check fails, so a
 * refused file looks like one with no password set. The path and the administrator's account sit
 * in one static shared by all, which TestPlace replaces for its lifetime.
 */
#include "platform/components/settingpassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace components {

namespace systemsettings {

namespace {

struct Place {
    QString path = QString::fromLatin1(kPath);
    uid_t administrator = 0;
};

Place& place()
{
    static Place current;
    return current;
}

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

// Whether only the administrator can change what the folder holds: it and every folder above it
// are his (or root's) and nobody else may write them; a shared folder with the sticky bit (/tmp)
// lets nobody else rename or remove what the administrator put in it.
QString folderProblem(const QString& folder)
{
    const uid_t administrator = place().administrator;
    QString current = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (;;) {
        struct stat info { };
        // lstat does not follow links, so a symbolic link in the chain is refused as no folder. A
        // folder not made yet is passed over, and its parents are still checked.
        if (::lstat(QFile::encodeName(current).constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return QStringLiteral("%1 is not a folder").arg(current);
            if (info.st_uid != administrator && info.st_uid != 0)
                return QStringLiteral("the folder %1 belongs to another account than the administrator's").arg(current);
            // The sticky bit excuses only folders above the settings folder: for /tmp/x/s.ini,
            // /tmp may be writable by all but /tmp/x may not.
            const bool shared = (info.st_mode & S_ISVTX) != 0 && current != QDir::cleanPath(folder);
            if ((info.st_mode & kOthersWrite) != 0 && !shared)
                return QStringLiteral("other accounts can write the folder %1").arg(current);
        }
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return {};
        current = parent;
    }
}

}  // namespace

QString path()
{
    return place().path;
}

QString problem()
{
    const QString file = place().path;
    const QString why = folderProblem(QFileInfo(file).path());
    if (!why.isEmpty())
        return QStringLiteral("The workstation's settings file %1 is not used: %2.").arg(file, why);
    struct stat info { };
    // A file not there yet is no problem, so set() can create the first one.
    if (::lstat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    QString fileWhy;
    if (!S_ISREG(info.st_mode))
        fileWhy = QStringLiteral("it is not a plain file");
    else if (info.st_uid != place().administrator)
        fileWhy = QStringLiteral("it belongs to another account than the administrator's");
    else if ((info.st_mode & kOthersWrite) != 0)
        fileWhy = QStringLiteral("other accounts can write it");
    if (fileWhy.isEmpty())
        return {};
    return QStringLiteral("The workstation's settings file %1 is not used: %2.").arg(file, fileWhy);
}

std::optional<QSettings> open()
{
    if (!problem().isEmpty())
        return std::nullopt;
    // Built in place because a QSettings can be neither copied nor moved.
    return std::optional<QSettings>(std::in_place, place().path, QSettings::IniFormat);
}

TestPlace::TestPlace(const QString& path, uid_t administrator)
{
    place() = Place{path, administrator};
}

TestPlace::~TestPlace()
{
    // This restores the defaults, not the place before, so TestPlaces must not be nested.
    place() = Place{};
}

}  // namespace systemsettings

QString SettingPassword::stored() const
{
    std::optional<QSettings> settings = systemsettings::open();
    return settings ? settings->value(QString::fromLatin1(m_key)).toString() : QString();
}

bool SettingPassword::isSet() const
{
    return !stored().isEmpty();
}

bool SettingPassword::matches(const QString& entry) const
{
    const QString hash = stored();
    // Without a stored hash nothing matches, not even an empty entry. Upper-casing here and in
    // set() makes "abc" and "ABC" the same password.
    return !hash.isEmpty() && verifyPassword(entry.toUpper(), hash);
}

bool SettingPassword::set(const QString& password, int iterations) const
{
    const QString file = systemsettings::path();
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    std::optional<QSettings> settings = systemsettings::open();
    if (!settings || !settings->isWritable())
        return false;
    settings->setValue(QString::fromLatin1(m_key), hashPassword(password.toUpper(), iterations));
    // Writes to disk now, so that status() can report a failed write.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return false;
    // Every clerk's account reads the hash to compare; only the administrator writes it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Checked again because the file may be new: one created by another account than the
    // administrator's gives false, although it was written.
    return systemsettings::problem().isEmpty();
}

}  // namespace components
