#include "ledger/postingwindows.h"

#include "ledger/frmManualPosting.h"
#include "ledger/frmORDataCorrection.h"
#include "startup/windowcatalog.h"

namespace posting {

void registerWindows()
{
    ModORVA::registerWindow<frmManualPosting>(QStringLiteral("frmManualPosting"));
    ModORVA::registerWindow<frmORDataCorrection>(QStringLiteral("frmORDataCorrection"));
}

} // namespace posting
