#pragma once

#include <QString>

// The hospital-sized folder as the oldest program that kept a folder in one file left it (schema
// 2): only the tables and indexes that program made, its texts folding case by the collation it
// called NOCASE, none of the columns the upgrades since have added, and the upgrades since not
// run. Made from a copy of the bench folder, so that its rows are the bench folder's, and written
// afresh, so that its file holds no page the older program would not have written.
namespace olderfolder {

constexpr int kOldestSchema = 2;

// Makes `older` (removed first) from the bench folder at `source`. False, with why on stderr,
// when it cannot.
bool make(const QString& source, const QString& older);

}  // namespace olderfolder
