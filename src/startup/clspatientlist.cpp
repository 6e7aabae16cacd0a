#include "startup/clspatientlist.h"

#include "platform/db/connection.h"
#include "startup/globals.h"
#include "startup/modorva.h"

namespace ModORVA {

void clsPatientList::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    db::Connection connection = LoginConnection();
    RunInTransaction(connection, [&] {
        db::Recordset open = connection.Execute(
            QStringLiteral("Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = ? and LogOutDate is null"),
            {strEmployeeCode});
        QString remarks;
        if (!open.Eof())
            remarks = open.Fields(QStringLiteral("Remarks")).toString() + strRemarks;
        open.Close();
        connection.Call(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"), {strEmployeeCode, remarks});
    });
}

void WriteLogout()
{
    LoginConnection().Call(QStringLiteral("Billing..SP_Billing_UserLogin_Update"), {gEmployeeCode});
}

} // namespace ModORVA
