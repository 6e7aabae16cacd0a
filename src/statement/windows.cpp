/*
 * Registers the statement windows with the catalog, each under a string equal to its class name.
 * The string is typed separately from the template argument, so renaming a class does not change
 * its key: both have to be edited together.
 */
#include "statement/windows.h"

#include "startup/windowcatalog.h"
#include "statement/frmCertification.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "statement/frmStatementOfAccountViewing.h"
#include "statement/frmStatementOfAccountsRozaFormat.h"
#include "statement/frmSummaryOfUnpaidBills.h"

namespace statement {

void registerWindows()
{
    orva::registerWindow<frmStatementOfAccountOptions>(QStringLiteral("frmStatementOfAccountOptions"));
    orva::registerWindow<frmCertification>(QStringLiteral("frmCertification"));
    orva::registerWindow<frmSummaryOfUnpaidBills>(QStringLiteral("frmSummaryOfUnpaidBills"));
    orva::registerWindow<frmStatementOfAccountsRozaFormat>(QStringLiteral("frmStatementOfAccountsRozaFormat"));
    orva::registerWindow<frmStatementOfAccountViewing>(QStringLiteral("frmStatementOfAccountViewing"));
}

}  // namespace statement
