// The saved copies the table repair keeps in the repairs' folder of "c:\APavorin"
// (platform/repair_files.h). Each repair's copy has a name of its own, so no copy
// is ever written over; beside it, while the repair runs, a note names the table
// file it came from. A note still there at the next opening or repair tells of a
// repair that did not finish: the copy is put back in the table's place before
// anything else touches the table.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The copy at `savedPath` holds the table file `tablePath` until the repair ends.
// Written and on disk before the table is touched; EngineError when it cannot be.
void noteRepairStarted(const std::string& savedPath, const std::string& tablePath);
void noteRepairEnded(const std::string& savedPath);

// True when the two files hold the same bytes, each opened through the walk
// (path_walk.h) and read from its descriptor; false when either is refused.
bool sameBytes(const std::string& a, const std::string& b);

// Puts the saved copy in the table's place: written beside the table, checked
// byte for byte against the copy and renamed over the table. EngineError when it
// cannot; the table is then as it was and the copy stays. `savedFile`, when
// given, is the copy already opened and judged: it is what is copied.
void putCopyBack(const std::string& savedPath, const std::string& tablePath, int savedFile = -1);

struct UnfinishedRepair {
    // Set for a note left as it is, never acted on, or (with no `copyPath`) for a
    // folder of notes reached only through a link the rule refuses: `error` says why.
    std::string notePath;
    std::string tablePath;
    std::string copyPath;
    bool putBack = false;                // the table is its copy again; the copy is gone
    std::optional<std::int64_t> rows;    // the rows of the copy, when they can be counted
    std::string error;                   // why it was not put back
};

// The repairs that did not finish of the tables of `tableFolder` (of the one file
// `onlyTable` when given), each copy put back where it can be. `sharedFolder` is
// "c:\APavorin": the copies are in its repairs' folder, those an earlier run left
// in the shared folder itself are moved in first, and found there when they
// cannot be. Both folders are reached by the walk (path_walk.h) and read as held.
// A note is acted on only when it names a table file of `tableFolder` and its
// copy, as it lies (no link, whoever made it), is a table file of this program;
// a note naming anything but a table file of an organisation's folder
// (base / level folder / name), or whose copy is not such a file, is left as it
// is and returned with `notePath` set: nothing is copied or removed for it.
std::vector<UnfinishedRepair> recoverUnfinishedRepairs(const std::string& sharedFolder, const std::string& tableFolder,
                                                       const std::string& onlyTable = {});

// What the user is told of it.
std::string unfinishedRepairText(const UnfinishedRepair& repair);

}
