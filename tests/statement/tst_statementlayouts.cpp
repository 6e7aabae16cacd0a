/*
 * Checks which print layout a statement choice opens, which values it sends, and what the filled
 * layout prints from the demo patient's ledger. The printing tests share one path: demo() builds a
 * context, a function of the statement namespace turns it into a LayoutChoice, the choice's load
 * procedure runs if it has one, the layout and then its subreports are filled, and the printed
 * texts are searched. The filled report is held in the global ModORVA::gReport, so a test reads
 * its document before resetting it or filling another. The tests of layout names, parameter
 * positions and payer amounts need no report session, because they look at the choice itself.
 * Negative option numbers in the data rows stand for layouts that have no statement option.
 */
#include <QTest>

#include <array>

#include "hospitaldb/datafolder.h"
#include "platform/db/currency.h"
#include "platform/db/error.h"
#include "platform/reportengine/layout.h"
#include "platform/reportengine/render.h"
#include "statement/modstatement.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using reportfixtures::ReportSession;
using statement::LayoutChoice;
using statement::StatementContext;

// Which layout each statement opens, with which values, and what the layouts print from the
// demo patient's ledger.
class TstStatementLayouts : public QObject {
    Q_OBJECT

    // The rows of the company statements in the table of printed layouts, and the unpaid bills'
    // variants.
    static constexpr int kUnpaidBills = -4, kRoza = -5, kAccountViewing = -6;
    // Bits of the item column for the unpaid bills: they are joined with | and tested with &. Item
    // 3, for example, is without negative amounts and sorted by name.
    static constexpr int kByName = 1, kNoNegative = 2, kInPatients = 4;
    // The reports whose rows a procedure prepares first, printed by two workstations at once.
    static constexpr int kBlockSummary = -7, kColumnarSummary = -8, kConsolidated = -9;

    // Returns a fresh context by value, so a test can change its copy freely. Only the admission
    // number follows the argument: asking for "P0000123B" still gives the same patient number,
    // name, payers and age. Fields not set here, such as the site and the account box, keep their
    // defaults, and the tests set them where they matter.
    static StatementContext demo(const QString& admission = QStringLiteral("100037"))
    {
        StatementContext c;
        c.admissionNumber = admission;
        c.hospNum = QStringLiteral("00008041");
        c.header.PatientName = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        c.header.PatientAddress = QStringLiteral("19 KAMIA ST. MALIWANAG DEMO CITY, DEMO PROVINCE 9901");
        c.header.AccountNumber = QStringLiteral("1003");
        c.header.AccountName = QStringLiteral("SAGIP HEALTH SYSTEMS INC.");
        c.header.Room = QStringLiteral("SP201");
        c.header.PatientAge = QStringLiteral("64");
        c.memberAddress = c.header.PatientAddress;
        c.hospitalAddress = QStringLiteral("DEMO CITY");
        c.userName = QStringLiteral("CARLITO BUENAFLOR");
        c.userId = QStringLiteral("1002");
        c.footers[0] = QStringLiteral("PAYMENTS AT THE CASHIER'S WINDOW");
        // The trailing blank matters to payerAmounts(): an account box holding the same name
        // without the blank matches this company only when the names are compared trimmed.
        c.payers.primaryCompany = QStringLiteral("SAGIP HEALTH SYSTEMS INC. ");
        // Companies and amounts go together by index. In the six payer amounts the primary company
        // comes first, so KALINGA, at index 0 here, is at index 1 there, and EMPLOYEES is at index
        // 2.
        c.payers.companies = {QStringLiteral("KALINGA"), QStringLiteral("EMPLOYEES"), QString(), QString(), QString()};
        c.payers.primaryAmount = 10000;
        // Amounts are kept as text, with or without a thousands separator: payerAmounts() expects
        // "5,000.00" to count as 5000 and "2000" as 2000.
        c.payers.amounts = {QStringLiteral("5,000.00"), QStringLiteral("2000"), QString(), QString(), QString()};
        return c;
    }

    // What workstation 0 or 1 prints of a prepared report: the same layout, other values (another
    // company; another clerk, or the same clerk, and the lines up to the receivable; another
    // patient).
    static LayoutChoice preparedReport(int report, int workstation)
    {
        // The two workstations ask for different companies, so a row of account 1003 in the second
        // print, or of 1002 in the first, shows that prepared rows were mixed up.
        if (report == kUnpaidBills) {
            statement::UnpaidBillsValues v;
            v.reportType = QStringLiteral("C");
            v.patientType = QStringLiteral("A");
            v.accountCode = QLatin1String(workstation == 0 ? "1003" : "1002");
            v.rateText = QStringLiteral("0");
            return statement::unpaidBillsLayout(v);
        }
        // This choice is put together by hand. It must carry a load procedure like the others,
        // because eachWorkstationPrintsItsOwnRows() reads choice.load without asking whether it is
        // there.
        if (report == kConsolidated) {
            LayoutChoice choice;
            choice.file = QStringLiteral("ConsolidatedARPatients.rpt");
            choice.params = {QStringLiteral("DEMO CITY")};
            choice.load = statement::LoadProcedure{QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR"),
                                                   {QLatin1String(workstation == 0 ? "00008003" : "00008041")}};
            return choice;
        }
        // Both summaries start from the same admission, so the two workstations' rows differ
        // neither by patient nor by company.
        StatementContext c = demo();
        c.hmoTabular = true;
        // Only the block summary changes the clerk, from 1002 to 1001. The columnar summary keeps
        // clerk 1002 at both workstations, so the clerk's number cannot tell its rows apart.
        if (report == kBlockSummary && workstation == 1)
            c.userId = QStringLiteral("1001");
        // The second workstation passes true for a complete statement, so its print takes in the
        // payment after the discharge while the first stops at the end of the stay.
        return statement::summaryLayout(
            report == kBlockSummary ? statement::Summary::Block : statement::Summary::Columnar, workstation == 1, c);
    }

    // A layout filled through one workstation's connection, with its subreports, as printed text.
    static QString printedOn(db::Connection& connection, const LayoutChoice& choice)
    {
        // The data source has to be set before LoadReport, so that the layout is filled through
        // this workstation's connection and not through the one the previous call set.
        report::setDefaultDataSource(std::make_shared<report::ConnectionDataSource>(connection));
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                            choice.params);
        // LoadSubreport is told a subreport's name and values but no report, so the main report
        // must be loaded first.
        for (const auto& [sub, values] : choice.subreports)
            ModORVA::LoadSubreport(sub, values);
        // The texts are joined into a string of their own before the report is reset, so the
        // result does not depend on the report staying open.
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        ModORVA::gReport.reset();
        return text;
    }

    // The filled report's bands of the report itself (not its subreports), cell texts each.
    static QList<QStringList> bandsOf(const report::Document& doc, report::Section section)
    {
        QList<QStringList> out;
        for (const report::BandInstance& b : doc.flow) {
            if (b.section != section || b.depth != 0)
                continue;
            QStringList cells;
            for (const report::Cell& c : b.cells)
                cells << c.text;
            out << cells;
        }
        return out;
    }

    // Fills the choice's layout and leaves the report in ModORVA::gReport, where the caller reads
    // it and later resets it. It does not run choice.load: a caller whose layout prints prepared
    // rows must call that procedure first. The choice is handed back so that a caller can build it
    // inside the call and still look at its file name and subreports.
    static LayoutChoice openedWith(const LayoutChoice& choice)
    {
        ModORVA::LoadReport(reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                            choice.params);
        for (const auto& [sub, values] : choice.subreports)
            ModORVA::LoadSubreport(sub, values);
        return choice;
    }

    // Reads a printed amount, with blanks around it allowed. Text that is no amount counts as 0.0,
    // so a ledger line with an empty charge or credit cell can go straight into a sum.
    static double amountIn(const QString& text)
    {
        const std::optional<db::Currency> c = db::Currency::parse(text.trimmed());
        return c ? c->toDouble() : 0.0;
    }

private slots:
    // A period-only statement has the lines of the stay, the bill and fee subtotals of the stay,
    // and a running balance: each line's balance is the one before it (within its group) with
    // the line added. A payment after the discharge shows only on the complete statements.
    void periodOnlyStatements_data()
    {
        // Qt Test runs this function first and then periodOnlyStatements() once for each row. The
        // grouped column tells whether the running balance starts again at a group header.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("periodOnly");
        QTest::newRow("by date") << 0 << "100037" << false << true;
        // The admission column serves just the comparison of layout families at the end of the
        // test. The printed statement is the one of 100037 in this row too.
        QTest::newRow("by date, out-patient twin") << 0 << "P0000123B" << false << true;
        QTest::newRow("by department") << 2 << "100037" << true << true;
        QTest::newRow("by encoder") << 3 << "100037" << true << true;
        QTest::newRow("by charge slip") << 13 << "100037" << true << true;
        QTest::newRow("complete, with running balance") << 6 << "100037" << false << false;
    }
    void periodOnlyStatements()
    {
        QFETCH(int, option);
        QFETCH(QString, admission);
        QFETCH(bool, grouped);
        QFETCH(bool, periodOnly);
        ReportSession session;
        // Adds a credit of 700.00 dated five days after the discharge, with the reference OR-LATE
        // as its marker in the print. It copies the patient's own numbers and discharge date, so
        // the payment falls after the stay whatever dates the demo data has. It has to be in the
        // ledger before the layout is filled.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'OR-LATE', 'PY', 700, 'C', datetime(DcrDate, '+5 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037'"));
        StatementContext c = demo(QStringLiteral("100037"));
        // The choice is kept because its subreports decide which subtotals are checked, and its
        // file name is needed after the report is gone.
        const LayoutChoice opened = openedWith(statement::statementLayout(option, c));
        const report::Document& doc = ModORVA::gReport->document();
        const QStringList texts = reportfixtures::printedTexts(doc);
        // Searching the list compares whole printed texts, so OR-LATE must stand as a text of its
        // own. It has to be missing from a period-only statement and present on the complete one.
        QCOMPARE(texts.contains(QStringLiteral("OR-LATE")), !periodOnly);
        // The stay leaves 19,900.00 to pay. The late payment of 700.00 brings the complete
        // statement down to 19,200.00.
        QVERIFY2(texts.contains(QLatin1String(periodOnly ? "19,900.00" : "19,200.00")), qPrintable(texts.join('\n')));
        if (!opened.subreports.isEmpty()) {
            // The hospital bill of the stay is 7,900.00; the late payment takes it to 7,200.00.
            QCOMPARE(texts.contains(QStringLiteral("7,900.00")), periodOnly);
            // The late payment lowers the hospital bill, 7,900.00 - 700.00 = 7,200.00, and leaves
            // the fees at 12,000.00. The two parts add up to the totals above: 7,900.00 +
            // 12,000.00 = 19,900.00 and 7,200.00 + 12,000.00 = 19,200.00.
            QCOMPARE(texts.contains(QStringLiteral("7,200.00")), !periodOnly);
            QVERIFY(texts.contains(QStringLiteral("12,000.00")));
        }
        double running = 0;
        int lines = 0;
        for (const report::BandInstance& b : doc.flow) {
            // Bands of the subreports have a depth above 0. Counting them would add their amounts
            // to the balance and their lines to the nine or ten of the ledger.
            if (b.depth != 0)
                continue;
            // On a grouped statement the balance is kept within the group, so it starts again from
            // zero at the header, before the group's first line.
            if (b.section == report::Section::GroupHeader && grouped)
                running = 0;
            if (b.section != report::Section::Details)
                continue;
            // This check stands before the cells are read by index, so a detail band with fewer
            // cells fails the test here and is not read past its end.
            QCOMPARE(b.cells.size(), 6);
            // Cell 3 adds to the balance, cell 4 takes from it, and cell 5 holds the printed
            // balance after the line. QCOMPARE compares doubles with a small tolerance, so tiny
            // rounding differences in the sum do not matter.
            running += amountIn(b.cells[3].text) - amountIn(b.cells[4].text);
            QCOMPARE(amountIn(b.cells[5].text), running);
            ++lines;
        }
        // The stay has nine ledger lines, and the complete statement adds the late payment as the
        // tenth. The count also fails a print with no detail bands, which the loop alone would let
        // through.
        QCOMPARE(lines, periodOnly ? 9 : 10);
        // From here on the test works with file names only, and the filled report and its texts
        // are no longer needed.
        ModORVA::gReport.reset();
        // Out-patient consultations print through the in-patient layout of their family.
        if (admission != QLatin1String("100037"))
            QVERIFY(report::familyJson(reportfixtures::layoutsFolder().filePath(
                        QStringLiteral("REPORTS_DEFAULT/") + statement::statementLayout(option, demo(admission)).file))
                    == report::familyJson(
                        reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT/") + opened.file)));
    }

    // The layouts without personal payment are their "with" layouts without the patient's own
    // payments (revenue code PY, 5,000.00 of the demo confinement): in the lines, the totals and
    // the bill's subtotal.
    void withoutPersonalPayment_data()
    {
        QTest::addColumn<int>("statement");  // an option, or -1 for the block summary
        QTest::addColumn<bool>("withPayment");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("bill");  // the hospital bill subtotal, "" where none prints
        // Leaving out a credit raises what remains to pay. Without the 5,000.00 the total goes
        // from 19,900.00 to 24,900.00, and the hospital bill in the block summary from 7,900.00 to
        // 12,900.00.
        QTest::newRow("by department, with") << 9 << true << "SOA_CompleteDepartmental.rpt"
                                             << "19,900.00"
                                             << "";
        QTest::newRow("by department, without") << 9 << false << "SOA_CompleteDepartmental_NOPY.rpt"
                                                << "24,900.00"
                                                << "";
        QTest::newRow("block, with") << -1 << true << "SOA_Summarized_Block.rpt"
                                     << "19,900.00"
                                     << "7,900.00";
        QTest::newRow("block, without") << -1 << false << "SOA_Summarized_BlockWOPayement.rpt"
                                        << "24,900.00"
                                        << "12,900.00";
    }
    void withoutPersonalPayment()
    {
        // This variable has the same name as the statement namespace, but the calls below still
        // compile: a name in front of :: is looked up among namespaces and types, not variables.
        QFETCH(int, statement);
        QFETCH(bool, withPayment);
        QFETCH(QString, file);
        QFETCH(QString, total);
        QFETCH(QString, bill);
        ReportSession session;
        StatementContext c = demo();
        c.withPersonalPayment = withPayment;
        const LayoutChoice choice = statement < 0 ? statement::summaryLayout(statement::Summary::Block, true, c)
                                                  : statement::statementLayout(statement, c);
        QCOMPARE(choice.file, file);
        // The block summary prints rows that its procedure gathers, so the call has to come before
        // the layout is filled. A choice without a procedure goes straight to the filling.
        if (choice.load)
            session.connection().Call(choice.load->name, choice.load->args);
        openedWith(choice);
        const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
        // The whole text PAYMENT is looked for. The footer "PAYMENTS AT THE CASHIER'S WINDOW" is a
        // different text and does not count as a match.
        QCOMPARE(texts.contains(QStringLiteral("PAYMENT")), withPayment);
        QVERIFY2(texts.contains(total), qPrintable(texts.join('\n')));
        if (!bill.isEmpty())
            QVERIFY2(texts.contains(bill), qPrintable(texts.join('\n')));
        ModORVA::gReport.reset();
    }

    // "By OR Date" orders each department's lines by the date of the company's receipt, the
    // line's own date where it has none, and prints that date.
    void byORDateIsOrderedByTheORDate()
    {
        ReportSession session;
        // The two receipts are entered in the opposite order to their OR dates. OR-B is dated one
        // day after the discharge with an OR date of nine days after, OR-A two days after with an
        // OR date of eight. Sorting by line date gives B, A, and sorting by OR date gives A, B.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate, ORDate) "
            "SELECT IDNum, HospNum, 'OR-B', 'CP', 300, 'C', datetime(DcrDate, '+1 days'), date(DcrDate, '+9 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037' UNION ALL "
            "SELECT IDNum, HospNum, 'OR-A', 'CP', 200, 'C', datetime(DcrDate, '+2 days'), date(DcrDate, '+8 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037'"));
        StatementContext c = demo();
        // This statement prints the age that was looked up, not the one in the header, so the
        // field must be filled for "Age: 64" to appear.
        c.lookedUpAge = QStringLiteral("64");
        openedWith(statement::departmentLayout(statement::DepartmentItem::ByORDate, c));
        const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
        QVERIFY(texts.contains(QStringLiteral("STATEMENT OF ACCOUNT BY DATE OF COMPANY PAYMENT")));
        QVERIFY(texts.contains(QStringLiteral("OR Date")));
        // indexOf gives -1 for a missing text, so OR-A is first checked to be there. OR-B then
        // lies at a higher index, which proves that it printed as well.
        QVERIFY2(texts.indexOf(QStringLiteral("OR-A")) >= 0
                     && texts.indexOf(QStringLiteral("OR-A")) < texts.indexOf(QStringLiteral("OR-B")),
                 qPrintable(texts.join('\n')));
        QVERIFY(texts.contains(QStringLiteral("Age: 64")));
        // The departmental statement keeps the lines' own order.
        ModORVA::gReport.reset();
        // The same context and the same two receipts go through option 9, so any change in their
        // order comes from the layout.
        openedWith(statement::statementLayout(9, c));
        const QStringList plain = reportfixtures::printedTexts(ModORVA::gReport->document());
        QVERIFY(plain.indexOf(QStringLiteral("OR-B")) < plain.indexOf(QStringLiteral("OR-A")));
        ModORVA::gReport.reset();
    }

    // What the window works out and sends, each statement prints: age, attending doctor,
    // credit line, remarks, control number and Medicare type, where its values carry them, and
    // the switches it is sent print or hide what they say.
    void headerValuesPrint_data()
    {
        // An option of 0 or more picks a statement, -1 hands over to the summary column, and -2
        // picks the Maxicare item. The shown texts must print and the hidden ones must not. A
        // value listed in neither is simply not checked for that row.
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("summary");  // -1, or a Summary with option -1
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("setting");  // what the row changes in the demo's values
        QTest::addColumn<QStringList>("hidden");
        const QString age = QStringLiteral("Age: 64"), doctor = QStringLiteral("Doctor: DR. TEODORO GUEVARRA"),
                      credit = QStringLiteral("Credit line: 25,000.00"),
                      remarks = QStringLiteral("Remarks: PROMISED TO SETTLE"),
                      control = QStringLiteral("Control No. C-77"), medicare = QStringLiteral("Medicare: RETIREE");
        for (int option : {0, 2, 3, 13, 6, 8, 9, 11, 12, 14})
            QTest::addRow("option %d", option) << option << -1 << QStringList{age, credit} << true << "" << QStringList{};
        QTest::newRow("multiple company summary") << 10 << -1 << QStringList{credit} << true << "" << QStringList{};
        QTest::newRow("columnar") << -1 << int(statement::Summary::Columnar)
                                  << QStringList{age, doctor, remarks, control, medicare} << true << "" << QStringList{};
        QTest::newRow("executive") << -1 << int(statement::Summary::Executive) << QStringList{age, doctor, remarks} << true << "" << QStringList{};
        QTest::newRow("block") << -1 << int(statement::Summary::Block) << QStringList{age, doctor} << true << "" << QStringList{};
        QTest::newRow("second HMO") << -1 << int(statement::Summary::SecondHMO)
                                    << QStringList{age, doctor, remarks, medicare} << true << "" << QStringList{};
        QTest::newRow("multiple company, tabular")
            << 15 << -1 << QStringList{age, doctor, "Credit line: 25,000.00", remarks} << true << "" << QStringList{};
        QTest::newRow("PHIC summary") << 16 << -1 << QStringList{age, doctor, "Credit line: 25,000.00", remarks} << true << "" << QStringList{};
        QTest::newRow("HMO detailed") << 17 << -1 << QStringList{age} << true << "" << QStringList{};
        // The switches: the complete statement's caption, the second account number, the
        // executive heading on letterhead paper, the signatory's position, the user, the footer
        // remarks the clerk chose to include, and the block subreports' lines, which only a
        // complete subreport lists.
        const QString complete = QStringLiteral("Complete (From Confinement/Consultation to AR)"),
                      period = QStringLiteral("Confinement/Consultation Period Only"),
                      account = QStringLiteral("Account No. 1003"), executive = QStringLiteral("EXECUTIVE PLAN"),
                      letterhead = QStringLiteral("(printed on the hospital's letterhead paper)"),
                      footer = QStringLiteral("PLEASE SETTLE YOUR ACCOUNT WITHIN 30 DAYS.");
        // The summaries are turned into numbers because the column is an int. The test turns them
        // back into a Summary when it asks for the layout.
        const int columnar = int(statement::Summary::Columnar), block = int(statement::Summary::Block),
                  exec = int(statement::Summary::Executive), hmo2 = int(statement::Summary::SecondHMO);
        QTest::newRow("columnar, complete") << -1 << columnar << QStringList{complete, account} << true << ""
                                            << QStringList{period, executive};
        QTest::newRow("columnar, period only") << -1 << columnar << QStringList{period} << false << ""
                                               << QStringList{complete};
        // Choosing a payer empties the account number that the columnar summary sends, so "Account
        // No. 1003" must not print.
        QTest::newRow("columnar, a payer chosen") << -1 << columnar << QStringList{} << true << "chosen payer"
                                                  << QStringList{account};
        QTest::newRow("columnar on letterhead") << -1 << columnar << QStringList{letterhead} << true << "letterhead"
                                                << QStringList{executive};
        // The heading EXECUTIVE PLAN takes both the executive summary and the letterhead switch:
        // the row above has the letterhead without the heading, and the row below is executive
        // without letterhead.
        QTest::newRow("executive on letterhead") << -1 << exec << QStringList{executive, complete, account} << true
                                                 << "letterhead" << QStringList{};
        // Unlike the columnar summary, the executive one still prints account 1003 when a payer is
        // chosen.
        QTest::newRow("executive, a payer chosen") << -1 << exec << QStringList{period, account} << false
                                                   << "chosen payer" << QStringList{executive};
        // The second HMO's own account, 2001, takes the place of the patient's account 1003.
        QTest::newRow("second HMO's account") << -1 << hmo2 << QStringList{complete, "Account No. 2001"} << true
                                              << "second HMO" << QStringList{account};
        // PY must not print although the statement is complete: summaries() shows that the block
        // sends "N" to its hospital bill subreport even then, so the single lines are not listed.
        QTest::newRow("block, the signatory's position")
            << -1 << block << QStringList{"BILLING SUPERVISOR", "User 1002"} << true << "position"
            << QStringList{"PY"};
        QTest::newRow("block without a position") << -1 << block << QStringList{"User 1002"} << false << ""
                                                  << QStringList{"BILLING SUPERVISOR"};
        QTest::newRow("multiple company, tabular, its switch") << 15 << -1 << QStringList{complete, account} << true
                                                               << "" << QStringList{period};
        QTest::newRow("PHIC summary with the footer")
            << 16 << -1 << QStringList{period, footer, "Prepared by: CARLITO BUENAFLOR (1002)"} << true << "footer"
            << QStringList{complete};
        QTest::newRow("PHIC summary without it") << 16 << -1 << QStringList{account} << true << ""
                                                 << QStringList{footer};
        // -2: the departmental statement in an HMO's format, which always sends "N" for the paper.
        QTest::newRow("HMO format, letterhead asked") << -2 << -1 << QStringList{} << true << "letterhead"
                                                      << QStringList{letterhead};
    }

    void headerValuesPrint()
    {
        QFETCH(int, option);
        QFETCH(int, summary);
        QFETCH(QStringList, shown);
        QFETCH(bool, complete);
        QFETCH(QString, setting);
        QFETCH(QStringList, hidden);
        ReportSession session;
        StatementContext c = demo();
        // Set for every row, whichever layout it opens. Some choices depend on it: layoutChoice()
        // shows option 18 opening another file without it.
        c.hmoTabular = true;
        c.header.AttendingDoctor = QStringLiteral("DR. TEODORO GUEVARRA");
        c.header.CreditLine = 25000;
        // The credit line is kept twice, as a number and as text. headerList() sends the number,
        // so both forms are given the same amount and the expected text holds whichever one a
        // layout prints.
        c.creditLineText = QStringLiteral("25,000.00");
        c.header.Remarks = QStringLiteral("PROMISED TO SETTLE");
        c.header.ControlNum = QStringLiteral("C-77");
        c.medicareType = QStringLiteral("RETIREE");
        c.hmo2Name = QStringLiteral("KALINGA MEDIPLAN CORPORATION");
        // Matches the words in the setting column. A word without a branch here leaves the demo
        // values unchanged, so a new setting in the rows needs a branch of its own.
        if (setting == QLatin1String("chosen payer"))
            c.accountBox = QStringLiteral("KALINGA");
        else if (setting == QLatin1String("letterhead"))
            c.letterhead = QStringLiteral("Y");
        else if (setting == QLatin1String("second HMO"))
            c.hmo2Account = QStringLiteral("2001");
        else if (setting == QLatin1String("position"))
            c.userPosition = QStringLiteral("BILLING SUPERVISOR");
        else if (setting == QLatin1String("footer"))
            c.footerFlag = QStringLiteral("Y");
        const LayoutChoice choice = option == -2  ? statement::departmentLayout(statement::DepartmentItem::Maxicare, c)
                                    : option >= 0 ? statement::statementLayout(option, c)
                                                  : statement::summaryLayout(statement::Summary(summary), complete, c);
        // The summaries print rows that the procedure prepares through this connection, so it runs
        // before openedWith(), which does not call it.
        if (choice.load)
            session.connection().Call(choice.load->name, choice.load->args);
        openedWith(choice);
        const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
        for (const QString& part : std::as_const(shown))
            QVERIFY2(texts.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + texts.join('\n')));
        // A hidden part counts as printed only when it is a whole text of its own. The same words
        // inside a longer text do not fail the row.
        for (const QString& part : std::as_const(hidden))
            QVERIFY2(!texts.contains(part), qPrintable(part + QStringLiteral(" printed")));
        // With the demo's values every text shows whole.
        const report::Document& doc = ModORVA::gReport->document();
        QStringList clipped;
        for (int page = 0; page < doc.pageCount(); ++page)
            clipped << report::clippedTexts(doc, page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        ModORVA::gReport.reset();
    }

    // Option 10 prints each payer's share under the fees once, and the chosen payer's amount only
    // where it loads that subreport (site NUVRA).
    void multipleCompanyShares_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("every site") << "";
        QTest::newRow("NUVRA") << "NUVRA";
    }
    void multipleCompanyShares()
    {
        QFETCH(QString, site);
        ReportSession session;
        StatementContext c = demo();
        c.site = site;
        // With KALINGA chosen, its place in the list of payers' amounts becomes 0, while the
        // primary company and EMPLOYEES keep theirs.
        c.accountBox = QStringLiteral("KALINGA");
        statement::PayerSplit split;
        // Index 0 is the primary company and index 1 is KALINGA. KALINGA's fee share of 6000 is
        // not 0, so at NUVRA the amounts of the payers are used and not the hospital bill split.
        // That is why 10,000.00 and 2,000.00 are expected below and not 2,040.00 and 500.00.
        split.profFee = {0, 6000, 0, 0, 0, 0};
        split.hospBill = {2040, 3000, 500, 0, 0, 0};
        c.split = split;
        openedWith(statement::statementLayout(10, c));
        const QStringList texts = reportfixtures::printedTexts(ModORVA::gReport->document());
        QVERIFY2(texts.contains(QStringLiteral("Payers' shares:")), qPrintable(texts.join('\n')));
        // The primary company's name is stored with a trailing blank, and the list search wants an
        // exact text, so both forms are accepted.
        QVERIFY(texts.contains(QStringLiteral("SAGIP HEALTH SYSTEMS INC. "))
                || texts.contains(QStringLiteral("SAGIP HEALTH SYSTEMS INC.")));
        QVERIFY(texts.contains(QStringLiteral("10,000.00")));  // the primary's, not the chosen one
        QVERIFY(texts.contains(QStringLiteral("EMPLOYEES")));
        QVERIFY(texts.contains(QStringLiteral("2,000.00")));
        QCOMPARE(texts.contains(QStringLiteral("Amount billed to KALINGA")), site == QLatin1String("NUVRA"));
        // The shares print once at every site: the chosen payer's subreport gives their sum, not
        // the list again.
        QCOMPARE(texts.count(QStringLiteral("Payers' shares:")), 1);
        QCOMPARE(texts.count(QStringLiteral("EMPLOYEES")), 1);
        // The index is kept because the sum has no label inside its own text: it is the text
        // printed right after this one.
        const qsizetype together = texts.indexOf(QStringLiteral("The payers' shares of the fee, together"));
        QCOMPARE(together >= 0, site == QLatin1String("NUVRA"));
        // The sum is 10,000.00 for the primary company plus 2,000.00 for EMPLOYEES, with the
        // chosen KALINGA counted as 0. value() returns an empty string past the end of the list,
        // so a missing sum fails the comparison cleanly.
        if (together >= 0)
            QCOMPARE(texts.value(together + 1), QStringLiteral("12,000.00"));
        if (site == QLatin1String("NUVRA"))
            QVERIFY(texts.contains(QStringLiteral("5,000.00")));  // KALINGA's fee share: the ledger's amount
        // Every page names the admission at its foot.
        QVERIFY(texts.contains(QStringLiteral("Adm. No. 100037")));
        ModORVA::gReport.reset();
    }

    // The layout of each option by patient type, site and switch.
    void layoutChoice_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("switchOn");  // with personal payment / tabular format / HMO tabular
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<bool>("groupTree");
        const QString in = QStringLiteral("100037"), out = QStringLiteral("P0000123B");
        const QStringList bill{"HospitalBill", "MedicalFee"};
        // The count is the number of values sent with the layout. Options 0, 2, 3 and 13, the
        // statements of the period, send 30, while 6, 8, 9, 11 and 12 send one more.
        QTest::newRow("0 in") << 0 << in << "" << true << "SOADetailed.rpt" << 30 << bill << false;
        QTest::newRow("0 out") << 0 << out << "" << true << "OPD_SOADetailed.rpt" << 30 << bill << false;
        QTest::newRow("2 out") << 2 << out << "" << true << "OPD_SOA_ConfinementDepartmental.rpt" << 30 << QStringList{}
                               << false;
        QTest::newRow("3 in") << 3 << in << "" << true << "SOA_ConfinementByUser.rpt" << 30 << QStringList{} << false;
        QTest::newRow("13 in") << 13 << in << "" << true << "SOA_ConfinementChargeslip.rpt" << 30 << QStringList{}
                               << false;
        QTest::newRow("6 out") << 6 << out << "" << true << "OPD_SOACompleteDetailed.rpt" << 31 << bill << false;
        // Option 8 opens the same file for an out-patient, without the OPD_ prefix that options 0,
        // 2, 6, 9 and 12 put before theirs.
        QTest::newRow("8 out, one file") << 8 << out << "" << true << "SOA_CompleteByUser.rpt" << 31 << QStringList{}
                                         << true;
        QTest::newRow("9 with payments") << 9 << in << "" << true << "SOA_CompleteDepartmental.rpt" << 31
                                         << QStringList{} << true;
        // With the switch off, option 9 takes the layout without personal payment. For an
        // out-patient the OPD_ prefix and the _NOPY ending are then both in the name.
        QTest::newRow("9 KQW cleared, out")
            << 9 << out << "KQW" << false << "OPD_SOA_CompleteDepartmental_NOPY.rpt" << 31 << QStringList{} << true;
        QTest::newRow("11 in") << 11 << in << "" << true << "SOACompleteByDate.rpt" << 31 << QStringList{} << true;
        QTest::newRow("12 out") << 12 << out << "" << true << "OPD_SOA_CompleteChargeslip.rpt" << 31 << QStringList{}
                                << false;
        // The switch also sets the tabular format here, which leads option 4 to the columns
        // layout. Options 1 and 5 are tested with it off and open the block layout.
        QTest::newRow("4 tabular, HMO") << 4 << in << "" << true << "SOA_Summarized_Columns.rpt" << 33
                                        << QStringList{"ReportFooter"} << false;
        // At this site the same file and the same 33 values go with one more subreport,
        // PartitionCharges, which comes before the footer.
        QTest::newRow("4 tabular, YVQ") << 4 << in << "YVQ" << true << "SOA_Summarized_Columns.rpt" << 33
                                        << QStringList{"PartitionCharges", "ReportFooter"} << false;
        QTest::newRow("5 block") << 5 << in << "" << false << "SOA_Summarized_Block.rpt" << 25
                                 << QStringList{"HospitalBill", "MedicalFee", "ReportFooter"} << false;
        QTest::newRow("7 executive") << 7 << in << "" << true << "SOA_Summarized_Columns.rpt" << 26
                                     << QStringList{"ReportFooter"} << false;
        QTest::newRow("1 block") << 1 << in << "" << false << "SOA_Summarized_Block.rpt" << 25
                                 << QStringList{"HospitalBill", "MedicalFee", "ReportFooter"} << false;
        QTest::newRow("10") << 10 << in << "" << true << "SOACompleteSummarized_Multiple.rpt" << 31 << bill << false;
        // Only the site differs from the row above, and it adds "MedicalFee - 01", the subreport
        // for the chosen payer's amount. payerAmounts() relies on it being third in the list.
        QTest::newRow("10 NUVRA") << 10 << in << "NUVRA" << true << "SOACompleteSummarized_Multiple.rpt" << 31
                                  << QStringList{"HospitalBill", "MedicalFee", "MedicalFee - 01"} << false;
        QTest::newRow("14") << 14 << in << "" << true << "SOA_CompleteDepartmental_MultipleNew.rpt" << 43
                            << QStringList{} << false;
        QTest::newRow("15") << 15 << in << "" << true << "SOA_Summarized_Columns_Multiple.rpt" << 38
                            << QStringList{"ReportFooter"} << false;
        QTest::newRow("16") << 16 << in << "" << true << "SOA_Summarized_Columns_PHIC.rpt" << 26
                            << QStringList{"ReportFooter"} << false;
        QTest::newRow("17") << 17 << in << "QELT" << true << "SOA_Detailed_HMO.rpt" << 16 << QStringList{} << false;
        QTest::newRow("18 package") << 18 << in << "" << true << "SOA_Summarized_Columns_PHICPackage.rpt" << 33
                                    << QStringList{"ReportFooter"} << false;
        QTest::newRow("18 without HMO tabular") << 18 << in << "" << false << "SOA_Summarized_Columns_NoHMO.rpt" << 33
                                                << QStringList{"ReportFooter"} << false;
        // With no option selected the result is the same as for option 0.
        QTest::newRow("none selected") << -1 << in << "" << true << "SOADetailed.rpt" << 30 << bill << false;
    }
    void layoutChoice()
    {
        QFETCH(int, option);
        QFETCH(QString, admission);
        QFETCH(QString, site);
        QFETCH(bool, switchOn);
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QStringList, subreports);
        QFETCH(bool, groupTree);
        StatementContext c = demo(admission);
        c.site = site;
        // The switch turns the payments off only for option 9. In the other rows it stands for the
        // tabular settings, and the payments stay on even where it is false.
        c.withPersonalPayment = switchOn || option != 9;
        c.tabularFormat = switchOn;
        c.hmoTabular = switchOn;
        const LayoutChoice choice = statement::statementLayout(option, c);
        QCOMPARE(choice.file, file);
        QCOMPARE(choice.params.size(), count);
        QStringList names;
        for (const auto& [name, values] : choice.subreports)
            names << name;
        // The lists are compared in order, so subreports that change places fail as well as
        // missing ones.
        QCOMPARE(names, subreports);
        QCOMPARE(choice.groupTree, groupTree);
        // Option 17 alone asks for the breakdown first. The rule is checked on every row and needs
        // no column.
        QCOMPARE(choice.breakdownFirst, option == 17);
    }

    // The summaries' load procedures and the values that differ between them.
    void summaries()
    {
        StatementContext c = demo();
        c.hmoTabular = true;
        c.letterhead = QStringLiteral("Y");
        c.header.ControlNum = QStringLiteral("C-77");
        const LayoutChoice columnar = statement::summaryLayout(statement::Summary::Columnar, false, c);
        QCOMPARE(columnar.load->name, QStringLiteral("BILLING..sp_ORVA_LoadSOA"));
        // The arguments are the admission, the account box, which is empty here, "Y" or "N" for a
        // complete statement, and the clerk. False was passed for complete, hence the "N".
        QCOMPARE(columnar.load->args, (QVariantList{"100037", QString(), "N", "1002"}));
        QCOMPARE(columnar.params[17], QVariant("N"));
        QCOMPARE(columnar.params[27], QVariant("Y"));
        // Index 32 is the last of the columnar summary's 33 values. Reading it presumes that
        // count, which layoutChoice() checks.
        QCOMPARE(columnar.params[32], QVariant("C-77"));
        const LayoutChoice executive = statement::summaryLayout(statement::Summary::Executive, true, c);
        // The executive summary sends one argument more than the columnar one.
        QCOMPARE(executive.load->args, (QVariantList{"100037", QString(), "Y", "1002", "Y"}));
        QCOMPARE(executive.params[25], QVariant("Y"));
        c.accountBox = QStringLiteral("KALINGA");
        c.site = QStringLiteral("PELDOR");
        c.packageName = QStringLiteral("NORMAL DELIVERY");
        const LayoutChoice block = statement::summaryLayout(statement::Summary::Block, true, c);
        QCOMPARE(block.load->name, QStringLiteral("BILLING..sp_ORVA_LoadSOA_Ver2"));
        // With a payer chosen the block summary sends an empty account number. The executive
        // summary, asked a few lines below with the same context, still sends 1003.
        QCOMPARE(block.params[4], QVariant(QString()));
        QCOMPARE(block.params[18], QVariant("NORMAL DELIVERY"));
        // The subreport gets "N" although the block itself was asked for as complete, so it does
        // not list its single lines.
        QCOMPARE(block.subreports[0].second, (QVariantList{"100037", QString(), "N", "1002"}));
        QCOMPARE(statement::summaryLayout(statement::Summary::Executive, true, c).params[4], QVariant("1003"));
        c.hmo2Name = QStringLiteral("SECOND HMO");
        c.hmo2Account = QStringLiteral("2001");
        // The chosen payer is cleared, so the account and the name checked next can only come from
        // the second HMO's fields.
        c.accountBox.clear();
        const LayoutChoice second = statement::summaryLayout(statement::Summary::SecondHMO, true, c);
        QCOMPARE(second.params.size(), 32);
        QCOMPARE(second.params[4], QVariant("2001"));
        QCOMPARE(second.params[5], QVariant("SECOND HMO"));
    }

    // The thirty header values in their order, by the account box.
    void headerList()
    {
        StatementContext c = demo();
        c.header.CreditLine = 25000;
        // The first footer line is value 16, but the ninth and tenth come after the credit line,
        // as values 27 and 28. The blank in "TEN " shows that footer texts are sent untrimmed.
        c.footers[8] = QStringLiteral("NINE");
        c.footers[9] = QStringLiteral("TEN ");
        QVariantList list = statement::headerList(c);
        QCOMPARE(list.size(), 30);
        QCOMPARE(list[0], QVariant("100037"));
        QCOMPARE(list[1], QVariant("1003"));
        QCOMPARE(list[2], QVariant("DEMO CITY"));
        QCOMPARE(list[3], QVariant(c.header.PatientName));
        QCOMPARE(list[5], QVariant("SAGIP HEALTH SYSTEMS INC."));
        QCOMPARE(list[6], QVariant("00008041"));
        QCOMPARE(list[13], QVariant("CARLITO BUENAFLOR"));
        QCOMPARE(list[16], QVariant("PAYMENTS AT THE CASHIER'S WINDOW"));
        QCOMPARE(list[26].toDouble(), 25000.0);
        QCOMPARE(list[27], QVariant("NINE"));
        QCOMPARE(list[28], QVariant("TEN "));
        QCOMPARE(list[29], QVariant("64"));
        // Choosing a payer changes two values together: its name replaces the primary company's at
        // index 5, and the account number at index 1 becomes empty, because 1003 belongs to the
        // primary company.
        c.accountBox = QStringLiteral("KALINGA");
        list = statement::headerList(c);
        QCOMPARE(list[1], QVariant(QString()));
        QCOMPARE(list[5], QVariant("KALINGA"));
        // The subreports of the detailed statements keep the admission's own account.
        QCOMPARE(statement::statementLayout(0, c).subreports[0].second, (QVariantList{"100037", "1003"}));
    }

    // The payer amounts: the chosen payer's is 0, the HMO rule, the trimmed primary name.
    void payerAmounts()
    {
        StatementContext c = demo();
        c.accountBox = QStringLiteral("KALINGA");
        // The second argument turns on the HMO rule and the third compares the primary company's
        // name trimmed. With the HMO amount still unset, KALINGA, the chosen payer, goes from 5000
        // to 0 and the others keep 10000 and 2000.
        auto a = statement::payerAmounts(c, true, false);
        QCOMPARE(a[0], 10000.0);
        QCOMPARE(a[1], 0.0);
        QCOMPARE(a[2], 2000.0);
        // An HMO amount above zero takes the primary company's amount to 0, but only when the
        // second argument asks for the rule.
        c.hmoAmount = 300;
        QCOMPARE(statement::payerAmounts(c, true, false)[0], 0.0);
        QCOMPARE(statement::payerAmounts(c, false, false)[0], 10000.0);
        c.hmoAmount = 0;
        // The box now holds the primary company's name without the stored blank. Compared as they
        // stand, the names differ and 10000 remains. Compared trimmed, they match, the primary
        // becomes the chosen payer with 0, and KALINGA has its 5000 again.
        c.accountBox = QStringLiteral("SAGIP HEALTH SYSTEMS INC.");
        QCOMPARE(statement::payerAmounts(c, false, false)[0], 10000.0);  // stored with its blank
        QCOMPARE(statement::payerAmounts(c, false, true)[0], 0.0);
        QCOMPARE(statement::payerAmounts(c, false, true)[1], 5000.0);
        // NUVRA: a chosen payer with a professional-fee share takes the ledger's amounts.
        c.site = QStringLiteral("NUVRA");
        c.accountBox = QStringLiteral("KALINGA");
        statement::PayerSplit split;
        // KALINGA has no professional-fee share yet, so the hospital bill split is used: 700 for
        // the primary and 900 for EMPLOYEES. The chosen payer's 800 is left out of the list and
        // handed back through the pointer.
        split.hospBill = {700, 800, 900, 0, 0, 0};
        c.split = split;
        std::optional<double> chosen;
        a = statement::splitPayerAmounts(c, &chosen);
        QCOMPARE(a[0], 700.0);
        QCOMPARE(a[1], 0.0);
        QCOMPARE(a[2], 900.0);
        QCOMPARE(*chosen, 800.0);
        // Only the presence of a fee share counts, not its size: the 50 appears in no result. It
        // switches the amounts back to the payers' own, 2000 for EMPLOYEES and 5000 for the chosen
        // KALINGA.
        c.split->profFee[1] = 50;
        a = statement::splitPayerAmounts(c, &chosen);
        QCOMPARE(a[2], 2000.0);
        QCOMPARE(*chosen, 5000.0);
        const LayoutChoice multiple = statement::statementLayout(10, c);
        // Index 2 is there because the site is NUVRA. The chosen payer's amount is the last value
        // of that subreport.
        QCOMPARE(multiple.subreports[2].second.last().toDouble(), 5000.0);
        // Without a split the six amounts are zero, and a caller that does not want the chosen
        // payer's amount may pass a null pointer.
        c.split.reset();
        QCOMPARE(statement::splitPayerAmounts(c, nullptr), (std::array<double, 6>{}));
    }

    // The letterhead question, the function keys and the departmental items.
    void questionsKeysAndDepartments()
    {
        // Whether the question is asked depends on the site as well as the option: option 0 asks
        // at RUQ but not when the site is empty.
        QVERIFY(!statement::asksLetterhead(0, QString()));
        for (int option : {0, 2, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17})
            QVERIFY(statement::asksLetterhead(option, QStringLiteral("RUQ")));
        // This list and the one above hold each option from 0 to 18 once. An added option belongs
        // in one of them.
        for (int option : {1, 4, 5, 7, 16, 18})
            QVERIFY(!statement::asksLetterhead(option, QStringLiteral("RUQ")));
        // The keys do not follow the option numbers: 10 gives option 11, 12 gives option 10, and a
        // number beyond the keys gives -1, no option.
        QCOMPARE(statement::optionOfFunctionKey(10), 11);
        QCOMPARE(statement::optionOfFunctionKey(12), 10);
        QCOMPARE(statement::optionOfFunctionKey(13), -1);
        // An out-patient admission shows which departmental items have a file of their own for
        // out-patients: the one by OR date takes the OPD_ prefix, while the Maxicare format keeps
        // one file.
        StatementContext c = demo(QStringLiteral("P0000123B"));
        c.lookedUpAge = QStringLiteral("41");
        c.departmentCode = QStringLiteral("LB");
        c.departmentName = QStringLiteral("LABORATORY");
        c.startDate = QStringLiteral("01/01/2026");
        LayoutChoice d = statement::departmentLayout(statement::DepartmentItem::ByORDate, c);
        QCOMPARE(d.file, QStringLiteral("OPD_SOA_CompleteDepartmental_ByORDate.rpt"));
        // The looked-up age, 41, is sent here and not the header's 64, at the index where
        // headerList() has the age.
        QCOMPARE(d.params[29], QVariant("41"));
        d = statement::departmentLayout(statement::DepartmentItem::SpecificDept, c);
        QCOMPARE(d.params.size(), 32);
        // For one department the code and the start date stand at indexes 1 and 2, so the
        // positions known from headerList() do not hold for this layout.
        QCOMPARE(d.params[1], QVariant("LB"));
        QCOMPARE(d.params[2], QVariant("01/01/2026"));
        QCOMPARE(d.caption, QStringLiteral("Statement of Account By Department LABORATORY"));
        d = statement::departmentLayout(statement::DepartmentItem::Maxicare, c);
        QCOMPARE(d.file, QStringLiteral("SOA_CompleteDepartmental_maxicareFormat.rpt"));
        QCOMPARE(d.params.size(), 31);
        d = statement::departmentLayout(statement::DepartmentItem::ExecutivePlan, c);
        QCOMPARE(d.params.size(), 21);
        QVERIFY(d.groupTree);
    }

    // Footer change detection, trimmed on both sides.
    void footerChanges()
    {
        std::array<statement::FooterLine, statement::kFooterLines> lines;
        // Line one differs by its blanks alone and counts as unchanged. Line two was cleared and
        // line three is new, and both count. The result numbers lines from 1, so indexes 1 and 2
        // become 2 and 3, and the lines left empty on both sides are not reported.
        lines[0] = {QStringLiteral(" SAME "), QStringLiteral("SAME")};
        lines[1] = {QString(), QStringLiteral("WAS")};
        lines[2] = {QStringLiteral("NEW'S"), QString()};
        QCOMPARE(statement::changedFooters(lines), (QList<int>{2, 3}));
    }

    // Saving a footer stores it once, apostrophes intact, and not again at the next print.
    void footerSave()
    {
        ReportSession session;
        db::Connection& c = session.connection();
        statement::FooterRecord record = statement::LoadFooters(c, QStringLiteral("100037"));
        QCOMPARE(record.lines[1].text, QStringLiteral("PAYMENTS ARE ACCEPTED AT THE CASHIER'S WINDOW."));
        QCOMPARE(record.userIds[6], QStringLiteral("1003"));
        QVERIFY(!record.userNames[0].isEmpty());
        // The text is 15 + 90 = 105 characters long and has two apostrophes, so reading it back
        // whole shows that it was neither cut nor broken by its quotes.
        record.lines[9].text = QStringLiteral("O'BRIEN'S NOTE ") + QString(90, QLatin1Char('X'));
        QCOMPARE(statement::SaveFooters(c, QStringLiteral("100037"), record.lines, QStringLiteral("1002")),
                 (QList<int>{10}));
        // The same record is saved again without being reloaded. The empty result shows that the
        // first save marked line ten as stored in the record it was given.
        QCOMPARE(statement::SaveFooters(c, QStringLiteral("100037"), record.lines, QStringLiteral("1002")),
                 (QList<int>{}));
        const statement::FooterRecord again = statement::LoadFooters(c, QStringLiteral("100037"));
        QCOMPARE(again.lines[9].text, record.lines[9].text.trimmed());
        // An admission without footers gives empty lines and no error.
        QCOMPARE(statement::LoadFooters(c, QStringLiteral("999999")).lines[0].text, QString());
        const QList<statement::RUVLine> ruv = statement::LoadRUVLines(c, QStringLiteral("100037"));
        QCOMPARE(ruv.size(), 2);
        QCOMPARE(ruv[0].computation, QStringLiteral("RUV 10 x 540.00 = 5400.00"));
        QCOMPARE(statement::HMOAmount(c, QStringLiteral("100037")), 0.0);
        QCOMPARE(statement::LookedUpAge(c, QStringLiteral("100037"), QString()), QStringLiteral("64"));
    }

    // The changed lines are saved together or not at all: a line that fails takes the lines
    // before it back, and none is marked saved.
    void footerSaveIsWhole()
    {
        ReportSession session;
        db::Connection& c = session.connection();
        // The trigger makes the insert of line ten fail. In SQLite, RAISE(ABORT) undoes the
        // failing statement alone, so what was written before it for line two goes away only if
        // SaveFooters rolls the whole save back.
        session.database().exec(
            QStringLiteral("CREATE TRIGGER refuseLineTen BEFORE INSERT ON tbBillSOAFooter "
                           "WHEN new.LineNo = 10 BEGIN SELECT RAISE(ABORT, 'line ten refused'); END"));
        statement::FooterRecord record = statement::LoadFooters(c, QStringLiteral("100037"));
        // Line two's stored text is taken before the change, to compare with what the folder holds
        // after the failed save.
        const QString lineTwo = record.lines[1].text;
        record.lines[1].text = QStringLiteral("CHANGED TOO");
        record.lines[9].text = QStringLiteral("REFUSED");
        QVERIFY_THROWS_EXCEPTION(
            db::Error, statement::SaveFooters(c, QStringLiteral("100037"), record.lines, QStringLiteral("1002")));
        // The footers are read again from the database, because the record in memory still has the
        // changed text.
        QCOMPARE(statement::LoadFooters(c, QStringLiteral("100037")).lines[1].text, lineTwo);
        // Both lines still count as changed after the failure, so the next save will try them
        // again.
        QCOMPARE(statement::changedFooters(record.lines), (QList<int>{2, 10}));
    }

    // The unpaid bills' layouts, rate and export file; the certification's values.
    void otherWindows()
    {
        statement::UnpaidBillsValues v;
        v.reportType = QStringLiteral("P");
        v.byDischargeDate = false;
        v.rateText = QStringLiteral("12.5");
        v.companyName = QStringLiteral("Kalinga");
        LayoutChoice u = statement::unpaidBillsLayout(v);
        QCOMPARE(u.file, QStringLiteral("UnpaidBills_NoNegativeAmountsSortedByPxName.rpt"));
        // The rate is typed as a percentage and sent as a fraction: 12.5 becomes 0.125.
        QCOMPARE(u.params[5].toDouble(), 0.125);
        // The company name goes to the layout in capitals, however it was typed.
        QCOMPARE(u.params[2], QVariant("KALINGA"));
        v.reportType = QStringLiteral("C");
        v.byDischargeDate = true;
        QCOMPARE(statement::unpaidBillsLayout(v).file, QStringLiteral("UnpaidBills.rpt"));
        QCOMPARE(statement::interestRate(QString()), 0.0);
        // Text that is no number gives a rate of 0, like an empty box, while a percent sign after
        // the number is accepted: "5%" gives 0.05.
        QCOMPARE(statement::interestRate(QStringLiteral("abc")), 0.0);
        QCOMPARE(statement::interestRate(QStringLiteral("5%")), 0.05);
        // The name keeps the base name of the layout, even from a path with backslashes, and drops
        // its folder and .rpt ending. Date and time follow with two digits each, so 5 minutes and
        // 9 seconds become 05.09.
        QCOMPARE(statement::exportFileName(QStringLiteral("/home/u/Documents"),
                                           QStringLiteral("C:\\R\\UnpaidBills.rpt"),
                                           QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))),
                 QStringLiteral("/home/u/Documents/UnpaidBills.2026.03.01.14.05.09.xls"));
        const LayoutChoice cert = statement::certificationLayout(
            {"100037", "Ms. LEONORA VILLANUEVA", "ADDR", "", "", "F"}, statement::kCertificationText, "HEAD", "TITLE");
        QCOMPARE(cert.params.size(), 9);
        QVERIFY(cert.params[5].toString().startsWith(QLatin1String("         This certification")));
        QCOMPARE(cert.subreports[1].second, (QVariantList{"100037"}));
        const LayoutChoice roza = statement::rozaLayout(
            {" 1003 ", QDate(2024, 3, 1), QDate(2024, 3, 31), "", "", "", "a", "b"});
        // The blanks around the account number are trimmed, and the date is sent as text with the
        // month first.
        QCOMPARE(roza.params[0], QVariant("1003"));
        QCOMPARE(roza.params[1], QVariant("03/01/2024"));
    }

    // Every statement layout filled with its values prints the patient's name and the ledger's
    // total of the demo confinement (19,900.00).
    void layoutsPrintTheLedger_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("item");
        // Runs over kOptionCount, so an option added to the program gets a row here by itself and
        // must print the patient's name and the total too.
        for (int option = 0; option < statement::kOptionCount; ++option)
            QTest::addRow("option %d", option) << option << -1;
        QTest::newRow("maxicare") << -1 << int(statement::DepartmentItem::Maxicare);
        QTest::newRow("by OR date") << -1 << int(statement::DepartmentItem::ByORDate);
        QTest::newRow("executive plan by department") << -1 << int(statement::DepartmentItem::ExecutivePlan);
        QTest::newRow("block without payments") << -2 << 0;
        QTest::newRow("second HMO") << -3 << 0;
        // The company statements: the unpaid bills by report type, order and patient type, the
        // client company's format; and the statement viewing's print.
        QTest::newRow("unpaid bills") << kUnpaidBills << 0;
        QTest::newRow("unpaid bills by name") << kUnpaidBills << kByName;
        QTest::newRow("unpaid bills without negative amounts") << kUnpaidBills << kNoNegative;
        QTest::newRow("unpaid bills without negative amounts by name") << kUnpaidBills << (kNoNegative | kByName);
        QTest::newRow("unpaid bills of in-patients") << kUnpaidBills << kInPatients;
        QTest::newRow("ROZA format") << kRoza << 0;
        QTest::newRow("account viewing") << kAccountViewing << 0;
    }
    void layoutsPrintTheLedger()
    {
        QFETCH(int, option);
        QFETCH(int, item);
        ReportSession session;
        StatementContext c = demo();
        c.hmoTabular = true;
        // Options 4 and 7 are printed in their tabular format. Options 1 and 5 go without it and
        // so cover the block layout.
        c.tabularFormat = option == 4 || option == 7;
        LayoutChoice choice;
        if (option >= 0)
            choice = statement::statementLayout(option, c);
        else if (option == -1)
            choice = statement::departmentLayout(statement::DepartmentItem(item), c);
        else if (option == -2) {
            c.withPersonalPayment = false;
            choice = statement::summaryLayout(statement::Summary::Block, true, c);
        } else if (option == -3)
            choice = statement::summaryLayout(statement::Summary::SecondHMO, true, c);
        // The usual expectations. The statements of the account in ROZA format and from the
        // account viewing are held to the same total, and the branches below change it only where
        // the layout counts other bills.
        QString name = QStringLiteral("VILLANUEVA, LEONORA DIZON"), total = QStringLiteral("19,900.00");
        QStringList also;
        // Without the patient's own payment of 5,000.00.
        if (option == -2)
            total = QStringLiteral("24,900.00");
        if (option == kUnpaidBills) {
            // Every bill of the demo company SAGIP, three confinements and a consultation.
            statement::UnpaidBillsValues v;
            v.reportType = QLatin1String(item & kNoNegative ? "P" : "C");
            // Choosing in-patients leaves out the consultation: the total falls from 27,470.00 to
            // 26,500.00, which is 970.00.
            v.patientType = QLatin1String(item & kInPatients ? "I" : "A");
            v.accountCode = QStringLiteral("1003");
            v.byDischargeDate = !(item & kByName);
            // Interest of 2% is added to balances above zero only. On 31,670.00 it is 633.40, so
            // the totals become 32,303.40 without the overpaid bill and 27,470.00 + 633.40 =
            // 28,103.40 with it. For in-patients the balances above zero come to 30,700.00, the
            // interest to 614.00, and the total to 27,114.00.
            v.rateText = QStringLiteral("2");
            v.companyName = QStringLiteral("Sagip Health Systems Inc.");
            v.certifierName = QStringLiteral("MARCIANO P. DELOS SANTOS");
            v.certifierTitle = QStringLiteral("FINANCE MANAGER");
            choice = statement::unpaidBillsLayout(v);
            session.connection().Call(choice.load->name, choice.load->args);
            // 100003's deposit and the company's payment leave its bill 4,200.00 overpaid: no bill
            // without negative amounts.
            total = QLatin1String(item & kInPatients ? "26,500.00" : item & kNoNegative ? "31,670.00" : "27,470.00");
            also = QStringList{"SAGIP HEALTH SYSTEMS INC.", "FINANCE MANAGER"};
            // The overpaid bill belongs to an in-patient, so the name is expected in the
            // in-patients' print as well.
            if (!(item & kNoNegative))
                also << QStringLiteral("PADILLA, VICENTE TORRES");  // 100003, overpaid
            // 2% of each bill's balance above zero, then the balance with it.
            also << QLatin1String(item & kInPatients ? "27,114.00" : item & kNoNegative ? "32,303.40" : "28,103.40");
        } else if (option == kRoza) {
            choice = statement::rozaLayout({QStringLiteral("1003"), QDate(2026, 11, 1), QDate(2026, 11, 30), QString(),
                                            QStringLiteral("MARCIANO P. DELOS SANTOS"),
                                            QStringLiteral("FINANCE MANAGER"),
                                            QStringLiteral("Sagip Health Systems Inc."), QString()});
            also = QStringList{"SAGIP HEALTH SYSTEMS INC.", "November 30, 2026", "FINANCE MANAGER"};
        } else if (option == kAccountViewing) {
            choice = statement::accountViewingLayout(QStringLiteral("100037"), QStringLiteral("V"));
        }
        QString text;
        // An exception while the layout is filled becomes a failure of this row with its own
        // message, and the remaining rows still run.
        try {
            // The summaries read the work rows their load procedure gathers, as the window runs it.
            if (choice.load)
                session.connection().Call(choice.load->name, choice.load->args);
            ModORVA::LoadReport(
                reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + choice.file),
                choice.params);
            for (const auto& [sub, values] : choice.subreports)
                ModORVA::LoadSubreport(sub, values);
            QVERIFY(ModORVA::gReport);
            // The texts are joined into one string here, so the checks below look for a part
            // anywhere in it, unlike the list searches of the other tests, which want a whole
            // text.
            text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QVERIFY2(text.contains(name), qPrintable(text));
        QVERIFY2(text.contains(total), qPrintable(text));
        if (option == kUnpaidBills && (item & kNoNegative))
            QVERIFY2(!text.contains(QLatin1String("PADILLA, VICENTE TORRES")), qPrintable(text));
        // Sorted by name, PADILLA comes before VILLANUEVA. The position proves something only if
        // both names print: the second was checked above, and the first is among the parts checked
        // below.
        if (option == kUnpaidBills && (item & kByName) && !(item & kNoNegative))
            QVERIFY2(text.indexOf(QLatin1String("PADILLA, VICENTE TORRES"))
                         < text.indexOf(QLatin1String("VILLANUEVA, LEONORA DIZON")),
                     qPrintable(text));
        for (const QString& part : std::as_const(also))
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + text));
    }

    // Two workstations on one data folder prepare the same report for other values, one right
    // after the other, and only then print it: each print shows the rows its own workstation
    // prepared, none of the other's.
    void eachWorkstationPrintsItsOwnRows_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("firstOnly");   // shown by the first workstation's print alone
        QTest::addColumn<QStringList>("secondOnly");  // by the second's alone
        QTest::newRow("summary of unpaid bills, two companies")
            << int(kUnpaidBills) << QStringList{"SAGIP HEALTH SYSTEMS INC.", "VILLANUEVA, LEONORA DIZON"}
            << QStringList{"KALINGA MEDIPLAN CORPORATION", "OBLENA, ZENAIDA FLORES"};
        // The credits of the stay alone, then with the payment after the discharge.
        QTest::newRow("block summary, two clerks")
            << int(kBlockSummary) << QStringList{"15,260.00"} << QStringList{"15,960.00"};
        // Admission and clerk are the same at both workstations, so the prints stay apart only if
        // the prepared rows are kept by workstation.
        QTest::newRow("columnar summary, one clerk at two workstations")
            << int(kColumnarSummary) << QStringList{"15,260.00"} << QStringList{"15,960.00"};
        QTest::newRow("consolidated receivable, two patients")
            << int(kConsolidated) << QStringList{"CASTRO, PABLO NAVARRO"} << QStringList{"VILLANUEVA, LEONORA DIZON"};
    }
    void eachWorkstationPrintsItsOwnRows()
    {
        QFETCH(int, report);
        QFETCH(QStringList, firstOnly);
        QFETCH(QStringList, secondOnly);
        ReportSession session;
        // The late payment is what makes the two summaries differ: 15,260.00 of credits for the
        // stay, and 15,260.00 + 700.00 = 15,960.00 for the complete statement.
        session.database().exec(QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, Amount, DrCr, TransDate) "
            "SELECT IDNum, HospNum, 'OR-LATE', 'PY', 700, 'C', datetime(DcrDate, '+5 days') "
            "FROM Patient_Data.tbPatient WHERE IDNum = '100037'"));
        // The second connection is opened on the folder the session already uses, so both
        // workstations work on the same data.
        std::array<db::Connection, 2> workstations{session.connection(),
                                                   hospitaldb::openDataFolder(session.database().folder())};
        std::array<LayoutChoice, 2> choices{preparedReport(report, 0), preparedReport(report, 1)};
        // Both procedures run before anything is printed. If the rows were shared, the second call
        // would already have replaced or joined the first one's rows when the first print starts.
        for (int i = 0; i < 2; ++i)
            workstations[i].Call(choices[i].load->name, choices[i].load->args);
        std::array<QString, 2> texts;
        for (int i = 0; i < 2; ++i)
            texts[i] = printedOn(workstations[i], choices[i]);
        const std::array<QStringList, 2> only{firstOnly, secondOnly};
        for (int i = 0; i < 2; ++i) {
            for (const QString& part : only[i]) {
                QVERIFY2(texts[i].contains(part), qPrintable(part + QStringLiteral(" not in:\n") + texts[i]));
                // The other workstation's print is searched too, so rows that were added to each
                // other's fail just like rows that were replaced.
                QVERIFY2(!texts[1 - i].contains(part), qPrintable(part + QStringLiteral(" in:\n") + texts[1 - i]));
            }
        }
    }

    // A statement's load takes the place of what the workstation loaded before for another
    // admission: the rows of a day's statements do not gather.
    void aLoadReplacesTheWorkstationsEarlierRows_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const char* p : {"BILLING..sp_ORVA_LoadSOA", "BILLING..sp_ORVA_LoadSOA_NoHMO",
                              "BILLING..sp_ORVA_LoadSOA_PHIC", "BILLING..sp_ORVA_LoadSOA_Ver2"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void aLoadReplacesTheWorkstationsEarlierRows()
    {
        QFETCH(QString, procedure);
        ReportSession session;
        db::Connection& c = session.connection();
        c.Call(procedure, {"100037", QString(), "Y", "1002"});
        // The same clerk loads another admission through the same connection, so only the
        // replacing of earlier rows can keep 100037 out of the table.
        c.Call(procedure, {"100038", QString(), "Y", "1002"});
        // The work rows are read through the connection that loaded them. When one distinct
        // admission is counted, min(IDNum) is that admission's number.
        db::Recordset rs = c.Execute(QStringLiteral("select count(*) as n, count(distinct IDNum) as admissions, "
                                                    "min(IDNum) as admission from Billing..tbBillSOAWork"));
        // A load that wrote nothing would also leave no old rows behind, so there must be some
        // rows first.
        QVERIFY(rs.Fields(QStringLiteral("n")).toInt() > 0);
        QCOMPARE(rs.Fields(QStringLiteral("admissions")).toInt(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("admission")).toString(), QStringLiteral("100038"));
    }

    // A folder an older program wrote, whose shared work tables still hold what some workstation
    // printed last, opens: the shared tables are gone and a print shows only its own rows.
    void anOlderFolderLosesItsSharedWorkTables()
    {
        ReportSession session;
        testsupport::TestDatabase& older = session.database();
        // The table is created in main, the folder's own database file, where another workstation
        // would find it.
        older.exec(QStringLiteral(
            "CREATE TABLE main.tbOrvaRepUnpaidBills (LineNum INTEGER PRIMARY KEY, AccountNum TEXT COLLATE NOCASE, "
            "AccountName TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE, HospNum TEXT COLLATE NOCASE, "
            "PatientName TEXT COLLATE NOCASE, PatientType TEXT COLLATE NOCASE, AdmissionDate DATETIME, "
            "DischargeDate DATETIME, HospitalBill MONEY DEFAULT 0, MedicalFee MONEY DEFAULT 0, "
            "Credits MONEY DEFAULT 0, Balance MONEY DEFAULT 0)"));
        // The stray row is filed under account 1002, the company that preparedReport() asks for as
        // workstation 1. It would appear in the print below if the old table were still read.
        older.exec(QStringLiteral("INSERT INTO main.tbOrvaRepUnpaidBills (AccountNum, AccountName, IDNum, PatientName, "
                                  "Balance) VALUES ('1002', 'LEFT BY ANOTHER CLERK', '999999', 'STRAY, ROW', 5)"));
        older.exec(QStringLiteral("CREATE TABLE main.tbBillSOAWork (IDNum TEXT, UserID TEXT, Statement TEXT, RevenueID "
                                  "TEXT, Department TEXT, Complete TEXT, Executive TEXT, Charges MONEY, Credits "
                                  "MONEY, HMO MONEY, LoadDate DATETIME, PRIMARY KEY (IDNum, UserID, Statement, "
                                  "RevenueID))"));
        older.exec(
            QStringLiteral("CREATE TABLE main.tbOrvaRepConsolidatedAR (LineNum INTEGER PRIMARY KEY, HospNum TEXT)"));
        // What the folder recorded at schema 2: the later upgrades not run, the scripts not current.
        older.exec(QStringLiteral("DELETE FROM main.tbDataFolderScripts WHERE Name LIKE 'upgrades/%' "
                                  "AND Name > 'upgrades/0002-one-file.sql'"));
        older.exec(QStringLiteral("UPDATE main.tbDataFolderInfo SET Value = '' WHERE Name = 'scripts'"));
        // SQLite keeps this number in the database file. Set to 2, it makes the next opening treat
        // the folder as one that still has the later upgrades ahead of it.
        older.exec(QStringLiteral("PRAGMA main.user_version = 2"));

        const QString sharedTables = QStringLiteral(
            "select count(*) from main.sqlite_master where name in "
            "('tbOrvaRepUnpaidBills', 'tbBillSOAWork', 'tbOrvaRepConsolidatedAR')");
        // The three tables must be there before the folder is opened, or finding none afterwards
        // would prove nothing.
        QCOMPARE(older.tool().Execute(sharedTables).Fields(0).toInt(), 3);

        // The folder's catalogue as the opening left it, read through the test's own handle.
        db::Connection opened = hospitaldb::openDataFolder(older.folder());
        QCOMPARE(older.tool().Execute(QStringLiteral("PRAGMA main.user_version")).Fields(0).toInt(),
                 hospitaldb::schemaVersion());
        QCOMPARE(older.tool().Execute(sharedTables).Fields(0).toInt(), 0);
        const LayoutChoice unpaid = preparedReport(kUnpaidBills, 1);
        // Runs after the shared tables are gone, so it also shows that the procedure still has a
        // place for its rows in an upgraded folder.
        opened.Call(unpaid.load->name, unpaid.load->args);
        const QString text = printedOn(opened, unpaid);
        // A patient of account 1002 must print, so the missing stray row is not just the result of
        // an empty report.
        QVERIFY2(text.contains(QLatin1String("OBLENA, ZENAIDA FLORES")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("STRAY, ROW")), qPrintable(text));
    }
};

ORVA_TEST_CLASS(TstStatementLayouts)

#include "tst_statementlayouts.moc"
