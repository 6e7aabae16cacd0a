/*
 * Drives the real discount window against a demo confinement, from opening it to posting and
 * printing. Nearly every test starts with openComputed, which picks a discount type and runs Go
 * and then Compute; the test then works on the grid, the editor or the save. Expected messages are
 * scripted before the action that raises them, because a modal dialog holds up the caller until it
 * is answered. Results are read both from the window's boxes and from the billing tables, so a
 * save that merely looks right on screen does not pass. The session is set up again for each test,
 * which is why the same control number can be expected every time.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "billsplit/frmDiscountComputation.h"
#include "billsplitfixture.h"
#include "ledger/frmPatientsLedger.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using billsplittest::boxText;
using billsplittest::kAdmission;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// The one name used to open the window, to recognise it as a modal dialog and to ask whether it is
// still loaded.
const QString kWindow = QStringLiteral("frmDiscountComputation");

}  // namespace

// The discount window on the demo confinement: the ledger opens it, a computation by the rate
// table, the cell editor's refusals, the save and what the next Go reads of it.
class TstDiscountWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Brings the window to the state right after Compute, with the total in its box and the rows
    // in the grid, but nothing posted. Type is the start of an entry in the discount list, such as
    // "EM". Returns null when the window did not open as the expected class, so callers check the
    // result before using it.
    frmDiscountComputation* openComputed(const char* type)
    {
        QWidget* window = m_session->open(
            kWindow, {orva::admissionInput(
                          components::AdmissionRef::of(kAdmission, QStringLiteral("00008041"), QStringLiteral("1003"))),
                      {QStringLiteral("RoomNo"), QStringLiteral("SP201")}});
        auto* form = qobject_cast<frmDiscountComputation*>(window);
        if (!form)
            return nullptr;
        auto* combo = testsupport::findControl<QComboBox>(window, QStringLiteral("cmbDiscount"));
        // The list entries begin with the type code, so a match on the start is enough. Were there
        // no such entry, findText would give -1 and leave the list without a selection.
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(type), Qt::MatchStartsWith));
        // The order matters: Go gathers the lines for the chosen type, and Compute works on what
        // Go gathered. Both handlers are called directly, so no focus or mouse handling comes in
        // between.
        form->cmdGo_Click();
        form->cmdCompute_Click();
        return form;
    }

    // Counts the daily bill rows of the demo admission under one reference number. The values are
    // bound in the order of the question marks: the admission, then the reference.
    int postedLines(const QString& ref)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RefNum = ?"),
                    {kAdmission, ref})
            .toInt();
    }

private slots:
    // QTest calls this before each test method and each of its data rows, so the rows posted by
    // one do not reach the next.
    void init() { QVERIFY(billsplittest::startWindows(m_session)); }
    void cleanup() { billsplittest::endWindows(m_session); }

    // The ledger's discount button opens the window for the admission on its card.
    void ledgerOpensTheWindow()
    {
        QWidget* ledger = billsplittest::openDemoLedger(*m_session);
        QVERIFY(ledger);
        // Filled inside the handler and compared after the click has returned, since the window is
        // gone by then.
        QString shownAdmission;
        ScriptedDialogs dialogs;
        // Registered before the click because the click does not return while the modal window is
        // open. The handler has to close it, or the test would hang there.
        dialogs.onModal(kWindow, [&](QWidget* window) {
            shownAdmission = boxText(window, "txtIDNum");
            window->close();
        });
        QVERIFY(testsupport::click(ledger, QStringLiteral("cmdOptions(14)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(shownAdmission, kAdmission);
    }

    // The employees' discount by its rate table, saved, then read back by the next Go.
    void computeSaveAndReadBack()
    {
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        // The same total serves the other tests as the sign that the computation is untouched.
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("2,033.00"));
        const QList<billsplit::DiscountRow> rows = form->gridRows();
        // Row 0 is a heading and has a blank discount; row 1 is the first item line. The editor
        // tests rely on this layout when they address row 1.
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[1][billsplit::kColDiscount], QStringLiteral("50.00"));
        QCOMPARE(rows[0][billsplit::kColDiscount], QString());

        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Discount Successfully Saved!"), ui::OK).icon(ui::Information);
        form->cmdSave_Click(false);
        QVERIFY(dialogs.verifyDone());
        // One row goes to the daily bill for the whole discount, while the details table gets four
        // rows under the same control number.
        QCOMPARE(postedLines(QStringLiteral("D301")), 1);
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDiscountDetails WHERE ControlNum = 'D301'"))
                .toInt(),
            4);
        // The save clears the computation, so the total read back below can come from nowhere but
        // the database.
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("0.00"));

        // The type is chosen again because the save reset the window. Compute is deliberately not
        // called: Go alone has to find the saved amount.
        auto* combo = testsupport::findControl<QComboBox>(form, QStringLiteral("cmbDiscount"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("EM"), Qt::MatchStartsWith));
        form->cmdGo_Click();
        QCOMPARE(boxText(form, "txtTotalSenior"), QStringLiteral("2,033.00"));
        QVERIFY(testsupport::findControl<QPushButton>(form, QStringLiteral("cmdReprintDiscount"))->isEnabled());
    }

    // A save resets the window without moving it or any control that stays in view.
    void aSaveMovesNothing()
    {
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        // Maps each visible, named control to its rectangle. Positions are converted to the form's
        // coordinates, so a control also counts as moved when just the container around it shifts.
        // Names starting with "qt_" belong to Qt's internal widgets and are passed over.
        auto places = [form] {
            QMap<QString, QRect> out;
            for (QWidget* w : form->findChildren<QWidget*>())
                if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                    out.insert(w->objectName(), QRect(w->mapTo(form, QPoint(0, 0)), w->size()));
            // The window itself goes in under a key that is no object name, so a change of its own
            // position or size is caught by the same comparison.
            out.insert(QStringLiteral("the window"), form->geometry());
            return out;
        };
        const QMap<QString, QRect> before = places();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Discount Successfully Saved!"), ui::OK);
        form->cmdSave_Click(false);
        QVERIFY(dialogs.verifyDone());
        QTest::qWait(50);  // the layout's own pass
        const QMap<QString, QRect> after = places();
        QStringList moved;
        // Compares controls present in both maps. One that the save hides is missing from the
        // second map and one that it reveals is missing from the first; neither counts as moved.
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.contains(it.key()) && before.value(it.key()) != it.value())
                moved << it.key();
        // Comparing a list of names, not a flag, leaves the names of the moved controls at hand
        // when the test fails.
        QCOMPARE(moved, QStringList());
    }

    // Escape closes the window, as in every entry window.
    void escapeCloses()
    {
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        // A window released through deleteLater exists until its deferred delete event is handled.
        // Sending these events now makes the check on the next line see the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!orva::loadedWindow(kWindow));
    }

    // The editor opens over an item line's PhilHealth or discount cell, laid exactly on it, and
    // nowhere else: not on the gross amount, not on the grid's empty last row.
    void editorOpensOnlyOverAnItemsAmounts_data()
    {
        // Row 1 is an item line. Row 10 is the last of the 11 grid rows, one more than the 10
        // computed rows, and holds no line.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opens");
        QTest::newRow("discount") << 1 << int(billsplit::kColDiscount) << true;
        QTest::newRow("PhilHealth") << 1 << int(billsplit::kColPHIC) << true;
        QTest::newRow("gross amount") << 1 << int(billsplit::kColGross) << false;
        QTest::newRow("empty last row") << 10 << int(billsplit::kColDiscount) << false;
    }
    void editorOpensOnlyOverAnItemsAmounts()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, opens);
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        auto* grid = testsupport::findControl<QTableWidget>(form, QStringLiteral("grdSeniorDiscount"));
        auto* entry = testsupport::findControl<QLineEdit>(form, QStringLiteral("txtEntry"));
        QCOMPARE(grid->rowCount(), 11);
        // The click handler acts on the current cell, so the cell has to be chosen first.
        grid->setCurrentCell(row, column);
        form->grdSeniorDiscount_Click();
        QCOMPARE(entry->isVisible(), opens);
        if (!opens) {
            // While the editor stays closed its text must remain at 0.00, so no amount of a
            // refused cell is taken over.
            QCOMPARE(entry->text(), QStringLiteral("0.00"));
            return;
        }
        QCOMPARE(entry->text(), grid->item(row, column)->text());
        // visualItemRect is measured in the grid's viewport, so equal rectangles mean an exact
        // overlay when the editor is laid out in those same coordinates.
        QCOMPARE(entry->geometry(), grid->visualItemRect(grid->item(row, column)));
    }

    void editorRefusals_data()
    {
        // The amounts are chosen around the 250.00 of the line under test: 251 is just above it
        // and 300 well above, while -5, -1 and "abc" fail whatever the charge is.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative discount") << int(billsplit::kColDiscount) << "-5"
                                           << "Negative Amount is not allowed.";
        QTest::newRow("discount above the charges") << int(billsplit::kColDiscount) << "251"
                                                    << "Discount cannot be greater than total charges.";
        QTest::newRow("letters") << int(billsplit::kColDiscount) << "abc"
                                 << "Please enter a valid amount.";
        QTest::newRow("PhilHealth above the charges") << int(billsplit::kColPHIC) << "300"
                                                      << "PhilHealth Amount should not be greater than total charges.";
        QTest::newRow("negative PhilHealth") << int(billsplit::kColPHIC) << "-1"
                                             << "Negative Amount is not allowed.";
    }
    void editorRefusals()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        auto* grid = testsupport::findControl<QTableWidget>(form, QStringLiteral("grdSeniorDiscount"));
        grid->setCurrentCell(1, column);  // the laboratory's item line, 250.00
        form->grdSeniorDiscount_Click();
        auto* entry = testsupport::findControl<QLineEdit>(form, QStringLiteral("txtEntry"));
        QVERIFY(entry->isVisible());
        // Kept before typing, because a refusal has to bring back this very text and not a blank
        // or zero.
        const QString old = entry->text();
        entry->setText(typed);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
        // Calls the handler of the Enter key directly. The message has to be scripted already, as
        // the handler waits for its answer.
        form->txtEntry_Enter();
        QVERIFY(dialogs.verifyDone());
        // The refused value must be gone from the editor, must never have reached the cell and
        // must not have changed the total.
        QCOMPARE(entry->text(), old);
        QCOMPARE(grid->item(1, column)->text(), old);
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("2,033.00"));
    }

    // A posting that fails part way posts nothing, says so, and keeps the computation.
    void failedSaveKeepsTheComputation()
    {
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        // Armed after the computation, so the failure can strike nothing before the save.
        m_session->recorder().failOn(QStringLiteral("SaveCharges_Discount"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The discount was not saved and nothing was posted"), ui::OK)
            .icon(ui::Critical);
        form->cmdSave_Click(false);
        QVERIFY(dialogs.verifyDone());
        // Both tables are checked because a save writes to both; a row left in either one would
        // mean that the posting was not undone as a whole.
        QCOMPARE(postedLines(QStringLiteral("D301")), 0);
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDiscountDetails")).toInt(), 0);
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("2,033.00"));
    }

    // Save/Print posts, says so, prints the discount form and resets the window; a print that
    // fails after the commit shows its error and still resets it, so a second Save/Print posts
    // nothing again.
    void savePrintResetsWhateverThePrintDoes_data()
    {
        QTest::addColumn<bool>("layoutThere");
        QTest::newRow("printed") << true;
        QTest::newRow("the print fails") << false;
    }
    void savePrintResetsWhateverThePrintDoes()
    {
        QFETCH(bool, layoutThere);
        // An empty folder holds no DiscountForm.rpt, which makes the print fail after the posting
        // has succeeded. It is declared at method level so that it still exists when the button is
        // clicked.
        QTemporaryDir emptyFolder;
        const QString reports = ModORVA::gReportPath;
        // The report path is a global, so it is set before the window opens and prints.
        ModORVA::gReportPath = layoutThere ? reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"))
                                           : emptyFolder.path();
        frmDiscountComputation* form = openComputed("EM");
        QVERIFY(form);
        QStringList printed;
        {
            // The inner block ends this script before the second one is set up further down, so
            // the two sets of expected dialogs do not mix.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Discount Successfully Saved!"), ui::OK).icon(ui::Information);
            if (layoutThere)
                dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget* viewer) {
                    QCOMPARE(viewer->windowTitle(), QStringLiteral("Discount Form"));
                    // The texts are taken while the viewer is open and checked after the click has
                    // returned.
                    printed = reportfixtures::printedTexts(ModORVA::gReport->document());
                });
            else
                dialogs.expectMessage(QStringLiteral("DiscountForm.rpt"), ui::OK).title(QStringLiteral("Error!"));
            QVERIFY(testsupport::click(form, QStringLiteral("cmdPrintDiscount")));
            QVERIFY(dialogs.verifyDone());
        }
        // Checked in both cases: the posting stands whether or not the form could be printed.
        QCOMPARE(postedLines(QStringLiteral("D301")), 1);
        if (layoutThere)
            for (const char* shown : {"DISCOUNT FORM", "D301", "VILLANUEVA, LEONORA DIZON", "2,033.00"})
                QVERIFY2(printed.join(QLatin1Char('\n')).contains(QLatin1String(shown)), shown);
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("0.00"));
        QVERIFY(testsupport::findControl<QComboBox>(form, QStringLiteral("cmbDiscount"))->isEnabled());

        // After the reset there is no computation left, so the second click must end in this
        // refusal. D302, the number after D301, must then have no posted row.
        ScriptedDialogs again;
        again.expectMessage(QStringLiteral("No computed discount was saved."), ui::OK).icon(ui::Critical);
        QVERIFY(testsupport::click(form, QStringLiteral("cmdPrintDiscount")));
        QVERIFY(again.verifyDone());
        QCOMPARE(postedLines(QStringLiteral("D302")), 0);
        ModORVA::gReportPath = reports;
    }
};

ORVA_TEST_CLASS(TstDiscountWindow)
#include "tst_discountwindow.moc"
