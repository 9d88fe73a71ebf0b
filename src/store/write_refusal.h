// Folders that take no write until their organisation is opened again: those
// whose tables may hold half a job that could not be put back at once (its commit
// and its own put-back failed, the disk being full). A row written there meanwhile
// could take a row id the job freed, and the put-back would then write the job's
// old values over it; the opening's put-back ends the job first.
#pragma once
#include <cstddef>
#include <string>

namespace store {

// Refuses every write to the tables of `folder` from now on, with `why` as the
// message (it says what happened and that the job is put back at the next opening).
void refuseWrites(const std::string& folder, const std::string& why);
// The folder's unfinished jobs are put back: it takes writes again.
void allowWrites(const std::string& folder);
// WritesRefused with the reason when the folder holding the file at `path` is
// refused, or the folder itself; each costs one test while no folder is.
void checkWritesAllowed(const std::string& path);
void checkFolderWritesAllowed(const std::string& folder);
// How many refusals were made in this run, so that a window can tell whether one
// came during an action.
std::size_t writeRefusals();

}
