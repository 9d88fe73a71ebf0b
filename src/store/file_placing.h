// What is asked before a table file is put in place or taken away, and what a
// table file put in place keeps of the one there before. A table file its owner
// marked read-only, or one in a folder so marked, stays as it is whoever runs,
// root too: it is never deleted, made anew, replaced or moved onto.
#pragma once
#include <string>

namespace store {

// Before a table file is made new or anew at `path`, or replaced, copied or moved
// onto: EngineError naming it when the file there is marked read-only
// (readOnlyTableText), its folder is, or this user may not write the file there
// (fileWriteFailure's words). Nothing is written first.
void refusePlacing(const std::string& path);

// Whether the table file at `path` must stay where it is: it or its folder
// carries its owner's read-only mark.
bool markedToStay(const std::string& path);
// EngineError naming the file when markedToStay: for a deletion or a move away.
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
void takeAttributesOf(const std::string& to, const std::string& from);

}
