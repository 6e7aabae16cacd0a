#include <QTest>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

QStringList codes(db::Recordset rs)
{
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Fields(QStringLiteral("code")).toString();
    return out;
}

}  // namespace

// The co-makers' search reads each way of finding a co-maker through an index and lists what the
// one condition "the code is the text, or the last name begins with it" lists, in the same order:
// a code that is also a name's beginning once, a co-maker without a last name only in the whole
// list, a wildcard as a letter, a name in the other case and letters past A to Z.
class TstCoMakerSearch : public QObject {
    Q_OBJECT

    static void fill(testsupport::TestDatabase& database)
    {
        database.exec(QStringLiteral(
            "INSERT INTO Billing.tbOrvaCoMaker (Code, LastName, FirstName) VALUES ('CM001', 'VILLARAMA', 'ROWENA'), "
            "('CM002', 'SALONGA', 'BIENVENIDO'), ('CM006', 'SALONGA', 'MARICEL'), ('VALEN', 'VALENCIA', 'ROSA'), "
            "('CM005', 'VALENZUELA', 'CRISTINA'), ('CM100', NULL, 'NONAME'), ('CM101', 'S%LAZAR', 'PIO'), "
            "('CM102', 'PEÑAFLOR', 'ANA'), ('CM103', 'peñalosa', 'JUAN'), ('CM104', 'salonga', 'ABE'), "
            "('cm200', 'CM2', 'LOWER')"));
    }

private slots:
    void listsWhatTheOneConditionLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty: every co-maker") << QString() << 11;
        QTest::newRow("a blank") << QStringLiteral(" ") << 0;
        QTest::newRow("a name's beginning") << QStringLiteral("sal") << 3;
        QTest::newRow("a whole name") << QStringLiteral("SALONGA") << 3;
        QTest::newRow("a code in the other case") << QStringLiteral("cm002") << 1;
        QTest::newRow("a code's beginning") << QStringLiteral("CM00") << 0;
        QTest::newRow("a code that is also a name") << QStringLiteral("CM2") << 1;
        QTest::newRow("a code that begins names") << QStringLiteral("VALEN") << 2;
        QTest::newRow("one letter") << QStringLiteral("V") << 3;
        QTest::newRow("a wildcard alone") << QStringLiteral("%") << 0;
        QTest::newRow("a wildcard as a letter") << QStringLiteral("S%") << 1;
        QTest::newRow("an underscore") << QStringLiteral("S_L") << 0;
        QTest::newRow("a letter past Z") << QStringLiteral("peña") << 2;
        QTest::newRow("a letter past Z, capitals") << QStringLiteral("PEÑ") << 2;
        QTest::newRow("nobody") << QStringLiteral("zzz") << 0;
    }
    void listsWhatTheOneConditionLists()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        testsupport::TestDatabase database;
        fill(database);
        db::Connection& c = database.connection();
        const QStringList listed = codes(c.Call(QStringLiteral("Billing..sp_Orva_Load_CoMakers"), {text}));
        const QStringList oneCondition = codes(database.tool().Execute(
            QStringLiteral("SELECT Code AS code FROM Billing..tbOrvaCoMaker WHERE ifnull(?1, '') = '' OR Code = ?1 "
                           "OR substr(LastName, 1, length(?1)) = ?1 COLLATE NOCASE ORDER BY LastName, FirstName, Code"),
            {text}));
        QCOMPARE(listed, oneCondition);
        QCOMPARE(listed.size(), rows);
    }
};

ORVA_TEST_CLASS(TstCoMakerSearch)
#include "tst_comakersearch.moc"
