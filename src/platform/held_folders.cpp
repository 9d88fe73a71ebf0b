/*
 * Keeps a process-wide table of open folders by path, so that later file work can start from a
 * descriptor already held and not from the path. A FolderHold adds or shares an entry and drops
 * its count when it goes; heldPlaceUnder finds the deepest held folder on a path, and atPathOf
 * turns that into arguments for the *at calls, or falls back to the whole path. One mutex guards
 * the table for adding, letting go and looking up.
 */
#include "held_folders.h"

#include "path_walk.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

// One folder held under a path: a swapped folder reached by a later walk under
// the same path is another entry, and each hold lets go of its own.
struct Entry {
    // Shared with the holds and with places handed out by look-ups, so the descriptor stays open
    // until the last of them goes, even after the entry is erased.
    std::shared_ptr<HeldFd> fd;
    int holds = 0;
    std::string realPath;
};

struct Registry {
    std::mutex lock;
    // std::less<> lets a string_view be looked up without making a string.
    std::map<std::string, std::vector<Entry>, std::less<>> folders;
};

Registry& registry()
{
    static Registry held;
    return held;
}

bool sameFolder(int a, int b)
{
    struct stat sa {}, sb {};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}

FolderHold::FolderHold(const std::string& realPath, int folder) : FolderHold(realPath, realPath, folder) {}

FolderHold::FolderHold(const std::string& name, const std::string& realPath, int folder)
{
    if (name.empty() || realPath.empty() || folder < 0)
        return;
    auto& held = registry();
    const std::lock_guard<std::mutex> guard(held.lock);
    auto& entries = held.folders[name];
    for (Entry& entry : entries) {
        if (entry.realPath == realPath && sameFolder(entry.fd->get(), folder)) {
            ++entry.holds;
            m_fd = entry.fd;
            m_path = name;
            m_realPath = realPath;
            return;
        }
    }
    // A descriptor of its own, not a duplicate: a duplicate would share (and keep)
    // a lock taken through the caller's, such as an organisation's claim.
    auto copy = std::make_shared<HeldFd>(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!copy->valid()) {
        // The [] above may have just made this list. An empty one must not stay, since a look-up
        // takes back() of whatever list it finds.
        if (entries.empty())
            held.folders.erase(name);
        return;
    }
    entries.push_back(Entry{copy, 1, realPath});
    m_fd = std::move(copy);
    m_path = name;
    m_realPath = realPath;
}

FolderHold::~FolderHold()
{
    letGo();
}

FolderHold::FolderHold(FolderHold&& other) noexcept
    : m_path(std::move(other.m_path)), m_realPath(std::move(other.m_realPath)), m_fd(std::move(other.m_fd))
{
    // An empty path is how letGo() knows there is nothing to release, and a moved-from string need
    // not be empty.
    other.m_path.clear();
    other.m_realPath.clear();
}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept
{
    if (this != &other) {
        letGo();
        m_path = std::move(other.m_path);
        m_realPath = std::move(other.m_realPath);
        m_fd = std::move(other.m_fd);
        other.m_path.clear();
        other.m_realPath.clear();
    }
    return *this;
}

void FolderHold::letGo()
{
    if (m_path.empty())
        return;
    auto& held = registry();
    const std::lock_guard<std::mutex> guard(held.lock);
    const auto found = held.folders.find(m_path);
    if (found != held.folders.end()) {
        auto& entries = found->second;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // The pointer, not the path, picks the entry: two different folders can be held under
            // one path, and the count goes down only for this hold's own.
            if (it->fd == m_fd && --it->holds == 0) {
                entries.erase(it);
                break;
            }
        }
        if (entries.empty())
            held.folders.erase(found);
    }
    m_path.clear();
    m_realPath.clear();
    m_fd.reset();
}

int FolderHold::fd() const
{
    return m_fd ? m_fd->get() : -1;
}

HeldPlace heldPlaceOf(const std::string& path)
{
    HeldPlace place = heldPlaceUnder(path);
    // Only a name directly in the held folder: deeper ones are walked.
    if (place && place.name.find('/') != std::string::npos)
        return {};
    return place;
}

HeldPlace heldPlaceUnder(const std::string& path)
{
    HeldPlace place;
    if (!isPlainAbsolutePath(path))
        return place;
    auto& held = registry();
    const std::lock_guard<std::mutex> guard(held.lock);
    if (held.folders.empty())
        return place;
    // Cuts one name off the end at a time, so the deepest held folder wins: with /a held, /a/b/c
    // is tried, then /a/b, then /a, leaving b/c as the name. The root itself is not tried.
    for (std::size_t end = path.size(); end > 0; end = path.find_last_of('/', end - 1)) {
        const std::string_view folder = std::string_view(path).substr(0, end);
        const auto found = held.folders.find(folder);
        if (found == held.folders.end())
            continue;
        // The entry added last answers when several folders are held under one path.
        place.folder = found->second.back().fd;
        place.folderPath = found->second.back().realPath;
        place.name = end == path.size() ? std::string(".") : path.substr(end + 1);
        return place;
    }
    return place;
}

bool isPlainAbsolutePath(const std::string& path)
{
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view name = std::string_view(path).substr(at, end - at);
        if (name.empty() || name == "." || name == "..")
            return false;
        at = end + 1;
    }
    return true;
}

std::string AtPath::procName() const
{
    return folder == AT_FDCWD ? name : "/proc/self/fd/" + std::to_string(folder) + "/" + name;
}

AtPath atPathOf(const std::string& path)
{
    AtPath at;
    if (HeldPlace place = heldPlaceUnder(path)) {
        // A bare number, good only while keep holds the shared descriptor.
        at.folder = place.folder->get();
        at.keep = std::move(place.folder);
        at.name = std::move(place.name);
        return at;
    }
    at.folder = AT_FDCWD;
    at.name = path;
    return at;
}

}
