/*
 * Prints the statements, agings and transmittal reports of one dialog and checks the layout,
 * values and text that come out. The tests share a course: open the dialog with a report type,
 * widen the period, enter an account or a user, then print and examine the result. Where the
 * procedures called matter, the session's trace is cleared with forget() just before printing and
 * read through calls() afterwards. One test goes past fixed expectations and queries the database
 * itself, to learn which patients may and may not appear on the aging by company.
 */
#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include "platform/db/dates.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

namespace {

const QString kStatements = QStringLiteral("frmStatementOfAccounts");
// The name that belongs to account 1003; it is expected in captions, in values and in the printed
// text.
const QString kSagip = QStringLiteral("SAGIP HEALTH SYSTEMS INC.");
// Expected among the values after collector SH02 is entered: at index 4 in the statements and at
// index 7 in the aging by company.
const QString kHead = QStringLiteral("MARCIANO P. DELOS SANTOS");

}  // namespace

// The statements of the companies: for each report type, site and switch the layout, its values,
// caption and export question, and whether the dialog stays; the user filter and the account left
// in a disabled box.
class TstCompanyStatementsDialog : public ReceivablesTest {
    Q_OBJECT

    QStringList calls() const
    {
        // Narrows the trace to two procedures and keeps their order, so other database calls
        // cannot upset a comparison. The result reaches back to the last forget(), which has to
        // come after the boxes are filled if only the printing is to count.
        return m_session->trace().filter(QRegularExpression(QStringLiteral("RepAgingRecompute|GetAccountName")));
    }

private slots:
    void reportOfEachType_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("ticks");  // check boxes ticked (+) or cleared (-) before printing
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        // Only the indexes a row names are compared, so a row lists just the values that set it
        // apart.
        QTest::addColumn<QStringList>("values");  // "index=text" of the values sent
        QTest::addColumn<bool>("exportAsked");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("printed");

        QTest::newRow("in-patients, with the cut-off as it opens")
            << "I"
            << "" << QStringList{} << "OverAllStatementOfAccount_CutOff.rpt"
            << "" << QStringList{"0=1003", "4=" + kHead, "5=FINANCE MANAGER", "6=" + kSagip, "8=I"} << false << true
            << "VILLANUEVA, LEONORA DIZON";
        // The cut-off is on when the dialog opens, as the row above shows by ticking nothing; it
        // has to be cleared to reach the plain layout.
        QTest::newRow("all patients without the cut-off")
            << "A"
            << "" << QStringList{"-chkCutOff"} << "OverAllStatementOfAccount.rpt"
            << "" << QStringList{"0=1003", "8=A"} << false << true << kSagip;
        // Without the cut-off the tick for details does not change the layout's name; the next row
        // has both and gets the layout ending in _Details.
        QTest::newRow("foundation format at ZIQ, details without the cut-off")
            << "O"
            << "ZIQ" << QStringList{"-chkCutOff", "+chkMarvek", "+chkMarvekDetails"} << "MarvekFoundation.rpt"
            << "" << QStringList{"8=O"} << true << true << "FOUNDATION FORMAT";
        QTest::newRow("foundation format at ZIQ, detailed with the cut-off")
            << "I"
            << "ZIQ" << QStringList{"+chkMarvek", "+chkMarvekDetails"} << "MarvekFoundation_withCutOff_Details.rpt"
            << "" << QStringList{} << true << true << "DETAILED";
        QTest::newRow("RUQ's format: a number for the last value")
            << "I"
            << "RUQ" << QStringList{} << "StatementOfAccount.rpt"
            << "" << QStringList{"9=0"} << false << true << "STATEMENT OF ACCOUNT";
        QTest::newRow("RUQ's salary deductions") << "A"
                                                 << "RUQ" << QStringList{"+chkSDSummary"} << "StatementOfAccountII.rpt"
                                                 << "" << QStringList{} << false << true << "SALARY DEDUCTIONS";
        QTest::newRow("aging by company")
            << "C"
            << "" << QStringList{} << "Aging.rpt"
            << "Aging by Company " + kSagip << QStringList{"3=" + kSagip, "7=" + kHead} << false << true
            << "VILLANUEVA, LEONORA DIZON";
        // This type and the next share the layout and the caption. The value at index 3 tells them
        // apart: 1 here and 3 with the out-patient invoices.
        QTest::newRow("aging with invoice numbers")
            << "D"
            << "" << QStringList{} << "Aging_Invoice.rpt"
            << "Aging by Company With Invoice Number " + kSagip << QStringList{"2=1003", "3=1", "10=EFREN S. MANALO"}
            << false << true << kSagip;
        QTest::newRow("aging with out-patient invoices at ZIQ")
            << "E"
            << "ZIQ" << QStringList{} << "Aging_Invoice.rpt"
            << "Aging by Company With Invoice Number " + kSagip << QStringList{"3=3"} << true << true << kSagip;
        // The two reports formats have a fixed caption, without the company's name that the agings
        // above add to theirs.
        QTest::newRow("aging detailed, reports format")
            << "F"
            << "" << QStringList{} << "AgingDetailedVer2.rpt"
            << "Aging Detailed (Reports Format)" << QStringList{"2=1003"} << false << true << kSagip;
        QTest::newRow("aging summarised, reports format")
            << "G"
            << "" << QStringList{} << "AgingSummaryVer2.rpt"
            << "Aging Summarized (Reports Format)" << QStringList{"2=1003"} << false << true
            << "HEALTH MAINTENANCE ORGANIZATIONS";
        // "2=" expects an empty text at index 2. That is the place of the user's code, as
        // userFilter() shows, and no user is chosen here, although an account has been entered.
        QTest::newRow("transmittal summary: the dialog goes")
            << "Endorsement"
            << "" << QStringList{} << "EndorsementSummary.rpt"
            << "Endorsement" << QStringList{"2="} << false << false << "TRANSMITTAL SUMMARY";
        QTest::newRow("transmittal details")
            << "Endorsement Detailed"
            << "" << QStringList{} << "TransmittalDetails.rpt"
            << "Endorsement Detailed" << QStringList{"2="} << false << false << "TRANSMITTAL DETAILS";
    }
    void reportOfEachType()
    {
        QFETCH(QString, reportType);
        QFETCH(QString, site);
        QFETCH(QStringList, ticks);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QStringList, values);
        QFETCH(bool, exportAsked);
        QFETCH(bool, stays);
        QFETCH(QString, printed);
        ModORVA::gClientName = site;
        QWidget* window = open(kStatements, reportType);
        QVERIFY(window);
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        // Moves the start back a year from the date the dialog offers, to take in enough of the
        // demo's discharges.
        beginning->setDate(beginning->date().addYears(-1));
        // Both boxes are entered and left, not merely filled, because the dialog looks a code up
        // when the focus leaves its box.
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtCollector(0)"), QStringLiteral("SH02")));
        // The first character is the switch and the rest the name: "-chkCutOff" clears chkCutOff
        // and "+chkMarvek" ticks chkMarvek. The list is worked in order, so the foundation format
        // is ticked before its details.
        for (const QString& tick : ticks)
            testsupport::findControl<QCheckBox>(window, tick.mid(1))->setChecked(tick.startsWith(QLatin1Char('+')));
        // Drops the calls made while opening and filling the dialog, so the count at the end
        // covers the printing alone.
        m_session->forget();
        ScriptedDialogs dialogs;
        testsupport::expectExportQuestion(dialogs, exportAsked ? ui::No : 0, QString());
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, caption);
        // No column for this: none of the types shows a group tree.
        QVERIFY(!shown->groupTree);
        for (const QString& value : values) {
            // Splits at the first equals sign only: "9=0" gives index 9 and the text 0, and a
            // value with an equals sign of its own would stay whole. Comparing as text lets one
            // column cover numbers and strings.
            const int index = value.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(shown->values.value(index).toString(), value.section(QLatin1Char('='), 1));
        }
        QVERIFY2(shown->text.contains(printed), qPrintable(printed + QStringLiteral(" not in:\n") + shown->text));
        // The statements and agings leave the dialog open for the next company, while the two
        // transmittal reports close it.
        QCOMPARE(patientstest::PatientSession::isLoaded(kStatements), stays);
        // The aging by company recomputes the company's aging first.
        QCOMPARE(calls().filter(QStringLiteral("RepAgingRecompute")).size(), reportType == QLatin1String("C") ? 1 : 0);
    }

    // The aging by company receives no account: it prints the patients of the company (or of the
    // personal account) looked up and no one discharged in the period on another account.
    void agingByCompanyPrintsItsAccountOnly_data()
    {
        QTest::addColumn<QString>("account");
        QTest::newRow("a company") << "1003";
        QTest::newRow("a personal account") << "00008041";
    }
    // The expected patients are read from the tables with the same period and account as the
    // report, so the test names no patient and follows the demo data.
    void agingByCompanyPrintsItsAccountOnly()
    {
        QFETCH(QString, account);
        QWidget* window = open(kStatements, QStringLiteral("C"));
        QVERIFY(window);
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        beginning->setDate(beginning->date().addYears(-1));
        // The ending date is copied now, while the beginning date is read from its control again
        // after printing; that works because the dialog stays open for this report type.
        const QDate ending = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpEndingDate"))->date();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), account));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        // The patients discharged in the period on the account, and those on other accounts only.
        const QString names = QStringLiteral(
            "SELECT DISTINCT M.LastName || ', ' || M.FirstName || ' ' || M.MiddleName AS Name "
            "FROM Billing.tbOrvaMaster R JOIN Patient_Data.tbMaster M ON M.HospNum = R.HospNum "
            "WHERE R.DischargeDate >= ? AND R.DischargeDate < ? AND ifnull(R.AccountNum, '') %1 ?");
        // Leaves out a patient who has any stay on the account, whatever its date. Without this a
        // patient with one stay on the account and another elsewhere would be in both lists, and
        // his rightly printed name would fail the test.
        const QString onlyElsewhere =
            QStringLiteral(" AND R.HospNum NOT IN (SELECT HospNum FROM Billing.tbOrvaMaster WHERE AccountNum = ?)");
        // The entries follow the question marks of the query. The end is the day after the ending
        // date and is itself excluded, so a discharge at 15:00 on the last day still counts.
        QVariantList period{beginning->date().toString(Qt::ISODate), ending.addDays(1).toString(Qt::ISODate),
                            account};
        // Takes the period by reference, so the parameter appended between the two calls reaches
        // the second one.
        auto patients = [&](const QString& sql) {
            QStringList found;
            for (db::Recordset rs = m_session->tool().Execute(sql, period); !rs.Eof(); rs.MoveNext())
                found << rs.Fields(0).toString();
            return found;
        };
        const QStringList own = patients(names.arg(QStringLiteral("=")));
        // The second query has a fourth question mark, in its inner SELECT, and it takes the
        // account again.
        period << account;
        // A stay without an account counts as another account here, since the query turns its null
        // into an empty text, which differs from the code.
        const QStringList others = patients(names.arg(QStringLiteral("<>")) + onlyElsewhere);
        // Both lists must have someone in them: an empty list of others would let the loop below
        // pass without checking a single name.
        QVERIFY2(!own.isEmpty(), "the demo has patients of the account in the period");
        QVERIFY2(!others.isEmpty(), "the demo has patients of other accounts in the period");
        // A patient's row prints his name alone (the heading prints the account's name too).
        const QStringList printed = shown->text.split(QLatin1Char('\n'));
        // One patient of the account on a line of his own is enough; the full list is not
        // demanded.
        QVERIFY2(std::any_of(own.begin(), own.end(), [&](const QString& name) { return printed.contains(name); }),
                 qPrintable(own.join(QStringLiteral(", ")) + QStringLiteral(" not in:\n") + shown->text));
        for (const QString& other : others)
            QVERIFY2(!shown->text.contains(other), qPrintable(other + QStringLiteral(" printed:\n") + shown->text));
        // The heading prints the period's days.
        QVERIFY(shown->text.contains(db::dateText(beginning->date()) + QStringLiteral(" - ") + db::dateText(ending)));
    }

    // Every company sends an empty code, whatever the disabled box still holds; escape leaves the
    // dialog open.
    void everyCompanySendsNoCode()
    {
        QWidget* window = open(kStatements, QStringLiteral("A"));
        QVERIFY(window);
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        beginning->setDate(beginning->date().addYears(-1));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        // Choosing "All" after the code is typed disables the box, and the typed 1003 must then no
        // longer count.
        QVERIFY(choose(window, QStringLiteral("optOption(0)")));
        QVERIFY(!box(window, QStringLiteral("txtAccount(0)"))->isEnabled());
        testsupport::pressKey(Qt::Key_Escape);
        QVERIFY(patientstest::PatientSession::isLoaded(kStatements));
        // The lookup of 1003 made while typing is dropped here, so it cannot be taken for one made
        // by the printing.
        m_session->forget();
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->values.value(0).toString(), QString());
        // Exactly one lookup, with an empty argument, and no recompute: the printing asks for the
        // name of an empty code and not of 1003.
        QCOMPARE(calls(), QStringList{QStringLiteral("Billing..sp_Orva_GetAccountName()")});
        QVERIFY2(shown->text.contains(kSagip), qPrintable(shown->text));
    }

    // A user code nobody has is refused and keeps the focus; a known one shows the user's name and
    // reaches the report; "All" sends none.
    void userFilter_data()
    {
        QTest::addColumn<QString>("code");
        // False means that "All" is chosen again after the code has been typed.
        QTest::addColumn<bool>("specific");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a user") << "1001" << true << "1001";
        // The code is still typed and its user found, but the report must receive an empty text.
        QTest::newRow("every user, a code typed before") << "1001" << false << "";
        QTest::newRow("specific without a code") << "" << true << "";
    }
    void userFilter()
    {
        QFETCH(QString, code);
        QFETCH(bool, specific);
        QFETCH(QString, sent);
        QWidget* window = open(kStatements, QStringLiteral("Endorsement"));
        QVERIFY(window);
        // The choice of a specific user comes first, before anything is entered in the code box.
        QVERIFY(choose(window, QStringLiteral("optUserOption(1)")));
        {
            // The block ends this script before the valid code is entered, which must raise no
            // message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Invalid User Code entered."), ui::OK).icon(ui::Critical);
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtUserID(0)"), QStringLiteral("ZZ9")));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(testsupport::focusedControl(), box(window, QStringLiteral("txtUserID(0)")));
        }
        // The refused code must not run together with the next one.
        box(window, QStringLiteral("txtUserID(0)"))->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtUserID(0)"), code));
        // Compares two yes-or-no answers: with 1001 typed the name box must be filled, and with no
        // code it must be empty.
        QCOMPARE(box(window, QStringLiteral("txtUserID(1)"))->text().isEmpty(), code.isEmpty());
        if (!specific)
            QVERIFY(choose(window, QStringLiteral("optUserOption(0)")));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        // The user's code goes to the report as its third value.
        QCOMPARE(shown->values.value(2).toString(), sent);
    }
};

// Registers the class with the test program; the moc file included below it holds the meta-object
// code that Q_OBJECT needs.
ORVA_TEST_CLASS(TstCompanyStatementsDialog)
#include "tst_companystatements.moc"
