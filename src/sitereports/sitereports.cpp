/*
 * Turns the choices made in the report windows into report requests and carries out the commission
 * run. Movement and aging choices are matched against static tables whose rows pair a condition
 * with a builder, while the commission reports are built directly. Request parameters go by
 * position, so their order must agree with the report files. A CommissionRun keeps the paid
 * admissions between its steps: loadFullyPaid must run before tagAndStore, which writes that list
 * to the work table.
 */
#include "sitereports/sitereports.h"

#include <QDateTime>
#include <QLocale>

#include "dataaccess/clsaccountstatus.h"
#include "dataaccess/clssearchprocedures.h"
#include "dataaccess/clswriteprocedures.h"
#include "dataaccess/modfunctionsbasic.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"
#include "startup/modar.h"
#include "startup/modorva.h"

namespace sitereports {

namespace {

// Gives the one date form used for report parameters and stored procedures alike. An invalid date
// becomes an empty string.
QString mdy(const QDate& date)
{
    return date.toString(QLatin1String(db::kDateForm));
}

// ---- movement ---------------------------------------------------------------------------------

using MovementRow = reportkit::ReportRow<MovementValues>;

// A summary carries 13 parameters and a detailed report 9. The four extra ones, a due date and
// three blanks, come before the title, so the title's position differs between the two.
report::Request movement(const char* file, const char* typeCode, const char* title, const MovementValues& v)
{
    report::Request r;
    r.file = QString::fromLatin1(file);
    r.caption = QStringLiteral("Schedule of Collection");
    r.params = {v.accountCode,
                mdy(v.start),
                mdy(v.end),
                QString::fromLatin1(typeCode),
                QStringLiteral("From: ") + mdy(v.start) + QStringLiteral(" - ") + mdy(v.end),
                v.accountName,
                v.address,
                v.townProvince};
    if (!v.detailed) {
        // The due date is counted from today, not from the period, and goes through text because
        // GetSameDayNextMonth is given its date as text.
        const QDate due = ModAR::ToDate(ModFunctionsBasic::GetSameDayNextMonth(mdy(v.today)));
        r.params << QLocale(QLocale::English).toString(due, QStringLiteral("MMMM dd, yyyy")) << QString() << QString()
                 << QString();
    }
    r.params << QString::fromLatin1(title);
    return r;
}

// Builds one table row. The lambdas copy file, typeCode and title as bare pointers, so pass string
// literals, which outlive the static table. A withPF of nullopt matches both settings.
MovementRow movementRow(bool detailed, std::optional<bool> withPF, bool debit, bool credit, const char* file,
                        const char* typeCode, const char* title)
{
    return {QString(),
            [=](const MovementValues& v) { return movement(file, typeCode, title, v); },
            {},
            [=](const MovementValues& v) {
                return v.detailed == detailed && (!withPF || v.withPF == *withPF) && v.debit == debit
                       && v.credit == credit;
            }};
}

// Two levels of detail, two fee settings and three debit and credit pairs give 12 samples. Debit
// and credit both false is left out, as no row of the table matches it.
QList<MovementValues> movementSamples()
{
    QList<MovementValues> samples;
    for (bool detailed : {false, true})
        for (bool withPF : {false, true})
            for (auto [debit, credit] : {std::pair{true, true}, {true, false}, {false, true}}) {
                MovementValues v;
                v.detailed = detailed;
                v.withPF = withPF;
                v.debit = debit;
                v.credit = credit;
                v.start = QDate(2026, 1, 1);
                v.end = QDate(2026, 1, 31);
                samples << v;
            }
    return samples;
}

// The six summary rows split on withPF and the three detailed rows accept either value, so the 12
// samples fall on 9 rows. No two conditions overlap, so the order of the rows does not decide a
// match. Where rows share a file, the type code and the title tell them apart.
const reportkit::ReportTable<MovementValues> kMovementTable{
    QStringLiteral("receivable movement"),
    {
        movementRow(false, true, true, true, "receivablemovementsummaryall.rpt", "2",
                    "Over-all Statement of Accounts (Summary)"),
        movementRow(false, true, true, false, "receivablemovementsummaryall.rpt", "1", "Summary of Unpaid Bills"),
        movementRow(false, true, false, true, "receivablemovementsummarycredit.rpt", "3",
                    "Summary Of Overpayments (PHIC/Company)"),
        movementRow(false, false, true, true, "receivablemovementsummaryallwithoutpf.rpt", "5",
                    "Over-all Statement of Accounts (Summary)"),
        movementRow(false, false, true, false, "receivablemovementsummaryallwithoutpf.rpt", "4",
                    "Summary of Unpaid Bills"),
        movementRow(false, false, false, true, "receivablemovementsummaryallwithoutpf.rpt", "6",
                    "Summary Of Overpayments (PHIC/Company)"),
        movementRow(true, std::nullopt, true, true, "receivablemovementdetailedall.rpt", "2",
                    "Over-all Statement of Accounts (Detailed)"),
        movementRow(true, std::nullopt, true, false, "receivablemovementdetailedall.rpt", "1",
                    "Unpaid Bills (Detailed)"),
        movementRow(true, std::nullopt, false, true, "receivablemovementdetailedall.rpt", "3",
                    "Overpayments (PHIC/Company) (Detailed"),
    },
    movementSamples()};

// ---- aging ------------------------------------------------------------------------------------

using AgingRow = reportkit::ReportRow<AgingValues>;

// Builds the row for one combination of the three choices, which also make up the file name. A
// summary with fees for a company gives agingcompanysummaryWithPF_JYX.rpt; a detailed report
// without fees for personal accounts gives agingpersonal_JYX.rpt.
AgingRow agingRow(bool summary, bool withPF, AgingAccount account, const char* typeCode)
{
    return {QString(),
            [=](const AgingValues& v) {
                const char* kind = account == AgingAccount::Company          ? "company"
                                   : account == AgingAccount::Classification ? "specification"
                                                                             : "personal";
                const QString who = account == AgingAccount::Company ? QStringLiteral("Specific Company")
                                    : account == AgingAccount::Classification
                                        ? QStringLiteral("Specific Company Business Class")
                                        : QStringLiteral("Personal Accounts");
                report::Request r;
                r.file = QStringLiteral("aging%1%2%3_JYX.rpt")
                             .arg(QLatin1String(kind), summary ? QStringLiteral("summary") : QString(),
                                  withPF ? QStringLiteral("WithPF") : QString());
                r.caption = (summary ? QStringLiteral("Aging Summary [") : QStringLiteral("Aging Detailed [")) + who
                            + QLatin1Char(']');
                r.groupTree = account == AgingAccount::Classification;
                // The code is blanked for personal accounts, so one left over in the values does
                // not reach the report.
                r.params = {account == AgingAccount::Personal ? QString() : v.code, mdy(v.start), mdy(v.end),
                            QString::fromLatin1(typeCode)};
                return r;
            },
            {},
            [=](const AgingValues& v) { return v.summary == summary && v.withPF == withPF && v.account == account; }};
}

// The 2 x 2 x 3 combinations give 12 samples, one for each row of the aging table.
QList<AgingValues> agingSamples()
{
    QList<AgingValues> samples;
    for (bool summary : {false, true})
        for (bool withPF : {false, true})
            for (AgingAccount account : {AgingAccount::Company, AgingAccount::Classification, AgingAccount::Personal}) {
                AgingValues v;
                v.summary = summary;
                v.withPF = withPF;
                v.account = account;
                v.code = QStringLiteral("A001");
                v.start = QDate(2026, 1, 1);
                v.end = QDate(2026, 1, 31);
                samples << v;
            }
    return samples;
}

// Each combination of summary, fees and account kind has exactly one row, so a new account kind
// needs four more. The Classification rows use the same type code for summary and detailed; the
// file name and the caption separate them.
const reportkit::ReportTable<AgingValues> kAgingTable{QStringLiteral("receivable aging"),
                                                      {
                                                          agingRow(true, true, AgingAccount::Company, "10"),
                                                          agingRow(true, true, AgingAccount::Classification, "12"),
                                                          agingRow(true, true, AgingAccount::Personal, "11"),
                                                          agingRow(true, false, AgingAccount::Company, "4"),
                                                          agingRow(true, false, AgingAccount::Classification, "6"),
                                                          agingRow(true, false, AgingAccount::Personal, "5"),
                                                          agingRow(false, true, AgingAccount::Company, "7"),
                                                          agingRow(false, true, AgingAccount::Classification, "12"),
                                                          agingRow(false, true, AgingAccount::Personal, "8"),
                                                          agingRow(false, false, AgingAccount::Company, "1"),
                                                          agingRow(false, false, AgingAccount::Classification, "6"),
                                                          agingRow(false, false, AgingAccount::Personal, "2"),
                                                      },
                                                      agingSamples()};

}  // namespace

// Stepping back from the first of the month avoids landing on a day that the earlier month lacks.
// For 15 January 2026, first is 1 December 2025, and adding 31 - 1 days gives 31 December 2025.
std::pair<QDate, QDate> previousMonth(const QDate& today)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

// The checks run in this order and the first failure is the one reported. If today is 10 March, a
// period of 9 to 10 March is refused at the end picker, while 9 to 9 March passes, since the start
// may equal the end.
std::optional<PeriodProblem> periodProblem(const QDate& start, const QDate& end, const QDate& today)
{
    if (start >= today)
        return PeriodProblem{QStringLiteral("Start date cannot be greater than or equal to today's date."), true};
    if (end >= today)
        return PeriodProblem{QStringLiteral("Ending date cannot be greater than or equal to today's date."), false};
    if (start > end)
        return PeriodProblem{QStringLiteral("Start date cannot be greater than the ending date."), true};
    return std::nullopt;
}

std::optional<QString> findAccountCode(db::Connection& connection, const QString& typed)
{
    clsSearchProcedures search(connection);
    // The order matters: text that both searches would find gets the account of type 2. Only the
    // first record of a result is read.
    for (qint16 type : {qint16(2), qint16(1)}) {
        db::Recordset found = search.Accounts(typed, type);
        if (found.IsOpen() && !found.Eof())
            return ModORVA::UpperTrim(found.Fields(QStringLiteral("AccountNum")).toString());
    }
    return std::nullopt;
}

std::optional<QString> findBusinessClassCode(db::Connection& connection, const QString& typed)
{
    // The length is judged on the trimmed text, so a single letter with spaces around it still
    // searches with type 2, although the text is passed on as typed. Empty text searches with type
    // 3.
    const QString type = typed.trimmed().size() == 1 ? QStringLiteral("2") : QStringLiteral("3");
    db::Recordset found = clsSearchProcedures(connection).Business_Class(typed, type);
    if (!found.IsOpen() || found.Eof())
        return std::nullopt;
    return ModORVA::UpperTrim(found.Fields(QStringLiteral("code")).toString());
}

const reportkit::ReportTable<MovementValues>& movementTable()
{
    return kMovementTable;
}

const reportkit::ReportTable<AgingValues>& agingTable()
{
    return kAgingTable;
}

// Upper-casing and trimming first means that letter case and outer spaces in the typed phrase make
// no difference.
bool CommissionGate::matches(const QString& typed)
{
    return kPassPhrase.matches(ModORVA::UpperTrim(typed));
}

// Index 0 and any index other than 1 or 2 give X-ray, so a list without a selection (-1) is not
// rejected here; the caller has to check that.
RevenueCentre revenueCentre(int index)
{
    switch (index) {
    case 1:
        return {2, QStringLiteral("US"), QStringLiteral("ULTRASOUND")};
    case 2:
        return {3, QStringLiteral("CT"), QStringLiteral("CT-SCAN")};
    default:
        return {1, QStringLiteral("XR"), QStringLiteral("X-RAY")};
    }
}

QString commissionText(qint64 number)
{
    // Pads with zeros to at least ten digits: 42 becomes 0000000042. A longer number is not cut.
    return QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
}

CommissionHeader loadCommissionHeader(db::Connection& connection, const QString& number)
{
    CommissionHeader header;
    db::Recordset found = clsSearchProcedures(connection).Commission(number);
    if (!found.IsOpen() || found.Eof())
        return header;
    const auto date = [&](const char* field) {
        return mdy(ModAR::ToDate(found.Fields(QString::fromLatin1(field)).toString()));
    };
    // The separator alone makes this text non-empty, so found() is true for any record read, even
    // one with blank dates.
    header.dateRange = date("StartDate") + QStringLiteral(" - ") + date("EndingDate");
    header.issueDate = date("Rundate");
    header.issueTime = found.Fields(QStringLiteral("runtime")).toString();
    const QString code = ModORVA::UpperTrim(found.Fields(QStringLiteral("RevenueID")).toString());
    // The stored code is compared with those of the three centres. An unknown code leaves the
    // department empty, while found() still holds.
    for (int i = 0; i < 3; ++i)
        if (revenueCentre(i).code == code)
            header.department = revenueCentre(i).department;
    return header;
}

// Expects a header for which found() is true; an empty one would still make a request, with blank
// dates and no department in the title.
report::Request commissionReport(const CommissionHeader& header, const QString& number)
{
    report::Request r;
    r.file = QStringLiteral("commission.rpt");
    r.caption = QStringLiteral("Commission Report");
    r.params = {header.issueDate, header.issueTime, header.dateRange,
                header.department + QStringLiteral(" COMMISSION REPORT"), number};
    return r;
}

// The period is passed twice, once as a joined text and once as separate start and end dates.
report::Request unpaidCommissionReport(int centre, const QDate& start, const QDate& end)
{
    const RevenueCentre c = revenueCentre(centre);
    report::Request r;
    r.file = QStringLiteral("commissionunpaid.rpt");
    r.caption = QStringLiteral("Commission (Unpaid) Report");
    r.params = {mdy(start) + QStringLiteral(" - ") + mdy(end),
                c.department + QStringLiteral(" COMMISSION (UNPAID) REPORT"), c.code, mdy(start), mdy(end)};
    return r;
}

report::Request examsWithoutCommissionReport()
{
    report::Request r;
    r.file = QStringLiteral("examswithoutcommission.rpt");
    r.caption = QStringLiteral("Exams Without Commission");
    return r;
}

// Give tagAndStore the same period and centre afterwards; otherwise the lines it tags are not
// those whose admissions were checked.
db::Recordset CommissionRun::coveredTransactions(const QDate& start, const QDate& end, int centre)
{
    return clsSearchProcedures(m_connection)
        .Commission_Covered_By_Date_Range(mdy(start), mdy(end), revenueCentre(centre).searchType);
}

int CommissionRun::loadFullyPaid(const QStringList& admissions, const std::function<void(int)>& progress)
{
    // A second call starts afresh instead of adding to the earlier list.
    m_paid.clear();
    clsAccountStatus status(m_connection);
    int done = 0;
    for (const QString& admission : admissions) {
        const double balance = status.ComputeDebitCreditAndBalance(admission) ? ModORVA::ToNumber(
                                   ModORVA::FormatAmount(db::numberText(status.BalanceWithMedicalFees), 1))
                                                                              : 0.0;
        // A balance below zero, an overpayment, counts as fully paid too. An admission that is
        // repeated in the input is kept as often as it occurs.
        if (balance <= 0)
            m_paid << admission;
        // Counts each admission checked, whether kept or not, so the last call reports the size of
        // the input list.
        if (progress)
            progress(++done);
    }
    return int(m_paid.size());
}

// Uses the list left by loadFullyPaid. An empty list does not stop the run: a number is still
// taken and a commission stored.
std::optional<qint64> CommissionRun::tagAndStore(const QDate& start, const QDate& end, int centre, const QDateTime& now)
{
    // The writes below all lie between this and commit(), so the tags, the commission and the new
    // last number take effect together.
    db::Transaction transaction(m_connection);
    // Held to the commit: a plain read inside the server's read-committed transaction would let
    // another workstation read the same last number before this run writes the next.
    m_connection.Execute(
        QStringLiteral("Select LastCommissionNum From Billing..tbOrvaLastCommissionNum With (UpdLock, HoldLock)"));
    // This read has to follow the locking statement; before it, two runs could both see 41 and
    // both take 42.
    db::Recordset last = clsSearchProcedures(m_connection).Commission_Last_Number();
    if (!last.IsOpen() || last.Eof())
        return std::nullopt;
    // A last number of 0000000041 reads as 41, so this run gets 42 and its text is 0000000042.
    const qint64 number = qint64(ModORVA::ToNumber(last.Fields(QStringLiteral("LastCommissionNum")).toString())) + 1;
    const QString text = commissionText(number);
    clsDeleteProcedures remove(m_connection);
    clsInsertProcedures insert(m_connection);
    clsUpdateProcedures update(m_connection);
    // The tagging call is not handed the admissions, so the work table must hold exactly this
    // run's list by then: emptied first, then filled.
    remove.TbOrvaReceivableFerrix();
    for (const QString& admission : std::as_const(m_paid))
        insert.TbOrvaReceivableFerrix(admission);
    update.Transactions_To_Be_Given_Commission(mdy(start), mdy(end), text, revenueCentre(centre).searchType);
    // The time is stored on the twelve-hour clock, so 14:05 becomes 02:05 pm; date and time come
    // from the same now.
    insert.Commission(text, mdy(start), mdy(end), mdy(now.date()),
                      QLocale(QLocale::English).toString(now.time(), QStringLiteral("hh:mm ap")),
                      revenueCentre(centre).code);
    // Moves the series on to the number just used; without this the next run would take it again.
    update.Commission_Last_Number(text);
    remove.TbOrvaReceivableFerrix();
    transaction.commit();
    return number;
}

}  // namespace sitereports
