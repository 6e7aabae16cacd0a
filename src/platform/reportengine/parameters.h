#pragma once

#include <QString>
#include <QVariant>

#include "platform/reportengine/layout.h"

namespace report {

// A value given to a parameter field, as that field keeps it: Text a QString (numbers and dates
// given to it read as they would print), Number a qint64 or a double, Currency a db::Currency,
// Date a QDate (a QDateTime when a time of day is given), Boolean a bool. Numeric texts are read
// by the system's one amount parser ("1,500.00"); date texts as "mm/dd/yyyy[ hh:mm:ss]" or
// "yyyy-mm-dd". Raises report::Error, naming the field, the layout and the value, when the
// field's type refuses it (a Null, a text that is no number or no date, an impossible date).
QVariant parameterValue(const ParameterDef& field, const QVariant& value, const QString& layoutFile);

// The value a filled parameter field sends to the database: texts, numbers and Booleans as they
// are, db::Currency as it is, dates as "mm/dd/yyyy" (with " hh:mm:ss.zzz" when there is a time).
QVariant boundValue(ParamType type, const QVariant& value);

// The value a field has when nobody gave it one: the layout's default (converted to the field's
// type), else an empty text, 0, no date (Null), False.
QVariant emptyValue(const ParameterDef& field, const QString& layoutFile);

// A table location moved to another database: "Billing" and "Patient_Data.dbo.tbMaster" give
// "Billing.dbo.tbMaster"; a location already there stays as it is. Raises report::Error for a
// location without a ".", which cannot be cut.
QString relocated(const QString& location, const QString& database);

}  // namespace report
