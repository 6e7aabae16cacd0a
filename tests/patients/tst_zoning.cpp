/*
 * Drives the zoning window as a clerk would and checks three things after each step: what the
 * boxes show, which messages come up, and which statements reach the database. Tests open the
 * window with openFor, enter a zone to enable the save, and then clear the recorded statements so
 * that writes() holds just what the last action caused. Dialogs are scripted before the click that
 * raises them, because the click runs the window's code and the answer must already be waiting.
 * The stored row is read back where the outcome of a save or an exit matters.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "picklistscript.h"
#include "platform/components/picklist.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmZoningEntry");

// Takes the control name with its index in brackets, such as "txtBarangay(0)". Callers use the
// pointer at once, so the name has to exist in the window.
QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

// optOptions(0) is the button that saves; optOptions(1) is the one that asks about leaving.
bool saveEnabled(QWidget* window)
{
    return testsupport::findControl<QPushButton>(window, QStringLiteral("optOptions(0)"))->isEnabled();
}

}  // namespace

// The zoning entry: the admission it shows, the barangay look-up that allows the save, and the
// one procedure call of the save.
class TstZoning : public patientstest::EntryWindowTest {
    Q_OBJECT

public:
    TstZoning()
        : EntryWindowTest(kWindow)
    { }

private:
    // Types the zone and then leaves the box, since leaving is what starts the look-up. The result
    // goes back to the caller to check, because QVERIFY contains a bare return and does not
    // compile in a function that returns bool.
    bool enterZone(QWidget* window, const QString& zone)
    {
        return patientstest::enterAndLeave(window, QStringLiteral("txtBarangay(0)"), zone);
    }

private slots:
    // Each entry of "shown" is a control name, an equals sign and the text expected in that
    // control. The bill of -1800 is 1,200.00 of charges less the deposit.
    void opensWithTheAdmissionAndItsAmounts_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("discharged in-patient") << "00008001"
                                               << "100001"
                                               << QStringList{"txtIDNUm=100001",
                                                              "txtHospNum=00008001",
                                                              "txtAccountNum=00008001",
                                                              "txtHospitalBill=-1800",  // less the 3,000.00 deposit
                                                              "txtMedicalFee=5000",
                                                              "txtAdmDate=01/08/2024",
                                                              "txtdcrDate=01/10/2024",
                                                              "txtPatientName(0)=ALCANTARA",
                                                              "txtPatientName(2)=AQUINO",
                                                              "txtAddress(0)=1 SAMPAGUITA ST.",
                                                              "txtAddress(3)=DEMO CITY, DEMO PROVINCE",
                                                              "txtBarangay(0)=",
                                                              "txtBarangay(1)="};
        QTest::newRow("open consultation")
            << "00008008"
            << "4502B" << QStringList{"txtIDNUm=4502B",        "txtHospNum=00008008",       "txtAccountNum=2003",
                                      "txtHospitalBill=0",     "txtMedicalFee=0",           "txtAdmDate=05/09/2025",
                                      "txtdcrDate=  /  /    ", "txtPatientName(0)=HERNANDO"};
    }
    void opensWithTheAdmissionAndItsAmounts()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QStringList, shown);
        QWidget* window = openFor(hospNum, admission);
        QVERIFY(window);
        for (const QString& line : shown) {
            // Cuts the name off at the first equals sign, so "txtMedicalFee=5000" gives
            // txtMedicalFee. The next line puts name and shown text together again, which makes a
            // mismatch name its control.
            const QString control = line.section(QLatin1Char('='), 0, 0);
            // displayText is what the user sees; the open consultation must show the bare date
            // frame with its blanks and slashes.
            QCOMPARE(control + QLatin1Char('=') + box(window, control)->displayText(), line);
        }
        // Opening alone must not allow a save: a barangay has to be found first.
        QVERIFY(!saveEnabled(window));
        // focusedName writes an indexed control as txtBarangay_0, while the look-ups by name use
        // txtBarangay(0).
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtBarangay_0"));
    }

    void aFoundBarangayAllowsTheSaveAndAnEmptyZoneIsStillRefused()
    {
        QWidget* window = openFor(QStringLiteral("00008001"), QStringLiteral("100001"));
        QVERIFY(window);
        QVERIFY(enterZone(window, QStringLiteral("z01")));
        // The box takes the code as the list has it, so a typed "z01" becomes "Z01", and the
        // second box gets the name that belongs to it.
        QCOMPARE(box(window, "txtBarangay(0)")->text(), QStringLiteral("Z01"));
        QCOMPARE(box(window, "txtBarangay(1)")->text(), QStringLiteral("POBLACION"));
        QVERIFY(saveEnabled(window));

        // A zone the list does not have empties both boxes, silently; the save stays enabled and
        // refuses the empty zone itself.
        QVERIFY(testsupport::focusOn(box(window, "txtBarangay(0)")));
        box(window, "txtBarangay(0)")->clear();
        QVERIFY(enterZone(window, QStringLiteral("zzz")));
        QCOMPARE(box(window, "txtBarangay(0)")->text(), QString());
        QCOMPARE(box(window, "txtBarangay(1)")->text(), QString());
        QVERIFY(saveEnabled(window));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please enter patient's barangay!"), ui::OK)
            .title(QStringLiteral("Warning"))
            .icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // An empty list means that not even a BEGIN was sent: the zone is checked before the
        // transaction starts.
        QCOMPARE(m_session->writes(), QStringList());
    }

    void theFindButtonListsTheBarangays()
    {
        QWidget* window = openFor(QStringLiteral("00008001"), QStringLiteral("100001"));
        QVERIFY(window);
        testsupport::PickListSeen seen;
        ScriptedDialogs dialogs;
        // The list is narrowed to MALIGAYA before row 0 is picked, so the codes seen are Z04
        // alone. PickListSeen is filled while the click runs and can be read only after it.
        dialogs.onModal<components::PickList>(testsupport::pickRow(0, &seen, QStringLiteral("MALIGAYA")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdFind")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(seen.codes, QStringList{"Z04"});
        QCOMPARE(box(window, "txtBarangay(0)")->text(), QStringLiteral("Z04"));
        // A picked barangay enables the save just as a typed one does.
        QVERIFY(saveEnabled(window));
    }

    // "call" is the procedure call as recorded and "stored" the row read back, so the same value
    // can look different in each: the discharge date is 01/10/2024 in the call and 2024-01-10 in
    // the table. An amount typed as 1,500.50 must arrive as 1500.5 in both.
    void saveSendsTheZoning_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("bill");  // typed over the shown amount; empty: as shown
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("stored");
        QTest::newRow("discharged admission") << "00008001"
                                              << "100001"
                                              << ""
                                              << "Billing..sp_ORVA_SaveZoning(100001, Z02, 01/10/2024, -1800, 5000)"
                                              << "Z02|2024-01-10|-1800|5000";
        QTest::newRow("still admitted: no discharge date") << "00008023"
                                                           << "100027"
                                                           << ""
                                                           << "Billing..sp_ORVA_SaveZoning(100027, Z02, , 0, 0)"
                                                           << "Z02||0|0";
        QTest::newRow("an amount typed with grouping")
            << "00008001"
            << "100001"
            << "1,500.50"
            << "Billing..sp_ORVA_SaveZoning(100001, Z02, 01/10/2024, 1500.5, 5000)"
            << "Z02|2024-01-10|1500.5|5000";
    }
    void saveSendsTheZoning()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QString, bill);
        QFETCH(QString, call);
        QFETCH(QString, stored);
        QWidget* window = openFor(hospNum, admission);
        QVERIFY(window);
        QVERIFY(enterZone(window, QStringLiteral("Z02")));
        // An empty "bill" leaves the amount the window opened with, so the first row sends the
        // negative -1800 unchanged.
        if (!bill.isEmpty()) {
            box(window, "txtHospitalBill")->clear();
            QVERIFY(testsupport::type(window, QStringLiteral("txtHospitalBill"), bill));
        }
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK)
            .title(QStringLiteral("Notification"))
            .icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // Comparing the whole list proves that there is exactly one call, that it lies inside one
        // transaction, and that nothing else is written.
        QCOMPARE(m_session->writes(), (QStringList{"BEGIN", call, "COMMIT"}));
        // The four columns are joined in SQL so that one comparison covers them. IfNull is needed
        // because joining a NULL makes the whole text NULL; a patient still admitted gives
        // "Z02||0|0".
        QCOMPARE(
            m_session
                ->value(
                    QStringLiteral(
                        "SELECT Zone || '|' || IfNull(DischargeDate, '') || '|' || HospitalBill || '|' || MedicalFee "
                        "FROM Billing..tbOrvaZoning WHERE IDNum = ?"),
                    {admission})
                .toString(),
            stored);
        // A successful save closes the window by itself.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // The last row types nothing after the box is cleared: an emptied amount is refused and does
    // not count as zero.
    void anAmountThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters in the hospital bill") << "txtHospitalBill"
                                                      << "abc";
        QTest::newRow("two points in the medical fee") << "txtMedicalFee"
                                                       << "1.2.3";
        QTest::newRow("an emptied hospital bill") << "txtHospitalBill"
                                                  << "";
    }
    void anAmountThatIsNoNumberIsRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QWidget* window = openFor(QStringLiteral("00008001"), QStringLiteral("100001"));
        QVERIFY(window);
        QVERIFY(enterZone(window, QStringLiteral("Z02")));
        box(window, control)->clear();
        QVERIFY(testsupport::type(window, control, typed));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please enter a valid amount!"), ui::OK).title(QStringLiteral("Warning"));
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList());
        // The focus must land on the box with the bad amount. These names have no index, so the
        // control name can be compared as it is.
        QCOMPARE(testsupport::focusedName(), control);
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void aFailedSaveIsRolledBackAndTheWindowKeepsItsEntries()
    {
        QWidget* window = openFor(QStringLiteral("00008023"), QStringLiteral("100027"));
        QVERIFY(window);
        QVERIFY(enterZone(window, QStringLiteral("Z02")));
        m_session->forget();
        // Set before the click, so that the procedure call fails inside the open transaction. The
        // call is still recorded, which is why it stands between BEGIN and ROLLBACK below.
        m_session->recorder().failOn(QStringLiteral("sp_ORVA_SaveZoning"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("There was an error in saving the data!"), ui::OK)
            .title(QStringLiteral("Error"))
            .icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(),
                 (QStringList{"BEGIN", "Billing..sp_ORVA_SaveZoning(100027, Z02, , 0, 0)", "ROLLBACK"}));
        // This admission has no zoning of its own beforehand, so a null value shows that the
        // rollback left nothing behind.
        QVERIFY(
            m_session->value(QStringLiteral("SELECT Zone FROM Billing..tbOrvaZoning WHERE IDNum = '100027'")).isNull());
        QVERIFY(PatientSession::isLoaded(kWindow));
        // The entered zone stays in the box, so the clerk can try again without typing it anew.
        QCOMPARE(box(window, "txtBarangay(0)")->text(), QStringLiteral("Z02"));
    }

    void cancelClickedInTheZoneBoxAsksWithoutALookUp_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("yes closes") << true;
        QTest::newRow("no stays") << false;
    }
    void cancelClickedInTheZoneBoxAsksWithoutALookUp()
    {
        // Clicking Cancel with a half-typed zone in the box goes straight to the exit question:
        // no barangay list comes up first to take the click.
        QFETCH(bool, answerYes);
        QWidget* window = openFor(QStringLiteral("00008001"), QStringLiteral("100001"));
        QVERIFY(window);
        // Uses type and not enterZone: the box must keep the focus with a zone that has not been
        // looked up when Cancel is clicked.
        QVERIFY(testsupport::type(window, QStringLiteral("txtBarangay(0)"), QStringLiteral("zzz")));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), answerYes ? ui::Yes : ui::No)
            .title(QStringLiteral("Vreification"));
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList());
        // Yes closes the window and No leaves it open; in neither case is anything written.
        QCOMPARE(PatientSession::isLoaded(kWindow), !answerYes);
    }

    void escapeLeavesWithoutSaving()
    {
        QWidget* window = openFor(QStringLiteral("00008001"), QStringLiteral("100001"));
        QVERIFY(window);
        QVERIFY(enterZone(window, QStringLiteral("Z02")));
        m_session->forget();
        // No dialog is scripted here: unlike Cancel, Escape is expected to close the window
        // without the exit question, even after a zone was entered.
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(m_session->writes(), QStringList());
        // The admission already has Z01 stored, although the window opens with empty zone boxes.
        // Reading Z01 back shows that the entered Z02 was dropped and the old row left alone.
        QCOMPARE(m_session->value(QStringLiteral("SELECT Zone FROM Billing..tbOrvaZoning WHERE IDNum = '100001'"))
                     .toString(),
                 QStringLiteral("Z01"));
    }
};

ORVA_TEST_CLASS(TstZoning)
#include "tst_zoning.moc"
