/*
 * Drives the doctor-share windows through their controls and checks the captions, the stored rows
 * and the statements recorded as writes. Each test opens its window by name through one shared
 * session, which init() builds anew and cleanup() drops, so a test starts without what the one
 * before it changed. Modal message boxes and viewers would block the click that raises them, so
 * their answers are scripted first, the click follows, and the script is then asked whether it was
 * used up. Viewers that are windows of their own stay open after the click and are collected by
 * closeViewers(). Where a test must show what was written, it clears the record just before the
 * step in question and reads it afterwards.
 */
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QLocale>
#include <QTest>

#include "doctorshares/doctorshares.h"
#include "patientsfixture.h"
#include "picklistscript.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// The windows on the demo hospital, driven as the clerk drives them: the referral posting and its
// already-posted question, the revocation and its status line, the share statement issued and
// reprinted.
class TstShareWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    // Finds a control by its name, where a control array's member carries its index in
    // parentheses, as in "txtAccount(1)". Most callers use the result at once without testing it,
    // so the name must exist in the window and T must fit the control.
    template <class T = QWidget> static T* child(QWidget* window, const char* name)
    {
        return testsupport::findControl<T>(window, QString::fromLatin1(name));
    }

    // The child-window viewers opened meanwhile (a window of their own without a main window),
    // by caption; each is closed.
    static QStringList closeViewers()
    {
        QStringList captions;
        // topLevelWidgets() returns a list of its own, so closing a window inside the loop does
        // not disturb the walk. The visibility test leaves out viewers that were closed earlier
        // but still exist, which would otherwise be reported a second time.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmReportViewer") && w->isVisible()) {
                captions << w->windowTitle();
                w->close();
            }
        return captions;
    }

    // Reads a referral document's status straight from the table, independent of what the window
    // shows. The tests meet "P" after a posting and "C" after a revocation.
    QString header(const QString& number)
    {
        return m_session
            ->value(QStringLiteral("select Status from Billing.tbDoctorsReferralHeader where DocNum = ?"), {number})
            .toString();
    }

private slots:
    // The workstations' regional settings are month-first, four-digit years.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is put back for whatever runs after
    // this class.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Qt Test calls this before each test function and again before each data row. The fresh
    // session matters: revocation() turns document 1 to "C", while failedRevocationRollsBack()
    // expects the same document to be "P", so no change may carry over.
    void init()
    {
        m_session = std::make_unique<PatientSession>();
        QVERIFY(m_session->started());
        doctorshares::registerWindows();
        // The report path is a global, set here to the layouts directory given at build time,
        // before a test prints anything.
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
    }
    // Runs after a failed test too. A failing QVERIFY leaves its function at once, so viewers and
    // windows may still be open here.
    void cleanup()
    {
        closeViewers();
        for (const char* name : {"frmReportPeriodDocReferral", "frmReportDocNumRevoke", "frmERShare", "frmOBShare",
                                 "frmERShareReprinting", "frmOBShareReprinting"})
            if (QWidget* w = orva::loadedWindow(QString::fromLatin1(name)))
                w->close();
        // The session goes last, after the windows that were opened through it are closed.
        m_session.reset();
    }

    // Detailed brings Post Transaction; a posted range names its own number and prints the
    // reprint or the view; a new range is posted under the next number and printed at once.
    void referralPosting()
    {
        QWidget* w = m_session->open(QStringLiteral("frmReportPeriodDocReferral"),
                                     {{QStringLiteral("ReportType"), QStringLiteral("DOCTOR REFERRAL DISCOUNT")}});
        QVERIFY(w);
        QCOMPARE(child<QLabel>(w, "label2(0)")->text(), QStringLiteral("DOCTOR REFERRAL DISCOUNT"));
        // isVisibleTo(w) tells whether the button would show if its window did, so the check does
        // not depend on the window itself being on the screen.
        QVERIFY(!child(w, "cmdPostTrans")->isVisibleTo(w));
        child<QRadioButton>(w, "optDetailed")->click();
        QVERIFY(child(w, "cmdPostTrans")->isVisibleTo(w) && !child(w, "cmdOkTrans")->isVisibleTo(w));
        child<QDateEdit>(w, "dtpPeriod(0)")->setDate(QDate(2026, 11, 1));
        child<QDateEdit>(w, "dtpPeriod(1)")->setDate(QDate(2026, 11, 30));
        QStringList captions;
        {
            // The block gives each click a script of its own: this one ends before the next is
            // created for the October range.
            ScriptedDialogs dialogs;
            // The handler runs while the click below is still in progress, because the viewer is
            // modal. It writes into the outer list by reference, so the captions of both clicks
            // are gathered in order.
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                            [&](QWidget* viewer) { captions << viewer->windowTitle(); });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdPostTrans")));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(header(QStringLiteral("2")), QStringLiteral("P"));
        // The header alone would not prove the posting: the five detail rows must carry the same
        // new number.
        QCOMPARE(m_session->value(QStringLiteral("select count(*) from Billing.TbDoctorsReferral where DocNum = '2'"))
                     .toInt(),
                 5);
        // October was posted as document 1 before November's 2: the question names the newest
        // number issued, 2, not the range's own.
        child<QDateEdit>(w, "dtpPeriod(0)")->setDate(QDate(2026, 10, 1));
        child<QDateEdit>(w, "dtpPeriod(1)")->setDate(QDate(2026, 10, 31));
        // Drops the record of November's posting, whose header insert would otherwise be found by
        // the check at the end of the October step.
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs
                .expectMessage(QStringLiteral("This Date Range has been Posted by Document Number: 2\nClick YES to "
                                              "REPRINT and NO to VIEW."),
                               ui::No)
                .icon(ui::Information);
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                            [&](QWidget* viewer) { captions << viewer->windowTitle(); });
            QVERIFY(testsupport::click(w, QStringLiteral("cmdPostTrans")));
            QVERIFY(dialogs.verifyDone());
        }
        // One caption comes from posting November and one from answering No for October, so both
        // ways end in the detailed report.
        QCOMPARE(captions, (QStringList{"Doctors Referral Discount Detailed Report",
                                        "Doctors Referral Discount Detailed Report"}));
        // Viewing a posted range must not insert a second header; the filter looks at that one
        // statement and leaves other writes aside.
        QCOMPARE(m_session->writes().filter(QStringLiteral("Insert into Billing..tbDoctorsReferralHeader")),
                 QStringList());
        // Going back to Summary swaps the buttons again, which shows that the choice works in both
        // directions.
        child<QRadioButton>(w, "optSummary")->click();
        QVERIFY(child(w, "cmdOkTrans")->isVisibleTo(w) && !child(w, "cmdPostTrans")->isVisibleTo(w));
    }

    // The detailed referral report has no row here, since its button posts and the test demands
    // that nothing is written; referralPosting() covers it.
    void eachReportTypePrints_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("receivable summary") << "DOCTORS RECEIVABLE" << false << "Doctors Outstanding Patient Bill";
        // The type in lower case must select the same report as the row above, while the window's
        // title keeps the spelling it was given.
        QTest::newRow("receivable detailed") << "doctors receivable" << true << "Doctors Outstanding Patient Bill";
        QTest::newRow("aging with invoice")
            << "AGING WITH INVOICE NUMBER" << false << "Doctors Outstanding Patient Bill";
        // Detailed is set, so this row goes through cmdPostTrans and shows that the button writes
        // nothing for a type other than the referral.
        QTest::newRow("aging by confinement, Post")
            << "AGING BY DCR DATE" << true << "Doctors Outstanding Patient Bill";
        QTest::newRow("referral summary")
            << "DOCTOR REFERRAL DISCOUNT" << false << "Doctors Referral Discount Summary Report";
    }
    // Each type's button prints its layout on the demo hospital, and none but the referral posting
    // writes.
    void eachReportTypePrints()
    {
        QFETCH(QString, reportType);
        QFETCH(bool, detailed);
        QFETCH(QString, caption);
        QWidget* w = m_session->open(QStringLiteral("frmReportPeriodDocReferral"),
                                     {{QStringLiteral("ReportType"), reportType}});
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), reportType);
        child<QDateEdit>(w, "dtpPeriod(0)")->setDate(QDate(2026, 1, 1));
        child<QDateEdit>(w, "dtpPeriod(1)")->setDate(QDate(2026, 12, 31));
        // Detailed must be chosen before the click below, because it decides which of the two
        // buttons is shown: cmdPostTrans for Detailed, cmdOkTrans for Summary.
        if (detailed)
            child<QRadioButton>(w, "optDetailed")->click();
        m_session->forget();
        // Filled by the handler during the click. It stays empty if no viewer opens, and then the
        // caption comparison fails.
        QString shown;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget* viewer) { shown = viewer->windowTitle(); });
        QVERIFY(testsupport::click(w, QString::fromLatin1(detailed ? "cmdPostTrans" : "cmdOkTrans")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(shown, caption);
        QCOMPARE(m_session->writes(), QStringList());
    }

    // "Revoked." only when a posted document changed; a text not numeric, or No, sends nothing.
    void revocation()
    {
        QWidget* w = m_session->open(QStringLiteral("frmReportDocNumRevoke"),
                                     {{QStringLiteral("ReportType"), QStringLiteral("REVOKE DOCTOR NUM")}});
        QVERIFY(w);
        auto* box = child<QLineEdit>(w, "txtDocNum");
        auto* status = child<QLabel>(w, "lblStatus");
        QVERIFY(!status->isVisibleTo(w));
        // Makes one attempt and returns the status line as the clerk would see it. "(hidden)"
        // stands for a label not shown, and also for a script not used up, so an attempt that
        // should give a text fails if its question never came.
        const auto revoke = [&](const QString& typed, ui::MsgBoxResult answer) {
            box->setText(typed);
            ScriptedDialogs dialogs;
            // The question is expected for each input, even "12A" and the empty text: the window
            // asks first and judges the number after a Yes.
            dialogs.expectMessage(QStringLiteral("Do you really want to revoke Document Number:") + typed, answer)
                .icon(ui::Information);
            testsupport::click(w, QStringLiteral("cmdOK"));
            return dialogs.verifyDone() && status->isVisibleTo(w) ? status->text() : QStringLiteral("(hidden)");
        };
        m_session->forget();
        // The text is set without a click, so this first message comes from the change of the box
        // alone. The click on OK then gives a different one.
        box->setText(QStringLiteral("12A"));
        QCOMPARE(status->text(), QStringLiteral("Invalid Character!"));
        QCOMPARE(revoke(QStringLiteral("12A"), ui::Yes), QStringLiteral("Unable to Process Character!"));
        QCOMPARE(revoke(QString(), ui::Yes), QStringLiteral("Unable to Process Character!"));
        // The attempt before left an error on the status line, so "(hidden)" also shows that the
        // old message is taken away when the answer is No.
        QCOMPARE(revoke(QStringLiteral("1"), ui::No), QStringLiteral("(hidden)"));
        // Covers the three attempts so far: "12A" and the empty text with Yes, and "1" with No.
        QCOMPARE(m_session->writes(), QStringList());
        // Document 1 is posted in the demo data. Revoking it keeps the header with status "C" but
        // removes its detail rows, as the next two checks show.
        QCOMPARE(revoke(QStringLiteral("1"), ui::Yes), QStringLiteral("Document Number: 1 Revoked."));
        QCOMPARE(header(QStringLiteral("1")), QStringLiteral("C"));
        QCOMPARE(m_session->value(QStringLiteral("select count(*) from Billing.TbDoctorsReferral where DocNum = '1'"))
                     .toInt(),
                 0);
        // Depends on the revocation above: the header still exists, but its status is now "C", so
        // the document no longer counts as posted.
        QCOMPARE(revoke(QStringLiteral("1"), ui::Yes), QStringLiteral("Document Number: 1 is no posted document."));
        QCOMPARE(revoke(QStringLiteral("12"), ui::Yes), QStringLiteral("Document Number: 12 is no posted document."));
    }

    void failedRevocationRollsBack()
    {
        QWidget* w = m_session->open(QStringLiteral("frmReportDocNumRevoke"),
                                     {{QStringLiteral("ReportType"), QStringLiteral("REVOKE DOCTOR NUM")}});
        QVERIFY(w);
        child<QLineEdit>(w, "txtDocNum")->setText(QStringLiteral("1"));
        QString why;
        // The chosen statement, the delete of the detail rows, is made to fail while the window
        // revokes document 1. The clerk must first be asked and then be told of the failure.
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), QStringLiteral("DELETE from Billing..TbDoctorsReferral"), w,
                     [&] {
                         ScriptedDialogs dialogs;
                         dialogs.expectMessage(QStringLiteral("Do you really want to revoke Document Number:1"),
                                               ui::Yes);
                         dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK);
                         testsupport::click(w, QStringLiteral("cmdOK"));
                         // Inside the lambda a failing QVERIFY returns from the lambda only. The
                         // failure is still recorded, but the surrounding test goes on.
                         QVERIFY(dialogs.verifyDone());
                     },
                     &why),
                 qPrintable(why));
        // The header must still read "P": a revocation changes header and detail rows together or
        // not at all.
        QCOMPARE(header(QStringLiteral("1")), QStringLiteral("P"));
    }

    // The two look-ups of the share statement, each by its box losing the focus: a code found fills
    // code and name; a class not found empties both with its message, a section head not found
    // (an inactive one too) empties both silently; either holds the focus. A blank certifier is
    // asked too, which offers the list of section heads. Typed keys are upper-cased and the
    // apostrophe refused.
    void shareLookUps_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("held");
        // Only a row with a value other than -2 makes the test expect the list, and activate the
        // window again afterwards.
        QTest::addColumn<int>("pick");  // the pick list: -2 none, -1 cancelled
        const QString none;
        const QString missing = QStringLiteral("Business Class Code does not exist...");
        QTest::newRow("class found, typed in lower case") << "txtAccount(0)"
                                                          << "h"
                                                          << "H"
                                                          << "HEALTH MAINTENANCE ORGANIZATIONS" << none << false << -2;
        QTest::newRow("class not found") << "txtAccount(0)"
                                         << "ZZ"
                                         << ""
                                         << "" << missing << true << -2;
        // Three keys are typed and one letter remains: both apostrophes are dropped, "c" becomes
        // "C", and "C" is then looked up.
        QTest::newRow("apostrophe refused") << "txtAccount(0)"
                                            << "'c'"
                                            << "C"
                                            << "CORPORATE ACCOUNTS" << none << false << -2;
        QTest::newRow("section head found") << "txtCollector(0)"
                                            << "sh02"
                                            << "SH02"
                                            << "MARCIANO P. DELOS SANTOS" << none << false << -2;
        QTest::newRow("section head inactive") << "txtCollector(0)"
                                               << "SH05"
                                               << ""
                                               << "" << none << true << -2;
        QTest::newRow("section head not found") << "txtCollector(0)"
                                                << "QQ9"
                                                << ""
                                                << "" << none << true << -2;
        // Unlike a wrong code, the blank box opens the list. Cancelling it leaves code and name
        // empty and the focus in the box.
        QTest::newRow("certifier left blank, list cancelled") << "txtCollector(0)"
                                                              << ""
                                                              << ""
                                                              << "" << none << true << -1;
    }
    void shareLookUps()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(bool, held);
        QFETCH(int, pick);
        QWidget* w = m_session->open(QStringLiteral("frmERShare"));
        QVERIFY(w);
        // The look-up hangs on the box losing the focus, and focus moves as expected only in an
        // active window.
        QVERIFY(testsupport::showActive(w));
        const bool byClass = box.startsWith(QLatin1String("txtAccount"));
        if (byClass) {
            // Touching the chosen option opens the class box.
            child<QRadioButton>(w, "optOption(1)")->click();
            QVERIFY(child(w, "txtAccount(0)")->isEnabled());
        }
        // Code and name boxes are a pair with the same base name: "txtCollector(0)" holds the code
        // and "txtCollector(1)" the name.
        const QString nameBox = QString(box).replace(QLatin1String("(0)"), QLatin1String("(1)"));
        {
            ScriptedDialogs dialogs;
            if (!message.isEmpty())
                dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
            testsupport::answerPickList(dialogs, pick, nullptr);
            // The text goes in as keys because the upper-casing and the refusal of the apostrophe
            // act on typing. The Tab that follows takes the focus away and so starts the look-up.
            QVERIFY(testsupport::type(w, box, typed));
            QVERIFY(testsupport::pressKey(Qt::Key_Tab));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(child<QLineEdit>(w, qPrintable(box))->text(), code);
        QCOMPARE(child<QLineEdit>(w, qPrintable(nameBox))->text(), name);
        // The list's closing leaves the window to be activated again.
        if (pick != -2)
            QVERIFY(testsupport::showActive(w));
        // Compares two truths: the focus is still in the box exactly when the row says it is held.
        // A found code must therefore let the Tab go through.
        QCOMPARE(testsupport::focusedName() == testsupport::controlObjectName(box), held);
    }

    // The find buttons run the look-up of their box; Enter on a date picker moves on as Tab.
    void shareFindButtonsAndEnter()
    {
        QWidget* w = m_session->open(QStringLiteral("frmOBShare"));
        QVERIFY(w);
        QVERIFY(testsupport::showActive(w));
        QVERIFY(testsupport::focusOn(child(w, "dtpBeginningDate")));
        QVERIFY(testsupport::pressKey(Qt::Key_Return));
        QCOMPARE(testsupport::focusedName(), QStringLiteral("dtpEndingDate"));

        // The class box is closed until this option is chosen, as shareLookUps() also shows.
        child<QRadioButton>(w, "optOption(1)")->click();
        child<QLineEdit>(w, "txtAccount(0)")->setText(QStringLiteral("G"));
        QVERIFY(testsupport::click(w, QStringLiteral("cmdFind")));
        QCOMPARE(child<QLineEdit>(w, "txtAccount(1)")->text(), QStringLiteral("GOVERNMENT AGENCIES"));

        child<QLineEdit>(w, "txtCollector(0)")->setText(QStringLiteral("SH04"));
        // The certifier has a find button of its own, and needs no option to be chosen first.
        QVERIFY(testsupport::click(w, QStringLiteral("cmdBuild(0)")));
        QCOMPARE(child<QLineEdit>(w, "txtCollector(1)")->text(), QStringLiteral("HERMINIO G. SALAZAR"));
    }

    // The reprint's search box: a number lists that statement; any other text is a business class,
    // listing its statements (none listed without a message), a class not found refused.
    void reprintSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("message");
        // The number is typed without its leading zeros, and the grid shows it padded to eight
        // digits: "57" is listed as "00000057". The class name stays empty when the search is by
        // number.
        QTest::newRow("by number") << "57"
                                   << "" << QStringList{"00000057"} << QString();
        QTest::newRow("number not issued")
            << "58"
            << "" << QStringList{} << QStringLiteral("ER Share Number does not exist...");
        // Finds the same statement as the first row, this time through its class, and fills the
        // class name.
        QTest::newRow("by class") << "C"
                                  << "CORPORATE ACCOUNTS" << QStringList{"00000057"} << QString();
        // The class exists, so its name is filled and no message comes, yet the grid stays
        // disabled because it has nothing to list.
        QTest::newRow("class without statements") << "H"
                                                  << "HEALTH MAINTENANCE ORGANIZATIONS" << QStringList{} << QString();
        QTest::newRow("class not found") << "ZZ"
                                         << "" << QStringList{}
                                         << QStringLiteral("Business Class Code does not exist...");
    }
    void reprintSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, className);
        QFETCH(QStringList, numbers);
        QFETCH(QString, message);
        QWidget* r = m_session->open(QStringLiteral("frmERShareReprinting"));
        QVERIFY(r);
        QVERIFY(testsupport::showActive(r));
        {
            ScriptedDialogs dialogs;
            if (!message.isEmpty())
                dialogs.expectMessage(message, ui::OK).icon(ui::Critical);
            QVERIFY(patientstest::enterAndLeave(r, QStringLiteral("txtAccount(0)"), typed));
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(child<QLineEdit>(r, "txtAccount(1)")->text(), className);
        auto* grid = child<QTableView>(r, "grdERShare");
        // The grid is enabled exactly when the search listed something, so its state alone tells
        // the clerk whether there is anything to print.
        QCOMPARE(grid->isEnabled(), !numbers.isEmpty());
        QStringList listed;
        // Column 2 holds the statement number. A disabled grid is not read, which leaves the list
        // empty as those rows expect.
        if (grid->isEnabled())
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                listed << grid->model()->data(grid->model()->index(row, 2)).toString();
        QCOMPARE(listed, numbers);
    }

    // OK issues the next number for the selection and shows the statement; the reprint finds it by
    // its number and prints it again without writing.
    void issueThenReprint()
    {
        QWidget* w = m_session->open(QStringLiteral("frmOBShare"));
        QVERIFY(w);
        QCOMPARE(child<QLabel>(w, "lblTitle")->text(), QStringLiteral("OB Share"));
        // The class box is closed at the start, and must still be closed after the third option is
        // chosen below.
        QVERIFY(!child(w, "txtAccount(0)")->isEnabled());
        child<QDateEdit>(w, "dtpBeginningDate")->setDate(QDate(2026, 11, 8));
        child<QDateEdit>(w, "dtpEndingDate")->setDate(QDate(2026, 12, 20));
        child<QRadioButton>(w, "optOption(2)")->click();
        QVERIFY(!child(w, "txtAccount(0)")->isEnabled());
        QVERIFY(testsupport::click(w, QStringLiteral("optOptions(0)")));
        // Issuing closes the selection window by itself, while the statement stays open in a
        // viewer that is not modal. That is why the caption is fetched through closeViewers() and
        // not by a script.
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmOBShare")));
        QCOMPARE(closeViewers(), QStringList{"OB Share"});
        // Joining the admission numbers into one text checks the whole statement at once: a second
        // line in statement 123 would add a comma and another number.
        QCOMPARE(m_session
                     ->value(QStringLiteral("select group_concat(IDNum) from Billing.tbOrvaShareLine where "
                                            "ShareNum = 123"))
                     .toString(),
                 QStringLiteral("U26-3103"));

        QWidget* r = m_session->open(QStringLiteral("frmOBShareReprinting"));
        QVERIFY(r);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("OB Share Number does not exist..."), ui::OK).icon(ui::Critical);
            QVERIFY(patientstest::enterAndLeave(r, QStringLiteral("txtAccount(0)"), QStringLiteral("999")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(!child(r, "grdOBShare")->isEnabled());
        {
            // OK searches the box again first, then finds no list to print from.
            ScriptedDialogs dialogs;
            // The order matters: the box still holds 999, so the failed search speaks first, and
            // the request to select from the grid follows.
            dialogs.expectMessage(QStringLiteral("OB Share Number does not exist..."), ui::OK);
            dialogs
                .expectMessage(QStringLiteral("Please select OB Share number from the grid!\nNote: Be sure you "
                                              "have searched records"),
                               ui::OK)
                .icon(ui::Information);
            // Puts the focus back into the box with the refused number, so that OK is clicked from
            // there.
            child(r, "txtAccount(0)")->setFocus();
            QVERIFY(testsupport::click(r, QStringLiteral("fltOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        child<QLineEdit>(r, "txtAccount(0)")->clear();
        QVERIFY(patientstest::enterAndLeave(r, QStringLiteral("txtAccount(0)"), QStringLiteral("123")));
        auto* grid = child<QTableView>(r, "grdOBShare");
        QVERIFY(grid->isEnabled());
        // Searching by number gives one row, the statement issued above, with 123 padded to
        // "00000123".
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("OB SHARE #"));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 2)).toString(), QStringLiteral("00000123"));
        // Drops the record of issuing the statement, so that the last check sees only what the
        // reprint does.
        m_session->forget();
        grid->setFocus();
        // Enter on the grid reprints the listed statement and closes the window, just as OK does
        // when a statement is issued.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!PatientSession::isLoaded(QStringLiteral("frmOBShareReprinting")));
        QCOMPARE(closeViewers(), QStringList{"OB Share"});
        // The class name of its empty account is read through its procedure; nothing is written.
        QCOMPARE(m_session->writes(), QStringList{"Billing..sp_ORVA_GetBusinessClassName()"});
    }
};

ORVA_TEST_CLASS(TstShareWindows)

#include "tst_sharewindows.moc"
