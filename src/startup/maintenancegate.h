#pragma once

#include <QString>

#include <optional>

#include "platform/components/passwordhash.h"

// The password of the maintenance jobs on the receivables (purging, transfer of old
// transactions, recomputation). It is a setting of the installation, kept only as a salted hash
// in the workstation's system-wide settings (components::systemsettings, kSettingsKey), which a
// clerk's account cannot write: deleting a user's settings leaves it in
// place. What is typed is upper-cased first, so the password matches in any mix of capitals and
// small letters. There is no built-in password and no first-use prompt: while no hash is set
// the gate stays shut and says how the administrator sets it (kSetPasswordOption).
namespace MaintenanceGate {

inline constexpr const char* kSettingsKey = "Maintenance/PasswordHash";
inline constexpr const char* kSetPasswordOption = "set-maintenance-password";
inline constexpr const char* kNoPasswordMessage =
    "The maintenance password has not been set on this workstation. The administrator sets it by "
    "running the program once with --set-maintenance-password.";

bool hasPassword();
// Whether entry is the maintenance password (compared in constant time); false while none is set.
bool checkPassword(const QString& entry);
// Why password and again may not become the password ("" when they may).
QString newPasswordProblem(const QString& password, const QString& again);
// Stores the hash of the upper-cased password in the system-wide settings; false when they
// cannot be written (an account other than the administrator's).
bool setPassword(const QString& password, int iterations = components::kPasswordIterations);

// The dialog a job opens and the ReportType it is given; none for a FormType other than
// "Purging", "Transfer Old Transactions", "Recompute AR - In Patient" and "Recompute AR - Out
// Patient" (compared exactly).
struct Job {
    QString window;
    QString reportType;
};
std::optional<Job> jobFor(const QString& formType);

}  // namespace MaintenanceGate
