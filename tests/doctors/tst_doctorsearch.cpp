/*
 * Fills a test database with one specialization and five doctors, then checks the stored search
 * procedure in two ways. One test calls it with each mode and compares the codes found, order
 * included; the other asks the database for the plan of the procedure's text. The data is stored
 * once before the first test and shared by all of them, so a test here must only read.
 */
#include <QTest>

#include "doctors/moddoctors.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "platform/db/unicodecase.h"
#include "testdatabase.h"
#include "testregistry.h"

// The doctors' search of the build file on a small folder of its own: which doctors each mode
// finds (names that differ only in case, a blank first name, a middle name that tells two apart),
// and that the look-ups by code and by name read through an index, not the whole build file.
class TstDoctorSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    // Joins the codes in the order the rows come, so comparing the text checks the order as well
    // as the doctors. No rows give an empty text.
    QString codesOf(db::Recordset rs)
    {
        QStringList codes;
        for (; !rs.Eof(); rs.MoveNext())
            codes << rs.Fields(QStringLiteral("DoctorID")).toString();
        return codes.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        m_db->exec(QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, Specialization) "
                                  "VALUES ('S1', 'SURGERY')"));
        const char* const doctors[][4] = {
            {"D10", "MARASIGAN", "LORNA", "T"}, {"D11", "marasigan", "lorna", "t"}, {"D12", "MARASIGAN", "LORNA", ""},
            {"D13", "MARASIGAN", nullptr, nullptr}, {"d14", "ABELLERA", "RUFO", "C"},
        };
        // A nullptr is stored as NULL and "" as an empty text, so D13 has no first name at all,
        // while D12 has an empty middle name.
        for (const auto& d : doctors)
            m_db->exec(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                                      "SpecializationID) VALUES (?, ?, ?, ?, 'S1')"),
                       {QString::fromLatin1(d[0]), QString::fromLatin1(d[1]),
                        d[2] ? QVariant(QString::fromLatin1(d[2])) : QVariant(),
                        d[3] ? QVariant(QString::fromLatin1(d[3])) : QVariant()});
    }
    void cleanupTestCase() { m_db.reset(); }

    void eachModeFindsItsDoctors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("codes");
        // The arguments are the code or last name, the first name, the middle name and the mode.
        // Mode 1 reads the first one as a code, mode 2 as a last name.
        QTest::newRow("by code") << QStringList{"D12", "", "", "1"} << "D12";
        QTest::newRow("by code, another case and blanks") << QStringList{" D14 ", "", "", "1"} << "d14";
        QTest::newRow("by code, none") << QStringList{"D99", "", "", "1"} << "";
        // Mode 1 looks at codes only, so a full name finds nobody even though such doctors exist.
        QTest::newRow("by a name in any case") << QStringList{"Marasigan", "Lorna", "T", "1"} << "";
        QTest::newRow("by name, the last name in any case") << QStringList{"marasigan", "LORNA", "T", "2"} << "D10";
        QTest::newRow("by name, the first name as written") << QStringList{"MARASIGAN", "lorna", "t", "2"} << "D11";
        // An empty middle name is a condition, not a wildcard: it finds D12 and leaves out D10 and
        // D11.
        QTest::newRow("by name, no middle name") << QStringList{"MARASIGAN", "LORNA", "", "2"} << "D12";
        // An empty first name matches the NULL of D13.
        QTest::newRow("by name, no first name") << QStringList{"MARASIGAN", "", "", "2"} << "D13";
        QTest::newRow("by name, the last name alone is not enough")
            << QStringList{"MARASIGAN", "LORNA", "X", "2"} << "";
        // ABELLERA comes first, then the MARASIGANs: the missing first name, the empty middle
        // name, and last the two with a T.
        QTest::newRow("every doctor, by name") << QStringList{"", "", "", "3"} << "d14 D13 D12 D10 D11";
        QTest::newRow("an unknown mode") << QStringList{"D10", "", "", "9"} << "";
    }
    void eachModeFindsItsDoctors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, codes);
        try {
            QVariantList values;
            for (const QString& a : args)
                values << a;
            const db::Recordset rs = m_db->connection().Call(QStringLiteral("build_file..sp_Bui_Search_Doctor"), values);
            QCOMPARE(codesOf(rs), codes);
            if (args[3] == QLatin1String("1") && !codes.isEmpty()) {
                db::Recordset one = rs;
                // MoveFirst makes sure the first row is read, wherever the copy stands after
                // codesOf has walked the rows.
                one.MoveFirst();
                QCOMPARE(one.Fields(QStringLiteral("Specialization")).toString(), QStringLiteral("SURGERY"));
            }
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }

    // The plan holds every mode's branch: the code's and the names' must each be a search.
    void theLookUpsReadThroughAnIndex()
    {
        try {
            // The cast to a reference throws std::bad_cast if the connection runs on another
            // backend.
            auto& backend = dynamic_cast<db::EmbeddedBackend&>(m_db->connection().backend());
            const QString text = db::EmbeddedBackend::procedureText(
                QStringLiteral(":/hospitaldb/procedures/Build_File/sp_Bui_Search_Doctor.sql"));
            QVERIFY(!text.isEmpty());
            QStringList searches;
            for (db::Recordset rs = backend.executeNative(
                     QStringLiteral("EXPLAIN QUERY PLAN ") + db::withOwnCollation(db::EmbeddedBackend::oneFileText(text)),
                     {QStringLiteral("MARASIGAN"), QStringLiteral("LORNA"), QStringLiteral("T"), QStringLiteral("1")});
                 !rs.Eof(); rs.MoveNext()) {
                const QString step = rs.Fields(QStringLiteral("detail")).toString();
                if (step.startsWith(QLatin1String("SEARCH d ")))
                    searches << step.section(QLatin1Char('('), 1);
            }
            // Sorted, so the order of the branches in the plan does not count. A look-up that read
            // the whole table would be a SCAN step and its entry would be missing here.
            searches.sort();
            QCOMPARE(searches, (QStringList{QStringLiteral("DoctorID=?)"), QStringLiteral("LastName=?)")}));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.Description()));
        }
    }
};

ORVA_TEST_CLASS(TstDoctorSearch)
#include "tst_doctorsearch.moc"
