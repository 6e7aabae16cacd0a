/*
 * Puts the doctors' windows in the catalog when a session starts and cleans up afterwards.
 */
#include "doctorsfixture.h"

#include "doctors/doctors.h"

namespace doctorstest {

DoctorSession::DoctorSession()
{
    doctors::registerWindows();
}

DoctorSession::~DoctorSession()
{
    testsupport::unloadAll();
    orva::unregisterWindow(QStringLiteral("frmDoctorBF"));
}

}  // namespace doctorstest
