// Users and groups as the system's accounts name them.
#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The groups the user `user` is in, their primary group among them, as the
// accounts say; none for a user the accounts do not know.
std::optional<std::vector<gid_t>> groupsOf(uid_t user);

// Whether the user `user` is a member of `group`, as their primary group or
// their list of groups says; false for a user the accounts do not know.
bool userInGroup(uid_t user, gid_t group);

// The name the accounts give the user `user`; none where they have none.
std::optional<std::string> accountName(uid_t user);
// The name of the user `user` ("user 4245" where the accounts have none).
std::string userName(uid_t user);
// The name of the group `group` ("group 4343" where the accounts have none).
std::string groupName(gid_t group);

}
