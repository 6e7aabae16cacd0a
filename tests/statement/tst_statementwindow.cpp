/*
 * Drives the statement of account options window, the certification window and the date dialog
 * through Qt Test, and checks the printed text, the procedures called and the saved rows. The
 * window tests start a session, make its connection the reports' default data source, open a
 * window on a demo admission, and queue answers in ScriptedDialogs before the click that raises
 * the dialogs. The viewer's answer copies the text out of the global ModORVA::gReport. Other tests
 * bypass the window: they fill a StatementContext, ask the layout functions for a choice and print
 * that. The site name, the two tabular switches, the report and the data source are globals, so
 * each has to be put back between tests.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/frmHelpSearch.h"
#include "common/frmReportDateEntry.h"
#include "common/frmReportViewervbModal.h"
#include "patientsfixture.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "statement/modstatement.h"
#include "statement/windows.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// The options window printing from the demo data at every site switch, the stand-in procedures
// behind it, the date dialog, and what the period-only and one-department statements print.
class TstStatementWindow : public QObject {
    Q_OBJECT

    // The demo confinement's window at a site, its report shown in the scripted viewer; the
    // printed text, or a failure when the window said anything.
    // A layout filled with its values, as printed text.
    static QString printed(const statement::LayoutChoice& choice)
    {
        // LoadReport leaves the filled report in ModORVA::gReport, and the next line reads it from
        // there, so the two calls belong together. The load procedure of a choice is not run here;
        // a summary that reads work rows needs the caller to run it first.
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                            choice.params);
        return reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
    }

    // Opens admission 100037 with two payers: the primary company with 2,040.00 and Company1 with
    // 10,000.00 given as formatted text. The result is null when the session opens nothing or a
    // window of another class, so callers test it before use. The site name and the switches are
    // left as the caller set them.
    static frmStatementOfAccountOptions* openDemo(PatientSession& session)
    {
        ModORVA::gReportPath = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"));
        return qobject_cast<frmStatementOfAccountOptions*>(
            session.open(QStringLiteral("frmStatementOfAccountOptions"),
                         {orva::admissionInput(
                              components::AdmissionRef::of(QStringLiteral("100037"), QStringLiteral("00008041"), {})),
                          {QStringLiteral("PrimaryCompany"), QStringLiteral("VILLANUEVA, LEONORA DIZON")},
                          {QStringLiteral("Company1"), QStringLiteral("SAGIP HEALTH SYSTEMS INC.")},
                          {QStringLiteral("PrimaryAmount"), 2040.0},
                          {QStringLiteral("Amount1"), QStringLiteral("10,000.00")}}));
    }

    // The report the scripted viewer was shown, as text.
    static void expectViewer(ScriptedDialogs& dialogs, QString& printed)
    {
        // The handler keeps a reference to the caller's string and runs later, while the viewer is
        // up, so the string must outlive the dialogs object; callers declare it first. With no
        // report loaded the string stays as it was, and a check for expected text in an empty
        // string then fails.
        dialogs.onModal<frmReportViewervbModal>([&printed](frmReportViewervbModal*) {
            if (ModORVA::gReport)
                printed = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        });
    }

    // Sets both switches before the window opens, so that opening and printing run under the same
    // values. The viewer's answer is queued before the click, because the click does not return
    // until the modal viewer has been dealt with. The text comes back to the caller, which does
    // the checking.
    static QString printFromWindow(PatientSession& session, int option, bool tabular, bool hmoTabular,
                                   const std::function<void(QWidget*)>& beforePrint = {})
    {
        ModORVA::gIsSOAColumnar = tabular;
        ModORVA::gIsHMOTabular = hmoTabular;
        frmStatementOfAccountOptions* w = openDemo(session);
        // A helper that returns a string can't use QVERIFY, so a failed opening is reported as
        // text: the caller's check doesn't find what it expects and shows this message.
        if (!w)
            return QStringLiteral("(window not opened)");
        if (beforePrint)
            beforePrint(w);
        QString printed;
        ScriptedDialogs dialogs;
        expectViewer(dialogs, printed);
        w->selectOption(option);
        w->findChild<QPushButton*>(QStringLiteral("cmdOptions_2"))->click();
        w->close();
        return printed;
    }

    std::pair<bool, bool> m_switches;  // the columnar and HMO-tabular switches before the test

private slots:
    // Qt Test runs this before each test function and before each data row, so a row starts with
    // an empty site name whatever the row before it set.
    void init()
    {
        statement::registerWindows();
        ModORVA::gClientName.clear();
        m_switches = {ModORVA::gIsSOAColumnar, ModORVA::gIsHMOTabular};
    }
    // Runs after a test that failed too. A failing QVERIFY returns from the test at once, so the
    // switches are restored here and not at the end of each test.
    void cleanup()
    {
        ModORVA::gClientName.clear();
        std::tie(ModORVA::gIsSOAColumnar, ModORVA::gIsHMOTabular) = m_switches;
    }

    // Every site switch of the print reaches its stand-in procedure and prints the statement.
    void siteSwitches_data()
    {
        // Each row gives the site, the option, the two switches, the procedure that must show in
        // the trace and a text that must show in the print. An empty site stands for no
        // site-specific branch. The first three rows vary the switches: columnar with HMO columns
        // expects sp_ORVA_LoadSOA, without them the _NoHMO procedure, and option 4 with columnar
        // off expects _Ver2.
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("tabular");
        QTest::addColumn<bool>("hmoTabular");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("printed");
        const QString name = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        QTest::newRow("tabular summary") << "" << 5 << true << true << "sp_ORVA_LoadSOA" << name;
        QTest::newRow("tabular, no HMO columns") << "" << 5 << true << false << "sp_ORVA_LoadSOA_NoHMO" << name;
        QTest::newRow("block summary") << "" << 4 << false << true << "sp_ORVA_LoadSOA_Ver2" << name;
        QTest::newRow("executive") << "" << 7 << true << true << "sp_ORVA_LoadSOA" << name;
        QTest::newRow("several payers, tabular") << "" << 15 << false << true << "sp_ORVA_LoadSOA" << name;
        // The two VOND rows and the ZIQ row look for a value the site's extra procedure supplies,
        // not for the patient's name, so they show that its result reaches the paper as well as
        // that it was called.
        QTest::newRow("VOND medicare type") << "VOND" << 4 << true << true << "Billing_GetMedicareType"
                                            << "Medicare: RETIREE";
        QTest::newRow("VOND package in block format") << "VOND" << 18 << false << true << "Billing_GetMedicareType"
                                                      << "Medicare: RETIREE";
        QTest::newRow("ZIQ member address") << "ZIQ" << 16 << false << true << "sp_Billing_GetPHICMemAddress"
                                            << "7 SAMPAGUITA ST.";
        QTest::newRow("WUNK insurer's load") << "WUNK" << 16 << false << true << "sp_ORVA_LoadSOA_PHIC" << name;
        QTest::newRow("NUVRA payer split") << "NUVRA" << 10 << false << true << "sp_ORVA_LoadMultipleCompanies" << name;
        QTest::newRow("package") << "" << 18 << false << true << "sp_ORVA_LoadSOA" << name;
    }
    void siteSwitches()
    {
        QFETCH(QString, site);
        QFETCH(int, option);
        QFETCH(bool, tabular);
        QFETCH(bool, hmoTabular);
        QFETCH(QString, procedure);
        QFETCH(QString, printed);
        PatientSession session;
        QVERIFY(session.started());
        // Reports read through this default source. It wraps the session's own connection, so the
        // layouts see the same demo data as the window, and it has to be cleared before the
        // session goes out of scope.
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        ModORVA::gClientName = site;
        // Called after the session has started and before the window opens, so the trace checked
        // below is about opening the window and printing, not about starting the session.
        session.forget();
        const QString text = printFromWindow(session, option, tabular, hmoTabular);
        // The globals are reset before the checks, since a failing check returns at once and would
        // otherwise leave this row's report and data source in place for the next row.
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
        QVERIFY2(text.contains(printed), qPrintable(text));
        // Procedure names are compared without regard to case. On a failure the whole trace is
        // shown, which tells what the print called instead.
        QVERIFY2(session.trace().join(QLatin1Char('\n')).contains(procedure, Qt::CaseInsensitive),
                 qPrintable(session.trace().join(QLatin1Char('\n'))));
    }

    // Opened again for another patient's admission while it is open, the window loads that
    // admission: its header, payers, footer lines and RUV lines; the first one's unsaved footer
    // edit goes with it, and a print saves the lines under the admission shown.
    void reopenedForAnotherAdmission()
    {
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        frmStatementOfAccountOptions* w = openDemo(session);
        QVERIFY(w);
        // Two entries for the two payers openDemo passes, the primary company and Company1. This
        // is the state the second opening has to replace.
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboAccount"))->count(), 2);
        // Typed but never printed. Since a print is what saves the footer lines, this text should
        // reach neither the table nor the next admission's window; both are checked below.
        QVERIFY(testsupport::type(w->findChild<QLineEdit*>(QStringLiteral("txtFooter_4")),
                                  QStringLiteral("FOR LEONORA ONLY")));
        // Opening the same window name again must give back the same object, not a second window.
        // The cast is there because QCOMPARE needs both sides to have the same type.
        QCOMPARE(session.open(QStringLiteral("frmStatementOfAccountOptions"),
                              {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100007"),
                                                                                 QStringLiteral("00008003"), {}))}),
                 static_cast<QWidget*>(w));
        // Polls until the new header is in place, so the load may finish after open() has
        // returned. The plain checks that follow rely on this wait having succeeded.
        QTRY_COMPARE(w->header().PatientName, QStringLiteral("CASTRO, PABLO NAVARRO"));
        QCOMPARE(w->header().AccountNumber, QStringLiteral("1003"));
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtFooter_0"))->text().isEmpty());
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtFooter_4"))->text().isEmpty());
        // The second opening passes an admission and no companies, so any entry here would be a
        // payer left over from the first patient.
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboAccount"))->count(), 0);
        QCOMPARE(w->findChild<QTableView*>(QStringLiteral("mshRUV"))->model()->rowCount(), 0);
        QVERIFY(testsupport::type(w->findChild<QLineEdit*>(QStringLiteral("txtFooter_4")),
                                  QStringLiteral("CASTRO'S LINE")));
        QString printed;
        {
            ScriptedDialogs dialogs;
            expectViewer(dialogs, printed);
            // Clicking an option button previews it directly, without the print button, and the
            // preview saves the footer line typed above.
            QVERIFY(testsupport::click(w, QStringLiteral("optOptions_2")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY2(printed.contains(QLatin1String("CASTRO, PABLO NAVARRO")), qPrintable(printed));
        QVERIFY2(!printed.contains(QLatin1String("VILLANUEVA")), qPrintable(printed));
        // The text fields count from 0 and the stored lines from 1, so txtFooter_4 is LineNo 5.
        const QString line5 = QStringLiteral(
            "select Footer from Billing..tbBillSOAFooter where IDNum = ? and LineNo = 5");
        // The line must be stored under 100007, the admission shown at the time of the print. The
        // check after it makes sure that 100037, where the first text was typed, has no such line.
        QCOMPARE(session.value(line5, {"100007"}), QVariant(QStringLiteral("CASTRO'S LINE")));
        QVERIFY(session.value(line5, {"100037"}).isNull());
        w->close();
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // The departmental HMO allocation at VOND: after the two-HMO partition it shows the
    // summarized statement with the Medicare type, then the second HMO's where there is one.
    void departmentalAllocationAtVOND_data()
    {
        // The number of viewers is the expected count of statements: 100037 has no second HMO and
        // shows one, 100038 has one and shows two.
        QTest::addColumn<QString>("admission");
        QTest::addColumn<int>("viewers");
        QTest::newRow("without a second HMO") << "100037" << 1;
        QTest::newRow("with a second HMO") << "100038" << 2;
    }
    void departmentalAllocationAtVOND()
    {
        QFETCH(QString, admission);
        QFETCH(int, viewers);
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        ModORVA::gClientName = QStringLiteral("VOND");
        ModORVA::gIsHMOTabular = true;
        ModORVA::gReportPath = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"));
        QWidget* opened = session.open(
            QStringLiteral("frmStatementOfAccountOptions"),
            {orva::admissionInput(components::AdmissionRef::of(admission, QStringLiteral("00008041"), {}))});
        auto* w = qobject_cast<frmStatementOfAccountOptions*>(opened);
        QVERIFY(w);
        // From here on the trace is about the menu command alone, so the Medicare type procedure
        // looked for below can't have been called by the opening of the window.
        session.forget();
        QStringList captions, texts;
        {
            ScriptedDialogs dialogs;
            // Everything the command raises is queued before it is called: one message answered
            // with OK, then one viewer for each expected statement.
            dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK);
            for (int i = 0; i < viewers; ++i)
                dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* viewer) {
                    captions << viewer->windowTitle();
                    // There is one global report, and the second statement takes the place of the
                    // first. The text therefore has to be read inside the handler, while its own
                    // viewer is showing; after the command only the last one would be left.
                    texts << reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
                });
            w->mnuDepartmental_Click();
            QVERIFY(dialogs.verifyDone());
        }
        // Compares the number of viewers together with their titles. It also guards the indexing
        // below: with two viewers expected, texts[1] is reached only when two captions, and so two
        // texts, were collected.
        QCOMPARE(captions, QStringList(viewers, QStringLiteral("Summarized Statement Of Accounts")));
        QVERIFY(session.trace().join('\n').contains(QLatin1String("Billing_GetMedicareType")));
        // Each admission is checked on the statement that sets it apart: the first for the
        // Medicare type, the second for the name of the second HMO, the same company
        // standInProcedures gets from Billing_GetHMO2 for 100038.
        if (admission == QLatin1String("100037"))
            QVERIFY2(texts[0].contains(QLatin1String("Medicare: RETIREE")), qPrintable(texts[0]));
        else
            QVERIFY2(texts[1].contains(QLatin1String("KALINGA MEDIPLAN CORPORATION")), qPrintable(texts[1]));
        w->close();
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // The block summary prints the package's name at PELDOR in place of the window's remarks,
    // no remarks elsewhere, and leaves what it printed as the window's remarks.
    void blockSummaryRemarks_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("PELDOR, with a package") << "PELDOR"
                                                << "PNEU01"
                                                << "PNEUMONIA CARE PACKAGE";
        QTest::newRow("PELDOR, without a package") << "PELDOR"
                                                   << ""
                                                   << "";
        QTest::newRow("another site, with a package") << ""
                                                      << "PNEU01"
                                                      << "";
    }
    void blockSummaryRemarks()
    {
        QFETCH(QString, site);
        QFETCH(QString, package);
        QFETCH(QString, remarks);
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        // The package is written to the patient's row before the window opens. An empty package in
        // the data row becomes a null, not an empty string.
        session.exec(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PackageID = ? WHERE IDNum = '100037'"),
                     {package.isEmpty() ? QVariant() : QVariant(package)});
        ModORVA::gClientName = site;
        // Option 4 prints the block summary only with the columnar switch off, so the switch is
        // set before the window opens.
        ModORVA::gIsSOAColumnar = false;
        frmStatementOfAccountOptions* w = openDemo(session);
        QVERIFY(w);
        QString printed;
        {
            ScriptedDialogs dialogs;
            expectViewer(dialogs, printed);
            w->selectOption(4);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_2")));
            QVERIFY(dialogs.verifyDone());
        }
        // The print itself changes the window's header, so this holds only after the click. For
        // the two rows that expect no remarks the header must end up empty, although the admission
        // has remarks of its own.
        QCOMPARE(w->header().Remarks, remarks);
        // Compares two truth values: the package line is printed exactly when the row expects
        // remarks. PELDOR with PNEU01 gives true on both sides; PELDOR without a package and the
        // other site with PNEU01 give false on both.
        QCOMPARE(printed.contains(QLatin1String("Remarks: PNEUMONIA CARE PACKAGE")), !remarks.isEmpty());
        QVERIFY2(!printed.contains(QLatin1String("PROMISED TO SETTLE")), qPrintable(printed));
        // The next print reads the admission's own remarks again.
        {
            ModORVA::gIsSOAColumnar = true;
            ScriptedDialogs dialogs;
            expectViewer(dialogs, printed);
            // The window stays open on purpose, since the remarks overwritten by the block summary
            // must come back without reopening. Option 6 is chosen last and is the one printed.
            w->selectOption(17);
            w->selectOption(6);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_2")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(w->header().Remarks.startsWith(QLatin1String("PROMISED TO SETTLE")));
        w->close();
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // The window as the clerk meets it: its header and payers, a click previews, a function key
    // prints at once, the footer lines take what is typed, Escape closes.
    void windowUse()
    {
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
        // Sends direct prints to a PDF in the temporary folder, so the test needs no real printer.
        // The path is captured by value, and the factory is taken out again at the end, before the
        // folder is deleted.
        report::setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        frmStatementOfAccountOptions* w = openDemo(session);
        QVERIFY(w);
        QCOMPARE(w->header().PatientName, QStringLiteral("VILLANUEVA, LEONORA DIZON"));
        // Option 6 is the choice in force when the window opens, before anything is clicked.
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optOptions_6"))->isChecked());
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optOptions_10"))->isEnabled());
        auto* account = w->findChild<QComboBox*>(QStringLiteral("cboAccount"));
        QCOMPARE(account->count(), 2);
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtFooter_1"))->text(),
                 QStringLiteral("PAYMENTS ARE ACCEPTED AT THE CASHIER'S WINDOW."));
        auto* footer = w->findChild<QLineEdit*>(QStringLiteral("txtFooter_4"));
        // The apostrophes matter: inside a quoted SQL text they would end it early. The same
        // string is read back from the table below, which shows that it survives the save
        // unchanged.
        QVERIFY(testsupport::type(footer, QStringLiteral("o'neil's")));
        QCOMPARE(footer->text(), QStringLiteral("o'neil's"));
        {
            // A click on an option previews it; the changed footer line is saved first.
            QString printed;
            ScriptedDialogs dialogs;
            expectViewer(dialogs, printed);
            QVERIFY(testsupport::click(w, QStringLiteral("optOptions_2")));
            QVERIFY(dialogs.verifyDone());
            QVERIFY2(printed.contains(QLatin1String("19,900.00")), qPrintable(printed));
            QCOMPARE(session.value(QStringLiteral("select Footer from Billing..tbBillSOAFooter where IDNum = '100037' "
                                                  "and LineNo = 5")),
                     QVariant(QStringLiteral("o'neil's")));
        }
        {
            // F3 selects its option and prints it without a preview.
            ScriptedDialogs dialogs;
            // Key presses go to the active window, so it is activated first. The focus is then put
            // in a footer field, so that F3 has to work while the clerk is in the middle of
            // typing.
            QVERIFY(testsupport::showActive(w));
            w->findChild<QLineEdit*>(QStringLiteral("txtFooter_0"))->setFocus();
            QVERIFY(testsupport::pressKey(Qt::Key_F3));
            // No dialog is queued in this block, because F3 goes straight to the printer. The size
            // of the PDF below is the proof that something was printed.
            QVERIFY(dialogs.verifyDone());
            QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optOptions_3"))->isChecked());
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
        QVERIFY(testsupport::showActive(w));
        QVERIFY(testsupport::pressKey(Qt::Key_Escape));
        // Escape has closed the window, so w must not be used from here on, and there is no
        // close() as in the other tests.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmStatementOfAccountOptions")));
        report::setPrinterFactory({});
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // "Specific Dept": the department, then the period; a cancelled period prints nothing.
    void specificDepartment()
    {
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        frmStatementOfAccountOptions* w = openDemo(session);
        QVERIFY(w);
        // Looks for the cell "LB" in every row and column, so it doesn't depend on the column that
        // holds the code. Cells without an item are null and are skipped. A QVERIFY in a lambda
        // leaves only the lambda; the failure is still recorded, but the test function goes on.
        const auto pickLaboratory = [](frmHelpSearch* search) {
            auto* grid = search->findChild<QTableWidget*>(QStringLiteral("gridRecord"));
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    if (grid->item(row, column) && grid->item(row, column)->text() == QLatin1String("LB"))
                        grid->setCurrentCell(row, column);
            QVERIFY(testsupport::click(search, QStringLiteral("cmdSelect")));
        };
        {
            // The department is chosen and the period cancelled. No viewer is queued, as the
            // command should end at the cancelled dialog.
            ScriptedDialogs dialogs;
            dialogs.onModal<frmHelpSearch>(pickLaboratory);
            dialogs.onModal(QStringLiteral("frmReportDateEntry"),
                            [](QWidget* d) { QVERIFY(testsupport::click(d, QStringLiteral("cmdCancel"))); });
            w->mnuSOAByDeptSpecific_Click();
            QVERIFY(dialogs.verifyDone());
        }
        {
            QString printed;
            ScriptedDialogs dialogs;
            dialogs.onModal<frmHelpSearch>(pickLaboratory);
            dialogs.onModal(QStringLiteral("frmReportDateEntry"), [](QWidget* d) {
                // Only the start date is moved, to 60 days back. The end date stays as the dialog
                // offers it.
                d->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate::currentDate().addDays(-60));
                QVERIFY(testsupport::click(d, QStringLiteral("cmdOK")));
            });
            expectViewer(dialogs, printed);
            w->mnuSOAByDeptSpecific_Click();
            QVERIFY(dialogs.verifyDone());
            // Both values belong to the laboratory: its code in the heading and its 250.00 among
            // the lines.
            QVERIFY2(printed.contains(QLatin1String("Department: LB")) && printed.contains(QLatin1String("250.00")),
                     qPrintable(printed));
            // The window keeps the chosen start date as text in the form MM/dd/yyyy, the form the
            // contexts in oneDepartment are filled with as well.
            QCOMPARE(w->StartDate(), QDate::currentDate().addDays(-60).toString(QStringLiteral("MM/dd/yyyy")));
        }
        {
            // Cancelling the department search ends in a message. Neither the date dialog nor a
            // viewer is queued, because without a department there is no period to ask for.
            ScriptedDialogs dialogs;
            dialogs.onModal<frmHelpSearch>(
                [](frmHelpSearch* search) { QVERIFY(testsupport::click(search, QStringLiteral("cmdCancel"))); });
            dialogs.expectMessage(QStringLiteral("Please select a Department to View / Print."), ui::OK)
                .title(QStringLiteral("Information"));
            w->mnuSOAByDeptSpecific_Click();
            QVERIFY(dialogs.verifyDone());
        }
        w->close();
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // The certification: its closing text, then the certification of the bill in the viewer.
    void certification()
    {
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        ModORVA::gReportPath = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"));
        // The name is passed in already formatted, title first and surname last. The printed text
        // is checked for this form, which differs from the "VILLANUEVA, LEONORA DIZON" used for
        // the statements.
        QWidget* w = session.open(QStringLiteral("frmCertification"),
                                  {orva::admissionInput(components::AdmissionRef::of(QStringLiteral("100037"), {}, {})),
                                   {QStringLiteral("PatientName"), QStringLiteral("Ms. LEONORA D. VILLANUEVA")},
                                   {QStringLiteral("Sex"), QStringLiteral("F")}});
        QVERIFY(w);
        auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("txtAdditionalText"));
        QVERIFY(box->toPlainText().contains(QLatin1String("This certification is issued")));
        QString text;
        {
            ScriptedDialogs dialogs;
            expectViewer(dialogs, text);
            QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions_0")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY2(text.contains(QLatin1String("LEONORA D. VILLANUEVA")), qPrintable(text));
        // The certification window closes itself once its report has been shown, so the test has
        // no close() of its own.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmCertification")));
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
    }

    // The stand-in procedures return what the statements read.
    void standInProcedures()
    {
        reportfixtures::ReportSession session;
        db::Connection& c = session.connection();
        // For 100037 there is a row whose primary hospital bill is 2,040.00, the same amount
        // openDemo passes as PrimaryAmount. For 100038 the result is empty, which is checked
        // below.
        db::Recordset split = c.Call(QStringLiteral("Billing..sp_ORVA_LoadMultipleCompanies"), {"100037"});
        QVERIFY(!split.Eof());
        QCOMPARE(split.Fields(QStringLiteral("HospBillPrimary")).toDouble(), 2040.0);
        QCOMPARE(split.Fields(QStringLiteral("ProfFee1")).toDouble(), 6000.0);
        QCOMPARE(split.Fields(QStringLiteral("HospBill5")).toDouble(), 0.0);
        QVERIFY(c.Call(QStringLiteral("Billing..sp_ORVA_LoadMultipleCompanies"), {"100038"}).Eof());
        // The second HMO: an account other than the admission's own that took a share.
        QVERIFY(c.Call(QStringLiteral("Billing..Billing_GetHMO2"), {"100037"}).Eof());
        db::Recordset hmo2 = c.Call(QStringLiteral("Billing..Billing_GetHMO2"), {"100038"});
        QVERIFY(!hmo2.Eof());
        QCOMPARE(hmo2.Fields(QStringLiteral("AccountNum")).toString(), QStringLiteral("1002"));
        QCOMPARE(hmo2.Fields(QStringLiteral("Company")).toString(), QStringLiteral("KALINGA MEDIPLAN CORPORATION"));
        QCOMPARE(c.Call(QStringLiteral("Billing..Billing_GetMedicareType"), {"100037"})
                     .Fields(QStringLiteral("MedicareType"))
                     .toString(),
                 QStringLiteral("RETIREE"));
        QVERIFY(c.Call(QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"), {"100038"}).Eof());

        // The work rows: one per revenue code, the period's only with "N", replaced at each load.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'PY', 700, 'C', datetime(DcrDate, '+5 days') FROM Patient_Data.tbPatient "
            "WHERE IDNum = '100037'"));
        // Runs a load procedure for user 1002, then returns the number of work rows of that
        // admission and user with the sum of their credits. The third argument is "Y" for the
        // complete statement and "N" for the period only.
        const auto credits = [&](const QString& procedure, const QString& complete) {
            c.Call(procedure, {"100037", QString(), complete, "1002"});
            db::Recordset rs = c.Execute(QStringLiteral("select count(*) as n, sum(Credits) as credits from "
                                                        "Billing..tbBillSOAWork where IDNum = ? and UserID = ?"),
                                         {"100037", "1002"});
            return std::pair{rs.Fields(QStringLiteral("n")).toInt(), rs.Fields(QStringLiteral("credits")).toDouble()};
        };
        // The payment of 700 dated five days after the discharge makes the difference: 15,960 with
        // "Y", and 15,960 - 700 = 15,260 with "N". The row count is 8 both times because the
        // payment falls under a revenue code that still has a row without it. Rows added to those
        // of the first load, instead of replacing them, would make the second count 16.
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), QStringLiteral("Y")), (std::pair{8, 15960.0}));
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), QStringLiteral("N")), (std::pair{8, 15260.0}));
        // The block format's procedure writes 16 rows for the same bill, twice the 8 of the
        // columnar one.
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA_Ver2"), QStringLiteral("Y")).first, 16);
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), {"100037", QString(), "Y", "1002", "Y"});
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA_NoHMO"), {"100037", QString(), "Y", "1002"});
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA_PHIC"), {"100037", QString(), "Y", "1002"});
    }

    // A period-only statement leaves out the lines after the discharge; the complete one has them.
    void periodOnlyLines()
    {
        reportfixtures::ReportSession session;
        // Adds a payment of 700 five days after the discharge, which brings the balance from
        // 19,900.00 down to 19,200.00. Those two figures tell a period-only statement from a
        // complete one in the checks below.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'OR-LATE', 'PY', 700, 'C', datetime(DcrDate, '+5 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037'"));
        statement::StatementContext c;
        c.admissionNumber = QStringLiteral("100037");
        // Of these five options only 6 is the complete statement. The other four must stop at the
        // discharge and so never show 19,200.00.
        for (int option : {0, 2, 3, 13, 6}) {
            const statement::LayoutChoice choice = statement::statementLayout(option, c);
            const QString text = printed(choice);
            // The complete statement's running balance passes 19,900.00 on its way to 19,200.00.
            QCOMPARE(text.contains(QLatin1String("19,200.00")), option == 6);
            if (option != 6)
                QVERIFY2(text.contains(QLatin1String("19,900.00")), qPrintable(text));
        }
        // So do the tabular summaries, through the work rows of their load procedure.
        c.hmoTabular = true;
        // The work rows are kept per user, so the load procedure and the layout have to be given
        // the same user id; both take it from this context.
        c.userId = QStringLiteral("1002");
        for (auto [summary, complete] :
             {std::pair{statement::Summary::Columnar, false}, std::pair{statement::Summary::Columnar, true},
              std::pair{statement::Summary::Block, false}, std::pair{statement::Summary::Block, true}}) {
            const statement::LayoutChoice choice = statement::summaryLayout(summary, complete, c);
            // The layout prints the rows this procedure leaves behind, so the call must come
            // before printed(). Each pass loads again, which replaces the rows of the pass before.
            // The load is read without a test: every summary asked for here has to name one.
            session.connection().Call(choice.load->name, choice.load->args);
            const QString text = printed(choice);
            // The complete summary includes the late payment and ends at 19,200.00; the
            // period-only one stays at 19,900.00.
            QVERIFY2(text.contains(QLatin1String(complete ? "19,200.00" : "19,900.00")), qPrintable(text));
        }
    }

    // "Specific Dept" prints one department over the period, with its own header values.
    void oneDepartment()
    {
        // No window is involved: the context is filled by hand with what the window would
        // otherwise supply, and the heading checks below look for these values in the print.
        reportfixtures::ReportSession session;
        statement::StatementContext c;
        c.admissionNumber = QStringLiteral("100037");
        c.header.PatientName = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        c.header.AccountName = QStringLiteral("SAGIP HEALTH SYSTEMS INC.");
        c.hospNum = QStringLiteral("00008041");
        c.departmentCode = QStringLiteral("LB");
        // The dates are handed over as text in the form MM/dd/yyyy, not as QDate values.
        c.startDate = QDate::currentDate().addDays(-60).toString(QStringLiteral("MM/dd/yyyy"));
        c.endDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        c.footers[0] = QStringLiteral("FIRST FOOTER");
        // The personal payment setting may change the layout, but the heading, the first footer
        // line and the department's charge must be there either way.
        for (bool withPayment : {true, false}) {
            c.withPersonalPayment = withPayment;
            const statement::LayoutChoice choice = statement::departmentLayout(statement::DepartmentItem::SpecificDept,
                                                                               c);
            const QString text = printed(choice);
            QVERIFY2(text.contains(QLatin1String("Patient: VILLANUEVA, LEONORA DIZON")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("Department: LB")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("FIRST FOOTER")), qPrintable(text));
            // 250.00 is the laboratory's own charge. The balance of the whole bill, 19,900.00,
            // must not appear, as it would mean that other departments' lines got in.
            QVERIFY2(text.contains(QLatin1String("250.00")) && !text.contains(QLatin1String("19,900.00")),
                     qPrintable(text));
        }
        // A period that ends before the confinement has no line.
        c.endDate = QDate::currentDate().addDays(-59).toString(QStringLiteral("MM/dd/yyyy"));
        // The start date is still 60 days back, so the period covers only the days 60 and 59 days
        // ago. The personal payment setting is still false from the last pass of the loop.
        const statement::LayoutChoice none = statement::departmentLayout(statement::DepartmentItem::SpecificDept, c);
        QVERIFY(!printed(none).contains(QLatin1String("250.00")));
        // The whole departmental statement keeps its own header and every line.
        c.accountBox.clear();
        c.withPersonalPayment = true;
        // The context still carries department LB and the two-day period from above. Finding
        // 19,900.00 and no department heading shows that option 9 takes no notice of either.
        const statement::LayoutChoice whole = statement::statementLayout(9, c);
        const QString text = printed(whole);
        QVERIFY2(text.contains(QLatin1String("19,900.00")) && !text.contains(QLatin1String("Department: ")),
                 qPrintable(text));
    }

    // The date dialog: today's dates, OK writes them into the caller, Cancel writes nothing.
    void dateDialog()
    {
        // A plain widget is enough as the caller, since the dates are exchanged through properties
        // looked up by name. Setting a name the class doesn't declare creates a dynamic property,
        // and "keep" marks a value the dialog has not touched.
        QWidget caller;
        caller.setProperty("StartDate", QStringLiteral("keep"));
        caller.setProperty("EndDate", QStringLiteral("keep"));
        {
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportDateEntry"), [](QWidget* w) {
                // The dialog opens on today's date and ignores the "keep" in the caller's
                // property, which is no date.
                QCOMPARE(w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->date(), QDate::currentDate());
                w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
            frmReportDateEntry::askPeriod(&caller);
        }
        QCOMPARE(caller.property("StartDate").toString(), QStringLiteral("keep"));
        {
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportDateEntry"), [](QWidget* w) {
                // Changes the start date and leaves the end date alone, so the checks below expect
                // 03/01/2026 for the start, month first and padded to two digits, and today for
                // the end.
                w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate(2026, 3, 1));
                w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
            frmReportDateEntry::askPeriod(&caller);
        }
        QCOMPARE(caller.property("StartDate").toString(), QStringLiteral("03/01/2026"));
        QCOMPARE(caller.property("EndDate").toString(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    }
};

// Q_OBJECT is used in a source file here, so the moc file included below has to come after the
// full class definition; without it the class's meta-object would be missing at link time.
ORVA_TEST_CLASS(TstStatementWindow)

#include "tst_statementwindow.moc"
