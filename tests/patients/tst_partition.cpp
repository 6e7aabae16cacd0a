/*
 * Checks how a doctor's fee moves between the payers of an admission, which entries are refused,
 * and which statements a save sends. Most tests start from one worked entry, change it through the
 * functions in patients, and compare the payers as short text lines. The save tests also use the
 * fixture's session: they take a login connection, call SavePartition, then read back the recorded
 * statements or the stored rows. In those tests the fee has to be moved before the save, because
 * the save sends the entry as it then stands.
 */
#include <QTest>

#include <memory>

#include "patients/partition.h"
#include "patientsfixture.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testregistry.h"
#include "uidriver.h"

using patients::DoctorFee;
using patients::PartitionEntry;
using patientstest::PatientSession;
using patientstest::PatientSessionTest;

namespace {

// The text must parse as an amount, because the result is dereferenced without a check.
db::Currency money(const char* text)
{
    return *db::Currency::parse(text);
}

// H = 500, F = 300, doctor 103 holding 300 in the primary account 1003, and the patient's own
// account in the 2nd partition, as loaded.
PartitionEntry workedExample()
{
    // The amounts agree with each other: hospital bill 500 plus professional fee 300 gives the
    // primary total of 800. Tests that need an imbalance change one of these texts.
    PartitionEntry entry;
    entry.admissionNumber = QStringLiteral("100003");
    entry.hospitalBill = QStringLiteral("500.00");
    entry.professionalFee = QStringLiteral("300.00");
    auto& primary = entry.payers[patients::kPrimarySlot];
    // The order of the values is account, total, hospital share, fee total, doctors. The first
    // four are all texts, so two of them swapped would still compile.
    primary = {QStringLiteral("1003"),
               QStringLiteral("800.00"),
               QStringLiteral("500.00"),
               QStringLiteral("300.00"),
               {DoctorFee{QStringLiteral("103"), QStringLiteral("DR. DEMO"), money("300"), QStringLiteral("X1")}}};
    // Slots count from 0, so slot 1 is the 2nd partition. Slots 0, 2, 4 and 5 stay without an
    // account, which several tests rely on.
    entry.payers[1].account = QStringLiteral("00008015");
    return entry;
}

// Gives one payer as "fee total|total|doctors", each doctor as code=amount/extra, for example
// "300.00|800.00|103=300/X1". The texts are taken unformatted, so "200" and "200.00" count as
// different, and a slot never written to reads "||".
QString slotText(const PartitionEntry& entry, int slot)
{
    const auto& payer = entry.payers[slot];
    QStringList doctors;
    for (const DoctorFee& fee : payer.doctors)
        doctors << fee.code + "=" + fee.amount.toString() + "/" + fee.extra;
    return payer.totalPF + "|" + payer.total + "|" + doctors.join(',');
}

}  // namespace

// The account partition: the fee moves, the checks in their order, and the save's statements.
class TstPartition : public PatientSessionTest {
    Q_OBJECT

    QString storedSplit()
    {
        // The two partition accounts may be NULL, and in SQL a NULL operand makes the whole ||
        // chain NULL. Hence the ifnull around each; an absent account shows as nothing between two
        // bars.
        return m_session
            ->value(QStringLiteral(
                "SELECT PrimaryAccount || '|' || ifnull(Account1, '') || '|' || ifnull(Account2, '') || '|' || "
                "Account2Amount FROM Billing..tbOrvaMultipleCompanyMaster WHERE IDNum = '100003'"))
            .toString();
    }

private slots:
    void theWorkedFeeMove()
    {
        PartitionEntry entry = workedExample();
        // The arguments are the target slot, the doctor's index in the primary's list, and the
        // amount as typed. No value back means the move was accepted.
        QCOMPARE(patients::MoveFeeToPartition(entry, 1, 0, QStringLiteral("100")), std::nullopt);
        // The primary's fee drops from 300 to 200 and its total from 800 to 700, while the
        // hospital share of 500 stays where it is.
        QCOMPARE(slotText(entry, 3), QStringLiteral("200|700|103=200/X1"));
        QCOMPARE(slotText(entry, 1), QStringLiteral("100|100.00|103=100/X1"));
        // The remaining 200 goes to the same doctor, so it is added to the line already there, 100
        // + 200 = 300, instead of making a second line. The primary's line reaches zero and
        // disappears, leaving the 500 of the hospital bill as its total.
        QCOMPARE(patients::MoveFeeToPartition(entry, 1, 0, QStringLiteral("200")), std::nullopt);
        QCOMPARE(slotText(entry, 1), QStringLiteral("300|300.00|103=300/X1"));
        QCOMPARE(slotText(entry, 3), QStringLiteral("0|500|"));
        // The way back takes no amount: the doctor's whole 300 returns. Here the index 0 counts in
        // the partition's list, as the primary has no doctor at this point.
        patients::MoveFeeToPrimary(entry, 1, 0);
        QCOMPARE(slotText(entry, 3), QStringLiteral("300|800|103=300/X1"));
        // An emptied partition reads 0.00, unlike one that was never used, whose texts are empty.
        QCOMPARE(slotText(entry, 1), QStringLiteral("0.00|0.00|"));
    }

    void aTransferAmountIsRefused_data()
    {
        QTest::addColumn<QString>("answer");
        // One cent above the 300 held is already too much; the worked move shows that the exact
        // remainder is accepted.
        QTest::newRow("more than the fee") << "300.01";
        QTest::newRow("cancelled: empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("letters") << "ABC";
        QTest::newRow("no number") << "1.2.3";
    }
    void aTransferAmountIsRefused()
    {
        QFETCH(QString, answer);
        PartitionEntry entry = workedExample();
        QCOMPARE(patients::MoveFeeToPartition(entry, 1, 0, answer), QString::fromLatin1(patients::kBadTransferAmount));
        // The texts still have their two decimals, so a refused move has not even rewritten the
        // amounts with equal values.
        QCOMPARE(slotText(entry, 3), QStringLiteral("300.00|800.00|103=300/X1"));
        QCOMPARE(slotText(entry, 1), QStringLiteral("||"));
    }

    void aPartitionWithoutAccountTakesNoFee()
    {
        PartitionEntry entry = workedExample();
        // Slot 4 has no account. The move does nothing, yet returns no refusal either, so a caller
        // can't tell from the result that the fee stayed put.
        QCOMPARE(patients::MoveFeeToPartition(entry, 4, 0, QStringLiteral("100")), std::nullopt);
        QCOMPARE(slotText(entry, 3), QStringLiteral("300.00|800.00|103=300/X1"));
    }

    void theChecksInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("changes");  // slot.field=text
        QTest::addColumn<QString>("refusal");      // "message/title"; empty: passes
        QTest::newRow("balanced") << QStringList{} << "";
        // The blank after 1003 must not hide the match. The total "abc" would fail the number
        // check, so getting this message proves that the account comparison runs first.
        QTest::newRow("primary equal to the 1st, before anything else")
            << QStringList{"0.account=1003 ", "3.account=1003", "3.total=abc"}
            << "Primary and Secondary Account should not be the same! Please check your entries./WARNING!";
        QTest::newRow("primary equal to the 3rd passes that check") << QStringList{"2.account=1003"} << "";
        // The middle character is the letter O, not a zero.
        QTest::newRow("an amount that is no number")
            << QStringList{"4.hospital=1O0"} << "Please check the amount entered!/";
        // The 5th partition also holds a fee without an account, so the entry breaks two rules;
        // the missing primary account is the one reported.
        QTest::newRow("no primary account")
            << QStringList{"3.account=", "5.totalPF=5"} << "Please enter the primary account of the patient!/";
        // The totals still balance, 750 + 50 = 800, so only the missing account can cause the
        // refusal.
        QTest::newRow("fees on the 5th without account") << QStringList{"5.totalPF=50", "5.total=50", "3.total=750"}
                                                         << "Please remove doctor(s) on 5th partition./Important";
        // Both the 1st and the 5th partition break the rule, and the 1st is the one named.
        QTest::newRow("fees on the 1st without account")
            << QStringList{"0.totalPF=50", "5.totalPF=50"} << "Please remove doctor(s) on 1st Partition./Important";
        QTest::newRow("one cent short") << QStringList{"3.total=799.99"}
                                        << "Partitioned amounts is not equal to total bill!/";
        // The comparison is made after rounding: 799.996 becomes 800.00 and 500.004 becomes
        // 500.00, and 500.00 + 300.00 = 800.00.
        QTest::newRow("equal once written with two decimals") << QStringList{"3.total=799.996", "bill=500.004"} << "";
        // With the separators read properly, 1,500 + 300 = 1,800.
        QTest::newRow("grouped amounts read as numbers") << QStringList{"bill=1,500.00", "3.total=1,800.00"} << "";
    }
    void theChecksInTheirOrder()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, refusal);
        PartitionEntry entry = workedExample();
        for (const QString& change : changes) {
            const QString target = change.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first equals sign, so "3.account=" gives an empty text
            // and blanks at the end survive.
            const QString text = change.section(QLatin1Char('='), 1);
            // The bill belongs to the entry, not to a slot. Without this branch "bill" would
            // convert to slot 0 and its text would land in that slot's fee total.
            if (target == QLatin1String("bill")) {
                entry.hospitalBill = text;
                continue;
            }
            auto& payer = entry.payers[target.section(QLatin1Char('.'), 0, 0).toInt()];
            // A field name that matches none of the three compared below falls through to totalPF,
            // so a misspelt name in a data row changes the fee total without any error.
            const QString field = target.section(QLatin1Char('.'), 1);
            (field == "account"    ? payer.account
             : field == "total"    ? payer.total
             : field == "hospital" ? payer.hospital
                                   : payer.totalPF) = text;
        }
        const auto found = patients::CheckPartition(entry);
        // A passing check is turned into an empty text, which equals the empty refusal of the data
        // rows.
        QCOMPARE(found ? found->message + "/" + found->title : QString(), refusal);
    }

    void theSaveSendsEveryStatementInOneTransaction_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("writes");
        // The values after moving 100: totals 700.00 and 100.00, hospital share 500.00 with the
        // primary alone, fees 200.00 and 100.00. Unused accounts go out empty and unused amounts
        // as 0.00; %1 takes the admission.
        const QString split = QStringLiteral(
            "Billing..sp_ORVA_MultipleCompany(%1, 1003, , 00008015, , , , 700.00, 0.00, 100.00, 0.00, 0.00, 0.00, "
            "1001, "
            "500.00, 0.00, 0.00, 0.00, 0.00, 0.00, 200.00, 0.00, 100.00, 0.00, 0.00, 0.00)");
        // The stored split's account is read first for what it holds (nothing here).
        const QString stored = QStringLiteral("Billing..sp_ORVA_LoadProfessionalFees(100003, 0101)");
        QTest::newRow("in-patient")
            << "DEMO"
            << "100003"
            << QStringList{"BEGIN",
                           stored,
                           split.arg("100003"),
                           "Billing..sp_ORVA_UpdateAccountProfessionalFees(100003, 103, 00008015, 1003, 100, 1001)",
                           "Billing..sp_ORVA_RecomputeInPatient(100003)",
                           "Billing..spOrva_UpdateReceivableInfo(100003, 0, 1001)",
                           "COMMIT"};
        // This site calls another fee procedure with one value more, here the code followed by a
        // blank. The rest of the sequence is the same as for the other site.
        QTest::newRow("NUVRA, with the revenue code and a blank")
            << "NUVRA"
            << "100003"
            << QStringList{
                   "BEGIN",
                   stored,
                   split.arg("100003"),
                   "Billing..sp_ORVA_UpdateAccountProfessionalFees_YOV(100003, 103, 00008015, 1003, 100, 1001, MD )",
                   "Billing..sp_ORVA_RecomputeInPatient(100003)",
                   "Billing..spOrva_UpdateReceivableInfo(100003, 0, 1001)",
                   "COMMIT"};
        // For this admission no stored fees are read, the out-patient recompute runs, and the
        // receivable status is NULL instead of 0. The extra value consists of blanks alone.
        QTest::newRow("NUVRA, a doctor without a charge line")
            << "NUVRA"
            << "P004010"
            << QStringList{
                   "BEGIN",
                   split.arg("P004010"),
                   "Billing..sp_ORVA_UpdateAccountProfessionalFees_YOV(P004010, 103, 00008015, 1003, 100, 1001,  )",
                   "Billing..sp_ORVA_RecomputeOutPatient(P004010)",
                   "Billing..spOrva_UpdateReceivableInfo(P004010, NULL, 1001)",
                   "COMMIT"};
    }
    void theSaveSendsEveryStatementInOneTransaction()
    {
        QFETCH(QString, site);
        QFETCH(QString, admission);
        QFETCH(QStringList, writes);
        PartitionEntry entry = workedExample();
        entry.admissionNumber = admission;
        QVERIFY(!patients::MoveFeeToPartition(entry, 1, 0, QStringLiteral("100")));
        // A null hospital share must still be sent as 0.00, as the expected split has it.
        entry.payers[1].hospital = QString();
        // A status the last ledger card left behind is not the one sent.
        ModORVA::gAccountStatus = QStringLiteral("2");
        db::Connection connection = ModORVA::LoginConnection();
        // Clears the recording after the connection has been obtained, so that the comparison
        // starts at BEGIN.
        m_session->forget();
        patients::SavePartition(connection, entry, QStringLiteral("1001"), site);
        QCOMPARE(m_session->writes(), writes);
        QCOMPARE(patients::MultipleCompanyValues(entry, QStringLiteral("1001")).size(), 26);
    }

    // The 26 values of the split: the admission, then the six accounts, their totals, the user,
    // their hospital shares and their fee shares, each in the order primary, 1st to 5th
    // partition (slots 3, 0, 1, 2, 4, 5).
    void theSplitsValuesAreInSlotOrder()
    {
        PartitionEntry entry;
        entry.admissionNumber = QStringLiteral("100003");
        // Each number tells where it came from: the tens digit gives the field (3 total, 2
        // hospital, 1 fee) and the last digit the slot. A value of 24.00 is the hospital share of
        // slot 4, so any mix-up shows in the joined text.
        for (int slot = 0; slot < 6; ++slot)
            entry.payers[slot] = {QStringLiteral("ACC%1").arg(slot),
                                  QStringLiteral("%1").arg(30 + slot),
                                  QStringLiteral("%1").arg(20 + slot),
                                  QStringLiteral("%1").arg(10 + slot),
                                  {}};
        QStringList sent;
        for (const QVariant& value : patients::MultipleCompanyValues(entry, QStringLiteral("1001")))
            sent << value.toString();
        QCOMPARE(sent.join(QLatin1Char(' ')),
                 QStringLiteral("100003 ACC3 ACC0 ACC1 ACC2 ACC4 ACC5 33.00 30.00 31.00 32.00 34.00 35.00 1001 "
                                "23.00 20.00 21.00 22.00 24.00 25.00 13.00 10.00 11.00 12.00 14.00 15.00"));
    }

    // A partition may go to an active company only.
    void onlyAnActiveAccountTakesAPartition_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("active");
        QTest::newRow("active company") << "1003" << true;
        QTest::newRow("inactive company") << "1005" << false;
        QTest::newRow("unknown code") << "9999" << false;
        QTest::newRow("company without a status") << "7001" << false;
    }
    void onlyAnActiveAccountTakesAPartition()
    {
        QFETCH(QString, account);
        QFETCH(bool, active);
        // The row has a NULL status, which must count as not active, just like a code that isn't
        // found.
        m_session->exec(QStringLiteral(
            "INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Status) VALUES ('7001', 'NO STATUS', NULL)"));
        QCOMPARE(ModORVA::IsAccountActive(account), active);
    }

    // Saved again with the fee moved to another account, or back to the primary, the split
    // replaces what it moved before: the earlier account holds nothing of the doctor and the
    // moves add up to what the last save moved.
    void savedAgainReplacesItsMoves_data()
    {
        QTest::addColumn<QString>("secondAccount");  // empty: the fee stays with the primary
        QTest::addColumn<int>("secondSlot");
        QTest::addColumn<QString>("moved");
        QTest::newRow("another account, same slot") << "2002" << 1 << "2002=100";
        QTest::newRow("another account, another slot") << "2002" << 4 << "2002=100";
        QTest::newRow("the same account again") << "00008015" << 1 << "00008015=100";
        QTest::newRow("back to the primary") << "" << 1 << "";
    }
    void savedAgainReplacesItsMoves()
    {
        QFETCH(QString, secondAccount);
        QFETCH(int, secondSlot);
        QFETCH(QString, moved);
        db::Connection connection = ModORVA::LoginConnection();
        PartitionEntry first = workedExample();
        QVERIFY(!patients::MoveFeeToPartition(first, 1, 0, QStringLiteral("100")));
        patients::SavePartition(connection, first, QStringLiteral("1001"), QStringLiteral("DEMO"));
        // Starts again from the full 300 at the primary, as if nothing had been moved, so the
        // second save describes the whole split and not a change to the first.
        PartitionEntry second = workedExample();
        // Without this, the old account would still stand in slot 1 when the fee goes to slot 4 or
        // stays with the primary.
        second.payers[1].account.clear();
        if (!secondAccount.isEmpty()) {
            second.payers[secondSlot].account = secondAccount;
            QVERIFY(!patients::MoveFeeToPartition(second, secondSlot, 0, QStringLiteral("100")));
        }
        patients::SavePartition(connection, second, QStringLiteral("1001"), QStringLiteral("DEMO"));
        // Rows with a zero amount are left out, so an earlier account may remain listed as long as
        // it holds nothing. If the first move were not undone, the result would read
        // "00008015=100,2002=100". When no row is left, group_concat gives NULL, which ifnull
        // turns into the expected empty text.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT ifnull(group_concat(AccountNum || '=' || Amount, ','), '') FROM "
                                            "(SELECT AccountNum, Amount FROM Billing..tbOrvaProfFeeTransfer WHERE "
                                            "IDNum = '100003' AND DoctorID = '103' AND Amount <> 0 ORDER BY "
                                            "AccountNum)"))
                     .toString(),
                 moved);
    }

    void aFailureAtAnyStatementLeavesNothing_data()
    {
        QTest::addColumn<QString>("statement");
        // Together the rows cover each procedure that the in-patient save at this site calls after
        // its first read, so the rollback is tried early, midway and at the last step.
        QTest::newRow("the split") << "sp_ORVA_MultipleCompany";
        QTest::newRow("a fee transfer") << "sp_ORVA_UpdateAccountProfessionalFees";
        QTest::newRow("the recompute") << "sp_ORVA_RecomputeInPatient";
        QTest::newRow("the receivable") << "spOrva_UpdateReceivableInfo";
    }
    void aFailureAtAnyStatementLeavesNothing()
    {
        QFETCH(QString, statement);
        PartitionEntry entry = workedExample();
        QVERIFY(!patients::MoveFeeToPartition(entry, 1, 0, QStringLiteral("100")));
        // Read before the failure is set up, as the state the rollback has to restore.
        const QString before = storedSplit();
        db::Connection connection = ModORVA::LoginConnection();
        m_session->recorder().failOn(statement);
        QVERIFY_THROWS_EXCEPTION(
            db::Error, patients::SavePartition(connection, entry, QStringLiteral("1001"), QStringLiteral("DEMO")));
        // The failure must end in a rollback as the last write, with no further statement sent
        // after it.
        QCOMPARE(m_session->writes().constLast(), QStringLiteral("ROLLBACK"));
        QCOMPARE(storedSplit(), before);
        QCOMPARE(m_session->value(QStringLiteral("SELECT COUNT(*) FROM Billing..tbOrvaProfFeeTransfer")).toInt(), 0);
        // Saved again without the failure, everything is there.
        patients::SavePartition(connection, entry, QStringLiteral("1001"), QStringLiteral("DEMO"));
        // The same connection is used again, so the rollback has to leave it ready for a new
        // transaction. The empty part is the 1st partition's account; 100 is the amount of the
        // 2nd.
        QCOMPARE(storedSplit(), QStringLiteral("1003||00008015|100"));
        QCOMPARE(m_session->value(QStringLiteral("SELECT COUNT(*) FROM Billing..tbOrvaProfFeeTransfer")).toInt(), 1);
    }
};

// The moc include after this line has to stay, because a class with Q_OBJECT declared in a source
// file needs its generated code compiled in that same file.
ORVA_TEST_CLASS(TstPartition)
#include "tst_partition.moc"
