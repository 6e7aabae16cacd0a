/*
 * Fixes the edge cases of the small conversion functions that work on numbers, texts, patient
 * numbers and months. Most tests are table driven: a _data slot lists inputs with their results,
 * and the slot of the same name runs once for each row. The functions are called directly, with no
 * database, and the month test passes its own current date so that the result doesn't depend on
 * the day it runs.
 */
#include <QDate>
#include <QTest>

#include "dataaccess/modfunctionsbasic.h"
#include "testregistry.h"

using namespace ModFunctionsBasic;

class TstModFunctionsBasic : public QObject {
    Q_OBJECT

private slots:
    void toInteger_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("blanks around") << QVariant(QStringLiteral("  42 ")) << 42;
        QTest::newRow("letters") << QVariant(QStringLiteral("ABC")) << 0;
        QTest::newRow("empty") << QVariant(QString()) << 0;
        QTest::newRow("blanks only") << QVariant(QStringLiteral("   ")) << 0;
        // Halves go to the even neighbour, so 7.5 gives 8 but 6.5 gives 6. Rounding halves upwards
        // would pass this row and fail the next one.
        QTest::newRow("7.5 to even 8") << QVariant(7.5) << 8;
        QTest::newRow("6.5 to even 6") << QVariant(QStringLiteral("6.5")) << 6;
        QTest::newRow("-2.5 to even -2") << QVariant(-2.5) << -2;
        QTest::newRow("a year") << QVariant(QStringLiteral("2024")) << 2024;
        // The result is capped at the largest 16-bit value, so 100000 gives 32767 and does not
        // wrap round to a negative number.
        QTest::newRow("beyond the type held") << QVariant(100000) << 32767;
    }
    void toInteger()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        // The cast is needed because QCOMPARE wants both sides to have the same type, and the
        // column holds an int.
        QCOMPARE(int(ToInteger(value)), expected);
    }

    void truncateText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shorter") << 3 << "ABC";
        QTest::newRow("equal") << 6 << "ABCDEF";
        QTest::newRow("longer") << 80 << "ABCDEF";
        QTest::newRow("zero") << 0 << "";
    }
    void truncateText()
    {
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(TruncateText(QStringLiteral("ABCDEF"), qint16(length)), expected);
    }

    void isOutPatientNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("expected");
        QTest::newRow("in-patient") << "123456" << false;
        QTest::newRow("consultation") << "123456B" << true;
        QTest::newRow("12345B") << "12345B" << true;
        QTest::newRow("letter first") << "B123" << false;
        // A leading capital T marks an out-patient number when digits follow it; T alone or T with
        // letters does not count. The number is taken as typed, with no trimming or change of
        // case.
        QTest::newRow("temporary") << "T12" << true;
        QTest::newRow("temporary with zeros") << "T000123" << true;
        QTest::newRow("lone T") << "T" << false;
        QTest::newRow("T and letters") << "TAB" << false;
        QTest::newRow("lower-case b") << "123b" << false;
        QTest::newRow("lower-case t") << "t12" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("leading blank") << " 123B" << false;
    }
    void isOutPatientNumber()
    {
        QFETCH(QString, number);
        QFETCH(bool, expected);
        QCOMPARE(IsOutPatientNumber(number), expected);
    }

    void previousMonth()
    {
        // Months come back as two digits, and January wraps round to 12.
        QCOMPARE(GetPreviousMonth(3), QStringLiteral("02"));
        QCOMPARE(GetPreviousMonth(10), QStringLiteral("09"));
        QCOMPARE(GetPreviousMonth(1), QStringLiteral("12"));
        const QDate today(2026, 5, 14);
        // The year steps back for January only: month 7 gives 2026 even though it lies after the
        // May date passed in.
        QCOMPARE(GetPreviousMonthYear(1, today), QStringLiteral("2025"));
        QCOMPARE(GetPreviousMonthYear(7, today), QStringLiteral("2026"));
    }

    void sameDayNextMonth_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mid-month") << "01/15/2024"
                                   << "2/15/2024";
        // A day that the next month lacks is cut to that month's last day: January 31 becomes
        // February 28 in 2023, and January 30 becomes February 29 in 2024.
        QTest::newRow("January 31, common year") << "01/31/2023"
                                                 << "2/28/2023";
        QTest::newRow("January 30, leap year") << "01/30/2024"
                                               << "2/29/2024";
        QTest::newRow("before a 30-day month") << "03/31/2024"
                                               << "4/30/2024";
        QTest::newRow("May 31") << "05/31/2024"
                                << "6/30/2024";
        QTest::newRow("August 31") << "08/31/2024"
                                   << "9/30/2024";
        QTest::newRow("October 31") << "10/31/2024"
                                    << "11/30/2024";
        QTest::newRow("July 31 stays") << "07/31/2024"
                                       << "8/31/2024";
        QTest::newRow("February 29") << "02/29/2024"
                                     << "3/29/2024";
        // After December the month is written as 01, while the other rows have no leading zero.
        // The comparison is on text, so this difference is part of the result.
        QTest::newRow("December, next year") << "12/31/2024"
                                             << "01/31/2025";
        QTest::newRow("December 15") << "12/15/2024"
                                     << "01/15/2025";
    }
    void sameDayNextMonth()
    {
        QFETCH(QString, date);
        QFETCH(QString, expected);
        const QString next = GetSameDayNextMonth(date);
        QCOMPARE(next, expected);
        // Its callers format it as a date for a report.
        QVERIFY(QDate::fromString(next, QStringLiteral("M/d/yyyy")).isValid());
    }
};

ORVA_TEST_CLASS(TstModFunctionsBasic)
#include "tst_modfunctionsbasic.moc"
