#include <QTest>

#include <memory>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

// The three load procedures of the patient search window, each searching from the index of its
// leading argument (admission number, else hospital number, else name) and narrowed by the others.
class PatientSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    QString found(const QString& procedure, const QString& name, const QString& hosp, const QString& adm)
    {
        db::Recordset rs = m_db->connection().Call(procedure, {name, hosp, adm});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields("PatientType").toString() + ":" + rs.Fields("IDNum").toString();
        return out.join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(false);
        m_db->exec(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
            "('00008001', 'MARIN', 'ADELA', 'CRUZ'), ('00008002', 'marino', 'BRUNO', 'DIAZ'), "
            "('8003', 'MAR_TIN', 'CELSO', NULL), ('H77', 'MARTIN', 'ADELA', 'CRUZ'), ('00000', 'ZAMORA', 'ZOE', NULL), "
            "('00008010', 'PEÑA', 'ÁNGEL', 'ÑIGUEZ'), ('00008011', 'PENALES', 'ANGEL', NULL)");
        m_db->exec(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES "
            "('100001', '00008001', '2024-01-02 08:00:00'), ('100003', '00008002', NULL), ('100002', '8003', NULL), "
            "('100004', 'H77', NULL), ('100005', '00000', NULL), ('100006', '99999', NULL), ('100010', '00008010', "
            "NULL), "
            "('100011', '00008011', NULL)");
        m_db->exec(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('4501B', '00008001'), ('4502B', 'H77'), "
            "('4510B', '00008010')");
    }
    void cleanup() { m_db.reset(); }

    void searches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("adm");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("in");
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("name prefix, letter case aside") << "mar"
                                                        << ""
                                                        << ""
                                                        << "IN:100001 IN:100002 IN:100003 IN:100004 OUT:4501B OUT:4502B"
                                                        << "IN:100001 IN:100002 IN:100003 IN:100004";
        QTest::newRow("_ is a plain character") << "MAR_"
                                                << ""
                                                << ""
                                                << "IN:100002"
                                                << "IN:100002";
        QTest::newRow("last and first") << " marin , adela "
                                        << ""
                                        << ""
                                        << "IN:100001 OUT:4501B"
                                        << "IN:100001";
        QTest::newRow("last, first and middle") << "MAR, ADELA, CR"
                                                << ""
                                                << ""
                                                << "IN:100001 IN:100004 OUT:4501B OUT:4502B"
                                                << "IN:100001 IN:100004";
        QTest::newRow("every letter's case") << "peña"
                                             << ""
                                             << ""
                                             << "IN:100010 OUT:4510B"
                                             << "IN:100010";
        QTest::newRow("Ñ is not N") << "PEN"
                                    << ""
                                    << ""
                                    << "IN:100011"
                                    << "IN:100011";
        QTest::newRow("plain beginning of both") << "pe"
                                                 << ""
                                                 << ""
                                                 << "IN:100010 IN:100011 OUT:4510B"
                                                 << "IN:100010 IN:100011";
        QTest::newRow("first and middle, every letter's case") << "PEÑA, ángel, ñi"
                                                               << ""
                                                               << ""
                                                               << "IN:100010 OUT:4510B"
                                                               << "IN:100010";
        QTest::newRow("hospital number and a name of other letters") << "peña, Á"
                                                                     << "8010"
                                                                     << ""
                                                                     << "IN:100010 OUT:4510B"
                                                                     << "IN:100010";
        QTest::newRow("admission and a name of other letters") << "pEñ"
                                                               << ""
                                                               << "100010"
                                                               << "IN:100010"
                                                               << "IN:100010";
        QTest::newRow("hospital number as stored") << ""
                                                   << "00008001"
                                                   << ""
                                                   << "IN:100001 OUT:4501B"
                                                   << "IN:100001";
        QTest::newRow("digits without the zeros") << ""
                                                  << "8001"
                                                  << ""
                                                  << "IN:100001 OUT:4501B"
                                                  << "IN:100001";
        QTest::newRow("digits with other zeros") << ""
                                                 << "008003"
                                                 << ""
                                                 << "IN:100002"
                                                 << "IN:100002";
        QTest::newRow("all zeros") << ""
                                   << "0"
                                   << ""
                                   << "IN:100005"
                                   << "IN:100005";
        QTest::newRow("letters match as stored only") << ""
                                                      << "h77"
                                                      << ""
                                                      << "IN:100004 OUT:4502B"
                                                      << "IN:100004";
        QTest::newRow("hospital number and name") << "MARTIN"
                                                  << "H77"
                                                  << ""
                                                  << "IN:100004 OUT:4502B"
                                                  << "IN:100004";
        QTest::newRow("hospital number, other name") << "MARIN"
                                                     << "H77"
                                                     << ""
                                                     << ""
                                                     << "";
        QTest::newRow("admission number") << ""
                                          << ""
                                          << "100003"
                                          << "IN:100003"
                                          << "IN:100003";
        QTest::newRow("consultation number") << ""
                                             << ""
                                             << "4501b"
                                             << "OUT:4501B"
                                             << "";
        QTest::newRow("admission and its hospital number") << ""
                                                           << "8001"
                                                           << "100001"
                                                           << "IN:100001"
                                                           << "IN:100001";
        QTest::newRow("admission, other hospital number") << ""
                                                          << "8002"
                                                          << "100001"
                                                          << ""
                                                          << "";
        QTest::newRow("admission without a master row") << ""
                                                        << ""
                                                        << "100006"
                                                        << "IN:100006"
                                                        << "IN:100006";
        QTest::newRow("admission, a name it lacks") << "ZZ"
                                                    << ""
                                                    << "100006"
                                                    << ""
                                                    << "";
    }
    void searches()
    {
        QFETCH(QString, name);
        QFETCH(QString, hosp);
        QFETCH(QString, adm);
        QFETCH(QString, all);
        QFETCH(QString, in);
        QCOMPARE(found("Billing..sp_ORVA_LoadAllAdmissions", name, hosp, adm), all);
        QCOMPARE(found("Billing..sp_ORVA_LoadInPatients", name, hosp, adm), in);
        QStringList outs;
        for (const QString& row : all.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (row.startsWith(QLatin1String("OUT:")))
                outs << row;
        QCOMPARE(found("Billing..sp_ORVA_LoadOutPatients", name, hosp, adm), outs.join(QLatin1Char(' ')));
    }
};

ORVA_TEST_CLASS(PatientSearchTest)
#include "tst_patientsearch.moc"
