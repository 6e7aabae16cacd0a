/*
 * Table-driven tests pin down how the db layer reads, rounds and prints numbers, how Currency
 * reports overflow, and how date texts are read. A slot ending in `_data` fills rows, and Qt Test
 * then runs the slot of the same name once per row, which fetches the columns by name. Failures
 * expected from the library are turned into plain numbers by errorNumberOf, so they can be
 * compared like other results. The class has no fields, so no test depends on another having run
 * first.
 */
#include <QTest>

#include <cmath>
#include <limits>

#include "platform/db/currency.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/db/recordset.h"
#include "platform/db/tsql.h"
#include "testregistry.h"

using db::Currency;

namespace {

// Runs `work` and answers the platform error number it raised, 0 when it raised none.
template <typename F> int errorNumberOf(F work)
{
    // A db::Error alone is caught; another exception type leaves this function and fails the test
    // instead of passing for a platform error. The 0 returned at the end is free to mean "nothing
    // raised" because the tests here expect 5, 6 or 11.
    try {
        work();
    } catch (const db::Error& e) {
        return e.NativeError();
    }
    return 0;
}

}  // namespace

class NumberAndDateRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The two bool columns become the reader's options: whether blanks inside the number are
    // passed over, and whether an exponent is understood. The reader takes as much of the front of
    // the text as forms a number and answers 0 when nothing does.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blanksAnywhere");
        QTest::addColumn<bool>("exponent");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << false << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << false << 0.0;
        QTest::newRow("digits then letter") << "12A" << false << false << 12.0;
        QTest::newRow("letter first") << "A12" << false << false << 0.0;
        // Leading blanks are skipped even with blanksAnywhere off; that option matters once the
        // number has begun. Reading stops at the k, so 42.5 remains.
        QTest::newRow("leading blanks") << "  42.5kg" << false << false << 42.5;
        // Commas are passed over between digits of the whole part, so "1,500.00" gives 1500. After
        // the decimal point a comma ends the number ("1.5,5" gives 1.5), and before the first
        // digit it means there is no number at all.
        QTest::newRow("grouped amount read back") << "1,500.00" << false << false << 1500.0;
        QTest::newRow("millions grouped") << "12,345,678.90" << false << false << 12345678.9;
        QTest::newRow("comma after the point ends") << "1.5,5" << false << false << 1.5;
        QTest::newRow("comma first is no number") << ",5" << false << false << 0.0;
        QTest::newRow("negative") << "-150" << false << false << -150.0;
        QTest::newRow("plus") << "+7" << false << false << 7.0;
        QTest::newRow("lone sign") << "-" << false << false << 0.0;
        // One sign is accepted. The second one is neither digit nor point, so reading ends before
        // a digit was seen and the answer is 0, not -1.
        QTest::newRow("two signs") << "+-1" << false << false << 0.0;
        QTest::newRow("leading point") << ".25" << false << false << 0.25;
        QTest::newRow("second point ends") << "1.2.3" << false << false << 1.2;
        // The same text gives two answers: with blanksAnywhere off the blank ends the number at 1,
        // with it on the digits join up to 1500.
        QTest::newRow("inner blank ends by default") << "1 500" << false << false << 1.0;
        QTest::newRow("inner blank passed over") << "1 500" << true << false << 1500.0;
        QTest::newRow("blank after sign") << "- 5" << true << false << -5.0;
        QTest::newRow("percent") << "12 %" << true << false << 12.0;
        QTest::newRow("tabs and line feeds") << "\t1\n2" << true << false << 12.0;
        QTest::newRow("exponent ignored by default") << "1.5E3" << false << false << 1.5;
        QTest::newRow("exponent") << "1.5E3" << true << true << 1500.0;
        QTest::newRow("negative exponent") << "25e-1" << true << true << 2.5;
        // An exponent mark without digits after it is dropped and the 7 before it stands.
        // IsNumeric is stricter and refuses such a text, see "1E" in the whole-text table.
        QTest::newRow("exponent without digits") << "7E" << true << true << 7.0;
        QTest::newRow("exponent sign only") << "7E+x" << true << true << 7.0;
        // Full-width digits are digits to Unicode, so a general test such as QChar::isDigit would
        // accept them. The rule is 0 to 9 alone: "12" followed by a full-width 3 is 12, not 123.
        QTest::newRow("full-width digit ends the number") << QString::fromUtf8("12\uff13") << false << false << 12.0;
        QTest::newRow("full-width digits are no number") << QString::fromUtf8("\uff11\uff12") << true << true << 0.0;
        // 1E-400 is smaller than the smallest double above zero and becomes 0 without an error.
        // Too large a number raises instead, as numbersBeyondADoubleOverflow shows.
        QTest::newRow("underflow reads 0") << "1E-400" << true << true << 0.0;
        QTest::newRow("long whole part") << "123456789012345678" << false << false << 123456789012345678.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, blanksAnywhere);
        QFETCH(bool, exponent);
        QFETCH(double, value);
        // The braces fill the options by position, blanks first and exponent second; swapping them
        // would still compile. QCOMPARE allows doubles a tiny relative difference, but an expected
        // 0 has to be met exactly.
        QCOMPARE(db::leadingNumber(text, {blanksAnywhere, exponent}), value);
    }

    void numbersBeyondADoubleOverflow()
    {
        // A double ends near 1.8E308. Overflow comes from an exponent here and from 400 plain
        // digits in the next check, so it has to be caught on both routes, with the exponent
        // option on or off.
        QCOMPARE(errorNumberOf([] { db::leadingNumber(QStringLiteral("1E400"), {false, true}); }), 6);
        QCOMPARE(errorNumberOf([] { db::leadingNumber(QString(400, QLatin1Char('9'))); }), 6);
        // Written out as a try block because the text of the error is wanted here and
        // errorNumberOf hands back its number alone.
        try {
            db::leadingNumber(QStringLiteral("-1E999"), {false, true});
            QFAIL("no overflow");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("Overflow"));
        }
        // The optional-returning reader reports the same excess as "no number" and raises nothing,
        // so its callers need to test the result, not catch an error.
        QVERIFY(!db::readNumber(QStringLiteral("1E400")));
    }

    // On rows marked not numeric the value column is a filler: the test looks at it when numeric
    // is true and not otherwise.
    void wholeTextNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("in-patient number") << "2026001234" << true << 2026001234.0;
        // A letter at the end spoils the whole text here, while leadingNumber would still answer
        // 123456 for it.
        QTest::newRow("out-patient number") << "123456B" << false << 0.0;
        QTest::newRow("temporary number") << "T123" << false << 0.0;
        QTest::newRow("blanks around") << "  25.5 " << true << 25.5;
        QTest::newRow("grouped") << "1,500.00" << true << 1500.0;
        // Parentheses mean a negative amount, and grouping commas may stand inside them:
        // "(1,025.50)" is -1025.5.
        QTest::newRow("parentheses") << "(1,025.50)" << true << -1025.5;
        // A blank between sign and digits is accepted, but one between digits is not: "1 500"
        // further down is refused.
        QTest::newRow("sign and blank") << "- 5" << true << -5.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        QTest::newRow("letters after") << "12A" << false << 0.0;
        QTest::newRow("inner blank") << "1 500" << false << 0.0;
        QTest::newRow("beyond a double") << "1E999" << false << 0.0;
        QTest::newRow("small exponent") << "1e3" << true << 1000.0;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff11\uff12\uff13") << false << 0.0;
        QTest::newRow("full-width after digits") << QString::fromUtf8("12\uff13") << false << 0.0;
    }
    // One rule for every whole-text reader: IsNumeric, readNumber and the amount reader agree on
    // every text (the amount reader also refuses what a Currency cannot hold).
    void wholeTextNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        QCOMPARE(db::IsNumeric(text), numeric);
        // The presence of a value is compared before it is dereferenced. QCOMPARE leaves the
        // function when it fails, so `*read` is not reached on an empty optional.
        const auto read = db::readNumber(text);
        QCOMPARE(read.has_value(), numeric);
        if (numeric)
            QCOMPARE(*read, value);
        const auto amount = db::Currency::parse(text);
        // Currency has a smaller range than a double, so a numeric text may still be no amount.
        // The expectation asks Currency::fits for that limit and doesn't repeat the bounds here.
        QCOMPARE(amount.has_value(), numeric && db::Currency::fits(value));
        if (amount)
            QCOMPARE(amount->toDouble(), value);
    }

    // Rounding is half to even, judged on the value the double really holds and not on the product
    // with a power of ten. The rows near a tie keep the two apart, since value and product can
    // fall on different sides of it.
    void round_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");
        QTest::newRow("tie to even down") << 2.5 << 0 << 2.0;
        QTest::newRow("tie to even up") << 3.5 << 0 << 4.0;
        QTest::newRow("negative tie") << -2.5 << 0 << -2.0;
        // 0.125 and 0.375 are sums of powers of two, so they are stored exactly and are real ties
        // at two places: 12.5 goes to the even 12, 37.5 to the even 38.
        QTest::newRow("exact binary tie") << 0.125 << 2 << 0.12;
        QTest::newRow("exact binary tie up") << 0.375 << 2 << 0.38;
        // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
        QTest::newRow("just below a tie") << 2.675 << 2 << 2.67;
        // 1.005 is stored just below 1.005; the product 100.49999999999999 must not round up.
        QTest::newRow("product just below a tie") << 1.005 << 2 << 1.0;
        // 0.285 * 100 rounds to 28.499999999999996 in binary: down.
        QTest::newRow("below tie stays down") << 0.285 << 2 << 0.28;
        // 1.115 * 100 is exactly 111.5 as a double, but 1.115 is stored below the tie: down.
        QTest::newRow("product on a tie, value below") << 1.115 << 2 << 1.11;
        // 0.005 * 100 is exactly 0.5 as a double, but 0.005 is stored above it: up, not to even.
        QTest::newRow("product on a tie, value above") << 0.005 << 2 << 0.01;
        // Rounding in two steps could change the answer: 0.12345 to four places may give 0.1235,
        // and that to three places 0.124. One step gives 0.123.
        QTest::newRow("no first rounding to four places") << 0.12345 << 3 << 0.123;
        QTest::newRow("plain") << 12.3456 << 2 << 12.35;
        QTest::newRow("negative plain") << -12.3456 << 2 << -12.35;
        QTest::newRow("whole") << 1500.0 << 2 << 1500.0;
        // A double this large has no fraction left, so there is nothing to round and the value has
        // to come back unchanged.
        QTest::newRow("huge is already whole") << 1e300 << 2 << 1e300;
        QTest::newRow("negative zero result") << -0.001 << 2 << 0.0;
    }
    void round()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        QCOMPARE(db::Round(x, decimals), rounded);
    }
    void roundRefusesNegativeDecimals()
    {
        // A negative number of places raises error 5, not the overflow number 6. NaN is no error
        // and passes through; isnan is asked because NaN is not equal even to itself.
        QCOMPARE(errorNumberOf([] { db::Round(1.5, -1); }), 5);
        QVERIFY(std::isnan(db::Round(std::numeric_limits<double>::quiet_NaN(), 2)));
    }

    // The two text forms differ in one thing: Str keeps a place for the sign, so a number that is
    // not negative starts with a blank, while numberText has none.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("str");
        QTest::newRow("whole") << 1500.0 << "1500"
                               << " 1500";
        QTest::newRow("decimals") << 12.5 << "12.5"
                                  << " 12.5";
        QTest::newRow("negative") << -150.0 << "-150"
                                  << "-150";
        QTest::newRow("zero") << 0.0 << "0"
                              << " 0";
        // The sign bit of -0.0 must not show: the text is "0", and Str puts its usual blank in
        // front.
        QTest::newRow("negative zero") << -0.0 << "0"
                                       << " 0";
        // The sum is 0.30000000000000004 when written with 17 digits. Fifteen significant digits
        // bring back the 0.3 a reader expects.
        QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0.3"
                                        << " 0.3";
        QTest::newRow("vat of a hundred") << 10.7148 << "10.7148"
                                          << " 10.7148";
        // Small and large values are written out in full, since an exponent would be likely output
        // from a general number formatter at both ends.
        QTest::newRow("small") << 0.00001 << "0.00001"
                               << " 0.00001";
        QTest::newRow("large without exponent") << 1e20 << "100000000000000000000"
                                                << " 100000000000000000000";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, plain);
        QFETCH(QString, str);
        QCOMPARE(db::numberText(value), plain);
        QCOMPARE(db::Str(value), str);
    }
    void currencyStr()
    {
        // A raw Currency counts ten-thousandths: 15000000 / 10000 is 1500, and -1255000 / 10000 is
        // -125.5. Zeros at the end of the fraction are not printed.
        QCOMPARE(db::Str(Currency::fromRaw(15000000)), QStringLiteral(" 1500"));
        QCOMPARE(db::Str(Currency::fromRaw(-1255000)), QStringLiteral("-125.5"));
        QCOMPARE(db::numberText(Currency::fromRaw(125000)), QStringLiteral("12.5"));
    }

    // ---- Currency never wraps ---------------------------------------------------------------

    void currencyOverflows_data()
    {
        // `which` picks the case in the switch of currencyOverflows, so row and label must be
        // changed together. A row without a case raises nothing and fails, as 0 is not 6.
        QTest::addColumn<int>("which");
        QTest::newRow("sum") << 0;
        QTest::newRow("difference") << 1;
        QTest::newRow("negation of the lowest") << 2;
        QTest::newRow("product by a number") << 3;
        QTest::newRow("product by a whole number") << 4;
        QTest::newRow("from NaN") << 5;
        QTest::newRow("from a double out of range") << 6;
        QTest::newRow("from infinity") << 7;
        QTest::newRow("rounding up past the top") << 8;
        QTest::newRow("units out of range") << 9;
        QTest::newRow("compound sum") << 10;
    }
    void currencyOverflows()
    {
        QFETCH(int, which);
        // These are the ends of the range, 922337203685477.5807 and -922337203685477.5808. One raw
        // step beyond either would wrap in plain 64-bit arithmetic.
        const Currency top = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
        const Currency bottom = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
        const int number = errorNumberOf([&] {
            switch (which) {
            case 0:
                (void)(top + Currency::fromRaw(1));
                break;
            case 1:
                (void)(bottom - Currency::fromRaw(1));
                break;
            // The negative side reaches one step further than the positive one, so the lowest
            // value has no counterpart to be negated into.
            case 2:
                (void)(-bottom);
                break;
            // The factor is a double here and an int64_t in the next case, so both kinds of
            // product are checked for leaving the range.
            case 3:
                (void)(top * 2.0);
                break;
            case 4:
                (void)(top * std::int64_t(3));
                break;
            case 5:
                (void)Currency::fromDouble(std::numeric_limits<double>::quiet_NaN());
                break;
            case 6:
                (void)Currency::fromDouble(1e15);
                break;
            case 7:
                (void)Currency::fromDouble(-std::numeric_limits<double>::infinity());
                break;
            // The fraction .5807 rounds up to 922337203685478, which is past the top. Rounding can
            // thus raise although it adds no amount.
            case 8:
                (void)top.roundHalfAwayFromZero(0);
                break;
            // Units are scaled by 10000 to become raw, so a thousandth of the largest raw value
            // ends up about ten times over the limit.
            case 9:
                (void)Currency::fromUnits(std::numeric_limits<std::int64_t>::max() / 1000);
                break;
            case 10: {
                Currency c = top;
                c += Currency::fromUnits(1);
                break;
            }
            }
        });
        // Compared outside the lambda, because a failing QCOMPARE inside it would leave the lambda
        // and not the test.
        QCOMPARE(number, 6);
    }
    void currencyKeepsValuesInRange()
    {
        const Currency top = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
        QCOMPARE((top - Currency::fromRaw(1)) + Currency::fromRaw(1), top);
        // The expected raw value is not itself a double, as doubles of this size lie 1024 apart.
        // Multiplying by 10000 in double arithmetic would therefore miss it; the conversion has to
        // stay exact.
        QCOMPARE(Currency::fromDouble(-922337203685477.0).raw(), std::int64_t(-9223372036854770000));
        QCOMPARE(top.roundHalfEven(4), top);
        // A value at the top is still shown, never wrapped.
        QCOMPARE(top.toDisplay(), QStringLiteral("922,337,203,685,477.58"));
        QCOMPARE(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toPlain(2),
                 QStringLiteral("-922337203685477.58"));
        // Division by zero has its own number, 11, and is not reported as overflow.
        QCOMPARE(errorNumberOf([&] { (void)(top / 0.0); }), 11);
    }

    // ---- dates ------------------------------------------------------------------------------

    void readDate_data()
    {
        // Month comes before day in the slashed and dashed forms. An invalid QDate() in the date
        // column means the text must be refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("sent form") << "03/15/2026" << QDate(2026, 3, 15);
        QTest::newRow("short parts") << "3/5/2026" << QDate(2026, 3, 5);
        // The time is dropped from the result but still has to be a possible one: 25:00 in the
        // last row makes the whole text no date.
        QTest::newRow("with time") << "03/15/2026 23:59:59.99" << QDate(2026, 3, 15);
        QTest::newRow("stored form") << "2026-03-15 10:30:00.000" << QDate(2026, 3, 15);
        QTest::newRow("digits alone") << "20260315" << QDate();
        QTest::newRow("month name") << "Mar 15 2026" << QDate(2026, 3, 15);
        // Two-digit years fall in a window: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
        // The rows at 29 and 30 hold the edge in place.
        QTest::newRow("year 00") << "01/05/00" << QDate(2000, 1, 5);
        QTest::newRow("year 29") << "01/05/29" << QDate(2029, 1, 5);
        QTest::newRow("year 30") << "01/05/30" << QDate(1930, 1, 5);
        QTest::newRow("birth year 45") << "01/05/45" << QDate(1945, 1, 5);
        QTest::newRow("year 49") << "12/31/49" << QDate(1949, 12, 31);
        QTest::newRow("year 99") << "12/31/99" << QDate(1999, 12, 31);
        QTest::newRow("dashes") << "01-05-45" << QDate(1945, 1, 5);
        QTest::newRow("leap day") << "02/29/2028" << QDate(2028, 2, 29);
        QTest::newRow("blanks around") << "  03/15/2026 " << QDate(2026, 3, 15);
        QTest::newRow("empty") << "" << QDate();
        // An input mask that nobody filled in has separators but no digits, and reads as no date
        // just like an empty text.
        QTest::newRow("empty mask") << "  /  /    " << QDate();
        QTest::newRow("impossible day") << "02/30/2026" << QDate();
        QTest::newRow("not a leap year") << "02/29/2026" << QDate();
        QTest::newRow("month 13") << "13/01/2026" << QDate();
        QTest::newRow("day 0") << "01/00/2026" << QDate();
        // Years have two or four digits; three are neither put through the window nor taken as the
        // year 202.
        QTest::newRow("three-digit year") << "01/05/202" << QDate();
        QTest::newRow("letters") << "ab/cd/efgh" << QDate();
        QTest::newRow("a number") << "1500" << QDate();
        QTest::newRow("impossible time") << "01/05/2026 25:00" << QDate();
    }
    void readDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(db::readDate(text), date);
        // The database layer reads a text field alike.
        QCOMPARE(db::Field(QStringLiteral("d"), text).toDate(), date);
    }
    void monthAndDayAreThisYears()
    {
        // Without a year the current one is taken, so the expected date is built from the clock
        // and not from a fixed year.
        QCOMPARE(db::readDate(QStringLiteral("3/15")), QDate(QDate::currentDate().year(), 3, 15));
        QCOMPARE(db::readDateTime(QStringLiteral("03/15/2026 2:30 PM")), QDateTime(QDate(2026, 3, 15), QTime(14, 30)));
    }
    void rewrittenConversionUsesTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("birth year 45") << "01/05/45" << QDate(1945, 1, 5);
        QTest::newRow("year 30") << "01/05/30" << QDate(1930, 1, 5);
        QTest::newRow("year 29") << "01/05/29" << QDate(2029, 1, 5);
        QTest::newRow("impossible") << "02/30/2026" << QDate();
    }
    void rewrittenConversionUsesTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The SQL conversion has its own parser, and it must choose the same century as readDate:
        // 45 is 1945 and 29 is 2029.
        const auto v = db::tsql::parseDateTime(text, 101);
        // An empty result is turned into an invalid QDate, so refused texts can share the date
        // column with accepted ones.
        QCOMPARE(v ? v->date : QDate(), date);
    }
    // The two-digit window is not applied on this path: "01/05/45" keeps its short year, though
    // readDate would make it 1945.
    void boundShortYearsStayAsTyped()
    {
        // Only four-digit years are normalised on binding; a shorter text goes as typed.
        QCOMPARE(db::tsql::normaliseBoundValue(QStringLiteral("01/05/45")).toString(), QStringLiteral("01/05/45"));
    }
};

// The moc output included below defines the class's meta-object. It is needed because Q_OBJECT is
// used in a source file, and it has to follow the full class definition.
ORVA_TEST_CLASS(NumberAndDateRulesTest)

#include "tst_numbers.moc"
