#include "link_rule.h"

#include "user_accounts.h"

#include <unistd.h>

namespace platform {

namespace {

bool selfOrRoot(uid_t user)
{
    return user == ::geteuid() || user == 0;
}

}

std::optional<std::string> linkRefusal(const struct stat& link, const struct stat& folder)
{
    if (!selfOrRoot(link.st_uid))
        return "was made by " + userName(link.st_uid)
            + ": a link is followed only where this user or root made it. Remove the link, or make it again "
              "as this user in a folder nobody else may write.";
    // Another user who may write the folder could have renamed a link of ours
    // into this name; in a sticky folder of ours or root's nobody else may.
    const bool othersWrite = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool sticky = (folder.st_mode & S_ISVTX) != 0;
    if (!selfOrRoot(folder.st_uid) || (othersWrite && !sticky))
        return "lies in a folder that others may write, where anyone of them could have laid or renamed it: "
               "a link is followed only in a folder nobody but this user or root may write. Put the file "
               "itself in its place, or keep the link in a folder of this user's alone.";
    return std::nullopt;
}

}
