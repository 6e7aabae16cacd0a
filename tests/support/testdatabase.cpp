/*
 * Opens an embedded hospital database in a temporary folder and lets fixtures run their statements
 * on it.
 */
#include "testdatabase.h"

#include "hospitaldb/datafolder.h"
#include "platform/db/embeddedbackend.h"
#include "toolconnection.h"

namespace testsupport {

TestDatabase::TestDatabase(bool demo)
    : m_tool(toolConnection(m_connection))
{
    hospitaldb::Options options;
    options.demo = demo;
    // m_tool already refers to m_connection and asks it for its backend on each call, so it
    // follows this assignment.
    m_connection = hospitaldb::openDataFolder(m_dir.path(), options);
}

void TestDatabase::exec(const QString& sql, const QVariantList& params)
{
    auto* embedded = dynamic_cast<db::EmbeddedBackend*>(&m_connection.backend());
    if (embedded)
        embedded->executeNative(sql, params);
    else
        m_connection.Execute(sql, params);
}

}  // namespace testsupport
