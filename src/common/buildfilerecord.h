#pragma once

#include <QString>

#include <functional>

#include "platform/db/connection.h"

namespace picklist {

// One record of a build-file table, found through frmLookUpNew: the part that clsDoctor,
// clsRevenue and clsDocCategory share. The class gives its look-up type, its table, its code
// field and how its description reads from a row. The picked code comes back from the window
// through ModORVA::gLookupResult.
class BuildFileRecord {
public:
    struct Kind {
        int lookupType;     // frmLookUpNew's LookupType
        QString table;      // "Build_File..tbCoDoctor"
        QString codeField;  // "DoctorID"
        std::function<QString(const db::Recordset& row)> description;
    };

    QString code() const { return m_code; }
    void setcode(const QString& value) { m_code = value; }
    QString Description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    // Held until the instance ends; the statements run on the login connection.
    void setActiveConnection(const db::Connection& connection) { m_activeConnection = connection; }

protected:
    explicit BuildFileRecord(Kind kind);
    ~BuildFileRecord();

    // The search member: the text the user typed (numeric: a code; else the beginning of a name).
    // True when a record was matched or picked and loaded. A failed search is shown by the
    // window, which stays open.
    bool search(const QString& text);
    // The load member: True when the record is loaded (or already was, or the code is empty);
    // False when there is no such record, or reading it failed.
    bool load(const QString& id);

    QString m_status;

private:
    Kind m_kind;
    QString m_code;
    QString m_description;
    db::Connection m_activeConnection;
};

}  // namespace picklist
