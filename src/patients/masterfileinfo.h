#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

// The master-file information of one patient: the texts its save sends.
namespace patients {

// The 27 values of Patient_Data..sp_Orva_Update_Master_File_Info, in order: hospital number,
// street, barangay, zip code, telephone, birth date ("mm/dd/yyyy" or ""), SSS/GSIS, occupation,
// barangay captain, patient status ("B" or ""), spouse (name, address, telephone), father,
// mother, employer (each the same three), contact (name, address, telephone, relation),
// employee number.
inline constexpr int kMasterFileValues = 27;
void SaveMasterFileInfo(db::Connection& connection, const QStringList& values);

// The stored master-file information of a patient (one row, or none). Raises db::Error.
db::Recordset LoadMasterFileInfo(db::Connection& connection, const QString& hospNum);

}  // namespace patients
