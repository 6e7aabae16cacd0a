/*
 * Follows the interest charge from the typed rate to the hospital's books. The first tests call
 * the steps directly: reading the rate, choosing the rows and their values, building the list of
 * unpaid bills and writing the charges. The later ones drive the windows, where OK on the first
 * checks the rate and account, then opens the list modally, and the charge is made from there.
 * Results are read from the charge table, the ledger view and the book totals, so a figure has to
 * be right in the database and not only on the screen.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "books.h"
#include "collection/frmUnpaidBill.h"
#include "collection/modinterest.h"
#include "collection/windows.h"
#include "collectionfixture.h"
#include "common/ctlGrid.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using collection::UnpaidBill;
using collectiontest::box;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmUnpaidBill");

}  // namespace

// The interest charging: the rate, the rows charged, the charge in one unit, and the two windows
// driven on the demo hospital.
class tst_interest : public CollectionTest {
    Q_OBJECT

    int charges()
    {
        // Counts the whole table without a filter, so the totals expected below rely on it being
        // empty when a test starts.
        return m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaInterestCharge")).toInt();
    }

private slots:
    void rate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("rate");  // 0: refused
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // There is no number at the start of this text, so no rate results.
        QTest::newRow("letters") << "abc" << 0.0;
        // Only zero is refused, so a negative rate comes through unchanged.
        QTest::newRow("below zero, passed on") << "-1" << -1.0;
        QTest::newRow("2.50") << "2.50" << 2.5;
        // The number at the start is read and the rest ignored, so "3%" gives 3.
        QTest::newRow("with a sign after") << "3%" << 3.0;
    }
    void rate()
    {
        QFETCH(QString, typed);
        QFETCH(double, rate);
        // value_or(0) turns a missing rate into 0, so the refused rows can share one column with
        // the accepted ones.
        QCOMPARE(collection::readRate(typed).value_or(0), rate);
    }

    // Which rows are charged and with what: "Y" trimmed, interest not 0, an admission.
    void chargedRows_data()
    {
        // The inputs are texts because UnpaidBill carries its amounts and its mark as text, and
        // the conversion is part of what is tested.
        QTest::addColumn<QString>("include");
        QTest::addColumn<QString>("interest");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("charged");
        QTest::newRow("Y") << "Y"
                           << "12.50"
                           << "100002" << true;
        QTest::newRow("Y with blanks") << " Y "
                                       << "12.50"
                                       << "100002" << true;
        // The whole trimmed text has to be "Y", so a word that merely begins with it does not
        // count.
        QTest::newRow("YES") << "YES"
                             << "12.50"
                             << "100002" << false;
        QTest::newRow("N") << "N"
                           << "12.50"
                           << "100002" << false;
        QTest::newRow("interest 0.00") << "Y"
                                       << "0.00"
                                       << "100002" << false;
        QTest::newRow("no admission") << "Y"
                                      << "12.50"
                                      << "" << false;
        // The interest is compared with zero for inequality, not for being above it, so -3.00 is
        // charged as well.
        QTest::newRow("a negative interest") << "Y"
                                             << "-3.00"
                                             << "100002" << true;
    }
    void chargedRows()
    {
        QFETCH(QString, include);
        QFETCH(QString, interest);
        QFETCH(QString, admission);
        QFETCH(bool, charged);
        // Returns one list of values for each row to be charged and nothing for the others,
        // without needing a connection.
        const QList<QVariantList> calls = collection::chargeValues(
            {UnpaidBill{QStringLiteral("00008008"), admission, QStringLiteral("X"), QStringLiteral("1,234.50"),
                        interest, include}},
            QStringLiteral("1001"), QStringLiteral("03/01/2024"), 2.5);
        QCOMPARE(calls.size(), charged ? 1 : 0);
        // The list is read only when a charge is expected, as indexing an empty one is not
        // allowed. Texts have become numbers here: "12.50" is 12.5, and the balance "1,234.50" is
        // 1234.5 with its comma gone.
        if (charged)
            QCOMPARE(calls[0], (QVariantList{QStringLiteral("00008008"), admission, db::leadingNumber(interest),
                                             QStringLiteral("1001"), QStringLiteral("03/01/2024"), 2.5, 1234.5}));
    }

    // The list of a discharge period takes the whole of its last day: a bill discharged that
    // evening is in it, one discharged at the next midnight is not.
    void unpaidBillsOfThePeriodsLastDay_data()
    {
        QTest::addColumn<QString>("discharged");
        QTest::addColumn<bool>("listed");
        // Taken as a moment, 03/31/2024 is the midnight that begins the day. Comparing with that
        // alone would lose this bill, which was discharged 18 and a half hours later.
        QTest::newRow("the last evening") << "2024-03-31 18:30:00" << true;
        QTest::newRow("the first morning") << "2024-03-01 00:00:00" << true;
        // This is the first moment outside the period, so the upper end has to be exclusive.
        QTest::newRow("the next midnight") << "2024-04-01 00:00:00" << false;
    }
    void unpaidBillsOfThePeriodsLastDay()
    {
        QFETCH(QString, discharged);
        QFETCH(bool, listed);
        db::Connection& c = m_session->connection();
        // Looks for an admission that has an account and still owes money, so that the discharge
        // date set below is what decides whether it is listed. The order makes the choice the same
        // on each run.
        db::Recordset owing = c.Execute(QStringLiteral(
            "SELECT R.IDNum, ltrim(rtrim(R.AccountNum)) AS AccountNum FROM Billing..tbOrvaMaster R "
            "WHERE ltrim(rtrim(IsNull(R.AccountNum, ''))) <> '' AND (SELECT sum(L.Signed) FROM "
            "Billing..vwBillLedgerLines L WHERE L.IDNum = R.IDNum) > 0 ORDER BY R.IDNum"));
        QVERIFY(!owing.Eof());
        const QString admission = owing.Fields(QStringLiteral("IDNum")).toString();
        const QString account = owing.Fields(QStringLiteral("AccountNum")).toString();
        // Only this bill's date is moved. Other bills of the account may fall in the period too,
        // which is why the count below asks for this admission.
        m_session->exec(QStringLiteral("UPDATE Billing.tbOrvaMaster SET DischargeDate = ? WHERE IDNum = ?"),
                        {discharged, admission});
        // The list goes into a work table under a user ID, and the test's own ID keeps its rows
        // apart from those of other users.
        collection::BuildUnpaidBills(c, account, QStringLiteral("T-END"), QStringLiteral("03/01/2024"),
                                     QStringLiteral("03/31/2024"));
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaUnpaidBillsWork WHERE UserID = "
                                            "'T-END' AND IDNum = ?"),
                             {admission})
                     .toInt(),
                 listed ? 1 : 0);
    }

    // Every charge of a run or none: a refused second charge leaves no first one.
    void chargeIsOneUnit()
    {
        db::Connection& c = m_session->connection();
        // Both rows are marked and carry interest, so both get charged. Their order matters, as
        // the refusal below has to strike the second after the first was written.
        const QList<UnpaidBill> rows{{QStringLiteral("H1"),
                                      QStringLiteral("100002"),
                                      {},
                                      QStringLiteral("1,000.00"),
                                      QStringLiteral("25.00"),
                                      QStringLiteral("Y")},
                                     {QStringLiteral("H2"),
                                      QStringLiteral("100003"),
                                      {},
                                      QStringLiteral("2,000.00"),
                                      QStringLiteral("50.00"),
                                      QStringLiteral("Y")}};
        // The result is the number of charges made.
        QCOMPARE(collection::ChargeInterest(c, rows, QStringLiteral("1001"), QStringLiteral("03/01/2024"), 2.5), 2);
        QCOMPARE(charges(), 2);
        // The trigger lets 100002 through and refuses 100003. In SQLite, ABORT undoes just the
        // failing statement and keeps the transaction open, so the first charge vanishes only if
        // ChargeInterest rolls back itself.
        m_session->exec(QStringLiteral("CREATE TRIGGER Billing.tr_test_second BEFORE INSERT ON tbOrvaInterestCharge "
                                       "WHEN NEW.IDNum = '100003' BEGIN SELECT RAISE(ABORT, 'Charge refused.'); END"));
        QVERIFY_THROWS_EXCEPTION(
            db::Error, collection::ChargeInterest(c, rows, QStringLiteral("1001"), QStringLiteral("03/01/2024"), 2.5));
        // A transaction left open after the error would hold up or swallow later work on the same
        // connection.
        QVERIFY(!c.backend().inTransaction());
        // The two charges are those of the successful run. A count of 3 would mean that the first
        // row of the refused run had stayed.
        QCOMPARE(charges(), 2);
    }

    // The interest charged is a charge of the bill: with the site's interest revenue code the
    // card, the statement and the receivable each owe exactly the interest charged, run after
    // run; a site that sets no code records the charge and posts no line.
    void chargedInterestReachesTheBooks_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("revenue");
        QTest::newRow("confinement") << "100002" << "IC";
        QTest::newRow("consultation") << "P008382" << "IC";
        // Same admission as the first row, so the missing revenue code is the only difference.
        QTest::newRow("no code set") << "100002" << "";
    }
    void chargedInterestReachesTheBooks()
    {
        QFETCH(QString, admission);
        QFETCH(QString, revenue);
        // Set before any charge is made, since this code decides whether a ledger line is posted
        // at all.
        m_session->exec(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET InterestRevenueID = ?"), {revenue});
        db::Connection c = ModORVA::LoginConnection();
        QCOMPARE(collection::InterestRevenueCode(c), revenue);
        // The interest is above a thousand on purpose: "1,025.50" must reach the books as 1025.5,
        // comma and all.
        const QList<UnpaidBill> rows{{QStringLiteral("00008008"), admission, {}, QStringLiteral("1,000.00"),
                                      QStringLiteral("1,025.50"), QStringLiteral("Y")}};
        // The second run shows that a repeated charge adds to the books again. The books are read
        // anew before each run, so each difference covers one run only.
        for (int run = 1; run <= 2; ++run) {
            const bookstest::Books before = bookstest::booksOf(c, admission);
            QCOMPARE(collection::ChargeInterest(c, rows, QStringLiteral("1001"), QStringLiteral("03/01/2024"), 2.5), 1);
            const bookstest::Books after = bookstest::booksOf(c, admission);
            // Without a revenue code the books must not move, so the expected difference is zero.
            const db::Currency owed = revenue.isEmpty() ? db::Currency() : db::Currency::fromDouble(1025.5);
            QCOMPARE(after.card - before.card, owed);
            QCOMPARE(after.statement - before.statement, owed);
            QCOMPARE(after.receivable - before.receivable, owed);
            // Interest is not a fee, so this total must stay as it was even when the other three
            // grow.
            QCOMPARE(after.fees, before.fees);
            // Lines add up over the runs: one after the first, two after the second, and none at
            // all without a code.
            QCOMPARE(m_session
                         ->value(QStringLiteral("SELECT count(*) FROM Billing.vwBillLedgerLines WHERE IDNum = ? AND "
                                                "RevenueID = 'IC' AND DrCr = 'D'"),
                                 {admission})
                         .toInt(),
                     revenue.isEmpty() ? 0 : run);
            // The charge itself is recorded in either case, with or without a ledger line.
            QCOMPARE(charges(), run);
        }
    }

    // The rate and the account are checked before anything is built.
    void okRefuses_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        // Each row leaves just one of the two entries wrong, so the message shows which check
        // stopped the run.
        QTest::newRow("no rate") << "0"
                                 << "PERSONAL"
                                 << "Please enter the Interest Rate.";
        QTest::newRow("no account") << "2"
                                    << ""
                                    << "Please enter the Company Account";
    }
    void okRefuses()
    {
        QFETCH(QString, rate);
        QFETCH(QString, account);
        QFETCH(QString, message);
        auto* w = dynamic_cast<frmUnpaidBill*>(m_session->open(kWindow));
        QVERIFY(w);
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRate"))->setText(rate);
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"))->setText(account);
        // Called after the boxes are filled, so the empty list of writes below covers the click
        // alone.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("IMPORTANT"));
        w->optOptions_Click(0);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList());
        // A refusal keeps the window open, so that the clerk can correct the entry and try again.
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // A numeric account code is looked up like any other: the company's name comes with it.
    void numericAccountIsLookedUp()
    {
        QWidget* w = m_session->open(kWindow);
        QVERIFY(w);
        auto* code = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"));
        code->clear();
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("1002")));
        // The first box takes the code and the second shows the name found for it.
        QCOMPARE(box(w, "txtAccount(1)"), QStringLiteral("KALINGA MEDIPLAN CORPORATION"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK);
        code->clear();
        patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("9999"));
        QVERIFY(dialogs.verifyDone());
        // An unknown code must also empty the name, or the company of the code before it, 1002,
        // would still stand beside 9999.
        QCOMPARE(box(w, "txtAccount(1)"), QString());
    }

    // The road: PERSONAL over the demo's discharges, the list with each bill's interest, the
    // charge of the marked rows and both windows closed.
    void chargeTheList()
    {
        auto* w = dynamic_cast<frmUnpaidBill*>(m_session->open(kWindow));
        QVERIFY(w);
        // Only the rate and the start date are set. The account stays as the window offers it, and
        // it cannot be empty, or the click would end in the refusal tested in okRefuses.
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRate"))->setText(QStringLiteral("2.50"));
        testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpStartDate"))->setDate(QDate(2020, 1, 1));
        int listed = 0;
        ScriptedDialogs dialogs;
        // Registered before the click, because the list opens modally and this handler runs while
        // optOptions_Click is still waiting for it. The count goes out through the captured
        // reference.
        dialogs.onModal<frmInterest>([&listed](frmInterest* interest) {
            auto* grid = testsupport::findControl<ctlGrid>(interest, QStringLiteral("grdCharges"));
            // Row 0 of the grid is the heading, so the bills start at row 1 and number one less
            // than Rows(). Column 6 holds the mark that decides whether a row is charged.
            listed = grid->Rows() - 1;
            // The first row is left out.
            grid->SetText(1, 6, QStringLiteral("N"));
            // The message appears while the outer script is still busy with the modal window, so
            // it gets a script of its own, checked before the handler returns.
            ScriptedDialogs inner;
            inner.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK)
                .title(QStringLiteral("Information"));
            interest->fltAssess_Click();
            QVERIFY(inner.verifyDone());
        });
        w->optOptions_Click(0);
        QVERIFY(dialogs.verifyDone());
        // At least two bills are needed, so that one is still charged after the first is left out.
        // If the handler had not run, listed would be 0 and fail here.
        QVERIFY(listed > 1);
        QCOMPARE(charges(), listed - 1);
        // Counts the charges that break the rule, so the answer must be 0. At 2.5 percent a
        // balance of 1,000.00 gives 25.00. An empty table would pass as well, which is why the
        // number of charges is checked first.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaInterestCharge WHERE Rate <> 2.5 "
                                            "OR Interest <> round(Balance * 0.025, 2)"))
                     .toInt(),
                 0);
        // A completed charge closes this window too, unlike a refused entry.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }
};

ORVA_TEST_CLASS(tst_interest)
#include "tst_interest.moc"
