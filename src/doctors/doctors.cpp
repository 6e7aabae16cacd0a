/*
 * Adds the doctor build file's window to the catalog at start-up.
 */
#include "doctors/doctors.h"

#include "doctors/frmDoctorBF.h"
#include "startup/windowcatalog.h"

namespace doctors {

void registerWindows()
{
    orva::registerWindow<frmDoctorBF>(QStringLiteral("frmDoctorBF"));
}

}  // namespace doctors
