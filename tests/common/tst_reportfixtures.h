#pragma once

// What the report runner's tests share: the layout folder of the sources, small layouts written
// for a test, a report session over a test database, and readers for the files the exports write.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>
#include <optional>

#include "common/reportrunner.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/document.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "testdatabase.h"

namespace reportfixtures {

// layouts/ of the sources this test was built from.
inline QDir layoutsFolder()
{
    // The test folder as the build names it: a compiler cache may make __FILE__ relative.
    QDir dir(QStringLiteral(QT_TESTCASE_SOURCEDIR));
    dir.cd(QStringLiteral("../../layouts"));
    return dir;
}

inline QString writeFile(const QString& dir, const QString& name, const QByteArray& content)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return path;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A member of a zip file through unzip, or nothing when unzip is not installed.
inline std::optional<QByteArray> zipMember(const QString& zip, const QString& member)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The names a zip file's central directory lists (read from the file itself).
inline QStringList zipEntries(const QString& path)
{
    const QByteArray data = readAll(path);
    QStringList names;
    const QByteArray signature("PK\x01\x02", 4);
    for (qsizetype at = data.indexOf(signature); at >= 0 && at + 46 <= data.size();
         at = data.indexOf(signature, at + 4)) {
        auto u16 = [&](qsizetype offset) {
            return int(uchar(data[at + offset])) | int(uchar(data[at + offset + 1])) << 8;
        };
        const int length = u16(28);
        if (at + 46 + length > data.size())
            break;
        names << QString::fromUtf8(data.mid(at + 46, length));
    }
    return names;
}

// The number of pages of a PDF file, counted in the file.
inline int pdfPageCount(const QString& path)
{
    const QByteArray data = readAll(path);
    int pages = 0;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1))
        if (data.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

// Every text the filled report prints, cell by cell as on its pages, one line each.
inline QStringList printedTexts(const report::Document& doc)
{
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Placed& placed : doc.pages[p].placed) {
            const report::BandInstance& band = doc.band(p, placed);
            for (const report::Cell& cell : band.cells)
                texts << doc.cellText(band, cell, p);
        }
    return texts;
}

// The runner over a test database: reports read their rows through its connection, the
// headings come from an invented hospital, and everything the runner leaves behind (the open
// report, the printer, the main window) is put back when it goes.
class ReportSession {
public:
    explicit ReportSession(bool demo = true)
        : m_db(demo)
    {
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(m_db.connection()));
        ModORVA::gCompany = QStringLiteral("Lakeside Demo Hospital");
        ModORVA::gAddress1 = QStringLiteral("12 RIZAL AVENUE, DEMO CITY");
    }
    ~ReportSession()
    {
        ModORVA::gReport.reset();
        report::setDefaultDataSource(nullptr);
        report::setPrinterFactory({});
        ui::setDefaultParent(nullptr);
    }
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    testsupport::TestDatabase& database() { return m_db; }
    db::Connection& connection() { return m_db.connection(); }

    // Prints go to this PDF file instead of a printer.
    void printTo(const QString& pdf)
    {
        report::setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    }

private:
    testsupport::TestDatabase m_db;
};

}  // namespace reportfixtures
