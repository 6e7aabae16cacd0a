#include "ledger/postingwindows.h"

#include "ledger/frmManualPosting.h"
#include "startup/windowcatalog.h"

namespace posting {

void registerWindows()
{
    ModORVA::registerWindow<frmManualPosting>(QStringLiteral("frmManualPosting"));
}

} // namespace posting
