/*
 * Prints the refunds report from its dialog under different switches and checks what reaches the
 * viewer. Each row fills the dialog, clicks through print(), and compares the layout, the
 * parameter values and the printed text that it hands back. The parameters are checked by
 * position, and the date range moves those positions.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include "platform/db/dates.h"
#include "testregistry.h"
#include "tst_receivablesfixture.h"

using namespace receivablestest;
using testsupport::ScriptedDialogs;

// The refunds report: the layout and values of the range and sort switches, the account's name,
// and the dialog kept for another print.
class TstRefundsDialog : public ReceivablesTest {
    Q_OBJECT

private slots:
    // A date range selects the other layout and adds two parameters, the start and end dates,
    // which takes the count from 5 to 7.
    void refunds_data()
    {
        QTest::addColumn<bool>("dateRange");
        QTest::addColumn<bool>("byDischarge");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("listed");
        QTest::newRow("every refund of the account") << false << false << "00008041"
                                                     << "ReportRefund.rpt" << 5 << true;
        QTest::newRow("by discharge date, every account") << false << true << ""
                                                          << "ReportRefund.rpt" << 5 << true;
        QTest::newRow("the last month") << true << false << "00008041"
                                        << "ReportRefundWD.rpt" << 7 << true;
        QTest::newRow("another account") << true << true << "1002"
                                         << "ReportRefundWD.rpt" << 7 << false;
    }
    void refunds()
    {
        QFETCH(bool, dateRange);
        QFETCH(bool, byDischarge);
        QFETCH(QString, account);
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(bool, listed);
        QWidget* window = m_session->open(QStringLiteral("frmRefund"));
        QVERIFY(window);
        if (!account.isEmpty())
            QVERIFY(patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), account));
        // Read once, so that the start set in the picker and the one expected in the report come
        // from the same day.
        const QDate today = QDate::currentDate();
        if (dateRange) {
            QVERIFY(choose(window, QStringLiteral("chkDateRange")));
            // The picker has to be enabled by the tick before a date is set. Only the start is
            // moved; the end keeps the date it opened with, expected below to be today.
            QVERIFY(testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(0)"))->isEnabled());
            testsupport::findControl<QDateEdit>(window, QStringLiteral("dtpPeriod(0)"))->setDate(today.addDays(-60));
        }
        if (byDischarge)
            QVERIFY(choose(window, QStringLiteral("chkSort")));
        ScriptedDialogs dialogs;
        const std::optional<Shown> shown = print(window, dialogs);
        QVERIFY(dialogs.verifyDone());
        QVERIFY(shown);
        QCOMPARE(shown->file, file);
        QCOMPARE(shown->caption, QStringLiteral("Refund"));
        QCOMPARE(shown->values.size(), count);
        QCOMPARE(shown->values.value(0).toString(), account);
        // The sort switch comes last, so it is found from the count: index 4 of 5 values, or index
        // 6 of 7.
        QCOMPARE(shown->values.value(count - 1).toString(), QLatin1String(byDischarge ? "2" : "1"));
        if (dateRange) {
            QCOMPARE(shown->values.value(1).toString(), db::dateText(today.addDays(-60)));
            QCOMPARE(shown->values.value(2).toString(), db::dateText(today));
        }
        // The name sits two places before the sort switch: index 2 without dates, index 4 with
        // them.
        if (account == QLatin1String("00008041"))
            QCOMPARE(shown->values.value(count - 3).toString(), QStringLiteral("VILLANUEVA, LEONORA DIZON"));
        QCOMPARE(shown->text.contains(QLatin1String("R00000041")), listed);
        QVERIFY(patientstest::PatientSession::isLoaded(QStringLiteral("frmRefund")));
    }
};

ORVA_TEST_CLASS(TstRefundsDialog)
#include "tst_refunds.moc"
