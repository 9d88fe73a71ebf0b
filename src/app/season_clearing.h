// Clearing an organisation's folder for a new season, or emptying it. Works on
// the files of the folder itself: every table the program holds is closed first,
// and nothing below a sub-folder, beside the folder or above it is touched.
#pragma once
#include "platform/change_refusal.h"

#include <array>
#include <string>
#include <vector>

namespace app {

// A file stays at the new-season clearing when its name begins with one of these,
// letter case included. The dot keeps every file of the table (whatever its
// extension) and lets a table whose name only begins alike (ClubsOld) go.
inline constexpr std::array<const char*, 7> keptTablePrefixes{
    "MembersList1.", "DistanceRecord.", "DistPoint.", "BirdRegister.", "ProvList.", "Clubs.", "FixList."};

bool keptForNewSeason(const std::string& fileName);

enum class Clearing {
    NewSeason,   // every file but those of the kept tables
    AllFiles,    // every file
};

struct ClearingOutcome {
    bool folderFound = true;
    // Names of the entries that should have gone and are still there, sorted.
    std::vector<std::string> notDeleted;
    // Names of the files kept because they or the folder are marked read-only,
    // sorted. The files beside a kept table (its log and the like) stay with it
    // unnamed.
    std::vector<std::string> keptMarked;
    // When a link on the way to the folder, or at its name, is one the link rule
    // refuses (path_walk.h): what the user is told, naming it; nothing was deleted.
    std::string refusal;
    bool cleared() const { return folderFound && refusal.empty() && notDeleted.empty(); }
};

// What "New Season - Clear Data" tells of the organisation in `folder`, which
// can only be shown (`onlyShown`, as its opening found; never None): refused up
// front, before anything is closed or deleted, naming the organisation, why and
// the way to write it.
std::string onlyShownClearingText(const std::string& folder, platform::ChangeRefusal onlyShown);

// Closes every table object of the program (which also drops the run's aliases:
// the organisation has to be opened again afterwards) and deletes the files.
// A file its owner marked read-only, or every file of a folder so marked, stays
// whoever runs, and is named as kept; so does what SQLite keeps beside a kept
// table. A sub-folder stays; one named like a table file ("*.db") is reported, since it
// would keep the next opening from creating that table. A missing folder, or a
// path that does not end in a folder's own name ("Club/", "Club/.."), changes
// nothing. The folder is reached by the walk (path_walk.h) and its files go by
// their names in the folder held: a link the rule refuses on the way stops the
// clearing before any table is closed or file deleted, told in `refusal`. The
// race files still there afterwards are recorded as kept from an earlier season
// (race/kept_race_files.h).
ClearingOutcome clearOrganisationFolder(const std::string& folder, Clearing clearing);

}
