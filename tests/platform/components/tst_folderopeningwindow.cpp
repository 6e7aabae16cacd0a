#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <memory>

#include "platform/components/folderopening.h"
#include "platform/db/embeddedbackend.h"
#include "testdatabase.h"
#include "testregistry.h"

// The login's opening of a folder an older program made: the window's thread keeps running while
// the folder is brought up, a window shows what is happening, and the connection comes back open.
class TstFolderOpeningWindow : public QObject {
    Q_OBJECT

private slots:
    void anOlderFolderOpensWithoutFreezingTheWindow()
    {
        testsupport::TestDatabase db(true);
        db.connection().Close();
        {
            auto older = db::EmbeddedBackend::open(db.folder(), QString());
            // Enough admissions that bringing the name search up takes longer than a moment.
            older->executeNative(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                "INSERT INTO tbPatient (IDNum, HospNum) SELECT printf('W%07d', i), printf('W%07d', i % 5000) FROM n"));
            older->executeNative(QStringLiteral("DROP TABLE tbPatientNameSearch"));
            older->executeNative(QStringLiteral("UPDATE tbDataFolderInfo SET Value = 'older' WHERE Name = 'scripts'"));
        }
        int ticks = 0;
        bool windowShown = false;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget* w : QApplication::topLevelWidgets())
                windowShown = windowShown || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
        });
        clock.start(20);

        db::Connection c = components::openDataFolderShowingProgress(db.folder());

        QVERIFY(c.IsOpen());
        QVERIFY2(ticks > 3, "the window's thread ran while the folder was brought up");
        QVERIFY(windowShown);
        QVERIFY(c.Execute(QStringLiteral("select count(*) as n from Patient_Data..tbPatientNameSearch"))
                    .Fields(QStringLiteral("n"))
                    .toLongLong()
                > 200000);
    }
};

ORVA_TEST_CLASS(TstFolderOpeningWindow)
#include "tst_folderopeningwindow.moc"
