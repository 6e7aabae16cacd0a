/*
 * Builds the full path of an exported report from the report's path, a format number, a time and a
 * folder. The two-argument ExportFileName takes the last two from ExportTime and ExportFolder and
 * hands over to the four-argument one, which gets the ending from ExportExtension. The only state
 * is one stored time, written by FixExportTime and read by ExportTime.
 */
#include "startup/exportfile.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/reportengine/error.h"
#include "platform/reportengine/report.h"

namespace ModORVA {

QString ExportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return documents;
    return QDir(QDir::homePath()).filePath(QStringLiteral("My Documents"));
}

QString ExportExtension(int format)
{
    switch (format) {
    case report::kFormatSpreadsheet:
    case report::kFormatSpreadsheetData:
        return QStringLiteral(".xlsx");
    case report::kFormatRichText:
        return QStringLiteral(".rtf");
    case report::kFormatText:
        return QStringLiteral(".txt");
    case report::kFormatPdf:
        return QStringLiteral(".pdf");
    }
    throw report::Error(QStringLiteral("The export format %1 is not one the report engine writes "
                                       "(4 rich text, 8 text, 21 or 29 spreadsheet, 31 PDF)")
                            .arg(format));
}

QString ExportFileName(const QString& reportFile, int format, const QDateTime& when, const QString& folder)
{
    // The report paths are built with backslashes ("<report folder>\Aging.rpt") on every system.
    QString name = reportFile;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Above zero, so a name with no point, or with only a leading one, stays whole. Only the last
    // extension goes: "Aging.v2.rpt" becomes "Aging.v2".
    if (dot > 0)
        name.truncate(dot);
    const QString file = name + QLatin1Char('.') + when.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss"))
                         + ExportExtension(format);
    return QDir(folder).filePath(file);
}

namespace {
QDateTime& fixedExportTime()
{
    static QDateTime fixed;
    return fixed;
}
}  // namespace

QDateTime ExportTime()
{
    // The stored time starts out invalid, so until a valid one is set the current time is read
    // anew at each call.
    return fixedExportTime().isValid() ? fixedExportTime() : QDateTime::currentDateTime();
}

void FixExportTime(const QDateTime& when)
{
    fixedExportTime() = when;
}

QString ExportFileName(const QString& reportFile, int format)
{
    return ExportFileName(reportFile, format, ExportTime(), ExportFolder());
}

}  // namespace ModORVA
