#pragma once

// The transmittal windows in the main window's window catalog: "frmInvoicing",
// "frmInvoiceReprinting" (also the invoice picker of the unpaid bills by invoice),
// "frmInvoiceCancellation", "frmListOfLumpsumPayments" and "frmUpdateLumpsum". Called once at
// start-up, before the main window loads.
namespace transmittals {

void registerWindows();

}  // namespace transmittals
