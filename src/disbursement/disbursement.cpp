/*
 * Chooses and fills the doctors' disbursement reports, posts or unposts a period's fees through
 * stored procedures, and turns an exported text report into a fixed-width bank file. The report
 * tables map a report type and the screen's values to a request assembled by the small helpers at
 * the top. Both the final and the list posting check the outcome inside their transaction and
 * throw Refusal before the commit when it is wrong. The letter and code helpers feed reports,
 * document numbers and posting calls alike, so a change to one reaches them all. An export goes
 * through cleanExport, then bankFile, and CleanExportFile writes the result back.
 */
#include "disbursement/disbursement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "platform/components/nirvel_user.h"
#include "platform/components/scripting.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/settingsfile.h"
#include "platform/reportengine/formatfunction.h"
#include "startup/globals.h"

namespace disbursement {

namespace {

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

// Without a logged-in user the name is empty, so a report can still be built, as happens when the
// tables run at program start.
QString employeeName()
{
    return ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
}

// The first eight values of every disbursement report.
QVariantList disbursementParams(const QDate& start, const QDate& end, const QString& doctor, int copy)
{
    // The values are positional and the callers append their own after them, so a value inserted
    // here would shift what each report receives from that point on.
    return {dateText(start),    dateText(end),  doctor,   ModORVA::gCompany, copy,
            ModORVA::gAddress1, employeeName(), text("W")};
}

// Out leaves the switch and shares the last return, which also catches a value outside the
// enumeration.
QString tabTitle(PatientType patient)
{
    switch (patient) {
    case PatientType::In:
        return text("IN-PATIENT TRANSACTIONS (CASH)");
    case PatientType::Cash:
        return text("CASH TRANSACTIONS");
    case PatientType::AR:
        return text("AR TRANSACTIONS");
    case PatientType::Out:
        break;
    }
    return text("OUT-PATIENT TRANSACTIONS");
}

QString copyCaption(int copy)
{
    // Anything but 1 and 2 reads as both copies; 3 is the number copyOption gives when neither
    // flag is set.
    return copy == 1 ? text(" - LOCAL COPY") : copy == 2 ? text(" - BANK COPY") : text(" - BOTH BANK & LOCAL");
}

QString listCopyCaption(int copy)
{
    // Drops the three characters " - ", so " - BANK COPY" becomes "BANK COPY". Each caption must
    // keep a prefix of that length or its text is cut.
    return copyCaption(copy).mid(3);
}

QString accountingTitle(PatientType patient, TransType type)
{
    // The type counts for in-patients alone, the same rule accountingCode follows, so the title
    // and the code on one report agree.
    switch (patient) {
    case PatientType::Cash:
        return text("CASH TRANSACTION");
    case PatientType::AR:
        return text("AR TRANSACTION");
    case PatientType::Out:
        return text("OUT-PATIENT TRANSACTION");
    case PatientType::In:
        break;
    }
    return type == TransType::Check  ? text("CHECK TRANSACTION")
           : type == TransType::Card ? text("CARD TRANSACTION")
                                     : text("IN-PATIENT TRANSACTION - CASH");
}

report::Request disbursementReport(const char* file, QVariantList params)
{
    report::Request request;
    request.file = text(file) + text(".rpt");
    request.caption = text("P. S. Disbursements");
    request.params = std::move(params);
    return request;
}

// The spreadsheet export step: at site ZIQ, "Do you wish to export the report?".
report::Request withSiteExport(report::Request request)
{
    request.exportRule = report::ExportRule::AskReport;
    request.exportSites = QStringList{text("ZIQ")};
    return request;
}

// The main tab's reports of layouts 1, 2 and 8: the eight values, then caption, letter, title.
report::Request mainReport(const char* file, const ViewValues& v, int copy)
{
    // The copy number sent here and the caption's v.copy can differ: the payroll row of type 1
    // sends 4 while its caption still follows the chosen copy.
    QVariantList params = disbursementParams(v.start, v.end, v.doctor, copy);
    params << copyCaption(v.copy) << patientLetter(v.patient) << tabTitle(v.patient);
    return withSiteExport(disbursementReport(file, params));
}

bool payroll(const ViewValues& v)
{
    // Both are needed: the per-doctor choice without a doctor code does not count as payroll, nor
    // does a code without the choice.
    return !v.doctor.isEmpty() && v.perDoctor;
}

bool isAR(const ViewValues& v)
{
    return v.patient == PatientType::AR;
}

report::Request accountingReport(const char* file, const ViewValues& v)
{
    QVariantList params = disbursementParams(v.start, v.end, v.doctor, v.copy);
    // Four values follow the eight here, against three in mainReport, and copy 3 sends an empty
    // caption instead of the one for both copies.
    params << (v.copy == 3 ? QString() : copyCaption(v.copy)) << patientLetter(v.patient)
           << accountingCode(v.patient, v.type) << accountingTitle(v.patient, v.type);
    return withSiteExport(disbursementReport(file, params));
}

QList<ViewValues> viewSamples()
{
    // Builds 96 samples: 4 types, 2 patient types, 3 groups and 2 detail settings, each without
    // and with a doctor. In can stand for Out and Cash because the conditions in viewTable ask
    // only whether the patient type is AR. A new condition on another value needs samples of its
    // own here.
    QList<ViewValues> samples;
    for (int type : {1, 2, 6, 8})
        for (PatientType patient : {PatientType::In, PatientType::AR})
            for (Group group : {Group::None, Group::Day, Group::WTax})
                for (bool detailed : {false, true}) {
                    ViewValues v;
                    v.reportType = type;
                    v.patient = patient;
                    v.group = group;
                    v.detailed = detailed;
                    samples << v;
                    // The same values again with a doctor, so that the payroll condition holds and
                    // its rows are covered too.
                    v.doctor = text("101");
                    v.perDoctor = true;
                    samples << v;
                }
    return samples;
}

QList<ListViewValues> listSamples()
{
    // Six samples, 2 types by 3 groups; the conditions of the card and check tables look at the
    // group alone.
    QList<ListViewValues> samples;
    for (int type : {1, 2})
        for (Group group : {Group::None, Group::Day, Group::WTax}) {
            ListViewValues v;
            v.reportType = type;
            v.group = group;
            samples << v;
        }
    return samples;
}

QString rowText(const db::Field& field, const char* pattern = nullptr)
{
    // The null test comes before the pattern is looked at, so a null amount shows as an empty cell
    // and not as a formatted zero.
    if (field.IsNull())
        return {};
    if (!pattern)
        return field.toString();
    return report::Format(field.Value(), text(pattern));
}

}  // namespace

// This letter is the first character of a document number and is also sent to the posting
// procedures, so it identifies stored records as well as labelling reports.
QString patientLetter(PatientType patient)
{
    switch (patient) {
    case PatientType::Out:
        return text("O");
    case PatientType::Cash:
        return text("C");
    case PatientType::AR:
        return text("A");
    case PatientType::In:
        break;
    }
    return text("I");
}

// In and Out share "CC"; the patient letter is what tells them apart in a document number.
QString postedCheckCode(PatientType patient)
{
    return patient == PatientType::Cash ? text("CA") : patient == PatientType::AR ? text("AR") : text("CC");
}

// Cash and AR have one code whatever checkTransaction says; In and Out become "CH" for a check and
// "CC" otherwise.
QString postingCode(PatientType patient, bool checkTransaction)
{
    if (patient == PatientType::Cash || patient == PatientType::AR)
        return postedCheckCode(patient);
    return checkTransaction ? text("CH") : text("CC");
}

// Differs from postingCode in looking at the type for In alone and in having "CD" for cards: an
// Out patient gets "CC" here whatever the type.
QString accountingCode(PatientType patient, TransType type)
{
    if (patient != PatientType::In)
        return postedCheckCode(patient);
    return type == TransType::Check ? text("CH") : type == TransType::Card ? text("CD") : text("CC");
}

QString documentNumber(PatientType patient, TransType type, const QDate& end)
{
    // Letter, end date and code run together without separators: In, Card and 10 January 2027 give
    // "I270110CD".
    return patientLetter(patient) + end.toString(text("yyMMdd")) + accountingCode(patient, type);
}

int copyOption(bool local, bool bank)
{
    // Local is tested first, so it wins if both flags are set; with neither set the result is 3.
    return local ? 1 : bank ? 2 : 3;
}

QString dateText(const QDate& date)
{
    return db::dateText(date);
}

// ---- reports -----------------------------------------------------------------------------------

const reportkit::ReportTable<ViewValues>& viewTable()
{
    using Row = reportkit::ReportRow<ViewValues>;
    // Makes a row condition from a group and the AR choice. Both are captured by value because the
    // condition is kept in the static table after this lambda has returned.
    const auto group = [](Group g, bool ar) {
        return [g, ar](const ViewValues& v) { return v.group == g && isAR(v) == ar; };
    };
    const auto byTax = [](bool detailed) {
        return [detailed](const ViewValues& v) { return v.group == Group::WTax && v.detailed == detailed; };
    };
    // Built once, on the first call, and shared by reference afterwards. Within a type the rows
    // run from the narrowest condition to the row without one, so a new conditional row belongs
    // above its type's unconditional row. For type 2 the Day and WTax rows come in AR and other
    // pairs, and the last two rows serve ungrouped reports.
    static const reportkit::ReportTable<ViewValues> table(
        text("disbursement::viewTable"),
        {
            Row(
                text("1"), [](const ViewValues& v) { return mainReport("rptDoctorsReportDetailsPayroll", v, 4); }, {},
                payroll),
            Row(
                text("1"), [](const ViewValues& v) { return mainReport("rptDoctorsReportDetailsAR", v, v.copy); }, {},
                isAR),
            Row(text("1"), [](const ViewValues& v) { return mainReport("rptDoctorsReportDetails", v, v.copy); }),
            Row(
                text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReportGroupByDayAR", v, v.copy); },
                {}, group(Group::Day, true)),
            Row(
                text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReportGroupByDay", v, v.copy); }, {},
                group(Group::Day, false)),
            Row(
                text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReportAR_GroupbyWTax", v, v.copy); },
                {}, group(Group::WTax, true)),
            Row(
                text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReport_GroupbyWTax", v, v.copy); },
                {}, group(Group::WTax, false)),
            Row(
                text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReportAR", v, v.copy); }, {}, isAR),
            Row(text("2"), [](const ViewValues& v) { return mainReport("rptDoctorsReport", v, v.copy); }),
            Row(
                text("6"),
                [](const ViewValues& v) {
                    // The two byTax rows cover the tax grouping with and without details. The type
                    // 6 rows below them ignore the grouping, so Group::Day gets the same report as
                    // Group::None.
                    return accountingReport("rptDoctorsReport_AR_POSTED_Details_GroupbyWTax", v);
                },
                {}, byTax(true)),
            Row(
                text("6"),
                [](const ViewValues& v) { return accountingReport("rptDoctorsReport_AR_POSTED_GroupbyWTax", v); }, {},
                byTax(false)),
            Row(
                text("6"),
                [](const ViewValues& v) { return accountingReport("rptDoctorsReport_AR_POSTED_Details", v); }, {},
                [](const ViewValues& v) { return v.detailed; }),
            Row(text("6"), [](const ViewValues& v) { return accountingReport("rptDoctorsReport_AR_POSTED", v); }),
            // The local copy is forced to one doctor; with no code there is nothing to print.
            Row(
                text("8"),
                [](const ViewValues& v) {
                    // Works on a copy because v is const. Setting copy to 1 makes the caption read
                    // as the local copy and match the number 1 passed beside it, whatever copy was
                    // chosen on the screen.
                    ViewValues local = v;
                    local.copy = 1;
                    return mainReport("rptDoctorsReportDetailsPayroll", local, 1);
                },
                {}, payroll),
        },
        viewSamples());
    return table;
}

namespace {

// The card tab's values: the eight, then letter, caption, title.
report::Request cardReport(const char* file, const ListViewValues& v)
{
    QVariantList params = disbursementParams(v.start, v.end, v.doctor, v.copy);
    params << (v.outPatient ? text("O") : text("I")) << listCopyCaption(v.copy)
           << (v.outPatient ? text("OUT-PATIENT TRANSACTIONS (CARD)") : text("IN-PATIENT TRANSACTIONS (CARD)"));
    return withSiteExport(disbursementReport(file, params));
}

// The check tab's values: the eight, then caption, letter; its export is offered at every site.
report::Request checkReport(const char* file, const ListViewValues& v)
{
    QVariantList params = disbursementParams(v.start, v.end, v.doctor, v.copy);
    // Caption before letter and no title, the reverse of cardReport's order, so the two value
    // lists cannot be swapped between card and check report files.
    params << listCopyCaption(v.copy) << (v.outPatient ? text("O") : text("I"));
    report::Request request = disbursementReport(file, params);
    request.exportRule = report::ExportRule::AskFileWholeReport;
    return request;
}

}  // namespace

const reportkit::ReportTable<ListViewValues>& cardTable()
{
    using Row = reportkit::ReportRow<ListViewValues>;
    // The Day row carries no type, so it stands first and serves type 1 as well as type 2. The tax
    // grouping exists for type 2 only: type 1 with Group::WTax meets no condition but that of the
    // last row and prints the plain details.
    static const reportkit::ReportTable<ListViewValues> table(
        text("disbursement::cardTable"),
        {
            Row(
                {}, [](const ListViewValues& v) { return cardReport("rptDoctorsReportDetails_CardbyDay", v); }, {},
                [](const ListViewValues& v) { return v.group == Group::Day; }),
            Row(
                text("2"), [](const ListViewValues& v) { return cardReport("rptDoctorsReport_Card_GroupbyWTax", v); },
                {}, [](const ListViewValues& v) { return v.group == Group::WTax; }),
            Row(text("2"), [](const ListViewValues& v) { return cardReport("rptDoctorsReport_Card", v); }),
            Row({}, [](const ListViewValues& v) { return cardReport("rptDoctorsReportDetails_Card", v); }),
        },
        listSamples());
    return table;
}

const reportkit::ReportTable<ListViewValues>& checkTable()
{
    using Row = reportkit::ReportRow<ListViewValues>;
    // Same arrangement as cardTable: grouping by day for either type, tax grouping for type 2
    // only, and the details report for what remains.
    static const reportkit::ReportTable<ListViewValues> table(
        text("disbursement::checkTable"),
        {
            Row(
                {}, [](const ListViewValues& v) { return checkReport("rptDoctorsReport_CheckGroupbyDay", v); }, {},
                [](const ListViewValues& v) { return v.group == Group::Day; }),
            Row(
                text("2"), [](const ListViewValues& v) { return checkReport("rptDoctorsReport_Check_GroupbyWTax", v); },
                {}, [](const ListViewValues& v) { return v.group == Group::WTax; }),
            Row(text("2"), [](const ListViewValues& v) { return checkReport("rptDoctorsReport_Check", v); }),
            Row({}, [](const ListViewValues& v) { return checkReport("rptDoctorsReportDetails_Check", v); }),
        },
        listSamples());
    return table;
}

const reportkit::ReportTable<ConsolidatedValues>& consolidatedTable()
{
    using Row = reportkit::ReportRow<ConsolidatedValues>;
    // Turns a report file name into the function that builds its request. Only the pointer is
    // captured, which is enough for string literals because they last as long as the program; a
    // temporary string's buffer would not do. The five values are this report family's own list,
    // with the remittance date first, and not the eight shared ones.
    const auto make = [](const char* file) {
        return [file](const ConsolidatedValues& v) {
            report::Request request = disbursementReport(
                file,
                {dateText(v.remittance), ModORVA::gCompany, text(" - BANK COPY"), dateText(v.start), dateText(v.end)});
            request.exportRule = report::ExportRule::AskFile;
            return request;
        };
    };
    // The row for both flags must come before the rows for one: with byTax and detailed set, the
    // second and third conditions hold as well. The four samples are the four combinations of the
    // two flags.
    static const reportkit::ReportTable<ConsolidatedValues> table(
        text("disbursement::consolidatedTable"),
        {
            Row({}, make("rptDoctorsReport_Acctng_Consolidated_Details_WTax"), {},
                [](const ConsolidatedValues& v) { return v.byTax && v.detailed; }),
            Row({}, make("rptDoctorsReport_Acctng_Consolidated_WTax"), {},
                [](const ConsolidatedValues& v) { return v.byTax; }),
            Row({}, make("rptDoctorsReport_Acctng_Consolidated_Details"), {},
                [](const ConsolidatedValues& v) { return v.detailed; }),
            Row({}, make("rptDoctorsReport_Acctng_Consolidated")),
        },
        {ConsolidatedValues{{}, {}, {}, false, false}, ConsolidatedValues{{}, {}, {}, false, true},
         ConsolidatedValues{{}, {}, {}, true, false}, ConsolidatedValues{{}, {}, {}, true, true}});
    return table;
}

namespace {
// Made as the program starts, so that the check that walks every table finds them.
[[maybe_unused]] const auto& kTables = (viewTable(), cardTable(), checkTable(), consolidatedTable());
}  // namespace

// The tab decides first and the patient type matters only on the main tab. The check tab and
// in-patients name the same report file but different procedures, so the two members must be taken
// together.
Diskette diskette(BankTab tab, PatientType patient)
{
    if (tab == BankTab::Check)
        return {text("Billing..sp_Report_BankRemittance_Disk_Check"), text("DiskStringReport.rpt")};
    if (tab == BankTab::Card)
        return {text("Billing..sp_Report_BankRemittance_Disk_Card"), text("DiskStringReportCard.rpt")};
    switch (patient) {
    case PatientType::Out:
        return {text("Billing..sp_Report_BankRemittance_Disk_OP"), text("DiskStringReportOP.rpt")};
    case PatientType::Cash:
        return {text("Billing..sp_Report_BankRemittance_Disk_Cash"), text("DiskStringReportCash.rpt")};
    case PatientType::AR:
        return {text("Billing..sp_Report_BankRemittance_Disk_AR"), text("DiskStringReportAR.rpt")};
    case PatientType::In:
        break;
    }
    return {text("Billing..sp_Report_BankRemittance_Disk"), text("DiskStringReport.rpt")};
}

report::Request supportingCopy(BankTab tab, const QDate& start, const QDate& end, PatientType patient)
{
    // Only the main tab's report takes the patient letter and the site export; the check and card
    // reports get the two dates and keep the request's default export rule.
    if (tab == BankTab::Main)
        return withSiteExport(
            disbursementReport("rptDoctorsReportMBTC", {dateText(start), dateText(end), patientLetter(patient)}));
    return disbursementReport(tab == BankTab::Check ? "rptDoctorsReportMBTC_Check" : "rptDoctorsReportMBTC_Card",
                              {dateText(start), dateText(end)});
}

// ---- posting -----------------------------------------------------------------------------------

std::optional<PostedBy> postedBy(db::Connection& connection, const QDate& start, const QDate& end,
                                 const QString& userId, const QString& code, const QString& letter)
{
    // A closed result and an empty one both mean not posted. When there are rows, only the first
    // is used to name the user and date.
    db::Recordset rows = connection.Call(text("Billing..sp_Orva_CheckDocPosted"),
                                         {dateText(start), dateText(end), userId, code, letter});
    if (!rows.IsOpen() || rows.Eof())
        return std::nullopt;
    return PostedBy{rows.Fields(text("UserId")).toString(), rows.Fields(text("DatePosted")).toString()};
}

QString alreadyPostedMessage(const QDate& start, const QDate& end, const PostedBy& by)
{
    return text("Transaction for ") + dateText(start) + text(" to ") + dateText(end)
           + text(" has already been posted by ") + by.user + text(" last ") + by.date + text(".");
}

QString postingDocument(const FinalPosting& posting)
{
    // Must give the same number the server stores, since headerPosted looks for it by equality.
    // Cash ending 31 January 2027 gives "C270131CA". The start date is not part of it, so two
    // periods that end on the same day with the same letter and code share one number.
    return patientLetter(posting.patient) + posting.end.toString(text("yyMMdd"))
           + postingCode(posting.patient, posting.checkTransaction);
}

namespace {

bool headerPosted(db::Connection& connection, const QString& docNumber)
{
    // Runs on the caller's connection, so inside PostFinalTransaction it sees a header that the
    // transaction has written but not yet committed.
    db::Recordset header = connection.Execute(
        text("Select count(*) as Headers from Billing..tbbillPostedDisbHeader where DocNumber = ?"), {docNumber});
    return !header.Eof() && header.Fields(text("Headers")).toLongLong() > 0;
}

// "DR. ABELLANA, RODRIGO's fee of 5,000.00 paid 01/10/2027 on 100001"
QString feeName(const ListRow& row)
{
    // The positions are those loadList fills: 3 doctor name, 6 formatted amount, 0 transaction
    // date, 4 patient number. Reordering the columns there would garble this message without an
    // error.
    return row.value(3) + text("'s fee of ") + row.value(6) + text(" paid ") + row.value(0) + text(" on ")
           + row.value(4);
}

// Takes one row equal to row out of rows; false when none is there.
bool takeRow(QList<ListRow>& rows, const ListRow& row)
{
    // Rows are equal when all their formatted cells are equal. Only the first match is removed, so
    // duplicates are counted: two identical fees on the screen need two identical open fees in the
    // database.
    const qsizetype at = rows.indexOf(row);
    if (at < 0)
        return false;
    rows.removeAt(at);
    return true;
}

}  // namespace

void PostFinalTransaction(db::Connection& connection, const FinalPosting& posting, const QString& userId)
{
    // Indexed by the numeric value of PatientType, so the order here must follow the enumeration,
    // and a new patient type needs an entry or the lookup reads past the end.
    static const char* const procedures[] = {
        "Billing..sp_ORVA_PostDisbursement", "Billing..sp_ORVA_PostDisbursement_OP",
        "Billing..sp_ORVA_PostDisbursement_Cash", "Billing..sp_ORVA_PostDisbursement_AR"};
    // Opened before the first call so that the posting, the doctors' report record and the header
    // check stand or fall together; the Refusal below leaves before the commit.
    db::Transaction transaction(connection);
    connection.Call(
        text(procedures[static_cast<int>(posting.patient)]),
        {dateText(posting.start), dateText(posting.end), posting.doctor.trimmed(), QString::number(posting.copy)});
    // Takes the same code and letter that postingDocument puts in the number, which is how the
    // check below can find the header by that number.
    connection.Call(text("Billing..sp_Orva_PostDoctorsReport"),
                    {dateText(posting.start), dateText(posting.end), userId,
                     postingCode(posting.patient, posting.checkTransaction), patientLetter(posting.patient)});
    // The server makes the posted disbursement's header only for fees it posted: none, and the
    // period must stay free for the fees still to come.
    if (!headerPosted(connection, postingDocument(posting)))
        throw Refusal{text("There are no doctors' fees to post from ") + dateText(posting.start) + text(" to ")
                      + dateText(posting.end) + text("; nothing was posted.")};
    transaction.commit();
}

void UnpostDisbursement(db::Connection& connection, const FinalPosting& posting, const QString& userId)
{
    db::Transaction transaction(connection);
    // Only AR has a procedure of its own; the other patient types share one and are told apart by
    // the code and letter sent, which must therefore be the ones used when posting.
    connection.Call(posting.patient == PatientType::AR ? text("Billing..sp_Orva_UnpostDisbursement_AR")
                                                       : text("Billing..sp_Orva_UnpostDisbursement"),
                    {dateText(posting.start), dateText(posting.end), userId,
                     postingCode(posting.patient, posting.checkTransaction), patientLetter(posting.patient)});
    transaction.commit();
}

// Sends the doctor and patient numbers but neither amount nor transaction date, so one call cannot
// single out one of several fees of the same pair. It opens no transaction; postList wraps the
// calls and checks their effect.
void PostTransaction(db::Connection& connection, const QString& doctor, const QString& idNum, const QString& end)
{
    connection.Call(text("Billing..sp_ORVA_Update_DocPostingDate"), {doctor, idNum, end});
}

void PostTransactionCard(db::Connection& connection, const QString& doctor, const QString& idNum, const QString& end)
{
    connection.Call(text("Billing..sp_ORVA_Update_DocPostingDate_Card"), {doctor, idNum, end});
}

bool isBlankRow(const ListRow& row)
{
    // Blank means that both the doctor and the patient number are empty. A row with only one of
    // them is kept, and postList then has to find it among the open fees.
    return row.value(2).trimmed().isEmpty() && row.value(4).trimmed().isEmpty();
}

// Posts exactly the rows given or refuses. It drops blank rows, checks each remaining row against
// a fresh list of open fees, posts row by row, reads the list again and compares it with what
// should remain. Only then does it record the posting and commit. listLetter selects the open fees
// for both reads, while letter goes with the posting record, so the two may differ.
void postList(db::Connection& connection, ListKind kind, const QList<ListRow>& rows, const QDate& start,
              const QDate& end, const QString& userId, const QString& listLetter, const QString& letter)
{
    QList<ListRow> listed;
    for (const ListRow& row : rows)
        if (!isBlankRow(row))
            listed << row;
    // Raised before the transaction is opened, so an empty list causes no database work at all.
    if (listed.isEmpty())
        throw db::Error(text(kPostFailedMessage));
    db::Transaction transaction(connection);
    // What is open now, read after the write lock is taken: the list on the screen may be older
    // than another workstation's posting.
    QList<ListRow> left = loadList(connection, kind, start, end, listLetter);
    // Takes the listed rows out of left before anything is posted, so afterwards left holds the
    // fees the user excluded. With A, B and C open and A and B listed, left ends as C.
    for (const ListRow& row : listed)
        if (!takeRow(left, row))
            throw Refusal{feeName(row) + text(" is no longer open as the list shows it (another workstation "
                                              "posted or changed it): generate the list again. Nothing was "
                                              "posted.")};
    // Every row is marked with the period's end date, not with its own transaction date.
    for (const ListRow& row : listed) {
        if (kind == ListKind::Card)
            PostTransactionCard(connection, row.value(2), row.value(4), dateText(end));
        else
            PostTransaction(connection, row.value(2), row.value(4), dateText(end));
    }
    // Each row call marks a fee of its doctor and admission: exactly the listed ones must have
    // left the period's open fees, the excluded ones stay.
    QList<ListRow> after = loadList(connection, kind, start, end, listLetter);
    // Continuing with A and B listed and C excluded, the second read should give exactly C. If C
    // is missing, a call for A or B also caught it, and the loop refuses. If B is still there, it
    // stays in stillOpen once C is taken out, and the test after the loop refuses.
    QList<ListRow> stillOpen = after;
    for (const ListRow& row : left)
        if (!takeRow(stillOpen, row))
            throw Refusal{feeName(row) + text(" is not in the list but would be posted with the listed fee of its "
                                              "doctor and admission: post both or neither. Nothing was posted.")};
    if (!stillOpen.isEmpty())
        throw Refusal{feeName(stillOpen.first()) + text(" could not be posted. Nothing was posted.")};
    // Recorded last, so the doctors' report entry is made only for a posting that passed both
    // comparisons.
    connection.Call(text("Billing..sp_Orva_PostDoctorsReport"),
                    {dateText(start), dateText(end), userId, kind == ListKind::Card ? text("CD") : text("CH"), letter});
    transaction.commit();
}

QList<QStringList> loadList(db::Connection& connection, ListKind kind, const QDate& start, const QDate& end,
                            const QString& letter)
{
    const bool card = kind == ListKind::Card;
    db::Recordset rs = connection.Call(card ? text("Billing..sp_Bill_DoctorsReport_Card")
                                            : text("Billing..sp_Bill_DoctorsReport_Check"),
                                       {dateText(start), dateText(end), letter});
    // The two procedures name their last columns after the payment, such as CardPercentage and
    // CheckPercentage, while the other columns have common names.
    const QString prefix = card ? text("Card") : text("Check");
    QList<QStringList> rows;
    // A closed result ends the loop at once and gives an empty list, the same as a period without
    // fees.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        const auto f = [&rs](const QString& name) { return rs.Fields(name); };
        // The cell order is a contract: isBlankRow, feeName and postList read cells by position.
        // Amounts and dates are stored as formatted text, so takeRow compares what the user saw; a
        // changed pattern would make rows already on a screen differ from freshly loaded ones.
        rows << QStringList{rowText(f(text("TransDate")), "mm/dd/yyyy"),
                            rowText(f(text("BankAccount"))),
                            rowText(f(text("ItemID"))),
                            rowText(f(text("DoctorName"))),
                            rowText(f(text("IDNum"))),
                            rowText(f(text("PxName"))),
                            rowText(f(text("Amount")), "###,###,##0.00"),
                            rowText(f(text("WithholdingTax"))),
                            rowText(f(text("WTax")), "###,###,##0.00"),
                            rowText(f(prefix + text("Percentage")), "###,###.00"),
                            rowText(f(text("NetAmount")), "###,###,##0.00"),
                            rowText(f(prefix + text("Date")), "mm/dd/yyyy"),
                            rowText(f(prefix + text("Day"))),
                            rowText(f(prefix + text("Remarks")))};
    }
    return rows;
}

QStringList listHeaders(ListKind kind)
{
    const bool card = kind == ListKind::Card;
    // Fifteen headings for fourteen cells: the first is empty, so a heading stands one place after
    // its cell. "Px ID" is heading 5 and cell 4.
    return {QString(),
            text("Trans. Date"),
            text("Bank Acct"),
            text("Doc ID"),
            text("Doctor Name"),
            text("Px ID"),
            text("Px Name"),
            text("Amount"),
            text("WTax %"),
            text("WTax Amt"),
            card ? text("Card %") : text("Check %"),
            text("Net Amount"),
            card ? text("Card Date") : text("Check Date"),
            text("Days of Clearing"),
            text("Remarks")};
}

bool UpdateRemittanceDate(db::Connection& connection, const QString& docNumber, const QDate& remittance,
                          const QString& userId)
{
    // The count, the update and the log entry share one transaction, so the header found is the
    // one changed and a new date is not stored without its log row.
    db::Transaction transaction(connection);
    db::Recordset header = connection.Execute(
        text("Select count(*) as Headers from Billing..tbbillPostedDisbHeader where DocNumber = ?"), {docNumber});
    if (header.Eof() || header.Fields(text("Headers")).toLongLong() == 0) {
        // Nothing has been changed at this point; the commit only ends the transaction, and false
        // tells the caller that the document number has no header.
        transaction.commit();
        return false;
    }
    const QString date = dateText(remittance);
    connection.Execute(text("Update Billing..tbbillPostedDisbHeader set RemittanceDate = ? where DocNumber = ?"),
                       {date, docNumber});
    connection.Execute(text("Insert into Billing..tbOrvaRemittanceLog(Transdate, DocNum, RemittanceDate, UserID) "
                            "values(GetDate(), ?, ?, ?)"),
                       {docNumber, date, userId});
    transaction.commit();
    return true;
}

// ---- the bank file -----------------------------------------------------------------------------

QString bankFilePath()
{
    // A missing setting and one of spaces only both fall back to the default path. The setting is
    // read on each call, so no path is cached here.
    const QString path = db::settingsFile().value(text(kBankFileKey)).toString().trimmed();
    return path.isEmpty() ? text(kDefaultBankFile) : path;
}

bool bankFolderPresent(const QString& path)
{
    // With a drive letter only the drive is tested: a path starting "A:" asks whether drive A
    // exists, not whether its folder does. A path without one, such as a network share, must have
    // an existing folder. A temporary file-system object stands in when the global one is not set.
    static const QRegularExpression driveLetter(QStringLiteral(R"(^([A-Za-z]):)"));
    const QRegularExpressionMatch drive = driveLetter.match(path);
    if (drive.hasMatch())
        return ModORVA::gFileSystem ? ModORVA::gFileSystem->DriveExists(drive.captured(1))
                                    : Scripting::FileSystemObject().DriveExists(drive.captured(1));
    return QFileInfo(path).absoluteDir().exists();
}

// Rebuilds the export with CR LF between lines, dropping empty lines and one leading space per
// line. "AB", " C", an empty line and "D" become "AB", "C" and "D", with no line break after the
// last.
QByteArray cleanExport(const QByteArray& exported)
{
    QByteArray result;
    qsizetype at = 0;
    bool first = true;
    while (at < exported.size()) {
        // Lines end at a carriage return, and a line feed right after it is consumed with it. A
        // line feed on its own stays inside the line here; bankFile splits on it later.
        qsizetype end = exported.indexOf('\r', at);
        const bool terminated = end >= 0;
        if (!terminated)
            end = exported.size();
        QByteArray line = exported.mid(at, end - at);
        at = end + (terminated ? 1 : 0);
        if (terminated && at < exported.size() && exported.at(at) == '\n')
            ++at;
        // Records whether this is the first line read, not the first one kept. After an empty
        // first line the result therefore begins with a line break, which bankFile counts in its
        // line numbers but skips as a record.
        const bool firstLine = first;
        first = false;
        if (line.isEmpty())
            continue;
        // Only one space goes; further leading spaces stay and count towards the record's width.
        if (line.startsWith(' '))
            line.remove(0, 1);
        if (!firstLine)
            result += "\r\n";
        result += line;
    }
    return result;
}

namespace {

// Covers DEL and the range 0x80 to 0x9F as well, which would fit in one Latin-1 byte but are not
// printable.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The line as the clerk can read it in a message: control characters as "?".
QString shownLine(const std::u32string& line)
{
    std::u32string shown = line;
    for (char32_t& c : shown)
        if (isControl(c))
            c = U'?';
    return QString::fromStdU32String(shown).trimmed();
}

}  // namespace

// Checks every record and converts it to one byte per character. The first line that breaks a rule
// ends the work with a refusal and no bytes; a name character that cannot be converted is only
// replaced and reported. Empty input gives neither bytes nor a refusal.
BankFile bankFile(const QByteArray& exported)
{
    BankFile file;
    const QList<QByteArray> lines = cleanExport(exported).split('\n');
    QByteArray out;
    int number = 0;
    for (QByteArray bytes : lines) {
        ++number;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.isEmpty())
            continue;  // no record: the export's empty lines, or none at all
        // Decoded to whole code points so that widths are counted in characters: an "Ñ" takes two
        // bytes in UTF-8 but one place in the record.
        const std::u32string line = QString::fromUtf8(bytes).toStdU32String();
        // Fills in the refusal and returns the file as it stands; bytes is still empty because it
        // is set only after the last line. The doctor's name is taken from the end of the line,
        // even when the width is wrong, provided the line is long enough to hold one.
        const auto refuse = [&](const QString& why) {
            const QString who = line.size() >= size_t(kBankNameWidth)
                                    ? text(" (DR. ") + shownLine(line.substr(line.size() - kBankNameWidth))
                                          + text(")")
                                    : QString();
            file.refusal = text("Line ") + QString::number(number) + who + text(" of the bank file ") + why
                           + text(": \"") + shownLine(line) + text("\". Correct the doctor's bank account or name ")
                           + text("in the doctor build file; the bank file was not written.");
            return file;
        };
        // Must come before the other checks, which cut the line at fixed offsets and rely on its
        // full width.
        if (line.size() != size_t(kBankRecordWidth))
            return refuse(text("is not one record of ") + QString::number(kBankRecordWidth) + text(" characters"));
        const std::u32string account = line.substr(0, kBankAccountWidth);
        // Trailing spaces are padding and are allowed. The loop below runs up to the last other
        // character, so a space before or inside the account is refused.
        const size_t accountEnd = account.find_last_not_of(U' ');
        if (accountEnd == std::u32string::npos)
            return refuse(text("has no bank account"));
        for (size_t i = 0; i <= accountEnd; ++i) {
            const char32_t c = account[i];
            // Plain ASCII ranges on purpose of the byte conversion below: an accented letter is
            // refused here, although a general letter test would accept it.
            if (!((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')))
                return refuse(text("has a bank account with a character that is no letter or digit"));
        }
        for (char32_t c : line.substr(kBankAccountWidth, kBankAmountWidth))
            if (c < U'0' || c > U'9')
                return refuse(text("has an amount that is not ") + QString::number(kBankAmountWidth)
                              + text(" digits"));
        // Account and amount hold only ASCII by now, so this conversion loses nothing; the name,
        // which may hold more, is converted character by character.
        QByteArray record = QString::fromStdU32String(line.substr(0, kBankAccountWidth + kBankAmountWidth)).toLatin1();
        bool lost = false;
        // Each branch adds exactly one byte, which keeps the record at its fixed width. "Ñ" (0xD1)
        // stays as it is, a tab becomes a space and "Đ" (0x110) becomes "?".
        for (char32_t c : line.substr(kBankAccountWidth + kBankAmountWidth)) {
            if (isControl(c))
                record += ' ';
            else if (c > 0xFF) {
                record += '?';
                lost = true;
            } else
                record += char(c);
        }
        // The name is listed as it was written, with its "?", so the caller can tell which
        // doctors' names were altered.
        if (lost)
            file.replaced << text("DR. ") + QString::fromLatin1(record.mid(kBankAccountWidth + kBankAmountWidth)).trimmed();
        // The break goes before each record but the first, so the file ends with the last record's
        // final byte.
        if (!out.isEmpty())
            out += "\r\n";
        out += record;
    }
    file.bytes = out;
    return file;
}

// Replaces the export at path with the checked bank file. A refusal is returned for the caller to
// show, while a file that cannot be read or written raises db::Error with its path.
BankFile CleanExportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(file.errorString() + text(": ") + path);
    const BankFile bank = bankFile(file.readAll());
    // Closed before the path is removed or replaced, since Windows does not let an open file be
    // deleted or overwritten this way.
    file.close();
    if (!bank.refusal.isEmpty()) {
        // Takes the refused export off the path, so that it is not picked up as a finished bank
        // file.
        QFile::remove(path);
        return bank;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a short write or a
    // full disk does not leave half a bank file. The commit is reached only when every byte was
    // written.
    QSaveFile written(path);
    if (!written.open(QIODevice::WriteOnly) || written.write(bank.bytes) != bank.bytes.size() || !written.commit())
        throw db::Error(written.errorString() + text(": ") + path);
    return bank;
}

}  // namespace disbursement
