/*
 * Holds one Scripting::FileSystemObject to the results expected for old drive-letter paths and for
 * paths of this machine. Path building, base names, drive checks and failing deletes are
 * table-driven: a _data slot fills rows and Qt Test runs the slot of the same name once for each
 * row. The path cases only compare strings, while fileExistsAndDelete works on a real file in a
 * temporary folder. The slots share the one object, so a case must not count on state another slot
 * left in it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/components/factory.h"
#include "platform/components/scripting.h"
#include "platform/db/error.h"
#include "testregistry.h"

class TestFileSystemObject : public QObject {
    Q_OBJECT

private:
    Scripting::FileSystemObject fso;

private slots:
    void createdByClassName()
    {
        // The name is given in lower case although the class is spelled with capitals, so the
        // lookup has to accept this spelling.
        auto object = components::CreateObjectAs<Scripting::FileSystemObject>(
            QStringLiteral("scripting.filesystemobject"));
        QVERIFY(object);
    }

    void buildPath_data()
    {
        // The char literals in the rows land in these columns as QString, because Qt Test converts
        // them when a row is streamed.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("old-style folder") << "C:\\My Documents"
                                          << "Aging.2024.01.31.14.05.09.xls"
                                          << "C:\\My Documents\\Aging.2024.01.31.14.05.09.xls";
        QTest::newRow("ends in backslash") << "A:\\"
                                           << "PAYROLL.dat"
                                           << "A:\\PAYROLL.dat";
        // The backslash that opens the name serves as the separator, so the result has one and not
        // two.
        QTest::newRow("name begins with one") << "C:\\x"
                                              << "\\y.xls"
                                              << "C:\\x\\y.xls";
        QTest::newRow("this machine's folder") << "/home/clerk"
                                               << "My Documents"
                                               << "/home/clerk/My Documents";
        QTest::newRow("ends in slash") << "/tmp/"
                                       << "a.xls"
                                       << "/tmp/a.xls";
        // One backslash anywhere in the folder decides the separator, even when the path starts
        // with a slash: the name is joined with a backslash here, not with a slash.
        QTest::newRow("mixed takes backslash") << "/opt/orva\\REPORTS_ZIQ"
                                               << "rpt.rpt"
                                               << "/opt/orva\\REPORTS_ZIQ\\rpt.rpt";
        // The two empty cases differ. An empty folder adds no separator, so "a.xls" stays a
        // relative name, while an empty name still leaves one at the end of "C:\x\".
        QTest::newRow("empty folder") << ""
                                      << "a.xls"
                                      << "a.xls";
        QTest::newRow("empty name") << "C:\\x"
                                    << ""
                                    << "C:\\x\\";
    }
    void buildPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(fso.BuildPath(path, name), expected);
    }

    void getBaseName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("report file") << "\\Aging.rpt"
                                     << "Aging";
        QTest::newRow("full old path") << "C:\\ORVA\\REPORTS_ZIQ\\ListOfPromisory.rpt"
                                       << "ListOfPromisory";
        QTest::newRow("this machine") << "/opt/orva/REPORTS_ZIQ/CoMakerReport.rpt"
                                      << "CoMakerReport";
        QTest::newRow("no extension") << "PAYROLL"
                                      << "PAYROLL";
        // Only the text after the last dot is cut: "a.b.rpt" gives "a.b", not "a".
        QTest::newRow("last extension only") << "a.b.rpt"
                                             << "a.b";
        // The trailing separator has to be dropped before the last part is taken, or the answer
        // would be empty instead of "b".
        QTest::newRow("folder with trailing separator") << "C:\\a\\b\\"
                                                        << "b";
        // The colon ends the drive part just as a separator would, so "C:" does not show up in the
        // name.
        QTest::newRow("drive and name") << "C:file.txt"
                                        << "file";
        QTest::newRow("empty") << ""
                               << "";
    }
    void getBaseName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(fso.GetBaseName(path), expected);
    }

    void driveExists_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<bool>("expected");
        QTest::newRow("diskette letter") << "A" << false;
        QTest::newRow("letter and colon") << "C:" << false;
        QTest::newRow("old path") << "C:\\My Documents" << false;
        QTest::newRow("root") << "/" << true;
        // Only the root counts, not the folder: this path need not exist, and the answer is still
        // true because it starts at "/". A relative path such as "reports" names no root and gives
        // false.
        QTest::newRow("path of this machine") << "/no/such/folder" << true;
        QTest::newRow("relative") << "reports" << false;
        QTest::newRow("empty") << "" << false;
    }
    void driveExists()
    {
        QFETCH(QString, drive);
        QFETCH(bool, expected);
        QCOMPARE(fso.DriveExists(drive), expected);
    }

    void fileExistsAndDelete()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Payroll.dat"));
        {
            // The inner scope closes the file, which also flushes it, before it is looked up and
            // deleted below.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QVERIFY(fso.FileExists(file));
        // A backslash is an ordinary character in a Unix file name, so without conversion this
        // would ask for an entry of the parent folder whose name contains a backslash.
        QVERIFY2(fso.FileExists(dir.path() + QStringLiteral("\\Payroll.dat")),
                 "backslashes of the old paths are read as /");
        QVERIFY2(!fso.FileExists(dir.path()), "a folder is not a file");
        QVERIFY(!fso.FileExists(QStringLiteral("A:\\Payroll.dat")));
        QVERIFY(!fso.FileExists(QString()));

        fso.DeleteFile(file);
        // QFile looks at the disk independently of fso; the next line then checks that fso gives
        // the same answer after its own delete.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!fso.FileExists(file));
    }

    void deleteMissingFileRaises_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << "/no/such/file.dat";
        QTest::newRow("drive letter") << "A:\\Payroll.dat";
        // This path exists but is a folder, so it must raise the same error as a missing file and
        // must not be removed.
        QTest::newRow("a folder") << "/tmp";
    }
    void deleteMissingFileRaises()
    {
        QFETCH(QString, path);
        try {
            fso.DeleteFile(path);
            // Reached only when DeleteFile returns normally. QFAIL records the failure and leaves
            // the slot, and an exception of another type is not caught below and fails the test as
            // well.
            QFAIL("DeleteFile of a missing file did not raise");
        } catch (const db::Error& e) {
            QCOMPARE(e.Description(), QStringLiteral("File not found"));
            QCOMPARE(e.NativeError(), 53);
        }
    }
};

ORVA_TEST_CLASS(TestFileSystemObject)
#include "tst_scripting.moc"
