#include "collection/windows.h"

#include "collection/frmPromisory.h"
#include "collection/frmReminderLetter.h"
#include "startup/windowcatalog.h"

namespace collection {

void registerWindows()
{
    orva::registerWindow<frmPromisory>(QStringLiteral("frmPromisory"));
    orva::registerWindow<frmReminderLetter>(QStringLiteral("frmReminderLetter"));
}

}  // namespace collection
