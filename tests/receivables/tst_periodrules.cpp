/*
 * Holds the report periods to their rules, first in the bare functions that judge and preset a
 * period, then in the dialogs that ask for one, and checks the names of exported files. The first
 * class passes in each date, today's included, so its rows need neither a window nor the clock.
 * The other two classes work on real dialogs, in a session that their base class makes afresh
 * before each test row. There the order matters: open the window, fill it, queue the expected
 * dialogs, click, then check. Test and dialogs share the ModORVA globals.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "receivables/periodreports.h"
#include "scopedenv.h"
#include "startup/exportfile.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

// Text that does not parse gives an invalid QDate, not an error. In the preset rows an invalid
// begin means that nothing is preset, so a mistyped date there would change what the row expects.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// The kinds of report period of the collections: what each presets on a day, brought within the
// pickers' last day, and which periods each refuses, at their edges.
class TstCollectionPeriods : public QObject {
    Q_OBJECT

private slots:
    // An empty fault means that the period is accepted. A refused period breaks just the one rule
    // it is meant for and keeps the others, so the message shows which check answered.
    void refused_data()
    {
        // The columns are added in the order in which the rows stream their values, and the types
        // must match. A plain literal such as "5" reaches Qt Test as a QString, hence the text
        // columns.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("fault");
        const QString order = QStringLiteral("Start Date should not be greater than End date.");
        const QString sameMonth = QStringLiteral("Start Date and End Date should be of the same month.");
        const QString lastDay = QStringLiteral("End Date should be last day of the month.");
        // Code 5 accepts any ordered period, as the last row shows, so only the order of the dates
        // can cause this refusal.
        QTest::newRow("any kind, the start after the end")
            << "5" << day("2024-03-02") << day("2024-03-01") << day("2024-05-01") << order;
        // The limit counts the days between the dates, not the days covered: 1 to 7 March covers
        // seven days but is six apart, and passes. With 8 March the difference is seven, which is
        // already refused.
        QTest::newRow("weekly, six days apart")
            << "3" << day("2024-03-01") << day("2024-03-07") << day("2024-05-01") << "";
        QTest::newRow("weekly, seven days apart") << "3" << day("2024-03-01") << day("2024-03-08") << day("2024-05-01")
                                                  << "Date difference should not be greater than 7 days.";
        QTest::newRow("daily, one day") << "4" << day("2024-03-01") << day("2024-03-01") << day("2024-05-01") << "";
        QTest::newRow("daily, two days") << "4" << day("2024-03-01") << day("2024-03-02") << day("2024-05-01")
                                         << "Start Date and End Date should be of the same day.";
        QTest::newRow("monthly, a whole month")
            << "2" << day("2024-03-01") << day("2024-03-31") << day("2024-05-01") << "";
        // Both dates have month number 3, the start is a first day and the end a last day. Only a
        // comparison that includes the year tells 2023 from 2024 and refuses the period.
        QTest::newRow("monthly, March to March of the next year")
            << "2" << day("2023-03-01") << day("2024-03-31") << day("2024-05-01") << sameMonth;
        QTest::newRow("monthly, two months")
            << "2" << day("2024-03-01") << day("2024-04-30") << day("2024-05-01") << sameMonth;
        QTest::newRow("monthly, not from the first")
            << "2" << day("2024-03-02") << day("2024-03-31") << day("2024-05-01")
            << "Start Date should be the first day of the month.";
        // Today is 20 May 2024, so the period lies in the current month and may end on any day,
        // here the 9th. The next row keeps day and month but moves to 2023, where the last-day
        // rule holds again; matching the month number alone would let it pass.
        QTest::newRow("monthly, the current month to any day")
            << "2" << day("2024-05-01") << day("2024-05-09") << day("2024-05-20") << "";
        QTest::newRow("monthly, the current month's number a year before")
            << "2" << day("2023-05-01") << day("2023-05-09") << day("2024-05-20") << lastDay;
        QTest::newRow("monthly, February of a leap year")
            << "2" << day("2024-02-01") << day("2024-02-29") << day("2024-05-01") << "";
        // 28 February would close the month in an ordinary year. In 2024 the last day is the 29th,
        // so the end must be worked out with the year.
        QTest::newRow("monthly, short of a leap February")
            << "2" << day("2024-02-01") << day("2024-02-28") << day("2024-05-01") << lastDay;
        QTest::newRow("yearly, a whole past year")
            << "1" << day("2023-01-01") << day("2023-12-31") << day("2024-05-01") << "";
        // The year that contains today may stop at any day, here 10 March. The past year in the
        // next row has to run to 31 December, so its end on 30 June is refused.
        QTest::newRow("yearly, the current year to any day")
            << "1" << day("2024-01-01") << day("2024-03-10") << day("2024-05-01") << "";
        QTest::newRow("yearly, a past year cut short")
            << "1" << day("2023-01-01") << day("2023-06-30") << day("2024-05-01")
            << "End Date should be the last date of the year (Ex. 12/31/2003).";
        QTest::newRow("yearly, not from January 1")
            << "1" << day("2024-01-02") << day("2024-03-10") << day("2024-05-01")
            << "Start Date should be the beginning of the year (Ex. 01/01/2003).";
        // The start is a 1 January and the end a 31 December, so both edge rules are met and only
        // the change of year is left to refuse.
        QTest::newRow("yearly, over two years") << "1" << day("2023-01-01") << day("2024-12-31") << day("2024-05-01")
                                                << "Start Date and End Date should be of the same year.";
        QTest::newRow("any period in order")
            << "5" << day("2019-07-15") << day("2024-03-01") << day("2024-05-01") << "";
    }
    void refused()
    {
        QFETCH(QString, code);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, today);
        QFETCH(QString, fault);
        // QString compares a null string equal to an empty one, so an accepted period passes with
        // either as the result.
        QCOMPARE(receivables::periodFault(code, start, end, today), fault);
    }

    // The program date is the latest day a preset may reach, while today decides which month or
    // year is meant. Rows where the two differ show the preset being cut back.
    void presets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("programDate");
        QTest::addColumn<QDate>("begin");  // invalid: nothing preset
        QTest::addColumn<QDate>("end");
        QTest::newRow("monthly, the program in the same month")
            << "2" << day("2024-03-15") << day("2024-03-15") << day("2024-03-01") << day("2024-03-15");
        // Today picks March, and the program date of 2 April lies beyond it, so the month is
        // preset whole, to the 31st.
        QTest::newRow("monthly, the program a month later")
            << "2" << day("2024-03-15") << day("2024-04-02") << day("2024-03-01") << day("2024-03-31");
        QTest::newRow("monthly, a leap February")
            << "2" << day("2024-02-10") << day("2024-03-01") << day("2024-02-01") << day("2024-02-29");
        // March would run from the 1st to the 31st, but both days lie after the program date of 20
        // February. Each is brought back to it, so the begin moves as well as the end and the
        // period shrinks to one day.
        QTest::newRow("monthly, the program behind the workstation")
            << "2" << day("2024-03-15") << day("2024-02-20") << day("2024-02-20") << day("2024-02-20");
        QTest::newRow("yearly, the same month")
            << "1" << day("2024-03-15") << day("2024-03-15") << day("2024-01-01") << day("2024-03-15");
        // The full year would end on 31 December 2024; the program date cuts that to 2 April. The
        // begin, 1 January, is already early enough and stays.
        QTest::newRow("yearly, another month: the year's end brought back")
            << "1" << day("2024-03-15") << day("2024-04-02") << day("2024-01-01") << day("2024-04-02");
        QTest::newRow("any period as yearly")
            << "5" << day("2024-12-31") << day("2024-12-31") << day("2024-01-01") << day("2024-12-31");
        // The begin is six days before the end, the widest span that the weekly check accepts.
        // Counting back from 3 March crosses the leap day: 29 February is three days back and the
        // 26th is six.
        QTest::newRow("weekly") << "3" << day("2024-03-03") << day("2024-03-03") << day("2024-02-26")
                                << day("2024-03-03");
        QTest::newRow("daily") << "4" << day("2024-03-03") << day("2024-03-03") << day("2024-03-03")
                               << day("2024-03-03");
        QTest::newRow("no kind") << "" << day("2024-03-03") << day("2024-03-03") << QDate() << QDate();
    }
    void presets()
    {
        QFETCH(QString, code);
        QFETCH(QDate, today);
        QFETCH(QDate, programDate);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        const auto period = receivables::presetPeriod(code, today, programDate);
        // An invalid begin in the row stands for an empty result. This comparison returns on a
        // mismatch, so the dates below are compared only when a period was both expected and
        // given.
        QCOMPARE(period.has_value(), begin.isValid());
        if (period) {
            QCOMPARE(period->first, begin);
            QCOMPARE(period->second, end);
        }
    }
};

// The export step names the file by the layout and the time it is written at: on a fixed clock,
// the name is known to the second, in the documents folder.
class TstPeriodReportExports : public ReceivablesTest {
    Q_OBJECT

private slots:
    // The tick column holds a step for perform(), or nothing when the dialog is exported as it
    // opens. Single-digit parts such as 14:05:09 show that the name pads each part to two digits
    // and uses the 24-hour clock.
    void exportFileName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("name");
        QTest::newRow("posted transactions, asked at every site")
            << "frmListOfPostedTransactions"
            << "List of Posted Transactions"
            << ""
            << "" << QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9)) << "PostedTransactions.2024.01.31.14.05.09.xlsx";
        QTest::newRow("currently confined collections at ZIQ, in the afternoon")
            << "frmPaymentSummary"
            << "Over All Collection Report"
            << "ZIQ"
            << "tick:chkCurrent" << QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))
            << "OverAllCollection_CurrentConfined.2024.03.15.14.05.09.xlsx";
        QTest::newRow("daily charges at ZIQ, just before midnight")
            << "frmOPDCharges"
            << "CHARGES"
            << "ZIQ"
            << "" << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "DailyOPDCharges.2024.12.31.23.59.59.xlsx";
    }
    void exportFileName()
    {
        QFETCH(QString, window);
        QFETCH(QString, reportType);
        QFETCH(QString, site);
        QFETCH(QString, tick);
        QFETCH(QDateTime, when);
        QFETCH(QString, name);
        // Declared before the two environment settings, so the folder is destroyed after them.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const testsupport::ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
        const testsupport::ScopedEnv configEnv("XDG_CONFIG_HOME",
                                               (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        // Asked for only after HOME and XDG_CONFIG_HOME point into the temporary folder. The check
        // on the next line stops the test before anything is exported if the folder still lies
        // elsewhere.
        const QString folder = ModORVA::ExportFolder();
        QVERIFY(folder.startsWith(home.path()));
        QVERIFY(QDir().mkpath(folder));
        ModORVA::FixExportTime(when);
        // Set before the window opens, so that opening, ticking and exporting all run under the
        // same site.
        ModORVA::gClientName = site;
        QWidget* w = open(window, reportType);
        QVERIFY(w);
        if (!tick.isEmpty())
            QVERIFY(perform(w, {tick}));
        ScriptedDialogs dialogs;
        const QString path = QDir(folder).filePath(name);
        // The question has to be queued before print() clicks, because the click itself brings it
        // up. The expected path carries the fixed time to the second.
        testsupport::expectExportQuestion(dialogs, ui::Yes, path);
        // The dialogs differ in the control that starts the print. The widget is looked up by its
        // object name, with an underscore, while the driver is given the form with parentheses.
        const std::optional<Shown> shown = print(w, dialogs,
                                                 w->findChild<QWidget*>(QStringLiteral("cmdOptions_0"))
                                                     ? QStringLiteral("cmdOptions(0)")
                                                     : QStringLiteral("optOptions(0)"));
        // Done before the checks, since a failing QVERIFY returns at once and would leave this
        // row's time in place for later tests.
        ModORVA::FixExportTime(QDateTime());
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // Comparing the whole folder also catches a second file or one under another name, which
        // the existence check alone would miss.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
    }
};

// A refused period keeps the dialog; the sections of a department come from the hospital's list
// each time the department is left, after a blank one; the find buttons of the scope frame leave no
// forced look-up behind them.
class TstPeriodReportPickers : public ReceivablesTest {
    Q_OBJECT

private slots:
    // A refused period says why, prints nothing and leaves the dialog with its entries.
    void refusedPeriodKeepsTheDialog()
    {
        QWidget* window = open(QStringLiteral("frmPaymentSummary"), QStringLiteral("Over All Collection Report"));
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optDate(2)")));
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        auto* ending = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpEndingDate"));
        // Choosing the option has to preset a weekly period, with the beginning six days before
        // the ending. One day more, set on the next line, gives the smallest difference that is
        // refused, whatever day the test runs on.
        QCOMPARE(beginning->date(), ending->date().addDays(-6));
        beginning->setDate(ending->date().addDays(-7));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Date difference should not be greater than 7 days."), ui::OK)
            .title(QStringLiteral("Warning!!!"))
            .icon(ui::Critical);
        // Clicked directly and not through print(), because no viewer is expected here, only the
        // warning.
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!ModORVA::gReport);
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmPaymentSummary")));
        QCOMPARE(beginning->date(), ending->date().addDays(-7));
    }

    void sectionsOfTheDepartment()
    {
        QWidget* window = open(QStringLiteral("frmListOfPostedTransactions"),
                               QStringLiteral("List of Posted Transactions"));
        QVERIFY(window);
        auto* sections = testsupport::findControl<QComboBox>(window, QStringLiteral("cboSection"));
        // Reads the combo box anew at each call, so the same helper shows the list before and
        // after the department changes.
        const auto items = [sections] {
            QStringList out;
            for (int i = 0; i < sections->count(); ++i)
                out << sections->itemText(i);
            return out;
        };
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtRevenueID"), QStringLiteral("LB")));
        QCOMPARE(items(),
                 (QStringList{"", "O - OUT-PATIENT REQUESTS", "S - PRIVATE ROOM REQUESTS", "W - WARD REQUESTS"}));
        box(window, QStringLiteral("txtRevenueID"))->clear();
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtRevenueID"), QStringLiteral("XR")));
        // Only the blank entry is left, which proves that the list is replaced on leaving the box:
        // the three sections of LB would still be here if new ones were merely added.
        QCOMPARE(items(), QStringList{""});
        // The refund-voucher summary shows its refund types instead, the first chosen.
        QWidget* refunds = open(QStringLiteral("frmListOfPostedTransactions"), QStringLiteral("Refund Voucher"));
        QVERIFY(refunds);
    }

    void findButtonsLeaveNoForcedLookUp_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("found");
        QTest::newRow("aging, a numeric company code") << "frmAging"
                                                       << "Aging - Detailed"
                                                       << "optOption(1)"
                                                       << "txtAccount(0)"
                                                       << "1003"
                                                       << "cmdFind"
                                                       << ""
                                                       << "1003";
        QTest::newRow("aging, a class") << "frmAging"
                                        << "Aging - Detailed"
                                        << "optOption(2)"
                                        << "txtClass(0)"
                                        << "E"
                                        << "cmdClass"
                                        << ""
                                        << "E";
        QTest::newRow("transactions, a company found by its code") << "frmTransactionReport"
                                                                   << ""
                                                                   << "optOption(1)"
                                                                   << "txtAccount(0)"
                                                                   << "1003"
                                                                   << "cmdFind"
                                                                   << ""
                                                                   << "1003";
    }
    void findButtonsLeaveNoForcedLookUp()
    {
        QFETCH(QString, window);
        QFETCH(QString, reportType);
        QFETCH(QString, option);
        QFETCH(QString, box);
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QString, found);
        QWidget* w = open(window, reportType);
        QVERIFY(w);
        QVERIFY(choose(w, option));
        // The fetched column named box hides the helper function of that name, so the call needs
        // its namespace. setText() does not emit editingFinished, which leaves the look-up to the
        // button clicked below.
        receivablestest::box(w, box)->setText(code);
        {
            // The script lives only for the click. With an empty message no dialog is queued.
            ScriptedDialogs dialogs;
            if (!message.isEmpty())
                dialogs.expectMessage(message, ui::OK);
            QVERIFY(testsupport::click(w, button));
            QVERIFY(dialogs.verifyDone());
        }
        // The flag is a global that outlasts the click, so it has to be down again once the button
        // has done its work. The code in the box must survive as well.
        QVERIFY(!ModORVA::gForceLookup);
        QCOMPARE(receivablestest::box(w, box)->text(), found);
    }
};

// The classes declare Q_OBJECT in a source file, so the moc output has to be included here, after
// their definitions.
ORVA_TEST_CLASS(TstCollectionPeriods)
ORVA_TEST_CLASS(TstPeriodReportExports)
ORVA_TEST_CLASS(TstPeriodReportPickers)
#include "tst_periodrules.moc"
