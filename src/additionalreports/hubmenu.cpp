/*
 * Describes the report hub's menus as data: a flat list of entries, each naming its parent, with
 * what choosing it does. Small builders fill the entries: menu() makes the bare one, and opens(),
 * income() and work() add an action to it. entries() lists the three bars in order, and
 * hubEntries() builds that list once and shares it. hiddenAtSite() works apart from the list,
 * returning the names of the entries a site does not show, so the names in both places have to
 * agree.
 */
#include "additionalreports/hubmenu.h"

namespace additionalreports {

namespace {

using namespace orva::setting;
using orva::ControlSetting;
using orva::Inputs;

// Fills the name, caption and parent and leaves the other members at their defaults. An empty
// parent marks the head of a bar.
HubEntry menu(const char* name, const char* caption, const char* parent)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(parent)};
}

// Builds an entry that opens a window modally. For "mnuUnpaidPerPatient" that is frmReportPeriod,
// with its ReportType as the input, the cut-off picker's two settings, and closesHub true. Leaving
// out the last argument keeps the hub open.
HubEntry opens(const char* name, const char* caption, const char* parent, const char* window, Inputs inputs = {},
               QList<ControlSetting> settings = {}, bool closes = false)
{
    HubEntry e = menu(name, caption, parent);
    e.action = HubAction::Open;
    e.open = {QString::fromLatin1(window), std::move(inputs), std::move(settings), orva::ShowMode::Modal};
    e.closesHub = closes;
    return e;
}

// The text has to match what the target window compares or looks up. The month and period dialogs
// uppercase it for their tables, but the period dialog's cut-off list compares it as written here.
Inputs type(const char* reportType)
{
    return {{QStringLiteral("ReportType"), QString::fromUtf8(reportType)}};
}

// The same input as type() with FormType 1 added, for the windows that also expect a form type.
Inputs dateRange(const char* reportType)
{
    return {{QStringLiteral("ReportType"), QString::fromUtf8(reportType)}, {QStringLiteral("FormType"), 1}};
}

// These entries share one window and differ by selector, "4" to "9" in the list below. The window
// description comes from opens(), then the action is changed from Open to Income, so such an entry
// carries both a window and a selector. It passes no ReportType.
HubEntry income(const char* name, const char* caption, const char* parent, const char* selector)
{
    HubEntry e = opens(name, caption, parent, "frmRepPeriod", {}, {visible(QStringLiteral("Frame1"))});
    e.action = HubAction::Income;
    e.selector = QString::fromLatin1(selector);
    return e;
}

// For entries whose action needs no window description: the hub is told only which action to take.
// HubAction::None gives a command that stands in the menu with no action of its own.
HubEntry work(const char* name, const char* caption, const char* parent, HubAction action)
{
    HubEntry e = menu(name, caption, parent);
    e.action = action;
    return e;
}

// The month dialog as the aging commands prepare it: an ending date shown whole, the cut-off
// box and, for the calendar year alone, "Exclude PF".
QList<ControlSetting> endingDate(bool excludePF)
{
    // Controls are named by text, so the compiler does not notice when one is renamed on the form.
    // The "Exclude PF" box is hidden outright when not wanted rather than left out of the list, so
    // the result does not depend on how the form was designed.
    return {caption(QStringLiteral("Label1"), QStringLiteral("Ending Date")), today(QStringLiteral("dtpReportDate")),
            dateFormat(QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy")),
            visible(QStringLiteral("chkCutOff")),
            excludePF ? visible(QStringLiteral("chkPF")) : hidden(QStringLiteral("chkPF"))};
}

// Shows the third date picker of the period dialog, its cut-off date, together with its label.
// Both lists here are filled during start-up, so hubEntries() should first be called after that;
// an earlier call could copy them while still empty.
const QList<ControlSetting> kCutOffPicker{visible(QStringLiteral("dtpPeriod(2)")),
                                          visible(QStringLiteral("Label1(2)"))};
// Swaps two frames of the statement window: Frame3 appears in the place of Frame2 for the three
// endorsement reports.
const QList<ControlSetting> kEndorsement{visible(QStringLiteral("Frame3")), hidden(QStringLiteral("Frame2"))};

QList<HubEntry> entries()
{
    // Each entry stands below the parent it names, so the menus can be built in one pass; keep
    // that order when adding one. Captions repeat ("Reports" heads all three bars, and "Summary"
    // occurs many times), so an entry is identified by its name. The entries that close the hub
    // are all in the first bar.
    QList<HubEntry> e{
        // ---- the first bar -------------------------------------------------------------------
        menu("mnu", "Reports", ""),
        menu("mnuUnpaidBills", "SOA Unpaid Bills", "mnu"),
        opens("mnuUnpaidPerPatient", "Per Patient", "mnuUnpaidBills", "frmReportPeriod", type("SCHEDULE - PER PATIENT"),
              kCutOffPicker, true),
        opens("mnuUnpaidPerPatientDisc", "Discharged", "mnuUnpaidBills", "frmReportPeriod",
              type("SCHEDULE - PER PATIENT DISC"), kCutOffPicker, true),
        menu("mnuDoctorsCommision", "Doctors Commision", "mnu"),
        work("mnuDocComLab", "Laboratory Dept", "mnuDoctorsCommision", HubAction::None),
        menu("mnuTransmittalReport", "Transmittal", "mnu"),
        menu("mnuEndorsementSummary1", "Summary", "mnuTransmittalReport"),
        opens("mnuEndorsementSummaryInPatient", "In Patient", "mnuEndorsementSummary1", "frmStatementOfAccounts",
              type("Endorsement IN PATIENT"), kEndorsement, true),
        opens("mnuEndorsementSummaryOutPatient", "Out Patient", "mnuEndorsementSummary1", "frmStatementOfAccounts",
              type("Endorsement OUT PATIENT"), kEndorsement, true),
        opens("mnuTransDetailed", "Detailed", "mnuTransmittalReport", "frmStatementOfAccounts",
              type("Endorsement Detailed"), kEndorsement, true),
        menu("mnuPostedtrans", "List of Posted Transactions", "mnu"),
        opens("mnuPostedTransSummary", "Summary", "mnuPostedtrans", "frmReportPeriod",
              type("POSTED TRANSACTION SUMMARY"), {}, true),
        opens("mnuPostedtransDetailed", "Detailed", "mnuPostedtrans", "frmReportPeriod",
              type("POSTED TRANSACTION DETAILED"), {}, true),
        opens("mnuPostedCancel", "Cancellation", "mnuPostedtrans", "frmReportDocNumRevoke", type("REVOKE DOCTOR NUM")),
        menu("mnuCompanyIncomeReport", "Income of All Companies", "mnu"),
        income("mnuInOutIncome", "[Inpatient & Outpatient] Income", "mnuCompanyIncomeReport", "4"),
        income("mnuInOutIncome_Summary", "[Inpatient & Outpatient] Income - IO", "mnuCompanyIncomeReport", "5"),
        menu("mnuCompanyRebate", "Company Rebate ", "mnu"),
        income("mnuCompanyRebateDetailed", "Detailed ", "mnuCompanyRebate", "6"),
        income("mnuCompanyRebateSummary", "Summary", "mnuCompanyRebate", "7"),
        menu("mnuCompanyPayment", "Company Payment Per OR", "mnu"),
        income("mnuCompanyPaymentPerORDetailed", "Detailed", "mnuCompanyPayment", "8"),
        income("mnuCompanyPaymentPerORSummary", "Summary", "mnuCompanyPayment", "9"),

        // ---- the second bar ------------------------------------------------------------------
        menu("mnuReportsHOXLAN", "Reports", ""),
        menu("mnuCollection", "Collection Reports", "mnuReportsHOXLAN"),
        opens("mnuDailyColectionReport", "Daily Collection Report", "mnuCollection", "frmReportDate",
              type("Daily Collection Report")),
        opens("mnuBreakdownOfDailyCollection", "Breakdown of Daily Collection", "mnuCollection", "frmReportDate",
              type("Breakdown of Daily Collection")),
        opens("mnuPaymentSummaryReport", "Payment Summary Report", "mnuCollection", "frmReportDate",
              type("Payment Summary Report")),
        opens("mnuScheduleOfCollections", "Schedule of Collections", "mnuCollection", "frmReportPeriod",
              type("Schedule of Collection")),
        opens("mnuMedicalFeeCollectionReport", "Medical Fee Collection Report", "mnuCollection",
              "frmMedicalFeeCollection",
              {{QStringLiteral("ReportType"), QStringLiteral("Medical Fee Collection")},
               {QStringLiteral("ReportForm"), QStringLiteral("NEW")}},
              {visible(QStringLiteral("fraCategory"))}),
        opens("mnuPerformanceCollectionReport", "Performance Collection Report", "mnuCollection", "frmReportMonth",
              type("Monthly Performance Collection Report")),
        opens("mnuBreakdownAnalysis", "Breakdown Analysis", "mnuCollection", "frmReportDate",
              type("Breakdown Analysis")),
        menu("mnuStatement", "Statement Of Account", "mnuReportsHOXLAN"),
        opens("mnuSOARozaFormat", "Statement of Accounts-ROZA format", "mnuStatement",
              "frmStatementOfAccountsRozaFormat"),
        opens("mnuERShare", "ER Share", "mnuStatement", "frmERShare"),
        opens("mnuERShareReprint", "ER Share - Reprint", "mnuStatement", "frmERShareReprinting"),
        opens("mnuOBShare", "OB Ultrasound Share", "mnuStatement", "frmOBShare"),
        opens("mnuOBShareReprinting", "OB Ultrasound Share Reprinting", "mnuStatement", "frmOBShareReprinting"),
        menu("mnuOthers", "Others", "mnuReportsHOXLAN"),
        work("mnuInquiryOfGuarantor", "Inquiry of Guarantor", "mnuOthers", HubAction::Guarantor),
        opens("mnuListOfPostedTransactions", "List of Posted Transactions", "mnuOthers", "frmListOfPostedTransactions",
              type("List of Posted Transactions")),
        opens("mnuSummaryOfPatientWDiagnosis", "Summary of Patients w/ Diagnosis", "mnuOthers",
              "frmSummaryOfPatientsDiagnosis"),
        opens("mnuCollectorsArea", "Collector's Assigned Area", "mnuOthers", "frmReportCollectorArea"),
        opens("mnuPersonalAccountsWithBalances", "Personal Accounts With Balances", "mnuOthers", "frmReportMonth",
              type("Personal Accounts With Balances")),
        work("mnuReceivablesWNoAccountNumber", "Receivables W/ no Account #", "mnuOthers", HubAction::NoAccount),
        opens("mnuListOfLumpsumPayments", "List of Lumpsum Payments", "mnuOthers", "frmListOfLumpsumPayments"),

        // ---- the third bar -------------------------------------------------------------------
        menu("mnuHalvo", "Reports", ""),
        opens("mnuYDRA", "YDRA Reports", "mnuHalvo", "frmReportDateEntry", dateRange("YDRA Report")),
        opens("mnuYDRAVer2", "YDRA Reports By Discharge Date", "mnuHalvo", "frmReportDateEntry",
              dateRange("YDRA Report Ver 2")),
        opens("mnuRadRep", "Radiologist report", "mnuHalvo", "frmReportRadioDateEntry", dateRange("Radio Report")),
        menu("mnuPFAgingRep", "Generate PF Aging Report", "mnuHalvo"),
        opens("mnuPFARSummary", "Summary", "mnuPFAgingRep", "frmMedicalFeeCollection", type("PF AR Report Aging")),
        opens("mnuPFARDetailed", "Detailed", "mnuPFAgingRep", "frmMedicalFeeCollection",
              type("PF AR Report Aging Detailed")),
        opens("mnuGenDocRec", "Generate Doctors Receivable", "mnuHalvo", "frmReportPeriodDocReferral",
              type("DOCTORS RECEIVABLE")),
        menu("mnuCalendarYear", "Aging Report By Calendar Year", "mnuHalvo"),
        opens("mnuSummaryCalendarYear", "Summary", "mnuCalendarYear", "frmReportMonth",
              type("YEAR-END COMPARATIVE REPORT CALENDAR YEAR"), endingDate(true)),
        menu("mnuDocAging", "Doctors Aging Report By Fiscal Year", "mnuHalvo"),
        opens("mnuDocAgingByFiscalCompany", "Company", "mnuDocAging", "frmReportMonth",
              type("DOC AGING FISCAL SUMMARY COMPANY"), endingDate(false)),
        opens("mnuDocAgingByFiscalSummary", "Summary", "mnuDocAging", "frmReportMonth",
              type("DOC AGING FISCAL SUMMARY"), endingDate(false)),
        opens("mnuDocAgingByFiscalDetailed", "Detailed", "mnuDocAging", "frmReportMonth",
              type("DOC AGING FISCAL DETAILED"), endingDate(false)),
        opens("mnuSeniorReport", "Senior Citizen Discount Report", "mnuHalvo", "frmReportPeriod",
              type("SENIOR DISCOUNT REPORT")),
        menu("mnuAgingReport", "Aging Report - Extension", "mnuHalvo"),
        opens("mnuAgingwithInvoiceNumber", "Aging Report with Invoice Number", "mnuAgingReport",
              "frmReportPeriodDocReferral", type("AGING WITH INVOICE NUMBER")),
        opens("mnuAgingWithConfinement", "Aging Report by Confinement Date", "mnuAgingReport",
              "frmReportPeriodDocReferral", type("AGING BY DCR DATE")),
        opens("mnuAgeDetailed", "Aging Report - Detailed", "mnuHalvo", "frmAging",
              type("Aging - Detail Report Hospital"), {hidden(QStringLiteral("chkWAdd"))}),
    };
    // Meant for "mnuAgeDetailed", which is reached only by being last: an entry added after it
    // would receive these settings instead. At RUQ the new format box is ticked and then disabled,
    // so the clerk cannot untick it.
    e.last().settingsAtRUQ = {ticked(QStringLiteral("chkWithPF")), ticked(QStringLiteral("chkNewFormat")),
                              disabled(QStringLiteral("chkNewFormat"))};
    return e;
}

}  // namespace

const QList<HubEntry>& hubEntries()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // C++ guarantees that a static local is initialised only once, even with several threads.
    static const QList<HubEntry> kEntries = entries();
    return kEntries;
}

// The site code is compared exactly, case included. A code not named below hides the transmittal,
// company-income and posted-transactions menus. JYX hides just the first two, since it alone is
// spared the posted-transactions rule.
QStringList hiddenAtSite(const QString& site)
{
    // The design hides the transmittal and company-income menus; each site then switches.
    QStringList hidden{QStringLiteral("mnuTransmittalReport"), QStringLiteral("mnuCompanyIncomeReport")};
    // NUVRA reverses the starting list: both menus come back, and posted transactions and the
    // whole second bar go, which leaves exactly those two names hidden.
    if (site == QLatin1String("NUVRA")) {
        hidden.removeAll(QStringLiteral("mnuTransmittalReport"));
        hidden.removeAll(QStringLiteral("mnuCompanyIncomeReport"));
        hidden << QStringLiteral("mnuPostedtrans") << QStringLiteral("mnuReportsHOXLAN");
    }
    // The contains test keeps the name from being listed twice for NUVRA, which has already added
    // it.
    if (site != QLatin1String("JYX") && !hidden.contains(QStringLiteral("mnuPostedtrans")))
        hidden << QStringLiteral("mnuPostedtrans");
    // The heads of the first and second bars are both hidden, so the third bar is the one left.
    // With the names gathered above, RUQ ends with five.
    if (site == QLatin1String("RUQ"))
        hidden << QStringLiteral("mnuReportsHOXLAN") << QStringLiteral("mnu");
    return hidden;
}

}  // namespace additionalreports
