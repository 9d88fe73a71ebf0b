#include "write_failures.h"

#include "errors.h"
#include "read_only_place.h"
#include "text_format.h"
#include "platform/change_refusal_words.h"
#include "platform/folders.h"
#include "platform/kept_attributes.h"
#include "platform/whole_file_write.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace store {

std::string diskFullText(const std::string& folder)
{
    return "The disk is full: nothing more can be written in the folder " + folder;
}

std::string folderOfFile(const std::string& path)
{
    return platform::folderOf(path);
}

std::string nameNotConfirmedText(const std::string& path)
{
    return "The new file is in place as " + path + ", but the disk did not confirm its name: should the computer "
           "stop now, the earlier file may be found under the name again.";
}

namespace {

// The new file's ACL or one of its extended attributes has no room on its file
// system while the disk has: said so, with the system's words and the way out;
// "" for any other failure.
std::string doesNotFitText(const std::string& path, const std::error_code& ec)
{
    const std::string said = " (the system said: " + std::generic_category().message(ec.value()) + ")";
    if (ec.category() == platform::accessListDoesNotFitCategory()) {
        return "The file " + path + " was not replaced: its access list (ACL) does not fit its file system, though "
            "the disk has room" + said + ". To make it fit, " + platform::ownerOrRootText(path, "its owner")
            + " can take entries out of it (setfacl -x).";
    }
    if (ec.category() == platform::attributeDoesNotFitCategory())
        return "The file " + path + " was not replaced: one of its extended attributes does not fit its file system, "
            "though the disk has room" + said + ". Removing the attributes it need not keep (setfattr -x) lets it fit.";
    return {};
}

// Why, in the system's words; a folder that is not there is named, since the
// system's "No such file or directory" does not say which.
std::string systemReason(const std::string& path, const std::error_code& ec)
{
    if (!ec)
        return "the system gave no reason.";
    const std::string folder = folderOfFile(path);
    if (ec == std::errc::no_such_file_or_directory && !platform::folderExists(folder))
        return "the folder " + folder + " does not exist.";
    return ec.message() + ".";
}

std::string failureText(const std::string& path, const std::error_code& ec, const std::string& otherwise)
{
    if (isDiskFull(ec))
        return diskFullText(folderOfFile(path)) + ".\nFile: " + path;
    if (ec == platform::ChangeRefusal::NameNotConfirmed)
        return nameNotConfirmedText(path);
    if (std::string refused = platform::saveRefusalText(path, ec); !refused.empty())
        return refused;
    if (std::string unfitting = doesNotFitText(path, ec); !unfitting.empty())
        return unfitting;
    return otherwise + ": " + systemReason(path, ec);
}

}

std::string fileWriteFailure(const std::string& path, const std::error_code& ec, const std::string& otherwise)
{
    std::string text = failureText(path, ec, otherwise);
    if (platform::leftBeside(ec))
        text += "\nA hidden unfinished file of it (\"." + std::filesystem::path(path).filename().string()
            + ".writing-\" and a number) could not be removed from the folder: the next save of the file removes it.";
    return text;
}

std::string fileCreateFailure(const std::string& path, const std::error_code& ec)
{
    return fileWriteFailure(path, ec, "Cannot create file " + path);
}

void throwFileWriteFailure(const std::string& path, const std::error_code& ec, const std::string& otherwise)
{
    if (isDiskFull(ec))
        throw DiskFull(fileWriteFailure(path, ec, otherwise));
    if (ec == platform::ChangeRefusal::NameNotConfirmed)
        throw NameNotConfirmed(fileWriteFailure(path, ec, otherwise));
    throw EngineError(fileWriteFailure(path, ec, otherwise));
}

bool isDiskFullErrno(int error) { return error == ENOSPC || error == EDQUOT; }

bool isDiskFull(const std::error_code& ec)
{
    // The system's and the generic category both come down to errno's values.
    const std::error_condition condition = ec.default_error_condition();
    return condition.category() == std::generic_category() && isDiskFullErrno(condition.value());
}

bool isDiskFull(sqlite3* db)
{
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    // A write or sync refused for want of room, the log's index that cannot grow
    // among them, comes back as an I/O error of its own kind; the system's error
    // number is kept only for those and for a file that cannot be opened.
    return primary == SQLITE_FULL
        || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && isDiskFullErrno(sqlite3_system_errno(db)));
}

std::string sqliteFailureText(sqlite3* db)
{
    return sqlite3_errmsg(db);
}

void refuseIfSqliteWasRefused(sqlite3* db)
{
    // Every write is asked of the one answer first (change_refusal.h); this is
    // for a file whose answer changed after it was opened.
    if ((sqlite3_extended_errcode(db) & 0xff) != SQLITE_READONLY)
        return;
    const char* file = sqlite3_db_filename(db, "main");
    const std::string path = file ? file : "";
    const platform::ChangeRefusal place = platform::fileChangeRefusal(path);
    throw EngineError(readOnlyTableText(path, place == platform::ChangeRefusal::None ? platform::ChangeRefusal::FileNotPermitted : place));
}

std::string diskFullText(sqlite3* db)
{
    return diskFullText(folderOfFile(sqlite3_db_filename(db, "main")));
}

std::string sizeText(std::uintmax_t bytes)
{
    constexpr double kib = 1024.0;
    if (bytes < 1024 * 1024)
        return std::to_string((bytes + 1023) / 1024) + " KB";
    return formatFixed(static_cast<double>(bytes) / (kib * kib), 1) + " MB";
}

}
