/*
 * One set of functions serves both code lists: a BuildList carries the procedure names and check
 * query, and the caller chooses the list by passing its descriptor. Separate functions store the
 * office's head, read and store the approver of an admission's remark, and turn the upload
 * report's rows into display text. Each write runs in its own transaction and commits only after
 * its procedure call returns.
 */
#include "collection/modbuildfiles.h"

#include <QVariant>

#include "platform/db/latin1.h"
#include "platform/reportengine/formatfunction.h"

namespace collection {

namespace {

using db::text;

}  // namespace

// The values are positional and must follow the field order of BuildList. The list is built on the
// first call and lives until the program ends, so the returned reference stays valid.
const BuildList& collectorsList()
{
    static const BuildList list{"frmCollectors",
                                "List of Collectors",
                                "List of Collectors",
                                " Short Name",
                                "Billing..sp_Orva_LoadCollectors",
                                "Billing..sp_ORVA_UpdateCollectors",
                                "Select CollectorID from Billing..tbCashCollector where CollectorID = ?",
                                {text("Code"), text("Name"), text("Short Name"), text("Status")}};
    return list;
}

// The title sits where the collectors have their short name, which lets SaveListRow pass either as
// its third value.
const BuildList& sectionHeadsList()
{
    static const BuildList list{"frmSectionHeads",
                                "Section Heads",
                                "List of Section Heads",
                                " Title",
                                "Billing..sp_Orva_LoadSectionHeads",
                                "Billing..sp_ORVA_UpdateSectionHeads",
                                "Select code from Build_File..tbCoSectionHead where code = ?",
                                {text("Code"), text("Name"), text("Title"), text("Status")}};
    return list;
}

db::Recordset LoadList(db::Connection& connection, const BuildList& list)
{
    return connection.Call(text(list.load));
}

bool CodeExists(db::Connection& connection, const BuildList& list, const QString& code)
{
    // The query asks for the code alone, so the code of an inactive row counts as existing too.
    return !connection.Execute(text(list.check), {code}).Eof();
}

void SaveListRow(db::Connection& connection, const BuildList& list, const QString& code, const QString& name,
                 const QString& third, bool active)
{
    db::Transaction transaction(connection);
    connection.Call(text(list.save), {code, name, third, text(active ? "Y" : "N")});
    transaction.commit();
}

void SaveHeadInfo(db::Connection& connection, const QString& head, const QString& title)
{
    db::Transaction transaction(connection);
    connection.Call(text("Billing..sp_ORVA_UpdateORVAInfo"), {head.trimmed(), title.trimmed()});
    transaction.commit();
}

std::optional<Approver> StoredApprover(db::Connection& connection, const QString& admission)
{
    // The left join keeps an approver code that has no row in tbOrvaApprover; an inner join would
    // make such a remark look as if it had no approver.
    db::Recordset row = connection.Execute(
        text("Select P.ApprovedBy, A.Name From Patient_Data..tbPatient P Left Join Billing..tbOrvaApprover A "
             "On A.Code = P.ApprovedBy Where P.IDNum = ?"),
        {admission});
    // Eof is tested first, since without a row there are no fields to read. A blank code counts as
    // no approver, while a code that is found is returned untrimmed.
    if (row.Eof() || row.Fields(0).toString().trimmed().isEmpty())
        return std::nullopt;
    return Approver{row.Fields(0).toString(), row.Fields(1).toString()};
}

void SaveRemarks(db::Connection& connection, const QString& admission, const QString& remark, const QString& approver)
{
    db::Transaction transaction(connection);
    connection.Call(text("Billing..sp_ORVA_UpdateRemarks"), {admission, remark, approver});
    transaction.commit();
}

QList<UploadLine> LoadUploadLines(db::Connection& connection)
{
    db::Recordset rows = connection.Call(
        text("BILLING..sp_Orva_Search_Upload_Data_For_tbOrvaCreditAndCollectionReportForQYD_Main"));
    const QString pattern = text("###,###,###,###,##0.00");
    QList<UploadLine> lines;
    for (; !rows.Eof(); rows.MoveNext()) {
        auto str = [&rows](const char* name) { return rows.Fields(text(name)).toString(); };
        const double beginning = rows.Fields(text("BeginningBalance")).toDouble();
        const double ar = rows.Fields(text("AR")).toDouble();
        const double collection = rows.Fields(text("Collection")).toDouble();
        // The ending balance is summed from the numbers, not from the formatted texts. The
        // collection is added, so it lowers the balance only when stored negative: 1000, 250.5 and
        // -300 give "950.50".
        lines << UploadLine{str("AccountName"),
                            str("AccountNum"),
                            str("Class"),
                            report::Format(beginning, pattern),
                            report::Format(ar, pattern),
                            report::Format(collection, pattern),
                            report::Format(beginning + ar + collection, pattern)};
    }
    return lines;
}

}  // namespace collection
