/*
 * Drives a shown ReportViewer through its toolbar, page box and group tree, and compares what it
 * displays with the Report object behind it. The fixture builds a new report and viewer for each
 * test and data row, but neither has pages to check until the test calls ViewReport. Dialogs and
 * printers are replaced through process-wide hooks, or by a ScriptedDialogs, so no test waits for
 * a person. Those hooks outlive the test that sets them, which is why the fixture clears them
 * again.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

#include "fixtures.h"
#include "platform/reportengine/ReportViewer.h"
#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/error.h"
#include "scripteddialogs.h"
#include "testregistry.h"

using namespace report;

// The viewer control as a user drives it: pages, zoom, the group tree, print and export.
class ViewerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so page position, zoom and
    // group tree state do not carry over. The temporary directory does: it belongs to the test
    // object, and files written by one test are still there for the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        resetDialogs();
        // The test keeps its own shared pointer to the report so that it can ask for the expected
        // page count and group pages. The 500 rows make the statement long enough for the
        // navigation test, which goes to page 3.
        m_report = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                        std::make_shared<MemoryDataSource>(fixtures::ledgerRows(500)));
        m_viewer = std::make_unique<ReportViewer>();
        m_viewer->resize(900, 700);
        m_viewer->setReportSource(m_report);
        m_viewer->show();
        // Later checks use isVisible and item rectangles, which mean little until the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }

    void cleanup()
    {
        // The viewer goes first, while the hooks it may call are still in place. The hooks must
        // then be dropped, because some of them hold references to local variables of the test
        // that has just ended.
        m_viewer.reset();
        resetDialogs();
        setPrinterFactory({});
    }

    // Page numbers seen by the user start at 1, so the last page number equals the page count.
    // Buttons are found by object name, which makes those names part of what the viewer has to
    // keep.
    void pagesAndNavigation()
    {
        m_viewer->ViewReport();
        const int pages = m_report->PageCount();
        QCOMPARE(m_viewer->PageCount(), pages);
        QCOMPARE(m_viewer->CurrentPageNumber(), 1);
        auto* next = m_viewer->findChild<QToolButton*>(QStringLiteral("cmdNext"));
        auto* last = m_viewer->findChild<QToolButton*>(QStringLiteral("cmdLast"));
        auto* previous = m_viewer->findChild<QToolButton*>(QStringLiteral("cmdPrevious"));
        auto* page = m_viewer->findChild<QSpinBox*>(QStringLiteral("txtPage"));
        QVERIFY(!previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(m_viewer->CurrentPageNumber(), 2);
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(m_viewer->CurrentPageNumber(), pages);
        // Next is disabled on the last page, just as Previous was on the first, so a click cannot
        // run past either end.
        QVERIFY(!next->isEnabled());
        QCOMPARE(page->value(), pages);
        // Setting the value from code takes the same path as typing a page number: the viewer has
        // to follow the spin box's change signal.
        page->setValue(3);
        QCOMPARE(m_viewer->CurrentPageNumber(), 3);
        // The page shown is the report's page.
        QCOMPARE(m_viewer->currentPageImage().size().isEmpty(), false);
        QCOMPARE(m_viewer->findChild<QLabel*>(QStringLiteral("lblPageCount"))->text(),
                 QStringLiteral("of %1").arg(pages));
    }

    void zoom()
    {
        m_viewer->ViewReport();
        m_viewer->Zoom(ReportViewer::kZoomWholePage);
        const QSize whole = m_viewer->currentPageImage().size();
        m_viewer->Zoom(100);
        const QSize hundred = m_viewer->currentPageImage().size();
        m_viewer->Zoom(200);
        const QSize twice = m_viewer->currentPageImage().size();
        // Each image width is rounded to whole pixels, so doubling is not exact. A page 793.7
        // pixels wide gives 794 at 100 percent and 1587 at 200, one less than twice 794.
        QVERIFY(std::abs(twice.width() - 2 * hundred.width()) <= 2);
        // The viewer is 700 pixels high, so a whole page has to come out lower than the window.
        QVERIFY(whole.height() < 700);
        m_viewer->Zoom(ReportViewer::kZoomPageWidth);
        QVERIFY(m_viewer->currentPageImage().width() <= 900);
        // A whole page is held back by the window's height and page width is not, so the second
        // must be wider. This catches a viewer that treats the two special zoom values alike.
        QVERIFY(m_viewer->currentPageImage().width() > whole.width());
    }

    void groupTree()
    {
        m_viewer->setDisplayGroupTree(true);
        m_viewer->ViewReport();
        auto* tree = m_viewer->findChild<QTreeWidget*>(QStringLiteral("tvwGroups"));
        QVERIFY(tree->isVisible());
        QCOMPARE(tree->topLevelItemCount(), 4);
        QTreeWidgetItem* last = tree->topLevelItem(3);
        QCOMPARE(last->text(0), QStringLiteral("Room and Board"));
        // visualItemRect answers in viewport coordinates, so the click is sent to the viewport.
        // Sent to the tree itself, the point would be off by the frame and any header.
        const QRect rect = tree->visualItemRect(last);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        // The document counts pages from 0 and the viewer from 1: a group on page index 6 has to
        // show as page 7.
        QCOMPARE(m_viewer->CurrentPageNumber(), m_report->document().groupTree[3].page + 1);
        // The viewer starts on page 1, so without this check a click that did nothing could pass
        // if the last group also began there.
        QVERIFY(m_viewer->CurrentPageNumber() > 1);

        m_viewer->setDisplayGroupTree(false);
        QVERIFY(!tree->isVisible());
    }

    void exportButton()
    {
        m_viewer->ViewReport();
        const QString path = m_dir.filePath(QStringLiteral("from viewer.xls"));
        QString filter, proposed;
        // Stands in for the file dialog and notes what it was offered. It captures locals by
        // reference, so it must not be called after this test returns; it is replaced below and
        // cleared in cleanup.
        dialogs().saveFile = [&](QWidget*, const QString&, const QString& offered, QString*, const QString& name) {
            filter = offered;
            proposed = name;
            return path;
        };
        QTest::mouseClick(m_viewer->findChild<QToolButton*>(QStringLiteral("cmdExport")), Qt::LeftButton);
        QVERIFY(filter.contains(QStringLiteral("*.xls")));
        QVERIFY(filter.contains(QStringLiteral("*.rtf")));
        QCOMPARE(proposed, QStringLiteral("rptStatement"));  // the layout's name, not the folder's
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // These four bytes open a ZIP archive, so the spreadsheet is a zipped package even though
        // its name ends in .xls.
        QVERIFY(f.read(4) == QByteArray("PK\x03\x04"));

        // An export that fails is told, not thrown.
        QStringList errors;
        dialogs().error = [&errors](QWidget*, const QString& text) { errors << text; };
        // The folder is never created, so opening the file for writing has to fail whatever the
        // format.
        dialogs().saveFile = [this](QWidget*, const QString&, const QString&, QString*, const QString&) {
            return m_dir.filePath(QStringLiteral("missing folder/x.rtf"));
        };
        m_viewer->ExportReport();
        // One failure gives one message. An exception leaving ExportReport would end the test
        // before this line.
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(QStringLiteral("cannot be written")));
    }

    // The extension decides the format, whatever its case, as a.RTF shows. The filter chosen in
    // the dialog is needed just for the last row, where the name has no extension.
    void exportFormatFollowsTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("format");
        QTest::newRow("xls") << "a.xls"
                             << "" << kFormatSpreadsheet;
        QTest::newRow("rtf") << "a.RTF"
                             << "" << kFormatRichText;
        QTest::newRow("txt") << "a.txt"
                             << "" << kFormatText;
        QTest::newRow("pdf") << "a.pdf"
                             << "" << kFormatPdf;
        QTest::newRow("no extension, rich text chosen") << "a"
                                                        << "Rich Text Format (*.rtf)" << kFormatRichText;
    }

    void exportFormatFollowsTheFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, filter);
        QFETCH(int, format);
        QCOMPARE(exportFormatFor(file, filter), format);
    }

    void printButton()
    {
        m_viewer->ViewReport();
        const QString pdf = m_dir.filePath(QStringLiteral("viewer.pdf"));
        // The printer writes to a PDF file, so the test needs no real printer and can count the
        // pages afterwards. The path is captured by value because the factory runs later, from
        // inside the click.
        setPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        // Answers the print dialog as if the user had accepted it, leaving the printer as the
        // factory set it up.
        dialogs().print = [](QWidget*, QPrinter&) { return true; };
        QTest::mouseClick(m_viewer->findChild<QToolButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        QCOMPARE(fixtures::pdfPageCount(pdf), m_report->PageCount());
    }

    // The buttons run through the windows' one error guard and ask through the program's dialog
    // seam: a failing command is shown titled "Error!" and never thrown into the event loop,
    // whether the engine raised it or anything else did.
    void failingButtonsShowError_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("export to a folder that is not there") << "cmdExport"
                                                              << "cannot be written";
        QTest::newRow("print on a printer that fails") << "cmdPrint"
                                                       << "The printer went away";
    }

    void failingButtonsShowError()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        m_viewer->ViewReport();
        // The exception is a plain standard one, so the print row covers errors that do not start
        // in the engine, while the export row covers a file that cannot be written.
        setPrinterFactory([]() -> std::unique_ptr<QPrinter> { throw std::runtime_error("The printer went away"); });
        testsupport::ScriptedDialogs script;
        if (button == QLatin1String("cmdExport"))
            script.expectSaveFile(m_dir.filePath(QStringLiteral("missing folder/x.rtf")));
        // The print row queues no print dialog: the factory throws first, and the error box is the
        // next thing asked for. In the export row this line comes second, after the file name.
        script.expectMessage(message, ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        QTest::mouseClick(m_viewer->findChild<QToolButton*>(button), Qt::LeftButton);
        // An empty list proves that the error box was really shown; a click that did nothing would
        // leave its line in the script.
        QVERIFY(script.unused().isEmpty());
        QVERIFY(m_viewer->isVisible());
        QCOMPARE(m_viewer->PageCount(), m_report->PageCount());
    }

    // A report that cannot be filled does not show: the error goes to whoever asked to view it.
    void viewReportRaises()
    {
        // The new source has a single column and no rows, so the columns the layout reads are
        // missing. It replaces the good source before the first ViewReport, so no earlier pages
        // exist.
        m_report->setDataSource(std::make_shared<MemoryDataSource>(RowSet{{"Other"}, {}}));
        QVERIFY_THROWS_EXCEPTION(Error, m_viewer->ViewReport());
        QCOMPARE(m_viewer->PageCount(), 0);
    }

private:
    QTemporaryDir m_dir;
    // Shared with the viewer, and replaced at the next init.
    std::shared_ptr<Report> m_report;
    std::unique_ptr<ReportViewer> m_viewer;
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the full
// definition.
ORVA_TEST_CLASS(ViewerTest)
#include "tst_viewer.moc"
