/*
 * Drives the allocation windows through their controls against a test session, with the expected
 * message boxes scripted in advance. A test opens a window with the inputs the browser would hand
 * over, types or clicks, and then reads back boxes, grid cells or the booked rows. A script has to
 * be set up before the action that raises its messages, and verifyDone() is asked afterwards. The
 * loaded fees of 8500 and 3000 and the receipt number OR700101 run through the expected sums, so
 * they depend on the session's data.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "common/ctlGrid.h"
#include "companybilling/frmAllocationPayment.h"
#include "companybilling/frmShowAllocation.h"
#include "companybilling/windows.h"
#include "layoutcheck.h"
#include "patientsfixture.h"
#include "platform/components/admission.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// Admission 100008 of SAGIP (two doctors' fees) on its first remittance, as the browser hands it.
QList<std::pair<QString, QVariant>> allocationOf(const QString& formType, const QString& remittance = "50000")
{
    // Ten inputs in the order the browser hands them over; the last test reads the browser's own
    // list by position, with the company at 1 and the form type at 7. The remittance is a
    // parameter so that a test can set the limit close to the sum being saved.
    return {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100008"), QStringLiteral("00008010"),
                                                              QStringLiteral("1003"))),
            {QStringLiteral("CompanyID"), QStringLiteral("C004")},
            {QStringLiteral("PxName"), QStringLiteral("DEMO, PATIENT")},
            {QStringLiteral("AdmDate"), QStringLiteral("05/23/2024")},
            {QStringLiteral("Remittance"), remittance},
            {QStringLiteral("CheckNum"), QStringLiteral("CHK-558101")},
            {QStringLiteral("DocNum"), QStringLiteral("OR700101")},
            {QStringLiteral("FormType"), formType},
            {QStringLiteral("CollectorID"), QStringLiteral("C01")},
            {QStringLiteral("PaymentDate"), QStringLiteral("03/20/2024")}};
}

QString boxText(QWidget* window, const char* name)
{
    auto* edit = testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

ctlGrid* feeGrid(QWidget* window)
{
    return testsupport::findControl<ctlGrid>(window, QStringLiteral("grdRevenueEntry"));
}

}  // namespace

// The allocation chain driven as the clerk does: the browser's lists and hand-over, the
// allocation window's loads, tax and titles, and its save.
class tst_allocationwindows : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    double scalar(const QString& sql) { return m_session->value(sql).toDouble(); }

private slots:
    void init()
    {
        // QTest runs init() before each test function and each data row, so they start with a new
        // session. The save tests rely on finding no booked lines for OR700101.
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        companybilling::registerWindows();
    }
    void cleanup()
    {
        // The windows are unloaded first, while their registrations and the session they were
        // opened through still exist, and the session goes last.
        testsupport::unloadAll();
        orva::unregisterWindow(QStringLiteral("frmShowAllocation"));
        orva::unregisterWindow(QStringLiteral("frmAllocationPayment"));
        m_session.reset();
    }

    void allocationWindowLoads_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("title");
        QTest::newRow("P") << "P"
                           << "Allocation of Payment";
        QTest::newRow("A") << "A"
                           << "Adjustment/Correction";
    }
    void allocationWindowLoads()
    {
        QFETCH(QString, formType);
        QFETCH(QString, title);
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(formType)));
        // The cast gives null if the window did not open or is of another class, and QVERIFY then
        // leaves the test before the pointer is used.
        QVERIFY(w);
        QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblTitle"))->text(), title);
        QCOMPARE(boxText(w, "txtHospBill"), QStringLiteral("4600"));
        QCOMPARE(boxText(w, "txtProfFee"), QStringLiteral("11500"));
        QCOMPARE(boxText(w, "txtPaymentCode"), QStringLiteral("RECEIVABLE"));
        // The balance is the sum of the two boxes above: 4600 + 11500 = 16100. The 11500 is in
        // turn the two doctors' fees, 8500 + 3000.
        QCOMPARE(w->accountBalance(), 16100.0);
        ctlGrid* grid = feeGrid(w);
        QCOMPARE(grid->GetText(1, 1), QStringLiteral("108"));
        // Grid rows and columns are addressed from 1 here, and column 5 is the amount. Before a
        // percent is applied, columns 5 and 6 hold the same sum.
        QCOMPARE(grid->GetText(2, 5), QStringLiteral("3000.00"));
        QCOMPARE(grid->GetText(2, 6), QStringLiteral("3000.00"));
        QVERIFY(grid->GetText(3, 1).isEmpty());
        // After loading, the current row is the first blank one, right below the two doctors,
        // ready for a further fee.
        QCOMPARE(grid->Row(), 3);
    }

    void percentRecomputesAndRefusesBadText()
    {
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        QVERIFY(testsupport::type(w, QStringLiteral("txtAmount(3)"), QStringLiteral("1,120.00")));
        QVERIFY(testsupport::type(w, QStringLiteral("txtPaymentFor"), QStringLiteral("10")));
        // The handler is called directly because its result matters: true when the percent was
        // accepted, false further down when it was refused.
        QVERIFY(w->txtPaymentFor_Enter());
        // Column 3 is the tax, 10% of 8500 = 850.00, and column 5 keeps the rest, 7650.00. The
        // same step works out the hospital bill in txtAmount(3): 112.00 tax goes to txtAmount(2)
        // and 1008.00 net to txtAmount(0).
        QCOMPARE(feeGrid(w)->GetText(1, 3), QStringLiteral("850.00"));
        QCOMPARE(feeGrid(w)->GetText(1, 5), QStringLiteral("7650.00"));
        QCOMPARE(boxText(w, "txtAmount(2)"), QStringLiteral("112.00"));
        QCOMPARE(boxText(w, "txtAmount(0)"), QStringLiteral("1008.00"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("from 0 to 100"), ui::OK);
            // 101 is just past the allowed range. The message has to come and the handler has to
            // return false, with the tax from the earlier 10% still in the grid.
            QVERIFY(testsupport::type(w, QStringLiteral("txtPaymentFor"), QStringLiteral("101")));
            QVERIFY(!w->txtPaymentFor_Enter());
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(feeGrid(w)->GetText(1, 3), QStringLiteral("850.00"));  // nothing recomputed
    }

    // Enter in Amount asks about the tax; the VAT box recomputes at once.
    void amountEnterAsksForTax()
    {
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        QVERIFY(testsupport::type(w, QStringLiteral("txtPaymentFor"), QStringLiteral("5")));
        QVERIFY(testsupport::click(w, QStringLiteral("chkVAT")));
        // Column 8 shows the divisor in use, so the click alone has recomputed the rows; Enter was
        // not pressed in the percent box.
        QCOMPARE(feeGrid(w)->GetText(1, 8), QStringLiteral("1.12"));
        QCOMPARE(feeGrid(w)->GetText(2, 3), QStringLiteral("133.93"));  // 3000 / 1.12 x 5%
        auto* amount = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAmount(3)"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("With WithHolding Tax?"), ui::Yes).title(QStringLiteral("MESSAGE"));
            // Answering Yes works out the tax with the VAT box still ticked: 112.00 / 1.12 x 5% =
            // 5.00, leaving 107.00.
            QVERIFY(testsupport::type(amount, QStringLiteral("112.00")));
            QVERIFY(testsupport::press(amount, Qt::Key_Return));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(boxText(w, "txtAmount(2)"), QStringLiteral("5.00"));
        QCOMPARE(boxText(w, "txtAmount(0)"), QStringLiteral("107.00"));
        ScriptedDialogs dialogs;
        // Enter is pressed again on the same 112.00, this time answering No. The tax box has to be
        // emptied, not set to 0.00, and the net goes back to the full amount, so nothing of the
        // earlier Yes remains.
        dialogs.expectMessage(QStringLiteral("With WithHolding Tax?"), ui::No);
        QVERIFY(testsupport::focusOn(amount));
        QVERIFY(testsupport::press(amount, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(boxText(w, "txtAmount(2)"), QString());
        QCOMPARE(boxText(w, "txtAmount(0)"), QStringLiteral("112.00"));
    }

    void saveBooksAndCloses()
    {
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        // Typing the net alone, with no tax or discount, keeps the booking to the basic pairs of
        // lines.
        QVERIFY(testsupport::type(w, QStringLiteral("txtAmount(0)"), QStringLiteral("1,000.00")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Data has been successfully saved!"), ui::OK);
        w->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        // A successful save closes the window, so w must not be used from here on.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmAllocationPayment")));
        // Six lines are two doctors with an FP and an AI line each, and the hospital net with CP
        // and AI.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700101'")),
                 6.0);
        // The filter leaves out the AI lines, which repeat the same sums and would double the
        // total. What remains is 8500 + 3000 + 1000 = 12500.
        QCOMPARE(scalar(QStringLiteral("SELECT sum(Amount) FROM Billing.tbOrvaAllocatedCharges "
                                       "WHERE ORNum = 'OR700101' AND LineCode IN ('CP', 'FP')")),
                 12500.0);
    }

    void saveRefusedOverRemittance()
    {
        auto* w = dynamic_cast<frmAllocationPayment*>(m_session->open(
            QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"), QStringLiteral("12,500.00"))));
        QVERIFY(w);
        // The fees take 11500 of the 12,500.00, so a net of 1000.00 would just fit and 1000.01 is
        // one cent over.
        QVERIFY(testsupport::type(w, QStringLiteral("txtAmount(0)"), QStringLiteral("1000.01")));
        ScriptedDialogs dialogs;
        // The confirmation comes before the check, so the clerk answers Yes first and is then
        // refused. The window stays loaded and no line is booked.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("greater than remaining remittance"), ui::OK)
            .title(QStringLiteral("Information"));
        w->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(PatientSession::isLoaded(QStringLiteral("frmAllocationPayment")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700101'")),
                 0.0);
    }

    // A line the database refuses (the third) undoes the others; the window stays open with the
    // database's message and no success note.
    void refusedThirdLineLeavesNothing()
    {
        // The trigger lets two lines in and stops the insert that finds them there. In SQLite,
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open with its
        // earlier inserts, so the two lines disappear only if the save itself rolls back.
        m_session->exec(
            QStringLiteral("CREATE TRIGGER Billing.tr_test_third BEFORE INSERT ON tbOrvaAllocatedCharges "
                           "WHEN (SELECT count(*) FROM tbOrvaAllocatedCharges WHERE ORNum = 'OR700101') >= 2 "
                           "BEGIN SELECT RAISE(ABORT, 'Line refused.'); END"));
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        // Called after the trigger and the window's loading, just before the save, so that the
        // ROLLBACK and COMMIT looked for below belong to the save.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to save"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Line refused."), ui::OK);
        w->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(QStringLiteral("successfully")));
        QVERIFY(PatientSession::isLoaded(QStringLiteral("frmAllocationPayment")));
        const QStringList writes = m_session->writes();
        QVERIFY(writes.contains(QStringLiteral("ROLLBACK")));
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaAllocatedCharges WHERE ORNum = 'OR700101'")),
                 0.0);
    }

    // The fee grid: a doctor looked up in the Code cell names the row; an unknown code stays with
    // "Invalid Code"; an amount is rewritten with two decimals; Exclude Row shifts the rows up.
    void feeGridEntryAndExclude()
    {
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        ctlGrid* grid = feeGrid(w);
        // Row 3 is the first blank row. The row and column are set before ShowEntry(), which opens
        // the editor on that cell.
        grid->setRow(3);
        grid->setCol(1);
        grid->ShowEntry();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Invalid Code"), ui::OK);
            QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("999")));
            QVERIFY(testsupport::press(grid->txtEntry(), Qt::Key_Return));
            QVERIFY(dialogs.verifyDone());
        }
        // After the refusal the cell stays current, so the clerk can type another code over the
        // wrong one at once.
        QCOMPARE(grid->Col(), 1);
        grid->txtEntry()->clear();
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("101")));
        QVERIFY(testsupport::press(grid->txtEntry(), Qt::Key_Return));
        QCOMPARE(grid->GetText(3, 1), QStringLiteral("101"));
        QCOMPARE(grid->GetText(3, 2), QStringLiteral("DR. ABELLANA, RODRIGO"));
        grid->setRow(3);
        grid->setCol(5);
        grid->ShowEntry();
        // The comma is accepted while typing but not kept: the cell shows 1250.00.
        QVERIFY(testsupport::type(grid->txtEntry(), QStringLiteral("1,250")));
        QVERIFY(testsupport::press(grid->txtEntry(), Qt::Key_Return));
        QCOMPARE(grid->GetText(3, 5), QStringLiteral("1250.00"));

        // A cell of a row without a doctor begins the row at its Code.
        grid->setRow(4);
        // Row 4 has no code yet, so asking for its Amount cell must lead to column 1 instead of
        // opening the amount.
        grid->setCol(5);
        grid->ShowEntry();
        QCOMPARE(grid->Col(), 1);

        // The editor open on a row's Code shows the row that moves up into its place.
        grid->setRow(1);
        grid->setCol(1);
        grid->ShowEntry();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exclude this entry?"), ui::Yes);
        w->cmdExclude_Click();
        QVERIFY(dialogs.verifyDone());
        // The rows were 108, 105 and 101. With the first one gone they are 105 and 101, and row 3
        // is blank again. The open editor must follow the shift, or it would still hold 108 over a
        // cell that now belongs to 105.
        QCOMPARE(grid->TextEntry(), QStringLiteral("105"));
        QCOMPARE(grid->GetText(1, 1), QStringLiteral("105"));
        QCOMPARE(grid->GetText(2, 1), QStringLiteral("101"));
        QVERIFY(grid->GetText(3, 1).isEmpty());
        grid->setRow(5);
        w->cmdExclude_Click();  // a blank row: nothing asked
        // feeRows() counts from 0, so its first entry is grid row 1. value(0) gives an empty row
        // instead of failing if the list has none.
        QCOMPARE(w->feeRows().value(0).code, QStringLiteral("105"));
    }

    // A fee cell typed with what is no amount is refused by the grid, naming the column, and the
    // cell keeps its amount; the row then saves nothing of the text.
    void feeCellRefusesWhatIsNoAmount_data()
    {
        // These are grid columns, 3 for tax, 4 for discount and 5 for the amount, unlike the 0 to
        // 2 used in the rules test.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("W/ Tax 12X") << 3 << "12X" << "The W/ Tax \"12X\" is no amount.";
        QTest::newRow("Discount 1.2.3") << 4 << "1.2.3" << "The Discount \"1.2.3\" is no amount.";
        // The window's boxes take capitals.
        QTest::newRow("Amount NaN") << 5 << "NaN" << "The Amount \"NAN\" is no amount.";
        QTest::newRow("Amount %") << 5 << "%" << "The Amount \"%\" is no amount.";
        // The E is a capital for the same reason as NAN. Just the beginning of the message is
        // given, without the limit that follows it in the full text.
        QTest::newRow("Amount 1e309") << 5 << "1e309" << "The Amount 1E309 is more than an amount can be";
        QTest::newRow("Amount past the range") << 5 << "922337203685478"
                                               << "The Amount 922337203685478 is more than an amount can be";
    }
    void feeCellRefusesWhatIsNoAmount()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto* w = dynamic_cast<frmAllocationPayment*>(
            m_session->open(QStringLiteral("frmAllocationPayment"), allocationOf(QStringLiteral("P"))));
        QVERIFY(w);
        ctlGrid* grid = feeGrid(w);
        // The old text is read before the editor opens, so the check holds whatever the session
        // loaded for the second doctor.
        const QString before = grid->GetText(2, column);
        grid->setRow(2);
        grid->setCol(column);
        grid->ShowEntry();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(message, ui::OK);
            grid->txtEntry()->clear();
            QVERIFY(testsupport::type(grid->txtEntry(), typed));
            QVERIFY(testsupport::press(grid->txtEntry(), Qt::Key_Return));
            QVERIFY(dialogs.verifyDone());
        }
        // The refused text must not reach the cell, and the column must stay where it was so that
        // the entry can be corrected in place.
        QCOMPARE(grid->GetText(2, column), before);
        QCOMPARE(grid->Col(), column);
    }

    void browserListsAndHandsOver()
    {
        auto* b = dynamic_cast<frmShowAllocation*>(
            m_session->open(QStringLiteral("frmShowAllocation"), {{QStringLiteral("FormType"), QStringLiteral("P")}}));
        QVERIFY(b);
        QCOMPARE(b->paymentList()->model()->rowCount(), 5);
        QCOMPARE(b->paymentList()->model()->columnCount(), 8);
        // An empty list means that no column is reported as cut off; comparing lists shows the
        // reported columns if the check fails.
        QCOMPARE(testsupport::cutColumns(b->paymentList()), QStringList());
        // The first click sorts descending by the column clicked.
        b->paymentList()->header()->sectionClicked(0);
        QCOMPARE(b->paymentList()->model()->index(0, 0).data().toString(), QStringLiteral("OR700104"));
        {
            ScriptedDialogs dialogs;
            // Selecting is refused while no payment has been found, so no allocation window is
            // opened at this point.
            dialogs.expectMessage(QStringLiteral("Please select Allocated Payment above!"), ui::OK);
            b->cmdSelect_Click();  // no patient search yet
            QVERIFY(dialogs.verifyDone());
        }
        // Row 3 is OR700101 only under the descending sort made above, so the click on the header
        // has to come first. The find button then copies the number of the current row into the
        // box.
        b->paymentList()->setCurrentIndex(b->paymentList()->model()->index(3, 0));  // OR700101
        QVERIFY(testsupport::click(b, QStringLiteral("cmdFind(1)")));
        QCOMPARE(boxText(b, "txtORNum"), QStringLiteral("OR700101"));
        b->LoadPatientList();
        QVERIFY(b->patientGrid()->isEnabled());
        QVERIFY(b->patientGrid()->model()->rowCount() >= 2);
        QCOMPARE(testsupport::cutColumns(b->patientGrid()), QStringList());
        int row = 0;
        while (b->patientGrid()->model()->index(row, 6).data().toString() != QLatin1String("100008"))
            ++row;
        // Column 6 holds the admission number, by which the loop has found the row. The selection
        // itself is set on column 1 of that row.
        b->patientGrid()->setCurrentIndex(b->patientGrid()->model()->index(row, 1));
        QString handed;
        ScriptedDialogs dialogs;
        // The callback runs while cmdSelect_Click() is showing the allocation window, so the boxes
        // are read there and carried out through the captured string.
        dialogs.onModal<frmAllocationPayment>([&](frmAllocationPayment* w) {
            handed = boxText(w, "txtIDNum") + QLatin1Char('/') + boxText(w, "txtDocNum") + QLatin1Char('/')
                     + boxText(w, "txtRemittance");
        });
        b->cmdSelect_Click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(handed, QStringLiteral("100008/OR700101/50000"));
        // The list handed over is checked directly too, since the boxes read above show just three
        // of its ten values. The admission travels as one value that also carries the hospital
        // number, and the form type is the P the browser was opened with.
        const orva::Inputs inputs = b->allocationInputs();
        QCOMPARE(inputs.size(), 10);
        QCOMPARE(inputs[0].first, QString::fromLatin1(orva::kAdmissionProperty));
        QCOMPARE(inputs[0].second.value<components::AdmissionRef>().hospNum, QStringLiteral("00008010"));
        QCOMPARE(inputs[1].second.toString(), QStringLiteral("C004"));
        QCOMPARE(inputs[7].second.toString(), QStringLiteral("P"));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the code moc generates for it has to be
// included below, after the class is complete.
ORVA_TEST_CLASS(tst_allocationwindows)
#include "tst_allocationwindows.moc"
