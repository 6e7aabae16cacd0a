#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "ledger/modposting.h"
#include "platform/db/connection.h"

// The registration of an old receivable by hand: the patient's master record, a new confinement
// or consultation number registered as a manual posting, and its beginning balance (one
// hospital-bill line and one line per doctor), all in one transaction. No widget here.
namespace registration {

inline constexpr const char* kTitle = "Manual Posting of Receivables";
inline constexpr const char* kSaved = "Data successfully saved!";
inline constexpr const char* kSaveFailed = "There was an error in saving the data!";
inline constexpr const char* kToBeGenerated = "TO BE GENERATED";

// "M", "F" or "" when neither is chosen.
QString sexCode(bool male, bool female);
// The due date of a registered receivable: a calendar month after the discharge.
QDate dueDateOf(const QDate& discharge);

struct DoctorFee {
    QString code;
    QString amount;  // as the grid shows it ("0.00"); a blank amount posts no line
};

// One registration as the window's boxes give it.
struct Registration {
    QString hospNum;
    QString admissionNumber;
    QString lastName;
    QString firstName;
    QString middleName;
    QString houseStreet;
    QString barangay;
    QString zipCode;
    QString sex;      // sexCode
    QDate birthDate;  // invalid when the box is blank
    QString age;
    QString civilStatus;  // patients::civilStatusCode
    QString sssNum;
    QString accountCode;
    QDate admissionDate;
    QDate dischargeDate;
    QString userId;
    QString hospitalBill;  // as typed; blank or 0 posts no hospital-bill line
    QList<DoctorFee> doctors;
};

// The twelve values of Billing..sp_ORVA_UpdateMasterFile in its order.
db::Params masterFileArguments(const Registration& entry);
// The receivable header: discharge and billing date both the discharge date, due date a month
// later, each "mm/dd/yyyy"; no guarantor and no credit limit.
posting::ManualPosting manualPostingOf(const Registration& entry);
// The twelve values of each BILLING..sp_ORVA_SaveCharges line, hospital bill first, then the
// doctors in row order.
QList<db::Params> beginningBalanceLines(const Registration& entry);

// Whether both drawn numbers are there: a generator that failed has shown its message and given
// "", and the save must stop before anything is opened or written.
bool numbersDrawn(const Registration& entry);

// The master record, the manual posting and every beginning-balance line, in this order (the
// caller owns the transaction). A refused line raises like any other statement, so the whole
// registration rolls back. Raises db::Error before the first write for a missing number or an
// amount that is not a number or that a Currency cannot hold.
void SaveRegistration(db::Connection& connection, const Registration& entry);

}  // namespace registration
