/*
 * Pins down the exact text that formatValue, Format and plainValue return for a value and a
 * pattern. Tests come in pairs: a _data slot fills a table of value, pattern and expected text,
 * and Qt Test then runs the slot of the same name once per row, fetching the columns by name. Rows
 * share no state, so one can be added without touching the rest. Expected texts can't be copied
 * between tables, because the functions differ: the amount 1500 with an empty pattern is 1,500.00
 * from formatValue but 1500 from Format.
 */
#include <QDate>
#include <QDateTime>
#include <QTest>

#include "platform/db/currency.h"
#include "platform/reportengine/format.h"
#include "platform/reportengine/formatfunction.h"
#include "testregistry.h"

using namespace report;

namespace {
// Wraps an amount as db::Currency, so a row tests the amount path and not the double path. The
// parse result is dereferenced unchecked, so pass only text that parse accepts.
QVariant money(const char* text)
{
    return QVariant::fromValue(*db::Currency::parse(QString::fromLatin1(text)));
}
}  // namespace

// How values read in a layout: the number and date formats the layouts use.
class FormatTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // The third decimal is a tie: .895 goes up to .90, and the comma groups the whole part by
        // threes.
        QTest::newRow("money grouped") << money("1234567.895") << "#,##0.00"
                                       << "1,234,567.90";
        QTest::newRow("money half away from zero") << money("-0.005") << "#,##0.00"
                                                   << "-0.01";
        // The sign is settled after rounding: -0.004 becomes 0.00 at two decimals, and a minus in
        // front of zero would be misleading.
        QTest::newRow("rounds to zero without a sign") << money("-0.004") << "#,##0.00"
                                                       << "0.00";
        // The nearest double to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. Expecting 2.68 means rounding must work on the decimal form.
        QTest::newRow("double that binary cannot hold") << QVariant(2.675) << "0.00"
                                                        << "2.68";
        QTest::newRow("large double") << QVariant(1.5e12) << "#,##0"
                                      << "1,500,000,000,000";
        // A second section after the semicolon takes negatives and supplies its own marking, so
        // the parentheses replace the minus sign.
        QTest::newRow("negative in parentheses") << money("-25.5") << "#,##0.00;(#,##0.00)"
                                                 << "(25.50)";
        QTest::newRow("zero section") << money("0") << "#,##0.00;(#,##0.00);\"-\""
                                      << "-";
        // The trailing semicolon leaves the third section present but empty. Zero then falls back
        // to the first section and doesn't print as nothing.
        QTest::newRow("empty zero section takes the first") << money("0") << "#,##0.00;(#,##0.00);"
                                                            << "0.00";
        QTest::newRow("zero-padded") << QVariant(qint64(12345)) << "000000000000"
                                     << "000000012345";
        // A # place prints a digit only if there is one, so the second decimal is dropped and not
        // padded to 12.50.
        QTest::newRow("optional decimals") << QVariant(12.5) << "0.##"
                                           << "12.5";
        QTest::newRow("literal text") << QVariant(3) << "0 \"lines\""
                                      << "3 lines";
        QTest::newRow("percent") << QVariant(0.125) << "0.0%"
                                 << "12.5%";
        // With an empty format the value's type decides: an amount gets grouping and two decimals,
        // while the whole number in the next row stays bare.
        QTest::newRow("currency without format") << money("1500") << ""
                                                 << "1,500.00";
        QTest::newRow("whole number without format") << QVariant(qint64(1500)) << ""
                                                     << "1500";
        // Digits carried, padded and dropped as the decimal forms of doubles, amounts and whole
        // numbers meet a pattern.
        QTest::newRow("double carried into a new group") << QVariant(999999.995) << "#,##0.00"
                                                         << "1,000,000.00";
        QTest::newRow("negative double in parentheses") << QVariant(-1234.5) << "#,##0.00;(#,##0.00)"
                                                        << "(1,234.50)";
        // At six decimals 0.00000055 has a 5 as its first dropped digit, which carries into the
        // last place kept.
        QTest::newRow("tiny double carried") << QVariant(5.5e-7) << "0.000000"
                                             << "0.000001";
        // Fifteen significant digits are kept, so 1.23456789012345|67 rounds to 123456789012346
        // and the remaining six places are filled with zeros.
        QTest::newRow("huge double to fifteen digits") << QVariant(1.2345678901234567e20) << "#,##0"
                                                       << "123,456,789,012,346,000,000";
        QTest::newRow("negative zero") << QVariant(-0.0) << "0.00"
                                       << "0.00";
        QTest::newRow("double's noise beyond fifteen digits") << QVariant(0.1 + 0.2) << "0.0000000000000000"
                                                             << "0.3000000000000000";
        // Scaling by 100 comes before rounding: -0.00125 becomes -0.125, a tie at two decimals,
        // and goes to -0.13.
        QTest::newRow("negative percent half away from zero") << QVariant(-0.00125) << "0.00%"
                                                              << "-0.13%";
        // This amount has 17 significant digits, and doubles of this size are 0.125 apart. Passing
        // it through a double would lose the .58, so amounts need their own exact path.
        QTest::newRow("large negative amount") << money("-922337203685477.58") << "#,##0.0000"
                                               << "-922,337,203,685,477.5800";
        QTest::newRow("negative whole number grouped") << QVariant(qint64(-1234567)) << "#,##0"
                                                       << "-1,234,567";
        QTest::newRow("double to a whole number") << QVariant(12.5) << "0"
                                                  << "13";
        QTest::newRow("numeric text with a number format") << QVariant("1,500.5") << "#,##0.00"
                                                           << "1,500.50";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "mm/dd/yyyy"
                              << "03/05/2024";
        QTest::newRow("long date") << QVariant(QDate(2024, 3, 5)) << "mmmm d, yyyy"
                                   << "March 5, 2024";
        QTest::newRow("short month and year") << QVariant(QDate(2024, 3, 5)) << "dd-mmm-yy"
                                              << "05-Mar-24";
        QTest::newRow("weekday") << QVariant(QDate(2024, 3, 5)) << "dddd"
                                 << "Tuesday";
        // The same mm means month after yyyy and minutes after hh, so its meaning depends on what
        // precedes it: 03 first, then 07.
        QTest::newRow("minutes after hours")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))) << "yyyy.MM.dd.hh.mm.ss"
            << "2024.03.05.14.07.09";
        // Hour 0 shows as 12 on a twelve-hour clock, and nn always means minutes.
        QTest::newRow("twelve-hour clock") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 30))) << "h:nn AM/PM"
                                           << "12:30 AM";
        QTest::newRow("date without format") << QVariant(QDate(2024, 3, 5)) << ""
                                             << "03/05/2024";
        QTest::newRow("date and time without format") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 0))) << ""
                                                      << "03/05/2024 08:00:00";
        QTest::newRow("ISO date text") << QVariant("2024-03-05") << "mmm d, yyyy"
                                       << "Mar 5, 2024";
        // The fraction of a second must not round up into midnight, which would move the date to
        // 12/28.
        QTest::newRow("end-of-day text as a date") << QVariant("12/27/2026 23:59:59.99") << "mm/dd/yyyy"
                                                   << "12/27/2026";
        QTest::newRow("capitals") << QVariant("dela cruz") << ">"
                                  << "DELA CRUZ";
        QTest::newRow("Null") << QVariant() << "#,##0.00"
                              << "";
        QTest::newRow("Boolean") << QVariant(true) << ""
                                 << "True";
    }

    void formats()
    {
        // The names and types fetched here must match the addColumn calls in the _data slot, or
        // the row fails at run time.
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, format), expected);
    }

    // Format for the windows: the formatter's patterns, texts read by the one number and date
    // readers, and the plain forms without a pattern.
    void windowFormat_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // The text is read as a number first, so its comma is lost, and a pattern without a comma
        // doesn't put it back.
        QTest::newRow("amount sent") << QVariant("1,234.5") << "####0.00"
                                     << "1234.50";
        QTest::newRow("amount shown") << QVariant("1234.5") << "#,##0.00"
                                      << "1,234.50";
        // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
        QTest::newRow("tie away from zero, unlike Round") << QVariant(0.125) << "0.00"
                                                          << "0.13";
        QTest::newRow("exponent text") << QVariant("1.5E3") << "#,##0.00"
                                       << "1,500.00";
        // Text that can't be read as a number comes back unchanged, so what a user typed is
        // neither blanked nor cut to 12.
        QTest::newRow("text that is no number") << QVariant("12A") << "#,##0.00"
                                                << "12A";
        QTest::newRow("empty text") << QVariant("") << "#,##0.00"
                                    << "";
        QTest::newRow("date text") << QVariant("3/5/2024") << "mm/dd/yyyy"
                                   << "03/05/2024";
        QTest::newRow("two-digit year text") << QVariant("01/05/45") << "mm/dd/yyyy"
                                             << "01/05/1945";
        // February 30 doesn't exist. The text is returned as it stands and doesn't roll over into
        // March.
        QTest::newRow("impossible date text") << QVariant("02/30/2026") << "mm/dd/yyyy"
                                              << "02/30/2026";
        QTest::newRow("export stamp") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(23, 4, 5)))
                                      << "yyyy.mm.dd.hh.mm.ss"
                                      << "2026.01.02.23.04.05";
        QTest::newRow("double without pattern") << QVariant(12.5) << ""
                                                << "12.5";
        QTest::newRow("amount without pattern") << money("1500") << ""
                                                << "1500";
        // Without a pattern, text isn't read as a number at all, so its comma survives, unlike in
        // the first row.
        QTest::newRow("text without pattern") << QVariant("1,500") << ""
                                              << "1,500";
        QTest::newRow("Null") << QVariant() << "0.00"
                              << "";
    }
    void windowFormat()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Format(value, pattern), expected);
    }

    // plainValue leaves out a pattern's presentation: the amount keeps its minus sign, with no
    // grouping or parentheses, and the date stays numeric despite the long pattern.
    void plainValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money") << money("-1234.5") << "#,##0.00;(#,##0.00)"
                               << "-1234.50";
        QTest::newRow("whole") << QVariant(qint64(7)) << ""
                               << "7";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "mmmm d, yyyy"
                              << "03/05/2024";
    }

    void plainValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(plainValue(value, format), expected);
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included below, after the
// class definition it refers to.
ORVA_TEST_CLASS(FormatTest)
#include "tst_format.moc"
