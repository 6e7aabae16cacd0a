/*
 * Saves partitions of one demo admission through a recorded database session and checks both the
 * procedure calls sent and the rows left behind. Each test gets its own session and login;
 * direct() builds the save from what is stored at that moment, SavePartition writes it, and
 * calls() or state() reads the result. The order matters: a save built before an earlier one was
 * written does not know the stored split, and forget() has to come after the preparation so that
 * the log holds the tested save alone.
 */
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "billsplit/modpartition.h"
#include "billsplitfixture.h"
#include "demodocuments.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "testregistry.h"

namespace partition = billsplit::partition;
using partition::Kind;
using partition::PartitionSave;
using patientstest::PatientSession;

namespace {

const QString kAdmission = demodocuments::kPartitionAdmission;

}  // namespace

// The partition save on the demo confinement 100093: its calls in order (the direct partition,
// the conditions on the stored split, the itemized and two-HMO forms), and a failure at any step
// leaving the stored partition as it was.
class TstPartitionSave : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // The connection the saves run on. It is set up and given back together with m_session, whose
    // log shows the statements sent through it.
    db::Connection m_login;

    // The save's calls (the loads of the rows left out).
    QStringList calls() const
    {
        // The procedures are called with either spelling of the database name, so both are
        // accepted; BEGIN, COMMIT and plain SQL fall out of the list here.
        QStringList calls = m_session->writes().filter(
            QRegularExpression(QStringLiteral("^(BILLING|Billing)\\.\\.sp")));
        calls.removeIf([](const QString& call) { return call.contains(QStringLiteral("_Load")); });
        return calls;
    }

    // The grouped 3,000.00 goes to the room line and the 500 to the first doctor's fee. Called
    // after a save it brings the stored split along in save.stored, which the tests of repeated
    // saves rely on.
    PartitionSave direct()
    {
        return demodocuments::directPartition(m_login, QStringLiteral("3,000.00"), QStringLiteral("500"));
    }

    // The admission's stored lines, split and moved fees, as one text.
    QString state()
    {
        // SQLite's total() gives 0 where sum() would give null, so an admission without lines or
        // moves still yields readable figures. The split is shown by its first secondary account
        // and the primary's amount.
        return QStringLiteral("lines %1/%2, split %3, moved %4")
            .arg(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillHMOCharges WHERE IDNum = ?"),
                             {kAdmission})
                     .toInt())
            .arg(m_session
                     ->value(QStringLiteral("SELECT total(HMO) FROM Billing.tbBillHMOCharges WHERE IDNum = ?"),
                             {kAdmission})
                     .toDouble())
            .arg(m_session
                     ->value(QStringLiteral("SELECT ifnull(Account1 || ' ' || PrimaryAccountAmount, 'none') FROM "
                                            "Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = ?"),
                             {kAdmission})
                     .toString())
            .arg(m_session
                     ->value(QStringLiteral("SELECT total(Amount) FROM Billing.tbOrvaProfFeeTransfer WHERE IDNum = ?"),
                             {kAdmission})
                     .toDouble());
    }

private slots:
    // A fresh session for each test keeps one test's stored split from turning the next test's
    // first split into a repeated one.
    void init() { QVERIFY(billsplittest::startPosting(m_session, m_login)); }
    void cleanup() { billsplittest::endPosting(m_session, m_login); }

    // The first partition recorded at once: the lines cleared and rewritten (group rows and the
    // empty row never), the 26-value split, each fee line followed by the move of its excess.
    void directPartitionCalls()
    {
        const PartitionSave save = direct();
        // Emptying the log here makes the BEGIN checked below the first entry of the save itself.
        m_session->forget();
        QCOMPARE(save.totals.primaryHB.toDisplay(), QStringLiteral("3,000.00"));
        // The secondary owes 29,400.00 - 3,000.00 = 26,400.00 of the hospital bill and 31,000.00 -
        // 500.00 = 30,500.00 of the fees, together 56,900.00.
        QCOMPARE(save.totals.secondary.toDisplay(), QStringLiteral("56,900.00"));
        const partition::SaveOutcome outcome = partition::SavePartition(m_login, save);
        QVERIFY(outcome.splitRecorded);
        // The places stand for revenue code, caption, amount, primary's share, excess and group
        // number. All six are filled by a single arg call, so a value is never searched for
        // further places.
        const QString hospital = QStringLiteral("BILLING..sp_BILLING_SaveHMO(100093, %1, , %2, %3, 0.00, %4, %5, "
                                                "0.00, D, H, 0, %6)");
        // The order is part of the expectation: clear, hospital lines, split, then each fee line
        // with its move. The split's amounts come as three blocks of six, for the total, the
        // hospital bill and the fees, each with the primary first, then the secondary and four
        // unused zeros. The first doctor's move is 6000.00 - 500.00 = 5500 from account 1003 to
        // 2001.
        const QStringList expected{
            QStringLiteral("Billing..sp_BILLING_ClearPxHMO(100093)"),
            hospital.arg("RB", "ROOM AND BOARD", "8000.00", "3000.00", "5000.00", "1"),
            hospital.arg("PH", "PHARMACY", "4900.00", "0.00", "4900.00", "2"),
            hospital.arg("LB", "LABORATORY", "1150.00", "0.00", "1150.00", "3"),
            hospital.arg("XR", "X-RAY", "350.00", "0.00", "350.00", "3"),
            hospital.arg("OR", "OPERATING ROOM", "15000.00", "0.00", "15000.00", "4"),
            QStringLiteral("Billing..sp_ORVA_MultipleCompany(100093, 1003, 2001, , , , , 3500, 56900, 0, 0, 0, 0, "
                           "1001, 3000, 26400, 0, 0, 0, 0, 500, 30500, 0, 0, 0, 0)"),
            QStringLiteral("BILLING..sp_BILLING_SaveHMO(100093, MD, 101, DR. ABELLANA, RODRIGO, 6000.00, 0.00, 500.00, "
                           "5500.00, 0.00, P, F, 0.00)"),
            QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees(100093, 101, 2001, 1003, 5500, 1001)"),
            QStringLiteral("BILLING..sp_BILLING_SaveHMO(100093, MD, 103, DR. CALIMLIM, ERNESTO, 25000.00, 0.00, "
                           "0.00, 25000.00, 0.00, P, F, 0.00)"),
            QStringLiteral("Billing..sp_ORVA_UpdateAccountProfessionalFees(100093, 103, 2001, 1003, 25000, 1001)")};
        QCOMPARE(calls(), expected);
        // BEGIN first and COMMIT last show that the whole save runs in one transaction.
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
        // Five hospital and two fee lines are stored with shares of 3000 + 500, and the moves add
        // up to 5500 + 25000 = 30500.
        QCOMPARE(state(), QStringLiteral("lines 7/3500, split 2001 3500, moved 30500"));
    }

    // When the split is recorded and the fees moved: only with "Multiple Company", only for a
    // first split the clerk asked to record at once, and only when the account or any of the six
    // shares differs from the stored split.
    void storedSplitConditions_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("directAnswer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("not multiple") << false << true << "" << false;
        QTest::newRow("first split, not at once") << true << false << "" << false;
        QTest::newRow("stored, unchanged") << true << false << "same" << false;
        QTest::newRow("stored, another account") << true << false << "account" << true;
        QTest::newRow("stored, same account and total, shares moved") << true << false << "shares" << true;
        QTest::newRow("stored, only its hospital-bill share differs") << true << false << "hospital share" << true;
    }
    void storedSplitConditions()
    {
        QFETCH(bool, multiple);
        QFETCH(bool, directAnswer);
        QFETCH(QString, change);
        QFETCH(bool, recorded);
        // A named change needs a split already in the database, so one is saved first; the text
        // "same" serves just to bring that about.
        if (!change.isEmpty()) {
            partition::SavePartition(m_login, direct());
            m_session->forget();
        }
        // Built again after the first save, so that save.stored holds the split just written.
        PartitionSave save = direct();
        save.multipleCompany = multiple;
        save.directPartition = directAnswer;
        QCOMPARE(save.stored.found, !change.isEmpty());
        if (change == QLatin1String("account")) {
            save.secondaryAccount = QStringLiteral("2002");
        } else if (change == QLatin1String("shares")) {
            // 1,000.00 moved from the room to Dr. Abellana's fee: the same total for each payer.
            save = demodocuments::directPartition(m_login, QStringLiteral("2000"), QStringLiteral("1500"));
            save.directPartition = false;
            // 2000 + 1500 equals 3000 + 500, so comparing the totals alone would miss this change;
            // these two checks make sure the case really tests the separate shares.
            QCOMPARE(save.totals.secondary, save.stored.secondary);
            QCOMPARE(save.totals.primary, save.stored.primary);
        } else if (change == QLatin1String("hospital share")) {
            // The stored side is altered instead of the new one, and the save is then rebuilt to
            // read it. One hospital share differs by 1 while the account and the new figures stay
            // as they were.
            m_session->exec(QStringLiteral("UPDATE Billing.tbOrvaMultipleCompanyMaster SET HospBill1 = HospBill1 - 1 "
                                           "WHERE IDNum = ?"),
                            {kAdmission});
            save = direct();
            save.directPartition = false;
        }
        // The question is asked before saving and has to agree with the calls the save then makes.
        QCOMPARE(partition::recordsSplit(save), recorded);
        partition::SavePartition(m_login, save);
        const QStringList written = calls();
        QCOMPARE(written.filter(QStringLiteral("sp_ORVA_MultipleCompany")).size(), recorded ? 1 : 0);
        // Another account: both doctors' moves to the stored one set back to nothing, then moved anew.
        const int moves = !recorded ? 0 : change == QLatin1String("account") ? 4 : 2;
        QCOMPARE(written.filter(QStringLiteral("sp_ORVA_UpdateAccountProfessionalFees")).size(), moves);
        // The seven lines are rewritten whether or not the split is recorded.
        QCOMPARE(written.filter(QStringLiteral("sp_BILLING_SaveHMO")).size(), 7);
        QCOMPARE(written.first(), QStringLiteral("Billing..sp_BILLING_ClearPxHMO(100093)"));
    }

    // A partition saved again replaces the fees it moved before, and saving it once more from the
    // window as it reopens changes nothing: what each account holds of the doctors' fees (as the
    // collection windows load them) always adds up to the fees once.
    void savedAgainReplacesItsMoves_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("feeShare");
        QTest::addColumn<QString>("held");  // own account 1003, 2001, 2002
        // The three figures must add up to the fees of 31000. A fee share of 6000 covers the first
        // doctor's whole fee, so the 5500 moved by the first save has to return to 1003 and only
        // the other doctor's 25000 stays moved.
        QTest::newRow("saved again unchanged") << "2001" << "500" << "500 30500 0";
        QTest::newRow("another secondary account") << "2002" << "500" << "500 0 30500";
        QTest::newRow("a fee line left with no excess") << "2001" << "6000" << "6000 25000 0";
        QTest::newRow("another account, a line with no excess") << "2002" << "6000" << "6000 0 25000";
    }
    void savedAgainReplacesItsMoves()
    {
        QFETCH(QString, account);
        QFETCH(QString, feeShare);
        QFETCH(QString, held);
        // Adds up the fees the load procedure returns for each payer, in the order 1003, 2001,
        // 2002.
        const auto holds = [this] {
            QStringList figures;
            for (const char* payer : {"1003", "2001", "2002"}) {
                db::Currency sum;
                for (db::Recordset rs = m_login.Call(QStringLiteral("Billing..sp_ORVA_LoadProfessionalFees"),
                                                     {kAdmission, QString::fromLatin1(payer)});
                     !rs.Eof(); rs.MoveNext())
                    sum += rs.Fields(QStringLiteral("Amount")).toCurrency();
                figures << sum.toString();
            }
            return figures.join(QLatin1Char(' '));
        };
        partition::SavePartition(m_login, direct());
        QCOMPARE(holds(), QStringLiteral("500 30500 0"));
        // The first round applies the change to the stored partition, the second repeats it on top
        // of its own result. A move added twice, or an old one left in place, would show in the
        // sums.
        for (int round = 0; round < 2; ++round) {
            PartitionSave again =
                demodocuments::directPartition(m_login, QStringLiteral("3,000.00"), feeShare);
            again.secondaryAccount = account;
            // The split is already stored, so it is recorded again on a difference, without the
            // answer to record at once.
            again.directPartition = false;
            partition::SavePartition(m_login, again);
            QCOMPARE(holds(), held);
        }
        QCOMPARE(partition::LoadStoredSplit(m_login, kAdmission).account, account);
    }

    void itemizedAndTwoHmoForms()
    {
        PartitionSave save = direct();
        save.kind = Kind::PerItem;
        const partition::Layout& perItem = partition::layout(Kind::PerItem);
        // The rows have to be loaded anew for each kind, since the column positions differ between
        // layouts.
        save.hospital = partition::LoadHospitalCharges(m_login, perItem, kAdmission, false);
        save.fee = partition::LoadProfessionalFees(m_login, perItem, kAdmission);
        // The share is put straight into the cell without working out the excess again. The save
        // sends the excess cell as it stands, which is why 250.00 is still expected beside a share
        // of 100.00.
        save.hospital[0][perItem.hospital.hmo] = QStringLiteral("100");
        save.multipleCompany = false;
        partition::SavePartition(m_login, save);
        QStringList written = calls();
        // Two clearing calls, six item lines, two fee lines and the summary call make eleven.
        QCOMPARE(written.size(), 2 + 6 + 2 + 1);
        QCOMPARE(written.mid(0, 3),
                 (QStringList{QStringLiteral("Billing..sp_BILLING_ClearPxHMO_PerItem(100093)"),
                              QStringLiteral("Billing..sp_BILLING_ClearPxHMO(100093)"),
                              QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed(100093, LB, LB001, COMPLETE BLOOD "
                                             "COUNT, 250.00, 0.00, 100.00, 250.00, 0.00, D, H, 0, )")}));
        QCOMPARE(written.last(), QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary(100093)"));
        // The summary call rolls the item shares up by revenue code, so the 100 typed on one
        // laboratory item shows as the LB total.
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                                 "SELECT total(HMO) FROM Billing.tbBillHMOSummary WHERE IDNum = ? AND RevenueID = "
                                 "'LB'"),
                             {kAdmission})
                     .toDouble(),
                 100.0);

        m_session->forget();
        const partition::Layout& two = partition::layout(Kind::TwoHmo);
        save = direct();
        save.kind = Kind::TwoHmo;
        save.hospital = partition::LoadHospitalCharges(m_login, two, kAdmission, false);
        save.fee = partition::LoadProfessionalFees(m_login, two, kAdmission);
        // Row 0 is a group row in this layout, so the room line is row 1; the fee rows have no
        // group rows and start at 0.
        save.hospital[1][two.hospital.hmo2] = QStringLiteral("1,500");
        save.fee[0][two.fee.hmo2] = QStringLiteral("250");
        save.primaryCost = QStringLiteral("100");
        // The trailing letters are cut off on saving, and 50.5 is what the calls and the stored
        // lines hold.
        save.secondaryCost = QStringLiteral("50.5ABC");
        partition::SavePartition(m_login, save);
        written = calls();
        // One clearing call, five hospital lines and two fee lines. There is no split call,
        // although the same starting save records one in the departmental form: here each line
        // carries the second share, both accounts and both costs itself.
        QCOMPARE(written.size(), 1 + 5 + 2);
        QCOMPARE(written[1], QStringLiteral("BILLING..sp_BILLING_SaveHMO(100093, RB, , ROOM AND BOARD, 8000.00, "
                                            "0.00, 0.00, 8000.00, 0.00, D, H, 0, 1, 1500.00, 1003, 2001, 100, 50.5)"));
        QCOMPARE(written[6], QStringLiteral("BILLING..sp_BILLING_SaveHMO(100093, MD, 101, DR. ABELLANA, RODRIGO, "
                                            "6000.00, 0.00, 0.00, 6000.00, 0.00, P, F, 0.00, , 250.00, 1003, 2001, "
                                            "100, 50.5)"));
        // With no split stored, the second account and the costs have to be read back from the
        // lines.
        const partition::StoredLines stored = partition::LoadStoredLines(m_login, kAdmission);
        QCOMPARE(stored.account, QStringLiteral("2001"));
        QCOMPARE(stored.primaryCost, QStringLiteral("100"));
        QCOMPARE(stored.secondaryCost, QStringLiteral("50.5"));
    }

    void aFailureAnywhereLeavesTheStoredPartition_data()
    {
        QTest::addColumn<QString>("failing");
        // The names follow the order of the save, so the failures range from before anything is
        // cleared to after lines and split are written.
        for (const char* step : {"sp_BILLING_ClearPxHMO", "sp_BILLING_SaveHMO", "sp_ORVA_MultipleCompany",
                                 "sp_ORVA_UpdateAccountProfessionalFees"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void aFailureAnywhereLeavesTheStoredPartition()
    {
        QFETCH(QString, failing);
        // The stored partition differs on purpose from the one that fails: shares of 1100 against
        // 3500. A half-written save would therefore show in state(), and the changed shares make
        // sure the split and the moves are attempted at all.
        partition::SavePartition(
            m_login, demodocuments::directPartition(m_login, QStringLiteral("1000"), QStringLiteral("100")));
        const QString before = state();
        // Set after the first save, which needs the same procedures to succeed.
        m_session->recorder().failOn(failing);
        QVERIFY_THROWS_EXCEPTION(db::Error, partition::SavePartition(m_login, direct()));
        QCOMPARE(state(), before);
        // An open transaction would swallow whatever the connection does next.
        QVERIFY(!m_login.InTransaction());
    }
};

ORVA_TEST_CLASS(TstPartitionSave)
#include "tst_partitionsave.moc"
