/*
 * Sends billsplit::SavePackage to the demo database and compares the recorded SQL writes with what
 * the tables hold afterwards. The tests start from the same maternity document, package(), and
 * change only the fields a case is about. The posting session and its login connection are set up
 * before each data row and ended after it. The tests that check calls or failures save on m_login,
 * because the writes on that connection are the ones the session's recorder lists.
 */
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "billsplit/modpackage.h"
#include "billsplitfixture.h"
#include "demodocuments.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "testregistry.h"

using billsplit::PackageSave;
using patientstest::PatientSession;

namespace {

// state() writes the same number into its LIKE pattern, so the two have to change together.
const QString kAdmission = QStringLiteral("100037");

using demodocuments::packageItem;

// Returned by value, so a test can alter rows and fields of its own copy. The number also settles
// the form of the save: 100037 is posted as type I, 100037B as type O.
PackageSave package(const QString& idNum = kAdmission)
{
    return demodocuments::maternityPackage(idNum);
}

}  // namespace

// The package save on the demo hospital: marks and totals recomputed from the rows, the calls in
// their order with the switch, the out-patient form, the refusals and the rollback.
class TstPackageSave : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    db::Connection m_login;

    // Keeps the stored procedure calls in the order they were sent. BEGIN, COMMIT and plain table
    // statements don't match the pattern and drop out, which is why callSequence checks the
    // transaction's ends on the unfiltered list.
    QStringList packageCalls() const
    {
        return m_session->writes().filter(QRegularExpression(QStringLiteral("^BILLING\\.\\.sp")));
    }

    // Sums up all that a save may leave behind in one string, so a single comparison before and
    // after shows a leftover row or a used-up slip number.
    QString state()
    {
        // The trailing % in the pattern counts rows of the out-patient number 100037B along with
        // those of 100037.
        const auto count = [&](const char* table) {
            return m_session
                ->value(QStringLiteral("SELECT count(*) FROM Billing.%1 WHERE IDNum LIKE '100037%'")
                            .arg(QString::fromLatin1(table)))
                .toInt();
        };
        return QStringLiteral("bill %1, package %2, unused %3, billed %4, slip %5")
            .arg(count("tbBillDailyBill"))
            .arg(count("tbPrePackage"))
            .arg(count("tbPrePackageUnused"))
            .arg(count("tbBillPackage"))
            .arg(m_session->value(QStringLiteral("SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip"))
                     .toString());
    }

private slots:
    void init() { QVERIFY(billsplittest::startPosting(m_session, m_login)); }
    void cleanup() { billsplittest::endPosting(m_session, m_login); }

    void marksAndTotals()
    {
        PackageSave save = package();
        // The marks are worked out from the charges, whatever the rows held before. The second
        // item is the only one without a matching charge.
        billsplit::markPackageItems(save.items, save.actual);
        QStringList marks;
        for (const QStringList& row : save.items)
            marks << row[billsplit::kItemMark];
        QCOMPARE(marks, (QStringList{"*", "", "*", "*"}));
        const billsplit::PackageTotals totals = billsplit::packageTotals(save.items, save.actual, save.packagePrice);
        // 250.00 for the CBC and 120.00 for the CO-AMOXICLAV make 370. The unmarked chest X-ray is
        // the 350 not charged.
        QCOMPARE(totals.actual, 370.0);
        QCOMPARE(totals.notCharged, 350.0);
        // Charged plus not charged, less the price: 370 + 350 - 1000 = -280. The save posts it
        // with the sign turned, as the EP line of 280.00.
        QCOMPARE(totals.adjustment, -280.0);
        // The caption and label compare the actual charges alone with the price, leaving the
        // uncharged items out: 1000 - 370 = 630 is income, 1200 - 1000 = 200 a discount. The
        // amount is shown without a sign, so PK or PO tells the direction.
        QCOMPARE(billsplit::packageDifferenceCaption(370, 1000), QStringLiteral("Package Deal Income"));
        QCOMPARE(billsplit::packageDifferenceLabel(370, 1000), QStringLiteral("PK P630.00"));
        QCOMPARE(billsplit::packageDifferenceCaption(1200, 1000), QStringLiteral("Package Deal Discount"));
        QCOMPARE(billsplit::packageDifferenceLabel(1200, 1000), QStringLiteral("PO P200.00"));
        // Equal sums fall on the PK side.
        QCOMPARE(billsplit::packageDifferenceLabel(1000, 1000), QStringLiteral("PK P0.00"));
    }

    void callSequence_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("chargeUnused");
        QTest::addColumn<QStringList>("expected");
        // Builds the full expected list for one save. Only the patient type, the number, the
        // reversing procedure and the way the unused items are charged differ between the cases.
        const auto calls = [](const char* type, const char* id, const char* reverse, bool itemByItem) {
            // {slip} stays in the text because the number is known only once the save returns;
            // callSequence fills it in then.
            const QString line = QStringLiteral("BILLING..sp_ORVA_SaveCharges(%1, %2, 00008041, {slip}, %3, %4, %5, "
                                                "%6, 1001, SP201, D, , , 1003, PK, PKG1)");
            const QString t = QString::fromLatin1(type), a = QString::fromLatin1(id);
            QStringList list{
                QStringLiteral("BILLING..%1(%2, 1001)").arg(QString::fromLatin1(reverse), a),
                QStringLiteral("BILLING..spPre_ClearPackageUnused(%1)").arg(a),
                QStringLiteral("BILLING..spPre_SavePackageUnused(%1, XR, XR001, CHEST X-RAY, 350.00, 1, PKG1)").arg(a)};
            // Charged one by one, the unused items go out under their own codes before the package
            // rows are cleared and rewritten.
            if (itemByItem)
                list << line.arg(t, a, "XR", "XR001", "1.00", "350.00");
            list
                << QStringLiteral("BILLING..spPre_ClearPackage(%1)").arg(a)
                << QStringLiteral("BILLING..spPre_SavePackage(%1, LB, LB001, CBC, 250.00, 1, PKG1, C1472AR, , "
                                  "08/01/2026 09:00:00)")
                       .arg(a)
                << QStringLiteral("BILLING..spPre_SavePackage(%1, PH, PH-9, CO-AMOXICLAV, 120.00, 1, PKG1, C1474AR, , "
                                  "08/03/2026 09:00:00)")
                       .arg(a)
                << QStringLiteral("BILLING..spPre_SavePackage(%1, , , MATERNITY PACKAGE, 370.00, , PKG1, , , )").arg(a)
                << QStringLiteral("BILLING..spPre_SavePackage(%1, , , MATERNITY PACKAGE, 630.00, , PKG1, , , )").arg(a);
            // As a lump, the same 350.00 is one PK line without an item code, and it comes after
            // the package rows instead of before them.
            if (!itemByItem)
                list << line.arg(t, a, "PK", "", "1", "350.00");
            // The EP line is 280.00 in both ways, since both put 350.00 on the bill: 370 + 350 +
            // 280 gives the price of 1000.
            list << line.arg(t, a, "EP", "", "1", "280.00")
                 << QStringLiteral("BILLING..sp_Bill_SavePackage(PKG1, %1)").arg(a);
            return list;
        };
        QTest::newRow("lump line") << "100037" << false << calls("I", "100037", "spPre_SavePDeal_Reverse", false);
        QTest::newRow("unused items charged one by one")
            << "100037" << true << calls("I", "100037", "spPre_SavePDeal_Reverse", true);
        QTest::newRow("out-patient visit")
            << "100037B" << false << calls("O", "100037B", "spPre_SavePDealOut_Reverse", false);
    }
    void callSequence()
    {
        // The whole list is compared, so an extra, missing or reordered procedure call fails the
        // test as much as a wrong argument.
        QFETCH(QString, idNum);
        QFETCH(bool, chargeUnused);
        QFETCH(QStringList, expected);
        PackageSave save = package(idNum);
        save.chargeUnusedItems = chargeUnused;
        const billsplit::PackageSaveResult result = billsplit::SavePackage(m_login, save);
        QVERIFY(!result.chargeSlip.isEmpty());
        expected.replaceInStrings(QStringLiteral("{slip}"), result.chargeSlip);
        QCOMPARE(packageCalls(), expected);
        // With no transaction open on the connection, the save begins and commits its own, and
        // nothing is written outside it.
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().last(), QStringLiteral("COMMIT"));
    }

    void failureLeavesTheEarlierPackage_data()
    {
        QTest::addColumn<QString>("failing");
        // The steps run from the drawing of the slip number to the last procedure call, so the
        // rollback is tried with almost nothing written and with nearly everything written.
        for (const char* step : {"tbBillChargeSlip", "spPre_SavePDeal_Reverse", "spPre_ClearPackageUnused",
                                 "spPre_SavePackageUnused", "sp_ORVA_SaveCharges", "sp_Bill_SavePackage"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void failureLeavesTheEarlierPackage()
    {
        QFETCH(QString, failing);
        // This save has to succeed first: its rows and slip number are what the failed one must
        // leave standing.
        billsplit::SavePackage(m_login, package());
        const QString before = state();
        m_session->recorder().failOn(failing);
        PackageSave again = package();
        // Charging item by item makes the second save differ from the first, and
        // sp_ORVA_SaveCharges then fails before the old package rows are cleared.
        again.chargeUnusedItems = true;
        QVERIFY_THROWS_EXCEPTION(db::Error, billsplit::SavePackage(m_login, again));
        // The slip number is part of the state, so a number drawn by the failed save must be given
        // back too.
        QCOMPARE(state(), before);
        QVERIFY(!m_login.InTransaction());
    }

    // The slip number is drawn on the connection the save was given, inside its transaction: a
    // save on another connection than the login one waits for no other lock, and rolled back it
    // gives its number back.
    void theSlipNumberIsDrawnOnTheSavesOwnConnection()
    {
        db::Connection own = m_session->connection();
        const auto counter = [&] {
            return m_session->value(QStringLiteral("SELECT LastChargeSlipNumber FROM Billing.tbBillChargeSlip"))
                .toLongLong();
        };
        const qint64 before = counter();
        // The caller's transaction is already open here, and rolling it back has to undo the save
        // inside it, the counter included.
        own.BeginTrans();
        billsplit::SavePackage(own, package());
        own.RollbackTrans();
        QCOMPARE(counter(), before);
        const billsplit::PackageSaveResult result = billsplit::SavePackage(own, package());
        // One more and not two: the number drawn in the rolled back save is used again.
        QCOMPARE(counter(), before + 1);
        // The slip is the counter after the draw between C and AR, so a counter at 41 gives C42AR.
        QCOMPARE(result.chargeSlip, QStringLiteral("C%1AR").arg(before + 1));
        // The two rows are the line for the unused items and the EP adjustment, both under the new
        // slip number.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = ? AND "
                                            "PackageMark = 'PK'"),
                             {result.chargeSlip})
                     .toInt(),
                 2);
        // Nothing was recorded for the login connection, so the save sent all its writes through
        // the one it was given.
        QCOMPARE(m_session->writes(), QStringList());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no package") << "code"
                                    << "Please select a package first.";
        QTest::newRow("no items") << "items"
                                  << "The package has no items; nothing was saved.";
        QTest::newRow("letters in an amount") << "letters"
                                              << "The amount or quantity of CBC is not a number.";
        QTest::newRow("negative quantity") << "negative"
                                           << "Negative Amount is not allowed.";
    }
    // Each case spoils one thing in a good document: a code of blanks counts as no code, a single
    // blank row as no items, and the letter O in 25O.00 as no number.
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        PackageSave save = package();
        if (what == QLatin1String("code"))
            save.packageCode = QStringLiteral("  ");
        else if (what == QLatin1String("items"))
            save.items = {packageItem("", "", "", "", "", "", "")};
        else if (what == QLatin1String("letters"))
            save.actual[0][billsplit::kChargeAmount] = QStringLiteral("25O.00");
        else
            save.actual[1][billsplit::kChargeQty] = QStringLiteral("-1");
        // The check on its own gives the message. The save refuses the same document before its
        // first write, so not even a BEGIN is recorded.
        QCOMPARE(billsplit::packageRefusal(save), message);
        QVERIFY_THROWS_EXCEPTION(db::Error, billsplit::SavePackage(m_login, save));
        QCOMPARE(m_session->writes(), QStringList());
    }
};

ORVA_TEST_CLASS(TstPackageSave)
#include "tst_packagesave.moc"
