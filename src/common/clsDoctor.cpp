/*
 * Sets up BuildFileRecord for doctors; the base class calls doctorName on the row it has read to
 * get the description, in the form "Last, First Middle".
 */
#include "common/clsDoctor.h"

#include "common/frmLookUpNew.h"

namespace {

QString doctorName(const db::Recordset& row)
{
    return row[QStringLiteral("LastName")].toString() + QStringLiteral(", ")
           + row[QStringLiteral("FirstName")].toString() + QLatin1Char(' ')
           + row[QStringLiteral("MiddleName")].toString();
}

}  // namespace

clsDoctor::clsDoctor()
    : BuildFileRecord(
        {frmLookUpNew::Doctors, QStringLiteral("Build_File..tbCoDoctor"), QStringLiteral("DoctorID"), doctorName})
{ }
