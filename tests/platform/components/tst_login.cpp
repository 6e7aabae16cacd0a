/*
 * Checks the password hash functions on their own, then the login dialog from start to finish. The
 * dialog tests queue a handler and the expected messages in ScriptedDialogs before calling
 * ShowMain; the handler fills in the fields by object name and clicks, and the test then looks at
 * the user object, the database and the saved settings. For each test init builds a new database
 * of employees and swaps the program's connection openers for its own, which record the backends
 * they open, so a test can tell whether a refused login left a connection behind.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "hospitaldb/datafolder.h"
#include "platform/components/factory.h"
#include "platform/components/logindialog.h"
#include "platform/components/nirvel_user.h"
#include "platform/components/passwordhash.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "testdatabase.h"
#include "testregistry.h"

using Nirvel_User::LoginDialog;

namespace {

// Low enough for a test; what the program stores uses the full count.
constexpr int kTestIterations = 1000;

const QString kHeadPassword = QStringLiteral("Correct#Horse1");
const QString kCashierPassword = QStringLiteral("Cashier#2001");
const QString kServerPassword = QStringLiteral("Srv;Pass{1}");
const QString kInvalid = QString::fromLatin1(Nirvel_User::kInvalidLogin);

// Finds the widget by type and object name at any depth. A missing one stops the whole run with
// its name, since going on would mean using a null pointer in the middle of a modal dialog.
template <class T> T* child(QWidget* dialog, const char* name)
{
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("the login dialog has no %s", name);
    return w;
}

// click() runs the dialog's handler before it returns, message boxes included, so the caller can
// look at the result on the next line. Both fields are set anew on each call, whatever the dialog
// did to them after the last try.
void logIn(QWidget* dialog, const QString& code, const QString& password)
{
    child<QLineEdit>(dialog, "txtUserCode")->setText(code);
    child<QLineEdit>(dialog, "txtPassword")->setText(password);
    child<QPushButton>(dialog, "cmdOK")->click();
}

// The same OK button serves both pages; what it does depends on the page that is showing, so call
// this only after onNewPasswordPage has been checked.
void choose(QWidget* dialog, const QString& password, const QString& again)
{
    child<QLineEdit>(dialog, "txtNewPassword")->setText(password);
    child<QLineEdit>(dialog, "txtConfirmPassword")->setText(again);
    child<QPushButton>(dialog, "cmdOK")->click();
}

bool onNewPasswordPage(QWidget* dialog)
{
    auto* pages = child<QStackedWidget>(dialog, "stkPages");
    return pages->currentWidget()->objectName() == QLatin1String("pgNewPassword");
}

// Every byte of the files under folder whose name starts with prefix.
QByteArray filesContent(const QString& folder, const QString& prefix)
{
    QByteArray all;
    // Searches subfolders too, so a caller can name just the top folder of the database or of the
    // settings.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The comparison ignores case. With an empty prefix no file is left out, which is how the
        // settings folder is searched whole.
        if (!QFileInfo(path).fileName().startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

}  // namespace

// The members are shared by all tests, as QtTest uses one object for the whole class. What a test
// changes in them has to be put back in init or cleanup.
class TestLogin : public QObject {
    Q_OBJECT

private:
    // Holds the user's settings while this class runs, so that logins here do not mix with those
    // of the person running the tests. It is removed together with this object.
    QTemporaryDir m_config;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    // The openers found at the start of a test, kept so that cleanup can put them back.
    Nirvel_User::Openers m_previousOpeners;
    // Weak pointers, so that recording a connection does not keep it alive.
    std::vector<std::weak_ptr<db::Backend>> m_opened;  // every connection the dialog opened
    // Filled before the server decides, so refused calls are in it as well.
    QList<db::OdbcSettings> m_serverCalls;
    bool m_serverReachable = true;

    // Made by class name through the factory, as the program does it. The user is limited to
    // department 7 and starts on the folder of the current test, so this can only be called once
    // init has made the database.
    std::shared_ptr<Nirvel_User::clsCurrentUser> newUser()
    {
        auto user = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(
            QStringLiteral("Nirvel_User.clsCurrentUser"));
        user->setPasswordDeptCode(QStringLiteral("7"));
        user->setDefaultDataFolder(m_db->folder());
        return user;
    }

    // Counts a backend only if somebody still holds it and it is open. A closed one does not count
    // even when a copy of the connection is still around, as in loginReplacesThePreviousOne.
    int openConnections() const
    {
        int open = 0;
        for (const auto& weak : m_opened)
            if (auto backend = weak.lock(); backend && backend->isOpen())
                ++open;
        return open;
    }

    // Reads through the test's own connection, not the dialog's. An employee without a login row
    // and one whose hash is NULL both give an empty string. The two dots are the SQL Server form
    // for a table in another database with the schema left out.
    QString storedHash(const QString& code)
    {
        db::Recordset rs = m_db->connection().Execute(
            QStringLiteral("SELECT PasswordHash FROM Password..tbLoginUsers WHERE EmployeeID = ?"), {code});
        return rs.Eof() ? QString() : rs[QStringLiteral("PasswordHash")].toString();
    }

private slots:
    // Must come before the first QSettings object of a test, because the path is taken when the
    // object is created.
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path()); }

    // The path is set for the whole process. Left as it was, later code would write its settings
    // into a temporary folder that is about to be deleted.
    void cleanupTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        // 1001, 1002 and 4001 are in department 7, the one newUser allows; 2001 and 3001 are not.
        // 1002 has no middle name, for the display name without an initial.
        m_db->exec(QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                                  "DepartmentID, Position) VALUES "
                                  "('1001', 'ALVARADO', 'MIRASOL', 'TOLENTINO', '7', 'CREDIT AND COLLECTION HEAD'),"
                                  "('1002', 'BUENAFLOR', 'CARLITO', NULL, '7', 'COLLECTION CLERK'),"
                                  "('2001', 'DIMAANO', 'FELICIDAD', 'SALONGA', '47', 'CASHIER'),"
                                  "('3001', 'ESGUERRA', 'GREGORIO', 'PANGANIBAN', '2', 'BILLING CLERK'),"
                                  "('4001', 'FAJARDO', 'HILARIO', 'REYES', '7', 'MESSENGER')"));
        // A NULL hash marks someone who has yet to choose a password: 1002 inside the department,
        // 3001 outside. 4001 gets no row at all. The two real hashes use the low count, so a good
        // login finds them weaker than today's and replaces them.
        m_db->exec(
            QStringLiteral("INSERT INTO Password.tbLoginUsers (EmployeeID, PasswordHash, CanEditUserSettings) VALUES "
                           "('1001', ?, 1), ('1002', NULL, 0), ('2001', ?, 0), ('3001', NULL, 0)"),
            {components::hashPassword(kHeadPassword, kTestIterations),
             components::hashPassword(kCashierPassword, kTestIterations)});

        // Needed because the object outlives the test: old entries would spoil the counts, and a
        // server left out of reach by one test would fail the next.
        m_opened.clear();
        m_serverCalls.clear();
        m_serverReachable = true;
        Nirvel_User::Openers openers;
        openers.embedded = [this](const QString& folder) {
            hospitaldb::Options options;
            options.demo = false;
            db::Connection c = hospitaldb::openDataFolder(folder, options);
            // Recorded before the dialog gets the connection, so one that it drops after a refusal
            // is known here too.
            m_opened.push_back(c.sharedBackend());
            return c;
        };
        // The server checks its login: it takes only kServerPassword, for any login.
        openers.server = [this](const db::OdbcSettings& settings, const QString& password) {
            m_serverCalls << settings;
            // Tested before the password, as a server that cannot be reached judges nobody.
            // SQLSTATE 08001 stands for a failed connection and 28000 below for a refused login;
            // the dialog must count only the second as a try.
            if (!m_serverReachable)
                throw db::Error(QStringLiteral("Unable to connect: Adaptive Server is unavailable or does not exist"),
                                {}, 20009, QStringLiteral("08001"));
            if (password != kServerPassword)
                throw db::Error(QStringLiteral("Login failed for user '%1'.").arg(settings.login), {}, 18456,
                                QStringLiteral("28000"));
            hospitaldb::Options options;
            options.demo = false;
            db::Connection c = hospitaldb::openDataFolder(m_db->folder(), options);
            m_opened.push_back(c.sharedBackend());
            return c;
        };
        // The call hands back the openers that were in force until now.
        m_previousOpeners = Nirvel_User::setOpeners(openers);
    }

    void cleanup()
    {
        // The test's openers refer to this object and to m_db, so they are taken out of use before
        // the database is deleted.
        Nirvel_User::setOpeners(m_previousOpeners);
        m_db.reset();
        // Forgets the folder and the server that a login may have saved; otherwise the next test's
        // dialog would start with them.
        QSettings(QStringLiteral("ORVA"), QStringLiteral("ORVA")).clear();
    }

    // ---- the password hash ------------------------------------------------------------------

    void pbkdf2KnownAnswers_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // SHA-256 gives 32 bytes at a time, so an expected result of 64 bytes needs a second block
        // with its own block number.
        QTest::newRow("one iteration, two blocks")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("80000 iterations")
            << QByteArray("Password") << QByteArray("NaCl") << 80000
            << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                          "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        // The two umlauts take two bytes each in UTF-8; the same word in Latin-1 would give
        // another key.
        QTest::newRow("UTF-8 password") << QStringLiteral("pässwörd").toUtf8() << QByteArray("0123456789abcdef") << 1000
                                        << QByteArray(
                                               "29fc5de205445490145b210cf7f2ae07507469016afaa572ac58b8e109f26789");
        // The HMAC's key: a password of a whole digest block is used as it stands, a longer one is
        // hashed first, an empty one is all zeros. A salt longer than a block; a length that ends
        // inside the first block.
        QTest::newRow("password of one block")
            << QByteArray("0123456789abcdef").repeated(4) << QByteArray("NaCl") << 5
            << QByteArray("1d747f165137192136ffb0ad47479fc7b7565b9fb8a64648d6892c8163afb3f6");
        QTest::newRow("longer than a block, cut short")
            << QByteArray("a password longer than the sixty-four bytes of one block of the digest")
            << QByteArray("a salt that by itself fills more than one whole block of SHA-256 input") << 3
            << QByteArray("4098a9190845c83cf779f5ab5a5d151a816afe57");
        QTest::newRow("empty password") << QByteArray() << QByteArray("NaCl") << 5
                                        << QByteArray(
                                               "0643980a8148378ea22d196264addf05da4cb49380f2488ec2987108e2b90764");
    }
    void pbkdf2KnownAnswers()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        // The expected text is in hex, two characters to a byte, so half its length is the number
        // of bytes to ask for: 128 characters ask for 64 bytes, 40 ask for 20.
        QCOMPARE(components::pbkdf2Sha256(password, salt, iterations, int(expected.size() / 2)).toHex(), expected);
    }

    // The stored text has four parts joined by dollar signs: scheme, iteration count, salt and
    // hash, the last two in base64. Base64 does not use the dollar sign, so the split is
    // unambiguous. Since the count is stored with the hash, old hashes can still be checked after
    // the program's count goes up.
    void storedHashIsSaltedAndVerifies()
    {
        const QString password = QStringLiteral("Tr0ub4dor&3");
        const QString a = components::hashPassword(password, kTestIterations);
        const QString b = components::hashPassword(password, kTestIterations);
        QVERIFY2(a != b, "each hash has its own salt");
        QVERIFY(!a.contains(password));
        const QStringList parts = a.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        QCOMPARE(parts[1], QString::number(kTestIterations));
        QCOMPARE(QByteArray::fromBase64(parts[2].toLatin1()).size(), components::kPasswordSaltBytes);
        QCOMPARE(QByteArray::fromBase64(parts[3].toLatin1()).size(), components::kPasswordHashBytes);
        QVERIFY(components::verifyPassword(password, a));
        QVERIFY(components::verifyPassword(password, b));
        // Differs from the right password only in the case of its first letter.
        QVERIFY(!components::verifyPassword(QStringLiteral("tr0ub4dor&3"), a));
        QVERIFY(!components::verifyPassword(QString(), a));
        // A floor for the count the program uses, so that nobody lowers it to speed something up;
        // the tests pass their own small count instead.
        QVERIFY(components::kPasswordIterations >= 100000);
    }

    void malformedHashNeverVerifies_data()
    {
        QTest::addColumn<QString>("stored");
        // The rows from "other scheme" on start from this good hash and spoil one thing, so a
        // refusal can only come from the part that was changed. The password tried is always the
        // one that fits the good hash.
        const QString good = components::hashPassword(QStringLiteral("x"), 10);
        const QStringList p = good.split(QLatin1Char('$'));
        QTest::newRow("empty") << QString();
        // A password stored in plain text must not be accepted as equal to itself.
        QTest::newRow("the password itself") << QStringLiteral("x");
        QTest::newRow("other scheme") << QStringList{QStringLiteral("md5"), p[1], p[2], p[3]}.join(QLatin1Char('$'));
        QTest::newRow("no iterations") << QStringList{p[0], QStringLiteral("0"), p[2], p[3]}.join(QLatin1Char('$'));
        // Must be refused by looking at the number. Working through that many rounds would hold up
        // the login for a very long time.
        QTest::newRow("absurd iterations")
            << QStringList{p[0], QStringLiteral("999999999"), p[2], p[3]}.join(QLatin1Char('$'));
        QTest::newRow("bad base64") << QStringList{p[0], p[1], QStringLiteral("***"), p[3]}.join(QLatin1Char('$'));
        QTest::newRow("empty hash") << QStringList{p[0], p[1], p[2], QString()}.join(QLatin1Char('$'));
        // A fifth part makes the text invalid even though the first four are right.
        QTest::newRow("extra part") << good + QStringLiteral("$x");
    }
    void malformedHashNeverVerifies()
    {
        QFETCH(QString, stored);
        QVERIFY(!components::verifyPassword(QStringLiteral("x"), stored));
    }

    // A stored hash cut to its first byte would let in one wrong password in 256: it lets none in,
    // not even the right one.
    void cutShortHashNeverVerifies()
    {
        const QString good = components::hashPassword(QStringLiteral("right#pass1"), 10);
        const QStringList p = good.split(QLatin1Char('$'));
        const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
        const QByteArray full = QByteArray::fromBase64(p[3].toLatin1());
        const QString cut = QStringList{p[0], p[1], p[2], QString::fromLatin1(full.left(1).toBase64())}.join(
            QLatin1Char('$'));
        QString wrong;
        // A wrong password matches the first byte about once in 256 tries, so a match turns up
        // early and the limit of 100000 is there only to end the loop. The salt is new in each
        // run, so the match has to be searched for and cannot be written down. Ten iterations keep
        // the search quick.
        for (int i = 0; i < 100000 && wrong.isEmpty(); ++i) {
            const QString candidate = QStringLiteral("wrong%1").arg(i);
            // Asking for one byte gives the first byte of the full hash, since a shorter result is
            // the longer one cut off.
            if (components::pbkdf2Sha256(candidate.toUtf8(), salt, 10, 1) == full.left(1))
                wrong = candidate;
        }
        // Without a real match the next check would pass for the wrong reason, as any other
        // password is refused anyway.
        QVERIFY(!wrong.isEmpty());
        QVERIFY(!components::verifyPassword(wrong, cut));
        QVERIFY(!components::verifyPassword(QStringLiteral("right#pass1"), cut));
        QVERIFY(components::verifyPassword(QStringLiteral("right#pass1"), good));
        // Ten iterations are far below today's count, so a false here comes from the hash being
        // malformed: a broken hash is not one to strengthen.
        QVERIFY(!components::needsRehash(cut));
    }

    void weakerHashNeedsRehash_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<bool>("rehash");
        // Also pins today's count above 120000, or this row would fail.
        QTest::newRow("old 120000") << 120000 << true;
        QTest::newRow("today's") << components::kPasswordIterations << false;
        // A hash stronger than today's must not be replaced by a weaker one.
        QTest::newRow("stronger") << components::kPasswordIterations + 1 << false;
    }
    void weakerHashNeedsRehash()
    {
        QFETCH(int, iterations);
        QFETCH(bool, rehash);
        // Only the count matters here: a well-formed text with that count.
        const QStringList p = components::hashPassword(QStringLiteral("x"), 10).split(QLatin1Char('$'));
        // Puts the wanted count into a cheap hash instead of computing a real one. The hash no
        // longer fits its count, which does no harm here because needsRehash reads the text and is
        // given no password.
        const QString stored = QStringList{p[0], QString::number(iterations), p[2], p[3]}.join(QLatin1Char('$'));
        QCOMPARE(components::needsRehash(stored), rehash);
    }

    // The differences lie in the last byte, in the first byte and in the length, so a comparison
    // that looks at only part of the data fails one of them. Two empty arrays are equal.
    void constantTimeEquality()
    {
        QVERIFY(components::constantTimeEquals(QByteArray("abc"), QByteArray("abc")));
        QVERIFY(!components::constantTimeEquals(QByteArray("abc"), QByteArray("abd")));
        QVERIFY(!components::constantTimeEquals(QByteArray("xbc"), QByteArray("abc")));
        QVERIFY(!components::constantTimeEquals(QByteArray("abc"), QByteArray("abcd")));
        QVERIFY(components::constantTimeEquals(QByteArray(), QByteArray()));
    }

    // The middle name is cut to its first letter and a period. A part that is empty takes its
    // blank with it, so "CARLITO" and "BUENAFLOR" are joined by a single one.
    void displayName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with middle initial") << "MIRASOL"
                                             << "TOLENTINO"
                                             << "ALVARADO"
                                             << "MIRASOL T. ALVARADO";
        QTest::newRow("no middle name") << "CARLITO"
                                        << ""
                                        << "BUENAFLOR"
                                        << "CARLITO BUENAFLOR";
        QTest::newRow("last name only") << ""
                                        << ""
                                        << "BUENAFLOR"
                                        << "BUENAFLOR";
    }
    void displayName()
    {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, shown);
        Nirvel_User::LoginUser user;
        user.firstName = first;
        user.middleName = middle;
        user.lastName = last;
        QCOMPARE(Nirvel_User::displayName(user), shown);
    }

    // ---- the login dialog on a data folder ---------------------------------------------------

    void rightPasswordLogsIn()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        // Queued before ShowMain, which does not return until the dialog has closed. A check that
        // fails inside such a handler leaves only the handler; the test itself goes on after
        // ShowMain.
        dialogs.onModal<LoginDialog>([](LoginDialog* d) { logIn(d, QStringLiteral("1001"), kHeadPassword); });
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());

        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), QStringLiteral("1001"));
        QCOMPARE(user->employeename(), QStringLiteral("MIRASOL T. ALVARADO"));
        QCOMPARE(user->Position(), QStringLiteral("CREDIT AND COLLECTION HEAD"));
        // A login on a data folder has no server: the name is a fixed text, the user id is the
        // employee code and there is no server password to keep.
        QCOMPARE(user->ServerName(), QStringLiteral("(local)"));
        QCOMPARE(user->UserId(), QStringLiteral("1001"));
        QCOMPARE(user->serverpassword(), QString());
        // Comes from CanEditUserSettings, which init sets to 1 for this employee alone.
        QVERIFY(user->CheckUserSettings());

        db::Connection c = user->SQLCONNECTION();
        QCOMPARE(c.Execute(QStringLiteral("SELECT LastName FROM Password..tbPasswordMain WHERE EmployeeID = ?"),
                           {QStringLiteral("1001")})[QStringLiteral("LastName")]
                     .toString(),
                 QStringLiteral("ALVARADO"));
        QVERIFY(!c.ConnectionString().contains(kHeadPassword));
        // The connection used for the login stays open for the program, and no second one is left
        // over.
        QCOMPARE(openConnections(), 1);

        // The hash of fewer rounds was replaced at this good login by one of today's strength.
        const QString hash = storedHash(QStringLiteral("1001"));
        // init stored this hash with 1000 iterations. The good login is the one moment when the
        // password is at hand, so that is when the stronger hash can be made; the old password has
        // to fit it.
        QVERIFY(hash.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(components::kPasswordIterations)));
        QVERIFY(components::verifyPassword(kHeadPassword, hash));
    }

    void wrongThenRight()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) {
            // The right password but for its capitals. The dialog must stay open and empty the
            // password field.
            logIn(d, QStringLiteral("1001"), QStringLiteral("correct#horse1"));
            QVERIFY(d->isVisible());
            QCOMPARE(child<QLineEdit>(d, "txtPassword")->text(), QString());
            logIn(d, QStringLiteral("1001"), kHeadPassword);
            // A good login does not set the count back; the dialog still reports the one try that
            // failed.
            QCOMPARE(d->failedTries(), 1);
        });
        dialogs.expectMessage(kInvalid, ui::OK).icon(ui::Exclamation);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.messages(), QStringList{kInvalid});
        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), QStringLiteral("1001"));
    }

    // An unknown code, an employee without a login row and a wrong password all read alike.
    void refusedTriesSayTheSame_data()
    {
        // Different wording would tell someone guessing which codes exist, so all five cases
        // expect the same message.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "1001"
                                        << "Correct#Horse2";
        // An empty password opens the page for a new one only while no hash is stored. This
        // employee has one, so it is simply wrong.
        QTest::newRow("empty password") << "1001"
                                        << "";
        QTest::newRow("unknown code") << "9999"
                                      << "Correct#Horse1";
        QTest::newRow("no login row") << "4001"
                                      << "anything";
        // This employee belongs to another department, but that is not said here: the department
        // is mentioned only after the password has proved right, as otherDepartmentRefused shows.
        QTest::newRow("another user's password") << "2001"
                                                 << "Correct#Horse1";
    }
    void refusedTriesSayTheSame()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            logIn(d, code, password);
            // One refusal leaves the dialog open, so it has to be closed for ShowMain to return.
            child<QPushButton>(d, "cmdCancel")->click();
        });
        dialogs.expectMessage(kInvalid, ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.messages(), QStringList{kInvalid});
        QVERIFY(!user->Connected());
    }

    // Tries are counted for the dialog and not per code: two for 1001 and one for 9999 make three.
    // After the second the dialog is still there; the third closes it without a click on Cancel.
    void threeWrongTriesEndTheLogin()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        bool closedByItself = false;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            logIn(d, QStringLiteral("1001"), QStringLiteral("guess1"));
            logIn(d, QStringLiteral("9999"), QStringLiteral("guess2"));
            QVERIFY(d->isVisible());
            logIn(d, QStringLiteral("1001"), QStringLiteral("guess3"));
            closedByItself = !d->isVisible();
        });
        dialogs.expectMessage(kInvalid, ui::OK);
        dialogs.expectMessage(kInvalid, ui::OK);
        // The third message replaces the usual one. It still begins with the same words, as
        // checked below, so it also says that the try was wrong.
        dialogs.expectMessage(QString::fromLatin1(Nirvel_User::kLoginStopped), ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(closedByItself);
        QVERIFY(dialogs.messages().last().startsWith(kInvalid));
        QVERIFY(!user->Connected());
        QVERIFY(!user->SQLCONNECTION().IsOpen());
        // Makes sure that the dialog did open a connection; otherwise finding none open would
        // prove nothing.
        QVERIFY(!m_opened.empty());
        QCOMPARE(openConnections(), 0);
        QCOMPARE(user->employeecode(), QString());
    }

    // After a wrong try a connection may already have been opened, so leaving at that point has to
    // close it as well.
    void cancelEndsWithoutLogin_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("triedFirst");
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Cancel after a wrong try") << "cancel" << true;
        QTest::newRow("Escape after a wrong try") << "escape" << true;
        QTest::newRow("close box after a wrong try") << "close" << true;
    }
    void cancelEndsWithoutLogin()
    {
        QFETCH(QString, how);
        QFETCH(bool, triedFirst);
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            if (triedFirst)
                logIn(d, QStringLiteral("1001"), QStringLiteral("nope"));
            if (how == QLatin1String("cancel"))
                child<QPushButton>(d, "cmdCancel")->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
            QVERIFY(!d->isVisible());
        });
        // Expected only where a try was made, as verifyDone would otherwise wait for a message
        // that cannot come.
        if (triedFirst)
            dialogs.expectMessage(kInvalid, ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!user->Connected());
        QVERIFY(!user->CheckUserSettings());
        QCOMPARE(openConnections(), 0);
    }

    void firstLoginChoosesPassword()
    {
        const QString chosen = QStringLiteral("Collect#2026");
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            // An empty password together with a NULL hash leads to the second page instead of a
            // refusal.
            logIn(d, QStringLiteral("1002"), QString());
            QVERIFY(onNewPasswordPage(d));
            choose(d, chosen, chosen + QStringLiteral("x"));
            QVERIFY(onNewPasswordPage(d));
            // Both entries agree this time, so only the length, seven characters, can be the
            // reason for the refusal.
            choose(d, QStringLiteral("Short#1"), QStringLiteral("Short#1"));
            QVERIFY(onNewPasswordPage(d));
            // Neither of the two refused choices may have written a hash; the employee could
            // otherwise be locked out by a password that was never accepted.
            QCOMPARE(storedHash(QStringLiteral("1002")), QString());
            choose(d, chosen, chosen);
        });
        // Listed in the order in which the two refusals come.
        dialogs.expectMessage(QString::fromLatin1(Nirvel_User::kPasswordsDiffer), ui::OK);
        dialogs.expectMessage(QString::fromLatin1(Nirvel_User::kPasswordTooShort), ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), QStringLiteral("1002"));
        QCOMPARE(user->employeename(), QStringLiteral("CARLITO BUENAFLOR"));
        // This employee's CanEditUserSettings is 0, and choosing a password does not change that.
        QVERIFY(!user->CheckUserSettings());

        const QString hash = storedHash(QStringLiteral("1002"));
        QVERIFY(hash.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(components::kPasswordIterations)));
        QVERIFY(!hash.contains(chosen));
        QVERIFY(components::verifyPassword(chosen, hash));
        QVERIFY(!components::verifyPassword(QStringLiteral("Short#1"), hash));

        // The password is nowhere in the Password database's files, nor in the settings.
        user->SQLCONNECTION().Close();
        // Looks for the password as raw UTF-8 bytes, in the files themselves and not through a
        // query, so text left over outside the tables would be found too. The connection is closed
        // first, so that it has nothing left to write.
        QVERIFY(!filesContent(m_db->folder(), QStringLiteral("Password")).contains(chosen.toUtf8()));
        QVERIFY(!filesContent(m_config.path(), QString()).contains(chosen.toUtf8()));

        // From now on it is the user's password.
        auto again = newUser();
        // The second login goes straight in: no message and no page for a new password are
        // expected.
        testsupport::ScriptedDialogs second;
        second.onModal<LoginDialog>([&](LoginDialog* d) { logIn(d, QStringLiteral("1002"), chosen); });
        again->ShowMain();
        QVERIFY(second.verifyDone());
        QVERIFY(again->Connected());
    }

    // A new demo folder: its credit-and-collection staff choose their passwords; nobody else
    // has a login.
    void demoFolderStaffChooseTheirPasswords()
    {
        testsupport::TestDatabase demo(true);
        auto user = newUser();
        user->setDefaultDataFolder(demo.folder());
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) {
            // In the demo folder this cashier has no login row, so the empty password is refused
            // and not taken as a first login.
            logIn(d, QStringLiteral("2001"), QString());
            logIn(d, QStringLiteral("1001"), QString());
            QVERIFY(onNewPasswordPage(d));
            choose(d, QStringLiteral("Head#Office7"), QStringLiteral("Head#Office7"));
        });
        dialogs.expectMessage(kInvalid, ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), QStringLiteral("1001"));
        QVERIFY(user->CheckUserSettings());
        // The logins still without a hash are the three that nobody has used. 1001 is gone from
        // the list because its password has just been chosen.
        const db::Recordset rows = demo.connection().Execute(QStringLiteral(
            "SELECT EmployeeID FROM Password..tbLoginUsers WHERE PasswordHash IS NULL ORDER BY EmployeeID"));
        QStringList waiting;
        for (const db::Row& r : rows.GetRows())
            waiting << r.value(0).toString();
        QCOMPARE(waiting, (QStringList{QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004")}));
    }

    void cancelWhileChoosingGoesBack()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) {
            logIn(d, QStringLiteral("1002"), QString());
            QVERIFY(onNewPasswordPage(d));
            child<QLineEdit>(d, "txtNewPassword")->setText(QStringLiteral("Half-typed"));
            // Cancel on the second page only goes back to the first and empties what was half
            // typed. It takes another Cancel, below, to leave the dialog.
            child<QPushButton>(d, "cmdCancel")->click();
            QVERIFY(!onNewPasswordPage(d));
            QVERIFY(d->isVisible());
            QCOMPARE(child<QLineEdit>(d, "txtNewPassword")->text(), QString());
            child<QPushButton>(d, "cmdCancel")->click();
        });
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!user->Connected());
        // Nothing was stored, so the employee can still choose a password at the next login.
        QCOMPARE(storedHash(QStringLiteral("1002")), QString());
        QCOMPARE(openConnections(), 0);
    }

    void otherDepartmentRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        // Only with the right password does the dialog tell that the department is the reason. The
        // second row has no password yet and must not be offered the page to choose one, since the
        // login would be refused anyway.
        QTest::newRow("cashier with his password") << "2001" << kCashierPassword;
        QTest::newRow("billing clerk before choosing one") << "3001"
                                                           << "";
    }
    void otherDepartmentRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            logIn(d, code, password);
            QVERIFY(!onNewPasswordPage(d));
            child<QPushButton>(d, "cmdCancel")->click();
        });
        // Gives only a part of the message; the code that must also appear in it is checked after
        // the dialog has closed.
        dialogs.expectMessage(QStringLiteral("department 7"), ui::OK).icon(ui::Exclamation);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(dialogs.messages().first().contains(code));
        QVERIFY(!user->Connected());
        // Holds for both rows: the refused clerk still has no password stored.
        QCOMPARE(storedHash(QStringLiteral("3001")), QString());
    }

    void everyDepartmentWithoutDeptCode()
    {
        auto user = newUser();
        // With an empty department code the check is dropped, and the cashier whom
        // otherDepartmentRefused turns away gets in with the same password.
        user->setPasswordDeptCode(QString());
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) { logIn(d, QStringLiteral("2001"), kCashierPassword); });
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
        QCOMPARE(user->Position(), QStringLiteral("CASHIER"));
    }

    void unusableFolderIsShownAndNotCounted()
    {
        auto user = newUser();
        QTemporaryDir parent;
        // The path of an ordinary file, which cannot be opened as a data folder. The block below
        // closes the file again before the dialog tries it.
        const QString notAFolder = parent.filePath(QStringLiteral("file"));
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            child<QLineEdit>(d, "txtDataFolder")->setText(notAFolder);
            logIn(d, QStringLiteral("1001"), kHeadPassword);
            // A place that cannot be opened says nothing about the password, so it must not use up
            // one of the three tries. The same dialog then has to work once the folder is put
            // right.
            QCOMPARE(d->failedTries(), 0);
            child<QLineEdit>(d, "txtDataFolder")->setText(m_db->folder());
            logIn(d, QStringLiteral("1001"), kHeadPassword);
        });
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!")).icon(ui::Critical);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
    }

    // A folder given on the command line serves that run; the next plain start opens the folder
    // last chosen in the dialog, or the demo folder.
    void folderGivenForTheRunIsNotRemembered()
    {
        // Starts with no remembered folder, so that the first plain start can only show the
        // default.
        QSettings(QStringLiteral("ORVA"), QStringLiteral("ORVA")).remove(QStringLiteral("Login"));
        // Starts like the program without a folder on the command line: no default folder is set,
        // the one the dialog offers is read, and Cancel leaves it unchanged. The separators are
        // normalised because the field shows them in the style of the platform.
        auto shownAtPlainStart = [] {
            auto plain = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(
                QStringLiteral("Nirvel_User.clsCurrentUser"));
            plain->setPasswordDeptCode(QStringLiteral("7"));
            QString shown;
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
                shown = QDir::fromNativeSeparators(child<QLineEdit>(d, "txtDataFolder")->text());
                child<QPushButton>(d, "cmdCancel")->click();
            });
            plain->ShowMain();
            return shown;
        };
        {
            auto user = newUser();  // the folder of the command line
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<LoginDialog>([](LoginDialog* d) { logIn(d, QStringLiteral("1001"), kHeadPassword); });
            user->ShowMain();
            QVERIFY(user->Connected());
        }
        QCOMPARE(shownAtPlainStart(), hospitaldb::defaultDemoFolder());
        {
            // Typed into the dialog, the folder is the clerk's choice and is remembered.
            auto user = components::CreateObjectAs<Nirvel_User::clsCurrentUser>(
                QStringLiteral("Nirvel_User.clsCurrentUser"));
            user->setPasswordDeptCode(QStringLiteral("7"));
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<LoginDialog>([this](LoginDialog* d) {
                // The same folder as in the first login; the difference is that it is entered in
                // the dialog and not passed in through the user object.
                child<QLineEdit>(d, "txtDataFolder")->setText(QDir::toNativeSeparators(m_db->folder()));
                logIn(d, QStringLiteral("1001"), kHeadPassword);
            });
            user->ShowMain();
            QVERIFY(user->Connected());
        }
        QCOMPARE(shownAtPlainStart(), QDir::fromNativeSeparators(m_db->folder()));
    }

    void loginReplacesThePreviousOne()
    {
        auto user = newUser();
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.onModal<LoginDialog>([](LoginDialog* d) { logIn(d, QStringLiteral("1001"), kHeadPassword); });
            user->ShowMain();
        }
        // A copy that shares its backend with the user's connection, so it shows when that one is
        // closed.
        db::Connection first = user->SQLCONNECTION();
        QVERIFY(first.IsOpen());
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) { child<QPushButton>(d, "cmdCancel")->click(); });
        user->ShowMain();
        QVERIFY(!user->Connected());
        // Starting a new login ends the old one even if the new one is then cancelled. Nobody can
        // go on working under the previous user's name.
        QVERIFY(!first.IsOpen());
        QCOMPARE(openConnections(), 0);
    }

    // ---- the login dialog on a SQL Server ----------------------------------------------------

    void serverLogin()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) {
            child<QRadioButton>(d, "optServer")->click();
            child<QLineEdit>(d, "txtServer")->setText(QStringLiteral("sql01"));
            child<QLineEdit>(d, "txtDatabase")->setText(QStringLiteral("Billing"));
            // The server itself refuses this one, and the dialog turns its error into the same
            // message as a wrong password on a data folder.
            logIn(d, QStringLiteral("1001"), QStringLiteral("not it"));
            logIn(d, QStringLiteral("1001"), kServerPassword);
        });
        dialogs.expectMessage(kInvalid, ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
        // Both tries reached the server, but the refused one never got as far as opening a
        // backend, which is why a single open connection is expected below.
        QCOMPARE(m_serverCalls.size(), 2);
        QCOMPARE(m_serverCalls.last().server, QStringLiteral("sql01"));
        QCOMPARE(m_serverCalls.last().login, QStringLiteral("1001"));  // no login of its own: the user code
        QCOMPARE(user->employeecode(), QStringLiteral("1001"));
        QCOMPARE(user->employeename(), QStringLiteral("MIRASOL T. ALVARADO"));
        QCOMPARE(user->ServerName(), QStringLiteral("sql01"));
        QCOMPARE(user->UserId(), QStringLiteral("1001"));
        // The user object keeps the server password in memory for the program's use. The checks
        // that follow make sure it goes no further: not into the connection string, the settings
        // or the Password database.
        QCOMPARE(user->serverpassword(), kServerPassword);
        QVERIFY(!user->SQLCONNECTION().ConnectionString().contains(kServerPassword));
        QCOMPARE(openConnections(), 1);

        // The place is kept for the next login, the password is not.
        const db::OdbcSettings saved = db::loadOdbcSettings();
        QCOMPARE(saved.server, QStringLiteral("sql01"));
        QCOMPARE(saved.database, QStringLiteral("Billing"));
        QVERIFY(!filesContent(m_config.path(), QString()).contains(kServerPassword.toUtf8()));
        QVERIFY(!filesContent(m_db->folder(), QStringLiteral("Password")).contains(kServerPassword.toUtf8()));
    }

    void serverLoginWithItsOwnLogin()
    {
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([](LoginDialog* d) {
            child<QRadioButton>(d, "optServer")->click();
            child<QLineEdit>(d, "txtServer")->setText(QStringLiteral("sql01"));
            child<QLineEdit>(d, "txtLogin")->setText(QStringLiteral("orva_ws"));
            logIn(d, QStringLiteral("1001"), kServerPassword);
        });
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(user->Connected());
        QCOMPARE(m_serverCalls.last().login, QStringLiteral("orva_ws"));
        // With a separate server login the two identities part: the user id is the login on the
        // server, while the employee code stays the one typed in the dialog.
        QCOMPARE(user->UserId(), QStringLiteral("orva_ws"));
        QCOMPARE(user->employeecode(), QStringLiteral("1001"));
    }

    void serverRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tries");
        // The server accepts the password in this row and the next, so the refusal comes from the
        // employee table, and it counts as a try.
        QTest::newRow("no such employee") << "9999" << true << kInvalid << 1;
        QTest::newRow("other department") << "2001" << true << "department 7" << 1;
        // The server's own text is passed on to the user, and no try is counted because no
        // password was checked.
        QTest::newRow("server out of reach") << "1001" << false << "Adaptive Server is unavailable" << 0;
    }
    void serverRefusals()
    {
        QFETCH(QString, code);
        QFETCH(bool, reachable);
        QFETCH(QString, message);
        QFETCH(int, tries);
        // Set before ShowMain, as the opener reads it at each call; init sets it back to true for
        // the next test.
        m_serverReachable = reachable;
        auto user = newUser();
        testsupport::ScriptedDialogs dialogs;
        dialogs.onModal<LoginDialog>([&](LoginDialog* d) {
            child<QRadioButton>(d, "optServer")->click();
            child<QLineEdit>(d, "txtServer")->setText(QStringLiteral("sql01"));
            logIn(d, code, kServerPassword);
            QCOMPARE(d->failedTries(), tries);
            child<QPushButton>(d, "cmdCancel")->click();
        });
        dialogs.expectMessage(message, ui::OK);
        user->ShowMain();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!user->Connected());
        // A password that the server took is still not kept when the employee is refused.
        QCOMPARE(user->serverpassword(), QString());
        // In the first two rows a connection was opened and has to be closed again; in the last
        // one none was ever made.
        QCOMPARE(openConnections(), 0);
    }
};

ORVA_TEST_CLASS(TestLogin)
#include "tst_login.moc"
