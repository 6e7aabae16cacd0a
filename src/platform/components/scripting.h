#pragma once

#include <QString>

#include "platform/components/factory.h"

namespace Scripting {

// The platform's file-system object ("Scripting.FileSystemObject"), as the report dialogs use it
// to name export files. The windows write paths with backslashes and drive letters ("C:\My
// Documents", gReportPath + "\rptX.rpt"); this object also takes the paths of this machine
// ("/home/...").
//
// Drives: this machine has no drive letters. A path that begins with one ("A:\Payroll.dat") or a
// bare letter ("A", "A:") names nothing here, so DriveExists of it is false and FileExists of a
// file on it is false; a diskette export thus meets its "insert diskette" message.
class FileSystemObject : public components::Component {
public:
    // path and name joined with one separator, none added when path already ends in one or name
    // begins with one; name alone when path is empty. The separator is "/" when path is a path of
    // this machine (it has a "/" and no "\"), "\" otherwise.
    QString BuildPath(const QString& path, const QString& name) const;

    // The last name of path, without its folder and without its last extension ("\Aging.rpt"
    // gives "Aging"; "C:\a\b\" gives "b"); "" for an empty path. "\" and "/" both separate.
    QString GetBaseName(const QString& path) const;

    // True when path names an existing file (not a folder).
    bool FileExists(const QString& path) const;

    // True when the root of drive or path exists: a drive letter, "X:" or "X:\..." is false (see
    // above); an absolute path of this machine has the root "/", which exists; a relative or
    // empty text names no drive.
    bool DriveExists(const QString& drive) const;

    // Deletes the file. Raises db::Error "File not found" (53) when there is no such file, and
    // "Permission denied" (70) when it cannot be deleted.
    void DeleteFile(const QString& path) const;
};

// path as a path of this machine: "\" becomes "/"; empty when it begins with a drive letter.
QString localPath(const QString& path);

}  // namespace Scripting
