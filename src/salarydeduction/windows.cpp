#include "salarydeduction/frmEmployeesMeds.h"
#include "salarydeduction/frmEmployeesReports.h"
#include "salarydeduction/frmSalaryDeductionEntry.h"
#include "salarydeduction/frmUpdateDepartment.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/windowcatalog.h"

namespace salarydeduction {

void registerWindows()
{
    orva::registerWindow<frmUpdateDepartment>(QStringLiteral("frmUpdateDepartment"));
    orva::registerWindow<frmEmployeesMeds>(QStringLiteral("frmEmployeesMeds"));
    orva::registerWindow<frmEmployeesPayments>(QStringLiteral("frmEmployeesPayments"));
    orva::registerWindow<frmAccountsReceivable>(QStringLiteral("frmAccountsReceivable"));
    orva::registerWindow<frmSalaryDeductionEntry>(QStringLiteral("frmSalaryDeductionEntry"));
}

}  // namespace salarydeduction
