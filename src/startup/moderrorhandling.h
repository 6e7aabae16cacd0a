#pragma once

#include <QString>

#include <functional>

#include "platform/db/error.h"

// The one way the system's own classes raise an error to their caller, and the one way a
// command without a handler of its own reports an unexpected error.
namespace modErrorHandling {

// The platform's base of errors defined by objects (hexadecimal 80040000).
inline constexpr qint32 kObjectErrorBase = qint32(0x80040000u);

// The message kept for the number; the table of messages is empty, so always
// "An unknown error has occurred!".
QString GetErrorMessage(qint32 ErrorNumber);

// Raises db::Error with the number kObjectErrorBase + ErrorNumber (9999 gives -2147211505), the
// source and GetErrorMessage's description. Never returns.
[[noreturn]] void RaiseError(qint32 ErrorNumber, const QString& Source);

}  // namespace modErrorHandling
