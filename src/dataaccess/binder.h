#pragma once

#include <QString>
#include <QVariant>

#include "platform/db/connection.h"

// The one binder of the data-access classes: every member is a row of a table (its statement
// and the form of each value) and reaches the database through here, every value bound.
namespace dataaccess {

// How a member writes each of its values, one character per value:
//   U  text, trimmed and in capitals          T  text, trimmed            G  text as given
//   D  date "mm/dd/yyyy" (a text that is no date goes as given)
//   E  the end of that day, "mm/dd/yyyy 23:59:59"
//   H  time of day "hh:mm:ss"                  C  text cut to 80 characters
//   Q  text with every apostrophe as a back-quote
//   N  whole number, as a number               n  whole number, as text
//   A  amount "0.00", as text                  a  amount "0.00", as a number
//   P  plain number ("1500", "12.5"), as text  p  plain number, as a number
//   X  the trimmed text, as a number (a text that is no number cannot be sent: Type mismatch)
//   L  text trimmed, M text trimmed and in capitals: a LIKE pattern of what begins with it,
//      its own wildcards escaped (for "like ? escape '\'")
// Raises the platform's "Wrong number of arguments" (450) unless there are count values.
void takes(const QVariantList& values, qsizetype count);

db::Params bindValues(const QString& marks, const QVariantList& values);

// One statement of a member: a procedure's name (no blank in it), called with the values as its
// arguments, or an SQL text with a `?` for each value.
struct Statement {
    const char* text;
    const char* marks;
};

// Sends the statement with its values; raises db::Error as the database does, and when the
// values do not match the marks.
db::Recordset send(db::Connection& connection, const Statement& statement, const QVariantList& values);

// The date form of the data-access statements, "mm/dd/yyyy"; a value that is no date gives its
// text unchanged.
QString dateText(const QVariant& value);

}  // namespace dataaccess
