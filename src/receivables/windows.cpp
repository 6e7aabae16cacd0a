/*
 * Enters the receivable report dialogs in the window catalog, pairing each dialog class with the
 * text it is registered under. It holds no state and opens no window itself; it needs the full
 * header of each dialog because the class is handed over as a template argument.
 */
#include "receivables/frmAccountsReceivable_byPeriod.h"
#include "receivables/frmAging.h"
#include "receivables/frmListOfPostedTransactions.h"
#include "receivables/frmMonthlySummaryOfAR.h"
#include "receivables/frmOPDCharges.h"
#include "receivables/frmOpenItemsReport.h"
#include "receivables/frmPaymentSummary.h"
#include "receivables/frmRefund.h"
#include "receivables/frmStatementOfAccounts.h"
#include "receivables/frmSummaryOfPatientsDiagnosis.h"
#include "receivables/frmTransactionReport.h"
#include "receivables/frmUnpaidBills_byPeriod.h"
#include "receivables/frmUnpaidbyInvoice.h"
#include "receivables/receivables.h"
#include "startup/windowcatalog.h"

namespace receivables {

// The class and its text are given separately and the compiler does not compare them, so a
// misspelt text still builds. A new dialog needs its header included above and a line here. The
// text frmAccountsReceivable_byPeriod is distinct from frmAccountsReceivable, which names a salary
// deduction dialog.
void registerWindows()
{
    orva::registerWindow<frmAging>(QStringLiteral("frmAging"));
    orva::registerWindow<frmStatementOfAccounts>(QStringLiteral("frmStatementOfAccounts"));
    orva::registerWindow<frmSummaryOfPatientsDiagnosis>(QStringLiteral("frmSummaryOfPatientsDiagnosis"));
    orva::registerWindow<frmMonthlySummaryOfAR>(QStringLiteral("frmMonthlySummaryOfAR"));
    orva::registerWindow<frmUnpaidbyInvoice>(QStringLiteral("frmUnpaidbyInvoice"));
    orva::registerWindow<frmRefund>(QStringLiteral("frmRefund"));
    orva::registerWindow<frmOpenItemsReport>(QStringLiteral("frmOpenItemsReport"));
    orva::registerWindow<frmTransactionReport>(QStringLiteral("frmTransactionReport"));
    orva::registerWindow<frmAccountsReceivable_byPeriod>(QStringLiteral("frmAccountsReceivable_byPeriod"));
    orva::registerWindow<frmListOfPostedTransactions>(QStringLiteral("frmListOfPostedTransactions"));
    orva::registerWindow<frmPaymentSummary>(QStringLiteral("frmPaymentSummary"));
    orva::registerWindow<frmUnpaidBills_byPeriod>(QStringLiteral("frmUnpaidBills_byPeriod"));
    orva::registerWindow<frmOPDCharges>(QStringLiteral("frmOPDCharges"));
}

}  // namespace receivables
