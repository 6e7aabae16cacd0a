#pragma once

// A logged-in session of the demo hospital for the patient windows, on a connection that records
// every statement it is given (and can be made to fail one: tests/support/recordingbackend.h),
// and the patient windows in the window catalog.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include "platform/components/admission.h"
#include "recordedsession.h"

namespace patientstest {

using testsupport::RecordingBackend;
using testsupport::Statement;

// The patient's ledger as the search window opens it: it notes the admission it was given when it
// is shown (modally: a test that opens it answers it with ScriptedDialogs::onModal).
class FakeLedger : public QWidget {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)

public:
    explicit FakeLedger(QStringList* opened);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList* m_opened;
    components::AdmissionRef m_admission;
};

// The demo hospital with user `code` logged in through start-up on a recording connection, the
// patient windows registered, and a stand-in ledger that notes what it was opened for.
class PatientSession : public testsupport::RecordedSession {
public:
    explicit PatientSession(const QString& code = QStringLiteral("1001"));
    ~PatientSession();

    // The ledgers the search window opened: "hospNum/admissionNumber/accountNum".
    QStringList ledgersOpened;
    static inline const QString kLedger = QStringLiteral("frmPatientsLedger");

    // Whether the window is loaded, once the windows closed meanwhile are gone.
    static bool isLoaded(const QString& window);
};

// Types text into the window's control and leaves it with Tab, as the clerk does.
bool enterAndLeave(QWidget* window, const QString& control, const QString& text);

// The tests of a patient window or module: each test has a session of its own, and the windows it
// left loaded are unloaded after it.
class PatientSessionTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<PatientSession> m_session;

private slots:
    void init();
    void cleanup();
};

// The tests of one entry window opened for an admission or consultation: each test has a session
// of its own.
class EntryWindowTest : public QObject {
    Q_OBJECT

protected:
    explicit EntryWindowTest(QString window)
        : m_window(std::move(window))
    { }

    // Opens the window with HospNum and AdmissionNumber as PatientSession::open does.
    QWidget* openFor(const QString& hospNum, const QString& admissionNumber);

    std::unique_ptr<PatientSession> m_session;

private slots:
    void init();
    void cleanup();

private:
    QString m_window;
};

}  // namespace patientstest
