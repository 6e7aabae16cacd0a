#include "collection/windows.h"

#include "collection/frmPromisory.h"
#include "startup/windowcatalog.h"

namespace collection {

void registerWindows()
{
    orva::registerWindow<frmPromisory>(QStringLiteral("frmPromisory"));
}

}  // namespace collection
