#pragma once

struct sqlite3;

namespace db {

// Text compares as the hospital's server does, ignoring the case of every letter ("peña" =
// "PEÑA"), not only of A-Z: the NOCASE collation that the text columns declare, LIKE, upper() and
// lower() are replaced on `db` with versions that fold case by Unicode. Every connection to a data
// folder registers them before it reads, since the indexes of NOCASE columns are ordered by them.
void registerUnicodeCase(sqlite3* db);

// The NOCASE comparison itself: <0, 0 or >0.
int compareNoCase(const char* a, int aBytes, const char* b, int bBytes);

} // namespace db
