/*
 * Runs the password setting and the system settings behind it against real files with real modes
 * and owners. Most cases plant a hash with writeHash, then create a TestPlace that names the file
 * and the account expected to own it, and only then question kPassword and systemsettings. The
 * first test uses no TestPlace, because it is about the fixed path itself. The refusal cases look
 * at one state from several sides: the reported problem, opening, matching and, for bad modes,
 * setting. They rely on Unix modes, user ids and chown.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/components/passwordhash.h"
#include "platform/components/settingpassword.h"
#include "testregistry.h"

using components::SettingPassword;
namespace systemsettings = components::systemsettings;

namespace {

constexpr int kTestIterations = 1000;
// The key must stay equal to the one in writeHash and in the raw read further down. If they
// differed, the planted hash would not be found and the refusal checks would pass for the wrong
// reason.
constexpr SettingPassword kPassword{"Test/PasswordHash"};

// A settings file holding the hash of password, written as any account could write one.
void writeHash(const QString& file, const QString& password)
{
    // The folder part is created too, for example ORVA under the temporary folder, since later
    // steps change the mode or owner of that folder.
    QDir().mkpath(QFileInfo(file).path());
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Test/PasswordHash"), components::hashPassword(password, kTestIterations));
    // The value has to be on disk before the callers change the file's mode and open it by other
    // means.
    settings.sync();
}

}  // namespace

// The workstation's system-wide settings: the one fixed file, used only while nobody but the
// administrator can change it.
class TstSystemSettings : public QObject {
    Q_OBJECT

private slots:
    // An account that points the environment (or Qt's search path) at a folder of its own,
    // holding a password it chose, passes no gate with it and sets nothing there.
    void environmentDoesNotMoveTheFile()
    {
        QTemporaryDir own;
        // Both places are filled because QSettings can look in a system folder for an application
        // file inside the organisation's folder and for a file named after the organisation alone.
        writeHash(own.filePath(QStringLiteral("ORVA/ORVA.ini")), QStringLiteral("MINE"));
        writeHash(own.filePath(QStringLiteral("ORVA.ini")), QStringLiteral("MINE"));
        const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(own.path()));
        // This replaces Qt's own entry for the system scope, so the check does not depend on Qt
        // reading the environment variable again.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, own.path());

        QCOMPARE(systemsettings::path(), QStringLiteral("/etc/xdg/ORVA/ORVA.ini"));
        QVERIFY(!kPassword.matches(QStringLiteral("MINE")));
        // The machine running the test may have no usable file there, so an empty result is
        // accepted and the name is compared only when something opened.
        if (std::optional<QSettings> opened = systemsettings::open())
            QCOMPARE(opened->fileName(), QStringLiteral("/etc/xdg/ORVA/ORVA.ini"));

        if (saved.isNull())
            qunsetenv("XDG_CONFIG_DIRS");
        else
            qputenv("XDG_CONFIG_DIRS", saved);
    }

    void setThenMatches()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ORVA/ORVA.ini"));
        // The process's own user id is passed as the administrator, because the files it creates
        // belong to that id. This lets the test run without root.
        systemsettings::TestPlace place(file, ::geteuid());
        QVERIFY(!kPassword.isSet());
        // With nothing stored, even a null password must not match; a missing hash is not an empty
        // password.
        QVERIFY(!kPassword.matches(QString()));
        QVERIFY(kPassword.set(QStringLiteral("Gate 7"), kTestIterations));
        // Letter case is ignored, so "gate 7" matches "Gate 7", but the trailing blank in the next
        // check still counts.
        QVERIFY(kPassword.matches(QStringLiteral("gate 7")));
        QVERIFY(!kPassword.matches(QStringLiteral("gate 7 ")));
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: other accounts may read
        // the file, and only its owner may write it.
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
    }

    // A file another account could have written is neither read nor written.
    void refusedWhenOthersCanWrite_data()
    {
        // The rows spell out mode_t(...) because a streamed value must have exactly the type of
        // its column; a bare octal literal would be an int.
        QTest::addColumn<mode_t>("fileMode");
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<bool>("otherAdministrator");
        QTest::addColumn<QString>("why");
        QTest::newRow("file writable by the group")
            << mode_t(0664) << mode_t(0755) << false << "other accounts can write it";
        QTest::newRow("file writable by anyone")
            << mode_t(0646) << mode_t(0755) << false << "other accounts can write it";
        QTest::newRow("folder writable by the group")
            << mode_t(0644) << mode_t(0775) << false << "other accounts can write the folder";
        // The sticky bit stops others from removing files they do not own but still lets them
        // create new ones, so such a folder is refused too.
        QTest::newRow("folder writable by anyone, sticky")
            << mode_t(0644) << mode_t(01777) << false << "other accounts can write the folder";
        QTest::newRow("file of another account")
            << mode_t(0644) << mode_t(0755) << true << "belongs to another account than the administrator's";
    }
    void refusedWhenOthersCanWrite()
    {
        QFETCH(mode_t, fileMode);
        QFETCH(mode_t, folderMode);
        QFETCH(bool, otherAdministrator);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("ORVA"));
        const QString file = folder + QStringLiteral("/ORVA.ini");
        writeHash(file, QStringLiteral("MINE"));
        // chmod sets the mode exactly, whereas a mode given at creation is reduced by the umask.
        // File and folder must already exist, so this follows writeHash.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), fileMode), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
        // The file still belongs to the running account. Expecting the next id up is what makes it
        // another account's file, with no need for chown.
        systemsettings::TestPlace place(file, otherAdministrator ? ::geteuid() + 1 : ::geteuid());

        QVERIFY2(systemsettings::problem().contains(why), qPrintable(systemsettings::problem()));
        QVERIFY(!systemsettings::open());
        QVERIFY(!kPassword.isSet());
        // The password is the right one for the planted hash, so a false here comes from the
        // refusal and not from a wrong password.
        QVERIFY(!kPassword.matches(QStringLiteral("MINE")));
        QVERIFY(!kPassword.set(QStringLiteral("OTHER"), kTestIterations));
        // Reads the file directly, past the checks under test, to show that the refused set left
        // the old hash in place: "MINE" still verifies.
        QSettings raw(file, QSettings::IniFormat);
        QVERIFY(components::verifyPassword(QStringLiteral("MINE"),
                                           raw.value(QStringLiteral("Test/PasswordHash")).toString()));
    }

    // The file's own folder is the administrator's too (the administrator's account may be
    // another than root's only in a test).
    void refusedInAFolderOfAnotherAccount()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another account");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("ORVA"));
        const QString file = folder + QStringLiteral("/ORVA.ini");
        writeHash(file, QStringLiteral("MINE"));
        // Only the folder changes hands. The file stays with root, the account expected below, so
        // the refusal has to come from the folder's owner.
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
        systemsettings::TestPlace place(file, 0);
        QVERIFY2(systemsettings::problem().contains(QStringLiteral("belongs to another account")),
                 qPrintable(systemsettings::problem()));
        QVERIFY(!kPassword.matches(QStringLiteral("MINE")));
    }
};

ORVA_TEST_CLASS(TstSystemSettings)
#include "tst_settingpassword.moc"
