#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/db/connection.h"

namespace testsupport {

// A fresh embedded hospital database in a temporary folder: the whole schema and procedures,
// and the demo rows only when asked, so that a test loads just the rows it needs.
class TestDatabase {
public:
    explicit TestDatabase(bool demo = false);
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The connection the code under test is given: T-SQL only, as the hospital's server takes
    // it, so that a text of the program in SQLite's own dialect fails its test.
    db::Connection& connection() { return m_connection; }
    // The test's own texts (its fixtures and the independent queries it checks the program
    // against), which may be SQLite's as well as T-SQL. It runs on connection()'s very handle,
    // in its transaction when one is open: it sees what that has not yet committed and never
    // waits for its locks. Never hand it to the code under test.
    db::Connection& tool() { return m_tool; }
    QString folder() const { return m_dir.path(); }
    // Runs SQLite statements directly (for fixtures), with `?` bound in order.
    void exec(const QString& sql, const QVariantList& params = {});

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
    db::Connection m_tool;
};

}  // namespace testsupport
