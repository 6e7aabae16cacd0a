/*
 * Drives the collection office's small windows through their controls and compares what they show
 * with what ends up in the database. The shared fixture gives each test, and each data row of a
 * test, its own logged-in session, so changes made in one do not carry over by way of the session.
 * A window test opens its window by catalog name, scripts the message it expects, performs the
 * action and then reads the stored value back. The period check and the report requests are called
 * directly, with no window, and the reports are judged by the text they print.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "collection/frmBuildList.h"
#include "collection/frmCIFile.h"
#include "collection/modbuildfiles.h"
#include "collection/modreports.h"
#include "collection/windows.h"
#include "collectionfixture.h"
#include "common/reportrunner.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"
#include "uidriver.h"

using collectiontest::box;
using testsupport::ScriptedDialogs;

namespace {

const QString kViewer = QStringLiteral("frmReportViewervbModal");

}  // namespace

// The office's small windows on the demo hospital: the two build-file lists, the head, the
// credit-investigation file, the two list reports and the upload list.
class tst_buildfiles : public CollectionTest {
    Q_OBJECT

    QVariant value(const QString& sql) { return m_session->value(sql); }

private slots:
    // Both windows must open as the same class, so one test body serves both and the rows carry
    // only what differs.
    void buildList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        // Holds a table and its key column, cut off where the test appends the comparison. The
        // first row becomes SELECT Active FROM Billing.tbCashCollector WHERE CollectorID = '...'.
        QTest::addColumn<QString>("table");
        QTest::newRow("collectors") << "frmCollectors"
                                    << "List of Collectors"
                                    << "Billing.tbCashCollector WHERE CollectorID";
        QTest::newRow("section heads") << "frmSectionHeads"
                                       << "Section Heads"
                                       << "Build_File.tbCoSectionHead WHERE Code";
    }
    // A code in use refused; a picked row changed and saved under its own code; the list read
    // again and the boxes emptied.
    void buildList()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, table);
        // The cast gives access to pickRow and cmdSave_Click, and the check after it fails if the
        // catalog name opens another kind of window.
        auto* w = dynamic_cast<frmBuildList*>(m_session->open(window));
        QVERIFY(w);
        QCOMPARE(testsupport::findControl<QLabel>(w, QStringLiteral("lblTitle"))->text(), title);
        auto* grid = testsupport::findControl<QTableView>(w, QStringLiteral("grdSection"));
        // Kept to show later that neither the refused save nor the changed row adds a line. At
        // least one row is needed, because the code in use is taken from row 0.
        const int rows = grid->model()->rowCount();
        QVERIFY(rows > 0);
        const QString code = grid->model()->index(0, 1).data().toString();
        {
            // The expected message is scripted before the box is left, since leaving it is what
            // raises the message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Code already exists!\nPlease use another code"), ui::OK);
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtCode"), code));
            QVERIFY(dialogs.verifyDone());
        }
        // The refused code is removed from the box, and the next step relies on this to save with
        // a blank code.
        QCOMPARE(box(w, "txtCode"), QString());
        {
            // A blank code is refused before anything is written.
            testsupport::findControl<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("NO CODE"));
            // Clears the record of earlier statements, so that writes() below speaks for this save
            // alone.
            m_session->forget();
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Please enter the code."), ui::OK);
            w->cmdSave_Click();
            QVERIFY(dialogs.verifyDone());
            QCOMPARE(m_session->writes(), QStringList());
            QCOMPARE(grid->model()->rowCount(), rows);
        }
        w->pickRow(0);
        QCOMPARE(box(w, "txtCode"), code);
        // The code is the key the row is saved under, so it is locked while a picked row is being
        // changed.
        QVERIFY(!testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCode"))->isEnabled());
        // The apostrophe would end a quoted SQL text early if the name were pasted into the
        // statement, so this save also covers such names.
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("RENAMED O'HARA"));
        testsupport::findControl<QCheckBox>(w, QStringLiteral("chkStatus"))->setChecked(false);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Data successfully saved!"), ui::OK);
            w->cmdSave_Click();
            QVERIFY(dialogs.verifyDone());
        }
        // The cleared check box must arrive as N under the unchanged code.
        QCOMPARE(value(QStringLiteral("SELECT Active FROM %1 = '%2'").arg(table, code)).toString(),
                 QStringLiteral("N"));
        // An unchanged count shows that the save updated the picked row instead of adding a second
        // one.
        QCOMPARE(grid->model()->rowCount(), rows);
        QCOMPARE(box(w, "txtCode"), QString());
        // The code box opens again after the save, otherwise no new code could be entered.
        QVERIFY(testsupport::findControl<QLineEdit>(w, QStringLiteral("txtCode"))->isEnabled());
    }

    void headInfo()
    {
        QWidget* w = m_session->open(QStringLiteral("frmARInfo"));
        QVERIFY(w);
        QVERIFY(!box(w, "txtHead").isEmpty());
        // The blanks around the name must be trimmed on saving while the one inside stays, so the
        // stored value is exactly "Ana Reyes".
        testsupport::findControl<QLineEdit>(w, QStringLiteral("txtHead"))->setText(QStringLiteral("  Ana Reyes  "));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data Successfully Save!"), ui::OK);
        QVERIFY(testsupport::click(w, QStringLiteral("cmdOptions(0)")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(value(QStringLiteral("SELECT CollectionHead FROM Billing.tbOrvaInfo")).toString(),
                 QStringLiteral("Ana Reyes"));
    }

    // The stored approver shows when the file opens and stays when the clerk picks no other.
    void creditInvestigationKeepsTheApprover()
    {
        // Stored through the function before the window opens, so the texts checked below can only
        // come from the database.
        collection::SaveRemarks(m_session->connection(), QStringLiteral("100002"), QStringLiteral("GOOD PAYER"),
                                QStringLiteral("AP02"));
        QWidget* w = m_session->open(QStringLiteral("frmCIFile"),
                                     {orva::admissionInput(components::AdmissionRef::of(
                                         QStringLiteral("100002"), QStringLiteral("00008008"), {}))});
        QVERIFY(w);
        QCOMPARE(testsupport::findControl<QPlainTextEdit>(w, QStringLiteral("txtRemark"))->toPlainText(),
                 QStringLiteral("GOOD PAYER"));
        QCOMPARE(box(w, "txtApproved(0)"), QStringLiteral("AP02"));
        // Only the code AP02 was stored, so the name beside it has to be looked up from that code.
        QCOMPARE(box(w, "txtApproved(1)"), QStringLiteral("MARCIANO P. DELOS SANTOS"));
        QVERIFY(!box(w, "txtPatientName(0)").isEmpty());
        // Only the remark changes. The approver boxes stay untouched, so the save has to write
        // back the approver it loaded.
        testsupport::findControl<QPlainTextEdit>(w, QStringLiteral("txtRemark"))->setPlainText(QStringLiteral("PAID"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Data was successfully saved!"), ui::OK);
        dynamic_cast<frmCIFile*>(w)->cmdSave_Click();
        QVERIFY(dialogs.verifyDone());
        // Joining both columns checks them in one comparison. A null in either would make the
        // whole result null and fail the test.
        QCOMPARE(value(QStringLiteral("SELECT Remarks || '/' || ApprovedBy FROM Patient_Data.tbPatient WHERE IDNum = "
                                      "'100002'"))
                     .toString(),
                 QStringLiteral("PAID/AP02"));
    }

    void period_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("toToday");
        QTest::addColumn<bool>("valid");
        // The rows are built around the current day, because the upper limit under test is today
        // and fixed dates would stop testing it.
        const QDate today = QDate::currentDate();
        QTest::newRow("one day") << today << today << true << true;
        QTest::newRow("first after last") << today << today.addDays(-1) << false << false;
        QTest::newRow("after today, no limit") << today << today.addDays(5) << false << true;
        // The first day is before the last, so only the limit refuses this row. The row above also
        // ends in the future but passes, having no limit.
        QTest::newRow("ending tomorrow") << today.addDays(-9) << today.addDays(1) << true << false;
    }
    void period()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, toToday);
        QFETCH(bool, valid);
        QCOMPARE(collection::validPeriod(first, last, toToday ? std::optional(QDate::currentDate()) : std::nullopt),
                 valid);
    }

    // The two list reports print from their layouts with the dialogs' values.
    void listReports()
    {
        const QDate from(2020, 1, 1);
        const QDate to = QDate::currentDate();
        const report::Request notes = collection::promissoryListRequest(from, to, true, true, QStringLiteral("DEMO"));
        QCOMPARE(notes.params.size(), 5);
        QCOMPARE(notes.exportSites, QStringList{QStringLiteral("ZIQ")});
        reportfixtures::ReportSession session;
        try {
            // LoadReport leaves its result in the global gReport, which the second load uses too,
            // so the text of this report is taken before the next one is loaded.
            ModORVA::LoadReport(ModORVA::gReportPath + QStringLiteral("/ListOfPromisory.rpt"), notes.params);
            QVERIFY(ModORVA::gReport);
            QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
            QVERIFY2(text.contains(QStringLiteral("00000001")), qPrintable(text));
            const report::Request area = collection::collectorAreaRequest(
                from, to, QString(), QStringLiteral("1,000.00"), QStringLiteral("DEMO"));
            // The amount is given as text with a thousands comma. Qt's plain conversion would turn
            // "1,000.00" into 0, so 1000.0 shows that the request parsed it.
            QCOMPARE(area.params[3].toDouble(), 1000.0);
            ModORVA::LoadReport(ModORVA::gReportPath + QStringLiteral("/CollectorsAssignedArea.rpt"), area.params);
            QVERIFY(ModORVA::gReport);
            text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
            QVERIFY2(text.contains(QStringLiteral("SCHEDULE OF COLLECTION")), qPrintable(text));
        } catch (const db::Error& e) {
            // A database error is reported by its Description(), any other standard exception by
            // what(), so a failed load names its cause in the test log.
            QFAIL(qPrintable(e.Description()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The list is filled on opening, with no click needed. Columns count from 0, and amounts are
    // shown with two decimals and a comma at each thousand.
    void uploadLines()
    {
        QWidget* w = m_session->open(QStringLiteral("frmUploadCCReport"));
        QVERIFY(w);
        auto* list = testsupport::findControl<QTreeWidget>(w, QStringLiteral("lvwMain"));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(6), QStringLiteral("950.50"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("1,500,000.00"));
    }
};

ORVA_TEST_CLASS(tst_buildfiles)
#include "tst_buildfiles.moc"
