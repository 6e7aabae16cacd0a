#pragma once

#include <QString>

#include <memory>

#include "platform/db/connection.h"

namespace Nirvel_User {
class clsCurrentUser;
}
namespace Pelvarn {
class clsCodeSearch;
}
namespace Ostrine {
class clsPatientSearch;
class clsPatientClass;
class clsAdmission;
}  // namespace Ostrine
namespace prjTamsel {
class clsBilling;
}
namespace Scripting {
class FileSystemObject;
}

// The login objects and site settings: written once by start-up (ModORVA::Main), read-only for
// the rest of the run. Below them, the few module-level values that windows hand each other.
namespace ModORVA {

class clsPatientList;

// Login objects.
extern std::shared_ptr<Nirvel_User::clsCurrentUser> gCurrentUser;
extern std::shared_ptr<Pelvarn::clsCodeSearch> gCodeSearch;
extern std::shared_ptr<Ostrine::clsPatientSearch> gPatientSearch;
extern std::shared_ptr<Ostrine::clsPatientClass> gPatientClass;
extern std::shared_ptr<Ostrine::clsAdmission> gAdmission;
extern std::shared_ptr<prjTamsel::clsBilling> gBilling;
extern std::shared_ptr<Scripting::FileSystemObject> gFileSystem;
extern QString gEmployeeCode;
extern QString gLoginDate;
extern QString gLoginLogText;
extern QString gConnectionString;
extern QString gReportPath;
// The audit-log writer (Update_LogFile); it keeps no state of its own.
extern clsPatientList gPatientList;

// The one login connection, gCurrentUser's SQLCONNECTION, read at each call. Before a login it
// is a closed connection, whose every member raises db::Error.
db::Connection LoginConnection();
// A process that opens its data folder itself and logs nobody in (a stress worker) lends the
// module procedures its connection while this lives: LoginConnection() gives it while no user
// is logged in. It grants no right and no user: a procedure that needs one still has none.
class LentConnection {
public:
    explicit LentConnection(db::Connection connection);
    ~LentConnection();
    LentConnection(const LentConnection&) = delete;
    LentConnection& operator=(const LentConnection&) = delete;
};
// The login component's employeecode at the time of the call ("" before a login): the user id
// sent with every write.
QString CurrentEmployeeCode();

// Site settings, from the one row of Patient_Data..tbHospitalInfo.
extern QString gCompany;
extern QString gAddress1;
extern QString gTinNo;
extern QString gContactNo;
extern QString gFinanceOfficer;
extern QString gCurDate;
extern QString gMTSServerName;
extern double gMIRTOLimit;
extern QString gClientName;
extern bool gIsChargeUnusedPackageItems;
extern bool gIsHMOItemized;
extern bool gIsHMOTabular;
extern bool gIsLoyaltyCard;
extern bool gIsSOAColumnar;
extern bool gActivatePHICPNF;

// The patient selected in the search window, written by GetSelectedPatient.
extern QString gPickHospNum;
extern QString gPickAdmissionNumber;
extern QString gPickAccountNum;
extern QString gPickDcrDate;  // the selected row's discharge date, "mm/dd/yyyy" or ""
extern bool gPickHasDcrDate;

// Signatories of the reports, filled on demand by LoadCollectors and LoadHeadInfo.
extern QString gCollector1;
extern QString gCollector2;
extern QString gCollector3;
extern QString gCollector4;
extern QString gCollector5;
extern QString gCollectionHead;
extern QString gCollectionHeadTitle;
extern QString gHeadName;

// Values that windows hand each other.
extern QString gAccountStatus;  // "0", "1" or "2" of the ledger card's receivable; "" before one is loaded
extern bool gForceLookup;       // set by a "..." button: the next validation of its code box looks up even a blank code
extern bool gPHICPackageSOA;    // the statement window's "PHIC Package" option, for the next columnar statement
extern QString gRepPeriodReportType;  // "1" to "9": which report the income period dialog prints
extern QString gLookupResult;         // the code picked in a look-up window, for its look-up class

}  // namespace ModORVA
