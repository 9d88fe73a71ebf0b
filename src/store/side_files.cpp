#include "side_files.h"
#include "big_endian.h"
#include "disk_fault_counter.h"
#include "write_failures.h"
#include "errors.h"
#include "file_system_calls.h"
#include "table_file.h"
#include "table_schema.h"
#include "platform/folders.h"
#include "platform/new_file_mode.h"
#include "platform/entry_look.h"
#include "platform/path_walk.h"
#include "platform/write_all.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace store {

namespace {

constexpr std::uint32_t kLogMagicLittle = 0x377f0682;
constexpr std::uint32_t kLogMagicBig = 0x377f0683;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::array<unsigned char, 8> kJournalMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::uint64_t saltsAt(const unsigned char* p)
{
    return (std::uint64_t(bigEndian32(p)) << 32) | bigEndian32(p + 4);
}

struct LogHeader {
    std::uint32_t pageSize;
    std::uint64_t salts;   // both salts: a log begun anew gets new ones
};

// A side file opened for reading as it lies, through the one way to the files
// (platform/path_walk.h): nothing waits on a pipe at its name. Not valid when no
// file is there to read.
platform::HeldFd openToRead(const std::string& path)
{
    return std::move(platform::openFile(path, O_RDONLY).fd);
}

bool readAt(int fd, std::uintmax_t at, unsigned char* into, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<LogHeader> readLogHeader(int fd)
{
    unsigned char header[kLogHeader];
    if (!readAt(fd, 0, header, sizeof header))
        return std::nullopt;
    const std::uint32_t magic = bigEndian32(header);
    const std::uint32_t pageSize = bigEndian32(header + 8);
    if ((magic != kLogMagicLittle && magic != kLogMagicBig) || pageSize < 512 || pageSize > 65536
        || (pageSize & (pageSize - 1)) != 0)
        return std::nullopt;
    return LogHeader{pageSize, saltsAt(header + 16)};
}

std::optional<LogHeader> readLogHeader(const std::string& logPath)
{
    const platform::HeldFd log = openToRead(logPath);
    return log.valid() ? readLogHeader(log.get()) : std::nullopt;
}

// Whether a frame of the log's own salts ends a transaction. SQLite reads frames
// up to the first of other salts and uses them up to the last such frame: a log
// without one gives it nothing.
bool holdsACommit(const std::string& logPath, const LogHeader& header)
{
    const platform::HeldFd log = openToRead(logPath);
    struct stat st {};
    if (!log.valid() || ::fstat(log.get(), &st) != 0)
        return false;
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    const std::uintmax_t frame = kFrameHeader + header.pageSize;
    for (std::uintmax_t at = kLogHeader; at + frame <= size; at += frame) {
        unsigned char head[kFrameHeader];
        if (!readAt(log.get(), at, head, sizeof head) || saltsAt(head + 8) != header.salts)
            return false;
        if (bigEndian32(head + 4) != 0)
            return true;
    }
    return false;
}

}

bool logHoldsACommit(const std::string& tablePath)
{
    const std::string log = tablePath + "-wal";
    const auto header = readLogHeader(log);
    return header && holdsACommit(log, *header);
}

namespace {

bool hotJournal(const std::string& journalPath)
{
    const platform::HeldFd journal = openToRead(journalPath);
    std::array<unsigned char, 8> head{};
    return journal.valid() && readAt(journal.get(), 0, head.data(), head.size()) && head == kJournalMagic;
}

// Anything but a file at a side file's name (a pipe, a socket, a device, a
// folder, a link the rule refuses) stops the opening by name before SQLite
// looks: it would wait on a pipe, or read and write where a link leads.
void refuseAnythingButFiles(const std::string& tablePath)
{
    for (const std::string& path :
         {tablePath + "-journal", tablePath + "-wal", tablePath + "-shm", logMarkPath(tablePath)}) {
        const platform::Opened opened = platform::openFile(path, O_RDONLY);
        if (!opened.ok() && !opened.refusal.empty())
            throw EngineError(opened.refusal + "\nTable: " + tableLabel(tablePath));
    }
}

// The table file's identity on its disk: a copy of the file elsewhere is another file.
// Asked of the descriptor the program holds (`file`) where there is one: the
// name may lead elsewhere for a moment, swapped by someone else.
std::string identity(const std::string& tablePath, int file)
{
    struct stat st {};
    if (file >= 0) {
        if (::fstat(file, &st) != 0)
            return {};
    } else {
        const platform::EntryLook look = platform::lookAtPath(tablePath);
        if (look.error != 0)
            return {};
        st = look.status;
    }
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

// Every mark is padded to one size, so that the next one overwrites it in place.
constexpr std::size_t kMarkSize = 64;

std::string markText(const std::string& tablePath, std::uint64_t salts, int file)
{
    std::string text = identity(tablePath, file) + " " + std::to_string(salts);
    text.resize(kMarkSize - 1, ' ');
    return text + "\n";
}

std::string withoutPadding(std::string text)
{
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
}

bool markMatches(const std::string& tablePath, std::uint64_t salts, int file)
{
    const platform::HeldFd mark = openToRead(logMarkPath(tablePath));
    if (!mark.valid() || identity(tablePath, file).empty())
        return false;
    std::string text(kMarkSize * 4, '\0');
    const ssize_t got = ::pread(mark.get(), text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    // An earlier version's mark is as long as its text.
    return withoutPadding(text) == withoutPadding(markText(tablePath, salts, file));
}

// Writes the mark aside and renames it into place, so a run killed meanwhile
// leaves the old mark or the new. Both need room on the disk. False, with why in
// `failure`, when it could not be written.
bool writeMarkAside(const std::string& tablePath, std::uint64_t salts, int file, std::error_code& failure)
{
    const std::string mark = logMarkPath(tablePath);
    // Two programs may write it at once, each its own new file.
    const std::string fresh = mark + "-new-" + std::to_string(getpid());
    std::error_code removed;
    platform::removeEntry(fresh, removed);
    {
        // Made new, never opened through a link another user of a shared folder
        // laid at this name: what such a link leads to is not written.
        platform::Opened made = platform::openFile(fresh, O_WRONLY | O_CREAT | O_EXCL, platform::kNewFileMode);
        const int fd = made.fd.release();
        errno = made.error;
        const bool full = diskOperationFails();
        const std::string text = markText(tablePath, salts, file);
        const bool written = fd >= 0 && !full && platform::writeAll(fd, text.data(), text.size());
        int cause = errno;
        // As any new file of the folder, so that another member of a shared one overwrites it in place.
        const std::error_code shared =
            written ? platform::shareNewEntry(fd, folderOfFile(tablePath)) : std::error_code();
        // A file system may tell a full disk only at the close.
        const bool closed = fd < 0 || ::close(fd) == 0;
        if (written && !closed)
            cause = errno;
        if (full || !written || !closed)
            failure = std::error_code(full ? ENOSPC : (cause ? cause : EIO), std::generic_category());
        else
            failure = shared;
        if (failure) {
            if (fd >= 0)
                platform::removeEntry(fresh, removed);
            return false;
        }
    }
    renamePath(fresh, mark, failure);
    if (failure)
        platform::removeEntry(fresh, removed);
    return !failure;
}

// Overwrites a mark of this version in place: its blocks are the file's already,
// so no full disk refuses it, and one write of a few bytes is made whole or not
// at all should the run be killed. Anything but a file at the mark's name is
// neither waited on nor written: `refused` then names it.
bool overwriteMark(const std::string& tablePath, std::uint64_t salts, int file, std::string& refused)
{
    const platform::Opened mark = platform::openFile(logMarkPath(tablePath), O_WRONLY);
    if (!mark.ok()) {
        refused = mark.refusal;
        return false;
    }
    struct stat st {};
    const std::string text = markText(tablePath, salts, file);
    return ::fstat(mark.fd.get(), &st) == 0 && static_cast<std::size_t>(st.st_size) == kMarkSize
        && ::pwrite(mark.fd.get(), text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// Renames the side file to a free name beside it and returns that name.
std::string setAside(const std::string& path, const std::string& tablePath)
{
    std::error_code ec;
    const std::string aside = path + std::string(setAsideSuffix);
    std::string target = aside;
    for (int n = 2; platform::entryExists(target); ++n)
        target = aside + "-" + std::to_string(n);
    renamePath(path, target, ec);
    if (ec && isDiskFull(ec))
        throw DiskFull(diskFullText(folderOfFile(tablePath)) + ". The file " + path
                       + " could not be set aside.\nTable: " + tableLabel(tablePath));
    if (ec)
        throw EngineError("Cannot set aside the file " + path + ": " + ec.message() + ".\nTable: "
                          + tableLabel(tablePath));
    return target;
}

// The room a replay of the log takes at most: the table grows by no more than the
// log's pages, and SQLite's index of the log takes 32 KB for every 4,096 frames
// or part of them.
std::uintmax_t roomToReadIn(const std::string& logPath)
{
    const platform::EntryLook log = platform::lookAtPath(logPath);
    const auto header = readLogHeader(logPath);
    if (log.error != 0 || !S_ISREG(log.mode) || !header)
        return 0;
    const auto size = static_cast<std::uintmax_t>(log.status.st_size);
    constexpr std::uintmax_t indexPart = 32 * 1024, framesPerPart = 4096;
    const std::uintmax_t frames = size / (kFrameHeader + header->pageSize);
    return size + indexPart * (frames / framesPerPart + 1);
}

// A log whose rows could not be read in for want of room on the disk: its rows
// are acknowledged posts, so it stays where it is, whole, for the next open, and
// the file with it reads as before.
DiskFull noRoomForLog(const std::string& tablePath)
{
    const std::string log = tablePath + "-wal";
    return DiskFull(diskFullText(folderOfFile(tablePath)) + ". The table's log " + log
                    + " holds rows not yet in the table, and reading them in needs up to "
                    + sizeText(roomToReadIn(log)) + " free on the disk. Nothing was set aside: make room on "
                      "the disk, then open the organisation again.\nTable: " + tableLabel(tablePath));
}

EngineError logNotReadIn(const std::string& tablePath, const std::string& why)
{
    return EngineError("The table's log " + tablePath + "-wal holds rows not yet in the table, and they could not be "
                       "read into it (" + why + "). Nothing was set aside: the table and its log are kept as they "
                       "are for the next opening.\nTable: " + tableLabel(tablePath));
}

// What a message says before the table it names.
std::string withoutTable(const std::string& message)
{
    return message.substr(0, message.find(".\nTable: "));
}

// Replays the log into the file. Returns why the table read with it is damaged,
// nothing then being written to the file. A log that could not be read in
// otherwise stays (noRoomForLog, logNotReadIn).
std::optional<std::string> replayLog(const std::string& tablePath)
{
    std::optional<LogFailure> failure;
    try {
        failure = foldLogIn(tablePath);
    } catch (const DiskFull&) {
        throw noRoomForLog(tablePath);
    }
    if (!failure)
        return std::nullopt;
    if (!failure->damaged)
        throw logNotReadIn(tablePath, failure->why);
    return failure->why;
}

// SQLite's answer says the file, or the file read with its log, is damaged, not
// that the disk failed to give it: a missing layout table is damage too.
bool showsDamage(int sqliteCode)
{
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

}

std::optional<LogFailure> foldLogIn(const std::string& tablePath)
{
    const std::string label = tableLabel(tablePath);
    std::optional<Connection> db;
    try {
        // The path as walked, and never through a link put at its name since.
        db.emplace(tablePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, label);
        // A failed fold must leave the log as it is: no checkpoint at the close.
        sqlite3_db_config(db->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The file as read with its log holds nothing but a table of ours, before
        // anything of it is read or run.
        checkedLayout(db->get(), fs::path(tablePath).stem().string(), label);
        {
            Statement check(db->get(), "PRAGMA quick_check", label);
            const bool ok = check.step() && std::get<std::string>(check.column(0, FieldType::String)) == "ok";
            check.reset();
            if (!ok)
                return LogFailure{"the table read with it is damaged", true};
        }
        if (sqlite3_wal_checkpoint_v2(db->get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
            if (isDiskFull(db->get()))
                throw DiskFull(diskFullText(folderOfFile(tablePath)));
            return LogFailure{sqliteFailureText(db->get()), false};
        }
    } catch (const DiskFull&) {
        throw;
    } catch (const SchemaRefusal&) {
        throw;
    } catch (const EngineError& error) {
        return LogFailure{withoutTable(error.what()), db && showsDamage(sqlite3_errcode(db->get()))};
    }
    return std::nullopt;
}

namespace {

// As replayLog; when the log stays, the message also names what was set aside
// before it.
std::optional<std::string> replayLogTelling(const std::string& tablePath, const std::vector<std::string>& notes)
{
    std::string told;
    for (const auto& note : notes)
        told += "\n" + note;
    try {
        return replayLog(tablePath);
    } catch (const DiskFull& full) {
        throw DiskFull(full.what() + told);
    } catch (const EngineError& kept) {
        throw EngineError(kept.what() + told);
    }
}

}

std::string logMarkPath(const std::string& tablePath)
{
    return tablePath + "-walmark";
}

std::uint64_t markLog(const std::string& tablePath, std::uint64_t markedSalts, int file, std::string* refused)
{
    if (refused)
        refused->clear();
    const auto header = readLogHeader(tablePath + "-wal");
    if (!header)
        return 0;
    if (header->salts == markedSalts)
        return markedSalts;
    std::string notAFile;
    std::error_code failure;
    const bool marked = overwriteMark(tablePath, header->salts, file, notAFile)
        || (notAFile.empty() && writeMarkAside(tablePath, header->salts, file, failure));
    if (refused)
        *refused = std::move(notAFile);
    return marked ? header->salts : markedSalts;
}

void prepareLogMark(const std::string& tablePath, int file)
{
    {
        const platform::Opened mark = platform::openFile(logMarkPath(tablePath), O_RDONLY);
        if (!mark.ok() && !mark.refusal.empty())
            throw EngineError(mark.refusal + "\nTable: " + tableLabel(tablePath));
        struct stat st {};
        if (mark.ok() && ::fstat(mark.fd.get(), &st) == 0 && static_cast<std::size_t>(st.st_size) == kMarkSize)
            return;
    }
    std::error_code ec;
    const auto header = readLogHeader(tablePath + "-wal");
    if (!writeMarkAside(tablePath, header ? header->salts : 0, file, ec) && isDiskFull(ec))
        throw DiskFull(diskFullText(folderOfFile(tablePath)) + ".\nTable: " + tableLabel(tablePath));
}

void settleSideFiles(const std::string& tablePath, OwnLog ownLog, int file)
{
    std::error_code ec;
    std::vector<std::string> notes;
    refuseAnythingButFiles(tablePath);
    const std::string log = tablePath + "-wal";
    const std::string notItsLog =
        "The file " + log + " beside the table is not known to be its log. It was not read into the table";
    // A marked file's folder may take writes (an archive on a stick, its tables
    // 0444): what a killed run left there stays as it was.
    if (ownLog == OwnLog::Keep) {
        const auto header = readLogHeader(log);
        if (header && holdsACommit(log, *header) && !markMatches(tablePath, header->salts, file))
            throw EngineError(notItsLog + ", and it is left where it is, as the table is marked read-only. Move it "
                              "away from the table to show the table without it.\nTable: " + tableLabel(tablePath));
        return;
    }
    const std::string journal = tablePath + "-journal";
    // The program keeps its tables in WAL mode: a rollback journal is never its own.
    if (hotJournal(journal))
        notes.push_back("The file " + journal + " beside the table was not written for it by this program. It was "
                        "not read into the table and is kept as " + setAside(journal, tablePath) + ".");
    if (platform::lookAtPath(log).error == 0) {
        const auto header = readLogHeader(log);
        if (!header || !holdsACommit(log, *header)) {
            platform::removeEntry(log, ec);
        } else if (!markMatches(tablePath, header->salts, file)) {
            // Its own log too, should the run have been killed between a commit and
            // the mark; then only that unfinished post is in it.
            notes.push_back(notItsLog + " and is kept as " + setAside(log, tablePath) + ".");
        } else if (const auto failure = replayLogTelling(tablePath, notes)) {
            notes.push_back("The table's log " + log + " could not be read into it (" + *failure
                            + "). The table is as it was before, and the log is kept as " + setAside(log, tablePath) + ".");
        } else {
            platform::removeEntry(log, ec);
        }
    }
    platform::removeEntry(tablePath + "-shm", ec);
    platform::removeEntry(logMarkPath(tablePath), ec);
    if (notes.empty())
        return;
    std::string message;
    for (const auto& note : notes)
        message += (message.empty() ? "" : "\n") + note;
    throw EngineError(message + "\nTable: " + tableLabel(tablePath));
}

}
