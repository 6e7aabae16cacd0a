/*
 * Asks SQLite for the query plan of each statement in a text and sorts out the steps that read a
 * growing table whole. explain() maps the aliases of the text to tables, then files each such step
 * as a scan, as a report allowed to read every row, or as a read of a partial index. print()
 * writes one result out. unusedEveryRow() takes the results gathered from many calls and gives
 * back the allowances that none of them needed, so it belongs after the last explain().
 */
#include "plancheck.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>

#include <sqlite3.h>

namespace benchplans {

// Every table that grows with the hospital: its patients, their admissions and consultations, the
// lines, receivables, consolidations, discounts, packages, co-makers and payments of each; the
// transmittals and the admissions they bill, the collection notes, notices and interest charges,
// the referral documents and share lines, and the doctors' fees paid and their disbursements.
const QStringList kGrowing = {QStringLiteral("tbMaster"),
                              QStringLiteral("tbPatient"),
                              QStringLiteral("tbPatient2"),
                              QStringLiteral("tbOutPatient"),
                              QStringLiteral("tbPatientNameSearch"),
                              QStringLiteral("tbPatientDiagnosis"),
                              QStringLiteral("tbPatientGuarantor"),
                              QStringLiteral("tbPatientRoomHistory"),
                              QStringLiteral("tbMasterEmployeeNo"),
                              QStringLiteral("tbERFindings"),
                              QStringLiteral("tbBillDailyBill"),
                              QStringLiteral("tbBillOPDailyOut"),
                              QStringLiteral("tbBillConsolidation"),
                              QStringLiteral("tbBillDiscountDetails"),
                              QStringLiteral("tbBillHMOCharges"),
                              QStringLiteral("tbBillPHICMember"),
                              QStringLiteral("tbBillPackage"),
                              QStringLiteral("tbBillRefundVoucher"),
                              QStringLiteral("tbBillRequest"),
                              QStringLiteral("tbBillSOAFooter"),
                              QStringLiteral("tbBilling_UserLogin"),
                              QStringLiteral("tbCashORMaster"),
                              QStringLiteral("tbDoctorsLoyaltyRedemption"),
                              QStringLiteral("tbOrvaAccountNumHistory"),
                              QStringLiteral("tbOrvaCoMaker"),
                              QStringLiteral("tbOrvaCoMakerPatient"),
                              QStringLiteral("tbOrvaLateChargesLog"),
                              QStringLiteral("tbOrvaMaster"),
                              QStringLiteral("tbOrvaMultipleCompanyMaster"),
                              QStringLiteral("tbOrvaProfFeeTransfer"),
                              QStringLiteral("tbOrvaSpecialProcedure"),
                              QStringLiteral("tbOrvaZoning"),
                              QStringLiteral("tbPackage_Transaction"),
                              QStringLiteral("tbPrePackage"),
                              QStringLiteral("tbPrePackageUnused"),
                              QStringLiteral("BillingOthersSOA"),
                              QStringLiteral("OPBillingOthersSOA"),
                              QStringLiteral("tbBillPHICGroupShare"),
                              QStringLiteral("tbBillHMOSummary"),
                              QStringLiteral("CardTransaction"),
                              QStringLiteral("tbCardMaster"),
                              QStringLiteral("tbOrvaInvoiceMaster"),
                              QStringLiteral("tbOrvaInvoiceDetail"),
                              QStringLiteral("tbEndorsementReprint"),
                              QStringLiteral("tbOrvaTransmittalRemarks"),
                              QStringLiteral("tbOrvaBillingStatementForm3"),
                              QStringLiteral("tbOrvaPromisory"),
                              QStringLiteral("tbOrvaNotice"),
                              QStringLiteral("tbOrvaReminderDate"),
                              QStringLiteral("tbOrvaInterestCharge"),
                              QStringLiteral("tbOrvaUnpaidBillsWork"),
                              QStringLiteral("tbOrvaSummaryOfAccountsBalance"),
                              QStringLiteral("tbDoctorsReferralHeader"),
                              QStringLiteral("TbDoctorsReferral"),
                              QStringLiteral("tbDoctorReferredAdmission"),
                              QStringLiteral("tbOrvaShareLine"),
                              QStringLiteral("tbOrvaShareStatement"),
                              QStringLiteral("tbOrvaDoctorsFeePaid"),
                              QStringLiteral("tbbillPostedDisbHeader"),
                              QStringLiteral("tbOrvaRemittanceLog"),
                              QStringLiteral("tbBillRentalCharges"),
                              QStringLiteral("tbOrvaPostedSummaryLog")};

// An entry excuses one report for one table only, and its reason is printed beside the plan.
// Entries are told apart by their address in this vector, so code that looks one up must hand out
// pointers or references into it, not copies.
const std::vector<EveryRowReport> kEveryRowReports = {
    {"ListOfLumpsumPayments.rpt", "tbCashORMaster",
     "every lump-sum payment, or every one with a balance left: the balance is what its allocations leave, which no "
     "index holds"},
    {"ReportRefund.rpt", "tbBillRefundVoucher",
     "every refund voucher of every account when no account is asked: it has "
     "no period"},
    {"ListOfPromisory.rpt", "tbOrvaPromisory", "every promissory note when \"All\" is asked"},
    {"UnpaidBillsInvoice.rpt", "tbOrvaMaster",
     "every account's unpaid bills when no payer or class is asked: an invoice's bills have no period"},
};

namespace {

// alias (or bare name) -> table, from the FROM and JOIN clauses of a text.
std::map<QString, QString> aliases(const QString& sql)
{
    // The first capture is the table as written, with its schema, brackets or quotes; the second
    // is the alias, if there is one. The words ruled out before the second capture keep the next
    // clause from being read as an alias: "FROM tbOrvaMaster WHERE" gives a table and no alias,
    // "FROM tbOrvaMaster m" gives the alias m.
    static const QRegularExpression from(
        QStringLiteral(
            R"((?:\bFROM|\bJOIN|\bUPDATE|\bINTO)\s+([\w.\[\]"]+)(?:\s+(?:AS\s+)?(?!ON\b|WHERE\b|LEFT\b|INNER\b|JOIN\b|SET\b|CROSS\b|GROUP\b|ORDER\b|UNION\b|WITH\b|USING\b)(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> out;
    for (auto it = from.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        QString table = m.captured(1);
        // Brackets and quotes go first, so that the part after the last dot is the bare name:
        // "[Password].[tbLoginUsers]" becomes "Password.tbLoginUsers", then "tbLoginUsers".
        table.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
        table = table.section(QLatin1Char('.'), -1);
        // The table is entered under its own name as well, because a plan shows that name where
        // the statement gives no alias. Keys are lower case, so the lookup in explain() must lower
        // its name too.
        out[table.toLower()] = table;
        if (!m.captured(2).isEmpty())
            out[m.captured(2).toLower()] = table;
    }
    return out;
}

// Finds the table that owns the index in the schema, then reads the partial flag from that table's
// index list. A failed prepare or an unknown index gives false, and explain() then counts the step
// as a read of the whole table.
bool isPartialIndex(sqlite3* handle, const QString& index)
{
    static const char* const kSql = "SELECT p.partial FROM sqlite_schema s, pragma_index_list(s.tbl_name) p "
                                    "WHERE s.type = 'index' AND s.name = ?1 AND p.name = ?1";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, kSql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const QByteArray name = index.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool partial = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    return partial;
}

// The report of every row the result is, for that table: a layout is named by its file, a case of
// a bench by its label with the file in brackets.
const EveryRowReport* everyRowReport(const QString& name, const QString& table)
{
    for (const EveryRowReport& r : kEveryRowReports) {
        const QString file = QLatin1String(r.name);
        // The file name must be the whole name or stand in brackets at its very end: "Refunds
        // (ReportRefund.rpt)" matches, "ReportRefund.rpt, all accounts" does not.
        const bool named = name.compare(file, Qt::CaseInsensitive) == 0
                           || name.endsWith(QStringLiteral(" (") + file + QLatin1Char(')'), Qt::CaseInsensitive);
        // The table has to match too, so a report excused for one table is still reported when it
        // scans another growing one. The pointer returned leads into kEveryRowReports, which
        // unusedEveryRow() relies on.
        if (named && table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

}  // namespace

// The statements are only prepared and explained, not run, so one that needs a table created
// earlier in the same text fails to prepare. The first failure ends the work; the plan lines
// gathered before it stay in the result.
PlanResult explain(sqlite3* handle, const QString& name, const QString& sqliteText)
{
    PlanResult result{name, {}, {}, {}, {}, {}};
    const auto names = aliases(sqliteText);
    // tail, end and next all point into this buffer, so it must live unchanged until the loop is
    // done. Lengths are counted in UTF-8 bytes, not in characters.
    const QByteArray utf8 = sqliteText.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    while (tail < end) {
        sqlite3_stmt* probe = nullptr;
        const char* next = nullptr;
        // Preparing is how the end of a statement is found: SQLite compiles the first one and sets
        // next just past it. For "SELECT 1; SELECT 2" the first pass yields "SELECT 1;" and the
        // second the rest. A semicolon inside a string or a trigger body is thereby handled by
        // SQLite's own parser.
        if (sqlite3_prepare_v2(handle, tail, int(end - tail), &probe, &next) != SQLITE_OK) {
            result.failure = QStringLiteral("cannot prepare: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle)));
            result.plan << result.failure;
            break;
        }
        const QByteArray statement = QByteArray(tail, int(next - tail));
        // Moved on before the check below, or a blank piece would be read again without end.
        tail = next;
        // Success without a statement means that only white space or a comment was left, such as
        // the line break after the last semicolon; there is nothing to explain or to finalize.
        if (!probe)
            continue;
        sqlite3_finalize(probe);
        // The prefix covers a single statement, which is why the text is cut up first.
        const QByteArray text = "EXPLAIN QUERY PLAN " + statement;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            result.failure = QStringLiteral("cannot explain: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle)));
            result.plan << result.failure;
            break;
        }
        // Each row is one step of the plan, with its wording in the fourth column. Parameters are
        // left unbound, as the statement itself does not run.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            result.plan << detail;
            // An automatic index is built by reading the whole table first; a partial index read
            // whole reads only the rows of its condition.
            static const QRegularExpression scan(QStringLiteral(
                R"(^(?:SCAN ([\w.]+)(?: USING (?:COVERING )?INDEX (\w+))?|SEARCH ([\w.]+) USING AUTOMATIC))"));
            // "SCAN m" captures m first, "SCAN m USING COVERING INDEX ix" also captures ix second,
            // and "SEARCH m USING AUTOMATIC COVERING INDEX" captures m third. A search through an
            // ordinary index or the primary key does not match and is passed over.
            const auto m = scan.match(detail);
            if (!m.hasMatch())
                continue;
            // A partial index read whole is noted apart and not counted as a scan, even on a
            // growing table. A full index goes on to the check below, since it has an entry for
            // every row.
            if (!m.captured(2).isEmpty() && isPartialIndex(handle, m.captured(2))) {
                if (!result.partialReads.contains(m.captured(2)))
                    result.partialReads << m.captured(2);
                continue;
            }
            const QString scanned =
                (m.captured(1).isEmpty() ? m.captured(3) : m.captured(1)).section(QLatin1Char('.'), -1);
            // With "FROM tbOrvaMaster m" the step "SCAN m" leads to tbOrvaMaster. A name the map
            // lacks is taken as it stands; that of a subquery then matches no growing table and is
            // dropped.
            const auto found = names.find(scanned.toLower());
            const QString table = found == names.end() ? scanned : found->second;
            for (const QString& g : kGrowing) {
                if (table.compare(g, Qt::CaseInsensitive) != 0)
                    continue;
                // The spelling of kGrowing is what gets stored, whatever case the text used, so a
                // table scanned in several steps or statements is listed once.
                if (const EveryRowReport* r = everyRowReport(name, g)) {
                    // unusedEveryRow() recognises the table by this form, its name followed by "
                    // (", so the two must change together.
                    const QString why = g + QStringLiteral(" (") + QLatin1String(r->reason) + QLatin1Char(')');
                    if (!result.everyRow.contains(why))
                        result.everyRow << why;
                } else if (!result.scans.contains(g)) {
                    result.scans << g;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    return result;
}

void print(const PlanResult& result)
{
    QString notes;
    // The message itself is not repeated here: explain() has also put it among the plan lines,
    // which are printed below.
    if (!result.failure.isEmpty())
        notes += QStringLiteral("   NO PLAN");
    if (!result.scans.isEmpty())
        notes += QStringLiteral("   FULL SCAN of ") + result.scans.join(QStringLiteral(", "));
    if (!result.everyRow.isEmpty())
        notes += QStringLiteral("   every row by design: ") + result.everyRow.join(QStringLiteral(", "));
    if (!result.partialReads.isEmpty())
        notes += QStringLiteral("   reads the partial index ") + result.partialReads.join(QStringLiteral(", "));
    std::printf("PLAN %s%s\n", qPrintable(result.name), qPrintable(notes));
    for (const QString& line : result.plan)
        std::printf("       %s\n", qPrintable(line));
}

// An entry counts as unused when no result passed in needed it, so the results must cover every
// report listed, or entries still needed are returned as well.
std::vector<EveryRowReport> unusedEveryRow(const std::vector<PlanResult>& results)
{
    std::vector<EveryRowReport> unused;
    // Taken by reference on purpose: the address of r is compared below, and a copy would match
    // nothing.
    for (const EveryRowReport& r : kEveryRowReports) {
        // The " (" after the table name keeps one name from matching a longer one, as tbPatient
        // would tbPatient2. The address check then ties the use to this very entry, since two
        // reports may be excused for the same table.
        const bool used = std::any_of(results.begin(), results.end(), [&](const PlanResult& p) {
            return std::any_of(p.everyRow.begin(), p.everyRow.end(), [&](const QString& why) {
                return why.startsWith(QLatin1String(r.table) + QStringLiteral(" ("))
                       && everyRowReport(p.name, QLatin1String(r.table)) == &r;
            });
        });
        if (!used)
            unused.push_back(r);
    }
    return unused;
}

}  // namespace benchplans
