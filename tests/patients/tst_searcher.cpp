/*
 * Tests the patient search pane first on its own and then inside the main window, where the user's
 * rights apply. A search goes from the text box through the pane to one of the load procedures,
 * and its result fills the list, opens a ledger at once for a single hit, or brings up a message.
 * The tests follow that path from both ends: loadCalls shows what was sent, while admissions, the
 * session's ledgersOpened and the global picks show what came of it. Modal windows and messages
 * have to be scripted before the action that raises them. Both the filter and the search text stay
 * in force between steps, so the order of actions within a test matters.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "patients/modpatients.h"
#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

QTreeView* listOf(QWidget* searcher)
{
    return testsupport::findControl<QTreeView>(searcher, QStringLiteral("lvwLookUp"));
}

// The text of a cell of the list as shown (row and column 0-based).
QString cellText(QTreeView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

QString headerText(QTreeView* list, int column)
{
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

bool headerHasIcon(QTreeView* list, int column)
{
    // A header without a decoration yields a null icon, so this is true only for a column that
    // carries a sort mark.
    return !qvariant_cast<QIcon>(list->model()->headerData(column, Qt::Horizontal, Qt::DecorationRole)).isNull();
}

// The admission numbers listed, top to bottom.
QStringList admissions(QWidget* searcher)
{
    // Reads column 1 in the order of the model, so the result shows the sorting as well as the
    // hits.
    QStringList numbers;
    QTreeView* list = listOf(searcher);
    for (int i = 0; i < list->model()->rowCount(); ++i)
        numbers << cellText(list, i, 1);
    return numbers;
}

// Types the text into the search box and presses Enter, as the clerk does.
bool search(QWidget* searcher, const QString& text)
{
    auto* box = testsupport::findControl<QLineEdit>(searcher, QStringLiteral("txtSearch"));
    if (!box || !testsupport::focusOn(box))
        return false;
    // Text left from an earlier search would otherwise stay in front of the new one.
    box->clear();
    return testsupport::type(box, text) && testsupport::press(box, Qt::Key_Return);
}

// Counts columns from 1, unlike cellText and headerText: 2 here is the admission number at index
// 1. The result says only that the click was sent, so callers check the order of the rows.
bool clickHeader(QWidget* searcher, int column)
{
    QHeaderView* header = listOf(searcher)->header();
    // Aims a little inside the left edge of the section, because a press on the border would start
    // a resize instead of a sort.
    const QPoint at(header->sectionViewportPosition(column - 1) + 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Joins the recorded load calls with line breaks. No search gives an empty string, and an unwanted
// second call makes the comparison with a single line fail.
QString loadCalls(const PatientSession& session)
{
    QStringList calls;
    for (const QString& line : session.trace())
        if (line.contains(QLatin1String("sp_ORVA_Load")))
            calls << line;
    return calls.join(QLatin1Char('\n'));
}

}  // namespace

// The patient search pane: what it sends for a search text, what it lists, and the selection
// the main window's commands take from it.
class TstSearcher : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // Not owned here. It is valid only while the session is, so cleanup clears it first.
    QWidget* m_searcher = nullptr;

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
        m_searcher = m_session->open(QStringLiteral("frmSearcher"));
        QVERIFY(m_searcher);
    }
    void cleanup()
    {
        m_searcher = nullptr;
        m_session.reset();
    }

    void opensEmptyWithTheHintAsPlaceholder()
    {
        auto* box = testsupport::findControl<QLineEdit>(m_searcher, QStringLiteral("txtSearch"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QString::fromLatin1(patients::kSearchHint));
        auto* selector = testsupport::findControl<QComboBox>(m_searcher, QStringLiteral("cboSearch"));
        QCOMPARE(selector->currentText(), QStringLiteral("Advanced"));
        QCOMPARE(selector->count(), 4);
        QVERIFY(!listOf(m_searcher)->isEnabled());
        // This option lists all admissions. Option 1 narrows the search to in-patients and option
        // 2 to out-patients, each with a procedure of its own.
        QVERIFY(testsupport::findControl<QRadioButton>(m_searcher, QStringLiteral("optPatientType(3)"))->isChecked());

        // Right after start-up Search finds nothing to search for: the hint is no search text.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(patients::kEnterSearchKey), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("cmdFind")));
        QVERIFY(dialogs.verifyDone());
        // The search stopped at the message, before anything was sent to the database.
        QCOMPARE(loadCalls(*m_session), QString());
    }

    void severalHitsAreListedAndTheSelectionGoesToTheMainWindow()
    {
        QVERIFY(search(m_searcher, QStringLiteral("h")));
        // In this form the arguments are the last name, the hospital number and the admission
        // number. A lone "h" is taken as a name, while "h00008001" goes out as the hospital number
        // 00008001.
        QCOMPARE(loadCalls(*m_session), QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions(H, , )"));
        // The order is that of text and not of numbers: "4502B" follows "100002" because 4 sorts
        // after 1, and the letter P comes last.
        QCOMPARE(admissions(m_searcher), (QStringList{"100002", "4502B", "P004002", "P004010"}));
        QTreeView* list = listOf(m_searcher);
        QVERIFY(list->isEnabled());
        QVERIFY(list->hasFocus());
        QCOMPARE(cellText(list, 0, 2), QStringLiteral("HERNANDO"));
        QCOMPARE(cellText(list, 0, 6), QStringLiteral("01/31/2024"));
        QCOMPARE(cellText(list, 1, 6), QString());  // 4502B is still open
        // With several hits the choice is left to the clerk, so no ledger opens by itself.
        QVERIFY(m_session->ledgersOpened.isEmpty());

        // Copies the current row into the gPick globals. The search has already made the first row
        // current, so a selection exists before anyone clicks.
        QVERIFY(ModORVA::GetSelectedPatient());
        QCOMPARE(ModORVA::gPickHospNum, QStringLiteral("00008008"));
        QCOMPARE(ModORVA::gPickAdmissionNumber, QStringLiteral("100002"));
        QCOMPARE(ModORVA::gPickAccountNum, QStringLiteral("2003"));
        QVERIFY(ModORVA::gPickHasDcrDate);

        list->setCurrentIndex(list->model()->index(1, 0));
        // The globals do not follow the list by themselves, so the call is repeated after the row
        // has changed. The pane's own properties, read below, show the current row directly.
        QVERIFY(ModORVA::GetSelectedPatient());
        QCOMPARE(ModORVA::gPickAdmissionNumber, QStringLiteral("4502B"));
        QVERIFY(!ModORVA::gPickHasDcrDate);
        auto* searcher = m_searcher;
        QCOMPARE(searcher->property("HospNum").toString(), QStringLiteral("00008008"));
        QCOMPARE(searcher->property("AdmissionNumber").toString(), QStringLiteral("4502B"));

        // Enter on a row opens its ledger.
        ScriptedDialogs dialogs;
        dialogs.onModal(PatientSession::kLedger);
        QVERIFY(testsupport::press(list, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        // Each entry reads hospital number, admission number, account number.
        QCOMPARE(m_session->ledgersOpened, QStringList{"00008008/4502B/2003"});
    }

    void exactlyOneHitOpensItsLedger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("ledger");
        QTest::newRow("admission number") << "100001"
                                          << "Billing..sp_ORVA_LoadAllAdmissions(, , 100001)"
                                          << "00008001/100001/00008001";
        // Digits ending in B count as an admission number, in either case of the letter; the call
        // carries it in capitals.
        QTest::newRow("emergency-room visit") << "4501b"
                                              << "Billing..sp_ORVA_LoadAllAdmissions(, , 4501B)"
                                              << "00008003/4501B/1003";
        QTest::newRow("hospital number") << "h00008001"
                                         << "Billing..sp_ORVA_LoadAllAdmissions(, 00008001, )"
                                         << "00008001/100001/00008001";
        // A comma splits the text into last and first name, and the call then has four arguments
        // instead of three.
        QTest::newRow("last and first name") << "rosales, c"
                                             << "Billing..sp_ORVA_LoadAllAdmissions(ROSALES, C, , )"
                                             << "00008040/100018/00008040";
    }
    void exactlyOneHitOpensItsLedger()
    {
        QFETCH(QString, text);
        QFETCH(QString, call);
        QFETCH(QString, ledger);
        ScriptedDialogs dialogs;
        // Scripted before the search, since the ledger opens modally while Enter is still being
        // handled.
        dialogs.onModal(PatientSession::kLedger);
        QVERIFY(search(m_searcher, text));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(loadCalls(*m_session), call);
        QCOMPARE(m_session->ledgersOpened, QStringList{ledger});
        // Takes the middle part of the expected ledger, so "00008001/100001/00008001" gives
        // "100001". Opening a ledger by a single hit thus sets the global pick too.
        QCOMPARE(ModORVA::gPickAdmissionNumber, ledger.section(QLatin1Char('/'), 1, 1));
    }

    void nothingFoundSaysSoAndEmptiesTheList_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("text");
        // The number is the index of the entry in cboSearch: 0 is Advanced, 2 the hospital number,
        // 3 the admission number.
        QTest::newRow("admission # of digits and a letter") << 3 << "12X";
        QTest::newRow("advanced: digits and a letter are a name") << 0 << "12X";
        QTest::newRow("advanced: H and an unknown number") << 0 << "H99999";
        // Only Advanced takes the leading H off. Under this selector it stays part of the number,
        // so a patient who exists is not found.
        QTest::newRow("hospital # keeps its H") << 2 << "H00008001";
    }
    void nothingFoundSaysSoAndEmptiesTheList()
    {
        QFETCH(int, selector);
        QFETCH(QString, text);
        // Fills the list with two rows first; otherwise an empty list at the end would prove
        // nothing.
        QVERIFY(search(m_searcher, QStringLiteral("ROSALES")));
        QCOMPARE(admissions(m_searcher).size(), 2);

        testsupport::findControl<QComboBox>(m_searcher, QStringLiteral("cboSearch"))->setCurrentIndex(selector);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(patients::kNoPatientMatch), ui::OK)
            .title(QStringLiteral("Patient Search"))
            .icon(ui::OKOnly)
            .buttons(ui::OKOnly);
        QVERIFY(search(m_searcher, text));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(admissions(m_searcher), QStringList());
        QVERIFY(!listOf(m_searcher)->isEnabled());

        // The main window's commands then find no selection.
        ScriptedDialogs again;
        again.expectMessage(QStringLiteral("Please select patient's record from the grid!"), ui::OK);
        QVERIFY(!ModORVA::GetSelectedPatient());
        QVERIFY(again.verifyDone());
    }

    void aMissingSearchKeyChangesNothing_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("text");
        QTest::newRow("blank text") << "Advanced"
                                    << "   ";
        // The selector's text has to match an entry exactly, capitals included. The row pairs it
        // with a number that would be found, so the refusal can come only from the selector.
        QTest::newRow("selector typed over") << "ADVANCED"
                                             << "100001";
    }
    void aMissingSearchKeyChangesNothing()
    {
        QFETCH(QString, selector);
        QFETCH(QString, text);
        QVERIFY(search(m_searcher, QStringLiteral("ROSALES")));
        m_session->forget();

        // Both texts are set directly, which changes them without starting a search; the click on
        // cmdFind below is the only trigger.
        testsupport::findControl<QComboBox>(m_searcher, QStringLiteral("cboSearch"))->setEditText(selector);
        testsupport::findControl<QLineEdit>(m_searcher, QStringLiteral("txtSearch"))->setText(text);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(patients::kEnterSearchKey), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("cmdFind")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(loadCalls(*m_session), QString());
        // The earlier hits stay listed and enabled, unlike after a search that finds nothing,
        // which empties the list.
        QCOMPARE(admissions(m_searcher), (QStringList{"100009", "100018"}));
        QVERIFY(listOf(m_searcher)->isEnabled());
    }

    void apostrophesTypedAreRefusedButANameKeepsItsOwn()
    {
        auto* box = testsupport::findControl<QLineEdit>(m_searcher, QStringLiteral("txtSearch"));
        QVERIFY(testsupport::type(box, QStringLiteral("d'angelo")));
        QCOMPARE(box->text(), QStringLiteral("DANGELO"));

        // A name pasted in keeps its apostrophe, and it reaches the procedure as it stands.
        box->setText(QStringLiteral("D'ANGELO"));
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("cmdFind")));
        QCOMPARE(loadCalls(*m_session), QStringLiteral("Billing..sp_ORVA_LoadAllAdmissions(D'ANGELO, , )"));
        QCOMPARE(admissions(m_searcher), (QStringList{"100005", "100036"}));
        QCOMPARE(cellText(listOf(m_searcher), 0, 2), QStringLiteral("D'ANGELO"));
    }

    void aFilterClickSearchesAgainWithItsProcedure()
    {
        QVERIFY(search(m_searcher, QStringLiteral("h00008003")));
        QCOMPARE(admissions(m_searcher), (QStringList{"100007", "4501B", "P004001", "P004009"}));
        m_session->forget();

        // The text is still in the box, so the click alone repeats the search. The in-patient
        // 100007 drops out and three rows remain, too many for a ledger to open.
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("optPatientType(2)")));
        QCOMPARE(loadCalls(*m_session), QStringLiteral("Billing..sp_ORVA_LoadOutPatients(, 00008003, )"));
        QCOMPARE(admissions(m_searcher), (QStringList{"4501B", "P004001", "P004009"}));
        QVERIFY(m_session->ledgersOpened.isEmpty());

        // The in-patients of the patient are one admission: its ledger opens at once.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.onModal(PatientSession::kLedger);
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("optPatientType(1)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(loadCalls(*m_session), QStringLiteral("Billing..sp_ORVA_LoadInPatients(, 00008003, )"));
        QCOMPARE(m_session->ledgersOpened, QStringList{"00008003/100007/1003"});
    }

    void aFilterClickWithoutTextRunsNoSearch()
    {
        // An empty box makes cmdFind ask for a search key, but a filter click just leaves the list
        // as it is.
        QVERIFY(testsupport::click(m_searcher, QStringLiteral("optPatientType(1)")));
        QCOMPARE(loadCalls(*m_session), QString());
        QVERIFY(!listOf(m_searcher)->isEnabled());
    }

    // The pane as the clerk sees it after a search of the demo hospital; with ORVA_SCREENSHOTS set,
    // the picture is written there as searcher.png.
    void looksRightWithDemoData()
    {
        m_searcher->resize(1020, 560);
        QVERIFY(search(m_searcher, QStringLiteral("h00008003")));
        QTreeView* list = listOf(m_searcher);
        list->setCurrentIndex(list->model()->index(1, 0));
        // Every header and every cell fits its column.
        const QFontMetrics metrics(list->font());
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            // The needed width starts from the header and grows with the longest cell. Column 0
            // must have 20 pixels beyond its text, since a tree view also draws its branch
            // indentation there.
            int widest = metrics.horizontalAdvance(headerText(list, c));
            for (int r = 0; r < list->model()->rowCount(); ++r)
                widest = qMax(widest, metrics.horizontalAdvance(cellText(list, r, c)) + (c == 0 ? 20 : 0));
            QVERIFY2(list->columnWidth(c) >= widest, qPrintable(headerText(list, c)));
        }
        const QImage picture = m_searcher->grab().toImage();
        QVERIFY(!picture.isNull());
        const QString folder = qEnvironmentVariable("ORVA_SCREENSHOTS");
        // Without the variable no file is written. The folder must already exist, because QImage
        // does not create it.
        if (!folder.isEmpty())
            QVERIFY(picture.save(folder + QStringLiteral("/searcher.png")));
    }

    void columnClicksSortDescendingFirstAndKeepTheirDirection()
    {
        QVERIFY(search(m_searcher, QStringLiteral("h")));
        // The rows already stand in ascending order, so the first click visibly turns them round,
        // and the second brings the old order back.
        QVERIFY(clickHeader(m_searcher, 2));
        QCOMPARE(admissions(m_searcher), (QStringList{"P004010", "P004002", "4502B", "100002"}));
        QTreeView* list = listOf(m_searcher);
        QVERIFY(headerHasIcon(list, 1));
        QVERIFY(clickHeader(m_searcher, 2));
        QCOMPARE(admissions(m_searcher), (QStringList{"100002", "4502B", "P004002", "P004010"}));
        // One click each on columns 1 and 5 leaves both remembered as descending, which the checks
        // after the next search depend on.
        QVERIFY(clickHeader(m_searcher, 1));
        QVERIFY(clickHeader(m_searcher, 5));

        // A search sorts by admission number again, under plain headers.
        QVERIFY(search(m_searcher, QStringLiteral("rosales")));
        QCOMPARE(admissions(m_searcher), (QStringList{"100009", "100018"}));
        for (int c = 0; c < list->model()->columnCount(); ++c)
            QVERIFY(!headerHasIcon(list, c));
        // It clears the direction of "Hosp #" (descending again: 00008040 first) ...
        QVERIFY(clickHeader(m_searcher, 1));
        QCOMPARE(admissions(m_searcher), (QStringList{"100018", "100009"}));
        // ... while the other columns keep theirs (middle names ascending: LOPEZ, SANTOS).
        QVERIFY(clickHeader(m_searcher, 5));
        QCOMPARE(admissions(m_searcher), (QStringList{"100009", "100018"}));
    }
};

// The search pane inside the main window: the patient commands it switches on and the ledger it
// opens follow the user's rights.
class TstSearcherRights : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The sessions of this class are locals of the tests and already gone here, so the windows
        // of the main program are unloaded separately. The default parent is reset after that, so
        // it cannot point at a window that no longer exists.
        testsupport::unloadAll();
        ui::setDefaultParent(nullptr);
    }

    void theRightsDecideTheCommandsAndTheLedger_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("every right") << "1001" << true;
        // A user with a row that grants nothing and a user without a row must be treated alike: a
        // missing right counts as refused.
        QTest::newRow("a row granting nothing") << "1004" << false;
        QTest::newRow("no row at all") << "1003" << false;
    }
    void theRightsDecideTheCommandsAndTheLedger()
    {
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        PatientSession session(user);
        QVERIFY(session.started());
        ModORVA::showMainWindow();
        orva::CommandBoard* board = orva::CommandBoard::current();
        QVERIFY(board);
        QWidget* searcher = orva::loadedWindow(QStringLiteral("frmSearcher"));
        QVERIFY(searcher);
        QVERIFY(searcher->isVisible());
        QCOMPARE(board->action(QStringLiteral("mnuPatientsLedger"))->isEnabled(), allowed);
        QCOMPARE(board->action(QStringLiteral("mnuUpdateOfAccountNumber"))->isEnabled(), allowed);
        // The search pane switches the Consolidated Patient's AR off whatever the rights say.
        QVERIFY(!board->action(QStringLiteral("mnuConsolidatedPatientsAR"))->isEnabled());

        // A filter click switches the commands on again, as far as the rights go.
        QVERIFY(testsupport::click(searcher, QStringLiteral("optPatientType(1)")));
        QCOMPARE(board->action(QStringLiteral("mnuPatientsLedger"))->isEnabled(), allowed);
        QCOMPARE(board->action(QStringLiteral("mnuUpdateOfAccountNumber"))->isEnabled(), allowed);
        // Back to all admissions, so the searches below are not narrowed to in-patients.
        QVERIFY(testsupport::click(searcher, QStringLiteral("optPatientType(3)")));

        // A double click, Enter or a single hit opens the ledger only for a user who may open it;
        // anyone else is told so.
        ScriptedDialogs dialogs;
        // Queues the one outcome that the next attempt must have, either the ledger or the
        // refusal. It is called before each of the three attempts, but not before the search for
        // "h", whose several hits open nothing.
        const auto ledgerOrRefusal = [&] {
            if (allowed)
                dialogs.onModal(PatientSession::kLedger);
            else
                dialogs.expectMessage(QStringLiteral("You are not allowed to use this function."), ui::OK)
                    .icon(ui::Information)
                    .title(QStringLiteral("Notification"));
        };
        ledgerOrRefusal();
        QVERIFY(search(searcher, QStringLiteral("100001")));
        QVERIFY(search(searcher, QStringLiteral("h")));
        QTreeView* list = listOf(searcher);
        ledgerOrRefusal();
        // visualRect is in the coordinates of the viewport, so the double click goes there and not
        // to the list itself.
        QVERIFY(testsupport::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 0)).center()));
        ledgerOrRefusal();
        QVERIFY(testsupport::press(list, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        // One ledger for the single hit, then two for the first row of the "h" list, by double
        // click and by Enter. A refused user leaves the record empty.
        const QStringList expected = allowed ? QStringList{"00008001/100001/00008001", "00008008/100002/2003",
                                                           "00008008/100002/2003"}
                                             : QStringList{};
        QCOMPARE(session.ledgersOpened, expected);

        // A right click chooses the row under the pointer and offers the Confinement/consultation
        // menu, whatever the rights.
        const QRect third = list->visualRect(list->model()->index(2, 0));
        // Row 0 is current at this point, so finding row 2 current at the end shows that the right
        // click moved the selection. The menu has to open without blocking, or this call would not
        // return before the menu is closed.
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, third.center());
        QMenu* menu = board->menu(QStringLiteral("mnuConfinement"));
        QVERIFY(menu);
        QCOMPARE(QApplication::activePopupWidget(), menu);
        menu->close();
        QCOMPARE(list->currentIndex().row(), 2);
    }

    // The clerk changes the account of an admission found in the search pane: the pane shows the
    // new account once the change is saved, and the main window, active again when the modeless
    // window has closed, has the rights switch the Masterfile Edit on again after the pane's
    // filter click switched it off.
    void anAccountChangeShowsInTheListAndTheRightsComeBack()
    {
        PatientSession session;
        QVERIFY(session.started());
        // Gives admission 100001 a known account whatever the demo data holds: its own hospital
        // number, which the list must show before the change.
        session.exec(
            QStringLiteral("INSERT OR REPLACE INTO Billing.tbOrvaMaster (IDNum, HospNum, AccountNum, AccountStatus) "
                           "VALUES ('100001', '00008001', '00008001', 1)"));
        ModORVA::showMainWindow();
        orva::CommandBoard* board = orva::CommandBoard::current();
        QVERIFY(board);
        QWidget* main = board->window();
        QVERIFY(testsupport::showActive(main));
        QAction* edit = board->action(QStringLiteral("mnuCompanyProfileSelect"));
        QVERIFY(edit->isEnabled());  // the rights came after the pane's switches at its load
        QWidget* searcher = orva::loadedWindow(QStringLiteral("frmSearcher"));
        QVERIFY(testsupport::click(searcher, QStringLiteral("optPatientType(1)")));
        QVERIFY(!edit->isEnabled());

        ScriptedDialogs dialogs;
        dialogs.onModal(PatientSession::kLedger);  // a single hit opens the ledger
        QVERIFY(search(searcher, QStringLiteral("100001")));
        QTreeView* list = listOf(searcher);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(cellText(list, 0, 8), QStringLiteral("00008001"));
        // The window opens modeless, so the call returns at once and the window can be fetched
        // from the catalog.
        board->action(QStringLiteral("mnuUpdateOfAccountNumber"))->trigger();
        QWidget* change = orva::loadedWindow(QStringLiteral("frmUpDateAccountNum"));
        QVERIFY(change);
        QApplication::setActiveWindow(change);  // as the window manager does for the window shown
        // Activation arrives through the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_COMPARE(QApplication::activeWindow(), change);
        QVERIFY(patientstest::enterAndLeave(change, QStringLiteral("txtAccount(0)"), QStringLiteral("2004")));
        // The same script is used again. The search has used up the ledger, so verifyDone below
        // covers both expectations.
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        QVERIFY(testsupport::click(change, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // The cell changes without another search, and the list pointer taken earlier is still the
        // one on view.
        QCOMPARE(cellText(list, 0, 8), QStringLiteral("2004"));
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmUpDateAccountNum")));

        // Back in the main window (the window manager hands the activation back to it).
        QApplication::setActiveWindow(main);
        // The rights are applied in answer to the activation, which may come late, hence the
        // repeated check.
        QTRY_VERIFY(edit->isEnabled());
    }
};

ORVA_TEST_CLASS(TstSearcher)
ORVA_TEST_CLASS(TstSearcherRights)
#include "tst_searcher.moc"
