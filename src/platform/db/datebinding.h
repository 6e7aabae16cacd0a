#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace db {

// Which placeholders of one SQLite statement stand for a date, so that only those get a date text
// the windows send ("12/31/2024") stored as ISO text; a text bound anywhere else (a last name
// "12/31/2024") stays as typed. A placeholder stands for a date when it is
// - compared with a date column (`AdmDate >= ?1`, `?1 = p.AdmDate`, `SET DcrDate = ?2`,
//   `AdmDate BETWEEN ?1 AND ?2`, `AdmDate IN (?1, ?2)`),
// - inside the value given to a date column (`INSERT INTO t (DcrDate) VALUES (nullif(trim(?3), ''))`,
//   also `INSERT … SELECT`), or inside a select item named as a date column (`trim(?18) AS PostingDate`),
// - an argument of SQLite's date functions (date, datetime, julianday, strftime, unixepoch).
// `isDateColumn(table, column)` answers for a table the statement names (lower case), or for
// any table when `table` is empty. Parameter numbers are SQLite's: `?N` is N, a plain `?` one more
// than the highest before it.
QSet<int> datePlaceholders(const QString& statement,
                           const std::function<bool(const QString& table, const QString& column)>& isDateColumn);

}  // namespace db
