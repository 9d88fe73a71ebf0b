// What the store says of a file or table that could not be written: a full
// disk (every such message says the disk is full and names the folder, however
// the failure arrives: ENOSPC or EDQUOT as errno or as an error code,
// SQLITE_FULL, or an I/O error of SQLite's whose system error number is one of
// those), a read-only file or folder (a table only read: read_only_place.h), a
// new file whose name the disk did not confirm, a file a save may not replace,
// and any other failure of a file written whole.
#pragma once
#include <cstdint>
#include <string>
#include <system_error>

struct sqlite3;

namespace store {

// "The disk is full: nothing more can be written in the folder <folder>", with
// no full stop, so that callers may go on.
std::string diskFullText(const std::string& folder);
// The same for the folder of the table file `db` has open.
std::string diskFullText(sqlite3* db);
// The folder of a file, for the message.
std::string folderOfFile(const std::string& path);
// What to tell of a file at `path` that could not be written for `ec`: when the
// disk is full, diskFullText for its folder with the file named after a full
// stop; a save refused before anything was written (platform::ChangeRefusal, or
// EROFS) by its reason and way out (platform::saveRefusalText); a new file whose name the disk did not confirm as
// nameNotConfirmedText; an ACL or extended attribute the file system has no
// room for while the disk has as that, in the system's words and with the way
// out; else `otherwise` (no full stop) followed by why, in the
// system's words, or that the file's folder does not exist. An unfinished file that could not be
// removed from beside the name (platform::leftBeside) is told after it.
std::string fileWriteFailure(const std::string& path, const std::error_code& ec, const std::string& otherwise);
// The same, "Cannot create file <path>: " and why for any other failure.
std::string fileCreateFailure(const std::string& path, const std::error_code& ec);
// What lies under the name when the new file is there but the folder's sync failed.
std::string nameNotConfirmedText(const std::string& path);
// Throws fileWriteFailure's message: DiskFull when the disk is full, NameNotConfirmed
// when only the name is not confirmed, else EngineError.
[[noreturn]] void throwFileWriteFailure(const std::string& path, const std::error_code& ec,
                                        const std::string& otherwise);
// Whether a system error number says the disk, or the user's quota on it, is full.
bool isDiskFullErrno(int error);
// Whether an error code of the system's or the generic category (or of any
// category that maps its codes to errno's), or SQLite's last failure on `db`, is
// a full disk.
bool isDiskFull(const std::error_code& ec);
bool isDiskFull(sqlite3* db);
// SQLite's last failure on `db` in SQLite's own words, for a message that names
// the table after them.
std::string sqliteFailureText(sqlite3* db);
// EngineError naming the table file `db` has open, why it may only be read and
// the way to write it (readOnlyTableText), when SQLite's last failure on `db` is
// a write it refused as read-only; nothing otherwise.
void refuseIfSqliteWasRefused(sqlite3* db);
// A size as the user reads it: "12 KB", "3.4 MB".
std::string sizeText(std::uintmax_t bytes);

}
