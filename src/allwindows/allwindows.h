#pragma once

// Every subsystem's windows in the main window's window catalog, by name: what start-up opens
// through its commands. Called once, before the main window loads; the tests that walk every
// window register them the same way.
namespace app {

void registerAllWindows();

}  // namespace app
