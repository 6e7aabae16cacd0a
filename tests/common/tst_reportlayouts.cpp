#include <QDate>
#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "platform/db/currency.h"
#include "platform/reportengine/render.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using namespace reportfixtures;

namespace {

// What the callers pass to a layout of the main window, and what it then shows of the demo
// hospital.
struct Sample {
    // Values are matched to the layout's parameters by position, so the order here is part of what
    // is tested.
    QVariantList params;
    QStringList shows;                             // texts the filled report must contain
    std::function<void(db::Connection&)> prepare;  // what the caller runs before it loads the report
    bool letterhead = true;                        // false: a file of records (a bank's), no hospital heading
};

// Keyed by the bare file name, so layouts of the same name in different folders share one sample.
// An entry that leaves out the fourth value keeps letterhead true.
QHash<QString, Sample> samples()
{
    // everyLayoutFills looks for the hospital heading in the opposite letter case, "LAKESIDE DEMO
    // HOSPITAL" and "12 Rizal Avenue, Demo City", and compares case-sensitively. These two values
    // printed unchanged would therefore not satisfy that check.
    const QString address = QStringLiteral("12 RIZAL AVENUE, DEMO CITY");
    const QString company = QStringLiteral("Lakeside Demo Hospital");
    QHash<QString, Sample> s;
    s.insert(QStringLiteral("BlockListedPatients.rpt"),
             {{},
              {QStringLiteral("LIST OF BLOCKLISTED PATIENTS"), QStringLiteral("GATCHALIAN, CARLOS PANGANIBAN"),
               QStringLiteral("AGBAYANI, BEATRIZ HERRERA"), QStringLiteral("11,500.00"),
               QStringLiteral("2 blocklisted patient(s)")},
              {}});
    s.insert(QStringLiteral("CoMakerReport.rpt"),
             {{QStringLiteral("CM002"), company, address, QStringLiteral("SALONGA, BIENVENIDO CRUZ")},
              {QStringLiteral("CO-MAKER REPORT"), QStringLiteral("Co-maker CM002"),
               QStringLiteral("SALONGA, BIENVENIDO CRUZ"),
               QStringLiteral("7 LUNA ST., SAN ROQUE, DEMO CITY 9901, DEMO PROVINCE"), QStringLiteral("FATHER"),
               QStringLiteral("SELF-EMPLOYED")},
              {}});
    // The amounts tie together: 10,800.00 of the in-patient and 970.00 of the out-patient make the
    // 11,770.00 total. longStatementPrints starts its own sum from the same figure.
    s.insert(QStringLiteral("ConsolidatedARPatients.rpt"),
             {{address},
              {QStringLiteral("CONSOLIDATED ACCOUNTS RECEIVABLE"), QStringLiteral("CASTRO, PABLO NAVARRO"),
               QStringLiteral("IN-PATIENT 100007"), QStringLiteral("OUT-PATIENT P004001"),
               QStringLiteral("DR. TEODORO GUEVARRA"), QStringLiteral("10,800.00"), QStringLiteral("970.00"),
               QStringLiteral("No posted lines"), QStringLiteral("11,770.00")},
              [](db::Connection& c) {
                  // The layout takes only the address as a parameter; the patient is chosen by
                  // this call, which has to run before the report is loaded.
                  c.Call(QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR"), {QStringLiteral("00008003")});
              }});
    // The discount form after a senior citizen's discount was posted on the demo confinement.
    s.insert(QStringLiteral("DiscountForm.rpt"),
             {{QStringLiteral("100037"), QStringLiteral("SC"), QStringLiteral("JUANA DELA CRUZ"),
               QStringLiteral("SENIOR CITIZEN")},
              {QStringLiteral("DISCOUNT FORM"), QStringLiteral("SC - SENIOR CITIZEN"),
               QStringLiteral("VILLANUEVA, LEONORA DIZON"), QStringLiteral("00008041"), QStringLiteral("D301"),
               QStringLiteral("ROOM AND BOARD"), QStringLiteral("3,000.00"), QStringLiteral("600.00"),
               QStringLiteral("2,033.00"), QStringLiteral("JUANA DELA CRUZ")},
              [](db::Connection& c) {
                  // The placeholders are, in order, IDNum, Description, Discount, Gross, PHIC and
                  // RevenueID. The first line thus has a gross of 3,000.00, 600.00 under PHIC and
                  // a discount of 480.00, which is 20% of the remaining 2,400.00.
                  const QString insert = QStringLiteral(
                      "INSERT INTO Billing..tbBillDiscountDetails (IDNum, DiscountCode, Description, Discount, Gross, "
                      "ControlNum, PHIC, RevenueID, AccountNum, Remarks, TransDate) "
                      "VALUES (?, 'SC', ?, ?, ?, 'D301', ?, ?, '00008041', '', '2024-05-10 10:00:00')");
                  c.Execute(insert, {QStringLiteral("100037"), QStringLiteral("ROOM AND BOARD"), 480.0, 3000.0, 600.0,
                                     QStringLiteral("RB")});
                  c.Execute(insert, {QStringLiteral("100037"), QStringLiteral("LABORATORY"), 1553.0, 7765.0, 0.0,
                                     QStringLiteral("LB")});
                  // This line belongs to another admission, 100038, while the form is asked for
                  // 100037. The expected total of 2,033.00 is 480.00 + 1,553.00; if the form
                  // ignored the admission it would come to 2,132.00.
                  c.Execute(insert, {QStringLiteral("100038"), QStringLiteral("PHARMACY"), 99.0, 495.0, 0.0,
                                     QStringLiteral("PH")});
              }});
    s.insert(QStringLiteral("InquiryByGuarantor.rpt"),
             {{QStringLiteral("G005"), address},
              {QStringLiteral("INQUIRY BY GUARANTOR"), QStringLiteral("PROCESO L. MAGBITANG (G005)"),
               QStringLiteral("D'ANGELO, SALVADOR REYES"), QStringLiteral("9,200.00"),
               QStringLiteral("6 admission(s) and consultation(s)"), QStringLiteral("9,670.00")},
              {}});
    s.insert(QStringLiteral("ReceivableWithNoAccountNumber.rpt"),
             {{address},
              {QStringLiteral("RECEIVABLES WITH NO ACCOUNT NUMBER"), QStringLiteral("ROSALES, NICANOR LOPEZ"),
               QStringLiteral("100011"), QStringLiteral("ZAMORA, PABLO CRUZ"), QStringLiteral("11,200.00"),
               QStringLiteral("3 receivable(s)"), QStringLiteral("12,170.00")},
              {}});
    // Year and quarter are sent as 16-bit integers. The three amounts 10,500.00, 6,500.00 and
    // 14,500.00 add up to the 31,500.00 that must also appear.
    s.insert(
        QStringLiteral("WTaxQuarter.rpt"),
        {{qint16(2024), qint16(1), company, address},
         {QStringLiteral("QUARTERLY WITHHOLDING TAX REPORT"), QStringLiteral("quarter 1 of 2024"),
          QStringLiteral("(January 1 to March 31)"),
          QStringLiteral("Payor: Lakeside Demo Hospital, 12 RIZAL AVENUE, DEMO CITY"),
          QStringLiteral("Payee: DR. ABELLANA, RODRIGO SISON"), QStringLiteral("10,500.00"), QStringLiteral("6,500.00"),
          QStringLiteral("14,500.00"), QStringLiteral("31,500.00"), QStringLiteral("3,850.00")},
         {}});
    // The daily charges by business class print the account's name the dialog sends with the class.
    const QVariantList byClass{QString(), address, QStringLiteral("SAGIP HEALTH SYSTEMS INC."), QString(), QString(),
                               QString(), QStringLiteral("01/01/2000"), QStringLiteral("12/31/2030"),
                               QStringLiteral("A"), QStringLiteral("H")};
    // The three layouts take the same ten values and must print the same heading. The empty
    // strings hold the places of parameters left blank; dropping one would shift the dates and the
    // class.
    for (const char* name : {"DailyOPDChargesBC.rpt", "DailyOPDChargesBC_Summary.rpt", "DailyChargesBC_HMO.rpt"})
        s.insert(QString::fromLatin1(name),
                 {byClass, {QStringLiteral("SAGIP HEALTH SYSTEMS INC.  H  January 1, 2000 to December 31, 2030")}, {}});
    // The gross daily charges say whether the withholding tax is in them.
    s.insert(QStringLiteral("DailyRevenueChargesGross.rpt"),
             {{QStringLiteral("01/01/2000"), QStringLiteral("ALL"), QStringLiteral("A"), QStringLiteral("12/31/2030"),
               QStringLiteral("N")},
              {QStringLiteral("(withholding tax not included)")},
              {}});
    s.insert(QStringLiteral("DailyRevenueChargesSummaryGross.rpt"),
             {{QStringLiteral("01/01/2000"), QStringLiteral("ALL"), QStringLiteral("A"), QStringLiteral("12/31/2030"),
               QStringLiteral("Y")},
              {QStringLiteral("(withholding tax included)")},
              {}});
    // The final notice names the admission its caller sends again, as the letter's reference.
    {
        // The first value is 100003 and the last is 100003-F. Expecting "Adm. No. 100003-F" shows
        // that the letter's reference is taken from the last parameter and not from the first.
        QVariantList notice{QStringLiteral("100003"), QStringLiteral("DE LEON, MARCOS"), QStringLiteral("03/01/2024"),
                            1500.0, QStringLiteral("DE LEON, MARCOS"), QStringLiteral("4 SAMPAGUITA ST."),
                            QStringLiteral("DEMO CITY"), QStringLiteral("01/10/2024 - 01/15/2024"),
                            QStringLiteral("03/01/2024"), 0.0, QStringLiteral("03/01/2024"), QString(), QString()};
        // Five blank texts and then five zero amounts follow the first 13 values, which puts the
        // closing three at positions 24 to 26. The two groups differ in type, so they cannot be
        // swapped.
        for (int i = 0; i < 5; ++i)
            notice << QString();
        for (int i = 0; i < 5; ++i)
            notice << 0.0;
        notice << QStringLiteral("03/15/2024") << QStringLiteral("CARLITO BUENAFLOR") << QStringLiteral("100003-F");
        s.insert(QStringLiteral("FinalNotice.rpt"),
                 {notice, {QStringLiteral("FINAL NOTICE"), QStringLiteral("Adm. No. 100003-F")}, {}});
    }
    // The bank's diskette: its records alone, one a line. The in-patients' cash fees of the demo's
    // month posted and prepared, doctor 102's record shows.
    const auto postedMonth = [](db::Connection& c) {
        // The period is the whole month before the current one. Starting from the first of the
        // month keeps addMonths from shortening the day: on 2024-03-15 it gives 02/01/2024 to
        // 02/29/2024, and in January it goes back to December of the year before.
        const QDate today = QDate::currentDate();
        const QDate start = QDate(today.year(), today.month(), 1).addMonths(-1);
        const QVariantList period{start.toString(QStringLiteral("MM/dd/yyyy")),
                                  start.addDays(start.daysInMonth() - 1).toString(QStringLiteral("MM/dd/yyyy"))};
        // Posting comes before preparing the disk records, since the second call works on the same
        // period and is meant to find the fees already posted.
        c.Call(QStringLiteral("Billing..sp_ORVA_PostDisbursement"), period + QVariantList{QString(), "3"});
        c.Call(QStringLiteral("Billing..sp_Report_BankRemittance_Disk"), period);
    };
    s.insert(QStringLiteral("DiskStringReport.rpt"), {{}, {QStringLiteral("0071102882")}, postedMonth, false});
    // For these four no text is expected, so an empty file of records passes; they still have to
    // open, lay out at least one page, read from Billing and clip nothing.
    for (const char* name :
         {"DiskStringReportOP.rpt", "DiskStringReportCash.rpt", "DiskStringReportAR.rpt", "DiskStringReportCard.rpt"})
        s.insert(QString::fromLatin1(name), {{}, {}, {}, false});
    return s;
}

// A value each parameter type takes, for a layout no sample was written for.
QVariant anyValue(report::ParamType type)
{
    // Text leaves the switch and gets the empty string at the end. The currency value is given as
    // the text "1.00", not as a floating-point number.
    switch (type) {
    case report::ParamType::Number:
        return 1;
    case report::ParamType::Currency:
        return QStringLiteral("1.00");
    case report::ParamType::Date:
        return QDate(2024, 1, 31);
    case report::ParamType::Boolean:
        return false;
    case report::ParamType::Text:
        break;
    }
    return QString();
}

// Keeps the order of the fields, so the result can be handed straight back as the positional
// values of the same report or subreport.
QVariantList anyValues(std::span<report::ParameterField> fields)
{
    QVariantList values;
    for (const report::ParameterField& f : fields)
        values << anyValue(f.Type());
    return values;
}

}  // namespace

// Every layout of the installation opens, and fills against the demo hospital with the values
// its callers pass: a misspelt column, a broken query or a parameter out of order shows here.
class ReportLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void everyLayoutFills_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator it(layoutsFolder().absolutePath(), {QStringLiteral("*.rpt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            // The row is named by the path relative to the layouts folder, which keeps equal file
            // names in different folders apart in the results.
            const QString name = layoutsFolder().relativeFilePath(path);
            QTest::newRow(name.toUtf8().constData()) << path;
            ++count;
        }
        // Without this check a wrong or empty folder would yield no rows, and no layout would be
        // tested at all without anyone noticing.
        QVERIFY2(count > 0, qPrintable(layoutsFolder().absolutePath()));
    }

    void everyLayoutFills()
    {
        QFETCH(QString, path);
        ReportSession session;
        const QString name = QFileInfo(path).fileName();
        const QHash<QString, Sample> known = samples();
        const bool sampled = known.contains(name);
        // For an unknown name value() returns a default Sample: no step to prepare, no texts to
        // find, but letterhead still true. A new layout must therefore carry the hospital heading
        // or be given a sample that says otherwise.
        const Sample sample = known.value(name);
        // Must come before the load, because the step fills the tables the layout then reads. An
        // empty std::function tests as false and is skipped.
        if (sample.prepare)
            sample.prepare(session.connection());

        // The callers write the path with a backslash before the file name.
        const QString reportFile = QFileInfo(path).absolutePath() + QLatin1Char('\\') + name;
        if (sampled) {
            ModORVA::LoadReport(reportFile, sample.params);
        } else {
            // The parameter types are known only once the layout is open, so it is loaded without
            // values first and filled afterwards. Each subreport has parameters of its own and is
            // filled by name in the same way.
            ModORVA::LoadReport(reportFile, {});
            report::fillParameterFields(ModORVA::gReport->ParameterFields(),
                                        anyValues(ModORVA::gReport->ParameterFields()));
            for (const report::Layout& sub : ModORVA::gReport->layout().subreports)
                ModORVA::LoadSubreport(sub.name,
                                       anyValues(ModORVA::gReport->OpenSubreport(sub.name).ParameterFields()));
        }
        QVERIFY(ModORVA::gReport);
        ModORVA::gReport->setEnableParameterPrompting(false);
        // Every table of the layout has to come from the Billing database, in any letter case; the
        // message names the location that does not.
        for (report::DatabaseTable& table : ModORVA::gReport->Database().Tables())
            QVERIFY2(table.Location().startsWith(QLatin1String("Billing."), Qt::CaseInsensitive),
                     qPrintable(table.Location()));

        const report::Document& doc = ModORVA::gReport->document();
        QVERIFY(doc.pageCount() > 0);
        // The newline between texts keeps a search from matching across two neighbours, since none
        // of the expected strings contains one. A match inside a longer text is still enough.
        const QString text = printedTexts(doc).join(QLatin1Char('\n'));
        if (sample.letterhead) {
            QVERIFY2(text.contains(QLatin1String("LAKESIDE DEMO HOSPITAL")), qPrintable(text.left(400)));
            QVERIFY2(text.contains(QLatin1String("12 Rizal Avenue, Demo City")), qPrintable(text.left(400)));
        }
        for (const QString& shown : sample.shows)
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("\"%1\" is not in:\n%2").arg(shown, text)));
        // Rendered, every text shows whole: no box cuts it, none runs into its neighbour.
        QStringList clipped;
        // Collected over all pages before the check, so that one failure lists every clipped text.
        // A heading repeated on each page would be listed many times, hence the removal of
        // duplicates.
        for (int page = 0; page < doc.pageCount(); ++page)
            clipped << report::clippedTexts(doc, page);
        clipped.removeDuplicates();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // The quarter selects the fee lines by the month they were posted in.
    void withholdingTaxQuarters_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QString>("absent");
        // absent names a payee expected in the other quarter's row only, so a report that ignored
        // the quarter would fail here even though all its wanted amounts were printed.
        QTest::newRow("first quarter") << 2024 << 1
                                       << QStringList{"10,500.00", "6,500.00", "14,500.00", "31,500.00", "3,850.00"}
                                       << "Payee: DR. FLORENDO, ISIDRA MACASAET";
        QTest::newRow("second quarter")
            << 2024 << 2
            << QStringList{"(April 1 to June 30)", "8,000.00", "17,000.00", "19,000.00", "44,000.00", "4,850.00"}
            << "Payee: DR. ABELLANA, RODRIGO SISON";
        // A quarter without fees still prints its period and the grand total, but not a single
        // payee line.
        QTest::newRow("a quarter without fees")
            << 2023 << 4 << QStringList{"(October 1 to December 31)", "GRAND TOTAL"} << "Payee:";
    }

    void withholdingTaxQuarters()
    {
        QFETCH(int, year);
        QFETCH(int, quarter);
        QFETCH(QStringList, shows);
        QFETCH(QString, absent);
        ReportSession session;
        ModORVA::LoadReport(layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\WTaxQuarter.rpt")),
                            {qint16(year), qint16(quarter), ModORVA::gCompany, ModORVA::gAddress1});
        const QStringList texts = printedTexts(ModORVA::gReport->document());
        for (const QString& shown : shows)
            QVERIFY2(texts.join(QLatin1Char('\n')).contains(shown), qPrintable(shown));
        QVERIFY2(!texts.join(QLatin1Char('\n')).contains(absent), qPrintable(absent));
    }

    // The quarter is a range of dates, which the ledgers' date index serves: it prints the lines
    // the calendar rule (the year and the quarter of the line's month) picks, those at the first
    // and last moment of a quarter included, of both ledgers, and nothing for a quarter past 4.
    void withholdingTaxQuarterBounds_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("quarter");
        QTest::newRow("2023, fourth") << 2023 << 4;
        QTest::newRow("2024, first") << 2024 << 1;
        QTest::newRow("2024, second") << 2024 << 2;
        QTest::newRow("2024, third") << 2024 << 3;
        QTest::newRow("2024, fourth") << 2024 << 4;
        QTest::newRow("2025, first") << 2025 << 1;
        QTest::newRow("2024, no fifth quarter") << 2024 << 5;
        QTest::newRow("2024, no quarter 0") << 2024 << 0;
    }
    void withholdingTaxQuarterBounds()
    {
        QFETCH(int, year);
        QFETCH(int, quarter);
        ReportSession session;
        db::Connection& c = session.connection();
        // The index decides the ledger, even for tbBillDailyBill and odd for tbBillOPDailyOut.
        // Moments 1 and 2 fall in the first quarter of 2024, 3 and 4 in the second, 5 and 6 in the
        // third, 7 and 8 in the fourth, so each of these quarters gets a line from both ledgers.
        // Moments 0 and 9 lie just outside the year. Changing the order or the number of entries
        // can break this pairing.
        const QStringList moments{"2023-12-31 23:59:59",     "2024-01-01 00:00:00", "2024-03-31 23:59:59",
                                  "2024-04-01 00:00:00",     "2024-06-30 12:00:00", "2024-07-01",
                                  "2024-09-30 23:59:59.997", "2024-10-01 00:00:01", "2024-12-31 23:59:59",
                                  "2025-01-01 00:00:00"};
        for (int i = 0; i < moments.size(); ++i)
            c.Execute(
                QStringLiteral("insert into Billing..%1 (IDNum, HospNum, RefNum, ItemID, Amount, DrCr, TransDate) "
                               "values (?, '00008003', ?, '101', 1000, 'P', ?)")
                    .arg(i % 2 == 0 ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut")),
                {i % 2 == 0 ? QStringLiteral("100001") : QStringLiteral("P000001"),
                 QStringLiteral("WQB%1").arg(i, 2, 10, QLatin1Char('0')), moments[i]});
        // Works out the expected lines by the calendar, independently of the layout. The integer
        // division maps months to quarters: March gives 5 / 3 = 1, April 6 / 3 = 2 and December 14
        // / 3 = 4. No month gives 0 or 5, so those rows expect nothing.
        db::Recordset rs = c.Execute(
            QStringLiteral("select RefNum from (select RefNum, DrCr, TransDate from Billing..tbBillDailyBill union all "
                           "select RefNum, DrCr, TransDate from Billing..tbBillOPDailyOut) L where L.DrCr = 'P' and "
                           "Year(L.TransDate) = ? and (Month(L.TransDate) + 2) / 3 = ? order by RefNum"),
            {year, quarter});
        QStringList expected;
        for (; !rs.Eof(); rs.MoveNext())
            expected << rs.Fields(QStringLiteral("RefNum")).toString();
        // Holds the references of all fee lines whatever their date. A line printed in the wrong
        // quarter is thus still recognised among the report's texts and makes the comparison fail.
        QSet<QString> feeRefs;
        for (db::Recordset all =
                 c.Execute(QStringLiteral("select RefNum from Billing..tbBillDailyBill where DrCr = 'P' "
                                          "union select RefNum from Billing..tbBillOPDailyOut where "
                                          "DrCr = 'P'"));
             !all.Eof(); all.MoveNext())
            feeRefs << all.Fields(QStringLiteral("RefNum")).toString();
        ModORVA::LoadReport(layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\WTaxQuarter.rpt")),
                            {qint16(year), qint16(quarter), ModORVA::gCompany, ModORVA::gAddress1});
        // A list and not a set, so a fee line printed twice is a difference too.
        QStringList printed;
        for (const QString& t : printedTexts(ModORVA::gReport->document()))
            if (feeRefs.contains(t))
                printed << t;
        printed.sort();
        // Sorted again although the query orders it, so that both lists follow Qt's string order
        // and not the database's. The report's own order does not matter here.
        expected.sort();
        QCOMPARE(printed, expected);
        // Two empty lists would compare equal, so the four real quarters of 2024 must have at
        // least two expected lines. The other years and the quarters 0 and 5 are exempt.
        QVERIFY(quarter < 1 || quarter > 4 || year != 2024 || expected.size() >= 2);
    }

    // The consolidated receivable holds the patient prepared last, and nobody else.
    void consolidatedReceivableOfOnePatient()
    {
        ReportSession session;
        db::Connection& c = session.connection();
        const QString procedure = QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR");
        const QString rows = QStringLiteral(
            "select HospNum, IDNum, count(*) as Lines from Billing..tbOrvaRepConsolidatedAR "
            "group by HospNum, IDNum order by min(LineNum)");
        c.Call(procedure, {QStringLiteral("00008003")});
        // The second call has to replace what the first one left. If it only added rows, the
        // grouped query below would return patient 00008003 as well and the count would not be 1.
        c.Call(procedure, {QStringLiteral("00008024")});
        db::Recordset rs = c.Execute(rows);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("HospNum")).toString(), QStringLiteral("00008024"));
        QCOMPARE(rs.Fields(QStringLiteral("IDNum")).toString(), QStringLiteral("100010"));
        QCOMPARE(rs.Fields(QStringLiteral("Lines")).toString(), QStringLiteral("5"));
        // A number that matches no patient must still clear the table, otherwise the previous
        // patient's rows would show up in a report for someone else.
        c.Call(procedure, {QStringLiteral("99999999")});
        QCOMPARE(c.Execute(rows).RecordCount(), 0);
    }

    // A statement-like layout over a patient with many posted lines runs onto several pages with
    // its headings on each, and prints as many pages as it lays out.
    void longStatementPrints()
    {
        ReportSession session;
        db::Connection& c = session.connection();
        QTemporaryDir dir;
        qint64 cents = 1177000;  // what the patient owed before: 10,800.00 and 970.00
        for (int i = 0; i < 500; ++i) {
            // The last of every ten lines is a payment: 50 of the 500, posted as a credit and
            // taken off the balance, while the others are debits and added to it.
            const bool payment = i % 10 == 9;
            // In cents, so the running sum is exact. For i = 1 it is (100 + 37) * 100 + 25 =
            // 13725, stored as 137.25; the spread of values keeps the lines from all looking
            // alike.
            const qint64 amount = (100 + (i * 37) % 900) * 100 + (i % 4) * 25;
            cents += payment ? -amount : amount;
            const char* revenues[] = {"LB", "XR", "RB", "HS"};
            session.database().exec(
                QStringLiteral(
                    "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                    "UserID, RoomID, DrCr, AccountNum, PostingDate, TransDate) VALUES (?, ?, ?, ?, '', 1, ?, '3001', "
                    "'W101', ?, '1003', ?, ?)"),
                {QStringLiteral("100007"), QStringLiteral("00008003"), QStringLiteral("C%1AR").arg(20000 + i),
                 payment ? QStringLiteral("PY") : QString::fromLatin1(revenues[i % 4]), double(amount) / 100,
                 payment ? QStringLiteral("C") : QStringLiteral("D"),
                 QDate(2024, 5, 3).addDays(i / 25).toString(Qt::ISODate),
                 QDate(2024, 5, 3).addDays(i / 25).toString(Qt::ISODate) + QStringLiteral(" 13:00:00")});
        }
        // Has to follow the inserts: the report prints what this call prepared, so lines posted
        // later would be missing from it.
        c.Call(QStringLiteral("Billing..sp_Orva_RepConsolidatedPatientsAR"), {QStringLiteral("00008003")});
        ModORVA::LoadReport(layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\ConsolidatedARPatients.rpt")),
                            {QStringLiteral("12 RIZAL AVENUE, DEMO CITY")});
        // A fixed print time, set before the file is written, keeps the output independent of the
        // day the test runs.
        ModORVA::gReport->setPrintTime(QDateTime(QDate(2024, 7, 1), QTime(9, 30)));
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        ModORVA::gReport->writeFile(report::kFormatPdf, pdf);
        // Counted from the written PDF itself and then compared with the report's own PageCount,
        // so a page lost or added while writing is noticed.
        const int pages = pdfPageCount(pdf);
        QVERIFY2(pages >= 8, qPrintable(QString::number(pages)));
        QCOMPARE(pages, ModORVA::gReport->PageCount());

        // Headings on every page: the column titles and the admission the lines belong to.
        const report::Document& doc = ModORVA::gReport->document();
        // p counts from 0, so this runs from the second page to the last, where the headings have
        // to be repeated; the message adds 1 to name the page as a reader would. contains on a
        // QStringList needs a cell whose whole text is equal.
        for (int p = 1; p < doc.pageCount(); ++p) {
            QStringList texts;
            for (const report::Placed& placed : doc.pages[p].placed) {
                const report::BandInstance& band = doc.band(p, placed);
                for (const report::Cell& cell : band.cells)
                    texts << doc.cellText(band, cell, p);
            }
            QVERIFY2(texts.contains(QLatin1String("Particulars")) && texts.contains(QLatin1String("IN-PATIENT 100007")),
                     qPrintable(QStringLiteral("page %1").arg(p + 1)));
        }
        // The patient's total, summed over every page.
        const QString total = db::Currency::fromRaw(cents * 100).toDisplay();
        QVERIFY2(printedTexts(doc).contains(total), qPrintable(total));
    }
};

ORVA_TEST_CLASS(ReportLayoutsTest)
#include "tst_reportlayouts.moc"
