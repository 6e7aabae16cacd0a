/*
 * Drives the transaction-entry window as a clerk would, by key presses, cell clicks and button
 * clicks, and checks the outcome in the window's lines, in its controls and in the billing tables.
 * init starts a patient session for each test, open shows the window through it, and enter and
 * paymentLine do the typing that the tests share. Expected messages are queued on a
 * ScriptedDialogs before the action that raises them and confirmed with verifyDone after it. Lines
 * are counted from 1, and the tests read a line through lines() and the editor's place through
 * currentRow() and currentCol(). Global settings that shape the window must be set before open is
 * called.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "ledger/frmPatientsLedger.h"
#include "ledger/frmTransactionEntry.h"
#include "ledger/modposting.h"
#include "ledger/windows.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "uidriver.h"

using namespace ledger::entry;
using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// The transaction-entry window on the demo hospital: its header, the Enter step of each column,
// the key filters, the 15-line limit and a save through its button.
class TstTransactionWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    frmTransactionEntry* open(const QString& admission = QStringLiteral("100038"), const QString& formType = kEntryMode)
    {
        // The session opens the window by its name, so the registration comes first.
        ledger::registerTransactionEntry();
        QWidget* window = m_session->open(
            QStringLiteral("frmTransactionEntry"),
            {orva::admissionInput(components::AdmissionRef::of(admission, QStringLiteral("00008041"), {})),
             {QStringLiteral("FormType"), formType}});
        // The cast yields null for a null widget or one of another class, which is why the tests
        // check the result with QVERIFY before they use it.
        return qobject_cast<frmTransactionEntry*>(window);
    }

    // Types text into the editor and presses Enter.
    static void enter(frmTransactionEntry* w, const QString& text)
    {
        QLineEdit* editor = w->editor();
        editor->selectAll();
        // A null text, QString(), means "take what the cell offers": nothing is typed and Enter is
        // pressed alone. Any other text replaces the offered one, because the whole content was
        // selected just above.
        if (!text.isNull())
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // A payment line of 100.00 on row: Dept. Code, Doc. Num, Price, Quantity, Amount, column 16.
    static void paymentLine(frmTransactionEntry* w, int row)
    {
        // The column is checked after every Enter, so a changed order of steps shows at the step
        // where it happens. A QCOMPARE that fails here returns from this helper only; the calling
        // test goes on, already marked as failed.
        w->clickCell(row, kDeptCode);
        enter(w, QStringLiteral("PY"));
        // A payment has no item to choose, so the editor goes from Dept. Code straight to Doc.
        // Num, while an "LB" or "MD" line in entry mode stops at Item Code first.
        QCOMPARE(w->currentCol(), int(kDocNum));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kPrice));
        enter(w, QStringLiteral("100"));
        QCOMPARE(w->currentCol(), int(kQuantity));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kAmount));
        enter(w, QString());
        // A payment line has this further stop after Amount. An exam line goes from Amount to the
        // next row, as examLineSteps shows, so a caller needs one more Enter here to leave the
        // line.
        QCOMPARE(w->currentCol(), int(kAccount));
    }

private slots:
    void init()
    {
        // A new session for each test, and for each row of a data-driven one, keeps the deletions
        // and saves of one test out of the row counts of the next.
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
    }
    void cleanup()
    {
        // The windows are unloaded while the session they were opened through still exists; only
        // then is it dropped. Qt Test also runs cleanup after a failed test, so the resets below
        // happen even when a check returned early.
        testsupport::unloadAll();
        m_session.reset();
        // loyaltyRedemption installs a function that holds a reference to one of its local
        // variables, so it must be replaced before another test could call it.
        ledger::entry::setLoyaltyDialog({});
        ModORVA::gIsLoyaltyCard = false;
    }

    // The ledger's Transaction Entry button opens this window for its admission.
    void theLedgerOpensIt()
    {
        ledger::registerWindows();
        ModORVA::gPickHasDcrDate = true;
        QWidget* ledgerWindow = m_session->open(QStringLiteral("frmPatientsLedger"),
                                                {orva::admissionInput(components::AdmissionRef::of(
                                                    QStringLiteral("100037"), QStringLiteral("00008041"), {}))});
        QVERIFY(ledgerWindow);
        QString seen;
        ScriptedDialogs dialogs;
        // The values are copied out while the entry window is up and compared after the click has
        // returned. If the window never opened, seen stays empty and the comparison at the end
        // fails.
        dialogs.onModal(QStringLiteral("frmTransactionEntry"), [&seen](QWidget* w) {
            auto* entry = qobject_cast<frmTransactionEntry*>(w);
            seen = entry->Admission().number + QLatin1Char(' ') + entry->property("FormType").toString()
                   + QLatin1Char(' ') + entry->RateClass();
        });
        QVERIFY(testsupport::click(ledgerWindow, QStringLiteral("cmdOptions(3)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(seen, QStringLiteral("100037 Transaction Entry B"));  // room SP201 is of class B
        ModORVA::gPickHasDcrDate = false;
    }

    // A doctor with a payment keeps his fees, and the window says that nothing was deleted.
    void paidDoctorIsNotDeleted()
    {
        frmTransactionEntry* w = open(QStringLiteral("100037"));
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        // An "MD" line stops at Item Code, where the doctor's code is typed; Enter there fills
        // Description with the doctor's name.
        enter(w, QStringLiteral("MD"));
        QCOMPARE(w->currentCol(), int(kItemCode));
        enter(w, QStringLiteral("104"));
        QCOMPARE(w->lines()[1][kDescription], QStringLiteral("DR. DAGOHOY, MARIFE"));
        QPushButton* del = testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(3)"));
        QVERIFY(del->isEnabled());
        // The rows of the whole admission are counted, not just this doctor's, so the loss of any
        // other charge would show as well.
        const int before =
            m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100037'"))
                .toInt();
        ScriptedDialogs dialogs;
        // The three messages belong to one click: the question, the refusal naming the receipt
        // that paid the doctor, and the closing notice. Yes is answered so that the refusal comes
        // from the payment and not from the clerk.
        dialogs.expectMessage(QStringLiteral("This action cannot be undone. Are you sure?"), ui::Yes)
            .title(QStringLiteral("Warning!"));
        dialogs.expectMessage(QStringLiteral("A payment has been made for this doctor with O.R.# OR-0045512"), ui::OK)
            .icon(ui::Critical);
        dialogs.expectMessage(QStringLiteral("No Record was deleted."), ui::OK);
        QVERIFY(testsupport::click(del));
        QVERIFY(dialogs.verifyDone());
        // The delete button goes off after a refusal too, although the line stays in the grid. A
        // deletion that succeeds clears the grid instead, as the next test checks.
        QVERIFY(!del->isEnabled());
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100037'"))
                     .toInt(),
                 before);
        QCOMPARE(w->lines()[1][kItemCode], QStringLiteral("104"));
    }

    // A deletion clears the whole grid; a Save of the empty grid then says nothing was saved.
    void deletedDoctorAndEmptySave()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        enter(w, QStringLiteral("MD"));
        enter(w, QStringLiteral("101"));
        const auto count = [this] {
            return m_session
                ->value(QStringLiteral(
                    "SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038' AND ItemID = '101'"))
                .toInt();
        };
        // The charge must be there to begin with; otherwise the count of 0 after the deletion
        // would prove nothing.
        QCOMPARE(count(), 1);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("This action cannot be undone. Are you sure?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Medical Transaction(s) has successfully been deleted."), ui::OK);
        // This one is queued for the Save further down, not for the deletion, so verifyDone is
        // called only after both clicks.
        dialogs.expectMessage(QStringLiteral("nothing was saved"), ui::OK).title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(3)")));
        QCOMPARE(count(), 0);
        // A null QString compares equal to an empty one, so this holds whether the cleared cell is
        // null or just empty.
        QCOMPARE(w->lines()[1][kDeptCode], QString());
        // Drops the writes recorded for the deletion, so that the check at the end sees those of
        // the Save alone.
        m_session->forget();
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(w->isVisible());
        // A recorded procedure call reads like BILLING..sp_ORVA_SaveCharges(...), so the absence
        // of "..sp" shows that the empty Save made no call of that form.
        QVERIFY(!m_session->writes().join(QLatin1Char(' ')).contains(QLatin1String("..sp")));
    }

    // Button 5 redeems loyalty points. The dialog is replaced by a function that notes what it was
    // asked and answers at once: accepted, card DL-0101, 300. The window must ask with code DL and
    // a bill of 3050.00, post the answer as a charge carrying the card number and 300.00, and
    // leave the card's points at 2200.
    void loyaltyRedemption()
    {
        ModORVA::gIsLoyaltyCard = true;
        QString asked;
        ledger::entry::setLoyaltyDialog([&asked](const QString& code, db::Currency bill) {
            asked = code + QLatin1Char(' ') + bill.toPlain(2);
            return LoyaltyAnswer{true, QStringLiteral("DL-0101"), *db::Currency::parse("300")};
        });
        frmTransactionEntry* w = open();
        QVERIFY(w);
        m_session->forget();
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(5)")));
        QCOMPARE(asked, QStringLiteral("DL 3050.00"));
        // contains on a string list compares whole entries, so each argument must match, the empty
        // ones included. On failure the recorded writes are printed one to a line.
        QVERIFY2(m_session->writes().contains(QStringLiteral(
                     "BILLING..sp_ORVA_SaveCharges(I, 100038, 00008041, , DL, DL-0101, 1, 300.00, 1001, W102, C, , )")),
                 qPrintable(m_session->writes().join(QLatin1Char('\n'))));
        // The cast makes the database return a floating-point value, which QCOMPARE then compares
        // as a double with Qt's small tolerance.
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT CAST(Points AS REAL) FROM Billing.tbDoctorsLoyaltyCard WHERE CardNo = 'DL-0101'"))
                     .toDouble(),
                 2200.0);
    }

    // A correction fills the line from the posted transaction and refuses more than was posted.
    void correctionQuantity()
    {
        frmTransactionEntry* w = open(QStringLiteral("100038"), kCorrectionMode);
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        // In correction mode the department code alone fills the line from the posted charge: item
        // LB001, number C1480AR, one at 250.00. The editor therefore lands on Amount, past the
        // cells that entry mode would stop at.
        enter(w, QStringLiteral("LB"));
        QCOMPARE(w->lines()[1][kItemCode], QStringLiteral("LB001"));
        QCOMPARE(w->lines()[1][kDocNum], QStringLiteral("C1480AR"));
        QCOMPARE(w->lines()[1][kPrice], QStringLiteral("250.00"));
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("250.00"));
        QCOMPARE(w->currentCol(), int(kAmount));
        // Enter has already passed Quantity, so the test clicks back to it.
        w->clickCell(1, kQuantity);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"), ui::OK);
        // One was posted and 5 are asked for, so the entry is refused: the editor stays on
        // Quantity and the 1 is put back in it.
        enter(w, QStringLiteral("5"));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->currentCol(), int(kQuantity));
        QCOMPARE(w->editor()->text(), QStringLiteral("1"));
        // As many as were posted may be taken back.
        enter(w, QStringLiteral("1"));
        QCOMPARE(w->currentCol(), int(kAmount));
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("250.00"));
    }

    // Doc. Num offers the number of the last line that was not a doctor's ("MD") line; a Price
    // cell whose line takes no typed price is passed over when clicked.
    void documentNumberAndPriceArrival()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        enter(w, QStringLiteral("PY"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        QCOMPARE(w->editor()->text(), QString());
        enter(w, QStringLiteral("OR-77"));
        w->clickCell(2, kDeptCode);
        enter(w, QStringLiteral("PY"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        QCOMPARE(w->editor()->text(), QStringLiteral("OR-77"));
        enter(w, QStringLiteral("OR-78"));
        w->clickCell(3, kDeptCode);
        enter(w, QStringLiteral("MD"));
        enter(w, QStringLiteral("101"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        QCOMPARE(w->editor()->text(), QStringLiteral("OR-78"));
        enter(w, QStringLiteral("PF-1"));
        w->clickCell(4, kDeptCode);
        enter(w, QStringLiteral("PY"));
        QCOMPARE(w->editor()->text(), QStringLiteral("OR-78"));

        // Moving down the line by Enter, the editor does stop at Price and takes the 100. The
        // click further down, on the same cell of the same line, goes to Quantity instead.
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kPrice));
        enter(w, QStringLiteral("100"));
        QCOMPARE(w->currentCol(), int(kQuantity));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kAmount));

        // Clicked again, a Price cell whose line takes no typed price (column 9 "N") is passed over.
        QCOMPARE(w->lines()[4][kPriceTyping], QStringLiteral("N"));
        w->clickCell(4, kPrice);
        QCOMPARE(w->currentCol(), int(kQuantity));
    }

    // What the window shows before anything is typed: the rate class that goes with the room, the
    // room and the patient's name. Save, button 0, is off because no line has been entered yet;
    // examLineSteps finds it on once a line has its amount.
    void headerAndRateClass()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QCOMPARE(w->RateClass(), QStringLiteral("A"));  // room W102
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRoom"))->text(), QStringLiteral("W102"));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtPatientName(0)"))->text(),
                 QStringLiteral("VILLANUEVA"));
        QVERIFY(!testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"))->isEnabled());
        // isVisibleTo asks whether the button would show when its window does, so the answer does
        // not depend on the window being on the screen.
        QVERIFY(testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(4)"))->isVisibleTo(w));
    }

    // Each row gives a site name, the hospital's manual setting and the expected picture as
    // digits, 1 for shown. For example, "110010 00" means that buttons 0, 1 and 4 show, 2, 3 and 5
    // do not, and neither box does.
    void siteButtons_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("allowManual");
        QTest::addColumn<QString>("visible");  // buttons 0 to 5, then AR box, Manual OR box
        QTest::newRow("default") << "DEFAULT" << false << "111111 00";
        QTest::newRow("HOXLAN") << "HOXLAN" << false << "110010 00";
        QTest::newRow("ZIQ") << "ZIQ" << false << "111111 01";
        // This row and the next differ in the manual setting alone, which is what brings up the AR
        // box.
        QTest::newRow("SQRB manual") << "SQRB" << true << "111111 10";
        QTest::newRow("SQRB not manual") << "SQRB" << false << "111111 00";
    }
    // Loyalty cards on: the buttons and boxes each site shows.
    void siteButtons()
    {
        QFETCH(QString, site);
        QFETCH(bool, allowManual);
        QFETCH(QString, visible);
        // The manual setting, the loyalty flag and the site name are all in place before the
        // window opens, because it settles its buttons while opening.
        m_session->exec(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET isAllowManual = ?"),
                        {allowManual ? 1 : 0});
        ModORVA::gIsLoyaltyCard = true;
        const QString previous = ModORVA::gClientName;
        ModORVA::gClientName = site;
        frmTransactionEntry* w = open();
        // The name is put back before the first check, so a failed one cannot leave this site set
        // for later tests; cleanup does not reset it.
        ModORVA::gClientName = previous;
        QVERIFY(w);
        QString shown;
        // Builds a string in the format of the data rows, so a mismatch prints both pictures in
        // full and shows which button differs.
        for (int i = 0; i < 6; ++i)
            shown += testsupport::findControl<QWidget>(w, QStringLiteral("cmdOptions(%1)").arg(i))->isVisibleTo(w)
                         ? u'1'
                         : u'0';
        shown += u' ';
        auto* ar = testsupport::findControl<QCheckBox>(w, QStringLiteral("chkARDisburse"));
        shown += ar->isVisibleTo(w) ? u'1' : u'0';
        shown += testsupport::findControl<QWidget>(w, QStringLiteral("chkManualOR"))->isVisibleTo(w) ? u'1' : u'0';
        QCOMPARE(shown, visible);
        // Manual entry needs both the hospital's setting and the SQRB site. It still holds here
        // although the site name has been put back, so the window does not follow the global after
        // opening.
        QCOMPARE(w->AllowManual(), allowManual && site == QLatin1String("SQRB"));
        if (ar->isVisibleTo(w))
            QCOMPARE(ar->text(), QStringLiteral("Manual Transaction"));
    }

    // A personal account must be a patient's; a company code shows its company's name.
    void accountBox()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QLineEdit* account = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"));
        QLineEdit* name = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCompanyName"));
        {
            // The inner block ends this script with the refused entry; the accepted codes after it
            // are typed without an expected message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("99999999")));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(account->text(), QString());
        }
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QCOMPARE(account->text(), QStringLiteral("1003"));
        QCOMPARE(name->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        // The accepted 1003 is still in the box, so it is removed before the next code is typed.
        account->clear();
        // The number open gives for the patient is accepted as an account too, and the name box
        // then reads PERSONAL rather than the patient's name.
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("00008041")));
        QCOMPARE(name->text(), QStringLiteral("PERSONAL"));
    }

    // The box column uses the control's name with its index in parentheses, while the focus column
    // uses the form focusedName returns, with an underscore: txtAccount(0) and txtAccount_0 are
    // the same box.
    void enterInTheHeaderBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // none when empty
        QTest::addColumn<QString>("shown");    // the box after Enter
        QTest::addColumn<QString>("name");     // the account name after Enter; "*": as loaded
        QTest::addColumn<QString>("focus");
        // A refused code is removed from the box, the account name stays as it was and the focus
        // does not move.
        QTest::newRow("unknown account") << "txtAccount(0)"
                                         << "99999999"
                                         << "Account Code does not exist..."
                                         << ""
                                         << "*"
                                         << "txtAccount_0";
        QTest::newRow("company") << "txtAccount(0)"
                                 << "1003"
                                 << ""
                                 << "1003"
                                 << "SAGIP HEALTH SYSTEMS INC."
                                 << "txtOriginalRoom";
        // The room is typed in lower case with a trailing space and comes back as W102, so it is
        // trimmed and put in capitals on the way out.
        QTest::newRow("original room") << "txtOriginalRoom"
                                       << "w102 "
                                       << ""
                                       << "W102"
                                       << "*"
                                       << "cmdSearch";
    }
    // Enter in the account and original-room boxes is a Tab: the box is looked up before the
    // focus leaves it, and one refused keeps the focus.
    void enterInTheHeaderBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QLineEdit* entry = testsupport::findControl<QLineEdit>(w, box);
        QLineEdit* companyName = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCompanyName"));
        // Taken before anything is typed, since a row with "*" expects exactly this name after
        // Enter.
        const QString loadedName = companyName->text();
        entry->clear();
        ScriptedDialogs dialogs;
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
        QVERIFY(testsupport::type(entry, typed));
        QVERIFY(testsupport::press(entry, Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(entry->text(), shown);
        QCOMPARE(companyName->text(), name == QLatin1String("*") ? loadedName : name);
        QCOMPARE(testsupport::focusedName(), focus);
    }

    // An exam line: Item Code with the rate-class price, Price skipped, Quantity offered "1",
    // letters refused there; Amount keeps its leading number.
    void examLineSteps()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        w->clickCell(1, kDeptCode);
        enter(w, QStringLiteral("LB"));
        QCOMPARE(w->currentCol(), int(kItemCode));
        // Enter on the item fills in the price, 250.00 in this room's class, and marks the line
        // "N" for typed prices. That mark is why the next Enter goes from Doc. Num past Price to
        // Quantity.
        enter(w, QStringLiteral("LB001"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        QCOMPARE(w->lines()[1][kPrice], QStringLiteral("250.00"));
        QCOMPARE(w->lines()[1][kPriceTyping], QStringLiteral("N"));
        enter(w, QString());
        QCOMPARE(w->currentCol(), int(kQuantity));
        QCOMPARE(w->editor()->text(), QStringLiteral("1"));
        w->editor()->selectAll();
        // The keys are sent without Enter to see the filter at work on its own: the "A" is dropped
        // as it is typed, leaving 2. Enter then gives 2 x 250.00 = 500.00.
        QTest::keyClicks(w->editor(), QStringLiteral("2A"));
        QCOMPARE(w->editor()->text(), QStringLiteral("2"));
        QTest::keyClick(w->editor(), Qt::Key_Return);
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("500.00"));
        QCOMPARE(w->currentCol(), int(kAmount));
        // Amount takes a typed value over the computed one. "12A" is cut to its leading number, so
        // the line and the gross both change from 500.00 to 12.00.
        enter(w, QStringLiteral("12A"));
        QCOMPARE(w->lines()[1][kAmount], QStringLiteral("12.00"));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtGross"))->text(), QStringLiteral("12.00"));
        QVERIFY(testsupport::findControl<QPushButton>(w, QStringLiteral("cmdOptions(0)"))->isEnabled());

        // The same exam on another line of the section is refused.
        enter(w, QString());
        // Enter on Amount opens the next row by itself, with the editor on Dept. Code, so the
        // following code needs no click.
        QCOMPARE(w->currentRow(), 2);
        enter(w, QStringLiteral("LB"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Exam already selected."), ui::OK).title(QStringLiteral("Assessment"));
        enter(w, QStringLiteral("LB001"));
        QVERIFY(dialogs.verifyDone());
        // The refused code is not stored in the line, and the editor stays on Item Code for
        // another one.
        QCOMPARE(w->currentCol(), int(kItemCode));
        QCOMPARE(w->lines()[2][kItemCode], QString());
    }

    // An unknown account left for Cancel (which causes no validation) is still checked at the
    // next Tab to a control that causes validation.
    void anAccountLeftForCancelIsCheckedAtTheNextTab()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        QLineEdit* account = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"));
        account->clear();
        QVERIFY(testsupport::type(account, QStringLiteral("99999999")));
        ScriptedDialogs dialogs;
        // The answer No keeps the window open, so that there is a next Tab to try.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::No);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(1)")));
        QVERIFY(dialogs.verifyDone());
        dialogs.expectMessage(QString::fromLatin1(posting::kAccountCodeDoesNotExist), ui::OK).icon(ui::Critical);
        // The key is sent to whatever has the focus, not to the account box by name. The check
        // that was put off runs now, empties the box and brings the focus back to it.
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(account->text(), QString());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtAccount_0"));
    }

    // The grid shows the columns the clerk enters, Amount within its width, and hides the
    // revenue code's attributes; a document number takes ten characters.
    void gridShowsTheEnteredColumns()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        auto* grid = testsupport::findControl<QTableWidget>(w, QStringLiteral("grdRevenueEntry"));
        // Column 0 and the run from kWithItems to kARAdjustCode must be hidden and all others
        // shown, so a column added to the grid has to fit this rule or change it.
        for (int col = 0; col < kGridCols; ++col)
            QCOMPARE(grid->isColumnHidden(col), col == 0 || (col >= kWithItems && col <= kARAdjustCode));
        // Left edge plus width gives the right edge of Amount within the viewport; if it lies
        // inside, the clerk sees the whole column without scrolling.
        const int amountRight = grid->columnViewportPosition(kAmount) + grid->columnWidth(kAmount);
        QVERIFY2(amountRight <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(amountRight).arg(grid->viewport()->width())));
        w->clickCell(1, kDeptCode);
        // A code that is no revenue code is said so, and the editor stays.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Invalid Code"), ui::OK);
        enter(w, QStringLiteral("QQ9"));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->currentCol(), int(kDeptCode));
        enter(w, QStringLiteral("PY"));
        QCOMPARE(w->currentCol(), int(kDocNum));
        // Twelve characters are typed and the first ten stay: OR1234567890 becomes OR12345678.
        QTest::keyClicks(w->editor(), QStringLiteral("OR1234567890"));
        QCOMPARE(w->editor()->text(), QStringLiteral("OR12345678"));
    }

    // Arrow keys onto an empty cell start a line at its revenue code; Escape in the editor
    // closes the window without saving.
    void gridMovesAndEscape()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        auto* grid = testsupport::findControl<QTableWidget>(w, QStringLiteral("grdRevenueEntry"));
        grid->setCurrentCell(3, kQuantity);  // row 4, column 6, empty
        QCOMPARE(w->currentRow(), 4);
        QCOMPARE(w->currentCol(), int(kDeptCode));
        QVERIFY(w->editor()->isVisible());
        // Opening the window may already have recorded writes, so the list is compared with its
        // state just before Escape rather than with an empty one.
        const QStringList before = m_session->writes();
        QTest::keyClick(w->editor(), Qt::Key_Escape);
        // Waits for the window to go, as it need not be hidden yet when the key press returns.
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(m_session->writes(), before);
    }

    // The limit goes by the row number, not by how many lines are filled: only the last line is
    // entered here. Enter on its Account cell would open another row, but gives the message
    // instead and leaves the editor where it was.
    void fifteenLineLimit()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, kLastLine);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(kLimitMessage), ui::OK).icon(ui::Information);
        enter(w, QString());
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(w->currentRow(), kLastLine);
        QCOMPARE(w->currentCol(), int(kAccount));
    }

    // The Save button posts the slip, says so and closes; a refused line saves nothing.
    void saveThroughTheButton()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, 1);
        const QVariant before = m_session->value(
            QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data has been successfully saved!"), ui::OK)
            .title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'"))
                     .toInt(),
                 before.toInt() + 1);
        // Sorting by descending TransNum puts the newest charge first, so the number read is that
        // of the line just saved.
        QCOMPARE(m_session->value(QStringLiteral(
                     "SELECT RefNum FROM Billing.tbBillDailyBill WHERE IDNum = '100038' ORDER BY TransNum DESC")),
                 QVariant(QStringLiteral("C1523AR")));
    }

    // A quantity the key filter lets through but that is no number is asked for again; one whose
    // amount a Currency cannot hold shows Overflow and the save then refuses the line, so nothing
    // is saved and no "saved" follows.
    void quantityThatIsNoNumberOrTooLarge()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, 1);
        w->clickCell(1, kQuantity);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Input quantity."), ui::OK);
            // Digits and points pass the key filter one by one, so "1.2.3" reaches the Enter step,
            // which is where it is found to be no number.
            enter(w, QStringLiteral("1.2.3"));
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(w->currentCol(), int(kQuantity));
        }
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Overflow"), ui::OK);
            // Typed over the refused text on the same line, whose price is 100.
            enter(w, QStringLiteral("99999999999999999999"));
            QVERIFY(dialogs.verifyDone());
        }
        const QVariant before = m_session->value(
            QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'"));
        ScriptedDialogs dialogs;
        // Only the refusal is queued for this Save, and the count must be unchanged after it.
        dialogs.expectMessage(QStringLiteral("Enter the quantity for the exam ."), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(
            m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038'")),
            before);
    }

    // One procedure of the save is made to fail, and the slip must then be posted whole or not at
    // all. The window stays open. The query looks for C1523AR because that is the number the same
    // line gets in saveThroughTheButton, where the save succeeds.
    void failedSaveSaysNothingWasPosted()
    {
        frmTransactionEntry* w = open();
        QVERIFY(w);
        paymentLine(w, 1);
        m_session->recorder().failOn(QStringLiteral("spOrva_UpdateReceivableInfo"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("no line of it was posted"), ui::OK).title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(w->isVisible());
        QCOMPARE(m_session
                     ->value(QStringLiteral(
                         "SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '100038' AND RefNum = 'C1523AR'"))
                     .toInt(),
                 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, below the
// class definition it refers to.
ORVA_TEST_CLASS(TstTransactionWindow)

#include "tst_transactionwindow.moc"
