#pragma once

// A logged-in session as start-up leaves it, for the tests of the start-up module procedures
// and for the second-workstation workers: a fresh hospital database, a user whose password is
// known, and ModORVA::StartSession run with the login dialog answered as the user would.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "hospitaldb/datafolder.h"
#include "loginsession.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testdatabase.h"

namespace startuptest {

// Low enough for a test; the program hashes with the full count.
inline constexpr int kTestIterations = testsupport::kLoginHashIterations;
inline const QString kPassword = QStringLiteral("Lakeside#Test1");

// The settings file of the program in a folder of its own while this lives.
using testsupport::TemporarySettings;

// The login dialog answered by the user: his code and password typed and OK clicked, or
// Cancel. Messages are recorded and answered OK; every other dialog is refused.
class LoginAnswer : public ui::DialogProvider {
public:
    LoginAnswer(QString code, QString password, bool cancel = false)
        : m_code(std::move(code))
        , m_password(std::move(password))
        , m_cancel(cancel)
    {
        m_previous = ui::setDialogProvider(this);
    }
    ~LoginAnswer() override { ui::setDialogProvider(m_previous); }

    QStringList messages;
    QList<ui::MessageRequest> requests;
    int loginDialogs = 0;

    ui::MsgBoxResult message(const ui::MessageRequest& request) override
    {
        messages << request.text;
        requests << request;
        return ui::OK;
    }
    QString input(const ui::InputRequest&) override { return {}; }
    QString saveFileName(const ui::FileRequest&) override { return {}; }
    QString openFileName(const ui::FileRequest&) override { return {}; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    void runModal(QWidget* window) override
    {
        if (window->objectName() == QLatin1String("LoginDialog")) {
            ++loginDialogs;
            if (m_cancel)
                testsupport::cancelLoginDialog(window);
            else
                testsupport::answerLoginDialog(window, m_code, m_password);
        }
        if (window->isVisible())
            ui::closeWindow(window);
    }

private:
    QString m_code, m_password;
    bool m_cancel;
    ui::DialogProvider* m_previous = nullptr;
};

// The login opens the data folder as the program does, without loading demo rows into it.
inline Nirvel_User::Openers folderOpeners()
{
    Nirvel_User::Openers openers;
    openers.embedded = [](const QString& folder) {
        hospitaldb::Options options;
        options.demo = false;
        return hospitaldb::openDataFolder(folder, options);
    };
    return openers;
}

// Gives the user (a row of Password..tbPasswordMain) his login row with kPassword; a new row may
// edit the user settings.
inline void giveLogin(testsupport::TestDatabase& database, const QString& code)
{
    testsupport::giveLogin(database, code, kPassword, true);
}

// Forgets what an earlier start-up left behind.
inline void resetStartupGlobals()
{
    using namespace ModORVA;
    gCurrentUser.reset();
    gCodeSearch.reset();
    gPatientSearch.reset();
    gPatientClass.reset();
    gAdmission.reset();
    gBilling.reset();
    gFileSystem.reset();
    gEmployeeCode.clear();
    gLoginDate.clear();
    gConnectionString.clear();
    gReportPath.clear();
    gCompany.clear();
    gAddress1.clear();
    gTinNo = gContactNo = gFinanceOfficer = gCurDate = gMTSServerName = gClientName = QString();
    gMIRTOLimit = -1;
    gIsChargeUnusedPackageItems = gIsHMOItemized = gIsHMOTabular = gIsLoyaltyCard = gIsSOAColumnar = gActivatePHICPNF =
        false;
    gStartupDataFolder.clear();
}

// What one run of start-up did.
struct StartResult {
    bool started = false;
    QList<ui::MessageRequest> messages;
    int loginDialogs = 0;
};

// Runs start-up for the user on the folder, the login dialog answered by him (or cancelled).
inline StartResult startSession(const QString& folder, const QString& code, bool cancelLogin = false)
{
    resetStartupGlobals();
    ModORVA::gStartupDataFolder = folder;
    const testsupport::EmbeddedOpener opener(folderOpeners().embedded);
    LoginAnswer answer(code, kPassword, cancelLogin);
    StartResult result;
    result.started = ModORVA::StartSession();
    result.messages = answer.requests;
    result.loginDialogs = answer.loginDialogs;
    return result;
}

// A demo hospital with user code logged in through start-up (the demo's 1001 by default, who
// holds every right of this system and may edit the user settings).
class Session {
public:
    explicit Session(const QString& code = QStringLiteral("1001"))
        : m_db(std::make_unique<testsupport::TestDatabase>(true))
    {
        giveLogin(*m_db, code);
        const StartResult result = startSession(m_db->folder(), code);
        m_started = result.started;
        for (const ui::MessageRequest& message : result.messages)
            m_messages << message.text;
    }
    ~Session()
    {
        if (ModORVA::gCurrentUser && ModORVA::gCurrentUser->SQLCONNECTION().IsOpen())
            ModORVA::gCurrentUser->SQLCONNECTION().Close();
        resetStartupGlobals();
    }

    bool started() const { return m_started; }
    const QStringList& messages() const { return m_messages; }
    testsupport::TestDatabase& database() { return *m_db; }
    // A connection of its own on the same folder, for fixtures and checks; T-SQL only, like the
    // program's, since tests also hand it to the code they check. The test's own texts in
    // SQLite's forms go to database().tool().
    db::Connection& connection() { return m_db->connection(); }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    bool m_started = false;
    QStringList m_messages;
};

}  // namespace startuptest
