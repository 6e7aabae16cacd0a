/*
 * Builds report failures on top of db::Error.
 */
#include "platform/reportengine/error.h"

namespace report {

// Callers supply only the description; the second argument is fixed.
Error::Error(const QString& description)
    : db::Error(description, QStringLiteral("Report engine"))
{ }

}  // namespace report
