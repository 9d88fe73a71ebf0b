// `OpenOrganisation`, the table work of it: the organisation's folder made and
// claimed for this program (the one claim of an opening), the caller's own steps
// run under that claim, every table of every window closed, any job a kill left
// unfinished in it put back, the alias `Pavset1` pointed at it and the folder's
// tables brought up to the catalogue. The main window shows the progress caption
// and the hourglass, sets the shared values and speaks the result.
#pragma once
#include "race/level.h"
#include "platform/change_refusal.h"
#include "store/table.h"

#include <functional>
#include <string>
#include <vector>

namespace organisation {

// The alias goes, if the engine knows it.
void dropOrganisationAlias();

// Leaving the organisation: its alias and this program's claim on its folder go,
// so another program may open it, and so does the run's folder of scratch tables.
void leaveOrganisation();

// Registers the alias on the folder for this run; throws EngineError when refused.
using AliasRegistration = std::function<void(const std::string& alias, const std::string& folder)>;

// The engine's own registration.
void registerAliasWithEngine(const std::string& alias, const std::string& folder);

struct OpeningPlace {
    race::Level level = race::Level::Club;
    std::string folder;        // `OrganisationFolder`
    int countryIndex = 1;      // the provinces a new ProvList gets
};

enum class OpeningResult {
    Opened,         // the catalogue is applied; FilesData is open in `filesData`
    AliasRefused,   // every table is closed, nothing of the catalogue has run
    FolderInUse,    // the folder's claim was refused: nothing closed, nothing written
};

struct Opening {
    OpeningResult result = OpeningResult::Opened;
    // The one message naming the jobs that a kill left unfinished and that were
    // put back before anything else touched the tables (what was passed over or
    // set aside with them); empty when none were.
    std::string undoneJobs;
    // FolderInUse: the message naming the folder.
    std::string refusal;
    // Why the organisation can only be shown (its folder or disk takes no write,
    // or its register of tables is marked read-only); None when it may be
    // changed. The window that opened keeps it for the refusals it words; the
    // steps that would write (a first opening's row, a league rebuilt, rows
    // seeded, a race marked open or made) ask the register the opening leaves
    // open (organisation_facts.h `onlyShown`), which gives the same answer, and
    // pass over such an organisation.
    platform::ChangeRefusal onlyShown = platform::ChangeRefusal::None;
    // The one message telling the user so (shown_only.h), with any job that waits
    // unfinished; empty when the organisation may be changed. Nothing was then
    // written or made in its folder, and no job was put back.
    std::string shownOnly;
};

// The caller's steps once the folder is claimed and before any table closes: the
// windows still open on the organisation open before close (their closing steps
// write to its tables), and a table repair a kill left unfinished in the folder is
// put back. Anything they write in the folder is written under the claim.
using ClaimedSteps = std::function<void()>;

// Opens the organisation at `place`. Its folder is claimed first (FolderClaim):
// when another program holds it, nothing of this program changes (`claimed` does
// not run), and the organisation open before stays open and claimed. Once
// claimed, the folder stays this program's until leaveOrganisation or the next
// opening. `filesData` is the main window's Table1: closed and unbound after
// `claimed`, and left open on FilesData by the catalogue. Only the last level of
// the folder is made, so a level folder deleted by hand makes the catalogue's
// first table fail (with no claim: nobody can hold a folder that is not there). An
// engine error while a job is put back or the catalogue is applied propagates, the
// entries before it staying applied. One look at the register of tables
// (FilesData) tells whether the organisation can be written: where its folder or
// disk takes no write, or it is marked read-only, nothing is cleared, put back,
// made or registered in the folder, and its scratch tables are made in the run's
// own folder (`onlyShown`, `shownOnly`). A folder without the record of kept race
// files gets it before the catalogue (race::makeKeptRaceFileRecord). Last, each
// race file the programme names is looked at as the catalogue looks at its
// tables (race::lookAtRaceFiles).
Opening openOrganisation(const OpeningPlace& place, store::Table& filesData,
                         const AliasRegistration& registerAlias = registerAliasWithEngine,
                         const ClaimedSteps& claimed = {});

}
