/*
 * Registers the ledger's windows in the window catalog by name. ledger::registerWindows adds the
 * patient's ledger itself and then calls the two narrower functions, so a program that wants the
 * transaction entry or the postings alone can call just that one and get the same keys.
 */
#include "ledger/windows.h"

#include "ledger/postingwindows.h"

#include "ledger/frmARRegistration.h"
#include "ledger/frmConsolidation.h"
#include "ledger/frmManualPosting.h"
#include "ledger/frmORDataCorrection.h"
#include "ledger/frmPatientsLedger.h"
#include "ledger/frmRefundVoucher.h"
#include "ledger/frmReprintSlip.h"
#include "ledger/frmSpecialProcedures.h"
#include "ledger/frmTransactionEntry.h"
#include "ledger/frmUpdateStockcardAccountNum.h"
#include "startup/windowcatalog.h"

namespace ledger {

void registerWindows()
{
    orva::registerWindow<frmPatientsLedger>(QStringLiteral("frmPatientsLedger"));
    registerTransactionEntry();
    // The namespace must be written out: a bare registerWindows() here would find this very
    // function and recurse without end.
    posting::registerWindows();
}

void registerTransactionEntry()
{
    // Kept in one place, so that the full and the partial registration cannot drift apart in the
    // key.
    orva::registerWindow<frmTransactionEntry>(QStringLiteral("frmTransactionEntry"));
}

}  // namespace ledger

namespace posting {

void registerWindows()
{
    orva::registerWindow<frmARRegistration>(QStringLiteral("frmARRegistration"));
    orva::registerWindow<frmManualPosting>(QStringLiteral("frmManualPosting"));
    orva::registerWindow<frmConsolidation>(QStringLiteral("frmConsolidation"));
    orva::registerWindow<frmORDataCorrection>(QStringLiteral("frmORDataCorrection"));
    orva::registerWindow<frmReprintSlip>(QStringLiteral("frmReprintSlip"));
    orva::registerWindow<frmSpecialProcedures>(QStringLiteral("frmSpecialProcedures"));
    orva::registerWindow<frmUpdateStockcardAccountNum>(QStringLiteral("frmUpdateStockcardAccountNum"));
    orva::registerWindow<frmRefundVoucher>(QStringLiteral("frmRefundVoucher"));
}

}  // namespace posting
