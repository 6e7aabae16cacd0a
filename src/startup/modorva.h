#pragma once

#include <QString>

namespace ModORVA {

// The data folder given on the command line; empty means the user's demo folder.
extern QString gStartupDataFolder;

// The program's entry point after the application object exists: logs the user in, reads the
// site settings and shows the main window. Returns false when the program must end at once.
bool Main();

} // namespace ModORVA
