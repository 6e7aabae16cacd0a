/*
 * Drives the patient master-file window through its controls and judges it by what it sends, what
 * the database then holds and whether the window stays open. A test opens the window through
 * openFor, sets controls, scripts the message boxes it expects and then saves or escapes. The
 * session records the writes, and openFor clears that record once the patient has loaded, so what
 * a test reads afterwards comes from its own actions. Scripted answers have to be in place before
 * the click, because the save asks its questions while the click is being handled.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "patientsfixture.h"
#include "picklistscript.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using patientstest::PatientSessionTest;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmPatientMasterFileInfo");
// One spelling serves three uses: the filter in updates(), the head of each expected call, and the
// statement that is made to fail.
const QString kUpdate = QStringLiteral("Patient_Data..sp_Orva_Update_Master_File_Info");

QLineEdit* box(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
}

}  // namespace

// The patient master-file information: what it shows, the 27 values of its save, and the saves
// it refuses.
class TstMasterFileInfo : public PatientSessionTest {
    Q_OBJECT

    QWidget* openFor(const QString& hospNum)
    {
        // The input names the patient by hospital number alone; the other two parts of the
        // reference stay empty.
        QWidget* window = m_session->open(kWindow,
                                          {orva::admissionInput(components::AdmissionRef::of({}, hospNum, {}))});
        // Has to follow the opening. The checks that BEGIN is the first write and that an escape
        // writes nothing count from here.
        m_session->forget();
        // Handed back unchecked, since QVERIFY returns without a value and cannot stand in a
        // function that returns a pointer; the check belongs to the caller.
        return window;
    }
    // Keeps the entries that contain the procedure's name, so BEGIN and COMMIT drop out. Comparing
    // the whole list with one call also proves that the update was sent once.
    QStringList updates() const { return m_session->writes().filter(kUpdate); }

private slots:
    void showsThePatient()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QCOMPARE(box(window, "txtStreet")->text(), QStringLiteral("43 KALACHUCHI ST."));
        QCOMPARE(box(window, "txtTown")->text(), QStringLiteral("PUNTA VERDE, DEMO PROVINCE"));
        // The 15 cannot be a month, so this value also proves that the month is shown first.
        QCOMPARE(box(window, "txtBirthDate")->text(), QStringLiteral("11/15/1982"));
        QVERIFY(testsupport::findControl<QRadioButton>(window, QStringLiteral("optMale"))->isChecked());
        QVERIFY(!testsupport::findControl<QCheckBox>(window, QStringLiteral("chkBlockListed"))->isChecked());
        QVERIFY(box(window, "txtCivilStatus")->isReadOnly());
    }

    void theSaveSendsItsValues_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QStringList>("typed");  // control=text, or "block" to tick the blocklist box
        QTest::addColumn<QString>("call");
        // The typed 11/5/1982 is expected as 11/05/1982, and the apostrophes are expected single,
        // as typed. The markers %1 to %5 are filled by one arg call; the next call takes the
        // lowest marker left, which is %6.
        QTest::newRow("a date with one-digit day, an apostrophe")
            << "00008015"
            << QStringList{"txtBirthDate=11/5/1982", "txtContactRelation=O'BRIEN'S AUNT", "txtEmployeeNo=E-77"}
            << kUpdate
                   + "(00008015, 43 KALACHUCHI ST., BAGUMBAYAN, 9903, (099) 555-5042, 11/05/1982, 44-1063938-4, "
                     "%1, %2, , %6, , , %3, , , %4, , , %5, , , , , , O'BRIEN'S AUNT, E-77)";
        // The emptied date keeps its place as a blank sixth value, so the values behind it do not
        // shift. The ticked box puts B in the tenth place, which is blank in the row above.
        QTest::newRow("blocklisted, an empty birth date")
            << "00008015" << QStringList{"txtBirthDate=", "block"}
            << kUpdate
                   + "(00008015, 43 KALACHUCHI ST., BAGUMBAYAN, 9903, (099) 555-5042, , 44-1063938-4, "
                     "%1, %2, B, %6, , , %3, , , %4, , , %5, , , , , , , )";
    }
    void theSaveSendsItsValues()
    {
        QFETCH(QString, hospNum);
        QFETCH(QStringList, typed);
        QFETCH(QString, call);
        QWidget* window = openFor(hospNum);
        QVERIFY(window);
        // What the demo row holds beyond the fixed columns, read back for the expected call.
        call = call.arg(box(window, "txtOccupation")->text(), box(window, "txtBarangayCaptain")->text(),
                        box(window, "txtFather")->text(), box(window, "txtMother")->text(),
                        box(window, "txtEmployer")->text())
                   .arg(box(window, "txtSpouse")->text());
        ScriptedDialogs dialogs;
        // The steps touch none of the six boxes read for the expected call, so that call still
        // holds after them.
        for (const QString& step : typed) {
            if (step == QLatin1String("block")) {
                testsupport::findControl<QCheckBox>(window, QStringLiteral("chkBlockListed"))->setChecked(true);
                // Scripted inside the loop, ahead of the "Record was updated." message, because
                // the question comes before the save. Yes lets the save go on; theSaveIsRefused
                // covers No.
                dialogs
                    .expectMessage(QStringLiteral("This patient was marked as BLOCKLISTED.\nIs this correct?"), ui::Yes)
                    .title(QStringLiteral("Verification"))
                    .defaultButton(2);
            } else {
                // Splits at the first "=" only, so the text may hold further ones. "txtBirthDate="
                // yields an empty text and clears the box.
                box(window, qPrintable(step.section(QLatin1Char('='), 0, 0)))
                    ->setText(step.section(QLatin1Char('='), 1));
            }
        }
        dialogs.expectMessage(QStringLiteral("Record was updated."), ui::OK).title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(updates(), QStringList{call});
        // The update must lie inside one transaction: BEGIN is the first write since the opening
        // and COMMIT the last.
        QCOMPARE(m_session->writes().constFirst(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().constLast(), QStringLiteral("COMMIT"));
        // A successful save closes the window, so its controls must not be read from here on.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // The "..." of the town lists every address: a pick shows its town and province and the save
    // sends its zip code; a cancelled list keeps the patient's own.
    void theZipCodeIsPickedFromTheAddresses_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("zipSent");
        QTest::newRow("picked") << true << "BATONG PUTI, NORTH LAKESIDE"
                                << "9911";
        // The zip code 9903 is the one the patient already has, as the expected calls of
        // theSaveSendsItsValues show.
        QTest::newRow("cancelled") << false << "PUNTA VERDE, DEMO PROVINCE"
                                   << "9903";
    }
    void theZipCodeIsPickedFromTheAddresses()
    {
        QFETCH(bool, pick);
        QFETCH(QString, town);
        QFETCH(QString, zipSent);
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        testsupport::PickListSeen seen;
        ScriptedDialogs dialogs;
        // Set before the click, because a modal list holds the click until it is closed.
        dialogs.onModal<components::PickList>(pick ? testsupport::pickRow(0, &seen, QStringLiteral("9911"))
                                                   : testsupport::cancelList(&seen));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSearchZipCode")));
        QVERIFY(dialogs.verifyDone());
        // Checked for the cancelled row too, so that a list opening without any address does not
        // pass as a cancelled one.
        QVERIFY(!seen.codes.isEmpty());
        // Read before the save, which closes the window.
        QCOMPARE(box(window, "txtTown")->text(), town);
        dialogs.expectMessage(QStringLiteral("Record was updated."), ui::OK).title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(updates().size(), 1);
        // Sections count from 0, so 3 is the fourth value: number, street, barangay, zip code.
        // This holds as long as none of the first three contains a comma and a blank.
        QCOMPARE(updates().constFirst().section(QStringLiteral(", "), 3, 3), zipSent);
    }

    void theValuesAreStored()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        // 3/7/1985 is a valid date in either order, so the stored value tells them apart: month
        // first gives 7 March, day first would give 3 July.
        box(window, "txtBirthDate")->setText(QStringLiteral("3/7/1985"));
        box(window, "txtEmployeeNo")->setText(QStringLiteral("E-77"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Record was updated."), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(
            m_session->value(QStringLiteral("SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = '00008015'"))
                .toDate(),
            QDate(1985, 3, 7));
        // The employee number lives in a table of its own, so one save has to reach both tables.
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT EmployeeNo FROM Patient_Data..tbMasterEmployeeNo WHERE HospNum = '00008015'"))
                     .toString(),
                 QStringLiteral("E-77"));
    }

    void theSaveIsRefused_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ui::MsgBoxResult>("answer");
        // Well formed, but February has no 30th day; the next row is no date at all. Both must end
        // in the same message.
        QTest::newRow("an impossible date") << "00008015"
                                            << "txtBirthDate"
                                            << "02/30/1985"
                                            << "Birth date is invalid." << ui::OK;
        QTest::newRow("letters for a date") << "00008015"
                                            << "txtBirthDate"
                                            << "ABC"
                                            << "Birth date is invalid." << ui::OK;
        QTest::newRow("10,000 characters")
            << "00008015"
            << "txtSpouseAddress" << QString(10000, QLatin1Char('A')) << "The SpouseAddress is too long" << ui::OK;
        // The window opens even for a number without a record, and the refusal comes only at the
        // save.
        QTest::newRow("a patient the load did not find")
            << "99999999"
            << "txtStreet"
            << "1 NEW ST."
            << "This patient has no master-file record to update." << ui::OK;
        // "block" stands for the checkbox rather than a text box, so the text column is unused
        // here.
        QTest::newRow("the blocklist answered No") << "00008015"
                                                   << "block"
                                                   << ""
                                                   << "BLOCKLISTED" << ui::No;
    }
    void theSaveIsRefused()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(ui::MsgBoxResult, answer);
        QWidget* window = openFor(hospNum);
        QVERIFY(window);
        if (control == QLatin1String("block"))
            testsupport::findControl<QCheckBox>(window, QStringLiteral("chkBlockListed"))->setChecked(true);
        else
            box(window, qPrintable(control))->setText(text);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, answer);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        // Rules out the update itself; cancelAndEscapeSaveNothing goes further and expects no
        // write of any kind.
        QCOMPARE(updates(), QStringList());
        // A refused save keeps the window open, with the entries still there to correct.
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void aFailedSaveLeavesThePatientAsHeWas()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        box(window, "txtStreet")->setText(QStringLiteral("1 NEW ST."));
        // Makes the procedure call fail with this text, which must then reach the user in the
        // error box.
        m_session->recorder().failOn(kUpdate, QStringLiteral("Deadlock"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Deadlock"), ui::OK).title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes().constLast(), QStringLiteral("ROLLBACK"));
        // Reads the table again, since a ROLLBACK in the record alone would not prove that the old
        // street is still stored.
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT Housestreet FROM Patient_Data..tbMaster WHERE HospNum = '00008015'"))
                .toString(),
            QStringLiteral("43 KALACHUCHI ST."));
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void cancelAndEscapeSaveNothing()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        box(window, "txtStreet")->setText(QStringLiteral("1 NEW ST."));
        QVERIFY(testsupport::press(box(window, "txtStreet"), Qt::Key_Escape));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        // The whole record is compared, not just the updates, so even an empty transaction would
        // fail here.
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
ORVA_TEST_CLASS(TstMasterFileInfo)
#include "tst_masterfileinfo.moc"
