#pragma once

#include <QLineEdit>
#include <QString>

#include <initializer_list>
#include <memory>

#include "billsplit/frmDiscountComputation.h"
#include "billsplit/windows.h"
#include "ledger/frmPatientsLedger.h"
#include "ledger/windows.h"
#include "patientsfixture.h"
#include "startup/globals.h"
#include "startup/modorva.h"
#include "uidriver.h"

// The sessions of the subsystem's tests: a logged-in demo hospital on a recording connection.
namespace billsplittest {

// The demo confinement the windows are opened for.
inline const QString kAdmission = QStringLiteral("100037");

// The text of a box of window ("<none>" when it has none).
inline QString boxText(QWidget* window, const char* name)
{
    auto* edit = testsupport::findControl<QLineEdit>(window, QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// For a save without its window: the trace starts empty, and login is the program's connection.
inline bool startPosting(std::unique_ptr<patientstest::PatientSession>& session, db::Connection& login)
{
    session = std::make_unique<patientstest::PatientSession>();
    if (!session->started())
        return false;
    session->forget();
    login = ModORVA::LoginConnection();
    return true;
}

inline void endPosting(std::unique_ptr<patientstest::PatientSession>& session, db::Connection& login)
{
    login = {};
    session.reset();
}

// For the windows: the ledger's and this subsystem's windows registered.
inline bool startWindows(std::unique_ptr<patientstest::PatientSession>& session)
{
    session = std::make_unique<patientstest::PatientSession>(QStringLiteral("1001"));
    if (!session->started())
        return false;
    ledger::registerWindows();
    billsplit::registerWindows();
    ModORVA::gPickHasDcrDate = true;
    return true;
}

// The ledger of the demo confinement 100037, whose buttons open the subsystem's windows.
inline QWidget* openDemoLedger(patientstest::PatientSession& session)
{
    return session.open(patientstest::PatientSession::kLedger,
                        {orva::admissionInput(components::AdmissionRef::of(kAdmission, QStringLiteral("00008041"),
                                                                           QStringLiteral("1003")))});
}

// Every window unloaded, and the subsystem's windows taken out of the catalog again.
inline void endWindows(std::unique_ptr<patientstest::PatientSession>& session)
{
    testsupport::unloadAll();
    for (const char* window : {"frmDiscountComputation", "frmPackageEntry"})
        orva::unregisterWindow(QString::fromLatin1(window));
    session.reset();
}

}  // namespace billsplittest
