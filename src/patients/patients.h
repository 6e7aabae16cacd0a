#pragma once

// The windows of the patient subsystem in the main window's window catalog: the search pane
// "frmSearcher" (a fixed child of the main window) and the entry windows "frmUpDateAccountNum",
// "frmPatientProfile" and "frmZoningEntry". Called once at start-up, before the main window loads.
namespace patients {

void registerWindows();

} // namespace patients
