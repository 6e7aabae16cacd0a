/*
 * Seeds a new test database, runs the patient search procedures and compares what they find with
 * lists written as text. Results travel as one sorted string such as IN:100001 OUT:4501B, so
 * comparing two searches is comparing two strings. A second set of checks compares the kept table
 * tbPatientNameSearch, row by row, with a join of the admissions, consultations and patient
 * master, before and after a write. init has to run first, because the helpers read through the
 * m_db it creates.
 */
#include <QTest>

#include <memory>

#include "hospitaldb/datafolder.h"
#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

// The three load procedures of the patient search window, each searching from the index of its
// leading argument (admission number, else hospital number, else name) and narrowed by the others.
class PatientSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    // The arguments go to the procedure by position: name, hospital number, admission number. The
    // rows become one line of text, such as IN:100001 OUT:4501B, and no rows give an empty string.
    // A row returned twice appears twice in the text, so a duplicate fails the comparison too.
    QString found(const QString& procedure, const QString& name, const QString& hosp, const QString& adm)
    {
        db::Recordset rs = m_db->connection().Call(procedure, {name, hosp, adm});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields("PatientType").toString() + ":" + rs.Fields("IDNum").toString();
        // The sort is by text, which puts IN before OUT, and the expected lists in the data rows
        // have to be written in that same order.
        out.sort();  // the rows come in no set order; the window sorts them
        return out.join(QLatin1Char(' '));
    }

    // Every admission and consultation with its patient's names, as the name search reads them,
    // and as the admissions, consultations and patient master say they should be.
    QStringList rows(const QString& sql)
    {
        // Only the first column is read, so a caller has to fold a whole row into one text value
        // and set the order itself.
        db::Recordset rs = m_db->tool().Execute(sql);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
        return out;
    }
    QStringList nameSearchRows()
    {
        // In SQL, text joined with a NULL is NULL, so without ifnull one missing date would blank
        // the whole row and hide a difference in its other columns. Admission 100002, which has no
        // middle name and no admission date, begins IN:100002:8003:MAR_TIN:CELSO:-:- here.
        return rows(QStringLiteral(
            "SELECT PatientType || ':' || IDNum || ':' || HospNum || ':' || ifnull(LastName, '-') || ':' || "
            "ifnull(FirstName, '-') || ':' || ifnull(MiddleName, '-') || ':' || ifnull(AdmDate, '-') || ':' || "
            "ifnull(DcrDate, '-') || ':' || ifnull(BillingDate, '-') || ':' || ifnull(AccountNum, '-') "
            "FROM Patient_Data..tbPatientNameSearch ORDER BY 1"));
    }
    // Builds the same text from the source tables. The columns must stay in the order
    // nameSearchRows uses, since the two lists are compared as plain strings; a column added to
    // one has to be added to the other at the same place.
    QStringList expectedNameSearchRows()
    {
        const QString columns = QStringLiteral(
            "p.IDNum || ':' || p.HospNum || ':' || ifnull(m.LastName, '-') || ':' || ifnull(m.FirstName, '-') || ':' "
            "|| ifnull(m.MiddleName, '-') || ':' || ifnull(p.AdmDate, '-') || ':' || ifnull(p.DcrDate, '-') || ':' "
            "|| ifnull(p.BillingDate, '-') || ':' || ifnull(p.AccountNum, '-')");
        // The single arg call fills both %1 marks, which works because both halves name their
        // table p and the master m. The LEFT JOIN keeps an admission whose hospital number has no
        // master row, with '-' for its names. The ORDER BY sorts the whole union, not its second
        // half.
        return rows(
            QStringLiteral("SELECT 'IN:' || %1 FROM Patient_Data..tbPatient p LEFT JOIN Patient_Data..tbMaster m "
                           "ON m.HospNum = p.HospNum UNION ALL SELECT 'OUT:' || %1 FROM "
                           "Patient_Data..tbOutPatient p LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = "
                           "p.HospNum ORDER BY 1")
                .arg(columns));
    }

private slots:
    // QTest calls this before a test function and again before each of its data rows, so a write
    // made by one row is gone when the next one starts.
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(false);
        // The names are chosen to be easily confused: marino is stored in small letters, MAR_TIN
        // holds a LIKE wildcard, and PEÑA and PENALES differ only by the tilde in their first
        // three letters. The hospital numbers come padded with zeros, unpadded, with a letter and
        // as zeros alone.
        m_db->exec(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
            "('00008001', 'MARIN', 'ADELA', 'CRUZ'), ('00008002', 'marino', 'BRUNO', 'DIAZ'), "
            "('8003', 'MAR_TIN', 'CELSO', NULL), ('H77', 'MARTIN', 'ADELA', 'CRUZ'), ('00000', 'ZAMORA', 'ZOE', NULL), "
            "('00008010', 'PEÑA', 'ÁNGEL', 'ÑIGUEZ'), ('00008011', 'PENALES', 'ANGEL', NULL)");
        // Admission 100006 points at hospital number 99999, which has no master row. Only 100001
        // has an admission date, so a write that should clear or keep that date can be told apart.
        m_db->exec(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES "
            "('100001', '00008001', '2024-01-02 08:00:00'), ('100003', '00008002', NULL), ('100002', '8003', NULL), "
            "('100004', 'H77', NULL), ('100005', '00000', NULL), ('100006', '99999', NULL), ('100010', '00008010', "
            "NULL), "
            "('100011', '00008011', NULL)");
        // Three consultations, all of patients who also have an admission, so that a search can
        // return both kinds for one patient.
        m_db->exec(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('4501B', '00008001'), ('4502B', 'H77'), "
            "('4510B', '00008010')");
    }
    void cleanup() { m_db.reset(); }

    // The column "all" holds what the search over admissions and consultations finds, and "in"
    // what the search over admissions alone finds. The consultations have no column, as searches()
    // takes them out of "all".
    void searches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("adm");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("in");
        // With three empty arguments the search returns no rows rather than the whole patient
        // list.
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
        // Read as a LIKE pattern, MAR_ would also match MARIN, marino and MARTIN. Only 100002,
        // stored as MAR_TIN, may come back.
        QTest::newRow("_ is a plain character") << "MAR_"
                                                << ""
                                                << ""
                                                << "IN:100002"
                                                << "IN:100002";
        // The spaces around both parts are dropped before matching. The first name is what leaves
        // out marino, who also begins with marin but is called BRUNO.
        QTest::newRow("last and first") << " marin , adela "
                                        << ""
                                        << ""
                                        << "IN:100001 OUT:4501B"
                                        << "IN:100001";
        // Each part between the commas is a beginning, not a whole name: MAR fits both MARIN and
        // MARTIN, and CR fits CRUZ.
        QTest::newRow("last, first and middle") << "MAR, ADELA, CR"
                                                << ""
                                                << ""
                                                << "IN:100001 IN:100004 OUT:4501B OUT:4502B"
                                                << "IN:100001 IN:100004";
        // SQLite's built-in case folding covers ASCII letters only, so matching ñ with Ñ takes
        // more than its NOCASE or its own LIKE.
        QTest::newRow("every letter's case") << "peña"
                                             << ""
                                             << ""
                                             << "IN:100010 OUT:4510B"
                                             << "IN:100010";
        // Folding case must not go as far as dropping accents: PEN finds PENALES and leaves PEÑA
        // out.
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
        // Here the hospital number leads and the name only narrows, so letters such as ñ and Á
        // have to be folded on this path as well, not just in a search by name.
        QTest::newRow("hospital number and a name of other letters") << "peña, Á"
                                                                     << "8010"
                                                                     << ""
                                                                     << "IN:100010 OUT:4510B"
                                                                     << "IN:100010";
        // The same patient's consultation 4510B stays out, because the admission number leads and
        // names one row.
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
        // A number typed as 8001 finds the one stored as 00008001. The next case goes the other
        // way: 008003 is typed and 8003 is stored.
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
        // Stripping the leading zeros of 00000 leaves nothing, so a number made of zeros alone is
        // an edge case of its own: 0 must still find 100005 and no other patient.
        QTest::newRow("all zeros") << ""
                                   << "0"
                                   << ""
                                   << "IN:100005"
                                   << "IN:100005";
        // The number typed as h77 finds the rows stored under H77, so letter case does not count
        // here.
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
        // H77 belongs to MARTIN, and MARIN is not a beginning of that name. The arguments narrow
        // one another; a second one never adds rows.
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
        // A consultation number goes in the same argument as an admission number, again with
        // letter case aside. The search over admissions alone finds nothing for it.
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
        // An admission must be found by its number even when its patient has no master row, so an
        // inner join to the master would fail here. The last case shows the other side: with no
        // name to match, any name typed rules the admission out.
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
    // Runs one set of arguments through the three procedures. The expected consultations are the
    // OUT: entries of "all", kept in their order: IN:100001 OUT:4501B leaves OUT:4501B. An empty
    // "all" gives an empty list, as SkipEmptyParts drops the single empty piece that split
    // returns.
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

    // The names beside each admission and consultation follow every write of the admitting office
    // and of registration, whichever table it touches, so that a search by name finds what a join
    // of the three tables would.
    void nameSearchFollowsEveryWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("all");
        // The admission is first kept without names, and the later insert into the master has to
        // fill them in.
        QTest::newRow("admission of a patient not yet registered, then registered")
            << "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('100020', '00009000');"
               "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('00009000', 'NUEVO', 'ANA')"
            << "NUEVO"
            << "IN:100020";
        QTest::newRow("surname corrected") << "UPDATE Patient_Data.tbMaster SET LastName = 'SANTOS' WHERE HospNum = "
                                              "'00008001'"
                                           << "SANTOS"
                                           << "IN:100001 OUT:4501B";
        // The number 00008001 is already there, so the insert ends as an update of that row;
        // upkeep that watched only for new master rows would miss SANTOS.
        QTest::newRow("master written again as registration does, by an upsert")
            << "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('00008001', 'SANTOS', "
               "'ADELA') "
               "ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName, FirstName = excluded.FirstName"
            << "SANTOS, ADELA"
            << "IN:100001 OUT:4501B";
        // Admission 100001 exists already, so its part of the insert is ignored and it must stay
        // with 00008001 instead of moving to 00000. Only 100021 is new.
        QTest::newRow("admission added with a conflict rule of its own")
            << "INSERT OR IGNORE INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('100021', '00008001'), "
               "('100001', '00000')"
            << "MARIN, ADELA"
            << "IN:100001 IN:100021 OUT:4501B";
        QTest::newRow("first and middle names corrected")
            << "UPDATE Patient_Data.tbMaster SET FirstName = 'ROSA', MiddleName = 'LUNA' WHERE HospNum = '00008001'"
            << "MARIN, ROSA, LU"
            << "IN:100001 OUT:4501B";
        QTest::newRow("admission moved to another patient")
            << "UPDATE Patient_Data.tbPatient SET HospNum = '00000' WHERE IDNum = '100001'"
            << "ZAMORA"
            << "IN:100001 IN:100005";
        // The search by name gives the same answer with or without this write. It is the row by
        // row comparison that shows whether the dates and the account number were carried over.
        QTest::newRow("dates and payer changed")
            << "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-02-03 09:00:00', "
               "BillingDate = '2024-02-03 10:00:00', AccountNum = 'C0001' WHERE "
               "IDNum = '100001'"
            << "MARIN,ADELA"
            << "IN:100001 OUT:4501B";
        QTest::newRow("admission renumbered") << "UPDATE Patient_Data.tbPatient SET IDNum = '100099' WHERE IDNum = "
                                                 "'100001'"
                                              << "MARIN, ADELA"
                                              << "IN:100099 OUT:4501B";
        // A replace deletes the old row and inserts a new one. Admission 100001 moves to MARTIN
        // and loses its admission date, so an old kept row left behind or only partly updated
        // shows as a difference.
        QTest::newRow("admission replaced whole")
            << "INSERT OR REPLACE INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('100001', 'H77')"
            << "MARTIN"
            << "IN:100001 IN:100004 OUT:4502B";
        QTest::newRow("admission and consultation removed")
            << "DELETE FROM Patient_Data.tbPatient WHERE IDNum = '100001';"
               "DELETE FROM Patient_Data.tbOutPatient WHERE IDNum = '4501B'"
            << "MARIN, ADELA"
            << "";
        // The number is kept as written, h77, while the patient is still matched with H77, so the
        // consultation takes the name MARTIN.
        QTest::newRow("consultation moved, its hospital number in other letters")
            << "UPDATE Patient_Data.tbOutPatient SET HospNum = 'h77' WHERE IDNum = '4501B'"
            << "MARTIN"
            << "IN:100004 OUT:4501B OUT:4502B";
        QTest::newRow("patient removed from the master") << "DELETE FROM Patient_Data.tbMaster WHERE HospNum = 'H77'"
                                                         << "MARTIN"
                                                         << "";
        // One write works both ways: 100004 and 4502B lose their names, and 100006, which had
        // waited on 99999 without any, gains them.
        QTest::newRow("patient given another hospital number")
            << "UPDATE Patient_Data.tbMaster SET HospNum = '99999' WHERE HospNum = 'H77'"
            << "MARTIN"
            << "IN:100006";
        QTest::newRow("consultation added") << "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES "
                                               "('4520B', '00008002', '2024-03-01 08:00:00')"
                                            << "MARINO"
                                            << "IN:100003 OUT:4520B";
    }
    // The comparison before the write proves that the seed rows were in step, so a difference
    // after it comes from the write alone. The search at the end checks that the procedure reads
    // the kept names.
    void nameSearchFollowsEveryWrite()
    {
        QFETCH(QString, write);
        QFETCH(QString, search);
        QFETCH(QString, all);
        QCOMPARE(nameSearchRows(), expectedNameSearchRows());
        m_db->exec(write);
        QCOMPARE(nameSearchRows(), expectedNameSearchRows());
        QCOMPARE(found("Billing..sp_ORVA_LoadAllAdmissions", search, "", ""), all);
    }

    // A folder written before the names were kept beside the admissions gets them when it is
    // first opened by this program, and they are kept from then on.
    void olderFolderGetsItsNames()
    {
        // The folder is made to look older by removing the table and changing the stored mark of
        // its scripts; the reopening below then has to rebuild the table from rows already there.
        m_db->exec("DROP TABLE Patient_Data.tbPatientNameSearch;"
                   "UPDATE main.tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'");
        hospitaldb::Options options;
        options.demo = false;
        // found asks m_db for its connection at each call, so the searches below go through the
        // newly opened one.
        m_db->connection() = hospitaldb::openDataFolder(m_db->folder(), options);
        // Eight admissions and three consultations make 11, counting 100006, which has no names to
        // keep.
        QCOMPARE(nameSearchRows().size(), 11);
        QCOMPARE(nameSearchRows(), expectedNameSearchRows());
        QCOMPARE(found("Billing..sp_ORVA_LoadAllAdmissions", "MAR", "", ""),
                 QStringLiteral("IN:100001 IN:100002 IN:100003 IN:100004 OUT:4501B OUT:4502B"));
        // A correction made after the reopening shows that the names are kept up from then on, and
        // not just filled in once.
        m_db->exec("UPDATE Patient_Data.tbMaster SET LastName = 'SANTOS' WHERE HospNum = '00008001'");
        QCOMPARE(found("Billing..sp_ORVA_LoadAllAdmissions", "SANTOS", "", ""), QStringLiteral("IN:100001 OUT:4501B"));
    }
};

ORVA_TEST_CLASS(PatientSearchTest)
#include "tst_patientsearch.moc"
