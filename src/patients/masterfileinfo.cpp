/*
 * Loads and saves one patient's master-file information through two stored procedures, on the
 * connection the caller passes in.
 */
#include "patients/masterfileinfo.h"

#include "platform/db/error.h"

namespace patients {

db::Recordset LoadMasterFileInfo(db::Connection& connection, const QString& hospNum)
{
    return connection.Call(QStringLiteral("Billing..sp_Orva_Load_Master_File_Info"), {hospNum});
}

void SaveMasterFileInfo(db::Connection& connection, const QStringList& values)
{
    // The values are bound by position, so a missing one would shift those after it; the count is
    // checked before anything is sent.
    if (values.size() != kMasterFileValues)
        throw db::Error(QStringLiteral("The master-file save takes %1 values.").arg(kMasterFileValues));
    db::Params params;
    for (const QString& value : values)
        params << value;
    connection.Call(QStringLiteral("Patient_Data..sp_Orva_Update_Master_File_Info"), params);
}

}  // namespace patients
