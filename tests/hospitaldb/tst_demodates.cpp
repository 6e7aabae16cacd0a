#include <QFile>
#include <QTest>

#include "platform/db/embeddedbackend.h"
#include "platform/db/recordset.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// The first of March of the first year after today's whose February has (or has not) a leap day.
QDate firstOfMarch(bool afterLeapDay)
{
    QDate day(QDate::currentDate().year() + 1, 3, 1);
    while (QDate::isLeapYear(day.year()) != afterLeapDay)
        day = day.addYears(1);
    return day;
}

}  // namespace

// The demo's dates are made relative to the day the folder is made: whatever day that is, the
// doctors' fees settled over the previous month clear after their settlement and never after it.
class DemoDatesTest : public QObject {
    Q_OBJECT

private slots:
    void feesClearByTheDayMade_data()
    {
        QTest::addColumn<QDate>("made");
        QTest::addColumn<bool>("again");  // the script run again as on that day
        const QDate today = QDate::currentDate();
        QTest::newRow("the folder as made today") << today << false;
        QTest::newRow("made on the first of March after 28 days of February") << firstOfMarch(false) << true;
        QTest::newRow("made on the first of March after a leap day") << firstOfMarch(true) << true;
        QTest::newRow("made on New Year's day") << QDate(today.year() + 1, 1, 1) << true;
        QTest::newRow("made on the last day of this month")
            << QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1) << true;
    }
    void feesClearByTheDayMade()
    {
        QFETCH(QDate, made);
        QFETCH(bool, again);
        testsupport::TestDatabase database(true);
        auto& backend = dynamic_cast<db::EmbeddedBackend&>(database.connection().backend());
        const QString day = made.toString(Qt::ISODate);
        if (again) {
            QFile file(QStringLiteral(":/hospitaldb/demo/92-disbursement.sql"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString script = QString::fromUtf8(file.readAll());
            QVERIFY(script.contains(QLatin1String("'now', 'localtime'")));
            script.replace(QLatin1String("'now', 'localtime'"), QLatin1Char('\'') + day + QLatin1Char('\''));
            backend.executeNative(QStringLiteral("DELETE FROM Billing.tbOrvaDoctorsFeePaid"));
            backend.executeNative(script);
        }
        db::Recordset rs = backend.executeNative(
            QStringLiteral("SELECT count(*), "
                           "sum(CASE WHEN PayDate > ? THEN 1 ELSE 0 END), "
                           "sum(CASE WHEN TransDate >= ? THEN 1 ELSE 0 END), "
                           "sum(CASE WHEN PayDate < TransDate THEN 1 ELSE 0 END), "
                           "sum(CASE WHEN PayType <> 'CC' AND (PayDate IS NULL "
                           "OR ClearingDays <> julianday(PayDate) - julianday(TransDate)) THEN 1 ELSE 0 END) "
                           "FROM Billing.tbOrvaDoctorsFeePaid"),
            {day, made.addDays(-made.day() + 1).toString(Qt::ISODate)});
        QCOMPARE(rs.Fields(0).toInt(), 13);
        QCOMPARE(rs.Fields(1).toInt(), 0);  // cleared after the day made
        QCOMPARE(rs.Fields(2).toInt(), 0);  // settled in the month made, not the month before
        QCOMPARE(rs.Fields(3).toInt(), 0);  // cleared before it was settled
        QCOMPARE(rs.Fields(4).toInt(), 0);  // clearing days other than those it took
    }
};

ORVA_TEST_CLASS(DemoDatesTest)
#include "tst_demodates.moc"
