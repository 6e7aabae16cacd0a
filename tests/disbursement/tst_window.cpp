/*
 * Drives the disbursement window through its menu commands and controls, then judges it from three
 * sides: what the controls show, which statements the session recorded, and which fees are open in
 * the database afterwards. Opening a second menu item while the window is up returns the same
 * window, so layouts can pile up within one test. Messages are scripted before the click that
 * raises them. The record of statements runs on until it is forgotten, so a test that posts twice
 * clears it in between.
 */
#include "disbursementfixture.h"
#include "testregistry.h"

// The main tab: the layouts of the menu items and their interlocks, the doctor look-up, the final
// posting and unposting (codes and procedures sent, one transaction, a failure rolled back).
class TstDisbursementWindow : public DisbursementTest {
    Q_OBJECT

private slots:
    // Visibility is asked relative to the window, so the answers hold whether or not the window
    // itself is on screen.
    void layoutsOfTheMenuItems()
    {
        QWidget* w = open("mnuDetails");
        QVERIFY(w);
        QVERIFY(control(w, "fraGroupType")->isVisibleTo(w));
        QVERIFY(!control(w, "optGroupWTax")->isEnabled());
        QVERIFY(!control(w, "fraCard")->isVisibleTo(w) && !control(w, "fraCheck")->isVisibleTo(w));
        QCOMPARE(control<QTabWidget>(w, "SSTab1")->currentIndex(), 0);

        // A second item while the window is open lays its settings over the first one's.
        QCOMPARE(open("mnuAcct"), w);
        // A property that does not exist would read as 0 here, so the 6 also proves that the
        // window has set it. The details item gives 1, as the final posting test checks.
        QCOMPARE(w->property("ReportType").toInt(), 6);
        QVERIFY(control(w, "Frame10")->isVisibleTo(w));
        QVERIFY(!control(w, "optGroupWTax")->isEnabled());
        QVERIFY(!control<QTabWidget>(w, "SSTab1")->isTabEnabled(1));
        // The accounting layout: In - Patient shows the transaction type, the others hide it.
        QVERIFY(control(w, "fraTransType")->isVisibleTo(w));
        choose(w, "optCash");
        QVERIFY(!control(w, "fraTransType")->isVisibleTo(w));
        choose(w, "optInPatient");
        QVERIFY(control(w, "fraTransType")->isVisibleTo(w));
        choose(w, "optOutPatient");
        QVERIFY(!control(w, "fraTransType")->isVisibleTo(w));
        // Cancel has to unload the window: the unposting layout below must start from a new one,
        // not be laid over the accounting settings.
        control<QPushButton>(w, "cmdCancel")->click();
        QVERIFY(!orva::loadedWindow(QStringLiteral("frmPerDoctorPerOR")));

        // Unposting: the tabs shut, "Check Transaction" shown, the main button renamed; a detour
        // through AR Patient leaves the check box shut until Out - Patient.
        w = open("mnuUnpost");
        QVERIFY(w);
        QCOMPARE(control<QPushButton>(w, "cmdView")->text(), QStringLiteral("Unpost Transaction"));
        QVERIFY(control(w, "chkCheck")->isVisibleTo(w));
        QVERIFY(!control<QTabWidget>(w, "SSTab1")->isTabEnabled(2));
        QVERIFY(!control(w, "cmdPost")->isVisibleTo(w));
        choose(w, "optAR");
        choose(w, "optInPatient");
        QVERIFY(!control(w, "chkCheck")->isEnabled());
        choose(w, "optOutPatient");
        QVERIFY(control(w, "chkCheck")->isEnabled());
    }

    // Return in the code field fetches the name. One report option keeps the chosen doctor and
    // another clears both fields.
    void doctorLookUp()
    {
        QWidget* w = open("mnuDetails");
        auto* code = control<QLineEdit>(w, "txtDoctorID");
        QVERIFY(testsupport::type(code, QStringLiteral("103")));
        QVERIFY(testsupport::press(code, Qt::Key_Return));
        QCOMPARE(control<QLineEdit>(w, "txtDoctorName")->text(), QStringLiteral("DR. CALIMLIM, ERNESTO"));
        choose(w, "optReportOption_3");
        QCOMPARE(code->text(), QStringLiteral("103"));
        choose(w, "optReportOption_2");
        QVERIFY(code->text().isEmpty() && control<QLineEdit>(w, "txtDoctorName")->text().isEmpty());
        // The name is already empty from the option before, so it is the emptied code that shows
        // the unknown doctor was turned away.
        code->setText(QStringLiteral("99999"));
        ModORVA::gCodeSearch->setSearchMode(false);
        QVERIFY(testsupport::press(code, Qt::Key_Return));
        QVERIFY(code->text().isEmpty() && control<QLineEdit>(w, "txtDoctorName")->text().isEmpty());
    }

    // Each row ties a patient choice to its procedure, its two-letter code and its letter. The
    // ticked box replaces the code by CH, while the procedure still follows the patient type.
    void finalPosting_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("letter");
        QTest::newRow("in-patients, all, no doctor") << "optInPatient" << false << "sp_ORVA_PostDisbursement"
                                                     << "CC"
                                                     << "I";
        QTest::newRow("AR patients") << "optAR" << false << "sp_ORVA_PostDisbursement_AR"
                                     << "AR"
                                     << "A";
        QTest::newRow("cash patients") << "optCash" << false << "sp_ORVA_PostDisbursement_Cash"
                                       << "CA"
                                       << "C";
        QTest::newRow("out-patients, a check transaction") << "optOutPatient" << true << "sp_ORVA_PostDisbursement_OP"
                                                           << "CH"
                                                           << "O";
    }
    // Posts once and checks the calls, the transaction and the fees, then tries the same period
    // again. The fees are counted under pay type CC in each row, so the CH row too must leave no
    // CC fee of letter O open.
    void finalPosting()
    {
        QFETCH(QString, patient);
        QFETCH(bool, check);
        QFETCH(QString, procedure);
        QFETCH(QString, code);
        QFETCH(QString, letter);
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        choose(w, qPrintable(patient));
        control<QCheckBox>(w, "chkCheck")->setChecked(check);
        // Two blanks count as no doctor: the third value expected in the posting call below is an
        // empty string.
        control<QLineEdit>(w, "txtDoctorID")->setText(QStringLiteral("  "));
        QCOMPARE(post(w, QStringLiteral("Disbursement successfully posted!")),
                 QStringList{QStringLiteral("Disbursement successfully posted!")});
        const QList<testsupport::Statement> posted = m_session->sent(QStringLiteral("PostDisbursement"));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().text, QStringLiteral("Billing..") + procedure);
        // The last value is the copy option, 1 for local, 2 for bank and 3 for all; nothing is
        // chosen here, so the default sends 3.
        QCOMPARE(posted.first().values, (QVariantList{mdy(monthStart()), mdy(monthEnd()), QString(), "3"}));
        const QList<testsupport::Statement> report = m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport"));
        QCOMPARE(report.size(), 1);
        QCOMPARE(report.first().values.mid(2), (QVariantList{"1001", code, letter}));
        // Looking at both ends of the list shows that no write came before the transaction began
        // or after it was committed.
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));
        QVERIFY(w->property("ReportType").toInt() == 1);
        QVERIFY(static_cast<frmPerDoctorPerOR*>(w)->PostSuccess());
        // The fee of the patient type left the unposted ones.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsFeePaid WHERE PayType = 'CC' "
                                            "AND PatientType = ?1 AND PostingDate IS NULL"),
                             {letter})
                     .toInt(),
                 0);

        // A second posting of the period is refused with who posted it, and sends nothing.
        m_session->forget();
        // The text handed over is only a part of the message; its beginning, with the period, is
        // checked on its own. If no message came, value(0) is an empty string and the check fails
        // without reading past the list.
        const QStringList again = post(w, QStringLiteral("has already been posted by 1001 last "));
        QVERIFY(again.value(0).startsWith(QStringLiteral("Transaction for ") + mdy(monthStart())
                                          + QStringLiteral(" to ") + mdy(monthEnd())));
        // Holds only because the record was cleared after the first posting, whose own call would
        // otherwise be found here.
        QVERIFY(m_session->sent(QStringLiteral("PostDisbursement")).isEmpty());
    }

    void failedPostingRollsBackAndShowsTheErrorAlone()
    {
        QWidget* w = open("mnuSummary");
        setPeriod(w, 0);
        // Set once the window is open and before the posting, so that the failure falls inside the
        // transaction.
        m_session->recorder().failOn(QStringLiteral("sp_Orva_PostDoctorsReport"));
        // Comparing the whole list proves that no success message or second error follows the
        // first.
        QCOMPARE(post(w, QStringLiteral("An error occurred while updating the charges!")),
                 QStringList{QStringLiteral("An error occurred while updating the charges!")});
        const QStringList writes = m_session->writes();
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!static_cast<frmPerDoctorPerOR*>(w)->PostSuccess());
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsFeePaid WHERE PostingDate IS "
                                            "NOT NULL"))
                     .toInt(),
                 0);
        QVERIFY(orva::loadedWindow(QStringLiteral("frmPerDoctorPerOR")));
    }

    // In-patients and cash patients share one procedure and are told apart by code and letter; AR
    // patients have their own. The last row shows that a leftover tick does not turn the cash code
    // CA into CH.
    void unposting_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("letter");
        QTest::newRow("AR patients") << "optAR" << false << "Billing..sp_Orva_UnpostDisbursement_AR"
                                     << "AR"
                                     << "A";
        QTest::newRow("in-patients, check") << "optInPatient" << true << "Billing..sp_Orva_UnpostDisbursement"
                                            << "CH"
                                            << "I";
        QTest::newRow("cash patients with the check box still ticked")
            << "optCash" << true << "Billing..sp_Orva_UnpostDisbursement"
            << "CA"
            << "C";
    }
    void unposting()
    {
        QFETCH(QString, patient);
        QFETCH(bool, check);
        QFETCH(QString, procedure);
        QFETCH(QString, code);
        QFETCH(QString, letter);
        QWidget* w = open("mnuUnpost");
        setPeriod(w, 0);
        // Out-patients come first because the check box is enabled there; the tick is then carried
        // over to the patient type under test.
        choose(w, "optOutPatient");
        control<QCheckBox>(w, "chkCheck")->setChecked(check);
        choose(w, qPrintable(patient));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Transaction successfully unposted!"), ui::OK).icon(ui::Information);
        control<QPushButton>(w, "cmdView")->click();
        QVERIFY(dialogs.verifyDone());
        const QStringList writes = m_session->writes();
        // The whole list is compared, so opening the window and changing the options must not have
        // written anything either.
        QCOMPARE(writes, (QStringList{QStringLiteral("BEGIN"),
                                      testsupport::Statement{
                                          procedure, {mdy(monthStart()), mdy(monthEnd()), "1001", code, letter}, true}
                                          .call(),
                                      QStringLiteral("COMMIT")}));
    }

    // A posting undone: the fees are free again and the period may be posted once more.
    void unpostedPeriodPostsAgain()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        post(w, QStringLiteral("Disbursement successfully posted!"));
        // Of the five open CC fees the in-patients' posting takes two, which leaves three; the
        // unposting below brings the count back to five.
        QCOMPARE(unposted("CC"), 3);
        QVERIFY(open("mnuUnpost") == w);
        {
            // The block ends this script before the second posting brings up its own message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Transaction successfully unposted!"), ui::OK);
            control<QPushButton>(w, "cmdView")->click();
        }
        QCOMPARE(unposted("CC"), 5);
        QVERIFY(open("mnuDetails") == w);
        QCOMPARE(post(w, QStringLiteral("Disbursement successfully posted!")).size(), 1);
    }

    // The frames a menu item shows take room of their own and push what is below them down: the
    // buttons move down, and no two controls of the main tab lie over each other.
    void shownFramesReflowTheMainTab()
    {
        QWidget* w = open("mnuDetails");
        QWidget* tab = control<QTabWidget>(w, "SSTab1")->widget(0);
        // Layout changes normally wait for the event loop. Activating the layout makes the
        // positions current, here and again after the second menu item; otherwise y() could still
        // give the old place.
        tab->layout()->activate();
        const int before = control(w, "cmdView")->y();
        QCOMPARE(open("mnuAcct"), w);
        tab->layout()->activate();
        QVERIFY(control(w, "cmdView")->y() > before);
        QList<QWidget*> shown;
        // Direct children share one coordinate system, so their geometries can be compared. Deeper
        // ones are placed relative to their own frame and would give false overlaps.
        for (QWidget* child : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(w))
                shown << child;
        // Makes sure the frames in question are among the controls compared, since hidden ones
        // would pass the overlap check unseen.
        for (const char* name : {"Frame10", "fraReportType", "fraTransType", "fraGroupType", "cmdView"})
            QVERIFY2(shown.contains(control(w, name)), name);
        // Starting j after i takes each pair once and never a control with itself: five controls
        // give ten pairs. A failure names both.
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown.at(i)->geometry().intersects(shown.at(j)->geometry()),
                         qPrintable(shown.at(i)->objectName() + QLatin1String(" / ") + shown.at(j)->objectName()));
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included after it;
// without that the meta-object code would be missing at link time.
ORVA_TEST_CLASS(TstDisbursementWindow)
#include "tst_window.moc"
