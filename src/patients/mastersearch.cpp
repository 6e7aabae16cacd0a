/*
 * Prepares the typed criteria of the master patient search and runs it through the shared patient
 * component. ConvertToDate, searchAge and birthYearAllowed work on box texts alone, without a
 * database. MasterPatientSearch expects their results already in the criteria and only trims the
 * texts.
 */
#include "patients/mastersearch.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/components/ostrine.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "startup/globals.h"

namespace patients {

namespace {

// The leading number of a date part taken to a whole number; none when it is beyond any date.
std::optional<long long> datePart(const QString& text)
{
    double value = 0;
    try {
        value = db::Round(db::leadingNumber(text));
    } catch (const db::Error&) {
        return std::nullopt;
    }
    // The bound comes before the cast because converting a NaN or an oversized double to long long
    // is undefined.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return static_cast<long long>(value);
}

// Adds nothing and returns false when the number lies outside 1 to highest, which lets the caller
// stop there.
bool appendPart(QString& result, const QString& text, int highest)
{
    const std::optional<long long> number = datePart(text);
    if (!number || *number < 1 || *number > highest)
        return false;
    result += QLatin1Char('.');
    if (*number < 10)
        result += QLatin1Char('0');
    result += text.trimmed();
    return true;
}

}  // namespace

QString ConvertToDate(const QString& Year, const QString& Month, const QString& Day)
{
    QString result = Year.trimmed();
    // A refused month drops the day too, since a day right after the year would read as a month:
    // 1985, 13, 7 gives "1985".
    if (!appendPart(result, Month, 12))
        return result;
    appendPart(result, Day, 31);
    return result;
}

int searchAge(const QString& text)
{
    double value = 0;
    try {
        value = std::fabs(db::Round(db::leadingNumber(text)));
    } catch (const db::Error&) {
        return std::numeric_limits<qint16>::max();
    }
    // Written as a negated comparison so that a NaN, which compares false, also ends at 32767.
    if (!(value < std::numeric_limits<qint16>::max()))
        return std::numeric_limits<qint16>::max();
    return static_cast<int>(value);
}

bool birthYearAllowed(const QString& text, int currentYear)
{
    const QString year = text.trimmed();
    if (year.isEmpty())
        return true;
    bool whole = false;
    // A text such as "19x5" leaves whole false, so the range test alone never decides.
    const int value = year.toInt(&whole);
    return whole && value >= 1800 && value <= currentYear;
}

db::Recordset MasterPatientSearch(const MasterSearchCriteria& criteria)
{
    // The component takes one statement; its values travel bound, never spliced into the text.
    return ModORVA::gPatientSearch->PatientClass()->ExecuteCommand(
        QStringLiteral("EXEC Patient_Data..sp_Adm_MasterPatientSearch ?, ?, ?, ?, ?, ?, ?, ?"),
        {criteria.lastName.trimmed(), criteria.firstName.trimmed(), criteria.middleName.trimmed(),
         criteria.sex.trimmed(), criteria.hospNum.trimmed(), criteria.birthDate.trimmed(), criteria.lowestAge,
         criteria.highestAge});
}

}  // namespace patients
