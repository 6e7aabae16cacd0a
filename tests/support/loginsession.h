#pragma once

// Logging a user in for a test, one way for every fixture: the program's settings in a folder of
// their own, a login row with a known password, the login component's openers swapped, and the
// login dialog answered as the user would.

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/components/factory.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/components/settingpassword.h"
#include "scripteddialogs.h"
#include "testdatabase.h"

namespace testsupport {

// Low enough for a test; the program hashes with the full count.
inline constexpr int kLoginHashIterations = 1000;

// The settings file of the program (the login's last place, the maintenance password) in a
// folder of its own while this lives; the user's own settings are back when it goes.
class TemporarySettings {
public:
    TemporarySettings();
    explicit TemporarySettings(const QString& folder);
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<components::systemsettings::TestPlace> m_system;
};

// The login dialog answered: code and password typed and OK clicked.
void answerLoginDialog(QWidget* dialog, const QString& code, const QString& password);
// The login dialog left by Cancel.
void cancelLoginDialog(QWidget* dialog);

// Gives the user (a row of Password..tbPasswordMain) a login row with the password; a login row
// he already has keeps its right to edit the user settings.
inline void giveLogin(TestDatabase& database, const QString& code, const QString& password, bool canEditUserSettings)
{
    database.exec(QStringLiteral("INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) "
                                 "VALUES (?1, ?2, ?3) ON CONFLICT (EmployeeID) DO UPDATE SET PasswordHash = ?2"),
                  {code, components::hashPassword(password, kLoginHashIterations), canEditUserSettings ? 1 : 0});
}

// The login component opens embedded folders with opener while this lives.
class EmbeddedOpener {
public:
    explicit EmbeddedOpener(std::function<db::Connection(const QString& folder)> opener)
    {
        Nirvel_User::Openers openers;
        openers.embedded = std::move(opener);
        m_previous = Nirvel_User::setOpeners(openers);
    }
    ~EmbeddedOpener() { Nirvel_User::setOpeners(m_previous); }
    EmbeddedOpener(const EmbeddedOpener&) = delete;
    EmbeddedOpener& operator=(const EmbeddedOpener&) = delete;

private:
    Nirvel_User::Openers m_previous;
};

// The user, of the department, logged in through the login component on the folder, the login
// dialog answered with his code and password (any other dialog fails the running test). Null
// when the login did not connect.
inline std::shared_ptr<Nirvel_User::clsCurrentUser> logIn(const QString& folder, const QString& departmentCode,
                                                          const QString& code, const QString& password)
{
    auto user = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(QStringLiteral("Nirvel_User.clsCurrentUser"));
    user->setPasswordDeptCode(departmentCode);
    user->setDefaultDataFolder(folder);
    {
        ScriptedDialogs login;
        login.onModal(QStringLiteral("LoginDialog"),
                      [&](QWidget* dialog) { answerLoginDialog(dialog, code, password); });
        user->ShowMain();
    }
    if (!user->Connected())
        return nullptr;
    return user;
}

}  // namespace testsupport
