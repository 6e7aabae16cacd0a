/*
 * Tests which companies the medicines-benefit window accepts and what its three reports receive.
 * account() types one entry, answers the pick list or message it raises, and checks the boxes and
 * the focus left behind. reports() fills in only what the chosen option needs, prints, and
 * compares the whole list of values after replacing its placeholders. Both tests script their
 * dialogs before the action that opens them, since a modal dialog holds up the call until it is
 * answered.
 */
#include <QTest>

#include "picklistscript.h"
#include "testregistry.h"
#include "tst_salarydeductionfixture.h"

using namespace salarydeductiontest;
using testsupport::ScriptedDialogs;

// The medicines-benefit reports: only a company of the benefit's class is taken, typed as its
// code or found by its name; the three reports with their values; the window stays for another.
class TstEmployeesMeds : public SalaryDeductionTest {
    Q_OBJECT

    QWidget* openSpecific()
    {
        // Gives the window with the single-account option chosen, or null if either step fails, so
        // a caller has one result to check.
        QWidget* w = openWindow(QStringLiteral("frmEmployeesMeds"));
        if (w && !choose(w, QStringLiteral("optOption(1)")))
            return nullptr;
        return w;
    }

private slots:
    void account_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("message");  // empty: taken
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        const QString onlyBenefit = QStringLiteral("This option is only allowed for Employees Medicines Benefits!");
        QTest::newRow("the benefit's code") << "0101" << false << ""
                                            << "0101"
                                            << "LAKESIDE HOSPITAL EMPLOYEES BENEFIT";
        // Text that is not a code opens the pick list, whose first row is taken; the box then
        // holds the code 0101, not the text typed.
        QTest::newRow("the benefit found by its name") << "LAKESIDE" << true << ""
                                                       << "0101"
                                                       << "LAKESIDE HOSPITAL EMPLOYEES BENEFIT";
        QTest::newRow("another class typed as a code") << "1003" << false << onlyBenefit << ""
                                                       << "";
        QTest::newRow("another class found by its name") << "SAGIP" << true << onlyBenefit << ""
                                                         << "";
        // The class is compared with regard to case: 0909 belongs to class s and is refused like a
        // company of another class.
        QTest::newRow("the small letter s") << "0909" << false << onlyBenefit << ""
                                            << "";
        // An unknown number gets the same message as a company of the wrong class, while an
        // unknown name, in the next row, is told that the account does not exist.
        QTest::newRow("a number that is no company") << "99999" << false << onlyBenefit << ""
                                                     << "";
        QTest::newRow("no such company") << "NO SUCH CO" << false << "Account Code does not exist..."
                                         << ""
                                         << "";
    }
    void account()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pick);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(QString, name);
        // Adds the company of class s that the 0909 row types. It must exist before the entry, or
        // that row would only repeat the unknown-number case.
        ModORVA::LoginConnection().Execute(
            QStringLiteral("insert into Build_File..tbCoCompany (AccountNum, Company, Class, Status) values "
                           "('0909', 'LOWER CLASS EMPLOYEES FUND', 's', 'A')"));
        QWidget* w = openSpecific();
        QVERIFY(w);
        QVERIFY(box(w, QStringLiteral("txtAccount(0)"))->isEnabled());
        ScriptedDialogs dialogs;
        if (pick)
            dialogs.onModal<components::PickList>(testsupport::pickRow(0));
        // The icon follows from the message's first word: "This option is only allowed..." is
        // Information, "Account Code does not exist..." is Critical.
        if (!message.isEmpty())
            dialogs.expectMessage(message, ui::OK)
                .icon(message.startsWith(QLatin1String("This")) ? ui::Information : ui::Critical);
        // The result is not checked here, because some rows are meant to be refused; the boxes and
        // the script tell the outcome.
        patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), typed);
        QVERIFY(dialogs.verifyDone());
        // A refusal expects both boxes empty, so neither the text typed nor a name found may stay
        // behind.
        QCOMPARE(box(w, QStringLiteral("txtAccount(0)"))->text(), code);
        QCOMPARE(box(w, QStringLiteral("txtAccount(1)"))->text(), name);
        // Qt gives keyboard focus only within the active window, so the window is made active
        // again before the focus is read.
        QVERIFY(testsupport::showActive(w));
        if (!message.isEmpty())
            QCOMPARE(testsupport::focusedControl(), box(w, QStringLiteral("txtAccount(0)")));
    }

    void reports_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");  // "<address>" stands for the hospital's
        QTest::newRow("summary") << "optOption(0)"
                                 << "EmployeesMeds_Summary.rpt" << QStringList{"<address>"};
        QTest::newRow("summary per year") << "optOption(2)"
                                          << "EmployeesMeds_SummaryPerYear.rpt" << QStringList{"<address>"};
        // The order matters, as the lists are compared position by position. The last value is the
        // year alone, taken from the date 1 December 2025 set in the test.
        QTest::newRow("one account's year") << "optOption(1)"
                                            << "EmployeesMeds.rpt"
                                            << QStringList{"0101",
                                                           "<address>",
                                                           "MARCIANO P. DELOS SANTOS",
                                                           "FINANCE MANAGER",
                                                           "LAKESIDE HOSPITAL EMPLOYEES BENEFIT",
                                                           "<company address>",
                                                           "2025"};
    }
    void reports()
    {
        QFETCH(QString, option);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QWidget* w = openWindow(QStringLiteral("frmEmployeesMeds"));
        QVERIFY(w);
        const QDate today = QDate::currentDate();
        QCOMPARE(datePicker(w, QStringLiteral("dtpReportYear"))->maximumDate(), today);
        // The picker opens on the first of the current month: on 17 March it would show 1 March.
        QCOMPARE(datePicker(w, QStringLiteral("dtpReportYear"))->date(), QDate(today.year(), today.month(), 1));
        QVERIFY(choose(w, option));
        QString companyAddress;
        // Only the single-account report needs a company, a collector and a year; the two
        // summaries print with the hospital's address alone.
        if (option == QLatin1String("optOption(1)")) {
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtAccount(0)"), QStringLiteral("0101")));
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtCollector(0)"), QStringLiteral("SH02")));
            datePicker(w, QStringLiteral("dtpReportYear"))->setDate(QDate(2025, 12, 1));
            db::Connection connection = ModORVA::LoginConnection();
            companyAddress = receivables::accountInfo(connection, QStringLiteral("0101")).address;
            // An empty address would let a report that sends none pass the comparison below.
            QVERIFY(!companyAddress.isEmpty());
        }
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(w, dialogs, QStringLiteral("cmdOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, QStringLiteral("Employees Medicines"));
        QStringList expected;
        // Placeholders give way to values known only at run time; an entry such as "0101" is
        // compared as it stands.
        for (const QString& value : values)
            expected << (value == QLatin1String("<address>")           ? ModORVA::gAddress1
                         : value == QLatin1String("<company address>") ? companyAddress
                                                                       : value);
        // Every value is compared as text, whatever type it was sent as, and a missing or
        // additional one fails the comparison too.
        QStringList got;
        for (const QVariant& value : shown->values)
            got << value.toString();
        QCOMPARE(got, expected);
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmEmployeesMeds")));
    }
};

ORVA_TEST_CLASS(TstEmployeesMeds)
#include "tst_employeesmeds.moc"
