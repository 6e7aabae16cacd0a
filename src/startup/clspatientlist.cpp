/*
 * Reads and writes a user's open login row and lets the user pick a patient. Both forms of
 * Update_LogFile lead to the one that takes a connection, so a remark is built in one place.
 * SearchPatient leaves its answer in the object's four fields.
 */
#include "startup/clspatientlist.h"

#include "platform/db/connection.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"

namespace ModORVA {

void clsPatientList::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    db::Connection connection = LoginConnection();
    Update_LogFile(connection, strEmployeeCode, strRemarks);
}

void clsPatientList::Update_LogFile(db::Connection& connection, const QString& strEmployeeCode,
                                    const QString& strRemarks)
{
    {
        db::Transaction transaction(connection);
        db::Recordset open = connection.Execute(
            QStringLiteral(
                "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = ? and LogOutDate is null"),
            {strEmployeeCode});
        QString remarks;
        // The remark is added to the end of the stored text: Login; followed by Exit program;
        // gives Login;Exit program;. With no open row, remarks stays empty and is still sent.
        if (!open.Eof())
            remarks = open.Fields(QStringLiteral("Remarks")).toString() + strRemarks;
        open.Close();
        connection.Call(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"), {strEmployeeCode, remarks});
        transaction.commit();
    }
}

bool clsPatientList::SearchPatient(const QString& strLastName)
{
    const QString picker = QStringLiteral("frmPatientList");
    orva::OpenRequest request;
    request.window = picker;
    request.inputs = {{QStringLiteral("LastName"), strLastName}};
    request.mode = orva::ShowMode::Modal;
    QString hospNum, lastName, firstName, middleName;
    if (orva::openWindow(request)) {
        // The picker hides itself with its answer; it is unloaded once that is read.
        if (QWidget* shown = orva::loadedWindow(picker)) {
            hospNum = shown->property("HospNum").toString();
            lastName = shown->property("LastName").toString();
            firstName = shown->property("FirstName").toString();
            middleName = shown->property("MiddleName").toString();
            orva::unloadWindow(picker);
        }
    }
    // The fields are overwritten even when nothing was picked, so the names of an earlier patient
    // do not stay behind a false result.
    HospNum = hospNum;
    LastName = lastName;
    FirstName = firstName;
    MiddleName = middleName;
    return !HospNum.isEmpty();
}

void WriteLogout()
{
    LoginConnection().Call(QStringLiteral("Billing..SP_Billing_UserLogin_Update"), {gEmployeeCode});
}

}  // namespace ModORVA
