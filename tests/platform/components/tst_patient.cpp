/*
 * Tests the patient search component and the admission, consultation and patient master objects
 * reached through it, against a database filled with a few known rows. Qt runs init and cleanup
 * around each test function and each data row, so a test may change stored data without touching
 * the next one. Most tests go through m_patients, then compare its properties with the values
 * loadPatients inserted, or read the stored row back with plain SQL. Functions ending in _data
 * feed rows to the function of the same name. The last tests use a second, larger demo database
 * instead, and check that its records agree with each other and can be opened.
 */
#include <QTest>

#include <memory>

#include "picklistscript.h"
#include "platform/components/factory.h"
#include "platform/components/ostrine.h"
#include "platform/components/picklist.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "testdatabase.h"
#include "testregistry.h"

using Ostrine::clsPatientSearch;
using testsupport::PickListSeen;
using testsupport::ScriptedDialogs;

namespace {

// Two patients: 00000001 (company account 1001) with a discharged admission and a consultation,
// 00000002 (his own account) still admitted and with an emergency-room visit still open.
void loadPatients(testsupport::TestDatabase& db)
{
    // Account 1001 is the only company here. Patient 00000002 has his own hospital number as
    // account, which matches no company row, and the tests expect the company name PERSONAL for
    // it.
    db.exec(
        "INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Status) VALUES ('1001', 'ALPHA HEALTH PLAN', 'A')");
    db.exec("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES ('FIL', 'FILIPINO')");
    // Only RC is known. Patient 00000002 carries XX on purpose, so a code without a description
    // can be tested.
    db.exec("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES ('RC', 'ROMAN CATHOLIC')");
    db.exec("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES "
            "('9901', 'ALPHA CITY', 'NORTH'), ('9902', 'BETA TOWN', 'SOUTH')");
    db.exec("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('101', 'ABAD', "
            "'PEDRO', 'LUNA')");
    // The rate belongs to the class, not to the room: P301 has class C, so its rate is 2500.5.
    db.exec("INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass, RoomRate) VALUES "
            "('A', 'WARD', 800), ('C', 'PRIVATE', 2500.5)");
    // P301 and P302 share the beginning P30 and the OPD does not, which validateroom needs for its
    // list of two. Room W999 of admission 100002 is left out on purpose.
    db.exec("INSERT INTO Build_File.tbCoRoom (RoomID, RoomClassID, Station) VALUES "
            "('P301', 'C', '3RD FLOOR'), ('P302', 'C', '3RD FLOOR'), ('OPD', 'A', 'OUT-PATIENT DEPARTMENT')");
    db.exec(
        "INSERT INTO Patient_Data.tbPatientGuarantor (GuarantorID, GuarantorName, GuarantorAddress, GuarantorTelNum, "
        "GuarantorEmployer) VALUES ('G001', 'ROSA SANTOS', '12 MABINI ST.', '555-0199', 'ALPHA FOODS')");
    // The Age here (45) differs from the Age in the admission row (44), so a test can tell which
    // of the two tables a value came from.
    db.exec(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, "
        "Province, ZipCode, Sex, BirthDate, BirthPlace, Age, CivilStatus, SSSGSISNum, TelNum, Nationality, Religion, "
        "AccountNum, Spouse, Father, Mother) VALUES "
        "('00000001', 'SANTOS', 'JUAN', 'REYES', '12 MABINI ST.', 'POBLACION', 'ALPHA CITY', 'NORTH', '9901', 'M', "
        "'1980-05-17', 'ALPHA CITY', 45, '2', '33-1234567-8', '555-0101', 'FIL', 'RC', '1001', 'ROSA SANTOS', "
        "'PEDRO SANTOS', 'LUZ REYES SANTOS'), "
        "('00000002', 'REYES', 'ANA', 'CRUZ', '4 LUNA ST.', 'SAN ROQUE', 'BETA TOWN', 'SOUTH', '9902', 'F', "
        "NULL, '', 0, '1', '', '555-0202', 'FIL', 'XX', '00000002', '', '', '')");
    // The doubled quote in the remarks is SQL escaping, so the stored text has one apostrophe. The
    // second row leaves doctor, billing, discharge and guarantor NULL, to show what an admission
    // looks like when these are absent.
    db.exec(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, Age, AccountNum, RoomID, "
        "AttendingDr1, AdmittingClerk, BillingClerk, DischargeClerk, GuarantorID, CreditLine, Remarks) VALUES "
        "('100001', '00000001', '2025-03-01 08:30:00', '2025-03-05 14:00:00', '2025-03-05 12:00:00', 44, '1001', "
        "'P301', '101', '1002', '3001', '1004', 'G001', 25000.5, 'CO-MAKER''S LETTER ON FILE'), "
        "('100002', '00000002', '2025-11-20 10:00:00', NULL, NULL, 30, '00000002', 'W999', NULL, '1003', NULL, NULL, "
        "NULL, 0, NULL)");
    // One number has the form P and digits, the other digits and B, so both forms of consultation
    // number are opened by the tests. Billing and discharge dates are either both set or both
    // NULL; openOutPatient relies on that.
    db.exec("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, "
            "AttendingDr1, AdmittingClerk, BillingClerk, DischargeClerk) VALUES "
            "('P004001', '00000001', '2025-06-01 09:00:00', '2025-06-01 11:30:00', '2025-06-01 11:30:00', '1001', "
            "'101', '1003', '3001', '1004'), "
            "('4501B', '00000002', '2025-11-28 22:15:00', NULL, NULL, '00000002', NULL, '1002', NULL, NULL)");
}

// An invalid date becomes an empty string, so a data row can write "" for a date that is NULL in
// the database. The format stops at minutes, so seconds are not compared.
QString text(const QDateTime& when)
{
    return when.isValid() ? when.toString("MM/dd/yyyy hh:mm") : QString();
}

}  // namespace

// Holds a fresh database and a fresh component for each test. Since a class with Q_OBJECT is
// defined in a .cpp file, the moc output has to be included at the end of it, after the class.
class TstPatient : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    // Declared after m_db, so it would also be destroyed first if cleanup did not do it: the
    // component was given the connection of that database.
    std::shared_ptr<clsPatientSearch> m_patients;

    // Reads the stored row directly, past the component, so that a test of Update sees what
    // reached the table and not what the object still holds in its fields. The result is empty
    // when the number is unknown, hence the checks of RecordCount in the callers.
    db::Recordset masterRow(const QString& hospNum)
    {
        return m_db->connection().Execute("SELECT * FROM Patient_Data..tbMaster WHERE HospNum = ?", {hospNum});
    }

private slots:
    // A failed check in here makes Qt skip the test function, so the tests can take a connected
    // component for granted.
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        loadPatients(*m_db);
        m_patients = components::CreateObjectAs<clsPatientSearch>("Ostrine.clsPatientSearch");
        // The connection has to be handed over first: InitConnection returns false without it, as
        // initConnectionNeedsTheLoginConnection shows.
        m_patients->setConnection(m_db->connection());
        QVERIFY(m_patients->InitConnection(m_db->connection().ConnectionString(), "DEMO-SEARCH"));
    }
    void cleanup()
    {
        // The component goes before the database whose connection it was given.
        m_patients.reset();
        m_db.reset();
    }

    // Start-up order matters here: objects may be taken from the component before it has a
    // connection, and must work once it gets one. The class name is in lower case, unlike in init,
    // so the factory must find it in either spelling.
    void initConnectionNeedsTheLoginConnection()
    {
        auto component = components::CreateObjectAs<clsPatientSearch>("ostrine.clspatientsearch");
        const auto admission = component->Admission();  // kept by start-up before the connection comes
        QVERIFY(!component->InitConnection("whatever", "DEMO-SEARCH"));
        // Opening without a connection has to throw. A plain false would look the same as an
        // admission that does not exist.
        QVERIFY_THROWS_EXCEPTION(db::Error, admission->OpenAdmission("100001", ""));
        component->setConnection(m_db->connection());
        // The same meaningless connection string that failed above now succeeds, so the outcome
        // depends on the connection set before and not on this text.
        QVERIFY(component->InitConnection("whatever", "DEMO-SEARCH"));
        QCOMPARE(component->SearchServer(), QString("DEMO-SEARCH"));
        // Uses the object fetched before setConnection. It must see the connection given later, so
        // it can't work from a copy taken when it was handed out.
        QVERIFY(admission->OpenAdmission("100001", ""));
        // Admission() must hand out the same object each time. Callers rely on this when they open
        // an admission through one call and read it through another.
        QCOMPARE(component->Admission(), admission);
    }

    // One call to OpenAdmission has to fill the dates, doctor, account, room, guarantor and
    // patient, which loadPatients spreads over several tables.
    void openAdmissionOfADischargedPatient()
    {
        const auto admission = m_patients->Admission();
        QVERIFY(admission->OpenAdmission("100001", "00000001"));
        QCOMPARE(text(admission->AdmissionDate()), QString("03/01/2025 08:30"));
        QCOMPARE(text(admission->DischargeDate()), QString("03/05/2025 14:00"));
        QCOMPARE(text(admission->BillingDate()), QString("03/05/2025 12:00"));
        // 44 is the age in the admission row. The master row of the same patient says 45, so this
        // fails if the age is taken from there.
        QCOMPARE(admission->Age(), 44);
        QCOMPARE(admission->Remarks(), QString("CO-MAKER'S LETTER ON FILE"));
        // The raw value counts ten-thousandths: the stored 25000.5 times 10000 is 250005000.
        // Comparing raw values avoids rounding of floating-point numbers.
        QCOMPARE(admission->Creditline(), db::Currency::fromRaw(250005000));
        QCOMPARE(admission->AdmittingClerk(), QString("1002"));
        QCOMPARE(admission->BillingClerk(), QString("3001"));
        QCOMPARE(admission->DischargeClerk(), QString("1004"));
        QCOMPARE(admission->AttendingDoctor1().CompleteName(), QString("DR. ABAD, PEDRO LUNA"));
        QCOMPARE(admission->Account().AccountNumber(), QString("1001"));
        QCOMPARE(admission->Account().Company(), QString("ALPHA HEALTH PLAN"));
        QCOMPARE(admission->Room().RoomId(), QString("P301"));
        QCOMPARE(admission->Room().RoomClassID(), QString("C"));
        // Found in two steps: room P301 has class C, and class C costs 2500.5, which is 25005000
        // in raw form.
        QCOMPARE(admission->Room().RoomRate(), db::Currency::fromRaw(25005000));
        QCOMPARE(admission->Guarantor().GuarantorName(), QString("ROSA SANTOS"));
        QCOMPARE(admission->Guarantor().GuarantorAddress(), QString("12 MABINI ST."));
        QCOMPARE(admission->Guarantor().GuarantorTelNumber(), QString("555-0199"));
        QCOMPARE(admission->Guarantor().GuarantorEmployer(), QString("ALPHA FOODS"));
        QCOMPARE(admission->Patient().HospitalNumber(), QString("00000001"));
        QCOMPARE(admission->Patient().LastName(), QString("SANTOS"));
        QCOMPARE(admission->Patient().Address().Town(), QString("ALPHA CITY"));
    }

    // Rows that must not open expect empty text in the remaining columns, because openAdmission
    // loads another admission first and a failure has to clear it.
    void openAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("discharged");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("discharged, company account") << "100001"
                                                     << "00000001" << true << "ALPHA HEALTH PLAN"
                                                     << "03/05/2025 14:00"
                                                     << "C"
                                                     << "DR. ABAD, PEDRO LUNA";
        // Room W999 has no row and the doctor is NULL. The admission must open all the same, with
        // an empty room class and an empty doctor's name, without a lone "DR." in front of
        // nothing.
        QTest::newRow("still admitted, personal account, unknown room") << "100002"
                                                                        << "00000002" << true << "PERSONAL"
                                                                        << ""
                                                                        << ""
                                                                        << "";
        // An empty hospital number means that the admission number alone decides. The blanks
        // around 100002 must be dropped before the search.
        QTest::newRow("no hospital number given") << " 100002 "
                                                  << "" << true << "PERSONAL"
                                                  << ""
                                                  << ""
                                                  << "";
        // Admission 100001 exists but belongs to 00000001. When both numbers are given they have
        // to match, or one patient's admission would show under another.
        QTest::newRow("another patient's hospital number") << "100001"
                                                           << "00000002" << false << ""
                                                           << ""
                                                           << ""
                                                           << "";
        QTest::newRow("no such admission") << "999999"
                                           << "" << false << ""
                                           << ""
                                           << ""
                                           << "";
        // P004001 does exist for this patient, but in tbOutPatient, and OpenAdmission must not
        // find it there.
        QTest::newRow("a consultation is no admission") << "P004001"
                                                        << "00000001" << false << ""
                                                        << ""
                                                        << ""
                                                        << "";
    }
    void openAdmission()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(bool, opened);
        QFETCH(QString, company);
        QFETCH(QString, discharged);
        QFETCH(QString, roomClass);
        QFETCH(QString, doctor);
        const auto admission = m_patients->Admission();
        // Without this first load, the empty values expected after a failure would prove nothing,
        // since a new object could be empty anyway. It also shows that a successful open leaves
        // nothing behind: 100002 must not keep the discharge date or doctor of 100001.
        QVERIFY(admission->OpenAdmission("100001", ""));  // something loaded before
        QCOMPARE(admission->OpenAdmission(idNum, hospNum), opened);
        QCOMPARE(admission->Account().Company(), company);
        QCOMPARE(text(admission->DischargeDate()), discharged);
        QCOMPARE(admission->DischargeDate().isValid(), !discharged.isEmpty());
        QCOMPARE(admission->Room().RoomClassID(), roomClass);
        QCOMPARE(admission->AttendingDoctor1().CompleteName(), doctor);
        QCOMPARE(admission->AdmissionDate().isValid(), opened);
        // The number kept is the trimmed one: " 100002 " gives "100002". After a failed open it is
        // empty, so the object does not name an admission it has not loaded.
        QCOMPARE(admission->IDNum(), opened ? idNum.trimmed() : QString());
    }

    void openOutPatient_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("admitted");
        QTest::addColumn<QString>("discharged");
        QTest::addColumn<QString>("doctor");
        QTest::newRow("P and digits, discharged") << "P004001" << true << "1001"
                                                  << "ALPHA HEALTH PLAN"
                                                  << "06/01/2025 09:00"
                                                  << "06/01/2025 11:30"
                                                  << "DR. ABAD, PEDRO LUNA";
        QTest::newRow("digits and B, still open") << "4501B" << true << "00000002"
                                                  << "PERSONAL"
                                                  << "11/28/2025 22:15"
                                                  << ""
                                                  << "";
        // Typed text is trimmed and its case ignored: " p004001 " has to open the same
        // consultation as P004001 in the first row.
        QTest::newRow("lower case with blanks") << " p004001 " << true << "1001"
                                                << "ALPHA HEALTH PLAN"
                                                << "06/01/2025 09:00"
                                                << "06/01/2025 11:30"
                                                << "DR. ABAD, PEDRO LUNA";
        // The counterpart of the last row in openAdmission_data: 100001 exists only in tbPatient,
        // so OpenOutPatient must return false.
        QTest::newRow("an admission is no consultation") << "100001" << false << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "";
        QTest::newRow("no such consultation") << "P999999" << false << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "";
    }
    void openOutPatient()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, opened);
        QFETCH(QString, account);
        QFETCH(QString, company);
        QFETCH(QString, admitted);
        QFETCH(QString, discharged);
        QFETCH(QString, doctor);
        // Only a reference is kept, so the component has to keep the consultation object alive for
        // the rest of the test.
        Ostrine::clsOutPatient& visit = m_patients->PatientClass()->clsoutpatient();
        // Loaded first for the same reason as in openAdmission: the next open, whether it succeeds
        // or fails, must replace all of these values.
        QVERIFY(visit.OpenOutPatient("P004001"));
        QCOMPARE(visit.OpenOutPatient(idNum), opened);
        QCOMPARE(visit.Account().AccountNumber(), account);
        QCOMPARE(visit.Account().Company(), company);
        QCOMPARE(text(visit.AdmissionDate()), admitted);
        QCOMPARE(text(visit.DischargeDate()), discharged);
        QCOMPARE(visit.Doctor1().CompleteName(), doctor);
        // The data rows have no column for the billing date. In loadPatients it is set exactly
        // where the discharge date is, so an empty discharged text also means no billing date.
        QCOMPARE(visit.BillingDate().isValid(), !discharged.isEmpty());
    }

    // Loads three numbers into the same object, from a full record to a sparse one to an unknown
    // one, so values left over from the previous load would show up.
    void patientMasterLoads()
    {
        const auto master = m_patients->Patientmaster();
        QVERIFY(master->LoadPatient("00000001"));
        QCOMPARE(master->HospitalNumber(), QString("00000001"));
        QCOMPARE(master->FirstName(), QString("JUAN"));
        QCOMPARE(master->MiddleName(), QString("REYES"));
        QCOMPARE(master->Age(), 45);
        QCOMPARE(master->Sex(), QString("M"));
        QCOMPARE(master->TelNumber(), QString("555-0101"));
        QCOMPARE(master->BirthDate(), QDate(1980, 5, 17));
        QCOMPARE(master->Address().Housestreet(), QString("12 MABINI ST."));
        QCOMPARE(master->Address().Barangay(), QString("POBLACION"));
        QCOMPARE(master->Address().ZipCode(), QString("9901"));
        QCOMPARE(master->Address().Province(), QString("NORTH"));
        // The master row stores only the code 2. loadPatients inserts no descriptions for civil
        // status, unlike for nationality and religion.
        QCOMPARE(master->CivilStatus().Description(), QString("Married"));
        QCOMPARE(master->Nationality().Description(), QString("FILIPINO"));
        QCOMPARE(master->Religion().code(), QString("RC"));
        QCOMPARE(master->Religion().Description(), QString("ROMAN CATHOLIC"));
        QCOMPARE(master->Spouse().SpouseName(), QString("ROSA SANTOS"));
        QCOMPARE(master->Mother().MotherName(), QString("LUZ REYES SANTOS"));
        QCOMPARE(master->Account().Company(), QString("ALPHA HEALTH PLAN"));

        // A code the build file does not know has no description; no birth date reads as none.
        QVERIFY(master->LoadPatient("00000002"));
        QCOMPARE(master->Religion().code(), QString("XX"));
        QVERIFY(master->Religion().Description().isEmpty());
        QVERIFY(!master->BirthDate().isValid());
        QCOMPARE(master->Account().Company(), QString("PERSONAL"));

        // An unknown number returns false and must also empty the object, including nested parts
        // such as the address, so that no caller goes on with the data of 00000002.
        QVERIFY(!master->LoadPatient("99999999"));
        QVERIFY(master->HospitalNumber().isEmpty());
        QVERIFY(master->Address().Town().isEmpty());
    }

    // Changes a loaded patient, stores him and reads the row back with masterRow. The texts
    // contain quotes and pieces of SQL, which arrive unchanged only if they are passed as values
    // and not pasted into the statement.
    void updateStoresTextsVerbatimWithBoundValues()
    {
        Ostrine::clsPatient& patient = m_patients->Admission()->Patient();
        QVERIFY(patient.LoadPatient("00000001"));
        // The same number with blanks around it is still the same patient, so this must not clear
        // the loaded fields. The middle name checked below depends on it. A different number does
        // clear them, see updateOfANewPatientTakesNothingFromTheLastOne.
        patient.setHospitalNumber(" 00000001 ");
        patient.setLastName("D'ANGELO");
        patient.setFirstName("JUAN' OR '1'='1");
        patient.Address().setHousestreet("12 O'HARA ST.");
        patient.Address().setZipCode("9902");
        // This text must lose against the zip code: 9902 belongs to BETA TOWN in SOUTH, and that
        // is what the row has to contain after Update.
        patient.Address().setTown("TYPED TOWN");
        patient.Spouse().setSpouseName("ROSA D'ANGELO");
        patient.Father().setFatherName("'; DROP TABLE tbMaster; --");
        patient.CivilStatus().setcode("3");
        patient.setBirthDate(QDate(2000, 1, 1));
        QVERIFY(patient.Update());

        db::Recordset row = masterRow("00000001");
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row["LastName"].toString(), QString("D'ANGELO"));
        QCOMPARE(row["FirstName"].toString(), QString("JUAN' OR '1'='1"));
        QCOMPARE(row["Housestreet"].toString(), QString("12 O'HARA ST."));
        QCOMPARE(row["Spouse"].toString(), QString("ROSA D'ANGELO"));
        QCOMPARE(row["Father"].toString(), QString("'; DROP TABLE tbMaster; --"));
        QCOMPARE(row["MiddleName"].toString(), QString("REYES"));  // loaded, not changed
        QCOMPARE(row["CivilStatus"].toString(), QString("3"));
        QCOMPARE(row["BirthDate"].toDate(), QDate(2000, 1, 1));
        QVERIFY(row["Age"].toInt() >= 25);
        // The town and province follow the zip code.
        QCOMPARE(row["Town"].toString(), QString("BETA TOWN"));
        QCOMPARE(row["Province"].toString(), QString("SOUTH"));
        QVERIFY(!row["LastUpdate"].IsNull());
        // The other patient is untouched, and a reload gives back what was stored.
        QCOMPARE(masterRow("00000002")["LastName"].toString(), QString("REYES"));
        // Loads from the database again, so the values compared next come from the stored row and
        // not from the setters above.
        QVERIFY(m_patients->Patientmaster()->LoadPatient("00000001"));
        QCOMPARE(m_patients->Patientmaster()->LastName(), QString("D'ANGELO"));
        QCOMPARE(m_patients->Patientmaster()->CivilStatus().Description(), QString("Widow"));
    }

    // Typing a new hospital number over a loaded patient starts an empty record. If the old fields
    // stayed, Update would store the phone number or spouse of 00000001 under the new patient.
    void updateOfANewPatientTakesNothingFromTheLastOne()
    {
        Ostrine::clsPatient& patient = m_patients->Admission()->Patient();
        QVERIFY(patient.LoadPatient("00000001"));
        patient.setHospitalNumber("00000009");
        // Checked before Update, because the fields have to be empty as soon as the number
        // changes.
        QVERIFY(patient.LastName().isEmpty());
        QVERIFY(patient.TelNumber().isEmpty());
        patient.setLastName("NUEVO");
        patient.setFirstName("PRIMO");
        patient.Account().setAccountNumber("00000009");
        // No row exists for 00000009, so Update has to insert one here, while in the previous test
        // it changed an existing row.
        QVERIFY(patient.Update());

        db::Recordset row = masterRow("00000009");
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row["LastName"].toString(), QString("NUEVO"));
        QCOMPARE(row["AccountNum"].toString(), QString("00000009"));
        QVERIFY(row["TelNum"].toString().isEmpty());
        QVERIFY(row["Spouse"].toString().isEmpty());
        // A birth date that was not entered is stored as NULL and not as some default day.
        QVERIFY(row["BirthDate"].IsNull());
        QCOMPARE(masterRow("00000001")["LastName"].toString(), QString("SANTOS"));
    }

    void updateWithoutHospitalNumberStoresNothing()
    {
        Ostrine::clsPatient& patient = m_patients->Admission()->Patient();
        // A number of blanks counts as no number. Update must then return false and write no row
        // that nobody could find again.
        patient.setHospitalNumber("   ");
        patient.setLastName("NOBODY");
        QVERIFY(!patient.Update());
        // The two patients are those from loadPatients, so a count of 2 means nothing was added.
        QCOMPARE(m_db->connection().Execute("SELECT COUNT(*) AS N FROM Patient_Data..tbMaster")["N"].toInt(), 2);
    }

    // ExecuteCommand takes the statement with ? placeholders and the values in a separate list.
    // The test covers a query, a stored procedure call and a failing statement.
    void executeCommandBindsValues()
    {
        const auto patientClass = m_patients->PatientClass();
        Ostrine::clsPatient& patient = m_patients->Admission()->Patient();
        QVERIFY(patient.LoadPatient("00000002"));
        patient.setLastName("O'NEIL");
        QVERIFY(patient.Update());

        db::Recordset hit = patientClass->ExecuteCommand(
            "SELECT HospNum FROM Patient_Data..tbMaster WHERE LastName = ?", {"O'NEIL"});
        QCOMPARE(hit.RecordCount(), 1);
        QCOMPARE(hit["HospNum"].toString(), QString("00000002"));
        // As a value this text is merely a last name nobody has, so no row comes back. Pasted
        // between quotes it would turn the condition into one that holds for each patient.
        QCOMPARE(patientClass
                     ->ExecuteCommand("SELECT HospNum FROM Patient_Data..tbMaster WHERE LastName = ?", {"x' OR '1'='1"})
                     .RecordCount(),
                 0);

        // loadPatients adds no employees, so the clerk whose name is looked up next is inserted
        // here.
        m_db->exec("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                   "VALUES ('1002', 'BUENAFLOR', 'CARLITO', 'RAMOS')");
        db::Recordset clerk = patientClass->ExecuteCommand("EXEC Patient_Data..sp_Adm_GetClerkName ?", {"1002"});
        QCOMPARE(clerk["employeename"].toString(), QString("BUENAFLOR, CARLITO RAMOS"));
        // A statement that fails has to throw, so that an error can't be taken for a result
        // without rows.
        QVERIFY_THROWS_EXCEPTION(db::Error, patientClass->ExecuteCommand("SELECT * FROM Patient_Data..tbNoSuchTable"));
    }

    void validateroom_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("action");  // -2 no list expected, -1 cancel, n pick row n
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("room");
        // The room is found in spite of the lower case, and Room() then returns the code as
        // stored, P301, and not as typed.
        QTest::newRow("a room, as typed") << "p301" << -2 << QStringList() << true << "P301";
        QTest::newRow("out-patient department") << "OPD" << -2 << QStringList() << true << "OPD";
        // Without any match the text is refused at once. An empty list is not offered.
        QTest::newRow("no such room") << "ZZ9" << -2 << QStringList() << false << "";
        // Rows count from 0, so action 1 picks the second of P301 and P302, which is P302.
        QTest::newRow("beginning of two rooms") << "P30" << 1 << QStringList{"P301", "P302"} << true << "P302";
        // Empty text offers all three rooms, in order of their codes. Cancelling refuses the entry
        // and leaves Room() empty.
        QTest::newRow("empty text, cancelled") << "" << -1 << QStringList{"OPD", "P301", "P302"} << false << "";
    }
    void validateroom()
    {
        QFETCH(QString, typed);
        QFETCH(int, action);
        QFETCH(QStringList, listed);
        QFETCH(bool, accepted);
        QFETCH(QString, room);
        ScriptedDialogs dialogs;
        PickListSeen seen;
        // The answer has to be prepared before validateroom is called, because the list opens and
        // is answered inside that call. The codes it offered are left in seen.
        testsupport::answerPickList(dialogs, action, &seen);
        QCOMPARE(m_patients->validateroom(typed), accepted);
        QVERIFY(dialogs.verifyDone());
        // For the rows with action -2 both lists are empty, which also shows that no list was
        // offered.
        QCOMPARE(seen.codes, listed);
        QCOMPARE(m_patients->Room(), room);
    }

    // The demo hospital: every code an admission or a patient names exists, and each number has
    // the form its kind of visit has.
    void demoHospitalIsConsistent_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("expected");
        // Puts admissions and consultations into one table expression named v, to be used after
        // FROM. UNION ALL keeps duplicates, so each visit is counted. Both halves must name the
        // same columns in the same order, since SQL matches them by position.
        const QString visits = "(SELECT IDNum, HospNum, AccountNum, AttendingDr1, AdmittingClerk, BillingClerk, "
                               "DischargeClerk, GuarantorID, DcrDate FROM Patient_Data.tbPatient UNION ALL "
                               "SELECT IDNum, HospNum, AccountNum, AttendingDr1, AdmittingClerk, BillingClerk, "
                               "DischargeClerk, GuarantorID, DcrDate FROM Patient_Data.tbOutPatient) v";
        QTest::newRow("patients") << "SELECT COUNT(*) FROM Patient_Data.tbMaster" << 86;
        QTest::newRow("in-patient admissions") << "SELECT COUNT(*) FROM Patient_Data.tbPatient" << 80;
        QTest::newRow("consultations") << "SELECT COUNT(*) FROM Patient_Data.tbOutPatient" << 28;
        // The pattern matches a number that has a character other than a digit anywhere in it:
        // P004001 would be counted, 100001 is not. A count of 0 therefore means digits only.
        QTest::newRow("in-patient numbers are numeric")
            << "SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE IDNum GLOB '*[^0-9]*'" << 0;
        QTest::newRow("consultation numbers are P and digits or digits and B")
            << "SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE NOT (IDNum GLOB 'P[0-9]*' OR IDNum GLOB '[0-9]*B')"
            << 0;
        QTest::newRow("still admitted") << "SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE DcrDate IS NULL" << 10;
        QTest::newRow("visits of unknown patients")
            << "SELECT COUNT(*) FROM " + visits + " WHERE HospNum NOT IN (SELECT HospNum FROM Patient_Data.tbMaster)"
            << 0;
        // An account equal to the hospital number is the patient's own and needs no company row.
        // Only the other accounts are looked up.
        QTest::newRow("accounts that are neither a company nor the patient's own")
            << "SELECT COUNT(*) FROM " + visits
                   + " WHERE AccountNum <> HospNum AND AccountNum NOT IN (SELECT AccountNum FROM "
                     "Build_File.tbCoCompany)"
            << 0;
        QTest::newRow("personal accounts") << "SELECT COUNT(*) FROM " + visits + " WHERE AccountNum = HospNum" << 31;
        // A NULL doctor is not counted, because NULL NOT IN (...) is not true in SQL. Visits
        // without a doctor pass, and the same holds for the clerks and guarantors below.
        QTest::newRow("unknown doctors")
            << "SELECT COUNT(*) FROM " + visits
                   + " WHERE AttendingDr1 NOT IN (SELECT DoctorID FROM Build_File.tbCoDoctor)"
            << 0;
        // One wrong clerk is enough to count a visit, even when another clerk is NULL, because
        // true OR NULL is true. An open visit without billing or discharge clerk passes.
        QTest::newRow("clerks who are no employees")
            << "SELECT COUNT(*) FROM " + visits
                   + " WHERE AdmittingClerk NOT IN (SELECT EmployeeID FROM Password.tbPasswordMain) "
                     "OR BillingClerk NOT IN (SELECT EmployeeID FROM Password.tbPasswordMain) "
                     "OR DischargeClerk NOT IN (SELECT EmployeeID FROM Password.tbPasswordMain)"
            << 0;
        QTest::newRow("unknown guarantors")
            << "SELECT COUNT(*) FROM " + visits
                   + " WHERE GuarantorID NOT IN (SELECT GuarantorID FROM Patient_Data.tbPatientGuarantor)"
            << 0;
        QTest::newRow("unknown rooms") << "SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE RoomID NOT IN (SELECT "
                                          "RoomID FROM Build_File.tbCoRoom)"
                                       << 0;
        QTest::newRow("patients in unknown zip codes") << "SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE ZipCode "
                                                          "NOT IN (SELECT ZipCode FROM Build_File.tbCoAddress)"
                                                       << 0;
        QTest::newRow("zones of unknown collectors")
            << "SELECT COUNT(*) FROM Billing.tbOrvaBarangayZone WHERE CollectorID NOT IN "
               "(SELECT CollectorID FROM Billing.tbCashCollector)"
            << 0;
        QTest::newRow("companies of unknown classes") << "SELECT COUNT(*) FROM Build_File.tbCoCompany WHERE Class NOT "
                                                         "IN (SELECT Code FROM Build_File.tbCoBusinessClass)"
                                                      << 0;
        // Bills of both kinds are compared with visits of both kinds, so this finds bills without
        // any visit, but not a bill filed in the table of the other kind.
        QTest::newRow("bills of unknown visits")
            << "SELECT COUNT(*) FROM (SELECT IDNum FROM Billing.tbBillDailyBill UNION ALL SELECT IDNum FROM "
               "Billing.tbBillOPDailyOut) WHERE IDNum NOT IN (SELECT IDNum FROM "
                   + visits + ")"
            << 0;
        // Hospital numbers are text with leading zeros, so they are cast to compare as numbers:
        // '00000002' becomes 2.
        QTest::newRow("hospital numbers at or above the series")
            << "SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE CAST(HospNum AS INTEGER) > 10000" << 0;
    }
    void demoHospitalIsConsistent()
    {
        QFETCH(QString, sql);
        QFETCH(int, expected);
        // Static, so the demo database is built once for all data rows and not again for each.
        // Sharing it is possible because the queries only read.
        static testsupport::TestDatabase demo(true);
        // The queries use GLOB, which belongs to SQLite, so they go to the embedded backend
        // directly. The cast gives null for any other backend, and the check after it ends the
        // test before the pointer is used.
        auto* embedded = dynamic_cast<db::EmbeddedBackend*>(&demo.connection().backend());
        QVERIFY(embedded);
        // The count has no column name, so it is read by position.
        QCOMPARE(embedded->executeNative(sql).Fields(0).toInt(), expected);
    }

    // Opens a few demo visits through the component itself, as the counts above only show that the
    // codes match.
    void demoAdmissionsOpen()
    {
        testsupport::TestDatabase demo(true);
        // Built directly, without the factory and without InitConnection: setConnection alone has
        // to be enough to open visits. It is declared after demo, so it is destroyed before the
        // database.
        clsPatientSearch patients;
        patients.setConnection(demo.connection());
        QVERIFY(patients.Admission()->OpenAdmission("100001", ""));
        QVERIFY(patients.Admission()->DischargeDate().isValid());
        QVERIFY(!patients.Admission()->Patient().LastName().isEmpty());
        QVERIFY(!patients.Admission()->AttendingDoctor1().CompleteName().isEmpty());
        // 100036 is still admitted. It is opened in the object that just held 100001, so the
        // discharge date of that one must be gone.
        QVERIFY(patients.Admission()->OpenAdmission("100036", ""));
        QVERIFY(!patients.Admission()->DischargeDate().isValid());
        // One consultation of each number form, P and digits here and digits and B on the next
        // line.
        QVERIFY(patients.PatientClass()->clsoutpatient().OpenOutPatient("P004001"));
        QVERIFY(patients.PatientClass()->clsoutpatient().OpenOutPatient("4508B"));
    }
};

ORVA_TEST_CLASS(TstPatient)
#include "tst_patient.moc"
