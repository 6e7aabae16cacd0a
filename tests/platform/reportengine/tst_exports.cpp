#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "fixtures.h"
#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/error.h"
#include "platform/reportengine/exports.h"
#include "platform/reportengine/report.h"
#include "testregistry.h"

using namespace report;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A member of a zip file, through unzip; empty when unzip is not installed.
QByteArray zipMember(const QString& zip, const QString& member)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

struct SheetCell {
    QString value;
    QString format;  // the cell's number format; empty for the general one
};

// The cells of the first sheet of a workbook by their references ("A2"), each with the number
// format its style gives it; empty when unzip is not installed.
QHash<QString, SheetCell> sheetCells(const QString& path)
{
    QHash<QString, QString> codes;  // the built-in ones the writer uses for no format
    QVector<QString> styles;
    QXmlStreamReader st(zipMember(path, QStringLiteral("xl/styles.xml")));
    bool inCellStyles = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == QLatin1String("numFmt"))
            codes.insert(st.attributes().value("numFmtId").toString(), st.attributes().value("formatCode").toString());
        if (st.name() == QLatin1String("cellXfs"))
            inCellStyles = st.isStartElement();
        if (inCellStyles && st.isStartElement() && st.name() == QLatin1String("xf"))
            styles << st.attributes().value("numFmtId").toString();
    }
    QHash<QString, SheetCell> cells;
    QXmlStreamReader sh(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!sh.atEnd()) {
        sh.readNext();
        if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
            ref = sh.attributes().value("r").toString();
            const int style = sh.attributes().value("s").toInt();
            cells[ref].format = codes.value(styles.value(style));
        } else if (sh.isStartElement() && sh.name() == QLatin1String("v")) {
            cells[ref].value = sh.readElementText();
        }
    }
    return cells;
}

}  // namespace

// Exports and prints: each file opens in its reader and carries the report's values, and a
// report that cannot be filled writes nothing.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_report = fixtures::openReport(m_dir.path(), QStringLiteral("rptStatement.rpt"), fixtures::statementLayout(),
                                        std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        fillParameterFields(m_report->ParameterFields(), {"0001234", "DELA CRUZ, JUAN P."});
        m_report->setTitleText(QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
    }

    void cleanup()
    {
        resetDialogs();
        setPrinterFactory({});
    }

    void exportsOpen_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("spreadsheet 29") << kFormatSpreadsheet << "statement.xls";
        QTest::newRow("spreadsheet 21") << kFormatSpreadsheetData << "statement.xlsx";
        QTest::newRow("rich text") << kFormatRichText << "statement.rtf";
        QTest::newRow("text") << kFormatText << "statement.txt";
        QTest::newRow("pdf") << kFormatPdf << "statement.pdf";
    }

    void exportsOpen()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        const QString path = m_dir.filePath(file);
        ReportExportOptions& options = m_report->ExportOptions();
        options.setDestinationType(kDestinationDiskFile);
        options.setFormatType(format);
        options.setDiskFileName(path);
        options.setUseReportNumberFormat(format == kFormatSpreadsheetData);
        QVERIFY(m_report->Export(false));

        const QByteArray bytes = readAll(path);  // the name as given: no extension is added
        QVERIFY(!bytes.isEmpty());
        switch (format) {
        case kFormatSpreadsheet:
        case kFormatSpreadsheetData: {
            QVERIFY(bytes.startsWith("PK\x03\x04"));
            const QByteArray strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
            if (strings.isEmpty())
                QSKIP("unzip is not installed; the file is a zip");
            QVERIFY(strings.contains("SAN ROQUE GENERAL HOSPITAL"));
            QVERIFY(strings.contains("DELA CRUZ, JUAN P."));
            QVERIFY(strings.contains("Pharmacy"));
            const QByteArray sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
            QVERIFY(sheet.contains("<v>100.25</v>"));  // a number, not a text
            QVERIFY(sheet.contains("<v>471.85</v>"));  // the debit total
            // The footers keep their labels, and the amounts their format, in either export.
            QVERIFY(strings.contains(">TOTAL<"));
            QVERIFY(strings.contains("Total Pharmacy"));
            QVERIFY(zipMember(path, QStringLiteral("xl/styles.xml")).contains("formatCode=\"#,##0.00\""));
            break;
        }
        case kFormatRichText: {
            QVERIFY(bytes.startsWith("{\\rtf1"));
            QVERIFY(bytes.trimmed().endsWith('}'));
            QCOMPARE(bytes.count('{'), bytes.count('}'));
            QVERIFY(bytes.contains("SAN ROQUE GENERAL HOSPITAL"));
            QVERIFY(bytes.contains("DELA CRUZ, JUAN P."));
            QVERIFY(bytes.contains("471.85"));
            QVERIFY(bytes.contains("Page 1 of 1"));
            break;
        }
        case kFormatText: {
            const QString text = QString::fromUtf8(bytes);
            const QStringList lines = text.split(QStringLiteral("\r\n"));
            QVERIFY(lines.first().contains(QStringLiteral("SAN ROQUE GENERAL HOSPITAL")));
            // A detail line: date, reference, description, then debit and balance, plain.
            bool found = false;
            for (const QString& l : lines)
                found = found
                        || (l.startsWith(QStringLiteral("03/01/2024")) && l.contains(QStringLiteral("A1"))
                            && l.contains(QStringLiteral("100.25")));
            QVERIFY(found);
            QVERIFY(text.contains(QStringLiteral("471.85")));
            QVERIFY(!text.contains(QStringLiteral("Page 1 of")));  // page footers stay out
            break;
        }
        case kFormatPdf:
            QVERIFY(bytes.startsWith("%PDF"));
            QCOMPARE(fixtures::pdfPageCount(path), 1);
            break;
        }
    }

    // The PDF's text reads back as the report printed it: the names, the amounts, each detail
    // line in its order, the page marks, whichever letters a name is written in.
    void pdfTextReadsBack_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::newRow("capitals") << "DELA CRUZ, JUAN P.";
        QTest::newRow("Latin letters past ASCII") << "PEÑA, MARÍA ÑIÑO-ÆBELØ";
        QTest::newRow("letters that need shaping") << "NGUYỄN VĂN AN";
    }

    void pdfTextReadsBack()
    {
        QFETCH(QString, patient);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        fillParameterFields(m_report->ParameterFields(), {"0001234", patient});
        const QString path = m_dir.filePath(QStringLiteral("statement.pdf"));
        m_report->writeFile(kFormatPdf, path);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(patient), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("SAN ROQUE GENERAL HOSPITAL")));
        QVERIFY(text.contains(QStringLiteral("Total Pharmacy")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("03/01/2024 +A1 +.* 100\\.25"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("TOTAL +471\\.85"))));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    }

    // A PDF page looks as the same page painted on the screen: read back as a picture by a PDF
    // reader, each small square of the paper holds as much ink as the painted page's, whether
    // its texts are set from their letters, shaped, wrapped, cut by their box, bold, slanted or
    // underlined, and its lines and boxes are where they are drawn.
    void pdfPagesLookAsPainted_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("patient");
        QTest::newRow("a statement") << QByteArray() << "DELA CRUZ, JUAN P.";
        QTest::newRow("letters that need shaping") << QByteArray() << "NGUYỄN VĂN AN";
        QTest::newRow("wrapped, cut, underlined, boxes") << QByteArray(R"json({
          "page": {"size": "A4", "margins": {"left": 36, "top": 36, "right": 36, "bottom": 36}},
          "font": {"family": "Arial", "size": 9},
          "reportHeader": [{"height": 200, "elements": [
            {"text": "A remark long enough to wrap over three lines of its narrow box", "x": 0, "y": 0,
             "width": 120, "height": 40, "wrap": true},
            {"text": "A text far too long for the small box it is given", "x": 150, "y": 0, "width": 60, "height": 12},
            {"text": "Underlined heading", "x": 250, "y": 0, "width": 150, "height": 12, "underline": true},
            {"text": "Bold and slanted", "x": 250, "y": 20, "width": 150, "height": 12, "bold": true, "italic": true},
            {"text": "Centred in a box", "x": 0, "y": 60, "width": 200, "height": 20, "align": "center", "border": "box"},
            {"box": true, "x": 250, "y": 60, "width": 200, "height": 80, "lineWidth": 2},
            {"line": true, "x": 0, "y": 160, "width": 523, "height": 0, "lineWidth": 0.5},
            {"text": "Right", "x": 400, "y": 170, "width": 123, "height": 12, "align": "right", "size": 14}]}]
        })json") << QString();
    }

    void pdfPagesLookAsPainted()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, patient);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        std::shared_ptr<Report> r = m_report;
        if (!layout.isEmpty())
            r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLooks.rpt"), layout,
                                     std::make_shared<MemoryDataSource>(RowSet()));
        else
            fillParameterFields(r->ParameterFields(), {"0001234", patient});
        const QString path = m_dir.filePath(QStringLiteral("looks.pdf"));
        r->writeFile(kFormatPdf, path);
        const int dpi = 96;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                 path, m_dir.filePath(QStringLiteral("looks"))});
        QVERIFY(p.waitForFinished(30000));
        QImage read(m_dir.filePath(QStringLiteral("looks.pgm")));
        QVERIFY(!read.isNull());
        const QImage painted = r->pageImage(0, dpi).convertToFormat(QImage::Format_Grayscale8);
        read = read.convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(std::abs(read.width() - painted.width()) <= 1 && std::abs(read.height() - painted.height()) <= 1);
        // The ink of each square of 12 by 12 pixels (an eighth of an inch), from 0 to 1.
        const int side = 12;
        auto ink = [side](const QImage& image, int bx, int by) {
            double sum = 0;
            for (int y = by * side; y < std::min((by + 1) * side, image.height()); ++y) {
                const uchar* line = image.constScanLine(y);
                for (int x = bx * side; x < std::min((bx + 1) * side, image.width()); ++x)
                    sum += 255 - line[x];
            }
            return sum / (255.0 * side * side);
        };
        double total = 0, worst = 0;
        QString where;
        for (int by = 0; by < std::min(read.height(), painted.height()) / side; ++by)
            for (int bx = 0; bx < std::min(read.width(), painted.width()) / side; ++bx) {
                const double a = ink(painted, bx, by), b = ink(read, bx, by);
                total += a;
                if (std::abs(a - b) > worst) {
                    worst = std::abs(a - b);
                    where = QStringLiteral("%1, %2: %3 painted, %4 read").arg(bx * side).arg(by * side).arg(a).arg(b);
                }
            }
        QVERIFY(total > 20);  // the page is not blank
        QVERIFY2(worst < 0.15, qPrintable(where));
        // Drawn with the file's own fonts, whatever fonts the reader's machine has, each mapped
        // back to its characters.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
            QProcess fonts;
            fonts.start(QStringLiteral("pdffonts"), {path});
            QVERIFY(fonts.waitForFinished(30000));
            const QStringList lines =
                QString::fromUtf8(fonts.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY(lines.size() > 2);
            for (const QString& line : lines.mid(2)) {
                const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QLatin1String("yes")
                             && columns[columns.size() - 3] == QLatin1String("yes"),
                         qPrintable(line));
            }
        }
    }

    // A field exported from the layout carries the value as its element prints it: a date-time
    // printed as a date is a day (a date cell without a time, or the date's text), an amount keeps
    // its "#,##0.00", in either spreadsheet export, whether the rows give dates or texts.
    void exportsCarryThePrintedFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("textDates");
        for (const bool text : {false, true}) {
            const char* given = text ? "texts" : "date-times";
            QTest::addRow("spreadsheet 29, %s", given) << kFormatSpreadsheet << text;
            QTest::addRow("spreadsheet 21, %s", given) << kFormatSpreadsheetData << text;
            QTest::addRow("text, %s", given) << kFormatText << text;
            QTest::addRow("rich text, %s", given) << kFormatRichText << text;
        }
    }
    void exportsCarryThePrintedFormat()
    {
        QFETCH(int, format);
        QFETCH(bool, textDates);
        const QByteArray layout = R"json({
          "query": {"sql": "select * from t"},
          "details": [{"height": 10, "elements": [
            {"field": "DischargeDate", "x": 0, "width": 60, "format": "mm/dd/yyyy"},
            {"field": "Posted", "x": 60, "width": 90},
            {"field": "Amount", "x": 150, "width": 72, "align": "right", "format": "#,##0.00"}]}]
        })json";
        const QDateTime first(QDate(2026, 11, 9), QTime(10, 0));
        const QDateTime second(QDate(2026, 11, 10), QTime(23, 59, 59));
        auto when = [textDates](const QDateTime& dt) {
            return textDates ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant(dt);
        };
        report::RowSet rows;
        rows.columns = {"DischargeDate", "Posted", "Amount"};
        rows.rows.append({when(first), QVariant(first), QVariant(10250.5)});
        rows.rows.append({when(second), QVariant(second), QVariant(150000.0)});
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptDischarges.rpt"), layout,
                                      std::make_shared<MemoryDataSource>(rows));
        const QString path = m_dir.filePath(QStringLiteral("discharges"));
        r->ExportOptions().setUseReportNumberFormat(format == kFormatSpreadsheetData);
        r->writeFile(format, path);

        if (format == kFormatText || format == kFormatRichText) {
            const QByteArray bytes = readAll(path);
            QVERIFY(bytes.contains("11/09/2026"));
            QVERIFY(bytes.contains("11/10/2026"));
            // Only the column printed without a format shows its time.
            QCOMPARE(bytes.count("10:00:00"), 1);
            QCOMPARE(bytes.count("23:59:59"), 1);
            return;
        }
        const QHash<QString, SheetCell> cells = sheetCells(path);
        if (cells.isEmpty())
            QSKIP("unzip is not installed; the file is a zip");
        const QDate origin(1899, 12, 30);
        QCOMPARE(cells["A1"].value, QString::number(origin.daysTo(first.date())));
        QCOMPARE(cells["A2"].value, QString::number(origin.daysTo(second.date())));
        QCOMPARE(cells["A1"].format, QStringLiteral("mm/dd/yyyy"));
        QCOMPARE(cells["A2"].format, QStringLiteral("mm/dd/yyyy"));
        // The column the layout prints without a format keeps its time, as it prints.
        QCOMPARE(cells["B1"].format, QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        QVERIFY(cells["B1"].value.startsWith(QString::number(origin.daysTo(first.date())) + QLatin1Char('.')));
        QCOMPARE(cells["C1"].value, QStringLiteral("10250.5"));
        QCOMPARE(cells["C2"].value, QStringLiteral("150000"));
        QCOMPARE(cells["C1"].format, QStringLiteral("#,##0.00"));
    }

    // Whatever the format, the file is readable as the user's other files are (his umask).
    void everyFormatGetsTheSamePermissions()
    {
        QList<QFileDevice::Permissions> seen;
        for (const auto& [format, name] : {std::pair{kFormatSpreadsheet, "p.xlsx"}, std::pair{kFormatRichText, "p.rtf"},
                                           std::pair{kFormatText, "p.txt"}, std::pair{kFormatPdf, "p.pdf"}}) {
            const QString path = m_dir.filePath(QString::fromLatin1(name));
            m_report->writeFile(format, path);
            seen << QFile::permissions(path);
        }
        QVERIFY(seen[1] & QFileDevice::ReadOwner);
        for (const QFileDevice::Permissions p : seen)
            QCOMPARE(int(p), int(seen[1]));
    }

    // Text columns follow the elements: one character for each six points, padded to width; a
    // longer text runs on only into blank columns, and neighbouring cells keep a blank between
    // them, however tight the layout.
    void textColumns()
    {
        const QByteArray layout = R"json({
          "query": {"sql": "select * from t"},
          "details": [{"height": 10, "elements": [
            {"field": "RefNum", "x": 0, "width": 12},
            {"field": "Description", "x": 12, "width": 24},
            {"field": "Debit", "x": 36, "width": 72, "align": "right", "format": "000000000.00"},
            {"field": "Department", "x": 108, "width": 30}]}],
          "reportFooter": [{"height": 10, "elements": [
            {"text": "Lines:", "x": 0, "width": 12},
            {"count": "*", "x": 36, "width": 12},
            {"text": "Total", "x": 48, "width": 30},
            {"sum": "Debit", "x": 78, "width": 30, "align": "right", "format": "#,##0.00"}]}]
        })json";
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptDisk.rpt"), layout,
                                      std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        const QStringList plain = documentText(r->document(), false).split(QStringLiteral("\r\n"));
        // The description runs on into the blanks the right-aligned amount leaves before it.
        QCOMPARE(plain[0], QStringLiteral("A1 Item A1  100.25 Lab  "));
        // The footer keeps its label, its count and its total.
        QCOMPARE(plain[6], QStringLiteral("Lines: 6 Total 471.85"));
        const QStringList formatted = documentText(r->document(), true).split(QStringLiteral("\r\n"));
        // The wider amount leaves the description less room: what it cannot hold goes on under it.
        QCOMPARE(formatted[2], QStringLiteral("A2 Item 000000020.00 Pharmacy"));
        QCOMPARE(formatted[3], QStringLiteral("  A2  "));
        QCOMPARE(formatted.size(), 14);  // six lines of two, the footer and the last line's end
    }

    // A heading line: a text left of a right-aligned one keeps all its characters while the other
    // leaves blanks, and a right-aligned text longer than its element runs back into the blanks
    // after the text before it, not over the last of them.
    void textKeepsEveryCharacterWhereThereIsRoom()
    {
        const QByteArray layout = R"json({
          "query": {"sql": "select * from t"},
          "reportHeader": [{"height": 24, "elements": [
            {"text": "Address: 1234 ROSARIO STREET, BARANGAY SAN ANTONIO", "x": 0, "y": 0, "width": 240},
            {"text": "Hospital No. 8001", "x": 240, "y": 0, "width": 180, "align": "right"},
            {"text": "Prepared by: ANNA", "x": 0, "y": 12, "width": 120},
            {"text": "TIN 000-111-222-000   Tel. 8123-4567", "x": 120, "y": 12, "width": 180, "align": "right"}]}],
          "details": [{"height": 10, "elements": [{"field": "RefNum", "x": 0, "width": 12}]}]
        })json";
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptHeading.rpt"), layout,
                                      std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        const QStringList text = documentText(r->document(), false).split(QStringLiteral("\r\n"));
        QCOMPARE(text[0], QStringLiteral("Address: 1234 ROSARIO STREET, BARANGAY SAN ANTONIO   Hospital No. 8001"));
        QCOMPARE(text[1], QStringLiteral("Prepared by: ANNA TIN 000-111-222-000   Tel. 8123-4567"));
    }

    // Where a text is longer than every blank its line has for it, the text export keeps every
    // character: what the room cannot hold goes on in the text's own columns on the lines under
    // it, broken at a blank where there is one, and the line's other texts stay where they are.
    void textKeepsEveryCharacterOfALongText_data()
    {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a name longer than the blanks before the next text")
            << QByteArray(R"([{"text": "PATIENT: DELA CRUZ, JUAN PONCE", "x": 0, "width": 60},
                              {"text": "AGE 45", "x": 60, "width": 60}])")
            << QStringList{"PATIENT:  AGE 45      ", "DELA CRUZ,", "JUAN PONCE"};
        QTest::newRow("a right-aligned text longer than the rest of the line")
            << QByteArray(R"([{"text": "Prepared by: ANNA", "x": 0, "width": 120},
                              {"text": "TIN 000-111-222-000 Tel. 8123-4567 Fax 8123-4568 Email billing@lakeside.example",
                               "x": 120, "width": 180, "align": "right"}])")
            << QStringList{"Prepared by: ANNA" + QString(16, QLatin1Char(' '))
                               + "TIN 000-111-222-000 Tel. 8123-4567 Fax 8123-4568 Email",
                           QString(63, QLatin1Char(' ')) + "billing@lakeside.example"};
        QTest::newRow("a footer longer than the line") << QByteArray(
            R"([{"text": "This statement is computer generated. Please settle the balance at the credit and collection office on or before the date of discharge.", "x": 0, "width": 523}])")
                                                       << QStringList{
                                                              "This statement is computer generated. Please settle the "
                                                              "balance at the credit and",
                                                              "collection office on or before the date of discharge."};
        QTest::newRow("a wrapped footer longer than the line") << QByteArray(
            R"([{"text": "Received the above amount in full.\nThis statement needs no signature when it bears the seal of the credit office of the hospital.", "x": 0, "width": 523, "height": 24}])")
                                                               << QStringList{
                                                                      "Received the above amount in full. This "
                                                                      "statement needs no signature when it bears the",
                                                                      "seal of the credit office of the hospital."};
        QTest::newRow("a number without blanks longer than its room")
            << QByteArray(R"([{"text": "TIN", "x": 0, "width": 18},
                              {"text": "000-111-222-000-333", "x": 24, "width": 36},
                              {"text": "VAT", "x": 60, "width": 18}])")
            << QStringList{"TIN 000-11 VAT", "    1-222-", "    000-33", "    3"};
    }
    void textKeepsEveryCharacterOfALongText()
    {
        QFETCH(QByteArray, elements);
        QFETCH(QStringList, lines);
        const QByteArray layout = R"json({"query": {"sql": "select * from t"}, "reportHeader": [{"height": 24,
          "elements": )json" + elements
                                  + R"json(}], "details": [{"height": 10, "elements": []}]})json";
        auto r = fixtures::openReport(m_dir.path(), QStringLiteral("rptLong.rpt"), layout,
                                      std::make_shared<MemoryDataSource>(fixtures::smallLedger()));
        QStringList text = documentText(r->document(), false).split(QStringLiteral("\r\n"));
        text = text.mid(0, lines.size());
        for (QString& line : text)
            line = line.trimmed().isEmpty() ? QString() : line;
        const auto trimmedRight = [](QStringList list) {
            for (QString& line : list)
                while (line.endsWith(QLatin1Char(' ')))
                    line.chop(1);
            return list;
        };
        QCOMPARE(trimmedRight(text), trimmedRight(lines));
        // Every character of the texts, blanks aside, is there.
        const auto letters = [](const QString& joined) {
            QString kept = joined;
            kept.remove(QRegularExpression(QStringLiteral("\\s")));
            std::sort(kept.begin(), kept.end());
            return kept;
        };
        QString given;
        for (const QJsonValue& e : QJsonDocument::fromJson(elements).array())
            given += e.toObject().value(QStringLiteral("text")).toString();
        QCOMPARE(letters(text.join(QString())), letters(given));
    }

    void refusedExports_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not a disk file") << 2 << kFormatSpreadsheet << "x.xls"
                                         << "destination 2";
        QTest::newRow("unknown format") << 1 << 99 << "x.xls"
                                        << "format 99";
        QTest::newRow("no file name") << 1 << kFormatText << ""
                                      << "no file name";
        QTest::newRow("folder that is not there") << 1 << kFormatRichText << "nowhere/x.rtf"
                                                  << "cannot be written";
    }

    void refusedExports()
    {
        QFETCH(int, destination);
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
        m_report->ExportOptions().setDestinationType(destination);
        m_report->ExportOptions().setFormatType(format);
        m_report->ExportOptions().setDiskFileName(path);
        try {
            m_report->Export(false);
            QFAIL("the export was made");
        } catch (const Error& e) {
            QVERIFY2(e.Description().contains(expected), qPrintable(e.Description()));
        }
        QVERIFY(path.isEmpty() || !QFile::exists(path));
    }

    // A report that cannot be filled exports and prints nothing.
    void badReportWritesNothing()
    {
        bool printed = false;
        setPrinterFactory([&printed] {
            printed = true;
            return std::make_unique<QPrinter>();
        });
        auto failing = std::make_shared<MemoryDataSource>(RowSet{{"Other"}, {}});
        m_report->setDataSource(failing);
        const QString path = m_dir.filePath(QStringLiteral("never.xls"));
        m_report->ExportOptions().setDiskFileName(path);
        QVERIFY_THROWS_EXCEPTION(Error, m_report->Export(false));
        QVERIFY(!QFile::exists(path));
        QVERIFY_THROWS_EXCEPTION(Error, m_report->PrintOut(false));
        QVERIFY(!printed);
        QVERIFY_THROWS_EXCEPTION(Error, m_report->ParameterFields()[2].AddCurrentValue("31/01/2024"));
    }

    // The export dialog names the file; a cancel writes nothing.
    void exportWithPrompt()
    {
        const QString path = m_dir.filePath(QStringLiteral("chosen.rtf"));
        QString asked;
        dialogs().saveFile = [&](QWidget*, const QString&, const QString& filter, QString*, const QString&) {
            asked = filter;
            return path;
        };
        m_report->ExportOptions().setFormatType(kFormatRichText);
        QVERIFY(m_report->Export(true));
        QCOMPARE(asked, QStringLiteral("Rich Text Format (*.rtf)"));
        QVERIFY(readAll(path).startsWith("{\\rtf1"));
        QCOMPARE(m_report->ExportOptions().DiskFileName(), path);

        QFile::remove(path);
        dialogs().saveFile = [](QWidget*, const QString&, const QString&, QString*, const QString&) {
            return QString();
        };
        QVERIFY(!m_report->Export(true));
        QVERIFY(!QFile::exists(path));
    }

    // A print without a prompt goes straight to the printer; with one, the dialog decides.
    void printing()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
        setPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        int asked = 0;
        dialogs().print = [&asked](QWidget*, QPrinter&) {
            ++asked;
            return false;
        };
        m_report->PrintOut(true);
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(pdf));

        m_report->PrintOut(false);
        QCOMPARE(asked, 1);
        QCOMPARE(fixtures::pdfPageCount(pdf), 1);
    }

    void noPrinter()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer");
        try {
            m_report->PrintOut(false);
            QFAIL("printed without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("No printer is installed"));
        }
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<Report> m_report;
};

ORVA_TEST_CLASS(ExportTest)
#include "tst_exports.moc"
