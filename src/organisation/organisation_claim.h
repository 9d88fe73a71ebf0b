// This program's claim on an organisation's folder: one program at a time has an
// organisation open, so a job and the put-back of one a kill left unfinished
// never meet another program's rows. The claim is an OS lock on the folder's
// directory, so a second base folder reaching it through a link, or a new name
// for it, finds it held; the system lets go of it when the program ends, however
// it ends. Every claim of this program on one folder shares one lock, so opening
// the open organisation again is no refusal.
#pragma once
#include "platform/folder_lock.h"
#include "platform/held_folders.h"

#include <memory>
#include <optional>
#include <string>

namespace organisation {

class FolderClaim {
public:
    FolderClaim() = default;   // claims nothing

    // Claims `folder`, making its last level when missing (as the opening does).
    // A folder that still cannot be made is no refusal: nobody else can hold it,
    // and the opening's own first table says what is wrong.
    explicit FolderClaim(const std::string& folder);

    // Nothing when this program may write in the folder; else the message for the
    // user, naming the folder's real path. A refused claim holds nothing.
    const std::optional<std::string>& refusal() const { return m_refusal; }

    // The folder claimed, held while the claim lives under the name it was
    // claimed by and its real path: every name in it is reached from this
    // descriptor, whatever the folder's name leads to since. Not held() when
    // nothing was claimed.
    const platform::FolderHold& folder() const { return m_byName.held() ? m_byName : m_real; }

private:
    void holdFolder(const std::string& folder);

    std::shared_ptr<const platform::FolderLock> m_lock;
    std::optional<std::string> m_refusal;
    platform::FolderHold m_real;
    platform::FolderHold m_byName;
};

// The open organisation's claim: kept from its opening until it is left or
// another is opened.
void keepOpenOrganisationClaim(FolderClaim claim);
void releaseOpenOrganisationClaim();

}
