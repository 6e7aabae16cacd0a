#pragma once

// The bill split's windows in the main window's window catalog, by name: the discount
// computation and the package entry. Called once at start-up, before the main window loads.
namespace billsplit {

void registerWindows();

}  // namespace billsplit
