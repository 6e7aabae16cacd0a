/*
 * Drives the consolidation window through its controls and checks both what it shows and what
 * reaches the database. A test opens the window for a confinement of patient 00008003, picks one
 * of that patient's consultations from the modal pick list, then presses the consolidate button
 * with the expected message boxes scripted beforehand. Success is read from the recorded procedure
 * call, the stored row and the window having closed. A refusal or failure must leave the table
 * empty and the window open. The choice of bill procedure is tested apart, by calling the posting
 * function directly.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "ledger/modposting.h"
#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "picklistscript.h"
#include "platform/components/picklist.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmConsolidation");
// Used both to find the call among the recorded writes and to make that same call fail, so it has
// to be spelled as the window issues it.
const QString kConsolidate = QStringLiteral("Billing..sp_BILLING_Consolidate");
// The consultations of patient 00008003 in the pick list, newest first: 4501B, P004009, P004001.
const int kP004001 = 2;

QString textOf(QWidget* window, const char* name)
{
    auto* box = testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
    return box ? box->text() : QStringLiteral("<none>");
}

QPushButton* consolidateButton(QWidget* window)
{
    return testsupport::findControl<QPushButton>(window, QStringLiteral("cmdOptions(0)"));
}

}  // namespace

// The consolidation of a consultation's charges with a confinement: the bill procedure chosen by
// the consultation's number, what the window shows, the refusals and the consolidation call.
class TstConsolidation : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstConsolidation()
        : PostingWindowTest(kWindow)
    { }

private:
    // The patient is fixed because the row numbers used with pickConsultation hold for 00008003's
    // pick list. Only the admission varies, and one that doesn't exist still gives a window.
    QWidget* openFor(const QString& admission)
    {
        return m_session->open(
            kWindow, {orva::admissionInput(components::AdmissionRef::of(admission, QStringLiteral("00008003"), {}))});
    }

    // The pick list is modal and runs inside the click, so its handler has to be registered first.
    // Rows count from 0, which makes row 2 the third consultation listed.
    bool pickConsultation(QWidget* window, int row)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal<components::PickList>(testsupport::pickRow(row));
        return testsupport::click(window, QStringLiteral("cmdSearch")) && dialogs.verifyDone();
    }

    // Counts the whole table, not one admission's rows, so the tests expecting 0 depend on the
    // demo data starting with no consolidation.
    int consolidations()
    {
        return m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillConsolidation")).toInt();
    }

private slots:
    void theBillProcedureFollowsTheNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("out-patient series") << "P004001"
                                            << "Billing..sp_ORVA_LoadConfinementBill_ZUTO";
        // This number fits both patterns: by its last letter it would go to the emergency room's
        // procedure, as 4501B does. It pins down that the leading P is tested first.
        QTest::newRow("P first, B last: the series") << "P0040B"
                                                     << "Billing..sp_ORVA_LoadConfinementBill_ZUTO";
        QTest::newRow("emergency room") << "4501B"
                                        << "Billing..sp_ORVA_LoadConfinementBill_OutPatient";
        QTest::newRow("any other") << "100007"
                                   << "Billing..sp_ORVA_LoadConfinementBill";
    }
    void theBillProcedureFollowsTheNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, procedure);
        QCOMPARE(posting::consultationBillProcedure(number), procedure);
    }

    // Follows one consolidation from start to end: the confinement fills the window, the pick
    // fills the consultation's side and enables the button, and the confirmed click sends the
    // call, stores the row and closes the window.
    void consolidatesThePickedConsultation()
    {
        QWidget* window = openFor(QStringLiteral("100007"));
        QVERIFY(window);
        QCOMPARE(textOf(window, "txtIDNum"), QStringLiteral("100007"));
        QCOMPARE(textOf(window, "txtPxName(0)"), QStringLiteral("CASTRO"));
        QCOMPARE(textOf(window, "txtCompany"), QStringLiteral("1003 - SAGIP HEALTH SYSTEMS INC."));
        QVERIFY(!consolidateButton(window)->isEnabled());

        QVERIFY(pickConsultation(window, kP004001));
        QCOMPARE(textOf(window, "txtOPDID"), QStringLiteral("P004001"));
        QCOMPARE(textOf(window, "txtOPDAdmDate"), QStringLiteral("02/03/2024"));
        QCOMPARE(textOf(window, "txtOPDHospBill"), QStringLiteral("470.00"));
        QCOMPARE(textOf(window, "txtTotalPayment"), QStringLiteral("470.00"));
        // The expected number of rows is counted from the table, so the check follows the demo
        // data instead of a fixed figure.
        QCOMPARE(
            testsupport::findControl<QTableView>(window, QStringLiteral("grdList"))->model()->rowCount(),
            m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillOPDailyOut WHERE IDNum = 'P004001'"))
                .toInt());
        QVERIFY(consolidateButton(window)->isEnabled());

        // Clears the earlier record before the click, so that the call looked for below is the one
        // this click made.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to consolidate these records?"), ui::Yes)
            .buttons(ui::YesNo);
        dialogs.expectMessage(
            QStringLiteral("The patients In patient and out patient charges were successfully consolidated"), ui::OK);
        QVERIFY(testsupport::click(consolidateButton(window)));
        QVERIFY(dialogs.verifyDone());
        // The fee and the bill's balance go as a plain number of two decimals.
        QVERIFY(
            m_session->writes().contains(kConsolidate + QStringLiteral("(100007, P004001, 00008003, 970.00, 1001)")));
        // The amount sent is more than the 470.00 shown as the hospital bill: 970.00 - 470.00
        // leaves 500.00 for the fee. The printf turns the stored number into text of two decimals
        // for the comparison.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT printf('%.2f', Amount) FROM Billing.tbBillConsolidation "
                                            "WHERE IDNum = '100007' AND OPDIDNum = 'P004001'"))
                     .toString(),
                 QStringLiteral("970.00"));
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    void refusals_data()
    {
        // The fixture is an SQL statement that spoils the demo data in one way, and the message is
        // the refusal it must lead to.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("a pending request")
            << "INSERT INTO Billing.tbBillRequest (IDNum, RevenueID, Status) VALUES ('P004001', 'LB', 'P')"
            << "Out Patient Bill has pending requests.\r\nPlease call the concerned DEPARTMENTS to "
               "CHARGE/CANCEL any pending requests\r\nbefore proceeding with the consolidation.";
        // The lines stay and only their amounts become 0, so P004001 can still be picked and the
        // refusal comes from the amount.
        QTest::newRow("nothing to carry over")
            << "UPDATE Billing.tbBillOPDailyOut SET Amount = 0 WHERE IDNum = 'P004001'"
            << "Sorry! You can't consolidate zero amount";
    }
    void refusals()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        // Has to run before the window opens and the consultation is picked, so that both load the
        // changed data.
        m_session->exec(fixture);
        QWidget* window = openFor(QStringLiteral("100007"));
        QVERIFY(window);
        QVERIFY(pickConsultation(window, kP004001));
        ScriptedDialogs dialogs;
        // Only the refusal is scripted, because it comes in place of the question whether to
        // consolidate.
        dialogs.expectMessage(message, ui::OK);
        QVERIFY(testsupport::click(consolidateButton(window)));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(consolidations(), 0);
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // The consultation loads even without a confinement, but the button needs both sides and stays
    // disabled.
    void noConfinementNoConsolidation()
    {
        QWidget* window = openFor(QStringLiteral("999999"));
        QVERIFY(window);
        QCOMPARE(textOf(window, "txtIDNum"), QString());
        QVERIFY(pickConsultation(window, kP004001));
        QCOMPARE(textOf(window, "txtOPDID"), QStringLiteral("P004001"));
        QVERIFY(!consolidateButton(window)->isEnabled());
    }

    void aFailedConsolidationKeepsTheWindow()
    {
        QWidget* window = openFor(QStringLiteral("100007"));
        QVERIFY(window);
        QVERIFY(pickConsultation(window, kP004001));
        // Set only after the window and the consultation have loaded, so the error arises at the
        // confirmed call and is reported after the question is answered.
        m_session->recorder().failOn(kConsolidate);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to consolidate these records?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("An error occurred while consolidating the patients"), ui::OK)
            .icon(ui::Critical);
        QVERIFY(testsupport::click(consolidateButton(window)));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(consolidations(), 0);
        QVERIFY(PatientSession::isLoaded(kWindow));
    }
};

ORVA_TEST_CLASS(TstConsolidation)

#include "tst_consolidation.moc"
