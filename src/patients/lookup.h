#pragma once

#include <QString>

#include <optional>

#include "platform/db/recordset.h"

// The admission look-up: the admissions of a patient, and where a picked one goes by the
// look-up's FormType.
namespace patients {

inline constexpr const char* kNonARPatient = "Sorry you can't post charges to non-AR patients!";
inline constexpr const char* kNoSuchHospNum = "Hospital Number doesn't exist in the masterfile.";
inline constexpr const char* kTypeAnotherHospNum = "Please type another Hosp. Number";
// The ledger's own rights guard its transaction commands; reached from the look-up they ask
// the same.
inline constexpr const char* kNoRight = "You are not allowed to use this function.";
inline constexpr const char* kListOfAREntries = "ListOfAREntries.rpt";

// One route of the look-up.
struct LookUpRoute {
    QString window = {};        // the window opened; empty for the report
    bool withFormType = false;  // the target also gets the look-up's FormType as received
    bool withAccount = false;   // the admission handed on carries its account (column 8)
    bool receivableCheck = false;
    QString right = {};        // the rights column the user must hold, or empty
    bool ownedByMain = false;  // shown with the main window as its owner
};

// The route of a FormType (compared upper-cased); none for a text no route has.
std::optional<LookUpRoute> lookUpRoute(const QString& formType);

// Billing..sp_ORVA_Load_AllConsultationsInAndOut for the text (a hospital number or a last name).
// Raises db::Error.
db::Recordset LoadAllConsultations(const QString& searchText);
// Whether the admission has its receivable row (Billing..tbOrvaMaster). Raises db::Error.
bool HasReceivable(const QString& idNum);
// Whether the hospital number is in the patient master. Raises db::Error.
bool InPatientMaster(const QString& hospNum);
// Whether the logged-in user holds the rights column for this system's form type. Raises db::Error.
bool UserHoldsRight(const QString& column);

}  // namespace patients
