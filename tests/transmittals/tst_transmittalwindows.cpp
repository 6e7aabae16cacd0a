/*
 * Opens the transmittal windows in a demo session, types and clicks in them, and then checks the
 * lists, the recorded statements and the database rows. Each test gets a new PatientSession from
 * init, and cleanup closes the windows before that session goes. Expected message boxes and modal
 * windows are scripted before the click that raises them, because the click does not return until
 * they are answered. Control names and message texts are matched literally, so changing one in a
 * window means changing it here.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

#include "common/reportrunner.h"
#include "layoutcheck.h"
#include "patientsfixture.h"
#include "platform/reportengine/report.h"
#include "recordingbackend.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "transmittals/frmInvoiceCancellation.h"
#include "transmittals/frmInvoiceReprinting.h"
#include "transmittals/frmInvoicing.h"
#include "transmittals/transmittalrows.h"
#include "transmittals/windows.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

// Cleanup unregisters just these names, so a window added to registerWindows needs its name here
// too.
const QStringList kWindows{"frmInvoicing", "frmInvoiceReprinting", "frmInvoiceCancellation", "frmListOfLumpsumPayments",
                           "frmUpdateLumpsum"};

// Reads the current values of the report held in the global gReport, in the order of its parameter
// fields. Without a report the list is empty, which fails the later comparisons instead of
// crashing. Call it while the viewer is open, as the modal callbacks below do.
QStringList reportParams()
{
    QStringList params;
    if (ModORVA::gReport)
        for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
            params << field.CurrentValue().toString();
    return params;
}

// Types text into the control and tabs: false when its check kept the focus there.
bool leaves(QWidget* window, const QString& control, const QString& text)
{
    // Old text is removed first so that the new text replaces it. Controls of another type are
    // left as they are.
    if (auto* box = testsupport::findControl<QLineEdit>(window, control))
        box->clear();
    // False also covers text that could not be entered at all, so tests that expect a refusal also
    // check the message box.
    return patientstest::enterAndLeave(window, control, text)
           && testsupport::focusedControl() != testsupport::findControl(window, control);
}

QTableView* list(QWidget* window, const char* name)
{
    return testsupport::findControl<QTableView>(window, QString::fromLatin1(name));
}

}  // namespace

// The transmittal windows driven as the clerk does, on the demo hospital.
class TstTransmittalWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // First value of a query as text. Numbers are therefore compared as strings throughout, such
    // as "9" for a count.
    QString scalar(const QString& sql) { return m_session->value(sql).toString(); }

    // Searches the invoice window for text, as typed and left with Tab.
    void search(QWidget* w, const QString& text) { QVERIFY(leaves(w, QStringLiteral("txtAccount(0)"), text)); }

private slots:
    void init()
    {
        // The session logs in as employee 1001, the same number the login remarks are looked up by
        // further down.
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
        transmittals::registerWindows();
        // The layout folder comes from the build, so the statements are printed from the real
        // layout files of the default set.
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
    }
    void cleanup()
    {
        // The order is the reverse of init: windows close first, then their names go, and the
        // session they were opened through goes last.
        testsupport::unloadAll();
        for (const QString& window : kWindows)
            orva::unregisterWindow(window);
        m_session.reset();
    }

    // The main road: the account, its patients, the move, the generation and its statement.
    void generationFromTheWindow()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoicing"));
        // The cast gives access to the two list models, included and patients, which are checked
        // directly rather than through the table views.
        auto* window = qobject_cast<frmInvoicing*>(w);
        QVERIFY(window);
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("2001")));
        // Leaves the discharge dates out of the search, so the row count does not depend on the
        // day the test runs.
        testsupport::findControl<QCheckBox>(w, QStringLiteral("chkExcludeDate"))->setChecked(true);
        // Before any search the moves do nothing.
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QCOMPARE(window->included().rowCount(), 0);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdSearchPatients")));
        // Twelve discharges, two of them already on a transmittal.
        QCOMPARE(window->patients().rowCount(), 10);
        // Amounts are shown with a thousands comma, which makes them wider and gives the column
        // check below something to catch.
        QVERIFY(window->patients().cell(0, transmittals::PatientRows::kAmount).contains(QLatin1Char(',')));
        // The amounts and the headings show whole in both lists.
        QCOMPARE(testsupport::cutColumns(list(w, "grdPatients")), QStringList());
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(1)")));
        QCOMPARE(window->included().rowCount(), 10);
        QCOMPARE(testsupport::cutColumns(list(w, "grdIncludedPatients")), QStringList());
        QCOMPARE(window->patients().rowCount(), 1);  // its empty layout
        // The button for moving back works on the current row, so the last of the ten rows, index
        // 9, is selected first.
        list(w, "grdIncludedPatients")->setCurrentIndex(window->included().index(9, 1));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(2)")));
        QCOMPARE(window->included().rowCount(), 9);
        // The count stays 1 because the returned patient takes the place of the blank row instead
        // of being added below it. Only isPatientRow tells the two states apart.
        QCOMPARE(window->patients().rowCount(), 1);
        QVERIFY(window->patients().isPatientRow(0));

        QStringList params;
        ScriptedDialogs dialogs;
        // The parameters are copied while the viewer is open, and compared after the click has
        // returned.
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) { params = reportParams(); });
        QVERIFY(testsupport::click(w, QStringLiteral("cmdSave")));
        QVERIFY2(dialogs.verifyDone(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        // The positions follow the company layout: 1 is the name, 7 the printed number and 9 the
        // account code. value() gives an empty text when an index is out of range, so a short list
        // fails the comparison cleanly.
        QCOMPARE(params.value(1), QStringLiteral("PALAYAN FOODS CORPORATION"));
        // The stored counter stands at 41, so the next number is 42, padded to eight digits.
        QCOMPARE(params.value(7), QStringLiteral("00000042"));
        QCOMPARE(params.value(9), QStringLiteral("2001"));
        // One detail row for each patient left in the list: ten were moved over and one was taken
        // back.
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceDetail where InvoiceNumber = "
                                       "'00000042'")),
                 QStringLiteral("9"));
        // Reset for the next transmittal.
        QVERIFY(window->included().isPatientRow(0) == false);
        QVERIFY(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"))->text().isEmpty());
    }

    // A failed generation shows the error, keeps the lists for another try and leaves nothing;
    // so does a failed cancellation.
    void failedSavesRollBack()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoicing"));
        auto* window = qobject_cast<frmInvoicing*>(w);
        QVERIFY(leaves(w, QStringLiteral("txtAccount(0)"), QStringLiteral("2002")));
        testsupport::findControl<QCheckBox>(w, QStringLiteral("chkExcludeDate"))->setChecked(true);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdSearchPatients")));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(1)")));
        QString why;
        {
            // The inner scope ends this script before the one for the cancellation is set up.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
                .title(QStringLiteral("Error!"));
            // The recorder makes the named statement fail while the lambda presses Save. The
            // helper checks that nothing stays behind and puts its reason into why, which becomes
            // the failure text.
            QVERIFY2(testsupport::failedSaveRollsBack(
                         m_session->recorder(), QStringLiteral("sp_ORVA_EndorsementReprint"), w,
                         [&] { testsupport::click(w, QStringLiteral("cmdSave")); }, &why),
                     qPrintable(why));
            QVERIFY(dialogs.verifyDone());
        }
        // All ten patients are still listed, so the clerk can press Save again without a new
        // search.
        QCOMPARE(window->included().rowCount(), 10);
        // The counter is back at 41. If drawing the number were not part of the same transaction,
        // each failed save would leave a gap in the invoice numbers.
        QCOMPARE(scalar(QStringLiteral("select BSNum from Billing.tbOrvaBSNum")), QStringLiteral("41"));

        QWidget* c = m_session->open(QStringLiteral("frmInvoiceCancellation"));
        search(c, QStringLiteral("00000039"));
        ScriptedDialogs dialogs;
        // The messages are expected in this order: the question is answered with Yes, and only
        // then does the save run and fail.
        dialogs.expectMessage(QStringLiteral("Are you sure you want to cancel invoice #: 00000039?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
            .title(QStringLiteral("Error!"));
        // The failure is placed at the log remark rather than at the cancellation itself. The
        // invoice must still come out uncancelled, so both belong to one transaction.
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), QStringLiteral("sp_Billing_UpdateLogRemarks"), c,
                     [&] { testsupport::click(c, QStringLiteral("fltOptions(0)")); }, &why),
                 qPrintable(why));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceMaster where InvoiceNumber = "
                                       "'00000039' and Cancelled = 1")),
                 QStringLiteral("0"));
    }

    // A code of digits is taken only when it is an active account.
    void digitsMustBeAnActiveAccount()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoicing"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
        // The focus stays in the box after the refusal, which is what makes leaves return false.
        QVERIFY(!leaves(w, QStringLiteral("txtAccount(0)"), QStringLiteral("2003")));
        QVERIFY(dialogs.verifyDone());
        // The refused code is cleared, and the next line shows that the box then takes a valid
        // account without another message.
        QVERIFY(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAccount(0)"))->text().isEmpty());
        QVERIFY(leaves(w, QStringLiteral("txtAccount(0)"), QStringLiteral("2002")));
    }

    // An empty list is refused with a message and draws no number.
    void emptyListIsRefused()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoicing"));
        // The account is valid, so the missing patients are the only reason left for the refusal.
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("2001")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("no patient in the list"), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdSave")));
        QVERIFY(dialogs.verifyDone());
        // The counter is untouched, so the list is checked before a number is drawn.
        QCOMPARE(scalar(QStringLiteral("select BSNum from Billing.tbOrvaBSNum")), QStringLiteral("41"));
    }

    // The invoice search: a company's invoices, an invoice number, a name through the company
    // search, and a text that is neither.
    void invoiceSearchRouting()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoiceReprinting"));
        QTableView* grid = list(w, "grdInvoices");
        search(w, QStringLiteral("2001"));
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->model()->rowCount(), 2);  // with the statement of the batch allocation
        search(w, QStringLiteral("00000040"));
        // Column 5 holds the account code. It shows that the number search found the invoice of
        // the other account and replaced the earlier rows.
        QCOMPARE(grid->model()->index(0, 5).data().toString(), QStringLiteral("2002"));
        // Digits with one closing letter count as an invoice number. A miss therefore only
        // disables the grid, and the focus may move on.
        search(w, QStringLiteral("00000099A"));  // an invoice number not on file: no message
        QVERIFY(!grid->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
        // Letters alone go to the company search. With no company found the account message
        // appears and the focus stays, unlike the miss above.
        QVERIFY(!leaves(w, QStringLiteral("txtAccount(0)"), QStringLiteral("ZZZNOBODY")));
        QVERIFY(dialogs.verifyDone());
    }

    // The picker: a choice closes the window and is read after it closed, also after a later
    // opening closed without one.
    void pickerKeepsItsChoice()
    {
        ScriptedDialogs dialogs;
        // The callback plays the clerk while openWindow is still waiting. A QVERIFY inside it
        // returns from the callback only, so a failure is recorded but the test goes on.
        dialogs.onModal(QStringLiteral("frmInvoiceReprinting"), [&](QWidget* w) {
            search(w, QStringLiteral("2002"));
            QVERIFY(testsupport::click(w, QStringLiteral("fltOptions(0)")));
        });
        orva::OpenRequest request;
        request.window = QStringLiteral("frmInvoiceReprinting");
        request.inputs = {{QStringLiteral("ReportType"), QStringLiteral("UNPAID BILLS")}};
        QVERIFY(orva::openWindow(request));
        QVERIFY(dialogs.verifyDone());
        // The choice must have closed and unloaded the window, so the values read next cannot come
        // from the instance the clerk used.
        QVERIFY(!PatientSession::isLoaded(request.window));
        // Loads the window anew for each property and unloads it again, so a value passes only
        // when it outlives the window. A QVERIFY cannot stand in here because the lambda returns a
        // value.
        const auto read = [&](const char* property) {
            QWidget* w = orva::loadWindow(request.window);
            const QString value = w->property(property).toString();
            orva::unloadWindow(request.window);
            return value;
        };
        QCOMPARE(read("AccountNum"), QStringLiteral("2002"));
        QCOMPARE(read("AccountName"), QStringLiteral("TALAMPAS MINING DEVELOPMENT CORP."));
        QCOMPARE(read("InvoiceNum"), QStringLiteral("00000040"));
        ScriptedDialogs again;
        // The second button closes the window without a choice. The earlier invoice must still be
        // returned, so opening the window must not reset what was chosen.
        again.onModal(QStringLiteral("frmInvoiceReprinting"),
                      [&](QWidget* w) { QVERIFY(testsupport::click(w, QStringLiteral("fltOptions(1)"))); });
        QVERIFY(orva::openWindow(request));
        QCOMPARE(read("InvoiceNum"), QStringLiteral("00000040"));
    }

    // The receipt cells: a date keeps the stored second date and free text; a bad date is refused.
    void receiptSave()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoiceReprinting"));
        search(w, QStringLiteral("2001"));
        QTableView* grid = list(w, "grdInvoices");
        // Column 7 is the date received. Making the cell current brings up the entry box over the
        // grid, which the visibility check relies on.
        grid->setCurrentIndex(grid->model()->index(0, 7));
        auto* entry = testsupport::findControl<QLineEdit>(w, QStringLiteral("txtEntry"));
        QVERIFY(entry->isVisible());
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Invalid Date!"), ui::OK).icon(ui::Critical);
            // Neither month 13 nor day 45 exists, so the text is no date in either order of day
            // and month.
            entry->setText(QStringLiteral("13/45/2026"));
            QVERIFY(testsupport::press(entry, Qt::Key_Return));
            QVERIFY(dialogs.verifyDone());
        }
        // Drops the statements traced so far, so the check below can only match the save that
        // follows. The entry box is still in use after the refusal.
        m_session->forget();
        entry->setText(QStringLiteral("12/05/2026"));
        QVERIFY(testsupport::press(entry, Qt::Key_Return));
        // The statement carries all five receipt values. Only the date is new; the receiver, the
        // second date and the free text are sent back as stored, since leaving one out would
        // overwrite it.
        QVERIFY(m_session->trace().contains(QStringLiteral(
            "Billing..spOrva_SaveReceivedInvoice(00000039, NENITA C. BALTAZAR, 12/05/2026, 11/25/2026, FOR PAYMENT)")));
        // The grid shows the new date at once, without another search.
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QStringLiteral("12/05/2026"));
        QCOMPARE(scalar(QStringLiteral("select FreeText from Billing.tbOrvaInvoiceMaster where InvoiceNumber = "
                                       "'00000039'")),
                 QStringLiteral("FOR PAYMENT"));
    }

    // Walks through one cancellation in three steps: nothing searched yet, the question answered
    // with No, and the question answered with Yes.
    void cancellation()
    {
        QWidget* w = m_session->open(QStringLiteral("frmInvoiceCancellation"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Please select invoice number from the grid!"), ui::OK);
            QVERIFY(testsupport::click(w, QStringLiteral("fltOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        search(w, QStringLiteral("00000040"));
        {
            ScriptedDialogs dialogs;
            // The search alone selects the invoice, so no row is clicked. After No the window
            // stays open with the same invoice, and the last step asks the same question again.
            dialogs.expectMessage(QStringLiteral("Are you sure you want to cancel invoice #: 00000040?"), ui::No);
            QVERIFY(testsupport::click(w, QStringLiteral("fltOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        // Clears the trace after the refused attempt, so the cancel statement found below belongs
        // to the confirmed one.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to cancel invoice #: 00000040?"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Invoice # 00000040 was successfully cancelled"), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("fltOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(m_session->trace().contains(QStringLiteral("Billing..sp_ORVA_CancelInvoiceMaster(00000040)")));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceMaster where InvoiceNumber = "
                                       "'00000040' and Cancelled = 1")),
                 QStringLiteral("1"));
        // The remark goes into the employee's open login, the row without a log-out date. The
        // expected text stops at " on " because what follows varies from run to run.
        QVERIFY(scalar(QStringLiteral("select Remarks from Billing.tbBilling_UserLogin where EmployeeID = '1001' and "
                                      "LogOutDate is null"))
                    .contains(QStringLiteral("Invoice Cancelled #00000040 on ")));
        // A successful cancellation closes the window by itself, unlike the refusal and the No
        // above.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmInvoiceCancellation")));
    }

    // Covers an unknown document, a correction that is declined and the same correction confirmed.
    // The typed amount stays in the box after No, so the second click saves it without typing it
    // again.
    void lumpsumCorrection()
    {
        QWidget* w = m_session->open(QStringLiteral("frmUpdateLumpsum"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Document doesn't exist!"), ui::OK)
                .title(QStringLiteral("Notification"));
            QVERIFY(!leaves(w, QStringLiteral("txtRefNum"), QStringLiteral("NOSUCH")));
            QVERIFY(dialogs.verifyDone());
        }
        // The blanks around the number are typed on purpose: the document is found, and the box
        // then shows the trimmed number.
        QVERIFY(leaves(w, QStringLiteral("txtRefNum"), QStringLiteral(" OR100203 ")));
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtRefNum"))->text(),
                 QStringLiteral("OR100203"));
        // Leaving the number box loads the stored amount, here 8000. The new amount is set only
        // afterwards, or the load would overwrite it.
        QCOMPARE(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAmount"))->text(), QStringLiteral("8000"));
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("7500.50"));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Save the amount of OR # OR100203"), ui::No);
            QVERIFY(testsupport::click(w, QStringLiteral("optOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        // The stored amount is unchanged after No. The %g format leaves out trailing zeros, so the
        // comparison does not depend on how the database writes a number with decimals.
        QCOMPARE(
            scalar(QStringLiteral("select printf('%g', Amount) from Billing.tbCashORMaster where RefNum = 'OR100203'")),
            QStringLiteral("8000"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Save the amount of OR # OR100203"), ui::Yes);
        dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(
            scalar(QStringLiteral("select printf('%g', Amount) from Billing.tbCashORMaster where RefNum = 'OR100203'")),
            QStringLiteral("7500.5"));
        // The remark names the document and the amount in its short form: 7500.50 as typed is
        // logged as 7500.5.
        QVERIFY(scalar(QStringLiteral("select Remarks from Billing.tbBilling_UserLogin where EmployeeID = '1001' and "
                                      "LogOutDate is null"))
                    .contains(QStringLiteral("Lumpsum Updated OR#OR100203 Amount 7500.5 on ")));
    }

    // Prints with the choices the window opens with. They give D and A, the same pair that
    // lumpsumReport returns for 0 and 0.
    void lumpsumListPrints()
    {
        QWidget* w = m_session->open(QStringLiteral("frmListOfLumpsumPayments"));
        QStringList params;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) { params = reportParams(); });
        QVERIFY(testsupport::click(w, QStringLiteral("optOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        // Only the two letters are compared, because the address after them comes from the demo
        // data.
        QCOMPARE(params.mid(0, 2), (QStringList{"D", "A"}));
    }
};

ORVA_TEST_CLASS(TstTransmittalWindows)
#include "tst_transmittalwindows.moc"
