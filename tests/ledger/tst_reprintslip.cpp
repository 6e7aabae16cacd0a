/*
 * Tests the reprint of a charge slip at two levels. The layout test builds a report request for
 * one number, loads it through ModORVA::LoadReport and searches the text printed from
 * ModORVA::gReport, with no window involved. The window test registers the posting windows, prints
 * two slips from the same open window and then closes it. Both create a session first and hand the
 * report its settings through ModORVA's globals.
 */
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "common/reportrunner.h"
#include "ledger/modposting.h"
#include "ledger/postingwindows.h"
#include "patientsfixture.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmReprintSlip");

}  // namespace

// The reprint of a charge slip: the slip's lines on its layout, and a window that prints one slip
// after another.
class TstReprintSlip : public QObject {
    Q_OBJECT

private slots:
    void theLayoutShowsTheSlipsLines_data()
    {
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("an in-patient slip")
            << "C1413AR" << QStringList{"CHARGE SLIP", "Reference No. C1413AR",     "PADILLA", "MD",
                                        "6,000.00",    "12 Rizal Avenue, Demo City"}
            << QStringList{"3,200.00"};
        // A number without a slip still has to produce a report. The heading repeats the number
        // that was asked for, while the patient's name is missing because no line was found.
        QTest::newRow("no such slip: the heading alone")
            << "NOSLIP" << QStringList{"CHARGE SLIP", "Reference No. NOSLIP"} << QStringList{"PADILLA"};
        // The number reaches the query as a bound value, not as part of its text.
        QTest::newRow("an apostrophe in the number")
            << "C1'OR 1=1" << QStringList{"Reference No. C1'OR 1=1"} << QStringList{"PADILLA"};
    }
    void theLayoutShowsTheSlipsLines()
    {
        QFETCH(QString, refNum);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        reportfixtures::ReportSession session;
        // The address is taken from gAddress1 at this point, so the global must already hold it
        // for the first row to find "12 Rizal Avenue, Demo City" in print.
        const report::Request request = posting::chargeSlipReport(refNum, ModORVA::gAddress1);
        QCOMPARE(request.caption, QStringLiteral("Charge Slip"));
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/") + request.file),
                            request.params);
        QVERIFY(ModORVA::gReport);
        // The texts are joined with line breaks, so an expected part must lie within one printed
        // text; a part spread over two of them would not be found.
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        for (const QString& part : shown)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + text));
        for (const QString& part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part));
    }

    void printsOneSlipAfterAnother()
    {
        PatientSession session(QStringLiteral("1001"));
        QVERIFY(session.started());
        // The window must be in the catalogue before the session can open it by name; the last
        // line of the test takes it out again.
        posting::registerWindows();
        ModORVA::gReportPath = reportfixtures::layoutsFolder().absoluteFilePath(QStringLiteral("REPORTS_DEFAULT"));
        QWidget* window = session.open(kWindow);
        QVERIFY(window);
        QStringList captions;
        for (const QString& refNum : {QStringLiteral("C1410AR"), QStringLiteral("C1411AR")}) {
            auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtRefNum"));
            box->clear();
            QVERIFY(testsupport::type(box, refNum));
            // Each pass has its own script, so verifyDone() proves that this very click opened the
            // viewer, not the one before it.
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                            [&](QWidget* viewer) { captions << viewer->windowTitle(); });
            QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
            QVERIFY(dialogs.verifyDone());
            QVERIFY(PatientSession::isLoaded(kWindow));
        }
        QCOMPARE(captions, (QStringList{"Charge Slip", "Charge Slip"}));
        // Printing only reads, so two reprints must leave the list of writes empty.
        QCOMPARE(session.writes(), QStringList());
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(!PatientSession::isLoaded(kWindow));
        orva::unregisterWindow(kWindow);
    }
};

ORVA_TEST_CLASS(TstReprintSlip)

#include "tst_reprintslip.moc"
