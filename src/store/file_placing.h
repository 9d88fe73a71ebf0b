// What is asked before a table file is put in place or taken away, and what a
// table file put in place keeps of the one there before. A table file that may
// only be read where it lies (read_only_place.h: marked read-only by its owner,
// one this user may not write, in a folder or on a disk that takes no write)
// stays as it is whoever runs, root too: it is never deleted, made anew,
// replaced or moved onto.
#pragma once
#include "platform/kept_attributes.h"

#include <optional>
#include <string>

namespace store {

// Before a table file is made new or anew at `path`, or replaced, copied or moved
// onto: EngineError naming it when it may only be read there (readOnlyTableText),
// or a save may not replace it (fileWriteFailure's words: a folder whose sticky
// bit keeps another user's file). Nothing is written first.
void refusePlacing(const std::string& path);

// Whether the table file at `path` must stay where it is by its owner's choice:
// it or its folder carries the owner's read-only mark.
bool markedToStay(const std::string& path);
// EngineError naming the file when it may only be read where it lies
// (readOnlyTableText): for a deletion or a move away.
void refuseRemoval(const std::string& path);

// Makes an empty file at `path`, where nothing may be, for the table file
// `table` to be written into and then renamed to: with what an earlier file at
// `table` has (mode, owner, group, ACL, Windows' attributes), else as any new file
// of the folder is made (the umask and the folder's default ACL applied).
// EngineError naming `table` when it cannot be made or given those; nothing is
// then left at `path`.
void makeEmptyFile(const std::string& path, const std::string& table);

// Gives the file at `from`, about to be renamed over `to`, what the file at `to`
// has; nothing when nothing is there. EngineError naming `to` when it cannot.
// What `from` had is returned, for putBackAttributes should the rename not
// happen; none when nothing was given.
std::optional<platform::KeptAttributes> giveTargetsAttributes(const std::string& from, const std::string& to);

// Gives the file at `path` back what it had before giveTargetsAttributes;
// EngineError naming it when it cannot.
void putBackAttributes(const std::string& path, const platform::KeptAttributes& had);

}
