/*
 * Opens the package window on the demo admission, drives it through its buttons, keys and
 * handlers, and reads the results back from its labels, boxes, grids and the database. A test
 * starts with openWindow for the empty window or openWithPackage for one with the PNEU01 package
 * loaded, apart from the one that comes in through the ledger. Dialogs run inside the call that
 * opens them, so their answers are scripted before that call and checked with verifyDone after it.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"
#include "billsplitfixture.h"
#include "common/frmHelpSearch.h"
#include "ledger/frmPatientsLedger.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using billsplittest::boxText;
using billsplittest::kAdmission;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// One name serves to open the window, to catch it as a modal dialog and to ask whether it is still
// loaded.
const QString kWindow = QStringLiteral("frmPackageEntry");

QString labelText(QWidget* window, const char* name)
{
    auto* label = testsupport::findControl<QLabel>(window, QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// One code=mark entry for each item row, in grid order. An item without a code still gets an
// entry, so a marked one reads "=*".
QStringList marks(frmPackageEntry* form)
{
    QStringList list;
    for (const QStringList& row :
         form->rows(testsupport::findControl<QTableWidget>(form, QStringLiteral("grdDetails"))))
        list << row[billsplit::kItemCode] + QLatin1Char('=') + row[billsplit::kItemMark];
    return list;
}

QTableWidget* grid(QWidget* window, const char* name)
{
    return testsupport::findControl<QTableWidget>(window, QString::fromLatin1(name));
}

// The first row with exactly this code, or -1. The column is kChargeCode for the item grid too, so
// the lookup relies on both grids keeping the code at the same index, and on each row having an
// item in that column.
int rowOf(QTableWidget* table, const char* code)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, billsplit::kChargeCode)->text() == QLatin1String(code))
            return r;
    return -1;
}

// The cell must exist, as item() returns null for a row of -1. A cell that was never given a
// background reports black, so a white result means white was set.
QColor backOf(QTableWidget* table, int row, int column)
{
    return table->item(row, column)->background().color();
}

}  // namespace

// The package window on the demo confinement: the package found with its marks and totals, a
// charge moved out and back, the edit password's grant, the save.
class TstPackageWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Null when the window didn't open or is of another class, so callers check the result before
    // they use it.
    frmPackageEntry* openWindow()
    {
        QWidget* window = m_session->open(
            kWindow, {orva::admissionInput(
                          components::AdmissionRef::of(kAdmission, QStringLiteral("00008041"), QStringLiteral("1003"))),
                      {QStringLiteral("Gender"), QStringLiteral("F")},
                      {QStringLiteral("Room"), QStringLiteral("SP201")}});
        return qobject_cast<frmPackageEntry*>(window);
    }

    // The code is typed in small letters and found at once, without the pick list. The save test
    // later reads it back from the table as PNEU01.
    frmPackageEntry* openWithPackage()
    {
        frmPackageEntry* form = openWindow();
        if (!form)
            return nullptr;
        testsupport::findControl<QLineEdit>(form, QStringLiteral("txtPackageCode"))->setText(QStringLiteral("pneu01"));
        form->cmdSearch_Click();
        return form;
    }

private slots:
    void init() { QVERIFY(billsplittest::startWindows(m_session)); }
    void cleanup() { billsplittest::endWindows(m_session); }

    void ledgerOpensTheWindow()
    {
        QWidget* ledger = billsplittest::openDemoLedger(*m_session);
        QVERIFY(ledger);
        ScriptedDialogs dialogs;
        // The click returns only when the modal window is closed, so the handler closes it
        // straight away.
        dialogs.onModal(kWindow, [](QWidget* window) { window->close(); });
        QVERIFY(testsupport::click(ledger, QStringLiteral("cmdOptions(15)")));
        QVERIFY(dialogs.verifyDone());
    }

    // Found, marked and totalled; a charge moved to the other charges takes its mark away, and
    // moved back restores it.
    void searchMarksAndMoves()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        QCOMPARE(boxText(form, "txtPackageName"), QStringLiteral("PNEUMONIA CARE PACKAGE"));
        // The price is 22000.00 and the charges come to 23160.00. The uncharged US001 is the
        // 1,500.00 not charged.
        QCOMPARE(labelText(form, "lblPackageDeal"), QStringLiteral("22000.00"));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("23160.00"));
        QCOMPARE(marks(form), (QStringList{"LB001=*", "PH-ABX-01=*", "=*", "US001=", "XR001=*"}));
        QCOMPARE(boxText(form, "txtNotCharged"), QStringLiteral("1,500.00"));
        // 23160 + 1500 - 22000 = 2660. The caption says discount because the charges alone already
        // exceed the price.
        QCOMPARE(boxText(form, "txtDiscount"), QStringLiteral("2,660.00"));
        QCOMPARE(labelText(form, "LblPackage"), QStringLiteral("Package Deal Discount"));

        auto* actual = testsupport::findControl<QTableWidget>(form, QStringLiteral("grdPackage"));
        // The charge is looked up by its code, as its place among the charges is not fixed by the
        // item order.
        int xray = -1;
        for (int r = 0; r < actual->rowCount(); ++r)
            if (actual->item(r, billsplit::kChargeCode)->text() == QLatin1String("XR001"))
                xray = r;
        QVERIFY(xray >= 0);
        form->moveToOther(xray);
        // This was the only charge that matched the X-ray item, so the mark goes with it. The
        // total falls by its 350, from 23160 to 22810, and Label3 shows the same 350 for the other
        // charges.
        QCOMPARE(marks(form).last(), QStringLiteral("XR001="));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("22810.00"));
        QCOMPARE(labelText(form, "Label3"), QStringLiteral("350"));
        // The other grid held only its blank row, which the X-ray filled, so it is row 0 that goes
        // back.
        form->moveToPackage(0);
        QCOMPARE(marks(form).last(), QStringLiteral("XR001=*"));
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("23160.00"));
    }

    // A code that is not a package's opens the list of the patient's packages; a pick fills the
    // boxes, and its group gives the first item of the group the item colour; a cancelled list
    // leaves the boxes as they were, and a later exact find marks the group cyan.
    void pickListAndGroupColours_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled, then found by code") << false;
    }
    void pickListAndGroupColours()
    {
        QFETCH(bool, pick);
        frmPackageEntry* form = openWindow();
        QVERIFY(form);
        auto* code = testsupport::findControl<QLineEdit>(form, QStringLiteral("txtPackageCode"));
        // Only the beginning of a code, so there is no exact find and the list opens.
        code->setText(QStringLiteral("pneu"));
        // Carried out of the handler and compared after it, because a failing check inside a
        // lambda leaves only the lambda and not the test.
        QString caption;
        ScriptedDialogs dialogs;
        dialogs.onModal<frmHelpSearch>([&](frmHelpSearch* list) {
            caption = testsupport::findControl<QLabel>(list, QStringLiteral("lblCaption"))->text();
            QVERIFY(testsupport::click(list, pick ? QStringLiteral("cmdSelect") : QStringLiteral("cmdCancel")));
        });
        form->cmdSearch_Click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(caption, QStringLiteral("List Of Packages "));
        if (!pick) {
            // After the cancel the typed text stays, no name is filled in and the item grid still
            // has its single blank row.
            QCOMPARE(code->text(), QStringLiteral("pneu"));
            QCOMPARE(boxText(form, "txtPackageName"), QString());
            QCOMPARE(grid(form, "grdDetails")->rowCount(), 1);
            code->setText(QStringLiteral("PNEU01"));
            form->cmdSearch_Click();
        }
        QCOMPARE(code->text(), QStringLiteral("PNEU01"));
        QCOMPARE(boxText(form, "txtPackageName"), QStringLiteral("PNEUMONIA CARE PACKAGE"));
        QTableWidget* items = grid(form, "grdDetails");
        const int antibiotics = rowOf(items, "PH-ABX-01");
        QVERIFY(antibiotics >= 0);
        // The same item takes two colours: 207, 243, 218 is the colour of an item match, which a
        // pick gives the first of the group, and cyan that of a group match.
        QCOMPARE(backOf(items, antibiotics, billsplit::kItemDescription),
                 pick ? QColor(207, 243, 218) : QColor(0, 255, 255));
        // LB001 is matched by its own code, so its colour is the same in both cases.
        QCOMPARE(backOf(items, rowOf(items, "LB001"), billsplit::kItemDescription), QColor(207, 243, 218));
        // No charge matches US001, so its text isn't bold.
        QVERIFY(!items->item(rowOf(items, "US001"), billsplit::kItemDescription)->font().bold());
        QTableWidget* actual = grid(form, "grdPackage");
        // In the charge grid the grouped charge has a colour of its own, whichever way the package
        // was found.
        QCOMPARE(backOf(actual, rowOf(actual, "PH-ABX-01"), billsplit::kChargeDescription), QColor(255, 128, 128));
    }

    // The right mouse button takes the row's colour away and sets its reference number to "0";
    // the blank row of an empty grid stays blank.
    void rightClickSetsTheReferenceToZero()
    {
        frmPackageEntry* form = openWindow();
        QVERIFY(form);
        QTableWidget* actual = grid(form, "grdPackage");
        // Called directly, since the empty grid holds only its blank row. That row must not get a
        // "0", or it would no longer count as blank.
        form->grdPackage_RightClick(0);
        QCOMPARE(form->rows(actual), QList<QStringList>{QStringList(billsplit::kChargeColumns)});

        testsupport::findControl<QLineEdit>(form, QStringLiteral("txtPackageCode"))->setText(QStringLiteral("PNEU01"));
        form->cmdSearch_Click();
        const int antibiotics = rowOf(actual, "PH-ABX-01");
        QVERIFY(antibiotics >= 0);
        // The reference has to be filled beforehand, so that the "0" found later is a change made
        // by the click.
        QVERIFY(!actual->item(antibiotics, billsplit::kChargeRefNum)->text().isEmpty());
        const QRect cell = actual->visualItemRect(actual->item(antibiotics, billsplit::kChargeDescription));
        // The event goes to the viewport because that is where a table gets its mouse events, and
        // visualItemRect gives the cell in viewport coordinates.
        QContextMenuEvent press(QContextMenuEvent::Mouse, cell.center(),
                                actual->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(actual->viewport(), &press);
        QCOMPARE(actual->item(antibiotics, billsplit::kChargeRefNum)->text(), QStringLiteral("0"));
        QCOMPARE(backOf(actual, antibiotics, billsplit::kChargeDescription), QColor(Qt::white));
    }

    // The breakdown box is hidden at first; the button shows it and hides it again.
    void breakdownToggles()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        QWidget* box = testsupport::findControl(form, QStringLiteral("picBreakdown"));
        // isHidden reads the box's own state. isVisible would also be false whenever a parent
        // isn't shown.
        QVERIFY(box->isHidden());
        QVERIFY(testsupport::click(form, QStringLiteral("cmdBreakdown")));
        QVERIFY(!box->isHidden());
        // txtActual shows the same amount as lblPackageDeal, with a thousands comma, and not the
        // 23160.00 of lblActualPackage.
        QCOMPARE(boxText(form, "txtActual"), QStringLiteral("22,000.00"));
        QVERIFY(testsupport::click(form, QStringLiteral("cmdBreakdown")));
        QVERIFY(box->isHidden());
    }

    // The first charge moved into the empty other charges fills its blank row and is blanked
    // where it stood; moved back, it is appended and the other grid keeps one blank row.
    void firstRowMovedOutStaysBlank()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        QTableWidget* actual = grid(form, "grdPackage");
        QTableWidget* others = grid(form, "MSHFlexGrid1");
        const int count = actual->rowCount();
        QVERIFY(count > 1);
        // A copy of the row, kept to show that the charge comes through both moves unchanged in
        // all its columns.
        const QStringList first = form->rows(actual).first();
        form->moveToOther(0);
        // The row count doesn't change, because the first row is emptied and not removed.
        QCOMPARE(actual->rowCount(), count);
        QVERIFY(billsplit::isBlankChargeRow(form->rows(actual).first()));
        QCOMPARE(form->rows(others), QList<QStringList>{first});
        form->moveToPackage(0);
        // The charge doesn't go back into the gap at the top: other charges are still in the grid,
        // so it is appended and the count grows by one.
        QCOMPARE(actual->rowCount(), count + 1);
        QCOMPARE(form->rows(actual).last(), first);
        QCOMPARE(form->rows(others), QList<QStringList>{QStringList(billsplit::kChargeColumns)});
        // The total is back to its old value, so the blank row left at the top adds nothing to it.
        QCOMPARE(labelText(form, "lblActualPackage"), QStringLiteral("23160.00"));
    }

    // With the grant an Amount cell opens the editor; Enter writes a number and refuses letters;
    // the arrows move the editor a row up or down, and it stays on the first and last rows.
    void cellEditorWithTheGrant()
    {
        // Set in capitals and typed below as pkg, which matches since letter case doesn't count.
        // It must be set before cmdModify_Click opens the password dialog.
        QVERIFY(PackageEditGate::kPassword.set(QStringLiteral("PKG"), 1000));
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPassword"), [](QWidget* window) {
            testsupport::findControl<QLineEdit>(window, QStringLiteral("txtPassword"))->setText(QStringLiteral("pkg"));
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOK")));
        });
        form->cmdModify_Click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(form->editGrant().allowed());
        QTableWidget* actual = grid(form, "grdPackage");
        auto* entry = testsupport::findControl<QLineEdit>(form, QStringLiteral("txtEntry"));
        // The grant alone isn't enough: the column must be one that can be edited, and the
        // description isn't.
        QVERIFY(!form->ShowCellEditor(0, billsplit::kChargeDescription));
        QVERIFY(form->ShowCellEditor(0, billsplit::kChargeAmount));
        QCOMPARE(entry->text(), actual->item(0, billsplit::kChargeAmount)->text());
        const QString before = labelText(form, "lblActualPackage");
        entry->setText(QStringLiteral("12x"));
        {
            // The refusal is a dialog of its own, so it needs its own script around the Enter that
            // raises it.
            ScriptedDialogs refusal;
            refusal.expectMessage(QStringLiteral("Please enter an amount"), ui::OK);
            form->txtEntry_Enter();
            QVERIFY(refusal.verifyDone());
        }
        // The refused text didn't reach the total. The editor still takes the next entry without
        // being opened again.
        QCOMPARE(labelText(form, "lblActualPackage"), before);
        const double first = actual->item(0, billsplit::kChargeAmount)->text().toDouble();
        entry->setText(QString::number(first + 100));
        form->txtEntry_Enter();
        // The charge is raised by 100, and the total follows at once by the same 100, with two
        // decimals.
        QCOMPARE(labelText(form, "lblActualPackage"), QString::number(before.toDouble() + 100, 'f', 2));

        QVERIFY(form->ShowCellEditor(0, billsplit::kChargeQty));
        // There is no row above the first, so Up leaves the editor where it is.
        QVERIFY(testsupport::press(entry, Qt::Key_Up));
        QCOMPARE(actual->currentRow(), 0);
        QVERIFY(testsupport::press(entry, Qt::Key_Down));
        QCOMPARE(actual->currentRow(), 1);
        // The editor keeps its column when it moves, and it is loaded with the new row's quantity.
        QCOMPARE(actual->currentColumn(), int(billsplit::kChargeQty));
        QCOMPARE(entry->text(), actual->item(1, billsplit::kChargeQty)->text());
        // isVisibleTo asks whether the entry would show if the form did, so the answer doesn't
        // depend on the form being on screen.
        QVERIFY(entry->isVisibleTo(form));
        const int last = actual->rowCount() - 1;
        // The editor is opened directly on the last row, so that one Down is enough to try the
        // lower end.
        QVERIFY(form->ShowCellEditor(last, billsplit::kChargeQty));
        QVERIFY(testsupport::press(entry, Qt::Key_Down));
        QCOMPARE(actual->currentRow(), last);
    }

    // Without the password no cell opens; the save posts the package and closes the window.
    void editNeedsTheGrantAndSaveCloses()
    {
        frmPackageEntry* form = openWithPackage();
        QVERIFY(form);
        // This is the call that opens the editor once the grant is there. The save further down
        // goes through without any grant.
        QVERIFY(!form->ShowCellEditor(0, billsplit::kChargeAmount));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK).icon(ui::Information);
        form->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        // The code was typed as pneu01 and is stored in capitals.
        QCOMPARE(
            m_session
                ->value(QStringLiteral("SELECT PackageCode FROM Billing.tbBillPackage WHERE IDNum = ?"), {kAdmission})
                .toString(),
            QStringLiteral("PNEU01"));
        // The price less both sums, 22000 - 23160 - 1500 = -2660, which is txtDiscount with the
        // sign turned. Formatting in the query compares it as text with two decimals and avoids
        // rounding in a double.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT printf('%.2f', Amount) FROM Billing.tbBillDailyBill WHERE IDNum = "
                                            "? AND RevenueID = 'EP'"),
                             {kAdmission})
                     .toString(),
                 QStringLiteral("-2660.00"));
        // The window may go only once the event loop runs, so the check is repeated for a while.
        // The form pointer must not be used after the save.
        QTRY_VERIFY(!PatientSession::isLoaded(kWindow));
    }
};

ORVA_TEST_CLASS(TstPackageWindow)
#include "tst_packagewindow.moc"
