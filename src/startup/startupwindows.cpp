#include "startup/frmTransferPassword.h"
#include "startup/frmUserPassword.h"
#include "startup/frmUserSettings.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"

namespace ModORVA {

void registerStartupWindows()
{
    registerWindow<frmUserSettings>(QStringLiteral("frmUserSettings"));
    registerWindow<frmUserPassword>(QStringLiteral("frmUserPassword"));
    registerWindow<frmTransferPassword>(QStringLiteral("frmTransferPassword"));
}

}  // namespace ModORVA
