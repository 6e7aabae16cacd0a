/*
 * Runs the data access classes on an embedded database, so that real rows check their SQL, their
 * handling of parameters and the values they return. Each test that needs data creates its own
 * TestDatabase, inserts rows by plain SQL and hands the connection to the classes. Many writes go
 * through member, which takes the name of the operation and a list of values by position. They are
 * then confirmed by search members, by the account status or by reading the table. Within a test
 * the order of calls matters, because later counts build on earlier writes.
 */
#include <QDate>
#include <QTest>

#include "dataaccess/clsaccountstatus.h"
#include "dataaccess/clsmaster.h"
#include "dataaccess/clssearchprocedures.h"
#include "dataaccess/clstransactionvalidations.h"
#include "dataaccess/clswriteprocedures.h"
#include "platform/components/passwordhash.h"
#include "testdatabase.h"
#include "testregistry.h"

// A few members run for real on an embedded data folder.
class TstDataAccessOnTheFolder : public QObject {
    Q_OBJECT

    int count(testsupport::TestDatabase& database, const QString& sql)
    {
        // Reads the first column of the first row. This suits aggregates such as count(*), which
        // return one row even when the table is empty.
        return database.connection().Execute(sql).Fields(0).toInt();
    }

private slots:
    void masterRecord()
    {
        testsupport::TestDatabase database;
        database.exec(QStringLiteral(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet, Barangay, Town, "
            "Province, Sex, BirthDate, Spouse, SeniorCitizen, Employer) VALUES ('H0012', ' dela cruz ', 'juan', "
            "'reyes', "
            "'12 rizal st', 'poblacion', 'talisay', 'cebu', 'm', NULL, 'maria', 1, 'acme')"));
        clsMaster master(database.connection());
        // A marker that shows which fields a read touches. With true as the second argument the
        // name and town are filled and Sex keeps EARLIER; with false Sex is replaced too.
        master.Sex = QStringLiteral("EARLIER");
        QVERIFY(master.OpenMasterFile(QStringLiteral("H0012"), true));
        QCOMPARE(master.LastName, QStringLiteral("DELA CRUZ"));
        QCOMPARE(master.Town, QStringLiteral("CEBU"));  // the town is read from the province
        QCOMPARE(master.Sex, QStringLiteral("EARLIER"));
        QVERIFY(master.OpenMasterFile(QStringLiteral("H0012"), false));
        QCOMPARE(master.Sex, QStringLiteral("M"));
        // A NULL birth date is reported as the text "0", not as an empty string; a real one comes
        // out as month/day/year with leading zeros, as checked further down.
        QCOMPARE(master.BirthDate, QStringLiteral("0"));
        QCOMPARE(master.Spouse, QStringLiteral("MARIA"));
        // The one Spouse column feeds both Spouse and SpouseName, so the two agree after a full
        // read.
        QCOMPARE(master.SpouseName, QStringLiteral("MARIA"));
        QCOMPARE(master.EmployerName, QStringLiteral("ACME"));
        QVERIFY(master.SeniorCitizen);
        database.exec(
            QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = '1970-03-05' WHERE HospNum = 'H0012'"));
        QVERIFY(master.OpenMasterFile(QStringLiteral("H0012"), false));
        QCOMPARE(master.BirthDate, QStringLiteral("03/05/1970"));
        // An unknown number also returns true and leaves the fields as they were, so the result
        // does not tell a caller whether a patient was found.
        QVERIFY(master.OpenMasterFile(QStringLiteral("H9999"), false));
        QCOMPARE(master.LastName, QStringLiteral("DELA CRUZ"));
    }

    // A % or _ typed in a doctor's name is a letter of the name.
    void doctorsByNameMatchTheTextAsTyped()
    {
        testsupport::TestDatabase database;
        // The names differ in the fourth character only. If % or _ acted as a wildcard, the
        // searches below would match all four doctors.
        database.exec(
            QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                           "('D1', 'SAN%TOS', 'MARIA'), ('D2', 'SANXTOS', 'MARIA'), ('D3', 'SAN%TOS', 'JOSE'), "
                           "('D4', 'SAN_TOS', 'ANA')"));
        clsSearchProcedures search(database.connection());
        // The leading blank and the lower case are ignored, and the text matches the start of the
        // last name. D1 and D3 qualify, and D3 comes first because JOSE sorts before MARIA.
        db::Recordset found = search.Doctor(QStringLiteral(" san%"), QString(), 2);
        QCOMPARE(found.RecordCount(), 2);
        QCOMPARE(found.Fields(QStringLiteral("doctorid")).toString(), QStringLiteral("D3"));
        // With 3 the first name counts as well, which leaves D1. Its doctorname ends in a blank
        // because the row has no middle name to follow the first name.
        found = search.Doctor(QStringLiteral("SAN%"), QStringLiteral("ma"), 3);
        QCOMPARE(found.RecordCount(), 1);
        QCOMPARE(found.Fields(QStringLiteral("doctorname")).toString(), QStringLiteral("SAN%TOS, MARIA "));
        QCOMPARE(search.Doctor(QStringLiteral("SAN_"), QString(), 2).RecordCount(), 1);
    }

    // The password is checked by the login component against the user's salted hash.
    void billingUserGoesThroughTheLoginCheck()
    {
        testsupport::TestDatabase database;
        // B01 and C01 differ in department and are given the same password below, so the refusal
        // of C01 can't come from a wrong password.
        database.exec(
            QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                           "DepartmentID) VALUES ('B01', ' Santos ', 'Ana', 'Lopez', '2'), "
                           "('C01', 'Reyes', 'Jo', '', '7')"));
        database.exec(
            QStringLiteral("INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash) VALUES (?, ?), (?, ?)"),
            {"B01", components::hashPassword("Secret-42", 1000), "C01", components::hashPassword("Secret-42", 1000)});
        clsSearchProcedures search(database.connection());
        // The user number may be padded and in lower case, but the password is compared exactly:
        // secret-42 finds nobody further down.
        db::Recordset user = search.Billing_User(QStringLiteral(" b01 "), QStringLiteral("Secret-42"));
        QCOMPARE(user.RecordCount(), 1);
        QCOMPARE(user.Fields(QStringLiteral("patientname")).toString(), QStringLiteral("Santos, Ana Lopez"));
        // The full middle name goes into patientname, while the middlename field is cut to its
        // first letter.
        QCOMPARE(user.Fields(QStringLiteral("middlename")).toString(), QStringLiteral("L"));
        QCOMPARE(search.UserId(QStringLiteral("b01"), QStringLiteral("Secret-42")).Fields(0).toString(),
                 QStringLiteral("B01"));
        // A failed login is an empty recordset, not an error. A wrong password, a user of another
        // department and an unknown number all look the same to the caller.
        QCOMPARE(search.Billing_User(QStringLiteral("B01"), QStringLiteral("secret-42")).RecordCount(), 0);
        QCOMPARE(search.UserId(QStringLiteral("C01"), QStringLiteral("Secret-42")).RecordCount(), 0);  // not billing
        QCOMPARE(search.UserId(QStringLiteral("X99"), QStringLiteral("Secret-42")).RecordCount(), 0);
        QCOMPARE(search.Password_Last_Name(QStringLiteral("b01")), QStringLiteral("SANTOS"));

        // The update member sets the password the login checks, kept as a salted hash; one the
        // login would refuse writes nothing.
        clsUpdateProcedures update(database.connection());
        // The number is normalised to B01, while the blanks inside the password are kept;
        // otherwise the check against "New Pass 7" below would fail.
        update.member(QStringLiteral("Password"), {QStringLiteral(" b01 "), QStringLiteral("New Pass 7")});
        const QString stored =
            database.connection()
                .Execute(QStringLiteral("SELECT PasswordHash FROM Password.tbLoginUsers WHERE EmployeeID = 'B01'"))
                .Fields(0)
                .toString();
        QVERIFY(!stored.contains(QLatin1String("New Pass 7")));
        QVERIFY(components::verifyPassword(QStringLiteral("New Pass 7"), stored));
        QCOMPARE(search.Billing_User(QStringLiteral("B01"), QStringLiteral("New Pass 7")).RecordCount(), 1);
        QCOMPARE(search.Billing_User(QStringLiteral("B01"), QStringLiteral("Secret-42")).RecordCount(), 0);
        // A refused password raises db::Error, and the check after it proves that the earlier hash
        // is still stored.
        QVERIFY_THROWS_EXCEPTION(db::Error, update.Password(QStringLiteral("B01"), QStringLiteral("short")));
        QVERIFY(components::verifyPassword(
            QStringLiteral("New Pass 7"),
            database.connection()
                .Execute(QStringLiteral("SELECT PasswordHash FROM Password.tbLoginUsers WHERE EmployeeID = 'B01'"))
                .Fields(0)
                .toString()));
    }

    void numberSeriesLogsAndMasterRows()
    {
        testsupport::TestDatabase database;
        // Two rows show that the update has no row filter: 7 and 20 become 8 and 21, which makes
        // the sum of 29.
        database.exec(QStringLiteral("INSERT INTO Billing.tbBillRefundVoucherNumber (LastRVNum) VALUES (7), (20)"));
        database.exec(QStringLiteral("INSERT INTO Billing.tbOrvaLastEndorsementNumber (LastInvoiceNum) VALUES (41)"));
        clsUpdateProcedures update(database.connection());
        update.member(QStringLiteral("Last_Refund_Voucher_Number"), {});
        QCOMPARE(count(database, "SELECT sum(LastRVNum) FROM Billing.tbBillRefundVoucherNumber"), 29);
        update.member(QStringLiteral("Last_Endorsement_Number"), {});
        clsSearchProcedures search(database.connection());
        // The series number is returned as a double, hence 42.0 after the one step from 41.
        QCOMPARE(search.Last_Endorsement_Number(), 42.0);

        clsInsertProcedures insert(database.connection());
        // The two logs cross the forms of a date: this one is written from a QDate and found by
        // the text 3/5/2004, the next is written from padded text and found by a QDate. Both forms
        // must reach the same stored day.
        insert.member(QStringLiteral("Automatic_Outpatient_Receivable_Posting_Log"), {QDate(2004, 3, 5)});
        QCOMPARE(search.Automatic_Outpatient_Receivable_Log(QStringLiteral("3/5/2004")).RecordCount(), 1);
        insert.member(QStringLiteral("Room_Charging_Log"), {QStringLiteral(" 03/05/2004 ")});
        QCOMPARE(search.Room_And_Board_Logs(QDate(2004, 3, 5)).RecordCount(), 1);

        // The insert has to store the number as H0012, trimmed and in upper case, or the update
        // that follows would find no row and the religion would stay CATHOLIC.
        insert.member(QStringLiteral("Master_File2"), {" h0012 ", "filipino", "catholic", "kap. cruz"});
        update.member(QStringLiteral("Master_File2"), {"H0012", "filipino", "christian", "kap. cruz"});
        QCOMPARE(database.connection().Execute("SELECT Religion FROM Patient_Data.tbMaster2").Fields(0).toString(),
                 QStringLiteral("CHRISTIAN"));
        // Counts are returned as double too. The test inserts no tbMaster row itself, so this 1
        // rests on the Master_File2 insert above.
        QCOMPARE(
            clsRetrieveCountProcedures(database.connection()).member(QStringLiteral("Hospital_Number"), {" h0012 "}),
            1.0);

        database.exec(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum) VALUES ('123456')"));
        clsDeleteProcedures(database.connection()).member(QStringLiteral("Revoke_Discharge_Notice"), {" 123456 "});
        QCOMPARE(count(database, "SELECT count(*) FROM Station.tbNurseDischargeNotice"), 0);
        database.exec(QStringLiteral("INSERT INTO Billing.tbBillInpatientTotalBill (IDNum) VALUES ('1'), ('2')"));
        // Takes no values and empties the whole table; both rows are gone afterwards.
        clsDeleteProcedures(database.connection()).member(QStringLiteral("Inpatient_Total_Bill_Table"), {});
        QCOMPARE(count(database, "SELECT count(*) FROM Billing.tbBillInpatientTotalBill"), 0);
    }

    void admissionDatesAndRefundVouchers()
    {
        testsupport::TestDatabase database;
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'CRUZ')"));
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, ARDate, BillingClerk) VALUES "
                                     "('500001', 'H1', '2024-03-05 14:07:09', ' ana ')"));
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('500002B', 'H1')"));
        clsSearchProcedures search(database.connection());
        // The date is given as text with its time, in 24-hour form.
        QCOMPARE(search.Receivable_Date(QStringLiteral("500001")), QStringLiteral("03/05/2024 14:07:09"));
        // A date that is NULL and a patient number that doesn't exist both give an empty string,
        // so a caller can't tell these two cases apart.
        QCOMPARE(search.Receivable_Date(QStringLiteral("500002b")), QString());
        QCOMPARE(search.Last_Updated_AR(QStringLiteral("none")), QString());
        QCOMPARE(search.Billing_Clerk(QStringLiteral("500001")), QStringLiteral("ANA"));
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillRefundVoucher (VoucherNum, IDNum, RefundAmount, RefundType) "
                           "VALUES ('RV1', '500001', 100, 'H'), ('RV2', '500001', 50, 'P')"));
        // Vouchers of both refund types, H and P, are listed for the admission.
        QCOMPARE(search.Refund_Vouchers_All(QStringLiteral("500001")).RecordCount(), 2);
        QCOMPARE(search.Refund_Voucher(QStringLiteral("rv2")).Fields(QStringLiteral("RefundAmount")).toDouble(), 50.0);
    }

    // The look-ups the site reports make of a typed account, class, patient and zip code.
    void accountAndAddressLookUps()
    {
        testsupport::TestDatabase database;
        database.exec(
            QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Housestreet, Barangay, ZipCode) "
                           "VALUES ('C001', 'ACME TRADING', '1 MAIN ST', 'LAHUG', '6000'), "
                           "('C002', 'BETA FOODS', '', '', '6014')"));
        database.exec(
            QStringLiteral("INSERT INTO Build_File.tbCoBusinessClass (Code, Description) VALUES ('I', 'INSURANCE'), "
                           "('H', 'HMO')"));
        database.exec(QStringLiteral(
            "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('6000', 'CEBU CITY', 'CEBU')"));
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Housestreet) "
                           "VALUES ('1234', 'CRUZ', 'JUAN', 'REYES', '5 PINE ST')"));
        clsSearchProcedures search(database.connection());
        // The last argument picks the kind of search: 3 takes the start of the company name, 2 the
        // company name and 1 the account number. An empty text with 3 matches every company, here
        // two.
        QCOMPARE(search.Accounts(QString(), 3).RecordCount(), 2);
        // In this result the account number is the third column and is read by position, so the
        // order of the selected columns matters.
        QCOMPARE(search.Accounts(QStringLiteral(" be"), 3).Fields(2).toString(), QStringLiteral("C002"));
        QCOMPARE(search.Accounts(QStringLiteral("acme trading"), 2).Fields(QStringLiteral("AccountNum")).toString(),
                 QStringLiteral("C001"));
        QCOMPARE(search.Accounts(QStringLiteral("c001"), 1).Fields(QStringLiteral("Company")).toString(),
                 QStringLiteral("ACME TRADING"));
        // The kind of search is passed as text here, and blanks around it are accepted: "1" lists
        // all classes, "2" looks up the code and "3" the description.
        QCOMPARE(search.Business_Class(QString(), QStringLiteral("1")).RecordCount(), 2);
        QCOMPARE(
            search.Business_Class(QStringLiteral("h"), QStringLiteral(" 2 ")).Fields(QStringLiteral("code")).toString(),
            QStringLiteral("H"));
        QCOMPARE(search.Business_Class(QStringLiteral("insurance"), QStringLiteral("3"))
                     .Fields(QStringLiteral("code"))
                     .toString(),
                 QStringLiteral("I"));
        // With the two middle arguments empty the number alone finds the patient, and PatientName
        // is put together from the three name columns.
        QCOMPARE(search.HospitalNumber(QStringLiteral("1234"), QString(), QString(), QStringLiteral("99"))
                     .Fields(QStringLiteral("PatientName"))
                     .toString(),
                 QStringLiteral("CRUZ, JUAN REYES"));
        QCOMPARE(search.ZipCode(QStringLiteral("6000"), QString(), 3).Fields(QStringLiteral("Town")).toString(),
                 QStringLiteral("CEBU CITY"));
    }

    // Writes of the catalogue read back by its search members and by the account status.
    void writesReadBack()
    {
        // The catch turns a database error into a test failure that shows its description. Without
        // it the exception would leave the slot and the text of the error could be lost.
        try {
            writesReadBackRun();
        } catch (const db::Error& error) {
            QFAIL(qPrintable(error.Description()));
        }
    }

private:
    void writesReadBackRun()
    {
        // This body is declared under private, not private slots, so Qt Test does not run it as a
        // test of its own; it runs through writesReadBack.
        testsupport::TestDatabase database;
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'CRUZ')"));
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, ARDate) VALUES ('600001', 'H1', "
                           "'2024-03-05')"));
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('600002B', 'H1')"));
        database.exec(QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, DrCr) VALUES "
                                     "('LB', 'LABORATORY', 'D'), ('PY', 'PAYMENT', 'C')"));
        clsInsertProcedures insert(database.connection());
        clsUpdateProcedures update(database.connection());
        clsSearchProcedures search(database.connection());

        // The apostrophe in the name would end a SQL literal early if the text were pasted into
        // the statement as it is. Values go by position: the insert takes twelve, the update below
        // takes eleven without the last one.
        insert.member(QStringLiteral("Company"),
                      {" c009 ", "o'neil clinic", "", "", " 6000a ", "a", "h", "", "", "", "", " id-1 "});
        update.member(QStringLiteral("Company_Details"),
                      {"C009", "o'neil medical", "", "", "6000a", "A", "H", "", "", "", ""});
        db::Recordset company = search.Accounts(QStringLiteral("c009"), 1);
        QCOMPARE(company.Fields(QStringLiteral("Company")).toString(), QStringLiteral("O'NEIL MEDICAL"));
        QCOMPARE(company.Fields(QStringLiteral("ZipCode")).toString(), QStringLiteral("6000A"));

        // One operation serves both tables and the patient number decides: 600002B is an
        // out-patient row and 600001 an admission. The join below gives 1 only when both rows
        // carry C009.
        update.member(QStringLiteral("Account"), {"600002B", " c009 "});
        update.member(QStringLiteral("Account"), {"600001", "c009"});
        QCOMPARE(database.connection()
                     .Execute("SELECT count(*) FROM Patient_Data.tbPatient p JOIN Patient_Data.tbOutPatient o "
                              "ON o.HospNum = p.HospNum WHERE p.AccountNum = 'C009' AND o.AccountNum = 'C009'")
                     .Fields(0)
                     .toInt(),
                 1);
        // H1 has an admission with an ARDate and a consultation without one, and a single
        // confinement is listed.
        QCOMPARE(search.List_of_AR_Confinements(QStringLiteral("h1")).RecordCount(), 1);

        insert.member(QStringLiteral("Barangay_Captain"), {"h1", "kap. reyes"});
        update.member(QStringLiteral("Barangay_Captain"), {"H1", "kap. santos"});
        QCOMPARE(
            database.connection().Execute("SELECT BarangayCaptain FROM Patient_Data.tbMaster2").Fields(0).toString(),
            QStringLiteral("KAP. SANTOS"));

        // The values carry no debit or credit sign. The revenue codes inserted above mark LB as D
        // and PY as C, and the results agree: 1500 charged less 400 paid leaves 1100.
        insert.member(QStringLiteral("Patient_Transaction"), {"600001", "cs1", "lb", "x1", 1.0, 1500.0, "", "", "u1"});
        insert.member(QStringLiteral("Patient_Transaction"), {"600001", "or1", "py", "", 1.0, 400.0, "", "", "u1"});
        insert.member(QStringLiteral("Patient_Transaction"), {"600002b", "cs2", "lb", "x1", 2.0, 250.5, "", "", "u1"});
        clsAccountStatus status(database.connection());
        QVERIFY(status.ComputeDebitCreditAndBalance(QStringLiteral("600001")));
        QCOMPARE(status.BalanceWithMedicalFees, 1100.0);
        QCOMPARE(status.Payment, 400.0);
        QVERIFY(status.ComputeDebitCreditAndBalance(QStringLiteral("600002B")));
        // The status object is used again, and its totals start afresh: 250.5, with nothing left
        // of the 1500 from the admission. The amount is also taken as it is, not multiplied by the
        // 2.0 before it.
        QCOMPARE(status.DebitWithMedicalFees, 250.5);
    }

private slots:
    void dischargeRecallAndSeries()
    {
        testsupport::TestDatabase database;
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'CRUZ')"));
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('700001', 'H1')"));
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum) VALUES ('700002B', 'H1')"));
        database.exec(QStringLiteral("INSERT INTO Billing.tbBillChargeSlip (LastChargeSlipNumber) VALUES (41)"));
        clsUpdateProcedures update(database.connection());
        clsSearchProcedures search(database.connection());
        // Sums up three date columns as three characters, with a dash for NULL: "DA-" means that
        // DcrDate and ARDate are set and LastUpdatedAR is not.
        const auto dates = [&](const QString& table, const QString& id) {
            // A table name can't be a bound parameter, so it is put into the text, while the
            // patient number is bound.
            db::Recordset row = database.connection().Execute(
                QStringLiteral("SELECT DcrDate, ARDate, LastUpdatedAR FROM Patient_Data.%1 WHERE IDNum = ?").arg(table),
                {id});
            return QStringLiteral("%1%2%3").arg(row.Fields(0).IsNull() ? "-" : "D", row.Fields(1).IsNull() ? "-" : "A",
                                                row.Fields(2).IsNull() ? "-" : "U");
        };
        // The second value decides whether ARDate is set along with the discharge date: true gives
        // "DA-" for the admission, false gives "D--" for the consultation.
        update.member(QStringLiteral("Discharge_InPatient"), {" 700001 ", true});
        update.member(QStringLiteral("Discharge_OutPatient"), {"700002b", false});
        QCOMPARE(dates("tbPatient", "700001"), QStringLiteral("DA-"));
        QCOMPARE(dates("tbOutPatient", "700002B"), QStringLiteral("D--"));
        // For this operation false sets the date and true clears it, as the second call below
        // shows.
        update.member(QStringLiteral("LastUpdatedAR"), {"700002B", false});
        QCOMPARE(dates("tbOutPatient", "700002B"), QStringLiteral("D-U"));
        QVERIFY(!search.Last_Updated_AR(QStringLiteral("700002b")).isEmpty());
        update.member(QStringLiteral("LastUpdatedAR"), {"700002B", true});
        QCOMPARE(search.Last_Updated_AR(QStringLiteral("700002B")), QString());
        // This recall takes back ARDate and keeps the discharge: "DA-" becomes "D--".
        update.member(QStringLiteral("Recall_InPatient_At_AR"), {"700001"});
        QCOMPARE(dates("tbPatient", "700001"), QStringLiteral("D--"));
        // The discharge date is the last one left on 700002B at this point, and this recall clears
        // it.
        update.member(QStringLiteral("Recall_OutPatient"), {"700002B"});
        QCOMPARE(dates("tbOutPatient", "700002B"), QStringLiteral("---"));

        // Both operations advance the same counter, so 41 becomes 43 after one call of each.
        update.member(QStringLiteral("Charge_Slip_Last_Number"), {});
        update.member(QStringLiteral("Billing_Charge_Slip_Number"), {});
        QCOMPARE(search.Charge_Slip_Last_Number().Fields(0).toInt(), 43);
    }

    void transactionListsAndCounts()
    {
        testsupport::TestDatabase database;
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) "
                           "VALUES ('800001', 'CS1', 'LB', 'X1', 100, 'D'), ('800001', 'CS2', 'XR', 'R1', 200, 'D')"));
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) "
                           "VALUES ('800001B', 'CS9', 'LB', 'X1', 50, 'D')"));
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDIDNum) VALUES ('800001', '800001B')"));
        database.exec(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('H1', 'CRUZ')"));
        // The three admissions cover the cases for the counts below: discharged with no billing
        // date, billed but not discharged, and both discharged and billed.
        database.exec(
            QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, DcrDate, BillingDate) VALUES "
                           "('800001', 'H1', '2024-03-05 10:00:00', NULL), ('800002', 'H1', NULL, '2024-03-04'), "
                           "('800003', 'H1', '2024-03-06 01:00:00', '2024-03-06')"));
        clsSearchProcedures search(database.connection());
        // The admission's own laboratory line and its consultation's.
        QCOMPARE(search.Transactions_Specific_Department(QStringLiteral("800001"), QStringLiteral("lb")).RecordCount(),
                 2);
        // The link works in one direction: asking by the consultation number returns its own line
        // and not the one of the admission.
        QCOMPARE(search.Transactions_Specific_Department(QStringLiteral("800001B"), QStringLiteral("lb")).RecordCount(),
                 1);
        // This list stays with the admission's own lines, so the consultation's CS9 is left out
        // and LB comes before XR.
        db::Recordset byDepartment = search.Transactions_Order_By_Department(QStringLiteral("800001"));
        QCOMPARE(byDepartment.RecordCount(), 2);
        QCOMPARE(byDepartment.Fields(QStringLiteral("RevenueID")).toString(), QStringLiteral("LB"));
        QCOMPARE(
            search.Duplicate_Department_Posting(QStringLiteral("800001"), QStringLiteral("cs2"), QStringLiteral("xr"))
                .RecordCount(),
            1);

        clsRetrieveCountProcedures counts(database.connection());
        // The consultation has an LB line too, but the count looks at the admission alone and
        // gives 1, where the search for the department found 2.
        QCOMPARE(counts.member(QStringLiteral("Duplicate_Revenue_Center_Posting_In_Billing_Tables"), {"800001", "lb"}),
                 1.0);
        QCOMPARE(
            counts.member(QStringLiteral("Duplicate_Exam_Posting_In_Billing_Tables"), {"800001b", "cs9", "lb", "X1"}),
            1.0);
        // CS9 belongs to 800001B. Asked under the admission number it counts as no duplicate, even
        // though the two are consolidated.
        QCOMPARE(
            counts.member(QStringLiteral("Duplicate_Exam_Posting_In_Billing_Tables"), {"800001", "cs9", "lb", "X1"}),
            0.0);
        // The time of day is ignored: 800001 left at 10:00 on March 5 and counts, while 800003
        // left on March 6.
        QCOMPARE(counts.member(QStringLiteral("Billing_Discharges_For_The_Day"), {QDate(2024, 3, 5)}), 1.0);
        // Only 800001 is discharged without a billing date, and only 800002 has a billing date
        // without a discharge. 800003 has both and falls in neither count.
        QCOMPARE(counts.member(QStringLiteral("Discharges_With_Open_Bills"), {}), 1.0);
        QCOMPARE(counts.member(QStringLiteral("Admission_With_Closed_Bills"), {}), 1.0);
    }

    void chargesOfAnAdmission()
    {
        testsupport::TestDatabase database;
        // The three lines differ in sign, encoder, day and revenue centre, so that each filter
        // below picks a different set. The consultation adds one more LB line by U1 on March 5.
        database.exec(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, "
                                     "DrCr, UserID, TransDate) VALUES "
                                     "('810001', 'CS1', 'LB', 'X1', 100, 'D', 'U1', '2024-03-05 09:00:00'), "
                                     "('810001', 'OR1', 'LB', '', 40, 'C', 'U2', '2024-03-06 09:00:00'), "
                                     "('810001', 'CS2', 'MD', 'D01', 500, 'P', 'U1', '2024-03-06 10:00:00')"));
        database.exec(QStringLiteral(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, "
            "UserID, TransDate) VALUES ('810001B', 'CS9', 'LB', 'X1', 50, 'D', 'U1', '2024-03-05 08:00:00')"));
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDIDNum) VALUES ('810001', '810001B')"));
        clsSearchProcedures search(database.connection());
        const QString id = QStringLiteral("810001");
        // The last argument sets the scope: -1 keeps to the admission's own lines, here CS1 and
        // CS2, and 0 adds the linked consultation, which brings in CS9 as the third.
        QCOMPARE(search.Charges_Under_Encoder(id, QStringLiteral("U1"), -1).RecordCount(), 2);
        QCOMPARE(search.Charges_Under_Encoder(id, QStringLiteral("U1"), 0).RecordCount(), 3);
        QCOMPARE(search.Charges_Under_Reference_Number(id, QStringLiteral("cs2"), -1).RecordCount(), 1);
        QCOMPARE(search.Charges_Under_Transaction_Date(id, QDate(2024, 3, 5), -1).RecordCount(), 1);
        // The day may be a QDate or text, and the time stored with a line plays no part: CS1 at
        // 09:00 and CS9 at 08:00 both match.
        QCOMPARE(search.Charges_Under_Transaction_Date(id, QStringLiteral("03/05/2024"), 0).RecordCount(), 2);
        // An empty revenue centre means no filter, so all three lines of the admission are
        // returned.
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QString(), -1).RecordCount(), 3);
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QStringLiteral("lb"), 0).RecordCount(), 3);
        // For revenue centres the last argument narrows the result further. LB has three lines
        // with the consultation's, of which 1 and 2 return one each and 100 returns two.
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QStringLiteral("lb"), 1).RecordCount(), 1);
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QStringLiteral("lb"), 2).RecordCount(), 1);
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QStringLiteral("md"), 4).RecordCount(), 1);
        QCOMPARE(search.Charges_Under_Revenue_Center(id, QStringLiteral("lb"), 100).RecordCount(), 2);
    }

    void examinationLookUps()
    {
        // These are static look-ups that need no database. A code is accepted with blanks and in
        // lower case; one without a name, such as RM, or an empty one gives an empty string.
        QCOMPARE(clsTransactionValidations::ReturnRevenueCenterName(QStringLiteral(" lb ")),
                 QStringLiteral("LABORATORY DEPARTMENT"));
        QCOMPARE(clsTransactionValidations::ReturnRevenueCenterName(QStringLiteral("RM")), QString());
        QCOMPARE(clsTransactionValidations::ReturnRevenueCenterName(QString()), QString());
        QCOMPARE(clsTransactionValidations::ExamTableType(QStringLiteral("cs")), 14);
        QCOMPARE(clsTransactionValidations::ExamTableType(QStringLiteral("CC")), 20);
        // An unknown or empty code falls back to 11, so the caller gets a number in every case
        // tested here.
        QCOMPARE(clsTransactionValidations::ExamTableType(QStringLiteral("ZZ")), 11);
        QCOMPARE(clsTransactionValidations::ExamTableType(QString()), 11);
    }
};

ORVA_TEST_CLASS(TstDataAccessOnTheFolder)
#include "tst_onthefolder.moc"
