// The amount reader on any text; what it reads must print and read back as the same amount.
#include <QString>

#include <cstdlib>

#include "platform/db/currency.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto amount = db::Currency::parse(text);
    if (!amount)
        return 0;
    const auto again = db::Currency::parse(amount->toPlain(4));
    if (!again || *again != *amount)
        std::abort();
    amount->toDisplay();
    return 0;
}
