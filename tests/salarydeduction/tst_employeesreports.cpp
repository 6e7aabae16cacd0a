/*
 * Covers two windows that print employees' payments over a period and their receivables at a date.
 * One data-driven test serves both: it looks up the class, chooses the option, moves the dates,
 * prints, and compares the values with those built from the same dates. classRefused() checks that
 * a failed look-up clears an earlier class, and generateData() prepares the receivables and then
 * prints from the same window.
 */
#include <QTest>

#include "picklistscript.h"
#include "platform/db/dates.h"
#include "testregistry.h"
#include "tst_salarydeductionfixture.h"

using namespace salarydeductiontest;
using testsupport::ScriptedDialogs;

// The employees' payments of a period and receivables of a date: the layout and the values of
// each option, the class look-up, and the receivables prepared by Generate Data.
class TstEmployeesReports : public SalaryDeductionTest {
    Q_OBJECT

private slots:
    void reports_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("lookUpClass");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("daysBack");  // the first day of the period, before today; -1 after the last
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("values");  // "<start>", "<end>" and "<address>" stand for theirs
        const QString payments = QStringLiteral("frmEmployeesPayments"),
                      receivable = QStringLiteral("frmAccountsReceivable");
        const QString benefit = QStringLiteral("EMPLOYEES MEDICINES BENEFIT");
        QTest::newRow("payments of one class")
            << payments << true << false << 30 << "EmployeesPayments.rpt"
            << "Employees Payments" << QStringList{"<start>", "<end>", "S", benefit, "<address>"};
        // The class name still reaches the report after every employee is chosen, but its code
        // does not. Without the look-up, the next row expects an empty name in that place.
        QTest::newRow("payments of every employee, the class looked up before")
            << payments << true << true << 30 << "EmployeesPayments_All.rpt"
            << "Employees Payments" << QStringList{"<start>", "<end>", benefit, "<address>"};
        QTest::newRow("payments of every employee")
            << payments << false << true << 30 << "EmployeesPayments_All.rpt"
            << "Employees Payments" << QStringList{"<start>", "<end>", "", "<address>"};
        // The period runs backwards, from today to ten days ago, and the report is still expected
        // with both dates as entered.
        QTest::newRow("a period that ends before it starts")
            << payments << false << true << -1 << "EmployeesPayments_All.rpt"
            << "Employees Payments" << QStringList{"<start>", "<end>", "", "<address>"};
        // Receivables take a single date: there is no start among the values, and with 0 days back
        // the date is today.
        QTest::newRow("receivables of one class") << receivable << true << false << 0 << "Employees.rpt"
                                                  << "Employees" << QStringList{"<end>", "S", benefit, "<address>"};
        QTest::newRow("receivables of every employee") << receivable << true << true << 0 << "Employees_All.rpt"
                                                       << "Employees" << QStringList{"<end>", benefit, "<address>"};
    }
    void reports()
    {
        QFETCH(QString, window);
        QFETCH(bool, lookUpClass);
        QFETCH(bool, all);
        QFETCH(int, daysBack);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QStringList, values);
        QWidget* w = openWindow(window);
        QVERIFY(w);
        const QDate today = QDate::currentDate();
        QCOMPARE(datePicker(w, QStringLiteral("dtpPeriod(0)"))->date(), today);
        QCOMPARE(datePicker(w, QStringLiteral("dtpPeriod(0)"))->maximumDate(), today);
        // The look-up has to come before the option for every employee, which disables the class
        // box.
        if (lookUpClass)
            QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtClass(0)"), QStringLiteral("S")));
        if (all) {
            QVERIFY(choose(w, QStringLiteral("optOptions(0)")));
            QVERIFY(!box(w, QStringLiteral("txtClass(0)"))->isEnabled());
        }
        // Both dates begin as today and at most one moves. With 30 the start goes back 30 days;
        // with -1 the end goes back 10, since only the sign counts there; with 0 neither moves.
        QDate start = today, end = today;
        if (daysBack > 0) {
            start = today.addDays(-daysBack);
            datePicker(w, QStringLiteral("dtpPeriod(0)"))->setDate(start);
        } else if (daysBack < 0) {
            end = today.addDays(-10);
            datePicker(w, QStringLiteral("dtpPeriod(1)"))->setDate(end);
        }
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(w, dialogs, QStringLiteral("cmdOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, caption);
        QStringList expected;
        for (const QString& value : values)
            expected << (value == QLatin1String("<start>")     ? db::dateText(start)
                         : value == QLatin1String("<end>")     ? db::dateText(end)
                         : value == QLatin1String("<address>") ? ModORVA::gAddress1
                                                               : value);
        QStringList got;
        // Dates sent as dates are put into text by the same function as the expected ones, so the
        // comparison does not depend on Qt's default date format.
        for (const QVariant& value : shown->values)
            got << (value.typeId() == QMetaType::QDate ? db::dateText(value.toDate()) : value.toString());
        QCOMPARE(got, expected);
        // Both windows close once the report has been printed.
        QVERIFY(!patientstest::PatientSession::isLoaded(window));
    }

    void classRefused()
    {
        QWidget* w = openWindow(QStringLiteral("frmEmployeesPayments"));
        QVERIFY(w);
        // A valid class goes in first, so that the empty boxes below show the refusal clearing the
        // code and the name, not boxes that were never filled.
        QVERIFY(patientstest::enterAndLeave(w, QStringLiteral("txtClass(0)"), QStringLiteral("S")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Account Code does not exist..."), ui::OK).icon(ui::Critical);
        patientstest::enterAndLeave(w, QStringLiteral("txtClass(0)"), QStringLiteral("NO SUCH CLASS"));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(box(w, QStringLiteral("txtClass(0)"))->text(), QString());
        QCOMPARE(box(w, QStringLiteral("txtClass(1)"))->text(), QString());
        // The focus is back on the code box, ready for another try.
        QCOMPARE(testsupport::focusedControl(), box(w, QStringLiteral("txtClass(0)")));
    }

    // Generate Data prepares the receivables of the report date for the user, with every line,
    // and the window stays for the report.
    void generateData()
    {
        QWidget* w = openWindow(QStringLiteral("frmAccountsReceivable"));
        QVERIFY(w);
        // Asks whether the control itself was hidden; isVisible() would also be false merely
        // because a parent is not shown.
        QVERIFY(testsupport::findControl(w, QStringLiteral("chkCutOff"))->isHidden());
        {
            // The block ends this script before the one for printing is made further down, so the
            // two never overlap.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Data has been successfully generated."), ui::OK)
                .icon(ui::Information)
                .title(QStringLiteral("MESSAGE"));
            QVERIFY(testsupport::click(w, QStringLiteral("cmdGenerate")));
            QVERIFY(dialogs.verifyDone());
        }
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmAccountsReceivable")));
        // Style 120 begins with yyyy-mm-dd, and ten characters keep just that, which matches
        // Qt::ISODate. For user 1001 on 17 March 2025 the text would be T|1001|2025-03-17.
        QCOMPARE(
            scalar(QStringLiteral("select Mode + '|' + UserID + '|' + Convert(varchar(10), Finish, 120) from "
                                  "tbOrvaRepHubRequest"))
                .toString(),
            QStringLiteral("T|%1|%2").arg(ModORVA::CurrentEmployeeCode(), QDate::currentDate().toString(Qt::ISODate)));
        // Printing goes on in the window that generated the data, which shows that it is still
        // usable and not merely open.
        QVERIFY(choose(w, QStringLiteral("optOptions(0)")));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(w, dialogs, QStringLiteral("cmdOptions(0)"));
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, QStringLiteral("Employees_All.rpt"));
        QVERIFY(shown->text.contains(QLatin1String("EMPLOYEES' ACCOUNTS RECEIVABLE")));
    }
};

ORVA_TEST_CLASS(TstEmployeesReports)
#include "tst_employeesreports.moc"
