/*
 * Runs the login from the typed code and password to a LoginResult that the caller takes. OK leads
 * to the folder path, the server path or the first-password page, and a login accepted on any of
 * them ends in succeed, which moves the connection into m_result and saves the place. m_connection
 * and m_openFolder belong together and are set and cleared as a pair, while m_pending is filled
 * only while the second page is in use. Refusals are counted in refuse; database errors and
 * missing input are shown without being counted.
 */
#include "platform/components/logindialog.h"

#include <QDir>
#include <QSettings>

#include "hospitaldb/datafolder.h"
#include "platform/db/settingsfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "ui_logindialog.h"

namespace Nirvel_User {

namespace {

// The two source words are what the settings file stores under "Source". On loading, a value other
// than "SqlServer", or none at all, selects the data folder.
const QString kSourceFolder = QStringLiteral("Folder");
const QString kSourceServer = QStringLiteral("SqlServer");
const QString kLocalServer = QStringLiteral("(local)");

// QSettings cannot be copied, so this relies on the call's result being built directly in the
// caller's variable. Callers still have to enter the "Login" group themselves.
QSettings loginSettings()
{
    return db::settingsFile();
}

}  // namespace

LoginDialog::LoginDialog(const Options& options, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LoginDialog>())
    , m_options(options)
{
    setUpForm(this, *ui, QStringLiteral("LoginDialog"), ui::FormSetup::plain(std::nullopt));
    ui->stkPages->setCurrentWidget(ui->pgLogin);
    loadPlaces();

    onClick(ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(ui->cmdCancel, [this] { cmdCancel_Click(); });
    onClick(ui->optFolder, [this] { optFolder_Click(); });
    onClick(ui->optServer, [this] { optServer_Click(); });
    // Must follow loadPlaces: it reads the option buttons and the connection string that
    // loadPlaces has just filled in.
    updateControls();
    ui->txtUserCode->setFocus();
}

// After an accepted login m_connection is already an empty handle, so closing here does not touch
// the connection handed to the result.
LoginDialog::~LoginDialog()
{
    clearPasswords();
    closeConnection();
}

std::optional<LoginResult> LoginDialog::takeResult()
{
    // Moving out of an optional leaves it holding a moved-from value, so it is reset as well; a
    // second call then returns nothing instead of an emptied login.
    std::optional<LoginResult> result = std::move(m_result);
    m_result.reset();
    return result;
}

// The page on show is the only record of which step the dialog is in; OK and Cancel both branch on
// it.
bool LoginDialog::choosingPassword() const
{
    return ui->stkPages->currentWidget() == ui->pgNewPassword;
}

// ---- places ---------------------------------------------------------------------------------

void LoginDialog::loadPlaces()
{
    QSettings settings = loginSettings();
    settings.beginGroup(QStringLiteral("Login"));
    QString folder = m_options.dataFolder;
    bool server = false;
    // A folder given in the options wins over the remembered place, and also over a remembered
    // server: server stays false, so the dialog starts on the folder option.
    if (folder.isEmpty()) {
        server = settings.value(QStringLiteral("Source")).toString() == kSourceServer;
        folder = settings.value(QStringLiteral("DataFolder")).toString();
    }
    // Reached with an empty folder only when the options gave none and the settings hold none, as
    // on a first start.
    if (folder.isEmpty())
        folder = hospitaldb::defaultDemoFolder();
    ui->txtDataFolder->setText(QDir::toNativeSeparators(folder));

    // The server fields are filled even when the folder is selected, so that switching the option
    // shows the last server at once.
    m_odbc = db::loadOdbcSettings();
    ui->txtServer->setText(m_odbc.server);
    ui->spnPort->setValue(m_odbc.port);
    ui->txtDatabase->setText(m_odbc.database);
    ui->txtLogin->setText(m_odbc.login);
    ui->txtConnection->setText(m_odbc.connectionString);
    ui->optServer->setChecked(server);
    ui->optFolder->setChecked(!server);
}

void LoginDialog::savePlaces() const
{
    QSettings settings = loginSettings();
    settings.beginGroup(QStringLiteral("Login"));
    // The path is compared with forward slashes on both sides, because the text box shows native
    // separators. With D:/data given at the start and D:\data still in the box on Windows, both
    // become D:/data and nothing is saved.
    const bool server = ui->optServer->isChecked();
    // A folder given for this run (the command line) is not remembered: the next plain start
    // opens the folder chosen last in the dialog, or the demo folder.
    const QString folder = QDir::fromNativeSeparators(ui->txtDataFolder->text().trimmed());
    if (!server && !m_options.dataFolder.isEmpty() && folder == QDir::fromNativeSeparators(m_options.dataFolder))
        return;
    settings.setValue(QStringLiteral("Source"), server ? kSourceServer : kSourceFolder);
    // A server login leaves the remembered DataFolder as it was, so the folder is offered again
    // when the user switches back.
    if (!server)
        settings.setValue(QStringLiteral("DataFolder"), folder);
    settings.endGroup();
    db::saveSettingsFile(settings);
    // m_odbc is saved and not the settings used for the try, so a login left blank stays blank and
    // the user code put in its place is not remembered.
    if (server)
        db::saveOdbcSettings(m_odbc);
}

void LoginDialog::updateControls()
{
    const bool server = ui->optServer->isChecked();
    // A connection string from the settings replaces server, port and database, so those fields
    // are disabled and the string is shown. It comes from loadPlaces alone; the dialog never reads
    // txtConnection back into m_odbc.
    const bool ownString = !m_odbc.connectionString.isEmpty();
    ui->txtDataFolder->setEnabled(!server);
    ui->lblDataFolder->setEnabled(!server);
    for (QWidget* w : {static_cast<QWidget*>(ui->txtServer), static_cast<QWidget*>(ui->lblServer),
                       static_cast<QWidget*>(ui->spnPort), static_cast<QWidget*>(ui->lblPort),
                       static_cast<QWidget*>(ui->txtDatabase), static_cast<QWidget*>(ui->lblDatabase)})
        w->setEnabled(server && !ownString);
    // The login stays editable even with a connection string, since logInToServer still reads it
    // and falls back to the user code when it is empty.
    ui->txtLogin->setEnabled(server);
    ui->lblLogin->setEnabled(server);
    ui->txtConnection->setVisible(ownString);
    ui->lblConnection->setVisible(ownString);
}

void LoginDialog::optFolder_Click()
{
    updateControls();
}

void LoginDialog::optServer_Click()
{
    updateControls();
}

// ---- the tries ------------------------------------------------------------------------------

void LoginDialog::cmdOK_Click()
{
    // The same button serves both pages, so the page is checked before the first page's fields are
    // read.
    if (choosingPassword()) {
        choosePassword();
        return;
    }
    const QString code = ui->txtUserCode->text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(kEnterUserCode), ui::Exclamation);
        ui->txtUserCode->setFocus();
        return;
    }
    QString password = ui->txtPassword->text();
    // The box is emptied before the try, so after a refusal the user types the password afresh.
    ui->txtPassword->clear();
    if (ui->optServer->isChecked())
        logInToServer(code, password);
    else
        logInToFolder(code, password);
    // QString shares its data until it is written to, and fill detaches first, so blanking this
    // variable does not blank the server password that succeed has kept in the result.
    password.fill(QLatin1Char(' '));
}

// Opens the folder, or reuses the one already open, looks the user up and acts on what
// checkEmbeddedLogin decides. A refusal leaves the folder open for the next try, while a db::Error
// closes it, so the next try opens it again.
void LoginDialog::logInToFolder(const QString& code, const QString& password)
{
    const QString folder = QDir::fromNativeSeparators(ui->txtDataFolder->text().trimmed());
    if (folder.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(kEnterDataFolder), ui::Exclamation);
        ui->txtDataFolder->setFocus();
        return;
    }
    std::optional<LoginUser> user;
    try {
        // Only a changed folder or a closed connection leads to an opening. Three tries on one
        // folder therefore open it once.
        if (!m_connection.IsOpen() || m_openFolder != folder) {
            closeConnection();
            // The first opening by a newer program brings the folder's tables up to it, which on a
            // hospital's folder takes a while.
            ui::HourGlass hourglass;
            m_connection = openers().embedded(folder);
            // Set only after the opening has succeeded; if it raises, closeConnection has already
            // left the name empty and the next try cannot mistake the folder for an open one.
            m_openFolder = folder;
        }
        user = findLoginUser(m_connection, code);
    } catch (const db::Error& e) {
        closeConnection();
        showError(e);
        return;
    }
    // Refused is the only outcome possible without a user, so the other cases may dereference it.
    switch (checkEmbeddedLogin(user, password, m_options.deptCode)) {
    case LoginCheck::Refused:
        refuse(QString::fromLatin1(kInvalidLogin));
        return;
    case LoginCheck::WrongDepartment:
        refuse(departmentRefusal(*user, m_options.deptCode));
        return;
    case LoginCheck::ChoosePassword:
        // choosePassword needs the user after this call has ended, so he is kept in m_pending, and
        // the connection stays open to store his password.
        m_pending = user;
        ui->lblWelcome->setText(
            QStringLiteral("Welcome, %1. You have no password yet: please choose one of at least %2 "
                           "characters and type it twice.")
                .arg(displayName(*user))
                .arg(kMinPasswordLength));
        ui->stkPages->setCurrentWidget(ui->pgNewPassword);
        ui->txtNewPassword->setFocus();
        return;
    case LoginCheck::Accepted:
        // Has to come before succeed, which gives m_connection away. The hash read at the lookup
        // goes along so that only that same hash is replaced.
        upgradePasswordHash(m_connection, user->code, password, user->passwordHash);
        succeed(*user, kLocalServer, user->code, QString());
        return;
    }
}

// Lets the server judge the password by opening a connection with it, then checks that the code
// names an employee of an allowed department. The connection stays in a local variable until
// everything has passed, so a refused try leaves m_connection empty.
void LoginDialog::logInToServer(const QString& code, const QString& password)
{
    m_odbc.server = ui->txtServer->text().trimmed();
    m_odbc.port = ui->spnPort->value();
    m_odbc.database = ui->txtDatabase->text().trimmed();
    m_odbc.login = ui->txtLogin->text().trimmed();
    // An empty server name is accepted when a connection string is there to replace it.
    if (m_odbc.server.isEmpty() && m_odbc.connectionString.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(kEnterServer), ui::Exclamation);
        ui->txtServer->setFocus();
        return;
    }
    // A workstation without a login of its own logs in under the user's code.
    db::OdbcSettings settings = m_odbc;
    if (settings.login.isEmpty())
        settings.login = code;

    // Lets go of a folder left open by an earlier try before the server is tried.
    closeConnection();
    db::Connection connection;
    std::optional<LoginUser> user;
    try {
        connection = openers().server(settings, password);
        user = findLoginUser(connection, code);
    } catch (const db::Error& e) {
        // The opening may have succeeded and the user query failed, so the connection is closed
        // only if it was opened.
        if (connection.IsOpen())
            connection.Close();
        // A refusal by the server counts as a failed try; any other error, such as a server out of
        // reach, is shown and costs none.
        if (isLoginRefusal(e))
            refuse(QString::fromLatin1(kInvalidLogin));
        else
            showError(e);
        return;
    }
    // The server has accepted the password by now, but a code with no employee row is still
    // refused, with the same message as a wrong password.
    if (!user || !departmentAllowed(*user, m_options.deptCode)) {
        connection.Close();
        refuse(user ? departmentRefusal(*user, m_options.deptCode) : QString::fromLatin1(kInvalidLogin));
        return;
    }
    m_connection = connection;
    // The name can be empty here only when a connection string was used, so the result gets a
    // fixed text instead.
    const QString serverName = settings.server.isEmpty() ? QStringLiteral("(ODBC)") : settings.server;
    succeed(*user, serverName, settings.login, password);
}

// Checks the two entries and stores the hash on the connection that logInToFolder left open. A
// problem with the entries or a db::Error keeps this page and m_pending, so the user can try
// again; none of this counts as a failed try.
void LoginDialog::choosePassword()
{
    QString first = ui->txtNewPassword->text();
    QString again = ui->txtConfirmPassword->text();
    ui->txtNewPassword->clear();
    ui->txtConfirmPassword->clear();
    const QString problem = newPasswordProblem(first, again);
    if (!problem.isEmpty()) {
        first.fill(QLatin1Char(' '));
        again.fill(QLatin1Char(' '));
        ui::MsgBox(problem, ui::Exclamation);
        ui->txtNewPassword->setFocus();
        return;
    }
    bool stored = false;
    try {
        stored = storeFirstPassword(m_connection, m_pending->code, first);
    } catch (const db::Error& e) {
        first.fill(QLatin1Char(' '));
        again.fill(QLatin1Char(' '));
        showError(e);
        return;
    }
    first.fill(QLatin1Char(' '));
    again.fill(QLatin1Char(' '));
    // Another workstation stored a password first. The user goes back to the first page to log in
    // with that one, on the same open folder.
    if (!stored) {
        ui::MsgBox(QString::fromLatin1(kPasswordTakenMeanwhile), ui::Information);
        showLoginPage();
        return;
    }
    // A copy, because succeed resets m_pending while the arguments would still refer to it.
    const LoginUser user = *m_pending;
    succeed(user, kLocalServer, user.code, QString());
}

void LoginDialog::refuse(const QString& message)
{
    // With kMaxTries at 3, the first and second refusals show the message and return to the
    // password box; the third adds the closing text and rejects the dialog.
    ++m_failures;
    if (m_failures >= kMaxTries) {
        ui::MsgBox(message + QStringLiteral("\n\n") + QString::fromLatin1(kLoginStopped), ui::Exclamation);
        reject();
        return;
    }
    ui::MsgBox(message, ui::Exclamation);
    ui->txtPassword->setFocus();
}

void LoginDialog::showError(const db::Error& error)
{
    ui::MsgBox(error.Description(), ui::Critical, QStringLiteral("Error!"));
}

void LoginDialog::showLoginPage()
{
    // Clearing m_pending keeps it in step with the page: no user is waiting for a password once
    // the first page is back.
    m_pending.reset();
    clearPasswords();
    ui->stkPages->setCurrentWidget(ui->pgLogin);
    ui->txtPassword->setFocus();
}

// The common end of the three ways in. The result is complete before accept ends the dialog, and
// savePlaces runs only here, so a place that was never logged in to is not remembered.
void LoginDialog::succeed(LoginUser user, const QString& serverName, const QString& userId,
                          const QString& serverPassword)
{
    LoginResult result;
    result.connection = m_connection;
    result.user = std::move(user);
    result.serverName = serverName;
    result.userId = userId;
    result.serverPassword = serverPassword;
    m_result = std::move(result);
    m_connection = db::Connection();  // the result owns it now
    m_pending.reset();
    clearPasswords();
    savePlaces();
    accept();
}

// ---- ending ---------------------------------------------------------------------------------

void LoginDialog::cmdCancel_Click()
{
    // On the second page Cancel only goes back to the first; nothing is stored and the folder
    // stays open.
    if (choosingPassword()) {
        showLoginPage();
        return;
    }
    reject();
}

// Overrides QDialog's slot so that Escape and the close box, which end in reject too, clean up
// just as Cancel and the last refused try do.
void LoginDialog::reject()
{
    m_pending.reset();
    m_result.reset();
    clearPasswords();
    closeConnection();
    QDialog::reject();
}

void LoginDialog::closeConnection()
{
    // May be called with nothing open: the close is skipped and the two members are simply reset.
    if (m_connection.IsOpen())
        m_connection.Close();
    m_connection = db::Connection();
    m_openFolder.clear();
}

void LoginDialog::clearPasswords()
{
    ui->txtPassword->clear();
    ui->txtNewPassword->clear();
    ui->txtConfirmPassword->clear();
}

}  // namespace Nirvel_User
