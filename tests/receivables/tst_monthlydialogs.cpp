/*
 * Drives three receivables dialogs as a clerk would and checks what reaches the report: patients
 * by diagnosis, the monthly receivables and the unpaid bills by invoice. A test opens its window,
 * fills the controls, prints, and compares the layout file, the caption and the positional values
 * held in the returned Shown. Message boxes and modal windows are scripted in a ScriptedDialogs
 * before the click that raises them, and verifyDone is checked before the result is read. The
 * invoice dialog and InvoicePicker exchange their values through Qt properties, so the property
 * names are the contract between them.
 */
#include <QDateEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/db/dates.h"
#include "platform/ui/form.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

namespace {

// The invoice window as far as the unpaid bills by invoice use it: the values it takes and gives.
class InvoicePicker : public QWidget, public ui::FormBase {
    Q_OBJECT
    Q_PROPERTY(QString ReportType MEMBER reportType)
    Q_PROPERTY(QString AccountNum MEMBER account)
    Q_PROPERTY(QString AccountName MEMBER name)
    Q_PROPERTY(QString InvoiceNum MEMBER invoice)

public:
    // The account and name start with texts that no row expects. If the dialog copied them after
    // the picker was closed without a choice, the account box would read OLD instead of 1002 and
    // the comparison would fail.
    QString reportType, account = QStringLiteral("OLD"), name = QStringLiteral("OLD NAME"), invoice;

    // The same name registers the window and scripts its modal run in unpaidBillsByInvoice, so the
    // three places change together.
    InvoicePicker() { applySetup(this, QStringLiteral("frmInvoiceReprinting")); }
};

}  // namespace

// The monthly summaries and the unpaid bills by invoice.
class TstMonthlyDialogs : public ReceivablesTest {
    Q_OBJECT

private slots:
    // Any day of the month gives the month's first and last day; a code of five digits or more is
    // a personal account as typed, a shorter one a company looked up.
    void diagnosisOfTheMonth_data()
    {
        // typed is what goes into the account box and account is what the report must receive;
        // first and last are the month's bounds as MM/dd/yyyy text.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // A day in the middle of the month: 12 February 2024 must widen to the 1st and the 29th.
        // The eight digits keep their leading zeros, so the code has to travel as text.
        QTest::newRow("February of a leap year, a personal account") << QDate(2024, 2, 12) << "00008041"
                                                                     << "00008041"
                                                                     << "02/01/2024"
                                                                     << "02/29/2024";
        // The day given is already the first of the month, and 2023 has no 29 February, so the end
        // must be the 28th.
        QTest::newRow("a company's code of four digits") << QDate(2023, 2, 1) << "1003"
                                                         << "1003"
                                                         << "02/01/2023"
                                                         << "02/28/2023";
        // The day given is the last of the year: a month end worked out from the following month
        // has to cross into 2025 and come back to 12/31/2024.
        QTest::newRow("no account, December") << QDate(2024, 12, 31) << ""
                                              << ""
                                              << "12/01/2024"
                                              << "12/31/2024";
    }
    void diagnosisOfTheMonth()
    {
        QFETCH(QDate, day);
        QFETCH(QString, typed);
        QFETCH(QString, account);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QWidget* window = m_session->open(QStringLiteral("frmSummaryOfPatientsDiagnosis"));
        QVERIFY(window);
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpReportDate"))->setDate(day);
        // The row without an account never enters the box, which covers printing from an untouched
        // field.
        if (!typed.isEmpty())
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), typed));
        // Leaving the box with a company's code fills in its name; this must have happened before
        // printing, since the dialog is gone afterwards.
        if (typed == QLatin1String("1003"))
            QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs, QStringLiteral("cmdOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("SummaryOfPatientWithDiagnosis.rpt"));
        QCOMPARE(shown->caption, QStringLiteral("Monthly Summary of Patients With Diagnosis"));
        // The layout takes its values by position: first day, last day, account, hospital address.
        // value() gives an invalid QVariant past the end, so a list that is too short fails the
        // comparison with the address instead of asserting inside QList.
        QCOMPARE(shown->values.value(0).toString(), first);
        QCOMPARE(shown->values.value(1).toString(), last);
        QCOMPARE(shown->values.value(2).toString(), account);
        QCOMPARE(shown->values.value(3).toString(), ModORVA::gAddress1);
        // Printing closes this dialog, so the window pointer must not be used from here on.
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmSummaryOfPatientsDiagnosis")));
    }

    // The insurer's amount is read whole; one that is no amount is refused and nothing prints.
    void monthlySummaryAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<double>("amount");
        // The comma is a thousands separator here: 1,500 must arrive as 1500 and not stop at 1.
        QTest::newRow("grouped") << "1,500" << true << 1500.0;
        QTest::newRow("with cents") << "250.75" << true << 250.75;
        // Nothing typed counts as zero and is not an error.
        QTest::newRow("empty") << "" << true << 0.0;
        // One digit after the comma is no valid group. A lenient reader would make 1 or 15 of it;
        // the dialog has to refuse it. The amount in this row is not compared, because the test
        // returns before that.
        QTest::newRow("a comma out of place") << "1,5" << false << 0.0;
    }
    void monthlySummaryAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, printed);
        QFETCH(double, amount);
        QWidget* window = open(QStringLiteral("frmMonthlySummaryOfAR"), QStringLiteral("Monthly Summary of AR"));
        QVERIFY(window);
        box(window, QStringLiteral("txtPhilhealth"))->setText(typed);
        ScriptedDialogs dialogs;
        if (!printed) {
            dialogs.expectMessage(QStringLiteral("Invalid number!"), ui::OK).icon(ui::Critical);
            // A plain click instead of print, as no report is to appear. The message is scripted
            // first because the click raises it.
            QVERIFY(testsupport::click(window, QStringLiteral("cmdOptions(0)")));
            QVERIFY(dialogs.verifyDone());
            // After a refusal the dialog stays open, so the clerk can correct the amount.
            QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmMonthlySummaryOfAR")));
            return;
        }
        const std::optional<Shown> shown = print(window, dialogs, QStringLiteral("cmdOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("UnpaidBillsMonthlySummary.rpt"));
        QCOMPARE(shown->caption, QStringLiteral("Monthly Summary of Charges"));
        // The amount goes out as a number in the fourth place; QCOMPARE compares doubles with a
        // small relative tolerance.
        QCOMPARE(shown->values.value(3).toDouble(), amount);
        QVERIFY(shown->text.contains(QLatin1String("MONTHLY SUMMARY OF ACCOUNTS RECEIVABLE")));
    }

    // The invoice picked fills the three boxes; a picker closed without a choice leaves them; "All"
    // sends no invoice; the export is asked at every site.
    void unpaidBillsByInvoice_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("backToAll");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("sentInvoice");
        QTest::newRow("an invoice picked") << "INV-0007" << false << "1003"
                                           << "INV-0007"
                                           << "INV-0007";
        // Going back to every bill changes what is sent but not what is shown: the box keeps
        // INV-0007 while the report gets an empty invoice. That is why invoice and sentInvoice are
        // separate columns.
        QTest::newRow("then every bill again") << "INV-0007" << true << "1003"
                                               << "INV-0007"
                                               << "";
        // With nothing picked, the 1002 typed beforehand must survive in the box and in the
        // report.
        QTest::newRow("the picker closed without a choice") << "" << false << "1002"
                                                            << ""
                                                            << "";
    }
    void unpaidBillsByInvoice()
    {
        QFETCH(QString, picked);
        QFETCH(bool, backToAll);
        QFETCH(QString, account);
        QFETCH(QString, invoice);
        QFETCH(QString, sentInvoice);
        // The second function asks IsLoaded first and answers nullptr otherwise, so asking for an
        // open window does not go through Form when there is none.
        orva::registerWindow(
            QStringLiteral("frmInvoiceReprinting"), [] { return static_cast<QWidget*>(ui::Form<InvoicePicker>()); },
            [] { return ui::IsLoaded<InvoicePicker>() ? static_cast<QWidget*>(ui::Form<InvoicePicker>()) : nullptr; });
        QWidget* window = m_session->open(QStringLiteral("frmUnpaidbyInvoice"));
        QVERIFY(window);
        // The blank at the end belongs to the expected title.
        QCOMPARE(window->windowTitle(), QStringLiteral("Unpaid Bills "));
        // Starts from a different account than the picker gives, so that 1003 in the box later can
        // have come only from the pick.
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccountNum"), QStringLiteral("1002")));
        {
            // The clerk finds the company's invoices and picks one, or closes the window without.
            ScriptedDialogs picking;
            // Filled inside the callback and compared after it: a failing QCOMPARE in the lambda
            // would return from the lambda alone and let the test run on.
            QString reportType;
            picking.onModal(QStringLiteral("frmInvoiceReprinting"), [&](QWidget* w) {
                reportType = w->property("ReportType").toString();
                if (picked.isEmpty())
                    return;
                w->setProperty("AccountNum", QStringLiteral("1003"));
                w->setProperty("AccountName", QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
                w->setProperty("InvoiceNum", picked);
            });
            QVERIFY(choose(window, QStringLiteral("optByInvoice")));
            QVERIFY(picking.verifyDone());
            QCOMPARE(reportType, QStringLiteral("UNPAID BILLS"));
        }
        QCOMPARE(box(window, QStringLiteral("txtAccountNum"))->text(), account);
        QCOMPARE(box(window, QStringLiteral("txtInvoice"))->text(), invoice);
        // Chosen after the boxes have been compared, so the same run shows both the picked values
        // on screen and the empty invoice that is sent.
        if (backToAll)
            QVERIFY(choose(window, QStringLiteral("optAll")));
        ScriptedDialogs dialogs;
        // No declines the export, and the report is still expected to be shown.
        dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::No).icon(ui::Information);
        const std::optional<Shown> shown = print(window, dialogs, QStringLiteral("cmdAccountOK"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("UnpaidBillsInvoice.rpt"));
        QCOMPARE(shown->caption, QStringLiteral("Summary of Unpaid Bills"));
        QCOMPARE(shown->values.value(0).toString(), account);
        QCOMPARE(shown->values.value(1).toString(), sentInvoice);
        // The layout reads the ledgers itself: no work table is filled for it.
        QVERIFY(m_session->trace().filter(QStringLiteral("RepUnpaidBills")).isEmpty());
    }

    // Until the invoice window is built the choice says so.
    void invoicePickerNotThereYet()
    {
        // Unlike unpaidBillsByInvoice, this test registers no invoice window, and expects a
        // message where the picker would open.
        QWidget* window = m_session->open(QStringLiteral("frmUnpaidbyInvoice"));
        QVERIFY(window);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("This function is not available yet."), ui::OK);
        QVERIFY(choose(window, QStringLiteral("optByInvoice")));
        QVERIFY(dialogs.verifyDone());
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output is included below
// them, where their definitions are complete.
ORVA_TEST_CLASS(TstMonthlyDialogs)
#include "tst_monthlydialogs.moc"
