#pragma once

// The allocation chain in the main window's window catalog: "frmShowAllocation" (the main window's
// "&Payment Allocation") and "frmAllocationPayment". Called once at start-up, before the main
// window loads.
namespace companybilling {

void registerWindows();

}  // namespace companybilling
