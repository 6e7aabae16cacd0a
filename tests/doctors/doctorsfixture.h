#pragma once

// A logged-in session of the demo hospital for the doctors' windows, on a connection that
// records every statement it is given (tests/support/recordingbackend.h), with the doctors'
// windows in the window catalog.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

#include "platform/db/connection.h"
#include "recordingbackend.h"
#include "testdatabase.h"

namespace doctorstest {

class DoctorSession {
public:
    DoctorSession();
    ~DoctorSession();
    DoctorSession(const DoctorSession&) = delete;
    DoctorSession& operator=(const DoctorSession&) = delete;

    bool started() const { return m_started; }
    testsupport::RecordingBackend& recorder() { return *m_recorder; }
    void exec(const QString& sql, const QVariantList& params = {}) { m_db->exec(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {});
    // The statements sent since the last forget() whose text contains part.
    QList<testsupport::Statement> sent(const QString& part) const;
    QStringList writes() const { return testsupport::writesOf(m_recorder->statements); }
    void forget() { m_recorder->statements.clear(); }
    // Opens the doctor build file modeless and makes it the active window.
    QWidget* openBuildFile();

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::shared_ptr<testsupport::RecordingBackend> m_recorder;
    bool m_started = false;
};

}  // namespace doctorstest
