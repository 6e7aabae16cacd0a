/*
 * Looks up a code for an entry field and serves a few queries on revenue codes, sections and
 * examinations, all on the login connection. A caller sets the title and both queries first, then
 * calls Help_FindItem, which runs the exact query and turns to the modal window frmHelpSearch only
 * when no row comes back. The results are read from the item getters afterwards. Update_ProfFee
 * catches db::Error itself; the other methods here let it through to the caller.
 */
#include "common/clsHELP.h"

#include "common/frmHelpSearch.h"
#include "common/picklistdialog.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"

namespace {

// "######0.00": no grouping, a minus sign when negative, two decimals.
QString rateText(db::Currency rate)
{
    return rate.toPlain(2);
}

}  // namespace

void clsHELP::setSQLQuerySearch(const QString& sql, const db::Params& params)
{
    m_searchQuery = sql;
    m_searchParams = params;
}

// The text and its values are replaced together; leaving params out empties the list, so values
// bound for an earlier query cannot reach this one.
void clsHELP::setsqlQuery(const QString& sql, const db::Params& params)
{
    m_exactQuery = sql;
    m_exactParams = params;
}

bool clsHELP::Help_FindItem(const QString& strItem, const QString& strRevenueID)
{
    // The results are emptied before the exact query runs, so a failed query or a cancelled pick
    // leaves them empty instead of showing the previous item.
    m_itemCode.clear();
    m_itemDescription.clear();
    m_itemAmount.clear();

    const db::Recordset exact = picklist::loginConnection().Execute(m_exactQuery, m_exactParams);
    if (!exact.Eof()) {
        m_itemCode = exact[QStringLiteral("code")].toString();
        m_itemDescription = exact[QStringLiteral("Description")].toString();
        if (!strRevenueID.isEmpty())
            m_itemAmount = rateText(exact[QStringLiteral("RateF")].toCurrency());
        return true;
    }

    // frmHelpSearch takes its settings and gives its result through static members: set them
    // before the window is shown, read them after ShowModal returns.
    frmHelpSearch::setGetCaption(m_helpCaption);
    frmHelpSearch::setSQL_Command(m_searchQuery, m_searchParams);
    frmHelpSearch::setSearchString(strItem);
    ui::ShowModal(ui::Form<frmHelpSearch>());
    if (!frmHelpSearch::isSelectOk())
        return false;
    m_itemCode = frmHelpSearch::code();
    m_itemDescription = frmHelpSearch::Description();
    // The pick gives only code and description, so the amount takes a query of its own; without a
    // revenue id it stays empty.
    if (!strRevenueID.isEmpty())
        m_itemAmount = GetAmount(strRevenueID, m_itemCode);
    return true;
}

bool clsHELP::Update_ProfFee(const QString& strRevenueID, const QString& strExamID, db::Currency fltProfFeeA,
                             db::Currency fltProfFeeB, db::Currency fltProfFeeC, db::Currency fltProfFeeD,
                             db::Currency fltProfFeeE)
{
    try {
        picklist::loginConnection().Call(QStringLiteral("Build_file..sp_Update_ProfFee"),
                                         {strRevenueID, strExamID, fltProfFeeA.toString(), fltProfFeeB.toString(),
                                          fltProfFeeC.toString(), fltProfFeeD.toString(), fltProfFeeE.toString()});
        return true;
    } catch (const db::Error& error) {
        ui::MsgBox(QStringLiteral("ERROR") + error.Description());
        return false;
    }
}

bool clsHELP::SectionExists(const QString& strGRevenueID, const QString& strGSectionID)
{
    const db::Recordset section = picklist::loginConnection().Call(QStringLiteral("Build_file.dbo.Help_SearchSection"),
                                                                   {QStringLiteral("1"), strGSectionID, strGRevenueID});
    return !section.Eof();
}

QString clsHELP::GetAmount(const QString& strRevID, const QString& strCode)
{
    const db::Recordset exam = picklist::loginConnection().Call(QStringLiteral("Build_file.dbo.Help_SearchExams"),
                                                                {QStringLiteral("1"), strRevID, strCode});
    if (exam.Eof())
        return QStringLiteral("0.00");
    return rateText(exam[QStringLiteral("RateE")].toCurrency());
}

namespace ModORVA {

clsHELP& gHelp()
{
    static clsHELP help;
    return help;
}

}  // namespace ModORVA
