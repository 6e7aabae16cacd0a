/*
 * Shows the payer accounts of an admission in frmSearchCompany, then reads the picked one from
 * tbCoCompany. The window's static settings must be set before ShowModal and its result read after
 * it.
 */
#include "common/clsMultipleCompany.h"

#include "common/frmSearchCompany.h"
#include "common/picklistdialog.h"
#include "platform/ui/windows.h"

bool clsMultipleCompany::Validate(const QString& IDNum)
{
    frmSearchCompany::setSearchCaption(QStringLiteral("Companies"));
    frmSearchCompany::setCriteria(QString());
    frmSearchCompany::setQuery(QStringLiteral("billing..sp_Orva_SearchMultipleCompany ?"), {IDNum});
    ui::ShowModal(ui::Form<frmSearchCompany>());
    if (!frmSearchCompany::Valid())
        return false;
    const QString picked = frmSearchCompany::ResultCode();
    const db::Recordset company = picklist::loginConnection().Execute(
        QStringLiteral("Select * From BUILD_FILE..tbCoCompany Where AccountNum = ?"), {picked});
    if (company.Eof()) {
        // An account without a company row is still a successful pick: its number is kept as
        // picked.
        m_accountNum = picked;
        m_company = QStringLiteral("PERSONAL");
    } else {
        m_accountNum = company[QStringLiteral("AccountNum")].toString();
        m_company = company[QStringLiteral("Company")].toString();
    }
    return true;
}
