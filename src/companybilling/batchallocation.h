#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "companybilling/modallocation.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"

// One company receipt spent over every patient of one billing statement, without its windows:
// the clerk's work list on the server, the window-wide percentages and the totals pass of the
// patients' rows and of one admission's doctors, the checks, and the posting of the
// hospital-bill lines with the doctors' fees of the work list as one unit.
namespace companybilling {

// ---- the patients' rows ----------------------------------------------------------------------

// One patient of the statement, by the batch grid's columns 1 to 13, amounts as shown.
struct BatchRow {
    QString idNum, name;                              // 1, 2
    QString hospitalBill, profFee;                    // 3, 4
    QString discountPercent, taxPercent;              // 5, 6
    QString hbPayment, hbDiscount, hbTax, hbBalance;  // 7 to 10
    QString pfPayment, pfDiscount, pfTax;             // 11 to 13
};

// The window-wide percentages and whether the tax is computed net of the discount.
struct BatchPercents {
    QString discount, tax;
    bool netOfDiscount = false;
};

// Every row gets the window's percentages, its discount and tax on the hospital bill (rounded to
// the even cent) and pays the rest of the bill. The doctors' columns are left alone.
void applyBatchPercents(QList<BatchRow>& rows, const BatchPercents& percents);

struct BatchTotals {
    db::Currency hospitalBill, payment, discount, tax, balance;
    db::Currency profFee, feePayment, feeDiscount, feeTax, feeBalance;
};

// The totals pass: a row whose own percentage differs from the window's gets its discount or tax
// again from that percentage (its payment stays, so its balance shows the difference); every
// row's balance is written; the ten totals come back.
BatchTotals batchTotals(QList<BatchRow>& rows, const BatchPercents& percents);

// The checks before posting, first failure only: a row's deductions above its hospital bill or
// its doctors' fees, then the payments above what is left of the receipt.
std::optional<QString> checkBatch(const QList<BatchRow>& rows, const QString& unallocated);

// ---- one admission's doctors -----------------------------------------------------------------

// One doctor, by the fee grid's columns 1 to 9, amounts as shown.
struct DoctorFeeRow {
    QString code, name, balance;                // 1 to 3
    QString discountPercent, taxPercent;        // 4, 5
    QString payment, discount, tax, remaining;  // 6 to 9
};

// Every row gets the window's percentages, its discount and tax on the fee and pays the rest.
void applyDoctorPercents(QList<DoctorFeeRow>& rows, const BatchPercents& percents);

struct DoctorTotals {
    db::Currency payment, discount, tax;
};

// The recomputation of every row's discount (and tax, where its percentage is not 0; a tax of
// percentage 0 is kept as it stands) and remaining fee; the payment is never recomputed.
DoctorTotals doctorTotals(QList<DoctorFeeRow>& rows, bool netOfDiscount);

// One message for each doctor whose payment, discount and tax together exceed his fee.
QStringList checkDoctorFees(const QList<DoctorFeeRow>& rows);

// ---- the posting -----------------------------------------------------------------------------

struct BatchPosting {
    QString user, receipt, account, companyID;
    QString patientType;  // of the list shown: "A", "I" or "O"
    QList<BatchRow> rows;
};

// One hospital bill the posting settles, as the grid holds it: the admission (trimmed) and its
// patient type, what it pays, discounts and withholds, and the bill and fees together (the
// balance its lines carry), each amount as the lines store it.
struct BatchBill {
    QString admission, patientType, payment, discount, tax, balance;
};

// The bills of the rows that settle anything, in the grid's order. The posting writes each bill's
// "CP" line and the account's "AI" line and refreshes its receivable when it pays, then its "CD"
// and "WT" lines each with an "AI" line, each only when not 0.
QList<BatchBill> batchBills(const BatchPosting& posting);

// One statement of the posting with its values in order.
struct BatchStatement {
    QString sql;
    db::Params values;
};

// The statements that book the bills' lines, in order: the bills written to the user's work rows,
// many to a statement, one statement for the receipt's lines, one for the admissions' ledger and
// one for the consultations', and the work rows cleared. PostBatch runs them; each bill that pays
// then has its receivable refreshed.
QList<BatchStatement> batchLineStatements(const BatchPosting& posting, const QList<BatchBill>& bills);

// What the posting would settle beyond what is open now, by the ledger, on a patient's hospital
// bill or on one doctor's fee of the work list: the first such, named with its open amount. Read
// inside the posting's transaction, after its write lock, so that two clerks posting one
// statement never both pay it.
std::optional<QString> checkOpenFigures(db::Connection& connection, const BatchPosting& posting);

// Writes the bills' lines, after checkOpenFigures, then has the server post the doctors' fees of the user's work list
// against the receipt, all as one unit. A refusal or a refused write raises db::Error and leaves nothing written.
void PostBatch(db::Connection& connection, const BatchPosting& posting);

// ---- the work list and the look-ups ----------------------------------------------------------

struct BatchInvoice {
    bool cancelled = false;
    QString account, company, companyID;
};
// The billing statement by its number; none when there is no such statement.
std::optional<BatchInvoice> CheckBatchInvoice(db::Connection& connection, const QString& number);
// Copies the statement's patients and doctors into the user's work list.
void DumpBatchInvoice(db::Connection& connection, const QString& number, const QString& account, const QString& user);
// The work list's patients of a type ("A", "I", "O") as fresh rows: the whole bill paid, nothing
// discounted, the doctors' payment as the work list holds it.
QList<BatchRow> LoadBatchPatients(db::Connection& connection, const QString& user, const QString& patientType);

struct BatchReceipt {
    bool cancelled = false;
    QString account, company, date;
    db::Currency amount, unallocated;
};
std::optional<BatchReceipt> LoadBatchReceipt(db::Connection& connection, const QString& number);

// The doctors of one admission of the work list; percentages and the net flag of the last one.
struct BatchDoctors {
    QList<DoctorFeeRow> rows;
    QString discountPercent = QStringLiteral("0"), taxPercent = QStringLiteral("0");
    bool netOfDiscount = false;
};
BatchDoctors LoadBatchDoctors(db::Connection& connection, const QString& user, const QString& admission);
// Keeps every doctor's figures in the work list, as one unit.
void SaveBatchDoctors(db::Connection& connection, const QString& user, const QString& admission,
                      const QList<DoctorFeeRow>& rows, bool netOfDiscount);

}  // namespace companybilling
