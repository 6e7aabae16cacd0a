/*
 * Checks how the account status class turns an admission's transaction lines into balances, fees,
 * share and payment. The table-driven test feeds rows straight to ComputeFromRows and compares
 * nine figures as one line of text. The other two go through ComputeDebitCreditAndBalance, once
 * over a scripted connection that shows which statements are sent and once over an embedded
 * database with stored lines. A run with lines returns true and replaces the figures; one with no
 * lines returns false and leaves them alone.
 */
#include <QTest>

#include "dataaccess/clsaccountstatus.h"
#include "dataaccessfixture.h"
#include "testdatabase.h"
#include "testregistry.h"

using namespace dataaccesstest;

namespace {

struct Tx {
    QString drCr, revenueId;
    // A variant, so that a row can carry a number, a text such as "100.00" or no value at all.
    QVariant amount;
};

// The values of a row must stay in the order of the column names below. An empty list still gives
// a result with its columns, just no rows.
db::Recordset transactions(const QList<Tx>& rows)
{
    QVector<db::Row> all;
    for (const Tx& tx : rows)
        all << db::Row{tx.drCr, tx.revenueId, tx.amount};
    return db::Recordset({QStringLiteral("DrCr"), QStringLiteral("RevenueID"), QStringLiteral("Amount")}, all);
}

// The figures the tests compare, in one line.
QString figures(const clsAccountStatus& s)
{
    // Numbers print in Qt's default form of six significant digits without trailing zeros, so
    // 100.0 reads "100" and the expected texts must be written that way.
    return QStringLiteral("bal %1 balNoFee %2 balNoFeeNoMed %3 medicare %4 debitFee %5 creditFee %6 feeDebit %7 "
                          "debitNoPayDep %8 payment %9")
        .arg(s.BalanceWithMedicalFees)
        .arg(s.BalanceWithoutMedicalFees)
        .arg(s.BalanceWithoutMedicalFeesAndMedicare)
        .arg(s.Medicare)
        .arg(s.DebitWithMedicalFees)
        .arg(s.CreditWithMedicalFees)
        .arg(s.MedicalFeeDebit)
        .arg(s.DebitWithoutPaymentAndDeposit)
        .arg(s.Payment);
}

// Plain debits of 1,000.00 under two codes, the base from which the share cases below subtract.
QList<Tx> debits1000()
{
    return {{"D", "RM", 600.0}, {"D", "LB", 400.0}};
}

}  // namespace

// The data table stores its cells by meta type, and the macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(QList<Tx>)

class TstAccountStatus : public QObject {
    Q_OBJECT

private slots:
    void computesTheFigures_data()
    {
        QTest::addColumn<QList<Tx>>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one payment") << QList<Tx>{{"C", "PY", 100.0}}
                                     << "bal -100 balNoFee -100 balNoFeeNoMed -100 medicare 0 debitFee 0 creditFee 100 "
                                        "feeDebit 0 debitNoPayDep 0 payment 100";
        QTest::newRow("lower-case flags with blanks count")
            << QList<Tx>{{" c ", "py", QStringLiteral("100.00")}}
            << "bal -100 balNoFee -100 balNoFeeNoMed -100 medicare 0 debitFee 0 creditFee 100 feeDebit 0 debitNoPayDep "
               "0 payment 100";
        // The 300 lowers both balances to 700 but is no part of creditFee, and the last balance
        // adds it back: 700 + 300 = 1000.
        QTest::newRow("share without adjustment") << (debits1000() << Tx{"C", "SS", 300.0})
                                                  << "bal 700 balNoFee 700 balNoFeeNoMed 1000 medicare 300 debitFee "
                                                     "1000 creditFee 0 feeDebit 0 debitNoPayDep 1000 payment 0";
        // A "P" line normally adds a fee; under MF it is subtracted instead, otherwise the balance
        // would be 1300.
        QTest::newRow("fee share counts as share") << (debits1000() << Tx{"P", "MF", 300.0})
                                                   << "bal 700 balNoFee 700 balNoFeeNoMed 1000 medicare 300 debitFee "
                                                      "1000 creditFee 0 feeDebit 0 debitNoPayDep 1000 payment 0";
        // 300 is less than 500, so 500 comes off: 1000 - 500. The share is still reported as 300,
        // but is not added back to the last balance.
        QTest::newRow("deduction smaller: MP taken") << (debits1000() << Tx{"C", "SS", 300.0} << Tx{"D", "MP", 500.0})
                                                     << "bal 500 balNoFee 500 balNoFeeNoMed 500 medicare 300 debitFee "
                                                        "1000 creditFee 0 feeDebit 0 debitNoPayDep 1000 payment 0";
        // 300 + 100 = 400 against no MP line, so the whole 400 comes off and medicare is 0.
        QTest::newRow("deduction greater: SS and MN taken")
            << (debits1000() << Tx{"C", "SS", 300.0} << Tx{"C", "MN", 100.0})
            << "bal 600 balNoFee 600 balNoFeeNoMed 600 medicare 0 debitFee 1000 creditFee 0 feeDebit 0 debitNoPayDep "
               "1000 payment 0";
        // 300 + 200 equals the 500 of MP, so just the 300 comes off, leaving 700 in all three
        // balances.
        QTest::newRow("deduction equal: SS alone taken")
            << (debits1000() << Tx{"C", "SS", 300.0} << Tx{"C", "MN", 200.0} << Tx{"D", "MP", 500.0})
            << "bal 700 balNoFee 700 balNoFeeNoMed 700 medicare 300 debitFee 1000 creditFee 0 feeDebit 0 debitNoPayDep "
               "1000 payment 0";
        // Rounding each line to cents before adding would give 0 instead of 0.012.
        QTest::newRow("fees of 0.004 as read, rounded away elsewhere")
            << QList<Tx>{{"P", "MD", 0.004}, {"P", "MD", 0.004}, {"P", "MD", 0.004}}
            << "bal 0.012 balNoFee 0 balNoFeeNoMed 0 medicare 0 debitFee 0.012 creditFee 0 feeDebit 0.012 "
               "debitNoPayDep 0 payment 0";
        // Rows that add nothing are still rows: the computation returns true with zero figures.
        QTest::newRow("other flag and empty amount add nothing")
            << QList<Tx>{{"X", "PY", 50.0}, {"C", "PY", QVariant()}}
            << "bal 0 balNoFee 0 balNoFeeNoMed 0 medicare 0 debitFee 0 creditFee 0 feeDebit 0 debitNoPayDep 0 payment "
               "0";
    }
    void computesTheFigures()
    {
        QFETCH(QList<Tx>, rows);
        QFETCH(QString, expected);
        clsAccountStatus status;
        db::Recordset result = transactions(rows);
        QVERIFY(status.ComputeFromRows(result));
        QCOMPARE(figures(status), expected);
        // The computation closes the result it was handed, so a caller cannot read it afterwards.
        QVERIFY(!result.IsOpen());
    }

    // No transaction: false, and the previous admission's figures stay.
    void noRowsKeepsTheFigures()
    {
        // The transactions procedure answers with no rows, and so does whatever else is asked,
        // under the column OPDIdnum.
        Scripted db([](const QString& statement, const QVariantList&) {
            return statement.contains(QLatin1String("transactions_with_doctor"), Qt::CaseInsensitive)
                       ? transactions({})
                       : column(QStringLiteral("OPDIdnum"), {});
        });
        clsAccountStatus status(db.connection);
        // Gives the object figures first, so that the failed computation has something it could
        // wrongly clear.
        db::Recordset first = transactions({{"C", "PY", 100.0}});
        QVERIFY(status.ComputeFromRows(first));
        QVERIFY(!status.ComputeDebitCreditAndBalance(QStringLiteral("12345B")));
        QCOMPARE(status.Payment, 100.0);
        // One statement alone is sent for this number, with no query for a linked consultation.
        QCOMPARE(db.calls(),
                 QStringList{QStringLiteral("Billing..sp_transactions_with_doctor_related_entries(12345B, 2)")});
        QVERIFY(!status.EstablishedConnection(QStringLiteral("server"), QStringLiteral("Billing")));
    }

    // On the embedded folder: a confinement's own lines and its consolidated consultation's.
    void realConfinementWithItsConsultation()
    {
        testsupport::TestDatabase database;
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount, DrCr) VALUES "
                           "('900001', 'RM', 1000, 'D'), ('900001', 'PY', 250, 'C'), ('900001', 'MD', 300, 'P')"));
        // The second line belongs to a consultation not linked to 900001; its 999 would show in
        // the totals if the link were ignored.
        database.exec(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount, DrCr) VALUES "
                                     "('900001B', 'LB', 200, 'D'), ('900002B', 'LB', 999, 'D')"));
        database.exec(
            QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDIDNum) VALUES ('900001', '900001B')"));
        clsAccountStatus status(database.connection());
        QVERIFY(status.ComputeDebitCreditAndBalance(QStringLiteral("900001")));
        // Debits are 1000 + 300 + 200 = 1500; less the payment of 250 that leaves 1250, and
        // without the fee of 300 it is 950.
        QCOMPARE(status.DebitWithMedicalFees, 1500.0);
        QCOMPARE(status.BalanceWithMedicalFees, 1250.0);
        QCOMPARE(status.BalanceWithoutMedicalFees, 950.0);
        // The same object computes again, so 999 also shows that the earlier 1250 was replaced,
        // not added to.
        QVERIFY(status.ComputeDebitCreditAndBalance(QStringLiteral("900002B")));
        QCOMPARE(status.BalanceWithMedicalFees, 999.0);
        QVERIFY(!status.ComputeDebitCreditAndBalance(QStringLiteral("777777")));
    }
};

ORVA_TEST_CLASS(TstAccountStatus)
#include "tst_accountstatus.moc"
