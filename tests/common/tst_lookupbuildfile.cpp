/*
 * Drives the doctor, revenue and doctor category look-ups against seeded tables, together with the
 * frmLookUpNew window they share. A search that finds exactly one row fills the object at once;
 * with several rows or none the window opens modally and the search call waits for it. The user is
 * played by a handler queued with onModal(), so it must be registered before the search that opens
 * the window. What the handler saw goes into locals of the test and is compared after the search
 * returns. Every test gets its own session from init(), so rows deleted or globals changed in one
 * test are not carried along in the tables of the next.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "common/clsDocCategory.h"
#include "common/clsDoctor.h"
#include "common/clsRevenue.h"
#include "common/frmLookUpNew.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_lookupsession.h"
#include "uidriver.h"

using lookupfixtures::child;
using lookupfixtures::gridColumn;
using lookupfixtures::Leave;

namespace {

// One look-up of the family, whichever class it is, with what it left.
struct Found {
    bool ok = false;
    QString code;
    QString description;
};

// Lets one data table serve three classes that share no common search method. Any kind other than
// "doctor" or "revenue" ends up in the category branch, so a mistyped kind in a data row does not
// fail by itself but searches categories.
Found searchWith(const QString& kind, const QString& text)
{
    Found f;
    if (kind == QLatin1String("doctor")) {
        clsDoctor doctor;
        // The look-up object lives only inside this branch, so its code and description are copied
        // into the result before it goes out of scope. They are copied even when the search fails.
        f.ok = doctor.SearchDoctor(text);
        f.code = doctor.code();
        f.description = doctor.Description();
    } else if (kind == QLatin1String("revenue")) {
        clsRevenue revenue;
        f.ok = revenue.SearchRevenue(text);
        f.code = revenue.code();
        f.description = revenue.Description();
    } else {
        clsDocCategory category;
        f.ok = category.SearchDoctorCategory(text);
        f.code = category.code();
        f.description = category.Description();
    }
    return f;
}

// cmdOptions_1 is the button that takes the current row; cmdOptions_0, which other tests click,
// closes the window without a pick.
QPushButton* selectButton(QWidget* w)
{
    return child<QPushButton>(w, "cmdOptions_1");
}

}  // namespace

class TestLookupBuildFile : public QObject {
    Q_OBJECT

private:
    // Owns the database session the look-ups read from, so it has to exist before the first search
    // of a test.
    std::unique_ptr<lookupfixtures::LookupSession> m_session;

private slots:
    void init()
    {
        // The rows are picked for their edges: three last names start with SMI, 102 has no middle
        // name, 105 has only a last name and 106 has none. Revenue code 12 is a number while the
        // others are letters. Changing a row shifts the expected lists and orders in several
        // tests.
        m_session = lookupfixtures::sessionWith({
            QStringLiteral(
                "INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                "('101', 'ABELLANA', 'RODRIGO', 'SISON'), ('102', 'SMITH', 'ANNA', NULL), ('103', 'SMITHSON', 'BEN', "
                "'CRUZ'),"
                "('104', 'SMIRNOV', 'IVAN', 'P'), ('105', 'CRUZ', NULL, NULL), ('106', NULL, 'NO', 'LASTNAME')"),
            QStringLiteral("INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY'), "
                           "('XR', 'X-RAY'),"
                           "('12', 'TWELVE'), ('MD', 'PROFESSIONAL FEE')"),
            QStringLiteral(
                "INSERT INTO Build_File.tbCoDocCategory (CategoryID, Category) VALUES ('1', 'ACTIVE CONSULTANT'),"
                "('2', 'ASSOCIATE CONSULTANT'), ('4', 'RESIDENT PHYSICIAN')"),
        });
    }

    // Needed although init() assigns a new session: the assignment would build the new one before
    // destroying the old, and two sessions would exist side by side for a moment.
    void cleanup() { m_session.reset(); }

    void singleMatchIsTakenWithoutTheWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("doctor by code") << "doctor"
                                        << "101"
                                        << "101"
                                        << "ABELLANA, RODRIGO SISON";
        // Blanks around the text are ignored by the search, unlike in LoadDoctor(), where
        // loadMember() shows that they count.
        QTest::newRow("doctor by code with blanks") << "doctor"
                                                    << " 101 "
                                                    << "101"
                                                    << "ABELLANA, RODRIGO SISON";
        QTest::newRow("doctor by last name") << "doctor"
                                             << "abel"
                                             << "101"
                                             << "ABELLANA, RODRIGO SISON";
        // Only 105 may match: CRUZ is also the middle name of 103, so this row fails if middle
        // names are ever searched. The description is last name, comma, blank, first name, blank,
        // middle name; with both names NULL the two blanks remain at the end.
        QTest::newRow("doctor without first and middle name") << "doctor"
                                                              << "cruz"
                                                              << "105"
                                                              << "CRUZ,  ";
        QTest::newRow("revenue by name") << "revenue"
                                         << "lab"
                                         << "LB"
                                         << "LABORATORY";
        // Digits must match the code here, as no item name starts with 12.
        QTest::newRow("revenue by a numeric code") << "revenue"
                                                   << "12"
                                                   << "12"
                                                   << "TWELVE";
        QTest::newRow("category by code") << "category"
                                          << "2"
                                          << "2"
                                          << "ASSOCIATE CONSULTANT";
        QTest::newRow("category by name") << "category"
                                          << "res"
                                          << "4"
                                          << "RESIDENT PHYSICIAN";
    }
    void singleMatchIsTakenWithoutTheWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, description);
        // No handler is queued, so the search has to finish without any user.
        testsupport::ScriptedDialogs dialogs;  // no window may open
        const Found f = searchWith(kind, text);
        QVERIFY(f.ok);
        QCOMPARE(f.code, code);
        QCOMPARE(f.description, description);
        QVERIFY(!ui::IsLoaded<frmLookUpNew>());
    }

    void severalMatchesAreListedForAPick()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList names;
        QStringList codes;
        // Runs while SearchDoctor() below is still waiting. A failed check in here returns from
        // the handler only, not from the test, which is why the lists are compared again outside.
        dialogs.onModal<frmLookUpNew>([&](frmLookUpNew* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Rental Account"));
            QCOMPARE(child<QLineEdit>(w, "txtSearch")->text(), QStringLiteral("smi"));
            QVERIFY(child<QLineEdit>(w, "txtSearch")->hasFocus());
            auto* grid = child<QTableWidget>(w, "grdLookup");
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("DoctorName"));
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Code"));
            QCOMPARE(grid->columnWidth(0), 280);
            names = gridColumn(grid, 0);
            codes = gridColumn(grid, 1);
            grid->setCurrentCell(0, 0);
            // The click position is the centre of the cell in viewport coordinates, so the
            // viewport and not the grid has to receive it. The double click both picks the row and
            // closes the window.
            QVERIFY(testsupport::doubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center()));
        });
        clsDoctor doctor;
        QVERIFY(doctor.SearchDoctor(QStringLiteral("smi")));
        // The list joins first and middle name without a blank; the loaded name has one.
        QCOMPARE(names, (QStringList{"SMIRNOV, IVANP", "SMITH, ANNA", "SMITHSON, BENCRUZ"}));
        // The codes are out of numeric order because the rows are sorted by name: SMIRNOV (104)
        // comes before SMITH (102) and SMITHSON (103).
        QCOMPARE(codes, (QStringList{"104", "102", "103"}));
        QCOMPARE(doctor.code(), QStringLiteral("104"));
        QCOMPARE(doctor.Description(), QStringLiteral("SMIRNOV, IVAN P"));
        // The code of the picked row is also left in this global; after leaving without a pick it
        // is empty.
        QCOMPARE(ModORVA::gLookupResult, QStringLiteral("104"));
    }

    void emptyTextListsEveryNamedRow()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList doctors;
        QStringList revenues;
        // Starts as a text no window shows, so the comparison with an empty caption at the end
        // proves that the handler really ran.
        QString revenueCaption = QStringLiteral("?");
        dialogs.onModal<frmLookUpNew>([&](frmLookUpNew* w) {
            doctors = gridColumn(child<QTableWidget>(w, "grdLookup"), 1);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_0")));
        });
        // Handlers are used up in the order they were queued: the first serves the doctor window,
        // this one the revenue window.
        dialogs.onModal<frmLookUpNew>([&](frmLookUpNew* w) {
            revenueCaption = w->windowTitle();
            revenues = gridColumn(child<QTableWidget>(w, "grdLookup"), 0);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_0")));
        });
        clsDoctor doctor;
        QVERIFY(!doctor.SearchDoctor(QString()));
        clsRevenue revenue;
        QVERIFY(!revenue.SearchRevenue(QString()));
        // Proves that both windows opened; otherwise a search returning False on its own would
        // look the same as one that was left.
        QVERIFY(dialogs.verifyDone());
        // By last name; the doctor without one is not listed.
        QCOMPARE(doctors, (QStringList{"101", "105", "104", "102", "103"}));
        QCOMPARE(revenues, (QStringList{"LABORATORY", "PROFESSIONAL FEE", "TWELVE", "X-RAY"}));
        QCOMPARE(revenueCaption, QString());
    }

    void searchingInTheWindow()
    {
        testsupport::ScriptedDialogs dialogs;
        // The whole conversation takes place in one window, opened by the search for 999, which
        // matches no doctor. The steps build on each other: each relies on the text, rows and
        // focus the one before it left.
        dialogs.onModal<frmLookUpNew>([&](frmLookUpNew* w) {
            auto* box = child<QLineEdit>(w, "txtSearch");
            auto* grid = child<QTableWidget>(w, "grdLookup");
            // Nothing found: an empty, disabled grid and no Select.
            QCOMPARE(grid->rowCount(), 0);
            QVERIFY(!grid->isEnabled());
            QVERIFY(!selectButton(w)->isEnabled());

            // Typing does not search; Enter in the box does, and the focus goes to the rows.
            box->clear();
            QVERIFY(testsupport::type(box, QStringLiteral("smit")));
            // Typed letters are turned into capitals by the box.
            QCOMPARE(box->text(), QStringLiteral("SMIT"));
            QCOMPARE(grid->rowCount(), 0);
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
            // SMIT matches SMITH and SMITHSON but no longer SMIRNOV.
            QCOMPARE(gridColumn(grid, 1), (QStringList{"102", "103"}));
            QVERIFY(grid->hasFocus());
            // With rows listed, Select becomes the default button, so a second Enter picks.
            QVERIFY(selectButton(w)->isDefault());

            // Backspace in the grid shortens the search text without searching.
            QVERIFY(testsupport::pressKey(Qt::Key_Backspace));
            QCOMPARE(box->text(), QStringLiteral("SMI"));
            QVERIFY(grid->hasFocus());
            // SMI would match three doctors; two rows show that the list is still the one for
            // SMIT.
            QCOMPARE(grid->rowCount(), 2);

            // A letter typed in the grid starts the search text again.
            QVERIFY(testsupport::pressKey(Qt::Key_C));
            QVERIFY(box->hasFocus());
            QCOMPARE(box->text(), QStringLiteral("C"));

            // One row found from the window is only listed: the user still picks it.
            box->setText(QStringLiteral("SMIR"));
            QVERIFY(testsupport::click(w, QStringLiteral("cmdSearch")));
            QCOMPARE(grid->rowCount(), 1);
            QVERIFY(w->isVisible());
            // Takes the only row, SMIRNOV, which gives code 104 below.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        clsDoctor doctor;
        // A search replaces code and description but leaves the status alone, so this value must
        // survive the pick.
        doctor.setStatus(QStringLiteral("kept"));
        QVERIFY(doctor.SearchDoctor(QStringLiteral("999")));
        QCOMPARE(doctor.code(), QStringLiteral("104"));
        QCOMPARE(doctor.Status(), QStringLiteral("kept"));
    }

    void leavingGivesNothingAndKeepsTheRecord_data() { lookupfixtures::addLeaveRows(); }
    void leavingGivesNothingAndKeepsTheRecord()
    {
        QFETCH(Leave, how);
        clsDoctor doctor;
        {
            // The inner block ends this dialog script before the next one is created; the direct
            // match on 101 needs no window.
            testsupport::ScriptedDialogs none;
            QVERIFY(doctor.SearchDoctor(QStringLiteral("101")));
        }
        doctor.setStatus(QStringLiteral("A"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmLookUpNew>([how](frmLookUpNew* w) {
            // A row is current: leaving must still pick nothing.
            child<QTableWidget>(w, "grdLookup")->setCurrentCell(1, 0);
            lookupfixtures::leave(w, how, "cmdOptions_0");
        });
        QVERIFY(!doctor.SearchDoctor(QStringLiteral("smi")));
        QVERIFY(dialogs.verifyDone());
        // The earlier pick of 101 must not linger here, or leaving could be taken for choosing it
        // again.
        QCOMPARE(ModORVA::gLookupResult, QString());
        QCOMPARE(doctor.code(), QStringLiteral("101"));
        QCOMPARE(doctor.Description(), QStringLiteral("ABELLANA, RODRIGO SISON"));
        QCOMPARE(doctor.Status(), QStringLiteral("A"));
    }

    void loadMember()
    {
        testsupport::ScriptedDialogs none;
        clsDoctor doctor;
        QVERIFY(doctor.LoadDoctor(QStringLiteral("102")));
        doctor.setStatus(QStringLiteral("A"));
        // The blank at the end stands before the middle name, which is NULL for 102.
        QCOMPARE(doctor.Description(), QStringLiteral("SMITH, ANNA "));

        // The code already loaded is not read again.
        m_session->db().exec(QStringLiteral("DELETE FROM Build_File.tbCoDoctor WHERE DoctorID = '102'"));
        QVERIFY(doctor.LoadDoctor(QStringLiteral("102")));
        QCOMPARE(doctor.Description(), QStringLiteral("SMITH, ANNA "));

        // Blanks count in the comparison, so " 102" is read, and it is gone.
        QVERIFY(!doctor.LoadDoctor(QStringLiteral(" 102")));
        // A load that finds nothing empties the whole record, status included, whereas a search
        // that is left keeps it.
        QCOMPARE(doctor.code(), QString());
        QCOMPARE(doctor.Description(), QString());
        QCOMPARE(doctor.Status(), QString());

        // Loads a real doctor first, so that the empty code afterwards is the work of the empty
        // load. An empty code clears the record and still counts as success.
        QVERIFY(doctor.LoadDoctor(QStringLiteral("103")));
        QVERIFY(doctor.LoadDoctor(QString()));
        QCOMPARE(doctor.code(), QString());

        // A load that cannot read says False, without a message.
        ModORVA::gCurrentUser.reset();
        // The record is empty at this point, so 101 is not the loaded code and a read is really
        // tried.
        QVERIFY(!doctor.LoadDoctor(QStringLiteral("101")));
    }

    void valuesCannotChangeTheStatement()
    {
        testsupport::ScriptedDialogs dialogs;
        // Minus one cannot be a row count, so 0 at the end means the handler ran and saw an empty
        // grid.
        int rows = -1;
        dialogs.onModal<frmLookUpNew>([&](frmLookUpNew* w) {
            rows = child<QTableWidget>(w, "grdLookup")->rowCount();
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_0")));
        });
        clsDoctor doctor;
        // Pasted between quotes, this text would close the literal and add a condition true for
        // every row. Compared as plain text it matches no doctor.
        QVERIFY(!doctor.SearchDoctor(QStringLiteral("X' OR ''='")));
        QCOMPARE(rows, 0);
    }
};

// The class sits in a source file and has Q_OBJECT, so its moc output must be included here, after
// the class, or the private slots would have no meta-object code to run through.
ORVA_TEST_CLASS(TestLookupBuildFile)
#include "tst_lookupbuildfile.moc"
