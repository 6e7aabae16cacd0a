/*
 * Opens one patient window per data row and fails if the layout check finds a fault in it. Each
 * row starts a session of its own, hands the window an admission where the row names one, and
 * passes the opened widget to layoutFaults.
 */
#include <QTest>

#include <memory>

#include "layoutcheck.h"
#include "patientsfixture.h"
#include "testregistry.h"
#include "uidriver.h"

using patientstest::PatientSession;

// The patient windows at the size they open with: every caption shows whole and no control lies
// over another.
class TstWindowLayouts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, a failed one too, so a window left open does not
    // reach the next row.
    void cleanup() { testsupport::unloadAll(); }

    void nothingIsCutOrCovered_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("admission");
        QTest::newRow("change of account, admission") << "frmUpDateAccountNum"
                                                      << "00008015"
                                                      << "100003";
        QTest::newRow("change of account, consultation") << "frmUpDateAccountNum"
                                                         << "00008015"
                                                         << "";
        QTest::newRow("patient profile") << "frmPatientProfile"
                                         << "00008015"
                                         << "";
        QTest::newRow("zoning") << "frmZoningEntry"
                                << "00008015"
                                << "100003";
        QTest::newRow("search") << "frmSearcher"
                                << ""
                                << "";
    }
    void nothingIsCutOrCovered()
    {
        QFETCH(QString, window);
        QFETCH(QString, hospNum);
        QFETCH(QString, admission);
        PatientSession session;
        QVERIFY(session.started());
        QList<std::pair<QString, QVariant>> inputs;
        // One filled column is enough: the consultation row has no admission and still passes an
        // input. The search row, with both empty, opens without one. AdmissionRef::of takes the
        // admission first, the reverse of the column order.
        if (!hospNum.isEmpty() || !admission.isEmpty())
            inputs << orva::admissionInput(components::AdmissionRef::of(admission, hospNum, {}));
        QWidget* opened = session.open(window, inputs);
        QVERIFY(opened);
        const QStringList faults = testsupport::layoutFaults(opened);
        // The faults are joined into one message, so a single failed run lists them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

ORVA_TEST_CLASS(TstWindowLayouts)
#include "tst_windowlayouts.moc"
