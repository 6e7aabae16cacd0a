/*
 * Enters the eight manual posting windows in the window catalog, each form class under a string
 * equal to its own class name. It does nothing else, so a posting window left out of this list
 * gets no entry from here.
 */
#include "ledger/postingwindows.h"

#include "ledger/frmARRegistration.h"
#include "ledger/frmConsolidation.h"
#include "ledger/frmManualPosting.h"
#include "ledger/frmORDataCorrection.h"
#include "ledger/frmRefundVoucher.h"
#include "ledger/frmReprintSlip.h"
#include "ledger/frmSpecialProcedures.h"
#include "ledger/frmUpdateStockcardAccountNum.h"
#include "startup/windowcatalog.h"

namespace posting {

void registerWindows()
{
    // The key is a separate literal, not derived from the template argument: renaming a form class
    // means editing both, and code that opens a window by name too.
    ModORVA::registerWindow<frmARRegistration>(QStringLiteral("frmARRegistration"));
    ModORVA::registerWindow<frmManualPosting>(QStringLiteral("frmManualPosting"));
    ModORVA::registerWindow<frmConsolidation>(QStringLiteral("frmConsolidation"));
    ModORVA::registerWindow<frmORDataCorrection>(QStringLiteral("frmORDataCorrection"));
    ModORVA::registerWindow<frmReprintSlip>(QStringLiteral("frmReprintSlip"));
    ModORVA::registerWindow<frmSpecialProcedures>(QStringLiteral("frmSpecialProcedures"));
    ModORVA::registerWindow<frmUpdateStockcardAccountNum>(QStringLiteral("frmUpdateStockcardAccountNum"));
    ModORVA::registerWindow<frmRefundVoucher>(QStringLiteral("frmRefundVoucher"));
}

}  // namespace posting
