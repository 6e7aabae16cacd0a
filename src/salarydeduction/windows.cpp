/*
 * Enters the salary-deduction windows in the window catalog, each form class under its own name.
 */
#include "salarydeduction/frmEmployeesMeds.h"
#include "salarydeduction/frmEmployeesReports.h"
#include "salarydeduction/frmSalaryDeductionEntry.h"
#include "salarydeduction/frmSalaryDeduction.h"
#include "salarydeduction/frmSalaryDeductionMD.h"
#include "salarydeduction/frmUpdateDepartment.h"
#include "salarydeduction/salarydeduction.h"
#include "startup/windowcatalog.h"

namespace salarydeduction {

void registerWindows()
{
    // The name is plain text that the compiler does not check against the class, so a renamed form
    // needs both changed. The windows become known only once this function has been called.
    orva::registerWindow<frmUpdateDepartment>(QStringLiteral("frmUpdateDepartment"));
    orva::registerWindow<frmEmployeesMeds>(QStringLiteral("frmEmployeesMeds"));
    orva::registerWindow<frmEmployeesPayments>(QStringLiteral("frmEmployeesPayments"));
    orva::registerWindow<frmAccountsReceivable>(QStringLiteral("frmAccountsReceivable"));
    orva::registerWindow<frmSalaryDeductionEntry>(QStringLiteral("frmSalaryDeductionEntry"));
    orva::registerWindow<frmSalaryDeduction>(QStringLiteral("frmSalaryDeduction"));
    orva::registerWindow<frmSalaryDeductionMD>(QStringLiteral("frmSalaryDeductionMD"));
}

}  // namespace salarydeduction
