/*
 * Turns typed charge entries into stored assessment lines, reads those lines back, and marks them
 * paid or revoked. An entry passes through readAssessment, which refuses it or yields an
 * Assessment with an empty user; SaveAssessment sends that field as it finds it, so the user is
 * filled in between. AllocatePayment and RevokeAssessment share codesOf and codeParams to choose
 * the lines, and the ORNumber and RecordStatus values they write are the ones lineState reads.
 */
#include "medicalfees/medicalfees.h"

#include "platform/db/numbers.h"

namespace medicalfees {

namespace {

// The same text as the literal RevokeAssessment writes to ORNumber; lineState compares it exactly,
// so the two must change together.
const QString kRevoked = QStringLiteral("REVOKED");

// "28" is paid and revoked together with the "WT" line of the same assessment.
QString codesOf(const QString& revenueId)
{
    // The comparison is exact, so callers trim the code first; " 28" would otherwise take the
    // single-code branch.
    return revenueId == QLatin1String("28") ? QStringLiteral("RevenueID IN ('28', 'WT')")
                                            : QStringLiteral("RevenueID = ?");
}

// Supplies the value for the placeholder codesOf leaves. It goes last because that condition
// follows the other placeholders: code "30" in AllocatePayment gives receipt, assessment, "30",
// while "28" gives just the first two, its codes being literals in the SQL.
db::Params codeParams(db::Params params, const QString& revenueId)
{
    if (revenueId != QLatin1String("28"))
        params.push_back(revenueId);
    return params;
}

}  // namespace

RentalKeys rentalKeys(const QString& doctorCode, const QDate& period)
{
    const QString code = doctorCode.trimmed();
    // The month is not padded but the year is: doctor 45 in March 2005 gives 045R, 045B and
    // 45305R.
    return {QLatin1Char('0') + code + QLatin1Char('R'), QLatin1Char('0') + code + QLatin1Char('B'),
            code + QString::number(period.month())
                + QStringLiteral("%1").arg(period.year() % 100, 2, 10, QLatin1Char('0')) + QLatin1Char('R')};
}

AssessmentEntry readAssessment(const QString& doctorCode, const QString& occupant, const QString& revenueCode,
                               const QDate& period, const QString& amount, const QString& watts)
{
    if (doctorCode.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Please select the occupant.")};
    if (revenueCode.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Please select the revenue code.")};
    const std::optional<db::Currency> value = db::Currency::parse(amount.trimmed());
    if (amount.trimmed().isEmpty() || !value)
        return {std::nullopt, QStringLiteral("Please enter a valid amount.")};
    // Zero stands for watts left empty; only text that was typed is parsed, so a missing value
    // here means unreadable text.
    std::optional<db::Currency> quantity = db::Currency::fromRaw(0);
    if (!watts.trimmed().isEmpty())
        quantity = db::Currency::parse(watts.trimmed());
    if (!quantity)
        return {std::nullopt, QStringLiteral("Please enter a valid number of watts.")};
    // The occupant is kept as typed, since SaveAssessment strips its leading spaces.
    return {Assessment{doctorCode.trimmed(), occupant, revenueCode.trimmed(), period, *value, *quantity, QString()},
            QString()};
}

void SaveAssessment(db::Connection& connection, const Assessment& a)
{
    const RentalKeys keys = rentalKeys(a.doctorCode, a.period);
    QString occupant = a.occupant;
    // Only spaces at the front go; "  Cruz " is sent as "Cruz ".
    while (occupant.startsWith(QLatin1Char(' ')))
        occupant.remove(0, 1);
    db::Transaction transaction(connection);
    // The values are matched by position, so their order must follow the procedure's parameters.
    connection.Call(QStringLiteral("Billing..sp_Orva_SaveBill"),
                    {keys.hospNum, keys.idNum, occupant, keys.refNum, a.revenueCode.trimmed(),
                     a.period.toString(QStringLiteral("MM/dd/yyyy")), a.user, db::numberText(a.amount),
                     db::numberText(a.watts)});
    transaction.commit();
}

AssessmentLines LoadAssessment(db::Connection& connection, const QString& assessmentNumber)
{
    AssessmentLines result;
    db::Recordset rs = connection.Call(QStringLiteral("BILLING..sp_Orva_LoadAssessmentDetails"),
                                       {assessmentNumber.trimmed()});
    // The occupant comes from the first row, read before the loop moves on; with no rows both the
    // name and the lines stay empty.
    if (!rs.Eof())
        result.occupant = rs[QStringLiteral("Name")].toString();
    for (; !rs.Eof(); rs.MoveNext())
        result.lines.push_back({rs[QStringLiteral("RevenueID")].toString(), rs[QStringLiteral("ItemName")].toString(),
                                rs[QStringLiteral("Quantity")].toDouble(), rs[QStringLiteral("Amount")].toCurrency(),
                                rs[QStringLiteral("ORNumber")].toString(),
                                rs[QStringLiteral("RecordStatus")].toString()});
    return result;
}

std::optional<db::Currency> ReceiptAmount(db::Connection& connection, const QString& orNumber)
{
    const db::Recordset rs = connection.Execute(
        QStringLiteral("SELECT Amount FROM Billing..tbCashORMaster WHERE RefNum = ?"), {orNumber.trimmed()});
    // No row is kept apart from a receipt whose amount is zero.
    if (rs.Eof())
        return std::nullopt;
    return rs[QStringLiteral("Amount")].toCurrency();
}

LineState lineState(const QString& orNumber, const QString& status)
{
    // Both conditions are needed: status "1" without a receipt falls through to Open, as does a
    // receipt number with any other status unless it is the revoked mark.
    if (status == QLatin1String("1") && !orNumber.isEmpty())
        return LineState::Processed;
    if (orNumber == kRevoked)
        return LineState::Revoked;
    return LineState::Open;
}

qint64 AllocatePayment(db::Connection& connection, const QString& assessmentNumber, const QString& revenueId,
                       const QString& orNumber)
{
    const QString code = revenueId.trimmed();
    db::Transaction transaction(connection);
    // IsNull makes NULL and empty receipts count alike as unpaid. Once a line has a receipt number
    // it no longer matches, so a repeated call changes nothing and returns 0.
    const qint64 changed =
        connection
            .Execute(QStringLiteral("UPDATE Billing..tbCashassessment SET ORNumber = ?, RecordStatus = '1', "
                                    "isPartial = 1 WHERE RefNum = ? AND ")
                         + codesOf(code)
                         + QStringLiteral(" AND IsNull(ORNumber, '') = '' AND IsNull(RecordStatus, '') <> 'R'"),
                     codeParams({orNumber.trimmed(), assessmentNumber.trimmed()}, code))
            .RecordsAffected();
    transaction.commit();
    return changed;
}

qint64 RevokeAssessment(db::Connection& connection, const QString& assessmentNumber, const QString& revenueId)
{
    const QString code = revenueId.trimmed();
    db::Transaction transaction(connection);
    // A line that already carries a receipt is left alone. The mark fills ORNumber, which also
    // keeps AllocatePayment from paying the line later.
    const qint64 changed =
        connection
            .Execute(QStringLiteral("UPDATE Billing..tbCashassessment SET ORNumber = 'REVOKED', RecordStatus = 'R' "
                                    "WHERE RefNum = ? AND ")
                         + codesOf(code) + QStringLiteral(" AND IsNull(ORNumber, '') = ''"),
                     codeParams({assessmentNumber.trimmed()}, code))
            .RecordsAffected();
    transaction.commit();
    return changed;
}

}  // namespace medicalfees
