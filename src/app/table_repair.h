// `TableRepair`: rebuilds one table of the open organisation whose file the store
// can no longer use. The file is saved aside, the table's files deleted, the
// catalogue's creation pass run, and the saved rows read back as one unit. Until
// that unit is in, nothing is lost: a repair that fails puts the original file
// back and keeps the saved copy, and its message says so.
#pragma once
#include <functional>
#include <string>

namespace app {

struct RepairPlace {
    std::string database;        // the open organisation: its alias (or folder)
    std::string level;           // `OrganisationLevel`: the race file's club order
    std::string stagingFolder;   // where the saved copy goes; made when missing
};

// The table a file of the list stands for: the name without its last three
// characters (".db" or ".DB").
std::string repairTableName(const std::string& fileName);

// How the saved rows come back, decided after the creation pass.
enum class RepairKind {
    Catalogue,   // the pass made the table again: every field it shares with the copy
    Scratch,     // the same, for a table every opening empties
    RaceFile,    // not registered, but a race of RaceMap1: the race file layout
    OwnLayout,   // neither: made again with the layout the saved copy carries
};

// Repairs the table of `fileName`, a file of the organisation's folder. The pass
// creates what is missing of the catalogue (the hidden register window runs it).
// Every message goes through ui::messages(): "Cannot open file %s" and "Cannot
// create file %s" before anything changes, the temporary-file note for a scratch
// table, the count of rows that could not be read (the saved copy then stays),
// "Corrupt file corrected" at the end; any later error ends the repair
// with the engine's message and where the saved copy is. True when corrected.
bool repairTable(const RepairPlace& place, const std::string& fileName, const std::function<void()>& creationPass);

}
