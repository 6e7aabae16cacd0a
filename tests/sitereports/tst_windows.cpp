#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "common/reportrunner.h"
#include "platform/reportengine/report.h"
#include "platform/ui/busyindicator.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "sitereports/frmAgingOptions.h"
#include "sitereports/frmCommission.h"
#include "sitereports/frmMovementOptions.h"
#include "sitereports/frmUtilities.h"
#include "sitereports/sitereports.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testregistry.h"

using testsupport::ScriptedDialogs;

namespace {

// Notes whether the window's busy sign showed while each message was asked.
struct BusyAtMessages : ScriptedDialogs {
    QList<bool> busy;
    ui::MsgBoxResult message(const ui::MessageRequest& request) override
    {
        busy << ui::isBusyShowing();
        return ScriptedDialogs::message(request);
    }
};

}  // namespace

// The site's report windows on the demo hospital: what OK refuses, and the commission window's
// pass phrase and its refusal to close during a run.
class TstSiteReportWindows : public startuptest::SessionTest {
    Q_OBJECT

    template <class W> static std::unique_ptr<W> opened()
    {
        auto window = std::make_unique<W>();
        window->Form_Load();
        // A past period, whatever today is.
        window->DTPicker1->setDate(QDate::currentDate().addDays(-20));
        window->DTPicker2->setDate(QDate::currentDate().addDays(-10));
        return window;
    }

    static QString okSays(QPushButton* ok)
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK);
        ok->click();
        return dialogs.messages().value(0);
    }

private slots:
    void cleanup() { m_session.reset(); }

    void agingRefusals_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("one-character class not found") << "optSpecific"
                                                       << " Z "
                                                       << "Business class does not exist.";
        QTest::newRow("longer class not found") << "optSpecific"
                                                << "NO SUCH CLASS"
                                                << "Business class does not exist.";
        QTest::newRow("blank class") << "optSpecific"
                                     << "  "
                                     << "You must enter a company classification.";
        QTest::newRow("blank account") << "optCompanyRange"
                                       << " "
                                       << "You must specify the account code.";
        QTest::newRow("unknown account") << "optCompanyRange"
                                         << "NOBODY"
                                         << "Account code does not exist.";
    }
    void agingRefusals()
    {
        QFETCH(QString, option);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto w = opened<frmAgingOptions>();
        w->findChild<QRadioButton*>(option)->click();
        (option == QLatin1String("optSpecific") ? w->txtClassification : w->txtFirstCompany)->setText(typed);
        QCOMPARE(okSays(w->cmdOk), message);
    }

    void agingDefaults()
    {
        auto w = std::make_unique<frmAgingOptions>();
        w->Form_Load();
        const auto [start, end] = sitereports::previousMonth();
        QCOMPARE(w->DTPicker1->date(), start);
        QCOMPARE(w->DTPicker2->date(), end);
        QVERIFY(w->optDetailed->isChecked());
        QVERIFY(w->txtFirstCompany->isEnabled());
        QVERIFY(!w->txtClassification->isEnabled());
    }

    // The class list found by typing, picked with Enter: its name goes to the box.
    void classPickedFromTheList()
    {
        auto w = opened<frmAgingOptions>();
        w->optSpecific->click();
        ScriptedDialogs dialogs;
        int shownRows = 0;
        dialogs.onModal<frmUtilities>([&](frmUtilities* list) {
            QCOMPARE(list->windowTitle(), QStringLiteral("List of Business Classes"));
            shownRows = list->grid1->model()->rowCount();
            QTest::keyClicks(list->txtSearch, QStringLiteral("GOV"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
        });
        w->cmdHelp3->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shownRows > 1);
        QCOMPARE(w->txtClassification->text(), QStringLiteral("GOVERNMENT AGENCIES"));
    }

    // A class typed as one character is its code, anything longer its name.
    void businessClassTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");  // empty: none found
        QTest::newRow("a code") << " h " << "H";
        QTest::newRow("a name") << "Government Agencies" << "G";
        QTest::newRow("a name's first letters are no code") << "GO" << "";
        QTest::newRow("a code is no name") << "E " << "E";
    }
    void businessClassTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(sitereports::findBusinessClassCode(db(), typed).value_or(QString()), code);
    }

    void movementRefusals()
    {
        auto w = opened<frmMovementOptions>();
        w->DTPicker1->setDate(QDate::currentDate());
        QCOMPARE(okSays(w->cmdOk), QStringLiteral("Start date cannot be greater than or equal to today's date."));
        w->DTPicker1->setDate(QDate::currentDate().addDays(-20));
        QCOMPARE(okSays(w->cmdOk), QStringLiteral("You must specify the account code."));
        w->txtFirstCompany->setText(QStringLiteral("NOBODY"));
        QCOMPARE(okSays(w->cmdOk), QStringLiteral("Account code does not exist."));
        w->optDetailed->click();
        QVERIFY(w->chkProfFee->isChecked() && !w->chkProfFee->isEnabled());
        w->chkProfFee->setEnabled(true);
        w->chkProfFee->setChecked(false);
        w->optSummary->click();
        QVERIFY(w->chkProfFee->isChecked() && w->chkProfFee->isEnabled());
    }

    void passPhraseOpensTheRun()
    {
        {
            auto w = opened<frmCommission>();
            QVERIFY(!w->cmdNext->isEnabled());
            QVERIFY(!w->txtPassword->isEnabled());  // shut until the administrator sets it
            QVERIFY(!w->lblNoPassPhrase->isHidden());
        }
        QVERIFY(sitereports::CommissionGate::kPassPhrase.set(QStringLiteral("Radiology1"), 1000));
        auto w = opened<frmCommission>();
        QVERIFY(w->lblNoPassPhrase->isHidden());
        // The phrase is compared once it is entered, not at each key: the whole phrase typed
        // leaves the run shut until Enter.
        w->txtPassword->setFocus();
        QTest::keyClicks(w->txtPassword, QStringLiteral("radiology"));
        QTest::keyClick(w->txtPassword, Qt::Key_Return);
        QVERIFY(!w->cmdNext->isEnabled());
        w->txtPassword->clear();
        w->txtPassword->setFocus();
        QTest::keyClicks(w->txtPassword, QStringLiteral("  radiology1 "));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->txtPassword->isHidden());
        QTest::keyClick(w->txtPassword, Qt::Key_Return);
        QVERIFY(w->cmdNext->isEnabled());
        QVERIFY(w->txtPassword->isHidden());
        QVERIFY(w->txtPassword->text().isEmpty());
    }

    void windowStaysOpenDuringARun()
    {
        auto w = opened<frmCommission>();
        w->cmdNext->setEnabled(true);
        w->DTPicker2->setDate(w->DTPicker1->date().addDays(-1));
        QCOMPARE(okSays(w->cmdNext), QStringLiteral("Ending date should be later than or equal to starting date."));
        QVERIFY(!w->running());
        w->DTPicker2->setDate(w->DTPicker1->date());
        w->cmdNext->click();
        QVERIFY(w->running());
        QVERIFY(!w->Combo1->isEnabled());
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("under way"), ui::OK);
            QCloseEvent close;
            QApplication::sendEvent(w.get(), &close);
            QVERIFY(!close.isAccepted());
        }
        // The demo hospital has no examination in a one-day period: the run gives up, open again,
        // saying so while the copying sign still shows; then the sign goes.
        BusyAtMessages dialogs;
        dialogs.expectMessage(QStringLiteral("No more transaction to be given commission"), ui::OK);
        QTRY_VERIFY(!w->running());
        QVERIFY(w->Combo1->isEnabled());
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(dialogs.busy, QList<bool>{true});
        QVERIFY(!ui::isBusyShowing());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("busyIndicator")));
    }

    // A whole run from the window: the paid X-ray line is given the next number of the demo
    // series, and the report of that number is shown.
    void wholeRunShowsItsReport()
    {
        const QString day = QDate::currentDate().addDays(-15).toString(QStringLiteral("yyyy-MM-dd"));
        m_session->database().exec(
            QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, "
                           "TransDate) VALUES ('100777', 'XR9', 'XR', 'CHEST', 450, 'D', ?1), "
                           "('100777', 'OR9', 'PY', '', 450, 'C', ?1)"),
            {day + QStringLiteral(" 09:00:00")});
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
        auto w = opened<frmCommission>();
        w->cmdNext->setEnabled(true);
        QStringList params;
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("frmReportViewervbModal"), [&](QWidget*) {
            if (ModORVA::gReport)
                for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
                    params << field.CurrentValue().toString();
        });
        w->cmdNext->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->running(), 10000);
        QVERIFY2(dialogs.verifyDone(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        QCOMPARE(params.value(4), QStringLiteral("0000000042"));
        QCOMPARE(params.value(3), QStringLiteral("X-RAY COMMISSION REPORT"));
        QCOMPARE(m_session->connection()
                     .Execute(QStringLiteral("SELECT LastCommissionNum FROM Billing.tbOrvaLastCommissionNum"))
                     .Fields(0)
                     .toString(),
                 QStringLiteral("0000000042"));
        QVERIFY(w->Combo1->isEnabled() && w->cmdNext->isEnabled());
    }

    void reprintFindAndCancel()
    {
        m_session->database().exec(QStringLiteral(
            "INSERT INTO Billing.tbOrvaCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, RevenueID) "
            "VALUES ('0000000042', '2026-01-01', '2026-01-31', '2026-02-03', '02:05 PM', 'us')"));
        auto w = opened<frmCommission>();
        w->modes->setCurrentIndex(1);
        w->txtControlNum->setText(QStringLiteral("0000000043"));
        QCOMPARE(okSays(w->cmdPrint), QStringLiteral("Control No. does not exist."));
        QVERIFY(w->txtControlNum->isEnabled());
        w->txtControlNum->setText(QStringLiteral("0000000042"));
        w->cmdPrint->click();
        QCOMPARE(w->lblDepartment->text(), QStringLiteral("ULTRASOUND"));
        QCOMPARE(w->lblDateRange->text(), QStringLiteral("01/01/2026 - 01/31/2026"));
        QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Reprint"));
        QVERIFY(!w->txtControlNum->isEnabled());
        w->cmdCancel->click();  // after a find: a new number
        QVERIFY(w->txtControlNum->isEnabled() && w->txtControlNum->text().isEmpty());
        QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Find"));
        QVERIFY(w->lblDepartment->text().isEmpty());
        w->cmdCancel->click();  // before one: back to a new run
        QCOMPARE(w->modes->currentIndex(), 0);
    }
};

ORVA_TEST_CLASS(TstSiteReportWindows)
#include "tst_windows.moc"
