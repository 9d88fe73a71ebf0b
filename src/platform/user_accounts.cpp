/*
 * Answers questions about users and groups from the system's accounts, through reentrant lookups
 * that each fill a buffer of their own, so no state outlives a call; a failed lookup and an
 * unknown id look alike to callers.
 */
#include "user_accounts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kEntryRoom = 16384;

// The name the accounts give `id` (getpwuid_r's or getgrgid_r's way), if any.
template <typename Entry, typename Id, typename Lookup>
std::optional<std::string> nameOf(Id id, Lookup lookup, char* Entry::*name)
{
    std::vector<char> buffer(kEntryRoom);
    Entry entry{};
    Entry* found = nullptr;
    // An unknown id gives 0 with `found` null, an entry too long for the buffer gives ERANGE: both
    // end as nullopt. The name points into `buffer`, so it is copied out before that goes.
    if (lookup(id, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return std::string(found->*name);
    return std::nullopt;
}

}

std::optional<std::vector<gid_t>> groupsOf(uid_t user)
{
    std::vector<char> buffer(kEntryRoom);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        // count now says how many there are.
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return std::nullopt;
    }
    // For a user in 5 groups count is now 5: the other 59 elements, still 0, must go, or
    // userInGroup would find the user in group 0.
    groups.resize(static_cast<std::size_t>(count));
    return groups;
}

bool userInGroup(uid_t user, gid_t group)
{
    const std::optional<std::vector<gid_t>> groups = groupsOf(user);
    return groups && std::find(groups->begin(), groups->end(), group) != groups->end();
}

std::optional<std::string> accountName(uid_t id)
{
    return nameOf<struct passwd>(id, ::getpwuid_r, &passwd::pw_name);
}

std::string userName(uid_t id)
{
    return accountName(id).value_or("user " + std::to_string(id));
}

std::string groupName(gid_t id)
{
    return nameOf<struct group>(id, ::getgrgid_r, &group::gr_name).value_or("group " + std::to_string(id));
}

}
