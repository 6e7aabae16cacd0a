/*
 * Posts the lines of a salary deduction, or of its cancellation, to the billing database.
 * PostSalaryDeduction walks the grid, postingValues turns a line into the procedure's values or
 * passes it over, and amountToSend gives the amount. The form type decides both the sign of the
 * amount and which AR code is sent.
 */
#include "salarydeduction/salarydeductionentry.h"

#include "platform/components/admission.h"
#include "platform/db/dates.h"
#include "platform/db/numbers.h"

namespace salarydeduction::entry {

using namespace ledger::entry;

bool isCancellation(const QString& formType)
{
    return formType == kCancellationMode;
}

bool postsAsEntry(const QString& formType)
{
    // Any other form type, an unknown one included, is posted as a cancellation is, with its
    // amount negated.
    return formType.toUpper() == QLatin1String("SALARY DEDUCTION ENTRY");
}

bool isSalaryDeductionCode(const QString& code)
{
    return code == QLatin1String("SF") || code == QLatin1String("SD");
}

QString amountToSend(const Line& line, bool entry)
{
    const double amount = cellValue(line[kAmount]);
    if (!entry)
        return db::Str(amount == 0 ? 0.0 : -amount);  // no "-0"
    // An entry line's amount goes as its cell shows it (the amount step wrote it "0.00").
    return line[kAmount].trimmed().isEmpty() ? QString() : line[kAmount];
}

std::optional<QStringList> postingValues(const PostingHeader& header, const Line& line, const QString& user)
{
    const bool entry = postsAsEntry(header.formType);
    const QString amount = amountToSend(line, entry);
    // A cancellation's amount is number text even at 0, so only a blank department code keeps such
    // a line from being posted.
    if (amount.trimmed().isEmpty() || line[kDeptCode].trimmed().isEmpty())
        return std::nullopt;
    return QStringList{db::dateText(header.transactionDate),
                       components::patientType(header.admissionNumber),
                       header.admissionNumber,
                       header.hospNum,
                       line[kDocNum].trimmed(),
                       line[kDeptCode],
                       line[kItemCode],
                       line[kQuantity],
                       amount,
                       user,
                       header.originalRoom.trimmed(),
                       line[kDrCr],
                       entry ? line[kARCode] : line[kARAdjustCode]};
}

int PostSalaryDeduction(db::Connection& connection, const PostingHeader& header, const Lines& lines,
                        const QString& user)
{
    int posted = 0;
    db::Transaction transaction(connection);
    // Row 0 is not posted; the lines run from 1 to kLastLine inclusive.
    for (int row = 1; row <= kLastLine; ++row) {
        const std::optional<QStringList> values = postingValues(header, lines[std::size_t(row)], user);
        if (!values)
            continue;
        db::Params params;
        for (const QString& value : *values)
            params << value;
        connection.Call(QStringLiteral("BILLING..sp_ORVA_SaveSalaryDeduction"), params);
        ++posted;
    }
    // With no line to post, this commits an empty transaction and the answer is 0.
    transaction.commit();
    return posted;
}

}  // namespace salarydeduction::entry
