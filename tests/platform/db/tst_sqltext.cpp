/*
 * Checks how an SQL text is cut into spans of code, literals, quoted names and comments, and how
 * placeholders are counted and a literal's content is read. The two table-driven tests take their
 * rows from the function with the same name and a _data ending. The span test follows the spans
 * with a running position, so a gap, an overlap or a missing tail fails as well as a wrong kind.
 */
#include <QTest>

#include "platform/db/sqltext.h"
#include "testregistry.h"

using db::sqltext::Piece;

// Registers Piece as a meta-type, since QTest keeps the QList<Piece> column in its data table and
// QFETCH reads it back by type.
Q_DECLARE_METATYPE(Piece)

// The one reading of an SQL text: where its literals, names and comments begin and end, so that a
// `?`, a `;` or a marker inside them is never taken for code.
class TestSqlText : public QObject {
    Q_OBJECT

private slots:
    void placeholdersAreCountedInCodeOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "SELECT * FROM t WHERE a = ? AND b = ?" << 2;
        QTest::newRow("in a literal") << "SELECT '?' FROM t WHERE a = ?" << 1;
        QTest::newRow("doubled quote stays in the literal") << "SELECT 'it''s ?' , ?" << 1;
        QTest::newRow("quoted name") << "SELECT \"a?\" FROM t WHERE b = ?" << 1;
        // A reader stopping at the first ] would take ]?] for code and count 2.
        QTest::newRow("bracketed name, doubled bracket") << "SELECT [a]]?] FROM t WHERE b = ?" << 1;
        QTest::newRow("line comment") << "SELECT ? -- and ?\nFROM t WHERE b = ?" << 2;
        QTest::newRow("block comment") << "SELECT ? /* ? ? */ , ?" << 2;
        QTest::newRow("unclosed literal runs to the end") << "SELECT ? WHERE a = 'x ?" << 1;
        QTest::newRow("unclosed comment runs to the end") << "SELECT ? /* ?" << 1;
        QTest::newRow("minus alone is code") << "SELECT 1 - ?" << 1;
    }
    void placeholdersAreCountedInCodeOnly()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QCOMPARE(db::sqltext::countPlaceholders(sql), count);
    }

    void piecesCoverTheWholeText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<Piece>>("pieces");
        // The Code entry between the two comments is the newline alone: a line comment ends before
        // it.
        QTest::newRow("each kind") << "a 'b' \"c\" [d] -- e\n/* f */ g"
                                   << QList<Piece>{Piece::Code, Piece::String,       Piece::Code, Piece::QuotedName,
                                                   Piece::Code, Piece::BracketName,  Piece::Code, Piece::LineComment,
                                                   Piece::Code, Piece::BlockComment, Piece::Code};
        QTest::newRow("empty") << "" << QList<Piece>{};
        QTest::newRow("a literal alone") << "'x'" << QList<Piece>{Piece::String};
    }
    void piecesCoverTheWholeText()
    {
        QFETCH(QString, sql);
        QFETCH(QList<Piece>, pieces);
        const auto spans = db::sqltext::scan(sql);
        QList<Piece> seen;
        qsizetype at = 0;
        for (const auto& span : spans) {
            QCOMPARE(span.begin, at);
            at = span.end;
            seen << span.piece;
        }
        // For an empty text the loop does not run and 0 equals the size.
        QCOMPARE(at, sql.size());
        QCOMPARE(seen, pieces);
    }

    void aLiteralsContentReadsDoubledQuotesAsOne()
    {
        const QString sql = QStringLiteral("WHERE a LIKE 'O''##%'");
        const auto spans = db::sqltext::scan(sql);
        // The first span is the code up to the opening quote, the second the literal.
        QCOMPARE(spans.size(), 2);
        QCOMPARE(db::sqltext::stringContent(sql, spans.at(1)), QStringLiteral("O'##%"));
    }
};

ORVA_TEST_CLASS(TestSqlText)
#include "tst_sqltext.moc"
