/*
 * Turns the values of the fee window and of the staff benefits window into report requests, and
 * reads and writes the database records behind them. Two static tables map a report type to a
 * layout file and its parameters; a caller fills a values struct and asks the table for the
 * request. The register and the commission runs work with control numbers: an entry or run is
 * looked up by number, or saved inside a transaction that checks for an earlier one first. The
 * callers supply the connection and show the messages.
 */
#include "medicalfees/feeregister.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/latin1.h"
#include "startup/modar.h"

namespace medicalfees {

namespace {

using db::text;
using Row = reportkit::ReportRow<FeeReportValues>;

// Shared by each request built here, through exported().
const QStringList kExportSites = {QStringLiteral("ZIQ")};

// Puts the same export rule and sites on a request. Both tables build their requests through it,
// so a new row that bypasses it would print under different export settings.
report::Request exported(report::Request request)
{
    request.exportRule = report::ExportRule::AskReport;
    request.exportSites = kExportSites;
    return request;
}

// Common part of the doctors' reports. The caption is the report type as the opener wrote it, not
// the upper-cased key. The parameters are matched to the layout by position, so their order in
// each caller is part of the contract with the .rpt file.
report::Request feeReport(const char* file, const FeeReportValues& v, QVariantList params, bool groupTree = false)
{
    return exported({.file = text(file), .caption = v.reportType, .params = std::move(params), .groupTree = groupTree});
}

// The doctors' charges: the doctor code as typed, blanks and all.
Row charges(const char* type, const char* file, bool withBalances)
{
    // Two rows share one type and differ in the last function, which accepts a row only when the
    // balances box agrees with it: "DOCTORS REPORT" with the box ticked skips DoctorsReport.rpt
    // and takes DoctorsReport_WBalances.rpt. The lambda keeps the bare pointer, so file must
    // outlive the static table, as a string literal does.
    return Row(
        text(type),
        [file](const FeeReportValues& v) {
            return feeReport(file, v, {v.doctorCode, db::dateText(v.start), db::dateText(v.end), v.company, v.address},
                             true);
        },
        {}, [withBalances](const FeeReportValues& v) { return v.withBalances == withBalances; });
}

// Payments to doctors ("1") and their outstanding charges ("2") share one layout.
Row payments(const char* type, const char* kind)
{
    // The kind goes in as the fourth parameter and is what separates the two reports inside the
    // layout. Unlike charges(), the codes are trimmed here.
    return Row(text(type), [kind](const FeeReportValues& v) {
        return feeReport("DoctorsPayment.rpt", v,
                         {v.doctorCode.trimmed(), db::dateText(v.start), db::dateText(v.end), text(kind),
                          v.accountCode.trimmed(), v.accountName.trimmed()});
    });
}

// The receivable layouts take the period first and the doctor code third, the reverse of the
// charges and payments, so parameter lists cannot be copied between these builders.
Row receivable(const char* type, const char* file)
{
    return Row(text(type), [file](const FeeReportValues& v) {
        return feeReport(file, v,
                         {db::dateText(v.start), db::dateText(v.end), v.doctorCode.trimmed(), v.accountCode.trimmed(),
                          v.company, v.address});
    });
}

// Builds its request without feeReport() because the caption is a fixed text, whatever spelling
// the opener used for the type.
Row registerRow()
{
    return Row(text(kRegister), [](const FeeReportValues& v) {
        // The code is trimmed before the comparison, so "ALL " still counts as all users. For
        // "ALL" the printed name is the fixed "ALL USERS", since the window looks up no name for
        // that code and its name box may be empty or stale.
        const QString user = v.userCode.trimmed();
        return exported({.file = text("MedicalFeeCollection.rpt"),
                         .caption = text("Medical Fee Collection Report"),
                         .params = {db::dateText(v.start), db::dateText(v.end), v.address, v.sectionHead,
                                    v.sectionHeadTitle, v.collectionHead, v.collectionHeadTitle, user,
                                    user == QLatin1String("ALL") ? text("ALL USERS") : v.userName, v.controlNo,
                                    v.category.trimmed()}});
    });
}

// Two samples that differ only in withBalances, so that both halves of each charges() pair have a
// sample their condition accepts. A row with a new condition needs a sample that meets it.
QList<FeeReportValues> feeSamples()
{
    FeeReportValues plain;
    plain.start = plain.end = QDate(2026, 11, 30);
    FeeReportValues balances = plain;
    balances.withBalances = true;
    return {plain, balances};
}

}  // namespace

// Folds case only. Blanks are kept, so a type with a trailing blank gives a different key from the
// same type without it.
QString reportKey(const QString& reportType)
{
    return reportType.toUpper();
}

// The table is built on the first call and shared by reference afterwards. The types are written
// in capitals because callers look them up with reportKey(), which upper-cases: "Pf Ar Report"
// becomes "PF AR REPORT".
const reportkit::ReportTable<FeeReportValues>& feeReportTable()
{
    static const reportkit::ReportTable<FeeReportValues> table(
        QStringLiteral("frmMedicalFeeCollection"),
        {registerRow(), charges("DOCTORS REPORT", "DoctorsReport.rpt", false),
         charges("DOCTORS REPORT", "DoctorsReport_WBalances.rpt", true),
         charges("DOCTOR CHARGES DETAILED", "DoctorsReportDetailed.rpt", false),
         charges("DOCTOR CHARGES DETAILED", "DoctorsReportDetailed_WBalances.rpt", true),
         payments("DOCTORS PAYMENT REPORT", "1"), payments("OUTSTANDING DOCTOR CHARGES", "2"),
         Row(text("PF PATIENT'S LEDGER"),
             [](const FeeReportValues& v) {
                 // Same order as the payments but without the kind parameter, which is why this
                 // report has a row of its own.
                 return feeReport("DoctorsPFAccountLedger.rpt", v,
                                  {v.doctorCode.trimmed(), db::dateText(v.start), db::dateText(v.end),
                                   v.accountCode.trimmed(), v.accountName.trimmed()});
             }),
         receivable(kPfReceivable, "PFARReport.rpt"), receivable("PF AR REPORT AGING", "PFARReportVer2.rpt"),
         receivable("PF AR REPORT AGING DETAILED", "PFARReportVer2Detailed.rpt")},
        feeSamples());
    return table;
}

// ---- the register ---------------------------------------------------------------------------------

QString duplicateMessage(const EarlierEntry& earlier)
{
    return text("Report Range and Category entered was already reported by User: ") + earlier.userId
           + text(" with Control #: ") + earlier.controlNo
           + text("\r\nPlease Choose another report date range or Category.");
}

// The check for an earlier entry, the save and the reading of the number share one transaction.
// The outcome is either duplicate set and controlNo empty, or duplicate empty and controlNo filled
// from the first source that has it. An exception on the way leaves before the commit.
RegisterSaved SaveRegisterEntry(db::Connection& connection, const RegisterEntry& entry)
{
    RegisterSaved saved;
    db::Transaction transaction(connection);
    const QString controlNo = entry.controlNo.trimmed();
    const QString start = db::dateText(entry.start), end = db::dateText(entry.end);
    const QString category = entry.category.trimmed();
    // The comparison is exact in case: "NEW" is checked for duplicates, while any other text is
    // treated as an existing number and goes straight to the save.
    if (controlNo == QLatin1String(kNewEntry)) {
        // Inside the save's transaction, so that two workstations cannot both register the range.
        db::Recordset earlier = connection.Call(QStringLiteral("Billing..spOrva_Search_MedicalFeeCollection"),
                                                {start, end, entry.userCode, category});
        // IsOpen comes first because a procedure may return no result set at all, and then there
        // is no row to ask about. No row means the period is free.
        if (earlier.IsOpen() && !earlier.Eof()) {
            saved.duplicate = EarlierEntry{earlier.Fields(QStringLiteral("UserId")).toString(),
                                           earlier.Fields(QStringLiteral("ControlNo")).toString()};
            // The refusal ends the transaction in the normal way: only the search has run, so this
            // commit carries no new entry.
            transaction.commit();
            return saved;
        }
    }
    db::Recordset result = connection.Call(QStringLiteral("Billing..spOrva_Save_MedicalFeeCollection"),
                                           {controlNo, entry.userCode.trimmed(), start, end, category});
    // The number comes from the procedure's own result if it has one, otherwise from the number
    // passed in: saving "00000012" again without a result returns "00000012". Only a new entry
    // needs the query below, where IsNull lets an empty category match a row stored with a null
    // one.
    if (result.IsOpen() && !result.Eof() && result.HasField(QStringLiteral("ControlNo")))
        saved.controlNo = result.Fields(QStringLiteral("ControlNo")).toString();
    else if (controlNo != QLatin1String(kNewEntry))
        saved.controlNo = controlNo;
    else {
        // A server procedure that gives no result: the newest entry of this very range, read
        // before the commit, is the one this save made.
        db::Recordset own = connection.Execute(
            QStringLiteral("Select Max(ControlNo) as ControlNo From Billing..tbOrvaMedicalFeeCollection Where "
                           "StartDate = ? and EndDate = ? and UserId = ? and IsNull(DocCategory, '') = ?"),
            {start, end, entry.userCode.trimmed(), category});
        if (!own.Eof())
            saved.controlNo = own.Fields(QStringLiteral("ControlNo")).toString();
    }
    transaction.commit();
    return saved;
}

// Matches the number trimmed and returns the fields as stored, including a user code of "ALL".
std::optional<RegisterEntry> RegisterEntryByNumber(db::Connection& connection, const QString& controlNo)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select ControlNo, UserId, StartDate, EndDate, DocCategory From "
                       "Billing..tbOrvaMedicalFeeCollection Where ControlNo = ?"),
        {controlNo.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    return RegisterEntry{rs.Fields(QStringLiteral("ControlNo")).toString(),
                         rs.Fields(QStringLiteral("UserId")).toString(),
                         rs.Fields(QStringLiteral("StartDate")).toDate(), rs.Fields(QStringLiteral("EndDate")).toDate(),
                         rs.Fields(QStringLiteral("DocCategory")).toString()};
}

std::optional<QString> UserName(db::Connection& connection, const QString& code)
{
    db::Recordset rs = connection.Execute(QStringLiteral("Select Billing.dbo.fncGetUserName(?) as UserName"),
                                          {code.trimmed()});
    // Selecting a scalar function yields one row whatever the code is, so an unknown code shows up
    // as a null value and not as an empty set. An empty name is not null and is returned as a
    // name.
    if (rs.Eof() || rs.Fields(QStringLiteral("UserName")).IsNull())
        return std::nullopt;
    return rs.Fields(QStringLiteral("UserName")).toString().trimmed();
}

// ---- the medical staff benefits window ----------------------------------------------------------

namespace {

using BenefitRow = reportkit::ReportRow<BenefitValues>;

// The revenue ID is passed as typed while the item code is trimmed. The run's date and time arrive
// as finished text and are not reformatted here.
report::Request commissionReport(const BenefitValues& v)
{
    return exported({.file = text("DoctorsCommisionPaid.rpt"),
                     .caption = v.reportType,
                     .params = {v.revenueId, v.controlNo, v.company, v.address, v.userName, db::dateText(v.start),
                                db::dateText(v.end), v.runDate, v.runTime, v.itemCode.trimmed()}});
}

}  // namespace

// Built once on the first call, like feeReportTable(). The benefits list has a fixed caption; the
// commission report takes its caption from the report type.
const reportkit::ReportTable<BenefitValues>& benefitTable()
{
    static const reportkit::ReportTable<BenefitValues> table(
        QStringLiteral("frmMedicalStaffBenefits"),
        {BenefitRow(text(kStaffBenefits),
                    [](const BenefitValues& v) {
                        return exported(
                            {.file = text("MedicalStaffBenefits.rpt"),
                             .caption = text("List of Medical Staff Benefits"),
                             .params = {db::dateText(v.start), db::dateText(v.end), v.revenueId, v.address}});
                    }),
         BenefitRow(text(kCommission), commissionReport)});
    return table;
}

// Only reads the series and reserves nothing, so the number may be taken by the time the run is
// generated; GenerateCommission() checks it again for that reason. A last number of 41 gives
// "00000042", and a null one counts as 0 and gives "00000001".
std::optional<ProposedRun> ProposeCommissionRun(db::Connection& connection)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select IsNull(LastCommissionNum, 0 ) + 1 as CommissionNum, GetDate() as CurDate From "
                       "Billing..tbOrvaCommissionNumber"));
    if (rs.Eof())
        return std::nullopt;
    // Date and time are cut from one reading of the server's clock, so they cannot fall on either
    // side of midnight, and the workstation's clock plays no part.
    const QDateTime now = rs.Fields(QStringLiteral("CurDate")).toDateTime();
    return ProposedRun{
        ModAR::PadLeft(rs.Fields(QStringLiteral("CommissionNum")).toString().trimmed(), QStringLiteral("0"), 8),
        now.date().toString(QStringLiteral("MM/dd/yyyy")), now.time().toString(QStringLiteral("HH:mm:ss"))};
}

std::optional<CommissionRun> CommissionRunByNumber(db::Connection& connection, const QString& controlNo)
{
    // Convert styles 101 and 108 give mm/dd/yyyy and hh:mm:ss, the same shapes
    // ProposeCommissionRun() produces, so a stored run can fill the same report parameters as a
    // new one. A null item becomes an empty string.
    db::Recordset rs = connection.Execute(
        QStringLiteral("Select CommissionNum, StartDate, EndingDate, Convert( Varchar(10), RunDate, 101) as "
                       "ReportDate, Convert(Varchar(10), RunDate, 108) as ReportTime, RevenueID, IsNull( "
                       "ItemID, '') as ItemID From Billing..tbOrvaCommission Where CommissionNum = ?"),
        {controlNo.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    auto field = [&rs](const char* name) { return rs.Fields(QString::fromLatin1(name)).toString(); };
    return CommissionRun{field("CommissionNum"),
                         rs.Fields(QStringLiteral("StartDate")).toDate(),
                         rs.Fields(QStringLiteral("EndingDate")).toDate(),
                         field("ReportDate"),
                         field("ReportTime"),
                         field("RevenueID"),
                         field("ItemID")};
}

// The check and the generation stand in one transaction, and the throw comes before the procedure
// is called, so a refused run has written nothing. The number must be the one the window proposed,
// since none is drawn here.
void GenerateCommission(db::Connection& connection, const BenefitValues& values)
{
    db::Transaction transaction(connection);
    // Two workstations opened at once propose the same number: the later run is refused whole.
    if (!connection
             .Execute(QStringLiteral("Select CommissionNum From Billing..tbOrvaCommission Where CommissionNum = ?"),
                      {values.controlNo.trimmed()})
             .Eof())
        throw db::Error(text("Control Number ") + values.controlNo.trimmed()
                            + text(" was generated meanwhile. Please open the window again for the next number."),
                        QStringLiteral("frmMedicalStaffBenefits"));
    // The procedure takes its arguments by position: period, number, revenue, item.
    connection.Call(QStringLiteral("Billing..spOrva_GenerateDoctorsCommisionPaid"),
                    {db::dateText(values.start), db::dateText(values.end), values.controlNo.trimmed(), values.revenueId,
                     values.itemCode.trimmed()});
    transaction.commit();
}

}  // namespace medicalfees
