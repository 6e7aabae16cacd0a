/*
 * Drives the receivables-by-period dialog as a clerk would and compares what reaches the report
 * with a table of expectations. Each row opens the dialog with a report type and the settings
 * openerSettings() gives for it, moves the beginning date, plays the row's steps, prints, and
 * checks what print() hands back. Texts in braces among the expected values stand for globals of
 * ModORVA, which filled() puts in just before the comparison. The site is a global too and is set
 * before the dialog opens. A second test goes through the account box alone: by name, by number
 * and with an unknown code.
 */
#include <QDateEdit>
#include <QTest>

#include "picklistscript.h"
#include "platform/components/nirvel_user.h"
#include "startup/commands.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using orva::setting::caption;
using orva::setting::disabled;
using orva::setting::hidden;
using orva::setting::selected;
using orva::setting::visible;
using testsupport::ScriptedDialogs;

namespace {

const QString kByPeriod = QStringLiteral("frmAccountsReceivable_byPeriod");

// What the main window's commands set after the report type.
QList<orva::ControlSetting> openerSettings(const QString& reportType)
{
    // The literals below are in capitals, so the type is raised first: "AR Collection - Summary"
    // becomes "AR COLLECTION - SUMMARY" and matches the prefix test.
    const QString type = reportType.toUpper();
    if (type == QLatin1String("SUMMARY REPORT - ACCOUNTS RECEIVABLE"))
        return {visible(QStringLiteral("fraOptions")), hidden(QStringLiteral("optOption(0)")),
                selected(QStringLiteral("optOption(0)"), false)};
    // A prefix and not a whole title, so every type that begins this way gets the same setting.
    if (type.startsWith(QLatin1String("AR COLLECTION")))
        return {hidden(QStringLiteral("chkPF"))};
    if (type == QLatin1String("ACCOUNT'S LEDGER REPORT"))
        return {disabled(QStringLiteral("optOption(0)")), hidden(QStringLiteral("optOption(0)")),
                visible(QStringLiteral("fraSort")), visible(QStringLiteral("chkBC"))};
    if (type == QLatin1String("PF ALLOCATED PAYMENTS"))
        return {caption(QStringLiteral("Frame1"), QStringLiteral("Date of Allocation"))};
    // A type without a branch, such as "Health Care Report", opens with no extra settings.
    return {};
}

// The placeholders of a row's values: the hospital's name and address, the user's name in
// capitals and his code.
QVariantList filled(QVariantList values)
{
    // The list came by value, so replacing its elements in place leaves the caller's copy as it
    // was.
    for (QVariant& value : values) {
        // Only strings can be placeholders. A number yields an empty text here, matches none of
        // the names and stays as it is: the 3 of the first row is still the integer 3 afterwards.
        const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
        if (text == QLatin1String("{company}"))
            value = ModORVA::gCompany;
        else if (text == QLatin1String("{address}"))
            value = ModORVA::gAddress1;
        else if (text == QLatin1String("{user}"))
            value = ModORVA::gCurrentUser->employeename().toUpper();
        else if (text == QLatin1String("{usercode}"))
            value = ModORVA::gCurrentUser->employeecode();
        else if (text == QLatin1String("{limit}"))
            value = ModORVA::gMIRTOLimit;
    }
    return values;
}

}  // namespace

// The receivables by period: for each report type, site and switches, the layout, its values
// from the third on, the caption, the group tree and whether the export is asked; the account
// picker's numeric codes.
class TstByPeriodDialog : public ReceivablesTest {
    Q_OBJECT

private slots:
    // Qt Test builds this table before it runs init() for any row, so the rows carry placeholders
    // and leave the reading of the globals to the test function.
    void reportOfEachType_data()
    {
        // The values of a row are streamed in the order of these columns and must have their
        // types; a plain literal is taken as a QString.
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("file");
        // The two dates that come first among the report's values are left out here, so the first
        // entry of a row is the report's value 2.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<bool>("exportAsked");
        // Each part must occur somewhere in the printed text; an empty list checks nothing of it.
        QTest::addColumn<QStringList>("printed");

        // The last value tells the choice of accounts: 3 for every account here, 1 for the
        // personal ones and 2 for one company in the next two rows.
        QTest::newRow("detail, every account")
            << "Summary Report - Accounts Receivable"
            << "" << QStringList{} << "AccountsReceivableDetail.rpt" << QVariantList{"", "{address}", 3} << true
            << false << QStringList{"ACCOUNTS RECEIVABLE DETAIL", "SAGIP HEALTH SYSTEMS INC.", "GRAND TOTAL"};
        // Ticking chkPF changes the layout to the one with fees, while the choice of personal
        // accounts sends the word PERSONAL where a company's code would stand.
        QTest::newRow("detail with fees, the personal accounts at ZIQ")
            << "Summary Report - Accounts Receivable"
            << "ZIQ" << QStringList{"tick:chkPF", "choose:optPersonal"} << "AccountsReceivableDetail_WithPF.rpt"
            << QVariantList{"PERSONAL", "{address}", 1} << true << true << QStringList{"PERSONAL"};
        QTest::newRow("detail, one company")
            << "Summary Report - Accounts Receivable"
            << "" << QStringList{"choose:optCompany", "choose:optOption(1)", "type:txtAccount(0)=1003"}
            << "AccountsReceivableDetail.rpt" << QVariantList{"1003", "{address}", 2} << true << false
            << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // With the fees ticked the last value is 0; the summarised row below leaves them unticked
        // and expects 1.
        QTest::newRow("company payments with fees")
            << "Company Payment - Detailed"
            << "" << QStringList{"tick:chkPF", "choose:optOption(1)", "type:txtAccount(0)=1003"}
            << "CompanyPaymentDetailed.rpt" << QVariantList{"1003", 0} << true << false
            << QStringList{"COMPANY PAYMENT - DETAILED", "SAGIP HEALTH SYSTEMS INC."};
        QTest::newRow("company payments summarised, no fees")
            << "Company Payment - Summarized"
            << "" << QStringList{} << "CompanyPaymentSummary.rpt" << QVariantList{"", 1} << true << false
            << QStringList{"COMPANY PAYMENT - SUMMARY"};
        // No option is chosen before the code is typed, because this report type has "All"
        // disabled, as accountPicker() checks.
        QTest::newRow("health care of one company")
            << "Health Care Report"
            << "" << QStringList{"type:txtAccount(0)=1003"} << "HealthCare.rpt" << QVariantList{"1003", "", "{limit}"}
            << false << false << QStringList{"HOSPITAL HEALTH CARE REPORT"};
        QTest::newRow("collections summarised") << "AR Collection - Summary"
                                                << "ZIQ" << QStringList{} << "rptARCollectionSummary.rpt"
                                                << QVariantList{"", "{company}"} << false << true << QStringList{};
        QTest::newRow("HMO receivables, signed")
            << "HMO Account Receivable Report"
            << "" << QStringList{"type:txtAccount(0)=1003", "type:txtCollector(0)=001"}
            << "HMODetailedAccountReceivableReport.rpt" << QVariantList{"1003", "{company}", "{address}"} << false
            << false << QStringList{"Prepared by: "};
        QTest::newRow("HMO summary") << "HMO Account Receivable Report - Summary"
                                     << "" << QStringList{"type:txtAccount(0)=1003"}
                                     << "HMOAccountReceivableSummary.rpt"
                                     << QVariantList{"1003", "", "{company}", "{address}", ""} << false << false
                                     << QStringList{};
        QTest::newRow("untransmitted out-patients")
            << "UnTransmitted Accounts - Detailed Out Patient"
            << "" << QStringList{} << "UnTransmittedAccountsDetailedOutPatient.rpt"
            << QVariantList{"", "{company}", "{address}", "", "{user}"} << true << false << QStringList{};
        // The site is empty and the export question is still expected, unlike the other rows with
        // an empty site.
        QTest::newRow("ledger of one company, asked at every site")
            << "Account's Ledger Report"
            << "" << QStringList{"type:txtAccount(0)=1003"} << "AccountLedgerReport.rpt"
            << QVariantList{"1003", "", "{company}", "{address}", "", "", "{user}", "{usercode}"} << true << true
            << QStringList{"ACCOUNT'S LEDGER - BY ADMISSION"};
        // With chkBC ticked the typed H is a class and not an account: the account's place stays
        // empty, H takes the next one, and the name of the class is sent as the report's value 6.
        QTest::newRow("ledger of a business class by transaction date")
            << "Account's Ledger Report"
            << "" << QStringList{"tick:chkBC", "type:txtAccount(0)=H", "choose:optTransDate"}
            << "AccountLedgerReport_TransDate.rpt"
            << QVariantList{"", "H",      "{company}", "{address}", "HEALTH MAINTENANCE ORGANIZATIONS",
                            "", "{user}", "{usercode}"}
            << true << true << QStringList{"SAGIP HEALTH SYSTEMS INC."};
        // Here the hospital's name and address come directly after the dates. The other rows that
        // send an account's code have it there, so a shared order of values would fail this one.
        QTest::newRow("allocated fees: the hospital before the account")
            << "PF Allocated Payments"
            << "ZIQ" << QStringList{} << "DoctorsAllocatedPayment.rpt"
            << QVariantList{"{company}", "{address}", "", "", "{user}"} << true << true
            << QStringList{"SUMMARY OF ALLOCATED PROF. FEE"};
    }
    void reportOfEachType()
    {
        QFETCH(QString, reportType);
        QFETCH(QString, site);
        QFETCH(QStringList, steps);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(bool, groupTree);
        QFETCH(bool, exportAsked);
        QFETCH(QStringList, printed);
        // Every row sets the site itself, an empty one included, so a row does not depend on the
        // one that ran before it.
        ModORVA::gClientName = site;
        QWidget* window = open(kByPeriod, reportType, openerSettings(reportType));
        QVERIFY(window);
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        const QDate ending = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpEndingDate"))->date();
        // The period is reckoned from the ending date the dialog opens with, so no calendar day is
        // fixed in the test. An ending date of 29 February gives 28 February two years earlier,
        // and the comparison further down makes the same step.
        beginning->setDate(ending.addYears(-2));
        QVERIFY(perform(window, steps));
        ScriptedDialogs dialogs;
        // The question is answered with No where the row expects it; 0 stands for a row where none
        // is to come.
        testsupport::expectExportQuestion(dialogs, exportAsked ? ui::No : 0, QString());
        const std::optional<Shown> shown = print(window, dialogs);
        // The script is checked before the result, so a dialog that did not go as planned is
        // reported first and not as a missing report.
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, reportType);
        QCOMPARE(shown->groupTree, groupTree);
        // value() gives an empty variant for a missing index, so a report sent without values
        // fails the comparison instead of stopping the program.
        QCOMPARE(shown->values.value(0).toDate(), ending.addYears(-2));
        QCOMPARE(shown->values.value(1).toDate(), ending);
        values = filled(values);
        // As many values are compared as the row lists, starting after the two dates: a row of two
        // entries covers indexes 2 and 3. Values beyond that are not compared, while too few make
        // the lists differ in length.
        QCOMPARE(shown->values.mid(2, values.size()), values);
        for (const QString& part : printed)
            QVERIFY2(shown->text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + shown->text));
        // Printing from this dialog closes it, whatever the report type.
        QVERIFY(!patientstest::PatientSession::isLoaded(kByPeriod));
    }

    // A numeric code is taken as typed and leaves no earlier company's name to print; a code not
    // found empties both boxes and keeps the focus.
    void accountPicker()
    {
        QWidget* window = open(kByPeriod, QStringLiteral("Health Care Report"));
        QVERIFY(window);
        {
            // The script lives in its own block, so it is gone before the next entry, which must
            // raise no pick list.
            ScriptedDialogs dialogs;
            // The billing component lists the companies the name begins; the clerk picks the first.
            dialogs.onModal<components::PickList>(testsupport::pickRow(0));
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("SAGIP")));
            QVERIFY(dialogs.verifyDone());
        }
        // The modal list took the activation; the window needs it back for the focus check at the
        // end to mean anything.
        QApplication::setActiveWindow(window);
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), QStringLiteral("1003"));
        QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        // The box still holds the 1003 that was picked, and must be empty before another code goes
        // in.
        box(window, QStringLiteral("txtAccount(0)"))->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("20240001")));
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), QStringLiteral("20240001"));
        // The company's name from the first entry must be gone, or the report would print it
        // beside a number it does not belong to.
        QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(), QString());
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK);
            box(window, QStringLiteral("txtAccount(0)"))->clear();
            patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("NOSUCH"));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), QString());
        QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(), QString());
        // The message box has closed by now, so the focus found here is where the dialog itself
        // left it.
        QCOMPARE(QApplication::focusWidget(), box(window, QStringLiteral("txtAccount(0)")));
        // The health-care report is of one account: "All" cannot be chosen back.
        QVERIFY(!testsupport::findControl(window, QStringLiteral("optOption(0)"))->isEnabled());
    }
};

// The class has Q_OBJECT and is defined in a source file, so the generated moc file has to be
// included after it, as the next line does.
ORVA_TEST_CLASS(TstByPeriodDialog)
#include "tst_byperiod.moc"
