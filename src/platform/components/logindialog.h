#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

#include "platform/components/nirvel_user.h"
#include "platform/db/connection.h"
#include "platform/db/odbcbackend.h"
#include "platform/ui/form.h"

namespace Ui {
class LoginDialog;
}

namespace Nirvel_User {

// The login component's dialog: the user code and password, and where the data is (a data
// folder, or a SQL Server). It checks each try itself and stays open after a refused one; the
// third refused try, Cancel, Escape and the close box end it without a login, and with no
// connection left open. A user without a password chooses one on its second page. The last
// place logged in to is kept in the settings file (QSettings "ORVA"/"ORVA": group "Login", and
// db::saveOdbcSettings); a password never is.
class LoginDialog : public QDialog, public ui::FormBase {
    Q_OBJECT

public:
    struct Options {
        QString deptCode;    // PasswordDeptCode
        QString dataFolder;  // the folder the program was started with, if any
    };

    explicit LoginDialog(const Options& options, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // The login, once the dialog has accepted one; taken once.
    std::optional<LoginResult> takeResult();
    int failedTries() const { return m_failures; }
    bool choosingPassword() const;

public slots:
    void reject() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void optFolder_Click();
    void optServer_Click();

    void loadPlaces();
    void savePlaces() const;
    void updateControls();
    void logInToFolder(const QString& code, const QString& password);
    void logInToServer(const QString& code, const QString& password);
    void choosePassword();
    // A refused try: the message, and the end of the dialog at the last try.
    void refuse(const QString& message);
    void showError(const db::Error& error);
    void showLoginPage();
    void succeed(LoginUser user, const QString& serverName, const QString& userId, const QString& serverPassword);
    void closeConnection();
    void clearPasswords();

    std::unique_ptr<Ui::LoginDialog> ui;
    Options m_options;
    db::OdbcSettings m_odbc;
    db::Connection m_connection;  // the embedded folder's, kept open between tries
    QString m_openFolder;
    std::optional<LoginUser> m_pending;  // choosing his first password
    std::optional<LoginResult> m_result;
    int m_failures = 0;
};

}  // namespace Nirvel_User
