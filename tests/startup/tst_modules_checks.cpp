/*
 * Exercises the ModORVA and ModAR functions on a logged-in session and compares what they leave in
 * tables, globals and windows. The tests prepare rows with exec(), call the function, then read
 * the result back through db() or the globals. The selected patient comes from a replaceable
 * source function, and the window openers hand that patient on to a FakePatientWindow registered
 * under the real window's name. Where a message or modal window is expected, a ScriptedDialogs
 * object has to be set up before the call, since it answers while the call is still running. The
 * source, the registrations and the session outlast a test function, so cleanup() takes them down.
 */
#include <QTest>
#include <QWidget>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/clspatientlist.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "startupsession.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace startuptest;

// A window of a later subsystem, as the catalog opens it: only the admission handed on, kept as
// its parts.
class FakePatientWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ admission WRITE setAdmission)

public:
    explicit FakePatientWindow(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("FakePatientWindow"));
    }
    components::AdmissionRef admission() const
    {
        // The order here is admission number, hospital number, account, which differs from the
        // order the members are declared in. All three are strings, so a swap would still compile
        // and show up only as a wrong value in the tests that compare them.
        return components::AdmissionRef::of(AdmissionNumber, HospNum, AccountNum);
    }
    // Write side of the Admission property. It splits the reference into public strings, so that a
    // modal handler can join them into one text to compare, such as "00008008|100002|2003".
    void setAdmission(const components::AdmissionRef& a)
    {
        HospNum = a.hospNum;
        AdmissionNumber = a.number;
        AccountNum = a.account;
    }
    QString HospNum, AdmissionNumber, AccountNum;
};

namespace {

// The hospital's invoice-number function, for the admission's invoices of the test: 100001 is
// invoiced to 2003, 100002 has a Null number, any other a blank one.
void invoiceNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    // An SQL Null argument arrives as a null pointer, which fromUtf8 turns into an empty string,
    // so it matches neither number below and ends in the blank result. The text is copied into the
    // QString at once, because SQLite owns the buffer. The account matters only for 100001: with
    // account 1003 that admission also falls through to the blank.
    const QString idNum = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QString account = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    if (idNum == QLatin1String("100001") && account == QLatin1String("2003"))
        sqlite3_result_text(context, "INV-000017", -1, SQLITE_TRANSIENT);
    else if (idNum == QLatin1String("100002"))
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, "   ", -1, SQLITE_TRANSIENT);
}

// Reads the remarks of one run of the audit log. The row has to exist, as the record set is not
// tested for being empty before its first field is read.
QString remarksOf(db::Connection& connection, int logsequence)
{
    db::Recordset rs = connection.Execute(
        QStringLiteral("SELECT Remarks FROM Billing.tbBilling_UserLogin WHERE logsequence = ?"), {logsequence});
    return rs.Fields(0).toString();
}

}  // namespace

// The audit log, the selected patient, the account checks, the signatories, the receivable
// writers and look-ups, and the name check, on a logged-in session.
class TestModulesChecks : public SessionTest {
    Q_OBJECT

private:
    // Prepares rows straight in the session's database, past the functions under test. Without a
    // WHERE clause a statement changes the whole table, which several tests use to put every row
    // in a known state.
    void exec(const QString& sql, const QVariantList& params = {}) { m_session->database().exec(sql, params); }

private slots:
    // Qt Test runs this after each test function and each data row, also when the test failed, so
    // a failing test does not pass its source, windows or session on to the next one. The session
    // goes last, after the windows that may still use it have been unloaded.
    void cleanup()
    {
        // An empty source stands for no selection. noSelectionAsksForOne() and
        // nothingOpensWithoutASelection() set none of their own and depend on this reset.
        ModORVA::setSelectedPatientSource({});
        // Both names are dropped whichever test ran, so unregistering has to accept a name that
        // was not registered.
        orva::unregisterWindow(QStringLiteral("frmPatientsLedger"));
        orva::unregisterWindow(QStringLiteral("frmManualPosting"));
        testsupport::unloadAll();
        m_session.reset();
    }

    // ---- audit log ------------------------------------------------------------------------

    void remarksAppendInTurnWithApostrophes()
    {
        // Remarks are joined with nothing between them; the semicolon that separates them is part
        // of the text the caller passes. The second remark holds an apostrophe, which has to reach
        // the column as it is and not end an SQL string early.
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("Open Patient Info 100001;"));
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"),
                                             QStringLiteral("Click Save; Sign Doctor Code : O'NEIL;"));
        QCOMPARE(remarksOf(db(), 1), QStringLiteral("Open Patient Info 100001;Click Save; Sign Doctor Code : O'NEIL;"));
    }

    void remarkAfterNullRemarks()
    {
        // In SQL, Null joined to a text gives Null, so a plain append would lose the remark. The
        // Null has to count as an empty text for "Click Add;" to be stored.
        exec(QStringLiteral("UPDATE Billing.tbBilling_UserLogin SET Remarks = NULL"));
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("Click Add;"));
        QCOMPARE(remarksOf(db(), 1), QStringLiteral("Click Add;"));
    }

    void remarkOfAClosedRunIsDropped()
    {
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("Click Add;"));
        // Closed from another workstation.
        db().Call(QStringLiteral("Billing..SP_Billing_UserLogin_Update"), {QStringLiteral("1001")});
        // The run has been closed, so there is no open row left to extend. The call has to return
        // without an error and leave the remarks at "Click Add;".
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("Click Remove;"));
        QCOMPARE(remarksOf(db(), 1), QStringLiteral("Click Add;"));
    }

    void remarkGoesToTheFirstOpenRun()
    {
        // A run that was killed left its row open; the first open row returned is extended.
        exec(QStringLiteral(
            "INSERT INTO Billing.tbBilling_UserLogin (logsequence, EmployeeID, Remarks) VALUES (0, '1001', 'Old;')"));
        // Both rows are open here, as the inserted one has no logout date. Row 0 takes the remark
        // and becomes "Old;New;", while row 1, the run of this login, stays blank.
        ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("New;"));
        QCOMPARE(remarksOf(db(), 0), QStringLiteral("Old;New;"));
        QCOMPARE(remarksOf(db(), 1), QString());
    }

    void logoutClosesTheRun()
    {
        // The exit remark has to be written before WriteLogout(): once the logout date is set the
        // run counts as closed, and remarks for a closed run are dropped.
        ModORVA::gPatientList.Update_LogFile(ModORVA::gEmployeeCode, QString::fromLatin1(ModORVA::kExitProgramRemark));
        ModORVA::WriteLogout();
        db::Recordset row = db().Execute(
            QStringLiteral("SELECT Remarks, LogOutDate FROM Billing.tbBilling_UserLogin WHERE logsequence = 1"));
        QCOMPARE(row[QStringLiteral("Remarks")].toString(), QStringLiteral("Exit program;"));
        QVERIFY(!row[QStringLiteral("LogOutDate")].IsNull());
    }

    void auditOnAClosedConnectionRaises()
    {
        // A lost connection is passed on to the caller as db::Error, unlike in
        // ModAR::GetClerkName(), which answers with an empty name. Callers of Update_LogFile()
        // have to be ready for the exception.
        ModORVA::LoginConnection().Close();
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 ModORVA::gPatientList.Update_LogFile(QStringLiteral("1001"), QStringLiteral("x;")));
    }

    // ---- selected patient -----------------------------------------------------------------

    void noSelectionAsksForOne()
    {
        // Values left from an earlier pick show what a failed one resets: the hospital number is
        // emptied, but the discharge flag stays true. After a failed pick, go by the return value
        // and not by the flag.
        ModORVA::gPickHospNum = QStringLiteral("old");
        ModORVA::gPickHasDcrDate = true;
        testsupport::ScriptedDialogs dialogs;
        dialogs
            .expectMessage(
                QStringLiteral(
                    "Please select patient's record from the grid!\nNote: Be sure you have searched records"),
                ui::OK)
            .icon(ui::Information)
            .title(QStringLiteral("ORVA"));
        QVERIFY(!ModORVA::GetSelectedPatient());
        QCOMPARE(ModORVA::gPickHospNum, QString());
        QVERIFY(ModORVA::gPickHasDcrDate);  // kept as it was
    }

    void selection_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("discharge");
        QTest::addColumn<QString>("dcrDate");
        QTest::addColumn<bool>("hasDcrDate");
        // The time of day is cut off: "01/10/2024 10:30:00 AM" gives the date "01/10/2024" and
        // sets the flag.
        QTest::newRow("discharged") << "100001"
                                    << "01/10/2024 10:30:00 AM"
                                    << "01/10/2024" << true;
        // A discharge text of blanks counts as no discharge, so the date becomes empty and the
        // flag false, not a date of three spaces.
        QTest::newRow("not discharged") << "100004"
                                        << "   "
                                        << "" << false;
        // An empty admission number is still a valid selection; the pick succeeds and the empty
        // number is passed on.
        QTest::newRow("master-file mode") << ""
                                          << ""
                                          << "" << false;
    }
    void selection()
    {
        QFETCH(QString, admission);
        QFETCH(QString, discharge);
        QFETCH(QString, dcrDate);
        QFETCH(bool, hasDcrDate);
        // The values are captured by copy because the source stays installed after this function
        // returns, until cleanup() replaces it. The fields go in the order hospital number,
        // admission, discharge, account.
        ModORVA::setSelectedPatientSource([=] {
            return std::optional<ModORVA::SelectedPatient>(
                {QStringLiteral("00008001"), admission, discharge, QStringLiteral("2003")});
        });
        QVERIFY(ModORVA::GetSelectedPatient());
        QCOMPARE(ModORVA::gPickHospNum, QStringLiteral("00008001"));
        QCOMPARE(ModORVA::gPickAdmissionNumber, admission);
        QCOMPARE(ModORVA::gPickAccountNum, QStringLiteral("2003"));
        QCOMPARE(ModORVA::gPickDcrDate, dcrDate);
        QCOMPARE(ModORVA::gPickHasDcrDate, hasDcrDate);
    }

    void failingListReadsAsNoSelection()
    {
        // An exception thrown by the source must not leave GetSelectedPatient(). It is treated
        // like an empty selection, with the same request to select a record and false as the
        // result.
        ModORVA::setSelectedPatientSource(
            []() -> std::optional<ModORVA::SelectedPatient> { throw std::runtime_error("the list is gone"); });
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please select patient's record"), ui::OK);
        QVERIFY(!ModORVA::GetSelectedPatient());
    }

    void ledgerOpensForTheSelection()
    {
        orva::registerWindow<FakePatientWindow>(QStringLiteral("frmPatientsLedger"));
        ModORVA::setSelectedPatientSource([] {
            return std::optional<ModORVA::SelectedPatient>({QStringLiteral("00008008"), QStringLiteral("100002"),
                                                            QStringLiteral("01/31/2024"), QStringLiteral("2003")});
        });
        testsupport::ScriptedDialogs dialogs;
        QString opened;
        // The handler is set before the opening call, because a modal window holds that call until
        // it closes. It copies the values into a string that outlives the window; if no window
        // opens, the string stays empty and the comparison fails.
        dialogs.onModal<FakePatientWindow>([&](FakePatientWindow* w) {
            opened = w->HospNum + QLatin1Char('|') + w->AdmissionNumber + QLatin1Char('|') + w->AccountNum;
        });
        ModORVA::OpenPatientsLedger();
        QCOMPARE(opened, QStringLiteral("00008008|100002|2003"));
    }

    void manualPostingOpens_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("admission");
        // In this mode the text "NEW" takes the place of the selected admission 100002, while the
        // hospital number still comes from the selection.
        QTest::newRow("NEW") << "NEW"
                             << "NEW";
        QTest::newRow("Select") << "Select"
                                << "100002";
        // The mode is compared with its case, so "new" is handled like any other mode and opens
        // the selected admission.
        QTest::newRow("new is not NEW") << "new"
                                        << "100002";
    }
    void manualPostingOpens()
    {
        QFETCH(QString, mode);
        QFETCH(QString, admission);
        orva::registerWindow<FakePatientWindow>(QStringLiteral("frmManualPosting"));
        ModORVA::setSelectedPatientSource([] {
            return std::optional<ModORVA::SelectedPatient>(
                {QStringLiteral("00008008"), QStringLiteral("100002"), QString(), QStringLiteral("2003")});
        });
        testsupport::ScriptedDialogs dialogs;
        QString opened;
        dialogs.onModal<FakePatientWindow>(
            [&](FakePatientWindow* w) { opened = w->HospNum + QLatin1Char('|') + w->AdmissionNumber; });
        ModORVA::OpenManualPosting(mode);
        QCOMPARE(opened, QStringLiteral("00008008|") + admission);
    }

    void nothingOpensWithoutASelection()
    {
        // The window is registered even though it must not open. That way a test that passes shows
        // the missing selection stopped it, not a missing registration.
        orva::registerWindow<FakePatientWindow>(QStringLiteral("frmPatientsLedger"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please select patient's record"), ui::OK);
        ModORVA::OpenPatientsLedger();  // no modal window: the script would fail on one
    }

    // ---- account checks and signatories ---------------------------------------------------

    void accountChecks()
    {
        // In SQLite a comparison yields 1 or 0, so this one statement sets the flag for 100002 and
        // clears it for the other numbers. The next statement does the same for the out-patient
        // visit P004001.
        exec(QStringLiteral("UPDATE Patient_Data.tbPatient SET isMultiple = (IDNum = '100002')"));
        exec(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isMultiple = (IDNum = 'P004001')"));
        // The same number in both tables: a number that is not numeric is an out-patient visit.
        exec(QStringLiteral(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, isMultiple) VALUES ('P004001', '00008003', 0)"));
        QVERIFY(ModORVA::IsMultipleAccount(QStringLiteral("100002")));
        QVERIFY(!ModORVA::IsMultipleAccount(QStringLiteral("100001")));
        // The two tables disagree on P004001: the in-patient row says 0, the out-patient row 1.
        // True therefore shows that the out-patient table was the one asked.
        QVERIFY(ModORVA::IsMultipleAccount(QStringLiteral("P004001")));
        QVERIFY(!ModORVA::IsMultipleAccount(QStringLiteral("999999")));

        exec(QStringLiteral("UPDATE Build_File.tbCoCompany SET Status = 'A' WHERE AccountNum = '2003'"));
        exec(QStringLiteral("UPDATE Build_File.tbCoCompany SET Status = 'a' WHERE AccountNum = '1003'"));
        QVERIFY(ModORVA::IsAccountActive(QStringLiteral("2003")));
        QVERIFY(!ModORVA::IsAccountActive(QStringLiteral("1003")));  // "a" is not "A"
        QVERIFY(!ModORVA::IsAccountActive(QStringLiteral("NO-SUCH")));
        QVERIFY(ModORVA::IsAccountActive(QStringLiteral("00008001")));  // a personal account

        QVERIFY(ModORVA::HasPendingRequest(QStringLiteral("P004002")));
        QVERIFY(!ModORVA::HasPendingRequest(QStringLiteral("P004001")));  // its request was charged
    }

    void invoicedAdmissions()
    {
        // SQLite functions belong to a single connection, so the handle has to be that of the
        // login connection, which IsInvoiced() is expected to use. The cast to a reference throws
        // if the backend is of another kind, which ends the test instead of registering nothing.
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(ModORVA::LoginConnection().backend());
        QCOMPARE(sqlite3_create_function_v2(backend.handle(), "fnGetInvoiceNum", 2, SQLITE_UTF8, nullptr, invoiceNumber,
                                            nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // An admission counts as invoiced only when the function returns a text that is more than
        // blanks: "INV-000017" does, three spaces or Null do not.
        QVERIFY(ModORVA::IsInvoiced(QStringLiteral("100001"), QStringLiteral("2003")));
        QVERIFY(!ModORVA::IsInvoiced(QStringLiteral("100001"), QStringLiteral("1003")));  // blank
        QVERIFY(!ModORVA::IsInvoiced(QStringLiteral("100002"), QStringLiteral("2003")));  // Null
    }

    void signatories()
    {
        // Four collectors fill the first four globals in order, and the unused fifth one has to be
        // empty.
        ModORVA::LoadCollectors();
        QCOMPARE(QStringList({ModORVA::gCollector1, ModORVA::gCollector2, ModORVA::gCollector3, ModORVA::gCollector4,
                              ModORVA::gCollector5}),
                 QStringList(
                     {"ARNEL S. CASTILLO", "BERNADETTE R. QUINTO", "CRISPIN L. MAGLAYA", "DOLORES M. PANGILINAN", ""}));
        exec(QStringLiteral("UPDATE Billing.tbCashCollector SET Active = 'N'"));
        // Loading again with no active collector has to empty the globals; otherwise the names of
        // the first load would stay in use.
        ModORVA::LoadCollectors();
        QCOMPARE(ModORVA::gCollector1, QString());

        // A marker value shows whether LoadHeadInfo() touches gHeadName. For the first site it
        // stays as it was and only the collection head is filled; for the second site it takes the
        // same name as the collection head.
        ModORVA::gHeadName = QStringLiteral("as it was");
        ModORVA::gClientName = QStringLiteral("DEFAULT");
        ModORVA::LoadHeadInfo();
        QCOMPARE(ModORVA::gCollectionHead, QStringLiteral("MIRASOL T. ALVARADO"));
        QCOMPARE(ModORVA::gCollectionHeadTitle, QStringLiteral("CREDIT AND COLLECTION HEAD"));
        QCOMPARE(ModORVA::gHeadName, QStringLiteral("as it was"));
        ModORVA::gClientName = QStringLiteral("NUVRA");
        ModORVA::LoadHeadInfo();
        QCOMPARE(ModORVA::gHeadName, QStringLiteral("MIRASOL T. ALVARADO"));
        exec(QStringLiteral("DELETE FROM Billing.tbOrvaInfo"));
        // With the row gone, both names have to become empty instead of keeping the last load. The
        // site is still the second one, so gHeadName is cleared too.
        ModORVA::LoadHeadInfo();
        QCOMPARE(ModORVA::gCollectionHead, QString());
        QCOMPARE(ModORVA::gHeadName, QString());
    }

    // ---- receivable writers and look-ups --------------------------------------------------

    void masterFileKeepsTheApostrophe()
    {
        QVERIFY(ModAR::UpdateMasterFile(QStringLiteral("00019999"), QStringLiteral("O'HARA"), QStringLiteral("JOSE"),
                                        QStringLiteral("D'ANGELO"), QStringLiteral("1 Ilang-Ilang St."),
                                        QStringLiteral("Maliwanag"), QStringLiteral("9905"), QStringLiteral("M"),
                                        QStringLiteral("03/02/1980"), QStringLiteral("44"), QStringLiteral("2"),
                                        QStringLiteral("33-1234567-8")));
        db::Recordset row = db().Execute(QStringLiteral(
            "SELECT LastName, MiddleName, BirthDate FROM Patient_Data.tbMaster WHERE HospNum = '00019999'"));
        QCOMPARE(row[QStringLiteral("LastName")].toString(), QStringLiteral("O'HARA"));
        QCOMPARE(row[QStringLiteral("MiddleName")].toString(), QStringLiteral("D'ANGELO"));
        // Dates are passed as text with the month first: "03/02/1980" is 2 March, not 3 February.
        QCOMPARE(row[QStringLiteral("BirthDate")].toDate(), QDate(1980, 3, 2));
    }

    void manualPostingTrimsHospitalAndAccount()
    {
        // The blanks around the hospital number and the account must not be stored: "  00008001 "
        // becomes "00008001" and " 2003  " becomes "2003". Kept blanks would make a later
        // comparison with the plain number miss the row.
        QVERIFY(ModAR::SaveManualPosting(QStringLiteral("  00008001 "), QStringLiteral("T000555"),
                                         QStringLiteral("01/10/2024"), QStringLiteral("01/10/2024"),
                                         QStringLiteral(" 2003  "), QStringLiteral("02/10/2024"), QString(), QString(),
                                         QString(), QString(), QString(), QStringLiteral("1001"),
                                         QStringLiteral("01/08/2024"), QStringLiteral("85")));
        db::Recordset row = db().Execute(
            QStringLiteral("SELECT HospNum, AccountNum, DueDate FROM Billing.tbOrvaMaster WHERE IDNum = 'T000555'"));
        QCOMPARE(row[QStringLiteral("HospNum")].toString(), QStringLiteral("00008001"));
        QCOMPARE(row[QStringLiteral("AccountNum")].toString(), QStringLiteral("2003"));
        QCOMPARE(row[QStringLiteral("DueDate")].toDate(), QDate(2024, 2, 10));
    }

    void failedChargeShowsTheErrorThenWorks()
    {
        // Only the amount varies between the two saves, so a different outcome can come from
        // nothing else.
        auto save = [](const QString& amount) {
            return ModAR::SaveCharges(QStringLiteral("I"), QStringLiteral("100001"), QStringLiteral("00008001"),
                                      QString(), QStringLiteral("BF"), QString(), QStringLiteral("1"), amount,
                                      QStringLiteral("1001"), QStringLiteral("OPD"), QStringLiteral("D"), QString());
        };
        // Counting first keeps the test independent of how many charges the demo data holds.
        const int before =
            db().Execute(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill")).Fields(0).toInt();
        {
            // The script lives only inside this block, so it covers the failing save and is gone
            // before the second one, which should show no message.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Amount must be a number"), ui::OK)
                .title(QStringLiteral("Error!"))
                .icon(ui::Critical);
            // The amount holds a capital letter O in place of a zero, so it is not a number. The
            // save has to show the error and return false without throwing.
            QVERIFY(!save(QStringLiteral("12,5O0.00")));
        }
        // Thousands separators are accepted, and the earlier failure must not keep this save from
        // working.
        QVERIFY(save(QStringLiteral("12,500.00")));
        db::Recordset rows = db().Execute(
            QStringLiteral("SELECT Amount FROM Billing.tbBillDailyBill ORDER BY TransNum DESC"));
        // Two saves were tried and the count has grown by one, so the refused charge left no row
        // behind. The descending order puts the highest TransNum first, and the amount below is
        // read from that row.
        QCOMPARE(rows.RecordCount(), before + 1);
        QCOMPARE(rows[QStringLiteral("Amount")].toCurrency(), db::Currency::fromUnits(12500));
    }

    void lookUps()
    {
        exec(QStringLiteral(
            "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES ('9990', NULL, 'DEMO PROVINCE')"));
        QCOMPARE(ModAR::GetZipCodeDesc(QStringLiteral("9901")), QStringLiteral("DEMO CITY, DEMO PROVINCE"));
        // A Null town reads as empty but the separator stays, so the result starts with the comma.
        // A Null must not wipe out the province as well.
        QCOMPARE(ModAR::GetZipCodeDesc(QStringLiteral("9990")), QStringLiteral(", DEMO PROVINCE"));
        QCOMPARE(ModAR::GetZipCodeDesc(QStringLiteral("0000")), QString());

        exec(QStringLiteral("UPDATE Build_File.tbCoCompany SET Class = 'H' WHERE AccountNum = '2003'"));
        QCOMPARE(ModAR::GetCompanyClass(QStringLiteral("2003")), QStringLiteral("H"));
        QCOMPARE(ModAR::GetCompanyClass(QStringLiteral("NO-SUCH")), QString());

        QCOMPARE(ModAR::GetClerkName(QStringLiteral("1002")), QStringLiteral("BUENAFLOR, CARLITO RAMOS"));
        QCOMPARE(ModAR::GetClerkName(QStringLiteral("9999")), QString());
        // Closing the connection comes last, because the look-ups above need it. The clerk who was
        // found a moment ago now gives an empty name, so an empty result can mean either an
        // unknown code or a failed query.
        ModORVA::LoginConnection().Close();
        QCOMPARE(ModAR::GetClerkName(QStringLiteral("1002")), QString());  // no message either
    }

    // ---- name check -----------------------------------------------------------------------

    void patientNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<bool>("isLastName");
        QTest::addColumn<QString>("message");  // "" for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("valid");
        const QString suffix = QString::fromLatin1(ModAR::kNameSuffixMessage);
        // A blank name is decided by allowBlank alone and without a message: refused here,
        // accepted in the next row. The answer column is not used where the message is empty.
        QTest::newRow("blank last name") << "  " << false << true << "" << 0 << false;
        QTest::newRow("blank middle name") << "" << true << false << "" << 0 << true;
        QTest::newRow("JR") << "SANTOS JR" << false << true << suffix << int(ui::OK) << false;
        QTest::newRow("III") << "REYES III" << false << true << suffix << int(ui::OK) << false;
        // The check also finds IV at the start of a name, so IVERSON is refused with the suffix
        // message. JR is not matched that way: JRUE below gets as far as the spelling question.
        QTest::newRow("IV at the start") << "IVERSON" << false << true << suffix << int(ui::OK) << false;
        QTest::newRow("known name") << "BUENAFLOR" << false << true << "" << 0 << true;
        // A name that is not on file is put to the user, and the answer decides: Yes keeps it, No
        // in the next row refuses it. The last flag also picks the wording, "last name" or "middle
        // name".
        QTest::newRow("unknown, kept") << "JRUE" << false << true
                                       << "The last name ' JRUE ' may not be spelled correctly." << int(ui::Yes)
                                       << true;
        QTest::newRow("unknown, refused")
            << "JRUE" << false << false << "The middle name ' JRUE ' may not" << int(ui::No) << false;
        // The apostrophe has to survive both the look-up and the message, which shows the name
        // unchanged.
        QTest::newRow("apostrophe") << "D'ARTAGNAN" << false << true << "The last name ' D'ARTAGNAN '" << int(ui::Yes)
                                    << true;
    }
    void patientNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowBlank);
        QFETCH(bool, isLastName);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, valid);
        // This makes BUENAFLOR a name on file, which the "known name" row needs to pass without a
        // question. OR IGNORE skips the insert if it would clash with an existing row.
        exec(QStringLiteral(
            "INSERT OR IGNORE INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('00019998', 'BUENAFLOR')"));
        testsupport::ScriptedDialogs dialogs;
        // An expectation is set only for rows with a message. The answer is stored as an int in
        // the test table and turned back into a dialog result here.
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::MsgBoxResult(answer)).icon(ui::Critical).title(QStringLiteral("ORVA"));
        QCOMPARE(ModAR::ValidatePatientName(name, allowBlank, isLastName), valid);
    }
};

// The .moc file is included below because the classes with Q_OBJECT are declared in this source
// file and not in a header; without it their meta-object code would be missing at link time.
ORVA_TEST_CLASS(TestModulesChecks)
#include "tst_modules_checks.moc"
