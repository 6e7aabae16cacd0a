#include "collection/windows.h"

#include "collection/frmPromisory.h"
#include "collection/frmReminderLetter.h"
#include "collection/frmUnpaidBill.h"
#include "startup/windowcatalog.h"

namespace collection {

void registerWindows()
{
    orva::registerWindow<frmPromisory>(QStringLiteral("frmPromisory"));
    orva::registerWindow<frmReminderLetter>(QStringLiteral("frmReminderLetter"));
    orva::registerWindow<frmUnpaidBill>(QStringLiteral("frmUnpaidBill"));
    orva::registerWindow<frmInterest>(QStringLiteral("frmInterest"));
}

}  // namespace collection
