#include <QTest>

#include "allwindows/allwindows.h"

#include "layoutcheck.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "startup/modorva.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// Every window the program registers, opened for the demo patient as a command opens it: it has
// a title bar, fits the smallest screen whole and opens wholly on it, and shows every caption
// whole with no control over another.
class TstEveryWindowLayout : public QObject {
    Q_OBJECT

    static void registerAll()
    {
        ModORVA::registerStartupWindows();
        app::registerAllWindows();
    }

private slots:
    void cleanup() { testsupport::unloadAll(); }

    void fitsTheScreenAndShowsItsCaptions_data()
    {
        registerAll();
        QTest::addColumn<QString>("window");
        const QStringList names = orva::registeredWindows();
        QVERIFY(names.size() > 30);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void fitsTheScreenAndShowsItsCaptions()
    {
        QFETCH(QString, window);
        PatientSession session;
        QVERIFY(session.started());
        registerAll();
        QWidget* opened = nullptr;
        {
            // What a window asks while it loads is not this test's concern.
            ScriptedDialogs dialogs(ScriptedDialogs::Failures::Record);
            try {
                opened = session.open(window, {{QStringLiteral("HospNum"), QStringLiteral("00008041")},
                                               {QStringLiteral("AdmissionNumber"), QStringLiteral("100037")}});
            } catch (const db::Error& error) {
                QFAIL(qPrintable(error.Description()));
            }
        }
        if (!opened)
            QSKIP("the window closed itself while it loaded");
        const QStringList faults = testsupport::layoutFaults(opened);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

ORVA_TEST_CLASS(TstEveryWindowLayout)
#include "tst_everywindowlayout.moc"
