/*
 * Checks two helpers that work on SQL text alone: one finds the placeholders that stand where a
 * date is expected, the other adds to a LIKE on a text column the range its pattern covers. Both
 * tests are table-driven: a slot ending in _data fills the rows and Qt Test runs the slot of the
 * same name once for each. No database is opened; what the helpers need to know of the schema
 * reaches them through a callback given by the test.
 */
#include <QTest>

#include "platform/db/datebinding.h"
#include "platform/db/unicodecase.h"
#include "testregistry.h"

namespace {

// Two tables: tbAdm with the date columns AdmDate and DcrDate, tbName with none.
bool isDateColumn(const QString& table, const QString& column)
{
    // Compared exactly and in lower case, so the rows pass only when the names arrive already
    // folded: AdmDate in the SQL has to come in as admdate.
    const bool date = column == QLatin1String("admdate") || column == QLatin1String("dcrdate");
    // An empty table name counts as a match, so a column can be judged by its name alone; a named
    // table other than tbadm has no dates.
    return date && (table.isEmpty() || table == QLatin1String("tbadm"));
}

}  // namespace

class DateBindingTest : public QObject {
    Q_OBJECT

private slots:
    void datePlaceholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("dates");
        QTest::newRow("compared with a date column")
            << "SELECT * FROM tbAdm WHERE AdmDate >= ?1 AND HospNum = ?2" << QList<int>{1};
        QTest::newRow("on the right, qualified") << "SELECT * FROM tbAdm a WHERE ?1 <= a.DcrDate" << QList<int>{1};
        QTest::newRow("set") << "UPDATE tbAdm SET DcrDate = ?1, Remarks = ?2 WHERE IDNum = ?3" << QList<int>{1};
        // ?2 occurs twice in the CASE and is expected once, the result being a set. The date
        // context reaches into the whole expression assigned to DcrDate and ends at the comma, so
        // ?3 stays text.
        QTest::newRow("set to an expression")
            << "UPDATE tbAdm SET Remarks = ?1, DcrDate = CASE WHEN ifnull(?2, '') = '' THEN NULL ELSE ?2 END, "
               "Note = ?3 WHERE AdmDate > ?4 AND IDNum = ?5"
            << QList<int>{2, 4};
        QTest::newRow("between") << "SELECT 1 FROM tbAdm WHERE AdmDate NOT BETWEEN ?1 AND ?2 AND x = ?3"
                                 << QList<int>{1, 2};
        QTest::newRow("in") << "SELECT 1 FROM tbAdm WHERE AdmDate IN (?1, ?2)" << QList<int>{1, 2};
        QTest::newRow("insert values")
            << "INSERT INTO tbAdm (IDNum, DcrDate) VALUES (trim(?1), nullif(trim(ifnull(?2, '')), ''))"
            << QList<int>{2};
        // Select items pair with the column list by position: ?1 goes to IDNum and ?2 to AdmDate.
        QTest::newRow("insert select")
            << "INSERT INTO tbAdm (IDNum, AdmDate) SELECT ?1, ?2 FROM tbName WHERE LastName = ?3" << QList<int>{2};
        QTest::newRow("select item named as a date")
            << "WITH v AS (SELECT ?1 AS LastName, nullif(trim(?2), '') AS AdmDate) SELECT 1" << QList<int>{2};
        QTest::newRow("date function") << "SELECT strftime('%Y', ?1), date(?2), upper(?3)" << QList<int>{1, 2};
        // Bare placeholders count from 1, left to right: Note takes 1, AdmDate 2 and IDNum 3.
        QTest::newRow("plain placeholders numbered as SQLite does")
            << "UPDATE tbAdm SET Note = ?, AdmDate = ? WHERE IDNum = ?" << QList<int>{2};
        // What stays text.
        QTest::newRow("a text column") << "INSERT INTO tbName (LastName) VALUES (?1)" << QList<int>{};
        QTest::newRow("same name in a table without dates")
            << "SELECT * FROM tbName WHERE AdmDate = ?1" << QList<int>{};
        // ?1 stands beside AdmDate inside the literal and beside IDNum outside it; the second
        // place decides.
        QTest::newRow("inside a literal") << "SELECT 'AdmDate = ?1' FROM tbAdm WHERE IDNum = ?1" << QList<int>{};
    }
    void datePlaceholders()
    {
        QFETCH(QString, sql);
        QFETCH(QList<int>, dates);
        const QSet<int> found = db::datePlaceholders(sql, isDateColumn);
        QCOMPARE(found, QSet<int>(dates.begin(), dates.end()));
    }

    // A LIKE look-up on a text column gets the range of its pattern, so that an index serves it.
    void likeRanges_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The first arg() fills both the column and its repeats at %1, the second the placeholder
        // number at %2.
        const QString range =
            "(%1 LIKE ?%2 AND %1 COLLATE NOCASE >= tsql_like_low(?%2) AND %1 COLLATE NOCASE < tsql_like_high(?%2))";
        QTest::newRow("numbered") << "SELECT a FROM t WHERE LastName LIKE ?2 ORDER BY a"
                                  << "SELECT a FROM t WHERE " + range.arg("LastName").arg(2) + " ORDER BY a";
        // The rewritten condition names its pattern three times, so the bare placeholder must
        // become ?2; three bare ones would each take a number of their own.
        QTest::newRow("qualified, plain placeholder")
            << "SELECT a FROM t m WHERE x = ? AND m.LastName like ?"
            << "SELECT a FROM t m WHERE x = ? AND " + range.arg("m.LastName").arg(2);
        // The last parenthesis belongs to the surrounding text and must stay outside the added
        // group.
        QTest::newRow("escape")
            << "WHERE LastName LIKE ?1 ESCAPE '!')"
            << "WHERE (LastName LIKE ?1 ESCAPE '!' AND LastName COLLATE NOCASE >= tsql_like_low(?1, '!') AND "
               "LastName COLLATE NOCASE < tsql_like_high(?1, '!')))";
        QTest::newRow("not like") << "WHERE LastName NOT LIKE ?1"
                                  << "WHERE LastName NOT LIKE ?1";
        // With more than a lone placeholder as its pattern, the condition is left as written.
        QTest::newRow("pattern made of more") << "WHERE LastName LIKE ?1 || '%'"
                                              << "WHERE LastName LIKE ?1 || '%'";
        QTest::newRow("not a text column") << "WHERE Amount LIKE ?1"
                                           << "WHERE Amount LIKE ?1";
        QTest::newRow("in a literal") << "SELECT 'LastName LIKE ?1'"
                                      << "SELECT 'LastName LIKE ?1'";
    }
    void likeRanges()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(db::withLikeRanges(sql, [](const QString& column) { return column == QLatin1String("lastname"); }),
                 expected);
    }
};

ORVA_TEST_CLASS(DateBindingTest)
#include "tst_datebinding.moc"
