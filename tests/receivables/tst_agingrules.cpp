/*
 * Checks the receivables rules on two levels. The first class calls the rule functions directly
 * with fixed dates and compares results, including the value lists built for the report layouts.
 * The second opens the aging dialog and works its controls, then looks at the messages, the boxes,
 * the focus and the stored remarks. In those tests a ScriptedDialogs object has to know the
 * expected message or pick list before the step that raises it, and verifyDone afterwards confirms
 * that it came.
 */
#include <QDateEdit>
#include <QTest>

#include "picklistscript.h"
#include "platform/db/dates.h"
#include "platform/reportengine/layout.h"
#include "startup/commands.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

// The rules of the dialogs that need no window: the period, the amounts read whole and the month.
class TstReceivableRules : public QObject {
    Q_OBJECT

private slots:
    // A period is refused when it ends after today or starts after its end. Both limits are
    // included, so a single day that is today passes.
    void period_data()
    {
        QTest::addColumn<int>("start");  // days from today
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("refused");
        QTest::newRow("today to today") << 0 << 0 << false;
        // The dates are in order, so the end lying in the future is the one reason to refuse.
        QTest::newRow("an end of tomorrow") << 0 << 1 << true;
        // Counted from 29 February 2024 this is 28 to 27 February: both days are past, so only
        // their order can cause the refusal.
        QTest::newRow("a start a day after the end") << -1 << -2 << true;
        QTest::newRow("a year to yesterday") << -365 << -1 << false;
    }
    void period()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, refused);
        // A fixed day keeps the result independent of the clock. Being a leap day, it puts
        // tomorrow at 1 March 2024 and the start 365 days back at 1 March 2023.
        const QDate today(2024, 2, 29);
        QCOMPARE(receivables::periodRefused(today.addDays(start), today.addDays(end), today), refused);
    }

    // Amounts read whole, their grouping included; anything else is no amount.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("amount");
        QTest::newRow("grouped") << "1,500" << true << 1500.0;
        QTest::newRow("grouped with cents") << "12,345,678.50" << true << 12345678.5;
        // Spaces around the number do not matter.
        QTest::newRow("plain") << " 1250 " << true << 1250.0;
        QTest::newRow("a fraction") << ".5" << true << 0.5;
        // A comma has to be followed by a full group of three digits, so this is refused rather
        // than read as 15 or 1.5.
        QTest::newRow("a comma out of place") << "1,5" << false << 0.0;
        QTest::newRow("letters") << "12A" << false << 0.0;
        // A blank gives no amount at all, which is different from an amount of 0. The 0.0 in
        // refused rows is a filler that is never compared.
        QTest::newRow("blank") << "  " << false << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, amount);
        const std::optional<double> got = receivables::wholeAmount(text);
        // Has to come before the amount is used: the optional may be dereferenced only when it
        // holds a value.
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, amount);
    }

    // The given day may itself be a limit of its month: 28 February 2023 is the last day and 1
    // December 2024 the first.
    void month_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("February of a leap year") << QDate(2024, 2, 17) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February") << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        // The month after this one lies in the next year, and the last day must still come out as
        // 31 December 2024.
        QTest::newRow("December") << QDate(2024, 12, 1) << QDate(2024, 12, 1) << QDate(2024, 12, 31);
    }
    void month()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QCOMPARE(receivables::monthOf(day), std::make_pair(first, last));
    }

    // Two dialogs share each of these layouts: every caller sends its own list, and each value
    // lands in the layout's field of its meaning ("Field=value", every value sent, in order).
    void valuesOfEachCaller_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("fields");
        const QString address = QStringLiteral("DEMO CITY");

        receivables::CompanyStatementValues company;
        company.reportType = QStringLiteral("c");
        company.beginning = QDate(2025, 1, 1);
        company.ending = QDate(2025, 12, 31);
        company.account = QStringLiteral("1003");
        company.hospitalAddress = address;
        company.company = {QStringLiteral("SAGIP"), QStringLiteral("MAKATI"), QStringLiteral("OFFICER")};
        company.preparer = QStringLiteral("CLERK");
        company.collectionHead = QStringLiteral("HEAD");
        // The trailing space is deliberate test data: the value is expected to go out with it,
        // untrimmed.
        company.signatoryName = QStringLiteral("SIGNATORY ");
        const report::Request byCompany = *receivables::companyStatementReport(company);
        // The account 1003 is set above but is not sent. This caller's list ends with the
        // signatory, the eighth value, and so stops just before the layout's Account field.
        QTest::newRow("aging by company: no account")
            << byCompany.file << byCompany.params
            << QStringList{"StartDate=01/01/2025", "EndDate=12/31/2025", "Address=" + address, "CompanyName=SAGIP",
                           "CompanyAddress=MAKATI", "Preparer=CLERK", "CollectionHead=HEAD",
                           "Signatory=SIGNATORY "};

        // This one object serves three requests and is changed between them, so a field keeps its
        // earlier setting until a line below replaces it. Moving a request up or down changes what
        // it contains.
        receivables::AgingValues aging;
        aging.site = QStringLiteral("KQW");
        aging.start = QDate(2025, 1, 1);
        aging.end = QDate(2025, 12, 31);
        aging.hospitalAddress = address;
        aging.scope = receivables::Scope::Company;
        aging.account = QStringLiteral("1003");
        aging.withPF = true;
        aging.withAddress = true;
        // What both reports at this site begin with. The five company and signatory fields are
        // sent empty instead of being left out, because values are matched by position and Account
        // has to stay ninth. The end carries the last moment of its day, where the company
        // statement sends the bare date.
        const QStringList agingHead{"StartDate=01/01/2025",
                                    "EndDate=12/31/2025 23:59:59.99",
                                    "Address=" + address,
                                    "CompanyName=",
                                    "CompanyAddress=",
                                    "Preparer=",
                                    "CollectionHead=",
                                    "Signatory=",
                                    "Account=1003",
                                    "Class=",
                                    "WithPF=1",
                                    "WithCutoff=0"};
        aging.reportType = QStringLiteral("Aging - Detail Report");
        const report::Request detail = *receivables::agingReport(aging);
        // This type adds WithAddress as a thirteenth value.
        QTest::newRow("aging at KQW, detail") << detail.file << detail.params << agingHead + QStringList{"WithAddress=1"};
        aging.reportType = QStringLiteral("Aging - Detail Report Hospital");
        const report::Request hospital = *receivables::agingReport(aging);
        // withAddress is still true, but this type does not send it, so the list ends with the
        // twelfth value.
        QTest::newRow("aging at KQW, hospital") << hospital.file << hospital.params << agingHead;

        // Any day stands for its whole month: 12 February 2024 becomes 02/01/2024 to 02/29/2024.
        // The spaces around the account are expected to be trimmed.
        const report::Request month =
            receivables::diagnosisOfTheMonth(QDate(2024, 2, 12), QStringLiteral(" 1003 "), address);
        QTest::newRow("diagnosis of the month") << month.file << month.params
                                                << QStringList{"StartDate=02/01/2024", "EndDate=02/29/2024",
                                                               "Account=1003", "Address=" + address};
        // The account is left at 1003 from the requests above. With the scope set to a class
        // below, it must go out empty, or the report would be narrowed to an account the user no
        // longer asks for.
        aging.site.clear();
        aging.reportType = QStringLiteral("Summary of Patients with Diagnosis");
        aging.scope = receivables::Scope::Class;
        aging.classCode = QStringLiteral("H");
        aging.className = QStringLiteral("HMO");
        aging.balance = 1000;
        const report::Request diagnosis = *receivables::agingReport(aging);
        // Begins with the same four fields as the diagnosis of the month, which stops there, and
        // goes on with the class and the least balance. The end is the bare date here, without a
        // time.
        QTest::newRow("diagnosis of a class, a stale account")
            << diagnosis.file << diagnosis.params
            << QStringList{"StartDate=01/01/2025", "EndDate=12/31/2025", "Account=", "Address=" + address,
                           "Class=H",      "ClassName=HMO",       "MinBalance=1000"};
    }
    // Names each value after the parameter at the same position in the layout. A value that slips
    // by one place then shows under the wrong name, even if its text is right.
    void valuesOfEachCaller()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, fields);
        // The names come from the layout file itself, so reordering its parameters without
        // changing the callers fails this test.
        const report::Layout layout =
            report::loadLayout(QStringLiteral(ORVA_LAYOUTS_DIR "/REPORTS_DEFAULT/") + file);
        QStringList sent;
        // Follows the values, not the parameters, so layout fields that get no value are not
        // listed. A value beyond the last parameter appears with an empty name, as value() returns
        // a default there instead of failing.
        for (int i = 0; i < values.size(); ++i)
            sent << layout.parameters.value(i).name + QLatin1Char('=') + values[i].toString();
        QCOMPARE(sent, fields);
    }
};

// The rules the aging dialog keeps beside its reports: the period it refuses, the account picker,
// the balance box and the remarks of the summary of accounts.
class TstAgingRules : public ReceivablesTest {
    Q_OBJECT

private slots:
    // A refused period says so and prints nothing; Cancel closes the dialog whatever its period.
    void refusedPeriod()
    {
        QWidget* window = open(QStringLiteral("frmAging"), QStringLiteral("Aging - Detail Report"));
        QVERIFY(window);
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(0)"))
            ->setDate(QDate::currentDate().addDays(1));
        // A date edit holds its date within its maximum, so the limit is raised first; otherwise
        // the end might not reach tomorrow.
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(1)"))->setMaximumDate(QDate(9999, 1, 1));
        // Start and end are now both tomorrow: in order, but in the future, which is what gets the
        // period refused.
        testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(1)"))
            ->setDate(QDate::currentDate().addDays(1));
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Invalid Report Period..."), ui::OK).buttons(ui::OKOnly);
            // optOptions(0) prints and optOptions(1) cancels. The similar name optOption belongs
            // to the choice between all accounts and one.
            QVERIFY(testsupport::click(window, QStringLiteral("optOptions(0)")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmAging")));
        // Expects no dialog at all: the period is still the refused one, and Cancel must not
        // complain about it.
        ScriptedDialogs none;
        QVERIFY(testsupport::click(window, QStringLiteral("optOptions(1)")));
        QVERIFY(none.verifyDone());
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmAging")));
    }

    // The account picker: a numeric code stands as typed and empties the name shown before (a
    // report would print that company's name over the patient's); a company found shows its name;
    // one not found empties both, says so and keeps the focus.
    void accountPicker_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("numeric, the name emptied") << "00008041"
                                                   << "00008041"
                                                   << "" << false;
        QTest::newRow("a company picked by its name") << "SAGIP"
                                                      << "1003"
                                                      << "SAGIP HEALTH SYSTEMS INC." << false;
        QTest::newRow("not found") << "NO SUCH CO"
                                   << ""
                                   << "" << true;
    }
    void accountPicker()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QWidget* window = open(QStringLiteral("frmAging"), QStringLiteral("Aging - Detail Report"));
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        // Puts a company name in place by hand, so that the rows that should empty it have
        // something to empty.
        box(window, QStringLiteral("txtAccount(1)"))->setText(QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        // The code typed next must not be joined to the 1003 entered above.
        box(window, QStringLiteral("txtAccount(0)"))->clear();
        ScriptedDialogs dialogs;
        // Three cases: a refused code brings a message, a code that changes brings the pick list
        // (SAGIP becomes 1003), and one that stays as typed, such as 00008041, brings no dialog.
        if (refused)
            dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
        else if (code != typed)
            // The billing component lists the companies the name begins; the clerk picks the first.
            dialogs.onModal<components::PickList>(testsupport::pickRow(0));
        // Leaving the box is what starts the lookup, so the expected dialog has to be queued by
        // now.
        patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), typed);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), code);
        QCOMPARE(box(window, QStringLiteral("txtAccount(1)"))->text(), name);
        if (refused)
            QCOMPARE(testsupport::focusedControl(), box(window, QStringLiteral("txtAccount(0)")));
    }

    // The diagnosis report's least balance: a number is shown grouped, anything else refused.
    void balanceBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a whole number") << "1250"
                                        << "1,250.00" << false;
        QTest::newRow("grouped") << "1,250.5"
                                 << "1,250.50" << false;
        // A refused entry does not stay in the box: it is replaced by 0.00.
        QTest::newRow("letters") << "ABC"
                                 << "0.00" << true;
    }
    void balanceBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        QWidget* window = open(QStringLiteral("frmAging"), QStringLiteral("Summary of Patients with Diagnosis"));
        QVERIFY(window);
        // Without this the typed text would mix with the amount already in the box.
        box(window, QStringLiteral("txtBalance"))->clear();
        ScriptedDialogs dialogs;
        if (refused)
            dialogs.expectMessage(QStringLiteral("Invalid number!"), ui::OK).icon(ui::Critical);
        patientstest::enterAndLeave(window, QStringLiteral("txtBalance"), typed);
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(window, QStringLiteral("txtBalance"))->text(), shown);
        // One comparison covers both outcomes: after a refusal the focus must be in the box, and
        // after a good number it must have left it.
        QCOMPARE(testsupport::focusedControl() == box(window, QStringLiteral("txtBalance")), refused);
    }

    // The remarks of a report date: shown when the date is picked, empty for a date without any,
    // and stored under the date printed.
    void remarksOfTheReportDate()
    {
        const QDate today = QDate::currentDate();
        // Remarks are stored for three and five days ago; the day two days ago is left without
        // any, to be filled by printing.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaSummaryOfAccounts_Remarks (ReportDate, Remarks) "
                                       "VALUES (?, 'SENT TO THE BOARD')"),
                        {today.addDays(-3).toString(Qt::ISODate)});
        // Remarks another program stored with a time of day belong to that day all the same.
        m_session->exec(QStringLiteral("INSERT INTO Billing.tbOrvaSummaryOfAccounts_Remarks (ReportDate, Remarks) "
                                       "VALUES (?, 'KEPT WITH A TIME')"),
                        {today.addDays(-5).toString(Qt::ISODate) + QStringLiteral(" 14:30:00")});
        QList<orva::ControlSetting> settings = orva::agingOneDateLayout();
        settings << orva::setting::hidden(QStringLiteral("optOption(0)"));
        QWidget* window = open(QStringLiteral("frmAging"), QStringLiteral("SUMMARY OF ACCOUNTS"), settings);
        QVERIFY(window);
        auto* date = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(1)"));
        // The remarks of this day are stored with 14:30:00 after the date, so a search for the
        // bare date alone would miss them.
        date->setDate(today.addDays(-5));
        QCOMPARE(box(window, QStringLiteral("txtRemarks"))->text(), QStringLiteral("KEPT WITH A TIME"));
        date->setDate(today.addDays(-3));
        QCOMPARE(box(window, QStringLiteral("txtRemarks"))->text(), QStringLiteral("SENT TO THE BOARD"));
        // Moving to a day without remarks must empty the box; otherwise the text of three days ago
        // would be printed and stored under this day.
        date->setDate(today.addDays(-2));
        QCOMPARE(box(window, QStringLiteral("txtRemarks"))->text(), QString());
        box(window, QStringLiteral("txtRemarks"))->setText(QStringLiteral("FOR COLLECTION"));
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        ScriptedDialogs dialogs;
        // The test stores nothing for this day itself, so the remarks read back below can only
        // come from printing.
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QVERIFY2(shown->text.contains(QLatin1String("FOR COLLECTION")), qPrintable(shown->text));
        // The search uses the bare date, so the remarks must have been stored without a time of
        // day.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT Remarks FROM Billing.tbOrvaSummaryOfAccounts_Remarks "
                                            "WHERE ReportDate = ?"),
                             {today.addDays(-2).toString(Qt::ISODate)})
                     .toString(),
                 QStringLiteral("FOR COLLECTION"));
        // Remarks shown earlier under another date must be unchanged: storing touches the printed
        // date and leaves this one alone.
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT Remarks FROM Billing.tbOrvaSummaryOfAccounts_Remarks "
                                            "WHERE ReportDate = ?"),
                             {today.addDays(-3).toString(Qt::ISODate)})
                     .toString(),
                 QStringLiteral("SENT TO THE BOARD"));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the generated .moc has to be included after
// their definitions.
ORVA_TEST_CLASS(TstReceivableRules)
ORVA_TEST_CLASS(TstAgingRules)
#include "tst_agingrules.moc"
