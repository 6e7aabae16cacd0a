#pragma once

#include <QString>

#include "platform/db/error.h"

namespace report {

// A layout, parameter, subreport, print or export failure. It is a db::Error so that the one
// handler a window has for database failures shows it too, titled "Error!", with Description().
class Error : public db::Error {
public:
    explicit Error(const QString& description);
};

}  // namespace report
