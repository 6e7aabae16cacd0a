/*
 * Checks that db::compareNoCase puts UTF-8 texts in the same order as its reference,
 * db::compareNoCaseByFolding. Both tests call the two functions through small wrappers that keep
 * only the sign of the result. One test runs fixed pairs whose order is written down; the other
 * builds random pairs and needs no expected order, because it only asks the two functions to
 * agree. Both tests also swap the arguments of the quick comparison, since a sorted index needs
 * the reverse call to give the opposite answer.
 */
#include <QRandomGenerator>
#include <QTest>

#include "platform/db/unicodecase.h"
#include "testregistry.h"

namespace {

int sign(int v)
{
    // Reduces a result to -1, 0 or 1, so that two comparisons agree when their order agrees,
    // whatever the magnitude: 37 gives 1 - 0 = 1, -5 gives 0 - 1 = -1.
    return (v > 0) - (v < 0);
}

int fast(const QByteArray& a, const QByteArray& b)
{
    return sign(db::compareNoCase(a.constData(), int(a.size()), b.constData(), int(b.size())));
}

int folded(const QByteArray& a, const QByteArray& b)
{
    return sign(db::compareNoCaseByFolding(a.constData(), int(a.size()), b.constData(), int(b.size())));
}

}  // namespace

// The text columns' indexes are stored in the collation's order: the quick comparison must give
// the order of the folded one for every pair of texts, or a stored index would be out of order.
class TestUnicodeCase : public QObject {
    Q_OBJECT

private slots:
    void comparesAsFolded_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("order");
        // Takes QString, so these rows carry encoded text; the malformed rows at the end need raw
        // bytes and therefore call newRow directly.
        const auto row = [](const char* name, const QString& a, const QString& b, int order) {
            QTest::newRow(name) << a.toUtf8() << b.toUtf8() << order;
        };
        row("both empty", QString(), QString(), 0);
        row("empty first", QString(), QStringLiteral("a"), -1);
        row("ascii case", QStringLiteral("SMITH"), QStringLiteral("smith"), 0);
        row("ascii order across case", QStringLiteral("adams"), QStringLiteral("BAKER"), -1);
        row("digits before letters", QStringLiteral("123"), QStringLiteral("abc"), -1);
        row("digits", QStringLiteral("A-10"), QStringLiteral("a-09"), 1);
        row("prefix", QStringLiteral("Cruz"), QStringLiteral("CRUZADO"), -1);
        // Fixes the direction of folding: '_' is 0x5F, between 'Z' (0x5A) and 'z' (0x7A), so -1 is
        // right only if letters fold to lower case.
        row("underscore after folded letters", QStringLiteral("a_"), QStringLiteral("AZ"), -1);
        row("ñ and Ñ", QStringLiteral("PEÑA"), QStringLiteral("peña"), 0);
        row("ñ after n", QStringLiteral("Pena"), QStringLiteral("PEÑA"), -1);
        row("ñ after every ascii letter", QStringLiteral("peña"), QStringLiteral("PEZA"), 1);
        row("accent and case", QStringLiteral("JOSÉ"), QStringLiteral("josé"), 0);
        row("accent after plain letter", QStringLiteral("Jose"), QStringLiteral("José"), -1);
        row("accents differ", QStringLiteral("é"), QStringLiteral("È"), 1);
        row("accented prefix", QStringLiteral("Muñoz"), QStringLiteral("MUÑOZ GARCÍA"), -1);
        row("same accented beginning, ascii after", QStringLiteral("Muñoz Gómez"), QStringLiteral("MUÑOZ GARCÍA"), 1);
        // For the two sharp s rows the reference supplies the expected order, so they test
        // agreement of the quick comparison and not a particular order.
        row("sharp s", QStringLiteral("Straße"), QStringLiteral("STRASSE"), folded("Straße", "STRASSE"));
        row("sharp s capital", QStringLiteral("ẞ"), QStringLiteral("ß"), folded("ẞ", "ß"));
        row("long s folds to s", QStringLiteral("ſa"), QStringLiteral("SB"), -1);
        row("micro sign and mu", QStringLiteral("µ"), QStringLiteral("Μ"), 0);
        row("greek", QStringLiteral("ΣΟΦΊΑ"), QStringLiteral("σοφία"), 0);
        // Equal texts may differ in byte length: the Kelvin sign takes three bytes in UTF-8 and
        // 'k' takes one.
        row("kelvin sign", QStringLiteral("\u212A"), QStringLiteral("k"), 0);
        row("cjk after latin", QStringLiteral("中"), QStringLiteral("z"), 1);
        // The order is that of UTF-16 units, not code points: U+1F600 starts with the surrogate
        // 0xD83D, which is below 0xFFFD, although the code point itself is higher.
        row("outside the basic plane", QStringLiteral("a\U0001F600"), QStringLiteral("a\uFFFD"), -1);
        QTest::newRow("not well-formed") << QByteArray("ab\xC3") << QByteArray("AB\xC3\xB1") << 1;
        QTest::newRow("stray continuation") << QByteArray("a\x80") << QByteArray("A") << 1;
    }
    void comparesAsFolded()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, order);
        QCOMPARE(folded(a, b), order);
        QCOMPARE(fast(a, b), order);
        QCOMPARE(fast(b, a), -order);
    }

    void manyGeneratedTextsCompareAsFolded()
    {
        // Letters that fold alike, letters that sort between them, and bytes that are not
        // well-formed, mixed into texts that often share their beginning.
        const QStringList letters = {
            QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("N"),
            QStringLiteral("z"), QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("_"),
            QStringLiteral("ñ"), QStringLiteral("Ñ"), QStringLiteral("é"), QStringLiteral("É"),
            QStringLiteral("ß"), QStringLiteral("ẞ"), QStringLiteral("ſ"), QStringLiteral("s"),
            QStringLiteral("µ"), QStringLiteral("μ"), QStringLiteral("Ÿ"), QStringLiteral("ÿ"),
            QStringLiteral("İ"), QStringLiteral("ı"), QStringLiteral("Ω"), QStringLiteral("\u2126"),
            QStringLiteral("Ж"), QStringLiteral("ж"), QStringLiteral("\u212A"), QStringLiteral("中"),
            QStringLiteral("\uFEFF"), QStringLiteral("\U0001F600"), QStringLiteral("\U00010400"),
            QStringLiteral("\U00010428")};
        // A piece here can become well-formed once joined to its neighbour: "\xC3" followed by
        // "\x80" is the encoding of U+00C0.
        const QList<QByteArray> broken = {QByteArray("\xC3"), QByteArray("\x80"), QByteArray("\xE2\x82"),
                                          QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80"), QByteArray("\xFF")};
        // The fixed seed makes each run generate the same pairs, so a failure can be repeated.
        QRandomGenerator random(51);
        const auto text = [&] {
            QByteArray out;
            const int length = int(random.bounded(7));
            for (int k = 0; k < length; ++k)
                out += random.bounded(20) == 0 ? broken[random.bounded(broken.size())]
                                               : letters[random.bounded(letters.size())].toUtf8();
            return out;
        };
        for (int round = 0; round < 200000; ++round) {
            QByteArray a = text();
            // Half of the pairs have a as a prefix of b; they are equal when the added text is
            // empty, which a length of 0 allows.
            QByteArray b = random.bounded(2) ? a + text() : text();
            if (random.bounded(3) == 0) {
                const QByteArray tail = text();
                a += tail;
                b += tail;
            }
            if (fast(a, b) != folded(a, b) || fast(b, a) != folded(b, a))
                QFAIL(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromLatin1(a.toHex()),
                                                              QString::fromLatin1(b.toHex()))));
        }
    }
};

ORVA_TEST_CLASS(TestUnicodeCase)
#include "tst_unicodecase.moc"
