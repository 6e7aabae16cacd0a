#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "patients/modpatients.h"
#include "patientsfixture.h"
#include "platform/components/ostrine.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmPatientProfile");
const QString kSaved = QStringLiteral("Patient/Company profile was successfully saved!");
const QString kNotSaved = QStringLiteral(
    "An Error occured while saving the data!\nPlease check the data entered and try saving it again");

QLineEdit* box(QWidget* window, const QString& name)
{
    return testsupport::findControl<QLineEdit>(window, name);
}

}  // namespace

// The master-patient search as the profile uses it: the names it was given, and a pick that the
// test makes by setting HospNumber and hiding the window.
class FakeMasterSearch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString LastName MEMBER lastName)
    Q_PROPERTY(QString FirstName MEMBER firstName)
    Q_PROPERTY(QString MiddleName MEMBER middleName)
    Q_PROPERTY(int ReturnColumn MEMBER returnColumn)
    Q_PROPERTY(QString HospNumber MEMBER hospNumber)

public:
    FakeMasterSearch()
        : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("frmMasterSearch"));
        // Closing destroys the widget while hiding leaves it alive. A pick therefore hides the
        // window, so that HospNumber can still be read from it afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    QString lastName, firstName, middleName, hospNumber;
    // Starts at -1, a value no column has, so the test can tell that the profile really set it.
    int returnColumn = -1;
};

// The patient profile: what it shows of a patient, its checks, and its save through the patient
// component with the linked number beside it.
class TstProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // Becomes null by itself when the search window is destroyed, so neither the catalog's look-up
    // nor cleanup can meet a dangling pointer.
    QPointer<FakeMasterSearch> m_masterSearch;

    QWidget* openFor(const QString& hospNum)
    {
        // Only the hospital number of the reference is filled. An empty one opens the window for a
        // new patient.
        return m_session->open(kWindow, {orva::admissionInput(components::AdmissionRef::of({}, hospNum, {}))});
    }

    QString masterField(const QString& hospNum, const QString& column)
    {
        // The column name is put into the text because SQL cannot bind an identifier, while the
        // number is bound. IfNull turns NULL into an empty string, so a field that was never set
        // compares equal to QString().
        return m_session
            ->value(QStringLiteral("SELECT IfNull(%1, '') FROM Patient_Data..tbMaster WHERE HospNum = ?").arg(column),
                    {hospNum})
            .toString();
    }

    // The entries of a new patient that pass the window's checks.
    bool typeNewPatient(QWidget* window, const QString& hospNum)
    {
        // The fields are typed key by key rather than set, so the window's key handling takes
        // part: "nuevo" ends up stored as "NUEVO". The closing Tab leaves the birth date box,
        // which makes the window take in the eight digits. An empty hospNum types nothing into its
        // box, and the first step that fails ends the chain.
        return testsupport::type(window, QStringLiteral("txtHospNum"), hospNum)
               && testsupport::type(window, QStringLiteral("txtPatientName(0)"), QStringLiteral("nuevo"))
               && testsupport::type(window, QStringLiteral("txtPatientName(1)"), QStringLiteral("pedro"))
               && testsupport::type(window, QStringLiteral("txtAddress(0)"), QStringLiteral("1 bagong kalye"))
               && testsupport::type(window, QStringLiteral("txtBirthDate"), QStringLiteral("01021990"))
               && testsupport::pressKey(Qt::Key_Tab);
    }

    // Clicks the save button and returns true only if the click worked and exactly the scripted
    // message came up.
    bool save(QWidget* window, const QString& expected, ui::MsgBoxStyle icon)
    {
        ScriptedDialogs dialogs;
        // Has to be scripted before the click, because the message box opens and must be answered
        // while the click is still being handled.
        dialogs.expectMessage(expected, ui::OK).title(QStringLiteral("Notification")).icon(icon);
        return testsupport::click(window, QStringLiteral("optOptions(0)")) && dialogs.verifyDone();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
        // Gives the patient a linked number that differs from his hospital number, so a test that
        // reads 00008039 cannot have picked up the wrong field.
        m_session->exec(
            QStringLiteral("UPDATE Patient_Data.tbMaster SET SeqNum = '00008039' WHERE HospNum = '00008015'"));
    }
    void cleanup()
    {
        // Qt Test runs this after a failed test as well. The catalog entry goes first because its
        // functions capture this object and use m_masterSearch; deleting a null pointer afterwards
        // does nothing, which covers the tests that never opened the search.
        orva::unregisterWindow(QStringLiteral("frmMasterSearch"));
        delete m_masterSearch.data();
        m_session.reset();
    }

    void anExistingPatientShowsHisRecord()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QCOMPARE(box(window, "txtHospNum")->text(), QStringLiteral("00008015"));
        // The number identifies the stored row, so it is locked for a patient who already exists.
        // A new patient's box is enabled instead.
        QVERIFY(!box(window, "txtHospNum")->isEnabled());
        QCOMPARE(box(window, "txtLinkNum")->text(), QStringLiteral("00008039"));
        QCOMPARE(box(window, "txtPatientName(0)")->text(), QStringLiteral("PADILLA"));
        QCOMPARE(box(window, "txtBirthDate")->text(), QStringLiteral("11/15/1982"));
        QCOMPARE(box(window, "txtAddress(3)")->text(), QStringLiteral("PUNTA VERDE, DEMO PROVINCE"));
        QCOMPARE(box(window, "txtNationality(0)")->text(), QStringLiteral("FIL"));
        QCOMPARE(box(window, "txtNationality(1)")->text(), QStringLiteral("FILIPINO"));
        QCOMPARE(box(window, "txtReligion(1)")->text(), QStringLiteral("ROMAN CATHOLIC"));
        QCOMPARE(box(window, "txtAccount(0)")->text(), QStringLiteral("1003"));
        QCOMPARE(box(window, "txtAccount(1)")->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        QCOMPARE(testsupport::findControl<QComboBox>(window, "cboCivilStatus")->currentText(),
                 QStringLiteral("Married"));
        QVERIFY(testsupport::findControl<QRadioButton>(window, "optSex(0)")->isChecked());
    }

    void saveStoresTheRecordAndThenItsLinkInOneTransaction()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        // The blanks around the number show that it is trimmed: the link statement below binds
        // 8001.
        box(window, "txtLinkNum")->setText(QStringLiteral(" 8001 "));
        box(window, "txtPatientName(2)")->setText(QStringLiteral("T."));
        // Drops what was recorded while the window opened, so the writes counted below are those
        // of the save alone.
        m_session->forget();
        QVERIFY(save(window, kSaved, ui::Information));

        const QStringList writes = m_session->writes();
        // The record and its link share one transaction, with the link second. With more than one
        // BEGIN or COMMIT, a failure between the two could leave the record changed and the link
        // old.
        QCOMPARE(writes.size(), 4);
        QCOMPARE(writes[0], QStringLiteral("BEGIN"));
        // Only the start is compared, so the test does not depend on the full list of columns in
        // the update.
        QVERIFY2(writes[1].startsWith(QLatin1String("UPDATE Patient_Data..tbMaster SET LastName = ?")),
                 qPrintable(writes[1]));
        // A recorded write carries its bound values in parentheses at the end, here the new link
        // followed by the hospital number.
        QCOMPARE(writes[2],
                 QStringLiteral("Update Patient_Data..tbMaster Set SeqNum = ? Where HospNum = ?(8001, 00008015)"));
        QCOMPARE(writes[3], QStringLiteral("COMMIT"));
        QCOMPARE(masterField("00008015", "MiddleName"), QStringLiteral("T."));
        QCOMPARE(masterField("00008015", "SeqNum"), QStringLiteral("8001"));
        // What the window does not show stays the patient's.
        QCOMPARE(masterField("00008015", "TelNum"), QStringLiteral("(099) 555-5042"));
        // A successful save unloads the window; after a failed one it stays open, as the next test
        // checks.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    void aFailedLinkRollsTheRecordBackToo()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        box(window, "txtPatientName(2)")->setText(QStringLiteral("T."));
        m_session->forget();
        // Makes the link's statement fail by a piece of its text. The record's own update reads
        // "SET LastName" and still runs, so there is a real change for the rollback to undo.
        m_session->recorder().failOn(QStringLiteral("Set SeqNum"));
        QVERIFY(save(window, kNotSaved, ui::Critical));
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        // The middle name was already updated to "T." inside the transaction, so finding TORRES
        // again proves that the rollback covered the record and not just the link.
        QCOMPARE(masterField("00008015", "MiddleName"), QStringLiteral("TORRES"));
        QCOMPARE(masterField("00008015", "SeqNum"), QStringLiteral("00008039"));
        QVERIFY(PatientSession::isLoaded(kWindow));
        // The typed entry survives the failure, so the clerk can try again without entering it
        // anew.
        QCOMPARE(box(window, "txtPatientName(2)")->text(), QStringLiteral("T."));
    }

    void aNewPatientStartsFromAnEmptyRecord()
    {
        // Another window left a patient in the component's record.
        QVERIFY(ModORVA::gAdmission->Patient().LoadPatient(QStringLiteral("00008015")));
        QWidget* window = openFor(QString());
        QVERIFY(window);
        // A reference to the shared record itself, read after the window has opened, so these
        // checks see whether opening emptied it. The telephone number matters most: the window
        // does not show it, and a leftover "(099) 555-5042" would be saved unseen with the new
        // patient.
        const Ostrine::clsPatient& record = ModORVA::gAdmission->Patient();
        QCOMPARE(record.HospitalNumber(), QString());
        QCOMPARE(record.LastName(), QString());
        QCOMPARE(record.TelNumber(), QString());
        QVERIFY(box(window, "txtHospNum")->isEnabled());
        QCOMPARE(box(window, "txtLinkNum")->text(), QString());
        QCOMPARE(testsupport::findControl<QComboBox>(window, "cboCivilStatus")->currentText(),
                 QStringLiteral("Single"));

        QVERIFY(typeNewPatient(window, QStringLiteral("00090001")));
        QVERIFY(save(window, kSaved, ui::Information));
        QCOMPARE(masterField("00090001", "LastName"), QStringLiteral("NUEVO"));
        // The combo box shows "Single" but the column holds its code, 1. Neither this nor the sex
        // is entered by the test, so both values are the window's defaults.
        QCOMPARE(masterField("00090001", "CivilStatus"), QStringLiteral("1"));
        QCOMPARE(masterField("00090001", "Sex"), QStringLiteral("M"));
        QCOMPARE(masterField("00090001", "TelNum"), QString());
        QCOMPARE(masterField("00090001", "SSSGSISNum"), QString());
        // A blank account is the patient's own.
        QCOMPARE(masterField("00090001", "AccountNum"), QStringLiteral("00090001"));
    }

    void aRefusedRecordWritesNoLink()
    {
        QWidget* window = openFor(QString());
        QVERIFY(window);
        // Without a hospital number the entries still get past the window's own checks, and the
        // refusal comes with the save itself. That is why the failure message is expected here and
        // not a warning.
        QVERIFY(typeNewPatient(window, QString()));
        box(window, "txtLinkNum")->setText(QStringLiteral("00008001"));
        m_session->forget();
        QVERIFY(save(window, kNotSaved, ui::Critical));
        // Searches all the writes as one text, so the test holds whether or not a transaction was
        // begun before the refusal.
        QVERIFY(!m_session->writes().join(QLatin1Char('\n')).contains(QLatin1String("SeqNum")));
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    void theChecksOfTheSaveShowEveryMessage()
    {
        QWidget* window = openFor(QString());
        QVERIFY(window);
        m_session->forget();
        ScriptedDialogs dialogs;
        // One click brings up all four messages in this order, since a failed check does not stop
        // those after it. The focus ends on the field of the last one.
        for (const char* text : {"Please enter the patient's birthday!", "Please enter the patient's last name!",
                                 "Please enter the patient's first name!", "Please enter the patient's Address!"})
            dialogs.expectMessage(QString::fromLatin1(text), ui::OK)
                .title(QStringLiteral("Warning"))
                .icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // Focus is reported by object name, which writes the index with an underscore, while the
        // look-up helpers take "txtAddress(0)".
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAddress_0"));
        QCOMPARE(m_session->writes(), QStringList());
    }

    void anExistingHospitalNumberIsQuestioned_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("left");
        // The answer decides only what is left in the box. The focus stays there in both cases, so
        // the clerk can correct the number.
        QTest::newRow("Cancel empties the box") << int(ui::Cancel) << "";
        QTest::newRow("OK keeps the number") << int(ui::OK) << "00008015";
    }
    void anExistingHospitalNumberIsQuestioned()
    {
        QFETCH(int, answer);
        QFETCH(QString, left);
        QWidget* window = openFor(QString());
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs
            .expectMessage(
                QStringLiteral("Hospital Number already exist in the masterfile.\nPlease type another Hosp. Number"),
                ui::MsgBoxResult(answer))
            .title(QStringLiteral("Warning"))
            .buttons(ui::OKCancel)
            .icon(ui::Information);
        QVERIFY(testsupport::type(window, QStringLiteral("txtHospNum"), QStringLiteral("00008015")));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(window, "txtHospNum")->text(), left);
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtHospNum"));
    }

    void aBirthDateMustBeADateNotLaterThanToday_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no date") << ""
                                 << "Invalid Date!";
        // Read as month, day and year this is month 13, day 45, so it has the right length but is
        // no date.
        QTest::newRow("not a date") << "13451990"
                                    << "Invalid Date!";
        // Worked out when the test runs, so the row never slips into the past. The format gives
        // the digits in the order they are typed, without separators.
        QTest::newRow("tomorrow") << QDate::currentDate().addDays(1).toString("MMddyyyy") << "later than today";
    }
    void aBirthDateMustBeADateNotLaterThanToday()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QLineEdit* birth = box(window, "txtBirthDate");
        // The box already holds the patient's date, and digits typed without clearing it would be
        // mixed with the old text.
        birth->clear();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK).title(QStringLiteral("Warning")).icon(ui::Critical);
        QVERIFY(testsupport::type(birth, typed));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtBirthDate"));
    }

    // A two-digit year follows the workstation's window: "01/05/45" is a birth date of 1945,
    // not a refused date of 2045.
    void aTwoDigitBirthYearIsOfTheLastCentury()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QLineEdit* birth = box(window, "txtBirthDate");
        birth->clear();
        ScriptedDialogs dialogs;  // no message may come
        QVERIFY(testsupport::type(birth, QStringLiteral("010545")));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(testsupport::focusedName() != QStringLiteral("txtBirthDate"));
        // Compared as a date, so the test does not depend on how the box writes the year. The
        // digits 010545 read as month 01, day 05, year 45.
        QCOMPARE(ModAR::ToDate(birth->text()), QDate(1945, 1, 5));
    }

    void accountCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // The name expected here is the one the patient already had. That it stays in place after
        // 12345 is typed shows that no look-up replaced it.
        QTest::newRow("five digits: the patient's own, no look-up") << "12345"
                                                                    << "12345"
                                                                    << "SAGIP HEALTH SYSTEMS INC.";
        QTest::newRow("four digits: a company") << "2004"
                                                << "2004"
                                                << "BUKANG LIWAYWAY ELECTRIC COOPERATIVE";
        QTest::newRow("blank: no name") << ""
                                        << ""
                                        << "";
    }
    void accountCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QLineEdit* account = box(window, "txtAccount(0)");
        account->clear();
        QVERIFY(testsupport::type(account, typed));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QCOMPARE(account->text(), code);
        QCOMPARE(box(window, "txtAccount(1)")->text(), name);
    }

    void apostrophesOfTheRecordAreKeptAndTypedOnesRefused()
    {
        QWidget* window = openFor(QStringLiteral("00008029"));
        QVERIFY(window);
        QCOMPARE(box(window, "txtPatientName(0)")->text(), QStringLiteral("D'ANGELO"));
        // The typed apostrophe is dropped and the rest is put in capitals, so "o'neil" becomes
        // "ONEIL". The last name loaded from the record does not pass through the keys and keeps
        // its own.
        QVERIFY(testsupport::type(window, QStringLiteral("txtSpouseName"), QStringLiteral("o'neil")));
        QCOMPARE(box(window, "txtSpouseName")->text(), QStringLiteral("ONEIL"));
        QVERIFY(save(window, kSaved, ui::Information));
        QCOMPARE(masterField("00008029", "LastName"), QStringLiteral("D'ANGELO"));
    }

    void theNameSearchTurnsTheWindowIntoThePickedPatient()
    {
        // The first function creates the window and remembers it, and the second reports the one
        // now loaded, or null once it has been destroyed.
        orva::registerWindow(
            QStringLiteral("frmMasterSearch"), [this]() -> QWidget* { return m_masterSearch = new FakeMasterSearch; },
            [this]() -> QWidget* { return m_masterSearch.data(); });
        QWidget* window = openFor(QString());
        QVERIFY(window);
        QVERIFY(testsupport::type(window, QStringLiteral("txtPatientName(0)"), QStringLiteral("padilla")));
        ScriptedDialogs dialogs;
        QString given;
        // Runs while the search is shown modally, inside the click below. It notes what the
        // profile handed over, sets the pick, and hides the window to let the profile go on.
        dialogs.onModal(QStringLiteral("frmMasterSearch"), [&given](QWidget* search) {
            given = search->property("LastName").toString() + QLatin1Char('/')
                    + search->property("ReturnColumn").toString();
            search->setProperty("HospNumber", QStringLiteral("00008015"));
            search->hide();
        });
        QVERIFY(testsupport::click(window, QStringLiteral("cmdBuild(4)")));
        QVERIFY(dialogs.verifyDone());
        // The name arrives in capitals, as the box holds it, together with the return column 3.
        QCOMPARE(given, QStringLiteral("PADILLA/3"));
        QCOMPARE(window->property("HospNum").toString(), QStringLiteral("00008015"));
        QCOMPARE(box(window, "txtPatientName(1)")->text(), QStringLiteral("VICENTE"));
        QCOMPARE(box(window, "txtLinkNum")->text(), QStringLiteral("00008039"));
        QVERIFY(!box(window, "txtPatientName(0)")->isEnabled());
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmMasterSearch")));

        // Closed without a pick: back to a new patient.
        ScriptedDialogs again;
        again.onModal(QStringLiteral("frmMasterSearch"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdBuild(4)")));
        QVERIFY(again.verifyDone());
        QCOMPARE(window->property("HospNum").toString(), QString());
        QCOMPARE(box(window, "txtHospNum")->text(), QString());
        QVERIFY(box(window, "txtPatientName(0)")->isEnabled());
        // Asks the window for its own focus widget, which Qt keeps even while the window is not
        // the active one.
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("txtPatientName_2"));
    }

    void escapeLeavesWithoutSaving()
    {
        QWidget* window = openFor(QStringLiteral("00008015"));
        QVERIFY(window);
        QVERIFY(testsupport::type(window, QStringLiteral("txtSpouseName"), QStringLiteral("x")));
        // Forgets the statements of the opening, so the empty list below means that leaving by
        // Escape wrote nothing.
        m_session->forget();
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output is included at its
// end, where their full definitions are known.
ORVA_TEST_CLASS(TstProfile)
#include "tst_profile.moc"
