#pragma once

#include "platform/db/connection.h"

namespace testsupport {

// A connection for a tool's own texts (a test's fixtures and independent checks, a benchmark's
// fixtures and floors), which may be SQLite's as well as T-SQL, on `under`'s very handle: in its
// transaction when one is open, so it sees what that has not yet committed and never waits for
// its locks. `under` stays as strict as it was; the tool connection must not outlive it.
db::Connection toolConnection(db::Connection& under);

}  // namespace testsupport
