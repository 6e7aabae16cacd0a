#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "ledger/modtransactionentry.h"
#include "platform/db/connection.h"

// The salary deduction of an employee-patient's admission: the lines posted against his salary,
// or the cancellation of lines posted before. The lines are those of the transaction entry's
// grid (ledger::entry), without its payer-account column; no widget here.
namespace salarydeduction::entry {

using ledger::entry::Line;
using ledger::entry::Lines;

inline const QString kEntryMode = QStringLiteral("Salary Deduction Entry");
inline const QString kCancellationMode = QStringLiteral("Salary Deduction Cancellation");

// Columns 0 to 15: the transaction entry's without the payer account.
inline constexpr int kGridCols = ledger::entry::kAccount;

// The line entry cancels only for exactly the cancellation text; the posting posts as entered
// for the entry text in any letter case.
bool isCancellation(const QString& formType);
bool postsAsEntry(const QString& formType);
// Only the two salary-deduction revenue codes, exactly as typed.
bool isSalaryDeductionCode(const QString& code);

struct PostingHeader {
    QString admissionNumber, hospNum, formType, originalRoom;
    QDate transactionDate;
};

// The amount sent for a line: an entry's as read (grouping included, "1,500.00" is 1500.00),
// "0.00"; a cancellation's negated as plain number text (150.00 is "-150", 0 is " 0"). An entry
// line without an amount sends none.
QString amountToSend(const Line& line, bool entry);
// The thirteen values of BILLING..sp_ORVA_SaveSalaryDeduction for a line; none when the line
// is not posted (no revenue code, or no amount to send).
std::optional<QStringList> postingValues(const PostingHeader& header, const Line& line, const QString& user);
// Posts every line in grid order in one transaction of connection: a line that fails rolls them
// all back and raises db::Error. Returns the number of lines posted.
int PostSalaryDeduction(db::Connection& connection, const PostingHeader& header, const Lines& lines,
                        const QString& user);

}  // namespace salarydeduction::entry
