/*
 * Holds the variables that the program's windows and modules share, and chooses the connection
 * their database work runs on. LoginConnection hands out the logged-in user's connection when
 * gCurrentUser is set; otherwise it hands out the one a LentConnection has put in a static slot,
 * which is a default-constructed connection while nothing is lent.
 */
#include "startup/globals.h"

#include "platform/components/nirvel_user.h"
#include "platform/components/ostrine.h"
#include "platform/components/pelvarn.h"
#include "platform/components/prjtamsel.h"
#include "platform/components/scripting.h"
#include "startup/clspatientlist.h"

namespace ModORVA {

std::shared_ptr<Nirvel_User::clsCurrentUser> gCurrentUser;
std::shared_ptr<Pelvarn::clsCodeSearch> gCodeSearch;
std::shared_ptr<Ostrine::clsPatientSearch> gPatientSearch;
std::shared_ptr<Ostrine::clsPatientClass> gPatientClass;
std::shared_ptr<Ostrine::clsAdmission> gAdmission;
std::shared_ptr<prjTamsel::clsBilling> gBilling;
std::shared_ptr<Scripting::FileSystemObject> gFileSystem;
QString gEmployeeCode;
QString gLoginDate;
QString gLoginLogText;
QString gConnectionString;
QString gReportPath;
clsPatientList gPatientList;

namespace {

db::Connection& lentConnection()
{
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which global objects are initialised.
    static db::Connection lent;
    return lent;
}

}  // namespace

db::Connection LoginConnection()
{
    // A login takes precedence: a connection lent while gCurrentUser is set is not handed out.
    return gCurrentUser ? gCurrentUser->SQLCONNECTION() : lentConnection();
}

LentConnection::LentConnection(db::Connection connection)
{
    lentConnection() = std::move(connection);
}

LentConnection::~LentConnection()
{
    // The slot goes back to a default connection, not to an earlier lent one, so two
    // LentConnection objects should not overlap.
    lentConnection() = db::Connection();
}

QString CurrentEmployeeCode()
{
    return gCurrentUser ? gCurrentUser->employeecode() : QString();
}

QString gCompany;
QString gAddress1;
QString gTinNo;
QString gContactNo;
QString gFinanceOfficer;
QString gCurDate;
QString gMTSServerName;
double gMIRTOLimit = 0.0;
QString gClientName;
bool gIsChargeUnusedPackageItems = false;
bool gIsHMOItemized = false;
bool gIsHMOTabular = false;
bool gIsLoyaltyCard = false;
bool gIsSOAColumnar = false;
bool gActivatePHICPNF = false;

QString gPickHospNum;
QString gPickAdmissionNumber;
QString gPickAccountNum;
QString gPickDcrDate;
bool gPickHasDcrDate = false;

QString gCollector1;
QString gCollector2;
QString gCollector3;
QString gCollector4;
QString gCollector5;
QString gCollectionHead;
QString gCollectionHeadTitle;
QString gHeadName;

QString gAccountStatus;
bool gForceLookup = false;
bool gPHICPackageSOA = false;
QString gRepPeriodReportType;
QString gLookupResult;

}  // namespace ModORVA
