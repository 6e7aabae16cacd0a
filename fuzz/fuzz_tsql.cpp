// The T-SQL rewriter and the procedure-call reader on any text, then the one-file flattening that
// every text passes before SQLite sees it.
#include <QString>
#include <QVariantList>

#include "platform/db/embeddedbackend.h"
#include "platform/db/tsql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString rewritten = db::tsql::rewrite(sql);
    db::EmbeddedBackend::oneFileText(rewritten);
    db::tsql::parseExec(sql, QVariantList{QStringLiteral("a"), 1, QVariant()});
    return 0;
}
