/*
 * Runs the code search against a small database that is filled anew for each test, and runs the
 * pick list it opens against a list held in memory. A search test hands SearchListing a text and a
 * list kind, scripts the answer to the modal list beforehand, and then reads the result from the
 * record belonging to that kind. The fixture loader, the table of expected codes and the record
 * reader must agree on codes and order, because the data rows refer to codes by index. The
 * pick-list tests instead send keys and clicks to the dialog's own widgets and check what it
 * reports as picked once it has closed.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "picklistscript.h"
#include "platform/components/factory.h"
#include "platform/components/pelvarn.h"
#include "platform/components/picklist.h"
#include "platform/db/error.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "testdatabase.h"
#include "testregistry.h"

using Pelvarn::clsCodeSearch;
using testsupport::PickListSeen;
using testsupport::ScriptedDialogs;

namespace {

// The sections filled by loadCodes. An examination kind whose section is missing here would find
// nothing, though codesOf would still promise three codes for it.
const QStringList kExamSections{"AU", "CT", "HS", "LB", "NU", "PT", "PA", "US", "XR"};

// Three codes of every list: two whose names hold "ALPHA" (listed in code order), one other.
void loadCodes(testsupport::TestDatabase& db)
{
    db.exec("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES "
            "('9901', 'ALPHA CITY', 'NORTH'), ('9902', 'ALPHA TOWN', 'SOUTH'), ('9903', 'BETA TOWN', 'NORTH')");
    // The three codes share the beginning "10", which the search for the beginning of a code
    // relies on to list three rows.
    db.exec("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
            "('101', 'ALPHAAN', 'JUAN', 'X'), ('102', 'ALPHABE', 'MARIA', 'Y'), ('103', 'BETANCOURT', 'PEDRO', 'Z')");
    db.exec("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES "
            "('R1', 'ALPHA CHURCH'), ('R2', 'ALPHA MISSION'), ('R3', 'BETA FAITH')");
    db.exec("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES "
            "('N1', 'ALPHAN'), ('N2', 'ALPHANIAN'), ('N3', 'BETAN')");
    for (const QString& s : kExamSections) {
        // The single bound value fills ?1 wherever it stands, so "XR" gives XR01, XR02 and XR03.
        // The first row has eight different rates with cents, so a swapped column or a rounding
        // shows in ratesAreExactCurrency.
        db.exec("INSERT INTO Build_File.tbCoExamination (SectionID, ExamID, Description, RateA, RateB, RateC, RateD, "
                "RateE, RateF, RateG, RateH) VALUES "
                "(?1, ?1 || '01', 'ALPHA ' || ?1 || ' ONE', 100.10, 200.20, 300.30, 400.40, 500.50, 600.60, 700.70, "
                "800.80), "
                "(?1, ?1 || '02', 'ALPHA ' || ?1 || ' TWO', 1, 2, 3, 4, 5, 6, 7, 8), "
                "(?1, ?1 || '03', 'BETA ' || ?1, 0, 0, 0, 0, 0, 0, 0, 0)",
                {s});
    }
    // MS01 also holds "ALPHA". If the search ignored the section, "alpha" would list three rows
    // under EL instead of the expected two.
    db.exec("INSERT INTO Build_File.tbCoOtherRevenue (RevenueID, ItemID, ItemName, RateA, RateB, RateC, RateD, RateE, "
            "RateF, RateG, RateH) VALUES "
            "('EL', 'EL01', 'ALPHA EEG', 2500, 2600, 2700, 2800, 2900, 3000, 3100, 3200), "
            "('EL', 'EL02', 'ALPHA EMG', 1, 1, 1, 1, 1, 1, 1, 1), "
            "('EL', 'EL03', 'BETA NCS', 1, 1, 1, 1, 1, 1, 1, 1), "
            "('MS', 'MS01', 'ALPHA CERTIFICATE', 100, 100, 100, 100, 100, 100, 100, 100)");
}

// The three codes of a kind's fixture, in list order.
QStringList codesOf(qint32 kind)
{
    // The order matters: the data rows of searchListing name a code by its index here, and the
    // same index is the row in the full list.
    switch (kind) {
    case clsCodeSearch::kAddress:
        return {"9901", "9902", "9903"};
    case clsCodeSearch::kDoctor:
        return {"101", "102", "103"};
    case clsCodeSearch::kReligion:
        return {"R1", "R2", "R3"};
    case clsCodeSearch::kNationality:
        return {"N1", "N2", "N3"};
    case clsCodeSearch::kOtherRevenue:
        return {"EL01", "EL02", "EL03"};
    // Examination kinds share one pattern, the section followed by a running number, so they need
    // no case of their own.
    default: {
        const QString s = clsCodeSearch::sectionOf(kind);
        return {s + "01", s + "02", s + "03"};
    }
    }
}

// The result record of a kind, as the callers read it: its code and its description field.
QPair<QString, QString> resultOf(const clsCodeSearch& search, qint32 kind)
{
    // The search keeps a separate record per kind, each with its own name for the description, so
    // the right accessor has to be chosen by hand.
    switch (kind) {
    case clsCodeSearch::kAddress:
        return {search.AddressRecord().ResultCode(), search.AddressRecord().Town()};
    case clsCodeSearch::kDoctor:
        return {search.DoctorRecord().ResultCode(), search.DoctorRecord().LastName()};
    case clsCodeSearch::kReligion:
        return {search.ReligionRecord().ResultCode(), search.ReligionRecord().Religion()};
    case clsCodeSearch::kNationality:
        return {search.NationalityRecord().ResultCode(), search.NationalityRecord().Nationality()};
    case clsCodeSearch::kAudioExam:
        return {search.AudioExamRecord().ResultCode(), search.AudioExamRecord().AudioExam()};
    case clsCodeSearch::kCTExam:
        return {search.CTExamRecord().ResultCode(), search.CTExamRecord().CTExam()};
    case clsCodeSearch::kHSExam:
        return {search.HSExamRecord().ResultCode(), search.HSExamRecord().HSExam()};
    case clsCodeSearch::kLABExam:
        return {search.LABExamRecord().ResultCode(), search.LABExamRecord().LABEXAM()};
    case clsCodeSearch::kNuclearExam:
        return {search.NuclearExamRecord().ResultCode(), search.NuclearExamRecord().NuclearExam()};
    case clsCodeSearch::kOtherRevenue:
        return {search.OtherRevenueRecord().ResultCode(), search.OtherRevenueRecord().OtherRevenue()};
    case clsCodeSearch::kPTExam:
        return {search.PTExamRecord().ResultCode(), search.PTExamRecord().PTExam()};
    case clsCodeSearch::kRTSExam:
        return {search.RTSExamRecord().ResultCode(), search.RTSExamRecord().RTSExam()};
    case clsCodeSearch::kUltraSound:
        return {search.UltraSoundRecord().ResultCode(), search.UltraSoundRecord().ultraExam()};
    case clsCodeSearch::kXRayExam:
        return {search.XRayExamRecord().ResultCode(), search.XRayExamRecord().XRayExam()};
    }
    // A kind without a case yields two empty texts, which look like a search that found nothing. A
    // new kind therefore needs a case above as well as a place in kAllKinds.
    return {};
}

// Each kind here gets six rows in searchListing_data, so the 14 kinds make 84 rows, besides the
// two written out singly.
const QList<qint32> kAllKinds{clsCodeSearch::kAddress,      clsCodeSearch::kDoctor,    clsCodeSearch::kReligion,
                              clsCodeSearch::kNationality,  clsCodeSearch::kAudioExam, clsCodeSearch::kCTExam,
                              clsCodeSearch::kHSExam,       clsCodeSearch::kLABExam,   clsCodeSearch::kNuclearExam,
                              clsCodeSearch::kOtherRevenue, clsCodeSearch::kPTExam,    clsCodeSearch::kRTSExam,
                              clsCodeSearch::kUltraSound,   clsCodeSearch::kXRayExam};

// An in-memory list for the pick-list tests: rows whose name holds the filter.
components::PickLoader fruitLoader(int* calls = nullptr)
{
    // The counter is captured as a pointer, so the caller's variable must outlive the loader. It
    // goes up on every load, which lets a test tell how often the list asked for rows.
    return [calls](const QString& filter) {
        if (calls)
            ++*calls;
        const QList<QStringList> all{{"A1", "APPLE"}, {"B2", "BANANA"}, {"C3", "CHERRY"}, {"D4", "DAMSON'S PLUM"}};
        QVector<db::Row> rows;
        // An empty filter keeps all four rows. Otherwise only the name is compared, without regard
        // to case: "a" keeps APPLE, BANANA and DAMSON'S PLUM, and drops CHERRY although its code
        // and name are otherwise valid.
        for (const QStringList& r : all)
            if (filter.isEmpty() || r[1].contains(filter, Qt::CaseInsensitive))
                rows.push_back({r[0], r[1]});
        return db::Recordset({"Code", "Name"}, rows);
    };
}

// The widgets are reached by object name, as the dialog does not hand them out. findChild gives
// null for a name that no longer exists, and the tests use the result unchecked, so renaming a
// widget means changing these helpers too.
QTreeWidget* listOf(components::PickList& list)
{
    return list.findChild<QTreeWidget*>("lstItems");
}
QLineEdit* filterOf(components::PickList& list)
{
    return list.findChild<QLineEdit*>("txtFilter");
}
QPushButton* selectOf(components::PickList& list)
{
    return list.findChild<QPushButton*>("cmdSelect");
}

}  // namespace

// Qt Test calls init and cleanup around every test function and around every data row, so no
// record or inserted code carries over from one case to the next.
class TstCodeSearch : public QObject {
    Q_OBJECT

private:
    // Supplies the connection that m_search works on, and is therefore made before it and released
    // after it.
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::shared_ptr<clsCodeSearch> m_search;

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        loadCodes(*m_db);
        m_search = components::CreateObjectAs<clsCodeSearch>("Pelvarn.clsCodeSearch");
        m_search->setMTS_Server("DEMO-SEARCH");
        // With search mode on, a text that is no exact code may open a list.
        // withoutSearchModeNoListIsShown switches it off again.
        m_search->setSearchMode(true);
        m_search->Initialize_Classes();
        m_search->setConnection(m_db->connection());
        m_search->setCompanyName("LAKESIDE DEMO GENERAL HOSPITAL");
        // Restricts the other-revenue kind to one section. It must be EL to match the codes that
        // codesOf returns for that kind.
        m_search->setOtherSectionID("EL");
    }
    void cleanup()
    {
        m_search.reset();
        m_db.reset();
    }

    // How a text is found, listed or refused is the same for every list kind.
    void searchListing_data()
    {
        QTest::addColumn<qint32>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("action");  // -2 no list expected, -1 cancel, n pick row n
        QTest::addColumn<int>("listed");  // rows the list shows
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("expected");  // index into the kind's codes, -1 none
        for (qint32 kind : kAllKinds) {
            const QStringList codes = codesOf(kind);
            // The kind's number leads each row name, which keeps the names distinct across kinds
            // and shows in a failure which list was searched.
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow(k + " exact code") << kind << codes[0] << -2 << 0 << true << 0;
            // Blanks around the text and its case must not matter: for religions, " r2 " finds R2
            // without a list. For purely numeric codes only the blanks are put to the test.
            QTest::newRow(k + " code with blanks, lower case")
                << kind << " " + codes[1].toLower() + " " << -2 << 0 << true << 1;
            QTest::newRow(k + " nothing like it") << kind << "ZZZ" << -2 << 0 << false << -1;
            // "alpha" is in the first two names of each fixture, so two rows are listed, and
            // picking row 1 gives the second code, such as R2.
            QTest::newRow(k + " name part, picked") << kind << "alpha" << 1 << 2 << true << 1;
            QTest::newRow(k + " name part, cancelled") << kind << "alpha" << -1 << 2 << false << -1;
            // Empty text is no failure but a request for the whole list. Row 2 is then the third
            // code, such as R3.
            QTest::newRow(k + " empty text lists all") << kind << "" << 2 << 3 << true << 2;
        }
        // Codes that only begin with the text are listed, not taken.
        QTest::newRow("29 beginning of codes") << qint32(clsCodeSearch::kXRayExam) << "XR0" << 0 << 3 << true << 0;
        // "10" begins 101, 102 and 103 but equals none of them, so three rows are listed and row 2
        // gives 103.
        QTest::newRow("1 beginning of a code") << qint32(clsCodeSearch::kDoctor) << "10" << 2 << 3 << true << 2;
    }
    void searchListing()
    {
        QFETCH(qint32, kind);
        QFETCH(QString, text);
        QFETCH(int, action);
        QFETCH(int, listed);
        QFETCH(bool, found);
        QFETCH(int, expected);

        ScriptedDialogs dialogs;
        PickListSeen seen;
        // The answer has to be in place before the search starts, since SearchListing does not
        // return until its modal list is closed.
        testsupport::answerPickList(dialogs, action, &seen);

        QCOMPARE(m_search->SearchListing(text, kind), found);
        QVERIFY(dialogs.verifyDone());
        // Without a list nothing is recorded in seen, so the count is compared only where a list
        // was expected.
        if (action != -2)
            QCOMPARE(seen.codes.size(), listed);
        const QStringList codes = codesOf(kind);
        const auto [code, description] = resultOf(*m_search, kind);
        // A failed search must leave the code empty here. That holds because init has just emptied
        // the records; after an earlier hit the old code would still be there.
        QCOMPARE(code, expected < 0 ? QString() : codes[expected]);
        QCOMPARE(description.isEmpty(), expected < 0);
    }

    void otherRevenueListsOnlyTheSectionsItems()
    {
        m_search->setOtherSectionID("MS");
        // EL01 exists, but in the other section, so it is not found. Nothing in MS resembles it
        // either, so no list opens and no answer is scripted.
        QVERIFY(!m_search->SearchListing("EL01", clsCodeSearch::kOtherRevenue));

        ScriptedDialogs dialogs;
        PickListSeen seen;
        dialogs.onModal<components::PickList>(testsupport::pickRow(0, &seen));
        QVERIFY(m_search->SearchListing("", clsCodeSearch::kOtherRevenue));
        // A list with a single row is still shown and must be picked from; the row is not taken by
        // itself.
        QCOMPARE(seen.codes, QStringList{"MS01"});
        QCOMPARE(m_search->OtherRevenueRecord().OtherRevenue(), QString("ALPHA CERTIFICATE"));
        QCOMPARE(m_search->OtherRevenueRecord().RateH(), db::Currency::fromUnits(100));
    }

    void examinationsAreListedPerSection()
    {
        // An X-ray code is no CT examination.
        QVERIFY(!m_search->SearchListing("XR01", clsCodeSearch::kCTExam));
        ScriptedDialogs dialogs;
        PickListSeen seen;
        dialogs.onModal<components::PickList>(testsupport::cancelList(&seen));
        QVERIFY(!m_search->SearchListing("", clsCodeSearch::kCTExam));
        // Cancelling returns false, yet the rows seen prove that the empty text listed the CT
        // section alone, in code order.
        QCOMPARE(seen.codes, (QStringList{"CT01", "CT02", "CT03"}));
    }

    void ratesAreExactCurrency()
    {
        QVERIFY(m_search->SearchListing("XR01", clsCodeSearch::kXRayExam));
        const Pelvarn::XRayExamResult& r = m_search->XRayExamRecord();
        // Raw currency counts ten-thousandths, so 100.10 is 1001000. Building the expected values
        // from whole numbers keeps floating-point rounding out of the comparison.
        const db::Currency expected[] = {db::Currency::fromRaw(1001000), db::Currency::fromRaw(2002000),
                                         db::Currency::fromRaw(3003000), db::Currency::fromRaw(4004000),
                                         db::Currency::fromRaw(5005000), db::Currency::fromRaw(6006000),
                                         db::Currency::fromRaw(7007000), db::Currency::fromRaw(8008000)};
        const db::Currency got[] = {r.RateA(), r.RateB(), r.RateC(), r.RateD(),
                                    r.RateE(), r.RateF(), r.RateG(), r.RateH()};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(got[i], expected[i]);
        // Rate looks a column up by its letter. Lower case, a letter past H, an empty text and two
        // letters give no value at all rather than a zero rate, so a caller can tell a wrong
        // letter from a free examination.
        QCOMPARE(r.Rate("C"), std::optional<db::Currency>(expected[2]));
        QCOMPARE(r.Rate("H"), std::optional<db::Currency>(expected[7]));
        QVERIFY(!r.Rate("c"));
        QVERIFY(!r.Rate("I"));
        QVERIFY(!r.Rate(""));
        QVERIFY(!r.Rate("AB"));
    }

    void failedSearchKeepsTheRecord()
    {
        QVERIFY(m_search->SearchListing("101", clsCodeSearch::kDoctor));
        // The failed search leaves doctor 101 in the record. Callers must go by the returned bool,
        // as a filled record does not prove that the last search succeeded; only
        // Initialize_Classes empties it.
        QVERIFY(!m_search->SearchListing("999", clsCodeSearch::kDoctor));
        QCOMPARE(m_search->DoctorRecord().ResultCode(), QString("101"));
        QCOMPARE(m_search->DoctorRecord().FirstName(), QString("JUAN"));
        m_search->Initialize_Classes();
        QVERIFY(m_search->DoctorRecord().ResultCode().isEmpty());
    }

    void withoutSearchModeNoListIsShown()
    {
        m_search->setSearchMode(false);
        ScriptedDialogs dialogs;  // any list would fail the test
        // "alpha" would match two names and the empty text all three, but with search mode off
        // both simply return false. An exact code such as R3 is still found.
        QVERIFY(!m_search->SearchListing("alpha", clsCodeSearch::kReligion));
        QVERIFY(!m_search->SearchListing("", clsCodeSearch::kReligion));
        QVERIFY(m_search->SearchListing("R3", clsCodeSearch::kReligion));
        QCOMPARE(m_search->ReligionRecord().Religion(), QString("BETA FAITH"));
    }

    // The text is a bound value: quotes are plain text, and LIKE's wildcards find themselves only.
    void searchTextIsNeverSql_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("apostrophe") << "JUDE'S" << QStringList{"R9"};
        // Taken as a wildcard, "%" would match every religion and list all six. As plain text it
        // is found only in "100% FAITHFUL".
        QTest::newRow("percent") << "%" << QStringList{"R7"};
        QTest::newRow("underscore") << "_" << QStringList{"R8"};
        QTest::newRow("quote and comment") << "' OR 1=1 --" << QStringList();
    }
    void searchTextIsNeverSql()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        // The doubled apostrophe is how SQL writes one inside a text, so the stored name reads
        // SAINT JUDE'S MISSION.
        m_db->exec("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES "
                   "('R7', '100% FAITHFUL'), ('R8', 'SNAKE_CASE SOCIETY'), ('R9', 'SAINT JUDE''S MISSION')");
        ScriptedDialogs dialogs;
        PickListSeen seen;
        // An answer is scripted only where a list should open. The last row matches no name, so
        // its search must return false without a list.
        if (!listed.isEmpty())
            dialogs.onModal<components::PickList>(testsupport::pickRow(0, &seen));
        QCOMPARE(m_search->SearchListing(text, clsCodeSearch::kReligion), !listed.isEmpty());
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(seen.codes, listed);
    }

    // The list is the component's own: closing it is no return to a window of the system.
    void closingTheListActivatesNoWindow()
    {
        // Counts the calls of Form_Activate, the notice a window gets through ui::Activatable.
        struct Window : QWidget, ui::Activatable {
            int activations = 0;
            void Form_Activate() override { ++activations; }
        } window;
        window.show();
        window.activateWindow();
        window.setFocus();
        // The window must really be active before the list opens. Otherwise closing the list would
        // not bring the focus back to it, and a count of zero would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ScriptedDialogs dialogs;
        dialogs.onModal<components::PickList>(testsupport::pickRow(0));
        QVERIFY(m_search->SearchListing("", clsCodeSearch::kReligion));
        QCOMPARE(window.activations, 0);
    }

    void errors()
    {
        try {
            // An unknown kind is an error, not a failed search: returning false would look the
            // same as a code that does not exist.
            m_search->SearchListing("R1", 3);
            QFAIL("an unknown list kind was searched");
        } catch (const db::Error& e) {
            QCOMPARE(e.NativeError(), 5);
        }
        // The class name is found whatever its case. This object never gets a connection, so its
        // search must throw instead of reporting that R1 was not found.
        auto unconnected = components::CreateObjectAs<clsCodeSearch>("pelvarn.CLSCODESEARCH");
        unconnected->setSearchMode(true);
        QVERIFY_THROWS_EXCEPTION(db::Error, unconnected->SearchListing("R1", clsCodeSearch::kReligion));
    }

    // ---- the pick list itself ----

    void pickListOnAnEmptyListCannotSelect()
    {
        components::PickList list("Nothing", {"Code", "Name"}, fruitLoader(), "NO SUCH FRUIT");
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(listOf(list)->topLevelItemCount(), 0);
        QVERIFY(!selectOf(list)->isEnabled());
        // With no row to choose, neither Return nor Down in the filter may close the dialog or
        // pick anything; Escape is what ends it, as a rejection.
        QTest::keyClick(filterOf(list), Qt::Key_Return);
        QTest::keyClick(filterOf(list), Qt::Key_Down);
        QVERIFY(list.isVisible());
        selectOf(list)->click();  // a disabled button does nothing
        QVERIFY(list.isVisible());
        QTest::keyClick(filterOf(list), Qt::Key_Escape);
        QVERIFY(!list.isVisible());
        QCOMPARE(list.result(), int(QDialog::Rejected));
        QVERIFY(!list.picked());
    }

    void pickListSelectWaitsForAChosenRow()
    {
        int calls = 0;
        components::PickList list("Fruit", {"Code", "Name"}, fruitLoader(&calls));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(listOf(list)->topLevelItemCount(), 4);
        QVERIFY(!selectOf(list)->isEnabled());

        // A row is chosen before typing so that the filter has a choice to clear. Were it kept,
        // Select could hand back a row that is no longer listed.
        listOf(list)->setCurrentItem(listOf(list)->topLevelItem(2));
        QVERIFY(selectOf(list)->isEnabled());
        QTest::keyClicks(filterOf(list), "a");  // APPLE, BANANA, DAMSON'S PLUM
        QCOMPARE(listOf(list)->topLevelItemCount(), 3);
        QCOMPARE(calls, 2);                     // the first list, then one per keystroke
        QVERIFY(!selectOf(list)->isEnabled());  // a new list starts with nothing chosen

        // Down in the filter chooses the first row, A1. Two more in the list itself pass B2 and
        // reach D4, because the filter has removed C3, and Return then picks it.
        QTest::keyClick(filterOf(list), Qt::Key_Down);
        QVERIFY(selectOf(list)->isEnabled());
        QCOMPARE(listOf(list)->currentItem()->text(0), QString("A1"));
        QTest::keyClick(listOf(list), Qt::Key_Down);
        QTest::keyClick(listOf(list), Qt::Key_Down);
        QTest::keyClick(listOf(list), Qt::Key_Return);
        QVERIFY(!list.isVisible());
        const auto picked = list.picked();
        QVERIFY(picked);
        QCOMPARE(picked->Fields("Name").toString(), QString("DAMSON'S PLUM"));
    }

    void pickListEnterInTheFilterFirstChoosesThenPicks()
    {
        // The last argument is the filter the list starts with; it leaves CHERRY as the single
        // row.
        components::PickList list("Fruit", {"Code", "Name"}, fruitLoader(), "cherry");
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The first Return only chooses the first row and keeps the dialog open, so a hasty key
        // press while filtering picks nothing. A second one, in the list, picks the chosen row.
        QTest::keyClick(filterOf(list), Qt::Key_Return);
        QVERIFY(list.isVisible());
        QCOMPARE(listOf(list)->currentItem()->text(0), QString("C3"));
        QTest::keyClick(listOf(list), Qt::Key_Enter);
        QCOMPARE(list.picked()->Fields("Code").toString(), QString("C3"));
    }

    void pickListDoubleClickPicks()
    {
        components::PickList list("Fruit", {"Code", "Name"}, fruitLoader());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTreeWidget* items = listOf(list);
        // visualItemRect answers in the viewport's coordinates, so the clicks below go to the
        // viewport and not to the tree widget around it.
        const QRect cell = items->visualItemRect(items->topLevelItem(2));
        // A double click is a click and a second press, as the mouse sends it.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!list.isVisible());
        QCOMPARE(list.picked()->Fields("Code").toString(), QString("C3"));
    }

    void pickListCloseBoxAndCancelLeaveWithoutAPick()
    {
        components::PickList list("Fruit", {"Code", "Name"}, fruitLoader());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // A row is chosen first, so that the missing pick comes from closing the dialog and not
        // from there being nothing to pick.
        listOf(list)->setCurrentItem(listOf(list)->topLevelItem(0));
        QVERIFY(selectOf(list)->isEnabled());
        list.close();
        QVERIFY(!list.picked());

        components::PickList again("Fruit", {"Code", "Name"}, fruitLoader());
        again.show();
        listOf(again)->setCurrentItem(listOf(again)->topLevelItem(1));
        again.findChild<QPushButton*>("cmdCancel")->click();
        QVERIFY(!again.isVisible());
        QVERIFY(!again.picked());
    }

    void pickListShowsOnlyTheHeadedColumns()
    {
        // Returns one column more than the list has headings for, and ignores the filter.
        auto loader = [](const QString&) {
            return db::Recordset({"Code", "Name", "Hidden"}, {{"A", "ONE", "SECRET"}});
        };
        // The list is never shown here: its rows are already loaded when the constructor returns.
        components::PickList list("Two of three", {"Code", "Name"}, loader);
        QCOMPARE(listOf(list)->columnCount(), 2);
        QCOMPARE(listOf(list)->topLevelItem(0)->text(1), QString("ONE"));
        listOf(list)->setCurrentItem(listOf(list)->topLevelItem(0));
        selectOf(list)->click();
        // The picked row is the loader's whole record, so callers can read fields the user never
        // saw.
        QCOMPARE(list.picked()->Fields("Hidden").toString(), QString("SECRET"));
    }
};

ORVA_TEST_CLASS(TstCodeSearch)
#include "tst_codesearch.moc"
