/*
 * Decides who may log in and holds the login once it is made. clsCurrentUser::ShowMain closes the
 * login before, runs LoginDialog and keeps the LoginResult it returns; the accessors then read
 * from that result. The dialog in turn calls the free functions here: openers for a connection,
 * findLoginUser for the employee, then the password and department checks. Replacements set by
 * setOpeners are shared by the whole program.
 */
#include "platform/components/nirvel_user.h"

#include <QDateTime>
#include <QStringList>

#include "platform/components/folderopening.h"
#include "platform/components/logindialog.h"
#include "platform/ui/windows.h"

namespace Nirvel_User {

namespace {

bool isEmbedded(db::Connection& connection)
{
    // The open check comes first, so the backend is asked for its kind only on an open connection.
    return connection.IsOpen() && connection.backend().kind() == QLatin1String("embedded");
}

Openers& currentOpeners()
{
    // Holds only the replacements. An empty function in it means that the program's own opener is
    // used.
    static Openers openers;
    return openers;
}

Openers programOpeners()
{
    Openers o;
    o.embedded = [](const QString& folder) { return components::openDataFolderShowingProgress(folder); };
    o.server = [](const db::OdbcSettings& settings, const QString& password) {
        return db::Connection(db::OdbcBackend::open(settings, password));
    };
    return o;
}

}  // namespace

// ---- who may log in -------------------------------------------------------------------------

std::optional<LoginUser> findLoginUser(db::Connection& connection, const QString& code)
{
    // A code without an employee row ends the lookup here, so a login row alone does not make a
    // user.
    db::Recordset employee = connection.Execute(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Position "
                       "FROM Password..tbPasswordMain WHERE EmployeeID = ?"),
        {code.trimmed()});
    if (employee.Eof())
        return std::nullopt;
    LoginUser user;
    // The code as stored, not as typed, serves for the second query and for later updates of the
    // login row.
    user.code = employee[QStringLiteral("EmployeeID")].toString();
    user.lastName = employee[QStringLiteral("LastName")].toString().trimmed();
    user.firstName = employee[QStringLiteral("FirstName")].toString().trimmed();
    user.middleName = employee[QStringLiteral("MiddleName")].toString().trimmed();
    user.department = employee[QStringLiteral("DepartmentID")].toString().trimmed();
    user.position = employee[QStringLiteral("Position")].toString().trimmed();

    // The login row is asked for separately, so that its failure on a server can be passed over
    // while the employee's data are kept; hasLoginRow is then still false.
    db::Recordset login;
    try {
        login = connection.Execute(
            QStringLiteral("SELECT PasswordHash, CanEditUserSettings FROM Password..tbLoginUsers WHERE EmployeeID = ?"),
            {user.code});
    } catch (const db::Error&) {
        // The hospital's own server need not have the login table: its logins are its own.
        if (isEmbedded(connection))
            throw;
        return user;
    }
    if (!login.Eof()) {
        user.hasLoginRow = true;
        user.passwordHash = login[QStringLiteral("PasswordHash")].toString().trimmed();
        user.canEditUserSettings = login[QStringLiteral("CanEditUserSettings")].toBool();
    }
    return user;
}

// ANN, BETH, COLE gives "ANN B. COLE"; without the middle name it gives "ANN COLE". Joining a list
// of the parts present avoids doubled or trailing spaces.
QString displayName(const LoginUser& user)
{
    QStringList parts;
    if (!user.firstName.isEmpty())
        parts << user.firstName;
    if (!user.middleName.isEmpty())
        parts << user.middleName.left(1) + QLatin1Char('.');
    if (!user.lastName.isEmpty())
        parts << user.lastName;
    return parts.join(QLatin1Char(' '));
}

bool departmentAllowed(const LoginUser& user, const QString& deptCode)
{
    // A code of blanks counts as empty and admits every department. Only the wanted code is
    // trimmed here, since findLoginUser has already trimmed the user's.
    const QString wanted = deptCode.trimmed();
    return wanted.isEmpty() || user.department.compare(wanted, Qt::CaseInsensitive) == 0;
}

QString departmentRefusal(const LoginUser& user, const QString& deptCode)
{
    return QStringLiteral("User %1 may not log in to this program: it is open only to the users of department %2.")
        .arg(user.code, deptCode.trimmed());
}

// The order of the checks decides the message. With department ER required, a LAB user gets
// WrongDepartment when his password is right or not yet chosen, but Refused when it is wrong.
LoginCheck checkEmbeddedLogin(const std::optional<LoginUser>& user, const QString& password, const QString& deptCode)
{
    if (!user || !user->hasLoginRow)
        return LoginCheck::Refused;
    if (user->passwordHash.isEmpty())
        return departmentAllowed(*user, deptCode) ? LoginCheck::ChoosePassword : LoginCheck::WrongDepartment;
    if (!components::verifyPassword(password, user->passwordHash))
        return LoginCheck::Refused;
    return departmentAllowed(*user, deptCode) ? LoginCheck::Accepted : LoginCheck::WrongDepartment;
}

QString newPasswordProblem(const QString& password, const QString& again)
{
    // A difference is reported before the length, so two unequal short entries get the message
    // about the difference. Nothing is trimmed, so blanks count: 7 characters are too few, 8 pass.
    if (password != again)
        return QString::fromLatin1(kPasswordsDiffer);
    if (password.size() < kMinPasswordLength)
        return QString::fromLatin1(kPasswordTooShort);
    return {};
}

// The IS NULL condition makes the check and the write one statement. If two workstations choose at
// once, the second update matches no row, the count is 0 and the first password stands.
bool storeFirstPassword(db::Connection& connection, const QString& code, const QString& password, int iterations)
{
    const QString hash = components::hashPassword(password, iterations);
    const db::Recordset done = connection.Execute(
        QStringLiteral("UPDATE Password..tbLoginUsers SET PasswordHash = ?, PasswordSetAt = ? "
                       "WHERE EmployeeID = ? AND PasswordHash IS NULL"),
        {hash, QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")), code});
    return done.RecordsAffected() > 0;
}

void upgradePasswordHash(db::Connection& connection, const QString& code, const QString& password,
                         const QString& stored)
{
    // Most of the work is in hashing, so a hash that is already strong enough returns before any
    // of it. The old hash in the WHERE clause keeps a password changed since the lookup from being
    // overwritten.
    if (!components::needsRehash(stored))
        return;
    try {
        connection.Execute(
            QStringLiteral(
                "UPDATE Password..tbLoginUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ?"),
            {components::hashPassword(password), code, stored});
    } catch (const db::Error&) {
        // Another workstation holds the lock: the next login tries again.
    }
}

// Any one sign is enough: SQLSTATE 28000 (invalid authorization), SQL Server's error 18456 (login
// failed), or the words in the message when a driver passes on neither code.
bool isLoginRefusal(const db::Error& error)
{
    return error.SqlState() == QLatin1String("28000") || error.NativeError() == 18456
           || error.Description().contains(QLatin1String("Login failed"), Qt::CaseInsensitive);
}

// Each function is replaced on its own, so a test may set embedded and keep the program's server
// opener. The result is a copy, which a later setOpeners does not change.
Openers openers()
{
    Openers o = programOpeners();
    const Openers& set = currentOpeners();
    if (set.embedded)
        o.embedded = set.embedded;
    if (set.server)
        o.server = set.server;
    return o;
}

// Passing the returned value back in restores the earlier state, empty functions included.
Openers setOpeners(Openers replacement)
{
    Openers previous = currentOpeners();
    currentOpeners() = std::move(replacement);
    return previous;
}

// ---- the component --------------------------------------------------------------------------

clsCurrentUser::clsCurrentUser() = default;

clsCurrentUser::~clsCurrentUser()
{
    m_result.serverPassword.fill(QLatin1Char(' '));
}

void clsCurrentUser::logOut()
{
    // May be called when nobody is logged in, as ShowMain does the first time; the close is then
    // skipped.
    if (m_result.connection.IsOpen())
        m_result.connection.Close();
    m_result.serverPassword.fill(QLatin1Char(' '));
    m_result = LoginResult();
    m_connected = false;
}

void clsCurrentUser::ShowMain()
{
    // The old login ends before the dialog appears, so cancelling the dialog leaves nobody logged
    // in instead of bringing the former user back.
    logOut();
    LoginDialog::Options options;
    options.deptCode = m_deptCode;
    options.dataFolder = m_defaultFolder;
    LoginDialog dialog(options, ui::defaultParent());
    ui::ShowModal(&dialog);
    // No result means the dialog ended without a login; m_result then stays as logOut left it.
    if (std::optional<LoginResult> result = dialog.takeResult()) {
        m_result = std::move(*result);
        m_connected = m_result.connection.IsOpen();
    }
}

bool clsCurrentUser::Connected() const
{
    // The flag records that a login took place, and the second test notices a connection closed
    // since then.
    return m_connected && m_result.connection.IsOpen();
}

// Empty as soon as the connection is closed, unlike employeecode, which goes on returning the
// stored code until logOut.
QString clsCurrentUser::employeename() const
{
    return Connected() ? displayName(m_result.user) : QString();
}

}  // namespace Nirvel_User
