#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace db {

// Text compares as the hospital's server does, ignoring the case of every letter ("peña" =
// "PEÑA"), not only of A-Z: the NOCASE collation that the text columns declare, LIKE, upper() and
// lower() are replaced on `db` with versions that fold case by Unicode. Every connection to a data
// folder registers them before it reads, since the indexes of NOCASE columns are ordered by them.
void registerUnicodeCase(sqlite3* db);

// A user-defined LIKE cannot use an index, so `col LIKE ?N [ESCAPE 'c']` on a text column
// (`isTextColumn(column)`, lower case) also gets the range its pattern's fixed beginning allows:
// `(col LIKE ?N AND col COLLATE NOCASE >= tsql_like_low(?N) AND col COLLATE NOCASE < tsql_like_high(?N))`.
// The range holds every value the LIKE matches, so the result is the same, and an index on the
// column (NOCASE) serves a prefix search again.
QString withLikeRanges(const QString& sql, const std::function<bool(const QString& column)>& isTextColumn);

// The NOCASE comparison itself: <0, 0 or >0.
int compareNoCase(const char* a, int aBytes, const char* b, int bBytes);

}  // namespace db
