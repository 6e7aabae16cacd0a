/*
 * Pins down Currency as a 64-bit count of ten-thousandths, and the way Field and Recordset read
 * values. Parsing, text forms, rounding and field reads each pair a _data table with a slot that
 * runs once per row; QTEST takes its expected value from the column named in the call. The raw
 * numbers in the tables are the amount times 10000, so 1.00 is 10000. The last tests leave the
 * tables and walk through a null field and a small recordset step by step, including the calls
 * that must raise db::Error.
 */
#include <QTest>

#include <limits>

#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "testregistry.h"

using db::Currency;

class CurrencyAndRecordsetTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Raw values are written as qint64(...) in the rows because the streamed type must match
        // the column exactly.
        QTest::addColumn<qint64>("raw");
        QTest::newRow("grouped") << "1,500.00" << true << qint64(15000000);
        QTest::newRow("plain") << "1500" << true << qint64(15000000);
        QTest::newRow("blanks") << "  25.5 " << true << qint64(255000);
        QTest::newRow("negative") << "-25.50" << true << qint64(-255000);
        // Parentheses mean a negative amount: 1,025.50 becomes 10255000 ten-thousandths and then
        // takes the minus sign.
        QTest::newRow("parentheses") << "(1,025.50)" << true << qint64(-10255000);
        QTest::newRow("leading point") << ".75" << true << qint64(7500);
        // Four decimals are kept. 0.00005 is half of the smallest unit and becomes 1, while
        // 0.00004 in the next row becomes 0.
        QTest::newRow("fifth decimal rounds up") << "0.00005" << true << qint64(1);
        QTest::newRow("fifth decimal rounds down") << "0.00004" << true << qint64(0);
        QTest::newRow("millions") << "12,345,678.9" << true << qint64(123456789000);
        // In the rows that must fail, the raw value only fills the column; parse() does not
        // compare it.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        // The whole range of the stored amount, and past it.
        QTest::newRow("top") << "922,337,203,685,477.5807" << true << std::numeric_limits<qint64>::max();
        // The negative side reaches one unit further than the positive one, so the digits ending
        // in .5808 fit only with the minus sign. Building the positive amount first and negating
        // it would overflow here.
        QTest::newRow("bottom") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("near the top") << "922337203685477" << true << qint64(9223372036854770000);
        QTest::newRow("past the top") << "922337203685477.5808" << false << qint64(0);
        // The first four decimals, .5807, are still in range, but the fifth rounds them up to
        // .5808. The range check therefore has to count the rounding.
        QTest::newRow("rounds past the top") << "922337203685477.58075" << false << qint64(0);
        QTest::newRow("past the bottom") << "-922337203685477.5809" << false << qint64(0);
        // These twenty digits pass the range of 64 bits even before scaling by 10000, so the
        // overflow has to be caught while digits are gathered.
        QTest::newRow("far past") << "99999999999999999999" << false << qint64(0);
        // Leading zeros add nothing to the value, so the length of the text alone must not cause a
        // refusal.
        QTest::newRow("leading zeros") << "000000000000000000001.5" << true << qint64(15000);
        // The one rule of every number reader: an exponent moves the point, exactly; only the
        // digits 0 to 9 are digits.
        QTest::newRow("exponent") << "1e3" << true << qint64(10000000);
        // The point moves two places to give 123.456, which is 1234560 raw. Rounding to four
        // decimals before applying the exponent would lose the last digit.
        QTest::newRow("exponent with decimals") << "1.23456E2" << true << qint64(1234560);
        QTest::newRow("negative exponent") << "-2.5e-3" << true << qint64(-25);
        QTest::newRow("exponent past the top") << "1e15" << false << qint64(0);
        // The exponent itself is too large for a 32-bit integer, so reading it must not wrap round
        // to a small number.
        QTest::newRow("huge exponent") << "1e99999999999" << false << qint64(0);
        // Zero stays zero whatever the exponent, so a large exponent is no reason for refusal by
        // itself. In the next row a tiny amount likewise rounds to 0 and is accepted.
        QTest::newRow("zero with a huge exponent") << "0e99999" << true << qint64(0);
        QTest::newRow("tiny exponent") << "5e-99999" << true << qint64(0);
        // QChar::isDigit accepts these characters, so a reader built on it would let this row and
        // the next one through.
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff11\uff12\uff13") << false << qint64(0);
        QTest::newRow("other script's digits") << QString::fromUtf8("\u0663") << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const auto c = Currency::parse(text);
        QCOMPARE(c.has_value(), ok);
        // A refused text leaves the optional empty, and it must not be dereferenced then.
        if (ok)
            QCOMPARE(qint64(c->raw()), raw);
    }

    void textForms_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("string");
        QTest::newRow("zero") << qint64(0) << "0.00"
                              << "0.00"
                              << "0";
        QTest::newRow("grouping") << qint64(12345675000) << "1,234,567.50"
                                  << "1234567.50"
                                  << "1234567.5";
        // 1.2345 lies below the midpoint between 1.23 and 1.24, so two decimals give 1.23, while
        // the string form keeps all four.
        QTest::newRow("half away from zero") << qint64(12345) << "1.23"
                                             << "1.23"
                                             << "1.2345";
        // 1.005 is exactly halfway and goes to 1.01; the next row mirrors it to -1.01, so halves
        // move away from zero on both sides.
        QTest::newRow("half up at .005") << qint64(10050) << "1.01"
                                         << "1.01"
                                         << "1.005";
        QTest::newRow("negative half") << qint64(-10050) << "-1.01"
                                       << "-1.01"
                                       << "-1.005";
        // The whole part is 0 and carries no sign of its own, so the minus must come from the full
        // amount.
        QTest::newRow("small negative") << qint64(-5000) << "-0.50"
                                        << "-0.50"
                                        << "-0.5";
        QTest::newRow("thousand exactly") << qint64(10000000) << "1,000.00"
                                          << "1000.00"
                                          << "1000";
    }
    void textForms()
    {
        QFETCH(qint64, raw);
        const Currency c = Currency::fromRaw(raw);
        QTEST(c.toDisplay(), "display");
        QTEST(c.toPlain(), "plain");
        QTEST(c.toString(), "string");
    }

    void rounding_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<qint64>("halfAway");
        // An exact half: half-even stays at 2.12 because 2 is even, and half-away goes to 2.13.
        // The results are still in ten-thousandths, hence 21200 and 21300.
        QTest::newRow("2.125 -> 2.12 / 2.13") << qint64(21250) << qint64(21200) << qint64(21300);
        // Here the digit before the half is 3, which is odd, so half-even goes up as well and both
        // rules meet at 2.14.
        QTest::newRow("2.135 -> 2.14 / 2.14") << qint64(21350) << qint64(21400) << qint64(21400);
        QTest::newRow("-2.125") << qint64(-21250) << qint64(-21200) << qint64(-21300);
        // Evenness matters only for an exact half. One ten-thousandth more and both rules round up
        // to 2.13.
        QTest::newRow("2.1251 above half") << qint64(21251) << qint64(21300) << qint64(21300);
    }
    void rounding()
    {
        QFETCH(qint64, raw);
        const Currency c = Currency::fromRaw(raw);
        QTEST(qint64(c.roundHalfEven(2).raw()), "halfEven");
        QTEST(qint64(c.roundHalfAwayFromZero(2).raw()), "halfAway");
    }

    void arithmeticIsExact()
    {
        // Ten payments of 0.10 make exactly 1.00, which a double would not.
        Currency total;
        // Each step adds 1000 raw, so ten of them give 10000, the raw value of one unit.
        for (int i = 0; i < 10; ++i)
            total += *Currency::parse("0.10");
        QCOMPARE(total, Currency::fromUnits(1));
        QCOMPARE((Currency::fromUnits(100) * 0.12).toPlain(), QStringLiteral("12.00"));
        // The double sum is slightly more than 0.3, and fromDouble has to settle it on exactly
        // 3000.
        QCOMPARE(qint64(Currency::fromDouble(0.1 + 0.2).raw()), qint64(3000));
    }

    void nullReads_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("asText");
        QTest::addColumn<qint64>("asNumber");
        QTest::addColumn<bool>("asBool");
        // The plain readers turn a null into empty text, 0 and false without raising;
        // requireString, tested below, is the strict one.
        QTest::newRow("null") << QVariant() << "" << qint64(0) << false;
        // "Y" reads as true although its number is 0, so the flag cannot be taken from the number
        // alone.
        QTest::newRow("text Y") << QVariant(QStringLiteral("Y")) << "Y" << qint64(0) << true;
        QTest::newRow("integer 1") << QVariant(qlonglong(1)) << "1" << qint64(1) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << "0" << qint64(0) << false;
        // The number ignores the blanks around the digits, but the text keeps them.
        QTest::newRow("numeric text") << QVariant(QStringLiteral(" 42 ")) << " 42 " << qint64(42) << true;
        QTest::newRow("date") << QVariant(QDate(2026, 3, 4)) << "03/04/2026" << qint64(0) << false;
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9))) << "03/04/2026 13:05:09"
                                   << qint64(0) << false;
        // 15005000 raw is 1500.5 and reads as the whole number 1500. The text is the short form
        // without trailing zeros, not the two-decimal one.
        QTest::newRow("currency") << QVariant::fromValue(Currency::fromRaw(15005000)) << "1500.5" << qint64(1500)
                                  << true;
    }
    void nullReads()
    {
        QFETCH(QVariant, value);
        const db::Field f(QStringLiteral("X"), value);
        QTEST(f.toString(), "asText");
        QTEST(f.toLongLong(), "asNumber");
        QTEST(f.toBool(), "asBool");
    }

    void requireRaisesOnNull()
    {
        const db::Field f(QStringLiteral("Company"), QVariant());
        try {
            f.requireString();
            QFAIL("no error raised");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Invalid use of Null"));
        }
    }

    void recordsetCursor()
    {
        // The first list names the columns and the second holds the rows. The second row has a
        // null LastName for the IsNull check below.
        db::Recordset rs({QStringLiteral("HospNum"), QStringLiteral("LastName")},
                         {{QStringLiteral("001"), QStringLiteral("ALCANTARA")}, {QStringLiteral("002"), QVariant()}});
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.Fields(QStringLiteral("hospnum")).toString(), QStringLiteral("001"));  // any case
        // The clone is taken while the cursor stands on the first row, so it must still read "001"
        // after rs has moved on.
        db::Recordset other = rs.Clone();
        rs.MoveNext();
        QVERIFY(rs.Fields(QStringLiteral("LASTNAME")).IsNull());
        QCOMPARE(other.Fields(0).toString(), QStringLiteral("001"));  // a clone has its own cursor
        // Moving on from the last row is allowed and puts the cursor past the end. There is no
        // current row then, so reading a field raises, and so does a further MoveNext.
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.Fields(QStringLiteral("HospNum")));
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.MoveNext());
        // The cursor must be back on a row first; otherwise the next error could come from its
        // position instead of the unknown field name.
        rs.MoveFirst();
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.Fields(QStringLiteral("NoSuchField")));
        rs.MoveLast();
        QCOMPARE(rs.Fields(QStringLiteral("HospNum")).toString(), QStringLiteral("002"));
        rs.Close();
        QVERIFY(!rs.IsOpen());
        // A closed recordset raises when asked for Eof instead of answering true or false.
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.Eof());

        // With no rows the cursor is before the first and past the last at once, so both flags are
        // true right after construction.
        db::Recordset empty({QStringLiteral("A")}, {});
        QVERIFY(empty.Eof());
        QVERIFY(empty.Bof());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp; it needs
// the full class and so has to follow it.
ORVA_TEST_CLASS(CurrencyAndRecordsetTest)
#include "tst_currency.moc"
