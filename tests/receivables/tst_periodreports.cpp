/*
 * Checks report dialogs from tables of data: a row names a menu command, a site, the steps to take
 * in the window and the report that must come out. A row's path runs from openByCommand, which
 * opens the window as the main menu's table describes it, through performSteps to print, and then
 * to the comparisons in reportOfTheRow. The four test classes supply rows and share that one body.
 * Expected values may hold placeholders such as {begin}, which expectedTexts fills in at run time,
 * because dates, user and hospital are not fixed. The site is a global, ModORVA::gClientName, and
 * is set before the window opens.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "platform/components/nirvel_user.h"
#include "receivables/periodreports.h"
#include "common/programdate.h"
#include "scopedenv.h"
#include "startup/commands.h"
#include "startup/exportfile.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

namespace {

// The day the program runs on, and a day counted from it.
QDate programDay(int days = 0)
{
    // Counts from the program's own date and not from the system clock. Negative numbers go back:
    // -730 is 2 times 365 days, two years when no leap day lies between.
    return ui::programDate().addDays(days);
}

// A value as the layouts print it, for comparing a parameter field with what the row expects.
QString asText(const QVariant& value)
{
    // Dates need their own branch because QVariant would write them in ISO form: 1 February 2024
    // must read 02/01/2024, not 2024-02-01.
    return value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                              : value.toString();
}

// The placeholders of a row's values: the period as the pickers held it, the hospital, the user,
// the collection head and the demo company's address in capitals.
QStringList expectedTexts(const QVariantList& values, const QDate& begin, const QDate& end)
{
    // One text goes out for one value that comes in, so positions stay aligned with the report's
    // parameters. A placeholder counts only when it is the whole value; anything else passes
    // through unchanged, including the empty string, which demands an empty parameter. An invalid
    // begin or end, from a window without such a picker, turns into an empty text.
    QStringList out;
    for (const QVariant& value : values) {
        const QString text = asText(value);
        if (text == QLatin1String("{begin}"))
            out << begin.toString(QStringLiteral("MM/dd/yyyy"));
        else if (text == QLatin1String("{end}"))
            out << end.toString(QStringLiteral("MM/dd/yyyy"));
        else if (text == QLatin1String("{company}"))
            out << ModORVA::gCompany;
        else if (text == QLatin1String("{address}"))
            out << ModORVA::gAddress1;
        else if (text == QLatin1String("{user}"))
            out << ModORVA::gCurrentUser->employeename().toUpper();
        else if (text == QLatin1String("{head}"))
            out << ModORVA::gCollectionHead;
        else if (text == QLatin1String("{sagipAddress}")) {
            // The address is looked up in the database while the row runs, so rows that do not
            // name this placeholder open no connection for it.
            db::Connection connection = ModORVA::LoginConnection();
            out << receivables::accountInfo(connection, QStringLiteral("1003")).address.toUpper();
        } else
            out << text;
    }
    return out;
}

// Uses the same asText as expectedTexts, so a date parameter and its expected text meet in one
// format.
QStringList shownTexts(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& value : values)
        out << asText(value);
    return out;
}

// The dialog a command of the main window opens, with the command's values and settings.
QWidget* openByCommand(patientstest::PatientSession& session, const QString& command, QString* window)
{
    // The first entry of that name decides. Its inputs are handed over at opening, and its control
    // settings are applied afterwards, since they need a window to act on. If the window does not
    // open, its name is still written out and nullptr returned; if the command is unknown, the
    // name is left untouched, so callers check the result first.
    for (const orva::CommandEntry& entry : orva::commandTable()) {
        if (entry.name != command)
            continue;
        orva::Inputs inputs;
        for (const orva::Dispatch& d : entry.target.inputs)
            inputs.append({d.property, d.value});
        QWidget* w = session.open(entry.target.window, inputs);
        if (w)
            for (const orva::ControlSetting& setting : entry.target.settings)
                orva::applyControlSetting(w, setting);
        *window = entry.target.window;
        return w;
    }
    return nullptr;
}

// The steps of perform, and "date:<picker>=<days from the program's date>", "pick:<list>=<item>",
// "edit:<list>=<text>".
bool performSteps(QWidget* window, const QStringList& steps)
{
    // Steps run in the order given and the first failure ends the run, leaving the window as the
    // earlier steps made it.
    for (const QString& step : steps) {
        // For "date:dtpReportDate(0)=-730" this gives date, dtpReportDate(0) and -730. The value
        // is everything after the first equals sign, so blanks and dashes as in "W - WARDS" are
        // kept. A step without an equals sign, such as "choose:optAll", has an empty value.
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString control = step.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (what == QLatin1String("date")) {
            auto* picker = testsupport::findControl<QDateEdit>(window, control);
            if (!picker)
                return false;
            // A value that is no number counts as 0 and gives the program's date itself.
            picker->setDate(programDay(value.toInt()));
        } else if (what == QLatin1String("pick") || what == QLatin1String("edit")) {
            auto* list = testsupport::findControl<QComboBox>(window, control);
            if (!list)
                return false;
            // edit writes text into the list's entry field without selecting an item, so it can
            // enter something the list does not offer; the list has to be editable for that.
            if (what == QLatin1String("edit")) {
                list->setEditText(value);
            } else {
                // findText matches the whole text and its letter case by default, so the row must
                // spell the item exactly as listed. A missing item is a failure here, because
                // setCurrentIndex(-1) would quietly clear the selection instead.
                const int index = list->findText(value);
                if (index < 0)
                    return false;
                list->setCurrentIndex(index);
            }
        } else if (!perform(window, {step})) {
            // Any other kind of step goes on whole to the fixture's perform. Passing them one at a
            // time keeps them in order among the date and list steps.
            return false;
        }
    }
    return true;
}

// Rows stream their values in this order, and reportOfTheRow fetches them by these names. The
// three bools stand side by side: group tree, export asked, stays open. Swapping two of them still
// compiles, so take care when adding a row.
void addReportColumns()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("groupTree");
    QTest::addColumn<bool>("exportAsked");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QStringList>("printed");
}

}  // namespace

// The dialogs of the reports of a period, each opened by its command: for each report type, site,
// switches and entries, the layout, every value it is given, its caption and group tree, whether
// the export is asked and whether the dialog stays for another print; the layout, filled from the
// demo rows, prints the texts named and cuts none.
class PeriodReportTest : public ReceivablesTest {
    Q_OBJECT

protected:
    // Not a slot, so Qt Test does not run it by itself; the derived classes call it from their own
    // test slot, whose current data row QFETCH then reads. A failed check returns from here, and
    // the callers do nothing after it.
    void reportOfTheRow()
    {
        QFETCH(QString, command);
        QFETCH(QString, site);
        QFETCH(QStringList, steps);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(bool, exportAsked);
        QFETCH(bool, staysOpen);
        QFETCH(QStringList, printed);
        // The site comes first because the window may depend on it as soon as it opens.
        ModORVA::gClientName = site;
        QString name;
        QWidget* window = openByCommand(*m_session, command, &name);
        QVERIFY(window);
        // A step that cannot be carried out fails the row here, before anything is printed, so a
        // misspelt control is not taken for a wrong report.
        QVERIFY(performSteps(window, steps));
        // The period as the pickers hold it: the first and the last of the window's date pickers.
        QDate begin, end;
        // The windows name their pickers differently, so several names are tried and those not
        // found are skipped. The dates are read before printing, because some of these dialogs
        // close themselves and take the pickers with them. Object names use an underscore where
        // the steps use brackets: dtpReportDate_0 is dtpReportDate(0).
        for (const char* picker : {"dtpBeginningDate", "dtpReportDate_0"})
            if (auto* p = window->findChild<QDateEdit*>(QString::fromLatin1(picker)))
                begin = p->date();
        for (const char* picker : {"dtpEndingDate", "dtpEndDate", "dtpReportDate_1"})
            if (auto* p = window->findChild<QDateEdit*>(QString::fromLatin1(picker)))
                end = p->date();
        ScriptedDialogs dialogs;
        // Where the export is asked the answer is No; otherwise 0 is passed. It is set up before
        // print, which raises the question.
        testsupport::expectExportQuestion(dialogs, exportAsked ? ui::No : 0, QString());
        // Some of these windows print from cmdOptions(0) and others from optOptions(0); whichever
        // the window has decides.
        const std::optional<Shown> shown = print(window, dialogs,
                                                 window->findChild<QWidget*>(QStringLiteral("cmdOptions_0"))
                                                     ? QStringLiteral("cmdOptions(0)")
                                                     : QStringLiteral("optOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, caption);
        QCOMPARE(shown->groupTree, groupTree);
        // Compares as many leading values as the row lists. A report that sends fewer fails on the
        // length, and a trailing value is checked only if the row names it, so an empty string at
        // the end of a row is a real demand.
        QCOMPARE(shownTexts(shown->values.mid(0, values.size())), expectedTexts(values, begin, end));
        for (const QString& part : printed)
            QVERIFY2(shown->text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + shown->text));
        // No printed text may be cut off by its field; the message lists those that were.
        QVERIFY2(shown->clipped.isEmpty(), qPrintable(shown->clipped.join(QLatin1Char('\n'))));
        // Asks by name and not through the window pointer, which may be dangling once the dialog
        // has closed.
        QCOMPARE(patientstest::PatientSession::isLoaded(name), staysOpen);
    }
};

// The posted transactions and the refund vouchers issued.
class TstPostedTransactionsDialog : public PeriodReportTest {
    Q_OBJECT

private slots:
    void reportOfEachType_data()
    {
        addReportColumns();
        QTest::newRow("posted transactions, every user and department")
            << "mnuListOfPostedTransactions"
            << "" << QStringList{"date:dtpReportDate(0)=-730"} << "PostedTransactions.rpt"
            << QVariantList{"{begin}", "{end}", "", "", "I", "{address}", ""} << "List of Posted Transactions" << false
            << true << false << QStringList{"LIST OF POSTED TRANSACTIONS", "C1470AR", "VILLANUEVA, LEONORA"};
        QTest::newRow("posted transactions of a user, a department and its section")
            << "mnuListOfPostedTransactions"
            << "ZIQ" << QStringList{"date:dtpReportDate(0)=-730", "choose:optOption(1)",  "type:txtUserID=3001",
                                    "choose:OptPatientType(2)",   "type:txtRevenueID=rb", "pick:cboSection=W - WARDS"}
            << "PostedTransactions.rpt" << QVariantList{"{begin}", "{end}", "RB", "3001", "A", "{address}", "W"}
            << "List of Posted Transactions" << false << true << false << QStringList{"C1470AR", "C1479AR"};
        // No steps at all: the period and the refund type are those the dialog opens with. The
        // type is sent in two parts, the letter A and the text after the dash.
        QTest::newRow("refund vouchers of the first type")
            << "mnuRefundVoucher"
            << "" << QStringList{} << "RefundVoucherSummary.rpt"
            << QVariantList{"{begin}", "{end}", "", "I", "A", "Excess of Hospital Payment"} << "Refund Voucher" << false
            << true << true << QStringList{"SUMMARY OF REFUND VOUCHERS", "A - Excess of Hospital Payment"};
        QTest::newRow("refund vouchers of a type typed in, every patient")
            << "mnuRefundVoucher"
            << ""
            << QStringList{"date:dtpReportDate(0)=-730", "choose:OptPatientType(2)",
                           "edit:cmbRefundType=D - DOCTORS FEES"}
            << "RefundVoucherSummary.rpt" << QVariantList{"{begin}", "{end}", "", "A", "D", "DOCTORS FEES"}
            << "Refund Voucher" << false << true << true << QStringList{"R00000041", "4,500.00"};
    }
    // Qt Test pairs this slot with reportOfEachType_data by name, so the two are renamed together.
    void reportOfEachType() { reportOfTheRow(); }
};

// The payments and the overall collections.
class TstPaymentSummaryDialog : public PeriodReportTest {
    Q_OBJECT

private slots:
    void reportOfEachType_data()
    {
        addReportColumns();
        // Moves the beginning back 730 days and leaves the end as the dialog sets it, so the
        // period is wide enough to take in older demo rows.
        const QStringList twoYears{"date:dtpBeginningDate=-730"};
        // The company's code, name and address are all sent, and the seventh value is N because
        // one payer was chosen. The blank caption is expected as it stands.
        QTest::newRow("payments of one company")
            << "mnuPaymentReport"
            << "" << (twoYears + QStringList{"type:txtAccount(0)=1003"}) << "PaymentReport.rpt"
            << QVariantList{"1003",           "{address}", "{begin}", "{end}", "SAGIP HEALTH SYSTEMS INC.",
                            "{sagipAddress}", "N",         "N"}
            << "" << false << false << true << QStringList{"PAYMENT SUMMARY", "SAGIP HEALTH SYSTEMS INC."};
        // 1003 is typed before All is chosen, to show that the leftover code is not sent: code,
        // name and address go out empty and the seventh value turns to Y.
        QTest::newRow("payments of every payer at ZIQ: no code for All")
            << "mnuPaymentReport"
            << "ZIQ" << (twoYears + QStringList{"type:txtAccount(0)=1003", "choose:optOption(0)"})
            << "PaymentReport.rpt" << QVariantList{"", "{address}", "{begin}", "{end}", "", "", "Y", "N"} << "" << false
            << true << true << QStringList{"Total SAGIP HEALTH SYSTEMS INC.", "5,000.00", "GRAND TOTAL"};
        // Both confinement boxes are ticked in turn and the later one decides: Previous, then
        // Current, gives the layout of the currently confined. The fees box makes the third value
        // 1.
        QTest::newRow("overall collection of the currently confined, with fees")
            << "mnuOverCollectionDetail"
            << "ZIQ" << QStringList{"tick:chkPF", "tick:chkPrevious", "tick:chkCurrent"}
            << "OverAllCollection_CurrentConfined.rpt"
            << QVariantList{"{begin}", "{end}", "1", "{company}", "{address}", "2"}
            << "Over All Collection Detailed Report" << true << true << false
            << QStringList{"OVERALL COLLECTION - DETAILED, CURRENTLY CONFINED"};
        // The opposite order to the row above, Current and then Previous, gives the previously
        // confined. With the fees box left alone the third value is 0.
        QTest::newRow("overall collection summary of the previously confined")
            << "mnuOverCollectionSummary"
            << "" << QStringList{"tick:chkCurrent", "tick:chkPrevious"}
            << "OverAllCollectionSummary_PreviouslyConfinedVer1.rpt"
            << QVariantList{"{begin}", "{end}", "0", "{company}", "{address}", "2"}
            << "Over All Collection Summary Report" << true << false << false
            << QStringList{"OVERALL COLLECTION - SUMMARY, PREVIOUSLY CONFINED"};
        // The last value differs by command in these rows: 2 for the detailed report and the
        // summary, 5 by year and 1 by month. The caption is blank here, while the report by month
        // has one.
        QTest::newRow("overall collection by year, any period")
            << "mnuOverCollectionByYear"
            << "" << twoYears << "OverAllCollectionByYear.rpt"
            << QVariantList{"{begin}", "{end}", "0", "{company}", "{address}", "5"} << "" << false << false << false
            << QStringList{"OVERALL COLLECTION BY YEAR", "GRAND TOTAL"};
        // Runs on the period the dialog opens with, where the report by year is given two years.
        QTest::newRow("overall collection by month")
            << "mnuOverCollectionByMonth"
            << "" << QStringList{} << "OverAllCollectionByMonth.rpt"
            << QVariantList{"{begin}", "{end}", "0", "{company}", "{address}", "1"}
            << "Over All Collection Report - By Month" << false << false << false
            << QStringList{"OVERALL COLLECTION BY MONTH"};
    }
    void reportOfEachType() { reportOfTheRow(); }
};

// The unpaid bills of a period.
class TstUnpaidBillsByPeriodDialog : public PeriodReportTest {
    Q_OBJECT

private slots:
    void reportOfEachType_data()
    {
        addReportColumns();
        // The same 730 days back as for the payments, put before the steps of every row below.
        const QStringList twoYears{"date:dtpBeginningDate=-730"};
        // Eight values: the beginning is sent a second time at the end, after the user and the
        // collection head.
        QTest::newRow("unpaid bills of one company: the beginning again last")
            << "mnuUnpaidBillsbyPeriod"
            << "" << (twoYears + QStringList{"type:txtAccount(0)=1003"}) << "UnpaidBills_byPeriod.rpt"
            << QVariantList{"{begin}", "{end}",  "1003",   "{address}", "SAGIP HEALTH SYSTEMS INC.",
                            "{user}",  "{head}", "{begin}"}
            << "" << false << false << true << QStringList{"VILLANUEVA, LEONORA", "19,900.00"};
        // Grouping changes the layout and nothing else: the eight values are the same as in the
        // row above.
        QTest::newRow("unpaid bills of one company, grouped")
            << "mnuUnpaidBillsbyPeriod"
            << "" << (twoYears + QStringList{"type:txtAccount(0)=1003", "tick:chkConsolidate"})
            << "UnpaidBills_byPeriodConsolidated.rpt"
            << QVariantList{"{begin}", "{end}",  "1003",   "{address}", "SAGIP HEALTH SYSTEMS INC.",
                            "{user}",  "{head}", "{begin}"}
            << "" << false << false << true << QStringList{"19,900.00"};
        // KQW has its own layout, and the row lists seven values, without the repeated beginning.
        QTest::newRow("unpaid bills of one company at KQW")
            << "mnuUnpaidBillsbyPeriod"
            << "KQW" << (twoYears + QStringList{"type:txtAccount(0)=1003"}) << "UnpaidBills_byPeriod_KQW.rpt"
            << QVariantList{"{begin}", "{end}", "1003", "{address}", "SAGIP HEALTH SYSTEMS INC.", "{user}", "{head}"}
            << "" << false << false << true << QStringList{"19,900.00"};
        // For a class, its code H takes the place of the account and the name after the address is
        // empty. Site and grouping together choose the layout.
        QTest::newRow("unpaid bills of a class, grouped at KQW")
            << "mnuUnpaidBillsbyPeriod"
            << "KQW" << (twoYears + QStringList{"choose:optOption(2)", "type:txtAccount(0)=H", "tick:chkConsolidate"})
            << "UnpaidBills_CompanySummaryConsolidated_ClassKQW.rpt"
            << QVariantList{"{begin}", "{end}", "H", "{address}", "", "{user}", "{head}"} << "" << false << false
            << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // The same layout as for one company, so an eighth value is still required, but for a
        // class it is empty where a company has the beginning.
        QTest::newRow("unpaid bills of a class")
            << "mnuUnpaidBillsbyPeriod"
            << "" << (twoYears + QStringList{"choose:optOption(2)", "type:txtAccount(0)=H"})
            << "UnpaidBills_byPeriod.rpt"
            << QVariantList{"{begin}", "{end}", "H", "{address}", "", "{user}", "{head}", ""} << "" << false << false
            << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // Grouped by class away from KQW: another layout, with the same seven values as the KQW
        // one.
        QTest::newRow("unpaid bills of a class, grouped")
            << "mnuUnpaidBillsbyPeriod"
            << "" << (twoYears + QStringList{"choose:optOption(2)", "type:txtAccount(0)=H", "tick:chkConsolidate"})
            << "UnpaidBills_CompanySummaryConsolidated_PerClass.rpt"
            << QVariantList{"{begin}", "{end}", "H", "{address}", "", "{user}", "{head}"} << "" << false << false
            << true << QStringList{"SUMMARY OF UNPAID BILLS PER CLASS"};
        // The company typed first must leave no trace once every payer is chosen. The summary
        // takes three values, the period and the address, and has a caption, unlike the rows for a
        // company or a class.
        QTest::newRow("company summary of every payer")
            << "mnuUnpaidBillsbyPeriod"
            << "" << (twoYears + QStringList{"type:txtAccount(0)=1003", "choose:optOption(0)"})
            << "UnpaidBills_CompanySummary.rpt" << QVariantList{"{begin}", "{end}", "{address}"}
            << "Unpaid Bills by Period" << false << false << true
            << QStringList{"COMPANY SUMMARY OF UNPAID BILLS", "SAGIP HEALTH SYSTEMS INC.", "IN-PATIENTS"};
        // Grouping again changes just the layout. The export is asked because the site is ZIQ.
        QTest::newRow("company summary grouped at ZIQ")
            << "mnuUnpaidBillsbyPeriod"
            << "ZIQ" << (twoYears + QStringList{"choose:optOption(0)", "tick:chkConsolidate"})
            << "UnpaidBills_CompanySummaryConsolidated.rpt" << QVariantList{"{begin}", "{end}", "{address}"}
            << "Unpaid Bills by Period" << false << true << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
    }
    void reportOfEachType() { reportOfTheRow(); }
};

// The daily charges, the out-patient account status and the detailed receivables of a class.
class TstOPDChargesDialog : public PeriodReportTest {
    Q_OBJECT

private slots:
    void reportOfEachType_data()
    {
        addReportColumns();
        const QStringList twoYears{"date:dtpBeginningDate=-730"};
        // Ten values by position: account, hospital address, company name and address, two empty
        // ones, the period, the patient type and the class. The rows of daily charges below keep
        // these places and leave empty what does not apply.
        QTest::newRow("daily charges of one company, in-patients")
            << "mnuOPDCharges"
            << "" << (twoYears + QStringList{"type:txtAccount(0)=1003", "type:txtCollector(0)=001"})
            << "DailyOPDCharges.rpt" << QVariantList{"1003",
                                                     "{address}",
                                                     "SAGIP HEALTH SYSTEMS INC.",
                                                     "{sagipAddress}",
                                                     "",
                                                     "",
                                                     "{begin}",
                                                     "{end}",
                                                     "I",
                                                     ""}
            << "Daily Charges" << true << false << true << QStringList{"DAILY CHARGES", "C1470AR", "3,200.00"};
        QTest::newRow("daily charges summary of every account and patient")
            << "mnuOPDCharges"
            << "" << (twoYears + QStringList{"tick:chkNewFormat", "choose:optAll"}) << "DailyOPDCharges_Summary.rpt"
            << QVariantList{"", "{address}", "", "", "", "", "{begin}", "{end}", "A", ""} << "Daily Charges" << true
            << false << true << QStringList{"DAILY CHARGES - SUMMARY", "ROOM AND BOARD"};
        // No step ticks the new format, yet the summary layout is expected, because ticking the
        // class box ticks it too. The account typed before that is dropped, and H goes out in the
        // last place.
        QTest::newRow("daily charges of a class: the new format ticked with it")
            << "mnuOPDCharges"
            << "ZIQ" << (twoYears + QStringList{"type:txtAccount(0)=1003", "tick:chkBC", "type:txtAccount(3)=H"})
            << "DailyOPDChargesBC_Summary.rpt"
            << QVariantList{"", "{address}", "", "", "", "", "{begin}", "{end}", "I", "H"} << "Daily Charges" << true
            << true << true << QStringList{"DAILY CHARGES BY BUSINESS CLASS - SUMMARY"};
        // The new format is unticked after the class box, since ticking the class box would set it
        // again. With it off, the detailed layout is printed.
        QTest::newRow("daily charges of a class in detail")
            << "mnuOPDCharges"
            << "" << (twoYears + QStringList{"tick:chkBC", "untick:chkNewFormat", "type:txtAccount(3)=H"})
            << "DailyOPDChargesBC.rpt" << QVariantList{"", "{address}", "", "", "", "", "{begin}", "{end}", "I", "H"}
            << "Daily Charges" << true << false << true << QStringList{"SAGIP HEALTH SYSTEMS INC.", "C1471AR"};
        // At QELT the new format leads to a layout for HMO accounts, where a blank site gets the
        // summary. The values keep their places.
        QTest::newRow("daily charges of the HMO accounts at QELT")
            << "mnuOPDCharges"
            << "QELT" << QStringList{"tick:chkNewFormat"} << "DailyCharges_HMO.rpt"
            << QVariantList{"", "{address}", "", "", "", "", "{begin}", "{end}", "I", ""} << "Daily Charges" << true
            << false << true << QStringList{"DAILY CHARGES OF THE HMO ACCOUNTS"};
        // Ticking the class box alone is enough at QELT. No class is typed, so the last value
        // stays empty.
        QTest::newRow("daily charges of a class of HMO accounts at QELT")
            << "mnuOPDCharges"
            << "QELT" << QStringList{"tick:chkBC"} << "DailyChargesBC_HMO.rpt"
            << QVariantList{"", "{address}", "", "", "", "", "{begin}", "{end}", "I", ""} << "Daily Charges" << true
            << false << true << QStringList{"DAILY CHARGES OF THE HMO ACCOUNTS BY BUSINESS CLASS"};
        // A different command with its own order: the period comes first, then the address and an
        // empty class.
        QTest::newRow("out-patient account status")
            << "mnuOutPatientAccountStatus"
            << "ZIQ" << twoYears << "OPDAccountStatus.rpt" << QVariantList{"{begin}", "{end}", "{address}", ""}
            << "Out-Patient Account Status" << true << true << true << QStringList{"OUT-PATIENT ACCOUNT STATUS"};
        // The class is typed into the same box as for the daily charges, but is sent here as the
        // fifth value, after the hospital's name and address.
        QTest::newRow("detailed receivables of a class")
            << "mnuARVer1Detailed"
            << "RUQ" << (twoYears + QStringList{"type:txtAccount(3)=H"}) << "AccountReceivableReportDetail.rpt"
            << QVariantList{"{begin}", "{end}", "{company}", "{address}", "H"} << "ACCOUNT RECEIVABLE REPORT - DETAILED"
            << true << false << true
            << QStringList{"ACCOUNT RECEIVABLE REPORT - DETAILED", "SAGIP HEALTH SYSTEMS INC."};
    }
    void reportOfEachType() { reportOfTheRow(); }
};

// PeriodReportTest is left out of this list because it has no test slots of its own. It still
// declares Q_OBJECT, so its moc code comes in with the include below, along with that of the four
// classes derived from it.
ORVA_TEST_CLASS(TstPostedTransactionsDialog)
ORVA_TEST_CLASS(TstPaymentSummaryDialog)
ORVA_TEST_CLASS(TstUnpaidBillsByPeriodDialog)
ORVA_TEST_CLASS(TstOPDChargesDialog)
#include "tst_periodreports.moc"
