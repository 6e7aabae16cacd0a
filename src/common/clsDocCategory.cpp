/*
 * Supplies the doctor category's table, code field and description to BuildFileRecord, which does
 * the searching and loading.
 */
#include "common/clsDocCategory.h"

#include "common/frmLookUpNew.h"

clsDocCategory::clsDocCategory()
    : BuildFileRecord({frmLookUpNew::DoctorCategories, QStringLiteral("Build_File..tbCoDocCategory"),
                       QStringLiteral("CategoryID"),
                       [](const db::Recordset& row) { return row[QStringLiteral("Category")].toString(); }})
{ }
