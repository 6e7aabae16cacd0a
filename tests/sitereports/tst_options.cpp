/*
 * Checks the date, list and layout rules through plain function calls, handing in the current date
 * where a rule needs it, so that the outcome does not hang on the day of the run. Only the picker
 * key test builds real windows. Each _data slot fills a table for the slot it is named after; Qt
 * Test runs that slot once per row, and QFETCH must ask for a column by the name and type it was
 * added with. Enum values travel through the tables as int and are cast back on use.
 */
#include <QApplication>
#include <QDateEdit>
#include <QTest>

#include <memory>

#include "sitereports/frmAgingOptions.h"
#include "sitereports/frmMovementOptions.h"
#include "sitereports/frmUtilities.h"
#include "sitereports/sitereports.h"
#include "testregistry.h"
#include "uidriver.h"

// The default period and period checks of the site's report windows, and which layout each
// choice of the movement and aging windows prints with which values.
class TstSiteReportOptions : public QObject {
    Q_OBJECT

private slots:
    void defaultPeriodIsThePreviousMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // Going back from January changes the year too: 15 January 2026 gives 1 to 31 December
        // 2025.
        QTest::newRow("January") << QDate(2026, 1, 15) << QDate(2025, 12, 1) << QDate(2025, 12, 31);
        QTest::newRow("March of a leap year") << QDate(2028, 3, 1) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        // The day must not carry over: there is no 31 February, and the period still ends on the
        // 28th.
        QTest::newRow("March") << QDate(2026, 3, 31) << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("May") << QDate(2026, 5, 2) << QDate(2026, 4, 1) << QDate(2026, 4, 30);
    }
    void defaultPeriodIsThePreviousMonth()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QCOMPARE(sitereports::previousMonth(today), std::pair(start, end));
    }

    // An empty message stands for a period that is accepted; atStart tells which of the two dates
    // the message is about, and is compared only when there is one.
    void periodChecks_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("atStart");
        // Has to stay the same date as the one periodChecks passes to periodProblem, since the
        // rows are offsets from it.
        const QDate today(2026, 6, 10);
        // The end, 9 June, lies before the start here as well, so this row also fixes the order:
        // the start is checked against today before it is checked against the end.
        QTest::newRow("start today") << today << today.addDays(-1)
                                     << "Start date cannot be greater than or equal to today's date." << true;
        QTest::newRow("end today") << today.addDays(-3) << today
                                   << "Ending date cannot be greater than or equal to today's date." << false;
        QTest::newRow("start after end") << today.addDays(-2) << today.addDays(-3)
                                         << "Start date cannot be greater than the ending date." << true;
        // A period of one day is allowed: the dates may be equal as long as both lie before today.
        QTest::newRow("one past day") << today.addDays(-1) << today.addDays(-1) << QString() << true;
    }
    void periodChecks()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, message);
        QFETCH(bool, atStart);
        const auto problem = sitereports::periodProblem(start, end, QDate(2026, 6, 10));
        QCOMPARE(problem ? problem->message : QString(), message);
        if (problem)
            QCOMPARE(problem->atStart, atStart);
    }

    // r the current row, R the rows with the header row.
    void listPaging_data()
    {
        using M = sitereports::ListMove;
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("reached");
        // The count takes in the header, so with 10 rows the last one is 9 and Down stays there.
        QTest::newRow("down") << int(M::Down) << 3 << 10 << 4;
        QTest::newRow("down at the last row") << int(M::Down) << 9 << 10 << 9;
        QTest::newRow("up") << int(M::Up) << 3 << 10 << 2;
        QTest::newRow("up from row 2") << int(M::Up) << 2 << 10 << 1;
        // A page is 22 rows: 30 - 22 = 8. From row 24 that would give 2, but the move goes on to
        // row 1, the first below the header.
        QTest::newRow("page up far") << int(M::PageUp) << 30 << 100 << 8;
        QTest::newRow("page up near the top") << int(M::PageUp) << 24 << 100 << 1;
        // Going down, 10 + 22 = 32. From 77 the step lands on 99, the last of 100 rows, and from
        // 76 on 98, one short of it.
        QTest::newRow("page down far") << int(M::PageDown) << 10 << 100 << 32;
        QTest::newRow("page down to the last row") << int(M::PageDown) << 77 << 100 << 99;
        QTest::newRow("page down exactly fits") << int(M::PageDown) << 76 << 100 << 98;
    }
    void listPaging()
    {
        QFETCH(int, move);
        QFETCH(int, row);
        QFETCH(int, rows);
        QFETCH(int, reached);
        QCOMPARE(sitereports::movedRow(sitereports::ListMove(move), row, rows), reached);
    }

    // Enter and Down from the start date to the end date, Enter, Down and Up back; only digits
    // and the slash are typed into a picker.
    void periodPickerKeys_data()
    {
        QTest::addColumn<bool>("aging");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toEnd");
        for (const bool aging : {false, true}) {
            const char* w = aging ? "aging" : "movement";
            QTest::addRow("%s: Enter in the start", w) << aging << true << int(Qt::Key_Return) << true;
            QTest::addRow("%s: Down in the start", w) << aging << true << int(Qt::Key_Down) << true;
            QTest::addRow("%s: Enter in the end", w) << aging << false << int(Qt::Key_Return) << false;
            QTest::addRow("%s: Down in the end", w) << aging << false << int(Qt::Key_Down) << false;
            QTest::addRow("%s: Up in the end", w) << aging << false << int(Qt::Key_Up) << false;
        }
    }
    void periodPickerKeys()
    {
        QFETCH(bool, aging);
        QFETCH(bool, fromStart);
        QFETCH(int, key);
        QFETCH(bool, toEnd);
        // Owns whichever window the row asks for and frees it on every way out, a failed QVERIFY
        // included, which returns at once.
        std::unique_ptr<QWidget> window;
        QDateEdit* start = nullptr;
        QDateEdit* end = nullptr;
        if (aging) {
            auto w = std::make_unique<frmAgingOptions>();
            // The window is made directly, so the test has to call Form_Load itself before showing
            // it.
            w->Form_Load();
            start = w->DTPicker1;
            end = w->DTPicker2;
            window = std::move(w);
        } else {
            auto w = std::make_unique<frmMovementOptions>();
            w->Form_Load();
            start = w->DTPicker1;
            end = w->DTPicker2;
            window = std::move(w);
        }
        QVERIFY(testsupport::showActive(window.get()));
        QDateEdit* from = fromStart ? start : end;
        QVERIFY(testsupport::focusOn(from));
        // Kept for two comparisons: after the typed letters, and after the key, since a QDateEdit
        // by default steps its date on Up and Down.
        const QDate before = from->date();
        QTest::keyClicks(from, QStringLiteral("a x"));
        QCOMPARE(from->date(), before);
        QVERIFY(testsupport::pressKey(Qt::Key(key)));
        // Focus may sit on the picker or on a child such as its line edit, so both count. The next
        // check, with the sense turned round, makes sure the other picker does not have it.
        QCOMPARE(QApplication::focusWidget() == end || QApplication::focusWidget()->parentWidget() == end, toEnd);
        QCOMPARE(QApplication::focusWidget() == start || QApplication::focusWidget()->parentWidget() == start, !toEnd);
        QCOMPARE(from->date(), before);  // the key moved the focus, not the date
    }

    void movementLayouts_data()
    {
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<bool>("withPF");
        QTest::addColumn<bool>("debit");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typeCode");
        // The number of report parameters: 13 for a summary, 9 for the detailed form.
        QTest::addColumn<int>("values");
        QTest::newRow("summary, credit only, PF")
            << false << true << false << true << "receivablemovementsummarycredit.rpt"
            << "3" << 13;
        // With the same debit and credit as the row above, turning PF off changes both the layout
        // and the type, from 3 to 6.
        QTest::newRow("summary, credit only")
            << false << false << false << true << "receivablemovementsummaryallwithoutpf.rpt"
            << "6" << 13;
        QTest::newRow("summary, both, PF") << false << true << true << true << "receivablemovementsummaryall.rpt"
                                           << "2" << 13;
        // PF is switched on here, yet the plain detailed layout with type 1 is still expected.
        QTest::newRow("detailed reads no PF") << true << false << true << false << "receivablemovementdetailedall.rpt"
                                              << "1" << 9;
    }
    void movementLayouts()
    {
        QFETCH(bool, detailed);
        QFETCH(bool, withPF);
        QFETCH(bool, debit);
        QFETCH(bool, credit);
        QFETCH(QString, file);
        QFETCH(QString, typeCode);
        QFETCH(int, values);
        sitereports::MovementValues v;
        v.detailed = detailed;
        v.withPF = withPF;
        v.debit = debit;
        v.credit = credit;
        v.accountCode = QStringLiteral("A001");
        v.start = QDate(2026, 1, 1);
        v.end = QDate(2026, 1, 31);
        // A 31st, so that the next-month date checked below has to fall back to the end of
        // February.
        v.today = QDate(2026, 1, 31);
        const auto r = sitereports::movementTable().request(QString(), QStringLiteral("JYX"), v);
        QVERIFY(r);
        QCOMPARE(r->file, file);
        QCOMPARE(r->params.size(), values);
        // The account, the start and end dates in their order, the type, and the period heading.
        QCOMPARE(r->params.mid(0, 5), (QVariantList{QStringLiteral("A001"), QStringLiteral("01/01/2026"),
                                                    QStringLiteral("01/31/2026"), typeCode,
                                                    QStringLiteral("From: 01/01/2026 - 01/31/2026")}));
        if (!detailed)  // the same day of the next month, the last of February for the 31st
            QCOMPARE(r->params.at(8).toString(), QStringLiteral("February 28, 2026"));
        QCOMPARE(r->caption, QStringLiteral("Schedule of Collection"));
    }

    void agingLayouts_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("withPF");
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typeCode");
        // Not part of the Row table: true for Classification alone, whatever the other switches.
        QTest::addColumn<bool>("groupTree");
        using A = sitereports::AgingAccount;
        // Every switch setting: its layout and the type code the layout reads its fees and columns by.
        struct Row {
            bool summary;
            bool withPF;
            A account;
            const char* file;
            const char* typeCode;
        };
        // Two summary settings, two PF settings and three accounts make 12 rows. Turning PF on
        // adds 6 to the type code: 4 to 10 for the company summary, 1 to 7 for the company detail.
        // Classification keeps 6 and 12 in both forms, so there the type code does not tell
        // summary from detail, and only the file does.
        for (const Row& row : {Row{true, true, A::Company, "agingcompanysummaryWithPF_JYX.rpt", "10"},
                               Row{true, true, A::Classification, "agingspecificationsummaryWithPF_JYX.rpt", "12"},
                               Row{true, true, A::Personal, "agingpersonalsummaryWithPF_JYX.rpt", "11"},
                               Row{true, false, A::Company, "agingcompanysummary_JYX.rpt", "4"},
                               Row{true, false, A::Classification, "agingspecificationsummary_JYX.rpt", "6"},
                               Row{true, false, A::Personal, "agingpersonalsummary_JYX.rpt", "5"},
                               Row{false, true, A::Company, "agingcompanyWithPF_JYX.rpt", "7"},
                               Row{false, true, A::Classification, "agingspecificationWithPF_JYX.rpt", "12"},
                               Row{false, true, A::Personal, "agingpersonalWithPF_JYX.rpt", "8"},
                               Row{false, false, A::Company, "agingcompany_JYX.rpt", "1"},
                               Row{false, false, A::Classification, "agingspecification_JYX.rpt", "6"},
                               Row{false, false, A::Personal, "agingpersonal_JYX.rpt", "2"}})
            QTest::newRow(row.file) << row.summary << row.withPF << int(row.account) << row.file << row.typeCode
                                    << (row.account == A::Classification);
    }
    void agingLayouts()
    {
        QFETCH(bool, summary);
        QFETCH(bool, withPF);
        QFETCH(int, account);
        QFETCH(QString, file);
        QFETCH(QString, typeCode);
        QFETCH(bool, groupTree);
        sitereports::AgingValues v;
        v.summary = summary;
        v.withPF = withPF;
        v.account = sitereports::AgingAccount(account);
        v.code = QStringLiteral("B1");
        v.start = QDate(2026, 1, 1);
        v.end = QDate(2026, 1, 31);
        const auto r = sitereports::agingTable().request(QString(), QStringLiteral("JYX"), v);
        QVERIFY(r);
        QCOMPARE(r->file, file);
        QCOMPARE(r->groupTree, groupTree);
        // The values carry code B1 in each row, but a Personal report must get an empty first
        // parameter in its place.
        const QString code = v.account == sitereports::AgingAccount::Personal ? QString() : QStringLiteral("B1");
        QCOMPARE(r->params, (QVariantList{code, "01/01/2026", "01/31/2026", typeCode}));
    }
};

ORVA_TEST_CLASS(TstSiteReportOptions)
#include "tst_options.moc"
