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

    db::Connection& connection() { return m_connection; }
    QString folder() const { return m_dir.path(); }
    // Runs SQLite statements directly (for fixtures), with `?` bound in order.
    void exec(const QString& sql, const QVariantList& params = {});

private:
    QTemporaryDir m_dir;
    db::Connection m_connection;
};

}  // namespace testsupport
