#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace db {

// The name of the program's collation. It is a name of its own, not SQLite's NOCASE (which folds
// only A-Z): a tool that lacks it (the plain sqlite3 shell) refuses to write an index ordered by it
// ("no such collation sequence") instead of putting a row where the program never finds it.
inline constexpr char kCollation[] = "ORVA_NOCASE";

// Text compares as the hospital's server does, ignoring the case of every letter ("peña" =
// "PEÑA"), not only of A-Z: the collation kCollation, which the text columns declare, and LIKE,
// upper() and lower() in place of SQLite's, fold case by Unicode on `db`. Every connection to a
// data folder registers them before it reads, since the text columns' indexes are ordered by them.
// `orva_own_collation(text)` gives a schema text as withOwnCollation makes it.
void registerUnicodeCase(sqlite3* db);

// sql with every `COLLATE NOCASE` of its code naming kCollation: the program's texts and schema
// scripts say NOCASE, as the hospital's server reads them, and mean the program's folding.
QString withOwnCollation(const QString& sql);

// A user-defined LIKE cannot use an index, so `col LIKE ?N [ESCAPE 'c']` on a text column
// (`isTextColumn(column)`, lower case) also gets the range its pattern's fixed beginning allows:
// `(col LIKE ?N AND col COLLATE NOCASE >= tsql_like_low(?N) AND col COLLATE NOCASE < tsql_like_high(?N))`
// (NOCASE as any text of the program says it: withOwnCollation names the program's collation).
// The range holds every value the LIKE matches, so the result is the same, and an index on the
// column serves a prefix search again.
QString withLikeRanges(const QString& sql, const std::function<bool(const QString& column)>& isTextColumn);

// The NOCASE comparison itself: <0, 0 or >0.
int compareNoCase(const char* a, int aBytes, const char* b, int bBytes);

// The same order reached by folding both texts' letters from the first that is not ASCII: slower,
// the comparison compareNoCase must agree with.
int compareNoCaseByFolding(const char* a, int aBytes, const char* b, int bBytes);

}  // namespace db
