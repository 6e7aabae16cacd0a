#pragma once

// The bases of the start-up tests: the program's settings in a folder of their own for the whole
// run of a test class, and a logged-in session of its own for each test.

#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

#include "platform/db/connection.h"
#include "startupsession.h"

namespace startuptest {

class SettingsTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TemporarySettings> m_settings;

private slots:
    void initTestCase() { m_settings = std::make_unique<TemporarySettings>(); }
    void cleanupTestCase() { m_settings.reset(); }
};

// Each test starts with a session of user 1001 on a fresh demo hospital; the test class's own
// cleanup() ends it (m_session.reset()) with whatever else it puts back.
class SessionTest : public SettingsTest {
    Q_OBJECT

protected:
    std::unique_ptr<Session> m_session;

    db::Connection& db() { return m_session->connection(); }

private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY2(m_session->started(), qPrintable(m_session->messages().join(QLatin1Char('\n'))));
    }
};

}  // namespace startuptest
