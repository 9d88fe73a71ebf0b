// What SQLite may find beside a closed table file, dealt with before it opens
// the file. A log of this program's own (the posts of a run that was killed)
// is replayed, so posted rows survive; a log or rollback journal the program did
// not write for this file is never read into it, since SQLite would take its
// pages for the table's own. The program marks each log it writes with the
// file's identity and the log's salts, so its own logs are told apart from any
// copied or left there. Internal to the store.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Why a log could not be read into its table file.
struct LogFailure {
    std::string why;
    // The file read with the log is damaged (or not a table of ours): nothing was
    // written to it. Else the disk failed the replay, and the log is left whole.
    bool damaged = false;
};

// Reads the log beside the file into it through SQLite's own recovery, checks
// what comes out and empties the log. Returns why it failed. Whenever the log is
// left, the file with it reads as before, SQLite's replay writing each page the
// same again; DiskFull when the disk has no room for the replay. SchemaRefusal,
// nothing read or written, when the file read with its log holds anything but a
// table of ours (table_schema.h).
std::optional<LogFailure> foldLogIn(const std::string& tablePath);

// What a side file set aside (renamed, never read into the table) ends in, with
// "-2", "-3", ... after it when that name is taken.
inline constexpr std::string_view setAsideSuffix = ".set-aside";

// The mark beside a table file naming the log this program is writing for it.
std::string logMarkPath(const std::string& tablePath);

// `file`, where given, is the table file held open: the mark names its identity
// (device and inode) rather than whatever the name leads to at that moment.
// Writes the mark for the log beside the file as it now stands; called after a
// commit that may have begun a new log. Returns the log's salts (0 when there is
// no log). The mark is overwritten in place once prepareLogMark has made it, so
// no full disk refuses it; one that cannot be written is passed over: the log's
// rows are then kept aside, not lost, should the run be killed. Anything but a
// file at the mark's name (a pipe laid there) is neither waited on nor
// replaced: `refused`, where given, is then its refusal naming it, else "".
std::uint64_t markLog(const std::string& tablePath, std::uint64_t markedSalts, int file = -1,
                      std::string* refused = nullptr);
// Makes the mark before the file's first write, where a full disk can still
// refuse the write (DiskFull, nothing written): a commit's log is then always
// marked, and never set aside for want of room to mark it. Anything but a file
// at the mark's name is refused by name (EngineError), nothing written.
void prepareLogMark(const std::string& tablePath, int file = -1);

// Makes the closed file complete on its own before SQLite opens it: a log of
// this program's own is replayed into it, a log holding nothing committed goes,
// and a log or hot journal not written for it, or a log the file read with it
// shows damaged, is renamed aside unread. Whatever was set aside is named in an
// EngineError; the file is then as it was before, and the next open reads it.
// A log of its own is never set aside because it could not be read in: it
// stays, whole, for the next open, and DiskFull says how much room its replay
// needs, or EngineError why the disk failed it.
// A file its owner marked read-only is never written, nor anything beside it
// removed or renamed (OwnLog::Keep): a log of its own stays with its mark, for
// SQLite to read through without folding it in; a log holding rows that is not
// known to be its own stops the opening by name, left unread where it lies; the
// rest is left as it lies, SQLite reading the file without it.
enum class OwnLog { ReadIn, Keep };
void settleSideFiles(const std::string& tablePath, OwnLog ownLog = OwnLog::ReadIn, int file = -1);

// Whether a log beside the table file holds a commit: the main file alone may
// then lack rows that SQLite reads from the log.
bool logHoldsACommit(const std::string& tablePath);

}
