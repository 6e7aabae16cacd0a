/*
 * Drives the doctor build file window through its own controls and checks both what it shows and
 * which statements reach the session's connection. A new session is made before every test, and
 * open() brings up the window and forgets the statements recorded until then. The tests then type,
 * click or call the window's handlers directly, and read the outcome back by control name or by a
 * query on the database. A message box has to be announced to ScriptedDialogs before the action
 * that raises it, because the action does not return until the box is answered.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

#include "common/recordsetmodel.h"
#include "doctors/frmDoctorBF.h"
#include "doctorsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "uidriver.h"

using doctorstest::DoctorSession;

namespace {

QString text(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name))->text();
}
QLineEdit* box(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
}
QCheckBox* check(QWidget* window, const char* name)
{
    return testsupport::findControl<QCheckBox>(window, QString::fromLatin1(name));
}
// Grid1 is the list of doctors; currentRow and cell both go through it.
QTableView* list(QWidget* window)
{
    return testsupport::findControl<QTableView>(window, QStringLiteral("Grid1"));
}
// Rows count from one here, as in the window's own "[1]  out of  [n]" counter, and 0 means that no
// row is current.
int currentRow(QWidget* window)
{
    const QModelIndex index = list(window)->currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}
// The row counts from one and the column from zero: cell(window, 1, 2) reads the model's row 0,
// column 2, which holds the doctor's code, while column 1 holds the name. The cast is unchecked,
// so the list's model has to be a RecordsetModel.
QString cell(QWidget* window, int row, int column)
{
    return static_cast<RecordsetModel*>(list(window)->model())->text(row - 1, column);
}
QString counter(QWidget* window)
{
    return testsupport::findControl<QLabel>(window, QStringLiteral("lblRecordNum"))->text();
}

// The order the list is expected to have. DoctorID comes last so that doctors with the same full
// name still have one fixed order, and the first value of this query is the code expected in row
// 1.
const QString kSearchList = QStringLiteral(
    "SELECT DoctorID FROM Build_File.tbCoDoctor ORDER BY LastName, FirstName, MiddleName, DoctorID");

}  // namespace

// The doctor build file: the list and its type-ahead, the record shown, the modes and the save.
class TstDoctorBF : public QObject {
    Q_OBJECT

    std::unique_ptr<DoctorSession> m_session;

    // Gives null when the window is of another type. The statements sent while opening are
    // forgotten, so a later count from sent() covers just what the test itself did; rows a test
    // needs in the list have to be inserted before this call.
    frmDoctorBF* open()
    {
        auto* window = dynamic_cast<frmDoctorBF*>(m_session->openBuildFile());
        m_session->forget();
        return window;
    }
    // The row, counted from one, where the list should show this doctor: the number of doctors
    // whose sort key is not above the doctor's own. The doctor counts too, so the first one gives
    // 1, and an unknown code gives 0. The ORDER BY of kSearchList and this comparison must name
    // the same columns in the same order.
    int rowOf(const QString& code)
    {
        return m_session
            ->value(QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoDoctor d, Build_File.tbCoDoctor c "
                                   "WHERE c.DoctorID = ? AND (d.LastName, d.FirstName, d.MiddleName, "
                                   "d.DoctorID) <= (c.LastName, c.FirstName, c.MiddleName, c.DoctorID)"),
                    {code})
            .toInt();
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so changes are
    // made on a session of the row's own. A session that did not start ends the test here, before
    // a window is opened.
    void init()
    {
        m_session = std::make_unique<DoctorSession>();
        QVERIFY(m_session->started());
    }
    // Runs after a failed check as well. The three rows of theRecordShowsNullsAndFlags each insert
    // a doctor '9', which works only if the session before has gone with its data.
    void cleanup() { m_session.reset(); }

    void opensOnTheFirstDoctorWithOnlyTheRentalTab()
    {
        frmDoctorBF* window = open();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("  Doctor Build File"));
        const int doctors = m_session->value(QStringLiteral("SELECT COUNT(*) FROM Build_File.tbCoDoctor")).toInt();
        // With an empty or very short table the checks on rows and counts below would show little,
        // so the demo data must hold more than 300 doctors.
        QVERIFY(doctors > 300);
        QCOMPARE(list(window)->model()->rowCount(), doctors);
        QCOMPARE(currentRow(window), 1);
        const QString first = m_session->value(kSearchList).toString();
        QCOMPARE(cell(window, 1, 2), first);
        QCOMPARE(text(window, "txtCode"), first);
        QCOMPARE(counter(window), QStringLiteral("[1]  out of  [%1]").arg(doctors));
        auto* tabs = testsupport::findControl<QTabWidget>(window, QStringLiteral("SSTab1"));
        // Tabs 0 and 1 are hidden and tab 2, with the rental terms, is the one in front. Controls
        // on the hidden tabs still exist and can be found by name, which the tests of adding and
        // editing depend on.
        QVERIFY(!tabs->isTabVisible(0));
        QVERIFY(!tabs->isTabVisible(1));
        QCOMPARE(tabs->currentIndex(), 2);
        // These buttons exist but are not visible, so the tests that add, edit or save call
        // cmdAdd_Click, cmdEdit_Click and cmdSave_Click as functions.
        for (const char* name : {"cmdAdd", "cmdEdit", "cmdSave", "cmdCancel", "cmdRefresh", "cmdExit", "cmdPrint"})
            QVERIFY(!testsupport::findControl<QPushButton>(window, QString::fromLatin1(name))->isVisible());
        // The rental boxes stay disabled until cmdRentalEdit is clicked.
        QVERIFY(!box(window, "txtGrossRental")->isEnabled());
    }

    // The search box's keys, typed one after another from the first row.
    void theSearchBoxMovesThroughTheList()
    {
        frmDoctorBF* window = open();
        QLineEdit* search = box(window, "txtSearch");
        QVERIFY(testsupport::focusOn(search));
        const int doctors = list(window)->model()->rowCount();
        // The expected row is worked out from the data, not written as a number, so it stays right
        // when the demo doctors change, as long as there is a last name in S with at least nine
        // rows after it.
        const int firstS = rowOf(
            m_session
                ->value(QStringLiteral("SELECT DoctorID FROM Build_File.tbCoDoctor WHERE LastName LIKE 'S%' ORDER BY "
                                       "LastName, FirstName, MiddleName, DoctorID LIMIT 1"))
                .toString());
        QVERIFY(testsupport::type(search, QStringLiteral(" ,")));
        QCOMPARE(search->text(), QString());  // a blank or a comma first is refused
        // The letter is turned into a capital, the list jumps to the first name in S, and the
        // record shown follows the list.
        QVERIFY(testsupport::type(search, QStringLiteral("s")));
        QCOMPARE(search->text(), QStringLiteral("S"));
        QCOMPARE(currentRow(window), firstS);
        QCOMPARE(text(window, "txtCode"), cell(window, firstS, 2));
        QVERIFY(testsupport::type(search, QStringLiteral("alaz*ar,,")));
        QCOMPARE(search->text(), QStringLiteral("SALAZAR,"));  // a key outside the set and a second comma refused
        // Page Down moves nine rows. After "SALAZAR," the current row is still firstS, so one
        // press must land on firstS + 9, and the Up that follows on firstS + 8.
        QVERIFY(testsupport::pressKey(Qt::Key_PageDown));
        QCOMPARE(currentRow(window), firstS + 9);
        QCOMPARE(text(window, "txtCode"), cell(window, firstS + 9, 2));
        QVERIFY(testsupport::pressKey(Qt::Key_Up));
        QCOMPARE(currentRow(window), firstS + 8);
        // Backspace searches again as well as deleting, which brings the list back from firstS + 8
        // to firstS.
        QVERIFY(testsupport::pressKey(Qt::Key_Backspace));
        QCOMPARE(currentRow(window), firstS);  // the text before the deletion: "SALAZAR,"
        QCOMPARE(search->text(), QStringLiteral("SALAZAR"));
        // With a single letter in the box, Backspace ends on row 1. Page Up from there must stay
        // on row 1 and not run past the top.
        search->setText(QStringLiteral("Z"));
        QVERIFY(testsupport::pressKey(Qt::Key_Backspace));
        QCOMPARE(currentRow(window), 1);
        QVERIFY(testsupport::pressKey(Qt::Key_PageUp));
        QCOMPARE(currentRow(window), 1);
        // Enough presses to reach the end from row 1 with at least one to spare. With 301 doctors
        // there are 300 rows to go, which takes 34 presses of nine, and the loop makes 301 / 9 + 2
        // = 35. The last step is shorter than nine and the spare press must leave the last row
        // current.
        for (int i = 0; i < doctors / 9 + 2; ++i)
            QVERIFY(testsupport::pressKey(Qt::Key_PageDown));
        QCOMPARE(currentRow(window), doctors);
        QCOMPARE(counter(window), QStringLiteral("[%1]  out of  [%1]").arg(doctors));
        // Down on the last row neither wraps to the top nor leaves the list without a current row.
        QVERIFY(testsupport::pressKey(Qt::Key_Down));
        QCOMPARE(currentRow(window), doctors);
    }

    void aLetterInTheListJumps()
    {
        frmDoctorBF* window = open();
        QVERIFY(testsupport::focusOn(list(window)));
        // Starting from the last row means that the jump to V cannot be a plain search downwards
        // from the current row.
        QVERIFY(testsupport::pressKey(Qt::Key_End));
        QCOMPARE(currentRow(window), list(window)->model()->rowCount());
        QVERIFY(testsupport::pressKey(Qt::Key_V));
        const int row = currentRow(window);
        QVERIFY(cell(window, row, 1).startsWith(QLatin1Char('V')));
        // The row above must not be a V name, which shows that the jump found the first of them.
        // It reads row - 1, so the data needs at least one doctor sorted before the V names.
        QVERIFY(!cell(window, row - 1, 1).startsWith(QLatin1Char('V')));
        QVERIFY(testsupport::pressKey(Qt::Key_Down));
        // The doctor shown is the one now selected.
        QCOMPARE(text(window, "txtCode"), cell(window, row + 1, 2));
        QVERIFY(testsupport::pressKey(Qt::Key_Home));
        QCOMPARE(currentRow(window), 1);
    }

    // Each row gives the column values to store, then the state expected of the controls. The
    // resident column is a QVariant so that it can carry NULL as well as 0 and 1.
    void theRecordShowsNullsAndFlags_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("visiting");
        QTest::addColumn<QVariant>("resident");
        QTest::addColumn<bool>("female");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("visits");
        QTest::addColumn<bool>("isResident");
        // A QString() is null and not just empty; the test below turns it into a database NULL.
        // With all four values NULL, no flag is set.
        QTest::newRow("nulls") << QString() << QString() << QString() << QVariant() << false << false << false << false;
        // The flags differ in how they treat case: a small "f" or "a" is not taken as female or
        // active, but a small "y" does count as visiting.
        QTest::newRow("lower-case letters") << "f"
                                            << "a"
                                            << "y" << QVariant(0) << false << false << true << false;
        QTest::newRow("capitals") << "F"
                                  << "A"
                                  << "Y" << QVariant(1) << true << true << true << true;
    }
    void theRecordShowsNullsAndFlags()
    {
        QFETCH(QString, sex);
        QFETCH(QString, status);
        QFETCH(QString, visiting);
        QFETCH(QVariant, resident);
        // The two leading blanks in '  aaron' sort before any letter, so this doctor comes first
        // in the list and is the one shown when the window opens. isCourtesy is NULL in every row.
        m_session->exec(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, Sex, Status, "
                                       "Visiting, isResident, isCourtesy) VALUES ('9', '  aaron', 'ann ', ?, ?, ?, ?, "
                                       "NULL)"),
                        {sex.isNull() ? QVariant() : QVariant(sex), status.isNull() ? QVariant() : QVariant(status),
                         visiting.isNull() ? QVariant() : QVariant(visiting), resident});
        frmDoctorBF* window = open();
        // Makes sure that the inserted doctor really is in row 1; otherwise the checks below would
        // look at somebody else's record.
        QCOMPARE(cell(window, 1, 2), QStringLiteral("9"));
        QFETCH(bool, female);
        QFETCH(bool, active);
        QFETCH(bool, visits);
        QFETCH(bool, isResident);
        QCOMPARE(testsupport::findControl<QRadioButton>(window, QStringLiteral("optFemale"))->isChecked(), female);
        // Male is the choice whenever Sex is not a capital F, so a NULL or an "f" also shows as
        // male.
        QCOMPARE(testsupport::findControl<QRadioButton>(window, QStringLiteral("optMale"))->isChecked(), !female);
        QCOMPARE(check(window, "chkStatus")->isChecked(), active);
        QCOMPARE(check(window, "chkVisiting")->isChecked(), visits);
        QCOMPARE(check(window, "chkResident")->isChecked(), isResident);
        QVERIFY(!check(window, "chkCourtesy")->isChecked());
        // The last name loses its leading blanks and is put in capitals: '  aaron' becomes
        // "AARON". The blank after 'ann ' is kept, so the full name ends in one.
        QCOMPARE(text(window, "txtLastName"), QStringLiteral("AARON"));
        QCOMPARE(text(window, "txtName"), QStringLiteral("AARON, ANN "));
        // A NULL birthday leaves just the slashes and blanks of the date box, and amounts that
        // were never stored show as "0", not as empty boxes.
        QCOMPARE(text(window, "txtBday"), QStringLiteral("  /  /    "));
        QCOMPARE(text(window, "txtGrossRental"), QStringLiteral("0"));
        QCOMPARE(text(window, "txtWithTax"), QStringLiteral("0"));
        QCOMPARE(text(window, "txtRentalVat"), QStringLiteral("0"));
    }

    void enterEditsAndEscapeLeavesTheMode()
    {
        frmDoctorBF* window = open();
        QLineEdit* search = box(window, "txtSearch");
        QVERIFY(testsupport::focusOn(search));
        // Moves off the first row so that the return to row 1 after Escape can be seen further
        // down.
        QVERIFY(testsupport::pressKey(Qt::Key_Down));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        QCOMPARE(window->mode(), frmDoctorBF::Mode::Edit);
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblMode"))->text(),
                 QStringLiteral("( EDIT )"));
        // The search box and the list are off while editing, so the doctor being edited cannot be
        // changed for another by moving through the list.
        QVERIFY(!search->isEnabled());
        QVERIFY(!list(window)->isEnabled());
        // Escape in Edit mode only goes back to View and leaves the window open; the second
        // Escape, pressed in View mode, closes it.
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        QVERIFY(window->isVisible());
        QCOMPARE(window->mode(), frmDoctorBF::Mode::View);
        QCOMPARE(testsupport::findControl<QLabel>(window, QStringLiteral("lblMode"))->text(),
                 QStringLiteral("( VIEW)"));
        QVERIFY(search->isEnabled());
        QVERIFY(list(window)->isEnabled());
        // Leaving the mode goes back to the first doctor, not to the one in row 2 that was being
        // edited.
        QCOMPARE(currentRow(window), 1);
        // The focus is moved to a button first, so the Escape that closes the window does not come
        // from the search box.
        QVERIFY(testsupport::focusOn(testsupport::findControl<QPushButton>(window, QStringLiteral("cmdRentalEdit"))));
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        QVERIFY(!window->isVisible());
    }

    // The add's 48 values as the insert receives them, apostrophes and all, and the flags in the
    // same transaction.
    void anAddSendsTheWholeRecord()
    {
        frmDoctorBF* window = open();
        // Add mode shows "NEW" in place of the counter and sets the active flag by itself. The
        // test never touches chkStatus, so the "A" among the expected values comes from this
        // default.
        window->cmdAdd_Click();
        QCOMPARE(counter(window), QStringLiteral("NEW"));
        QVERIFY(check(window, "chkStatus")->isChecked());
        // The values mix small letters, apostrophes, outer blanks, grouped amounts and empty
        // boxes, so that the conversion of each box shows up in the values sent.
        const QList<std::pair<const char*, QString>> typed = {
            {"txtDoctorID", " 777 "},
            {"txtCommonCode", "cc1"},
            {"txtLastName", "o'hara"},
            {"txtFirstName", "maria"},
            {"txtMiddleName", "dela cruz"},
            {"txtAddress", "12 rizal st."},
            {"txtTelephone", "555-0101"},
            {"txtPMCC", "pm-7"},
            {"txtTaxNum", "tx-7"},
            {"txtTitle", "dr."},
            {"txtLicense", "lic-7"},
            {"txtBankAccount", " 0011-22 "},
            {"txtSpCode_0", "IM"},
            {"txtSpCode_1", "CARD"},
            {"txtSpCode1_2", ""},
            {"txtDocClinic", " Rm 5 "},
            {"txtCategoryID", "1"},
            {"txtDoctorsInfo", "Mon's clinic"},
            {"txtBday", "3/7/1970"},
            {"txtEmailAdd", "o'hara@mail"},
            {"txtPhilHealth", "ph-1"},
            {"txtPMA", "pma-1"},
            {"txtTin", "tin-1"},
            {"txtCPNum", "0917"},
            {"txtSchedule_1", "9-12"},
            {"txtSchedule_0", "closed"},
            {"txtWithTax", "10"},
            {"txtCardCode", " card "},
            {"txtDoctorInfo", " it's me "},
            {"txtGrossRental", "1,500.00"},
            {"txtLightBill", "2.50"},
            {"txtTelBill", ""},
            {"txtWaterBill", "0"},
            {"txtCable", "100"},
            {"txtRoomID", " mt-'1 "},
            {"txtTaxPercent", "5"},
            {"txtRate", "11.25"},
            {"txtRentalVat", "12"},
        };
        // setText sends no key events, so whatever a box does key by key plays no part here; the
        // conversions checked below happen outside the typing.
        for (const auto& [name, value] : typed)
            box(window, name)->setText(value);
        // Schedule boxes 0 and 1 were filled above, and the other five are emptied. The byte array
        // is a temporary, but it lives until the end of the whole statement, by which time box has
        // made its own QString of the name.
        for (int day = 2; day <= 6; ++day)
            box(window, QStringLiteral("txtSchedule_%1").arg(day).toLatin1().constData())->clear();
        testsupport::findControl<QRadioButton>(window, QStringLiteral("optFemale"))->setChecked(true);
        check(window, "chkVisiting")->setChecked(false);
        check(window, "chkOPDCheckup")->setChecked(true);
        check(window, "chkHouseCase")->setChecked(false);
        check(window, "chkResident")->setChecked(true);
        check(window, "chkCourtesy")->setChecked(false);
        {
            // The answer must be scripted before the click, since the message comes up inside
            // cmdSave_Click. The block ends the script's life before the rest of the test goes on.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Doctor Information was registered in the build file."), ui::OK)
                .title(QStringLiteral("Notification"));
            window->cmdSave_Click();
            QVERIFY(dialogs.verifyDone());
        }
        const QList<testsupport::Statement> inserts = m_session->sent(QStringLiteral("sp_Bui_Insert_Doctor"));
        QCOMPARE(inserts.size(), 1);
        // The values in the order the insert takes them, so moving one here means that the call
        // has changed. Names, address and title are in capitals, while the license and the mail
        // address stay as typed. " 0011-22 " loses its blanks but " card " keeps them, "3/7/1970"
        // becomes "03/07/1970", "1,500.00" becomes "1500", and an empty bill becomes "0". Schedule
        // 0 comes after schedules 1 to 6.
        const QStringList expected = {"777",
                                      "CC1",
                                      "O'HARA",
                                      "MARIA",
                                      "DELA CRUZ",
                                      "F",
                                      "12 RIZAL ST.",
                                      "555-0101",
                                      "PM-7",
                                      "TX-7",
                                      "A",
                                      "DR.",
                                      "",
                                      "Y",
                                      "N",
                                      "lic-7",
                                      "0011-22",
                                      "IM",
                                      "CARD",
                                      "",
                                      "Rm 5",
                                      "1",
                                      "Mon's clinic",
                                      "03/07/1970",
                                      "o'hara@mail",
                                      "ph-1",
                                      "pma-1",
                                      "tin-1",
                                      "0917",
                                      "9-12",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "closed",
                                      "10",
                                      " card ",
                                      "it's me",
                                      "1500",
                                      "2.5",
                                      "0",
                                      "0",
                                      "100",
                                      "mt-'1",
                                      "5",
                                      "11.25",
                                      "12"};
        QStringList sent;
        for (const QVariant& value : inserts.first().values)
            sent << value.toString();
        QCOMPARE(sent, expected);
        // Reads the record back to show that the apostrophes were stored as typed. The last two
        // values are the resident and courtesy flags, which are not among the 48 but are written
        // by a second statement.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT EmailAdd || '|' || DoctorInfo || '|' || RoomId || '|' || "
                                            "GrossRental || '|' || isResident || '|' || isCourtesy FROM "
                                            "Build_File.tbCoDoctor WHERE DoctorID = '777'"))
                     .toString(),
                 QStringLiteral("o'hara@mail|it's me|mt-'1|1500|1|0"));
        // BEGIN, the insert, the flags, COMMIT: nothing commits between them.
        QStringList order;
        // Keeps only the four kinds of statement that matter and drops the rest, so other
        // statements may stand between them without changing the result. std::as_const stops the
        // loop from detaching the shared list.
        for (const testsupport::Statement& statement : std::as_const(m_session->recorder().statements)) {
            if (statement.text == QLatin1String("BEGIN") || statement.text == QLatin1String("COMMIT"))
                order << statement.text;
            else if (statement.text.contains(QLatin1String("Insert_Doctor")))
                order << QStringLiteral("insert");
            else if (statement.text.contains(QLatin1String("isResident = ?")))
                order << QStringLiteral("flags");
        }
        // Takes four entries starting just before the insert. A commit between the insert and the
        // flags, or flags sent outside the transaction, would change this slice.
        QCOMPARE(order.mid(order.indexOf(QStringLiteral("insert")) - 1, 4),
                 (QStringList{"BEGIN", "insert", "flags", "COMMIT"}));
        // After the save the list has been read again, the new doctor is the current row, and the
        // search box is empty.
        QCOMPARE(window->mode(), frmDoctorBF::Mode::View);
        QCOMPARE(cell(window, currentRow(window), 2), QStringLiteral("777"));
        QCOMPARE(text(window, "txtSearch"), QString());
    }

    // The field and typed columns name one more box to fill and its text; they are empty where the
    // code or the gross rental alone causes the refusal.
    void aRefusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a blank code") << "   "
                                      << "0" << QString() << QString() << "Unable to save. Doctors Code Missing.";
        // Relies on the demo data holding a doctor with code 101.
        QTest::newRow("a code in use") << "101"
                                       << "0" << QString() << QString()
                                       << "There is already another doctor with exactly the same code.";
        // The amount ends in two capital letters O, not zeros, so it looks like 1,500 but cannot
        // be read as a number.
        QTest::newRow("an amount that is no number") << "778"
                                                     << "1,5OO" << QString() << QString()
                                                     << "Gross Rental must be a number.";
        // The bank's file carries the account and the name as one record a line.
        QTest::newRow("a line break in the bank account")
            << "778"
            << "0"
            << "txtBankAccount"
            << "0071\r\n99999"
            << "Bank Account # holds a line break, tab or other control character: type it again without it.";
        QTest::newRow("a tab in the first name") << "778"
                                                 << "0"
                                                 << "txtFirstName"
                                                 << "ANA\tMARIA"
                                                 << "First Name holds a line break, tab or other control character";
    }
    void aRefusedSaveWritesNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, gross);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        frmDoctorBF* window = open();
        window->cmdAdd_Click();
        box(window, "txtDoctorID")->setText(code);
        box(window, "txtLastName")->setText(QStringLiteral("NEWMAN"));
        box(window, "txtGrossRental")->setText(gross);
        if (!field.isEmpty())
            box(window, qPrintable(field))->setText(typed);
        testsupport::findControl<QRadioButton>(window, QStringLiteral("optMale"))->setChecked(true);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK);
        window->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        // A code in use is refused only after one statement has gone out, so the row for 101
        // expects one. The other rows must be stopped before anything is sent.
        QCOMPARE(m_session->sent(QStringLiteral("_Doctor")).size(), code == QLatin1String("101") ? 1 : 0);
        QVERIFY(m_session->sent(QStringLiteral("SET isResident")).isEmpty());
        // The window stays in Add mode, so the user can correct the entry and save again.
        QCOMPARE(window->mode(), frmDoctorBF::Mode::Add);
        // The bank record's widths bound what the boxes take.
        QCOMPARE(box(window, "txtBankAccount")->maxLength(), 20);
        // maxLength also cuts text given through setText, so a test value must fit its box: the
        // account with the line break is 11 characters, within the 20 allowed.
        QCOMPARE(box(window, "txtLastName")->maxLength(), 30);
    }

    void theCodeCheckSaysTheCodeIsUsed()
    {
        frmDoctorBF* window = open();
        window->cmdAdd_Click();
        // The record's tab is hidden in the program; shown here so that its keys can be typed.
        auto* tabs = testsupport::findControl<QTabWidget>(window, QStringLiteral("SSTab1"));
        tabs->setTabVisible(0, true);
        tabs->setCurrentIndex(0);
        QLineEdit* code = box(window, "txtDoctorID");
        code->setText(QStringLiteral("101"));
        // This message has "Doctor" with a capital, while the one raised by the save has "doctor".
        // They are two separate texts, so changing one does not change the other.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("There is already another Doctor with exactly the same code."), ui::OK);
        QVERIFY(testsupport::press(code, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        // After the message the focus stays on the code, so that it can be typed again.
        QVERIFY(code->hasFocus());
        // A free code lets the focus go on to the last name, here with the Down key and with
        // blanks around the code.
        code->setText(QStringLiteral(" 5001 "));
        QVERIFY(testsupport::press(code, Qt::Key_Down));
        QVERIFY(box(window, "txtLastName")->hasFocus());
    }

    void aFailedSaveRollsBackWhole()
    {
        frmDoctorBF* window = open();
        QVERIFY(testsupport::focusOn(list(window)));
        window->cmdEdit_Click();
        box(window, "txtLastName")->setText(QStringLiteral("CHANGED"));
        check(window, "chkCourtesy")->setChecked(true);
        const QString code = text(window, "txtDoctorID");
        // Makes the flags' update fail, which comes second in the save. The record's own update
        // has already gone through by then, so this shows that it is undone too and not left half
        // saved.
        m_session->recorder().failOn(QStringLiteral("UPDATE Build_file..tbCoDoctor SET isResident"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("An error has occured while updating the Doctor's record."), ui::OK);
        window->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(m_session->writes().contains(QStringLiteral("ROLLBACK")));
        // Reads the name from the database and not from the window, whose box still belongs to the
        // unfinished edit.
        QVERIFY(
            m_session->value(QStringLiteral("SELECT LastName FROM Build_File.tbCoDoctor WHERE DoctorID = ?"), {code})
                .toString()
            != QLatin1String("CHANGED"));
        // A failed save does not leave Edit mode.
        QCOMPARE(window->mode(), frmDoctorBF::Mode::Edit);
    }

    void theRentalTermsAreSaved_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("sent");
        // The commas and the closing zeros go: "1,500.00" is sent as "1500" and "2.50" as "2.5".
        QTest::newRow("grouped amount") << "1,500.00"
                                        << "2.50"
                                        << "A-1" << QStringList{"1500", "2.5", "A-1"};
        // An empty or blank amount is sent as 0, but an empty room stays an empty text.
        QTest::newRow("empty boxes") << ""
                                     << " "
                                     << "" << QStringList{"0", "0", ""};
        // The room loses its outer blanks and keeps its apostrophe and the blank inside.
        QTest::newRow("an apostrophe in the room") << "12"
                                                   << "0.125"
                                                   << " O'Neil 2 " << QStringList{"12", "0.125", "O'Neil 2"};
    }
    void theRentalTermsAreSaved()
    {
        QFETCH(QString, gross);
        QFETCH(QString, light);
        QFETCH(QString, room);
        QFETCH(QStringList, sent);
        frmDoctorBF* window = open();
        const QString code = text(window, "txtDoctorID");
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalEdit")));
        QVERIFY(box(window, "txtGrossRental")->isEnabled());
        box(window, "txtGrossRental")->setText(gross);
        box(window, "txtLightBill")->setText(light);
        box(window, "txtRoomID")->setText(room);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalSave")));
        // The save must send exactly one call, whose ten values are the doctor's code followed by
        // the nine rental boxes.
        const QList<testsupport::Statement> calls = m_session->sent(QStringLiteral("ORVA_Update_Doctor"));
        QCOMPARE(calls.size(), 1);
        const QVariantList values = calls.first().values;
        QCOMPARE(values.size(), 10);
        QCOMPARE(values.at(0).toString(), code);
        // Places 1, 2 and 6 hold the gross rental, the light bill and the room, the three boxes
        // this test fills; everyRentalValueInItsPlace checks the others.
        QCOMPARE((QStringList{values.at(1).toString(), values.at(2).toString(), values.at(6).toString()}), sent);
        QCOMPARE(m_session->value(QStringLiteral("SELECT RoomId FROM Build_File.tbCoDoctor WHERE DoctorID = ?"), {code})
                     .toString(),
                 sent.at(2));
        // Saving closes the rental boxes again.
        QVERIFY(!box(window, "txtGrossRental")->isEnabled());
        QCOMPARE(text(window, "txtLightBill"), light);  // as typed until a doctor is shown again
    }

    // Every rental value in its place: the bills, the room, then the tax, the electric rate and
    // the VAT, as the procedure takes them and the doctor's record keeps them.
    void everyRentalValueInItsPlace()
    {
        frmDoctorBF* window = open();
        const QString code = text(window, "txtDoctorID");
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalEdit")));
        // Each box gets a value of its own, so two values that changed places would show up in the
        // comparison.
        const std::pair<const char*, const char*> typed[] = {
            {"txtGrossRental", "1001"}, {"txtLightBill", "2"}, {"txtTelBill", "3"},   {"txtWaterBill", "4"},
            {"txtCable", "5"},          {"txtRoomID", "R-6"},  {"txtTaxPercent", "7"}, {"txtRate", "8.5"},
            {"txtRentalVat", "12"}};
        for (const auto& [name, value] : typed)
            box(window, name)->setText(QString::fromLatin1(value));
        m_session->forget();
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalSave")));
        const QList<testsupport::Statement> calls = m_session->sent(QStringLiteral("ORVA_Update_Doctor"));
        QCOMPARE(calls.size(), 1);
        QStringList sent;
        for (const QVariant& value : calls.first().values)
            sent << value.toString();
        QCOMPARE(sent, (QStringList{code, "1001", "2", "3", "4", "5", "R-6", "7", "8.5", "12"}));
        // The three percentages and rates come back as real numbers, so the 7 and 12 that were
        // sent read "7.0" and "12.0" when joined into a text.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT RentalWTax || '/' || ElectricRate || '/' || RentalVAT FROM "
                                            "Build_File.tbCoDoctor WHERE DoctorID = ?"),
                             {code})
                     .toString(),
                 QStringLiteral("7.0/8.5/12.0"));
    }

    void theNextCodeFollowsTheHighest()
    {
        frmDoctorBF* window = open();
        // The highest code in the demo data is 2300, so the next one is 2301. Adding a doctor with
        // a higher numeric code to that data changes this number.
        QCOMPARE(window->Get_DoctorID(), std::optional<qint16>(2301));
        m_session->exec(
            QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName) VALUES ('40000', 'BIG')"));
        // The code after 40000 would be 40001, which is above 32767, the largest qint16. The
        // result is then an empty optional and not a number that has wrapped round.
        QCOMPARE(window->Get_DoctorID(), std::optional<qint16>());
    }

    void theInactiveListPrints()
    {
        frmDoctorBF* window = open();
        testsupport::findControl<QRadioButton>(window, QStringLiteral("optAllInactive"))->setChecked(true);
        // gReportPath is a global that outlives the session, so it has to be put back on every way
        // out. The layouts folder is checked before the path is changed, as a failed QVERIFY
        // returns at once.
        const QString reports = ModORVA::gReportPath;
        QDir layouts(QStringLiteral(ORVA_LAYOUTS_DIR));
        QVERIFY(layouts.cd(QStringLiteral("REPORTS_DEFAULT")));
        ModORVA::gReportPath = layouts.absolutePath();
        try {
            window->cmdPrintOption_Click();
        } catch (const std::exception& e) {
            // QFAIL returns from the test, so the path must be restored before it.
            ModORVA::gReportPath = reports;
            QFAIL(e.what());
        }
        ModORVA::gReportPath = reports;
        QWidget* viewer = nullptr;
        // The report opens in a top-level window of its own, which is found by its title; a hidden
        // window with the same title does not count.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QLatin1String("List of Doctors"))
                viewer = w;
        }
        QVERIFY(viewer);
        // Printing the list writes to the log exactly once.
        QCOMPARE(m_session->sent(QStringLiteral("UpdateLogRemarks")).size(), 1);
        viewer->close();
    }

    void aRentalAmountThatIsNoNumberIsRefused()
    {
        frmDoctorBF* window = open();
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalEdit")));
        // The percent sign makes this no number, so the save is refused with a message that names
        // the box.
        box(window, "txtCable")->setText(QStringLiteral("12 %"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Cable must be a number."), ui::OK);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdRentalSave")));
        QVERIFY(dialogs.verifyDone());
        // Nothing is sent, not even the boxes that were in order, and the boxes stay open for a
        // correction.
        QVERIFY(m_session->sent(QStringLiteral("ORVA_Update_Doctor")).isEmpty());
        QVERIFY(box(window, "txtCable")->isEnabled());
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it; without
// that include its meta-object code is not built.
ORVA_TEST_CLASS(TstDoctorBF)
#include "tst_doctorbf.moc"
