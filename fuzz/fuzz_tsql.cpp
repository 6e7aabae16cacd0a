// The T-SQL rewriter and the procedure-call reader on any text, then what every text passes
// before SQLite sees it: the one-file flattening and the reading of which placeholders are dates.
#include <QString>
#include <QVariantList>

#include "platform/db/datebinding.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/tsql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString rewritten;
    try {
        rewritten = db::tsql::rewrite(sql);
    } catch (const db::Error&) {
        return 0;  // a text the rewriter refuses whole
    }
    const QString flat = db::EmbeddedBackend::oneFileText(rewritten);
    db::datePlaceholders(flat, [](const QString&, const QString& column) { return column.size() % 2 == 0; });
    db::tsql::parseExec(sql, QVariantList{QStringLiteral("a"), 1, QVariant()});
    return 0;
}
