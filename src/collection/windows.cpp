/*
 * Enters the credit-and-collection windows in the window catalog, each class under its own name as
 * the key. The entries are independent of one another, so their order carries no meaning for this
 * code.
 */
#include "collection/windows.h"

#include "collection/frmARInfo.h"
#include "collection/frmBuildList.h"
#include "collection/frmCIFile.h"
#include "collection/frmCollectionReports.h"
#include "collection/frmPromisory.h"
#include "collection/frmReminderLetter.h"
#include "collection/frmUnpaidBill.h"
#include "startup/windowcatalog.h"

namespace collection {

void registerWindows()
{
    // The key is plain text that the compiler does not compare with the class. If a class is
    // renamed, the string needs its own decision, because whatever opens the window by name has to
    // use the same text.
    orva::registerWindow<frmPromisory>(QStringLiteral("frmPromisory"));
    orva::registerWindow<frmReminderLetter>(QStringLiteral("frmReminderLetter"));
    orva::registerWindow<frmUnpaidBill>(QStringLiteral("frmUnpaidBill"));
    orva::registerWindow<frmInterest>(QStringLiteral("frmInterest"));
    orva::registerWindow<frmCollectors>(QStringLiteral("frmCollectors"));
    orva::registerWindow<frmSectionHeads>(QStringLiteral("frmSectionHeads"));
    orva::registerWindow<frmARInfo>(QStringLiteral("frmARInfo"));
    orva::registerWindow<frmCIFile>(QStringLiteral("frmCIFile"));
    orva::registerWindow<frmPromisoryNoteReport>(QStringLiteral("frmPromisoryNoteReport"));
    orva::registerWindow<frmReportCollectorArea>(QStringLiteral("frmReportCollectorArea"));
    orva::registerWindow<frmUploadCCReport>(QStringLiteral("frmUploadCCReport"));
    orva::registerWindow<frmUpdateCCReportItem>(QStringLiteral("frmUpdateCCReportItem"));
}

}  // namespace collection
