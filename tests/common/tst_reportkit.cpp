/*
 * Runs report requests through reportkit::run and runAfterCommit and checks what the user would
 * see: the dialogs in the script, the texts in the viewer and the files left on disk. The loaded
 * report lives in the global ModORVA::gReport, which is expected to be null again once a run ends,
 * so its contents are read from a handler that fires while the modal viewer is open. A test that
 * prints opens a ReportSession, scripts its dialogs, runs the request, and only then asks
 * verifyDone and compares what the handler recorded.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "common/reportkit.h"
#include "platform/reportengine/error.h"
#include "platform/ui/hourglass.h"
#include "scopedenv.h"
#include "scripteddialogs.h"
#include "startup/exportfile.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace reportfixtures;

// The report kit: one request, one call; the load procedure before the layout, the export
// question by rule and site before the viewer, and the reset after a commit whatever the print does.
class TstReportKit : public QObject {
    Q_OBJECT

    // The texts of the report the modal viewer shows, read while it is open.
    static void expectViewer(testsupport::ScriptedDialogs& dialogs, QStringList& shown, bool& hourglass,
                             bool* numberFormats = nullptr)
    {
        // The pointer numberFormats is captured by value because the parameter is gone by the time
        // the viewer opens. shown and hourglass are references, so the lambda reaches the caller's
        // own variables, which must live until the run is over.
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&, numberFormats](QWidget*) {
            hourglass = ui::isHourGlass();
            // Without a report, shown stays as the caller left it, empty, and the caller's check
            // on the texts fails instead of the handler crashing on a null pointer.
            if (!ModORVA::gReport)
                return;
            shown = printedTexts(ModORVA::gReport->document());
            if (numberFormats)
                *numberFormats = ModORVA::gReport->ExportOptions().UseReportNumberFormat();
        });
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. It puts back
    // the two globals that tests here overwrite: reportFileJoinsByOneRule sets gReportPath and
    // exportQuestionByRuleAndSite sets gClientName.
    void init()
    {
        ModORVA::gReportPath = layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"));
        ModORVA::gClientName = QStringLiteral("DEFAULT");
    }

    void reportFileJoinsByOneRule_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("this machine's folder") << "/opt/orva/REPORTS_ZIQ"
                                               << "/opt/orva/REPORTS_ZIQ/Aging.rpt";
        // The separator follows the folder's own style: a path written with backslashes is joined
        // with a backslash even when the test runs where the slash is native.
        QTest::newRow("a workstation's folder") << "C:\\ORVA\\REPORTS_ZIQ"
                                                << "C:\\ORVA\\REPORTS_ZIQ\\Aging.rpt";
        // A folder that already ends in a separator gets no second one, so "REPORTS_ZIQ/" and
        // "REPORTS_ZIQ" give the same path.
        QTest::newRow("ending in a separator") << "/opt/orva/REPORTS_ZIQ/"
                                               << "/opt/orva/REPORTS_ZIQ/Aging.rpt";
    }
    void reportFileJoinsByOneRule()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        ModORVA::gReportPath = folder;
        QCOMPARE(reportkit::reportFile(QStringLiteral("Aging.rpt")), path);
    }

    // The viewer gets the caption and the report, without the hourglass; the load procedure runs
    // first, so a load that fails (nobody is logged in here) opens no layout and shows nothing.
    void showsInTheModalViewer()
    {
        ReportSession session;
        testsupport::ScriptedDialogs dialogs;
        QStringList shown;
        // Starts as true so that the check below passes only if the viewer's handler ran and found
        // the hourglass off; a handler that never ran would leave it true.
        bool hourglass = true;
        expectViewer(dialogs, shown, hourglass);
        reportkit::Request request{.file = QStringLiteral("InquiryByGuarantor.rpt"),
                                   .caption = QStringLiteral("Inquiry By Guarantor"),
                                   .params = {QStringLiteral("G005"), ModORVA::gAddress1}};
        reportkit::run(request);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.calls().last().title, QStringLiteral("Inquiry By Guarantor"));
        QVERIFY(shown.contains(QStringLiteral("PROCESO L. MAGBITANG (G005)")));
        QVERIFY(!hourglass);
        QVERIFY(!ModORVA::gReport);

        // The request that has just printed is reused with only the load procedure added, so the
        // db::Error expected next comes from that step and not from the layout or its parameters.
        request.load = reportkit::LoadProcedure{QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR"),
                                                {QStringLiteral("00008003")}};
        // A second, empty script keeps the earlier viewer call out of the count: calls() must stay
        // empty for the failed run alone.
        testsupport::ScriptedDialogs none;
        QVERIFY_THROWS_EXCEPTION(db::Error, reportkit::run(request));
        QVERIFY(none.calls().isEmpty());
        QVERIFY(!ModORVA::gReport);
    }

    void exportQuestionByRuleAndSite_data()
    {
        // The rule travels as an int and is cast back when the request is built. An empty site
        // list means the question is asked at every site, while {"ZIQ"} asks it only when
        // gClientName is ZIQ.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("answer");  // 0: no question
        QTest::addColumn<int>("documents");  // the user's documents folder: 0 there, 1 not yet, 2 not to be made
        QTest::newRow("no export") << int(reportkit::ExportRule::None) << QStringList{} << "ZIQ" << 0 << 0;
        QTest::newRow("ZIQ's question at ZIQ, Yes")
            << int(reportkit::ExportRule::AskReport) << QStringList{"ZIQ"} << "ZIQ" << int(ui::Yes) << 0;
        QTest::newRow("ZIQ's question at ZIQ, No")
            << int(reportkit::ExportRule::AskReport) << QStringList{"ZIQ"} << "ZIQ" << int(ui::No) << 0;
        QTest::newRow("ZIQ's question elsewhere")
            << int(reportkit::ExportRule::AskReport) << QStringList{"ZIQ"} << "DEFAULT" << 0 << 0;
        QTest::newRow("the file question, every site, Yes")
            << int(reportkit::ExportRule::AskFile) << QStringList{} << "DEFAULT" << int(ui::Yes) << 0;
        QTest::newRow("the file question, every site, No")
            << int(reportkit::ExportRule::AskFile) << QStringList{} << "NUVRA" << int(ui::No) << 0;
        QTest::newRow("no documents folder yet: made")
            << int(reportkit::ExportRule::AskReport) << QStringList{} << "DEFAULT" << int(ui::Yes) << 1;
        QTest::newRow("a documents folder that cannot be made: told, and shown")
            << int(reportkit::ExportRule::AskReport) << QStringList{} << "DEFAULT" << int(ui::Yes) << 2;
        QTest::newRow("the file question of a whole report, Yes")
            << int(reportkit::ExportRule::AskFileWholeReport) << QStringList{} << "DEFAULT" << int(ui::Yes) << 0;
    }
    void exportQuestionByRuleAndSite()
    {
        QFETCH(int, rule);
        QFETCH(QStringList, sites);
        QFETCH(QString, site);
        QFETCH(int, answer);
        QFETCH(int, documents);
        ReportSession session;
        QTemporaryDir home;
        // Both variables are set before the run and before ExportFolder() is asked, so the export
        // is kept to the temporary directory. Locals are destroyed in reverse order, so home
        // outlives the two ScopedEnv objects that name it.
        const testsupport::ScopedEnv homeEnv("HOME", home.path().toUtf8());
        const testsupport::ScopedEnv documentsEnv("XDG_DOCUMENTS_DIR",
                                                  home.filePath(QStringLiteral("Documents")).toUtf8());
        // A folder that cannot be made: a plain file has its name.
        if (documents == 2)
            QVERIFY(QFile(home.filePath(QStringLiteral("Documents"))).open(QIODevice::WriteOnly));
        // With documents at 1 neither a folder nor a file is created here, which leaves it to the
        // export to make the folder.
        if (documents == 0)
            QDir(home.path()).mkpath(QStringLiteral("Documents"));
        ModORVA::gClientName = site;
        // True for AskReport alone. AskFileWholeReport counts as false in spite of its name: its
        // row expects the file question, the application's title and the layout's number formats
        // kept.
        const bool wholeReport = rule == int(reportkit::ExportRule::AskReport);
        testsupport::ScriptedDialogs dialogs;
        if (answer && wholeReport)
            dialogs.expectMessage(QStringLiteral("Do you wish to export the report?"), ui::MsgBoxResult(answer))
                .title(QStringLiteral("Export Report to Disk"))
                .buttons(ui::YesNo);
        if (answer && !wholeReport)
            dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::MsgBoxResult(answer))
                .title(ui::appTitle())
                .buttons(ui::YesNo)
                .icon(ui::Information);
        // An answer of No, or no question at all, scripts no outcome message. After Yes there is
        // exactly one: the error when a plain file blocks the folder, otherwise the success text,
        // given only up to the dot after the report's name.
        if (answer == ui::Yes && documents == 2)
            dialogs.expectMessage(QStringLiteral("cannot be written"), ui::OK)
                .title(QStringLiteral("Error!"))
                .icon(ui::Critical);
        else if (answer == ui::Yes)
            dialogs
                .expectMessage(QStringLiteral("Report was successfully exported to ") + ModORVA::ExportFolder()
                                   + QStringLiteral("/BlockListedPatients."),
                               ui::OK)
                .title(QStringLiteral("Information"))
                .icon(ui::Information);
        QStringList shown;
        bool hourglass = true;
        bool numberFormats = false;
        // The viewer is expected in every row, so declining the export or failing to write it must
        // not keep the report from being shown.
        expectViewer(dialogs, shown, hourglass, &numberFormats);
        reportkit::run({.file = QStringLiteral("BlockListedPatients.rpt"),
                        .caption = QStringLiteral("Blocklisted Patients"),
                        .exportRule = reportkit::ExportRule(rule),
                        .exportSites = sites});
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!hourglass);
        QVERIFY(!shown.isEmpty());
        // entryList gives an empty list for a directory that does not exist, so the rows without
        // an export count 0 here without a special case.
        const QStringList written = QDir(ModORVA::ExportFolder()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QCOMPARE(written.size(), answer == ui::Yes && documents != 2 ? 1 : 0);
        // The file question's export keeps the layout's number formats; the report's does not.
        QCOMPARE(numberFormats, answer == ui::Yes && !wholeReport && documents != 2);
        if (!written.isEmpty())
            QVERIFY2(written.first().startsWith(QLatin1String("BlockListedPatients.")), qPrintable(written.first()));
    }

    // A caller's step between loading and showing: false shows nothing and releases the report.
    void aStepAfterLoadingMayStop()
    {
        ReportSession session;
        testsupport::ScriptedDialogs dialogs;
        bool rows = false;
        // The second argument runs with the report already loaded, which is why
        // loadedReportHasRows can be asked inside it. rows ending up true proves that the step was
        // reached, so the empty dialog list is due to its false.
        reportkit::run({.file = QStringLiteral("BlockListedPatients.rpt"), .caption = QStringLiteral("Blocklisted")},
                       [&] {
                           rows = reportkit::loadedReportHasRows();
                           return false;
                       });
        QVERIFY(dialogs.verifyDone());
        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(rows);
        QVERIFY(!ModORVA::gReport);
    }

    // After a commit the window is reset once, whether the print shows or fails; a failure still
    // reaches the caller, whose guard shows it.
    void theResetAfterACommitComesWhateverThePrintDoes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("prints");
        QTest::newRow("printed") << "BlockListedPatients.rpt" << true;
        QTest::newRow("layout missing") << "NoSuchLayout.rpt" << false;
    }
    void theResetAfterACommitComesWhateverThePrintDoes()
    {
        QFETCH(QString, file);
        QFETCH(bool, prints);
        ReportSession session;
        testsupport::ScriptedDialogs dialogs;
        int resets = 0;
        bool viewerBeforeReset = false;
        // The viewer is scripted only for the layout that exists. Its handler records whether the
        // reset was still to come: resets is 0 while the viewer is open and 1 after the call
        // returns.
        if (prints)
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                            [&](QWidget*) { viewerBeforeReset = resets == 0; });
        bool failed = false;
        // Only report::Error is caught, so an exception of another type fails the test. For
        // NoSuchLayout.rpt the expected end is failed true, resets 1 and viewerBeforeReset still
        // false.
        try {
            reportkit::runAfterCommit({.file = file, .caption = QStringLiteral("Form")}, [&] { ++resets; });
        } catch (const report::Error&) {
            failed = true;
        }
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(resets, 1);
        QCOMPARE(failed, !prints);
        QCOMPARE(viewerBeforeReset, prints);
    }
};

ORVA_TEST_CLASS(TstReportKit)
#include "tst_reportkit.moc"
