#pragma once

// The windows of the patient subsystem in the main window's window catalog: the search pane
// "frmSearcher" (a fixed child of the main window), the entry windows "frmUpDateAccountNum",
// "frmPatientProfile", "frmZoningEntry", "frmTransferAccount", "frmPatientMasterFileInfo" and
// "frmCoMakerEntry", the look-ups and pickers "frmLookUp", "frmMasterSearch", "frmPatientList",
// and the viewers "frmERFile" and "frmCompanyBF". Called once at start-up, before the main window
// loads.
namespace patients {

void registerWindows();

}  // namespace patients
