/*
 * Gathers the window registration of the subsystems into one call, so that start-up and tests need
 * to know only this function and not the subsystems behind it.
 */
#include "allwindows/allwindows.h"

#include "additionalreports/windows.h"
#include "billsplit/windows.h"
#include "collection/windows.h"
#include "companybilling/windows.h"
#include "disbursement/disbursement.h"
#include "doctors/doctors.h"
#include "doctorshares/doctorshares.h"
#include "ledger/windows.h"
#include "medicalfees/medicalfees.h"
#include "patients/windows.h"
#include "receivables/receivables.h"
#include "salarydeduction/salarydeduction.h"
#include "sitereports/sitereports.h"
#include "statement/windows.h"
#include "transmittals/windows.h"

namespace app {

// Each call goes to a namespace's own registerWindows. A new subsystem needs both its include
// above and its call here, since nothing in this function finds subsystems by itself.
void registerAllWindows()
{
    patients::registerWindows();
    ledger::registerWindows();
    billsplit::registerWindows();
    statement::registerWindows();
    sitereports::registerWindows();
    companybilling::registerWindows();
    doctors::registerWindows();
    transmittals::registerWindows();
    disbursement::registerWindows();
    collection::registerWindows();
    doctorshares::registerWindows();
    additionalreports::registerWindows();
    receivables::registerWindows();
    medicalfees::registerWindows();
    salarydeduction::registerWindows();
}

}  // namespace app
