#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include "hospitaldb/datafolder.h"
#include "platform/db/embeddedbackend.h"
#include "platform/db/error.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

struct Told {
    QString text;
    int step, steps;
};

// The folder as the version before the name search left it: no name-search table, and the
// scripts of another program.
void makeOlder(db::EmbeddedBackend& backend)
{
    backend.executeNative(QStringLiteral("DROP TABLE tbPatientNameSearch"));
    backend.executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
}

QString fingerprint(db::EmbeddedBackend& backend)
{
    return backend.executeNative(QStringLiteral("SELECT Value FROM tbDataFolderInfo WHERE Name = 'scripts'"))
        .row(0)
        .value(0)
        .toString();
}

}  // namespace

// The opening of a folder an older program made: its progress, and a second workstation that
// finds the first bringing it up.
class FolderOpeningTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::shared_ptr<db::EmbeddedBackend> m_other;  // another workstation on the folder

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>(true);
        m_db->connection().Close();
        m_other = db::EmbeddedBackend::open(m_db->folder(), QString());
    }
    void cleanup()
    {
        m_other.reset();
        m_db.reset();
    }

    void anOlderFolderIsBroughtUpStepByStep()
    {
        const int admissions = m_other
                                   ->executeNative(QStringLiteral("SELECT (SELECT count(*) FROM tbPatient) + "
                                                                  "(SELECT count(*) FROM tbOutPatient)"))
                                   .row(0)
                                   .value(0)
                                   .toInt();
        makeOlder(*m_other);
        QVERIFY(!hospitaldb::isDataFolderCurrent(m_db->folder()));

        QList<Told> told;
        hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
            told.append({text, step, steps});
        });

        QVERIFY(told.size() > 10);
        for (int i = 0; i < told.size(); ++i) {
            QVERIFY2(told[i].text.startsWith(QStringLiteral("Bringing the data folder up")), qPrintable(told[i].text));
            QCOMPARE(told[i].step, i + 1);
            QVERIFY(told[i].steps >= told[i].step);
        }
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
        QCOMPARE(
            m_other->executeNative(QStringLiteral("SELECT count(*) FROM tbPatientNameSearch")).row(0).value(0).toInt(),
            admissions);

        // Once brought up, an opening says nothing.
        told.clear();
        hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
            told.append({text, step, steps});
        });
        QVERIFY(told.isEmpty());
    }

    // The first workstation holds the write lock while it brings the folder up; the second says
    // why it waits, and when the first is done opens the folder as it left it, without an error
    // and without running the scripts again.
    void aSecondWorkstationWaitsForTheFirst()
    {
        const QString current = fingerprint(*m_other);
        makeOlder(*m_other);
        m_other->beginTransaction();

        QList<Told> told;
        std::optional<db::Error> failure;
        std::unique_ptr<QThread> second(QThread::create([&] {
            try {
                hospitaldb::prepareDataFolder(m_db->folder(), {}, [&](const QString& text, int step, int steps) {
                    QMetaObject::invokeMethod(
                        this,
                        [&told, text, step, steps] {
                            told.append({text, step, steps});
                        },
                        Qt::QueuedConnection);
                });
            } catch (const db::Error& e) {
                failure = e;
            }
        }));
        second->start();
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 10000);
        QCOMPARE(told.first().text, QString::fromLatin1(hospitaldb::kWaitingForAnotherWorkstation));
        QCOMPARE(told.first().steps, 0);
        QVERIFY(second->isRunning());

        // The first one's work, as it commits it.
        m_other->executeNative(
            QStringLiteral("CREATE TABLE tbPatientNameSearch (PatientType TEXT NOT NULL, IDNum TEXT NOT NULL, "
                           "HospNum TEXT NOT NULL, LastName TEXT, FirstName TEXT, MiddleName TEXT, AdmDate DATETIME, "
                           "DcrDate DATETIME, BillingDate DATETIME, AccountNum TEXT, PRIMARY KEY (PatientType, IDNum)) "
                           "WITHOUT ROWID"));
        m_other->executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = ? WHERE Name = 'scripts'"),
                               {current});
        m_other->commitTransaction();

        QVERIFY(second->wait(20000));
        QVERIFY2(!failure, failure ? qPrintable(failure->Description()) : "");
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);
        QVERIFY(hospitaldb::isDataFolderCurrent(m_db->folder()));
    }
};

ORVA_TEST_CLASS(FolderOpeningTest)
#include "tst_folderopening.moc"
