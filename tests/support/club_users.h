// Two desktop users of one club's group sharing a folder, for tests of files the
// members write in turn: the folder is the group's (set-group-id, group-writable)
// and each member works with umask 002, as a desktop set up for sharing does,
// or with another umask where a test asks.
// Needs root; each member's work runs in a child of its own.
#pragma once
#include "free_ids.h"
#include "small_disk.h"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

// Makes `folder` the group's (root:kClubGroup 2775) and lets every user reach it
// through the folders above. "" when done, else why not.
std::string shareWithTheClub(const std::filesystem::path& folder);

// Runs `work` in a child as the member `uid` (own group `uid`, also in
// kClubGroup, umask 002 unless `umask` says otherwise): what it returns, or why
// it did not run.
SmallDiskRun asMember(uid_t uid, const std::function<std::string()>& work, mode_t umask = 002);

// Every entry of the tree (the folder too) that this process may write, or may
// not, as `writable` asks: " <path>" each, "" when none.
std::string entriesWhereWriting(const std::filesystem::path& folder, bool writable);

// "owner:group mode" of the file, as "1000:1000 0664"; "missing" when none is there.
std::string ownership(const std::filesystem::path& file);

}
