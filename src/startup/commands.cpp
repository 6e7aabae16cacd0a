/*
 * Holds the main window's menus and toolbar as one list of entries and runs an entry when its name
 * is given. Small builder functions fill in the entries, buildTable lists them in display order,
 * and commandTable keeps the single built copy, into which the index of findCommand points.
 * runCommand takes a name through a fixed series of checks (site, right, forwarding to another
 * entry, report kit, window, selected patient) and then calls the entry's action or opens its
 * target window. The selected admission is read at that moment, not when the table is built.
 */
#include "startup/commands.h"
#include "platform/ui/form.h"
#include "startup/commandactions.h"
#include "startup/exportfile.h"

#include <QAction>
#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "platform/components/nirvel_user.h"
#include "platform/components/prjtamsel.h"
#include "platform/components/scripting.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/userrights.h"

// The command table: every menu entry and toolbar button as data, and the running of one.
namespace orva {

using namespace ::ModORVA;

namespace {

using namespace commandactions;

// ---- the table ------------------------------------------------------------------------------

CommandEntry entry(EntryKind kind, const char* name, const char* caption, const char* parent)
{
    // Common ground of the builders below: it fills in the kind and the three texts and leaves
    // target, action, right, site rule and picture at their defaults. The texts are read as UTF-8.
    // An empty parent puts a menu or command on the menu bar itself.
    CommandEntry e;
    e.kind = kind;
    e.name = QString::fromUtf8(name);
    e.caption = QString::fromUtf8(caption);
    e.parent = QString::fromUtf8(parent);
    return e;
}

// A menu that holds other entries. Later entries name it as their parent, so its line in the table
// has to come before theirs: CommandBoard::build looks the parent up when it reaches the child,
// and a menu or command whose parent is not there yet lands on the menu bar.
CommandEntry submenu(const char* name, const char* caption, const char* parent)
{
    return entry(EntryKind::Menu, name, caption, parent);
}

// The name is not shown but still matters, because the board files the line under it. Two
// separators with the same name would share one state, so the table gives them distinct names such
// as mnusep and mnusep13.
CommandEntry separator(const char* name, const char* parent)
{
    return entry(EntryKind::Separator, name, "-", parent);
}

// A menu line that opens a window: runCommand opens the target itself as long as no action is set
// on the entry. The target is taken by value and moved in, so the inputs and settings written in
// the table are handed over without a further copy.
CommandEntry command(const char* name, const char* caption, const char* parent, Target target)
{
    CommandEntry e = entry(EntryKind::Command, name, caption, parent);
    e.target = std::move(target);
    return e;
}

// An entry that does its own work; target names the window the work opens, if any.
CommandEntry work(const char* name, const char* caption, const char* parent, CommandAction action, Target target = {})
{
    // Built on command() and then given an action, which makes runCommand call the action in place
    // of openWindow. The target still reaches the action, which takes the window name, inputs,
    // settings and mode from it; blocklistPatient opens no window and so gets an empty target.
    CommandEntry e = command(name, caption, parent, std::move(target));
    e.action = std::move(action);
    return e;
}

// Work that prints through the report kit. The printsReport mark makes runCommand stop with the
// not-available message while the kit is not complete, before the clerk is asked to choose a
// patient and before the action runs.
CommandEntry report(const char* name, const char* caption, const char* parent, CommandAction action, Target target = {})
{
    CommandEntry e = work(name, caption, parent, std::move(action), std::move(target));
    e.printsReport = true;
    return e;
}

CommandEntry noCommand(const char* name, const char* caption, const char* parent)
{
    return entry(EntryKind::Command, name, caption, parent);
}

// A toolbar button that opens a window directly. Its key serves as name and as picture at once, so
// a button whose picture has another name needs showing() afterwards, as Registration does with
// Register. Without a target it is the base for buttonRunning.
CommandEntry button(const char* key, const char* tip, Target target = {})
{
    CommandEntry e = entry(EntryKind::Button, key, tip, kToolbar);
    e.target = std::move(target);
    e.picture = e.name;
    return e;
}

// A button that stands in for a menu command. It gets no target and no action, which is the state
// in which runCommand follows runs. CommandBoard reads runs as well, and switches the button off
// while that command or a menu above it is not allowed.
CommandEntry buttonRunning(const char* key, const char* tip, const char* runs)
{
    CommandEntry e = button(key, tip);
    e.runs = QString::fromUtf8(runs);
    return e;
}

// A space between groups of buttons. Its name is empty, so findCommand leaves it out of the index
// and the board keeps no state for it, but it still takes up a position in
// CommandBoard::toolbarButton. Adding or removing a gap therefore renumbers the buttons after it.
CommandEntry gap()
{
    return entry(EntryKind::ButtonGap, "", "", kToolbar);
}

// The button that carries a list. It has nothing to run itself; build hangs an empty menu on it
// and files that menu under the key, where the dropDownItem entries that follow find it as their
// parent.
CommandEntry dropDown(const char* key, const char* tip)
{
    CommandEntry e = entry(EntryKind::DropDown, key, tip, kToolbar);
    e.picture = e.name;
    return e;
}

// One line of a drop-down button's list, tied to its button by dropDownKey. If the board finds no
// list under that key, it leaves the item out, unlike a menu command, which would go to the menu
// bar. runs names the menu command that does the work.
CommandEntry dropDownItem(const char* key, const char* caption, const char* dropDownKey, const char* runs)
{
    CommandEntry e = entry(EntryKind::DropDownItem, key, caption, dropDownKey);
    e.runs = QString::fromUtf8(runs);
    return e;
}

// Called once, by commandTable(). Window names, properties and control names are plain text that
// the compiler does not check against the windows, so a renamed window or control has to be
// followed here by hand. The layouts used by more than one entry, or too long to read in place,
// are made first and then copied into the entries.
QList<CommandEntry> buildTable()
{
    using namespace setting;
    // Site codes are compared with case, so they have to be spelled as gClientName holds them.
    // They are lists and not plain strings because they go straight into a SiteRule and can be
    // joined: NUVRA + RUQ hides the share statements at both sites.
    const QStringList ZIQ{QStringLiteral("ZIQ")};
    const QStringList RUQ{QStringLiteral("RUQ")};
    const QStringList JYX{QStringLiteral("JYX")};
    const QStringList YVQ{QStringLiteral("YVQ")};
    const QStringList NUVRA{QStringLiteral("NUVRA")};
    const QStringList FARLO{QStringLiteral("FARLO")};

    // Layout shared by the two bank copy entries of frmPerDoctorPerOR, report types 4 and 3. They
    // differ in the text of cmdViewCard and cmdCheckView, which is the parameter: Generate
    // Supporting Copy for the first, Export File for the second. Five controls are disabled and
    // two hidden in both cases.
    auto bankCopyLayout = [](const char* text) {
        return QList<ControlSetting>{
            disabled(QStringLiteral("Frame3")),
            disabled(QStringLiteral("cmdGenerate")),
            disabled(QStringLiteral("cmdCardPost")),
            disabled(QStringLiteral("cmdPostCheck")),
            caption(QStringLiteral("cmdViewCard"), QString::fromUtf8(text)),
            disabled(QStringLiteral("cmdGenerateCheck")),
            hidden(QStringLiteral("Frame5")),
            caption(QStringLiteral("cmdCheckView"), QString::fromUtf8(text)),
            hidden(QStringLiteral("cmdPost")),
        };
    };
    // Both transmittal reports open frmStatementOfAccounts with Frame3 in place of Frame2. The
    // ReportType they pass, Endorsement or Endorsement Detailed, is what tells them apart.
    const QList<ControlSetting> endorsement = {visible(QStringLiteral("Frame3")), hidden(QStringLiteral("Frame2"))};
    // The three entries under mnuGenQA open frmReportDate with Report Period on its first label.
    // The rental assessments open the same window but put Report Date there, so the wording
    // belongs to the entry and not to the window.
    const QList<ControlSetting> reportPeriodLabel = {
        caption(QStringLiteral("Label1(0)"), QStringLiteral("Report Period"))};
    // Starts from the one-date layout of frmAging. agingOneDateLayout returns a fresh list, so
    // what is appended next stays with this entry and does not change the layout for other
    // callers.
    QList<ControlSetting> summaryOfAccounts = agingOneDateLayout();
    // The base layout has already hidden optOption(2). Hiding optOption(0) as well leaves the
    // other buttons of that name as the window itself has them.
    summaryOfAccounts << hidden(QStringLiteral("optOption(0)"));
    // The two fiscal year entries share frmReportMonth and ask for an ending date there, shown in
    // the form db::kDateForm. The summary also shows chkPF; the breakdown below is the same list
    // without it.
    const QList<ControlSetting> fiscalSummary = {
        caption(QStringLiteral("Label1"), QStringLiteral("Ending Date")), today(QStringLiteral("dtpReportDate")),
        dateFormat(QStringLiteral("dtpReportDate"), QLatin1String(db::kDateForm)), visible(QStringLiteral("chkCutOff")),
        visible(QStringLiteral("chkPF"))};
    // Kept as a list of its own beside fiscalSummary. A change to the label, the date or chkCutOff
    // in one has to be made in the other too if the two entries are to stay alike.
    const QList<ControlSetting> fiscalBreakdown = {
        caption(QStringLiteral("Label1"), QStringLiteral("Ending Date")), today(QStringLiteral("dtpReportDate")),
        dateFormat(QStringLiteral("dtpReportDate"), QLatin1String(db::kDateForm)),
        visible(QStringLiteral("chkCutOff"))};
    // Recasts frmOPDCharges for the account status report by fixed positions. The two txtCollector
    // fields, cmdBuild(0) and Lable1(0) share one row at 1230. The two option buttons and Image2
    // share a row at 2400, with Shape1 and Label3(2) slightly lower at 2450 and 2490. Whoever
    // moves a row has to look at the two heights, 1635 and 3150, as well, since they were given
    // together with these rows.
    const QList<ControlSetting> outPatientAccountStatus = {
        hidden(QStringLiteral("txtAccount(3)")),
        hidden(QStringLiteral("cmdBC")),
        hidden(QStringLiteral("txtAccount(2)")),
        top(QStringLiteral("txtCollector(0)"), 1230),
        top(QStringLiteral("cmdBuild(0)"), 1230),
        top(QStringLiteral("txtCollector(1)"), 1230),
        hidden(QStringLiteral("Lable1(2)")),
        top(QStringLiteral("Lable1(0)"), 1230),
        hidden(QStringLiteral("chkBC")),
        height(QStringLiteral("Frame2"), 1635),
        top(QStringLiteral("optOptions(0)"), 2400),
        top(QStringLiteral("optOptions(1)"), 2400),
        top(QStringLiteral("Label3(2)"), 2490),
        top(QStringLiteral("Image2"), 2400),
        top(QStringLiteral("Shape1"), 2450),
        height(QString(), 3150),
        caption(QStringLiteral("lblSTitle"), QStringLiteral("Out-Patient Account Status")),
        caption(QStringLiteral("lblTitle"), QStringLiteral("Out-Patient Account Status"))};

    // The order below is the order on screen, and a parent comes before its children. Names have
    // to be unique without regard to case: a later duplicate would replace the earlier one in
    // findCommand and in the board's states. In CommandBoard::isAllowed and in isForSite, what is
    // set on a menu counts for the entries under it, so mnuPosting, under mnuQO under mnuReports,
    // depends on the right Reports and the site ZIQ without saying so itself. A name given to
    // buttonRunning or dropDownItem has to exist here, or pressing the control does nothing.
    return {
        // ---- File ------------------------------------------------------------------------
        submenu("mnuFile", "&File", ""),
        submenu("mnuMasterFile", "Masterfile", "mnuFile"),
        command("mnuCompanyProfileNew", "New", "mnuMasterFile", modal("frmPatientProfile", {noAdmission()}))
            .withRight("MasterFile"),
        command("mnuCompanyProfileSelect", "Edit", "mnuMasterFile", modal("frmPatientProfile", {admission()}))
            .withRight("MasterFile")
            .withSelection(),
        work("mnuBlocklist", "Blocklist/Revoke Blocklisting", "mnuMasterFile", blocklistPatient)
            .withRight("Blocklist")
            .withSelection(),
        report("mnuConsolidatedPatientsAR", "Consolidated Patient's AR", "mnuMasterFile", printConsolidatedAR)
            .withSelection(),
        submenu("mnuConfinement", "&Confinement/consultation", "mnuFile"),
        command("mnuManualPostingNew", "&New", "mnuConfinement", modeless("frmARRegistration")).withRight("ManualAR"),
        command("mnuManualPostingSelect", "&Edit", "mnuConfinement", modal("frmManualPosting", {admission()}))
            .withRight("ManualAR")
            .withSelection(),
        command("mnuSOA", "Statement of Account", "mnuConfinement",
                modeless("frmStatementOfAccountOptions", {admissionOnOwnAccount()}))
            .withRight("SOA")
            .withSelection(),
        command("mnuPatientsLedger", "&Patient's Ledger", "mnuConfinement", modal("frmPatientsLedger", {admission()}))
            .withRight("PatientLedger")
            .withSelection(),
        work("mnuUpdateOfAccountNumber", "Update of Account Number", "mnuConfinement", updateAccountNumber,
             modeless("frmUpDateAccountNum", {admission()}))
            .withRight("UpdateAccount")
            .withSelection(),
        command("mnuPartitionAccount", "Partition Account", "mnuConfinement",
                modal("frmTransferAccount", {admission()}))
            .withRight("PartitionAccount")
            .withSelection(),
        command("mnuSalaryDeduction", "Salary Deduction", "mnuFile", modal("frmSalaryDeduction"))
            .onlyAt(RUQ)
            .withRight("Allocation"),
        work("mnuUserSettings", "User Settings", "mnuFile", openUserSettings,
             modeless("frmUserSettings", {in("FormType", "ORVA")})),
        work("mnuPrinterSetup", "Printer Setup", "mnuFile", setUpPrinter),
        work("mnuExit", "Exit", "mnuFile", exitProgram),

        // ---- Verification, Payment Allocation ----------------------------------------------
        command("mnuVerification", "&Verification", "", modal("frmVerification", {in("ReportType", "OR Verification")}))
            .withRight("Verify"),
        submenu("mnuAllocationOfPayment", "&Payment Allocation", ""),
        command("mnuSubAllocationOfPayment", "Allocation of Payment", "mnuAllocationOfPayment",
                modal("frmShowAllocation", {in("FormType", "P")}))
            .withRight("Allocation"),
        command("mnuBatchPayment", "Batch (per Invoice) Payment Allocation", "mnuAllocationOfPayment",
                modal("frmBatchAllocation"))
            .hiddenAt(FARLO)
            .withRight("Allocation"),
        command("mnuAdjustmentCorrection", "Adjustment/Correction", "mnuAllocationOfPayment",
                modal("frmShowAllocation", {in("FormType", "A")}))
            .withRight("Allocation"),
        command("mnuDepositToPF", "Apply Deposit to Professional Fees", "mnuAllocationOfPayment",
                modal("frmShowAllocationPF", {in("FormType", "P")}))
            .withRight("Allocation"),

        // ---- the two Rental menus -------------------------------------------------------------
        submenu("mnuRental", "&Rental", "").onlyAt(ZIQ),
        command("mnuAssess", "Batch Assess Doctor Rentals", "mnuRental",
                modeless("frmReportDate", {in("ReportType", "Assess Rentals")},
                         {caption(QStringLiteral("Label1(0)"), QStringLiteral("Report Date"))}))
            .withRight("UpdateBill"),
        command("mnuElectric", "Charge Electric Bill", "mnuRental", modal("frmZIQRentals")).withRight("UpdateBill"),
        command("mnuRentals", "Rental Report", "mnuRental",
                modeless("frmReportPeriod", {in("ReportType", "ZIQ Rentals")},
                         {visible(QStringLiteral("fraRentals")), visible(QStringLiteral("fraFooter"))})),
        submenu("mnuRental2", "Rental", "").hiddenAt(JYX),
        command("mnuAssess2", "Batch Assess Doctor Rentals", "mnuRental2",
                modeless("frmReportDate", {in("ReportType", "Assess Rentals")},
                         {caption(QStringLiteral("Label1(0)"), QStringLiteral("Report Date"))}))
            .withRight("UpdateBill"),
        command("mnuElectric2", "Charge Electric Bill", "mnuRental2", modal("frmRentals")).withRight("UpdateBill"),
        command("mnuIndividualAssess", "Individual Assessment", "mnuRental2", modal("frmIndividualAssess"))
            .withRight("UpdateBill"),
        // Post Partial Payment and Revoke Assessment open the same window: the button made
        // visible decides what it does.
        command("mnuPayment", "Post Partial Payment", "mnuRental2",
                modal("frmPayment", {}, {visible(QStringLiteral("cmdSave"))}))
            .withRight("UpdateBill"),
        command("mnuRevoke", "Revoke Assessment", "mnuRental2",
                modal("frmPayment", {},
                      {visible(QStringLiteral("cmdRevoke")), hidden(QStringLiteral("Label3")),
                       hidden(QStringLiteral("txtORNumber")), hidden(QStringLiteral("Label4")),
                       hidden(QStringLiteral("txtORAmount")), disabled(QStringLiteral("cmdSearchRevenue")),
                       locked(QStringLiteral("txtRevenueID"))}))
            .withRight("UpdateBill"),
        command("mnuRentalReport", "Rental Report", "mnuRental2",
                modeless("frmReportPeriod", {in("ReportType", "Rentals")}, {visible(QStringLiteral("fraRentals"))})),
        command(
            "mnuMonthlyRental", "Monthy Report", "mnuRental2",
            modeless("frmReportPeriod", {in("ReportType", "Monthly Rentals")}, {hidden(QStringLiteral("fraRentals"))})),

        // ---- Reports: summary of accounts, quality objective -----------------------------------
        submenu("mnuReports", "&Reports", "").withRight("Reports"),
        command("mnuSummaryofAccts", "Summary of Accounts", "mnuReports",
                modal("frmAging", {in("ReportType", "SUMMARY OF ACCOUNTS")}, summaryOfAccounts))
            .onlyAt(ZIQ),
        submenu("mnuQO", "Quality Objective Report", "mnuReports").onlyAt(ZIQ),
        command("mnuPosting", "Post Aging Data", "mnuQO", modal("frmQO")),
        submenu("mnuGenQA", "Generate Report", "mnuQO"),
        command("mnuQAPart1", "QA Part 1", "mnuGenQA",
                modal("frmReportDate", {in("ReportType", "QA PART 1")}, reportPeriodLabel)),
        command("mnuQAPart2", "QA Part 2", "mnuGenQA",
                modal("frmReportDate", {in("ReportType", "QA PART 2")}, reportPeriodLabel)),
        command("mnuCompanyAging", "Company Aging", "mnuGenQA",
                modal("frmReportDate", {in("ReportType", "QA AGING")}, reportPeriodLabel)),

        // ---- Reports: accounts receivable ------------------------------------------------------
        submenu("mnuAccountsReceivable", "Accounts Receivable", "mnuReports"),
        command("mnuAccountsReceivableSummary", "Summary", "mnuAccountsReceivable",
                modal("frmReportPeriod", {in("ReportType", "Summary Report - Accounts Receivable")},
                      {width(QString(), 9315)})),
        command("mnuAccountsReceivableDetail", "Detail", "mnuAccountsReceivable",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "Summary Report - Accounts Receivable")},
                      {visible(QStringLiteral("fraOptions")), hidden(QStringLiteral("optOption(0)")),
                       selected(QStringLiteral("optOption(0)"), false)})),
        command("mnuAccountsReceivableByClassification", "By Classification", "mnuAccountsReceivable",
                modal("frmReportPeriod", {in("ReportType", "Accounts Receivable - By Classification")})),
        command("mnuMonthlySummaryOfUnpaidBills", "Monthly Summary", "mnuAccountsReceivable",
                modal("frmMonthlySummaryOfAR", {in("ReportType", "Monthly Summary of AR")},
                      {visible(QStringLiteral("Label1(2)")), visible(QStringLiteral("Label1(3)")),
                       visible(QStringLiteral("dtpPeriod(0)")), visible(QStringLiteral("dtpPeriod(1)"))})),
        submenu("mnuARVer1", "RUQ Ver 01", "mnuAccountsReceivable").onlyAt(RUQ),
        command("mnuARVer1Summary", "Summary", "mnuARVer1",
                modal("frmReportPeriod", {in("ReportType", "Account Receivable Report - Summary")},
                      {visible(QStringLiteral("chkBC"))})),
        command("mnuARVer1Detailed", "Detailed", "mnuARVer1",
                modal("frmOPDCharges", {in("ReportType", "ACCOUNT RECEIVABLE REPORT - DETAILED")},
                      {hidden(QStringLiteral("fraPatientType")),
                       caption(QStringLiteral("lblSTitle"), QStringLiteral("Account Receivable Report - Detailed")),
                       caption(QStringLiteral("lblTitle"), QStringLiteral("Account Receivable Report - Detailed")),
                       ticked(QStringLiteral("chkBC")), disabled(QStringLiteral("chkBC")),
                       hidden(QStringLiteral("chkNewFormat"))})),
        submenu("mnuARVer02", "RUQ Ver 02", "mnuAccountsReceivable").onlyAt(RUQ),
        command("mnuARVer2Summary", "Summary", "mnuARVer02",
                modal("frmReportPeriod", {in("ReportType", "Account Receivable Report - Summary (Version 2)")})),
        command("mnuARVer2Detailed", "Detailed", "mnuARVer02",
                modal("frmReportPeriod", {in("ReportType", "Account Receivable Report - Detailed (Version 2)")})),
        separator("mnuAgingSeparator", "mnuAccountsReceivable"),
        submenu("mnuAgingSchedule", "Schedule", "mnuAccountsReceivable"),
        command("mnuAgingSchedulebyYear", "By Year", "mnuAgingSchedule",
                modal("frmReportPeriod", {in("ReportType", "Schedule - By Year")})),
        submenu("mnuAgingScheduleByMonth", "By Month", "mnuAgingSchedule"),
        command("mnuAgingScheduleByMonthDetailed", "Detailed", "mnuAgingScheduleByMonth",
                modal("frmReportPeriod", {in("ReportType", "Schedule - By Month(Detailed)")})),
        command("mnuAgingScheduleByMonthSummarized", "Summarized", "mnuAgingScheduleByMonth",
                modal("frmReportPeriod", {in("ReportType", "Schedule - By Month(Summary)")})),
        command("mnuAgingScheduleByAging", "By Aging", "mnuAgingSchedule",
                modeless("frmAging", {in("ReportType", "Receivable Schedule By Age")})),

        // ---- Reports: collection ------------------------------------------------------------------
        submenu("mnuCollection", "Collection Reports", "mnuReports"),
        command("mnuDailyColectionReport", "Daily Collection Report", "mnuCollection",
                modal("frmReportDate", {in("ReportType", "Daily Collection Report")}))
            .neverShown(),
        command("mnuBreakdownOfDailyCollection", "Breakdown of Daily Collection", "mnuCollection",
                modal("frmReportDate", {in("ReportType", "Breakdown of Daily Collection")}))
            .neverShown(),
        command("mnuPaymentSummaryReport", "Payment Allocation Summary", "mnuCollection",
                modal("frmReportDate", {in("ReportType", "Payment Summary Report")})),
        command("mnuPaymentAllocationVerification", "Payment Allocation Verification", "mnuCollection",
                modal("frmVerification", {in("ReportType", "Allocation Verification")})),
        command("mnuUnallocatedCollection", "Unallocated Collection", "mnuCollection",
                modal("frmReportPeriod", {in("ReportType", "Unallocated Collections")})),
        command("mnuDoubtfulAccountPayments", "Doubtful Account Payments", "mnuCollection",
                modal("frmReportPeriod", {in("ReportType", "Doubtful Account Payments")})),
        command("mnuBadDebtAccountpayments", "Bad Debt Account Payments", "mnuCollection",
                modal("frmReportPeriod", {in("ReportType", "Bad Debt Account Payments")})),
        command("mnuScheduleOfCollections", "Schedule of Collections", "mnuCollection",
                modal("frmReportPeriod", {in("ReportType", "Schedule of Collection")}))
            .neverShown(),
        submenu("mnuMedicalFeeCollectionMain", "Medical Fee Collection", "mnuCollection"),
        command("mnuMedicalFeeCollectionReport", "New", "mnuMedicalFeeCollectionMain",
                modal("frmMedicalFeeCollection", {in("ReportType", "Medical Fee Collection"), in("ReportForm", "NEW")},
                      {visible(QStringLiteral("fraCategory"))})),
        command("mnuMedicalFeeCollectionReportReprint", "Reprint", "mnuMedicalFeeCollectionMain",
                modal("frmMedicalFeeCollection", {in("ReportType", "Medical Fee Collection"), in("ReportForm", "")},
                      {visible(QStringLiteral("fraCategory"))})),
        command("mnuPerformanceCollectionReport", "Performance Collection Report", "mnuCollection",
                modal("frmReportMonth", {in("ReportType", "Monthly Performance Collection Report")}))
            .neverShown(),
        command("mnuBreakdownAnalysis", "Breakdown Analysis", "mnuCollection",
                modal("frmReportDate", {in("ReportType", "Breakdown Analysis")}))
            .neverShown(),
        separator("mnuSeparatorCollection", "mnuCollection"),
        submenu("mnuCompanyPayment", "Company Payment", "mnuCollection"),
        command("mnuCompanyPaymentDetail", "Detail", "mnuCompanyPayment",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "Company Payment - Detailed")})),
        command("mnuCompanyPaymentSummary", "Summary", "mnuCompanyPayment",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "Company Payment - Summarized")})),
        submenu("mnuOverCollection", "Overall Collection", "mnuCollection"),
        command("mnuOverCollectionDetail", "Detail", "mnuOverCollection",
                modeless("frmPaymentSummary", {in("ReportType", "Over All Collection Report")})),
        command("mnuOverCollectionSummary", "Summary", "mnuOverCollection",
                modeless("frmPaymentSummary", {in("ReportType", "Over All Collection Summary Report")})),
        separator("mnuOverCollectionSeparator", "mnuOverCollection"),
        command("mnuOverCollectionByYear", "By Year", "mnuOverCollection",
                modeless("frmPaymentSummary", {in("ReportType", "Over All Collection By Year")})),
        command("mnuOverCollectionByMonth", "By Month", "mnuOverCollection",
                modeless("frmPaymentSummary", {in("ReportType", "Over All Collection By Month")})),
        submenu("mnuARCollection", "AR Collection", "mnuCollection").onlyAt(ZIQ),
        command("mnuARCollectionSummary", "Summary", "mnuARCollection",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "AR Collection - Summary")},
                      {hidden(QStringLiteral("chkPF"))})),
        command("mnuARCollectionDetailed", "Detailed", "mnuARCollection",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "AR Collection - Detailed")},
                      {hidden(QStringLiteral("chkPF"))})),
        submenu("mnuHospBill", "Hospital Bill Allocated Payments", "mnuCollection"),
        command("mnuHBPayments", "Summary", "mnuHospBill",
                modal("frmReportDateEntry", {in("ReportType", "ALLOCATED HOSPITAL BILL PAYMENTS"), in("FormType", 1)})),
        command("mnuHBPaymentsDetailed", "Detailed", "mnuHospBill",
                modal("frmReportDateEntry",
                      {in("ReportType", "ALLOCATED HOSPITAL BILL PAYMENTS - DETAILED"), in("FormType", 1)})),
        command("mnuAllocatedPF", "PF Allocated Payments", "mnuCollection",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "PF Allocated Payments")},
                      {caption(QStringLiteral("Frame1"), QStringLiteral("Date of Allocation"))}))
            .atSite("YVQ", modal("frmReportDateEntry", {in("ReportType", "PF ALLOCATED PAYMENTS"), in("FormType", 1)})),

        // ---- Reports: statement of account --------------------------------------------------------
        submenu("mnuStatement", "Statement Of Account", "mnuReports"),
        submenu("mnuOpenItems", "Open Items", "mnuStatement"),
        command("mnuInpatientOpenIems", "In Patient", "mnuOpenItems",
                modal("frmOpenItemsReport", {in("ReportType", "I")})),
        command("mnuOutPatientOpenItems", "Out Patient", "mnuOpenItems",
                modal("frmOpenItemsReport", {in("ReportType", "O")})),
        command("mnuAllOpenItems", "All", "mnuOpenItems", modal("frmOpenItemsReport", {in("ReportType", "A")})),
        submenu("mnuStatementOfAccount", "Overall Statement of Accounts", "mnuStatement"),
        command("mnuInPatientSOA", "In Patient", "mnuStatementOfAccount",
                modal("frmStatementOfAccounts", {in("ReportType", "I")})),
        command("mnuOutPatientSOA", "Out Patient", "mnuStatementOfAccount",
                modal("frmStatementOfAccounts", {in("ReportType", "O")})),
        command("mnuAllSOA", "All", "mnuStatementOfAccount", modal("frmStatementOfAccounts", {in("ReportType", "A")})),
        command("mnuOverallSOAPersonal", "All Personal", "mnuStatementOfAccount",
                modal("frmReportPeriod", {in("ReportType", "Overall Statement of Accounts")})),
        submenu("mnuSummaryOfUnpaidBills", "Summary of Unpaid Bills", "mnuStatement"),
        command("mnuSOAInPatient", "In Patient", "mnuSummaryOfUnpaidBills",
                modal("frmSummaryOfUnpaidBills", {in("PatientType", "I"), in("ReportType", "C")})),
        command("mnuSOAOutPatient", "Out Patient", "mnuSummaryOfUnpaidBills",
                modal("frmSummaryOfUnpaidBills", {in("PatientType", "O"), in("ReportType", "C")})),
        command("mnuSOAAll", "All", "mnuSummaryOfUnpaidBills",
                modal("frmSummaryOfUnpaidBills", {in("PatientType", "A"), in("ReportType", "C")})),
        command("mnuUnpaidNoNegative", "No Negative Amounts", "mnuSummaryOfUnpaidBills",
                modal("frmSummaryOfUnpaidBills", {in("PatientType", "A"), in("ReportType", "P")})),
        command("mnuUnpaidBillsbyPeriod", "by Period", "mnuSummaryOfUnpaidBills", modal("frmUnpaidBills_byPeriod")),
        separator("mnusep", "mnuSummaryOfUnpaidBills"),
        command("mnuUnpaidbyInvoice", "by Invoice Number", "mnuSummaryOfUnpaidBills", modeless("frmUnpaidbyInvoice")),
        command("mnuAgingbyCompany", "Aging by Company", "mnuStatement",
                modal("frmStatementOfAccounts", {in("ReportType", "C")}))
            .neverShown(),
        submenu("mnuSummaryReport", "Summary Report", "mnuStatement").neverShown(),
        noCommand("mnuSummaryReportCompany", "Company", "mnuSummaryReport"),
        noCommand("mnuSummaryReportPersonal", "Personal", "mnuSummaryReport"),
        command("mnuOPDCharges", "Daily Charges", "mnuStatement",
                modal("frmOPDCharges", {in("ReportType", "CHARGES")},
                      {visible(QStringLiteral("fraPatientType")),
                       caption(QStringLiteral("lblSTitle"), QStringLiteral("Daily Charges")),
                       caption(QStringLiteral("lblTitle"), QStringLiteral("Daily Charges"))})),
        command("mnuRefund", "Refund", "mnuStatement", modal("frmRefund")),
        submenu("mnuEmployeesReport", "Employees Report", "mnuStatement").onlyAt(RUQ),
        command("mnuEmployees", "Employees", "mnuEmployeesReport", modal("frmAccountsReceivable")),
        command("mnuEmployeesPayments", "Employees Payments", "mnuEmployeesReport", modal("frmEmployeesPayments")),
        command("mnuEmployeesMeds", "Employees Medicines", "mnuEmployeesReport", modal("frmEmployeesMeds")),
        command("mnuSOARozaFormat", "Statement of Accounts-ROZA format", "mnuStatement",
                modal("frmStatementOfAccountsRozaFormat"))
            .neverShown(),
        command("mnuQOP", "QOP Format", "mnuStatement",
                modal("frmReportDateEntry", {in("ReportType", "QOP REPORT"), in("FormType", 6)}))
            .onlyAt(ZIQ),
        command("mnuTransaction", "Transaction Report", "mnuStatement", modal("frmTransactionReport")).onlyAt(RUQ),
        command("mnuAccountLedger", "Account's Ledger", "mnuStatement",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "Account's Ledger Report")},
                      {disabled(QStringLiteral("optOption(0)")), hidden(QStringLiteral("optOption(0)")),
                       visible(QStringLiteral("fraSort")), visible(QStringLiteral("chkBC"))})),
        submenu("mnuSubsidiary", "Subsidiary Ledger", "mnuStatement").onlyAt(NUVRA),
        command("mnuUnpaid", "Unpaid", "mnuSubsidiary",
                modeless(
                    "frmSubsidiary", {},
                    {selected(QStringLiteral("optOption(0)"), true), selected(QStringLiteral("optOption(1)"), false)})),
        command("mnuFullyPaid", "Fully Paid", "mnuSubsidiary",
                modeless(
                    "frmSubsidiary", {},
                    {selected(QStringLiteral("optOption(0)"), false), selected(QStringLiteral("optOption(1)"), true)})),

        // ---- Reports: doctors' referral documents, receivable and share statements --------------------
        // The report hub's commands of these windows, reachable from the main window.
        submenu("mnuDoctorShares", "Doctors Referral and Shares", "mnuReports"),
        command("mnuDoctorsReceivable", "Generate Doctors Receivable", "mnuDoctorShares",
                modal("frmReportPeriodDocReferral", {in("ReportType", "DOCTORS RECEIVABLE")})),
        submenu("mnuAgingExtension", "Aging Report - Extension", "mnuDoctorShares"),
        command("mnuAgingWithInvoice", "Aging Report with Invoice Number", "mnuAgingExtension",
                modal("frmReportPeriodDocReferral", {in("ReportType", "AGING WITH INVOICE NUMBER")})),
        command("mnuAgingByDcrDate", "Aging Report by Confinement Date", "mnuAgingExtension",
                modal("frmReportPeriodDocReferral", {in("ReportType", "AGING BY DCR DATE")})),
        command("mnuDoctorReferralDiscount", "Doctors Referral Discount", "mnuDoctorShares",
                modal("frmReportPeriodDocReferral", {in("ReportType", "DOCTOR REFERRAL DISCOUNT")})),
        submenu("mnuPostedTransactions", "List of Posted Transactions", "mnuDoctorShares").onlyAt(JYX),
        command("mnuReferralCancellation", "Cancellation", "mnuPostedTransactions",
                modal("frmReportDocNumRevoke", {in("ReportType", "REVOKE DOCTOR NUM")})),
        submenu("mnuShareStatements", "Statement Of Account", "mnuDoctorShares").hiddenAt(NUVRA + RUQ),
        command("mnuERShare", "ER Share", "mnuShareStatements", modal("frmERShare")),
        command("mnuOBShare", "OB Ultrasound Share", "mnuShareStatements", modal("frmOBShare")),
        command("mnuERShareReprint", "ER Share - Reprint", "mnuShareStatements", modal("frmERShareReprinting")),
        command("mnuOBShareReprint", "OB Ultrasound Share Reprinting", "mnuShareStatements",
                modal("frmOBShareReprinting")),

        // ---- Reports: transmittal -------------------------------------------------------------------
        // The transmittal window chooses its patient type itself, so the three old entries open it
        // as "New" does.
        submenu("mnuInvoicing", "Transmittal", "mnuReports"),
        command("mnuInvoicingIn", "In Patient", "mnuInvoicing", modal("frmInvoicing")).neverShown(),
        command("mnuInvoicingOut", "Out Patient", "mnuInvoicing", modal("frmInvoicing")).neverShown(),
        command("mnuInvoicingAll", "All", "mnuInvoicing", modal("frmInvoicing")).neverShown(),
        command("mnuInvoicingNew", "New", "mnuInvoicing", modal("frmInvoicing")),
        // The reprint window is also the unpaid bills' invoice picker: the menu opens it as the reprint.
        command("mnuInvoicingReprint", "Reprint", "mnuInvoicing",
                modal("frmInvoiceReprinting", {in("ReportType", "")})),
        command("mnuInvoiceCancellation", "Cancellation", "mnuInvoicing", modal("frmInvoiceCancellation")),
        separator("mnuEndorsementSeparator", "mnuInvoicing"),
        submenu("mnuTrans", "Transmittal Report", "mnuInvoicing"),
        command("mnuEndorsementSummary", "Summary", "mnuTrans",
                modal("frmStatementOfAccounts", {in("ReportType", "Endorsement")}, endorsement)),
        command("mnuTransDetailed", "Detailed", "mnuTrans",
                modal("frmStatementOfAccounts", {in("ReportType", "Endorsement Detailed")}, endorsement)),
        submenu("HMOAR", "HMO AR Report", "mnuInvoicing").hiddenAt(FARLO),
        command("HMOARSum", "Summary", "HMOAR",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "HMO Account Receivable Report - Summary")})),
        command("mnuHMOARReport", "Detailed", "HMOAR",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "HMO Account Receivable Report")})),
        submenu("mnuUnTransmittedAccount", "UnTransmitted Accounts", "mnuInvoicing").hiddenAt(FARLO),
        command("mnuUnTransmittedSummary", "Summary", "mnuUnTransmittedAccount",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "UnTransmitted Accounts - Summary")})),
        command("mnuUnTransmittedDetailed", "Detailed", "mnuUnTransmittedAccount",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "UnTransmitted Accounts - Detailed")})),
        submenu("mnuTransSOA", "List of Transmitted SOA", "mnuInvoicing").onlyAt(YVQ),
        command("mnuTransSOASummary", "Summary", "mnuTransSOA",
                modal("frmReportDateEntry", {in("ReportType", "TRANSMITTED SOA - SUMMARY"), in("FormType", 1)})),
        command("mnuTransSOADetailed", "Detailed", "mnuTransSOA",
                modal("frmReportDateEntry", {in("ReportType", "TRANSMITTED SOA - DETAILED"), in("FormType", 1)})),
        submenu("mnuTransAging", "Aging (Transmitted Account)", "mnuInvoicing").hiddenAt(FARLO),
        command("mnuAgingTransmittal", "Summary", "mnuTransAging",
                modal("frmReportDateEntry", {in("ReportType", "TRANSMITTAL AGING"), in("FormType", 1)},
                      {visible(QStringLiteral("chkCutOff"))})),
        command("mnuTransAgingDetailed", "Detailed", "mnuTransAging",
                modal("frmReportDateEntry", {in("ReportType", "TRANSMITTAL AGING - DETAILED"), in("FormType", 1)},
                      {visible(QStringLiteral("chkCutOff"))})),
        command("mnuHMOLedger", "HMO Ledger (Transmitted Accounts)", "mnuInvoicing",
                modal("frmReportDateEntry", {in("ReportType", "HMO LEDGER"), in("FormType", 1)}))
            .onlyAt(YVQ),
        submenu("mnuAgingOld", "Aging (from Old Version)", "mnuInvoicing").onlyAt(NUVRA),
        command("mnuAgingbyCompanyOPDInvoice", "Aging by Company (OPD Invoice)", "mnuAgingOld",
                modal("frmStatementOfAccounts", {in("ReportType", "E")})),
        command("mnuAgingbyCompanyWithInvoice", "Aging by Company w/ Invoice", "mnuAgingOld",
                modal("frmStatementOfAccounts", {in("ReportType", "D")})),

        // ---- Reports: aging ------------------------------------------------------------------------
        submenu("mnuAging", "Aging", "mnuReports"),
        command("mnuAgingDetailed(1)", "Detailed", "mnuAging",
                modal("frmAging", {in("ReportType", "Aging - Detail Report")}, {hidden(QStringLiteral("chkWAdd"))}))
            .atSite("NUVRA", modal("frmStatementOfAccounts", {in("ReportType", "F")}))
            .atSite("RUQ", modal("frmAging", {in("ReportType", "Aging - Detail Report")},
                                 {hidden(QStringLiteral("chkWAdd")), ticked(QStringLiteral("chkWithPF"))})),
        command("mnuAgingDetailed(2)", "Summary", "mnuAging",
                modal("frmAging", {in("ReportType", "Aging - Summary Report")}))
            .atSite("NUVRA", modal("frmStatementOfAccounts", {in("ReportType", "G")}))
            .atSite("RUQ", modal("frmAging", {in("ReportType", "Aging - Summary Report")},
                                 {ticked(QStringLiteral("chkWithPF"))})),
        submenu("mnuAgingDetailed(3)", "Fiscal Year", "mnuAging").onlyAt(RUQ),
        command("mnuFiscal(1)", "Summary", "mnuAgingDetailed(3)",
                modal("frmReportMonth", {in("ReportType", "YEAR-END COMPARATIVE REPORT")}, fiscalSummary)),
        command("mnuFiscal(2)", "Breakdown", "mnuAgingDetailed(3)",
                modal("frmReportMonth", {in("ReportType", "FISCAL AGING REPORT - BREAKDOWN")}, fiscalBreakdown)),
        command("mnuAgingEmployees", "Employees", "mnuAging",
                modal("frmAging", {in("ReportType", "Aging - Employees")}))
            .neverShown(),
        command("mnuZIQAging", "ZIQ Format", "mnuAging",
                modal("frmReportPeriod", {in("ReportType", "Aging Report")},
                      {hidden(QStringLiteral("Label1(0)")), hidden(QStringLiteral("dtpPeriod(0)")),
                       visible(QStringLiteral("fraRentals")),
                       caption(QStringLiteral("Label1(1)"), QStringLiteral("REPORT DATE"))}))
            .onlyAt(ZIQ),

        // ---- Reports: others --------------------------------------------------------------------------
        submenu("mnuOtherS", "Others", "mnuReports"),
        command("mnuMonthlyCensus", "Monthly Census", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Monthly Census")}))
            .onlyAt(RUQ),
        submenu("mnuOPDSOABatch", "OPD SOA ( Batch )", "mnuOtherS"),
        command("mnuOPDSOABatchDetailed", "Detailed", "mnuOPDSOABatch",
                modeless("frmReportPeriod", {in("ReportType", "Detailed OPD SOA")})),
        command("mnuOPDSOABatchSummary", "Summary", "mnuOPDSOABatch",
                modeless("frmReportPeriod", {in("ReportType", "Summarized OPD SOA")})),
        command("mnuProoflist", "Daily Discharges Prooflist", "mnuOtherS",
                modeless("frmReportPeriod", {in("ReportType", "Receivable Discharges")},
                         {hidden(QStringLiteral("chkCutOff"))}))
            .atSite("ZIQ", modeless("frmReportPeriod", {in("ReportType", "Receivable Discharges - ZIQ")},
                                    {hidden(QStringLiteral("chkCutOff"))})),
        submenu("mnuReceivableDischargesMain", "Receivable Discharges", "mnuOtherS"),
        command("mnuReceivableDischargesFortheDay", "Detailed", "mnuReceivableDischargesMain",
                modal("frmReportPeriod", {in("ReportType", "Receivable Discharges")})),
        command("mnuReceivableDischargesSummary", "Summary", "mnuReceivableDischargesMain",
                modeless("frmReportPeriod", {in("ReportType", "Receivable Discharges Summary")})),
        command("mnuOutPatientAccountStatus", "Out-Patient Account Status", "mnuOtherS",
                modal("frmOPDCharges", {in("ReportType", "Out-Patient Account Status")}, outPatientAccountStatus)),
        separator("mnuSeparator", "mnuOtherS"),
        command("mnuPaymentReport", "Collection Report", "mnuOtherS",
                modal("frmPaymentSummary", {in("ReportType", "Payment Summary Report")})),
        command("mnuScheduleofDiscountReport", "Schedule of Discount", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Schedule of Discount")})),
        command("mnuSummaryofDiscount", "Summary of Discount", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Summary of Discount")})),
        command("mnuPromisoryNote", "Promisory Note", "mnuOtherS", modeless("frmPromisoryNoteReport")),
        command("mnuSpecialProcedues", "Special Procedures", "mnuOtherS",
                modeless("frmReportPeriod", {in("ReportType", "Special Procedures Report")})),
        command("mnuMultipleCompany", "Multiple Company", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Multiple Company Patients Report")})),
        command("mnuRefundVoucher", "Refund Voucher", "mnuOtherS",
                modal("frmListOfPostedTransactions", {in("ReportType", "Refund Voucher")})),
        command("mnuMedicareBalances", "Medicare Balances", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Medicare Balances Report")})),
        report("mnuCoMakerReport", "Co-Maker", "mnuOtherS", printCoMakers),
        command("mnuLumpsum", "AR Collection List", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "UnAllocated Lumpsum Payments")})),
        command("mnuListOfLumpsumPayments", "List of Lumpsum Payments", "mnuOtherS", modal("frmListOfLumpsumPayments")),
        command("mnuDischarges", "Total Discharges per Company", "mnuOtherS",
                modeless("frmReportMonth", {in("ReportType", "Total Discharges per Company")})),
        command("mnuFringeBenefit", "Fringe Benefit", "mnuOtherS",
                modeless("frmReportPeriod", {in("ReportType", "Fringe Benefit")},
                         {visible(QStringLiteral("fraRentals")), hidden(QStringLiteral("fraFooter"))})),
        separator("mnuOtherSeparator", "mnuOtherS"),
        command("mnuListOfPostedTransactions", "List of Posted Transactions", "mnuOtherS",
                modal("frmListOfPostedTransactions", {in("ReportType", "List of Posted Transactions")})),
        command("mnuMedicalStaffBenefits", "List of Medical Staff Benefits", "mnuOtherS",
                modal("frmMedicalStaffBenefits", {in("ReportType", "Medical Staff Benefits")})),
        report("mnuBlocklistedPatients", "List of Blocklisted Patients", "mnuOtherS", printBlocklistedPatients),
        command("mnuSummaryOfPatientWDiagnosis", "Summary of Patients w/ Diagnosis", "mnuOtherS",
                modal("frmAging", {in("ReportType", "Summary of Patients with Diagnosis")})),
        command("mnuCollectorsArea", "Collector's Assigned Area", "mnuOtherS", modal("frmReportCollectorArea"))
            .neverShown(),
        command("mnuExtensionInPatient", "Monthly Extension - In Patient", "mnuOtherS",
                modeless("frmReportMonth", {in("ReportType", "Summary of Monthly Extension - In Patient")}))
            .neverShown(),
        command("mnuExtensionOut", "Monthly Extension - Out Patient", "mnuOtherS",
                modeless("frmReportMonth", {in("ReportType", "Summary of Monthly Extension - Out Patient")}))
            .neverShown(),
        command("mnuPersonalAccountsWithBalances", "Personal Accounts With Balances", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Personal Accounts With Balances")})),
        command("mnuPersonalAccounts5tUp", "Personal Accounts 5,000 and Up", "mnuOtherS",
                modal("frmReportPeriod", {in("ReportType", "Personal Accounts ( 5,000.00 Up)")},
                      {visible(QStringLiteral("lblAmount")), visible(QStringLiteral("txtAmount")),
                       caption(QString(), QStringLiteral("INDIVIDUAL ACCOUNTS"))})),
        command("mnuMIRTOReport", "Hospital Health Care", "mnuOtherS",
                modal("frmAccountsReceivable_byPeriod", {in("ReportType", "Health Care Report")})),
        separator("mnusep13", "mnuOtherS"),
        command("mnuReportComparative", "Comparative Credit and Collection Report", "mnuOtherS",
                modal("frmReportMonth", {in("ReportType", "Comparative Credit and Collection Report")}))
            .neverShown(),
        submenu("mnuIncomeComp", "Income of All Companies", "mnuOtherS"),
        work("mnuIncomeInDetailed", "[Inpatient] Income All Companies", "mnuIncomeComp", incomeReport("1"),
             modeless("frmRepPeriod")),
        work("mnuIncomeInSummary", "[Inpatient] Income All Companies Summary", "mnuIncomeComp", incomeReport("2"),
             modeless("frmRepPeriod")),
        work("mnuIncomeOutSummary", "[Outpatient]Income All Companies", "mnuIncomeComp", incomeReport("3"),
             modeless("frmRepPeriod")),

        // ---- Reports: doctors ---------------------------------------------------------------------------
        submenu("mnuDoctorReports", "Doctor Reports", "mnuReports"),
        submenu("mnuCharges", "Doctors Charges", "mnuDoctorReports"),
        command("mnuOCDetailed", "Detailed", "mnuCharges",
                modal("frmMedicalFeeCollection", {in("ReportType", "DOCTOR CHARGES DETAILED")},
                      {visible(QStringLiteral("chkWBalances"))})),
        command("mnuDoctorsCharges", "Summary", "mnuCharges",
                modal("frmMedicalFeeCollection", {in("ReportType", "Doctors Report")},
                      {visible(QStringLiteral("chkWBalances"))})),
        command("mnuOutstandingDoctorCharges", "Outstanding Charges", "mnuCharges",
                modal("frmMedicalFeeCollection", {in("ReportType", "Outstanding Doctor Charges")})),
        noCommand("mnuOC", "Outstanding Charges", "mnuDoctorReports").neverShown(),
        command("mnuPaymentstoDoctor", "Payments to Doctor", "mnuDoctorReports",
                modal("frmMedicalFeeCollection", {in("ReportType", "Doctors Payment Report")})),
        command("mnuDoctorCommissionLaboratory", "Laboratory", "mnuDoctorReports",
                modal("frmReportPeriod", {in("ReportType", "Doctors Commission - Laboratory")}))
            .neverShown(),
        command("mnuDoctorCommissionPT", "Physical Therapy", "mnuDoctorReports",
                modal("frmReportPeriod", {in("ReportType", "Doctors Commission - Physical Therapy")}))
            .neverShown(),
        submenu("mnuDoctorsCommission", "Commission", "mnuDoctorReports").neverShown(),
        command(
            "mnuDoctorCommissionOthers", "New", "mnuDoctorsCommission",
            modal("frmMedicalStaffBenefits", {in("ReportType", "Doctors Commission"), in("CommissionType", "NEW")})),
        command("mnuDoctorCommissionReprint", "Reprint", "mnuDoctorsCommission",
                modal("frmMedicalStaffBenefits",
                      {in("ReportType", "Doctors Commission"), in("CommissionType", "REPRINT")})),
        submenu("mnuDisbursement", "Disbursement", "mnuDoctorReports").onlyAt(ZIQ),
        command("mnuDetails", "Details", "mnuDisbursement",
                modeless("frmPerDoctorPerOR", {in("ReportType", 1)},
                         {disabled(QStringLiteral("optGroupWTax")), visible(QStringLiteral("fraGroupType"))})),
        command("mnuSummary", "Summary", "mnuDisbursement",
                modeless("frmPerDoctorPerOR", {in("ReportType", 2)},
                         {visible(QStringLiteral("fraCheck")), visible(QStringLiteral("fraCard")),
                          visible(QStringLiteral("fraGroupType"))})),
        submenu("mnuBank", "Bank Copy", "mnuDisbursement"),
        command("mnuSupport", "Supporting Copy", "mnuBank",
                modeless("frmPerDoctorPerOR", {in("ReportType", 4)}, bankCopyLayout("Generate Supporting Copy"))),
        command("mnuATM", "ATM Diskette", "mnuBank",
                modeless("frmPerDoctorPerOR", {in("ReportType", 3)}, bankCopyLayout("Export File"))),
        command("mnuPosted", "Posted Transactions", "mnuDisbursement",
                modal("frmPerDoctorPerOR", {in("ReportType", 5)},
                      {tabEnabled(QStringLiteral("SSTab1"), 1, false), tabEnabled(QStringLiteral("SSTab1"), 2, false),
                       hidden(QStringLiteral("optGroupDate")), hidden(QStringLiteral("cmdPost")),
                       hidden(QStringLiteral("Label2")), hidden(QStringLiteral("dtpReportDate(1)")),
                       visible(QStringLiteral("fraReportType"))}))
            .neverShown(),
        command(
            "mnuLocalPosting", "Post Local Copy (Per Doctor)", "mnuDoctorReports",
            modeless("frmPerDoctorPerOR", {in("ReportType", 8)},
                     {visible(QStringLiteral("cmdPost")), disabled(QStringLiteral("optAll")),
                      disabled(QStringLiteral("optBank")), selected(QStringLiteral("optLocal")),
                      disabled(QStringLiteral("optReportOption(2)")), selected(QStringLiteral("optReportOption(3)")),
                      tabEnabled(QStringLiteral("SSTab1"), 1, false), tabEnabled(QStringLiteral("SSTab1"), 2, false),
                      visible(QStringLiteral("fraTransType")), selected(QStringLiteral("optInPatient")),
                      disabled(QStringLiteral("optGroupDate"))}))
            .onlyAt(ZIQ),
        command("mnuAcct", "Accounting Report", "mnuDoctorReports",
                modeless("frmPerDoctorPerOR", {in("ReportType", 6)},
                         {hidden(QStringLiteral("cmdPost")), visible(QStringLiteral("fraReportType")),
                          tabEnabled(QStringLiteral("SSTab1"), 1, false),
                          tabEnabled(QStringLiteral("SSTab1"), 2, false), visible(QStringLiteral("fraTransType")),
                          selected(QStringLiteral("optInPatient")), visible(QStringLiteral("fraGroupType")),
                          disabled(QStringLiteral("optGroupDate")), visible(QStringLiteral("Frame10"))}))
            .onlyAt(ZIQ),
        submenu("mnuWTAX", "WithHolding Tax Report", "mnuDoctorReports").onlyAt(ZIQ),
        command("mnuConso", "Consolidated PF Disbursement", "mnuWTAX", modeless("frmAcctConso")),
        report("mnuForm2307", "FORM 2307", "mnuWTAX", printQuarterlyWithholdingTax, modal("frmSelectQuarter")),
        command("mnuPFPatientLedger(0)", "PF Patient's Ledger", "mnuDoctorReports",
                modal("frmMedicalFeeCollection", {in("ReportType", "PF Patient's Ledger")})),
        command("mnuPFPatientLedger(1)", "PF AR Report", "mnuDoctorReports",
                modal("frmMedicalFeeCollection", {in("ReportType", "PF AR Report")})),
        command("mnuChargeInterest", "Charge Interest Rate", "mnuReports", modal("frmUnpaidBill")),
        command("mnuAdditionalReport", "Additional Reports", "mnuReports", modeless("frmAdditionalReports")),

        // ---- JYX Reports, Maintenance, Window -------------------------------------------------------
        submenu("mnuJYX", "&JYX Reports", "").onlyAt(JYX),
        command("mnuReceivableMovement", "Receivable Movement", "mnuJYX", modal("frmMovementOptions")),
        separator("mnuJYXSeparator1", "mnuJYX"),
        command("mnuJYXReceivableAging", "Receivable Aging", "mnuJYX", modal("frmAgingOptions")),
        separator("mnuJYXSeparator2", "mnuJYX"),
        command("mnuCommission", "Commission Report", "mnuJYX", modal("frmCommission")).withRight("Reports"),

        submenu("mnuOrvaMaintenanceMenu", "&Maintenance", ""),
        command("mnuCompanyInfo", "Company Info", "mnuOrvaMaintenanceMenu", modal("frmCompanyBF")),
        report("mnuInquiryOfGuarantor", "Inquiry of Guarantor", "mnuOrvaMaintenanceMenu", inquireGuarantor),
        command("mnuReprintSlip", "Reprint Charge Slip", "mnuOrvaMaintenanceMenu", modal("frmReprintSlip"))
            .neverShown(),
        command("mnuORCollectionEntry", "OR Collection Entry", "mnuOrvaMaintenanceMenu", modal("frmORDataCorrection"))
            .neverShown(),
        report("mnuReceivablesWNoAccountNumber", "Receivables W/ no Account #", "mnuOrvaMaintenanceMenu",
               printReceivablesWithoutAccount)
            .neverShown(),
        noCommand("mnuReturnedMedicines", "Returned Medicines", "mnuOrvaMaintenanceMenu").neverShown(),
        command("mnuUpdateLumpsumPayment", "Update Lumpsum Payment", "mnuOrvaMaintenanceMenu",
                modal("frmUpdateLumpsum"))
            .neverShown(),
        submenu("mnuBuildFile", "Build File", "mnuOrvaMaintenanceMenu").withRight("BuildFile"),
        command("mnuBuildCoMaker", "Co Maker", "mnuBuildFile", modal("frmCoMakerEntry")),
        command("mnuARInfo", "AR Info", "mnuBuildFile", modal("frmARInfo")),
        command("mnuSectionHeads", "Section Heads", "mnuBuildFile", modal("frmSectionHeads")),
        command("mnuCollectors", "Collectors", "mnuBuildFile", modal("frmCollectors")),
        command("mnuDoctor", "Doctor", "mnuBuildFile", modal("frmDoctorBF")),
        command("mnuEmpDept", "Update Employee's Department", "mnuBuildFile", modal("frmUpdateDepartment")),
        // The report type is handed over first, as every opening does, so the window's load
        // step already lays itself out for unposting.
        command("mnuUnpost", "Unpost Posted Disbursement", "mnuOrvaMaintenanceMenu",
                modeless("frmPerDoctorPerOR", {in("ReportType", 7)},
                         {hidden(QStringLiteral("fraGroupType")), hidden(QStringLiteral("cmdPost")),
                          tabEnabled(QStringLiteral("SSTab1"), 1, false),
                          tabEnabled(QStringLiteral("SSTab1"), 2, false), visible(QStringLiteral("chkCheck")),
                          caption(QStringLiteral("cmdView"), QStringLiteral("Unpost Transaction"))}))
            .onlyAt(ZIQ),
        command("mnuUpdateAccount", "Update Chargeslip Account issued in Pharmacy/CSR", "mnuOrvaMaintenanceMenu",
                modeless("frmUpdateStockcardAccountNum")),

        submenu("mnuWindow", "&Window", ""),

        // ---- the toolbar, buttons 1 to 18 ---------------------------------------------------------
        buttonRunning("ORDataCorrection", "OR Data Correction", "mnuORCollectionEntry"),
        buttonRunning("Verification", "Verification", "mnuVerification"),
        buttonRunning("ChargeSlip", "Charge Slip Reprinting", "mnuReprintSlip"),
        gap(),
        buttonRunning("ConsolidatedAR", "Consolidated AR Patients", "mnuConsolidatedPatientsAR"),
        dropDown("PatientProfile", "Patient's Profile").neverShown(),
        dropDownItem("PatientProfileSelect", "Select", "PatientProfile", "mnuCompanyProfileSelect"),
        dropDownItem("PatientProfileNew", "New", "PatientProfile", "mnuCompanyProfileNew"),
        buttonRunning("Blocklist", "Blocklist/Revoke Blocklisting", "mnuBlocklist")
            .withRight("Blocklist")
            .showing("blocklist"),
        dropDown("ManualPosting", "Manual Posting").withRight("ManualAR").neverShown(),
        dropDownItem("ManualPostingSelect", "Select", "ManualPosting", "mnuManualPostingSelect"),
        dropDownItem("ManualPostingNew", "New", "ManualPosting", "mnuManualPostingNew"),
        gap(),
        buttonRunning("UpdateAccount", "Update Account Number", "mnuUpdateOfAccountNumber").withRight("UpdateAccount"),
        button("Zoning", "Zoning Entry", modeless("frmZoningEntry", {admission()}))
            .withSelection()
            .neverShown()
            .disabledAtStart(),
        buttonRunning("PxLedger", "Patient's Ledger", "mnuPatientsLedger").withRight("PatientLedger"),
        [] {
            // Written as a lambda because button() takes no action and this entry needs one beside
            // its target. The picked admission is among the inputs, so a patient has to be chosen
            // first.
            CommandEntry e = button("CIFile", "CI File", modal("frmCIFile", {admission()}));
            // The action checks that the admission is a confinement before it opens frmCIFile, and
            // shows a notice otherwise. Since the entry now has an action, runCommand leaves out
            // its own test for an unregistered window, and the notice about the patient comes
            // first.
            e.action = openForInPatient;
            // withRight and withSelection return references to the local e, but the lambda's
            // deduced return type is a plain CommandEntry. A copy leaves the lambda, and no
            // reference to e outlives it.
            return e.withRight("CIFile").withSelection();
        }(),
        [] {
            // The counterpart of CIFile for the other kind of admission: the same input and the
            // same mode, but another window and the opposite test.
            CommandEntry e = button("ER", "ER Findings", modal("frmERFile", {admission()}));
            // openForOutPatient turns away an admission for which isConfinement() is true, with a
            // notice, and opens frmERFile for the rest.
            e.action = openForOutPatient;
            // No right column is named here, unlike on CIFile. The selection is still required,
            // because the window is handed the admission.
            return e.withSelection();
        }(),
        buttonRunning("Registration", "Manual Posting of Receivables", "mnuManualPostingNew")
            .withRight("ManualAR")
            .showing("Register"),
        button("Transfer", "Transfer to Other Account", modal("frmTransferAccount", {admission()}))
            .withRight("PartitionAccount")
            .withSelection(),
        button("RevTrans", "", modal("frmIncomeReportDate", {in("ReportType", "Revenue Transactions")}))
            .onlyAt(NUVRA)
            .showing("PatientProfile"),
        button("DocDiscRef", "Doctors Referral Discount",
               modal("frmReportPeriodDocReferral", {in("ReportType", "DOCTOR REFERRAL DISCOUNT")}))
            .neverShown()
            .showing("PatientProfile"),
    };
}

}  // namespace

// ---- the table's pieces -------------------------------------------------------------------------

Dispatch in(const char* property, const char* text)
{
    // A fixed text for the window. Pick::None tells inputsOf to pass the value on as it stands,
    // whoever is selected. Such a text often names the variant of a shared window: the entries
    // that open frmReportPeriod differ mainly in their ReportType.
    return {QString::fromLatin1(property), QString::fromUtf8(text), Pick::None};
}

// The same with a number, which an integer literal in the table selects. The value stays a number
// on its way to the window, so the QOP entry hands over 6 as FormType and not the text 6. A window
// that compares the property with a text depends on which of the two forms the table uses.
Dispatch in(const char* property, int number)
{
    return {QString::fromLatin1(property), number, Pick::None};
}

// A placeholder for the selected admission, not the admission itself. The table is built once and
// cannot hold a patient, so the value stays empty and inputsOf puts in SelectedAdmission() as it
// stands when the window is opened.
Dispatch admission()
{
    return {QString::fromLatin1(kAdmissionProperty), {}, Pick::Admission};
}

// As admission(), but inputsOf passes on the result of onOwnAccount() for the selected admission.
// The statement of account options are opened this way; the ledger and the manual posting window
// get the admission as it was picked.
Dispatch admissionOnOwnAccount()
{
    return {QString::fromLatin1(kAdmissionProperty), {}, Pick::AdmissionOnOwnAccount};
}

// Hands over an empty AdmissionRef under the same property as admission(). New and Edit of the
// master file open the same window, frmPatientProfile, so New says outright that there is no
// admission instead of leaving the property out. A patient who is still selected therefore does
// not reach the window.
Dispatch noAdmission()
{
    return {QString::fromLatin1(kAdmissionProperty), QVariant::fromValue(components::AdmissionRef{}), Pick::None};
}

// Everything openWindow needs apart from the owner window, with ShowMode::Modal. The lists are
// taken by value, so an entry that uses a shared layout gets its own copy, and changing one
// entry's list leaves the others alone.
Target modal(const char* window, QList<Dispatch> inputs, QList<ControlSetting> settings)
{
    return {QString::fromLatin1(window), std::move(inputs), std::move(settings), ShowMode::Modal};
}

// The modeless twin of modal(). The mode belongs to the entry and not to the window, so one window
// can be opened both ways, as frmReportPeriod and frmAging are.
Target modeless(const char* window, QList<Dispatch> inputs, QList<ControlSetting> settings)
{
    return {QString::fromLatin1(window), std::move(inputs), std::move(settings), ShowMode::Modeless};
}

// Decides whether an entry is drawn at a site. The conditions are tried in the order never,
// onlyAt, hiddenAt, and an entry with none of them is shown everywhere. mnuRental, with onlyAt
// ZIQ, gives true at ZIQ and false at RUQ. mnuRental2, hidden at JYX, gives true at both, so at
// ZIQ the two rental menus stand side by side.
bool SiteRule::shownAt(const QString& site) const
{
    // never outranks the two lists. isForSite clears this flag on its own copy first, which is how
    // an entry that is not drawn can still be run through a button.
    if (never)
        return false;
    // An empty onlyAt means no restriction, not no site at all. Where the list is filled, a site
    // code that differs even in case is not found in it, and the entry stays hidden.
    if (!onlyAt.isEmpty() && !onlyAt.contains(site, Qt::CaseSensitive))
        return false;
    // Reached by sites that passed onlyAt, so an entry with both lists would be shown at the
    // onlyAt sites less the hiddenAt ones.
    return !hiddenAt.contains(site, Qt::CaseSensitive);
}

// The chained calls return the entry itself, so they can be written straight after command() or
// button(); the list in buildTable then takes a copy of the finished entry. column names the user
// right that goes with the entry, and a second call would replace the first.
CommandEntry& CommandEntry::withRight(const char* column)
{
    right = QString::fromLatin1(column);
    return *this;
}

// Makes runCommand call GetSelectedPatient() before the action or the window, and give up when it
// returns false. An entry whose inputs contain admission() or admissionOnOwnAccount() needs this
// mark, since inputsOf reads the selection without asking for one.
CommandEntry& CommandEntry::withSelection()
{
    needsSelection = true;
    return *this;
}

// Replaces an earlier list rather than adding to it. On a menu the rule reaches the entries below
// it through isForSite, so mnuUnpaid and mnuFullyPaid under mnuSubsidiary need no rule of their
// own.
CommandEntry& CommandEntry::onlyAt(QStringList sites)
{
    site.onlyAt = std::move(sites);
    return *this;
}

// Names the sites that lose the entry, so a new site code gets it by default; with onlyAt a new
// site does not. The rule covers running as well as drawing: at FARLO runCommand refuses
// mnuBatchPayment even when it is called by name.
CommandEntry& CommandEntry::hiddenAt(QStringList sites)
{
    site.hiddenAt = std::move(sites);
    return *this;
}

// Takes the entry off the screen at every site without taking its command away. Such an entry may
// still be needed for its name: mnuReprintSlip is not drawn, yet the ChargeSlip button runs it.
// Before deleting one from the table, look for its name in buttonRunning and dropDownItem.
CommandEntry& CommandEntry::neverShown()
{
    site.never = true;
    return *this;
}

// Gives a site a target of its own in place of the general one. The two are not merged: settings
// that should hold at the site as well have to be repeated, as hiding chkWAdd is for RUQ in
// mnuAgingDetailed(1). The right, the selection mark and the site rule stay those of the entry.
CommandEntry& CommandEntry::atSite(const char* siteCode, Target siteTarget)
{
    siteTargets.append({QString::fromLatin1(siteCode), std::move(siteTarget)});
    return *this;
}

// Sets the key under which build looks for the button's icon, in place of the button's own name.
// Several buttons may use one picture: RevTrans and DocDiscRef both show PatientProfile. A key
// that is missing from the pictures gives an empty icon and no error.
CommandEntry& CommandEntry::showing(const char* pictureKey)
{
    picture = QString::fromLatin1(pictureKey);
    return *this;
}

// The board starts such an entry with wanted false, so it stays grey at least until setWanted or
// setAllowed is called for it with true. Zoning is the entry that uses this.
CommandEntry& CommandEntry::disabledAtStart()
{
    startsDisabled = true;
    return *this;
}

// The one copy of the table, kept for the whole run. The board's states and the index in
// findCommand hold pointers to its entries; these stay valid because the list is const and does
// not grow or move once it is built. A table that could change at run time would need another way
// of linking them.
const QList<CommandEntry>& commandTable()
{
    // A function-local static is initialised on first use, so the table does not depend on the
    // order in which global objects of other source files are constructed.
    static const QList<CommandEntry> table = buildTable();
    return table;
}

// Turns a table name into the object name of its control, so that an indexed name such as
// mnuFiscal(2) gets the form ui::indexedName gives it. The board and findCommand use it both when
// storing and when looking up, which is what makes the two sides agree. A plain name comes back
// trimmed and otherwise unchanged.
QString commandObjectName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The first opening bracket counts. In mnuFiscal(2) it is at position 9, and the whole name is
    // 12 characters long.
    const int open = trimmed.indexOf(QLatin1Char('('));
    // A bracket at position 0 would leave no base name, so such a name is not treated as indexed,
    // and neither is one that does not end with the closing bracket.
    if (open > 0 && trimmed.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        // Takes what stands between the brackets: the length less open less 2 leaves out the base
        // name and both brackets. For mnuFiscal(2) that is 12 - 9 - 2 = 1 character from position
        // 10, the text 2, which becomes index 2. Spaces inside the brackets are dropped.
        const int index = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed().toInt(&ok);
        // Brackets round something that is not a whole number, as in Total(net), fall through to
        // the return below, and the name is kept as written.
        if (ok)
            return ui::indexedName(trimmed.left(open).trimmed(), index);
    }
    return trimmed;
}

// Finds an entry by name without regard to case or surrounding spaces, and gives null when there
// is none. isForSite relies on that null: a parent that is not in the table ends its climb. The
// pointer refers to the shared table, so the caller must not delete it.
const CommandEntry* findCommand(const QString& name)
{
    // The index is made on the first call, which also builds the table if that has not happened
    // yet. No entries are added later, so it does not have to be refreshed.
    static const QHash<QString, const CommandEntry*> index = [] {
        QHash<QString, const CommandEntry*> byName;
        // Gaps have an empty name. Left in, they would share the empty key, and looking up an
        // empty name would return a gap instead of null.
        for (const CommandEntry& e : commandTable())
            if (!e.name.isEmpty())
                byName.insert(commandObjectName(e.name).toLower(), &e);
        return byName;
    }();
    // The same two steps as when the keys were made. Without the lower-casing, MNUFILE would not
    // find mnuFile; without commandObjectName, a name with an index would miss its key.
    return index.value(commandObjectName(name).toLower(), nullptr);
}

// Collects the names of the properties the table hands to one window, over the entries that open
// it and their site variants, in the order first met. For frmMedicalStaffBenefits the result is
// ReportType, CommissionType: mnuMedicalStaffBenefits brings the first, the two commission entries
// the second. A window that is not in the table, or that gets no inputs, gives an empty list.
QStringList dispatchedProperties(const QString& window)
{
    QStringList properties;
    // Used for the general target and for the site variants alike. It captures by reference, so
    // what it finds goes straight into properties.
    const auto add = [&](const Target& target) {
        // Window names are compared without case, and spaces round the argument are ignored. A
        // target without a window has an empty name, so it matches nothing but an empty argument.
        if (target.window.compare(window.trimmed(), Qt::CaseInsensitive) != 0)
            return;
        // The same property comes up in many entries, ReportType above all, but is listed once.
        // contains() compares with case, so two spellings of one property would both be listed.
        for (const Dispatch& d : target.inputs)
            if (!properties.contains(d.property))
                properties << d.property;
    };
    for (const CommandEntry& entry : commandTable()) {
        add(entry.target);
        // A property or window may occur in a site variant alone, so the general target is not
        // enough. mnuAllocatedPF, for instance, opens frmReportDateEntry with a FormType at YVQ,
        // while its general target is another window without that property.
        for (const auto& siteTarget : entry.siteTargets)
            add(siteTarget.second);
    }
    return properties;
}

// Picks the target for a site: the variant whose code equals the site, compared with case, or else
// the general target. mnuProoflist passes Receivable Discharges - ZIQ as its ReportType at ZIQ and
// Receivable Discharges elsewhere. runCommand hands the result to an action too, so the action
// does not have to look for the site's variant itself.
Target targetAt(const CommandEntry& entry, const QString& site)
{
    // The first match wins, so a second atSite call with the same code would have no effect.
    for (const auto& [code, target] : entry.siteTargets)
        if (code == site)
            return target;
    // The result is a copy, so the caller may change it without touching the table.
    return entry.target;
}

// Turns the inputs of a target into name and value pairs for openWindow, in the order of the
// table, and fills the placeholders with the admission selected now. It does not ask for a
// selection itself; runCommand has done that before for entries marked needsSelection. The actions
// that open their own window call it as well.
Inputs inputsOf(const Target& target)
{
    Inputs inputs;
    // Read once, before the loop, so that a target with several admission inputs would describe
    // the same patient in all of them.
    const components::AdmissionRef picked = SelectedAdmission();
    for (const Dispatch& d : target.inputs) {
        switch (d.pick) {
        case Pick::None:
            // Fixed texts and numbers pass through unchanged, and so does the empty AdmissionRef
            // of noAdmission(), which is a value like the others here.
            inputs.append({d.property, d.value});
            break;
        case Pick::Admission:
            // The admission travels as a whole inside a QVariant, so the window gets its number,
            // hospital number and account together and not as separate properties.
            inputs.append({d.property, QVariant::fromValue(picked)});
            break;
        case Pick::AdmissionOnOwnAccount:
            // This is another value under the same property name, so the name does not tell a
            // window which of the two kinds it was given.
            inputs.append({d.property, QVariant::fromValue(picked.onOwnAccount())});
            break;
        }
    }
    return inputs;
}

// Turns frmAging from a period into a single report date. The first date, dtpPeriod(0), and its
// label are hidden; the second pair stays, gets the caption REPORT DATE and is put on one row at
// 350. The numbers fit together: the label starts at 1900 and is 1485 wide, so it ends at 3385,
// just before the date at 3500. Widening the label means moving the date as well.
QList<ControlSetting> agingOneDateLayout()
{
    using namespace setting;
    // Frame1 is put at 1500 with a height of 1200, so its lower edge is at 2700. The two
    // optOptions buttons share 3700 and have to be moved together to stay on one line.
    return {
        height(QString(), 4500),
        hidden(QStringLiteral("chkNewFormat")),
        hidden(QStringLiteral("chkWithPF")),
        hidden(QStringLiteral("chkWithCutoff")),
        hidden(QStringLiteral("chkWAdd")),
        hidden(QStringLiteral("optOption(2)")),
        hidden(QStringLiteral("cmdClass")),
        hidden(QStringLiteral("txtClass(0)")),
        hidden(QStringLiteral("txtClass(1)")),
        hidden(QStringLiteral("dtpPeriod(0)")),
        hidden(QStringLiteral("Label1(0)")),
        caption(QStringLiteral("Label1(1)"), QStringLiteral("REPORT DATE")),
        width(QStringLiteral("Label1(1)"), 1485),
        height(QStringLiteral("Frame2"), 900),
        height(QStringLiteral("Frame1"), 1200),
        top(QStringLiteral("Frame1"), 1500),
        left(QStringLiteral("Label1(1)"), 1900),
        left(QStringLiteral("dtpPeriod(1)"), 3500),
        top(QStringLiteral("dtpPeriod(1)"), 350),
        top(QStringLiteral("Label1(1)"), 350),
        top(QStringLiteral("optOptions(0)"), 3700),
        top(QStringLiteral("optOptions(1)"), 3700),
        visible(QStringLiteral("fraRemarks")),
        visible(QStringLiteral("fraCutOffType")),
    };
}

// ---- running a command ---------------------------------------------------------------------------

bool isForSite(const CommandEntry& entry, const QString& site)
{
    // Climbs from the entry to its top-level menu and asks the site rules on the way, since a
    // command under a menu that a site does not have is not for that site either. mnuElectric has
    // no rule of its own, but its parent mnuRental is for ZIQ, so at RUQ the answer is false. The
    // user's rights play no part here; runCommand asks for them separately.
    int depth = 0;  // the table has no cycles; the bound only guards against a mistaken one
    for (const CommandEntry* e = &entry; e && depth < 16; e = findCommand(e->parent), ++depth) {
        // A copy, because the table is const and the never mark has to be dropped from the rule
        // before it is asked.
        SiteRule rule = e->site;
        // An entry that is not drawn can still belong to the site. With the mark kept, the
        // ChargeSlip button could not run mnuReprintSlip, which is neverShown.
        rule.never = false;
        // One refusal on the way up settles it: a menu that the site has cannot restore an entry
        // that the site is denied, nor the other way round.
        if (!rule.shownAt(site))
            return false;
        // kToolbar stands for the toolbar itself, so the climb stops here instead of looking for a
        // further parent. A drop-down item passes through its button first.
        if (e->parent.isEmpty() || e->parent == QLatin1String(kToolbar))
            break;
    }
    // Also reached when a parent name is not in the table: an unknown parent adds no restriction.
    return true;
}

// Runs one command by name; menu items, toolbar buttons and drop-down items come through here. The
// checks that need nothing from the user go first, and the choice of a patient comes last. The
// result is false when the name is unknown or has no command, or when the site or the right
// refuses it. It is true once the command was taken up, even if that ended in a message, an error
// already shown or a cancelled choice.
bool runCommand(const QString& name)
{
    const CommandEntry* entry = findCommand(name);
    // A mistyped name ends here without a message, unlike a missing right, which the user is told
    // about.
    if (!entry || !entry->hasCommand())
        return false;
    // The rights are read again here, whatever enabled the control that ran the command; rights
    // that cannot be read grant nothing.
    // A command runs only at the sites its entry and the menus above it are for, whatever calls
    // it (a menu, a key, a toolbar button); an entry never shown is still run by its button.
    if (!isForSite(*entry, gClientName))
        return false;
    bool granted = false;
    // The right is read inside a guard because reading it may raise an error. The guard then
    // returns false with the error shown, and the command counts as handled, so the caller has
    // nothing more to report.
    if (!ui::runGuarded([&] { granted = isCommandGranted(entry->name); }))
        return true;  // the error has been shown
    // Told apart from the failure above: here the rights were read and do not include the command,
    // so the user gets the message and the caller gets false.
    if (!granted) {
        ui::MsgBox(QString::fromLatin1(kNoRightMessage), ui::OKOnly | ui::Information);
        return false;
    }
    // An entry that stands for another command. It is followed when it has neither an action nor a
    // window of its own, and the call starts again with the other name, so that command's own
    // site, right, report kit and selection are checked too. ChargeSlip leads in this way to
    // mnuReprintSlip, which opens frmReprintSlip. Both names have to be granted: the Blocklist
    // button is checked first and then mnuBlocklist.
    if (!entry->runs.isEmpty() && !entry->action && entry->target.window.isEmpty())
        return runCommand(entry->runs);

    // Settled before the checks that follow, because the window to look for may differ by site:
    // mnuAgingDetailed(1) opens frmStatementOfAccounts at NUVRA and frmAging elsewhere.
    const Target target = targetAt(*entry, gClientName);
    // Asked before the patient is chosen and before the action runs, so nobody picks a patient for
    // a report that cannot be printed.
    if (entry->printsReport && !reportKit().isComplete()) {
        showNotAvailable();
        return true;
    }
    // A command with work of its own makes its own checks first (a patient of the wrong kind, a
    // missing report file); opening the window it has not got says so afterwards.
    if (!entry->action && !target.window.isEmpty() && !isWindowRegistered(target.window)) {
        showNotAvailable();
        return true;
    }
    // One guard covers choosing, working and opening, so an error raised in one of them ends the
    // command at that point. The guard's own result is not used: the command was taken up, and the
    // answer is true either way.
    ui::runGuarded([&] {
        // The choice comes before the action and before inputsOf, since both may read
        // SelectedAdmission(). If GetSelectedPatient() returns false, the lambda ends and neither
        // of them runs.
        if (entry->needsSelection && !GetSelectedPatient())
            return;
        // With an action, no window is opened from here: the action does that, if at all, with the
        // target it is given. incomeReport, for example, has to set its report selector between
        // its own check and the opening.
        if (entry->action) {
            entry->action(*entry, target);
            return;
        }
        // current() is null while no CommandBoard exists; the window is then opened without an
        // owner.
        CommandBoard* board = CommandBoard::current();
        // inputsOf is called as part of the opening, so the window gets the admission chosen a
        // moment ago and not an earlier one. The target's settings and mode go along unchanged.
        openWindow({target.window, inputsOf(target), target.settings, target.mode, board ? board->window() : nullptr});
    });
    return true;
}

}  // namespace orva
