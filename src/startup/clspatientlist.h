#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace ModORVA {

// The login audit log: the run's row of Billing..tbBilling_UserLogin, opened by start-up and
// closed when the main window unloads, collects a remark for each significant action.
class clsPatientList {
public:
    // Appends strRemarks to the open login row (LogOutDate Null) of the user strEmployeeCode, as
    // it stands: each remark ends with its own ";" and nothing is put between remarks. A user
    // with no open row (closed from another workstation) gets an empty remarks text and the
    // remark is dropped. The read and the write run in one transaction (inside the caller's, when
    // one is open). Raises db::Error.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
    // The same on connection: a save that logs its change writes the remark in its own
    // transaction, whichever connection it was given.
    void Update_LogFile(db::Connection& connection, const QString& strEmployeeCode, const QString& strRemarks);

    // Shows the patient list picker ("frmPatientList" of the window catalog) modally with
    // strLastName as its search text, then takes the picker's HospNum and names; true when a
    // patient was picked. The picker not built: kNotAvailable is shown and nothing is picked.
    bool SearchPatient(const QString& strLastName);

    QString LastName, FirstName, MiddleName, HospNum;
};

// The remark the main window's unload appends before the logout.
inline constexpr const char* kExitProgramRemark = "Exit program;";

// The logout statement: closes the open login row of gEmployeeCode. The main window's unload
// sends it after appending kExitProgramRemark. Raises db::Error.
void WriteLogout();

}  // namespace ModORVA
