/*
 * Drives the frmUpDateAccountNum window through its controls and checks what it shows, what it
 * sends to the database and what the tables hold afterwards. The save tests open the window for
 * admission 100003, type a code and leave the box so that it is checked, then click optOptions(0).
 * Where the recorded writes are compared, forget() first drops those sent earlier. A
 * ScriptedDialogs has to be set up before the click that raises its message, and verifyDone() then
 * confirms that the script was used up. Admission 100003 starts with account 1003, the value that
 * tells a kept account from a changed one.
 */
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "patients/modpatients.h"
#include "patientsfixture.h"
#include "picklistscript.h"
#include "platform/components/picklist.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmUpDateAccountNum");

QString textOf(QWidget* window, const QString& control)
{
    auto* box = testsupport::findControl<QLineEdit>(window, control);
    return box ? box->displayText() : QStringLiteral("<none>");
}

}  // namespace

// The change of an admission's payer account: what it shows, the code it accepts, and the two
// statements of its save.
class TstAccountNum : public patientstest::EntryWindowTest {
    Q_OBJECT

public:
    TstAccountNum()
        : EntryWindowTest(kWindow)
    { }

private:
    // Types the code into the new-account box and leaves it, as the clerk does.
    bool enterCode(QWidget* window, const QString& code)
    {
        // True says only that the typing and the Tab went through, not that the code was accepted:
        // the refused "zz9" further down returns true as well. Check the boxes or the dialogs for
        // the outcome.
        return patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), code);
    }

    QString accountOf(const QString& idNum)
    {
        // Reads the table itself, so that a test compares what was stored and not what the window
        // shows.
        return m_session
            ->value(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ?"), {idNum})
            .toString();
    }

private slots:
    // Each row lists just the controls it cares about, as "control=text"; "txtRoom=" asks for an
    // empty box. The fixture is a statement to run before the window opens, empty for none.
    void showsTheAdmissionItWasOpenedFor_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QStringList>("shown");  // control=text
        QTest::addColumn<QString>("fixture");
        QTest::newRow("in-patient admission") << "00008015"
                                              << "100003"
                                              << QStringList{"txtHospNum=00008015",
                                                             "txtIDNum=100003",
                                                             "txtAccountNum=1003",
                                                             "txtCompany=SAGIP HEALTH SYSTEMS INC.",
                                                             "txtRoom=W103",
                                                             "txtAdmDate=02/17/2024",
                                                             "txtDcrDate=02/21/2024",
                                                             "txtPatientName(0)=PADILLA",
                                                             "txtPatientName(1)=VICENTE",
                                                             "txtPatientName(2)=TORRES",
                                                             "txtAddress(0)=43 KALACHUCHI ST.",
                                                             "txtAddress(1)=BAGUMBAYAN",
                                                             "txtAddress(3)=PUNTA VERDE, DEMO PROVINCE",
                                                             "txtZipCode=9903",
                                                             "txtGuarantor(0)=ARTEMIO D. FAJARDO",
                                                             "txtGuarantor(3)=CITY GOVERNMENT OF DEMO CITY",
                                                             "txtGuarantor(4)=",
                                                             "txtAccountType="}
                                              << QString();
        // The discharge date is blank but keeps the slashes of its mask, so the expected text is
        // two blanks, a slash, two blanks, a slash and four blanks.
        QTest::newRow("out-patient consultation, still open")
            << "00008008"
            << "4502B"
            << QStringList{"txtHospNum=00008008",
                           "txtIDNum=4502B",
                           "txtAccountNum=2003",
                           "txtCompany=DAGATAN SHIPPING LINES INC.",
                           "txtRoom=",
                           "txtAdmDate=05/09/2025",
                           "txtDcrDate=  /  /    ",
                           "txtPatientName(0)=HERNANDO",
                           "txtGuarantor(0)=PROCESO L. MAGBITANG",
                           "txtGuarantor(4)=NATIONAL HIGHWAY, PUNTA VERDE"}
            << QString();
        // This row and the next find no admission to load. The two numbers are still shown as they
        // were passed in, while the account and the name stay empty.
        QTest::newRow("NEW loads nothing")
            << "00008008"
            << "NEW" << QStringList{"txtHospNum=00008008", "txtIDNum=NEW", "txtAccountNum=", "txtPatientName(0)="}
            << QString();
        QTest::newRow("an admission that is not there")
            << "00008008"
            << "999999" << QStringList{"txtHospNum=00008008", "txtIDNum=999999", "txtAccountNum=", "txtPatientName(0)="}
            << QString();
        // The fixture nulls AdmDate, so the window falls back to the current date, while the
        // discharge date still comes from the row. The expected text is taken from the test's own
        // clock, so the database has to agree on the day.
        QTest::newRow("no admission date: the server's date")
            << "00008022"
            << "100004"
            << QStringList{"txtAdmDate=" + QDate::currentDate().toString("MM/dd/yyyy"), "txtDcrDate=03/13/2024"}
            << "UPDATE Patient_Data.tbPatient SET AdmDate = NULL WHERE IDNum = '100004'";
    }
    void showsTheAdmissionItWasOpenedFor()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        QFETCH(QStringList, shown);
        QFETCH(QString, fixture);
        // Has to run before openFor(), since the window reads the admission while it opens.
        if (!fixture.isEmpty())
            m_session->exec(fixture);
        QWidget* window = openFor(hospNum, admission);
        QVERIFY(window);
        for (const QString& line : shown) {
            // The control is the part before the first '='. The whole line is compared, not just
            // its text, so that a failure names the control: "txtRoom=W103" gives "txtRoom", and
            // "txtRoom=" plus the box's text must equal the line.
            const QString control = line.section(QLatin1Char('='), 0, 0);
            QCOMPARE(control + QLatin1Char('=') + textOf(window, control), line);
        }
        // The object name of the control that findControl() takes as txtAccount(0): the cursor
        // starts in the new code.
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAccount_0"));
    }

    void saveChangesTheAccountThenRefreshesTheReceivable()
    {
        // Puts a receivable in place for the admission, with the old account and status 1, so that
        // the refresh after the save has a row to change.
        m_session->exec(
            QStringLiteral("INSERT OR REPLACE INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus) "
                           "VALUES ('100003', '00008015', '1003', 1)"));
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QVERIFY(enterCode(window, QStringLiteral("2004")));
        // The company's name appears because leaving the box looked the code up.
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(1)")),
                 QStringLiteral("BUKANG LIWAYWAY ELECTRIC COOPERATIVE"));
        // Drops what the opening and the code check sent, so that writes() below holds the save
        // alone.
        m_session->forget();

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK)
            .title(QStringLiteral("Notification"))
            .icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // The order matters: the account change is committed first and the refresh runs outside
        // the transaction. A failure of the refresh can therefore not undo the new account, which
        // aFailedRefreshAfterTheCommitIsReported relies on. The NULL is the status, and 1001 is
        // the user logged in.
        QCOMPARE(m_session->writes(),
                 (QStringList{"BEGIN", "Billing..sp_ORVA_UpdateAccountNum(100003, 2004, 1001)", "COMMIT",
                              "Billing..spOrva_UpdateReceivableInfo(100003, NULL, 1001)"}));
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("2004"));
        db::Recordset receivable = m_session->connection().Execute(QStringLiteral(
            "SELECT AccountNum, AccountStatus, LastUpdateUser FROM Billing..tbOrvaMaster WHERE IDNum = '100003'"));
        QCOMPARE(receivable.Fields(QStringLiteral("AccountNum")).toString(), QStringLiteral("2004"));
        QCOMPARE(receivable.Fields(QStringLiteral("AccountStatus")).toInt(), 1);  // no status sent: kept
        QCOMPARE(receivable.Fields(QStringLiteral("LastUpdateUser")).toString(), QStringLiteral("1001"));
        // Joining both columns checks the old and the new account in one compare, while the WHERE
        // clause checks that the entry is under user 1001.
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT OldAccountNum || '>' || NewAccountNum FROM Billing..tbOrvaAccountNumHistory "
                         "WHERE IDNum = '100003' AND UserID = '1001'"))
                     .toString(),
                 QStringLiteral("1003>2004"));
        // A save that went through closes the window; the refused and failed saves below leave it
        // loaded.
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // The patient's own hospital number is accepted as a code. The name box then reads PERSONAL,
    // and the number itself is stored: AccountNum goes from 1003 to 00008015.
    void theHospitalNumberIsThePersonalAccount()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QVERIFY(enterCode(window, QStringLiteral("00008015")));
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(1)")), QStringLiteral("PERSONAL"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("00008015"));
    }

    // Covers two points of refusal. An unknown code is refused when the box is left, which empties
    // both boxes and brings the focus back; an empty code is refused by the save itself.
    void anUnknownOrEmptyCodeIsRefused()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        {
            // The inner block ends this script before the next one is made, so each refusal is
            // checked by a script of its own.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OK)
                .icon(ui::Critical)
                .title(QStringLiteral("ORVA"));
            QVERIFY(enterCode(window, QStringLiteral("zz9")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(0)")), QString());
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(1)")), QString());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAccount_0"));

        // Save with the emptied box (the focus having gone to a button that does not validate):
        // refused, nothing written.
        m_session->forget();
        QVERIFY(testsupport::focusOn(testsupport::findControl(window, QStringLiteral("optOptions(1)"))));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OK).icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // The check comes before the transaction is opened, so not even a BEGIN is recorded, and
        // the window stays for another try.
        QCOMPARE(m_session->writes(), QStringList());
        QVERIFY(PatientSession::isLoaded(kWindow));
    }

    // A code that passed once is not enough for the save. 2004 is checked and accepted, setText()
    // then swaps in ZZ9 unseen, and the save has to refuse it: nothing is written and the table
    // keeps 1003.
    void aCodeChangedAfterItsCheckIsCheckedAgainAtSave()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QVERIFY(enterCode(window, QStringLiteral("2004")));
        // A code put in the box without leaving it (no validation has seen it).
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtAccount(0)"))->setText(QStringLiteral("ZZ9"));
        QVERIFY(testsupport::focusOn(testsupport::findControl(window, QStringLiteral("optOptions(1)"))));
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(patients::kAccountCodeDoesNotExist), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), QStringList());
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("1003"));
    }

    void theDotsButtonListsTheCompanies()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        testsupport::PickListSeen seen;
        ScriptedDialogs dialogs;
        // The pick list is modal and holds up the click that opens it, so its answer has to be in
        // place beforehand. The pick is row 0 for the text SAGIP, and seen brings back the codes
        // listed, here 1003 alone.
        dialogs.onModal<components::PickList>(testsupport::pickRow(0, &seen, QStringLiteral("SAGIP")));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdBuild(2)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(seen.codes, QStringList{"1003"});
        // A pick fills the code and the name together, with no Tab needed to look the name up.
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(0)")), QStringLiteral("1003"));
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(1)")), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
    }

    // When the update fails, the transaction ends in ROLLBACK and the refresh of the receivable is
    // not sent at all. The table keeps 1003, while the box keeps the typed 2004, so the clerk can
    // save again without retyping.
    void aFailedUpdateIsRolledBackAndTheWindowStays()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QVERIFY(enterCode(window, QStringLiteral("2004")));
        m_session->forget();
        // Part of the statement is enough to pick it out: the call is recorded with "Billing.." in
        // front and its arguments behind.
        m_session->recorder().failOn(QStringLiteral("sp_ORVA_UpdateAccountNum"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("There was an error in saving the data!"), ui::OK)
            .title(QStringLiteral("Error"))
            .icon(ui::Critical);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(),
                 (QStringList{"BEGIN", "Billing..sp_ORVA_UpdateAccountNum(100003, 2004, 1001)", "ROLLBACK"}));
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("1003"));
        QVERIFY(PatientSession::isLoaded(kWindow));
        QCOMPARE(textOf(window, QStringLiteral("txtAccount(0)")), QStringLiteral("2004"));
    }

    // By the time the refresh fails, the account change is already committed. The table therefore
    // holds 2004, and the clerk gets a warning with the database's own text in place of the
    // success message.
    void aFailedRefreshAfterTheCommitIsReported()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QVERIFY(enterCode(window, QStringLiteral("2004")));
        m_session->recorder().failOn(QStringLiteral("spOrva_UpdateReceivableInfo"),
                                     QStringLiteral("Receivable row is locked."));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("could not be updated:\nReceivable row is locked."), ui::OK)
            .icon(ui::Exclamation);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // Looks through the messages joined together, since a success message beside the warning
        // would tell the clerk that both steps had worked.
        QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(QLatin1String("successfully")));
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("2004"));
    }

    // Opening the window for another admission while it is loaded returns the same window, still
    // on the first admission. If the second opening did change the target, the save would hit
    // 100007; instead 100003 goes from 1003 to 2004 and 100007 keeps 1003.
    void aSecondOpeningDoesNotChangeWhatASaveWrites()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        QCOMPARE(openFor(QStringLiteral("00008003"), QStringLiteral("100007")), window);
        QCOMPARE(textOf(window, QStringLiteral("txtIDNum")), QStringLiteral("100003"));
        QVERIFY(enterCode(window, QStringLiteral("2004")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(accountOf(QStringLiteral("100003")), QStringLiteral("2004"));
        QCOMPARE(accountOf(QStringLiteral("100007")), QStringLiteral("1003"));
    }

    // The two ways out differ. Escape closes at once and drops the typed code, while optOptions(1)
    // asks first and closes only on Yes. Neither sends a write.
    void escapeLeavesWithoutSavingAndCancelAsksFirst()
    {
        QWidget* window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        m_session->forget();
        QVERIFY(testsupport::type(window, QStringLiteral("txtAccount(0)"), QStringLiteral("2004")));
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(m_session->writes(), QStringList());

        // The first window is deleted by now, so its pointer must not be used again; this loads a
        // new one.
        window = openFor(QStringLiteral("00008015"), QStringLiteral("100003"));
        QVERIFY(window);
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::No)
            .title(QStringLiteral("Vreification"))
            .icon(ui::Question)
            .buttons(ui::YesNo);
        // The answers are used in order: No for the first click, which keeps the window, and Yes
        // for the second, which closes it.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::Yes);
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(PatientSession::isLoaded(kWindow));
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// The .moc include has to follow the class: a Q_OBJECT class declared in a .cpp file needs the
// code moc makes for it in the same file.
ORVA_TEST_CLASS(TstAccountNum)
#include "tst_accountnum.moc"
