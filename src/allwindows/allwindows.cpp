#include "allwindows/allwindows.h"

#include "billsplit/windows.h"
#include "companybilling/windows.h"
#include "doctors/doctors.h"
#include "ledger/windows.h"
#include "patients/windows.h"
#include "receivables/receivables.h"
#include "sitereports/sitereports.h"
#include "statement/windows.h"

namespace app {

void registerAllWindows()
{
    patients::registerWindows();
    ledger::registerWindows();
    billsplit::registerWindows();
    statement::registerWindows();
    sitereports::registerWindows();
    companybilling::registerWindows();
    doctors::registerWindows();
    receivables::registerWindows();
}

}  // namespace app
