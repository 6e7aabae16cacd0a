/*
 * Answers file questions for paths written with backslashes and drive letters or with this
 * machine's slashes. BuildPath and GetBaseName work on the text alone and take both. The methods
 * that touch the disk go through localPath first, and its empty result counts as nothing there.
 */
#include "platform/components/scripting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/db/error.h"

namespace Scripting {

namespace {

const QString kSource = QStringLiteral("Scripting.FileSystemObject");

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool hasDriveLetter(const QString& path)
{
    // A lone letter counts as a drive, so "A" and "A:\x" match but "AB" and "a/b" do not.
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z](:|$))"));
    return drive.match(path).hasMatch();
}

}  // namespace

QString localPath(const QString& path)
{
    if (hasDriveLetter(path))
        return {};
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

QString FileSystemObject::BuildPath(const QString& path, const QString& name) const
{
    if (path.isEmpty())
        return name;
    if (isSeparator(path.back()) || (!name.isEmpty() && isSeparator(name.front())))
        return path + name;
    const bool local = path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'));
    return path + (local ? QLatin1Char('/') : QLatin1Char('\\')) + name;
}

QString FileSystemObject::GetBaseName(const QString& path) const
{
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    qsizetype start = end;
    // The scan also stops just after a drive's colon, so "C:Aging.rpt" gives "Aging".
    while (start > 0 && !isSeparator(path[start - 1]) && !(start == 2 && path[1] == QLatin1Char(':')))
        --start;
    QString last = path.mid(start, end - start);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // A leading dot belongs to the name: ".profile" stays whole, while "a.b.rpt" becomes "a.b".
    if (dot > 0)
        last.truncate(dot);
    return last;
}

bool FileSystemObject::FileExists(const QString& path) const
{
    const QString local = localPath(path);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

bool FileSystemObject::DriveExists(const QString& drive) const
{
    const QString local = localPath(drive.trimmed());
    return local.startsWith(QLatin1Char('/')) && QDir(QDir::rootPath()).exists();
}

void FileSystemObject::DeleteFile(const QString& path) const
{
    const QString local = localPath(path);
    // A folder also ends here with 53, which leaves 70 for an existing file that cannot be
    // removed.
    if (local.isEmpty() || !QFileInfo(local).isFile())
        throw db::Error(QStringLiteral("File not found"), kSource, 53);
    QFile file(local);
    if (!file.remove())
        throw db::Error(QStringLiteral("Permission denied"), kSource, 70);
}

}  // namespace Scripting
