#pragma once

#include "platform/components/settingpassword.h"

// The package edit password (the installation's setting PackageEditPassword), kept as a
// components::SettingPassword: a salted hash in the workstation's system-wide settings, never
// shown and never in the clear; what is typed is upper-cased, not trimmed, and compared in
// constant time. While no hash is set the gate stays shut.
namespace PackageEditGate {

inline constexpr const char* kSettingsKey = "Package/PackageEditPassword";
// The administrator sets it by running the program once with --set-package-edit-password.
inline constexpr const char* kSetPasswordOption = "set-package-edit-password";
inline constexpr components::SettingPassword kPassword{kSettingsKey};

}  // namespace PackageEditGate
