/*
 * Drives the transaction report window through its controls and checks what reaches the printed
 * report. Each data row pairs a scope and a code with the layout and values expected;
 * transactions() sets the date, option, code and summary box, prints, then compares the result.
 * The second test prints nothing: it walks the options in one window, each step relying on the
 * boxes the step before left filled.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

// The transactions by revenue: the scope's values, the class summary's layout, the subreport's
// values and the boxes each option empties.
class TstTransactionsDialog : public ReceivablesTest {
    Q_OBJECT

private slots:
    void transactions_data()
    {
        QTest::addColumn<int>("scope");  // -1: as the dialog opens
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");  // the self-pay flag, the account and the class
        QTest::addColumn<QString>("printed");
        QTest::newRow("as it opens") << -1 << "" << false << "TransactionReportbyRevenue.rpt"
                                     << QStringList{"N", "", ""} << "TRANSACTION REPORT BY REVENUE";
        QTest::newRow("self-pay") << 0 << "" << false << "TransactionReportbyRevenue.rpt" << QStringList{"Y", "", ""}
                                  << "SUMMARY BY REVENUE";
        QTest::newRow("one company") << 1 << "1003" << false << "TransactionReportbyRevenue.rpt"
                                     << QStringList{"N", "1003", ""} << "SAGIP HEALTH SYSTEMS INC.";
        // The summary flag alone changes the layout here, to the _Summary file; the class still
        // travels as the last of the three values.
        QTest::newRow("a class summarised") << 2 << "H" << true << "TransactionReportbyRevenue_Summary.rpt"
                                            << QStringList{"N", "", "H"} << "HEALTH MAINTENANCE ORGANIZATIONS";
    }
    void transactions()
    {
        QFETCH(int, scope);
        QFETCH(QString, code);
        QFETCH(bool, summary);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QWidget* window = m_session->open(QStringLiteral("frmTransactionReport"));
        QVERIFY(window);
        auto* beginning = testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpBeginningDate"));
        beginning->setDate(beginning->date().addYears(-1));
        // A scope of -1 chooses nothing, so that row shows the window opening on an option that
        // sends N with no account and no class.
        if (scope >= 0)
            QVERIFY(choose(window, QStringLiteral("optOption(%1)").arg(scope)));
        // The scope decides which box takes the code: with 2, "H" goes to the class box; with 1,
        // "1003" goes to the account box.
        if (!code.isEmpty())
            QVERIFY(patientstest::enterAndLeave(
                window, scope == 2 ? QStringLiteral("txtClass(0)") : QStringLiteral("txtAccount(0)"), code));
        testsupport::findControl<QCheckBox>(window, QStringLiteral("chkClassSum"))->setChecked(summary);
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, QStringLiteral("Transaction Report"));
        // Only positions 3 to 5 are compared. The outer parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE((QStringList{shown->values.value(3).toString(), shown->values.value(4).toString(),
                              shown->values.value(5).toString()}),
                 values);
        QVERIFY2(shown->text.contains(printed), qPrintable(shown->text));
        // Printing closes this window, so a second report needs it opened again.
        QVERIFY(!patientstest::PatientSession::isLoaded(QStringLiteral("frmTransactionReport")));
    }

    // Choosing a class empties the company, and the company the class.
    void optionsEmptyTheOtherPicker()
    {
        QWidget* window = m_session->open(QStringLiteral("frmTransactionReport"));
        QVERIFY(window);
        QVERIFY(choose(window, QStringLiteral("optOption(1)")));
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1003")));
        QVERIFY(choose(window, QStringLiteral("optOption(2)")));
        QCOMPARE(box(window, QStringLiteral("txtAccount(0)"))->text(), QString());
        QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtClass(0)"), QStringLiteral("H")));
        // The description proves that the class was found, so the empty box checked after the next
        // option is one that really was filled.
        QCOMPARE(box(window, QStringLiteral("txtClass(1)"))->text(),
                 QStringLiteral("HEALTH MAINTENANCE ORGANIZATIONS"));
        // The first option needs neither picker: it empties the class and disables both look-up
        // buttons.
        QVERIFY(choose(window, QStringLiteral("optOption(0)")));
        QCOMPARE(box(window, QStringLiteral("txtClass(0)"))->text(), QString());
        QVERIFY(!testsupport::findControl(window, QStringLiteral("cmdFind"))->isEnabled());
        QVERIFY(!testsupport::findControl(window, QStringLiteral("cmdClass"))->isEnabled());
    }
};

ORVA_TEST_CLASS(TstTransactionsDialog)
#include "tst_transactions.moc"
