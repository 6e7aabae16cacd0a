#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "common/ctlGrid.h"
#include "common/reportkit.h"
#include "common/reportrunner.h"
#include "disbursement/disbursement.h"
#include "disbursement/frmPerDoctorPerOR.h"
#include "doctorsfixture.h"
#include "platform/components/pelvarn.h"
#include "platform/db/settingsfile.h"
#include "platform/reportengine/report.h"
#include "scripteddialogs.h"
#include "startup/commands.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using doctorstest::DoctorSession;
using testsupport::ScriptedDialogs;

namespace {

template <class T = QWidget> T* control(QWidget* window, const char* name)
{
    T* found = testsupport::findControl<T>(window, QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void choose(QWidget* window, const char* name)
{
    control<QRadioButton>(window, name)->click();
}

// The previous calendar month, which the demo's fees fall in.
QDate monthStart()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}
QDate monthEnd()
{
    return monthStart().addDays(monthStart().daysInMonth() - 1);
}

void setPeriod(QWidget* window, int first)
{
    control<QDateEdit>(window, qPrintable(QStringLiteral("dtpReportDate_%1").arg(first)))->setDate(monthStart());
    control<QDateEdit>(window, qPrintable(QStringLiteral("dtpReportDate_%1").arg(first + 1)))->setDate(monthEnd());
}

QString mdy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// The disbursement window on the demo hospital, opened by its menu items: the layouts and
// interlocks, the final posting and unposting (codes and procedures sent, one transaction), the
// card and check lists and their posting, the remittance date, the reports and the bank file.
class TstDisbursementWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<DoctorSession> m_session;

    QWidget* open(const char* command)
    {
        if (!orva::runCommand(QString::fromLatin1(command)))
            return nullptr;
        return orva::loadedWindow(QStringLiteral("frmPerDoctorPerOR"));
    }

    // The fees of the period still unposted, of a pay type.
    int unposted(const char* payType)
    {
        return m_session
            ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaDoctorsFeePaid WHERE PayType = ?1 AND "
                                   "PostingDate IS NULL"),
                    {QString::fromLatin1(payType)})
            .toInt();
    }

    // Posts the main tab as it stands and returns the messages shown.
    QStringList post(QWidget* w, const QString& expected)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(expected, ui::OK);
        control<QPushButton>(w, "cmdPost")->click();
        return dialogs.messages();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<DoctorSession>();
        QVERIFY(m_session->started());
        disbursement::registerWindows();
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
        m_session->forget();
    }
    void cleanup()
    {
        m_session.reset();
        orva::unregisterWindow(QStringLiteral("frmPerDoctorPerOR"));
        orva::unregisterWindow(QStringLiteral("frmAcctConso"));
    }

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
        code->setText(QStringLiteral("99999"));
        ModORVA::gCodeSearch->setSearchMode(false);
        QVERIFY(testsupport::press(code, Qt::Key_Return));
        QVERIFY(code->text().isEmpty() && control<QLineEdit>(w, "txtDoctorName")->text().isEmpty());
    }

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
        control<QLineEdit>(w, "txtDoctorID")->setText(QStringLiteral("  "));
        QCOMPARE(post(w, QStringLiteral("Disbursement successfully posted!")),
                 QStringList{QStringLiteral("Disbursement successfully posted!")});
        const QList<testsupport::Statement> posted = m_session->sent(QStringLiteral("PostDisbursement"));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().text, QStringLiteral("Billing..") + procedure);
        QCOMPARE(posted.first().values, (QVariantList{mdy(monthStart()), mdy(monthEnd()), QString(), "3"}));
        const QList<testsupport::Statement> report = m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport"));
        QCOMPARE(report.size(), 1);
        QCOMPARE(report.first().values.mid(2), (QVariantList{"1001", code, letter}));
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
        const QStringList again = post(w, QStringLiteral("has already been posted by 1001 last "));
        QVERIFY(again.value(0).startsWith(QStringLiteral("Transaction for ") + mdy(monthStart())
                                          + QStringLiteral(" to ") + mdy(monthEnd())));
        QVERIFY(m_session->sent(QStringLiteral("PostDisbursement")).isEmpty());
    }

    void failedPostingRollsBackAndShowsTheErrorAlone()
    {
        QWidget* w = open("mnuSummary");
        setPeriod(w, 0);
        m_session->recorder().failOn(QStringLiteral("sp_Orva_PostDoctorsReport"));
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
        choose(w, "optOutPatient");
        control<QCheckBox>(w, "chkCheck")->setChecked(check);
        choose(w, qPrintable(patient));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Transaction successfully unposted!"), ui::OK).icon(ui::Information);
        control<QPushButton>(w, "cmdView")->click();
        QVERIFY(dialogs.verifyDone());
        const QStringList writes = m_session->writes();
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
        QCOMPARE(unposted("CC"), 3);
        QVERIFY(open("mnuUnpost") == w);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Transaction successfully unposted!"), ui::OK);
            control<QPushButton>(w, "cmdView")->click();
        }
        QCOMPARE(unposted("CC"), 5);
        QVERIFY(open("mnuDetails") == w);
        QCOMPARE(post(w, QStringLiteral("Disbursement successfully posted!")).size(), 1);
    }

    void cardListGeneratedTrimmedAndPosted()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 2);
        setPeriod(w, 4);
        auto* card = control<ctlGrid>(w, "ctlCard");
        auto* check = control<ctlGrid>(w, "ctlCheck");
        control<QPushButton>(w, "cmdGenerateCheck")->click();
        QCOMPARE(check->Rows(), 5);
        control<QPushButton>(w, "cmdGenerate")->click();
        QCOMPARE(card->Rows(), 5);
        // Generating one list empties the other.
        QCOMPARE(check->Rows(), 2);
        QVERIFY(check->GetText(1, 3).isEmpty());
        QCOMPARE(card->GetText(0, 10), QStringLiteral("Card %"));
        QCOMPARE(card->GetText(1, 3), QStringLiteral("101"));
        QCOMPARE(card->GetText(1, 4), QStringLiteral("DR. ABELLANA, RODRIGO"));
        QCOMPARE(card->GetText(1, 7), QStringLiteral("5,000.00"));
        QCOMPARE(card->GetText(1, 9), QStringLiteral("500.00"));
        QCOMPARE(card->GetText(1, 10), QStringLiteral("3.00"));
        QCOMPARE(card->GetText(1, 11), QStringLiteral("4,350.00"));
        QCOMPARE(card->GetText(1, 1), mdy(monthStart().addDays(2)));

        // Excluding the second fee: it is not posted.
        const QString excluded = card->GetText(2, 5);
        card->setRow(2);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you really wish to delete row?"), ui::Yes)
                .title(QStringLiteral("Warning!"))
                .icon(ui::Question);
            control<QPushButton>(w, "cmdOption3")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(card->Rows(), 4);
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Charges successfully updated!"), ui::OK).icon(ui::Information);
            control<QPushButton>(w, "cmdCardPost")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_session->sent(QStringLiteral("sp_ORVA_Update_DocPostingDate_Card")).size(), 3);
        const QList<testsupport::Statement> period = m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport"));
        QCOMPARE(period.size(), 1);
        QCOMPARE(period.first().values, (QVariantList{mdy(monthStart()), mdy(monthEnd()), "1001", "CD", "I"}));
        QCOMPARE(m_session->writes().first(), QStringLiteral("BEGIN"));
        QCOMPARE(m_session->writes().count(QStringLiteral("COMMIT")), 1);
        QCOMPARE(unposted("CD"), 1);
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT IDNum FROM Billing.tbOrvaDoctorsFeePaid WHERE PayType = 'CD' AND "
                                            "PostingDate IS NULL"))
                     .toString(),
                 excluded);
        // The list is generated again: only the excluded fee is left.
        QCOMPARE(card->Rows(), 2);
        QCOMPARE(card->GetText(1, 5), excluded);
        QCOMPARE(m_session->value(QStringLiteral("SELECT DocNumber FROM Billing.tbbillPostedDisbHeader")).toString(),
                 QStringLiteral("I") + monthEnd().toString(QStringLiteral("yyMMdd")) + QStringLiteral("CD"));

        // The period is posted now: the excluded fee cannot follow.
        m_session->forget();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("has already been posted by 1001"), ui::OK);
            control<QPushButton>(w, "cmdCardPost")->click();
        }
        QVERIFY(m_session->sent(QStringLiteral("Update_DocPostingDate")).isEmpty());
    }

    // The check list posts with "CH" and the main tab's in- or out-patient choice.
    void checkListPostsWithTheMainTabsPatientType()
    {
        QWidget* w = open("mnuSummary");
        setPeriod(w, 4);
        control<QPushButton>(w, "cmdGenerateCheck")->click();
        choose(w, "optOutPatient");
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Charges successfully updated!"), ui::OK);
        control<QPushButton>(w, "cmdPostCheck")->click();
        QVERIFY(dialogs.verifyDone());
        const QList<testsupport::Statement> rows = m_session->sent(QStringLiteral("sp_ORVA_Update_DocPostingDate"));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.first().values.value(2).toString(), mdy(monthEnd()));
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_CheckDocPosted")).first().values.mid(3),
                 (QVariantList{"CH", "O"}));
        QCOMPARE(m_session->sent(QStringLiteral("sp_Orva_PostDoctorsReport")).first().values.mid(3),
                 (QVariantList{"CH", "O"}));
        QCOMPARE(unposted("CH"), 0);
    }

    void blankListPostsNothing_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("exclude");
        QTest::newRow("card, never generated") << "cmdCardPost"
                                               << "";
        QTest::newRow("check, its last row excluded") << "cmdPostCheck"
                                                      << "cmdExcude";
    }
    void blankListPostsNothing()
    {
        QFETCH(QString, post);
        QFETCH(QString, exclude);
        QWidget* w = open("mnuDetails");
        if (!exclude.isEmpty()) {
            control<QDateEdit>(w, "dtpReportDate_4")->setDate(QDate(2020, 3, 2));
            control<QDateEdit>(w, "dtpReportDate_5")->setDate(QDate(2020, 3, 2));
            control<QPushButton>(w, "cmdGenerateCheck")->click();
            auto* grid = control<ctlGrid>(w, "ctlCheck");
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(grid->Row(), 1);
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("delete row"), ui::Yes);
            control<QPushButton>(w, qPrintable(exclude))->click();
            QCOMPARE(grid->Rows(), 2);
        }
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("An error occurred while updating the charges!"), ui::OK)
            .icon(ui::Critical);
        control<QPushButton>(w, qPrintable(post))->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(m_session->writes().isEmpty());
        QVERIFY(!static_cast<frmPerDoctorPerOR*>(w)->PostSuccess());
    }

    void remittanceDate()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        post(w, QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(open("mnuAcct"), w);
        const QString docNumber = QStringLiteral("I") + monthEnd().toString(QStringLiteral("yyMMdd"))
                                  + QStringLiteral("CC");
        control<QDateEdit>(w, "dtpReportDate_6")->setDate(monthEnd().addDays(3));
        for (int time = 0; time < 2; ++time) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Remittance Date successfully updated!"), ui::OK)
                .icon(ui::Information);
            control<QPushButton>(w, "cmdUpdate")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT RemittanceDate FROM Billing.tbbillPostedDisbHeader WHERE DocNumber "
                                            "= ?1"),
                             {docNumber})
                     .toDate(),
                 monthEnd().addDays(3));
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaRemittanceLog WHERE DocNum = ?1 "
                                            "AND UserID = '1001'"),
                             {docNumber})
                     .toInt(),
                 2);

        // Card disbursements of the period were never posted: nothing is written, nor logged.
        choose(w, "optCard");
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("nothing was updated"), ui::OK).icon(ui::Critical);
        control<QPushButton>(w, "cmdUpdate")->click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(m_session->writes(), (QStringList{QStringLiteral("BEGIN"), QStringLiteral("COMMIT")}));
        QCOMPARE(m_session->value(QStringLiteral("SELECT count(*) FROM Billing.tbOrvaRemittanceLog")).toInt(), 2);
    }

    // The reports print from the demo's rows: the details of the main tab, and the accounting
    // report of what was posted.
    void reportsPrintTheDemoRows()
    {
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        int rows = -1;
        QString file;
        {
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) {
                rows = reportkit::loadedReportHasRows() ? 1 : 0;
                file = ModORVA::gReport ? ModORVA::gReport->FileName() : QString();
            });
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QCOMPARE(rows, 1);
        QVERIFY2(file.endsWith(QStringLiteral("rptDoctorsReportDetails.rpt")), qPrintable(file));

        post(w, QStringLiteral("Disbursement successfully posted!"));
        open("mnuAcct");
        // The summary prints the doctors' totals only; the details print the posted fees.
        choose(w, "optDetailed");
        rows = -1;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"),
                        [&](QWidget*) { rows = reportkit::loadedReportHasRows() ? 1 : 0; });
        control<QPushButton>(w, "cmdView")->click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(rows, 1);
    }

    void bankFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("PAYROLL.dat"));
        QWidget* w = open("mnuDetails");
        setPeriod(w, 0);
        post(w, QStringLiteral("Disbursement successfully posted!"));
        QCOMPARE(disbursement::bankFilePath(), QStringLiteral("A:\\PAYROLL.dat"));

        // The diskette's folder is missing: nothing is written and the report is not shown.
        open("mnuATM");
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::Yes).icon(ui::Information);
            dialogs.expectMessage(QStringLiteral("Please insert Diskette."), ui::OK).title(QStringLiteral("MESSAGE"));
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }

        QSettings settings = db::settingsFile();
        settings.setValue(QString::fromLatin1(disbursement::kBankFileKey), path);
        settings.sync();
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD CONTENT\r\n");
        old.close();
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Do you want to export the file?"), ui::Yes);
            dialogs.expectMessage(QStringLiteral("Report was successfully exported to ") + path, ui::OK)
                .title(QStringLiteral("Information"));
            dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [](QWidget*) {});
            control<QPushButton>(w, "cmdView")->click();
            QVERIFY(dialogs.verifyDone());
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Two doctors with a bank account were paid in cash as in-patients (102 and 107).
        const QList<QByteArray> lines = bytes.split('\n');
        QVERIFY2(!bytes.contains("OLD CONTENT"), bytes.constData());
        QVERIFY2(bytes.contains("0071102882          000000000510000"), bytes.constData());
        QCOMPARE(disbursement::cleanExport(bytes), bytes);
        QVERIFY2(lines.size() >= 2, bytes.constData());
    }
};

ORVA_TEST_CLASS(TstDisbursementWindow)
#include "tst_window.moc"
