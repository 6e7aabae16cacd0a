#pragma once

// The credit-and-collection windows in the main window's window catalog: the promissory note and
// the collection notices the patient's ledger opens, the interest charging, the collection
// reports and build files the main window's menus open. Called once at start-up, before the main
// window loads.
namespace collection {

void registerWindows();

}  // namespace collection
