/*
 * Checks transmittals::Generate in two ways: by the recorded trace of procedure calls and writes,
 * and by the rows found in the Billing tables afterwards. Each test gets its own PatientSession,
 * starts from palayanTransmittal() and changes just the fields it is about. The counter stands at
 * 41 at the start, so a successful run on the default site takes 42, while a refused or failed one
 * has to leave 41.
 */
#include <QTest>

#include <memory>

#include "demotransmittal.h"
#include "patientsfixture.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "testregistry.h"
#include "transmittals/modtransmittal.h"

using patientstest::PatientSession;

namespace {

// Keeps the trace entries of one procedure, in call order. The opening bracket belongs to the
// prefix, so a procedure whose name merely begins with the one asked for is not counted.
QStringList callsOf(const QStringList& trace, const QString& procedure)
{
    QStringList calls;
    for (const QString& call : trace)
        if (call.startsWith(procedure + QLatin1Char('(')))
            calls << call;
    return calls;
}

}  // namespace

// The generation on the demo hospital: what it calls, what it stamps, and that a failure at any
// step, or a number that cannot be drawn, leaves nothing of it.
class TstGeneration : public QObject {
    Q_OBJECT

    std::unique_ptr<PatientSession> m_session;

    QString scalar(const QString& sql) { return m_session->value(sql).toString(); }
    QString counter() { return scalar(QStringLiteral("select BSNum from Billing.tbOrvaBSNum")); }
    // Counts the detail rows that carry number 42: 2 after a successful run, one for each
    // admission, and 0 after a rollback.
    QString stamps()
    {
        return scalar(
            QStringLiteral("select count(*) from Billing.tbOrvaInvoiceDetail where InvoiceNumber = '00000042'"));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<PatientSession>(QStringLiteral("1001"));
        QVERIFY(m_session->started());
    }
    // Without this, init() would build the next session while the old one still exists, because
    // the assignment there destroys the old one last. QtTest also calls cleanup() after a failed
    // test.
    void cleanup() { m_session.reset(); }

    void generationCallsAndStamps()
    {
        db::Connection connection = ModORVA::LoginConnection();
        m_session->forget();
        const transmittals::Generated done = transmittals::Generate(connection, demotransmittal::palayanTransmittal());
        QCOMPARE(done.number, QStringLiteral("00000042"));
        QCOMPARE(done.names.name, QStringLiteral("PALAYAN FOODS CORPORATION"));
        const QStringList trace = m_session->trace();
        // The blank row is not stamped; the company is trimmed.
        QCOMPARE(callsOf(trace, QStringLiteral("Billing..sp_Orva_UpdateBSNum")),
                 (QStringList{"Billing..sp_Orva_UpdateBSNum(100203, 00000042, 2001)",
                              "Billing..sp_Orva_UpdateBSNum(100204, 00000042, 2001)"}));
        // The total 13750 is 6,500.00 + 7,250.00, with the commas read as thousands separators;
        // the blank row adds nothing.
        QCOMPARE(callsOf(trace, QStringLiteral("Billing..sp_ORVA_UpdateInvoice")),
                 QStringList{"Billing..sp_ORVA_UpdateInvoice(00000042, DEMO BILLING CLERK, NENITA C. BALTAZAR, 2001, "
                             "I, 13750, 1001, 0, )"});
        QCOMPARE(callsOf(trace, QStringLiteral("Billing..sp_ORVA_EndorsementReprint")),
                 QStringList{"Billing..sp_ORVA_EndorsementReprint(00000042)"});
        // A single BEGIN at the front and COMMIT at the end show that the writes form one
        // transaction, which is what lets a late failure undo the earlier steps.
        const QStringList writes = m_session->writes();
        QCOMPARE(writes.first(), QStringLiteral("BEGIN"));
        QCOMPARE(writes.last(), QStringLiteral("COMMIT"));
        QCOMPARE(writes.count(QStringLiteral("BEGIN")), 1);
        QCOMPARE(stamps(), QStringLiteral("2"));
        // printf is SQLite's function; it fixes two decimals, so the comparison does not depend on
        // how the total is stored.
        QCOMPARE(scalar(QStringLiteral(
                     "select printf('%.2f', Total) from Billing.tbOrvaInvoiceMaster where InvoiceNumber = '00000042'")),
                 QStringLiteral("13750.00"));
        QCOMPARE(counter(), QStringLiteral("42"));
    }

    // Each row names the procedure that is made to fail; the checks afterwards are the same for
    // all of them, whichever step was reached.
    void rollsBackAtEachStep_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::newRow("number") << "sp_ORVA_GetNewBSNum";
        QTest::newRow("stamp") << "sp_Orva_UpdateBSNum";
        QTest::newRow("header") << "sp_ORVA_UpdateInvoice";
        QTest::newRow("reprint key") << "sp_ORVA_EndorsementReprint";
        QTest::newRow("remarks") << "ORVA_SaveTransmittalRemarks";
    }
    void rollsBackAtEachStep()
    {
        QFETCH(QString, failOn);
        transmittals::Generation g = demotransmittal::palayanTransmittal();
        // The "remarks" row can make the generation fail only if remarks are saved at all, so site
        // and remarks are filled in for every row.
        g.site = QStringLiteral("RUQ");
        g.remarks = QStringLiteral("FOR PAYMENT");
        m_session->recorder().failOn(failOn);
        db::Connection connection = ModORVA::LoginConnection();
        QVERIFY_THROWS_EXCEPTION(db::Error, transmittals::Generate(connection, g));
        // Nothing here rolls back, so Generate itself must have ended its transaction before the
        // error left it.
        QVERIFY(!connection.InTransaction());
        // The drawn number is given back as well: the counter is at 41 again, and the next
        // generation would get 42, leaving no gap in the series.
        QCOMPARE(counter(), QStringLiteral("41"));
        QCOMPARE(stamps(), QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceMaster where InvoiceNumber = "
                                       "'00000042'")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbEndorsementReprint where InvoiceNumber = "
                                       "'00000042'")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaTransmittalRemarks")), QStringLiteral("0"));
    }

    // An empty list is refused before any number is drawn; a series without its row stops the
    // generation before anything is written.
    void refusedBeforeAnythingIsDrawn()
    {
        db::Connection connection = ModORVA::LoginConnection();
        transmittals::Generation g = demotransmittal::palayanTransmittal();
        // One blank row counts as an empty list, although g.rows has an entry.
        g.rows = {{QString(), QString(), QString()}};
        m_session->forget();
        QVERIFY_THROWS_EXCEPTION(db::Error, transmittals::Generate(connection, g));
        QVERIFY(m_session->writes().isEmpty());
        QCOMPARE(counter(), QStringLiteral("41"));

        // A beginning balance past what an amount can hold is refused, naming the box, before
        // the database is asked to keep it.
        g = demotransmittal::palayanTransmittal();
        // The largest T-SQL money value is 922,337,203,685,477.5807, so this is the first whole
        // amount past it. The message checked below shows it without its commas.
        g.begBalance = QStringLiteral("922,337,203,685,478");
        // Caught by hand because the text of the error matters here; QVERIFY_THROWS_EXCEPTION
        // checks just its type.
        try {
            transmittals::Generate(connection, g);
            QFAIL("generated with a balance past the range");
        } catch (const db::Error& error) {
            QVERIFY2(error.Description().startsWith(QStringLiteral("The Beginning Balance 922337203685478 is more "
                                                                   "than an amount can be")),
                     qPrintable(error.Description()));
        }
        // The recording was not reset since the first refusal, so this covers both attempts.
        QVERIFY(m_session->writes().isEmpty());
        QCOMPARE(counter(), QStringLiteral("41"));

        // This has to come last: with the row gone, counter() has nothing to read and no later
        // generation in this test could draw its number.
        m_session->exec(QStringLiteral("delete from Billing.tbOrvaBSNum"));
        try {
            transmittals::Generate(connection, demotransmittal::palayanTransmittal());
            QFAIL("generated without a number");
        } catch (const db::Error& error) {
            QVERIFY(error.Description().contains(QStringLiteral("No transmittal number")));
        }
        // Looked up by admission, because there is no transmittal number to search for.
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceDetail where IDNum = '100203'")),
                 QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Billing.tbOrvaInvoiceMaster where InvoiceNumber = ''")),
                 QStringLiteral("0"));
    }

    // The two series of the site that has them, with the fourth argument of the stamp.
    void inAndOutPatientSeries()
    {
        db::Connection connection = ModORVA::LoginConnection();
        transmittals::Generation g = demotransmittal::palayanTransmittal();
        g.site = QStringLiteral("NUVRA");
        // The out-patient choice is made in two fields, option and patientType, and the test sets
        // both.
        g.option = transmittals::PatientOption::Out;
        g.patientType = QStringLiteral("O");
        m_session->forget();
        const transmittals::Generated done = transmittals::Generate(connection, g);
        // This site's out-patient series has a counter of its own: 3401, padded to eight digits,
        // and not the 42 of the default site.
        QCOMPARE(done.number, QStringLiteral("00003401"));
        QCOMPARE(done.reprintKey, QStringLiteral("OPD-00003401"));
        // On the default site the same call has three arguments; here OPD follows as the fourth.
        QCOMPARE(callsOf(m_session->trace(), QStringLiteral("Billing..sp_Orva_UpdateBSNum")).first(),
                 QStringLiteral("Billing..sp_Orva_UpdateBSNum(100203, 00003401, 2001, OPD)"));
        // The type goes in as "O" but is kept in the header as OPD.
        QCOMPARE(scalar(QStringLiteral("select PatientType from Billing.tbOrvaInvoiceMaster where InvoiceNumber = "
                                       "'00003401'")),
                 QStringLiteral("OPD"));
    }
};

// The static defined here registers the class before main() starts; its name is what "-class
// TstGeneration" is compared with.
ORVA_TEST_CLASS(TstGeneration)
#include "tst_generation.moc"
