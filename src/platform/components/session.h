#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace components {

// The connection every object of one component works on; start-up may hand it over after the
// objects exist.
struct Session {
    QString owner;      // "the patient component", for the message
    QString className;  // "Ostrine.clsPatientSearch", the error's source
    db::Connection connection;

    db::Connection& require()
    {
        if (!connection.IsOpen())
            throw db::Error(QStringLiteral("The %1 has no open connection.").arg(owner), className);
        return connection;
    }
};

}  // namespace components
