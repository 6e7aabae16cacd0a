#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

// A patient's deposit applied to the doctors' fees of one admission, without its windows: the
// admissions with a deposit, the doctors with their open fees, the checks, and the posting of an
// "AF" line against the deposit and an "FP" line to the doctor for each payment, as one unit.
namespace companybilling {

// The admissions and consultations with a deposit whose patient's last name begins with the text
// (every one for an empty text): IDNum, HospNum, PatientName, dcrDate, Medical, DepositBalance,
// HospBill, AccountNum. Raises db::Error.
db::Recordset LoadDeposits(db::Connection& connection, const QString& lastName);

struct DoctorPayment {
    QString code, name;
    db::Currency balance;  // the open fee
    db::Currency payment;  // what the deposit pays of it
};

// The doctors of an admission with their open fees, each payment the whole fee.
QList<DoctorPayment> LoadDepositDoctors(db::Connection& connection, const QString& admission);

struct DepositApplication {
    QString admission, hospNum, account;
    QString docNum;  // the document number typed by the clerk
    QString user;
    db::Currency deposit;  // what is left of the deposit
    QList<DoctorPayment> doctors;
};

// Why an application may not be posted: no document number, a negative payment, a payment over
// the doctor's open fee, payments that together exceed the deposit, or nothing to post. row is the index into
// doctors of the row to correct, -1 for none.
struct DepositRefusal {
    QString text;
    int row = -1;
};
std::optional<DepositRefusal> checkDepositApplication(const DepositApplication& application);

// What is open when the application posts, read again inside its transaction: what is left of
// the admission's deposits and each doctor's open fee.
struct OpenDeposit {
    db::Currency deposit;
    QList<DoctorPayment> doctors;  // code, name and the open fee in balance
};
// Why the application would pay more than is open: a doctor's payments above the doctor's open
// fee (a doctor with no fee has none open), or all payments above what is left of the deposit.
std::optional<DepositRefusal> checkOpenDeposit(const DepositApplication& application, const OpenDeposit& open);

// What is left of the admission's deposits (Billing..sp_Orva_LoadApplyToPF by its number); 0
// when it has none.
db::Currency LoadDepositLeft(db::Connection& connection, const QString& admission);

// The fourteen values of each Billing..sp_ORVA_SaveCharges call, in posting order: for every
// doctor with a code and a payment other than 0, its "AF" line then its "FP" line.
QList<QVariantList> depositLines(const DepositApplication& application);

// Checks, then posts the lines as one unit: inside the transaction, after the admission's hold is
// taken, the deposit left and the open fees are read again, and PostingRefused is raised, nothing
// written, when the payments would take more than is open. A refusal of the checks raises
// PostingRefused with its text and writes nothing; a refused line raises db::Error and leaves
// nothing written.
void ApplyDeposit(db::Connection& connection, const DepositApplication& application);

}  // namespace companybilling
