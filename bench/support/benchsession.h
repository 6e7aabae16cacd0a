#pragma once

#include <QString>
#include <QVariantList>

#include "benchfolder.h"
#include "platform/components/passwordhash.h"
#include "startupsession.h"

// A clerk logged in to the hospital-sized folder through start-up, as at the hospital: the
// windows' statements run on the program's own connection over every row of the folder.
namespace benchsession {

class Session {
public:
    explicit Session(const QString& code = QStringLiteral("1001"))
    {
        m_folder = benchfolder::open();
        m_tool = benchfolder::tool(m_folder);
        exec(QStringLiteral("INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) "
                            "VALUES (?1, ?2, 1) ON CONFLICT (EmployeeID) DO UPDATE SET PasswordHash = ?2"),
             {code, components::hashPassword(startuptest::kPassword, startuptest::kTestIterations)});
        m_started = startuptest::startSession(benchfolder::folder(), code).started;
    }
    ~Session()
    {
        if (ModORVA::gCurrentUser && ModORVA::gCurrentUser->SQLCONNECTION().IsOpen())
            ModORVA::gCurrentUser->SQLCONNECTION().Close();
        startuptest::resetStartupGlobals();
        m_folder.Close();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return m_started; }

    // The bench's own statements on the folder (SQLite's as well as T-SQL), for what a bench puts
    // in place.
    void exec(const QString& sql, const QVariantList& params = {}) { m_tool.Execute(sql, params); }

private:
    startuptest::TemporarySettings m_settings;
    db::Connection m_folder;
    db::Connection m_tool;  // on m_folder's handle
    bool m_started = false;
};

}  // namespace benchsession
