#include <QTest>

#include "platform/db/connection.h"
#include "testdatabase.h"
#include "testregistry.h"

// The hospital's scalar functions and the blocklist toggle, over the demo hospital.
class HospitalFunctionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    db::Connection& c() { return m_db->connection(); }

private slots:
    void initTestCase() { m_db = std::make_unique<testsupport::TestDatabase>(true); }

    void isHmoFollowsThePayerAccount()
    {
        db::Recordset hmo = c().Execute(
            "select o.IDNum from Patient_Data..tbOutPatient o join Build_File..tbCoCompany c "
            "on c.AccountNum = o.AccountNum where c.isHMO = 1");
        db::Recordset other = c().Execute(
            "select o.IDNum from Patient_Data..tbOutPatient o left join Build_File..tbCoCompany c "
            "on c.AccountNum = o.AccountNum where ifnull(c.isHMO, 0) = 0");
        QVERIFY2(!hmo.Eof() && !other.Eof(), "the demo hospital has HMO and other consultations");
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {hmo.Fields("IDNum").toString()})
                     .Fields("IsHMO")
                     .toString(),
                 QStringLiteral("Y"));
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {other.Fields("IDNum").toString()})
                     .Fields("IsHMO")
                     .toString(),
                 QStringLiteral("N"));
        QCOMPARE(c().Execute("Select Billing.dbo.fn_IsHMO(?) as IsHMO", {"NO-SUCH"}).Fields("IsHMO").toString(),
                 QStringLiteral("N"));
    }

    void userNameOfACode()
    {
        QCOMPARE(
            c().Execute("Select Billing.dbo.fncGetUserName(?) as UserName", {" 1001 "}).Fields("UserName").toString(),
            QStringLiteral("MIRASOL ALVARADO"));
        QVERIFY(c().Execute("Select Billing.dbo.fncGetUserName(?) as UserName", {"9999"}).Fields("UserName").IsNull());
    }

    void invoiceNumberAndSeniorCitizen()
    {
        QVERIFY(c().Execute("Select Billing.dbo.fnGetInvoiceNum(?, ?) as InvoiceNum", {"100001", "X"})
                    .Fields("InvoiceNum")
                    .IsNull());
        c().Execute("update Patient_Data..tbPatient set Age = 72 where IDNum = '100001'");
        QCOMPARE(c().Execute("Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen", {"100001"})
                     .Fields("SeniorCitizen")
                     .toInt(),
                 1);
        QCOMPARE(c().Execute("Select billing.dbo.fn_CheckIfSeniorCitizen(?) as SeniorCitizen", {"NO-SUCH"})
                     .Fields("SeniorCitizen")
                     .toInt(),
                 0);
    }

    void blocklistTogglesBothWays()
    {
        const QString hospNum =
            c().Execute("select min(HospNum) as h from Patient_Data..tbMaster where ifnull(PatientStatus, '') <> 'B'")
                .Fields("h")
                .toString();
        QCOMPARE(
            c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {hospNum}).Fields("PatientStatus").toString(),
            QStringLiteral("B"));
        QCOMPARE(
            c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {hospNum}).Fields("PatientStatus").toString(),
            QString());
        QCOMPARE(c().Call("Billing..sp_Orva_BlockListOrRevokeBlocklisting", {"NO-SUCH"}).RecordCount(), 0);
    }

    void theProceduresReadAmountsAsTheProgramDoes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("grouped") << QVariant("1,500.25") << "1500.25";
        QTest::newRow("blanks around") << QVariant("  75 ") << "75.00";
        QTest::newRow("blank is 0") << QVariant("   ") << "0";
        QTest::newRow("null is 0") << QVariant() << "0";
        QTest::newRow("a number stays") << QVariant(12) << "12";
        QTest::newRow("no amount stays for the check") << QVariant("1,2x") << "12x";
    }
    void theProceduresReadAmountsAsTheProgramDoes()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QCOMPARE(c().Execute("Select orva_amount(?) as Amount", {value}).Fields("Amount").toString(), stored);
    }
};

ORVA_TEST_CLASS(HospitalFunctionsTest)
#include "tst_functions.moc"
