#pragma once

#include <QString>

namespace db {

// A text of the program's own (a field, procedure or format name written in the source).
inline QString text(const char* s)
{
    return QString::fromLatin1(s);
}

}  // namespace db
