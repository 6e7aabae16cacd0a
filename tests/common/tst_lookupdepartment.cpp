/*
 * Covers the department search and the helper that turns a query template with a ## marker into
 * SQL with bound values. clsSearchDepartment first tries the text as an exact code: one row is
 * taken silently, several give nothing, and none opens the frmARSearcher list for a pick. Handlers
 * queued with onModal() act in that list while SearchDepartment() waits, so they have to be
 * registered before the call. The picked values end up in the search object, while the form keeps
 * its own static result, which must turn invalid again when the user leaves.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "common/clsSearchDepartment.h"
#include "common/frmARSearcher.h"
#include "common/picklistdialog.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "tst_lookupsession.h"
#include "uidriver.h"

using lookupfixtures::child;
using lookupfixtures::gridColumn;
using lookupfixtures::Leave;

class TestLookupDepartment : public QObject {
    Q_OBJECT

private:
    // Holds the department table and the stored procedures the search calls; a procedure replaced
    // in it concerns this session only.
    std::unique_ptr<lookupfixtures::LookupSession> m_session;

private slots:
    void init()
    {
        // Two descriptions start with A and one each with E, O and W, so "A" lists two rows and
        // "W" one. Neither letter is a code itself, which is what makes the list open.
        m_session = lookupfixtures::sessionWith({
            QStringLiteral(
                "INSERT INTO Billing.tbOrvaDepartment (DepartmentID, Description) VALUES "
                "('ACC', 'ACCOUNTING'), ('ADM', 'ADMINISTRATION'), ('ENG', 'ENGINEERING'), ('OPS', 'OPERATIONS'),"
                "('WHS', 'WAREHOUSE')"),
        });
    }

    void cleanup() { m_session.reset(); }

    // ---- the search text in the template ----------------------------------------------------

    void searchTextIsBound_data()
    {
        // Each row gives a template, the caller's own values and the search text, then the SQL and
        // the value list expected from them. A quoted literal that contains the marker becomes one
        // question mark as a whole, and its content, with the text put in, becomes the value.
        QTest::addColumn<QString>("templateSql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("bound");
        QTest::newRow("quoted marker") << "BILLING..sp_ORVA_SearchDepartment '1','##'" << QVariantList{} << "ENG"
                                       << "BILLING..sp_ORVA_SearchDepartment '1',?" << QVariantList{"ENG"};
        // The % belongs to the literal, so it moves into the value: '##%' with O'NEIL is bound as
        // O'NEIL%. The apostrophe needs no doubling there.
        QTest::newRow("marker inside a pattern")
            << "Select Name From T Where Name Like '##%'" << QVariantList{} << "O'NEIL"
            << "Select Name From T Where Name Like ?" << QVariantList{"O'NEIL%"};
        QTest::newRow("marker outside quotes") << "Exec P ##" << QVariantList{} << "X"
                                               << "Exec P ?" << QVariantList{"X"};
        // Every marker gets a value of its own, each with the characters around it: A for the
        // first and %A% for the second.
        QTest::newRow("two markers") << "P '##', '%##%'" << QVariantList{} << "A"
                                     << "P ?, ?" << QVariantList{"A", "%A%"};
        // Values are matched to question marks by position. The marker stands between the caller's
        // two, so X must be inserted between 100 and 7 and not appended.
        QTest::newRow("caller's values keep their places") << "P ?, '##', ?" << QVariantList{"100", 7} << "X"
                                                           << "P ?, ?, ?" << QVariantList{"100", "X", 7};
        // The doubled apostrophe does not end the literal. Reading it as an end would shift all
        // quotes behind it and the marker would seem to be outside.
        QTest::newRow("other literals stay") << "P 'it''s', '##'" << QVariantList{} << "X"
                                             << "P 'it''s', ?" << QVariantList{"X"};
        // Once the literal becomes a value, its doubled apostrophe must become a single one, or
        // the database would compare with two.
        QTest::newRow("apostrophes inside the marker's literal") << "P 'it''s ##'" << QVariantList{} << "X"
                                                                 << "P ?" << QVariantList{"it's X"};
        // The N prefix is part of the literal and goes with it; left behind, it would stand in
        // front of the question mark.
        QTest::newRow("national literal") << "P N'##'" << QVariantList{} << "X"
                                          << "P ?" << QVariantList{"X"};
        // Without a marker the search text is not used at all, and SQL and values come back
        // unchanged.
        QTest::newRow("no marker") << "billing..sp_Orva_SearchMultipleCompany ?" << QVariantList{"100003"} << "X"
                                   << "billing..sp_Orva_SearchMultipleCompany ?" << QVariantList{"100003"};
        QTest::newRow("a quote in the text cannot end the literal") << "P '##'" << QVariantList{} << "X' OR '1'='1"
                                                                    << "P ?" << QVariantList{"X' OR '1'='1"};
    }
    void searchTextIsBound()
    {
        QFETCH(QString, templateSql);
        QFETCH(QVariantList, params);
        QFETCH(QString, text);
        QFETCH(QString, sql);
        QFETCH(QVariantList, bound);
        // A plain function of its three arguments: no window is involved and no query is run.
        const picklist::BoundQuery query = picklist::bindSearchText(templateSql, params, text);
        QCOMPARE(query.sql, sql);
        QCOMPARE(query.params, bound);
    }

    // ---- clsSearchDepartment ------------------------------------------------------------------

    void exactCodeIsTakenWithoutAWindow()
    {
        testsupport::ScriptedDialogs dialogs;  // no window may open
        clsSearchDepartment search;
        // The text differs in case from the stored code, and the object takes the code from the
        // row, not from the text.
        QVERIFY(search.SearchDepartment(QStringLiteral("eng")));
        QCOMPARE(search.code(), QStringLiteral("ENG"));
        QCOMPARE(search.Description(), QStringLiteral("ENGINEERING"));
    }

    void severalExactRowsGiveNothingAndNoWindow()
    {
        // Stands in for the real procedure and returns two rows with the same code whatever it is
        // asked, a case the seeded table does not contain.
        m_session->replaceProcedure(QStringLiteral("BILLING..sp_ORVA_SearchDepartment"),
                                    [](db::EmbeddedBackend&, QList<db::ProcParam>&) {
                                        return db::Recordset({QStringLiteral("Description"), QStringLiteral("code")},
                                                             {{QStringLiteral("A"), QStringLiteral("X")},
                                                              {QStringLiteral("B"), QStringLiteral("X")}});
                                    });
        testsupport::ScriptedDialogs dialogs;
        clsSearchDepartment search;
        // An ambiguous code is neither resolved by taking the first row nor passed on to the list.
        QVERIFY(!search.SearchDepartment(QStringLiteral("X")));
        QCOMPARE(search.code(), QString());
    }

    void unknownCodeOpensTheListAndAPickIsTaken()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList listed;
        QString searchBox;
        dialogs.onModal<frmARSearcher>([&](frmARSearcher* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("List of Departments"));
            QCOMPARE(child<QLabel>(w, "lblTitle")->text(), QStringLiteral("List of Departments"));
            QCOMPARE(child<QLabel>(w, "lblSTitle")->text(), QStringLiteral("List of Departments"));
            QCOMPARE(child<QLabel>(w, "lblHospital")->text(), QStringLiteral("LAKESIDE DEMO HOSPITAL"));
            auto* grid = child<QTableWidget>(w, "grdDispWindow");
            // Column 1 holds the description and column 2 the code.
            listed = gridColumn(grid, 1);
            // The grid's own move to row 1 put that row's description into the search box.
            searchBox = child<QLineEdit>(w, "txtSearchStr")->text();
            // Index 1 is the second row, ADMINISTRATION, so the pick differs from the row that was
            // current when the window opened.
            grid->setCurrentCell(1, 1);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdSelect")));
        });
        clsSearchDepartment search;
        QVERIFY(search.SearchDepartment(QStringLiteral("A")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(listed, (QStringList{"ACCOUNTING", "ADMINISTRATION"}));
        QCOMPARE(searchBox, QStringLiteral("ACCOUNTING"));
        QCOMPARE(search.code(), QStringLiteral("ADM"));
        QCOMPARE(search.Description(), QStringLiteral("ADMINISTRATION"));
        // The department list has two fields: the third column reads empty.
        QVERIFY(frmARSearcher::Valid());
        // The form's code() reads the third field and stays empty, although search.code() above is
        // ADM. The two must not be mixed up.
        QCOMPARE(frmARSearcher::code(), QString());
        QCOMPARE(frmARSearcher::CollectorID(), QString());
        QCOMPARE(frmARSearcher::ApprovedByID(), QString());
    }

    void typingSearchesAgainAndEnterPicksTheTopRow()
    {
        testsupport::ScriptedDialogs dialogs;
        QStringList afterTyping;
        dialogs.onModal<frmARSearcher>([&](frmARSearcher* w) {
            auto* box = child<QLineEdit>(w, "txtSearchStr");
            QVERIFY(box->hasFocus());
            // The list starts empty, as nothing matches ZZZ. The typed text loses its apostrophe
            // and is capitalised; the blank in front stays in the box but does not keep OPERATIONS
            // from being found.
            QVERIFY(testsupport::type(box, QStringLiteral(" o'p")));
            QCOMPARE(box->text(), QStringLiteral(" OP"));
            afterTyping = gridColumn(child<QTableWidget>(w, "grdDispWindow"), 2);
            // Enter in the box picks the top row straight away; no move into the grid is needed.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
        });
        clsSearchDepartment search;
        QVERIFY(search.SearchDepartment(QStringLiteral("ZZZ")));
        QCOMPARE(afterTyping, (QStringList{"OPS"}));
        QCOMPARE(search.code(), QStringLiteral("OPS"));
    }

    void emptyListCannotBePicked()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmARSearcher>([&](frmARSearcher* w) {
            auto* grid = child<QTableWidget>(w, "grdDispWindow");
            QCOMPARE(grid->rowCount(), 0);
            QVERIFY(!child<QPushButton>(w, "cmdSelect")->isEnabled());
            // Enter has nothing to take: the window stays open and only the focus leaves the
            // search box.
            QVERIFY(testsupport::pressKey(Qt::Key_Return));
            QVERIFY(w->isVisible());
            QVERIFY(!child<QLineEdit>(w, "txtSearchStr")->hasFocus());
            // A double click on the empty grid must not close the window either, which leaves
            // Cancel as the way out.
            QVERIFY(testsupport::doubleClick(grid->viewport()));
            QVERIFY(w->isVisible());
            QVERIFY(testsupport::click(w, QStringLiteral("cmdCancel")));
        });
        clsSearchDepartment search;
        // A quote in the code cannot widen the list.
        QVERIFY(!search.SearchDepartment(QStringLiteral("X' OR '1'='1")));
    }

    void leavingWithoutAPick_data() { lookupfixtures::addLeaveRows(); }
    void leavingWithoutAPick()
    {
        QFETCH(Leave, how);
        clsSearchDepartment search;
        {
            // This script ends with the block, before the next one starts, and serves only to give
            // the object a pick worth keeping.
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<frmARSearcher>(
                [](frmARSearcher* w) { QVERIFY(testsupport::click(w, QStringLiteral("cmdSelect"))); });
            // W is no exact code, so the list opens with WAREHOUSE alone, and Select takes it
            // without any move.
            QVERIFY(search.SearchDepartment(QStringLiteral("W")));
            QCOMPARE(search.code(), QStringLiteral("WHS"));
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmARSearcher>([how](frmARSearcher* w) { lookupfixtures::leave(w, how, "cmdCancel"); });
        QVERIFY(!search.SearchDepartment(QStringLiteral("A")));
        QVERIFY(dialogs.verifyDone());
        // The flag was true after the first pick; if it stayed so, leaving would look like a
        // second pick.
        QVERIFY(!frmARSearcher::Valid());
        // Leaving changes neither code nor description, whichever way the window was closed.
        QCOMPARE(search.code(), QStringLiteral("WHS"));
        QCOMPARE(search.Description(), QStringLiteral("WAREHOUSE"));
    }
};

ORVA_TEST_CLASS(TestLookupDepartment)
#include "tst_lookupdepartment.moc"
