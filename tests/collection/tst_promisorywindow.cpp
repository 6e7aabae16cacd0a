/*
 * Drives the promissory note window on the demo hospital and checks the save behind it directly.
 * The window tests open it for an admission, work its controls and then compare boxes, printed
 * text and stored rows. Admission 100002 has a note already, while 100003 has none, so the two
 * show the reopened and the new note. Dialogs are scripted before the click that raises them. The
 * last tests call SavePromisory() on notes built by hand, to look at refused amounts and at the
 * number given inside the save.
 */
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "collection/frmPromisory.h"
#include "collection/modpromisory.h"
#include "collection/windows.h"
#include "collectionfixture.h"
#include "common/ctlGrid.h"
#include "patientsfixture.h"
#include "platform/components/prjtamsel.h"
#include "platform/db/recordset.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using collectiontest::box;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmPromisory");
const QString kViewer = QStringLiteral("frmReportViewervbModal");

// The hospital number has to be the one belonging to the admission, as the tests pair them: 100002
// with 00008008 and 100003 with 00008009. The other inputs are the same for both.
QList<std::pair<QString, QVariant>> noteOf(const QString& admission, const QString& hospNum)
{
    return {orva::admissionInput(components::AdmissionRef::of(admission, hospNum, {})),
            {QStringLiteral("PatientName"), QStringLiteral("MR. DEMO PATIENT")},
            {QStringLiteral("Address"), QStringLiteral("DEMO CITY")},
            {QStringLiteral("TelNum"), QStringLiteral("555-0101")}};
}

// Finds the co-makers' grid. Its cells are addressed by row and then column, with the headings in
// row 0 and the first maker in row 1.
ctlGrid* makers(QWidget* w)
{
    return testsupport::findControl<ctlGrid>(w, QStringLiteral("grdMaker"));
}

}  // namespace

// The promissory note window on the demo hospital: its openings, its save and print, a save the
// database refuses, the reprint, and the note's save in one unit with its number drawn there.
class tst_promisorywindow : public CollectionTest {
    Q_OBJECT

    QString balanceOf(const QString& admission) { return ModORVA::gBilling->HospitalBill(admission).toString(); }
    // Runs a query on the session's database, with optional values for its question marks.
    QVariant value(const QString& sql, const QVariantList& params = {}) { return m_session->value(sql, params); }

private slots:
    // 100002's stored note: its parts with today's balance and fees, its makers looked up.
    void storedNoteOpensWithTheRuleValues()
    {
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100002"), QStringLiteral("00008008")));
        QVERIFY(w);
        // The balance is asked of the billing object and not written here as a number, so the
        // expected total and amount move with the demo data.
        const double balance = balanceOf(QStringLiteral("100002")).toDouble();
        QCOMPARE(box(w, "txtPN"), QStringLiteral("00000001"));
        QCOMPARE(box(w, "txtARBalance"), balanceOf(QStringLiteral("100002")));
        QCOMPARE(box(w, "txtDeduction"), QStringLiteral("1500"));
        // Compared as a number, because the subtraction gives a double and not the text in the
        // box.
        QCOMPARE(box(w, "txtTotal").toDouble(), balance - 1500);
        QCOMPARE(box(w, "txtPF"), QStringLiteral("5,500.00"));
        // The professional fees of 5,500.00 are added on top of the total: balance - 1500 + 5500.
        QCOMPARE(box(w, "txtAmount").toDouble(), balance - 1500 + 5500);
        QCOMPARE(box(w, "txtApprovedBy"), QStringLiteral("MIRASOL T. ALVARADO"));
        QCOMPARE(makers(w)->GetText(1, 1), QStringLiteral("CM001"));
        QCOMPARE(makers(w)->GetText(1, 2), QStringLiteral("VILLARAMA, ROWENA DIAZ"));
        // The columns used here are 1 for the code, 2 for the name and 5 for the relation.
        QCOMPARE(makers(w)->GetText(1, 5), QStringLiteral("SISTER"));
        QCOMPARE(makers(w)->GetText(2, 2), QStringLiteral("SALONGA, MARICEL ANG"));
        // The stored note has two co-makers, so the third row must be empty.
        QVERIFY(makers(w)->GetText(3, 1).isEmpty());
        QCOMPARE(makers(w)->GetText(0, 9), QStringLiteral("REMARKS"));
    }

    // An admission without a note: the next number, today's dates, Total the balance.
    void newNoteProposesTheNextNumber()
    {
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100003"), QStringLiteral("00008009")));
        QVERIFY(w);
        // The note of 100002 holds 00000001, so the next number proposed is 00000002.
        QCOMPARE(box(w, "txtPN"), QStringLiteral("00000002"));
        // A new note has no deduction yet, so the total is the full balance.
        QCOMPARE(box(w, "txtTotal"), balanceOf(QStringLiteral("100003")));
        QCOMPARE(testsupport::findControl<QDateEdit>(w, QStringLiteral("dtpDueDate"))->date(), QDate::currentDate());
        // A letter typed into an amount does nothing; the LOA sets off the deduction and total.
        QVERIFY(testsupport::type(w, QStringLiteral("txtLOA"), QStringLiteral("1x00")));
        // The x is dropped and the digits around it stay. The deduction is then the LOA alone,
        // 100, and the total the balance less 100.
        QCOMPARE(box(w, "txtLOA"), QStringLiteral("100"));
        QCOMPARE(box(w, "txtDeduction"), QStringLiteral("100"));
        QCOMPARE(box(w, "txtTotal").toDouble(), balanceOf(QStringLiteral("100003")).toDouble() - 100);
    }

    // Save and print: the message after the commit, the note and then the doctors' note, the
    // window closed, the row there with the co-maker's link.
    void saveAndPrint()
    {
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100003"), QStringLiteral("00008009")));
        QVERIFY(w);
        // Only the code is put into the grid; it must reach both the note's row and the co-maker's
        // link, as checked at the end.
        makers(w)->SetText(1, 1, QStringLiteral("CM004"));
        QVERIFY(testsupport::type(w, QStringLiteral("txtRemarks"), QStringLiteral("PAYS ON FRIDAY")));
        QStringList captions;
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Data successfully saved"), ui::OK);
            // Two viewers come up one after the other, so two handlers are queued. Each notes the
            // title of its viewer, which lets the order of the two prints be checked.
            for (int i = 0; i < 2; ++i)
                dialogs.onModal(kViewer, [&captions](QWidget* viewer) {
                    captions << viewer->windowTitle();
                    viewer->close();
                });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Promissory Note"), QStringLiteral("Doctors Note")}));
        // The window closes itself after printing, so w is no longer to be used and what follows
        // reads the database.
        QVERIFY(!PatientSession::isLoaded(kWindow));
        QCOMPARE(
            value(QStringLiteral("SELECT PnNumber || '/' || Remarks || '/' || MakerCode FROM Billing.tbOrvaPromisory "
                                 "WHERE IDNum = '100003'"))
                .toString(),
            QStringLiteral("00000002/PAYS ON FRIDAY/CM004"));
        // Exactly one link row: neither left out nor written twice.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaCoMakerPatient WHERE IDNum = '100003' "
                                      "AND CoMakerCode = 'CM004'"))
                     .toInt(),
                 1);
    }

    // The database refuses the note: the failure message, no word of success, nothing stored,
    // the window open with the clerk's entries.
    void refusedSaveKeepsTheEntries()
    {
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100003"), QStringLiteral("00008009")));
        QVERIFY(w);
        QVERIFY(testsupport::type(w, QStringLiteral("txtRemarks"), QStringLiteral("KEEP ME")));
        // Makes the statement that names this procedure fail, so the save breaks off in the
        // database and not at a check made before it.
        m_session->recorder().failOn(QStringLiteral("sp_ORVA_UpdatePromisory"));
        {
            ScriptedDialogs dialogs;
            // The text has to match the program's message letter by letter, its spelling included.
            dialogs.expectMessage(QStringLiteral("An error occured while saving the data!"), ui::OK)
                .title(QStringLiteral("Error"));
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
            // The expected failure message alone would not rule out a second message about
            // success, so all the messages shown are searched.
            QVERIFY(!dialogs.messages().join(QLatin1Char('|')).contains(QStringLiteral("successfully")));
        }
        QVERIFY(PatientSession::isLoaded(kWindow));
        QCOMPARE(box(w, "txtRemarks"), QStringLiteral("KEEP ME"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaPromisory WHERE IDNum = '100003'")).toInt(),
                 0);
    }

    // A reprint of an admission never saved does nothing; of a saved one, prints and closes.
    void reprint()
    {
        // This admission has no stored note, so the reprint button has nothing to print and the
        // window must stay open.
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100003"), QStringLiteral("00008009")));
        QVERIFY(w);
        {
            ScriptedDialogs dialogs;
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(2)")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(PatientSession::isLoaded(kWindow));
        // The second part opens the same window name for another admission, so the first one is
        // closed before w is given its new value.
        testsupport::unloadAll();
        w = m_session->open(kWindow, noteOf(QStringLiteral("100002"), QStringLiteral("00008008")));
        QVERIFY(w);
        QString text;
        {
            ScriptedDialogs dialogs;
            // The text is kept from the first viewer only, the note itself; the second, with the
            // doctors' note, is just closed. The fees found below are therefore those printed in
            // the note.
            dialogs.onModal(kViewer, [&text](QWidget* viewer) {
                text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
                viewer->close();
            });
            dialogs.onModal(kViewer, [](QWidget* viewer) { viewer->close(); });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(2)")));
            QVERIFY(dialogs.verifyDone());
        }
        // A part that can't be found is reported together with the whole printed text, which shows
        // what was printed in its place.
        for (const char* part : {"REPRINT", "PN No.: 00000001", "VILLARAMA, ROWENA DIAZ", "SALONGA, MARICEL ANG",
                                 "DOCTORS' PROFESSIONAL FEES", "5,500.00"})
            QVERIFY2(text.contains(QString::fromLatin1(part)),
                     qPrintable(QString::fromLatin1(part) + QStringLiteral(" not in:\n") + text));
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    // The note and the doctors' note print each doctor's fee as still owed: the fee lines less
    // the payments against them; a doctor paid in full is left out, and with no fee owed the
    // doctors' note is not printed.
    void printedFeesAreWhatIsOwed_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("owed");  // empty: the doctor is not printed
        QTest::newRow("nothing paid") << 0.0 << "5,500.00";
        QTest::newRow("part paid") << 2000.0 << "3,500.00";
        QTest::newRow("paid in full") << 5500.0 << "";
    }
    void printedFeesAreWhatIsOwed()
    {
        QFETCH(double, paid);
        QFETCH(QString, owed);
        // Enters the payment as another line of the bill for doctor 102, in the same admission. It
        // has the revenue code FP, which the query below subtracts from the fee lines.
        if (paid != 0)
            m_session->exec(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, "
                                           "ItemID, Quantity, Amount, UserID, RoomID, DrCr, TransDate) VALUES ('100002', "
                                           "'00008008', 'OR-PAID', 'FP', '102', 1, ?, '1001', '', 'P', "
                                           "datetime('now'))"),
                            {paid});
        // Works out the fee still open apart from the program: lines of group F count as plus, all
        // others as minus, so 5500 - 2000 = 3500. The left join keeps a line whose revenue code
        // has no entry, and total() gives 0 instead of null when there are no lines.
        const double open = value(QStringLiteral("SELECT total(CASE WHEN v.LGRP = 'F' THEN b.Amount ELSE -b.Amount "
                                                 "END) FROM Billing.tbBillDailyBill b LEFT JOIN "
                                                 "Build_File.tbCoRevenueCode v ON v.RevenueID = b.RevenueID WHERE "
                                                 "b.IDNum = '100002' AND b.DrCr = 'P' AND b.ItemID = '102'"))
                                .toDouble();
        // Checks the test's own data first. If the demo fee changes, the test stops here and not
        // later at the printed text. An open fee of 0 is matched with the empty text of the last
        // row.
        QCOMPARE(open == 0 ? QString() : db::Currency::fromDouble(open).toDisplay(), owed);
        QWidget* w = m_session->open(kWindow, noteOf(QStringLiteral("100002"), QStringLiteral("00008008")));
        QVERIFY(w);
        QStringList printed;
        {
            ScriptedDialogs dialogs;
            // With nothing owed the doctors' note is left out, so only one viewer is announced.
            for (int i = 0; i < (owed.isEmpty() ? 1 : 2); ++i)
                dialogs.onModal(kViewer, [&printed](QWidget* viewer) {
                    printed << reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
                    viewer->close();
                });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(2)")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(printed.size(), owed.isEmpty() ? 1 : 2);
        // as_const keeps the loop from detaching the shared list, which a range loop over a
        // non-const Qt container could do.
        for (const QString& text : std::as_const(printed)) {
            // An amount still owed must be in both prints.
            QVERIFY2(owed.isEmpty() || text.contains(owed), qPrintable(text));
            // After any payment the full fee must be gone, so a print that shows the fee lines
            // without the payments fails here.
            QVERIFY2(paid == 0 || !text.contains(QStringLiteral("5,500.00")), qPrintable(text));
            // Both sides must agree: a doctor is named exactly when something is owed. Fully paid,
            // the left side is true and the text must have no "DR. " in it.
            QVERIFY2(owed.isEmpty() == !text.contains(QStringLiteral("DR. ")), qPrintable(text));
        }
    }

    // A text in an amount box that is no amount, or one past what an amount can hold, is refused
    // whole, naming the box, before the database is asked; nothing is written. Grouped amounts
    // are amounts.
    void amountDueThatIsNoAmountIsRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // the start of the message; empty: saved
        // NaN is in the list because number parsers commonly accept it, though it is no amount.
        for (const char* bad : {"12X", "1.2.3", "NaN", "%", "'"})
            QTest::newRow(bad) << "Amount Due" << QString::fromLatin1(bad)
                               << QStringLiteral("The Amount Due \"%1\" is no amount").arg(QString::fromLatin1(bad));
        // 1e309 is beyond what a double can hold, about 1.8e308, yet it must be reported as too
        // large and not as no amount.
        QTest::newRow("1e309") << "Amount Due" << "1e309" << "The Amount Due 1e309 is more than an amount can be";
        QTest::newRow("past the range") << "Amount Due" << "922,337,203,685,478"
                                        << "The Amount Due 922,337,203,685,478 is more than an amount can be";
        QTest::newRow("AR Balance past the range") << "AR Balance" << "922337203685478"
                                                   << "The AR Balance 922337203685478 is more than an amount can be";
        QTest::newRow("PF no amount") << "PF" << "12X" << "The PF \"12X\" is no amount";
        QTest::newRow("MBF past the range") << "MBF" << "1e20" << "The MBF 1e20 is more than an amount can be";
        QTest::newRow("grouped") << "Amount Due" << "1,500.00" << "";
        // The whole number just under the limit must still be saved, next to the rows where the
        // number one higher is refused.
        QTest::newRow("largest Total Hosp") << "Total Hosp" << "922,337,203,685,477" << "";
    }
    void amountDueThatIsNoAmountIsRefused()
    {
        // This local hides the helper box() imported at the top, so the helper can't be called by
        // that name within this test.
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        db::Connection& c = m_session->connection();
        collection::PromissoryNote note;
        note.admission = QStringLiteral("100003");
        note.pnNumber = collection::NextNoteNumber(c);
        note.dueDate = QStringLiteral("03/15/2024");
        // Leads from the name used in the message to the note's field. The lookup below gives a
        // null pointer for a name not in this table, so a new row needs its box entered here as
        // well.
        const QHash<QString, QString*> boxes{{QStringLiteral("Amount Due"), &note.amounts.amount},
                                             {QStringLiteral("AR Balance"), &note.amounts.arBalance},
                                             {QStringLiteral("PF"), &note.amounts.pf},
                                             {QStringLiteral("MBF"), &note.amounts.mbf},
                                             {QStringLiteral("Total Hosp"), &note.amounts.total}};
        *boxes.value(box) = typed;
        // An empty refusal means that the save must succeed. Both outcomes go through the same
        // call, and each branch below fails when the other was expected.
        const bool saved = refusal.isEmpty();
        try {
            collection::SavePromisory(c, note, QStringLiteral("DEFAULT"));
            QVERIFY(saved);
        } catch (const db::Error& e) {
            QVERIFY2(!saved, qPrintable(e.Description()));
            QVERIFY2(e.Description().startsWith(refusal), qPrintable(e.Description()));
            QVERIFY2(e.Description().endsWith(QStringLiteral("nothing was saved.")), qPrintable(e.Description()));
        }
        // Asks the table itself: a refused note leaves no row, an accepted one leaves exactly one.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaPromisory WHERE IDNum = '100003'")).toInt(),
                 saved ? 1 : 0);
    }

    // Two windows proposed one number; each note gets its own, and a stored note keeps its
    // number however often it is saved again. At VOND the flags follow in the same unit.
    void numberDrawnInsideTheSave()
    {
        db::Connection& c = m_session->connection();
        collection::PromissoryNote first;
        first.admission = QStringLiteral("100003");
        first.pnNumber = collection::NextNoteNumber(c);
        first.dueDate = QStringLiteral("03/15/2024");
        // The copy takes over the proposed number as well, so two admissions now ask for 00000002.
        // Only the admission and the flags are changed afterwards.
        collection::PromissoryNote second = first;
        second.admission = QStringLiteral("100004");
        second.flags = {true, false, false, false, true};
        // The first save gets the proposed 00000002. The second finds it taken and gets 00000003,
        // and saving the first again returns its 00000002 and draws no new number.
        QCOMPARE(collection::SavePromisory(c, first, QStringLiteral("DEFAULT")), QStringLiteral("00000002"));
        QCOMPARE(collection::SavePromisory(c, second, QStringLiteral("VOND")), QStringLiteral("00000003"));
        QCOMPARE(collection::SavePromisory(c, first, QStringLiteral("DEFAULT")), QStringLiteral("00000002"));
        // Three rows: the note of 100002 that was there before and one for each of the two
        // admissions, so the repeated save added none.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaPromisory")).toInt(), 3);
        const std::optional<collection::PromissoryNote> stored = collection::LoadPromisory(c, QStringLiteral("100004"));
        QVERIFY(stored);
        // The flags come back in their order, which shows that they were stored along with the
        // note at VOND.
        QCOMPARE(stored->flags, (std::array<bool, 5>{true, false, false, false, true}));
        // Dates are stored as dates: the list of notes reads them by range.
        QCOMPARE(collection::LoadPromisory(c, QStringLiteral("100003"))->dueDate, QStringLiteral("03/15/2024"));
        // The note goes in and comes back as 03/15/2024. SQLite's date() understands only its own
        // formats and gives null for that text, so the result shows that the column holds a true
        // date.
        QCOMPARE(value(QStringLiteral("SELECT date(DueDate) FROM Billing.tbOrvaPromisory WHERE IDNum = '100003'"))
                     .toString(),
                 QStringLiteral("2024-03-15"));
    }
};

ORVA_TEST_CLASS(tst_promisorywindow)
#include "tst_promisorywindow.moc"
