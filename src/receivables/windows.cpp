#include "receivables/frmAging.h"
#include "receivables/frmStatementOfAccounts.h"
#include "receivables/receivables.h"
#include "startup/windowcatalog.h"

namespace receivables {

void registerWindows()
{
    orva::registerWindow<frmAging>(QStringLiteral("frmAging"));
    orva::registerWindow<frmStatementOfAccounts>(QStringLiteral("frmStatementOfAccounts"));
}

}  // namespace receivables
