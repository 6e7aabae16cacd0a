#pragma once

#include <QSettings>

namespace db {

// The program's settings file (~/.config/ORVA/ORVA.conf). It holds the server's connection
// settings and the maintenance password's hash, so it is made readable by its owner only before
// anything is written to it.
QSettings settingsFile();

// Writes the settings out and keeps the file its owner's alone.
void saveSettingsFile(QSettings& settings);

}  // namespace db
