#include "held_folders.h"

#include "path_walk.h"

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
    std::shared_ptr<HeldFd> fd;
    int holds = 0;
};

struct Registry {
    std::mutex lock;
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

FolderHold::FolderHold(const std::string& realPath, int folder)
{
    if (realPath.empty() || folder < 0)
        return;
    auto& held = registry();
    const std::lock_guard<std::mutex> guard(held.lock);
    auto& entries = held.folders[realPath];
    for (Entry& entry : entries) {
        if (sameFolder(entry.fd->get(), folder)) {
            ++entry.holds;
            m_fd = entry.fd;
            m_path = realPath;
            return;
        }
    }
    auto copy = std::make_shared<HeldFd>(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!copy->valid()) {
        if (entries.empty())
            held.folders.erase(realPath);
        return;
    }
    entries.push_back(Entry{copy, 1});
    m_fd = std::move(copy);
    m_path = realPath;
}

FolderHold::~FolderHold()
{
    letGo();
}

FolderHold::FolderHold(FolderHold&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::move(other.m_fd))
{
    other.m_path.clear();
}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept
{
    if (this != &other) {
        letGo();
        m_path = std::move(other.m_path);
        m_fd = std::move(other.m_fd);
        other.m_path.clear();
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
            if (it->fd == m_fd && --it->holds == 0) {
                entries.erase(it);
                break;
            }
        }
        if (entries.empty())
            held.folders.erase(found);
    }
    m_path.clear();
    m_fd.reset();
}

HeldPlace heldPlaceOf(const std::string& path)
{
    HeldPlace place;
    if (path.empty() || path.front() != '/')
        return place;
    auto& held = registry();
    const std::lock_guard<std::mutex> guard(held.lock);
    if (held.folders.empty())
        return place;
    const auto at = [&](std::string_view folder) -> std::shared_ptr<const HeldFd> {
        const auto found = held.folders.find(folder);
        return found == held.folders.end() ? nullptr : found->second.back().fd;
    };
    if (auto folder = at(path)) {
        place.folder = std::move(folder);
        place.folderPath = path;
        place.name = ".";
        return place;
    }
    const auto slash = path.find_last_of('/');
    const std::string_view folderPath = slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash);
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return place;
    if (auto folder = at(folderPath)) {
        place.folder = std::move(folder);
        place.folderPath = std::string(folderPath);
        place.name = name;
    }
    return place;
}

}
