/*
 * Drives the window frmORDataCorrection through its controls on a demo database and checks what it
 * shows, records and stores. A test opens the window from m_session, enters a receipt number and
 * leaves its box so that the receipt loads, then works on the account, collector or date. Expected
 * messages are scripted before the step that raises them, and verifyDone confirms afterwards that
 * they came. The saving tests read writes() for the order of statements and stored() for the
 * result. The last test leaves the window out and calls posting::UpdateORData inside transactions
 * of its own.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "ledger/frmORDataCorrection.h"
#include "ledger/modposting.h"
#include "ledgerfixture.h"
#include "patientsfixture.h"
#include "platform/ui/dialogs.h"
#include "scripteddialogs.h"
#include "startup/windowcatalog.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;
using testsupport::ScriptedDialogs;

namespace {

const QString kWindow = QStringLiteral("frmORDataCorrection");

QString textOf(QWidget* window, const QString& name)
{
    auto* box = testsupport::findControl<QLineEdit>(window, name);
    return box ? box->text() : QStringLiteral("<none>");
}

QDateEdit* orDate(QWidget* window)
{
    return testsupport::findControl<QDateEdit>(window, QStringLiteral("txtORDate"));
}

}  // namespace

// The correction of an official receipt's account, collector and date: what it loads, the checks
// of its boxes, its save with the audit remark in one transaction.
class TstORDataCorrection : public ledgertest::PostingWindowTest {
    Q_OBJECT

public:
    TstORDataCorrection()
        : PostingWindowTest(kWindow)
    { }

private:
    QWidget* openWindow() { return m_session->open(kWindow); }

    // Leaving the box is what loads the receipt, so the text alone is not enough: focus goes in
    // and Tab takes it out. setText sends no key events; the handling of typed characters is
    // covered by the real typing in loadsTheReceipt.
    bool enterORNumber(QWidget* window, const QString& number)
    {
        auto* box = testsupport::findControl<QLineEdit>(window, QStringLiteral("txtORNum"));
        if (!box)
            return false;
        box->setText(number);
        return testsupport::focusOn(box) && testsupport::pressKey(Qt::Key_Tab);
    }

    bool leaveDate(QWidget* window, const QDate& date)
    {
        QDateEdit* picker = orDate(window);
        if (!picker)
            return false;
        picker->setDate(date);
        // Enter leaves the picker; Tab moves between its parts.
        return testsupport::focusOn(picker) && testsupport::pressKey(Qt::Key_Return);
    }

    // Joins the three corrected columns into one text, such as 1003|C01|2024-03-05 for the
    // untouched OR100201. date() drops the time of day, which savesTheCorrectionAndItsAuditRemark
    // reads separately. In SQL a NULL in one column makes the whole joined text NULL, which ends
    // up here as an empty string.
    QString stored(const QString& refNum)
    {
        return m_session
            ->value(QStringLiteral(
                        "SELECT AccountNum || '|' || CollectorID || '|' || date(TransDate) FROM Billing.tbCashORMaster "
                        "WHERE RefNum = ?"),
                    {refNum})
            .toString();
    }

    // A loaded receipt OR100201 whose account and collector were changed in the boxes.
    QWidget* changedReceipt()
    {
        // QVERIFY returns without a value and cannot stand in a function with a result, so a
        // failed step gives nullptr and the calling test verifies the pointer. The date stays as
        // loaded; a caller that needs another one uses leaveDate.
        QWidget* window = openWindow();
        if (!window || !enterORNumber(window, QStringLiteral("OR100201")))
            return nullptr;
        if (!patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"),
                                         QString()))  // nothing typed: unchanged
            return nullptr;
        // The loaded 1003 and C01 are emptied first, so that 1002 and C02 stand alone in their
        // boxes.
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtAccount(0)"))->clear();
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtCollector(0)"))->clear();
        if (!patientstest::enterAndLeave(window, QStringLiteral("txtAccount(0)"), QStringLiteral("1002"))
            || !patientstest::enterAndLeave(window, QStringLiteral("txtCollector(0)"), QStringLiteral("C02")))
            return nullptr;
        return window;
    }

private slots:
    void loadsTheReceipt()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        // Before a receipt is loaded the picker shows today, so the 2024-03-05 checked further
        // down must come from the receipt.
        QCOMPARE(orDate(window)->date(), QDate::currentDate());
        // A typed apostrophe is refused and letters are capitals.
        QVERIFY(testsupport::type(window, QStringLiteral("txtORNum"), QStringLiteral("o'r100201")));
        QVERIFY(testsupport::pressKey(Qt::Key_Tab));
        QCOMPARE(textOf(window, "txtORNum"), QStringLiteral("OR100201"));
        QCOMPARE(textOf(window, "txtAccount(0)"), QStringLiteral("1003"));
        QCOMPARE(textOf(window, "txtAccount(1)"), QStringLiteral("SAGIP HEALTH SYSTEMS INC."));
        QCOMPARE(textOf(window, "txtCollector(0)"), QStringLiteral("C01"));
        QCOMPARE(textOf(window, "txtCollector(1)"), QStringLiteral("ARNEL S. CASTILLO"));
        QCOMPARE(orDate(window)->date(), QDate(2024, 3, 5));
        // Loading reads and writes nothing.
        QCOMPARE(m_session->writes(), QStringList{"Billing..sp_ORVA_LoadLumpsum(OR100201)"});
    }

    void anUnknownReceiptKeepsTheFocus()
    {
        QWidget* window = openWindow();
        QVERIFY(window);
        // The message opens while the key press is still being handled, so its answer has to be
        // scripted before enterORNumber. Focus staying in txtORNum shows that the Tab was refused.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("OR Number does not exist!"), ui::OK)
            .title(QStringLiteral("Notification"))
            .icon(ui::Information);
        QVERIFY(enterORNumber(window, QStringLiteral("OR999999")));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(testsupport::focusedName(), QStringLiteral("txtORNum"));
    }

    void aReceiptWithoutADateAsksForOne()
    {
        // The date is removed before the window loads the receipt. The picker cannot show an empty
        // date, so the load puts zeroDate() in it as the mark of a missing one.
        m_session->exec(QStringLiteral("UPDATE Billing.tbCashORMaster SET TransDate = NULL WHERE RefNum = 'OR100203'"));
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(enterORNumber(window, QStringLiteral("OR100203")));
        QCOMPARE(orDate(window)->date(), frmORDataCorrection::zeroDate());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Please enter OR Date!"), ui::OK)
            .title(QStringLiteral("Warning"))
            .icon(ui::Critical);
        // Return is pressed with the date untouched: the check has to take zeroDate() as no date
        // at all, although the picker holds it like any other value.
        QVERIFY(testsupport::focusOn(orDate(window)) && testsupport::pressKey(Qt::Key_Return));
        QVERIFY(dialogs.verifyDone());
    }

    void theDateIsTodayAtTheLatest_data()
    {
        // Rows are distances from the current date, so the limit is tested on whichever day the
        // test runs: 0 is the last accepted value and 1 the first refused.
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("today") << 0 << true;
        QTest::newRow("yesterday") << -1 << true;
        QTest::newRow("tomorrow") << 1 << false;
    }
    void theDateIsTodayAtTheLatest()
    {
        QFETCH(int, daysFromToday);
        QFETCH(bool, accepted);
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(enterORNumber(window, QStringLiteral("OR100201")));
        ScriptedDialogs dialogs;
        if (!accepted)
            dialogs.expectMessage(QStringLiteral("OR Date must not be later than today!"), ui::OK)
                .title(QStringLiteral("Warning"));
        QVERIFY(leaveDate(window, QDate::currentDate().addDays(daysFromToday)));
        QVERIFY(dialogs.verifyDone());
        // One comparison covers both outcomes: for tomorrow the focus must still be in txtORDate
        // (true against true), for today and yesterday it must have moved on (false against
        // false).
        QCOMPARE(testsupport::focusedName() == QLatin1String("txtORDate"), !accepted);
    }

    void accountAndCollectorCodes_data()
    {
        // The account box accepts patients and companies alike, so 00008015 and 2004 are both
        // found. An unknown code is treated differently in the two boxes: 99999999 is emptied from
        // the account box, while C99 stays in the collector box.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a patient's hospital number") << "txtAccount(0)"
                                                     << "00008015" << true << "00008015";
        QTest::newRow("digits of no patient: emptied") << "txtAccount(0)"
                                                       << "99999999" << false << "";
        QTest::newRow("a company") << "txtAccount(0)"
                                   << "2004" << true << "2004";
        QTest::newRow("a collector") << "txtCollector(0)"
                                     << "C03" << true << "C03";
        QTest::newRow("no such collector: kept as typed") << "txtCollector(0)"
                                                          << "C99" << false << "C99";
    }
    void accountAndCollectorCodes()
    {
        QFETCH(QString, control);
        QFETCH(QString, code);
        QFETCH(bool, found);
        QFETCH(QString, kept);
        QWidget* window = openWindow();
        QVERIFY(window);
        QVERIFY(enterORNumber(window, QStringLiteral("OR100201")));
        testsupport::findControl<QLineEdit>(window, control)->clear();
        ScriptedDialogs dialogs;
        if (!found)
            dialogs.expectMessage(QString::fromLatin1(posting::kAccountCodeDoesNotExist), ui::OK).icon(ui::Critical);
        QVERIFY(patientstest::enterAndLeave(window, control, code));
        QVERIFY(dialogs.verifyDone());
        QCOMPARE(textOf(window, control), kept);
    }

    void savesTheCorrectionAndItsAuditRemark()
    {
        QWidget* window = changedReceipt();
        QVERIFY(window);
        QVERIFY(leaveDate(window, QDate(2024, 3, 7)));
        // The number goes as typed, blanks and all; the server compares it without them.
        testsupport::findControl<QLineEdit>(window, QStringLiteral("txtORNum"))->setText(QStringLiteral(" OR100201"));
        // Drops the calls recorded while the window was being filled, so that the list starts with
        // the save's BEGIN.
        m_session->forget();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("OR data successfully updated!"), ui::OK)
            .title(QStringLiteral("Notification"));
        QVERIFY(testsupport::click(testsupport::findControl(window, QStringLiteral("optOptions(0)"))));
        QVERIFY(dialogs.verifyDone());
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        // The blank after the bracket is the one put before the number; the remark checked next
        // carries the number without it. The date goes as month/day/year, so 7 March becomes
        // 03/07/2024.
        QCOMPARE(writes.at(1), QStringLiteral("Billing..sp_ORVA_UpdateORData( OR100201, 1002, C02, 03/07/2024)"));
        QVERIFY(writes.at(2).startsWith(QLatin1String("Billing..sp_Billing_UpdateLogRemarks(1001, ")));
        QVERIFY(writes.at(2).endsWith(
            QLatin1String("OR Data Correction OR#OR100201 Account 1002 Collector C02 Date 03/07/2024;)")));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));
        QCOMPARE(stored(QStringLiteral("OR100201")), QStringLiteral("1002|C02|2024-03-07"));
        // The receipt keeps its time of day (the demo's 10:20).
        QCOMPARE(m_session
                     ->value(QStringLiteral("SELECT time(TransDate) FROM Billing.tbCashORMaster WHERE RefNum = ?"),
                             {QStringLiteral("OR100201")})
                     .toString(),
                 QStringLiteral("10:20:00"));
        QVERIFY(!PatientSession::isLoaded(kWindow));
    }

    void aFailureAtEitherStatementRollsBackBoth_data()
    {
        // The second row is the telling one: by then the correction has run, so the old values can
        // be back only through the rollback.
        QTest::addColumn<QString>("failOn");
        QTest::newRow("the correction") << "sp_ORVA_UpdateORData";
        QTest::newRow("the audit remark") << "sp_Billing_UpdateLogRemarks";
    }
    void aFailureAtEitherStatementRollsBackBoth()
    {
        QFETCH(QString, failOn);
        QWidget* window = changedReceipt();
        QVERIFY(window);
        QString why;
        // QVERIFY inside the lambda returns from the lambda only, though it still marks the test
        // as failed. The result of the rollback check comes back through the return value and why.
        QVERIFY2(testsupport::failedSaveRollsBack(
                     m_session->recorder(), failOn, window,
                     [&] {
                         ScriptedDialogs dialogs;
                         dialogs.expectMessage(QStringLiteral("The statement failed on purpose."), ui::OK)
                             .title(QStringLiteral("Error in Saving"));
                         testsupport::click(window, QStringLiteral("optOptions(0)"));
                         QVERIFY(dialogs.verifyDone());
                     },
                     &why),
                 qPrintable(why));
        QCOMPARE(stored(QStringLiteral("OR100201")), QStringLiteral("1003|C01|2024-03-05"));
    }

    // The correction on a connection other than the login one: its audit remark is written on
    // that connection, so the two commit or roll back together and the correction waits for no
    // other connection's lock.
    void theRemarkGoesWithTheCorrectionOnItsConnection()
    {
        db::Connection own = m_session->connection();
        // Reads the open login row of employee 1001, the one whose LogOutDate is still NULL; the
        // audit remark is added to its Remarks text.
        const auto remarks = [&] {
            return m_session
                ->value(QStringLiteral("SELECT Remarks FROM Billing.tbBilling_UserLogin WHERE EmployeeID = '1001' AND "
                                       "LogOutDate IS NULL"))
                .toString();
        };
        const QString before = remarks();
        const QString remark = QStringLiteral(
            "OR Data Correction OR#OR100201 Account 1002 Collector C02 Date 03/07/2024;");
        // UpdateORData leaves the end of the transaction to its caller. The two rounds use the
        // same arguments: the rollback must leave receipt and remark as before, the commit must
        // keep both.
        own.BeginTrans();
        posting::UpdateORData(own, QStringLiteral("OR100201"), QStringLiteral("1002"), QStringLiteral("C02"),
                              QDate(2024, 3, 7), QStringLiteral("1001"));
        own.RollbackTrans();
        QCOMPARE(stored(QStringLiteral("OR100201")), QStringLiteral("1003|C01|2024-03-05"));
        QCOMPARE(remarks(), before);
        own.BeginTrans();
        posting::UpdateORData(own, QStringLiteral("OR100201"), QStringLiteral("1002"), QStringLiteral("C02"),
                              QDate(2024, 3, 7), QStringLiteral("1001"));
        own.CommitTrans();
        QCOMPARE(stored(QStringLiteral("OR100201")), QStringLiteral("1002|C02|2024-03-07"));
        // The remark is appended to the text already there with nothing put between them.
        QCOMPARE(remarks(), before + remark);
        // Nothing went through the login connection.
        QCOMPARE(m_session->writes(), QStringList());
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// hence the include below.
ORVA_TEST_CLASS(TstORDataCorrection)

#include "tst_ordatacorrection.moc"
