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

    // The longest clerk name (in either form the windows show) and company name of the demo
    // folder, and the read-only boxes that show them.
    static std::vector<testsupport::LongText> longestNames(PatientSession& session)
    {
        const QString clerk =
            session
                .value(QStringLiteral(
                    "select Name from (select trim(ifnull(LastName, '') || ', ' || trim(ifnull(FirstName, '') || ' ' "
                    "|| ifnull(MiddleName, ''))) as Name from Password..tbPasswordMain union all select "
                    "trim(ifnull(FirstName, '') || ' ' || ifnull(LastName, '')) from Password..tbPasswordMain) order "
                    "by "
                    "length(Name) desc limit 1"))
                .toString();
        const QString company =
            session
                .value(
                    QStringLiteral("select Company from Build_File..tbCoCompany order by length(Company) desc limit 1"))
                .toString();
        return {
            {QRegularExpression(QStringLiteral("Clerk$|^txtUser$|^txtCollector_1$")), clerk},
            {QRegularExpression(QStringLiteral("Company(_\\d+)?$|CompanyName$|AccountName$|^txtAccount_1$")), company}};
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
        const QStringList faults = testsupport::layoutFaults(opened, longestNames(session));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

ORVA_TEST_CLASS(TstEveryWindowLayout)
#include "tst_everywindowlayout.moc"
