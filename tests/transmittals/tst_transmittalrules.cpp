/*
 * Checks, without opening a window, how transmittal settings turn into a report request and how
 * typed amounts and search texts are read. Each data row feeds plain values into the rule
 * functions and compares the layout file, the numbers and the parameter list with literal
 * expectations. The parameters are compared as an ordered list, so a value in the wrong position
 * fails just as a wrong value does. The tests share no state, and the date is fixed where a number
 * depends on it.
 */
#include <QTest>

#include "testregistry.h"
#include "transmittals/modtransmittal.h"

using transmittals::Mode;
using transmittals::PatientOption;

namespace {

// Turns parameters into text so that they can be compared with plain string lists. The type of a
// value is lost here: a number 1 and a text 1 look the same.
QStringList texts(const QVariantList& values)
{
    QStringList list;
    for (const QVariant& v : values)
        list << v.toString();
    return list;
}

}  // namespace

// The site's forms of a transmittal and of its reprint, and the readers of the amounts typed
// into the windows: pure rules, one table each.
class TstTransmittalRules : public QObject {
    Q_OBJECT

private slots:
    // Layout, printed number, reprint key and parameter order by site, mode and options.
    void siteMatrix_data()
    {
        // These names are looked up at run time by QFETCH and QTEST, so a renamed column must be
        // renamed in siteMatrix too, and each row must supply its values in this order and with
        // these types.
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("classMode");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("hmo");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("params");

        // The seven leading parameters of the Company layouts. Three more follow, which makes ten:
        // the printed number, the patient type and the account code, in an order that depends on
        // the site.
        const QStringList head{"HOSP ADDR", "PALAYAN", "ADDR", "OFFICER", "POS", "CLERK", "HEAD"};
        QTest::newRow("plain") << "DEFAULT" << false << 0 << false << "00000042"
                               << "OriginalBillingStatement.rpt"
                               << "00000042"
                               << "00000042" << (head + QStringList{"00000042", "I", "2001"});
        // Class mode keeps the ten positions: the class name takes the company's place and the
        // other three name fields stay as empty texts. Leaving them out would shift everything
        // after them. Option 2 gives patient type A.
        QTest::newRow("class") << "DEFAULT" << true << 2 << false << "00000042"
                               << "OriginalBillingStatement_Class.rpt"
                               << "00000042"
                               << "00000042" << QStringList{"HOSP ADDR", "CLASS C", "",         "",  "",
                                                            "CLERK",     "HEAD",    "00000042", "A", "2001"};
        // The account code goes in front of the number, and the reprint key carries the same
        // prefix as the printed number.
        QTest::newRow("YVQ code and number") << "YVQ" << false << 0 << false << "00000042"
                                             << "OriginalBillingStatement.rpt"
                                             << "2001-00000042"
                                             << "2001-00000042" << (head + QStringList{"2001-00000042", "I", "2001"});
        // The prefix is the year and the month without a leading zero, so 15 March 2025 and 000123
        // give 2025-3-000123. Unlike the two prefixed forms of the other sites, the reprint key
        // stays the bare number.
        QTest::newRow("VOND in-patient") << "VOND" << false << 0 << false << "000123"
                                         << "OriginalBillingStatement.rpt"
                                         << "2025-3-000123"
                                         << "000123" << (head + QStringList{"2025-3-000123", "I", "2001"});
        // Order B puts the account code before the printed number and the patient type, where the
        // plain order is number, type, code. The layout file and the order must change together.
        QTest::newRow("VOND out-patient: Form 3, order B")
            << "VOND" << false << 1 << false << "000123"
            << "OriginalBillingStatement_Form3.rpt"
            << "2025-3-000123"
            << "000123" << (head + QStringList{"2001", "2025-3-000123", "O"});
        // The parameter order follows site and option even in Class mode, while the layout file
        // follows the mode. The two choices are therefore separate, and one cannot be derived from
        // the other.
        QTest::newRow("VOND class out-patient: order B, no Form 3")
            << "VOND" << true << 1 << false << "000123"
            << "OriginalBillingStatement_Class.rpt"
            << "2025-3-000123"
            << "000123"
            << QStringList{"HOSP ADDR", "CLASS C", "", "", "", "CLERK", "HEAD", "2001", "2025-3-000123", "O"};
        // The prefix follows the patient option: OPD- for option 1 here, IPD- for option 0 in the
        // next row. It is part of the reprint key as well.
        QTest::newRow("NUVRA out-patient") << "NUVRA" << false << 1 << false << "00000045"
                                           << "OriginalBillingStatement.rpt"
                                           << "OPD-00000045"
                                           << "OPD-00000045" << (head + QStringList{"OPD-00000045", "O", "2001"});
        QTest::newRow("NUVRA in-patient") << "NUVRA" << false << 0 << false << "00000045"
                                          << "OriginalBillingStatement.rpt"
                                          << "IPD-00000045"
                                          << "IPD-00000045" << (head + QStringList{"IPD-00000045", "I", "2001"});
        // The HMO layout takes eight parameters: the account code moves to the front, and the
        // clerk and the head are not sent.
        QTest::newRow("QELT HMO format") << "QELT" << false << 1 << true << "00000042"
                                         << "Transmittal_HMO.rpt"
                                         << "00000042"
                                         << "00000042" << QStringList{"2001",    "HOSP ADDR", "PALAYAN",  "ADDR",
                                                                      "OFFICER", "POS",       "00000042", "O"};
        // The HMO tick wins over Class mode when the layout is chosen. The mode still decides the
        // name block, so the class name is followed by three empty fields.
        QTest::newRow("QELT HMO tick kept in Class mode")
            << "QELT" << true << 0 << true << "00000042"
            << "Transmittal_HMO.rpt"
            << "00000042"
            << "00000042" << QStringList{"2001", "HOSP ADDR", "CLASS C", "", "", "", "00000042", "I"};
    }
    void siteMatrix()
    {
        QFETCH(QString, site);
        QFETCH(bool, classMode);
        QFETCH(int, option);
        QFETCH(bool, hmo);
        QFETCH(QString, number);
        transmittals::Generation g;
        g.site = site;
        g.mode = classMode ? Mode::Class : Mode::Company;
        g.option = PatientOption(option);
        // The patient type is set apart from the option, so a row's option must map to the letter
        // its parameters expect: 0 is I, 1 is O and 2 is A.
        g.patientType = option == 0 ? QStringLiteral("I") : option == 1 ? QStringLiteral("O") : QStringLiteral("A");
        // The blanks around the code are deliberate: each row expects 2001 without them, also
        // inside 2001-00000042.
        g.code = QStringLiteral(" 2001 ");
        g.className = QStringLiteral("CLASS C");
        g.hmoFormat = hmo;
        g.userName = QStringLiteral("CLERK");
        // A fixed day keeps the year and month prefix of the VOND rows stable whenever the test
        // runs.
        g.today = QDate(2025, 3, 15);
        transmittals::Generated done;
        done.number = number;
        // The report receives the printed number through done, so it is set before
        // generationReport is called.
        done.printedNumber = transmittals::printedNumber(g, number);
        done.names = classMode ? transmittals::NameBlock{g.className, {}, {}, {}}
                               : transmittals::NameBlock{"PALAYAN", "ADDR", "OFFICER", "POS"};
        const report::Request request = transmittals::generationReport(g, done, QStringLiteral("HOSP ADDR"),
                                                                       QStringLiteral("HEAD"));
        // QTEST compares with the named column of the current row, which is why the expected
        // values are not fetched above.
        QTEST(request.file, "file");
        QTEST(done.printedNumber, "printed");
        QTEST(transmittals::reprintKey(g, number), "key");
        QTEST(texts(request.params), "params");
        QCOMPARE(request.caption, QStringLiteral("Billing Statement"));
        QCOMPARE(request.exportSites, QStringList{QStringLiteral("ZIQ")});
    }

    // The reprint's layout by what the invoice is; the name block is empty for a class.
    void reprintLayouts_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("businessClass");
        QTest::addColumn<bool>("endorsement");
        QTest::addColumn<bool>("hmo");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("params");
        // A class reprint sends the sender where the company layouts send the clerk, and ends with
        // number and patient type. The account code is absent, so the list has nine entries.
        const QStringList cls{"ADDR1", "", "", "", "", "SENDER", "HEAD", "00000039"};
        QTest::newRow("class with endorsement row")
            << "DEFAULT" << true << true << false << "I"
            << "OriginalBillingStatement_ClassReprint.rpt" << (cls + QStringList{"I"});
        // The HMO tick is set here on purpose: on this site a class invoice keeps its class
        // layout. Without the endorsement row the ordinary class layout is used in place of the
        // reprint one.
        QTest::newRow("class") << "DEFAULT" << true << false << true << "O"
                               << "OriginalBillingStatement_Class.rpt" << (cls + QStringList{"O"});
        QTest::newRow("HMO") << "QELT" << false << false << true << "O"
                             << "Transmittal_HMO.rpt"
                             << QStringList{"2001", "ADDR1", "PALAYAN", "ADDR", "OFF", "POS", "00000039", "O"};
        // The endorsement flag is set but changes nothing for a company invoice. Site and patient
        // type O choose Form 3 and its order, with the code before the number.
        QTest::newRow("VOND out-patient")
            << "VOND" << false << true << false << "O"
            << "OriginalBillingStatement_Form3.rpt"
            << QStringList{"ADDR1", "PALAYAN", "ADDR", "OFF", "POS", "CLERK", "HEAD", "2001", "00000039", "O"};
        QTest::newRow("VOND in-patient is plain")
            << "VOND" << false << false << false << "I"
            << "OriginalBillingStatement.rpt"
            << QStringList{"ADDR1", "PALAYAN", "ADDR", "OFF", "POS", "CLERK", "HEAD", "00000039", "I", "2001"};
    }
    void reprintLayouts()
    {
        QFETCH(QString, site);
        QFETCH(bool, businessClass);
        QFETCH(bool, endorsement);
        QFETCH(bool, hmo);
        QFETCH(QString, type);
        transmittals::ReprintFacts facts;
        facts.businessClass = businessClass;
        facts.endorsementReprint = endorsement;
        facts.sender = QStringLiteral("SENDER");
        if (!businessClass)
            facts.names = {"PALAYAN", "ADDR", "OFF", "POS"};
        // One row of the invoice grid by position: 2 is the invoice number, 5 the account code and
        // 6 the patient type. The number is already in its stored form and is sent without a
        // further prefix.
        const QStringList cells{"", "11/20/2026", "00000039", "SENDER", "", "2001", type, "11/24/2026", "", ""};
        // The first argument is filled by position, so the order of its members matters: site, HMO
        // tick, address, head, user.
        const report::Request request = transmittals::reprintReport(
            {site, hmo, QStringLiteral("ADDR1"), QStringLiteral("HEAD"), QStringLiteral("CLERK")}, facts, cells);
        QTEST(request.file, "file");
        QTEST(texts(request.params), "params");
        QCOMPARE(request.caption, QStringLiteral("Original Billing Statement"));
    }

    // Each receipt column sends the row's other stored cells as they stand.
    void receiptArguments_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("sent");
        // The five values sent are cells 2, 4, 7, 8 and 9, with the edited column's cell replaced
        // by the entry. Blanks around the entry are dropped, so " JUAN " is sent as JUAN.
        QTest::newRow("receiver") << 4 << " JUAN "
                                  << QStringList{"00000039", "JUAN", "11/24/2026", "11/25/2026", "PAY"};
        QTest::newRow("date received keeps the rest")
            << 7 << "12/01/2026" << QStringList{"00000039", "ANA", "12/01/2026", "11/25/2026", "PAY"};
        QTest::newRow("second date") << 8 << "12/02/2026"
                                     << QStringList{"00000039", "ANA", "11/24/2026", "12/02/2026", "PAY"};
        // An emptied entry is sent as an empty text. It must not fall back to the stored PAY, or
        // the clerk could never clear the cell.
        QTest::newRow("free text emptied") << 9 << "" << QStringList{"00000039", "ANA", "11/24/2026", "11/25/2026", ""};
    }
    void receiptArguments()
    {
        QFETCH(int, column);
        QFETCH(QString, entry);
        // The blanks around the invoice number show that stored cells are trimmed too before they
        // are sent.
        const QStringList cells{"",     "11/20/2026", " 00000039 ", "CLERK",      "ANA",
                                "2001", "I",          "11/24/2026", "11/25/2026", "PAY"};
        QTEST(texts(transmittals::receiptArguments(column, cells, entry)), "sent");
    }

    void amountsAndSearchTexts()
    {
        // The amount is the second cell. The grouping comma is ignored and a blank row adds
        // nothing: 1,234.50 and 100.00 give 1334.5.
        QCOMPARE(transmittals::total({{"1", "1,234.50", ""}, {"2", "100.00", ""}, {"", "", ""}}).toString(),
                 QStringLiteral("1334.5"));
        QCOMPARE(transmittals::beginningBalance(QStringLiteral("1,500.00")), QStringLiteral("1500"));
        QCOMPARE(transmittals::beginningBalance(QString()), QStringLiteral("0"));
        // The text starts with a blank and drops needless decimals, so 1500.50 becomes " 1500.5"
        // and a dangling point disappears. An empty entry counts as zero.
        QCOMPARE(transmittals::lumpsumAmount(QStringLiteral("1500.50")), QStringLiteral(" 1500.5"));
        QCOMPARE(transmittals::lumpsumAmount(QStringLiteral("2000.")), QStringLiteral(" 2000"));
        QCOMPARE(transmittals::lumpsumAmount(QString()), QStringLiteral(" 0"));
        // A one-character text goes to the company search; digits and one letter are an invoice.
        QVERIFY(!transmittals::isInvoiceNumberText(QStringLiteral("P")));
        QVERIFY(transmittals::isInvoiceNumberText(QStringLiteral("00000039A")));
        QVERIFY(!transmittals::isInvoiceNumberText(QStringLiteral("PALAYAN")));
        // The two choices become two letters ahead of the address: 3 and 1 give A, D, while 0 and
        // 0 give D, A.
        const report::Request all = transmittals::lumpsumReport(3, 1, QStringLiteral("ADDR"));
        QCOMPARE(texts(all.params), (QStringList{"A", "D", "ADDR"}));
        QCOMPARE(texts(transmittals::lumpsumReport(0, 0, QStringLiteral("ADDR")).params),
                 (QStringList{"D", "A", "ADDR"}));
        QCOMPARE(all.file, QStringLiteral("ListOfLumpsumPayments.rpt"));
    }
};

ORVA_TEST_CLASS(TstTransmittalRules)
#include "tst_transmittalrules.moc"
