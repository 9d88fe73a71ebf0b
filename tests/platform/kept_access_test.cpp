// The ACL a save by another user gives the new file, checked against the kernel's
// own rule over every ACL of a small world of users and groups: nobody but the
// saver gains anything, the saver loses nothing, and only those whom no exact
// ACL could serve lose: members of the new group where it had no entry, and of
// the earlier group where it had two. The earlier owner keeps an entry of their
// own only where the groups they are in would not serve them.
#include "platform/kept_access.h"

#include "access_list_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::AccessEntry;
using platform::AccessList;
using Tag = AccessEntry::Tag;

constexpr uid_t kEarlierOwner = 10, kModelSaver = 20, kNamedUser = 30, kPlainUser = 40;
constexpr gid_t kEarlierGroup = 100, kNewGroup = 200, kNamedGroup = 300;
constexpr unsigned kWants[] = {4, 2, 6};   // read, write, both at once

// A user and the groups of the small world they are in, a bit each.
struct Principal {
    uid_t uid;
    unsigned groups;
};
constexpr gid_t kGroups[] = {kEarlierGroup, kNewGroup, kNamedGroup};

bool inGroup(const Principal& who, gid_t group)
{
    for (std::size_t i = 0; i < std::size(kGroups); ++i)
        if (kGroups[i] == group)
            return (who.groups >> i & 1) != 0;
    return false;
}

// The requests of kWants the kernel grants `who` on a file of `owner` and
// `group` with the ACL `acl`, a bit per request, walked as the kernel walks it:
// owner, named users, then the group class, whose first entry holding the
// request decides it against the mask; others only where no group entry matched.
unsigned granted(const AccessList& acl, uid_t owner, gid_t group, const Principal& who)
{
    const AccessEntry* ownerEntry = nullptr;
    const AccessEntry* userEntry = nullptr;
    const AccessEntry* othersEntry = nullptr;
    std::optional<unsigned> mask;
    unsigned groupPerms[8] = {};
    std::size_t groupEntries = 0;
    for (const AccessEntry& e : acl) {
        if (e.tag == Tag::Owner)
            ownerEntry = &e;
        else if (e.tag == Tag::User && e.id == who.uid)
            userEntry = &e;
        else if (e.tag == Tag::Mask)
            mask = e.perm;
        else if (e.tag == Tag::Others)
            othersEntry = &e;
        else if ((e.tag == Tag::OwningGroup && inGroup(who, group)) || (e.tag == Tag::Group && inGroup(who, e.id)))
            groupPerms[groupEntries++] = e.perm;
    }
    const auto masked = [&](unsigned perm) { return mask ? perm & *mask : perm; };
    unsigned result = 0;
    for (std::size_t i = 0; i < std::size(kWants); ++i) {
        const unsigned want = kWants[i];
        const auto holds = [&](unsigned perm) { return (perm & want) == want; };
        bool answer = false;
        if (who.uid == owner) {
            answer = holds(ownerEntry->perm);
        } else if (userEntry) {
            answer = holds(masked(userEntry->perm));
        } else if (groupEntries > 0) {
            for (std::size_t g = 0; g < groupEntries; ++g)
                if (holds(groupPerms[g])) {
                    answer = holds(masked(groupPerms[g]));
                    break;
                }
        } else {
            answer = holds(othersEntry->perm);
        }
        if (answer)
            result |= 1u << i;
    }
    return result;
}

// Every ACL of the small world: the owner's entry, named entries (absent or
// one of a few permissions) for a user, the saver, the earlier group, the new
// group and another group, the owning group's and others'; a mask where named
// entries need one.
std::vector<AccessList> everyAcl()
{
    const unsigned perms[] = {0, 2, 4, 6};
    const std::vector<std::optional<unsigned>> named = {std::nullopt, 0u, 2u, 4u, 6u};
    const std::vector<std::optional<unsigned>> sometimes = {std::nullopt, 6u};
    std::vector<AccessList> all;
    for (const auto& user : sometimes)
        for (const auto& saver : sometimes)
            for (const unsigned owning : perms)
                for (const auto& earlierGroup : named)
                    for (const auto& newGroup : named)
                        for (const auto& otherGroup : named)
                            for (const unsigned others : perms) {
                                AccessList acl{{Tag::Owner, 6, 0}, {Tag::OwningGroup, owning, 0}, {Tag::Others, others, 0}};
                                const std::pair<Tag, std::pair<unsigned, std::optional<unsigned>>> entries[] = {
                                    {Tag::User, {kNamedUser, user}},          {Tag::User, {kModelSaver, saver}},
                                    {Tag::Group, {kEarlierGroup, earlierGroup}}, {Tag::Group, {kNewGroup, newGroup}},
                                    {Tag::Group, {kNamedGroup, otherGroup}}};
                                for (const auto& [tag, entry] : entries)
                                    if (entry.second)
                                        acl.push_back({tag, *entry.second, entry.first});
                                if (acl.size() == 3) {
                                    all.push_back(acl);
                                    continue;
                                }
                                for (const unsigned mask : {2u, 4u, 6u}) {
                                    all.push_back(acl);
                                    all.back().push_back({Tag::Mask, mask, 0});
                                }
                            }
    return all;
}

// The rwx bits (4, 2) of a `granted` answer.
unsigned permissionBits(unsigned grantedRequests)
{
    return ((grantedRequests & 1) != 0 ? 4u : 0u) | ((grantedRequests & 2) != 0 ? 2u : 0u);
}

std::vector<gid_t> groupsOf(unsigned groups)
{
    std::vector<gid_t> in;
    for (std::size_t i = 0; i < std::size(kGroups); ++i)
        if ((groups >> i & 1) != 0)
            in.push_back(kGroups[i]);
    return in;
}

// The earlier owner's groups: a bit each of kGroups, or none known.
constexpr unsigned kUnknownGroups = 8;

TEST(AccessKeptForAnotherOwner, NobodyButTheSaverGainsAndOnlyTheNewGroupOrADoubledGroupLoses)
{
    struct Change {
        const char* what;
        uid_t owner;
        gid_t group;
    };
    const Change changes[] = {
        {"the saver owns it, the group kept", kModelSaver, kEarlierGroup},
        {"the owner kept, the group the saver's", kEarlierOwner, kNewGroup},
        {"the saver owns it in a group of theirs", kModelSaver, kNewGroup},
    };
    constexpr uid_t kUids[] = {kEarlierOwner, kModelSaver, kNamedUser, kPlainUser};
    std::vector<Principal> principals;
    for (const uid_t uid : kUids)
        for (unsigned groups = 0; groups < 8; ++groups)
            principals.push_back({uid, groups});
    std::vector<int> failures(std::size(changes));
    for (const AccessList& earlier : everyAcl()) {
        // The earlier group's two entries can become only one of them, and the
        // new group's members fall back to others' no more where it had an entry.
        bool doubled = false, newGroupNamed = false;
        for (const AccessEntry& e : earlier) {
            doubled = doubled || (e.tag == Tag::Group && e.id == kEarlierGroup);
            newGroupNamed = newGroupNamed || (e.tag == Tag::Group && e.id == kNewGroup);
        }
        const auto named = [&](uid_t uid) {
            return std::any_of(earlier.begin(), earlier.end(),
                               [&](const AccessEntry& e) { return e.tag == Tag::User && e.id == uid; });
        };
        std::vector<unsigned> before;
        for (const Principal& p : principals)
            before.push_back(granted(earlier, kEarlierOwner, kEarlierGroup, p));
        for (std::size_t c = 0; c < std::size(changes); ++c) {
            const Change& change = changes[c];
            const bool ownerChanged = change.owner != kEarlierOwner, groupChanged = change.group != kEarlierGroup;
            // Where the owner changes, each world of the earlier owner's groups
            // (paired with one of the saver's) gives a kept ACL of its own.
            for (unsigned world = 0; world <= (ownerChanged ? kUnknownGroups : 0); ++world) {
                const unsigned earlierOwnersGroups = world, saversGroups = world % 8;
                platform::OwnerChange asked{kEarlierOwner, kEarlierGroup, change.owner, change.group, 0, std::nullopt};
                if (ownerChanged)
                    asked.ownerHad = permissionBits(before[1 * 8 + saversGroups]);
                if (earlierOwnersGroups != kUnknownGroups)
                    asked.earlierOwnersGroups = groupsOf(earlierOwnersGroups);
                const AccessList kept = platform::accessKeptFor(earlier, asked);
                const auto fail = [&](const Principal& p, unsigned had, unsigned has, const std::string& why) {
                    if (++failures[c] <= 5)
                        ADD_FAILURE() << change.what << ": user " << p.uid << " in groups " << p.groups
                                      << " (a bit each of " << kEarlierGroup << ", " << kNewGroup << ", "
                                      << kNamedGroup << ") had " << had << ", has " << has << why
                                      << "\n  earlier: " << accessListText(earlier)
                                      << "\n  kept:    " << accessListText(kept);
                };
                for (std::size_t i = 0; i < principals.size(); ++i) {
                    const Principal& p = principals[i];
                    const unsigned after = granted(kept, change.owner, change.group, p);
                    // The saver as the new owner keeps at least what they could do.
                    if (p.uid == change.owner) {
                        if (p.groups == saversGroups && (before[i] & ~after) != 0)
                            fail(p, before[i], after, " (the saver lost)");
                        continue;
                    }
                    // The earlier owner is in the groups the world says, where it says any.
                    if (ownerChanged && p.uid == kEarlierOwner && world != kUnknownGroups && p.groups != world)
                        continue;
                    const bool mayLose = groupChanged && p.uid != kEarlierOwner && !named(p.uid)
                                         && ((inGroup(p, kNewGroup) && !newGroupNamed)
                                             || (doubled && inGroup(p, kEarlierGroup)));
                    const bool gains = (after & ~before[i]) != 0, loses = (before[i] & ~after) != 0;
                    if (gains || (loses && !mayLose))
                        fail(p, before[i], after, "");
                }
                if (!ownerChanged)
                    continue;
                // The earlier owner has an entry of their own only where their
                // groups are unknown or would not give them just what they had:
                // one who leaves the group then loses what it gave them.
                AccessList without;
                bool entry = false;
                for (const AccessEntry& e : kept) {
                    const bool theirs = e.tag == Tag::User && e.id == kEarlierOwner;
                    entry = entry || theirs;
                    if (!theirs)
                        without.push_back(e);
                }
                const Principal earlierOwner{kEarlierOwner, world % 8};
                const bool needed = world == kUnknownGroups
                                    || granted(without, change.owner, change.group, earlierOwner)
                                           != before[earlierOwner.groups];
                if (entry != needed)
                    fail(earlierOwner, before[earlierOwner.groups], granted(kept, change.owner, change.group, earlierOwner),
                         entry ? " (an entry of their own their groups make needless)"
                               : " (no entry of their own where one is needed)");
            }
        }
    }
    for (std::size_t c = 0; c < std::size(changes); ++c)
        EXPECT_EQ(failures[c], 0) << changes[c].what;
}

}
