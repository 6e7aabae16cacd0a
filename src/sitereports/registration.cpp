/*
 * Enters the movement, aging and commission windows in the application's window register, each
 * under a string equal to its class name.
 */
#include "sitereports/frmAgingOptions.h"
#include "sitereports/frmCommission.h"
#include "sitereports/frmMovementOptions.h"
#include "sitereports/sitereports.h"

namespace sitereports {

void registerWindows()
{
    orva::registerWindow<frmMovementOptions>(QStringLiteral("frmMovementOptions"));
    orva::registerWindow<frmAgingOptions>(QStringLiteral("frmAgingOptions"));
    orva::registerWindow<frmCommission>(QStringLiteral("frmCommission"));
}

}  // namespace sitereports
