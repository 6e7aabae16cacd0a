/*
 * Tests how a patient's deposit is spent on doctors' fees, at two levels. A data table first feeds
 * applications straight to checkDepositApplication and depositLines, with no database. The other
 * tests open the list and the application window in a fresh session, type amounts, press the
 * buttons through their handlers and then read the billing table back. Expected dialogs are
 * scripted before the click that raises them. Admission 100008 runs through the window tests:
 * 8,000.00 of deposit against 11,500.00 of fees, so both doctors can't be paid in full.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "common/ctlGrid.h"
#include "companybilling/frmApplyPF.h"
#include "companybilling/frmShowAllocationPF.h"
#include "companybilling/moddeposit.h"
#include "companybilling/windows.h"
#include "gridentry.h"
#include "patientsfixture.h"
#include "platform/components/admission.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using companybilling::DepositApplication;
using companybilling::DoctorPayment;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// Lets a whole DepositApplication travel as one column of the test table. The macro has to stand
// at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(DepositApplication)

namespace {

db::Currency money(const char* amount)
{
    // The parse result is dereferenced unchecked, so pass only literals that parse as an amount.
    return *db::Currency::parse(QString::fromLatin1(amount));
}

DoctorPayment doctor(const char* code, const char* balance, const char* payment)
{
    // The name is the same for every doctor because no expectation in the table looks at it.
    return {QString::fromLatin1(code), QStringLiteral("DR. X"), money(balance), money(payment)};
}

// Admission 100008 (deposits 8,000.00; doctors 108 for 8,500.00 and 105 for 3,000.00) as the
// list of deposits hands it on.
QList<std::pair<QString, QVariant>> applicationOf100008()
{
    // Amounts go in as plain text without grouping. The fee is the sum of both doctors, 8500 +
    // 3000 = 11500.
    return {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100008"), QStringLiteral("00008010"),
                                                              QStringLiteral("00008010"))),
            {QStringLiteral("HospitalBill"), QStringLiteral("4600.00")},
            {QStringLiteral("Deposit"), QStringLiteral("8000.00")},
            {QStringLiteral("ProfFee"), QStringLiteral("11500.00")},
            {QStringLiteral("PxName"), QStringLiteral("DEMO, PATIENT")}};
}

ctlGrid* doctorGrid(QWidget* window)
{
    return testsupport::findControl<ctlGrid>(window, QStringLiteral("grdDoctor"));
}

// Types a payment into the doctor's row as the clerk does; false when the grid refused it.
bool typePayment(ctlGrid* grid, int row, const QString& amount)
{
    // Column 4 holds the payment, column 3 the open fee and column 1 the doctor's code. Doctors'
    // rows count from 1.
    return companybillingtest::typeIntoCell(grid, row, 4, amount);
}

}  // namespace

// The deposit applied to doctors' fees: the rules of the posting as a table, then the list of
// deposits and the application window driven as the clerk does.
class tst_depositapply : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Needs the session from init(), so linesAndChecks can't use it. Counts come back as double
    // too, hence expected values such as 4.0; a sum over no rows is NULL and reads as 0.
    double scalar(const QString& sql) { return m_session->value(sql).toDouble(); }

private slots:
    // Runs before every test function and again for each row of the table. For the table it leaves
    // m_session null.
    void init()
    {
        // The rules' table needs no database.
        if (qstrcmp(QTest::currentTestFunction(), "linesAndChecks") == 0)
            return;
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        companybilling::registerWindows();
    }
    void cleanup()
    {
        // Windows are unloaded while the session they were opened in still exists; only then are
        // their names unregistered, ready for the next init() to register again. After a table row
        // there is no session and the reset does nothing.
        testsupport::unloadAll();
        for (const char* w : {"frmShowAllocation", "frmAllocationPayment", "frmShowAllocationPF", "frmApplyPF"})
            orva::unregisterWindow(QString::fromLatin1(w));
        m_session.reset();
    }

    void linesAndChecks_data()
    {
        QTest::addColumn<DepositApplication>("application");
        QTest::addColumn<QString>("refusal");    // a part of the refusal's text, "" for none
        QTest::addColumn<QStringList>("lines");  // type/code/item/amount/flag/hosp/account per line
        // Builds an application whose hospital number, account and user never change, so a row
        // states only what matters to it. A row that doesn't test the document number gets RV-1.
        auto make = [](const char* admission, const char* deposit, QList<DoctorPayment> doctors,
                       const char* docNum = "RV-1") {
            DepositApplication a;
            a.admission = QString::fromLatin1(admission);
            a.hospNum = QStringLiteral("H1");
            a.account = QStringLiteral("A1");
            a.docNum = QString::fromLatin1(docNum);
            a.user = QStringLiteral("1001");
            a.deposit = money(deposit);
            a.doctors = std::move(doctors);
            return a;
        };
        // Each paid doctor yields two lines for the same amount: AF with flag D and no item, then
        // FP with flag P and the doctor's code as item. Pairs follow the order of the doctors.
        QTest::newRow("whole fees") << make("100008", "20000",
                                            {doctor("108", "8500", "8500"), doctor("105", "3000", "3000")})
                                    << ""
                                    << QStringList{"I/AF//8500.00/D/H1/A1", "I/FP/108/8500.00/P/H1/A1",
                                                   "I/AF//3000.00/D/H1/A1", "I/FP/105/3000.00/P/H1/A1"};
        // The row without a code asks for 10 against a balance of 0 and still causes no refusal,
        // so skipped rows must be left out of the balance check as well as the posting. Only the
        // 0.50 makes lines.
        QTest::newRow("zero and blank rows skipped")
            << make("100008", "20000",
                    {doctor("108", "8500", "0"), doctor("", "0", "10"), doctor("105", "3000", "0.50")})
            << "" << QStringList{"I/AF//0.50/D/H1/A1", "I/FP/105/0.50/P/H1/A1"};
        // The application made here has no field for the type, so the O can only follow from the
        // admission number, P004002 against the all-digit numbers that give I.
        QTest::newRow("consultation posts as O") << make("P004002", "500", {doctor("105", "500", "500")}) << ""
                                                 << QStringList{"O/AF//500.00/D/H1/A1", "O/FP/105/500.00/P/H1/A1"};
        // The limit is inclusive: 3000 paid from a deposit of 3000 passes, though 2000 of the
        // doctor's balance stays open.
        QTest::newRow("exactly the deposit") << make("100001", "3000", {doctor("101", "5000", "3000")}) << ""
                                             << QStringList{"I/AF//3000.00/D/H1/A1", "I/FP/101/3000.00/P/H1/A1"};
        QTest::newRow("nothing to pay") << make("100001", "3000", {doctor("101", "5000", "0")})
                                        << "There is nothing to post." << QStringList{};
        // 5000 + 3000.01 = 8000.01 against 8000. Each payment is within its own doctor's balance,
        // so only the check on the total can refuse this row.
        QTest::newRow("a cent over the deposit")
            << make("100008", "8000", {doctor("108", "8500", "5000"), doctor("105", "3500", "3000.01")})
            << "greater than the deposit" << QStringList{};
        // The deposit of 9000 is ample, which leaves the doctor's balance, exceeded by 0.01, as
        // the only ground for refusal.
        QTest::newRow("over the balance") << make("100001", "9000", {doctor("101", "5000", "5000.01")})
                                          << "greater than the doctor's balance" << QStringList{};
        QTest::newRow("negative") << make("100001", "3000", {doctor("101", "5000", "-1")}) << "negative"
                                  << QStringList{};
        // A number made only of spaces counts as missing.
        QTest::newRow("no document number")
            << make("100001", "3000", {doctor("101", "5000", "100")}, "  ") << "document number" << QStringList{};
    }
    void linesAndChecks()
    {
        QFETCH(DepositApplication, application);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lines);
        const auto refused = companybilling::checkDepositApplication(application);
        // An unexpected refusal must fail even though contains("") is true for any text, hence the
        // extra test for an empty refusal. With no refusal returned, the row must expect none.
        QCOMPARE(refused ? refused->text.contains(refusal) && !refusal.isEmpty() : refusal.isEmpty(), true);
        if (refused)
            return;
        QStringList made;
        for (const QVariantList& v : companybilling::depositLines(application)) {
            // The size is checked first because the values are then read by fixed position, up to
            // index 13.
            QCOMPARE(v.size(), 14);
            QCOMPARE(v[3].toString(), application.docNum);
            QCOMPARE(v[6].toString(), QStringLiteral("1"));
            // Picks the values in the order the table's lines column spells out, which isn't their
            // order in the list.
            made << QStringList{v[0].toString(),  v[4].toString(), v[5].toString(), v[7].toString(),
                                v[10].toString(), v[2].toString(), v[13].toString()}
                        .join(QLatin1Char('/'));
        }
        QCOMPARE(made, lines);
    }

    // The list of every deposit, its columns, the header's sort flip, and an empty search.
    void listSortsAndRefusesEmptyPick()
    {
        auto* b = dynamic_cast<frmShowAllocationPF*>(m_session->open(
            QStringLiteral("frmShowAllocationPF"), {{QStringLiteral("FormType"), QStringLiteral("P")}}));
        QVERIFY(b);
        QTreeView* list = b->depositList();
        QVERIFY(list->isEnabled());
        QAbstractItemModel* model = list->model();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Deposit"));
        QStringList ids;
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->index(r, 0).data().toString();
        // Sorted here so that the check covers which deposits are listed, whatever order the list
        // starts in.
        ids.sort();
        QCOMPARE(ids, (QStringList{"100001", "100003", "100008", "P004002"}));
        auto rowOf = [&](const QString& id) {
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->index(r, 0).data().toString() == id)
                    return r;
            return -1;
        };
        const int r8 = rowOf(QStringLiteral("100008"));
        QCOMPARE(model->index(r8, 4).data().toString(), QStringLiteral("11,500.00"));
        QCOMPARE(model->index(r8, 5).data().toString(), QStringLiteral("8,000.00"));
        QCOMPARE(model->index(r8, 1).data().toString(), QStringLiteral("00008010"));
        QHeaderView* header = list->header();
        // Emitting the header's signal stands in for a mouse click. The first click puts the
        // highest number on top, and P sorts above the digits; the second click turns the order
        // round.
        emit header->sectionClicked(0);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("P004002"));
        emit header->sectionClicked(0);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("100001"));
        emit header->sectionClicked(5);
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("8,000.00"));

        // A key in the list puts the row's admission number in the search box.
        auto* search = testsupport::findControl<QLineEdit>(b, QStringLiteral("txtORNum"));
        // The current row is set to 0 first so that Down has a known start and lands on row 1,
        // whose number must then show in the search box.
        list->setCurrentIndex(model->index(0, 0));
        QVERIFY(testsupport::press(list, Qt::Key_Down));
        QCOMPARE(search->text(), model->index(1, 0).data().toString());
        search->setText(QStringLiteral("NOSUCHNAME"));
        b->cmdFind_Click();
        // A search without a match both empties the list and disables it, and Select must then
        // answer with a message instead of opening the application.
        QVERIFY(!list->isEnabled());
        QCOMPARE(model->rowCount(), 0);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please select Allocated Payment above!"), ui::OK);
        b->cmdSelect_Click();
        QVERIFY(dialogs.verifyDone());
    }

    // A search that finds the patient opens the application at once with the row's values,
    // the hospital number and the account included; a save there reloads the list's balance.
    void searchOpensApplicationAndReloads()
    {
        // The name is read from the database, so the test doesn't depend on how the fixture spells
        // it.
        const QString lastName =
            m_session
                ->value(QStringLiteral("SELECT LastName FROM Patient_Data.tbPatientNameSearch WHERE IDNum = '100008'"))
                .toString();
        auto* b = dynamic_cast<frmShowAllocationPF*>(m_session->open(
            QStringLiteral("frmShowAllocationPF"), {{QStringLiteral("FormType"), QStringLiteral("P")}}));
        QVERIFY(b);
        testsupport::findControl<QLineEdit>(b, QStringLiteral("txtORNum"))->setText(lastName);
        QString handed;
        ScriptedDialogs dialogs;
        // Registered before the search because cmdFind_Click opens the window itself, and this
        // callback plays the clerk inside it. What the window received is copied to handed and
        // compared once the click has returned, since a failed QVERIFY in here leaves only the
        // lambda.
        dialogs.onModal<frmApplyPF>([&](frmApplyPF* w) {
            const DepositApplication a = w->application();
            handed = a.admission + QLatin1Char('/') + a.hospNum + QLatin1Char('/') + a.account + QLatin1Char('/')
                     + a.deposit.toPlain(2) + QLatin1Char('/')
                     + testsupport::findControl<QLabel>(w, QStringLiteral("lblProfFee"))->text();
            testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRvNum"))->setText(QStringLiteral("RV-9"));
            // Only the first doctor is typed; the second keeps the 3,000.00 already in the grid.
            // Together they use up the deposit: 5000 + 3000 = 8000.
            QVERIFY(typePayment(doctorGrid(w), 1, QStringLiteral("5000")));
            w->cmdIssue_Click();
        });
        dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK)
            .title(QStringLiteral("Information"));
        b->cmdFind_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(handed.startsWith(QStringLiteral("100008/00008010/")));
        QVERIFY(handed.endsWith(QStringLiteral("/8000.00/11,500.00")));
        // Two doctors with two lines each.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-9'")), 4.0);
        // The reloaded row shows what is left.
        QAbstractItemModel* model = b->depositList()->model();
        QCOMPARE(model->rowCount(), 1);
        // 8000 - 8000 leaves no deposit, and the fees fall from 11,500.00 to 3,500.00. The list
        // still holds only the patient searched for.
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("0.00"));
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("3,500.00"));
    }

    // The grid: each doctor's open fee, a payment above it or negative refused at entry, equal
    // accepted; Save refused over the deposit, then posted with its AF and FP lines.
    void applicationChecksAndPosts()
    {
        auto* w = dynamic_cast<frmApplyPF*>(m_session->open(QStringLiteral("frmApplyPF"), applicationOf100008()));
        QVERIFY(w);
        ctlGrid* grid = doctorGrid(w);
        QCOMPARE(grid->GetText(1, 1), QStringLiteral("108"));
        QCOMPARE(grid->GetText(1, 3), QStringLiteral("8,500.00"));
        QCOMPARE(grid->GetText(2, 1), QStringLiteral("105"));
        // The payment is already filled in before anything is typed, so the second doctor counts
        // towards the total in the saves below.
        QCOMPARE(grid->GetText(2, 4), QStringLiteral("3,000.00"));
        QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblDeposit"))->text(), QStringLiteral("8,000.00"));
        // 8500.01 is one cent over the first doctor's open fee. The leading minus sign decides
        // which message is expected.
        for (const char* refused : {"8500.01", "-5"}) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QString::fromLatin1(refused[0] == '-' ? "negative" : "greater than"), ui::OK);
            typePayment(grid, 1, QString::fromLatin1(refused));
            QVERIFY(dialogs.verifyDone());
            // Empties the entry box so that the next amount isn't typed after the refused one.
            grid->txtEntry()->clear();
        }
        // Equal to the open fee, so the grid takes it. With the second doctor's 3000 the total is
        // 11500, which the save must refuse against the deposit of 8000.
        QVERIFY(typePayment(grid, 1, QStringLiteral("8500")));
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRvNum"))->setText(QStringLiteral("RV-1"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("greater than the deposit"), ui::OK);
            w->cmdIssue_Click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-1'")), 0.0);
        // Brings the total to 5000 + 3000 = 8000, exactly the deposit, and the same window can now
        // save.
        QVERIFY(typePayment(grid, 1, QStringLiteral("5000")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK);
        w->cmdIssue_Click();
        QVERIFY(dialogs.verifyDone());
        // A successful save closes the window, so w and grid aren't used from here on.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmApplyPF")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-1' AND "
                                       "IDNum = '100008' AND HospNum = '00008010' AND AccountNum = '00008010'")),
                 4.0);
        // The AF lines of both doctors add up to the whole deposit. ifnull accepts an item stored
        // either as NULL or as empty text.
        QCOMPARE(scalar(QStringLiteral("SELECT sum(Amount) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-1' AND "
                                       "RevenueID = 'AF' AND DrCr = 'D' AND ifnull(ItemID, '') = ''")),
                 8000.0);
        QCOMPARE(scalar(QStringLiteral("SELECT sum(Amount) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-1' AND "
                                       "RevenueID = 'FP' AND DrCr = 'P' AND ItemID = '105'")),
                 3000.0);
    }

    // A line the database refuses (the second doctor's) undoes the first doctor's lines, and no
    // success is shown.
    void refusedLineLeavesNothing()
    {
        // In SQLite, RAISE(ABORT) undoes only the failing statement and keeps earlier inserts of
        // an open transaction. The first doctor's lines therefore vanish only if the posting
        // itself rolls back.
        m_session->exec(QStringLiteral("CREATE TRIGGER Billing.tr_test_fp BEFORE INSERT ON tbBillDailyBill "
                                       "WHEN new.RevenueID = 'FP' AND new.ItemID = '105' "
                                       "BEGIN SELECT RAISE(ABORT, 'Line refused.'); END"));
        auto* w = dynamic_cast<frmApplyPF*>(m_session->open(QStringLiteral("frmApplyPF"), applicationOf100008()));
        QVERIFY(w);
        // 1000 + 3000 = 4000 stays under the deposit, so the window's own checks pass and the
        // refusal comes from the trigger.
        QVERIFY(typePayment(doctorGrid(w), 1, QStringLiteral("1000")));
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRvNum"))->setText(QStringLiteral("RV-2"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Line refused."), ui::OK);
        w->cmdIssue_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(QStringLiteral("successfully")));
        // After a failed save the window stays open, unlike after a successful one.
        QVERIFY(PatientSession::isLoaded(QStringLiteral("frmApplyPF")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'RV-2'")), 0.0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp and not
// in a header.
ORVA_TEST_CLASS(tst_depositapply)
#include "tst_depositapply.moc"
