/*
 * Pins down the exact results of the ModORVA, ModAR, ModCompany and modErrorHandling helpers with
 * Qt Test. Most checks are driven by tables: Qt runs the slot named with the suffix _data first,
 * then calls the matching slot once for each row, and QFETCH picks up the values by column name. A
 * column's name and type must therefore agree in both slots. The remaining slots make their own
 * widgets or texts and check them directly, so no slot depends on the order in which the others
 * run.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "startup/modar.h"
#include "startup/modcompany.h"
#include "startup/moderrorhandling.h"
#include "startup/modorva.h"
#include "testregistry.h"

using db::Currency;

// The shared helpers by their rules: amounts, dates, aging buckets, text, keys, grids, errors.
class TestModulesHelpers : public QObject {
    Q_OBJECT

private slots:
    // Style 2 groups the thousands, while 0 and 1 give plain digits; two decimals come out in
    // each. Styles are kept as int in the table and narrowed to qint16 only at the call.
    void formatAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << 1 << "0.00";
        QTest::newRow("empty shown") << "" << 2 << "0.00";
        QTest::newRow("to the database") << "1234.5" << 1 << "1234.50";
        QTest::newRow("shown") << "1234.5" << 2 << "1,234.50";
        QTest::newRow("grouped read back") << "1,500" << 1 << "1500.00";
        QTest::newRow("negative") << "-25.5" << 0 << "-25.50";
        // A half cent goes up: 0.005 gives 0.01, where rounding half to even would give 0.00.
        QTest::newRow("half away from zero") << "0.005" << 1 << "0.01";
        // Text that is no number comes back unchanged instead of turning into 0.00, so a caller
        // can't take the result for a valid amount without checking.
        QTest::newRow("not a number") << "abc" << 2 << "abc";
        // Only the empty string counts as zero; two blanks are returned as two blanks.
        QTest::newRow("blanks are not empty") << "  " << 1 << "  ";
    }
    void formatAmount()
    {
        QFETCH(QString, amount);
        QFETCH(int, style);
        QFETCH(QString, expected);
        QCOMPARE(ModORVA::FormatAmount(amount, qint16(style)), expected);
    }

    // ToCurrency and ToNumber read amounts by one rule, grouping included; ToNumber keeps every
    // decimal of the text (a double is not an amount).
    void amountTexts_data()
    {
        QTest::addColumn<QString>("text");
        // The raw value is the amount times 10,000, so 1,500.00 is held as 15000000.
        QTest::addColumn<qint64>("raw");  // ten-thousandths
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("grouped") << "1,500.00" << qint64(15000000) << 1500.0 << true;
        QTest::newRow("blanks around") << "  12.5 " << qint64(125000) << 12.5 << true;
        // Parentheses mean a negative amount, as in bookkeeping: (25.50) reads as -25.5.
        QTest::newRow("parentheses") << "(25.50)" << qint64(-255000) << -25.5 << true;
        QTest::newRow("sign") << "-3" << qint64(-30000) << -3.0 << true;
        // The amount keeps four decimals: 12.34565 is 123456.5 ten-thousandths and becomes 123457.
        // ToNumber still returns all five decimals, so the two results differ here.
        QTest::newRow("fifth decimal rounds") << "12.34565" << qint64(123457) << 12.34565 << true;
        // Empty text converts to zero without an error but is not numeric, so IsNumeric is the
        // only one of the three calls that tells it from a real 0.
        QTest::newRow("empty") << "" << qint64(0) << 0.0 << false;
        QTest::newRow("letters") << "12a" << qint64(0) << 0.0 << false;
        // One trailing letter makes the whole text non-numeric. The leading digits are not used,
        // so the result is 0 and not 4501.
        QTest::newRow("out-patient visit") << "4501B" << qint64(0) << 0.0 << false;
        QTest::newRow("in-patient admission") << "100001" << qint64(1000010000) << 100001.0 << true;
        QTest::newRow("exponent") << "1.5E3" << qint64(15000000) << 1500.0 << true;
    }
    void amountTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        QFETCH(double, number);
        QFETCH(bool, numeric);
        QCOMPARE(ModORVA::ToCurrency(text).raw(), raw);
        // QCOMPARE compares doubles with a small relative tolerance, so decimals without an exact
        // binary form still match.
        QCOMPARE(ModORVA::ToNumber(text), number);
        QCOMPARE(ModORVA::IsNumeric(text), numeric);
    }
    // 1E20 is a valid number, but in ten-thousandths it would be 1E24, far beyond the roughly
    // 9.2E18 a 64-bit integer holds. The conversion has to throw rather than wrap round to a wrong
    // amount.
    void amountBeyondTheRangeOverflows()
    {
        try {
            ModORVA::ToCurrency(QStringLiteral("1E20"));
            // Reached only when the call returns normally; without it a missing exception would
            // let the test pass.
            QFAIL("no overflow");
        } catch (const db::Error& e) {
            QCOMPARE(e.NativeError(), 6);
            QCOMPARE(e.Description(), QStringLiteral("Overflow"));
        }
    }

    void textHelpers()
    {
        // The length is counted after trimming both ends, so the three blanks are left out.
        QCOMPARE(ModORVA::TrimLen(QStringLiteral("  ab ")), qint16(2));
        QVERIFY(ModORVA::IsBlank(QStringLiteral("   ")));
        QVERIFY(!ModORVA::IsBlank(QStringLiteral(" x ")));
        QCOMPARE(ModORVA::UpperTrim(QStringLiteral(" dela cruz ")), QStringLiteral("DELA CRUZ"));
        // These two treat an apostrophe differently: ReplaceApostrophe changes the stored text by
        // putting a backtick in its place, while QuoteSql doubles it, which SQL reads back as a
        // single apostrophe within a literal.
        QCOMPARE(ModORVA::ReplaceApostrophe(QStringLiteral("O'Brien's")), QStringLiteral("O`Brien`s"));
        QCOMPARE(ModORVA::QuoteSql(QStringLiteral("O'Brien's")), QStringLiteral("O''Brien''s"));
        QCOMPARE(ModORVA::QuoteSql(QString()), QString());
    }

    void toText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("double") << QVariant(1234.5) << "1234.5";
        QTest::newRow("integer") << QVariant(12) << "12";
        // Trailing zeros are dropped: raw 15005000 is 1500.5000 and is written as 1500.5, not with
        // the two decimals of FormatAmount.
        QTest::newRow("currency") << QVariant::fromValue(Currency::fromRaw(15005000)) << "1500.5";
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << "";
        QTest::newRow("null") << QVariant() << "";
        // Blanks round a number are removed but those round words are kept, as the " of " row
        // shows. Text made up only of blanks becomes empty, the same as null.
        QTest::newRow("numeric text") << QVariant(QStringLiteral(" 12 ")) << "12";
        QTest::newRow("text") << QVariant(QStringLiteral(" of ")) << " of ";
    }
    void toText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(ModORVA::ToText(value), expected);
    }

    void padLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("control number") << "123"
                                        << "0" << 8 << "00000123";
        // Text longer than the length loses its right end: of ten digits the first eight stay. A
        // number too long for its field thus changes value without any error.
        QTest::newRow("cut") << "1234567890"
                             << "0" << 8 << "12345678";
        // Only the first character of the pad is used, repeated for each missing place: 5 - 2
        // gives three X and no Y.
        QTest::newRow("first pad character") << "12"
                                             << "XY" << 5 << "XXX12";
        QTest::newRow("exact") << "abc"
                               << "0" << 3 << "abc";
        QTest::newRow("zero length") << "abc"
                                     << "0" << 0 << "";
    }
    void padLeft()
    {
        QFETCH(QString, text);
        QFETCH(QString, pad);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(ModAR::PadLeft(text, pad, qint16(length)), expected);
    }

    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The very first character is left as typed, so a lower-case j stays. After a blank,
        // hyphen or comma the next letter is raised, and the other letters are lowered.
        QTest::newRow("first letter kept") << "juan SANTOS-reyes"
                                           << "juan Santos-Reyes";
        QTest::newRow("comma") << "DELA CRUZ,JUAN"
                               << "Dela Cruz,Juan";
        QTest::newRow("address") << "21 KALACHUCHI ROAD"
                                 << "21 Kalachuchi Road";
        QTest::newRow("empty") << ""
                               << "";
    }
    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ModAR::ProperCase(text), expected);
    }

    // The argument is passed by reference and is cut down to its first character, whether the
    // answer is true or false. A caller that still needs the full text must pass a copy.
    void isFirstCharLetter()
    {
        QString text = QStringLiteral("abc");
        QVERIFY(ModAR::IsFirstCharLetter(text));
        QCOMPARE(text, QStringLiteral("a"));
        text = QStringLiteral("1abc");
        QVERIFY(!ModAR::IsFirstCharLetter(text));
        QCOMPARE(text, QStringLiteral("1"));
        text.clear();
        QVERIFY(!ModAR::IsFirstCharLetter(text));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("mm/dd/yyyy") << "03/02/2024" << QDate(2024, 3, 2);
        QTest::newRow("m/d/yyyy with time") << "3/2/2024 10:15:00 AM" << QDate(2024, 3, 2);
        QTest::newRow("stored form") << "2024-03-02 14:32:00" << QDate(2024, 3, 2);
        // Text that gives no date yields an invalid QDate, which equals another default-built
        // QDate, so the same comparison covers good and bad input. An unfilled input mask counts
        // as no date too.
        QTest::newRow("impossible") << "13/45/2020" << QDate();
        QTest::newRow("empty mask") << "  /  /    " << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("words") << "soon" << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(ModAR::ToDate(text), expected);
    }

    void sqlDates()
    {
        QCOMPARE(ModAR::ToSqlDate(QDate(2024, 3, 2)), QStringLiteral("03/02/2024"));
        // The period end includes the last day up to its final hundredths of a second, so that
        // times during that day still fall within the period.
        QCOMPARE(ModAR::ToSqlPeriodEnd(QDate(2024, 12, 31)), QStringLiteral("12/31/2024 23:59:59.99"));
    }

    // Each pair sits on an edge of a bucket: 29 days is still bucket 1 and 30 starts bucket 2,
    // then 60, 90 and 120 start the next ones. A date in the future gives 0, and bucket 5 has no
    // upper end.
    void agingBuckets_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("bucket");
        const QList<std::pair<int, int>> cases = {{-1, 0}, {0, 1},  {29, 1},  {30, 2},  {59, 2},  {60, 3},
                                                  {89, 3}, {90, 4}, {119, 4}, {120, 5}, {3650, 5}};
        for (const auto& [days, bucket] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 days").arg(days))) << days << bucket;
    }
    void agingBuckets()
    {
        QFETCH(int, daysAgo);
        QFETCH(int, bucket);
        const QDate today(2024, 3, 1);  // the day after a leap day: calendar days, not months
        // Counting back from March 1, 29 days is February 1 and 30 days is January 31. A full
        // calendar month therefore still falls in bucket 1.
        const QString date = today.addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy"));
        QCOMPARE(ModORVA::GetAgingBucket(date, today), qint16(bucket));
        // The same date with leading blanks and a late time must give the same bucket, since only
        // the calendar day counts.
        QCOMPARE(ModORVA::GetAgingBucket(QStringLiteral("  ") + date + QStringLiteral(" 23:59:00"), today),
                 qint16(bucket));
    }
    void agingBucketOfNoDate()
    {
        // Bucket 0 is shared by unreadable dates, empty text and future dates; the result alone
        // doesn't tell them apart.
        QCOMPARE(ModORVA::GetAgingBucket(QStringLiteral("13/45/2020")), qint16(0));
        QCOMPARE(ModORVA::GetAgingBucket(QString()), qint16(0));
        // The one-argument form counts to the workstation's date.
        const QString thirtyDaysAgo = QDate::currentDate().addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
        // Thirty is the lowest count of bucket 2. If midnight passes between the two readings of
        // the date the count becomes 31, which gives the same bucket.
        QCOMPARE(ModORVA::GetAgingBucket(thirtyDaysAgo), qint16(2));
    }

    void daysInMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leap 2000") << 2 << 2000 << "29";
        // Century years are leap years only when divisible by 400, so 2000 has 29 days in February
        // and 1900 has 28.
        QTest::newRow("not leap 1900") << 2 << 1900 << "28";
        QTest::newRow("leap 2024") << 2 << 2024 << "29";
        QTest::newRow("April") << 4 << 2023 << "30";
        QTest::newRow("November") << 11 << 2023 << "30";
        QTest::newRow("December") << 12 << 2023 << "31";
        // The result is text, and a month outside 1 to 12 gives an empty string rather than an
        // error.
        QTest::newRow("13") << 13 << 2023 << "";
        QTest::newRow("0") << 0 << 2023 << "";
    }
    void daysInMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, expected);
        QCOMPARE(ModAR::GetDaysInMonth(qint16(month), qint16(year)), expected);
    }

    // Age goes by days divided by 365 and rounded down, not by birthdays. With a leap day in
    // between, 365 days before 06/15/2024 is 06/16/2023, so the age is already 1 one day before
    // the birthday.
    void computeAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("asOf");
        QTest::addColumn<int>("age");
        const QDate asOf(2024, 6, 15);
        const QString asOfText = asOf.toString(QStringLiteral("MM/dd/yyyy"));
        QTest::newRow("365 days") << asOf.addDays(-365).toString(QStringLiteral("MM/dd/yyyy")) << asOfText << 1;
        QTest::newRow("364 days") << asOf.addDays(-364).toString(QStringLiteral("MM/dd/yyyy")) << asOfText << 0;
        QTest::newRow("thirty years") << "06/15/1994" << asOfText << 30;  // 10,958 days: 30.02
        // Rounding down also applies below zero: -1 / 365 becomes -1, not 0. A birth date after
        // the as-of date is thus visible as a negative age.
        QTest::newRow("born after") << asOf.addDays(1).toString(QStringLiteral("MM/dd/yyyy")) << asOfText << -1;
        // If either date can't be read the age is 0, the same value as for a child under one year.
        QTest::newRow("empty mask") << "  /  /    " << asOfText << 0;
        QTest::newRow("invalid as-of") << "06/15/1994"
                                       << "13/45/2020" << 0;
    }
    void computeAge()
    {
        QFETCH(QString, birth);
        QFETCH(QString, asOf);
        QFETCH(int, age);
        QCOMPARE(ModAR::ComputeAge(birth, asOf), qint16(age));
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("filter");  // "numeric", "alpha", "upper", "name"
        QTest::addColumn<QString>("text");    // the name box's text (name filter)
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("keyAfter");  // the caller's key afterwards (FilterKeyAscii)
        // The key variable is upper-cased even when the key is refused: the call returns 0 while
        // the variable holds 'A'. The return value, not the variable, tells whether the key was
        // accepted.
        QTest::newRow("digit refuses a letter") << "numeric"
                                                << "" << int('a') << 0 << int('A');
        QTest::newRow("digit passes a digit") << "numeric"
                                              << "" << int('5') << int('5') << int('5');
        QTest::newRow("backspace passes") << "numeric"
                                          << "" << 8 << 8 << 8;
        QTest::newRow("tab passes") << "numeric"
                                    << "" << 9 << 9 << 9;
        QTest::newRow("enter passes") << "numeric"
                                      << "" << 13 << 13 << 13;
        QTest::newRow("escape passes") << "numeric"
                                       << "" << 27 << 27 << 27;
        QTest::newRow("letters upper-cased") << "alpha"
                                             << "" << int('a') << int('A') << int('A');
        QTest::newRow("letters refuse a digit") << "alpha"
                                                << "" << int('5') << 0 << int('5');
        // The keyAfter column is filled with 0 for the upper and name filters, whose branches
        // never compare it.
        QTest::newRow("upper a") << "upper"
                                 << "" << int('a') << int('A') << 0;
        QTest::newRow("upper apostrophe") << "upper"
                                          << "" << int('\'') << int('`') << 0;
        QTest::newRow("upper digit") << "upper"
                                     << "" << int('1') << int('1') << 0;
        QTest::newRow("name: leading blank") << "name"
                                             << "" << int(' ') << 0 << 0;
        // Blanks alone count as an empty name, so a comma is still refused after them.
        QTest::newRow("name: leading comma") << "name"
                                             << "  " << int(',') << 0 << 0;
        QTest::newRow("name: blank text, letter") << "name"
                                                  << "  " << int('S') << int('S') << 0;
        QTest::newRow("name: first comma") << "name"
                                           << "SANTOS" << int(',') << int(',') << 0;
        // A name may hold one comma, the one between surname and given name; with one already in
        // the box the next is refused.
        QTest::newRow("name: second comma") << "name"
                                            << "SANTOS, JUAN" << int(',') << 0 << 0;
        QTest::newRow("name: blank after a name") << "name"
                                                  << "SANTOS," << int(' ') << int(' ') << 0;
    }
    void keyFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, keyAfter);
        if (filter == QLatin1String("upper")) {
            QCOMPARE(ModAR::UpperCaseKey(key), result);
        } else if (filter == QLatin1String("name")) {
            QCOMPARE(ModCompany::FilterNameKey(text, key), result);
        } else {
            const QString allowed = filter == QLatin1String("numeric") ? ModCompany::NumericChars()
                                                                       : ModCompany::AlphaChars();
            QCOMPARE(ModCompany::FilterKeyAscii(allowed, key), result);
            QCOMPARE(key, keyAfter);
        }
    }

    // Titles start at column 1 and column 0 is left without one. A title counts only when a "?"
    // closes it, so from "A?B" just "A" is set.
    void gridHeader()
    {
        QTableWidget grid(2, 1);
        grid.setHorizontalHeaderItem(2, nullptr);
        ModCompany::SetGridHeader(&grid, 3, QStringLiteral("A?B"));
        // The call also sets the number of columns, here from 1 to 3.
        QCOMPARE(grid.columnCount(), 3);
        QVERIFY(!grid.horizontalHeaderItem(0));
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("A"));
        QVERIFY(!grid.horizontalHeaderItem(2));  // "B" has no closing "?"
        QCOMPARE(grid.currentColumn(), 2);

        QTableWidget browser(0, 0);
        // Five columns take four titles, since the first stays untitled. The grid starts with no
        // columns, so the call has to create them before it can set titles.
        ModCompany::SetGridHeader(&browser, 5, QStringLiteral("Company?Code?Business Class?Status?"));
        QStringList titles;
        for (int col = 1; col < 5; ++col)
            titles << browser.horizontalHeaderItem(col)->text();
        QCOMPARE(titles, QStringList({"Company", "Code", "Business Class", "Status"}));
    }

    void gridAlignment()
    {
        QTableWidget grid(1, 4);
        // The item is put in place before the call to show that existing cells are realigned too,
        // not only the setting kept for the column. The grid takes ownership of the item.
        grid.setItem(0, 2, new QTableWidgetItem(QStringLiteral("1,500.00")));
        // The marks <, ^ and > mean left, centre and right, one for each column from 0. Six marks
        // for four columns are accepted, and the last two have no effect.
        ModCompany::SetGridAlignment(&grid, QStringLiteral("<|^|>|<|>|>"));
        QCOMPARE(ModCompany::GridColumnAlignment(&grid, 0), Qt::AlignLeft | Qt::AlignVCenter);
        // AlignCenter is a single enum value, so it is wrapped to get the flags type that QCOMPARE
        // needs on both sides.
        QCOMPARE(ModCompany::GridColumnAlignment(&grid, 1), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(ModCompany::GridColumnAlignment(&grid, 2), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(Qt::Alignment(grid.item(0, 2)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(ModCompany::GridColumnAlignment(&grid, 3), Qt::AlignLeft | Qt::AlignVCenter);
    }

    void gridWidth_data()
    {
        QTest::addColumn<int>("rowLimit");
        QTest::addColumn<int>("twips");
        // Columns of 100 and 50 pixels (the third is not counted), 5 rows plus the header row.
        QTest::newRow("scroll bar room") << 3 << (150 * 15 + 310);
        // Widths are in twips at 15 to the pixel, so the two counted columns give 150 * 15 = 2250.
        // Six rows with the header fit a limit of 6 and add only 50; a limit of 3 is exceeded and
        // adds 310 for a scroll bar. A limit of 0 gets the larger allowance as well.
        QTest::newRow("all rows fit") << 6 << (150 * 15 + 50);
        QTest::newRow("no limit") << 0 << (150 * 15 + 310);
    }
    void gridWidth()
    {
        QFETCH(int, rowLimit);
        QFETCH(int, twips);
        QTableWidget grid(5, 3);
        // Without the frame and the row header, the expected width consists of just the columns
        // and the allowance.
        grid.setFrameShape(QFrame::NoFrame);
        grid.verticalHeader()->hide();
        grid.setColumnWidth(0, 100);
        grid.setColumnWidth(1, 50);
        grid.setColumnWidth(2, 70);
        QCOMPARE(ModCompany::GridWidthTwips(&grid, 2, qint16(rowLimit)), twips);
        ModCompany::FitGridWidth(&grid, 2, qint16(rowLimit));
        // Adding 7 before dividing by 15 rounds to the nearest pixel: 2560 twips give 171 and 2300
        // give 153.
        QCOMPARE(grid.width(), (twips + 7) / 15);
    }

    void selectAllText()
    {
        QLineEdit box(QStringLiteral("DELA CRUZ"));
        // The cursor starts in the middle, so the check would catch a selection that ran only from
        // the cursor to the end.
        box.setCursorPosition(3);
        ModCompany::SelectAllText(&box);
        QCOMPARE(box.selectionStart(), 0);
        QCOMPARE(box.selectedText(), QStringLiteral("DELA CRUZ"));
    }

    void progressBar()
    {
        QProgressBar bar;
        bar.hide();
        // The maximum is the number of steps from first to last, both included: 5 to 5 is one step
        // and 1 to 10 is ten.
        ModAR::InitProgressBar(&bar, 5, 5);
        QCOMPARE(bar.maximum(), 1);
        QVERIFY(bar.isHidden());  // never shown for one step, never hidden here
        ModAR::InitProgressBar(&bar, 1, 10);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 10);
        // With more than one step the call shows the bar itself, even though it was hidden before.
        QVERIFY(!bar.isHidden());
    }

    void raisedErrors()
    {
        // Numbers without a text of their own, 0 among them, get the same general message, so the
        // result is never empty for them.
        QCOMPARE(modErrorHandling::GetErrorMessage(0), QStringLiteral("An unknown error has occurred!"));
        QCOMPARE(modErrorHandling::GetErrorMessage(9999), QStringLiteral("An unknown error has occurred!"));
        try {
            // RaiseError must leave by throwing; code after it in a caller is not reached.
            modErrorHandling::RaiseError(9999, QStringLiteral("clsDoctorBill:Description Property Get"));
            QFAIL("RaiseError returned");
        } catch (const db::Error& e) {
            // The error carries a different, negative number instead of the 9999 passed in. A
            // handler that compares NativeError with the plain number would not match.
            QCOMPARE(e.NativeError(), -2147211505);
            QCOMPARE(e.Source(), QStringLiteral("clsDoctorBill:Description Property Get"));
            QCOMPARE(e.Description(), QStringLiteral("An unknown error has occurred!"));
        }
    }
};

// The .moc include has to follow the class: with Q_OBJECT in a .cpp file, the generated
// meta-object code is compiled here and needs the full class definition.
ORVA_TEST_CLASS(TestModulesHelpers)
#include "tst_modules_helpers.moc"
