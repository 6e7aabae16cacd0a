#include "testdatabase.h"

#include "hospitaldb/datafolder.h"
#include "platform/db/embeddedbackend.h"

namespace testsupport {

TestDatabase::TestDatabase(bool demo)
{
    hospitaldb::Options options;
    options.demo = demo;
    options.sqliteFormsAccepted = true;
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
