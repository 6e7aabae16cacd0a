#include "billsplit/windows.h"

#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"
#include "startup/windowcatalog.h"

namespace billsplit {

void registerWindows()
{
    orva::registerWindow<frmDiscountComputation>(QStringLiteral("frmDiscountComputation"));
    orva::registerWindow<frmPackageEntry>(QStringLiteral("frmPackageEntry"));
}

}  // namespace billsplit
