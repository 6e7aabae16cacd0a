/*
 * Tests how clinic charges are keyed, entered and settled. The key and reading tests call plain
 * functions with tables of input. The others open the entry or payment window by menu command on a
 * recorded session and work it in a callback while it is shown. Messages are scripted ahead of the
 * click that raises them, and the outcome is read back from Billing..tbCashassessment. The
 * reference number ties the parts together: it is built from doctor and period on entry, and typed
 * in to find the charges again for payment.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/ctlGrid.h"
#include "medicalfees/frmIndividualAssess.h"
#include "medicalfees/frmPayment.h"
#include "medicalfees/medicalfees.h"
#include "platform/db/numbers.h"
#include "recordedsession.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "testregistry.h"
#include "uidriver.h"

using testsupport::ScriptedDialogs;

namespace {

// qFatal ends the program when the control is missing, so the result is used without a null check.
// The default T suits calls that need only visibility or a key press; text needs QLineEdit.
template <class T = QWidget> T* control(QWidget* window, const char* name)
{
    T* found = testsupport::findControl<T>(window, QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QString text(QWidget* window, const char* name)
{
    return control<QLineEdit>(window, name)->text();
}

// Sends no key press, so an assessment or receipt number placed this way is not looked up until
// Return follows.
void set(QWidget* window, const char* name, const QString& value)
{
    control<QLineEdit>(window, name)->setText(value);
}

// A text column of the current data row.
QString fetch(const char* name)
{
    // The column has to be declared as QString in the _data function, because Qt compares the type
    // id before it returns the pointer.
    return *static_cast<QString*>(QTest::qData(name, qMetaTypeId<QString>()));
}

// The grid's line entered as a click on it enters it.
void enterLine(QWidget* window, int row)
{
    // Row 0 holds the headings, so charges start at row 1. The row is set before the signal goes
    // out, so that a handler asking the grid for its current row gets the new one. The value left
    // in cancel is not looked at.
    auto* grid = control<ctlGrid>(window, "grdCharges");
    grid->setRow(row);
    bool cancel = false;
    emit grid->EnterCell(cancel);
}

// The destructor unloads the windows first, while the base session still exists, and then removes
// their names, so that no window outlives its registration or its session.
class MedicalFeesSession : public testsupport::RecordedSession {
public:
    MedicalFeesSession() { medicalfees::registerWindows(); }
    ~MedicalFeesSession()
    {
        testsupport::unloadAll();
        orva::unregisterWindow(QStringLiteral("frmIndividualAssess"));
        orva::unregisterWindow(QStringLiteral("frmPayment"));
    }
};

}  // namespace

// The keys a clinic charge is filed under and the entry's reading.
class TstRentalKeys : public QObject {
    Q_OBJECT

private slots:
    // The first two keys are the trimmed code between "0" and "R" or "B". The reference is the
    // code, the month without a leading zero, the two-digit year and "R": doctor 123 in March 2004
    // gives 123, 3, 04 and R, so 123304R. The day has no part in it. An empty code is not refused
    // here and leaves just the rest, 304R.
    void keys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("period");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("refNum");
        QTest::newRow("March") << "123" << QDate(2004, 3, 15) << "0123R"
                               << "0123B"
                               << "123304R";
        QTest::newRow("December") << "123" << QDate(2004, 12, 1) << "0123R"
                                  << "0123B"
                                  << "1231204R";
        QTest::newRow("blanks trimmed") << " 123 " << QDate(2010, 1, 31) << "0123R"
                                        << "0123B"
                                        << "123110R";
        // Unlike the month, the year keeps both digits: 7, 6 and 00 give 7600R.
        QTest::newRow("year 2000") << "7" << QDate(2000, 6, 1) << "07R"
                                   << "07B"
                                   << "7600R";
        QTest::newRow("empty code") << "" << QDate(2004, 3, 1) << "0R"
                                    << "0B"
                                    << "304R";
        // The stored form lets two clinics share a number: doctor 12 in November, 121 in January.
        QTest::newRow("doctor 12, November") << "12" << QDate(2004, 11, 1) << "012R"
                                             << "012B"
                                             << "121104R";
        QTest::newRow("doctor 121, January") << "121" << QDate(2004, 1, 1) << "0121R"
                                             << "0121B"
                                             << "121104R";
    }
    void keys()
    {
        QFETCH(QString, code);
        QFETCH(QDate, period);
        const medicalfees::RentalKeys keys = medicalfees::rentalKeys(code, period);
        QCOMPARE(keys.hospNum, fetch("hospNum"));
        QCOMPARE(keys.idNum, fetch("idNum"));
        QCOMPARE(keys.refNum, fetch("refNum"));
    }

    // Each refused row has a single fault, so the word looked for points to the check that caught
    // it. The last two columns of those rows are empty because reading() returns before using
    // them.
    void reading_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("watts");
        QTest::addColumn<QString>("refusal");  // empty: taken
        QTest::addColumn<QString>("amountRead");
        QTest::addColumn<QString>("wattsRead");
        QTest::newRow("grouped amount") << "101"
                                        << "13"
                                        << "1,500.00"
                                        << "215"
                                        << ""
                                        << "1500"
                                        << "215";
        // Empty watts are read as 0, whereas the next row shows that a blank amount is refused.
        QTest::newRow("decimals") << "101"
                                  << "28"
                                  << "250.75"
                                  << ""
                                  << ""
                                  << "250.75"
                                  << "0";
        QTest::newRow("empty amount") << "101"
                                      << "28"
                                      << " "
                                      << ""
                                      << "valid amount"
                                      << ""
                                      << "";
        QTest::newRow("not a number") << "101"
                                      << "28"
                                      << "12A"
                                      << ""
                                      << "valid amount"
                                      << ""
                                      << "";
        QTest::newRow("watts not a number") << "101"
                                            << "13"
                                            << "10"
                                            << "ten"
                                            << "watts"
                                            << ""
                                            << "";
        QTest::newRow("no doctor") << " "
                                   << "13"
                                   << "10"
                                   << ""
                                   << "occupant"
                                   << ""
                                   << "";
        QTest::newRow("no revenue code") << "101"
                                         << ""
                                         << "10"
                                         << ""
                                         << "revenue code"
                                         << ""
                                         << "";
    }
    void reading()
    {
        QFETCH(QString, refusal);
        // The occupant is X in all rows, so the refusal that speaks of the occupant is brought
        // about by the blank doctor code.
        const medicalfees::AssessmentEntry entry = medicalfees::readAssessment(fetch("doctor"), QStringLiteral("X"),
                                                                               fetch("revenue"), QDate(2026, 11, 1),
                                                                               fetch("amount"), fetch("watts"));
        // A refused entry carries no assessment, so this branch has to return before the
        // dereferences below.
        if (!refusal.isEmpty()) {
            QVERIFY(!entry.assessment);
            QVERIFY2(entry.refusal.contains(refusal), qPrintable(entry.refusal));
            return;
        }
        QVERIFY(entry.assessment);
        // Going through numberText() compares the value and not its typing: "1,500.00" must read
        // as 1500, without comma or trailing zeros.
        QCOMPARE(db::numberText(entry.assessment->amount), fetch("amountRead"));
        QCOMPARE(db::numberText(entry.assessment->watts), fetch("wattsRead"));
    }
};

// The assessment entry window, opened by its menu item on the demo hospital.
class TstIndividualAssess : public QObject {
    Q_OBJECT

    std::unique_ptr<MedicalFeesSession> m_session;

    // A result of zero after a refused or failed save shows that no line was filed under the
    // reference.
    qint64 lines(const QString& refNum)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing..tbCashassessment WHERE RefNum = ?"), {refNum})
            .toLongLong();
    }

    // The callback is registered ahead of the command, which returns only after the modal window
    // has closed. A failed check in the callback ends the callback, not the test, so the queries
    // after open() still run.
    void open(std::function<void(QWidget*)> drive)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmIndividualAssess"), std::move(drive));
        QVERIFY(orva::runCommand(QStringLiteral("mnuIndividualAssess")));
        QVERIFY(dialogs.verifyDone());
    }

    // Doctor 103 and December 2026 give the reference 1031226R (103, 12, 26, R) that the tests
    // query. Change either value and those queries must change too, or the counts of zero would
    // prove nothing. The blanks before the occupant must be gone in the saved name.
    static void fill(QWidget* w, const QString& amount)
    {
        set(w, "txtDoctorID", QStringLiteral("103"));
        set(w, "txtOccupant", QStringLiteral("  CALIMLIM, ERNESTO VALDEZ"));
        set(w, "txtRevenueID", QStringLiteral("13"));
        control<QDateEdit>(w, "dtpPeriod")->setDate(QDate(2026, 12, 5));
        set(w, "txtAmount", amount);
        set(w, "txtQuantity", QStringLiteral("120"));
    }

private slots:
    void init()
    {
        // A new session for each test and data row keeps a charge saved by one out of the counts
        // of the next. If it has not started, the test function is not run.
        m_session = std::make_unique<MedicalFeesSession>();
        QVERIFY(m_session->started());
    }
    void cleanup() { m_session.reset(); }

    void savesTheChargeAndClears()
    {
        open([this](QWidget* w) {
            QCOMPARE(control<QDateEdit>(w, "dtpPeriod")->date(), QDate::currentDate());
            fill(w, QStringLiteral("1,500.50"));
            ScriptedDialogs dialogs;
            // The order matters: first the question, answered with Yes, then the confirmation.
            // Both are scripted before the click because they come up during it.
            dialogs.expectMessage(QStringLiteral("Please check entries before saving. Proceed?"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("Data was successfully saved."), ui::OK)
                .title(QStringLiteral("Information"))
                .icon(ui::Information);
            testsupport::click(w, QStringLiteral("cmdSave"));
            QVERIFY(dialogs.verifyDone());
            // A save empties the window for the next charge; the cleared amount reads "0", not an
            // empty text.
            QCOMPARE(text(w, "txtDoctorID"), QString());
            QCOMPARE(text(w, "txtAmount"), QStringLiteral("0"));
        });
        const db::Recordset rs = m_session->connection().Execute(
            QStringLiteral("SELECT HospNum, IDNum, Name, RevenueID, Amount, Quantity, UserID FROM "
                           "Billing..tbCashassessment WHERE RefNum = '1031226R'"));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs[QStringLiteral("HospNum")].toString(), QStringLiteral("0103R"));
        QCOMPARE(rs[QStringLiteral("IDNum")].toString(), QStringLiteral("0103B"));
        QCOMPARE(rs[QStringLiteral("Name")].toString(), QStringLiteral("CALIMLIM, ERNESTO VALDEZ"));
        // Comparing as Currency keeps floating-point rounding out: "1,500.50", typed with its
        // comma, must equal 1500.50 exactly. The user 1001 below is not typed in the window, so it
        // has to come from the session.
        QCOMPARE(rs[QStringLiteral("Amount")].toCurrency(), *db::Currency::parse("1500.50"));
        QCOMPARE(rs[QStringLiteral("Quantity")].toDouble(), 120.0);
        QCOMPARE(rs[QStringLiteral("UserID")].toString(), QStringLiteral("1001"));
    }

    void refusalsAndNoWriteNothing()
    {
        open([this](QWidget* w) {
            // The faults come one at a time, each repaired before the next is made: first the
            // amount, then the revenue code, and last a complete entry whose question is answered
            // with No. Each block ends its script before the next begins.
            fill(w, QStringLiteral(""));
            {
                ScriptedDialogs dialogs;
                dialogs.expectMessage(QStringLiteral("Please enter a valid amount."), ui::OK);
                testsupport::click(w, QStringLiteral("cmdSave"));
                QVERIFY(dialogs.verifyDone());
            }
            set(w, "txtAmount", QStringLiteral("100"));
            set(w, "txtRevenueID", QString());
            {
                ScriptedDialogs dialogs;
                dialogs.expectMessage(QStringLiteral("Please select the revenue code."), ui::OK);
                testsupport::click(w, QStringLiteral("cmdSave"));
                QVERIFY(dialogs.verifyDone());
            }
            set(w, "txtRevenueID", QStringLiteral("13"));
            {
                ScriptedDialogs dialogs;
                dialogs.expectMessage(QStringLiteral("Please check entries"), ui::No);
                testsupport::click(w, QStringLiteral("cmdSave"));
                QVERIFY(dialogs.verifyDone());
            }
            // Answering No keeps the entries, in contrast to the clearing after a save.
            QCOMPARE(text(w, "txtDoctorID"), QStringLiteral("103"));
            QCOMPARE(text(w, "txtAmount"), QStringLiteral("100"));
        });
        QCOMPARE(lines(QStringLiteral("1031226R")), 0);
    }

    void aFailedSaveRollsBack()
    {
        open([this](QWidget* w) {
            fill(w, QStringLiteral("10"));
            // The question has to be answered with Yes, or the statement that is made to fail
            // would not be reached. Afterwards the doctor is still in the window, so the entry can
            // be saved again.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Please check entries"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK);
            QString why;
            QVERIFY2(testsupport::failedSaveRollsBack(
                         m_session->recorder(), QStringLiteral("sp_Orva_SaveBill"), w,
                         [w] { testsupport::click(w, QStringLiteral("cmdSave")); }, &why),
                     qPrintable(why));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(text(w, "txtDoctorID"), QStringLiteral("103"));
        });
        QCOMPARE(lines(QStringLiteral("1031226R")), 0);
    }

    void doctorLookUpFillsTheOccupant()
    {
        // The button works on the code already in the box and fills the occupant directly, so no
        // dialog is scripted for it.
        open([](QWidget* w) {
            set(w, "txtDoctorID", QStringLiteral("103"));
            testsupport::click(w, QStringLiteral("cmdSearchDoctor"));
            QCOMPARE(text(w, "txtOccupant"), QStringLiteral("CALIMLIM, ERNESTO VALDEZ"));
        });
    }
};

// The payment window in its two uses: what each state of a line allows, what is written.
class TstPayment : public QObject {
    Q_OBJECT

    std::unique_ptr<MedicalFeesSession> m_session;

    // Joins receipt, record status and partial flag into one text, with nulls read as empty or 0.
    // "OR-X//0" is a line with a receipt, no status and no partial flag; "//0" is one that nothing
    // has settled. Reference and revenue code together pick the line.
    QString lineOf(const QString& refNum, const QString& code)
    {
        return m_session
            ->value(QStringLiteral("SELECT ifnull(ORNumber, '') || '/' || ifnull(RecordStatus, '') || '/' || "
                                   "ifnull(isPartial, 0) FROM Billing..tbCashassessment WHERE RefNum = ? AND "
                                   "RevenueID = ?"),
                    {refNum, code})
            .toString();
    }

    // Both menu commands show the same window; the command decides whether it allocates or
    // revokes.
    void open(const char* command, std::function<void(QWidget*)> drive)
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPayment"), std::move(drive));
        QVERIFY(orva::runCommand(QString::fromLatin1(command)));
        QVERIFY(dialogs.verifyDone());
    }

    static void load(QWidget* w, const QString& assessment)
    {
        set(w, "txtAssessmentNum", assessment);
        // It is Return that loads the charges, not the text. A failed press ends this helper
        // alone, and the caller goes on.
        QVERIFY(testsupport::press(control(w, "txtAssessmentNum"), Qt::Key_Return));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<MedicalFeesSession>();
        QVERIFY(m_session->started());
        // A line that carries a receipt but was never marked paid.
        m_session->exec(QStringLiteral(
            "INSERT INTO Billing.tbCashassessment (HospNum, IDNum, Name, RefNum, RevenueID, Amount, ORNumber) "
            "VALUES ('0105R', '0105B', 'X', '1051126R', 'MC', 100, 'OR-X')"));
    }
    void cleanup() { m_session.reset(); }

    // Row numbers are grid rows, so 1 is the first charge. Two guards show in the expectations. A
    // line already processed or revoked is turned down at once, without the question. The line
    // with receipt OR-X and no status passes that check and gets the question, but the write then
    // leaves it alone and the message says so.
    void stateByAction_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("assessment");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");  // the question came before the message
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");  // ORNumber/RecordStatus/isPartial of the code's line
        // Settling the line with code 28 settles the WT line of the same assessment too. The row
        // therefore reads WT, which was not the line entered, and expects the same receipt there.
        QTest::newRow("allocate open 28 (with WT)")
            << "mnuPayment"
            << "1011126R" << 1 << "Payment has been successfully allocated." << true << "WT"
            << "OR-R0002/1/1";
        QTest::newRow("allocate processed")
            << "mnuPayment"
            << "1021126R" << 3 << "Selected entry has already been processed." << false << "13"
            << "OR-R0001/1/1";
        QTest::newRow("allocate revoked") << "mnuPayment"
                                          << "1031126R" << 3 << "Selected entry has been revoked." << false << "BB"
                                          << "REVOKED/R/0";
        // Status 1 alone does not make a line processed: without a receipt it is still open to
        // allocation.
        QTest::newRow("allocate status 1 without receipt")
            << "mnuPayment"
            << "1041126R" << 1 << "Payment has been successfully allocated." << true << "13"
            << "OR-R0002/1/1";
        QTest::newRow("allocate a line with a receipt changes nothing")
            << "mnuPayment"
            << "1051126R" << 1 << "Payment was not allocated" << true << "MC"
            << "OR-X//0";
        // A revoked line carries the word REVOKED in place of a receipt number, status R and no
        // partial flag. WT follows 28 here as well.
        QTest::newRow("revoke open 28 (with WT)")
            << "mnuRevoke"
            << "1031126R" << 1 << "Entry has been successfully revoked." << true << "WT"
            << "REVOKED/R/0";
        QTest::newRow("revoke processed")
            << "mnuRevoke"
            << "1021126R" << 3 << "Can't revoke selected entry. It's already been processed." << false << "13"
            << "OR-R0001/1/1";
        QTest::newRow("revoke revoked") << "mnuRevoke"
                                        << "1031126R" << 3 << "Entry has already been revoked." << false << "BB"
                                        << "REVOKED/R/0";
        QTest::newRow("revoke a line with a receipt changes nothing")
            << "mnuRevoke"
            << "1051126R" << 1 << "Entry was not revoked" << true << "MC"
            << "OR-X//0";
    }
    void stateByAction()
    {
        QFETCH(QString, command);
        QFETCH(QString, assessment);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        // One body serves both uses: this flag picks the visible controls, the button to click and
        // the receipt step, which revoking does not have.
        const bool allocate = command == QLatin1String("mnuPayment");
        open(qPrintable(command), [&](QWidget* w) {
            QCOMPARE(control(w, "cmdSave")->isVisibleTo(w), allocate);
            QCOMPARE(control(w, "cmdRevoke")->isVisibleTo(w), !allocate);
            QCOMPARE(control(w, "txtORNumber")->isVisibleTo(w), allocate);
            load(w, assessment);
            QVERIFY(!text(w, "txtOccupant").isEmpty());
            // The grid has to be loaded before a line can be entered, and it is entering the line
            // that fills the revenue code.
            enterLine(w, row);
            QVERIFY(!text(w, "txtRevenueID").isEmpty());
            if (allocate) {
                set(w, "txtORNumber", QStringLiteral("OR-R0002"));
                // Return in the receipt box fetches the amount of that receipt, shown with its
                // thousands grouped.
                QVERIFY(testsupport::press(control(w, "txtORNumber"), Qt::Key_Return));
                QCOMPARE(text(w, "txtORAmount"), QStringLiteral("14,250.00"));
            }
            ScriptedDialogs dialogs;
            if (asked)
                dialogs.expectMessage(QStringLiteral("Are you sure"), ui::Yes).title(QStringLiteral("IMPORTANT"));
            dialogs.expectMessage(message, ui::OK).title(QStringLiteral("MESSAGE"));
            testsupport::click(w, allocate ? QStringLiteral("cmdSave") : QStringLiteral("cmdRevoke"));
            QVERIFY(dialogs.verifyDone());
            // Only a change empties the window for the next assessment.
            QCOMPARE(text(w, "txtAssessmentNum").isEmpty(), message.contains(QLatin1String("successfully")));
        });
        QCOMPARE(lineOf(assessment, fetch("code")), fetch("after"));
    }

    void allocatePaysTheLineChecked()
    {
        open("mnuPayment", [&](QWidget* w) {
            // Row 3 is the charge 13, and the revenue box is then overtyped with 28. The payment
            // must go to the entered line: 13 ends as OR-NEW/1/1 while 28 stays //0. The receipt
            // gets no Return, so allocating does not depend on its amount having been looked up.
            load(w, QStringLiteral("1011126R"));
            enterLine(w, 3);  // the light bill
            set(w, "txtRevenueID", QStringLiteral("28"));
            set(w, "txtORNumber", QStringLiteral("OR-NEW"));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Are you sure"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("Payment has been successfully allocated."), ui::OK);
            testsupport::click(w, QStringLiteral("cmdSave"));
            QVERIFY(dialogs.verifyDone());
        });
        QCOMPARE(lineOf(QStringLiteral("1011126R"), QStringLiteral("13")), QStringLiteral("OR-NEW/1/1"));
        QCOMPARE(lineOf(QStringLiteral("1011126R"), QStringLiteral("28")), QStringLiteral("//0"));
    }

    void reloadReplacesTheLinesAndEmptyKeepsThem()
    {
        open("mnuPayment", [&](QWidget* w) {
            auto* grid = control<ctlGrid>(w, "grdCharges");
            QCOMPARE(grid->GetText(0, 1), QStringLiteral("RevenueID"));
            load(w, QStringLiteral("1011126R"));
            // The count includes the heading row: 4 rows are three charges, and the 2 rows after
            // the next load are one.
            QCOMPARE(grid->Rows(), 4);
            QCOMPARE(grid->GetText(1, 2), QStringLiteral("CLINIC RENTAL"));
            QCOMPARE(grid->GetText(1, 4), QStringLiteral("15,000.00"));
            load(w, QStringLiteral("1041126R"));
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(grid->GetText(1, 1), QStringLiteral("13"));
            const QString occupant = text(w, "txtOccupant");
            load(w, QStringLiteral("NONE"));
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(text(w, "txtOccupant"), occupant);
            set(w, "txtORNumber", QStringLiteral("NO SUCH OR"));
            QVERIFY(testsupport::press(control(w, "txtORNumber"), Qt::Key_Return));
            // An unknown receipt shows 0 and needs no message to be answered.
            QCOMPARE(text(w, "txtORAmount"), QStringLiteral("0"));
            // An empty revenue box counts as no selection, so the save is turned down before the
            // question is asked.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Please select the assessment entry to be allocated."), ui::OK);
            set(w, "txtRevenueID", QString());
            testsupport::click(w, QStringLiteral("cmdSave"));
            QVERIFY(dialogs.verifyDone());
        });
    }

    void aFailedAllocationRollsBack()
    {
        open("mnuPayment", [&](QWidget* w) {
            load(w, QStringLiteral("1011126R"));
            enterLine(w, 1);
            set(w, "txtORNumber", QStringLiteral("OR-R0002"));
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Are you sure"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK);
            QString why;
            QVERIFY2(testsupport::failedSaveRollsBack(
                         m_session->recorder(), QStringLiteral("UPDATE Billing..tbCashassessment"), w,
                         [w] { testsupport::click(w, QStringLiteral("cmdSave")); }, &why),
                     qPrintable(why));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(text(w, "txtAssessmentNum"), QStringLiteral("1011126R"));
        });
        QCOMPARE(lineOf(QStringLiteral("1011126R"), QStringLiteral("28")), QStringLiteral("//0"));
    }
};

// The moc output follows the class definitions because the Q_OBJECT classes live in this .cpp and
// not in a header.
ORVA_TEST_CLASS(TstRentalKeys)
ORVA_TEST_CLASS(TstIndividualAssess)
ORVA_TEST_CLASS(TstPayment)
#include "tst_medicalfees.moc"
