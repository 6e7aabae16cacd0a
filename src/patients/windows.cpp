/*
 * Ties the patient subsystem's form classes to the names they go by in the window catalog, through
 * one registration call per form made from a single function.
 */
#include "patients/windows.h"

#include "patients/frmCoMakerEntry.h"
#include "patients/frmCompanyBF.h"
#include "patients/frmERFile.h"
#include "patients/frmLookUp.h"
#include "patients/frmMasterSearch.h"
#include "patients/frmPatientList.h"
#include "patients/frmPatientMasterFileInfo.h"
#include "patients/frmPatientProfile.h"
#include "patients/frmSearcher.h"
#include "patients/frmTransferAccount.h"
#include "patients/frmUpDateAccountNum.h"
#include "patients/frmZoningEntry.h"
#include "startup/windowcatalog.h"

namespace patients {

// A new form needs its header included above as well as a line here, since registerWindow is
// instantiated with the form's own type.
void registerWindows()
{
    // The search pane is registered as a fixed child; a form added without a second argument gets
    // the default placement, as those below do.
    orva::registerWindow<frmSearcher>(QStringLiteral("frmSearcher"), orva::Placement::FixedChild);
    orva::registerWindow<frmUpDateAccountNum>(QStringLiteral("frmUpDateAccountNum"));
    orva::registerWindow<frmPatientProfile>(QStringLiteral("frmPatientProfile"));
    orva::registerWindow<frmZoningEntry>(QStringLiteral("frmZoningEntry"));
    orva::registerWindow<frmMasterSearch>(QStringLiteral("frmMasterSearch"));
    orva::registerWindow<frmLookUp>(QStringLiteral("frmLookUp"));
    orva::registerWindow<frmPatientList>(QStringLiteral("frmPatientList"));
    orva::registerWindow<frmERFile>(QStringLiteral("frmERFile"));
    orva::registerWindow<frmCoMakerEntry>(QStringLiteral("frmCoMakerEntry"));
    orva::registerWindow<frmPatientMasterFileInfo>(QStringLiteral("frmPatientMasterFileInfo"));
    orva::registerWindow<frmCompanyBF>(QStringLiteral("frmCompanyBF"));
    orva::registerWindow<frmTransferAccount>(QStringLiteral("frmTransferAccount"));
}

}  // namespace patients
