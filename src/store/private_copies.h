// Where the store keeps its private copies of files it only reads (another
// organisation's table, a dBASE file's rows): a folder of this process alone,
// made at an unpredictable name among the system's temporary files, this user's
// alone (0700) and gone when the program ends. Nothing is ever made at a name
// another user could guess and lay a link at first. Internal to the store.
#pragma once
#include <filesystem>

namespace store {

// A new, empty folder of its own inside the process's private folder (made on
// first need), for one copy: two openings never share one. EngineError when
// it cannot be made.
std::filesystem::path newPrivateCopyFolder();

}
