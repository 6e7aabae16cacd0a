-- The program's case folding (every letter: "peña" = "PEÑA") stood in for SQLite's own NOCASE,
-- which folds A-Z only: the plain sqlite3 shell (an administrator's correction of a last name)
-- then put a row of a text column's index where the program never finds it. The folding has a
-- name of its own now (ORVA_NOCASE), which such a tool lacks and so refuses to write those
-- indexes. The tables, indexes, views and triggers that named NOCASE name it instead: only their
-- texts change, since the rows and the indexes' order are those of the same folding; the indexes
-- are then put in its order once more, which mends any that a tool wrote out of order before.
-- The opening makes the schema's version move, so that other workstations read the texts anew.
PRAGMA writable_schema = ON;
UPDATE main.sqlite_schema SET sql = orva_own_collation(sql) WHERE sql <> orva_own_collation(sql);
PRAGMA writable_schema = RESET;
REINDEX ORVA_NOCASE;
