// Where the table repair keeps its saved copies: "c:\APavorin", the folder the
// e-mail hand-off stages its mail in and empties of files first, so the copies
// and the notes beside them live in a folder of their own there, "Repairs",
// which the emptying never reaches. A run before this one kept them in
// "c:\APavorin" itself: its copies are told apart by their notes
// ("<copy>.repairing") and moved into "Repairs", never deleted.
#pragma once
#include <optional>
#include <string>
#include <system_error>

namespace platform {

inline constexpr const char* sharedFolderPath = "c:\\APavorin";
inline constexpr const char* repairsFolderPath = "c:\\APavorin\\Repairs";

// "c:\APavorin" under the base folder.
std::string sharedFolder(const std::string& baseFolder);
// Its folder "Repairs", whether made yet or not.
std::string repairsFolderIn(const std::string& sharedFolder);
// Makes the folder `repairs` (repairsFolderIn) when missing: true when it is
// there. Every name in it is the program's (ownFolderNames), so a save there
// clears whatever a killed save left in it.
bool makeRepairsFolder(const std::string& repairs);

// The note beside a saved copy: it names the table file the copy holds while the
// copy's repair runs.
std::string repairNotePath(const std::string& copyPath);
// The copy a note stands for; "" when the path is no note's.
std::string copyOfNote(const std::string& notePath);

// Writes the note naming `tablePath`, on disk before it takes its name, so a
// note is whole or absent (writeWholeFile). Empty when written, else the
// system's error.
std::error_code writeRepairNote(const std::string& copyPath, const std::string& tablePath);
// What a note says, read once from one descriptor: the table file it names, or
// why it was not read. A note is this program's own: a link, anything but a
// regular file, a file with a second name (a hard link could make someone's
// private file a note) or one neither this user's nor root's is refused, and
// nothing of it is read.
struct RepairNote {
    std::string table;      // its first line; "" when it names none
    std::string refusal;    // why not, as words that go after the note's path or "it"; "" when read
};
// The note `name` of the open folder `folder`, taken as it lies there.
RepairNote readRepairNoteIn(int folder, const std::string& name);
// The table file the note names; "" when it names none or is refused.
std::string readRepairNote(const std::string& notePath);

// The scratch tables of a repair, deleted when a killed repair is put back: the
// one beside a saved copy that its rows are read into, named after the copy so
// that two repairs never share it, and the table written whole beside the
// table's own file before it takes its place.
std::string readableCopyPath(const std::string& copyPath);
std::string rewrittenTablePath(const std::string& tablePath);

// A path in `folder` that neither a file nor a note has yet: `fileName`, else
// the name with "-2", "-3", ... before its extension.
std::string freeCopyPath(const std::string& folder, const std::string& fileName);

// Moves each note of the shared folder, with the copy it stands for, into its
// repairs' folder (made when missing) under a free name: the new note first,
// then the copy, then the old note goes, so a kill at any point leaves the copy
// beside a note naming its table. Both folders are held once opened and every
// step is taken by a name in one of them; the copy never replaces an entry
// that took its new name meanwhile. A note readRepairNoteIn refuses stays where
// it is, and nothing of it is written. nullopt when done (or none was there);
// otherwise "Cannot move file " and the path, that repair's files and those not
// yet moved staying where they were, or the walk's refusal of the shared folder.
std::optional<std::string> moveEarlierRepairs(const std::string& sharedFolder);

}
