#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace components {

// The login's opening of a data folder: hospitaldb::openDataFolder, run off the window's thread,
// so that bringing up an older folder (or waiting for another workstation doing so) never freezes
// the login; a window says what is happening when the opening takes longer than a moment. Raises
// db::Error as the opening does.
db::Connection openDataFolderShowingProgress(const QString& folder);

}  // namespace components
