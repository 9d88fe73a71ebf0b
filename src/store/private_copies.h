// Where the store keeps its private copies of files it only reads (another
// organisation's table, a dBASE file's rows): inside the run's own scratch folder
// (platform/run_scratch_folder.h), made at an unpredictable name among the
// system's temporary files, this user's alone (0700), held by the run's lock and
// swept by the next run when this one is killed. Nothing is ever made at a name
// another user could guess and lay a link at first. Internal to the store.
#pragma once
#include <filesystem>

namespace store {

// A new, empty folder of its own inside the run's scratch folder (made on first
// need), for one copy: two openings never share one. EngineError when it cannot
// be made.
std::filesystem::path newPrivateCopyFolder();

}
