/*
 * Walks a path to its table file once and holds the folder by the descriptor of that same walk.
 */
#include "reached_file.h"

#include "table_presence.h"

namespace store {

std::optional<ReachedFile> ReachedFile::reach(const std::string& path)
{
    platform::HeldFd walkedFolder;
    std::optional<std::string> found = realTableFileAt(path, &walkedFolder);
    if (!found)
        return std::nullopt;
    platform::FolderHold folder = holdFolderOf(*found, walkedFolder);
    return ReachedFile(std::move(*found), std::move(folder));
}

ReachedFile::ReachedFile(std::string realPath, platform::FolderHold folder)
    : m_realPath(std::move(realPath)), m_folder(std::move(folder))
{
}

void ReachedFile::expect(int fd)
{
    // The old expectation goes before the new one is made, so the two never overlap.
    m_expected.reset();
    m_expected = std::make_unique<ExpectedFile>(m_realPath, fd);
}

platform::FolderHold holdFolderOf(const std::string& real, const platform::HeldFd& folder)
{
    const auto slash = real.find_last_of('/');
    // For "/a.db" the slash is at 0 and substr would give an empty name.
    return platform::FolderHold(slash == 0 ? std::string("/") : real.substr(0, slash), folder.get());
}

}
