#pragma once

#include <QString>

#include "platform/components/passwordhash.h"

namespace components {

// A password of the installation (not of a user), kept only as a salted hash under one key of the
// workstation's system-wide settings (QSettings IniFormat, SystemScope, "ORVA"/"ORVA"), which a
// clerk's account cannot write. What is typed is upper-cased first and never trimmed, so the
// password matches in any mix of capitals and small letters but not with a blank more or less.
// While no hash is set the password matches nothing.
class SettingPassword {
public:
    explicit constexpr SettingPassword(const char* settingsKey)
        : m_key(settingsKey)
    { }

    bool isSet() const;
    // Whether entry is the password (compared in constant time).
    bool matches(const QString& entry) const;
    // Stores the hash of the upper-cased password; false when the settings cannot be written (an
    // account other than the administrator's).
    bool set(const QString& password, int iterations = kPasswordIterations) const;

private:
    const char* m_key;
};

}  // namespace components
