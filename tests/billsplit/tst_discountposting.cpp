/*
 * Posts discounts on the demo hospital through PostDiscount() and checks the statements recorded,
 * the result returned and the rows left in the tables. posting() and line() build a small valid
 * discount, which the tests alter at the point they are about. init() starts a session with an
 * empty trace, so writes() shows what the test itself sent, and the first control number of the
 * demo data is D301. The last test instead runs postingWorker() in separate processes that share
 * one database folder.
 */
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <memory>

#include "billsplit/moddiscount.h"
#include "billsplitfixture.h"
#include "hospitaldb/datafolder.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "testdatabase.h"
#include "testregistry.h"
#include "workers.h"

using billsplit::DiscountPosting;
using billsplit::DiscountRow;
using patientstest::PatientSession;

namespace {

// state() looks at this admission and posting() posts to it. The two must agree, or the rollback
// checks would watch an admission that nothing touches.
const QString kAdmission = QStringLiteral("100037");

// One row of the discount grid, with its amounts as text. The item is left empty except on a
// doctor's line, where it carries the doctor's number, such as 104.
DiscountRow line(const char* revenue, const char* description, const char* gross, const char* discount,
                 const char* item = "")
{
    DiscountRow r;
    r[billsplit::kColRevenue] = QString::fromLatin1(revenue);
    r[billsplit::kColDescription] = QString::fromLatin1(description);
    r[billsplit::kColGross] = QString::fromLatin1(gross);
    r[billsplit::kColPHIC] = QStringLiteral("0.00");
    r[billsplit::kColItemFlag] = QStringLiteral("Y");
    r[billsplit::kColDiscount] = QString::fromLatin1(discount);
    r[billsplit::kColItemID] = QString::fromLatin1(item);
    return r;
}

// A discount of the demo confinement: one hospital line of 10.00.
DiscountPosting posting(const QString& code = QStringLiteral("CT"))
{
    // discountBox is a field of its own and does not follow the rows: a test that adds a row still
    // posts a box of 10 unless it sets another. As built, 10.00 on charges of 250.00 passes
    // discountRefusal().
    DiscountPosting p;
    p.idNum = kAdmission;
    p.hospNum = QStringLiteral("00008041");
    p.roomNo = QStringLiteral("SP201");
    p.account = QStringLiteral("1003");
    p.code = code;
    p.site = QStringLiteral("DEFAULT");
    p.rows = {line("LB", "    LABORATORY", "250.00", "10.00")};
    p.discountBox = 10;
    p.userId = QStringLiteral("1001");
    return p;
}

// A second workstation: posts `count` discounts on the folder and prints each control number.
int postingWorker(const QStringList& args)
{
    // The arguments are the data folder and the count. The exit code is 2 when one is missing, 1
    // after a database error, whose text goes to stderr, and 0 otherwise.
    if (args.size() < 2)
        return 2;
    try {
        hospitaldb::Options options;
        options.demo = false;
        db::Connection connection = hospitaldb::openDataFolder(args[0], options);
        // Only control numbers may go to stdout, one to a line, because the test takes each line
        // it gets back as a number.
        QTextStream out(stdout);
        for (int i = 0; i < args[1].toInt(); ++i)
            out << billsplit::PostDiscount(connection, posting()).controlNumber << '\n';
        return 0;
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.Description() << '\n';
        return 1;
    }
}

}  // namespace

// The name given here is the one the last test passes to runWorkers(), so the two have to change
// together.
ORVA_TEST_WORKER(discountposting, postingWorker)

// The discount posting on the demo hospital: what it sends in which order with its switches,
// that a failure anywhere leaves the admission as it was, the refusals, and the control number.
class TstDiscountPosting : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // Filled by startPosting(); endPosting() empties it before the session is destroyed.
    db::Connection m_login;

    // Puts the admission's charge lines, its discount details and the control number counter into
    // one string, so a single comparison covers all three tables. The details appear by
    // description and not as a count, so a row replaced by another still shows up as a change.
    QString state()
    {
        return QStringLiteral("%1 lines, %2 details, control %3")
            .arg(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = ?"),
                             {kAdmission})
                     .toInt())
            .arg(m_session
                     ->value(QStringLiteral(
                                 "SELECT group_concat(Description) FROM Billing.tbBillDiscountDetails WHERE IDNum = ?"),
                             {kAdmission})
                     .toString())
            .arg(m_session->value(QStringLiteral("SELECT ControlNum FROM Billing.tbOrvaLastNumber")).toString());
    }

private slots:
    void init() { QVERIFY(billsplittest::startPosting(m_session, m_login)); }
    void cleanup() { billsplittest::endPosting(m_session, m_login); }

    void statementSequence_data()
    {
        QTest::addColumn<bool>("pnf");
        QTest::addColumn<bool>("perItem");
        QTest::addColumn<QStringList>("expected");
        // The places are the reference number, the code, the doctor, 1 or -1, the amount, and a
        // last letter that is P on the doctor's FD line and C on the others. arg() returns a new
        // string, so the template can be filled again and again.
        const QString charge = QStringLiteral(
            "BILLING..sp_ORVA_SaveCharges_Discount(I, 100037, 00008041, %1, %2, %3, %4, %5, 1001, SP201, %6, , )");
        // The control number is fetched after BEGIN, so a rollback also takes back the step of the
        // counter.
        const QStringList head{QStringLiteral("BEGIN"), QStringLiteral("Billing..sp_BILLING_GetNewControlNum()"),
                               QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails(100037, PW)")};
        // The reversal of the earlier discount: its total of 40 goes out as -40 under its own
        // number D290, ahead of the new total under D301.
        const QStringList tail{charge.arg("D290", "PW", "", "-1", "-40", "C")};
        // The lines by revenue code, with the doctor's fee discount posted as its FD line.
        const QStringList details{
            QStringLiteral("BILLING..sp_BILLING_SaveDiscountDetails_New(100037, PW, LABORATORY, 10, 250, D301, 0, LB, "
                           "1003, )"),
            QStringLiteral("BILLING..sp_BILLING_SaveDiscountDetails_New(100037, PW, DR. 104, 500, 12000, D301, 0, MD, "
                           "1003, )"),
            charge.arg("D301", "FD", "104", "1", "500.00", "P")};
        // vat.total is 0 in this case, and the VT line is expected all the same.
        QTest::newRow("PNF switch off: one VT line, even at 0")
            << false << false
            << head + details + tail
                   + QStringList{charge.arg("", "VT", "", "1", "0", "C"), charge.arg("D301", "PW", "", "1", "10", "C"),
                                 QStringLiteral("COMMIT")};
        // The single VT line gives way to two, 95 with the 1.5 of vat.pnf and 98 with the 2 of
        // vat.phSupplies.
        QTest::newRow("PNF switch on: the parts not 0")
            << true << false
            << head + details + tail
                   + QStringList{charge.arg("", "95", "", "1", "1.5", "C"), charge.arg("", "98", "", "1", "2", "C"),
                                 charge.arg("D301", "PW", "", "1", "10", "C"), QStringLiteral("COMMIT")};
        // Here no SaveDiscountDetails_New is sent. Each line is saved as an item with its amounts
        // as typed, such as 250.00, and one SaveDiscountPerRevenue call follows for the whole
        // discount.
        QTest::newRow("per item: items, then the summary")
            << false << true
            << head
                   + QStringList{QStringLiteral(
                                     "Billing..sp_Billing_SaveDiscountedItems(100037, LB, , 250.00, 10.00, )"),
                                 QStringLiteral(
                                     "Billing..sp_Billing_SaveDiscountedItems(100037, MD, 104, 12000.00, 500.00, )"),
                                 charge.arg("D301", "FD", "104", "1", "500.00", "P"),
                                 QStringLiteral("Billing..sp_Billing_SaveDiscountPerRevenue(100037, D301, PW, 1003)")}
                   + tail
                   + QStringList{charge.arg("", "VT", "", "1", "0", "C"), charge.arg("D301", "PW", "", "1", "10", "C"),
                                 QStringLiteral("COMMIT")};
    }
    void statementSequence()
    {
        QFETCH(bool, pnf);
        QFETCH(bool, perItem);
        QFETCH(QStringList, expected);
        DiscountPosting p = posting(QStringLiteral("PW"));
        // The RB line has a discount of 9.00 on charges of 0.00 and turns up in none of the
        // expected sequences.
        p.rows << line("MD", "DR. 104", "12000.00", "500.00", "104") << line("RB", "", "0.00", "9.00");
        p.includeVat = true;
        p.activatePHICPNF = pnf;
        p.perItem = perItem;
        p.vat.pnf = 1.5;
        p.vat.phSupplies = 2;
        // 3.5 is the sum of the two parts, 1.5 and 2. With the switch off the total is set to 0
        // although the parts are not.
        p.vat.total = pnf ? 3.5 : 0;
        p.earlierTotal = 40;
        p.earlierRefNum = QStringLiteral("D290");
        const billsplit::PostingResult result = billsplit::PostDiscount(m_login, p);
        // The whole trace is compared in order, so a statement that is added, dropped or moved
        // fails the test.
        QCOMPARE(m_session->writes(), expected);
        QCOMPARE(result.controlNumber, QStringLiteral("D301"));
        // The box's 10 alone: the doctor's 500.00 went out as the FD line and is not part of this
        // total.
        QCOMPARE(result.totalDiscount, 10.0);
    }

    // Nothing discounted: no detail, no total line; the reversal still goes.
    void zeroDiscountsPostOnlyTheReversal()
    {
        DiscountPosting p = posting();
        // Both ways of saying nothing are covered, a discount of 0.00 and an empty one.
        p.rows = {line("LB", "LABORATORY", "250.00", "0.00"), line("XR", "X-RAY", "350.00", "")};
        p.discountBox = 0;
        p.earlierTotal = 12.5;
        p.earlierRefNum = QStringLiteral("D299");
        const billsplit::PostingResult result = billsplit::PostDiscount(m_login, p);
        QCOMPARE(result.details, 0);
        QCOMPARE(result.totalDiscount, 0.0);
        QVERIFY(result.reversed);
        // One charge is left after the filter, the -12.5 under D299, which shows that no total
        // line was sent beside it.
        QCOMPARE(m_session->writes().filter(QStringLiteral("SaveCharges_Discount")),
                 QStringList{QStringLiteral("BILLING..sp_ORVA_SaveCharges_Discount(I, 100037, 00008041, D299, CT, , "
                                            "-1, -12.5, 1001, SP201, C, , )")});
    }

    // At QELT the box already leaves the doctors' lines out: their discount is not taken off again.
    void qeltTakesTheDoctorsDiscountOffOnce()
    {
        DiscountPosting p = posting();
        p.site = QStringLiteral("QELT");
        p.rows << line("MD", "DR. 104", "12000.00", "500.00", "104");
        p.discountBox = billsplit::ComputeTotalDiscount(p.rows);
        // Were these 500 taken off a box of 10, the total would come to -490.
        p.profDiscountBox = 500;
        QCOMPARE(billsplit::PostDiscount(m_login, p).totalDiscount, 10.0);
        // The filter keeps the total line under CT and leaves out the doctor's line, which has the
        // same number but the code FD.
        QCOMPARE(
            m_session->writes().filter(QStringLiteral("D301, CT")),
            QStringList{QStringLiteral(
                "BILLING..sp_ORVA_SaveCharges_Discount(I, 100037, 00008041, D301, CT, , 1, 10, 1001, SP201, C, , )")});
    }

    void failureRollsBackEverything_data()
    {
        // failing is a piece of a statement's name, and doctor decides whether a doctor's line is
        // added to the posting.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("doctor");
        QTest::newRow("control number") << "GetNewControlNum" << true;
        QTest::newRow("deletion") << "DeleteExistingDiscountDetails" << true;
        QTest::newRow("detail") << "SaveDiscountDetails_New" << true;
        // The last two cases fail on the same procedure. With a doctor's line in the posting its
        // FD charge is the first to match; without one the first match is the total line.
        QTest::newRow("doctor's line") << "SaveCharges_Discount" << true;
        QTest::newRow("total line") << "SaveCharges_Discount" << false;
    }
    void failureRollsBackEverything()
    {
        QFETCH(QString, failing);
        QFETCH(bool, doctor);
        // An earlier detail under the same code CT gives the deletion step something to remove, so
        // the comparison also shows that the rollback brings it back.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbBillDiscountDetails (IDNum, DiscountCode, Description) "
                                       "VALUES (?, 'CT', 'EARLIER')"),
                        {kAdmission});
        const QString before = state();
        DiscountPosting p = posting();
        if (doctor)
            p.rows << line("MD", "DR. 104", "12000.00", "500.00", "104");
        // Armed only after the setup and the first state(), so the failure falls within the
        // posting.
        m_session->recorder().failOn(failing);
        QVERIFY_THROWS_EXCEPTION(db::Error, billsplit::PostDiscount(m_login, p));
        QCOMPARE(state(), before);
        // ROLLBACK must be the last write: nothing may follow outside the transaction.
        QCOMPARE(m_session->writes().last(), QStringLiteral("ROLLBACK"));
        // The program goes on using this connection, and a transaction left open would take in
        // whatever it sends next.
        QVERIFY(!ModORVA::LoginConnection().InTransaction());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("box");
        QTest::addColumn<QString>("message");
        // The box is 0 here, so it is the line's own -5.00 that is refused.
        QTest::newRow("negative line") << "-5.00" << 0.0 << "Negative Amount is not allowed.";
        // The line's charges are 250.00, so 250.01 is over by the smallest step.
        QTest::newRow("line above its charges")
            << "250.01" << 250.01 << "Discount cannot be greater than total charges.";
        // The line itself is fine; the box of 900 is more than the 250.00 billed.
        QTest::newRow("total above the bill") << "10.00" << 900.0 << "Discount cannot be greater than total charges.";
        QTest::newRow("negative total") << "10.00" << -1.0 << "Negative Amount is not allowed.";
    }
    void refusals()
    {
        QFETCH(QString, discount);
        QFETCH(double, box);
        QFETCH(QString, message);
        DiscountPosting p = posting();
        p.rows[0][billsplit::kColDiscount] = discount;
        p.discountBox = box;
        // discountRefusal() gives the message without posting. PostDiscount() must refuse the same
        // posting by throwing, before even BEGIN is sent, so the trace stays empty.
        QCOMPARE(billsplit::discountRefusal(p), message);
        QVERIFY_THROWS_EXCEPTION(db::Error, billsplit::PostDiscount(m_login, p));
        QCOMPARE(m_session->writes(), QStringList());
    }

    // Without a counter row no number is made up: nothing is posted, never under "D0".
    void noControlNumberPostsNothing()
    {
        m_session->exec(QStringLiteral("DELETE FROM Billing.tbOrvaLastNumber"));
        // Taken after the counter row is gone, so the control part is empty on both sides and the
        // comparison rests on the lines and details.
        const QString before = state();
        QVERIFY_THROWS_EXCEPTION(db::Error, billsplit::PostDiscount(m_login, posting()));
        QCOMPARE(state(), before);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'D0'"))
                     .toInt(),
                 0);
    }

    // Two workstations posting at the same time never share a control number.
    void twoWorkstationsGetDistinctControlNumbers()
    {
        constexpr int kEach = 40;
        // A database folder of its own for the worker processes, apart from the session that
        // init() opened.
        testsupport::TestDatabase folder(true);
        const testsupport::WorkerRun run = testsupport::runWorkers(QStringLiteral("discountposting"),
                                                                   {folder.folder(), QString::number(kEach)});
        // Checked first, so that a worker's error is reported as such and not as a wrong count.
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        const QSet<QString> numbers(run.lines.begin(), run.lines.end());
        // The set drops duplicates: two workers with 40 postings each must leave 80 entries, and
        // one shared number would leave 79.
        QCOMPARE(numbers.size(), 2 * kEach);
        // The first and last expected numbers, D301 and D380 (300 + 2 * 40). Together with 80
        // distinct entries from a rising counter, they show that none was skipped.
        QVERIFY(numbers.contains(QStringLiteral("D301")));
        QVERIFY(numbers.contains(QStringLiteral("D%1").arg(300 + 2 * kEach)));
    }
};

ORVA_TEST_CLASS(TstDiscountPosting)
#include "tst_discountposting.moc"
