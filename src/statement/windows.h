#pragma once

// The statements' windows in the main window's window catalog, by name. Called once at start-up,
// before the main window loads.
namespace statement {

void registerWindows();

}  // namespace statement
