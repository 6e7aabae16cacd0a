/*
 * Drives the doctor-fee look-up from clsDoctorBill::SearchDocBill through the frmLookupDocBill
 * window and back into the bill object. A test that expects a window first queues a handler in
 * ScriptedDialogs, because SearchDocBill blocks while the modal window is open and the handler
 * works the box, grid and buttons meanwhile; the bill is checked after the call returns. The rows
 * come from the database session that init makes, or from a native procedure put in place of the
 * search procedure where a test needs rows, errors or parameters the table cannot show.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "common/clsDoctorBill.h"
#include "common/frmLookupDocBill.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "tst_lookupsession.h"
#include "uidriver.h"

using lookupfixtures::child;
using lookupfixtures::gridColumn;
using lookupfixtures::Leave;

namespace {

// Picks the row whose id (third column) is id, by Select.
std::function<void(frmLookupDocBill*)> pickId(const QString& id)
{
    // The id is captured by value because the handler runs later, inside the modal call, when the
    // caller's temporary string is gone. A failing QVERIFY leaves this lambda only, not the test
    // that queued it.
    return [id](frmLookupDocBill* w) {
        auto* grid = child<QTableWidget>(w, "grdLookup");
        // Ids are compared as text, so an id such as 12A can be picked too. An id that is not
        // listed gives -1, and the check then fails with that id as its message.
        const int row = int(gridColumn(grid, 2).indexOf(id));
        QVERIFY2(row >= 0, qPrintable(id));
        // Select takes the current row, so the row is made current before the click.
        grid->setCurrentCell(row, 0);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_1")));
    };
}

// The parse result is dereferenced unchecked, so this is only for literals that do parse.
db::Currency amount(const char* text)
{
    return *db::Currency::parse(text);
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of a
// _data function, so changed rows and replaced procedures do not reach the next case.
class TestLookupDocBill : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<lookupfixtures::LookupSession> m_session;

private slots:
    void init()
    {
        // Doctor 102's CONSULTATION shows whether a search keeps to its doctor, and item 70000 has
        // no description, so it can be found by its id only.
        m_session = lookupfixtures::sessionWith({
            QStringLiteral(
                "INSERT INTO Build_File.tbCoDoctorBill (DoctorBillID, DoctorID, Description, Amount) VALUES "
                "(1, '101', 'ADMISSION AND DAILY VISITS', 5000), (2, '101', 'CONSULTATION', 800.5),"
                "(3, '101', 'CO-MANAGEMENT', 3000), (4, '102', 'CONSULTATION', 700), (70000, '101', NULL, 12.3456)"),
        });
    }

    // The session has to go before init makes the next one. An assignment builds the new session
    // first and destroys the old one after, and the old destructor would then clear the
    // gCurrentUser just logged in.
    void cleanup() { m_session.reset(); }

    void aPickIsLoaded()
    {
        // Of doctor 101's items, the search for C lists 3 and 2, in order of description; the
        // other doctor's CONSULTATION at 700 stays out.
        testsupport::ScriptedDialogs dialogs;
        QStringList listed;
        dialogs.onModal<frmLookupDocBill>([&](frmLookupDocBill* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Professional Fee"));
            QCOMPARE(child<QLineEdit>(w, "txtSearch")->text(), QStringLiteral("C"));
            auto* grid = child<QTableWidget>(w, "grdLookup");
            QCOMPARE(grid->columnWidth(0), 280);
            listed = gridColumn(grid, 0);
            QCOMPARE(gridColumn(grid, 1), (QStringList{"3,000.00", "800.50"}));
            // The pick comes last because it closes the window; what the test needs from the grid
            // is copied out before.
            pickId(QStringLiteral("2"))(w);
        });
        clsDoctorBill bill;
        QVERIFY(bill.SearchDocBill(QStringLiteral("101"), QStringLiteral("C")));
        QCOMPARE(listed, (QStringList{"CO-MANAGEMENT", "CONSULTATION"}));
        QCOMPARE(bill.DocCode(), 2);
        QCOMPARE(bill.Description(), QStringLiteral("CONSULTATION"));
        QCOMPARE(bill.Amount(), amount("800.50"));
        // The picked id goes to DocCode; DocBillID is not touched by a pick.
        QCOMPARE(bill.DocBillID(), 0);
    }

    // 70000 does not fit in 16 bits, so an id cut to that size would come back as 4464.
    void aSingleItemStillOpensTheWindowAndIdsAreThirtyTwoBits()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("70000")));
        clsDoctorBill bill;
        QVERIFY(bill.SearchDocBill(QStringLiteral("101"), QStringLiteral("70000")));
        // Proves that the window did open: a look-up that took the single item directly would
        // leave the handler unused.
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(bill.DocCode(), 70000);
        QCOMPARE(bill.Description(), QString());
        // All four decimals are kept in the bill, while the grid shows amounts with two.
        QCOMPARE(bill.Amount(), amount("12.3456"));
    }

    // Enter in the box takes the one item listed for the text it holds, since searching it again
    // would only list it again; a text not searched yet is searched first.
    void enterInTheBoxTakesTheOneItemListed_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("searches");  // typed and searched by Enter before the last Enter
        QTest::addColumn<int>("picked");
        QTest::newRow("as it opens") << "ADM" << QStringList() << 1;
        // CO lists two items and CONS leaves only CONSULTATION, so each search changes the row
        // count, as the loop requires.
        QTest::newRow("after searches in the window") << "" << QStringList{"CO", "CONS"} << 2;
    }
    void enterInTheBoxTakesTheOneItemListed()
    {
        QFETCH(QString, opening);
        QFETCH(QStringList, searches);
        QFETCH(int, picked);
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmLookupDocBill>([&](frmLookupDocBill* w) {
            auto* box = child<QLineEdit>(w, "txtSearch");
            auto* grid = child<QTableWidget>(w, "grdLookup");
            for (const QString& text : searches) {
                // pressKey names no widget, so the box needs the focus or Enter would go
                // elsewhere.
                QVERIFY(testsupport::focusOn(box));
                box->setText(text);
                // Counted after the text is set, so that a change in the count can only come from
                // Enter.
                const int before = grid->rowCount();
                QVERIFY(testsupport::pressKey(Qt::Key_Return));
                // An Enter that searches must not also pick, even when CONS has left a single row.
                QVERIFY(w->isVisible());
                QVERIFY(grid->rowCount() != before);
            }
            // The last Enter picks only because one item is listed for the text in the box.
            QCOMPARE(grid->rowCount(), 1);
            QVERIFY(testsupport::focusOn(box));
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        clsDoctorBill bill;
        QVERIFY(bill.SearchDocBill(QStringLiteral("101"), opening));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(bill.DocCode(), picked);
    }

    void theProcedureGetsTheCodeInDigitsAndTheTextAsTyped()
    {
        QVariantList received;
        // The replacement notes the parameters it is given and returns no rows. It holds a
        // reference to received, so no search may run through it after this function ends.
        m_session->replaceProcedure(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                                    [&](db::EmbeddedBackend&, QList<db::ProcParam>& params) {
                                        for (const db::ProcParam& p : params)
                                            received << p.value;
                                        return db::Recordset({QStringLiteral("Description"), QStringLiteral("Amount"),
                                                              QStringLiteral("DoctorBillID")},
                                                             {});
                                    });
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmLookupDocBill>([](frmLookupDocBill* w) {
            // No rows: the grid and Select are disabled, and Enter cannot pick.
            QVERIFY(!child<QTableWidget>(w, "grdLookup")->isEnabled());
            QVERIFY(!child<QPushButton>(w, "cmdOptions_1")->isEnabled());
            // The click on the disabled button is still reported as done; the window staying
            // visible is what shows that nothing was picked.
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_1")));
            QVERIFY(w->isVisible());
            // The handler has to close the window itself, or the modal call would not return.
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_0")));
        });
        clsDoctorBill bill;
        QVERIFY(!bill.SearchDocBill(QStringLiteral(" 0101 "), QStringLiteral("  surg ")));
        // The doctor code is read as a number, so " 0101 " arrives as 101, while the search text
        // keeps its blanks. The list holds exactly two values, so the procedure ran once.
        QCOMPARE(received, (QVariantList{QStringLiteral("101"), QStringLiteral("  surg ")}));
    }

    void aDoctorCodeThatIsNoWholeNumberOpensNothing_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::newRow("letters") << "10A";
        // A negative number is refused although it is whole.
        QTest::newRow("negative") << "-1";
        QTest::newRow("decimal") << "10.5";
        // The largest signed 32-bit value is 2147483647.
        QTest::newRow("beyond 32 bits") << "99999999999";
        QTest::newRow("empty") << "";
    }
    void aDoctorCodeThatIsNoWholeNumberOpensNothing()
    {
        QFETCH(QString, doctor);
        testsupport::ScriptedDialogs dialogs;  // no window may open
        clsDoctorBill bill;
        QVERIFY(!bill.SearchDocBill(doctor, QStringLiteral("C")));
    }

    void picksThatLoadNothing()
    {
        // One bill goes through all the steps below, each starting from the item the step before
        // left in it, so their order matters.
        clsDoctorBill bill;
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("3")));
            QVERIFY(bill.SearchDocBill(QStringLiteral("101"), QString()));
        }
        // Picking the item held again does not read it.
        m_session->db().exec(QStringLiteral("UPDATE Build_File.tbCoDoctorBill SET Amount = 1 WHERE DoctorBillID = 3"));
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("3")));
            QVERIFY(bill.SearchDocBill(QStringLiteral("101"), QString()));
            // The table now says 1, but the bill still has the 3000 it read first, and the search
            // counts as successful all the same.
            QCOMPARE(bill.Amount(), amount("3000"));
        }

        // A listed id that is not an item of the table empties the item.
        m_session->replaceProcedure(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                                    [](db::EmbeddedBackend&, QList<db::ProcParam>&) {
                                        return db::Recordset({QStringLiteral("Description"), QStringLiteral("Amount"),
                                                              QStringLiteral("DoctorBillID")},
                                                             {{QStringLiteral("GONE"), 1, 999},
                                                              {QStringLiteral("ODD"), 1, QStringLiteral("12A")},
                                                              {QStringLiteral("NONE"), 1, 0}});
                                    });
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("999")));
            // A row was picked, yet the result is false because no item could be loaded for 999.
            QVERIFY(!bill.SearchDocBill(QStringLiteral("101"), QString()));
            QCOMPARE(bill.DocCode(), 0);
            QCOMPARE(bill.Description(), QString());
            QCOMPARE(bill.Amount(), db::Currency());
        }
        // Fills the bill again so that the next picks have something to keep. This works with the
        // search procedure still replaced, since the item is not read through it.
        QVERIFY(bill.LoadDoctorBill(1));
        {
            // A pick that is not a number picks nothing, and the item stays.
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("12A")));
            QVERIFY(!bill.SearchDocBill(QStringLiteral("101"), QString()));
            QCOMPARE(bill.DocCode(), 1);
        }
        {
            // Nor does a pick of 0: nothing picked, the item stays.
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmLookupDocBill>(pickId(QStringLiteral("0")));
            QVERIFY(!bill.SearchDocBill(QStringLiteral("101"), QString()));
            QCOMPARE(bill.DocCode(), 1);
            QCOMPARE(bill.Description(), QStringLiteral("ADMISSION AND DAILY VISITS"));
        }
    }

    void leavingKeepsTheItem_data() { lookupfixtures::addLeaveRows(); }
    void leavingKeepsTheItem()
    {
        QFETCH(Leave, how);
        clsDoctorBill bill;
        // Item 4 belongs to doctor 102 and the search below is for 101, so the item kept cannot be
        // one from the list.
        QVERIFY(bill.LoadDoctorBill(4));
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmLookupDocBill>(
            [how](frmLookupDocBill* w) { lookupfixtures::leave(w, how, "cmdOptions_0"); });
        QVERIFY(!bill.SearchDocBill(QStringLiteral("101"), QString()));
        QVERIFY(dialogs.verifyDone());
        // The result shared through the global must be empty too, so that no earlier pick is taken
        // for this one.
        QCOMPARE(ModORVA::gLookupResult, QString());
        QCOMPARE(bill.DocCode(), 4);
        QCOMPARE(bill.Amount(), amount("700"));
    }

    void aFailingSearchIsShownAndTheWindowStays()
    {
        // The lambda states its return type because its body only throws; it would otherwise be
        // deduced as void and not fit the procedure type.
        m_session->replaceProcedure(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                                    [](db::EmbeddedBackend&, QList<db::ProcParam>&) -> db::Recordset {
                                        throw db::Error(QStringLiteral("Timeout expired"));
                                    });
        testsupport::ScriptedDialogs dialogs;
        // The first search fails as the window loads, a second one from its search button.
        dialogs.expectMessage(QStringLiteral("Timeout expired"), ui::OK).buttons(ui::OKOnly);
        dialogs.onModal<frmLookupDocBill>([](frmLookupDocBill* w) {
            QVERIFY(testsupport::click(w, QStringLiteral("cmdSearch")));
            QVERIFY(w->isVisible());
            // After the failed search the user is back in the box, ready to try again.
            QVERIFY(child<QLineEdit>(w, "txtSearch")->hasFocus());
            lookupfixtures::leave(w, Leave::Cancel, "cmdOptions_0");
        });
        // Queued after the window because this message comes up while the window's handler is
        // already running.
        dialogs.expectMessage(QStringLiteral("Timeout expired"), ui::OK);
        clsDoctorBill bill;
        QVERIFY(!bill.SearchDocBill(QStringLiteral("101"), QString()));
        QVERIFY(dialogs.verifyDone());
    }
};

// The .moc include has to follow the class: Q_OBJECT is used in a source file, so its generated
// code is compiled here.
ORVA_TEST_CLASS(TestLookupDocBill)
#include "tst_lookupdocbill.moc"
