#pragma once

#include <QString>

#include "common/buildfilerecord.h"

// Finds a doctor of Build_File..tbCoDoctor for an entry field: a numeric text is a doctor's code,
// any other text the beginning of a last name. A single match is taken at once; otherwise the
// look-up window frmLookUpNew opens for a pick. code() is then the DoctorID and Description()
// the name, "LAST, FIRST MIDDLE".
class clsDoctor : public picklist::BuildFileRecord {
public:
    clsDoctor();

    QString Status() const { return m_status; }
    void setStatus(const QString& value) { m_status = value; }
    // Loads the doctor with this code: True when loaded (or already loaded, or the code is
    // empty, which empties the record); False when there is none or it cannot be read.
    bool LoadDoctor(const QString& DoctorID) { return load(DoctorID); }
    // The look-up with the text the user typed: True when a doctor was matched or picked.
    bool SearchDoctor(const QString& DoctorID) { return search(DoctorID); }
};
