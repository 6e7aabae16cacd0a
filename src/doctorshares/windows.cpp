/*
 * Registers six window classes with orva, each under a text equal to its class name. Nothing ties
 * the template argument to the literal beside it, so a renamed class needs both changed by hand,
 * or the two drift apart.
 */
#include "doctorshares/doctorshares.h"
#include "doctorshares/frmReportDocNumRevoke.h"
#include "doctorshares/frmReportPeriodDocReferral.h"
#include "doctorshares/frmShareReprinting.h"
#include "doctorshares/frmShareStatement.h"

namespace doctorshares {

void registerWindows()
{
    orva::registerWindow<frmReportPeriodDocReferral>(QStringLiteral("frmReportPeriodDocReferral"));
    orva::registerWindow<frmReportDocNumRevoke>(QStringLiteral("frmReportDocNumRevoke"));
    orva::registerWindow<frmERShare>(QStringLiteral("frmERShare"));
    orva::registerWindow<frmOBShare>(QStringLiteral("frmOBShare"));
    orva::registerWindow<frmERShareReprinting>(QStringLiteral("frmERShareReprinting"));
    orva::registerWindow<frmOBShareReprinting>(QStringLiteral("frmOBShareReprinting"));
}

}  // namespace doctorshares
