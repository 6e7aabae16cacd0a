#pragma once

#include <QString>

#include "common/buildfilerecord.h"

// Finds a doctor category of Build_File..tbCoDocCategory for an entry field: a numeric text is a
// code, any other text the beginning of a category. As clsDoctor; code() is the CategoryID and
// Description() the Category.
class clsDocCategory : public picklist::BuildFileRecord {
public:
    clsDocCategory();

    bool LoadDoctorCategory(const QString& CategoryID) { return load(CategoryID); }
    bool SearchDoctorCategory(const QString& CategoryID) { return search(CategoryID); }
};
