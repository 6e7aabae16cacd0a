#pragma once

// The demo hospital with a user logged in through start-up on a connection that records every
// statement it is given (and can be made to fail one: recordingbackend.h). The fixtures of the
// windows' tests derive from it and register their subsystem's windows.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "recordingbackend.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "testdatabase.h"
#include "uidriver.h"

namespace testsupport {

class RecordedSession {
public:
    explicit RecordedSession(const QString& code = QStringLiteral("1001"))
        : m_db(std::make_unique<TestDatabase>(true))
    {
        temporarySettings();
        startuptest::giveLogin(*m_db, code);
        startuptest::resetStartupGlobals();
        ModORVA::gStartupDataFolder = m_db->folder();
        Nirvel_User::Openers openers;
        openers.embedded = [this](const QString& folder) {
            hospitaldb::Options options;
            options.demo = false;
            const db::Connection opened = hospitaldb::openDataFolder(folder, options);
            m_recorder = std::make_shared<RecordingBackend>(opened.sharedBackend());
            return db::Connection(m_recorder);
        };
        const Nirvel_User::Openers previous = Nirvel_User::setOpeners(openers);
        {
            startuptest::LoginAnswer answer(code, startuptest::kPassword);
            m_started = ModORVA::StartSession();
        }
        Nirvel_User::setOpeners(previous);
        if (m_recorder)
            forget();
    }
    ~RecordedSession()
    {
        unloadAll();
        if (m_recorder)
            m_recorder->close();
        startuptest::resetStartupGlobals();
    }
    RecordedSession(const RecordedSession&) = delete;
    RecordedSession& operator=(const RecordedSession&) = delete;

    bool started() const { return m_started; }
    RecordingBackend& recorder() { return *m_recorder; }
    // A connection of its own on the same folder (not recorded), for fixtures and checks; T-SQL
    // only, like the program's, since tests also hand it to the code they check. The test's own
    // texts in SQLite's forms go to tool().
    db::Connection& connection() { return m_db->connection(); }
    db::Connection& tool() { return m_db->tool(); }
    void exec(const QString& sql, const QVariantList& params = {}) { m_db->exec(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        db::Recordset rs = m_db->tool().Execute(sql, params);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    // What the program sent since the last forget(): every statement as call() texts, only the
    // writes (no SELECT), or the statements whose text contains part.
    QStringList trace() const
    {
        QStringList lines;
        for (const Statement& statement : std::as_const(m_recorder->statements))
            lines << statement.call();
        return lines;
    }
    QStringList writes() const { return writesOf(m_recorder->statements); }
    QList<Statement> sent(const QString& part) const
    {
        QList<Statement> found;
        for (const Statement& statement : std::as_const(m_recorder->statements)) {
            if (statement.text.contains(part, Qt::CaseInsensitive))
                found << statement;
        }
        return found;
    }
    void forget() { m_recorder->statements.clear(); }

    // Opens a registered window modeless with the inputs and makes it the active window.
    QWidget* open(const QString& window, const QList<std::pair<QString, QVariant>>& inputs = {})
    {
        orva::OpenRequest request;
        request.window = window;
        request.inputs = inputs;
        request.mode = orva::ShowMode::Modeless;
        if (!orva::openWindow(request))
            return nullptr;
        QWidget* opened = orva::loadedWindow(window);
        if (opened && !showActive(opened))
            return nullptr;
        return opened;
    }

private:
    // The program's settings file (the login's last place) in a folder of its own for the run.
    static TemporarySettings& temporarySettings()
    {
        static TemporarySettings settings;
        return settings;
    }

    std::unique_ptr<TestDatabase> m_db;
    std::shared_ptr<RecordingBackend> m_recorder;
    bool m_started = false;
};

}  // namespace testsupport
