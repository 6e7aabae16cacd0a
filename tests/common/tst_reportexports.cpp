/*
 * Checks the files that report exports leave on disk, whether the export is called directly or
 * clicked in the modal viewer. For each test, init() builds a temporary folder, a session over a
 * test database with two patients, and the layout file they are printed with. A test then loads
 * that layout with LoadReport and either calls ExportReport or opens the viewer with ShowReport.
 * The viewer tests must script their clicks and dialog answers before ShowReport, because the
 * clicks run inside that modal call. Where a test checks a file's content, it uses unreadable(),
 * which returns an empty string for a good file and otherwise the reason it failed.
 */
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/frmReportViewervbModal.h"
#include "loginsession.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/error.h"
#include "scripteddialogs.h"
#include "startup/exportfile.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace reportfixtures;
using ModORVA::gReport;

namespace {

// Two patients and their balances, with a title: what a reader of each export must find.
const char* kBalancesLayout = R"json({
  "title": "HOSPITAL NAME", "subTitle": "Hospital Address",
  "parameters": [{"name": "Status", "type": "text"}],
  "tables": [{"name": "Master", "location": "Patient_Data.dbo.tbMaster"}],
  "query": {"sql": "select HospNum, LastName, 1250.5 as Balance from Patient_Data..tbMaster where PatientStatus = {?Status} order by LastName"},
  "reportHeader": [{"height": 30, "elements": [
    {"text": "{Title}", "x": 0, "y": 0, "width": 400, "height": 14},
    {"text": "BALANCES OF STATUS {?Status}", "x": 0, "y": 14, "width": 400, "height": 14}
  ]}],
  "details": [{"height": 14, "elements": [
    {"field": "HospNum", "x": 0, "width": 72},
    {"field": "LastName", "x": 72, "width": 144},
    {"field": "Balance", "x": 216, "width": 72, "align": "right", "format": "#,##0.00"}
  ]}],
  "reportFooter": [{"height": 14, "elements": [{"sum": "Balance", "x": 216, "width": 72, "format": "#,##0.00"}]}]
})json";

// What a file of the format holds when its reader opens it, or why not.
QString unreadable(const QString& path, int format)
{
    const QByteArray data = readAll(path);
    // readAll() gives an empty array both for a file it cannot open and for one of zero bytes, so
    // both are reported this way.
    if (data.isEmpty())
        return QStringLiteral("no file");
    // Returns a message naming the first part that is missing, or a null string when all are
    // there. The search is by bytes and case-sensitive, so "ALBA" does not match "Alba".
    auto lacks = [](const QByteArray& text, std::initializer_list<const char*> parts) -> QString {
        for (const char* part : parts)
            if (!text.contains(part))
                return QStringLiteral("\"%1\" is missing").arg(QString::fromLatin1(part));
        return {};
    };
    switch (format) {
    case report::kFormatSpreadsheet:
    case report::kFormatSpreadsheetData: {
        // A zip file with members starts with the signature of its first local file header.
        if (!data.startsWith("PK\x03\x04"))
            return QStringLiteral("not a zip file");
        // The entry names come from the file's own bytes, so this check works without unzip; only
        // the look at the texts below depends on that tool.
        const QStringList entries = zipEntries(path);
        for (const char* entry : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml"})
            if (!entries.contains(QString::fromLatin1(entry)))
                return QStringLiteral("the workbook has no %1").arg(QString::fromLatin1(entry));
        // Without unzip there is no value and the texts go unchecked. With unzip but no such
        // member, the output is empty and lacks() reports the first text as missing.
        const std::optional<QByteArray> strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
        // The heading is the session's company name in capitals, not the layout's own "HOSPITAL
        // NAME". The second text shows that the parameter value B has replaced {?Status}.
        if (strings)
            return lacks(*strings, {"LAKESIDE DEMO HOSPITAL", "BALANCES OF STATUS B", "ALBA", "BRAVO"});
        return {};
    }
    case report::kFormatRichText:
        if (!data.startsWith("{\\rtf1"))
            return QStringLiteral("not rich text");
        // 2,501.00 is the footer's sum: two patients at 1250.5 each make 2501, printed with the
        // format #,##0.00. It proves that the totals are exported as well as the detail rows.
        return lacks(data, {"LAKESIDE DEMO HOSPITAL", "ALBA", "BRAVO", "2,501.00"});
    case report::kFormatText:
        // Besides the texts, at least one Windows line ending must be present.
        return lacks(data, {"LAKESIDE DEMO HOSPITAL", "ALBA", "BRAVO", "\r\n"});
    case report::kFormatPdf:
        // Only the page objects are counted here; the texts inside the PDF are not looked at.
        return pdfPageCount(path) >= 1 ? QString() : QStringLiteral("no page");
    }
    return QStringLiteral("unknown format");
}

}  // namespace

// The exports: those callers run on gReport, those of the modal viewer's "More" panel, and the
// names the program gives the files it writes on its own.
class ReportExportsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees
    // files or an open report left by another.
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        // Has to exist before any LoadReport, since its constructor installs the data source that
        // reports read from.
        m_session = std::make_unique<ReportSession>(false);
        // Both patients have status B, the value the tests pass as the report's parameter, so the
        // layout's where clause selects both.
        m_session->database().exec(
            QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, PatientStatus) "
                           "VALUES ('00009001', 'ALBA', 'B'), ('00009002', 'BRAVO', 'B')"));
        // The layout lies in the same folder the exports are written to, so the tests that list
        // this folder must count it too.
        m_layout = writeFile(dir(), QStringLiteral("rptBalances.rpt"), kBalancesLayout);
    }

    void cleanup()
    {
        // The session goes first: its destructor closes gReport and drops the printer factory
        // while the folder they were used with still exists.
        m_session.reset();
        m_tmp.reset();
    }

    // What the report dialogs do between LoadReport and ShowReport: a disk file in a format,
    // without a prompt, under the name the program makes. The report stays open to be shown.
    void callerExports_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("extension");
        QTest::newRow("spreadsheet 29") << int(report::kFormatSpreadsheet) << ".xlsx";
        QTest::newRow("spreadsheet 21") << int(report::kFormatSpreadsheetData) << ".xlsx";
        QTest::newRow("text 8") << int(report::kFormatText) << ".txt";
        QTest::newRow("rich text 4") << int(report::kFormatRichText) << ".rtf";
        QTest::newRow("PDF 31") << int(report::kFormatPdf) << ".pdf";
    }

    void callerExports()
    {
        QFETCH(int, format);
        QFETCH(QString, extension);
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        // With a fixed time the name can be compared whole: 31 January 2024, 14:05:09 gives
        // rptBalances.2024.01.31.14.05.09 plus the row's extension.
        const QString file = ModORVA::ExportFileName(m_layout, format, QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9)),
                                                     dir());
        QCOMPARE(file, QDir(dir()).filePath(QStringLiteral("rptBalances.2024.01.31.14.05.09") + extension));
        ModORVA::ExportReport(file, format);
        const QString problem = unreadable(file, format);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(gReport);
    }

    void callerExportWithoutReport()
    {
        const QString file = QDir(dir()).filePath(QStringLiteral("nothing.xlsx"));
        // No report is open at this point, because the previous test's cleanup() destroyed its
        // session, which resets gReport.
        QVERIFY_THROWS_EXCEPTION(report::Error, ModORVA::ExportReport(file, report::kFormatSpreadsheet));
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        // Now a report is loaded, so the error can only be about the format: 30 is a number the
        // export does not accept.
        QVERIFY_THROWS_EXCEPTION(report::Error, ModORVA::ExportReport(file, 30));
        // Checked after both attempts, so neither may leave even an empty file behind.
        QVERIFY(!QFile::exists(file));
    }

    // The export-file name: the documents folder, the layout's base name, the time stamp on a
    // 24-hour clock, and the extension of what the engine writes.
    void exportFileName_data()
    {
        QTest::addColumn<QString>("reportFile");
        QTest::addColumn<int>("format");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("name");
        // The base name must be cut at backslashes on every platform, also where QFileInfo would
        // not take them as separators.
        QTest::newRow("backslash path") << "C:\\Hospital\\REPORTS_DEFAULT\\Aging.rpt" << int(report::kFormatSpreadsheet)
                                        << QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9))
                                        << "Aging.2024.01.31.14.05.09.xlsx";
        // Mixed separators: the name begins after the last one of either kind. The hour 9 and
        // second 1 also show that each part is padded to two digits.
        QTest::newRow("report folder and backslash")
            << "/opt/orva/REPORTS_ZIQ\\CoMakerReport.rpt" << int(report::kFormatSpreadsheetData)
            << QDateTime(QDate(2025, 12, 1), QTime(9, 0, 1)) << "CoMakerReport.2025.12.01.09.00.01.xlsx";
        QTest::newRow("text file, before midnight")
            << "/opt/orva/REPORTS_DEFAULT/rptDoctorsReportMBTC_Check.rpt" << int(report::kFormatText)
            << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)) << "rptDoctorsReportMBTC_Check.2024.02.29.23.59.59.txt";
        // Only the last suffix is dropped, so "ListOf.Promisory" keeps its dot. The path has no
        // folder at all, and midnight is written 00, not 12.
        QTest::newRow("rich text, a dotted name")
            << "ListOf.Promisory.rpt" << int(report::kFormatRichText) << QDateTime(QDate(2024, 7, 4), QTime(0, 0, 0))
            << "ListOf.Promisory.2024.07.04.00.00.00.rtf";
    }

    void exportFileName()
    {
        QFETCH(QString, reportFile);
        QFETCH(int, format);
        QFETCH(QDateTime, when);
        QFETCH(QString, name);
        // The folder is passed in, so the result does not depend on the account running the test.
        QCOMPARE(ModORVA::ExportFileName(reportFile, format, when, QStringLiteral("/home/clerk/Documents")),
                 QStringLiteral("/home/clerk/Documents/") + name);
    }

    void exportFileNameInTheDocumentsFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Qt returns an empty string when it cannot determine the location; then there is nothing
        // to compare with, and only the checks below apply.
        if (!documents.isEmpty())
            QCOMPARE(ModORVA::ExportFolder(), documents);
        // No time is passed here, so the stamp cannot be known beforehand and only the start and
        // end of the name are compared.
        const QString file = ModORVA::ExportFileName(QStringLiteral("C:\\R\\BlockListedPatients.rpt"),
                                                     report::kFormatSpreadsheet);
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(ModORVA::ExportFolder()).absolutePath());
        QVERIFY(QFileInfo(file).fileName().startsWith(QLatin1String("BlockListedPatients.")));
        QVERIFY(file.endsWith(QLatin1String(".xlsx")));
        QVERIFY_THROWS_EXCEPTION(report::Error, ModORVA::ExportExtension(30));
    }

    // The two exports of the "More" panel write the file the user names and leave the viewer open.
    void viewerExports_data()
    {
        // The object name of the tool button to click, by which the test finds it in the viewer.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("format");
        QTest::newRow("spreadsheet") << "imgExcel"
                                     << "balances.xlsx"
                                     << "Microsof Excel (*.xlsx)|*.xlsx" << int(report::kFormatSpreadsheet);
        QTest::newRow("rich text") << "imgRTF"
                                   << "balances.rtf"
                                   << "Rich Text Format (*.rtf)|*.rtf" << int(report::kFormatRichText);
        // The name is taken as the user gave it.
        QTest::newRow("no extension") << "imgExcel"
                                      << "balances"
                                      << "Microsof Excel (*.xlsx)|*.xlsx" << int(report::kFormatSpreadsheet);
    }

    void viewerExports()
    {
        QFETCH(QString, picture);
        QFETCH(QString, file);
        QFETCH(QString, filter);
        QFETCH(int, format);
        const QString path = QDir(dir()).filePath(file);
        // Set by the handler while ShowReport runs. It starts as false, so a handler that never
        // runs or stops early also fails the check after ShowReport.
        bool stayedOpen = false;
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            auto* more = w->findChild<QWidget*>(QStringLiteral("pctMore"));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdMore")), Qt::LeftButton);
            // A failing QVERIFY returns from this lambda only, not from the test; the export is
            // then not clicked and stayedOpen remains false.
            QVERIFY(more->isVisible());
            QTest::mouseClick(w->findChild<QToolButton*>(picture), Qt::LeftButton);
            // Read after the click has returned, so the export and its save dialog are already
            // over.
            stayedOpen = w->isVisible();
        });
        dialogs.expectSaveFile(path).textContains(filter);
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        ModORVA::ShowReport(false, QStringLiteral("Balances"), false, true);
        QVERIFY(stayedOpen);
        // The save dialog proposes the layout's name, never the folder's.
        for (const testsupport::DialogCall& call : dialogs.calls())
            if (call.kind == testsupport::DialogCall::Kind::SaveFile)
                QCOMPARE(call.defaultText, QStringLiteral("rptBalances"));
        const QString problem = unreadable(path, format);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Together with reading the export at the exact path, this rules out a second file under
        // an altered name, such as balances.xlsx beside balances.
        QCOMPARE(QDir(dir()).entryList(QDir::Files).size(), 2);  // the layout and the export
    }

    // The viewer's own Export: the type the clerk picks is the type written (a name without an
    // extension gets the type's), and the save dialog starts in his documents folder, then in the
    // folder he saved to last, never in the program's working folder.
    void viewerExportWritesTheChosenType()
    {
        testsupport::TemporarySettings settings;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            auto* exportButton = w->viewer()->findChild<QToolButton*>(QStringLiteral("cmdExport"));
            QVERIFY(exportButton);
            // Both exports are made from one open viewer, so that the second dialog can show the
            // folder the first one saved to.
            QTest::mouseClick(exportButton, Qt::LeftButton);
            QTest::mouseClick(exportButton, Qt::LeftButton);
        });
        // The two answers give the same name without an extension and differ only in the filter,
        // so balances.pdf and balances.txt can only come from the chosen type.
        dialogs.expectSaveFile(QDir(dir()).filePath(QStringLiteral("balances")))
            .chooseFilter(QStringLiteral("PDF (*.pdf)"));
        dialogs.expectSaveFile(QDir(dir()).filePath(QStringLiteral("balances")))
            .chooseFilter(QStringLiteral("Text (*.txt)"));
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        ModORVA::ShowReport(false, QStringLiteral("Balances"), false, true);
        QVERIFY(dialogs.verifyDone());
        QString problem = unreadable(QDir(dir()).filePath(QStringLiteral("balances.pdf")), report::kFormatPdf);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = unreadable(QDir(dir()).filePath(QStringLiteral("balances.txt")), report::kFormatText);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QList<testsupport::DialogCall> saves;
        for (const testsupport::DialogCall& call : dialogs.calls())
            if (call.kind == testsupport::DialogCall::Kind::SaveFile)
                saves << call;
        // Must stay before the indexing below: on a mismatch QCOMPARE leaves the test, so saves[0]
        // and saves[1] are not reached with a shorter list.
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves[0].initialDir, documents);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make two spellings of one folder differ.
        QCOMPARE(QDir(saves[1].initialDir).canonicalPath(), QDir(dir()).canonicalPath());
    }

    void cancelledSaveWritesNothing()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            w->findChild<QPushButton*>(QStringLiteral("cmdMore"))->click();
            w->findChild<QToolButton*>(QStringLiteral("imgExcel"))->click();
            w->findChild<QToolButton*>(QStringLiteral("imgRTF"))->click();
        });
        // One answer for each of the two export buttons clicked above.
        dialogs.expectSaveFile(QString());
        dialogs.expectSaveFile(QString());
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        ModORVA::ShowReport(false, QStringLiteral("Balances"), false, true);
        // The whole listing is compared, so a file written under any name would be noticed, not
        // just one with an expected extension.
        QCOMPARE(QDir(dir()).entryList(QDir::Files), QStringList{QStringLiteral("rptBalances.rpt")});
    }

    // An export that cannot be written is told, and the viewer stays open for another try.
    void failedExportIsShown()
    {
        // The parent folder is never created, so opening the file for writing fails.
        const QString path = QDir(dir()).filePath(QStringLiteral("no such folder/balances.xlsx"));
        bool stayedOpen = false;
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            w->findChild<QPushButton*>(QStringLiteral("cmdMore"))->click();
            w->findChild<QToolButton*>(QStringLiteral("imgExcel"))->click();
            stayedOpen = w->isVisible();
        });
        dialogs.expectSaveFile(path);
        // The message has to name the file that could not be written.
        dialogs.expectMessage(QStringLiteral("balances.xlsx"), ui::OK)
            .title(QStringLiteral("Error!"))
            .icon(ui::Critical);
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        ModORVA::ShowReport(false, QStringLiteral("Balances"), false, true);
        QVERIFY(stayedOpen);
        QVERIFY(!QFile::exists(path));
    }

    // The picture beside "Print report without closing the report window" does what it says.
    void printWithoutClosing()
    {
        const QString pdf = QDir(dir()).filePath(QStringLiteral("printed.pdf"));
        // Set before the viewer opens, so that the printer made for the click writes to this PDF.
        m_session->printTo(pdf);
        bool stayedOpen = false;
        QString label;
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal* w) {
            // The text is copied inside the handler, since the viewer is only sure to exist while
            // ShowReport runs.
            label = w->findChild<QLabel*>(QStringLiteral("lblPrint"))->text();
            w->findChild<QPushButton*>(QStringLiteral("cmdMore"))->click();
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("imgPrint")), Qt::LeftButton);
            stayedOpen = w->isVisible();
        });
        dialogs.expectPrinterSetup(true);
        ModORVA::LoadReport(m_layout, {QStringLiteral("B")});
        ModORVA::ShowReport(false, QStringLiteral("Balances"), false, true);
        QCOMPARE(label, QStringLiteral("Print report without closing the report window"));
        QVERIFY(stayedOpen);
        QVERIFY(pdfPageCount(pdf) >= 1);
        // The pattern covers both .xls and .xlsx: the print picture must not start a spreadsheet
        // export.
        QCOMPARE(QDir(dir()).entryList({QStringLiteral("*.xls*")}, QDir::Files), QStringList());
    }

private:
    // Valid only between init() and cleanup(); outside them m_tmp is null.
    QString dir() const { return m_tmp->path(); }

    // Declared before the session so that, should cleanup() not have run, the session is still
    // destroyed first.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<ReportSession> m_session;
    QString m_layout;
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it, as
// below.
ORVA_TEST_CLASS(ReportExportsTest)
#include "tst_reportexports.moc"
