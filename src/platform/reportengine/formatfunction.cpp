/*
 * Gives values their text outside a report: a pattern hands the work to formatValue, and a call
 * without one chooses plain text by type.
 */
#include "platform/reportengine/formatfunction.h"

#include "platform/db/currency.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/format.h"

namespace report {

QString format2(double value)
{
    return Format(value, QStringLiteral("0.00"));
}

QString Format(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (!pattern.isEmpty())
        return formatValue(value, pattern);
    // Amounts and fractions branch off here because formatValue without a format would group them
    // and show two decimals.
    if (value.metaType() == QMetaType::fromType<db::Currency>())
        return value.value<db::Currency>().toString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return db::numberText(value.toDouble());
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return formatValue(value);
}

}  // namespace report
