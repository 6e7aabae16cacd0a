/*
 * Enters the patient windows in the window catalog in one pass, each as a class paired with a text
 * name; the form headers are needed because the class is a template argument of the registration.
 */
#include "patients/patients.h"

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

// The compiler checks the class but not the text beside it, so renaming a form means changing its
// string by hand, and whatever asks for the window by that name.
void registerWindows()
{
    // Passes a placement explicitly; the calls below leave that argument out and take
    // registerWindow's default.
    ModORVA::registerWindow<frmSearcher>(QStringLiteral("frmSearcher"), ModORVA::Placement::FixedChild);
    ModORVA::registerWindow<frmUpDateAccountNum>(QStringLiteral("frmUpDateAccountNum"));
    ModORVA::registerWindow<frmPatientProfile>(QStringLiteral("frmPatientProfile"));
    ModORVA::registerWindow<frmZoningEntry>(QStringLiteral("frmZoningEntry"));
    ModORVA::registerWindow<frmMasterSearch>(QStringLiteral("frmMasterSearch"));
    ModORVA::registerWindow<frmLookUp>(QStringLiteral("frmLookUp"));
    ModORVA::registerWindow<frmPatientList>(QStringLiteral("frmPatientList"));
    ModORVA::registerWindow<frmERFile>(QStringLiteral("frmERFile"));
    ModORVA::registerWindow<frmCoMakerEntry>(QStringLiteral("frmCoMakerEntry"));
    ModORVA::registerWindow<frmPatientMasterFileInfo>(QStringLiteral("frmPatientMasterFileInfo"));
    ModORVA::registerWindow<frmCompanyBF>(QStringLiteral("frmCompanyBF"));
    ModORVA::registerWindow<frmTransferAccount>(QStringLiteral("frmTransferAccount"));
}

}  // namespace patients
