#include "user_accounts.h"

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kEntryRoom = 16384;

}

bool userInGroup(uid_t user, gid_t group)
{
    std::vector<char> buffer(kEntryRoom);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        // count now says how many there are.
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(static_cast<std::size_t>(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string userName(uid_t user)
{
    std::vector<char> buffer(kEntryRoom);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return "user " + std::to_string(user);
}

std::string groupName(gid_t group)
{
    std::vector<char> buffer(kEntryRoom);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return "group " + std::to_string(group);
}

}
