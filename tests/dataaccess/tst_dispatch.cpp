/*
 * Checks which stored procedure the search and account status classes call for a patient number,
 * and with which parameters. A data row holds a member call, the consultation number that the
 * scripted connection returns for the look-up, and the expected log of calls. The test runs the
 * member on that connection and compares the log, joined with "|", to the expected text. Since the
 * log keeps the order of calls, a row also proves whether the look-up came first or was skipped.
 */
#include <QTest>

#include <functional>

#include "dataaccess/clsaccountstatus.h"
#include "dataaccess/clssearchprocedures.h"
#include "dataaccessfixture.h"
#include "testregistry.h"

using namespace dataaccesstest;

namespace {

using Member = std::function<void(clsSearchProcedures&)>;

const QString kLookUp = QStringLiteral("Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient");

}  // namespace

// Lets a std::function travel through QVariant, which addColumn and QFETCH need. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Member)

// The transaction members choose the out-patient, in-patient or consolidated statement by the
// admission number and the consultation linked to it.
class TstDispatch : public QObject {
    Q_OBJECT

private slots:
    void choosesTheStatement_data()
    {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("linked");  // the consultation the look-up answers for 123456
        QTest::addColumn<QString>("expected");
        const Member minimum = [](auto& s) { s.Transactions_Minimum_Data(QStringLiteral("12345B")); };
        // A linked consultation is on offer here, yet the log holds no look-up: a number ending in
        // B goes straight to the statement, with 2 as its last parameter.
        QTest::newRow("consultation") << minimum << "7890B"
                                      << "Billing..sp_transactions_with_doctor_related_entries(12345B, 2)";
        QTest::newRow("temporary number")
            << Member([](auto& s) { s.Transactions_Minimum_Data(QStringLiteral("T000123")); }) << ""
            << "Billing..sp_transactions_with_doctor_related_entries(T000123, 2)";
        const Member admission = [](auto& s) { s.Transactions_Minimum_Data(QStringLiteral("123456")); };
        QTest::newRow("admission alone")
            << admission << "" << kLookUp + "(123456)|Billing..sp_transactions_with_doctor_related_entries(123456, 1)";
        // The linked number is padded and in lower case on purpose: " 7890b " has to reach the
        // consolidated statement as 7890B.
        QTest::newRow("admission with its consultation")
            << admission << " 7890b "
            << kLookUp + "(123456)|Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated(123456, 7890B)";
        QTest::newRow("statement lines, consolidated")
            << Member([](auto& s) { s.Transactions_For_SOA(QStringLiteral("123456"), QString(), 1); }) << "7890B"
            << kLookUp
                   + "(123456)|Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Detailed_Consolidated("
                     "123456, "
                     "7890B)";
        // Giving a department together with 4 skips the look-up, although 7890B would be found for
        // this admission.
        QTest::newRow("statement by department has no consolidated form")
            << Member([](auto& s) { s.Transactions_For_SOA(QStringLiteral("123456"), QStringLiteral("xr"), 4); })
            << "7890B"
            << "Billing..sp_Search_For_Patient_Transactions_Specific_Department(123456, XR, 1)";
        // Here the link changes no procedure name; it shows in the last parameter, which is 3.
        QTest::newRow("one department, consolidated")
            << Member(
                   [](auto& s) { s.Transactions_Specific_Department(QStringLiteral("123456"), QStringLiteral("lb")); })
            << "7890B"
            << kLookUp + "(123456)|Billing..sp_Search_For_Patient_Transactions_Specific_Department(123456, LB, 3)";
        // The script knows a link for 123456 alone, so the look-up for 12345B comes back empty and
        // the plain statement follows with the sort value 2.
        QTest::newRow("varying sort asks even for a consultation")
            << Member([](auto& s) { s.Transactions_Varying_Sort(QStringLiteral("12345B"), 2); }) << "7890B"
            << kLookUp + "(12345B)|Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables(12345B, 2)";
        QTest::newRow("varying sort, consolidated")
            << Member([](auto& s) { s.Transactions_Varying_Sort(QStringLiteral("123456"), 2); }) << "7890B"
            << kLookUp
                   + "(123456)|Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Varying_Sort_Consolidated("
                     "123456, 7890B, 2)";
    }
    void choosesTheStatement()
    {
        QFETCH(Member, member);
        QFETCH(QString, linked);
        QFETCH(QString, expected);
        // An empty linked value yields a recordset with the column but no rows, which stands for
        // an admission without a consultation. Other statements get an empty set, as only the
        // logged calls matter here.
        Scripted db([&](const QString& statement, const QVariantList& values) {
            if (statement == kLookUp)
                return column(QStringLiteral("OPDIdnum"),
                              values.value(0) == QVariant(QStringLiteral("123456")) && !linked.isEmpty()
                                  ? QVariantList{linked}
                                  : QVariantList{});
            return db::Recordset({QStringLiteral("DrCr")}, {});
        });
        clsSearchProcedures search(db.connection);
        member(search);
        QCOMPARE(db.calls().join(QLatin1Char('|')), expected);
    }

    // The account status makes the same choice: both numbers upper-trimmed for the consolidated one.
    void accountStatusReadsTheConsolidatedLines()
    {
        // This script answers the look-up with 7890b whatever number is asked, and returns one
        // debit line of 100 for the statement, which is where the balance below comes from.
        Scripted db([](const QString& statement, const QVariantList&) {
            if (statement == kLookUp)
                return column(QStringLiteral("OPDIdnum"), {QStringLiteral("7890b")});
            return db::Recordset({QStringLiteral("DrCr"), QStringLiteral("RevenueID"), QStringLiteral("Amount")},
                                 {{QStringLiteral("D"), QStringLiteral("RM"), 100.0}});
        });
        clsAccountStatus status(db.connection);
        QVERIFY(status.ComputeDebitCreditAndBalance(QStringLiteral(" 123456 ")));
        QCOMPARE(db.calls().join(QLatin1Char('|')),
                 kLookUp + "(123456)|Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated(123456, 7890B)");
        QCOMPARE(status.BalanceWithMedicalFees, 100.0);
    }
};

ORVA_TEST_CLASS(TstDispatch)
#include "tst_dispatch.moc"
