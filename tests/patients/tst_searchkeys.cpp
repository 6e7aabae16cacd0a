/*
 * Checks the path from typed search text to listed rows in the patient search. GetSearchKeyType
 * sorts a text into 1 for a name, 2 for a hospital number or 3 for an admission or visit;
 * readSearchText puts the text in one of the three fields of SearchArguments; loadPatients turns
 * those fields and a PatientFilter into rows. The first two steps are tested on text alone, the
 * last against a demo database that is opened once and shared by the whole class.
 */
#include <QTest>

#include <memory>

#include "patients/modpatients.h"
#include "testdatabase.h"
#include "testregistry.h"

using patients::PatientFilter;
using patients::SearchArguments;

// QTest keeps table values in QVariant, so both types must be known to the meta-type system before
// addColumn and QFETCH can use them. The macro has to stand outside any namespace, hence the
// qualified names.
Q_DECLARE_METATYPE(patients::SearchArguments)
Q_DECLARE_METATYPE(patients::PatientFilter)

namespace {

// "IN:100009" for each row, in the order the procedure returns them.
QStringList rowsOf(db::Recordset rows)
{
    // A set with no rows gives an empty list, which is what the table rows expecting QStringList{}
    // compare with. MoveFirst makes the result independent of where the cursor stood.
    QStringList found;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        found << rows.Fields(QStringLiteral("PatientType")).toString() + QLatin1Char(':')
                     + rows.Fields(QStringLiteral("IDNum")).toString();
    return found;
}

}  // namespace

// How the search window reads a search text, and what the three load procedures find for it.
class TstSearchKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_demo;

private slots:
    // One database serves the whole class, so a test that wrote to it would leave its changes to
    // the tests that run after it.
    void initTestCase() { m_demo = std::make_unique<testsupport::TestDatabase>(true); }
    void cleanupTestCase() { m_demo.reset(); }

    void searchKeyType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("digits: an admission") << "100001" << 3;
        QTest::newRow("digits and B: an emergency-room visit") << "123B" << 3;
        // The H counts as a prefix only when digits follow it: H123 is type 2, while H and
        // HERNANDO in the rows below are names.
        QTest::newRow("H and digits: a hospital number") << "H123" << 2;
        QTest::newRow("H alone: a name") << "H" << 1;
        QTest::newRow("B alone: a name") << "B" << 1;
        QTest::newRow("H and letters: a name") << "HERNANDO" << 1;
        QTest::newRow("digits and another letter: a name") << "12X" << 1;
        // Position matters: 123B is a visit because the B closes the digits, but B123 falls back
        // to a name.
        QTest::newRow("B before the digits: a name") << "B123" << 1;
        QTest::newRow("a name with an apostrophe") << "D'ANGELO" << 1;
        QTest::newRow("nothing: a name") << "" << 1;
    }
    void searchKeyType()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QCOMPARE(patients::GetSearchKeyType(text), type);
    }

    void readSearchText_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchArguments>("arguments");
        // The initialisers fill last name, hospital number and admission number in that order, so
        // a value in the wrong place tests another search. The spaces around 100001 also show that
        // the Advanced selector trims.
        QTest::newRow("advanced: digits") << "Advanced"
                                          << " 100001 " << SearchArguments{"", "", "100001"};
        QTest::newRow("advanced: digits and b, upper-cased") << "Advanced"
                                                             << "4501b" << SearchArguments{"", "", "4501B"};
        // The text is upper-cased to H8001, recognised as a hospital number, and stored as 8001
        // without its prefix.
        QTest::newRow("advanced: h and digits lose the H") << "Advanced"
                                                           << "h8001" << SearchArguments{"", "8001", ""};
        QTest::newRow("advanced: H alone is a name") << "Advanced"
                                                     << "H" << SearchArguments{"H", "", ""};
        QTest::newRow("advanced: a name, apostrophe kept") << "Advanced"
                                                           << " d'angelo" << SearchArguments{"D'ANGELO", "", ""};
        QTest::newRow("advanced: blank") << "Advanced"
                                         << "   " << SearchArguments{};
        // Under a named selector the text is neither classified, trimmed nor upper-cased: the H
        // and the trailing space both survive. Trimming is left to the load, as the "values
        // trimmed" row further down shows.
        QTest::newRow("hospital #: as typed, H kept") << "Hospital #"
                                                      << "H8001 " << SearchArguments{"", "H8001 ", ""};
        QTest::newRow("last name: as typed") << "Last Name"
                                             << "santos" << SearchArguments{"santos", "", ""};
        QTest::newRow("admission #: as typed") << "Admission #"
                                               << "12X" << SearchArguments{"", "", "12X"};
        // Selector names are matched with their case, and a selector that matches none leaves all
        // three fields empty.
        QTest::newRow("selector typed over") << "ADVANCED"
                                             << "100001" << SearchArguments{};
    }
    void readSearchText()
    {
        QFETCH(QString, selector);
        QFETCH(QString, text);
        QFETCH(SearchArguments, arguments);
        const SearchArguments read = patients::readSearchText(selector, text);
        // Comparing field by field makes a failure name the field that differs.
        QCOMPARE(read.lastName, arguments.lastName);
        QCOMPARE(read.hospNum, arguments.hospNum);
        QCOMPARE(read.admissionNumber, arguments.admissionNumber);
    }

    void loadProcedures_data()
    {
        QTest::addColumn<PatientFilter>("filter");
        QTest::addColumn<SearchArguments>("arguments");
        QTest::addColumn<QStringList>("rows");
        const PatientFilter in = PatientFilter::InPatient, out = PatientFilter::OutPatient, both = PatientFilter::Both;
        QTest::newRow("in: a last name") << in << SearchArguments{"ROSALES", "", ""}
                                         << QStringList{"IN:100009", "IN:100018"};
        // The part after the comma narrows the search: ROSALES alone finds 100009 and 100018,
        // ROSALES, C only 100018.
        QTest::newRow("both: last and first name")
            << both << SearchArguments{"ROSALES, C", "", ""} << QStringList{"IN:100018"};
        QTest::newRow("out: a name with no consultation") << out << SearchArguments{"ROSALES", "", ""} << QStringList{};
        QTest::newRow("both: a name with an apostrophe")
            << both << SearchArguments{"D'ANGELO", "", ""} << QStringList{"IN:100005", "IN:100036"};
        // Expected rows must be written in sorted order, since the loaded ones are sorted before
        // the comparison: IN comes before OUT, and 4502B before P004002 because digits sort before
        // letters.
        QTest::newRow("both: a name of one letter")
            << both << SearchArguments{"H", "", ""}
            << QStringList{"IN:100002", "OUT:4502B", "OUT:P004002", "OUT:P004010"};
        // If the percent sign reached a LIKE pattern unescaped it would match any name, so an
        // empty result shows that it is taken literally.
        QTest::newRow("both: a wildcard is a plain character") << both << SearchArguments{"%", "", ""} << QStringList{};
        // 8003 stands for 00008003: it finds the same three OUT rows as the padded form in the
        // next row, plus the admission that the Both filter lets in.
        QTest::newRow("both: a hospital number without its zeros")
            << both << SearchArguments{"", "8003", ""}
            << QStringList{"IN:100007", "OUT:4501B", "OUT:P004001", "OUT:P004009"};
        QTest::newRow("out: a hospital number")
            << out << SearchArguments{"", "00008003", ""} << QStringList{"OUT:4501B", "OUT:P004001", "OUT:P004009"};
        // An H is not stripped at this level, so H8003 matches nothing. The Advanced reading has
        // to remove it beforehand.
        QTest::newRow("in: an H kept in the hospital number")
            << in << SearchArguments{"", "H8003", ""} << QStringList{};
        QTest::newRow("in: an admission") << in << SearchArguments{"", "", "100001"} << QStringList{"IN:100001"};
        QTest::newRow("both: a consultation") << both << SearchArguments{"", "", "4501B"} << QStringList{"OUT:4501B"};
        // The filter applies to a search by number too: 4501B is found under Both but not under
        // InPatient.
        QTest::newRow("in: a consultation is no admission") << in << SearchArguments{"", "", "4501B"} << QStringList{};
        QTest::newRow("both: no such admission") << both << SearchArguments{"", "", "12X"} << QStringList{};
        QTest::newRow("both: values trimmed")
            << both << SearchArguments{"  ROSALES, C ", "", ""} << QStringList{"IN:100018"};
    }
    void loadProcedures()
    {
        QFETCH(PatientFilter, filter);
        QFETCH(SearchArguments, arguments);
        QFETCH(QStringList, rows);
        QStringList loaded = rowsOf(patients::loadPatients(m_demo->connection(), filter, arguments));
        loaded.sort();  // the procedures give no set order: the window sorts its list
        QCOMPARE(loaded, rows);
    }

    void loadedRowHasTheListFields()
    {
        // The braces build a SearchArguments holding just an admission number, which has to lead
        // to exactly one row.
        db::Recordset rows = patients::loadPatients(m_demo->connection(), PatientFilter::Both, {"", "", "100027"});
        QCOMPARE(rows.RecordCount(), 1);
        QCOMPARE(rows.Fields(QStringLiteral("HospNum")).toString(), QStringLiteral("00008023"));
        QCOMPARE(rows.Fields(QStringLiteral("LastName")).toString(), QStringLiteral("ZAMORA"));
        QCOMPARE(rows.Fields(QStringLiteral("AdmDate")).toString(), QStringLiteral("05/18/2025"));
        QVERIFY(rows.Fields(QStringLiteral("dcrDate")).IsNull());  // still admitted
        QCOMPARE(rows.Fields(QStringLiteral("AccountNum")).toString(), QStringLiteral("3002"));
        QCOMPARE(patients::rowIconKey(rows.Fields(QStringLiteral("PatientType")).Value()), QStringLiteral("In"));
        // The icon key is "In" for the exact text IN; a null type and a lower-case "in" both give
        // "Out".
        QCOMPARE(patients::rowIconKey(QVariant()), QStringLiteral("Out"));
        QCOMPARE(patients::rowIconKey(QStringLiteral("in")), QStringLiteral("Out"));
    }
};

// The include below brings in the moc output that a Q_OBJECT class defined in a .cpp file needs,
// so its name has to follow the name of this source file.
ORVA_TEST_CLASS(TstSearchKeys)
#include "tst_searchkeys.moc"
