#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace testsupport {

// The folder of a test's source file, given its __FILE__. A shared compiler cache may compile it
// under a path relative to the build folder, which is two folders above every test executable.
inline QDir sourceFolder(const char* file)
{
    const QString path = QString::fromUtf8(file);
    if (QFileInfo(path).isAbsolute())
        return QFileInfo(path).absoluteDir();
    return QFileInfo(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../..")).filePath(path))
        .absoluteDir();
}

}  // namespace testsupport
