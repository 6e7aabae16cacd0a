/*
 * Prints the ledger's reports for a demo patient and searches the printed text for what must and
 * must not appear. Each ledger function returns a request holding a layout file, parameters and
 * sometimes subreports. The test loads the main report first, then its subreports, and reads the
 * texts of the resulting document from ModORVA::gReport. A ReportSession has to be open while a
 * report is loaded and printed, since the data comes through its connection. The remaining tests
 * check the subreport values, an admission without room history, and the small lookups behind
 * account names, letter amounts and confinement dates.
 */
#include <QTest>

#include "ledger/modledger.h"
#include "testregistry.h"
#include "tst_reportfixtures.h"

using reportfixtures::ReportSession;

// The ledger's reports, filled with the values its popups and buttons hand them, show the demo
// patient's confinement.
class TstLedgerReports : public QObject {
    Q_OBJECT

    static ledger::CommandContext demoPatient()
    {
        ledger::CommandContext c;
        // The order matters: hospital number first, then admission number. Both are strings, so
        // exchanging them would still compile.
        c.inputs = {QStringLiteral("00008041"), QStringLiteral("100037"), QString()};
        c.lastName = QStringLiteral("VILLANUEVA");
        c.firstName = QStringLiteral("LEONORA");
        c.middleName = QStringLiteral("DIZON");
        return c;
    }

private slots:
    void showsTheAccount_data()
    {
        // The report column is an index into the list of requests built in showsTheAccount, so a
        // row's number and the list's order must change together.
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("absent");
        // The ledger is asked for by hospital number, not by admission, which is why the balance
        // of 100038 appears beside the lines of 100037. Code C leaves the professional fees out,
        // and the next row's code P brings them in.
        QTest::newRow("receivable ledger, complete")
            << 0 << QStringList{"RECEIVABLE LEDGER",     "Account: VILLANUEVA, LEONORA DIZON",
                                "Admission 100037",      "ROOM AND BOARD",
                                "MEDICARE (PHIC) SHARE", "6,860.00",
                                "Balance of 100038",     "3,050.00"}
            << QStringList{"PROFESSIONAL FEE"};
        QTest::newRow("receivable ledger, with professional fees")
            << 1 << QStringList{"PROFESSIONAL FEE", "12,000.00", "6,050.00"} << QStringList{};
        // This row and the next divide the same ledger: PHARMACY must appear here and be absent
        // there, and ROOM AND BOARD the other way round.
        QTest::newRow("receivable ledger, employees' medicines")
            << 2 << QStringList{"PHARMACY", "6,860.00"} << QStringList{"ROOM AND BOARD"};
        QTest::newRow("receivable ledger, without employees' medicines")
            << 3 << QStringList{"ROOM AND BOARD", "LABORATORY"} << QStringList{"PHARMACY"};
        // This list is asked for by admission, so a reference that doesn't belong on it, C1479AR,
        // must not print.
        QTest::newRow("list of AR entries")
            << 4 << QStringList{"LIST OF AR ENTRIES", "Admission No. 100037", "C1474AR", "9 entries", "19,900.00"}
            << QStringList{"C1479AR"};
        QTest::newRow("room history") << 5
                                      << QStringList{"HISTORY OF ROOM ACCOMODATION", "Patient: Ms. LEONORA VILLANUEVA",
                                                     "W101", "SP201", "2 room(s)"}
                                      << QStringList{"W102"};
        QTest::newRow("patient information") << 6
                                             << QStringList{"PATIENT ADMISSION INFORMATION",
                                                            "VILLANUEVA, LEONORA DIZON",
                                                            "COMMUNITY-ACQUIRED PNEUMONIA",
                                                            "HYPERTENSION",
                                                            "LB001",
                                                            "XR001",
                                                            "SAGIP HEALTH SYSTEMS INC."}
                                             << QStringList{"ACUTE GASTROENTERITIS"};
        // With no change of account recorded, the report must still print its title and a count of
        // 0 instead of coming out empty.
        QTest::newRow("account history") << 7 << QStringList{"UPDATE ACCOUNT HISTORY", "0 change(s) of account"}
                                         << QStringList{};
        QTest::newRow("hospital bill processing sheet")
            << 8
            << QStringList{"HOSPITAL BILL PROCESSING SHEET", "ROOM AND BOARD", "15,700.00", "12,000.00", "19,900.00"}
            << QStringList{};
    }
    void showsTheAccount()
    {
        QFETCH(int, report);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, absent);
        // Declared before anything is loaded and kept to the end of the test, because the reports
        // read their data through it.
        ReportSession session;
        const ledger::CommandContext c = demoPatient();
        const QString name = QStringLiteral("VILLANUEVA, LEONORA DIZON");
        const QString address = QStringLiteral("19 KAMIA ST. MALIWANAG");
        const QString addressee = QStringLiteral("Ms. LEONORA VILLANUEVA");
        // All nine requests are built for every row, though only one is printed. The position in
        // this list is the row's report number: 0 to 3 are the receivable ledger under the codes
        // C, P, M and E.
        const QList<report::Request> requests{
            ledger::receivableLedgerReport(c.inputs.hospNum, QStringLiteral("C"), ModORVA::gAddress1, name, address),
            ledger::receivableLedgerReport(c.inputs.hospNum, QStringLiteral("P"), ModORVA::gAddress1, name, address),
            ledger::receivableLedgerReport(c.inputs.hospNum, QStringLiteral("M"), ModORVA::gAddress1, name, address),
            ledger::receivableLedgerReport(c.inputs.hospNum, QStringLiteral("E"), ModORVA::gAddress1, name, address),
            ledger::listOfAREntriesReport(c.inputs.admissionNumber, ModORVA::gAddress1),
            ledger::roomHistoryReport(c.inputs.admissionNumber, addressee),
            ledger::patientInformationReport(c, ModORVA::gAddress1),
            ledger::accountHistoryReport(c.inputs.admissionNumber, addressee),
            ledger::hbpsReport(c.inputs.admissionNumber, ModORVA::gAddress1),
        };
        const report::Request& request = requests[report];
        ModORVA::LoadReport(
            reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + request.file),
            request.params);
        // The subreports belong to the report just loaded, so they can only be given their values
        // after it.
        for (const auto& [sub, values] : request.subreports)
            ModORVA::LoadSubreport(sub, values);
        QVERIFY(ModORVA::gReport);
        // Texts are joined by line breaks, so an expected string has to lie within a single
        // printed text; a label and a figure printed separately must be listed as two strings.
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        // The first missing string ends the test, and the message carries the whole printed text
        // to show what came out instead. Passing both values to one arg call keeps a percent sign
        // in the first from being taken as a placeholder.
        for (const QString& shown : shows)
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("\"%1\" is not in:\n%2").arg(shown, text)));
        for (const QString& notShown : absent)
            QVERIFY2(!text.contains(notShown), qPrintable(QStringLiteral("\"%1\" is in:\n%2").arg(notShown, text)));
    }

    // The patient information's subreports: the diagnoses of the admission, the exams of the
    // admission and of the patient's hospital number.
    void patientInformationSubreports()
    {
        // Only the request is examined and nothing is printed, so no session is opened.
        const ledger::CommandContext c = demoPatient();
        const report::Request request = ledger::patientInformationReport(c, QStringLiteral("DEMO CITY"));
        QCOMPARE(request.subreports.size(), 2);
        QCOMPARE(request.subreports[0].first, QStringLiteral("Diagnosis"));
        QCOMPARE(request.subreports[0].second, (QVariantList{c.inputs.admissionNumber}));
        QCOMPARE(request.subreports[1].first, QStringLiteral("Exams"));
        // The exams take four values in this order: admission, full name as "VILLANUEVA, LEONORA
        // DIZON", the admission again, then the hospital number. The outer parentheses are needed
        // because the commas inside braces would otherwise split the macro's arguments.
        QCOMPARE(request.subreports[1].second,
                 (QVariantList{c.inputs.admissionNumber,
                               c.lastName + QStringLiteral(", ") + c.firstName + QLatin1Char(' ') + c.middleName,
                               c.inputs.admissionNumber, c.inputs.hospNum}));
        // Were the two numbers equal, the comparisons above would pass even with them exchanged.
        QVERIFY(c.inputs.admissionNumber != c.inputs.hospNum);
    }

    // An admission whose room was never changed has no history rows: its own room shows.
    void roomHistoryOfAnAdmissionNeverMoved()
    {
        ReportSession session;
        // The addressee is left empty, as only the room matters here.
        const report::Request request = ledger::roomHistoryReport(QStringLiteral("100003"), QString());
        ModORVA::LoadReport(
            reportfixtures::layoutsFolder().filePath(QStringLiteral("REPORTS_DEFAULT\\") + request.file),
            request.params);
        QVERIFY(ModORVA::gReport);
        const QString text = reportfixtures::printedTexts(ModORVA::gReport->document()).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QLatin1String("W103")), qPrintable(text));
    }

    // The stand-in account name of a personal account and the letter's amount.
    void accountNameAndLetterAmount()
    {
        ReportSession session;
        db::Connection& c = session.connection();
        // The blanks around the account number are deliberate: the lookup must find the patient in
        // spite of them.
        const auto [name, address] = ledger::AccountNameAndAddress(c, QStringLiteral(" 00008041 "));
        QCOMPARE(name, QStringLiteral("VILLANUEVA, LEONORA DIZON"));
        QVERIFY2(address.startsWith(QLatin1String("19 KAMIA ST. MALIWANAG")), qPrintable(address));
        // An unknown account gives two empty strings, not an error.
        QCOMPARE(ledger::AccountNameAndAddress(c, QStringLiteral("NOBODY")), (std::pair<QString, QString>{}));
        QCOMPARE(ledger::ReminderLetterAmount(c, QStringLiteral("100037")).toPlain(), QStringLiteral("7900.00"));
        // An admission that doesn't exist comes to zero, so the caller gets a printable amount in
        // either case.
        QCOMPARE(ledger::ReminderLetterAmount(c, QStringLiteral("999999")).toPlain(), QStringLiteral("0.00"));
        // The time of day is dropped, and an empty second date leaves the dash with nothing after
        // it.
        QCOMPARE(ledger::confinementDates(QStringLiteral("01/02/2026 09:15:00"), QString()),
                 QStringLiteral("01/02/2026 - "));
    }
};

ORVA_TEST_CLASS(TstLedgerReports)

#include "tst_ledgerreports.moc"
