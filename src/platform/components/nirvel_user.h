#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/components/factory.h"
#include "platform/components/passwordhash.h"
#include "platform/db/connection.h"
#include "platform/db/odbcbackend.h"

namespace Nirvel_User {

// ---- who may log in -------------------------------------------------------------------------
//
// The employees are the rows of Password..tbPasswordMain. On an embedded data folder a user logs
// in with the password of his row of Password..tbLoginUsers (a salted hash; no row, no login);
// a row without a password makes the login dialog ask him to choose one. On a SQL Server the
// server checks the login and its password, and the user code names the employee.
//
// Departments: when PasswordDeptCode is set, only employees of that department may log in; an
// employee of another department is refused with a message that says so, after his password was
// found right (before it is chosen, for a user without one), so that the message tells nothing
// about codes whose password is not known. An empty PasswordDeptCode lets every department in.

inline constexpr const char* kInvalidLogin = "Invalid user code or password.";
inline constexpr const char* kLoginStopped = "Three tries have failed: the login is cancelled.";
inline constexpr const char* kEnterUserCode = "Please type your user code.";
inline constexpr const char* kEnterDataFolder = "Please type the data folder.";
inline constexpr const char* kEnterServer = "Please type the SQL Server's name.";
inline constexpr const char* kPasswordsDiffer =
    "The two passwords are not the same. Please type the new password twice.";
inline constexpr const char* kPasswordTooShort = "The password must have at least 8 characters.";
inline constexpr const char* kPasswordTakenMeanwhile =
    "A password has just been chosen for this user on another workstation. Please log in with it.";
inline constexpr int kMinPasswordLength = 8;
inline constexpr int kMaxTries = 3;

// The employee behind a user code, with his login row when there is one.
struct LoginUser {
    QString code;  // EmployeeID as stored
    QString lastName;
    QString firstName;
    QString middleName;
    QString department;  // DepartmentID
    QString position;
    bool hasLoginRow = false;
    QString passwordHash;  // empty when the user has not chosen a password
    bool canEditUserSettings = false;
};

// The employee with this code (case-insensitive), or none. On a SQL Server that has no login
// table the user has no login row. Raises db::Error when a query fails.
std::optional<LoginUser> findLoginUser(db::Connection& connection, const QString& code);

// "FIRSTNAME M. LASTNAME"; the middle initial and its point are left out when there is no middle
// name, and an empty part is skipped.
QString displayName(const LoginUser& user);

// Whether the user's department may log in (see above).
bool departmentAllowed(const LoginUser& user, const QString& deptCode);
QString departmentRefusal(const LoginUser& user, const QString& deptCode);

// What an embedded login of user with the typed password comes to.
enum class LoginCheck {
    Accepted,
    Refused,         // unknown code, no login row, or a wrong password: kInvalidLogin
    ChoosePassword,  // right department, no password yet
    WrongDepartment,
};
LoginCheck checkEmbeddedLogin(const std::optional<LoginUser>& user, const QString& password, const QString& deptCode);

// The message for a new password typed twice, or "" when it may be used.
QString newPasswordProblem(const QString& password, const QString& again);

// Stores the hash of the first password of a user who has none. False when he got one meanwhile
// (another workstation): nothing is changed then. Raises db::Error.
bool storeFirstPassword(db::Connection& connection, const QString& code, const QString& password,
                        int iterations = components::kPasswordIterations);

// After a good login: a hash made with fewer rounds than the program now uses is replaced by one of
// today's strength, unless another workstation changed the password meanwhile. A failure leaves
// the old hash (it still verifies) and does not stop the login.
void upgradePasswordHash(db::Connection& connection, const QString& code, const QString& password,
                         const QString& stored);

// True when a failure to open a SQL Server connection is the server refusing the login or its
// password (not the server being out of reach).
bool isLoginRefusal(const db::Error& error);

// How the login reaches its database; tests put their own in.
struct Openers {
    std::function<db::Connection(const QString& folder)> embedded;
    std::function<db::Connection(const db::OdbcSettings& settings, const QString& password)> server;
};
// The openers in use: components::openDataFolderShowingProgress and db::OdbcBackend::open unless set.
Openers openers();
// Puts openers in place (an empty one keeps the program's) and returns the ones it replaces.
Openers setOpeners(Openers replacement);

// What a login leaves behind.
struct LoginResult {
    db::Connection connection;
    LoginUser user;
    QString serverName;
    QString userId;
    QString serverPassword;  // SQL Server only: kept in memory for the report log-on
};

// ---- the component --------------------------------------------------------------------------

// "Nirvel_User.clsCurrentUser": logs the user in with its own dialog and owns the program's one
// database connection.
class clsCurrentUser : public components::Component {
public:
    clsCurrentUser();
    ~clsCurrentUser() override;

    QString PasswordDeptCode() const { return m_deptCode; }
    void setPasswordDeptCode(const QString& code) { m_deptCode = code; }
    // The data folder the program was started with; the dialog offers it first.
    QString DefaultDataFolder() const { return m_defaultFolder; }
    void setDefaultDataFolder(const QString& folder) { m_defaultFolder = folder; }

    // Runs the login dialog; returns when the user is logged in, cancelled, or failed three
    // times. A login replaces the one before it (its connection is closed). Raises nothing: what
    // goes wrong is shown in the dialog.
    void ShowMain();
    bool Connected() const;
    // The open connection once Connected; a closed one before (its members raise db::Error).
    db::Connection SQLCONNECTION() const { return m_result.connection; }

    QString employeecode() const { return m_result.user.code; }
    QString employeename() const;
    // "(local)" for an embedded data folder; the server's name for a SQL Server.
    QString ServerName() const { return m_result.serverName; }
    // The database login: the user code on an embedded folder.
    QString UserId() const { return m_result.userId; }
    // The SQL Server password as typed, for the report log-on only; "" on an embedded folder.
    QString serverpassword() const { return m_result.serverPassword; }
    QString Position() const { return m_result.user.position; }
    bool CheckUserSettings() const { return Connected() && m_result.user.canEditUserSettings; }

private:
    void logOut();

    QString m_deptCode;
    QString m_defaultFolder;
    bool m_connected = false;
    LoginResult m_result;
};

}  // namespace Nirvel_User
