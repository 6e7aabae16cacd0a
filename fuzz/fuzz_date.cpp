// The date reader on any text and convert style (the first byte), and the bound-value conversion
// that stores a date text as ISO.
#include <QString>
#include <QVariant>

#include <cstdlib>

#include "platform/db/tsql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const int styles[] = {-1, 0, 1, 3, 4, 5, 6, 13, 100, 101, 103, 104, 105, 106, 110, 111, 112, 113, 120, 121};
    const int style = styles[data[0] % (sizeof styles / sizeof styles[0])];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    bool outOfRange = false;
    if (const auto value = db::tsql::parseDateTime(text, style, &outOfRange)) {
        // A date read is a real date, and its ISO text reads back as the same moment.
        if (!value->date.isValid() || value->msecs < 0 || value->msecs >= 24 * 3600 * 1000)
            std::abort();
        const auto again = db::tsql::parseDateTime(db::tsql::isoText(*value));
        if (!again || again->date != value->date || (value->hasTime && again->msecs != value->msecs))
            std::abort();
    }
    db::tsql::normaliseBoundValue(QVariant(text));
    return 0;
}
