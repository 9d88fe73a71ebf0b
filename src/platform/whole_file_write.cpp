#include "whole_file_write.h"

#include "change_refusal.h"
#include "ended_writes.h"
#include "folders.h"
#include "last_error.h"
#include "new_file_mode.h"
#include "path_walk.h"
#include "write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::error_code diskFull()
{
    return std::make_error_code(std::errc::no_space_on_device);
}

bool isDiskFull(const std::error_code& ec)
{
    return ec == std::errc::no_space_on_device || (ec.category() == std::generic_category() && ec.value() == EDQUOT);
}

// A file system without files that have no name refuses O_TMPFILE in one of these ways.
bool noUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Why a save may not put a file at `path` in the folder held as `folder`;
// `earlier` is the file there (or a link there that is not followed), null when
// there is none. The one answer is asked by path: it only looks.
std::error_code refusal(const std::string& path, int folder, const struct stat* earlier)
{
    // The new file is made in the folder and named there, over the earlier one;
    // in place of a link not followed only the folder is asked.
    const bool link = earlier && S_ISLNK(earlier->st_mode);
    // Renaming over a file needs only the folder's permission: the file's own is
    // asked all the same, so that no save gains a write the system refuses.
    if (const ChangeRefusal why = fileChangeRefusal(path, link ? nullptr : earlier); why != ChangeRefusal::None)
        return why;
    if (!earlier)
        return {};
    // A folder with the sticky bit (one shared by all, as /tmp) lets only the
    // file's owner, the folder's or root give its name to another file.
    struct stat st {};
    const uid_t self = ::geteuid();
    if (::fstat(folder, &st) == 0 && (st.st_mode & S_ISVTX) != 0 && self != 0 && earlier->st_uid != self
        && st.st_uid != self)
        return ChangeRefusal::OwnersOnlyFolder;
    return {};
}

// The bytes of the open file `from`, from its start, appended to `to`.
std::error_code copyBytes(int from, int to)
{
    std::vector<char> buffer(std::size_t{1} << 16);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            return {};
        if (!writeAll(to, buffer.data(), static_cast<std::size_t>(n)))
            return lastError();
        at += n;
    }
}

// Where a save puts its file: the folder, held, and the final name in it.
struct SaveTarget {
    HeldFd folder;
    std::string name;
    std::string path;   // real: the folder's walked path joined with the name
    std::error_code refused;
};

// The folder part of `path` (as the walk takes it, ending in a separator) and
// its last name.
std::pair<std::string, std::string> folderAndName(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The folder is reached by the walk, every link on the way judged by the link
// rule. A link at the final name is followed the same way, at every link of its
// chain: the file it names is replaced, the link kept. A link there the rule
// does not follow (or one to a folder) is not: the name itself takes the new
// file, as it would over a file of another user's, and nothing is written where
// the link leads (a file of this user's elsewhere, reached through a link laid
// or renamed in a shared folder). A link on the way to the folder that the rule
// does not follow refuses the save.
SaveTarget saveTarget(const std::string& path)
{
    SaveTarget target;
    Walked walked = walkTo(path);
    if (!walked.ok() || walked.name == ".") {
        // Only the final link's chain may have stopped the walk: the folder is
        // walked to alone, and stops the save where it cannot be reached.
        auto [folder, name] = folderAndName(path);
        if (name.empty()) {
            target.refused = std::make_error_code(std::errc::no_such_file_or_directory);
            return target;
        }
        walked = walkTo(folder);
        if (!walked.ok()) {
            target.refused = walked.refusal.empty() ? std::error_code(walked.error, std::generic_category())
                                                    : make_error_code(ChangeRefusal::LinkOnTheWay);
            return target;
        }
        walked.realPath = (walked.realPath == "/" ? "" : walked.realPath) + "/" + name;
        walked.name = std::move(name);
    }
    target.folder = std::move(walked.folder);
    target.name = std::move(walked.name);
    target.path = std::move(walked.realPath);
    return target;
}

// A name taken by another writer, or one a cleaner is removing, is passed over.
constexpr int kNameTries = 16;

class LeftBesideCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "whole file, left beside"; }
    std::string message(int value) const override
    {
        return std::generic_category().message(value) + "; the unfinished file beside it could not be removed";
    }
    std::error_condition default_error_condition(int value) const noexcept override
    {
        return {value, std::generic_category()};
    }
};

}

const std::error_category& leftBesideCategory()
{
    static const LeftBesideCategory category;
    return category;
}

bool leftBeside(const std::error_code& ec)
{
    return ec.category() == leftBesideCategory();
}

std::error_code saveRefusal(const std::string& path)
{
    const SaveTarget target = saveTarget(path);
    if (target.refused)
        return target.refused;
    struct stat st {};
    const bool there = ::fstatat(target.folder.get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    return refusal(target.path, target.folder.get(), there ? &st : nullptr);
}

WholeFileWrite::WholeFileWrite(std::string path, DiskFaults faults) : m_path(std::move(path)), m_faults(faults)
{
    SaveTarget target = saveTarget(m_path);
    if (target.refused) {
        fail(target.refused);
        return;
    }
    m_folderFd = std::move(target.folder);
    m_name = std::move(target.name);
    m_path = std::move(target.path);
    m_folder = folderOf(m_path);
    // What lies at the name: the file a followed link leads to, or a link not followed itself.
    struct stat earlier {};
    const bool there = ::fstatat(m_folderFd.get(), m_name.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    if (const std::error_code refused = refusal(m_path, m_folderFd.get(), there ? &earlier : nullptr)) {
        fail(refused);
        return;
    }
    // A link not followed passes nothing on: the new file is as any new file
    // there. What the earlier file has is read by its path: it is only read.
    if (there && !S_ISLNK(earlier.st_mode))
        m_earlier = keptAttributes(m_path, earlier);
    // A killed save's leftover may hold the room this one needs (a full stick).
    clearLeftovers();
    std::error_code ec = openUnnamed();
    if (ec == std::errc::not_supported)
        ec = openNamed();
    if (ec)
        fail(ec);
}

// std::errc::not_supported where the file system has no files without a name.
std::error_code WholeFileWrite::openUnnamed()
{
    // Readable too: should it not take a name, its bytes go to a file under a side name.
    m_fd = ::openat(m_folderFd.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, newFileMode());
    if (m_fd < 0)
        return noUnnamedFiles(errno) ? std::make_error_code(std::errc::not_supported) : lastError();
    if (const std::error_code ec = keepEarlier(m_fd)) {
        // Closed here: a refusal the named way round is tried for must not leave it open.
        ::close(std::exchange(m_fd, -1));
        return ec;
    }
    m_held = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_held < 0)
        return lastError();
    // Taken before the file has any name, so nobody else can hold it.
    holdAsWriting(m_held, {});
    return {};
}

std::error_code WholeFileWrite::openNamed()
{
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string name = writingName(m_name);
        // A link there is never followed.
        const int fd = ::openat(m_folderFd.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                newFileMode());
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return lastError();
        // From here the name is this write's to remove.
        m_fd = fd;
        m_sideName = std::move(name);
        m_held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (m_held < 0)
            return lastError();
        if (holdAsWriting(m_held, m_sideName, m_folderFd.get()) != WritingHold::Lost)
            return keepEarlier(m_fd);
        // A cleaner took the name between its making and the lock: the name is its to remove.
        ::close(m_fd);
        ::close(m_held);
        m_fd = m_held = -1;
        m_sideName.clear();
    }
    return std::make_error_code(std::errc::device_or_resource_busy);
}

// Made no more readable than the earlier file, even for a moment; a file new
// to the name as any other file made there (new_file_mode.h).
mode_t WholeFileWrite::newFileMode() const
{
    return m_earlier ? m_earlier->mode & 0777 : kNewFileMode;
}

// The earlier file's attributes, or a new file's share of a shared folder.
std::error_code WholeFileWrite::keepEarlier(int fd) const
{
    return m_earlier ? giveKeptAttributes(fd, *m_earlier) : shareNewEntry(fd, m_folder);
}

void WholeFileWrite::clearLeftovers() const
{
    clearEndedWritesBeside(m_folderFd.get(), m_folder, m_name);
}

// Anything under the final name, a link not followed included.
bool WholeFileWrite::nameTaken() const
{
    struct stat st {};
    return ::fstatat(m_folderFd.get(), m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The folder's names to the disk: an O_PATH descriptor cannot be synced, a
// folder opened for reading from it can.
bool WholeFileWrite::syncFolder() const
{
    const HeldFd folder(::openat(m_folderFd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
}

// The file under a side name goes while the lock still holds, so no cleaner takes
// it meanwhile. True when it is gone, or never had a name.
bool WholeFileWrite::discard()
{
    if (m_stage == Stage::Placed || m_sideName.empty())
        return true;
    const bool removed = removeWritingFile(m_folderFd.get(), m_sideName.c_str(), m_held >= 0 ? m_held : m_fd);
    m_sideName.clear();
    return removed;
}

WholeFileWrite::~WholeFileWrite()
{
    discard();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_held >= 0)
        ::close(m_held);
}

bool WholeFileWrite::fail(std::error_code error)
{
    if (!m_error)
        m_error = error;
    // A file in place stays there: only its name is not confirmed.
    if (m_stage == Stage::Placed)
        return false;
    if (!discard() && m_error.category() == std::generic_category())
        m_error = {m_error.value(), leftBesideCategory()};
    m_stage = Stage::Failed;
    return false;
}

bool WholeFileWrite::faultAsked()
{
    return m_faults && m_faults();
}

bool WholeFileWrite::write(const char* data, std::size_t size)
{
    if (m_stage != Stage::Writing)
        return m_error ? false : fail(std::make_error_code(std::errc::invalid_argument));
    if (faultAsked())
        return fail(diskFull());
    return writeAll(m_fd, data, size) || fail(lastError());
}

bool WholeFileWrite::finish()
{
    if (m_stage != Stage::Writing)
        return m_stage == Stage::Whole;
    std::error_code ec;
    if (::fsync(m_fd) != 0)
        ec = lastError();
    // A delayed write can still be refused at the close; the held descriptor keeps the file.
    if (::close(std::exchange(m_fd, -1)) != 0 && !ec)
        ec = lastError();
    if (ec)
        return fail(ec);
    m_stage = Stage::Whole;
    return true;
}

std::error_code WholeFileWrite::linkTo(const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_held);
    if (::linkat(AT_FDCWD, self.c_str(), m_folderFd.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    if (errno != ENOENT)
        return lastError();
    // Without /proc the descriptor itself is linked, where the system allows it.
    if (::linkat(m_held, "", m_folderFd.get(), name.c_str(), AT_EMPTY_PATH) == 0)
        return {};
    return lastError();
}

// A file with no name takes the final name at once when that is free; else
// (linkat replaces nothing) a side name, renamed over the final name at once:
// one step for the disk faults, so a run killed at a step leaves no name beside.
// A file system that will not link it gets its bytes under a side name instead.
std::error_code WholeFileWrite::giveName()
{
    if (faultAsked())
        return diskFull();
    std::error_code ec;
    if (!nameTaken()) {
        ec = linkTo(m_name);
        if (!ec) {
            m_stage = Stage::Placed;
            return {};
        }
    }
    for (int tries = 0; tries < kNameTries && (!ec || ec == std::errc::file_exists); ++tries) {
        std::string name = writingName(m_name);
        ec = linkTo(name);
        if (!ec) {
            m_sideName = std::move(name);
            return rename();
        }
    }
    if (ec == std::errc::file_exists)
        return std::make_error_code(std::errc::device_or_resource_busy);
    if (isDiskFull(ec))
        return ec;
    if (const std::error_code copied = copyToSideName())
        return copied;
    return rename();
}

// The file with no name, whole, copied to a file under a side name.
std::error_code WholeFileWrite::copyToSideName()
{
    const int unnamed = std::exchange(m_held, -1);
    std::error_code ec = openNamed();
    if (!ec)
        ec = copyBytes(unnamed, m_fd);
    if (!ec && ::fsync(m_fd) != 0)
        ec = lastError();
    if (m_fd >= 0 && ::close(std::exchange(m_fd, -1)) != 0 && !ec)
        ec = lastError();
    ::close(unnamed);
    return ec;
}

std::error_code WholeFileWrite::rename()
{
    if (::renameat(m_folderFd.get(), m_sideName.c_str(), m_folderFd.get(), m_name.c_str()) != 0)
        return lastError();
    m_stage = Stage::Placed;
    return {};
}

bool WholeFileWrite::putInPlace(const std::function<void()>& oncePlaced)
{
    if (m_error)
        return false;
    if (m_stage != Stage::Whole)
        return fail(std::make_error_code(std::errc::invalid_argument));
    std::error_code ec;
    if (m_sideName.empty())
        ec = giveName();
    else
        ec = faultAsked() ? diskFull() : rename();
    if (ec)
        return fail(ec);
    // The name may have changed them (hidden by a first dot on NTFS): a failure
    // here leaves the file in place, whole, only shown otherwise.
    if (m_earlier)
        static_cast<void>(giveWindowsAttributes(m_held, *m_earlier));
    ::close(std::exchange(m_held, -1));
    if (oncePlaced)
        oncePlaced();
    if (faultAsked() || !syncFolder())
        return fail(ChangeRefusal::NameNotConfirmed);
    // What killed runs left meanwhile goes once this write is safe.
    clearLeftovers();
    return true;
}

std::error_code writeWholeFile(const std::string& path, std::string_view bytes, WholeFileWrite::DiskFaults faults)
{
    WholeFileWrite file(path, faults);
    if (file.write(bytes.data(), bytes.size()) && file.finish())
        file.putInPlace();
    return file.error();
}

}
