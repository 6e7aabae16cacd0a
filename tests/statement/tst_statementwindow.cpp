#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "common/frmReportDateEntry.h"
#include "common/frmReportViewervbModal.h"
#include "patientsfixture.h"
#include "platform/reportengine/connectionsource.h"
#include "platform/reportengine/datasource.h"
#include "scripteddialogs.h"
#include "startup/globals.h"
#include "statement/frmStatementOfAccountOptions.h"
#include "statement/modstatement.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

// The options window printing from the demo data at every site switch, the stand-in procedures
// behind it, the date dialog, and what the period-only and one-department statements print.
class TstStatementWindow : public QObject {
    Q_OBJECT

    // The demo confinement's window at a site, its report shown in the scripted viewer; the
    // printed text, or a failure when the window said anything.
    static QString printFromWindow(PatientSession& session, int option, bool tabular, bool hmoTabular,
                                   const std::function<void(QWidget*)>& beforePrint = {})
    {
        ModORVA::gIsSOAColumnar = tabular;
        ModORVA::gIsHMOTabular = hmoTabular;
        ModORVA::gReportPath = reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT"));
        auto* w = qobject_cast<frmStatementOfAccountOptions*>(
            session.open(QStringLiteral("frmStatementOfAccountOptions"),
                         {{QStringLiteral("HospNum"), QStringLiteral("00008041")},
                          {QStringLiteral("AdmissionNumber"), QStringLiteral("100037")},
                          {QStringLiteral("PrimaryCompany"), QStringLiteral("VILLANUEVA, LEONORA DIZON")},
                          {QStringLiteral("Company1"), QStringLiteral("SAGIP HEALTH SYSTEMS INC.")},
                          {QStringLiteral("PrimaryAmount"), 2040.0},
                          {QStringLiteral("Amount1"), QStringLiteral("10,000.00")}}));
        if (!w)
            return QStringLiteral("(window not opened)");
        if (beforePrint)
            beforePrint(w);
        QString printed;
        ScriptedDialogs dialogs;
        dialogs.onModal<frmReportViewervbModal>([&](frmReportViewervbModal*) {
            if (ModORVA::gReport)
                printed = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        });
        w->selectOption(option);
        w->cmdOptions_Click(2);
        w->close();
        return printed;
    }

private slots:
    void init()
    {
        statement::registerWindows();
        ModORVA::gClientName.clear();
    }
    void cleanup() { ModORVA::gClientName.clear(); }

    // Every site switch of the print reaches its stand-in procedure and prints the statement.
    void siteSwitches_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("tabular");
        QTest::addColumn<bool>("hmoTabular");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("printed");
        const QString name = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        QTest::newRow("tabular summary") << "" << 5 << true << true << "sp_ORVA_LoadSOA" << name;
        QTest::newRow("tabular, no HMO columns") << "" << 5 << true << false << "sp_ORVA_LoadSOA_NoHMO" << name;
        QTest::newRow("block summary") << "" << 4 << false << true << "sp_ORVA_LoadSOA_Ver2" << name;
        QTest::newRow("executive") << "" << 7 << true << true << "sp_ORVA_LoadSOA" << name;
        QTest::newRow("several payers, tabular") << "" << 15 << false << true << "sp_ORVA_LoadSOA" << name;
        QTest::newRow("VOND medicare type") << "VOND" << 4 << true << true << "Billing_GetMedicareType" << name;
        QTest::newRow("ZIQ member address") << "ZIQ" << 16 << false << true << "sp_Billing_GetPHICMemAddress"
                                            << "7 SAMPAGUITA ST.";
        QTest::newRow("WUNK insurer's load") << "WUNK" << 16 << false << true << "sp_ORVA_LoadSOA_PHIC" << name;
        QTest::newRow("NUVRA payer split") << "NUVRA" << 10 << false << true << "sp_ORVA_LoadMultipleCompanies" << name;
        QTest::newRow("package") << "" << 18 << false << true << "sp_ORVA_LoadSOA" << name;
    }
    void siteSwitches()
    {
        QFETCH(QString, site);
        QFETCH(int, option);
        QFETCH(bool, tabular);
        QFETCH(bool, hmoTabular);
        QFETCH(QString, procedure);
        QFETCH(QString, printed);
        PatientSession session;
        QVERIFY(session.started());
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(session.connection()));
        ModORVA::gClientName = site;
        session.forget();
        const QString text = printFromWindow(session, option, tabular, hmoTabular);
        report::setDefaultDataSource(nullptr);
        ModORVA::gReport.reset();
        QVERIFY2(text.contains(printed), qPrintable(text));
        QVERIFY2(session.trace().join(QLatin1Char('\n')).contains(procedure, Qt::CaseInsensitive),
                 qPrintable(session.trace().join(QLatin1Char('\n'))));
    }

    // The stand-in procedures return what the statements read.
    void standInProcedures()
    {
        reportfixtures::ReportSession session;
        db::Connection& c = session.connection();
        db::Recordset split = c.Call(QStringLiteral("Billing..sp_ORVA_LoadMultipleCompanies"), {"100037"});
        QVERIFY(!split.Eof());
        QCOMPARE(split.Fields(QStringLiteral("HospBillPrimary")).toDouble(), 2040.0);
        QCOMPARE(split.Fields(QStringLiteral("ProfFee1")).toDouble(), 6000.0);
        QCOMPARE(split.Fields(QStringLiteral("HospBill5")).toDouble(), 0.0);
        QVERIFY(c.Call(QStringLiteral("Billing..sp_ORVA_LoadMultipleCompanies"), {"100038"}).Eof());
        // The second HMO: an account other than the admission's own that took a share.
        QVERIFY(c.Call(QStringLiteral("Billing..Billing_GetHMO2"), {"100037"}).Eof());
        db::Recordset hmo2 = c.Call(QStringLiteral("Billing..Billing_GetHMO2"), {"100038"});
        QVERIFY(!hmo2.Eof());
        QCOMPARE(hmo2.Fields(QStringLiteral("AccountNum")).toString(), QStringLiteral("1002"));
        QCOMPARE(hmo2.Fields(QStringLiteral("Company")).toString(), QStringLiteral("KALINGA MEDIPLAN CORPORATION"));
        QCOMPARE(c.Call(QStringLiteral("Billing..Billing_GetMedicareType"), {"100037"})
                     .Fields(QStringLiteral("MedicareType"))
                     .toString(),
                 QStringLiteral("RETIREE"));
        QVERIFY(c.Call(QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"), {"100038"}).Eof());

        // The work rows: one per revenue code, the period's only with "N", replaced at each load.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'PY', 700, 'C', datetime(DcrDate, '+5 days') FROM Patient_Data.tbPatient "
            "WHERE IDNum = '100037'"));
        const auto credits = [&](const QString& procedure, const QString& complete) {
            c.Call(procedure, {"100037", QString(), complete, "1002"});
            db::Recordset rs = c.Execute(QStringLiteral("select count(*) as n, sum(Credits) as credits from "
                                                        "Billing..tbBillSOAWork where IDNum = ? and UserID = ?"),
                                         {"100037", "1002"});
            return std::pair{rs.Fields(QStringLiteral("n")).toInt(), rs.Fields(QStringLiteral("credits")).toDouble()};
        };
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), QStringLiteral("Y")), (std::pair{8, 15960.0}));
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), QStringLiteral("N")), (std::pair{8, 15260.0}));
        QCOMPARE(credits(QStringLiteral("BILLING..sp_ORVA_LoadSOA_Ver2"), QStringLiteral("Y")).first, 16);
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA"), {"100037", QString(), "Y", "1002", "Y"});
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA_NoHMO"), {"100037", QString(), "Y", "1002"});
        c.Call(QStringLiteral("BILLING..sp_ORVA_LoadSOA_PHIC"), {"100037", QString(), "Y", "1002"});
    }

    // A period-only statement leaves out the lines after the discharge; the complete one has them.
    void periodOnlyLines()
    {
        reportfixtures::ReportSession session;
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'OR-LATE', 'PY', 700, 'C', datetime(DcrDate, '+5 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037'"));
        statement::StatementContext c;
        c.admissionNumber = QStringLiteral("100037");
        for (int option : {0, 2, 3, 13, 6}) {
            const statement::LayoutChoice choice = statement::statementLayout(option, c);
            ModORVA::LoadReport(
                reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                choice.params);
            const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
            // The complete statement's running balance passes 19,900.00 on its way to 19,200.00.
            QCOMPARE(text.contains(QLatin1String("19,200.00")), option == 6);
            if (option != 6)
                QVERIFY2(text.contains(QLatin1String("19,900.00")), qPrintable(text));
        }
    }

    // "Specific Dept" prints one department over the period, with its own header values.
    void oneDepartment()
    {
        reportfixtures::ReportSession session;
        statement::StatementContext c;
        c.admissionNumber = QStringLiteral("100037");
        c.header.PatientName = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        c.header.AccountName = QStringLiteral("SAGIP HEALTH SYSTEMS INC.");
        c.hospNum = QStringLiteral("00008041");
        c.departmentCode = QStringLiteral("LB");
        c.startDate = QDate::currentDate().addDays(-60).toString(QStringLiteral("MM/dd/yyyy"));
        c.endDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        c.footers[0] = QStringLiteral("FIRST FOOTER");
        for (bool withPayment : {true, false}) {
            c.withPersonalPayment = withPayment;
            const statement::LayoutChoice choice = statement::departmentLayout(statement::DepartmentItem::SpecificDept,
                                                                               c);
            ModORVA::LoadReport(
                reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                choice.params);
            const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
            QVERIFY2(text.contains(QLatin1String("Patient: VILLANUEVA, LEONORA DIZON")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("Department: LB")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("FIRST FOOTER")), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("250.00")) && !text.contains(QLatin1String("19,900.00")),
                     qPrintable(text));
        }
        // A period that ends before the confinement has no line.
        c.endDate = QDate::currentDate().addDays(-59).toString(QStringLiteral("MM/dd/yyyy"));
        const statement::LayoutChoice none = statement::departmentLayout(statement::DepartmentItem::SpecificDept, c);
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + none.file),
                            none.params);
        QVERIFY(!reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n')).contains("250.00"));
        // The whole departmental statement keeps its own header and every line.
        c.accountBox.clear();
        const statement::LayoutChoice whole = statement::statementLayout(9, c);
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + whole.file),
                            whole.params);
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QLatin1String("19,900.00")) && !text.contains(QLatin1String("Department: ")),
                 qPrintable(text));
    }

    // The date dialog: today's dates, OK writes them into the caller, Cancel writes nothing.
    void dateDialog()
    {
        QWidget caller;
        caller.setProperty("StartDate", QStringLiteral("keep"));
        caller.setProperty("EndDate", QStringLiteral("keep"));
        {
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportDateEntry"), [](QWidget* w) {
                QCOMPARE(w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->date(), QDate::currentDate());
                w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
            frmReportDateEntry::askPeriod(&caller);
        }
        QCOMPARE(caller.property("StartDate").toString(), QStringLiteral("keep"));
        {
            ScriptedDialogs dialogs;
            dialogs.onModal(QStringLiteral("frmReportDateEntry"), [](QWidget* w) {
                w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->setDate(QDate(2026, 3, 1));
                w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
            frmReportDateEntry::askPeriod(&caller);
        }
        QCOMPARE(caller.property("StartDate").toString(), QStringLiteral("03/01/2026"));
        QCOMPARE(caller.property("EndDate").toString(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    }
};

ORVA_TEST_CLASS(TstStatementWindow)

#include "tst_statementwindow.moc"
