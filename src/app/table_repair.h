// `TableRepair`: rebuilds one table of the open organisation whose file the store
// can no longer use. The file is saved aside under a name of its own and checked,
// the table's files deleted, the catalogue's creation pass run, and the saved rows
// read back into a table written beside its place and renamed into it: from
// SQLite where it can read them, else off the pages of rows themselves. Until the
// rename nothing is lost: a repair that fails puts the original file back, one
// that is killed is put back at the next opening or repair (repair_copies.h); and
// the copy goes only when the count it keeps of its rows says every one came
// back. The repair speaks through its outcome; the window turns it into the messages.
#pragma once
#include "race/level.h"
#include "repair_copies.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RepairPlace {
    std::string database;        // the open organisation: its alias (or folder)
    race::Level level = race::Level::Club;   // the race file's club order follows it
    std::string sharedFolder;    // "c:\APavorin": the saved copy goes into its repairs' folder, made when missing
};

// The table a file of the list stands for: the name without its last three
// characters (".db" or ".DB").
std::string repairTableName(const std::string& fileName);

// How the saved rows come back, decided after the creation pass.
enum class RepairKind {
    Catalogue,   // the pass made the table again: every field it shares with the copy
    Scratch,     // a table every opening empties: the pass made it again; no row comes back
    RaceFile,    // not registered, but a race of RaceMap1: the race file layout
    OwnLayout,   // neither: made again with the layout the saved copy carries
};

struct RepairOutcome {
    enum class Status {
        CannotOpen,     // no file of the organisation's folder was picked, or it is gone: `path`
        CannotCreate,   // the saved copy cannot be written: `path`
        CopyFailed,     // saving the copy failed; `error` says why; nothing changed
        Failed,         // an error after the files were deleted: `error`, the copy kept at `path`
        Unfinished,     // an earlier repair's copy could not be put back: `unfinished`; nothing changed
        Corrected,
    };
    Status status = Status::Corrected;
    std::string table;
    std::string path;            // the file named by the status; the saved copy otherwise
    std::string error;           // the engine's message (CopyFailed, Failed)
    bool putBack = false;        // Failed: the original file is back in its place
    RepairKind kind = RepairKind::Catalogue;
    // Corrected: the rows read back, and the rows the saved copy counts, when it
    // could still count them.
    std::int64_t rowsRead = 0;
    std::optional<std::int64_t> rowsHeld;
    // Corrected: not every row the saved copy holds is known to be back, so the
    // copy stays at `path`.
    bool copyKept = false;
    // Repairs of this table that did not finish, found and put back first.
    std::vector<UnfinishedRepair> unfinished;

    bool corrected() const { return status == Status::Corrected; }
};

// Repairs the table of `fileName`, a file of the organisation's folder. The pass
// creates what is missing of the catalogue (the hidden register window runs it).
// Nothing changes unless the saved copy is written; any later error ends the
// repair with the original file back where it can be.
RepairOutcome repairTable(const RepairPlace& place, const std::string& fileName,
                          const std::function<void()>& creationPass);

}
