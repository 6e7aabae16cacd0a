/*
 * Finds one build-file record by typed text or by code and keeps its code and description. The
 * search passes its text and type to the look-up window through static members, takes the pick
 * from a global and hands it to load, which reads the row.
 */
#include "common/buildfilerecord.h"

#include "common/frmLookUpNew.h"
#include "common/picklistdialog.h"
#include "platform/db/error.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"

namespace picklist {

BuildFileRecord::BuildFileRecord(Kind kind)
    : m_kind(std::move(kind))
{ }

BuildFileRecord::~BuildFileRecord() = default;

bool BuildFileRecord::search(const QString& text)
{
    frmLookUpNew::setSearchString(text);
    frmLookUpNew::setLookupType(m_kind.lookupType);
    frmLookUpNew* window = ui::Form<frmLookUpNew>();
    if (frmLookUpNew::blnExactMatch()) {
        // One row: taken at once, without showing the window.
        ModORVA::gLookupResult = frmLookUpNew::SearchString();
        ui::Unload<frmLookUpNew>();
    } else {
        ui::ShowModal(window);
    }
    if (ModORVA::gLookupResult.isEmpty())
        return false;
    return load(ModORVA::gLookupResult);
}

bool BuildFileRecord::load(const QString& id)
{
    // The code already held is not read again from the database.
    if (id == m_code)
        return true;
    auto empty = [this] {
        m_code.clear();
        m_description.clear();
        m_status.clear();
    };
    if (id.isEmpty()) {
        empty();
        return true;
    }
    try {
        // Table and field names cannot be bound as parameters, so they are built into the
        // statement; only the code is bound.
        const db::Recordset row = loginConnection().Execute(
            QStringLiteral("Select * From %1 Where %2 = ?").arg(m_kind.table, m_kind.codeField), {id.trimmed()});
        if (row.Eof()) {
            empty();
            return false;
        }
        // The code is taken from the row, so it has the stored spelling, not the typed one.
        m_code = row[m_kind.codeField].toString();
        m_description = m_kind.description(row);
        return true;
    } catch (const db::Error&) {
        // The callers treat a record that cannot be read as one that does not exist.
        return false;
    }
}

}  // namespace picklist
