/*
 * Registers the two disbursement window classes in the window catalog, each under its own class
 * name.
 */
#include "disbursement/disbursement.h"
#include "disbursement/frmAcctConso.h"
#include "disbursement/frmPerDoctorPerOR.h"

namespace disbursement {

void registerWindows()
{
    orva::registerWindow<frmPerDoctorPerOR>(QStringLiteral("frmPerDoctorPerOR"));
    orva::registerWindow<frmAcctConso>(QStringLiteral("frmAcctConso"));
}

}  // namespace disbursement
