#pragma once

#include <QSettings>
#include <QString>

#include <sys/types.h>

#include <optional>

#include "platform/components/passwordhash.h"

namespace components {

// The workstation's system-wide settings: one fixed file, read and written only there. It is never
// looked for through the environment (XDG_CONFIG_DIRS, QSettings' search paths), since any account
// can set those and would then hold the installation's passwords. The file is used only while no
// account but the administrator can change it: owned by him, its folder too, and neither writable
// by a group or by others.
namespace systemsettings {

inline constexpr const char* kPath = "/etc/xdg/ORVA/ORVA.ini";

// Why the file may not be used ("" when it may; a file not there yet is fine).
QString problem();
// The settings, or none while problem() is not "".
std::optional<QSettings> open();

// For tests only: the file lives at path and belongs to the account administrator while this
// lives (a test cannot own a file as the administrator). No environment variable reaches it.
class TestPlace {
public:
    TestPlace(const QString& path, uid_t administrator);
    ~TestPlace();
    TestPlace(const TestPlace&) = delete;
    TestPlace& operator=(const TestPlace&) = delete;
};

// The file in use.
QString path();

}  // namespace systemsettings

// A password of the installation (not of a user), kept only as a salted hash under one key of the
// workstation's system-wide settings (systemsettings), which a clerk's account cannot write. What
// is typed is upper-cased first and never trimmed, so the password matches in any mix of capitals
// and small letters but not with a blank more or less. While no hash is set, or the settings file
// is one another account could have written, the password matches nothing.
class SettingPassword {
public:
    explicit constexpr SettingPassword(const char* settingsKey)
        : m_key(settingsKey)
    { }

    bool isSet() const;
    // Whether entry is the password (compared in constant time).
    bool matches(const QString& entry) const;
    // Stores the hash of the upper-cased password; false when the settings cannot be written (an
    // account other than the administrator's, or a file systemsettings::problem() refuses).
    bool set(const QString& password, int iterations = kPasswordIterations) const;

private:
    QString stored() const;

    const char* m_key;
};

}  // namespace components
