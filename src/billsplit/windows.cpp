/*
 * Ties each window class of the bill split to the string key that the catalog opens it by.
 */
#include "billsplit/windows.h"

#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmLoyaltyCardRedeem.h"
#include "billsplit/frmPackageEntry.h"
#include "billsplit/partitionwindow.h"
#include "startup/windowcatalog.h"

namespace billsplit {

void registerWindows()
{
    // The key is a plain string the compiler cannot check against the class, so code that opens a
    // window by name depends on this exact spelling.
    orva::registerWindow<frmDiscountComputation>(QStringLiteral("frmDiscountComputation"));
    orva::registerWindow<frmPackageEntry>(QStringLiteral("frmPackageEntry"));
    orva::registerWindow<frmSOABreakDownPartition>(QStringLiteral("frmSOABreakDownPartition"));
    orva::registerWindow<frmSOABreakdownPerItem>(QStringLiteral("frmSOABreakdownPerItem"));
    orva::registerWindow<frmSOABreakDownPartitionVer2>(QStringLiteral("frmSOABreakDownPartitionVer2"));
    orva::registerWindow<frmLoyaltyCardRedeem>(QStringLiteral("frmLoyaltyCardRedeem"));
    setLoyaltyDialog();
}

}  // namespace billsplit
