/*
 * Binds the report hub, its date dialogs and the other windows of this subsystem to the text names
 * they are opened by. It is one flat run of registrations that keeps no state here, and no entry
 * depends on the one before it.
 */
#include "additionalreports/windows.h"

#include "additionalreports/frmAdditionalReports.h"
#include "additionalreports/frmDateRangeEntry.h"
#include "additionalreports/frmIncomeReportDate.h"
#include "additionalreports/frmQO.h"
#include "additionalreports/frmRepPeriod.h"
#include "additionalreports/frmReportDate.h"
#include "additionalreports/frmReportMonth.h"
#include "additionalreports/frmReportPeriod.h"
#include "additionalreports/frmSelectQuarter.h"
#include "additionalreports/frmSubsidiary.h"
#include "additionalreports/frmVerification.h"
#include "startup/windowcatalog.h"

namespace additionalreports {

void registerWindows()
{
    // The template argument picks the class and the literal gives the name. The compiler does not
    // compare the two, so a misspelt name still builds.
    orva::registerWindow<frmAdditionalReports>(QStringLiteral("frmAdditionalReports"));
    orva::registerWindow<frmRepPeriod>(QStringLiteral("frmRepPeriod"));
    orva::registerWindow<frmReportPeriod>(QStringLiteral("frmReportPeriod"));
    orva::registerWindow<frmReportMonth>(QStringLiteral("frmReportMonth"));
    orva::registerWindow<frmReportDate>(QStringLiteral("frmReportDate"));
    // Here class and name differ: the catalog name has no "Window" at its end, so callers must ask
    // for the shorter one.
    orva::registerWindow<frmReportDateEntryWindow>(QStringLiteral("frmReportDateEntry"));
    orva::registerWindow<frmReportRadioDateEntry>(QStringLiteral("frmReportRadioDateEntry"));
    orva::registerWindow<frmSelectQuarter>(QStringLiteral("frmSelectQuarter"));
    orva::registerWindow<frmSubsidiary>(QStringLiteral("frmSubsidiary"));
    orva::registerWindow<frmVerification>(QStringLiteral("frmVerification"));
    orva::registerWindow<frmIncomeReportDate>(QStringLiteral("frmIncomeReportDate"));
    orva::registerWindow<frmQO>(QStringLiteral("frmQO"));
}

}  // namespace additionalreports
