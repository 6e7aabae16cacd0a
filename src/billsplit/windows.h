#pragma once

// The bill split's windows in the main window's window catalog, by name: the discount
// computation, the package entry, the three bill partitions and the loyalty-point redemption
// (also the transaction entry's redemption dialog). Called once at start-up, before the main
// window loads.
namespace billsplit {

void registerWindows();

}  // namespace billsplit
