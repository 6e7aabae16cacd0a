#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// The doctors' clinic accounts: the charges filed under an assessment number, and their payment
// or revocation.
namespace medicalfees {

void registerWindows();

// The keys a charge of a doctor's clinic is filed under. The reference number joins the code, the
// month without its leading zero and the year's last two digits, so doctor 12 in November 2004 and
// doctor 121 in January 2004 both give 121104R: the stored assessments use the form, so it stays,
// and a payment by assessment number can reach both clinics' lines.
struct RentalKeys {
    QString hospNum;  // "0", code, "R"
    QString idNum;    // "0", code, "B"
    QString refNum;   // code, month, yy, "R"
};
RentalKeys rentalKeys(const QString& doctorCode, const QDate& period);

struct Assessment {
    QString doctorCode;
    QString occupant;
    QString revenueCode;
    QDate period;
    db::Currency amount;
    db::Currency watts;
    QString user;
};

// The entry as typed, or the message that refuses it: the codes must be given and the amount
// (with its digit grouping, "1,500.00") and the watts must read as numbers; empty watts are none.
struct AssessmentEntry {
    std::optional<Assessment> assessment;
    QString refusal;
};
AssessmentEntry readAssessment(const QString& doctorCode, const QString& occupant, const QString& revenueCode,
                               const QDate& period, const QString& amount, const QString& watts);

// One charge through Billing..sp_Orva_SaveBill, in one transaction.
void SaveAssessment(db::Connection& connection, const Assessment& assessment);

struct AssessmentLine {
    QString revenueId;
    QString itemName;
    double quantity = 0;
    db::Currency amount;
    QString orNumber;
    QString status;
};
struct AssessmentLines {
    QString occupant;
    std::vector<AssessmentLine> lines;
};
AssessmentLines LoadAssessment(db::Connection& connection, const QString& assessmentNumber);

// The amount of an official receipt; none when there is no such receipt.
std::optional<db::Currency> ReceiptAmount(db::Connection& connection, const QString& orNumber);

enum class LineState { Open, Processed, Revoked };
LineState lineState(const QString& orNumber, const QString& status);

// Marks the open lines of the revenue code (for "28" also its "WT" line) as paid by the receipt:
// only lines with no receipt yet and not revoked. Returns the lines changed.
qint64 AllocatePayment(db::Connection& connection, const QString& assessmentNumber, const QString& revenueId,
                       const QString& orNumber);
// Marks the open lines of the revenue code (for "28" also "WT") as revoked. Returns the lines changed.
qint64 RevokeAssessment(db::Connection& connection, const QString& assessmentNumber, const QString& revenueId);

}  // namespace medicalfees
