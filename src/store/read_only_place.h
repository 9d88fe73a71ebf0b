// Why a table file may only be read where it lies: its owner marked it read-only,
// this user may not write it, its folder takes no new file from this process, or
// its disk is mounted read-only (platform/change_refusal.h, the answer every
// writer asks). Such a table is opened so that nothing is written or made beside
// it, and every write to it is refused by a message that names the table, the
// reason and the way to make it writable (platform/change_refusal_words.h, as
// the opening and the start say it). Internal to the store.
#pragma once
#include "platform/change_refusal.h"

#include <string>

namespace store {

// What a write to the table at `path` refused for `place` is told, in whole
// sentences: which file, that nothing was written, why, and how this user makes
// it writable where there is a way this desktop takes (who else can, where this
// user cannot). A table open at the time takes writes once it is opened again,
// the reason being read as it opens. "" for None.
std::string readOnlyTableText(const std::string& path, platform::ChangeRefusal place);

// EngineError (readOnlyTableText) when the table file at `path` may only be read
// where it lies: for a change to a file nobody has open, or the making, placing
// or removal of one.
void refuseTableOnlyRead(const std::string& path);

// What opening the table at `path` is told when no file is there and its place
// (its folder or disk) takes none: that it is missing and cannot be made there, so
// what needs it cannot be shown. Empty for any other place.
std::string missingTableText(const std::string& path, platform::ChangeRefusal place);

}
