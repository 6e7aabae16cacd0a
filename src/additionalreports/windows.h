#pragma once

// The report hub and its date dialogs in the main window's window catalog, by name. Called once
// at start-up, before the main window loads.
namespace additionalreports {

void registerWindows();

}  // namespace additionalreports
