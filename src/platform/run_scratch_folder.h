// A private folder of this run, for tables the program makes and empties itself
// where the place they belong takes no new file, and for the store's private
// copies of files it only reads. It lies among the system's
// temporary files, is this user's alone (0700), is held by a lock while the run
// has it, and goes when let go or when the run ends. One that a killed run left
// (its lock free) is removed by the next run that makes one. Not in
// $XDG_RUNTIME_DIR, though that is emptied at logout: it is memory that cannot be
// swapped, meant for small files, its files may be swept after six hours
// untouched (under a long session's tables), and a run killed mid-session would
// leave its tables there until logout all the same.
#pragma once
#include <string>
#include <system_error>

namespace platform {

// The run's folder, made on first need, among the temporary files as they are
// found at the call (TMPDIR is read each time; one made before it changed stays
// until removeRunScratchFolder). Empty with `error` set when it cannot be made.
std::string runScratchFolder(std::error_code& error);

// Removes the folder at `path`, made directly in one of this run's folders, with
// the files in it, by their names in the run's folder held: nothing outside it
// is touched, whatever `path` names.
void removeFromRunScratchFolder(const std::string& path);

// Removes the run's folder with everything in it; nothing when there is none.
// Whatever lies in it must be closed first.
void removeRunScratchFolder();

}
