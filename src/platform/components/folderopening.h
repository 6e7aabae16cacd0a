#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace components {

// The login's opening of a data folder: hospitaldb::openDataFolder, with the bringing up of an
// older folder (or the wait for another workstation doing so) done off the window's thread while
// a window says what is happening, so that the login never freezes. Raises db::Error as the
// opening does.
db::Connection openDataFolderShowingProgress(const QString& folder);

}  // namespace components
