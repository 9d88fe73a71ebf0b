#include "organisation_claim.h"

#include "platform/change_refusal_words.h"
#include "platform/folders.h"
#include "platform/path_walk.h"

#include <vector>

namespace organisation {

namespace {

// This program's live folder locks. A forked child starts with its parent's,
// which it shares with the parent as it shares the open directory they lock.
std::vector<std::weak_ptr<const platform::FolderLock>>& liveLocks()
{
    static std::vector<std::weak_ptr<const platform::FolderLock>> locks;
    return locks;
}

std::shared_ptr<const platform::FolderLock> heldLock(const std::string& folder)
{
    auto& locks = liveLocks();
    std::erase_if(locks, [](const auto& lock) { return lock.expired(); });
    for (const auto& weak : locks)
        if (auto lock = weak.lock(); lock->holdsFolder(folder))
            return lock;
    return nullptr;
}

// The live lock of this program on the directory `refused` met; nullptr when none.
std::shared_ptr<const platform::FolderLock> heldLockOn(const platform::FolderLock& refused)
{
    for (const auto& weak : liveLocks())
        if (auto lock = weak.lock(); lock && lock->sameFolderAs(refused))
            return lock;
    return nullptr;
}

FolderClaim& openOrganisationClaim()
{
    static FolderClaim claim;
    return claim;
}

}

FolderClaim::FolderClaim(const std::string& folder)
{
    // Only the organisation's own folder is made, never a level folder deleted by
    // hand; made the one way, so nothing is made through a link the rule refuses.
    if (platform::folderExists(platform::folderOf(folder)))
        platform::makeFoldersWalked(folder);
    if (!platform::folderExists(folder))
        return;
    if ((m_lock = heldLock(folder))) {
        holdFolder(folder);
        return;
    }
    auto lock = std::make_shared<const platform::FolderLock>(folder, platform::FolderLock::Target::Folder);
    const std::string real = platform::walkedPath(folder);
    const std::string named = real.empty() ? folder : real;
    switch (lock->status()) {
    case platform::FolderLock::Status::Held:
        liveLocks().push_back(lock);
        m_lock = std::move(lock);
        holdFolder(folder);
        return;
    case platform::FolderLock::Status::Busy:
        // The folder's name is looked at before the walk opens it: between the two
        // another member may have swapped it and back, so the directory met may be
        // this program's own, which its claim already holds.
        if ((m_lock = heldLockOn(*lock))) {
            holdFolder(folder);
            return;
        }
        m_refusal = platform::inUseText(named, lock->holder())
            + ": it has this organisation open. Close the organisation there first, then open it here.";
        return;
    case platform::FolderLock::Status::Unreadable:   // a lock file, never asked for here
    case platform::FolderLock::Status::Failed:
        break;
    }
    m_refusal = "The folder " + named + " cannot be claimed for this program: " + lock->error()
        + ". The organisation is not opened.";
}

void FolderClaim::holdFolder(const std::string& folder)
{
    m_real = platform::FolderHold(m_lock->realPath(), m_lock->descriptor());
    if (m_real.held() && folder != m_lock->realPath() && platform::isPlainAbsolutePath(folder))
        m_byName = platform::FolderHold(folder, m_lock->realPath(), m_lock->descriptor());
}

void keepOpenOrganisationClaim(FolderClaim claim)
{
    openOrganisationClaim() = std::move(claim);
}

void releaseOpenOrganisationClaim()
{
    openOrganisationClaim() = FolderClaim();
}

}
