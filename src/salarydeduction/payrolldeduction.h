#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "common/codelookupfield.h"
#include "platform/db/connection.h"
#include "platform/db/currency.h"
#include "platform/db/recordset.h"

// The payroll deduction of employees' hospital accounts: the list of a payroll period's unpaid
// accounts, the hospital-bill deductions posted as salary-deduction credit lines, and the
// doctors'-fee deductions recorded per admission and posted with them.
namespace payroll {

// The business classification of the code (trimmed) through the billing component's search, which
// lists the classes to pick from when the code is not one; none when nothing was found or picked.
std::optional<LookupFound> businessClass(const QString& code);

// An amount the clerk typed, read whole: grouping commas are passed over ("1,000" is 1000,
// "1,500.00" is 1500) and a blank cell is 0. None for a text that is not an amount.
std::optional<db::Currency> readAmount(const QString& text);

// Prepares the user's list of the unpaid accounts of the employees of one classification for the
// period (the class code goes as typed), then reads it back: IDNum, HospNum, PxName, Employee,
// HB, MD, one row an account in listing order.
db::Recordset ListUnpaidAccounts(db::Connection& connection, const QString& period, const QString& classCode,
                                 const QString& user);

// One row of the list as the clerk left it: its grid row, the admission number and the typed
// hospital-bill deduction.
struct ListedDeduction {
    int row = 0;
    QString admission;
    QString deduction;
};

// One salary-deduction credit line to post.
struct DeductionLine {
    int row = 0;
    QString admission;  // trimmed
    db::Currency amount;
};

// The refusal of a list whose deduction cannot be read: the row named.
struct DeductionRefusal {
    QString message;
    int row = 0;
};

// The lines the rows post: one for each row with an admission and a deduction above 0; none for
// a blank, zero or negative deduction. A deduction that is not an amount refuses the whole list.
std::variant<QList<DeductionLine>, DeductionRefusal> deductionLines(const QList<ListedDeduction>& rows);

// Posts every line through the one charge-posting procedure (revenue "SD", quantity 1, flag "C")
// and then the user's recorded doctors'-fee deductions, all in one transaction of connection,
// which must be the login connection the charges are posted on. Each line is tried; when any
// failed, nothing is posted, the doctors' part included, and db::Error names the failed rows.
void SavePayrollDeductions(db::Connection& connection, const QList<DeductionLine>& lines, const QString& user);

// The doctors whose fees are owed on the admission: ItemID, DoctorName, MD.
db::Recordset DoctorsOf(db::Connection& connection, const QString& admission, const QString& user);

// A doctor's deduction as the clerk typed it.
struct DoctorDeduction {
    int row = 0;
    QString doctor;
    QString deduction;
};

// The sum of the deductions, or the refusal naming the first row whose deduction is not an amount.
std::variant<db::Currency, DeductionRefusal> totalDeduction(const QList<DoctorDeduction>& rows);

// Records the deduction of every listed doctor, in order, in one transaction, 0 included: the
// dialog's figures replace whatever was recorded for the admission before, so that what is posted
// is what the list shows. They are posted by the next SavePayrollDeductions of the same user. The
// admission and the codes go trimmed, each amount as the number read. Raises db::Error on a
// deduction that is not an amount. The answer is the doctors recorded.
QStringList RecordDoctorDeductions(db::Connection& connection, const QString& admission, const QString& user,
                                   const QList<DoctorDeduction>& rows);

// The doctors' deductions recorded from a list, per admission, set back to nothing in one
// transaction: the list was closed or listed again without being saved.
void WithdrawDoctorDeductions(db::Connection& connection, const QMap<QString, QStringList>& recorded,
                              const QString& user);

}  // namespace payroll
