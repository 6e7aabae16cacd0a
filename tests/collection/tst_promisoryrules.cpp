/*
 * Checks the promissory note's rules without a window: how a change in one amount box runs on to
 * the others, how the next note number is drawn, and which values go to the save and to the print.
 * The amounts are kept as texts and changed through setAmount(), which stops once a box is given
 * what it already holds. Note numbers are checked against a small test database; the other tests
 * work on values in memory. The save and the print treat one sample note differently, above all in
 * trimming.
 */
#include <QTest>

#include <memory>

#include "collection/modpromisory.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "testdatabase.h"
#include "testregistry.h"

using collection::AmountBox;
using collection::NoteAmounts;
using collection::PromissoryNote;

// Lets the box to type into be a column of the cascade table.
Q_DECLARE_METATYPE(AmountBox)

namespace {

// A note of the window as the clerk left it, with an apostrophe in a remark and a maker's name.
PromissoryNote sampleNote()
{
    PromissoryNote n;
    n.admission = QStringLiteral("100003");
    n.hospNum = QStringLiteral("00008009");
    n.pnNumber = QStringLiteral("00000009");
    n.dueDate = QStringLiteral("03/15/2024");
    n.noticeDate = QStringLiteral("02/15/2024");
    // The spaces at both ends tell the two uses apart: the save trims them, the print keeps them.
    n.remarks = QStringLiteral("  O'NEIL'S PROMISE  ");
    n.interestRate = QStringLiteral("2.5");
    // In order: balance, deduction, LOA, credit card, MBF, total, PF and amount. The deduction of
    // 1500 is LOA 1000 plus MBF 500, and the total is 20000 - 1500 = 18500. The blank credit card
    // and amount must be read as 0.
    n.amounts = {QStringLiteral("20000"), QStringLiteral("1500"),  QStringLiteral("1000"),     QString(),
                 QStringLiteral("500"),   QStringLiteral("18500"), QStringLiteral("1,234.50"), QString()};
    n.approvedBy = QStringLiteral(" MIRASOL ");
    n.makers[0] = {QStringLiteral("CM001"), QStringLiteral("D'ANGELO, ROSA"), QStringLiteral("12 MABINI ST."),
                   QStringLiteral("555-7101")};
    // Only two of the maker's texts are given; the rest of the slot stays empty.
    n.makers[1] = {QStringLiteral("CM006"), QStringLiteral("SALONGA, MARICEL ANG")};
    // Slot 2 is left empty on purpose of the checks in updateValues(): its code must be saved as
    // empty and CM003 must keep its own place, not move up.
    n.makers[3][0] = QStringLiteral("CM003");
    for (int i = 0; i < 6; ++i) {
        n.additional[i] = QStringLiteral(" LINE %1").arg(i + 1);
        n.additionalValue[i] = QStringLiteral("%1 ").arg((i + 1) * 100);
    }
    return n;
}

}  // namespace

// The note's amount rules, its number and the values of its save, without a window.
class tst_promisoryrules : public QObject {
    Q_OBJECT

private slots:
    // Each row: the boxes before (balance, deduction, total, PF, amount), the box typed into and
    // its text, and the deduction, total and amount the rules leave.
    void cascade_data()
    {
        QTest::addColumn<AmountBox>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("amount");
        // LOA 2000 + MBF 500 makes the deduction 2500, the total 20000 - 2500 = 17500, and the
        // amount 17500 + PF 3000 = 20500.
        QTest::newRow("LOA makes the deduction, then total and amount") << AmountBox::LOA << "2000"
                                                                        << "2500"
                                                                        << "17500"
                                                                        << "20500";
        // Reading stops at no comma: 1500 replaces the old MBF of 500, and 1000 + 1500 = 2500. A
        // read that ended at the comma would give 1001.
        QTest::newRow("a grouped MBF reads whole") << AmountBox::MBF << "1,500.00"
                                                   << "2500"
                                                   << "17500"
                                                   << "20500";
        // The total is derived, so the typed 5 gives way to 20000 - 1500 = 18500, and the amount
        // follows as 18500 + 3000 = 21500.
        QTest::newRow("a typed total is put back") << AmountBox::Total << "5"
                                                   << "1500"
                                                   << "18500"
                                                   << "21500";
        // The amount is the end of the chain, so a typed one sets nothing off and isn't worked out
        // again.
        QTest::newRow("a typed amount stays") << AmountBox::Amount << "25000"
                                              << "1500"
                                              << "18500"
                                              << "25000";
        // 18500 + 1234.5 = 19734.5. The result is written without grouping and without a closing
        // zero.
        QTest::newRow("a grouped PF is added whole") << AmountBox::PF << "1,234.50"
                                                     << "1500"
                                                     << "18500"
                                                     << "19734.5";
        // LOA already holds 1000, so no rule runs and the amount stays at 99.
        QTest::newRow("the same text sets off nothing") << AmountBox::LOA << "1000"
                                                        << "1500"
                                                        << "18500"
                                                        << "99";
        // The point counts as 0, so the deduction comes out as 1500 again. As that is no change,
        // the chain ends there and the amount stays at 99.
        QTest::newRow("a text with no number reads 0") << AmountBox::CreditCard << "."
                                                       << "1500"
                                                       << "18500"
                                                       << "99";
    }
    void cascade()
    {
        QFETCH(AmountBox, box);
        QFETCH(QString, typed);
        // The starting amount of 99 is out of step with the rules, which would give 21500. That
        // shows whether a change has run through to the end: 99 means it stopped earlier.
        NoteAmounts a{QStringLiteral("20000"), QStringLiteral("1500"),  QStringLiteral("1000"), QString(),
                      QStringLiteral("500"),   QStringLiteral("18500"), QStringLiteral("3000"), QStringLiteral("99")};
        collection::setAmount(a, box, typed);
        QTEST(a.deduction, "deduction");
        QTEST(a.total, "total");
        QTEST(a.amount, "amount");
    }

    // A stored note opens with its parts and today's balance and fees: the amounts are worked out
    // again whatever was stored.
    void loadingOrderGivesTheRuleValues()
    {
        // First come stored results that don't agree with each other. None of 12345, 7, 999 and 1
        // may be left in the end.
        NoteAmounts a;
        collection::setAmount(a, AmountBox::Amount, QStringLiteral("12345"));
        collection::setAmount(a, AmountBox::Deduction, QStringLiteral("7"));
        collection::setAmount(a, AmountBox::Total, QStringLiteral("999"));
        collection::setAmount(a, AmountBox::PF, QStringLiteral("1"));
        // The parts build the deduction: 1000 + 500 + 0 = 1500.
        collection::setAmount(a, AmountBox::LOA, QStringLiteral("1000"));
        collection::setAmount(a, AmountBox::MBF, QStringLiteral("500"));
        collection::setAmount(a, AmountBox::CreditCard, QStringLiteral("0"));
        // With the balance in, the total is 20000 - 1500 = 18500. The Total of 20000 set next is
        // put back to that, and the fees of 3,000.00 then bring the amount to 21500.
        collection::setAmount(a, AmountBox::ARBalance, QStringLiteral("20000"));
        collection::setAmount(a, AmountBox::Total, QStringLiteral("20000"));
        collection::setAmount(a, AmountBox::PF, QStringLiteral("3,000.00"));
        QCOMPARE(a.deduction, QStringLiteral("1500"));
        QCOMPARE(a.total, QStringLiteral("18500"));
        QCOMPARE(a.amount, QStringLiteral("21500"));
    }

    void noteNumber_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList() << "00000001";
        QTest::newRow("after 123") << QStringList{"00000007", "00000123"} << "00000124";
        // Compared as text, "9" is greater than "00000010", and the number after it would be
        // 00000010, which is already taken. Compared as numbers, 10 is the highest and 11 follows.
        QTest::newRow("numeric order, not text order") << QStringList{"9", "00000010"} << "00000011";
        QTest::newRow("the last of eight digits") << QStringList{"99999998"} << "99999999";
        // A number after 99999999 would need nine digits. The empty text stands for a refusal, not
        // for a number.
        QTest::newRow("used up") << QStringList{"99999999"} << "";
    }
    void noteNumber()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        // Each row gets a database of its own, so the notes inserted below are the only ones the
        // number is drawn from.
        testsupport::TestDatabase db(false);
        for (int i = 0; i < stored.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO Billing.tbOrvaPromisory (IDNum, PnNumber) VALUES (?, ?)"),
                    {QStringLiteral("A%1").arg(i), stored[i]});
        // The draw must throw here, and the return keeps the plain comparison below from calling
        // it again.
        if (next.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::Error, collection::NextNoteNumber(db.connection()));
            return;
        }
        QCOMPARE(collection::NextNoteNumber(db.connection()), next);
    }

    void updateValues_data()
    {
        // The sites differ only at the end of the list: 45 values include the six additional
        // values at 39 to 44, and 39 values stop after the six additional lines at 33 to 38.
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("count");
        QTest::newRow("DEFAULT") << "DEFAULT" << 45;
        QTest::newRow("RUQ") << "RUQ" << 45;
        QTest::newRow("VOND") << "VOND" << 39;
        QTest::newRow("JYX") << "JYX" << 39;
    }
    void updateValues()
    {
        QFETCH(QString, site);
        QFETCH(int, count);
        const QVariantList v = collection::UpdatePromisoryValues(sampleNote(), site);
        QCOMPARE(v.size(), count);
        QCOMPARE(v[0].toString(), QStringLiteral("100003"));
        QCOMPARE(v[1].toString(), QStringLiteral("03/15/2024"));
        QCOMPARE(v[2].toString(), QStringLiteral("00000009"));
        QCOMPARE(v[3].toString(), QStringLiteral("D'ANGELO, ROSA"));  // bound as it stands
        QCOMPARE(v[4].toString(), QStringLiteral("SALONGA, MARICEL ANG"));
        QCOMPARE(v[5].toDouble(), 0.0);  // a blank amount
        QCOMPARE(v[6].toString(), QStringLiteral("O'NEIL'S PROMISE"));
        QCOMPARE(v[7].toString(), QStringLiteral("12 MABINI ST."));
        QCOMPARE(v[11].toDouble(), 2.5);
        QCOMPARE(v[14].toDouble(), 1234.5);  // the PF's grouping passed over
        QCOMPARE(v[15].toDouble(), 20000.0);
        QCOMPARE(v[17].toDouble(), 0.0);
        QCOMPARE(v[19].toString(), QStringLiteral("00008009"));
        QCOMPARE(v[20].toString(), QString());  // no discharge date from the ledger
        QCOMPARE(v[21].toString(), QStringLiteral("02/15/2024"));
        QCOMPARE(v[22].toString(), QStringLiteral("MIRASOL"));
        // The maker codes begin at 28, one place for each slot. The empty slot 2 keeps its place
        // at 30, so slot 3 is still found at 31.
        QCOMPARE(v[28].toString(), QStringLiteral("CM001"));
        QCOMPARE(v[30].toString(), QString());
        QCOMPARE(v[31].toString(), QStringLiteral("CM003"));
        QCOMPARE(v[33].toString(), QStringLiteral(" LINE 1"));  // not trimmed
        // At the sites with 39 values there is no index 44, so the last additional value is looked
        // up only where the list is long enough.
        if (count == 45)
            QCOMPARE(v[44].toString(), QStringLiteral("600 "));
    }

    // The note's print values: the reprint mark, the subreport left out only on a save and print
    // at ZIQ, the flags and the blank amount as 0.
    void printValues_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("fees");
        QTest::newRow("save and print") << "DEFAULT" << false << true;
        // These two rows differ only in the reprint flag: ZIQ leaves the fees out on a save and
        // print but has them on a reprint.
        QTest::newRow("save and print at ZIQ") << "ZIQ" << false << false;
        QTest::newRow("reprint at ZIQ") << "ZIQ" << true << true;
    }
    void printValues()
    {
        QFETCH(QString, site);
        QFETCH(bool, reprint);
        QFETCH(bool, fees);
        PromissoryNote n = sampleNote();
        // Only the first and last flags are set, so the checks at 25, 26 and 29 would notice a
        // reversed sign or a shifted start.
        n.flags = {true, false, false, false, true};
        const report::Request r = collection::noteRequest(n, reprint, site, QStringLiteral("DEMO HOSPITAL"),
                                                          QStringLiteral("DEMO CITY"));
        QCOMPARE(r.file, QStringLiteral("PromissoryNote.rpt"));
        QCOMPARE(r.params.size(), 42);
        QCOMPARE(r.params[2].toDouble(), 0.0);
        QCOMPARE(r.params[5].toDouble(), 18500.0);
        // The same remarks that updateValues() expects trimmed go to the print with their spaces.
        QCOMPARE(r.params[19].toString(), n.remarks);  // untrimmed
        QCOMPARE(r.params[21].toString(), reprint ? QStringLiteral("REPRINT") : QString());
        QCOMPARE(r.params[24].toString(), QStringLiteral("00000009"));
        QCOMPARE(r.params[25].toBool(), true);
        QCOMPARE(r.params[26].toBool(), false);
        QCOMPARE(r.params[29].toBool(), true);
        QCOMPARE(r.subreports.size(), fees ? 1 : 0);
        // The whole list is compared, so a value added to the doctors' note or moved within it
        // fails as well.
        const report::Request d = collection::doctorsNoteRequest(n, QStringLiteral("JUAN"));
        QCOMPARE(d.params, (QVariantList{n.admission, n.patientName, n.dueDate, QStringLiteral("JUAN")}));
    }
};

ORVA_TEST_CLASS(tst_promisoryrules)
#include "tst_promisoryrules.moc"
