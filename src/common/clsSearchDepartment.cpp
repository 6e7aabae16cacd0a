/*
 * Tries the typed code against sp_ORVA_SearchDepartment first and opens the modal list
 * frmARSearcher only when that returns no row, handing it the code as its criteria.
 */
#include "common/clsSearchDepartment.h"

#include "common/frmARSearcher.h"
#include "common/picklistdialog.h"
#include "platform/ui/windows.h"

bool clsSearchDepartment::SearchDepartment(const QString& code)
{
    const db::Recordset exact = picklist::loginConnection().Call(QStringLiteral("BILLING..sp_ORVA_SearchDepartment"),
                                                                 {QStringLiteral("0"), code});
    if (exact.RecordCount() == 1) {
        m_code = exact[QStringLiteral("code")].toString();
        m_description = exact[QStringLiteral("Description")].toString();
        return true;
    }
    // Several exact rows give no single answer and end the search here, so only a code with no row
    // at all reaches the list.
    if (exact.RecordCount() > 1)
        return false;

    frmARSearcher::setSearchCaption(QStringLiteral("List of Departments"));
    frmARSearcher::setCriteria(code);
    frmARSearcher::setQuery(QStringLiteral("BILLING..sp_ORVA_SearchDepartment '1','##'"));
    ui::ShowModal(ui::Form<frmARSearcher>());
    if (!frmARSearcher::Valid())
        return false;
    m_code = frmARSearcher::ResultCode();
    m_description = frmARSearcher::Description();
    return true;
}
