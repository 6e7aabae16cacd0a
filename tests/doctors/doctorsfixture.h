#pragma once

// A logged-in session of the demo hospital for the doctors' windows, on a connection that
// records every statement it is given (tests/support/recordedsession.h), with the doctors'
// windows in the window catalog.

#include <QWidget>

#include "recordedsession.h"

namespace doctorstest {

class DoctorSession : public testsupport::RecordedSession {
public:
    DoctorSession();
    ~DoctorSession();

    // Opens the doctor build file modeless and makes it the active window.
    QWidget* openBuildFile() { return open(QStringLiteral("frmDoctorBF")); }
};

}  // namespace doctorstest
