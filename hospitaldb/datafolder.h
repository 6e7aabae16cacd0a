#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/db/connection.h"

namespace hospitaldb {

// The stand-in hospital database's schema version that this program writes. A data folder
// records the version it was last brought to.
int schemaVersion();

struct Options {
    bool demo = true;                                     // load the demo hospital into a new folder
    QString sourceRoot = QStringLiteral(":/hospitaldb");  // schema/, procedures/, demo/, upgrades/
    // A tool's own connection (tests' fixtures and checks, benchmarks, the stress runner): its
    // texts may be SQLite's own as well as T-SQL (db::EmbeddedBackend::setSqliteFormsAccepted).
    bool sqliteFormsAccepted = false;
    // An older folder's first opening leaves out an index that only makes reads faster (a plain
    // CREATE INDEX) over a table holding more rows than this, for buildLeftOutIndexes to build
    // after it; negative: none left out.
    qint64 speedIndexesLeftOutOver = 50000;
};

// Told what an opening is doing when it brings the folder up to this program (`step` of `steps`),
// and while it waits for another workstation doing so: first kWaitingForAnotherWorkstation with
// `steps` 0, then, as the other one moves on, that text, a new line, what the other one is doing,
// with its `step` of `steps`. Called on the opening's thread.
using OpeningProgress = std::function<void(const QString& text, int step, int steps)>;

// What the opening says while another workstation brings the folder up to this program.
extern const char* const kWaitingForAnotherWorkstation;

// Creates the data folder on first use (one file per database, the schema, and the demo rows
// when asked), or brings an older folder up to this program's schema without losing its rows:
// the upgrade scripts it has not yet run, then the schema files (which only create what is
// missing), then, for a demo folder, the demo scripts it has not yet run. All of it in one
// transaction. A workstation that finds another one doing so waits for it, however long it takes,
// and then opens the folder as that one left it. Raises db::Error when the folder cannot be
// written, a script fails, or the folder was written by a newer program.
void prepareDataFolder(const QString& folder, const Options& options = {}, const OpeningProgress& progress = {});

// True when the folder is already what this program would make of it (its opening then writes
// nothing). Reads only.
bool isDataFolderCurrent(const QString& folder, const Options& options = {});

// prepareDataFolder, then the embedded connection on the folder, with its own work tables
// (worktables/: temporary tables that the report procedures fill for their layouts).
db::Connection openDataFolder(const QString& folder, const Options& options = {}, const OpeningProgress& progress = {});

// What a build of the indexes an opening left out has done: `built` of `total`. Called on the
// building thread, first with `built` 0.
using IndexBuildProgress = std::function<void(int built, int total)>;

// The text every workstation's status shows while one of them builds the indexes left out.
QString indexBuildText(int built, int total);

// The speed indexes the schema makes that the folder lacks (left out by an older folder's first
// opening, or by a build stopped part way), by name. Reads only.
QStringList leftOutIndexes(const QString& folder, const Options& options = {});

// Builds the indexes leftOutIndexes names, one write transaction each, on a connection of its own,
// giving way between them to the workstations waiting to write. One workstation builds at a time
// (a lock on the file `indexes-building` in the folder, let go with the process): false, at once,
// when another one is building them. `stop`, when set, stops it before the next index, leaving the
// rest to the next build. Raises db::Error when an index cannot be made.
bool buildLeftOutIndexes(const QString& folder, const Options& options = {}, const IndexBuildProgress& progress = {},
                         const std::function<bool()>& stop = {});

// buildLeftOutIndexes on a thread of its own, started at once, telling `finished` on that thread
// when it ends, whatever the end; the index under way when it is destroyed is stopped and left,
// with the rest, to the next opening's build.
class IndexBuilder {
public:
    IndexBuilder(const QString& folder, const Options& options, IndexBuildProgress progress,
                 std::function<void()> finished = {});
    ~IndexBuilder();
    IndexBuilder(const IndexBuilder&) = delete;
    IndexBuilder& operator=(const IndexBuilder&) = delete;
    void wait();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// The demo data folder of this user (under the application data location).
QString defaultDemoFolder();

}  // namespace hospitaldb
