/*
 * Runs billing procedures on a demo hospital and checks the rows they return, the tables they
 * change and the input they refuse. Procedures are called through c(), and their effects are read
 * back with plain SQL through text(), so a write is judged by what the tables hold afterwards.
 * Since many of these tests write, init builds a new database before each test function and each
 * of its data rows, and cleanup drops it. No test may count on changes made by another.
 */
#include <QTest>

#include <memory>

#include "platform/db/error.h"
#include "testdatabase.h"
#include "testregistry.h"

// The stand-in procedures the patient windows call, on the demo hospital: what each reads, and
// what each writes or refuses.
class TstStandIns : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    db::Connection& c() { return m_db->connection(); }
    QString text(const QString& sql, const QVariantList& params = {})
    {
        // Queries passed here name tables with two dots, as in Billing..tbOrvaMaster, while the
        // statements given to m_db->exec use one.
        db::Recordset rs = m_db->tool().Execute(sql, params);
        return rs.Eof() ? QStringLiteral("<none>") : rs.Fields(0).toString();
    }

private slots:
    void init() { m_db = std::make_unique<testsupport::TestDatabase>(true); }
    void cleanup() { m_db.reset(); }

    // Admissions and consultations have separate procedures, but both are expected to return
    // AccountNum and Company, so one test body serves the four rows.
    void accountOfAnAdmission_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("company");
        QTest::newRow("company account") << "Billing..sp_ORVA_LoadAccountNumFromtbPatient"
                                         << "100003"
                                         << "1003"
                                         << "SAGIP HEALTH SYSTEMS INC.";
        // A patient who pays for himself has his zero-padded hospital number as the account and
        // PERSONAL in place of a company name.
        QTest::newRow("personal account") << "Billing..sp_ORVA_LoadAccountNumFromtbPatient"
                                          << "100001"
                                          << "00008001"
                                          << "PERSONAL";
        QTest::newRow("consultation") << "Billing..sp_ORVA_LoadOutPatientGuarantor"
                                      << "P004002"
                                      << "2003"
                                      << "DAGATAN SHIPPING LINES INC.";
        QTest::newRow("personal consultation") << "Billing..sp_ORVA_LoadOutPatientGuarantor"
                                               << "P004003"
                                               << "00008013"
                                               << "PERSONAL";
    }
    void accountOfAnAdmission()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, admission);
        QFETCH(QString, account);
        QFETCH(QString, company);
        db::Recordset rs = c().Call(procedure, {admission});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("AccountNum")).toString(), account);
        QCOMPARE(rs.Fields(QStringLiteral("Company")).toString(), company);
        // An unknown number gives no row at all rather than a row of blanks, so callers can tell
        // it from an admission without details.
        QCOMPARE(c().Call(procedure, {QStringLiteral("999999")}).RecordCount(), 0);
    }

    void guarantorOfAConsultation()
    {
        db::Recordset rs = c().Call(QStringLiteral("Billing..sp_ORVA_LoadOutPatientGuarantor"),
                                    {QStringLiteral("P004002")});
        QCOMPARE(rs.Fields(QStringLiteral("GuarantorName")).toString(), QStringLiteral("PROCESO L. MAGBITANG"));
        QCOMPARE(rs.Fields(QStringLiteral("EmployerAddress")).toString(),
                 QStringLiteral("NATIONAL HIGHWAY, PUNTA VERDE"));
        // No guarantor: empty fields, the account still there.
        rs = c().Call(QStringLiteral("Billing..sp_ORVA_LoadOutPatientGuarantor"), {QStringLiteral("P004001")});
        // A null and an empty QString compare equal, so either one passes here.
        QCOMPARE(rs.Fields(QStringLiteral("GuarantorName")).toString(), QString());
        QCOMPARE(rs.Fields(QStringLiteral("AccountNum")).toString(), QStringLiteral("1003"));
    }

    void accountChangeMovesTheAdmissionAndItsOwnLines()
    {
        // 100001 is the patient's own account (four charges and the deposit's credit); one of its
        // lines is charged to a company.
        m_db->exec(QStringLiteral("UPDATE Billing.tbBillDailyBill SET AccountNum = '1002' WHERE RefNum = 'C1402AR'"));
        // The arguments are the admission, the new account and the user making the change. The
        // user 1002 here merely has the same digits as the company account set on line C1402AR
        // just before.
        c().Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountNum"),
                 {QStringLiteral("100001"), QStringLiteral("1003"), QStringLiteral("1002")});
        QCOMPARE(text(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '100001'")),
                 QStringLiteral("1003"));
        // The five are the four charges and the deposit's credit, which followed the admission
        // from 00008001 to 1003. C1402AR is not among them: the next check finds it still on 1002,
        // because it did not carry the admission's old account.
        QCOMPARE(text(QStringLiteral(
                     "SELECT count(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100001' AND AccountNum = '1003'")),
                 QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("SELECT AccountNum FROM Billing..tbBillDailyBill WHERE RefNum = 'C1402AR'")),
                 QStringLiteral("1002"));
        // Joining the columns checks old account, new account and user in one comparison. A null
        // in any of them makes the whole expression null, so a missing part fails as well.
        QCOMPARE(text(QStringLiteral("SELECT OldAccountNum || '>' || NewAccountNum || ' by ' || UserID FROM "
                                     "Billing..tbOrvaAccountNumHistory "
                                     "WHERE IDNum = '100001'")),
                 QStringLiteral("00008001>1003 by 1002"));

        // A consultation's account lives in the out-patient table.
        c().Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountNum"),
                 {QStringLiteral("P004001"), QStringLiteral("00008003"), QStringLiteral("1002")});
        // The same procedure serves both kinds of number. P004001 moves from company account 1003
        // to 00008003, and its three bill lines, kept in tbBillOPDailyOut, move with it.
        QCOMPARE(text(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbOutPatient WHERE IDNum = 'P004001'")),
                 QStringLiteral("00008003"));
        QCOMPARE(
            text(QStringLiteral(
                "SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P004001' AND AccountNum = '00008003'")),
            QStringLiteral("3"));
    }

    void anEmptyAccountCodeIsRefused()
    {
        // The code passed is a single space, so a blank code has to be refused like an empty one.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 c().Call(QStringLiteral("Billing..sp_ORVA_UpdateAccountNum"),
                                          {QStringLiteral("100001"), QStringLiteral(" "), QStringLiteral("1002")}));
        // The exception alone would not show that nothing was written; the admission must still be
        // on its first account.
        QCOMPARE(text(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '100001'")),
                 QStringLiteral("00008001"));
    }

    void receivableRefreshTakesTheAccountAndTheStatus()
    {
        // Starts from a row with a wrong account, 9999, and status 1, so that a corrected account
        // and an untouched status can both be seen.
        m_db->exec(
            QStringLiteral("INSERT OR REPLACE INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus) "
                           "VALUES ('100003', '00008015', '9999', 1)"));
        // A null status means leave it alone. The account is not an argument: 1003 comes from the
        // admission itself, so 9999/1 becomes 1003/1 with 1004 stamped as the user.
        c().Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"),
                 {QStringLiteral("100003"), QVariant(), QStringLiteral("1004")});
        QCOMPARE(text(QStringLiteral(
                     "SELECT AccountNum || '/' || AccountStatus || '/' || LastUpdateUser FROM Billing..tbOrvaMaster "
                     "WHERE IDNum = '100003'")),
                 QStringLiteral("1003/1/1004"));
        c().Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"),
                 {QStringLiteral("100003"), QStringLiteral("2"), QStringLiteral("1001")});
        QCOMPARE(text(QStringLiteral("SELECT AccountStatus FROM Billing..tbOrvaMaster WHERE IDNum = '100003'")),
                 QStringLiteral("2"));
        // An account already right is left as it stands; the status and the stamp are written still.
        c().Call(QStringLiteral("Billing..spOrva_UpdateReceivableInfo"),
                 {QStringLiteral(" 100003 "), QStringLiteral("0"), QStringLiteral("1002")});
        // The spaces around the number did not hinder the match, and status "0" was stored: zero
        // is a real value here, unlike the null of the first call.
        QCOMPARE(text(QStringLiteral(
                     "SELECT AccountNum || '/' || AccountStatus || '/' || LastUpdateUser FROM Billing..tbOrvaMaster "
                     "WHERE IDNum = '100003'")),
                 QStringLiteral("1003/0/1002"));
    }

    void zoningIsStoredOncePerAdmission()
    {
        // The arguments are admission, zone, discharge date, hospital bill and medical fee. This
        // first call must be accepted with an empty date, an empty fee and a thousands comma in
        // the bill.
        c().Call(QStringLiteral("Billing..sp_ORVA_SaveZoning"),
                 {QStringLiteral("100027"), QStringLiteral("Z03"), QString(), QStringLiteral("1,500.00"),
                  QStringLiteral("")});
        c().Call(QStringLiteral("Billing..sp_ORVA_SaveZoning"),
                 {QStringLiteral("100027"), QStringLiteral("Z04"), QStringLiteral("11/06/2025"), QStringLiteral("1500"),
                  QStringLiteral("250.5")});
        // A count of 1 shows that the second call replaced the first row instead of adding to it.
        // The date is read month first, 11/06/2025 becoming 2025-11-06, and amounts are stored as
        // plain numbers.
        QCOMPARE(
            text(QStringLiteral(
                "SELECT count(*) || ':' || Zone || '|' || DischargeDate || '|' || HospitalBill || '|' || MedicalFee "
                "FROM Billing..tbOrvaZoning WHERE IDNum = '100027'")),
            QStringLiteral("1:Z04|2025-11-06|1500|250.5"));
    }

    void zoningRefusesWhatIsNoZoneOrNoAmount_data()
    {
        // Each row spoils one argument and keeps the other valid, so the refusal can be put down
        // to that argument.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("bill");
        QTest::newRow("no zone") << " "
                                 << "100";
        QTest::newRow("an amount of letters") << "Z01"
                                              << "ABC";
    }
    void zoningRefusesWhatIsNoZoneOrNoAmount()
    {
        QFETCH(QString, zone);
        QFETCH(QString, bill);
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 c().Call(QStringLiteral("Billing..sp_ORVA_SaveZoning"),
                                          {QStringLiteral("100027"), zone, QString(), bill, QStringLiteral("0")}));
        QCOMPARE(text(QStringLiteral("SELECT Zone FROM Billing..tbOrvaZoning WHERE IDNum = '100027'")),
                 QStringLiteral("<none>"));
    }
};

ORVA_TEST_CLASS(TstStandIns)
#include "tst_standins.moc"
