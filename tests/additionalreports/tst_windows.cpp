#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "additionalreports/frmAdditionalReports.h"
#include "additionalreports/frmDateRangeEntry.h"
#include "additionalreports/frmIncomeReportDate.h"
#include "additionalreports/frmQO.h"
#include "additionalreports/frmRepPeriod.h"
#include "additionalreports/frmReportDate.h"
#include "additionalreports/frmReportMonth.h"
#include "additionalreports/frmReportPeriod.h"
#include "additionalreports/frmSelectQuarter.h"
#include "additionalreports/frmSubsidiary.h"
#include "additionalreports/frmVerification.h"
#include "additionalreports/windows.h"
#include "common/reportrunner.h"
#include "platform/db/recordset.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "platform/reportengine/dialogs.h"
#include "platform/reportengine/report.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "scripteddialogs.h"
#include "sessiontest.h"
#include "startup/globals.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"

using testsupport::ScriptedDialogs;

namespace {

const char* kViewer = "frmReportViewervbModal";

// The values of the report the viewer shows, as texts.
QStringList shownValues()
{
    QStringList values;
    if (ModORVA::gReport)
        for (const report::ParameterField& field : ModORVA::gReport->ParameterFields())
            values << (field.CurrentValue().metaType().id() == QMetaType::QDate
                           ? field.CurrentValue().toDate().toString(QStringLiteral("MM/dd/yyyy"))
                           : field.CurrentValue().toString());
    return values;
}

template <class W> W* loaded(const QString& reportType = QString())
{
    W* w = ui::Form<W>();
    if (!reportType.isNull())
        w->setProperty("ReportType", reportType);
    w->Form_Load();
    return w;
}

}  // namespace

// A logged-in session on the demo hospital with the hub's windows registered and the layouts of
// the sources as the report folder.
class HubSessionTest : public startuptest::SessionTest {
    Q_OBJECT

private slots:
    void init()
    {
        m_session = std::make_unique<startuptest::Session>();
        QVERIFY2(m_session->started(), qPrintable(m_session->messages().join(QLatin1Char('\n'))));
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(ModORVA::LoginConnection()));
        ModORVA::gReportPath = QDir(QStringLiteral(ORVA_LAYOUTS_DIR)).filePath(QStringLiteral("REPORTS_DEFAULT"));
        additionalreports::registerWindows();
    }
    void cleanup()
    {
        ui::UnloadAll();
        ModORVA::gClientName.clear();
        report::setDefaultDataSource(nullptr);
        m_session.reset();
    }
};

// The hub and its period dialogs driven as a clerk drives them on the demo hospital.
class TstHubWindows : public HubSessionTest {
    Q_OBJECT

private slots:
    // At RUQ only the third bar shows; its command hands the period dialog its report type, and
    // the hub stays. The per-patient schedule shows the cut-off picker and closes the hub.
    void hubOpensItsDialogs()
    {
        ModORVA::gClientName = QStringLiteral("RUQ");
        auto* hub = ui::Form<frmAdditionalReports>();
        QVERIFY(!hub->menuAction(QStringLiteral("mnu"))->isVisible());
        QVERIFY(!hub->menuAction(QStringLiteral("mnuReportsHOXLAN"))->isVisible());
        QVERIFY(hub->menuAction(QStringLiteral("mnuHalvo"))->isVisible());
        QString type;
        bool cutOffShown = true;
        ScriptedDialogs dialogs;
        dialogs.onModal<frmReportPeriod>([&](frmReportPeriod* w) {
            type = w->ReportType();
            cutOffShown = w->dtpCutOff->isVisibleTo(w);
            ui::closeWindow(w);
        });
        hub->menuAction(QStringLiteral("mnuSeniorReport"))->trigger();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(type, QStringLiteral("SENIOR DISCOUNT REPORT"));
        QVERIFY(!cutOffShown);
        QVERIFY(ui::IsLoaded<frmAdditionalReports>());

        ScriptedDialogs again;
        again.onModal<frmReportPeriod>([&](frmReportPeriod* w) {
            cutOffShown = w->dtpCutOff->isVisibleTo(w);
            ui::closeWindow(w);
        });
        hub->menuAction(QStringLiteral("mnuUnpaidPerPatient"))->trigger();
        QVERIFY(again.verifyDone());
        QVERIFY(cutOffShown);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::IsLoaded<frmAdditionalReports>());
    }

    // A window of a subsystem still to come says so, and the selector of the income dialog is
    // written only for a dialog that is there.
    void hubCommandOfAWindowToCome()
    {
        auto* hub = ui::Form<frmAdditionalReports>();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(orva::kNotAvailable), ui::OK);
        hub->menuAction(QStringLiteral("mnuERShare"))->trigger();
        QVERIFY(dialogs.verifyDone());
    }

    // OK prints and the dialog stays for other dates; the census closes it before its viewer.
    void periodDialogPrints()
    {
        auto* w = loaded<frmReportPeriod>(QStringLiteral("Schedule of Collection"));
        w->dtpStart->setDate(QDate(2000, 1, 1));
        QStringList values;
        ScriptedDialogs dialogs;
        dialogs.onModal(QString::fromLatin1(kViewer), [&](QWidget*) { values = shownValues(); });
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(values.value(0), QStringLiteral("01/01/2000"));
        QVERIFY(ui::IsLoaded<frmReportPeriod>());

        w->setReportType(QStringLiteral("Monthly Census"));
        bool openWhileShown = true;
        ScriptedDialogs census;
        census.onModal(QString::fromLatin1(kViewer), [&](QWidget*) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            openWhileShown = ui::IsLoaded<frmReportPeriod>();
        });
        w->cmdOK->click();
        QVERIFY(census.verifyDone());
        QVERIFY(!openWhileShown);
    }

    // The load step ticks the cut-off box of five report types, compared exactly as the opener
    // passed them: another letter case prints the plain layout.
    void loadStepTicksTheCutOff_data()
    {
        QTest::addColumn<QString>("reportType");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("as passed") << "Receivable Discharges" << true;
        QTest::newRow("personal accounts") << "Personal Accounts ( 5,000.00 Up)" << true;
        QTest::newRow("small letters") << "receivable discharges" << false;
        QTest::newRow("capitals") << "MEDICARE BALANCES REPORT" << false;
        QTest::newRow("a report without one") << "Schedule of Collection" << false;
    }
    void loadStepTicksTheCutOff()
    {
        QFETCH(QString, reportType);
        auto* w = loaded<frmReportPeriod>(reportType);
        QTEST(w->chkCutOff->isChecked(), "ticked");
        QTEST(w->chkCutOff->isVisibleTo(w), "ticked");
    }

    // The summary receivable's opener widens the window, which brings the scope part into view;
    // picking a scope clears the codes picked before.
    void summaryScopeComesIntoView()
    {
        auto* w = loaded<frmReportPeriod>(QStringLiteral("Summary Report - Accounts Receivable"));
        QVERIFY(w->width() < 310);
        orva::applyControlSetting(w, orva::setting::width(QString(), 9315));
        QCOMPARE(w->width(), 621);
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("txtAccount_0"));
        w->findChild<QRadioButton*>(QStringLiteral("optCompany"))->click();
        QVERIFY(code->isVisibleTo(w));
        code->setText(QStringLiteral("1003"));
        w->findChild<QRadioButton*>(QStringLiteral("optPersonal"))->click();
        QCOMPARE(code->text(), QString());
        QCOMPARE(w->values().scope, additionalreports::Scope::Personal);
    }

    // The discharges of each day of the period, one viewer after the other, or printed.
    void dischargesPerDay_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("viewers") << false;
        QTest::newRow("printed") << true;
    }
    void dischargesPerDay()
    {
        QFETCH(bool, direct);
        auto* w = loaded<frmReportPeriod>(QStringLiteral("Receivable Discharges"));
        QVERIFY(w->chkCutOff->isChecked());
        w->dtpStart->setDate(QDate::currentDate().addDays(-2));
        w->dtpEnd->setDate(QDate::currentDate().addDays(-1));
        const QString pdf = QDir(m_session->database().folder()).filePath(QStringLiteral("days.pdf"));
        report::setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        QStringList days;
        ScriptedDialogs dialogs;
        dialogs
            .expectMessage(QStringLiteral("Do you want to directly print the detailed receivable discharges?"),
                           direct ? ui::Yes : ui::No)
            .title(QStringLiteral("Verification"))
            .defaultButton(2);
        if (!direct)
            for (int i = 0; i < 2; ++i)
                dialogs.onModal(QString::fromLatin1(kViewer), [&](QWidget*) { days << shownValues().value(0); });
        w->cmdOK->click();
        report::setPrinterFactory({});
        QVERIFY(dialogs.verifyDone());
        if (direct)
            QVERIFY(QFileInfo(pdf).size() > 0);
        else
            QCOMPARE(days, (QStringList{QDate::currentDate().addDays(-2).toString(QStringLiteral("MM/dd/yyyy")),
                                        QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"))}));
    }

    // "ALL" sends no company, whatever was typed under "Company" before; a period that ends
    // after today is refused.
    void incomeDialog()
    {
        ModORVA::gRepPeriodReportType = QStringLiteral("8");
        auto* w = loaded<frmRepPeriod>();
        w->dtpStart->setDate(QDate(2000, 1, 1));
        w->optCompany->click();
        w->txtCode->setText(QStringLiteral("1003"));
        w->optAll->click();
        QStringList values;
        ScriptedDialogs dialogs;
        dialogs.onModal(QString::fromLatin1(kViewer), [&](QWidget*) { values = shownValues(); });
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(values.value(2), QString());

        auto* again = loaded<frmRepPeriod>();
        again->dtpEnd->setDate(QDate::currentDate().addDays(1));
        ScriptedDialogs refused;
        refused.expectMessage(QStringLiteral("Invalid Report Period..."), ui::OK);
        again->cmdOK->click();
        QVERIFY(refused.verifyDone());
        QVERIFY(ui::IsLoaded<frmRepPeriod>());
    }

    // A report that fails shows its error and gives the pointer back; the month is handed back
    // all the same, and a Cancel empties it.
    void monthDialogFailureAndHandBack()
    {
        ModORVA::gReportPath = QStringLiteral("/no/such/folder");
        auto* w = loaded<frmReportMonth>(QStringLiteral("Personal Accounts With Balances"));
        w->dtpReportDate->setDate(QDate(2024, 2, 15));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error!"));
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!ui::isHourGlass());
        QCOMPARE(frmReportMonth::StartDate(), QStringLiteral("02/01/2024"));
        QCOMPARE(frmReportMonth::EndDate(), QStringLiteral("02/29/2024"));
        w->cmdCancel->click();
        QCOMPARE(frmReportMonth::StartDate(), QString());
    }

    // The batch assessment asks first; a second run of the month is warned of with the first.
    void rentalAssessment()
    {
        auto* w = loaded<frmReportDate>(QStringLiteral("Assess Rentals"));
        w->dtpReportDate->setDate(QDate(2026, 3, 1));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Are you sure you want to batch assess Doctor Rentals?"), ui::Yes)
            .title(QStringLiteral("IMPORTANT"));
        dialogs.expectMessage(QStringLiteral("Assessment successfully executed... "), ui::OK);
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        auto count = [this] {
            return db()
                .Execute(QStringLiteral("select count(*) as N from Billing..tbBillRentalAssessLog where AssessNum <> 9901"))
                .Fields(QStringLiteral("N"))
                .toInt();
        };
        QCOMPARE(count(), 1);

        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* again = loaded<frmReportDate>(QStringLiteral("Assess Rentals"));
        again->dtpReportDate->setDate(QDate(2026, 3, 31));
        ScriptedDialogs warned;
        warned.expectMessage(QStringLiteral("An assessment has been posted by user: "), ui::No)
            .title(QStringLiteral("WARNING"));
        again->cmdOK->click();
        QVERIFY(warned.verifyDone());
        QCOMPARE(count(), 1);
        QVERIFY(ui::IsLoaded<frmReportDate>());
    }
};

// The quarter, income date, quality-objective and subsidiary-ledger dialogs.
class TstHubDialogs : public HubSessionTest {
    Q_OBJECT

private slots:
    // A year of two digits is refused; Cancel closes without the check.
    void quarterYear()
    {
        auto* w = loaded<frmSelectQuarter>();
        w->txtYear->setText(QStringLiteral("25"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("25 is not a valid year."), ui::OK);
        w->cmdOk->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(!w->Valid());
        // Blanks around the year can be typed and are trimmed.
        w->txtYear->setText(QStringLiteral(" 2024 "));
        QCOMPARE(w->txtYear->text(), QStringLiteral(" 2024 "));
        w->cmdOk->click();
        QVERIFY(w->Valid());
        QCOMPARE(w->Year(), QStringLiteral("2024"));
    }

    // "All" sends every revenue code, whatever was looked up under "Specific" before; a patient
    // type that is none of the three keeps the code of the last one.
    void incomeReportDate()
    {
        auto* w = loaded<frmIncomeReportDate>();
        w->optSpecific->click();
        QVERIFY(w->txtRevenue->isEnabled());
        w->txtRevenue->setText(QStringLiteral("LB"));
        QCOMPARE(w->request().params.value(1).toString(), QStringLiteral("LB"));
        w->optAll->click();
        QCOMPARE(w->request().params.value(1).toString(), QStringLiteral("ALL"));
        QCOMPARE(w->request().params.value(4).toString(), QStringLiteral("N"));
        w->optSummary->click();
        QCOMPARE(w->request().file, QStringLiteral("DailyRevenueChargesSummaryGross.rpt"));
        w->GetPatientType(QStringLiteral("Out Patient"));
        w->GetPatientType(QStringLiteral("NOBODY"));
        QCOMPARE(w->PatientType(), QStringLiteral("O"));
    }

    // POST needs a company and buckets that add up to the total; a total of 0 becomes their sum;
    // a second post for the same date and company asks before it replaces the first.
    void qualityObjectivePost()
    {
        auto* w = loaded<frmQO>();
        w->buckets[0]->setText(QStringLiteral("100.00"));
        w->buckets[1]->setText(QStringLiteral("50.00"));
        ScriptedDialogs noCompany;
        noCompany.expectMessage(QStringLiteral("Please select company account first."), ui::OK)
            .title(QStringLiteral("IMPORTANT"));
        w->cmdPost->click();
        QVERIFY(noCompany.verifyDone());
        w->txtCompany->setText(QStringLiteral("1003"));
        w->txtAmount->setText(QStringLiteral("1,000.00"));
        ScriptedDialogs mismatch;
        mismatch.expectMessage(QStringLiteral("Total Amount is not equal"), ui::OK);
        w->cmdPost->click();
        QVERIFY(mismatch.verifyDone());
        w->txtAmount->setText(QStringLiteral("0.00"));
        ScriptedDialogs posted;
        posted.expectMessage(QStringLiteral("Entry Successfully Posted."), ui::OK).title(QStringLiteral("MESSAGE"));
        w->cmdPost->click();
        QVERIFY(posted.verifyDone());
        QCOMPARE(w->txtAmount->text(), QStringLiteral("0.00"));
        auto total = [this] {
            return db()
                .Execute(QStringLiteral("select Total from Billing..tbOrvaPostedSummaryLog where AccountNum = '1003'"))
                .Fields(QStringLiteral("Total"))
                .toDouble();
        };
        QCOMPARE(total(), 150.0);
        w->txtCompany->setText(QStringLiteral("1003"));
        w->buckets[0]->setText(QStringLiteral("70"));
        ScriptedDialogs again;
        again.expectMessage(QStringLiteral("Do you want to delete existing record posted last "), ui::No);
        w->cmdPost->click();
        QVERIFY(again.verifyDone());
        QCOMPARE(total(), 150.0);
    }

    // The YDRA choices show for the YDRA report alone (its report type compared exactly); the
    // radiologists' list opens with a blank entry first and nothing chosen, and OK without a
    // radiologist asks for one rather than print with no code.
    void dateRangeDialogs()
    {
        auto* ydra = new frmReportDateEntryWindow;
        ydra->setReportType(QStringLiteral("YDRA Report"));
        ydra->setFormType(1);
        ydra->Form_Load();
        QVERIFY(ydra->chkDepartment->isVisibleTo(ydra) && ydra->optPaid->isChecked());
        ydra->optPosted->setChecked(true);
        ydra->chkDepartment->setChecked(true);
        const auto r = additionalreports::rangeTable().request(ydra->ReportType(), QString(), ydra->values());
        QCOMPARE(r->file, QStringLiteral("YDRAChargesByDepartment.rpt"));
        QCOMPARE(r->params.value(2).toString(), QStringLiteral("2"));
        ydra->setReportType(QStringLiteral("Ydra Report"));
        ydra->Form_Load();
        QVERIFY(!ydra->chkDepartment->isVisibleTo(ydra));
        delete ydra;

        auto* radio = new frmReportRadioDateEntry;
        radio->setReportType(QStringLiteral("Radio Report"));
        radio->setFormType(1);
        radio->Form_Load();
        QVERIFY(radio->cboRadiologists->count() >= 1);
        QCOMPARE(radio->cboRadiologists->itemText(0), QString());
        QCOMPARE(radio->cboRadiologists->currentText(), QString());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please select a radiologist."), ui::OK);
        radio->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        radio->cboRadiologists->setEditText(QStringLiteral("D-1-DR. CRUZ"));
        QCOMPARE(radio->values().radiologist, QStringLiteral("D"));
        delete radio;
    }

    // A print that fails is told titled "Error", and the window stays open.
    void verificationErrorTitle()
    {
        auto* w = loaded<frmVerification>(QStringLiteral("OR Verification"));
        ModORVA::gReportPath = QDir(m_session->database().folder()).filePath(QStringLiteral("no layouts here"));
        w->txtRefNum->setText(QStringLiteral("C1401AR"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), ui::OK).title(QStringLiteral("Error")).icon(ui::Critical);
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        QVERIFY(ui::IsLoaded<frmVerification>());
    }

    // The subsidiary ledger opens on the dates of its form; Cancel closes it even over a period
    // OK would refuse.
    void subsidiaryCancel()
    {
        auto* w = loaded<frmSubsidiary>();
        QCOMPARE(w->dtStartDate->date(), QDate(2010, 7, 1));
        QCOMPARE(w->dtEndDate->date(), QDate(2010, 7, 31));
        w->dtStartDate->setDate(QDate::currentDate());
        w->dtEndDate->setDate(QDate::currentDate().addDays(-5));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Invalid Report Period..."), ui::OK);
        w->cmdOK->click();
        QVERIFY(dialogs.verifyDone());
        w->cmdCancel->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::IsLoaded<frmSubsidiary>());
    }
};

ORVA_TEST_CLASS(TstHubWindows)
ORVA_TEST_CLASS(TstHubDialogs)
#include "tst_windows.moc"
