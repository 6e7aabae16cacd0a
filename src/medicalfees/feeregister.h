#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "common/reportdialog.h"
#include "platform/db/connection.h"

// The medical fee collection register and the doctors' fee reports of the same window, and the
// medical staff benefits with the doctors' commission-paid runs.
namespace medicalfees {

// ---- the fee collection window's reports --------------------------------------------------------

inline constexpr const char* kRegister = "MEDICAL FEE COLLECTION";
inline constexpr const char* kPfReceivable = "PF AR REPORT";

// The key of a report type as the window compares it: upper-cased, whole.
QString reportKey(const QString& reportType);

// The window's boxes as they stand when OK is clicked.
struct FeeReportValues {
    QString reportType;  // as the opener set it: the viewer's caption
    QDate start, end;
    // the doctors' fee reports
    bool withBalances = false;
    QString doctorCode;  // as typed
    QString accountCode, accountName;
    QString company, address;
    // the register
    QString controlNo, userCode, userName, category;
    QString sectionHead, sectionHeadTitle, collectionHead, collectionHeadTitle;
};
// Rows by the report key; none for a type the window does not print.
const reportkit::ReportTable<FeeReportValues>& feeReportTable();

// ---- the register ---------------------------------------------------------------------------------

inline constexpr const char* kNewEntry = "NEW";

struct RegisterEntry {
    QString controlNo;  // kNewEntry for a new entry
    QString userCode;   // a user's code or "ALL"
    QDate start, end;
    QString category;  // may be empty
};

// An entry already made for the same period, user code and category.
struct EarlierEntry {
    QString userId, controlNo;
};
QString duplicateMessage(const EarlierEntry& earlier);

struct RegisterSaved {
    std::optional<EarlierEntry> duplicate;  // a new entry refused: nothing was written
    QString controlNo;                      // the number saved
};
// Saves the entry in one transaction. A new entry (whatever the window's mode) is first looked
// for among those already made and refused when one is there; it then takes the next number of
// the series, which is the number this save returns, never one read from the table afterwards.
// An existing number is saved again as it is.
RegisterSaved SaveRegisterEntry(db::Connection& connection, const RegisterEntry& entry);

// The entry of a control number; none when there is no such entry.
std::optional<RegisterEntry> RegisterEntryByNumber(db::Connection& connection, const QString& controlNo);

// The name of a user code; none when the code has no row (an empty name when it has no name).
std::optional<QString> UserName(db::Connection& connection, const QString& code);

// ---- the medical staff benefits window ----------------------------------------------------------

inline constexpr const char* kStaffBenefits = "MEDICAL STAFF BENEFITS";
inline constexpr const char* kCommission = "DOCTORS COMMISSION";
inline constexpr const char* kNewCommission = "NEW";
inline constexpr const char* kReprintCommission = "REPRINT";

struct BenefitValues {
    QString reportType, commissionType;
    QDate start, end;
    QString revenueId;  // as typed
    QString controlNo, itemCode;
    QString company, address, userName;
    QString runDate, runTime;
};
const reportkit::ReportTable<BenefitValues>& benefitTable();

// The number a new commission run proposes: the series' next number, eight digits, with the
// server's date ("MM/dd/yyyy") and time ("hh:mm:ss"); none when the series has no row.
struct ProposedRun {
    QString controlNo, runDate, runTime;
};
std::optional<ProposedRun> ProposeCommissionRun(db::Connection& connection);

struct CommissionRun {
    QString controlNo;
    QDate start, end;
    QString runDate, runTime, revenueId, itemId;
};
std::optional<CommissionRun> CommissionRunByNumber(db::Connection& connection, const QString& controlNo);

// Generates the run under its control number in one transaction; a number already run (by another
// workstation since the window proposed it) raises db::Error and writes nothing.
void GenerateCommission(db::Connection& connection, const BenefitValues& values);

}  // namespace medicalfees
