/*
 * Runs report layouts through loading, printing and showing, and checks what comes out. A test
 * calls LoadReport, which leaves its result in the shared gReport, then optionally LoadSubreport,
 * which works on that open report, and then either reads the printed texts or calls ShowReport.
 * The JSON layouts below are the input; init writes the two common ones to a temporary folder
 * before each test, and other tests write their own. Since gReport is global, many checks are
 * about who still holds the report after a failure, a print or a closed viewer.
 */
#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/frmReportViewer.h"
#include "common/frmReportViewervbModal.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/error.h"
#include "scripteddialogs.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace reportfixtures;
using ModORVA::gReport;

namespace {

// Three parameter fields (the second with a default), a table in the patient database and one
// already in Billing, and a subreport with its own fields and table. No query: it prints its
// bands once, so what it shows is what the runner gave it.
const char* kFieldsLayout = R"json({
  "title": "HOSPITAL NAME", "subTitle": "Hospital Address",
  "parameters": [
    {"name": "Patient", "type": "text"},
    {"name": "Copies", "type": "number", "default": 7},
    {"name": "AsOf", "type": "date"}
  ],
  "tables": [
    {"name": "Master", "location": "Patient_Data.dbo.tbMaster"},
    {"name": "Receivable", "location": "Billing..tbOrvaMaster"}
  ],
  "reportHeader": [{"height": 60, "elements": [
    {"text": "{Title}", "x": 0, "y": 0, "width": 400, "height": 12},
    {"text": "{SubTitle}", "x": 0, "y": 12, "width": 400, "height": 12},
    {"text": "Patient [{?Patient}] copies [{?Copies}] as of [{?AsOf:mm/dd/yyyy}]", "x": 0, "y": 24, "width": 400, "height": 12}
  ]}],
  "reportFooter": [{"subreport": "Detail"}],
  "subreports": [{
    "name": "Detail",
    "parameters": [{"name": "Code", "type": "text"}, {"name": "Amount", "type": "currency", "default": "0"}],
    "tables": [{"name": "Admission", "location": "Patient_Data.dbo.tbPatient"}],
    "reportHeader": [{"height": 14, "elements": [
      {"text": "Detail [{?Code}] [{?Amount:#,##0.00}]", "x": 0, "y": 0, "width": 400, "height": 12}
    ]}]
  }]
})json";

// Reads the demo hospital's blocklisted patients: a report with rows, for the viewers.
const char* kRowsLayout = R"json({
  "parameters": [{"name": "Status", "type": "text", "default": "B"}],
  "tables": [{"name": "Master", "location": "Billing.dbo.tbOrvaMaster"}],
  "query": {"sql": "select HospNum, LastName from Patient_Data..tbMaster where PatientStatus = {?Status} order by LastName"},
  "groups": [{"name": "Name", "field": "LastName", "header": [{"height": 14, "elements": [{"field": "LastName", "x": 0, "width": 200}]}]}],
  "details": [{"height": 14, "elements": [{"field": "HospNum", "x": 20, "width": 100}]}]
})json";

// Its query names a column the database does not have: filling it fails.
const char* kBrokenQueryLayout = R"json({
  "tables": [{"name": "Master", "location": "Billing.dbo.tbOrvaMaster"}],
  "query": {"sql": "select HospNum from Patient_Data..tbMaster"},
  "details": [{"height": 14, "elements": [{"field": "NoSuchColumn", "x": 0, "width": 100}]}]
})json";

// The location is a bare table name with no database part in front, so there is nothing to swap
// for Billing. Loading this layout has to fail, and badInput expects the message to name tbMaster.
const char* kUnpointableLayout = R"json({
  "tables": [{"name": "Master", "location": "tbMaster"}],
  "details": [{"height": 14, "elements": [{"text": "x", "x": 0, "width": 100}]}]
})json";

// Fills the report by asking for its document and returns the texts printed on it. Callers turn
// parameter prompting off first when a field may lack a value, so that filling does not stop to
// ask for it.
QStringList filled(report::Report& report)
{
    return printedTexts(report.document());
}

// Finds the widgets of one class that are not hidden. It walks allWidgets rather than the
// top-level windows, so a viewer embedded in an MDI subwindow would be found as well as one
// standing alone.
template <class T> QList<T*> openWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && !t->isHidden())
            found << t;
    return found;
}

}  // namespace

// The runner: what LoadReport makes of a layout and the caller's values, what LoadSubreport adds,
// and how ShowReport prints or shows the report.
class ReportRunnerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so every row
    // starts with its own folder, session and layout files.
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_session = std::make_unique<ReportSession>(false);
        m_fields = writeFile(dir(), QStringLiteral("rptFields.rpt"), kFieldsLayout);
        m_rows = writeFile(dir(), QStringLiteral("rptRows.rpt"), kRowsLayout);
        // ALBA and BRAVO carry status B, the default of the Status parameter in kRowsLayout, so
        // they are picked without a value being passed. COSTA has an empty status and is left out
        // by the query.
        m_session->database().exec(
            QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, PatientStatus) "
                           "VALUES ('00009001', 'ALBA', 'B'), ('00009002', 'BRAVO', 'B'), ('00009003', 'COSTA', '')"));
    }

    // The session goes before the folder, so it is gone by the time its files are removed. Closed
    // viewers may still be waiting for deletion, which normally needs a return to the event loop;
    // sending those events here keeps them out of the next test's openWindows.
    void cleanup()
    {
        m_session.reset();
        m_tmp.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Value i goes to field i as far as both go; a field without a value keeps the layout's.
    void parameterFilling_data()
    {
        // "given" is what HasCurrentValue should say for each field, and "shown" is the line the
        // header prints. They differ for Copies: the layout's default prints as 7 although the
        // field has no current value.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<bool>>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an empty list fills none")
            << QVariantList{} << QList<bool>{false, false, false} << QStringLiteral("Patient [] copies [7] as of []");
        // The fourth and fifth values have no field to go to and are dropped without an error.
        QTest::newRow("more values than fields")
            << QVariantList{QStringLiteral("DELA CRUZ"), 2, QDate(2024, 3, 31), QStringLiteral("extra"), 99}
            << QList<bool>{true, true, true} << QStringLiteral("Patient [DELA CRUZ] copies [2] as of [03/31/2024]");
        QTest::newRow("fewer values") << QVariantList{QStringLiteral("DELA CRUZ")} << QList<bool>{true, false, false}
                                      << QStringLiteral("Patient [DELA CRUZ] copies [7] as of []");
        // Callers pass text as well as typed values. "1,500" goes into a number field and prints
        // as 1500, the date with a time prints as 01/31/2024, and the apostrophe in O'NEIL comes
        // through single.
        QTest::newRow("values as the callers make them")
            << QVariantList{QStringLiteral("O'NEIL"), QStringLiteral("1,500"), QStringLiteral("01/31/2024 23:59:59.99")}
            << QList<bool>{true, true, true} << QStringLiteral("Patient [O'NEIL] copies [1500] as of [01/31/2024]");
    }

    // Checks the fields right after loading and then the printed line, so a value that arrives but
    // prints wrongly is told apart from one that never arrived.
    void parameterFilling()
    {
        QFETCH(QVariantList, values);
        QFETCH(QList<bool>, given);
        QFETCH(QString, shown);
        ModORVA::LoadReport(m_fields, values);
        QVERIFY(gReport);
        // The span only points into the report's fields and does not own them, so it is good only
        // while gReport holds this report.
        const std::span<report::ParameterField> fields = gReport->ParameterFields();
        // The count is checked before the loop because the loop indexes three fields and three
        // flags. A failing QCOMPARE returns from the test, so the loop is not reached with fewer.
        QCOMPARE(int(fields.size()), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fields[i].HasCurrentValue(), given[i]);
        // Some rows leave Patient or AsOf without a value. With prompting off they print as empty
        // brackets instead of being asked for.
        gReport->setEnableParameterPrompting(false);
        QVERIFY2(filled(*gReport).contains(shown), qPrintable(filled(*gReport).join(QLatin1Char('|'))));
    }

    // Every table reads from Billing: another database's location moves there, one already
    // there stays as written; each is logged on. A subreport's tables move the same way.
    void tablesRepointed()
    {
        // Only the database part changes: Patient_Data.dbo.tbMaster becomes Billing.dbo.tbMaster.
        // Billing..tbOrvaMaster keeps its two dots, so an entry already in Billing is not
        // rewritten into the longer form.
        ModORVA::LoadReport(m_fields, {});
        const std::span<report::DatabaseTable> tables = gReport->Database().Tables();
        QCOMPARE(tables[0].Location(), QStringLiteral("Billing.dbo.tbMaster"));
        QCOMPARE(tables[1].Location(), QStringLiteral("Billing..tbOrvaMaster"));
        QVERIFY(tables[0].IsLoggedOn() && tables[1].IsLoggedOn());

        report::Report& detail = gReport->OpenSubreport(QStringLiteral("Detail"));
        // LoadReport leaves the subreport's table in Patient_Data; it moves only when
        // LoadSubreport is called for it. The detail reference taken before that call shows the
        // new location, so both calls work on the same subreport object.
        QCOMPARE(detail.Database().Tables()[0].Location(), QStringLiteral("Patient_Data.dbo.tbPatient"));
        ModORVA::LoadSubreport(QStringLiteral("Detail"), {});
        QCOMPARE(detail.Database().Tables()[0].Location(), QStringLiteral("Billing.dbo.tbPatient"));
        QVERIFY(detail.Database().Tables()[0].IsLoggedOn());
    }

    // The headings: the hospital's name in capitals and its address in proper case.
    void titleTexts_data()
    {
        // Each row gives the hospital's name and address as stored and the two headings expected
        // from them.
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("capitals, words") << "Lakeside Demo Hospital"
                                         << "12 RIZAL AVENUE, DEMO CITY"
                                         << "LAKESIDE DEMO HOSPITAL"
                                         << "12 Rizal Avenue, Demo City";
        // A letter straight after a comma or hyphen starts a word even without a space: ",SAN"
        // becomes ",San" and "-NORTE" becomes "-Norte".
        QTest::newRow("after a comma or hyphen") << "st. luke's"
                                                 << "BLK 5,SAN JOSE-NORTE"
                                                 << "ST. LUKE'S"
                                                 << "Blk 5,San Jose-Norte";
        // The first character is copied as it stands, so "juan" keeps its small j, while later
        // words follow the rule: "SANTOS-reyes" becomes "Santos-Reyes".
        QTest::newRow("the first letter stays") << "x"
                                                << "juan SANTOS-reyes"
                                                << "X"
                                                << "juan Santos-Reyes";
        // Empty settings still replace the layout's own "HOSPITAL NAME" and "Hospital Address", so
        // the headings come out blank rather than showing those texts.
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }

    // The name and address are globals that LoadReport reads while loading, so they have to be set
    // before the call.
    void titleTexts()
    {
        QFETCH(QString, company);
        QFETCH(QString, address);
        ModORVA::gCompany = company;
        ModORVA::gAddress1 = address;
        ModORVA::LoadReport(m_fields, {});
        QTEST(gReport->TitleText(), "title");
        QTEST(gReport->SubTitleText(), "subTitle");
    }

    // A subreport's fields are filled by position; its report keeps the values.
    void subreportFilled()
    {
        ModORVA::LoadReport(m_fields, {QStringLiteral("DELA CRUZ")});
        // The name is matched without regard to case: "detail" finds the subreport the layout
        // calls "Detail". It has two fields, so the third value is dropped, and "1,234.5" prints
        // as 1,234.50 through the format in the layout.
        ModORVA::LoadSubreport(QStringLiteral("detail"),
                               {QStringLiteral("RB"), QStringLiteral("1,234.5"), QStringLiteral("ignored")});
        gReport->setEnableParameterPrompting(false);
        const QStringList texts = filled(*gReport);
        QVERIFY2(texts.contains(QStringLiteral("Detail [RB] [1,234.50]")), qPrintable(texts.join(QLatin1Char('|'))));
        // Filling the subreport leaves the main report's fields alone: Patient keeps its value and
        // Copies its default.
        QVERIFY(texts.contains(QStringLiteral("Patient [DELA CRUZ] copies [7] as of []")));
    }

    // Loading a second report must let go of the first. The weak pointer does not keep it alive,
    // so it expires only if nothing else still owns the report.
    void loadReleasesTheReportBefore()
    {
        ModORVA::LoadReport(m_fields, {});
        std::weak_ptr<report::Report> first = gReport;
        ModORVA::LoadReport(m_rows, {});
        QVERIFY(first.expired());
        QVERIFY(gReport);
    }

    // A layout that cannot be loaded whole raises, saying what is wrong, and leaves no report
    // behind to print.
    void badInput_data()
    {
        // "described" lists the pieces the error text must contain, so that whoever reads the
        // message can tell which file, key, field or value was refused.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("described");
        QTest::newRow("missing file") << "rptMissing.rpt" << QByteArray() << QVariantList{}
                                      << QStringList{"rptMissing.rpt"};
        // The JSON breaks off inside the parameters array, so it cannot be parsed.
        QTest::newRow("malformed file") << "rptBad.rpt" << QByteArray("{\"parameters\": [") << QVariantList{}
                                        << QStringList{"rptBad.rpt"};
        // A misspelt key is refused instead of being skipped; otherwise the report would load and
        // print without its detail band.
        QTest::newRow("unknown key") << "rptKey.rpt" << QByteArray("{\"detials\": []}") << QVariantList{}
                                     << QStringList{"rptKey.rpt", "detials"};
        // Copies is a number field and "seven" does not read as one. The first value is
        // acceptable, so the refusal comes partway through the filling, and still no report may be
        // left.
        QTest::newRow("refused value") << "rptFields.rpt" << QByteArray(kFieldsLayout)
                                       << QVariantList{QStringLiteral("X"), QStringLiteral("seven")}
                                       << QStringList{"Copies", "seven"};
        // The text has the shape of a date, but February 2024 ends on the 29th.
        QTest::newRow("impossible date") << "rptFields.rpt" << QByteArray(kFieldsLayout)
                                         << QVariantList{QStringLiteral("X"), 1, QStringLiteral("02/30/2024")}
                                         << QStringList{"AsOf", "02/30/2024"};
        QTest::newRow("location that cannot be re-pointed")
            << "rptTable.rpt" << QByteArray(kUnpointableLayout) << QVariantList{} << QStringList{"tbMaster"};
    }

    // Opens a good report first and then loads the bad one, to show that a failed load drops the
    // earlier report as well. Otherwise the caller's next ShowReport would print the wrong report.
    void badInput()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, described);
        // Empty content stands for a file that is not there, so nothing is written for the
        // missing-file row.
        if (!content.isEmpty())
            writeFile(dir(), file, content);
        const QString pdf = QDir(dir()).filePath(QStringLiteral("printed.pdf"));
        // The printer is pointed at a file before anything is loaded, so a page printed by mistake
        // would show up as that file.
        m_session->printTo(pdf);
        ModORVA::LoadReport(m_rows, {});  // a report open before: it goes too
        try {
            // The folder and file are joined with a backslash, as in a Windows path. The rows that
            // expect a complaint about a field or key show that such a path is resolved and the
            // file really read.
            ModORVA::LoadReport(dir() + QLatin1Char('\\') + file, values);
            QFAIL("LoadReport accepted it");
        } catch (const db::Error& e) {
            for (const QString& part : described)
                QVERIFY2(e.Description().contains(part), qPrintable(e.Description()));
        }
        QVERIFY(!gReport);
        // The caller's next step finds nothing to print.
        QVERIFY_THROWS_EXCEPTION(report::Error, ModORVA::ShowReport(false, QStringLiteral("x"), true, true));
        QVERIFY(!QFile::exists(pdf));
    }

    // An unknown subreport is an error that names both the subreport and the layout file. Unlike a
    // failed LoadReport, it leaves the main report open; with no report open at all, LoadSubreport
    // raises too.
    void subreportMissing()
    {
        ModORVA::LoadReport(m_fields, {});
        try {
            ModORVA::LoadSubreport(QStringLiteral("Summary"), {1});
            QFAIL("LoadSubreport accepted it");
        } catch (const report::Error& e) {
            QVERIFY2(e.Description().contains(QLatin1String("Summary"))
                         && e.Description().contains(QLatin1String("rptFields.rpt")),
                     qPrintable(e.Description()));
        }
        QVERIFY(gReport);
        // Emptied by hand to reach the second case. Detail does exist in the layout, so the error
        // now can only come from there being no open report.
        ModORVA::gReport.reset();
        QVERIFY_THROWS_EXCEPTION(report::Error, ModORVA::LoadSubreport(QStringLiteral("Detail"), {}));
    }

    // A direct print goes to the printer without a question (not even for a field without a
    // value), opens no window whatever Modal says, and leaves no report open.
    void directPrint_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("modeless") << false;
    }

    // Prints with prompting left as the layout has it, although AsOf has no value, so ShowReport
    // itself has to get by without a question. The third argument of ShowReport asks for the
    // direct print.
    void directPrint()
    {
        QFETCH(bool, modal);
        const QString pdf = QDir(dir()).filePath(QStringLiteral("direct.pdf"));
        m_session->printTo(pdf);
        testsupport::ScriptedDialogs dialogs;  // nothing may be asked
        ModORVA::LoadReport(m_fields, {QStringLiteral("DELA CRUZ")});
        ModORVA::ShowReport(true, QStringLiteral("Direct"), true, modal);
        QVERIFY(!gReport);
        QVERIFY(pdfPageCount(pdf) >= 1);
        QVERIFY(openWindows<frmReportViewervbModal>().isEmpty());
        QVERIFY(openWindows<frmReportViewer>().isEmpty());
        // The script has no entries; an empty call list shows that no message, printer setup or
        // prompt came up along the way.
        QVERIFY(dialogs.calls().isEmpty());
    }

    // The modal viewer shows the report as the caller asked and returns once it is closed,
    // leaving no report open.
    void modalViewer_data()
    {
        QTest::addColumn<bool>("groupTree");
        QTest::newRow("without the group tree") << false;
        QTest::newRow("with the group tree") << true;
    }

    // The checks sit in a handler because a modal ShowReport does not return until the viewer is
    // closed. The handler therefore has to be registered before the call.
    void modalViewer()
    {
        QFETCH(bool, groupTree);
        ModORVA::LoadReport(m_rows, {});
        // A weak pointer, so that the test itself does not keep the report alive. The last check
        // would otherwise fail even when the viewer and gReport had both let go.
        const std::weak_ptr<report::Report> loaded = gReport;
        bool shown = false;
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            // Set first, because a failing check leaves only the handler. The flag tells
            // afterwards that the viewer really opened, without which the checks below would pass
            // unrun.
            shown = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Blocklisted Patients"));
            QVERIFY(w->windowState() & Qt::WindowMaximized);
            QVERIFY(w->isModal());
            QVERIFY(w->viewer()->ReportSource() == loaded.lock());
            QCOMPARE(w->viewer()->PageCount(), 1);
            QCOMPARE(w->viewer()->DisplayGroupTree(), groupTree);
            QCOMPARE(w->viewer()->EnableGroupTree(), groupTree);
            QCOMPARE(w->viewer()->ZoomLevel(), int(report::ReportViewer::kZoomPageWidth));
            // The page fills the window below the buttons; open, the "More" panel and its
            // picture buttons push it down rather than cover it.
            auto* more = w->findChild<QWidget*>(QStringLiteral("pctMore"));
            QVERIFY(more->isHidden());
            const QRect page = w->viewer()->geometry();
            // With the panel closed the page reaches the window's left edge and its bottom right
            // corner, and lies clear of both buttons. This rectangle is kept for the comparison
            // after the panel has been opened and closed again.
            QCOMPARE(page.bottomRight(), w->rect().bottomRight());
            QCOMPARE(page.left(), 0);
            for (const char* button : {"cmdPrint", "cmdMore"})
                QVERIFY2(!page.intersects(w->findChild<QWidget*>(QString::fromLatin1(button))->geometry()), button);
            // The first click opens the panel: the page gives way at the top while its bottom edge
            // stays on the window's. The second click must bring back exactly the earlier
            // rectangle.
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMore")), Qt::LeftButton);
            QVERIFY(more->isVisible());
            QVERIFY(!w->viewer()->geometry().intersects(more->geometry()));
            QCOMPARE(w->viewer()->geometry().bottom(), w->rect().bottom());
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMore")), Qt::LeftButton);
            QCOMPARE(w->viewer()->geometry(), page);
        });
        ModORVA::ShowReport(groupTree, QStringLiteral("Blocklisted Patients"), false, true);
        QVERIFY(shown);
        QVERIFY(!gReport);
        // Once the call is back, neither gReport nor the closed viewer may hold the report.
        QVERIFY(loaded.expired());
    }

    // "&Print" prints (after the printer dialog) and closes the viewer.
    void modalPrintCloses()
    {
        // The click happens inside ShowReport, so the printer file, the handler and the expected
        // printer setup are all arranged before the call.
        const QString pdf = QDir(dir()).filePath(QStringLiteral("viewer.pdf"));
        m_session->printTo(pdf);
        ModORVA::LoadReport(m_rows, {});
        testsupport::ScriptedDialogs dialogs;
        bool closed = false;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            // Printing closes the viewer and may delete it during the click. QPointer turns null
            // when that happens, so the next line can ask about the window without touching a
            // deleted one.
            QPointer<frmReportViewervbModal> guard(w);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
            closed = !guard || !guard->isVisible();
        });
        dialogs.expectPrinterSetup(true);
        ModORVA::ShowReport(false, QStringLiteral("Print"), false, true);
        QVERIFY(closed);
        QVERIFY(pdfPageCount(pdf) >= 1);
        QVERIFY(!gReport);
    }

    // On a workstation without a printer "&Print" says so, offers the print dialog (a PDF file
    // among its printers), and a cancelled dialog leaves the viewer and its report open.
    void modalPrintWithoutAPrinterKeepsTheViewer()
    {
        // Makes every request for a printer fail with this message, as on a machine that has none.
        report::setPrinterFactory(
            []() -> std::unique_ptr<QPrinter> { throw report::Error(QStringLiteral("No printer is installed")); });
        ModORVA::LoadReport(m_rows, {});
        testsupport::ScriptedDialogs dialogs;
        bool open = false;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            QPointer<frmReportViewervbModal> guard(w);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
            // Read while the viewer is still up: it must exist, be visible and still have its
            // report after the cancelled dialog. Once ShowReport returns this can no longer be
            // seen.
            open = guard && guard->isVisible() && guard->viewer()->ReportSource();
        });
        dialogs.expectMessage(QStringLiteral("No printer is installed"), ui::OK).title(QStringLiteral("Error!"));
        dialogs.expectPrinterSetup(false).title(QStringLiteral("Print"));
        ModORVA::ShowReport(false, QStringLiteral("Print"), false, true);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(open);
        // Clears the throwing factory, which was set outside this test's own objects and would
        // otherwise outlast it.
        report::setPrinterFactory({});
    }

    // Child-window viewers open inside the main window and return at once; each keeps its own
    // report, and closing any of them empties gReport.
    void childWindowViewers()
    {
        // Two viewers are opened one after the other, so that loading the second report and
        // closing its viewer can be checked against the first. Each viewer has to hold its own
        // report, because gReport is replaced and then emptied while the first is still open.
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        // Gives the viewers a main window whose central MDI area takes them in;
        // childWindowViewerAlone covers the case without one.
        ui::setDefaultParent(&main);

        ModORVA::LoadReport(m_rows, {});
        ModORVA::ShowReport(true, QStringLiteral("First"), false, false);
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(gReport);  // still open: the call did not wait for the viewer
        ModORVA::LoadReport(m_fields, {QStringLiteral("SECOND")});
        // AsOf has no value here, and the viewer fills the report as it opens. Prompting is turned
        // off so the test is not held up by a question.
        gReport->setEnableParameterPrompting(false);
        ModORVA::ShowReport(false, QStringLiteral("Second"), false, false);
        // Creation order makes subs[0] the first viewer, whichever of them is active or on top.
        const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs.size(), 2);
        auto* first = qobject_cast<frmReportViewer*>(subs[0]->widget());
        auto* second = qobject_cast<frmReportViewer*>(subs[1]->widget());
        QVERIFY(first && second);
        QCOMPARE(first->windowTitle(), QStringLiteral("First"));
        QVERIFY(subs[1]->isMaximized());
        QVERIFY(first->viewer()->DisplayGroupTree());
        QVERIFY(!second->viewer()->DisplayGroupTree());

        QVERIFY(ui::closeWindow(second));
        QVERIFY(!gReport);
        // The closed subwindow may be deleted only later; sending the pending deletions now makes
        // the count below exact.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area->subWindowList().size(), 1);
        // The first goes on showing its own report.
        QVERIFY(first->viewer()->ReportSource());
        QCOMPARE(first->viewer()->ReportSource()->FileName(), m_rows);
        QCOMPARE(first->viewer()->PageCount(), 1);
        QVERIFY(ui::closeWindow(first));
    }

    // Without a main window the child-window viewer is a window of its own.
    void childWindowViewerAlone()
    {
        ModORVA::LoadReport(m_rows, {});
        ModORVA::ShowReport(false, QStringLiteral("Alone"), false, false);
        // The call has already returned with the viewer open, so the window is looked up among the
        // open ones instead of being met in a handler.
        const QList<frmReportViewer*> open = openWindows<frmReportViewer>();
        QCOMPARE(open.size(), 1);
        QVERIFY(open[0]->isWindow());
        QCOMPARE(open[0]->windowTitle(), QStringLiteral("Alone"));
        QVERIFY(open[0]->close());
        QVERIFY(!gReport);
    }

    // A report that cannot be filled, or none at all, opens no viewer; the error reaches the caller.
    void viewerLoadFails_data()
    {
        // "loaded" tells whether a report is open before ShowReport is called, and "described" is
        // what the error text must mention.
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("described");
        QTest::newRow("modal, broken query") << true << true << "NoSuchColumn";
        QTest::newRow("child window, broken query") << false << true << "NoSuchColumn";
        QTest::newRow("modal, no report") << true << false << "report";
        QTest::newRow("child window, no report") << false << false << "report";
    }

    // The broken layout loads without complaint, since its wrong column only matters once rows are
    // read. The error therefore comes from ShowReport, in the modal and the child-window form
    // alike.
    void viewerLoadFails()
    {
        QFETCH(bool, modal);
        QFETCH(bool, loaded);
        QFETCH(QString, described);
        testsupport::ScriptedDialogs dialogs;  // no window, no message
        if (loaded)
            ModORVA::LoadReport(writeFile(dir(), QStringLiteral("rptBroken.rpt"), kBrokenQueryLayout), {});
        try {
            ModORVA::ShowReport(false, QStringLiteral("Broken"), false, modal);
            QFAIL("ShowReport showed it");
        } catch (const report::Error& e) {
            QVERIFY2(e.Description().contains(described), qPrintable(e.Description()));
        }
        // A viewer that was created and then given up may still await deletion; it is removed
        // first so that the search sees only windows left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openWindows<frmReportViewervbModal>().isEmpty());
        QVERIFY(openWindows<frmReportViewer>().isEmpty());
        // A failed showing does not close the report: it is still open if one was loaded. This
        // differs from a viewer that opened and was closed, which empties gReport.
        QCOMPARE(bool(gReport), loaded);
    }

private:
    QString dir() const { return m_tmp->path(); }

    // Declared before the session, so even without cleanup the folder would be destroyed after it:
    // members go in reverse order.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<ReportSession> m_session;
    // Full paths of the two layouts written by init; a loaded report's FileName is compared with
    // m_rows.
    QString m_fields;
    QString m_rows;
};

ORVA_TEST_CLASS(ReportRunnerTest)
#include "tst_reportrunner.moc"
