// A seam for tests of a full disk. Every write, sync, rename and copy the store
// makes, SQLite's writes and syncs included, is counted, and a test may have any
// of them fail as a full disk fails it (ENOSPC, SQLITE_FULL). Nothing is counted
// in the program, where a look at the seam costs one test of a flag.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace store {

// Puts a file layer over SQLite's default one and makes it the default, passing
// every call straight through until faults are armed. For tests only, before
// they open a table file; installing twice does nothing.
void installDiskFaults();

// From now on counts the operations from 1 and fails each one `fails` picks, as
// a full disk would; an empty function fails none and only counts.
void armDiskFaults(std::function<bool(std::size_t operation)> fails);
// Room again: nothing fails and nothing is counted.
void disarmDiskFaults();
// The operations counted since the faults were armed.
std::size_t diskOperations();

// Called by the store before each operation it makes itself: counts it and tells
// whether it fails for want of room.
bool diskOperationFails();

// The store's own renames, copies and syncs, each through the seam: as their
// namesakes, failing with ENOSPC when the seam says so.
void renamePath(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
void copyPath(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
bool syncPath(const std::string& path);
bool makeFolder(const std::filesystem::path& folder, std::error_code& ec);

}
