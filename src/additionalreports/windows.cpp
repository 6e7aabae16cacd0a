#include "additionalreports/windows.h"

#include "additionalreports/frmAdditionalReports.h"
#include "additionalreports/frmRepPeriod.h"
#include "additionalreports/frmReportDate.h"
#include "additionalreports/frmReportMonth.h"
#include "additionalreports/frmReportPeriod.h"
#include "startup/windowcatalog.h"

namespace additionalreports {

void registerWindows()
{
    orva::registerWindow<frmAdditionalReports>(QStringLiteral("frmAdditionalReports"));
    orva::registerWindow<frmRepPeriod>(QStringLiteral("frmRepPeriod"));
    orva::registerWindow<frmReportPeriod>(QStringLiteral("frmReportPeriod"));
    orva::registerWindow<frmReportMonth>(QStringLiteral("frmReportMonth"));
    orva::registerWindow<frmReportDate>(QStringLiteral("frmReportDate"));
}

}  // namespace additionalreports
