/*
 * Moves an entry between two held folders by trying a rename that refuses to replace, then falling
 * back to a copy. moveEntryAt sorts a refused rename by errno and by looking at both folders, and
 * only then calls copyEntry, which picks the copy by entry type and recurses through copyFolder.
 * The copies work on descriptors and single names, without following links. A copy that breaks off
 * removes what it made, and the original stays in place either way.
 */
#include "entry_move.h"

#include "last_error.h"
#include "path_walk.h"
#include "write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The new entry's mode: the original's permission bits, set-id bits dropped.
constexpr mode_t kCopiedBits = 0777;

bool copyFile(int from, int to, const std::string& name)
{
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the name since copyEntry looked;
    // the fstat then turns it away.
    const HeldFd in(::openat(from, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!in.valid() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // O_EXCL: whatever lies at the name, a link included, is never written through.
    const HeldFd out(::openat(to, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              st.st_mode & kCopiedBits));
    if (!out.valid())
        return false;
    std::vector<char> buffer(1 << 16);
    bool whole = true;
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        if (!writeAll(out.get(), buffer.data(), static_cast<std::size_t>(got))) {
            whole = false;
            break;
        }
    }
    // The mode given at creation was cut by the umask (0666 under 022 becomes 0644), so it is set
    // again; the fsync must succeed too before the copy counts as whole.
    whole = whole && ::fchmod(out.get(), st.st_mode & kCopiedBits) == 0 && ::fsync(out.get()) == 0;
    if (!whole)
        ::unlinkat(to, name.c_str(), 0);
    return whole;
}

bool copyLink(int from, int to, const std::string& name)
{
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(from, name.c_str(), target.data(), target.size());
    // A filled buffer may hold a cut-off target, so 4095 bytes is the longest accepted.
    if (length < 0 || static_cast<std::size_t>(length) == target.size())
        return false;
    target.resize(static_cast<std::size_t>(length));
    return ::symlinkat(target.c_str(), to, name.c_str()) == 0;
}

// Removes what a broken-off copy made at `name` in `folder`: only ever an entry
// this copy made itself, so a folder there is emptied without following a link.
void removeMade(int folder, const std::string& name)
{
    // A folder refuses this plain unlink with EISDIR or EPERM; only those two lead on to emptying
    // it.
    if (::unlinkat(folder, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM))
        return;
    const HeldFd made(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.valid())
        for (const auto& entry : heldFolderEntries(made.get()))
            removeMade(made.get(), entry);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

bool copyEntry(int from, int to, const std::string& name);

bool copyFolder(int from, int to, const std::string& name, mode_t mode)
{
    const HeldFd source(::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // Owner-only at first, so entries can be created inside while others stay out until the final
    // mode is set. An entry already at the name fails mkdirat and returns here, before removeMade
    // could touch it.
    if (!source.valid() || ::mkdirat(to, name.c_str(), S_IRWXU) != 0)
        return false;
    const HeldFd made(::openat(to, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    bool whole = made.valid();
    for (const auto& entry : whole ? heldFolderEntries(source.get()) : std::vector<std::string>{})
        if (!copyEntry(source.get(), made.get(), entry)) {
            whole = false;
            break;
        }
    // The mode last: a folder copied without the owner's write bit still took its entries.
    whole = whole && ::fchmod(made.get(), mode & kCopiedBits) == 0;
    if (!whole)
        removeMade(to, name);
    return whole;
}

bool copyEntry(int from, int to, const std::string& name)
{
    struct stat st {};
    if (::fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return copyFolder(from, to, name, st.st_mode);
    if (S_ISLNK(st.st_mode))
        return copyLink(from, to, name);
    return S_ISREG(st.st_mode) && copyFile(from, to, name);
}

// Looks at the owner's write bit alone, not at what this process is allowed to do.
bool isReadOnly(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// An errno other than ENOENT also counts as taken, so a name that cannot be checked is not copied
// onto.
bool taken(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// The rename that never replaces; -1 with errno when refused. Linking under the
// new name fails on any entry there, as the no-replace rename does.
int renameNoReplace(int from, const std::string& name, int to, const std::string& newName)
{
    if (::renameat2(from, name.c_str(), to, newName.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    struct stat st {};
    if (::fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (S_ISDIR(st.st_mode)) {
        errno = EXDEV;   // no safe rename for a folder here: copied instead
        return -1;
    }
    if (::linkat(from, name.c_str(), to, newName.c_str(), 0) != 0)
        return -1;
    if (::unlinkat(from, name.c_str(), 0) != 0) {
        // The undoing unlink may change errno, so the first failure's value is kept for the
        // caller.
        const int failed = errno;
        ::unlinkat(to, newName.c_str(), 0);
        errno = failed;
        return -1;
    }
    return 0;
}

}

void renameNoReplaceAt(int from, const std::string& name, int to, const std::string& newName,
                        std::error_code& error)
{
    error.clear();
    if (renameNoReplace(from, name, to, newName) != 0)
        error = lastError();
}

MoveOutcome moveEntryAt(int from, int to, const std::string& name)
{
    if (renameNoReplace(from, name, to, name) == 0)
        return MoveOutcome::Moved;
    // The rename may be refused for another reason, such as EXDEV, while the name is also
    // occupied, so the name itself is checked. This comes before the read-only test: an occupied
    // name gives Taken even for a read-only original.
    if (errno == EEXIST || errno == ENOTEMPTY || taken(to, name))
        return MoveOutcome::Taken;
    if (isReadOnly(from, name))
        return MoveOutcome::ReadOnly;
    return copyEntry(from, to, name) ? MoveOutcome::Copied : MoveOutcome::Failed;
}

}
