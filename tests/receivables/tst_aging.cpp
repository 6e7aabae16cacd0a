/*
 * Opens the aging dialog once for each table row, works its controls, prints, and checks the
 * report that comes out. A row names the report type, the site and the steps to perform, followed
 * by the layout, caption, values and printed text to expect. The test function sets the site
 * before the window opens, moves the start of the period a year back, performs the steps, and then
 * queues the export question before it prints. Dates and the address are known only at run time,
 * so rows hold placeholders in braces that are filled in just before comparing.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include "platform/db/dates.h"
#include "startup/commands.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

namespace {

const QString kAging = QStringLiteral("frmAging");

// The one-date layout with optOption(0) hidden as well: the settings that open the dialog as the
// summary of accounts.
QList<orva::ControlSetting> summaryOfAccounts()
{
    QList<orva::ControlSetting> settings = orva::agingOneDateLayout();
    settings << orva::setting::hidden(QStringLiteral("optOption(0)"));
    return settings;
}

}  // namespace

// The aging dialog: for each report type, site and switches, the layout, its values, caption and
// group tree and whether the export is asked; the period it refuses; the remarks of the summary
// of accounts; the balance box.
class TstAgingDialog : public ReceivablesTest {
    Q_OBJECT

private slots:
    // Rows are filled by position, so the order of the columns here must match the order of the
    // values in each row; the test function then fetches them by name.
    void reportOfEachType_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("oneDate");  // opened as the summary of accounts
        // Written as action:control=value, with the value left out where the action needs none.
        // They are performed in order.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QVariantList>("values");  // from the fourth on (the dates and the third before)
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<bool>("exportAsked");
        // Each piece has to occur somewhere in the report's text; an empty list asks for nothing.
        QTest::addColumn<QStringList>("printed");

        // No site and no steps, so this row pins down what the dialog sends with its controls
        // untouched.
        QTest::newRow("detail, as the dialog opens")
            << "Aging - Detail Report"
            << "" << false << QStringList{} << "AgingWAdd_Ver2.rpt"
            << "Aging - Detail Report" << QVariantList{"", "", "0", "0", "0"} << true << true
            << QStringList{"SAGIP HEALTH SYSTEMS INC.", "VILLANUEVA, LEONORA DIZON", "GRAND TOTAL", "{period}"};
        // The end of the period is the end of its last day: a discharge that morning is aged.
        QTest::newRow("detail, a discharge on the last day")
            << "Aging - Detail Report"
            << "" << false << QStringList{"date:dtpPeriod(1)=-10"} << "AgingWAdd_Ver2.rpt"
            << "Aging - Detail Report" << QVariantList{"", "", "0", "0", "0"} << true << true
            << QStringList{"100038", "{ten days ago}"};
        // Compared with the first row, the two switches lead to another layout, and the fee value,
        // third in the list, turns from 0 to 1.
        QTest::newRow("detail, old format with fees")
            << "Aging - Detail Report"
            << "" << false << QStringList{"untick:chkNewFormat", "tick:chkWithPF"} << "Aging_PF_Ver2.rpt"
            << "Aging - Detail Report" << QVariantList{"", "", "1", "0", "0"} << true << true
            << QStringList{"Prof. Fee"};
        // The same steps as in the row above, but at this site the layout stays the one of the
        // first row. The fee switch still goes out as 1.
        QTest::newRow("detail at RUQ, whatever the switches")
            << "Aging - Detail Report"
            << "RUQ" << false << QStringList{"untick:chkNewFormat", "tick:chkWithPF"} << "AgingWAdd_Ver2.rpt"
            << "Aging - Detail Report" << QVariantList{"", "", "1", "0", "0"} << true << true << QStringList{};
        // This layout takes five company and signatory values before the account, and they are
        // sent empty. So 1003 is the sixth value here, followed by an empty class, fees 0, cut-off
        // 1 and address 0.
        QTest::newRow("detail at KQW, one company with the cut-off")
            << "Aging - Detail Report"
            << "KQW" << false << QStringList{"tick:chkWithCutoff", "choose:optOption(1)", "type:txtAccount(0)=1003"}
            << "Aging.rpt"
            << "Aging - Detail Report" << QVariantList{"", "", "", "", "", "1003", "", "0", "1", "0"} << true << true
            << QStringList{"SAGIP HEALTH SYSTEMS INC.", "{period}"};
        // The caption differs from the report type here, and the list is one value shorter than
        // the detail report's.
        QTest::newRow("hospital's new version at RUQ")
            << "Aging - Detail Report Hospital"
            << "RUQ" << false << QStringList{"tick:chkWithPF"} << "Aging_Ver2RUQ.rpt"
            << "Aging - Detail Report New Version" << QVariantList{"", "", "1", "0"} << true << true << QStringList{};
        QTest::newRow("summary with fees") << "Aging - Summary Report"
                                           << "" << false << QStringList{"tick:chkWithPF"} << "AgingSummary_PF_Ver2.rpt"
                                           << "Aging - Summary Report" << QVariantList{"", "", "1", "0", "1001"} << true
                                           << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // The site changes the layout but not the order of the values: compared with the row
        // above, only the fee value differs, as its box is not ticked.
        QTest::newRow("summary at KQW") << "Aging - Summary Report"
                                        << "KQW" << false << QStringList{} << "AgingSummary.rpt"
                                        << "Aging - Summary Report" << QVariantList{"", "", "0", "0", "1001"} << true
                                        << true << QStringList{};
        // No control is touched, yet the class goes out as E and the fee value as 1: the report
        // type sets both. The caption is that of the detail report.
        QTest::newRow("employees: their class and fees")
            << "Aging - Employees"
            << "" << false << QStringList{} << "Aging_PF_Employee.rpt"
            << "Aging - Detail Report" << QVariantList{"", "E", "1", "0"} << true << false << QStringList{};
        // Differs from the row above in the site alone, which is enough for the export question to
        // be asked.
        QTest::newRow("employees at ZIQ are exported")
            << "Aging - Employees"
            << "ZIQ" << false << QStringList{} << "Aging_PF_Employee.rpt"
            << "Aging - Detail Report" << QVariantList{"", "E", "1", "0"} << true << true << QStringList{};
        QTest::newRow("schedule by age") << "Receivable Schedule By Age"
                                         << "" << false << QStringList{} << "AgingByYear.rpt"
                                         << "Accounts Receivable Schedule - By Aging" << QVariantList{"", "{address}"}
                                         << true << false << QStringList{"ACCOUNTS RECEIVABLE SCHEDULE - BY AGING"};
        // The box is cleared first so that what it already shows does not mix with the typed text.
        // The amount typed as 1,000 must arrive as the number 1000, not as text.
        QTest::newRow("patients with diagnosis, a least balance")
            << "Summary of Patients with Diagnosis"
            << "" << false << QStringList{"clear:txtBalance", "type:txtBalance=1,000"}
            << "SummaryOfPatientWithDiagnosis.rpt"
            << "Summary of Patients with Diagnosis" << QVariantList{"{address}", "", "", 1000.0} << false << false
            << QStringList{"SUMMARY OF PATIENTS WITH DIAGNOSIS"};
        // Rows opened with one date leave the values empty, since the test skips the parameters
        // for them; the layout, caption and text decide.
        QTest::newRow("summary of accounts of one company")
            << "SUMMARY OF ACCOUNTS"
            << "" << true << QStringList{"choose:optOption(1)", "type:txtAccount(0)=1003", "choose:optTrans"}
            << "SummaryOfAccountsCompany.rpt"
            << "Summary of Accounts" << QVariantList{} << false << false
            << QStringList{"SUMMARY OF ACCOUNTS - COMPANY", "SAGIP HEALTH SYSTEMS INC."};
        // Neither optTrans nor optPayment is chosen. Of the summary of accounts rows, this one
        // alone expects the export question.
        QTest::newRow("summary of accounts without a cut-off")
            << "SUMMARY OF ACCOUNTS"
            << "ZIQ" << true << QStringList{"choose:optOption(1)", "type:txtAccount(0)=1003"}
            << "SummaryOfAccountsCompanyPFPayment.rpt"
            << "Summary of Accounts" << QVariantList{} << false << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // "All" sends no account, whatever the box still holds.
        QTest::newRow("summary of accounts of every account")
            << "SUMMARY OF ACCOUNTS"
            << "" << true << QStringList{"choose:optOption(1)", "type:txtAccount(0)=1003", "check:optOption(0)"}
            << "SummaryOfAccounts.rpt"
            << "Summary of Accounts" << QVariantList{} << false << false
            << QStringList{"SAGIP HEALTH SYSTEMS INC.", "LAKESIDE HOSPITAL EMPLOYEES BENEFIT"};
        // Payments count to the end of the report date (charges 8,050.00 by then, a payment of
        // 2,000.00 that night).
        QTest::newRow("summary of accounts, a payment late on the report date")
            << "SUMMARY OF ACCOUNTS"
            << "" << true
            << QStringList{"date:dtpPeriod(1)=-10", "choose:optOption(1)", "type:txtAccount(0)=00008041",
                           "choose:optPayment"}
            << "SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt"
            << "Summary of Accounts" << QVariantList{} << false << false << QStringList{"100038", "6,050.00"};
        // The steps of the first company row with optPayment in place of optTrans; that one choice
        // changes both the layout and the printed heading.
        QTest::newRow("summary of accounts with the payment cut-off")
            << "SUMMARY OF ACCOUNTS"
            << "" << true << QStringList{"choose:optOption(1)", "type:txtAccount(0)=1003", "choose:optPayment"}
            << "SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt"
            << "Summary of Accounts" << QVariantList{} << false << false
            << QStringList{"SUMMARY OF ACCOUNTS WITH PAYMENT CUT-OFF", "SAGIP HEALTH SYSTEMS INC."};
    }
    void reportOfEachType()
    {
        QFETCH(QString, reportType);
        QFETCH(QString, site);
        QFETCH(bool, oneDate);
        QFETCH(QStringList, steps);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QVariantList, values);
        QFETCH(bool, groupTree);
        QFETCH(bool, exportAsked);
        QFETCH(QStringList, printed);
        // Assigned for every row, the empty site included, so that no row runs with the site of
        // the one before. It has to be set before the window opens.
        ModORVA::gClientName = site;
        QWidget* window = open(kAging, reportType, oneDate ? summaryOfAccounts() : QList<orva::ControlSetting>{});
        QVERIFY(window);
        const QDate today = QDate::currentDate();
        // The check of the first value and the {period} placeholder both count on this start date.
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(0)"))->setDate(today.addYears(-1));
        QVERIFY(perform(window, steps));
        // Read back after the steps because a row may have moved the end, as the rows with
        // dtpPeriod(1)=-10 do.
        const QDate end = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(1)"))->date();
        ScriptedDialogs dialogs;
        // An expected question is answered No; 0 means that none should come. It comes up during
        // printing, so it has to be queued before.
        testsupport::expectExportQuestion(dialogs, exportAsked ? ui::No : 0, QString());
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, caption);
        QCOMPARE(shown->groupTree, groupTree);
        if (!oneDate) {
            QCOMPARE(shown->values.value(0).toString(), db::dateText(today.addYears(-1)));
            // Compares the beginning only, because a time may follow the date, as in 12/31/2025
            // 23:59:59.99.
            QVERIFY(shown->values.value(1).toString().startsWith(db::dateText(end)));
            // Changes this run's own copy of the list, so the table row keeps its placeholder.
            for (QVariant& value : values)
                if (value == QVariant(QStringLiteral("{address}")))
                    value = ModORVA::gAddress1;
            // Positions 0 and 1 are the dates checked above and position 2 is not compared. The
            // slice is as long as the row's list, so a missing value fails, while further values
            // after it go unnoticed.
            QCOMPARE(shown->values.mid(3, values.size()), values);
        }
        for (QString part : printed) {
            // 100038 was discharged ten days before the demo folder was made, that is today.
            part.replace(QLatin1String("{ten days ago}"), today.addDays(-10).toString(QStringLiteral("MM/dd/yyyy")));
            // Built with the same date function as the values checked above, so a year ending
            // 12/31/2025 reads 12/31/2024 - 12/31/2025.
            part.replace(QLatin1String("{period}"), db::dateText(today.addYears(-1)) + QStringLiteral(" - ") +
                                                        db::dateText(end));
            QVERIFY2(shown->text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + shown->text));
        }
        // The headings print days: the end of the last day the layouts count to is no date to read.
        QVERIFY2(!shown->text.contains(QLatin1String("23:59")), qPrintable(shown->text));
        // The dialog is gone once its report is loaded.
        QVERIFY(!patientstest::PatientSession::isLoaded(kAging));
    }
};

ORVA_TEST_CLASS(TstAgingDialog)
#include "tst_aging.moc"
