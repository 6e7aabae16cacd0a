/*
 * Registers the three start-up windows in the window catalog under their fixed names, so that they
 * can be opened by name without their headers.
 */
#include "startup/frmTransferPassword.h"
#include "startup/frmUserPassword.h"
#include "startup/frmUserSettings.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"

namespace ModORVA {

void registerStartupWindows()
{
    orva::registerWindow<frmUserSettings>(QStringLiteral("frmUserSettings"));
    orva::registerWindow<frmUserPassword>(QStringLiteral("frmUserPassword"));
    orva::registerWindow<frmTransferPassword>(QStringLiteral("frmTransferPassword"));
}

}  // namespace ModORVA
