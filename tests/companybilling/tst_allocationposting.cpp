/*
 * Checks what is read for an insurance allocation and what posting it writes. entryOf builds one
 * complete entry from database figures and typed texts; a test alters a few of its fields, passes
 * it to PostAllocation and then looks at the allocated lines, the posting date and what is left of
 * the remittance. One test wraps the backend in a recorder to see the order of the calls, and
 * others provoke a refusal to see that nothing stays behind.
 */
#include <QTest>

#include <memory>

#include "companybilling/modallocation.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "recordingbackend.h"
#include "testdatabase.h"
#include "testregistry.h"

using companybilling::AllocationEntry;
using companybilling::FeeRow;

namespace {

// Admission 100008 (two doctors' fees) on the first SAGIP remittance of 50,000.00.
AllocationEntry entryOf(db::Connection& c)
{
    // Amounts and dates are texts, as they would be typed, with or without thousands commas. Tests
    // rely on the figures here, so changing one changes the sums expected below.
    AllocationEntry e;
    e.formType = QStringLiteral("P");
    e.site = QStringLiteral("DEFAULT");
    e.user = QStringLiteral("1002");
    e.admission = QStringLiteral("100008");
    e.hospNum = QStringLiteral("00008010");
    e.companyID = QStringLiteral("C004");
    e.account = QStringLiteral("1003");
    e.docNum = QStringLiteral("OR700101");
    e.remittance = QStringLiteral("50000.00");
    e.postingDate = QStringLiteral("05/26/2024");
    const companybilling::AccountBills bills = companybilling::LoadAccountBills(c, e.admission, e.account);
    // The account owes both bills together: 4,600 for the hospital and 11,500 for the doctors,
    // 16,100 in all.
    e.accountBalance = bills.hospitalBill + bills.professionalFee;
    e.fees = companybilling::LoadProfFees(c, e.admission);
    e.netAmount = QStringLiteral("4,000.00");
    e.discount = QStringLiteral("100.00");
    return e;
}

}  // namespace

// The allocation's reads and its posting on the demo hospital: what the stand-ins give, the lines
// and remittance after a save, and a refused line that leaves nothing.
class tst_allocationposting : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;

    // Returns the first column of the first row, so it suits queries that give one row, such as a
    // count.
    double scalar(const QString& sql) { return m_db->connection().Execute(sql).Fields(0).toDouble(); }
    double remaining(const QString& orNum)
    {
        // Asks the same search that lists remittances for allocation. A receipt it does not list
        // counts as having nothing left.
        db::Recordset rs = m_db->connection().Call(QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments"),
                                                   {orNum, QStringLiteral("P")});
        return rs.Eof() ? 0 : rs.Fields(QStringLiteral("Amount")).toDouble();
    }

private slots:
    // Each test and each data row gets a new database, so lines posted by one do not reduce the
    // remittance seen by the next.
    void init() { m_db = std::make_unique<testsupport::TestDatabase>(true); }
    void cleanup() { m_db.reset(); }

    void loads()
    {
        db::Connection& c = m_db->connection();
        const companybilling::AccountBills bills = companybilling::LoadAccountBills(c, QStringLiteral("100008"),
                                                                                    QStringLiteral("1003"));
        QCOMPARE(bills.hospitalBill, 4600.0);
        QCOMPARE(bills.professionalFee, 11500.0);
        // The account is compared as it stands: with a trailing space no bill is found and the
        // amounts are zero. LoadORDate below does accept spaces around its number.
        QCOMPARE(companybilling::LoadAccountBills(c, QStringLiteral("100008"), QStringLiteral("1003 ")).hospitalBill,
                 0.0);
        const QList<FeeRow> fees = companybilling::LoadProfFees(c, QStringLiteral("100008"));
        QCOMPARE(fees.size(), 2);
        QCOMPARE(fees[0].code, QStringLiteral("108"));
        QCOMPARE(fees[0].amount, QStringLiteral("8500.00"));
        // Right after loading, the amount and the fee remembered as loaded are the same.
        QCOMPARE(fees[0].loadedFee, fees[0].amount);
        QVERIFY(fees[1].description.startsWith(QStringLiteral("DR. ESCALANTE")));
        QCOMPARE(companybilling::LoadORDate(c, QStringLiteral(" OR700101 ")), QStringLiteral("03/20/2024"));
        QCOMPARE(companybilling::LoadPostingDate(c, QStringLiteral("OR700102")), QStringLiteral("04/03/2024"));
        // This receipt has no posting date yet, so today's is offered. After a posting the saved
        // date is returned instead, as postingBooksEveryLine checks.
        QCOMPARE(companybilling::LoadPostingDate(c, QStringLiteral("OR700101")),
                 QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        // Listed remittances: what is left of each; the partly allocated one shows its rest.
        QCOMPARE(remaining(QStringLiteral("OR700102")), 8000.0);
        // An empty receipt number lists them all, and the second argument selects which kind: five
        // for P, two for A.
        db::Recordset all = c.Call(QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments"),
                                   {QString(), QStringLiteral("P")});
        QCOMPARE(all.RecordCount(), 5);  // with the batch allocation's receipt
        db::Recordset adjustable = c.Call(QStringLiteral("Billing..sp_ORVA_SearchAllocatedPayments"),
                                          {QString(), QStringLiteral("A")});
        QCOMPARE(adjustable.RecordCount(), 2);
        db::Recordset patients = c.Call(QStringLiteral("Billing..sp_ORVA_ListOfPatientsForAllocatedAccount"),
                                        {QStringLiteral("1003"), QString(), QString(), QString(), QStringLiteral("P"),
                                         QStringLiteral("OR700101"), QString()});
        QVERIFY(patients.RecordCount() >= 2);
    }

    void postingBooksEveryLine()
    {
        db::Connection& c = m_db->connection();
        AllocationEntry e = entryOf(c);
        e.site = QStringLiteral("ZIQ");
        companybilling::PostAllocation(c, e);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700101'")),
                 8.0);  // two fee rows of FP and AI, CP AI CD AI
        // The remittance pays the fees and the net amount, leaving 34,500. The discount of 100
        // gets its own line but is not taken from the remittance.
        QCOMPARE(remaining(QStringLiteral("OR700101")), 50000.0 - 11500.0 - 4000.0);
        // The CP line's balance is the account's 16,100 less the 11,500 of fees posted before it,
        // which leaves the 4,600 hospital bill.
        QCOMPARE(scalar(QStringLiteral("SELECT Balance FROM Billing.tbOrvaAllocatedCharges WHERE LineCode = 'CP' "
                                       "AND ORNum = 'OR700101'")),
                 16100.0 - 11500.0);
        QCOMPARE(companybilling::LoadPostingDate(c, QStringLiteral("OR700101")), QStringLiteral("05/26/2024"));
    }

    // The receivable is refreshed after the fee lines and again after the hospital bill's; a fee
    // line carries its row's VAT divisor only while the VAT box is ticked.
    void postingOrder_data()
    {
        QTest::addColumn<bool>("fees");
        QTest::addColumn<QString>("netAmount");
        QTest::addColumn<bool>("withVat");
        QTest::addColumn<QStringList>("order");  // the fee lines with their divisor
        QTest::newRow("fees with VAT, then the hospital bill")
            << true << "4,000.00" << true
            << QStringList{"FP 1.12", "AI", "FP 1.12", "AI", "update", "CP", "AI", "CD", "AI", "update"};
        QTest::newRow("VAT cleared after the rows were computed with it")
            << true << "4,000.00" << false
            << QStringList{"FP 0", "AI", "FP 0", "AI", "update", "CP", "AI", "CD", "AI", "update"};
        // The first refresh takes place even when there are no fee lines before it.
        QTest::newRow("the hospital bill alone")
            << false << "4,000.00" << true << QStringList{"update", "CP", "AI", "CD", "AI", "update"};
        // Without a net amount there are no CP or CD lines, yet the second refresh still runs.
        QTest::newRow("the fees alone") << true << "" << true
                                        << QStringList{"FP 1.12", "AI", "FP 1.12", "AI", "update", "update"};
    }
    // Records the statements sent while posting and reduces them to a list of line codes and
    // refreshes, which is compared with the expected order.
    void postingOrder()
    {
        QFETCH(bool, fees);
        QFETCH(QString, netAmount);
        QFETCH(bool, withVat);
        QFETCH(QStringList, order);
        // The recorder passes statements on to the test database's own backend, so the entry is
        // read and posted for real while being recorded.
        auto recorder = std::make_shared<testsupport::RecordingBackend>(m_db->connection().sharedBackend());
        db::Connection c(recorder);
        AllocationEntry e = entryOf(c);
        if (!fees)
            e.fees.clear();
        // The divisor is set on the rows whether or not VAT is ticked. The row without VAT thus
        // shows that posting sends 0 and ignores what the rows hold.
        for (FeeRow& row : e.fees)
            row.divisor = QStringLiteral("1.12");
        e.withVat = withVat;
        e.netAmount = netAmount;
        // The discount belongs to the hospital bill, so it is cleared along with the net amount.
        if (netAmount.isEmpty())
            e.discount.clear();
        // entryOf has already read through the recorder; clearing leaves only what the posting
        // sends.
        recorder->statements.clear();
        companybilling::PostAllocation(c, e);
        QStringList posted;
        for (const testsupport::Statement& s : std::as_const(recorder->statements)) {
            if (s.text.contains(QLatin1String("UpdateReceivableInfo")))
                posted << QStringLiteral("update");
            else if (s.text.contains(QLatin1String("SaveAllocatedCharges"))) {
                // Values are taken by position, counted from zero: 3 is the line code and 18 the
                // divisor. A change in the procedure's argument order has to be followed here.
                const QString code = s.values.value(3).toString();
                posted << (code == QLatin1String("FP") ? code + QLatin1Char(' ') + QString::number(s.values.value(18).toDouble())
                                                       : code);
            }
        }
        QCOMPARE(posted, order);
    }

    // A refused third line (the second fee row's FP) leaves no line, no posting date and the
    // remittance as it was.
    void refusedLineLeavesNothing()
    {
        db::Connection& c = m_db->connection();
        // The trigger lets two inserts through, the first fee's FP and AI, and stops the third.
        // ABORT undoes only the failing statement, so the two earlier lines vanish only if the
        // posting rolls back its transaction.
        m_db->exec(QStringLiteral("CREATE TRIGGER Billing.tr_test_third BEFORE INSERT ON tbOrvaAllocatedCharges "
                                  "WHEN (SELECT count(*) FROM tbOrvaAllocatedCharges WHERE ORNum = 'OR700101') >= 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'Line refused.'); END"));
        AllocationEntry e = entryOf(c);
        e.site = QStringLiteral("ZIQ");
        try {
            companybilling::PostAllocation(c, e);
            QFAIL("the refused line raised nothing");
        } catch (const db::Error& error) {
            QVERIFY(error.Description().contains(QStringLiteral("Line refused.")));
        }
        // The transaction must be closed after the failure, or later work on this connection would
        // run inside it.
        QVERIFY(!c.backend().inTransaction());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700101'")),
                 0.0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbORVAARTransdate WHERE RefNum = 'OR700101'")),
                 0.0);
        QCOMPARE(remaining(QStringLiteral("OR700101")), 50000.0);
    }

    // The database's own guard: a line past what is left of the remittance is refused whole.
    void databaseRefusesPastRemittance()
    {
        db::Connection& c = m_db->connection();
        AllocationEntry e = entryOf(c);
        e.docNum = QStringLiteral("OR700104");  // 2,500.50 left
        e.fees.clear();
        // One centavo more than the 2,500.50 left is refused. The exact amount is then posted with
        // the same entry, which also shows that the refused attempt used up nothing.
        e.netAmount = QStringLiteral("2500.51");
        QVERIFY_THROWS_EXCEPTION(db::Error, companybilling::PostAllocation(c, e));
        e.netAmount = QStringLiteral("2500.50");
        companybilling::PostAllocation(c, e);
        QCOMPARE(remaining(QStringLiteral("OR700104")), 0.0);
    }
};

// The class uses Q_OBJECT inside a source file, so the .moc include has to follow its definition.
ORVA_TEST_CLASS(tst_allocationposting)
#include "tst_allocationposting.moc"
