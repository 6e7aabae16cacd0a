#pragma once

#include <QString>
#include <QVariant>

namespace report {

// Format(value, pattern) of the old language for the windows, through the report engine's own
// formatter (formatValue), so a window and a report write one value alike: "#,##0.00",
// "####0.00", "0.00", "000000", "mm/dd/yyyy", "yyyy.mm.dd.hh.mm.ss" and the other patterns the
// formatter knows; numbers round half away from zero. A text is formatted as the number or date
// it reads as (the one number and date readers) and comes back unchanged when it reads as
// neither. Without a pattern: a number as its plain text ("1500", "12.5"), a date "mm/dd/yyyy"
// (with the time when it has one), a text as it stands. Null and empty give "".
QString Format(const QVariant& value, const QString& pattern = {});
// An amount with two decimals and no grouping ("1500.50"), as Format(value, "0.00").
QString format2(double value);

}  // namespace report
