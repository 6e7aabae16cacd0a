#pragma once

// The windows of the doctors' subsystem in the main window's window catalog: the doctor build
// file "frmDoctorBF". Called once at start-up, before
// the main window loads.
namespace doctors {

void registerWindows();

}  // namespace doctors
