/*
 * These tests check the choices behind the disbursement windows without opening any window. Each
 * slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name once per
 * row, so a new case is usually a new row. The report tests fill a values struct, ask a table for
 * a request by report type, site and values, then compare the layout file, parameter list and
 * export rule it returns. The request builders also read the company name and address from shared
 * globals, which are set once before the first test. Document numbers, the rewriting of exported
 * bytes and the demo folder check are tested by direct calls.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "disbursement/disbursement.h"
#include "hospitaldb/datafolder.h"
#include "scopedenv.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "testregistry.h"

// Lets the enums travel as QVariant values in test table columns. The macro must stand at global
// scope, outside any namespace, and ahead of the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(disbursement::PatientType)
Q_DECLARE_METATYPE(disbursement::TransType)
Q_DECLARE_METATYPE(disbursement::Group)

using disbursement::Group;
using disbursement::PatientType;
using disbursement::TransType;

// Which layout each choice of the disbursement window prints, with which values, caption and
// export; the document numbers; and the bank file's rewriting, byte for byte.
class TstDisbursementChoices : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before any other slot. The report tests expect exactly these two
    // texts among the parameters, so changing one here means changing the expected values too.
    void initTestCase()
    {
        ModORVA::gCompany = QStringLiteral("LAKESIDE");
        ModORVA::gAddress1 = QStringLiteral("21 KALACHUCHI ROAD");
    }

    void mainTabReport_data()
    {
        // Column order is the contract for the rows below: each << fills the next column, and its
        // type has to match the one declared here. QFETCH later finds the values by column name.
        QTest::addColumn<int>("reportType");
        QTest::addColumn<PatientType>("patient");
        QTest::addColumn<Group>("group");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<TransType>("type");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("perDoctor");
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("file");
        // index 4 and the values after the eight, joined by "|"
        QTest::addColumn<QString>("values");
        const auto In = PatientType::In;
        const auto AR = PatientType::AR;
        // Both enums have a Cash. The short name here is the transaction type, so a row about cash
        // patients has to spell out PatientType::Cash.
        const auto Cash = TransType::Cash;
        // Per doctor with a code given selects the payroll layout. The copy goes in as 3 but is
        // expected at index 4 as 4, while the copy text still reads BOTH BANK & LOCAL.
        QTest::newRow("details, per doctor, all: the payroll copy")
            << 1 << In << Group::None << false << Cash << "101" << true << 3 << "rptDoctorsReportDetailsPayroll.rpt"
            << "4| - BOTH BANK & LOCAL|I|IN-PATIENT TRANSACTIONS (CASH)";
        // Per doctor is on but no code is given, so the ordinary details layout is expected and
        // the copy number passes through unchanged.
        QTest::newRow("details, per doctor without a code")
            << 1 << In << Group::None << false << Cash << "" << true << 2 << "rptDoctorsReportDetails.rpt"
            << "2| - BANK COPY|I|IN-PATIENT TRANSACTIONS (CASH)";
        // The reverse case: a code with per doctor off does not lead to the payroll layout, yet
        // the code must still reach the parameters at index 2. The WTax group leaves no trace in
        // the details file name.
        QTest::newRow("details, a code under all doctors, AR")
            << 1 << AR << Group::WTax << false << Cash << "103" << false << 1 << "rptDoctorsReportDetailsAR.rpt"
            << "1| - LOCAL COPY|A|AR TRANSACTIONS";
        QTest::newRow("summary by day, AR")
            << 2 << AR << Group::Day << false << Cash << "" << false << 3 << "rptDoctorsReportGroupByDayAR.rpt"
            << "3| - BOTH BANK & LOCAL|A|AR TRANSACTIONS";
        QTest::newRow("summary by WTax, in-patient")
            << 2 << In << Group::WTax << false << Cash << "" << false << 3 << "rptDoctorsReport_GroupbyWTax.rpt"
            << "3| - BOTH BANK & LOCAL|I|IN-PATIENT TRANSACTIONS (CASH)";
        QTest::newRow("summary, cash patients")
            << 2 << PatientType::Cash << Group::None << false << Cash << "" << false << 1 << "rptDoctorsReport.rpt"
            << "1| - LOCAL COPY|C|CASH TRANSACTIONS";
        QTest::newRow("summary, out-patients, AR variant not taken")
            << 2 << PatientType::Out << Group::None << false << Cash << "" << false << 2 << "rptDoctorsReport.rpt"
            << "2| - BANK COPY|O|OUT-PATIENT TRANSACTIONS";
        // Report type 6 carries one more value than types 1 and 2, the transaction code between
        // the patient letter and the caption. With copy 3 its copy text is empty, hence the two
        // bars in a row.
        QTest::newRow("accounting, all, card") << 6 << In << Group::None << true << TransType::Card << "" << false << 3
                                               << "rptDoctorsReport_AR_POSTED_Details.rpt"
                                               << "3||I|CD|CARD TRANSACTION";
        QTest::newRow("accounting by WTax, detailed, check")
            << 6 << In << Group::WTax << true << TransType::Check << "" << false << 1
            << "rptDoctorsReport_AR_POSTED_Details_GroupbyWTax.rpt"
            << "1| - LOCAL COPY|I|CH|CHECK TRANSACTION";
        // The card choice counts for in-patients only: here the code stays CC and the caption
        // names out-patients. The document numbers below follow the same rule.
        QTest::newRow("accounting by WTax, summary, out-patient card stays CC")
            << 6 << PatientType::Out << Group::WTax << false << TransType::Card << "" << false << 2
            << "rptDoctorsReport_AR_POSTED_GroupbyWTax.rpt"
            << "2| - BANK COPY|O|CC|OUT-PATIENT TRANSACTION";
        QTest::newRow("accounting summary, cash in-patients")
            << 6 << In << Group::None << false << Cash << "" << false << 3 << "rptDoctorsReport_AR_POSTED.rpt"
            << "3||I|CC|IN-PATIENT TRANSACTION - CASH";
        // Type 8 shares the payroll layout with the first row, but copy 1 stays 1 here.
        QTest::newRow("local copy of one doctor")
            << 8 << In << Group::None << false << Cash << "105" << true << 1 << "rptDoctorsReportDetailsPayroll.rpt"
            << "1| - LOCAL COPY|I|IN-PATIENT TRANSACTIONS (CASH)";
        // With no doctor code, type 8 yields no request at all; the empty file name stands for
        // that.
        QTest::newRow("local copy without a doctor prints nothing")
            << 8 << In << Group::None << false << Cash << "" << true << 1 << ""
            << "";
    }
    void mainTabReport()
    {
        QFETCH(int, reportType);
        QFETCH(PatientType, patient);
        QFETCH(Group, group);
        QFETCH(bool, detailed);
        QFETCH(TransType, type);
        QFETCH(QString, doctor);
        QFETCH(bool, perDoctor);
        QFETCH(int, copy);
        QFETCH(QString, file);
        QFETCH(QString, values);
        disbursement::ViewValues v;
        v.reportType = reportType;
        v.start = QDate(2024, 5, 1);
        v.end = QDate(2024, 5, 31);
        v.patient = patient;
        v.group = group;
        v.detailed = detailed;
        v.type = type;
        v.doctor = doctor;
        v.perDoctor = perDoctor;
        v.copy = copy;
        const auto request = disbursement::viewTable().request(QString::number(reportType), QStringLiteral("ZIQ"), v);
        // An absent request is compared as an empty file name. The test then has to stop, because
        // everything after this reads through the request.
        QCOMPARE(request ? request->file : QString(), file);
        if (!request)
            return;
        // The first four parameters are the period as MM/dd/yyyy text, the doctor code and the
        // company. Index 4 is checked with the row's values further down, and index 6 is not
        // checked.
        QCOMPARE(request->params.mid(0, 4), (QVariantList{"05/01/2024", "05/31/2024", doctor, "LAKESIDE"}));
        QCOMPARE(request->params.value(5).toString(), QStringLiteral("21 KALACHUCHI ROAD"));
        QCOMPARE(request->params.value(7).toString(), QStringLiteral("W"));
        // Gathers what varies by row: index 4, then everything from index 8 on. For the accounting
        // card row that is 3, an empty text, I, CD and CARD TRANSACTION, joined as "3||I|CD|CARD
        // TRANSACTION". Since the whole tail is joined, an extra or missing value fails the
        // comparison as well.
        QStringList got{request->params.value(4).toString()};
        for (const QVariant& value : request->params.mid(8))
            got << value.toString();
        QCOMPARE(got.join(QLatin1Char('|')), values);
        QCOMPARE(request->caption, QStringLiteral("P. S. Disbursements"));
        QCOMPARE(request->groupTree, false);
        QCOMPARE(request->show, report::ShowMode::Modal);
        QCOMPARE(request->exportRule, report::ExportRule::AskReport);
        QCOMPARE(request->exportSites, QStringList{QStringLiteral("ZIQ")});
    }

    void listTabReport_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<Group>("group");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("after");
        QTest::newRow("card, details (its group frame hidden)")
            << true << 1 << Group::None << "rptDoctorsReportDetails_Card.rpt"
            << "I|BOTH BANK & LOCAL|IN-PATIENT TRANSACTIONS (CARD)";
        // On the card tab the day group changes the details layout too, whereas the check tab's
        // details row below ignores its group.
        QTest::newRow("card, by day in details") << true << 1 << Group::Day << "rptDoctorsReportDetails_CardbyDay.rpt"
                                                 << "I|BOTH BANK & LOCAL|IN-PATIENT TRANSACTIONS (CARD)";
        QTest::newRow("card, summary by WTax") << true << 2 << Group::WTax << "rptDoctorsReport_Card_GroupbyWTax.rpt"
                                               << "I|BOTH BANK & LOCAL|IN-PATIENT TRANSACTIONS (CARD)";
        QTest::newRow("card, summary") << true << 2 << Group::None << "rptDoctorsReport_Card.rpt"
                                       << "I|BOTH BANK & LOCAL|IN-PATIENT TRANSACTIONS (CARD)";
        // The check layouts take the copy text before the patient letter and no caption; the card
        // layouts take the letter first. The order matters because the values are passed by
        // position.
        QTest::newRow("check, summary by day") << false << 2 << Group::Day << "rptDoctorsReport_CheckGroupbyDay.rpt"
                                               << "BOTH BANK & LOCAL|I";
        QTest::newRow("check, summary by WTax") << false << 2 << Group::WTax << "rptDoctorsReport_Check_GroupbyWTax.rpt"
                                                << "BOTH BANK & LOCAL|I";
        QTest::newRow("check, details") << false << 1 << Group::WTax << "rptDoctorsReportDetails_Check.rpt"
                                        << "BOTH BANK & LOCAL|I";
    }
    void listTabReport()
    {
        QFETCH(bool, card);
        QFETCH(int, reportType);
        QFETCH(Group, group);
        QFETCH(QString, file);
        QFETCH(QString, after);
        // Only the report type, period and group are set. The rest of the struct keeps its initial
        // values, so the expected patient letter and copy text do not depend on the row.
        disbursement::ListViewValues v;
        v.reportType = reportType;
        v.start = QDate(2024, 5, 1);
        v.end = QDate(2024, 5, 31);
        v.group = group;
        // Both tabs take the same values struct, so one test body can drive either table.
        const auto& table = card ? disbursement::cardTable() : disbursement::checkTable();
        const auto request = table.request(QString::number(reportType), QStringLiteral("DEFAULT"), v);
        QVERIFY(request);
        QCOMPARE(request->file, file);
        QStringList got;
        for (const QVariant& value : request->params.mid(8))
            got << value.toString();
        QCOMPARE(got.join(QLatin1Char('|')), after);
        // The card tab exports at site ZIQ only; the check tab asks the file question at every site
        // and writes the whole report.
        QCOMPARE(request->exportRule,
                 card ? report::ExportRule::AskReport : report::ExportRule::AskFileWholeReport);
        // For the card tab this shows only that some site is listed; the main tab's test compares
        // the list itself.
        QCOMPARE(request->exportSites.isEmpty(), !card);
    }

    void consolidatedReport_data()
    {
        QTest::addColumn<bool>("byTax");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("file");
        // The four rows cover every combination of the two flags. The report key passed is the
        // same each time, so the flags alone decide the file.
        QTest::newRow("summary (as it opens)") << false << false << "rptDoctorsReport_Acctng_Consolidated.rpt";
        QTest::newRow("detailed") << false << true << "rptDoctorsReport_Acctng_Consolidated_Details.rpt";
        QTest::newRow("by WTax") << true << false << "rptDoctorsReport_Acctng_Consolidated_WTax.rpt";
        QTest::newRow("by WTax, detailed") << true << true << "rptDoctorsReport_Acctng_Consolidated_Details_WTax.rpt";
    }
    void consolidatedReport()
    {
        QFETCH(bool, byTax);
        QFETCH(bool, detailed);
        QFETCH(QString, file);
        // Filled by position: the report's own date, the period's start and end, then the two
        // flags. The two bools are easily swapped without a compiler error.
        const disbursement::ConsolidatedValues v{QDate(2024, 6, 3), QDate(2024, 5, 1), QDate(2024, 5, 31), byTax,
                                                 detailed};
        const auto request = disbursement::consolidatedTable().request(QString(), QStringLiteral("DEFAULT"), v);
        QVERIFY(request);
        QCOMPARE(request->file, file);
        // Compares the whole list, so adding, dropping or reordering a parameter fails here. The
        // period comes last, unlike in the main tab's reports.
        QCOMPARE(request->params, (QVariantList{"06/03/2024", "LAKESIDE", " - BANK COPY", "05/01/2024", "05/31/2024"}));
        QCOMPARE(request->exportRule, report::ExportRule::AskFile);
        QVERIFY(request->exportSites.isEmpty());
    }

    void documentNumber_data()
    {
        QTest::addColumn<PatientType>("patient");
        QTest::addColumn<TransType>("type");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("number");
        // A number is the patient letter, the end date as yyMMdd and a two-letter code:
        // in-patient, 5 January 2023 and cash give I, 230105 and CC. Month and day keep their
        // leading zeros, so the length is constant.
        QTest::newRow("in-patient cash keeps the zeros")
            << PatientType::In << TransType::Cash << QDate(2023, 1, 5) << "I230105CC";
        QTest::newRow("in-patient card") << PatientType::In << TransType::Card << QDate(2022, 4, 13) << "I220413CD";
        QTest::newRow("in-patient check") << PatientType::In << TransType::Check << QDate(2024, 12, 31) << "I241231CH";
        QTest::newRow("out-patients are always CC")
            << PatientType::Out << TransType::Card << QDate(2024, 2, 29) << "O240229CC";
        // Cash and AR patients have fixed codes, CA and AR, whatever the transaction type; only
        // in-patients vary between CC, CD and CH.
        QTest::newRow("cash patients") << PatientType::Cash << TransType::Check << QDate(2030, 10, 1) << "C301001CA";
        QTest::newRow("AR patients") << PatientType::AR << TransType::Cash << QDate(2019, 7, 9) << "A190709AR";
    }
    void documentNumber()
    {
        QFETCH(PatientType, patient);
        QFETCH(TransType, type);
        QFETCH(QDate, end);
        QFETCH(QString, number);
        QCOMPARE(disbursement::documentNumber(patient, type, end), number);
    }

    void cleanExport_data()
    {
        QTest::addColumn<QByteArray>("exported");
        QTest::addColumn<QByteArray>("cleaned");
        QTest::newRow("lines joined by CR LF, none after the last")
            << QByteArray("AB\r\nCD\r\n") << QByteArray("AB\r\nCD");
        // The first line is the exception to the dropping of empty lines: it is kept even when
        // empty, so the result begins with its line end.
        QTest::newRow("an empty first line still leads with CR LF")
            << QByteArray("\r\nAB\r\nCD\r\n") << QByteArray("\r\nAB\r\nCD");
        // One leading blank is taken off each line, not all of them: two blanks become one, and
        // one becomes none.
        QTest::newRow("two leading blanks keep one") << QByteArray("  AB\r\n CD") << QByteArray(" AB\r\nCD");
        // Emptiness is judged before the blank is removed. The middle line holds one blank, so it
        // survives as an empty line, while a line that was empty from the start would be dropped.
        QTest::newRow("a line of one blank becomes empty, not dropped")
            << QByteArray("AB\r\n \r\nCD\r\n") << QByteArray("AB\r\n\r\nCD");
        // The input splits into AB, CD, an empty line and EF. The empty one is dropped, and the
        // rest are joined by CR LF whichever ending they came with.
        QTest::newRow("CR alone ends a line as CR LF does")
            << QByteArray("AB\rCD\r\n\rEF") << QByteArray("AB\r\nCD\r\nEF");
        QTest::newRow("empty lines in the middle are dropped")
            << QByteArray("AB\r\n\r\n\r\nCD") << QByteArray("AB\r\nCD");
        QTest::newRow("no text line leaves no text") << QByteArray("\r\n\r\n\r\n") << QByteArray();
        // The data stays in QByteArray throughout, so bytes above 0x7F are compared without any
        // text decoding.
        QTest::newRow("8-bit bytes pass as they are") << QByteArray("\xD1"
                                                                    "ONO 0071\r\n\xE9")
                                                      << QByteArray("\xD1"
                                                                    "ONO 0071\r\n\xE9");
    }
    void cleanExport()
    {
        QFETCH(QByteArray, exported);
        QFETCH(QByteArray, cleaned);
        QCOMPARE(disbursement::cleanExport(exported), cleaned);
    }

    // The demo folder, and no other, may be run as another site.
    void onlyTheDemoFolderRunsAsAnotherSite()
    {
        QTemporaryDir data;
        // Points the data home at the temporary folder before the demo folder is looked up, so the
        // lookup has to land inside it.
        const testsupport::ScopedEnv env("XDG_DATA_HOME", data.path().toLocal8Bit());
        const QString demo = hospitaldb::defaultDemoFolder();
        const QString other = data.path() + QStringLiteral("/other");
        // Confirms the redirection took effect before anything is created on disk; if it had not,
        // the test ends here and makes no folders.
        QVERIFY(demo.startsWith(data.path()));
        // Both folders are created, so the refusal of the other one below cannot be due to its
        // absence.
        QVERIFY(QDir().mkpath(demo) && QDir().mkpath(other));
        const QString embedded = QStringLiteral("Provider=ORVA.Embedded;Data Source=");
        QVERIFY(ModORVA::IsDemoFolder(embedded + demo));
        // A trailing slash must not change the answer.
        QVERIFY(ModORVA::IsDemoFolder(embedded + demo + QStringLiteral("/")));
        QVERIFY(!ModORVA::IsDemoFolder(embedded + other));
        // The path alone is not enough: the same demo folder behind a SQL Server driver string is
        // refused.
        QVERIFY(!ModORVA::IsDemoFolder(QStringLiteral("Driver={SQL Server};Server=HOSPITAL;Data Source=") + demo));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file, and
// it has to come after the class.
ORVA_TEST_CLASS(TstDisbursementChoices)
#include "tst_choices.moc"
