/*
 * Turns the values gathered by the period dialog into a report request. byPeriodReport looks the
 * report type up in kTable, whose row names the builder for that type; the builder picks the
 * layout file and calls make, which writes the shared leading parameters and appends the builder's
 * own. Parameters are told apart by position alone, so their order and number belong to each
 * layout, and two builders overwrite position 2 after make has filled it.
 */
#include "receivables/byperiod.h"

#include "platform/db/dates.h"

namespace receivables {

namespace {

using report::Request;

// Positions 0 to 2 hold the beginning date, the ending date and the account; the tail starts at
// position 3. A change to this head shifts the parameters of every report in the table and breaks
// the builders that write to r.params[2].
Request make(const ByPeriodValues& v, const QString& file, QVariantList tail, bool groupTree)
{
    Request r;
    r.file = file;
    r.caption = v.reportType;
    r.params = {db::dateText(v.beginning), db::dateText(v.ending), v.account};
    r.params += tail;
    r.groupTree = groupTree;
    r.exportRule = report::ExportRule::AskReport;
    r.exportSites = {QStringLiteral("ZIQ")};
    return r;
}

// The reports that print who prepared them and who certified them, both in capitals.
std::function<Request(const ByPeriodValues&)> signedReport(const char* file, bool groupTree)
{
    return [file = QString::fromLatin1(file), groupTree](const ByPeriodValues& v) {
        return make(v, file, {v.hospitalName, v.hospitalAddress, v.signatory.toUpper(), v.userName.toUpper()},
                    groupTree);
    };
}

std::function<Request(const ByPeriodValues&)> companyPayment(const char* file)
{
    // The flag goes out inverted: 0 when withPF is set, 1 when it is not.
    return
        [file = QString::fromLatin1(file)](const ByPeriodValues& v) { return make(v, file, {v.withPF ? 0 : 1}, true); };
}

std::function<Request(const ByPeriodValues&)> collection(const char* file, bool groupTree)
{
    return [file = QString::fromLatin1(file), groupTree](const ByPeriodValues& v) {
        return make(v, file, {v.hospitalName}, groupTree);
    };
}

Request detail(const ByPeriodValues& v)
{
    // The payer kind travels as the enumerator's number, so renumbering PayerKind changes what the
    // report receives. A company with withPF set gives the _WithPF layout and a last parameter of
    // 2.
    return make(v,
                v.withPF ? QStringLiteral("AccountsReceivableDetail_WithPF.rpt")
                         : QStringLiteral("AccountsReceivableDetail.rpt"),
                {v.hospitalAddress, static_cast<int>(v.kind)}, true);
}

Request healthCare(const ByPeriodValues& v)
{
    return make(v, QStringLiteral("HealthCare.rpt"), {v.accountName.trimmed(), v.healthCareLimit}, false);
}

Request hmoSummary(const ByPeriodValues& v)
{
    // Unlike signedReport, this sends the signatory and the user name in the case they came in,
    // and puts the account's name before the hospital's.
    return make(v, QStringLiteral("HMOAccountReceivableSummary.rpt"),
                {v.accountName, v.hospitalName, v.hospitalAddress, v.signatory, v.userName}, false);
}

// Asked at every site.
Request ledger(const ByPeriodValues& v)
{
    // The account and the business class code have separate positions, 2 and 3, and at most one is
    // filled. With code "C01" by business class, position 2 is empty and 3 is "C01"; otherwise
    // position 2 keeps v.account and 3 is empty.
    Request r = make(v,
                     v.byAdmission ? QStringLiteral("AccountLedgerReport.rpt")
                                   : QStringLiteral("AccountLedgerReport_TransDate.rpt"),
                     {v.byBusinessClass ? v.code : QString(), v.hospitalName, v.hospitalAddress, v.accountName,
                      v.signatory.toUpper(), v.userName.toUpper(), v.userCode},
                     true);
    // Blanked rather than removed, so that the later parameters keep their positions.
    if (v.byBusinessClass)
        r.params[2] = QString();
    r.exportSites.clear();
    return r;
}

// The allocated fees' layout serves the single-date dialog too, whose four values come first: the
// hospital's name and address stand before the account here.
Request allocatedFees(const ByPeriodValues& v)
{
    Request r = make(v, QStringLiteral("DoctorsAllocatedPayment.rpt"),
                     {v.hospitalAddress, v.account, v.signatory.toUpper(), v.userName.toUpper()}, true);
    // The account that make put here is replaced, not lost: the tail repeats it at position 4,
    // after the address at 3.
    r.params[2] = v.hospitalName;
    return r;
}

// Only the flags that the builders branch on are set. Between the two samples in kTable each flag
// takes both values, so every conditional in the builders is met both ways.
ByPeriodValues sample(bool withPF, bool byClass, bool byAdmission)
{
    ByPeriodValues v;
    v.withPF = withPF;
    v.byBusinessClass = byClass;
    v.byAdmission = byAdmission;
    return v;
}

using Row = reportkit::ReportRow<ByPeriodValues>;

const reportkit::ReportTable<ByPeriodValues> kTable{
    QStringLiteral("receivables by period"),
    {
        Row(QStringLiteral("SUMMARY REPORT - ACCOUNTS RECEIVABLE"), detail),
        Row(QStringLiteral("COMPANY PAYMENT - DETAILED"), companyPayment("CompanyPaymentDetailed.rpt")),
        Row(QStringLiteral("COMPANY PAYMENT - SUMMARIZED"), companyPayment("CompanyPaymentSummary.rpt")),
        Row(QStringLiteral("HEALTH CARE REPORT"), healthCare),
        Row(QStringLiteral("AR COLLECTION - SUMMARY"), collection("rptARCollectionSummary.rpt", false)),
        Row(QStringLiteral("AR COLLECTION - DETAILED"), collection("rptARCollectionDetailed.rpt", true)),
        Row(QStringLiteral("HMO ACCOUNT RECEIVABLE REPORT"),
            signedReport("HMODetailedAccountReceivableReport.rpt", false)),
        Row(QStringLiteral("HMO ACCOUNT RECEIVABLE REPORT - SUMMARY"), hmoSummary),
        Row(QStringLiteral("UNTRANSMITTED ACCOUNTS - SUMMARY"), signedReport("UnTransmittedAccountsSummary.rpt", true)),
        Row(QStringLiteral("UNTRANSMITTED ACCOUNTS - DETAILED"),
            signedReport("UnTransmittedAccountsDetailed.rpt", true)),
        Row(QStringLiteral("UNTRANSMITTED ACCOUNTS - DETAILED IN PATIENT"),
            signedReport("UnTransmittedAccountsDetailedInPatient.rpt", true)),
        Row(QStringLiteral("UNTRANSMITTED ACCOUNTS - DETAILED OUT PATIENT"),
            signedReport("UnTransmittedAccountsDetailedOutPatient.rpt", true)),
        Row(QStringLiteral("ACCOUNT'S LEDGER REPORT"), ledger),
        Row(QStringLiteral("PF ALLOCATED PAYMENTS"), allocatedFees),
    },
    {sample(false, false, true), sample(true, true, false)}};

}  // namespace

const reportkit::ReportTable<ByPeriodValues>& byPeriodTable()
{
    return kTable;
}

std::optional<report::Request> byPeriodReport(const ByPeriodValues& values)
{
    // Capitals serve the look-up only, to match the keys of kTable; the values keep the type as
    // sent, which make uses for the caption.
    return kTable.request(values.reportType.toUpper(), values.site, values);
}

}  // namespace receivables
