#include "patients/patients.h"

#include "patients/frmLookUp.h"
#include "patients/frmMasterSearch.h"
#include "patients/frmPatientProfile.h"
#include "patients/frmSearcher.h"
#include "patients/frmUpDateAccountNum.h"
#include "patients/frmZoningEntry.h"
#include "startup/windowcatalog.h"

namespace patients {

void registerWindows()
{
    ModORVA::registerWindow<frmSearcher>(QStringLiteral("frmSearcher"), ModORVA::Placement::FixedChild);
    ModORVA::registerWindow<frmUpDateAccountNum>(QStringLiteral("frmUpDateAccountNum"));
    ModORVA::registerWindow<frmPatientProfile>(QStringLiteral("frmPatientProfile"));
    ModORVA::registerWindow<frmZoningEntry>(QStringLiteral("frmZoningEntry"));
    ModORVA::registerWindow<frmMasterSearch>(QStringLiteral("frmMasterSearch"));
    ModORVA::registerWindow<frmLookUp>(QStringLiteral("frmLookUp"));
}

} // namespace patients
