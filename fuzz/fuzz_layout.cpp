// The report layout reader on any file: a layout or report::Error, nothing else.
#include <QByteArray>
#include <QString>

#include "platform/reportengine/error.h"
#include "platform/reportengine/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        report::parseLayout(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                            QStringLiteral("fuzz.rpt"));
    } catch (const report::Error&) { }
    return 0;
}
