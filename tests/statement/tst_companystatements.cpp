/*
 * Drives three windows (the summary of unpaid bills, the Roza format statement and the statement
 * viewing) through their own controls, and checks the calls recorded for the database, the report
 * shown and the files written. Qt Test runs init() and cleanup() around every test and every data
 * row, so each starts with its own session and freshly registered windows. A printing test fills
 * in the window, calls forget() so that calls made while filling in stay out of the comparison,
 * then calls print(). That clicks the print button and copies the global ModORVA::gReport into a
 * Shown while the modal viewer is open. The viewing test prints without a viewer and reads a PDF
 * instead.
 */
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "common/reportrunner.h"
#include "exportquestion.h"
#include "patientsfixture.h"
#include "platform/db/dates.h"
#include "platform/reportengine/dialogs.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "startup/exportfile.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "statement/windows.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using patientstest::enterAndLeave;
using patientstest::PatientSession;
using testsupport::ScopedEnv;
using testsupport::ScriptedDialogs;

namespace {

// These names serve as keys throughout: for opening a window, asking whether it is loaded,
// unregistering it and recognising the modal viewer. They must match the registered names exactly.
const QString kUnpaid = QStringLiteral("frmSummaryOfUnpaidBills");
const QString kRoza = QStringLiteral("frmStatementOfAccountsRozaFormat");
const QString kViewing = QStringLiteral("frmStatementOfAccountViewing");
const QString kViewer = QStringLiteral("frmReportViewervbModal");

// What the modal viewer showed.
struct Shown {
    // The file is the layout's name without its folder, and the text holds the printed texts one
    // to a line. Both stay empty when the viewer came up without a report.
    QString caption, file, text;
    QVariantList values;  // the report's parameter values
};

QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

// Clicks an option button on its circle, which takes the click wherever its caption ends.
bool choose(QWidget* window, const QString& name)
{
    return testsupport::click(testsupport::findControl(window, name), QPoint(6, 10));
}

}  // namespace

// The windows that print a company's statements and the statement viewing: what each sends to
// the database, what its layout prints, and the input each takes as it stands.
class TstCompanyStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // The calls of the statements' own procedures since the last forget(), as "name(values)".
    QStringList procedureCalls() const
    {
        // The filter keeps the order of the trace, so comparing the whole list also checks that
        // the account name is fetched before the bills. The match is case-sensitive: the viewing's
        // sp_ORVA_ procedure would not be caught here.
        return m_session->trace().filter(QRegularExpression(QStringLiteral("sp_Orva_(GetAccountName|RepUnpaidBills)")));
    }

    // Clicks the print button with the viewer scripted; what it showed, none when no viewer came.
    std::optional<Shown> print(QWidget* window, ScriptedDialogs& dialogs)
    {
        // The handler below fills this local by reference, so the viewer has to open during the
        // click at the end of this method. An empty result therefore means that no viewer came.
        std::optional<Shown> shown;
        dialogs.onModal(kViewer, [&](QWidget* viewer) {
            // Set before the report is looked at, so a viewer without a report still counts as
            // shown and can be told apart from no viewer at all.
            shown = Shown{viewer->windowTitle(), QString(), QString(), {}};
            if (ModORVA::gReport) {
                // The values are kept in the order of the report's parameters, because a test
                // picks one out by its position.
                for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
                    shown->values << field.CurrentValue();
                // Cuts at either kind of slash and keeps the last section, so a path ending in
                // REPORTS_DEFAULT/UnpaidBills.rpt gives UnpaidBills.rpt on any platform.
                shown->file = ModORVA::gReport->FileName().section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
                shown->text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
            }
        });
        testsupport::click(window, QStringLiteral("optOptions(0)"));
        return shown;
    }

    // The certifier found by his code: his name goes to the report, his title with it.
    static bool certify(QWidget* window)
    {
        // The name box is compared only after the code was entered and left, since leaving the
        // code box is what fills it. A false result covers both a failed entry and a wrong name.
        return enterAndLeave(window, QStringLiteral("txtCollector(0)"), QStringLiteral("SH02"))
               && box(window, QStringLiteral("txtCollector(1)"))->text() == QLatin1String("MARCIANO P. DELOS SANTOS");
    }

    QWidget* openUnpaid(const QString& patientType, const QString& reportType)
    {
        // The patient type comes back unchanged as the second value of sp_Orva_RepUnpaidBills,
        // while the report type shows up in the choice of layout and in whether negative bills are
        // listed.
        return m_session->open(
            kUnpaid, {{QStringLiteral("PatientType"), patientType}, {QStringLiteral("ReportType"), reportType}});
    }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        statement::registerWindows();
        // The expected file names and printed texts come from the layouts in this folder, so the
        // path has to be set before any test prints.
        ModORVA::gReportPath = reportfixtures::layoutsFolder().absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
        // Comes last so that a test's trace starts without the calls made while the session was
        // being set up.
        m_session->forget();
    }
    void cleanup()
    {
        m_session.reset();
        // registerWindows() runs again in every init(), so the names are taken out after each
        // test. The last two belong to windows that no test here opens.
        for (const QString& name : {kUnpaid, kRoza, kViewing, QStringLiteral("frmStatementOfAccountOptions"),
                                    QStringLiteral("frmCertification")})
            orva::unregisterWindow(name);
        // The viewing test installs a factory that writes to its own temporary folder. Taking it
        // out here rather than in the test works even when a check fails, because a failed QVERIFY
        // returns from the test at once.
        report::setPrinterFactory({});
    }

    // ---- summary of unpaid bills ----------------------------------------------------------------

    // The accounts each choice sends to both procedures, the layout of the report type and order,
    // and what the summary prints from the demo bills.
    void unpaidBillsOfTheAccountsChosen_data()
    {
        // The column "sent" is the account as both procedures should receive it, which differs
        // from "code" when every account is chosen. "shown" and "absent" are pieces of text looked
        // for in the printed report.
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<int>("scope");  // the option clicked: -1 none, 0 All, 1 Specific, 2 Business Class
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("a company's in-patients")
            << "I"
            << "C" << 1 << "1003" << false << "1003"
            << "UnpaidBills.rpt"
            << QStringList{"SAGIP HEALTH SYSTEMS INC.", "VILLANUEVA, LEONORA DIZON", "26,500.00", "FINANCE MANAGER"}
            << QStringList{"P004001", "KUNDIMAN"};
        // The code left in the box after choosing every account is not sent.
        QTest::newRow("every account, whatever the box holds")
            << "A"
            << "C" << 0 << "1003" << false << ""
            << "UnpaidBills.rpt"
            << QStringList{"KUNDIMAN ARTS FOUNDATION", "SAGIP HEALTH SYSTEMS INC.", "PERSONAL", "P004001"}
            << QStringList{};
        // A business class travels in the same place as an account code: this row expects
        // GetAccountName(H) and then RepUnpaidBills(H, A). Companies of the class are listed
        // together, with one total over them.
        QTest::newRow("a business class")
            << "A"
            << "C" << 2 << "H" << false << "H"
            << "UnpaidBills.rpt"
            << QStringList{"KALINGA MEDIPLAN CORPORATION", "SAGIP HEALTH SYSTEMS INC.", "28,440.00"}
            << QStringList{"KUNDIMAN"};
        // The layout depends on two choices at once, report type P from the opening input and the
        // second sorting option clicked in the window.
        QTest::newRow("no negative amounts, by patient's name")
            << "A"
            << "P" << 1 << "1003" << true << "1003"
            << "UnpaidBills_NoNegativeAmountsSortedByPxName.rpt"
            << QStringList{"31,670.00", "Arranged by patient's name"} << QStringList{};
        QTest::newRow("nothing chosen: the code as typed, without a look-up")
            << "O"
            << "C" << -1 << "1002" << false << "1002"
            << "UnpaidBills.rpt" << QStringList{"OBLENA, ZENAIDA FLORES", "970.00", "KALINGA MEDIPLAN CORPORATION"}
            << QStringList{"SAGIP"};
    }
    void unpaidBillsOfTheAccountsChosen()
    {
        QFETCH(QString, patientType);
        QFETCH(QString, reportType);
        QFETCH(int, scope);
        QFETCH(QString, code);
        QFETCH(bool, byName);
        QFETCH(QString, sent);
        QFETCH(QString, file);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QWidget* window = openUnpaid(patientType, reportType);
        QVERIFY(window);
        // Every account is chosen after one company was given.
        if (scope >= 0)
            QVERIFY(choose(window, QStringLiteral("optOption(%1)").arg(scope == 0 ? 1 : scope)));
        // The code must go in while a single account is selected, because the box is disabled once
        // every account is chosen. That is why scope 0 clicks option 1 first and option 0 only
        // further down.
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), code));
        QCOMPARE(box(window, "txtAccount(0)")->text(), code);
        QVERIFY(certify(window));
        if (scope == 0) {
            QVERIFY(choose(window, QStringLiteral("optOption(0)")));
            QVERIFY(!box(window, "txtAccount(0)")->isEnabled());
            // The old code must still be in the disabled box. Otherwise the empty account expected
            // in the calls would prove nothing about the box being ignored: the row enters 1003
            // and expects RepUnpaidBills(, A).
            QCOMPARE(box(window, "txtAccount(0)")->text(), code);
        }
        if (byName)
            QVERIFY(choose(window, QStringLiteral("optSorting(1)")));
        box(window, "txtRate")->setText(QStringLiteral("2"));
        // Leaving the account and certifier boxes may have added calls of its own; from here on
        // only those of the print are recorded.
        m_session->forget();
        ScriptedDialogs dialogs;
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        QCOMPARE(printed->caption, QStringLiteral("Summary of Unpaid Bills"));
        QCOMPARE(printed->file, file);
        // The whole list is compared, so a missing call, a repeated one or a changed order fails,
        // not just a wrong value.
        QCOMPARE(procedureCalls(), (QStringList{"Billing..sp_Orva_GetAccountName(" + sent + ")",
                                                "Billing..sp_Orva_RepUnpaidBills(" + sent + ", " + patientType + ")"}));
        for (const QString& part : shown)
            QVERIFY2(printed->text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + printed->text));
        for (const QString& part : absent)
            QVERIFY2(!printed->text.contains(part), qPrintable(part));
        // The window stays for another print.
        QVERIFY(PatientSession::isLoaded(kUnpaid));
    }

    // An overpaid bill shows below zero in the complete summary and not at all without negative
    // amounts.
    void overpaidBills_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("listed");
        QTest::newRow("complete") << "C" << true;
        QTest::newRow("no negative amounts") << "P" << false;
    }
    void overpaidBills()
    {
        QFETCH(QString, reportType);
        QFETCH(bool, listed);
        // Adds a credit of 500 to bill 4501B before the window is opened, which takes that bill to
        // 500 below zero.
        m_session->exec(QStringLiteral(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, DrCr, Amount, TransDate) "
            "VALUES ('4501B', '00008003', 'OR-4501', 'PY', 'C', 500, '2025-04-12 09:00:00')"));
        QWidget* window = openUnpaid(QStringLiteral("A"), reportType);
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        ScriptedDialogs dialogs;
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        QCOMPARE(printed->text.contains(QLatin1String("4501B")), listed);
        // The layout prints a negative amount in parentheses, so the bill appears as (500.00) and
        // not with a minus sign.
        QCOMPARE(printed->text.contains(QLatin1String("(500.00)")), listed);
        // Without negative amounts the total is the same 31,670.00 that
        // unpaidBillsOfTheAccountsChosen() expects without this payment. In the complete summary
        // the payment counts, and the total is 26,970.00.
        QVERIFY(printed->text.contains(QLatin1String(listed ? "26,970.00" : "31,670.00")));
    }

    // What the summary takes as it stands: a rate that is no number reads as the number it
    // begins with (or 0), a company not named sends an empty code, and a summary without bills
    // still shows its (empty) report.
    void unpaidBillsTakenAsTheyStand_data()
    {
        // The rate is typed as a percentage and reaches the report as a fraction: 12.5 becomes
        // 0.125, and 5X is read as 5 and becomes 0.05.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("sentRate");
        QTest::addColumn<QString>("sent");  // the procedure call
        QTest::addColumn<bool>("bills");    // the report lists the company's bills
        QTest::newRow("letters in the rate") << "1003"
                                             << "ABC" << 0.0 << "RepUnpaidBills(1003, A)" << true;
        QTest::newRow("a number followed by letters") << "1003"
                                                      << "5X" << 0.05 << "RepUnpaidBills(1003, A)" << true;
        QTest::newRow("a blank rate") << "1003"
                                      << " " << 0.0 << "RepUnpaidBills(1003, A)" << true;
        QTest::newRow("a fraction of a percent") << "1003"
                                                 << "12.5" << 0.125 << "RepUnpaidBills(1003, A)" << true;
        // The procedure reads an empty code as every account.
        QTest::newRow("one company, none named") << ""
                                                 << "0" << 0.0 << "RepUnpaidBills(, A)" << true;
        QTest::newRow("a company without unpaid bills") << "2002"
                                                        << "0" << 0.0 << "RepUnpaidBills(2002, A)" << false;
    }
    void unpaidBillsTakenAsTheyStand()
    {
        QFETCH(QString, code);
        QFETCH(QString, rate);
        QFETCH(double, sentRate);
        QFETCH(QString, sent);
        QFETCH(bool, bills);
        QWidget* window = openUnpaid(QStringLiteral("A"), QStringLiteral("C"));
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), code));
        // Set directly instead of typed, so the text arrives whole, letters included, whatever the
        // box does with single keys.
        box(window, "txtRate")->setText(rate);
        m_session->forget();
        ScriptedDialogs dialogs;
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        QCOMPARE(printed->caption, QStringLiteral("Summary of Unpaid Bills"));
        // The rate is the report's sixth parameter. value() gives an empty variant past the end of
        // the list, which reads as 0, so it is the 0.05 and 0.125 rows that pin the position.
        // Comparing doubles allows a tiny relative difference, except that an expected 0 matches
        // only an exact 0.
        QCOMPARE(printed->values.value(5).toDouble(), sentRate);
        // The expected text is only part of the recorded call, which also carries the Billing..
        // prefix, so it is searched for and must occur exactly once.
        QVERIFY2(procedureCalls().filter(sent).size() == 1, qPrintable(procedureCalls().join('\n')));
        // With no company named, the patient is still listed because the empty code brings in
        // every account; for 2002 the report opens without her.
        QCOMPARE(printed->text.contains(QLatin1String("VILLANUEVA, LEONORA DIZON")), bills);
    }

    // A company or business class that is not there empties both boxes, says so and keeps the
    // focus; a certifier not found empties his boxes without a word.
    void unknownCodes_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("a company") << 1 << "O'BRIEN CO"
                                   << "Account Code does not exist...";
        QTest::newRow("a business class") << 2 << "ZZ"
                                          << "Business Code does not exist...";
    }
    void unknownCodes()
    {
        QFETCH(int, scope);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QWidget* window = openUnpaid(QStringLiteral("A"), QStringLiteral("C"));
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optOption(%1)").arg(scope)));
        QLineEdit* account = box(window, "txtAccount(0)");
        {
            // The inner block ends this script before the second half of the test, which expects
            // no message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
            // Pasted, since typing refuses the apostrophe.
            QVERIFY(testsupport::focusOn(account));
            account->setText(code);
            // Leaving the box starts the look-up, so the expected message has to be scripted
            // before this key is pressed.
            testsupport::pressKey(Qt::Key_Tab);
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(account->text(), QString());
        QCOMPARE(box(window, "txtAccount(1)")->text(), QString());
        // Tab has moved on by now, so finding the focus here shows that the window took it back.
        QCOMPARE(testsupport::focusedControl(), account);

        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QVERIFY(certify(window));
        // certify() has just filled both boxes. Finding the name empty afterwards shows that the
        // failed look-up cleared it, not that it was never filled.
        box(window, "txtCollector(0)")->clear();
        enterAndLeave(window, QStringLiteral("txtCollector(0)"), QStringLiteral("ZZ"));
        QCOMPARE(box(window, "txtCollector(0)")->text(), QString());
        QCOMPARE(box(window, "txtCollector(1)")->text(), QString());
    }

    // At ZIQ the summary may be exported to a spreadsheet in the documents folder before it is
    // shown; at NUVRA the second option reads "Company"; elsewhere nothing is asked.
    void siteRules_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("answer");  // to the export question; 0: none asked
        QTest::addColumn<QString>("secondOption");
        QTest::newRow("ZIQ, exported") << "ZIQ" << int(ui::Yes) << "Specific";
        QTest::newRow("ZIQ, not exported") << "ZIQ" << int(ui::No) << "Specific";
        QTest::newRow("NUVRA") << "NUVRA" << 0 << "Company";
    }
    void siteRules()
    {
        QFETCH(QString, site);
        QFETCH(int, answer);
        QFETCH(QString, secondOption);
        // Declared before the two environment settings, so it is destroyed after them and the
        // folder outlives the variables that point into it.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
        // On Linux a user-dirs.dirs file in the configuration folder can place the documents
        // folder elsewhere, so redirecting HOME alone might not be enough.
        const ScopedEnv configEnv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        const QString folder = ModORVA::ExportFolder();
        // Stops the test before anything is created or exported outside the temporary home.
        QVERIFY(folder.startsWith(home.path()));
        QVERIFY(QDir().mkpath(folder));
        // Has to be set before the window is opened, since the option's caption is checked
        // straight afterwards.
        ModORVA::gClientName = site;
        QWidget* window = openUnpaid(QStringLiteral("A"), QStringLiteral("C"));
        QVERIFY(window);
        QCOMPARE(testsupport::findControl<QRadioButton>(window, QStringLiteral("optOption(1)"))->text(), secondOption);
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        ScriptedDialogs dialogs;
        // Scripted ahead of the viewer, which print() adds, matching the order in which the two
        // appear.
        testsupport::expectExportQuestion(dialogs, answer, folder + QStringLiteral("/UnpaidBills."));
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        if (answer == ui::Yes) {
            QCOMPARE(files.size(), 1);
            // The name has a four-digit group and five two-digit groups between the dots, as in
            // UnpaidBills.dddd.dd.dd.dd.dd.dd.xlsx. The digits vary from run to run, so only their
            // shape is checked.
            QVERIFY2(QRegularExpression(QStringLiteral("^UnpaidBills\\.\\d{4}(\\.\\d\\d){5}\\.xlsx$"))
                         .match(files.first())
                         .hasMatch(),
                     qPrintable(files.first()));
            // An .xlsx file is a zip archive, and its workbook entry shows that a real spreadsheet
            // was written, not just a file with that ending.
            QVERIFY(reportfixtures::zipEntries(QDir(folder).filePath(files.first())).contains("xl/workbook.xml"));
        } else {
            QCOMPARE(files, QStringList());
        }
    }

    // ---- the client company's statement ---------------------------------------------------------

    void rozaFormatPrintsTheCompanysPeriod()
    {
        QWidget* window = m_session->open(kRoza);
        QVERIFY(window);
        // Lets events left over from opening the window run first, because the enabled box and the
        // focus are checked next.
        QCoreApplication::processEvents();
        // "All" cannot be chosen; the focus on "Specific" opens the code box.
        QVERIFY(!testsupport::findControl(window, QStringLiteral("optOption(0)"))->isEnabled());
        QVERIFY(box(window, "txtAccount(0)")->isEnabled());
        QCOMPARE(testsupport::focusedControl(), box(window, "txtAccount(0)"));
        // Today is the session's own current date, not the computer's clock, so the result does
        // not depend on the day the test runs.
        const QDate today = db::readDate(ModORVA::gCurDate);
        for (const char* name : {"dtpBeginningDate", "dtpEndingDate"}) {
            auto* date = testsupport::findControl<QDateEdit>(window, QString::fromLatin1(name));
            QCOMPARE(date->date(), today);
            QCOMPARE(date->maximumDate(), today);
        }
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QVERIFY(certify(window));
        // A date edit holds dates set from code within its range, and its maximum is the session's
        // current date. The period arrives unchanged only while that date is not before the ending
        // date set here.
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"))->setDate(QDate(2026, 11, 1));
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpEndingDate"))->setDate(QDate(2026, 11, 30));
        m_session->forget();
        ScriptedDialogs dialogs;
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        QCOMPARE(printed->caption, QStringLiteral("Statement of Account(Roza Format)"));
        QCOMPARE(printed->file, QStringLiteral("StatementOfAccountRozaFormat.rpt"));
        for (const char* part : {"SAGIP HEALTH SYSTEMS INC.", "VILLANUEVA, LEONORA DIZON", "19,900.00",
                                 "MARCIANO P. DELOS SANTOS", "FINANCE MANAGER", "November 1, 2026"})
            QVERIFY2(printed->text.contains(QLatin1String(part)), part);
        QVERIFY(!printed->text.contains(QLatin1String("PADILLA")));
        // Compared as a whole list, so any further call recorded among the writes fails the test.
        // The printed period itself is checked through the report's text.
        QCOMPARE(m_session->writes(), QStringList{"Billing..sp_Orva_GetAccountName(1003)"});
        QVERIFY(PatientSession::isLoaded(kRoza));
    }

    // The client company's statement takes its values as they stand: no company, the dates in
    // either order, a period or a company without bills all show the report.
    void rozaFormatTakenAsItStands_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("beginning");
        QTest::addColumn<QDate>("ending");
        // Unlike in the summary of unpaid bills, an empty code does not bring in every account
        // here: the patient whom company 1003 shows for this same period must be missing.
        QTest::newRow("no company") << "" << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        // The same company and days as in rozaFormatPrintsTheCompanysPeriod(), only swapped. The
        // patient found there is missing here, so the window does not put the dates in order
        // itself.
        QTest::newRow("the beginning after the ending") << "1003" << QDate(2026, 11, 30) << QDate(2026, 11, 1);
        QTest::newRow("nobody discharged in the period") << "1003" << QDate(2025, 1, 1) << QDate(2025, 1, 31);
        // The period is wide on purpose and takes in the November that has bills for 1003, so the
        // missing patient is due to the company and not to the dates.
        QTest::newRow("a company without bills") << "2002" << QDate(2024, 1, 1) << QDate(2026, 11, 30);
    }
    void rozaFormatTakenAsItStands()
    {
        QFETCH(QString, code);
        QFETCH(QDate, beginning);
        QFETCH(QDate, ending);
        QWidget* window = m_session->open(kRoza);
        QVERIFY(window);
        QCoreApplication::processEvents();
        // No certifier is given in this test, so it also covers printing with his boxes left
        // empty.
        QVERIFY(enterAndLeave(window, QStringLiteral("txtAccount(0)"), code));
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"))->setDate(beginning);
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpEndingDate"))->setDate(ending);
        m_session->forget();
        ScriptedDialogs dialogs;
        const std::optional<Shown> printed = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(printed);
        QCOMPARE(printed->caption, QStringLiteral("Statement of Account(Roza Format)"));
        QVERIFY(!printed->text.contains(QLatin1String("VILLANUEVA, LEONORA DIZON")));
        // The name is asked for even when the code is empty, which is then recorded as
        // GetAccountName().
        QCOMPARE(m_session->writes(), QStringList{QStringLiteral("Billing..sp_Orva_GetAccountName(%1)").arg(code)});
    }

    // ---- statement viewing ------------------------------------------------------------------------

    void viewingListsAndPrintsTheLines()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        // The path is captured by value because the factory stays installed until cleanup(), after
        // this function's locals are gone. Printing to PDF needs no real printer and leaves a file
        // whose pages can be counted.
        report::setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        QWidget* window = m_session->open(
            kViewing, {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100037"), {}, {})),
                       {QStringLiteral("SortType"), QStringLiteral("R")}});
        QVERIFY(window);
        auto* grid = testsupport::findControl<QTableView>(window, QStringLiteral("grdLookUp"));
        QCOMPARE(grid->model()->rowCount(), 9);
        // The count is written with a leading space, which the comparison includes.
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblTotal"))->text(), QStringLiteral(" 9"));
        // The fields begin after the grid's fixed column, in the order asked for.
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("RefNum"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("C1470AR"));
        // Nine rows run from C1470AR to C1478AR, so checking the first and last reference catches
        // a reversed list as well as a missing end.
        QCOMPARE(grid->model()->index(8, 2).data().toString(), QStringLiteral("C1478AR"));
        // Whole-number division: 3520 / 15 is 234, with the remainder dropped.
        QCOMPARE(grid->columnWidth(6), 3520 / 15);
        m_session->forget();
        {
            ScriptedDialogs dialogs;  // no viewer, no printer question
            QVERIFY(testsupport::click(window, QStringLiteral("cmdPrint")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(reportfixtures::pdfPageCount(pdf), 1);
        // The print reads the lines the grid shows, in the same order.
        QCOMPARE(m_session->writes(), QStringList{"Billing..sp_ORVA_RepStatementOfAccountViewing(100037, R)"});
        QVERIFY(PatientSession::isLoaded(kViewing));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdCancel")));
        QVERIFY(!PatientSession::isLoaded(kViewing));

        // An admission without lines: an empty grid, no count.
        window = m_session->open(kViewing,
                                 {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("999999"), {}, {})),
                                  {QStringLiteral("SortType"), QString()}});
        QVERIFY(window);
        QCOMPARE(testsupport::findControl<QTableView>(window, QStringLiteral("grdLookUp"))->model()->rowCount(), 0);
        // With no rows the label is left blank instead of showing a zero.
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblTotal"))->text(), QString());
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so its meta-object code has to come in through
// the .moc include that ends the file.
ORVA_TEST_CLASS(TstCompanyStatements)

#include "tst_companystatements.moc"
