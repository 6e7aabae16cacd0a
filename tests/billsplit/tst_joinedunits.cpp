/*
 * Runs five units of work from the ledger, billing and package modules inside a transaction that
 * the caller already holds. Each data row pairs a unit with a piece of the statement that is made
 * to fail. The test swallows the unit's error, tries to commit all the same and expects to be
 * refused. The recorded statements then show that the whole transaction was rolled back.
 */
#include <QTest>

#include <functional>
#include <memory>

#include "billsplit/modpackage.h"
#include "billsplit/modpartition.h"
#include "billsplitfixture.h"
#include "demodocuments.h"
#include "ledger/modledger.h"
#include "patientsfixture.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "startup/modar.h"
#include "testregistry.h"

using patientstest::PatientSession;

namespace {

using Unit = std::function<void(db::Connection&)>;

}  // namespace

// Makes the function type usable as a test column. It has to stand at global scope, hence outside
// the namespace above.
Q_DECLARE_METATYPE(Unit)

// Each module's unit of work run inside a transaction a caller holds: a unit that stops part way
// (here its second write fails) can never be committed in half, even when the caller swallows the
// error and commits what it holds.
class TstJoinedUnits : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;
    // The connection shared by the outer transaction and the unit. Had they used two, the unit
    // would not join the caller's transaction and the test would prove nothing.
    db::Connection m_login;

private slots:
    void init() { QVERIFY(billsplittest::startPosting(m_session, m_login)); }
    void cleanup() { billsplittest::endPosting(m_session, m_login); }

    void aUnitStoppedPartWayIsNeverCommittedInHalf_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<QString>("failOn");
        const QString admission = billsplittest::kAdmission;
        // The admission is captured by value because the unit runs in the test method, after this
        // data method has returned and its local is gone.
        QTest::newRow("late charges") << Unit([admission](db::Connection& c) {
            ledger::SaveLateCharges(c, admission, QStringLiteral("1001"), true);
        }) << QStringLiteral("sp_Orva_UpdateReceivableOtherInfo");
        QTest::newRow("receivable status") << Unit([admission](db::Connection& c) {
            ledger::SaveReceivableStatus(c, admission, admission, QStringLiteral("ACTIVE"), QString(),
                                         QStringLiteral("CHECKED"), QStringLiteral("1001"));
        }) << QStringLiteral("SET Remarks");
        QTest::newRow("charge slip number") << Unit([](db::Connection& c) { ModAR::TakeChargeSlipNumber(c); })
                                            << QStringLiteral("LastChargeSlipNumber From");
        QTest::newRow("package") << Unit([admission](db::Connection& c) {
            billsplit::SavePackage(c, demodocuments::maternityPackage(admission));
        }) << QStringLiteral("spPre_ClearPackageUnused");
        // The partition is built inside the unit because building it needs the connection, which
        // is handed over only when the unit runs.
        QTest::newRow("bill partition") << Unit([](db::Connection& c) {
            billsplit::partition::SavePartition(
                c, demodocuments::directPartition(c, QStringLiteral("1000"), QStringLiteral("100")));
        }) << QStringLiteral("sp_ORVA_MultipleCompany");
    }
    void aUnitStoppedPartWayIsNeverCommittedInHalf()
    {
        QFETCH(Unit, unit);
        QFETCH(QString, failOn);
        // Armed before the outer transaction begins; the failure strikes when a statement matching
        // this text is reached.
        m_session->recorder().failOn(failOn);
        {
            db::Transaction outer(m_login);
            // The error is caught and dropped on purpose, to play a caller that ignores it. A unit
            // that finishes without an error fails the test.
            try {
                unit(m_login);
                QFAIL("the unit did not stop where it was made to fail");
            } catch (const db::Error&) { }
            // The failed unit must leave the caller's transaction open, since it was not the one
            // who began it.
            QVERIFY(m_login.InTransaction());
            try {
                // This commit has to throw. The message is compared as well, so that an unrelated
                // database error does not pass for the refusal.
                outer.commit();
                QFAIL("the caller committed half a unit");
            } catch (const db::Error& e) {
                QCOMPARE(e.Description(), QString::fromLatin1(db::kSavedInPart));
            }
        }
        const QStringList writes = m_session->writes();
        // More than two entries means that something was written between BEGIN and ROLLBACK.
        // Without this a unit that failed before its first write would pass unnoticed.
        QVERIFY2(writes.size() > 2, qPrintable(writes.join(QLatin1Char('\n'))));
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("ROLLBACK"));
        QVERIFY(!writes.contains(QStringLiteral("COMMIT")));
        QVERIFY(!m_login.InTransaction());
    }
};

ORVA_TEST_CLASS(TstJoinedUnits)
#include "tst_joinedunits.moc"
