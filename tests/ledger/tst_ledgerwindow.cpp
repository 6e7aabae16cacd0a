/*
 * Drives the real ledger window against a demo hospital and checks what it shows, which statements
 * it sends and which windows it opens. init() starts a new session for each test and data row, and
 * openLedger() shows the card. A test then clicks, triggers a menu item or presses a key, while
 * ScriptedDialogs answers the dialogs that appear. Expected dialogs have to be scripted before the
 * action, because a modal dialog holds up the click that opened it. FakeTarget stands in for other
 * windows and notes the received values in m_opened. The session records statements, and forget()
 * drops those of the preparation.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "ledger/frmPatientsLedger.h"
#include "ledger/windows.h"
#include "patientsfixture.h"
#include "platform/ui/hourglass.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// SQL texts and expected values further down spell these numbers out, so a change here has to be
// made there as well.
const QString kLedger = QStringLiteral("frmPatientsLedger");
const QString kHospNum = QStringLiteral("00008041");
const QString kAdmission = QStringLiteral("100037");

// A window of another subsystem as the ledger opens it: it notes the values it was handed.
class FakeTarget : public QWidget {
public:
    // The list belongs to the caller and has to outlive the widget, which writes to it each time
    // it is shown.
    FakeTarget(const QString& name, QStringList* seen)
        : QWidget(nullptr, Qt::Window)
        , m_seen(seen)
    {
        setObjectName(name);
        // Closing deletes the widget, which also sets the QPointer kept by fake() to null. A later
        // lookup then finds no window instead of a dead one.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    // The opener hands its values over as dynamic properties, so they must be set before the
    // window is shown. The note is the window's name followed by the values, for instance
    // "frmManualPosting HospNum=00008005 AdmissionNumber=100013".
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        QStringList values;
        // The notes follow the order of this list, and the tests compare whole texts, so the order
        // in which the ledger sets its values matters too.
        for (const QByteArray& name : dynamicPropertyNames()) {
            const QVariant value = property(name.constData());
            if (value.metaType() == QMetaType::fromType<components::AdmissionRef>()) {
                // The admission handed on, as its parts (those it has).
                const auto admission = value.value<components::AdmissionRef>();
                // The hospital number is noted even when it is empty. The other two parts appear
                // only when filled, so their absence in an expected text means that they were not
                // handed over.
                values << QStringLiteral("HospNum=") + admission.hospNum;
                if (!admission.number.isEmpty())
                    values << QStringLiteral("AdmissionNumber=") + admission.number;
                if (!admission.account.isEmpty())
                    values << QStringLiteral("AccountNum=") + admission.account;
                continue;
            }
            values << QString::fromLatin1(name) + QLatin1Char('=') + value.toString();
        }
        *m_seen << objectName() + QLatin1Char(' ') + values.join(QLatin1Char(' '));
    }

private:
    QStringList* m_seen;
};

QLineEdit* box(QWidget* window, const char* name)
{
    return testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
}

QCheckBox* check(QWidget* window, const char* name)
{
    return testsupport::findControl<QCheckBox>(window, QString::fromLatin1(name));
}

// Buttons are found by a name that carries their index: 13 gives "cmdOptions(13)". The index is
// the same one the command table uses.
QToolButton* button(QWidget* window, int index)
{
    return testsupport::findControl<QToolButton>(window, QStringLiteral("cmdOptions(%1)").arg(index));
}

}  // namespace

// The ledger window on the demo hospital: the card it shows, that loading writes nothing, the
// flag boxes, the status save, the receivable check and what its buttons and popups open.
class TstLedgerWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // Holds one note for each time a fake window is shown. The fakes keep a pointer to this list,
    // and init() empties it.
    QStringList m_opened;

    // Opens the ledger without an account number; hospital number and admission alone select the
    // card. The callers check the result for null before they use it.
    QWidget* openLedger(const QString& hospNum = kHospNum, const QString& admission = kAdmission)
    {
        return m_session->open(kLedger, {orva::admissionInput(components::AdmissionRef::of(admission, hospNum, {}))});
    }

    void fake(const QString& name)
    {
        auto window = std::make_shared<QPointer<FakeTarget>>();
        orva::registerWindow(
            name, [this, name, window]() -> QWidget* { return *window = new FakeTarget(name, &m_opened); },
            [window]() -> QWidget* { return window->data(); });
        m_fakes << name;
    }
    // Names registered by fake(), so that cleanup() can take them out again and the next test
    // starts without them.
    QStringList m_fakes;

    // The statements since the last forget() other than the reads of the card and the audit
    // remark of each load.
    QStringList writesBesidesAudit() const
    {
        // Statements that are expected while a card loads. BEGIN and COMMIT are among them, so a
        // transaction without other content does not count as a write. The comparison is exact,
        // including upper and lower case.
        static const QStringList reads{"BEGIN",
                                       "COMMIT",
                                       "Billing..sp_Billing_UpdateLogRemarks",
                                       "Patient_Data..sp_Adm_GetClerkName",
                                       "Billing..sp_ORVA_LoadConfinementBill",
                                       "Billing..sp_ORVA_LoadMultipleCompanies_Ver2",
                                       "BILLING..spOrva_SearchReceivableInfo"};
        QStringList writes;
        for (const QString& line : m_session->writes()) {
            // The recorded line carries its parameters in brackets, so only the part before the
            // first bracket is compared with the names above.
            const QString name = line.section(QLatin1Char('('), 0, 0);
            if (!reads.contains(name))
                writes << line;
        }
        return writes;
    }

    // Reads the first value of a query as a number, so it also serves for a single numeric column
    // such as AccountStatus. A value that is no number comes back as 0.
    int count(const QString& sql) { return m_session->value(sql).toInt(); }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        ledger::registerWindows();
        // Tells the ledger that the selected patient is discharged, which enables most of its
        // buttons. A test for an undischarged patient has to clear it before opening the window.
        ModORVA::gPickHasDcrDate = true;
        m_opened.clear();
    }
    // QTest calls this after a failed test as well, so the fakes and the flag are put back even
    // when a check has left the test function early.
    void cleanup()
    {
        m_session.reset();
        for (const QString& name : std::as_const(m_fakes))
            orva::unregisterWindow(name);
        m_fakes.clear();
        ModORVA::gPickHasDcrDate = false;
    }

    void showsTheDemoAccount()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        // The amounts fit together, which helps when the demo data change: 23,160 - 9,100 + 12,000
        // - 6,160 = 19,900, and the payers' 2,040 + 10,000 + 6,860 + 1,000 give the same 19,900.
        const QStringList expected{"txtHospNum=00008041",
                                   "txtPatientName(0)=VILLANUEVA",
                                   "txtPatientName(1)=LEONORA",
                                   "txtRoom=SP201",
                                   "txtAccount(0)=1003",
                                   "txtTotalHospBill=23,160.00",
                                   "txtTotalMedicare=9,100.00",
                                   "txtProfFee=12,000.00",
                                   "txttotalpayment=6,160.00",
                                   "txtTotalBill=19,900.00",
                                   "txtTotalReceivable=19,900.00",
                                   "txtAge=30 Days",
                                   "txtAccountTransfer(3)=00008041",
                                   "txtCompany(3)=PERSONAL",
                                   "txtTransferAmount(3)=2,040.00",
                                   "txtAccountTransfer(0)=1003",
                                   "txtCompany(0)=SAGIP HEALTH SYSTEMS INC.",
                                   "txtTransferAmount(0)=10,000.00",
                                   "txtAccountTransfer(1)=0101",
                                   "txtTransferAmount(1)=6,860.00",
                                   "txtAccountTransfer(2)=1002",
                                   "txtTransferAmount(2)=1,000.00",
                                   "txtAccountTransfer(4)=",
                                   "txtUser=CARLITO BUENAFLOR",
                                   "txtAdmClerk=BUENAFLOR, CARLITO RAMOS",
                                   "txtRemarks=PROMISED TO SETTLE THE BALANCE AFTER THE PENSION RELEASE"};
        for (const QString& line : expected) {
            // The control's name is put in front of its text again before comparing, so a failure
            // names the box that is wrong.
            const QString name = line.section(QLatin1Char('='), 0, 0);
            QCOMPARE(name + QLatin1Char('=') + testsupport::findControl<QLineEdit>(window, name)->text(), line);
        }
        QCOMPARE(testsupport::findControl<QComboBox>(window, QStringLiteral("cmbStatus"))->currentText(),
                 QStringLiteral("D.A."));
        // "D.A." on the card corresponds to code 1, and loading the card puts that code into the
        // global status.
        QCOMPARE(ModORVA::gAccountStatus, QStringLiteral("1"));
        QVERIFY(check(window, "chkLateCharges")->isChecked());
        QVERIFY(check(window, "chkMedAdjustment")->isChecked());
        QVERIFY(!check(window, "chkBadDebt")->isChecked());
        QVERIFY(!testsupport::findControl<QLabel>(window, QStringLiteral("lblBlockListed"))->isVisible());
        QCOMPARE(m_session->writes().filter(QStringLiteral("UpdateLogRemarks")).size(), 1);
        QVERIFY(m_session->writes()
                    .filter(QStringLiteral("UpdateLogRemarks"))
                    .first()
                    .contains(QLatin1String("Open Patient Info 100037;")));
    }

    // A search hit opens the ledger modally for the selected row, whose discharge date decides
    // the discharge rule.
    void aSearchHitOpensTheLedger_data()
    {
        QTest::addColumn<QString>("dischargeDate");
        QTest::addColumn<bool>("certificationEnabled");
        QTest::newRow("discharged") << "11/11/2025" << true;
        // A date of blanks only counts as no discharge. init() has set gPickHasDcrDate to true, so
        // the disabled button shows that the selected row decides and not the flag left from
        // before.
        QTest::newRow("not discharged") << "  " << false;
    }
    void aSearchHitOpensTheLedger()
    {
        QFETCH(QString, dischargeDate);
        QFETCH(bool, certificationEnabled);
        ModORVA::setSelectedPatientSource([dischargeDate] {
            return std::optional<ModORVA::SelectedPatient>(
                ModORVA::SelectedPatient{kHospNum, kAdmission, dischargeDate, QStringLiteral("1003")});
        });
        QString total;
        // Starts as the opposite of the expected value, so the comparison fails if the dialog
        // handler never runs.
        bool certification = !certificationEnabled;
        ScriptedDialogs dialogs;
        // The ledger is modal here, so its controls have to be read inside the handler, while the
        // window is still open.
        dialogs.onModal(kLedger, [&](QWidget* ledger) {
            total = box(ledger, "txtTotalBill")->text();
            certification = button(ledger, 1)->isEnabled();
        });
        ModORVA::OpenPatientsLedger();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(total, QStringLiteral("19,900.00"));
        QCOMPARE(certification, certificationEnabled);
    }

    // A payer the split no longer returns leaves the card at the next load, and the primary
    // account takes the whole total again.
    void aReloadClearsThePayersFirst()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        QCOMPARE(box(window, "txtAccountTransfer(0)")->text(), QStringLiteral("1003"));
        m_session->exec(QStringLiteral("DELETE FROM Billing.tbOrvaMultipleCompanyMaster WHERE IDNum = '100037'"));
        // Runs the reload directly, without having to open and close another window first.
        static_cast<frmPatientsLedger*>(window)->Form_Activate();
        for (const char* name :
             {"txtAccountTransfer(0)", "txtTransferAmount(0)", "txtCompany(1)", "txtTransferAmount(2)"})
            QVERIFY2(box(window, name)->text().isEmpty(), name);
        // Before the deletion this slot showed account 00008041 with 2,040.00. With no split rows
        // left it falls back to the admission's account 1003 and the full 19,900.00.
        QCOMPARE(box(window, "txtAccountTransfer(3)")->text(), QStringLiteral("1003"));
        QCOMPARE(box(window, "txtCompany(3)")->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        QCOMPARE(box(window, "txtTransferAmount(3)")->text(), QStringLiteral("19,900.00"));
    }

    // Opening, reloading (every return from a command window) and closing the ledger of an
    // account with every flag set writes nothing but the audit remark, whoever opens it.
    void loadingWritesNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("every right") << "1001";
        QTest::newRow("no right to open late charges") << "1002";
    }
    void loadingWritesNothing()
    {
        QFETCH(QString, user);
        if (user != QLatin1String("1001")) {
            // init() has already started a session for user 1001. It is ended before the new one
            // is created, because a plain assignment would build the second session while the
            // first still existed.
            m_session.reset();
            m_session = std::make_unique<PatientSession>(user);
            QVERIFY(m_session->started());
            ledger::registerWindows();
        }
        // Sets the three flags that belong to the patient table. The late-charges flag needs no
        // preparation, as the demo account already has it set.
        m_session->exec(QStringLiteral(
            "UPDATE Patient_Data.tbPatient SET isPHIC = 1, BadDebt = 1, isAdjust = 1 WHERE IDNum = '100037'"));
        const int logRows = count(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaLateChargesLog"));
        // Comes after the preparation, so that the UPDATE and the row count above are not taken
        // for statements of the ledger.
        m_session->forget();
        QWidget* window = openLedger();
        QVERIFY(window);
        // Loading ticks these boxes from the stored flags. A click on the same boxes writes to the
        // database, so this test guards the difference between the two ways a box can change.
        for (const char* flag : {"chkBadDebt", "chkPHICOptional", "chkMedAdjustment", "chkLateCharges"})
            QVERIFY2(check(window, flag)->isChecked(), flag);
        // Without the right to open late charges the box still shows the stored state, but it
        // cannot be clicked.
        QCOMPARE(check(window, "chkLateCharges")->isEnabled(), user == QLatin1String("1001"));
        static_cast<frmPatientsLedger*>(window)->Form_Activate();
        QVERIFY(window->close());
        QCOMPARE(writesBesidesAudit(), QStringList());
        // One audit remark comes from opening and one from the reload; closing adds none.
        QCOMPARE(m_session->writes().filter(QStringLiteral("UpdateLogRemarks")).size(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaLateChargesLog")), logRows);
        // The three flags were set to 1 each, so a sum of 3 means that none of them has been
        // cleared.
        QCOMPARE(count(QStringLiteral(
                     "SELECT isPHIC + BadDebt + isAdjust FROM Patient_Data.tbPatient WHERE IDNum = '100037'")),
                 3);
    }

    void aClickWritesItsFlag_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("bad debt") << "chkBadDebt"
                                  << QStringList{
                                         "UPDATE Patient_Data..tbPatient SET BadDebt = ? WHERE IDNum = ?(1, 100037)"};
        QTest::newRow("exclude PHIC")
            << "chkPHICOptional"
            << QStringList{"UPDATE Patient_Data..tbPatient SET isPHIC = ? WHERE IDNum = ?(1, 100037)"};
        // This box and the one for late charges start ticked in the demo data, so a click clears
        // them: the statement carries 0. The two boxes above start clear and therefore write 1.
        QTest::newRow("Medicare adjustment closed")
            << "chkMedAdjustment"
            << QStringList{"UPDATE Patient_Data..tbPatient SET isAdjust = ? WHERE IDNum = ?(0, 100037)"};
        // Closing late charges takes two statements, a log entry and the flag itself. They stand
        // between BEGIN and COMMIT so that neither is stored without the other.
        QTest::newRow("late charges closed")
            << "chkLateCharges"
            << QStringList{"BEGIN", "Billing..Orva_Save_LateChargesLog(100037, 1001, CLOSE)",
                           "Billing..sp_Orva_UpdateReceivableOtherInfo(100037, 0)", "COMMIT"};
    }
    void aClickWritesItsFlag()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, writes);
        QWidget* window = openLedger();
        QVERIFY(window);
        // Drops the statements of the load, so the exact comparison below sees only what the click
        // has sent.
        m_session->forget();
        QVERIFY(testsupport::click(window, box));
        QCOMPARE(m_session->writes(), writes);
    }

    void aFailedFlagWriteIsShownAndTheBoxGoesBack()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        // Set after the window is open, so that the load is not disturbed. The failure hits the
        // first statement of the transaction.
        m_session->recorder().failOn(QStringLiteral("Orva_Save_LateChargesLog"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("chkLateCharges")));
        QVERIFY(dialogs.verifyDone());
        // The click had cleared the box. After the error it must be ticked again, in step with the
        // flag, which is still 1 in the database.
        QVERIFY(check(window, "chkLateCharges")->isChecked());
        QCOMPARE(count(QStringLiteral("SELECT lateCharges FROM Billing.tbOrvaMaster WHERE IDNum = '100037'")), 1);
    }

    void saveStoresStatusAndRemarks()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        testsupport::findControl<QComboBox>(window, QStringLiteral("cmbStatus"))->setCurrentIndex(2);
        // The apostrophes check that the text reaches the table unchanged and does not break the
        // statement.
        box(window, "txtRemarks")->setText(QStringLiteral("O'HARA'S LETTER"));
        {
            // The inner block ends this script before the next one in the same test is created.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Receivable Status and Remarks info were updated."), ui::OK)
                .title(QStringLiteral("Notification"));
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(13)")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(ModORVA::gAccountStatus, QStringLiteral("2"));
        QCOMPARE(count(QStringLiteral("SELECT AccountStatus FROM Billing.tbOrvaMaster WHERE IDNum = '100037'")), 2);
        QCOMPARE(m_session->value(QStringLiteral("SELECT Remarks FROM Patient_Data.tbPatient2 WHERE IDNum = '100037'"))
                     .toString(),
                 QStringLiteral("O'HARA'S LETTER"));

        // A failed remark leaves the status as it was and says so instead of the success note.
        testsupport::findControl<QComboBox>(window, QStringLiteral("cmbStatus"))->setCurrentIndex(0);
        // Matches part of the statement text, here the table that holds the remarks of an
        // inpatient.
        m_session->recorder().failOn(QStringLiteral("tbPatient2"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(13)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(ModORVA::gAccountStatus, QStringLiteral("2"));
        // The status chosen was index 0, but 2 is still stored: status and remarks are saved
        // together or not at all, and the global status follows only a successful save.
        QCOMPARE(count(QStringLiteral("SELECT AccountStatus FROM Billing.tbOrvaMaster WHERE IDNum = '100037'")), 2);
    }

    void recomputeReportsItsOutcome()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Patient's confinement bill has been recomputed"), ui::OK)
                .icon(ui::OKOnly);
            m_session->forget();
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(10)")));
            QVERIFY(dialogs.verifyDone());
            // The admission number 100037 selects the inpatient procedure. An outpatient number
            // would call another one.
            QVERIFY(m_session->trace().contains(QStringLiteral("Billing..sp_ORVA_RecomputeInPatient(100037)")));
        }
        m_session->recorder().failOn(QStringLiteral("RecomputeInPatient"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(10)")));
        QVERIFY(dialogs.verifyDone());
    }

    // A right taken away while the ledger is open stops its command at the next click.
    void aGuardedCommandAsksForItsRightAgain()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        QVERIFY(button(window, 10)->isEnabled());
        // The right changes in the database only. The open window is not reloaded, so its button
        // stays enabled and the click gets as far as the command, which has to ask again.
        m_session->exec(QStringLiteral(
            "UPDATE Billing.tbFinancialUserSettings SET RecomputeBill = 0 WHERE UserID = '1001' AND FormType = '3'"));
        // Keeps the UPDATE above, whose text contains "Recompute" as well, out of the trace
        // searched at the end.
        m_session->forget();
        ScriptedDialogs dialogs;
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(10)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(m_session->trace().filter(QStringLiteral("Recompute")).isEmpty());
    }

    // Without a receivable row the ledger offers manual posting of its own admission, whatever
    // the search window selects by now.
    void theReceivableCheckOffersManualPosting_data()
    {
        // The rows use buttons 3, 14 and 17, three of those the command table marks as needing a
        // receivable row.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::newRow("transaction entry, yes") << 3 << int(ui::Yes);
        QTest::newRow("discount entry, yes") << 14 << int(ui::Yes);
        QTest::newRow("salary deduction, no") << 17 << int(ui::No);
    }
    void theReceivableCheckOffersManualPosting()
    {
        QFETCH(int, index);
        QFETCH(int, answer);
        fake(QStringLiteral("frmManualPosting"));
        // Button 17 is hidden at other sites, so the third row could not click it without this
        // setting.
        ModORVA::gClientName = QStringLiteral("RUQ");
        ModORVA::gPickHospNum = QStringLiteral("00008005");
        ModORVA::gPickAdmissionNumber = QStringLiteral("100013");
        QWidget* window = openLedger(QStringLiteral("00008005"), QStringLiteral("100013"));
        QVERIFY(window);
        ModORVA::gPickAdmissionNumber = QStringLiteral("100036");  // the look-up moved the selection on
        // Answering Yes closes the ledger, which may delete the widget. The QPointer turns null in
        // that case, where the plain pointer would be left dangling.
        QPointer<QWidget> ledgerWindow(window);
        ScriptedDialogs dialogs;
        dialogs
            .expectMessage(QStringLiteral("Sorry you are not allowed to use this option to non-AR patients!"),
                           ui::MsgBoxResult(answer))
            .title(QStringLiteral("Notification"))
            .icon(ui::Question)
            .buttons(ui::YesNo);
        // Manual posting is scripted only for Yes, as after No no window may open.
        if (answer == ui::Yes)
            dialogs.onModal(QStringLiteral("frmManualPosting"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(%1)").arg(index)));
        QVERIFY(dialogs.verifyDone());
        if (answer == ui::Yes) {
            // The note names 100013, the admission on the card, although the global selection has
            // already moved on to 100036. On Yes the ledger gives way to manual posting and is no
            // longer loaded.
            QCOMPARE(m_opened, QStringList{"frmManualPosting HospNum=00008005 AdmissionNumber=100013"});
            QVERIFY(PatientSession::isLoaded(kLedger) == false);
        } else {
            QCOMPARE(m_opened, QStringList());
            QVERIFY(ledgerWindow && ledgerWindow->isVisible());
        }
        ModORVA::gClientName = QStringLiteral("DEFAULT");
    }

    void aFailedReceivableReadIsShown()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        // Set after the card has loaded, so it is the receivable check behind button 3 that fails.
        // The error itself must be shown, not the question about non-AR patients, which would
        // treat a failed read as a missing row.
        m_session->recorder().failOn(QStringLiteral("tbOrvaMaster"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"));
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(3)")));
        QVERIFY(dialogs.verifyDone());
    }

    void aButtonOpensItsWindow()
    {
        fake(QStringLiteral("frmStatementOfAccountOptions"));
        QWidget* window = openLedger();
        QVERIFY(window);
        ScriptedDialogs dialogs;
        // Starts as true so that the check below also fails when the handler does not run. While
        // the opened window waits for the user, the hourglass must be off.
        bool hourglassWhileOpen = true;
        dialogs.onModal(QStringLiteral("frmStatementOfAccountOptions"),
                        [&](QWidget*) { hourglassWhileOpen = ui::isHourGlass(); });
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
        QVERIFY(!hourglassWhileOpen);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_opened.size(), 1);
        QVERIFY2(m_opened.first().contains(
                     QLatin1String("AccountNum=00008041 PrimaryCompany=PERSONAL Company1=SAGIP HEALTH SYSTEMS INC.")),
                 qPrintable(m_opened.first()));
        // The amounts come from the card's boxes as plain numbers, "2,040.00" as 2040, and the
        // unused payer slot 4 gives 0.
        QVERIFY2(m_opened.first().contains(
                     QLatin1String("PrimaryAmount=2040 Amount1=10000 Amount2=6860 Amount3=1000 Amount4=0")),
                 qPrintable(m_opened.first()));
    }

    // The popup items that open a window hand it the card's values; Clearance does nothing.
    void aPopupItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("values");  // the beginning of what the window was handed
        QTest::newRow("confinement balances")
            << "mnuConfinementBalances"
            << "frmOpenItemsReport"
            << "ReportType=Confinement Balances HospNum=00008041 PatientName=Ms. LEONORA VILLANUEVA "
               "PatientAddress=19 KAMIA ST. MALIWANAG DEMO CITY, DEMO PROVINCE 9901";
        // The letter gets its own form of the card's data: names and address in mixed case, no
        // "Ms.", and a bill of 7900 instead of the card's total of 19,900. The text stops at
        // "ConfinementDate=" because only the beginning is compared.
        QTest::newRow("reminder letter") << "mnuReminder"
                                         << "frmReminderLetter"
                                         << "HospNum=00008041 AdmissionNumber=100037 Address1=19 Kamia St. Maliwanag "
                                            "Address2=Demo City HospitalBill=7900 "
                                            "PatientName=Leonora Villanueva LastName=Villanueva ConfinementDate=";
        QTest::newRow("promissory note")
            << "mnuPromisory"
            << "frmPromisory"
            << "HospNum=00008041 AdmissionNumber=100037 PatientName=Ms. LEONORA VILLANUEVA "
               "Address=19 KAMIA ST. MALIWANAG DEMO CITY, DEMO PROVINCE 9901 TelNum=(099) 555-5041 dcrDate=";
        QTest::newRow("consolidate") << "mnuConsolidate"
                                     << "frmConsolidation"
                                     << "HospNum=00008041 AdmissionNumber=100037";
        // An empty window name marks an item that must open nothing.
        QTest::newRow("clearance") << "mnuClearance"
                                   << ""
                                   << "";
    }
    void aPopupItemOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, values);
        if (!window.isEmpty())
            fake(window);
        QWidget* ledgerWindow = openLedger();
        QVERIFY(ledgerWindow);
        ScriptedDialogs dialogs;
        if (!window.isEmpty())
            dialogs.onModal(window);
        // The action is triggered directly, so the popup menu that contains it need not be opened.
        ledgerWindow->findChild<QAction*>(item)->trigger();
        QVERIFY(dialogs.verifyDone());
        if (window.isEmpty()) {
            QCOMPARE(m_opened, QStringList());
            return;
        }
        QCOMPARE(m_opened.size(), 1);
        QVERIFY2(m_opened.first().startsWith(window + QLatin1Char(' ') + values), qPrintable(m_opened.first()));
    }

    // Button 1 leads to frmCertification, for which this test registers no fake. The ledger must
    // then show a notice instead of failing silently.
    void aWindowNotBuiltYetSaysSo()
    {
        QWidget* window = openLedger();
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK).icon(ui::Information);
        QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(1)")));
        QVERIFY(dialogs.verifyDone());
    }

    // F1 stands for "Patient Information" and does nothing while that button is disabled.
    void f1FollowsPatientInformation()
    {
        fake(QStringLiteral("frmPatientMasterFileInfo"));
        // Has to be cleared before the window opens, as init() has set it to true.
        ModORVA::gPickHasDcrDate = false;
        QWidget* window = openLedger();
        QVERIFY(window);
        QVERIFY(!button(window, 12)->isEnabled());
        // Buttons 0, 9 and 18 stay enabled without a discharge, which agrees with the enable
        // matrix in the rules tests and shows that the window as a whole is not locked.
        QVERIFY(button(window, 0)->isEnabled() && button(window, 9)->isEnabled() && button(window, 18)->isEnabled());
        QVERIFY(!box(window, "txtRemarks")->isEnabled());
        {
            ScriptedDialogs dialogs;
            QVERIFY(testsupport::pressKey(Qt::Key_F1));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_opened, QStringList());
        // The first ledger is closed before the flag changes, so the second one loads its card
        // with the new value.
        QVERIFY(window->close());

        ModORVA::gPickHasDcrDate = true;
        window = openLedger();
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmPatientMasterFileInfo"));
        QVERIFY(testsupport::pressKey(Qt::Key_F1));
        QVERIFY(dialogs.verifyDone());
        // Only the hospital number arrives, because this command leaves the admission number out.
        QCOMPARE(m_opened, QStringList{"frmPatientMasterFileInfo HospNum=00008041"});
    }

    void consolidationItems()
    {
        QWidget* window = openLedger(QStringLiteral("00008003"), QStringLiteral("P004001"));
        QVERIFY(window);
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Sorry, you are not allowed to use this option to OPD"), ui::OK)
                .icon(ui::Critical);
            window->findChild<QAction*>(QStringLiteral("mnuUnconsolidate"))->trigger();
            QVERIFY(dialogs.verifyDone());
            // The refusal depends on the admission number alone: P004001 is turned away before a
            // single statement is sent.
            QCOMPARE(m_session->trace(), QStringList());
        }
        QVERIFY(window->close());

        // Makes the demo admission a consolidated one, which the messages below depend on.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbBillConsolidation (IDNum, OPDIDNum, HospNum, Amount) "
                                       "VALUES ('100037', 'P004099', '00008041', 10)"));
        window = openLedger();
        QVERIFY(window);
        ScriptedDialogs dialogs;
        // The messages are listed in the order of the three triggers below. Consolidating is
        // refused because the row exists, the first unconsolidate asks and then reports success,
        // and the second finds nothing left to undo.
        dialogs.expectMessage(QStringLiteral("The patient has already been consolidated"), ui::OK)
            .icon(ui::Information);
        dialogs
            .expectMessage(QStringLiteral("Are you sure you want to unconsolidate OPD with In patient bill?"), ui::Yes)
            .buttons(ui::YesNo);
        dialogs.expectMessage(
            QStringLiteral("In patient charges has been successfully unconsolidated with OPD charges"), ui::OK);
        dialogs.expectMessage(QStringLiteral("The patient was not consolidated with OPD bill!"), ui::OK);
        window->findChild<QAction*>(QStringLiteral("mnuConsolidate"))->trigger();
        window->findChild<QAction*>(QStringLiteral("mnuUnconsolidate"))->trigger();
        window->findChild<QAction*>(QStringLiteral("mnuUnconsolidate"))->trigger();
        QVERIFY(dialogs.verifyDone());
        // The count of 0 shows that the row inserted above was really removed, not just reported
        // as removed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Billing.tbBillConsolidation")), 0);
    }

    void theReceivableLedgerReportShowsTheAccount()
    {
        // The viewer needs the report layouts, so the path has to be set before the report is
        // opened.
        ModORVA::gReportPath =
            QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
        QWidget* window = openLedger();
        QVERIFY(window);
        QString caption;
        ScriptedDialogs dialogs;
        // The title is copied while the viewer is open, since the window may be gone once the
        // trigger returns. The text starts empty, so a handler that never runs makes the
        // comparison fail.
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget* viewer) { caption = viewer->windowTitle(); });
        window->findChild<QAction*>(QStringLiteral("mnuComplete"))->trigger();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(caption, QStringLiteral("Receivable Ledger"));
    }
};

ORVA_TEST_CLASS(TstLedgerWindow)

#include "tst_ledgerwindow.moc"
