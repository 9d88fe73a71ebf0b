#include "kept_access.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace platform {

namespace {

using Tag = AccessEntry::Tag;

std::optional<unsigned> permOf(const AccessList& entries, Tag tag, std::optional<unsigned> id = std::nullopt)
{
    for (const AccessEntry& e : entries)
        if (e.tag == tag && (!id || e.id == *id))
            return e.perm;
    return std::nullopt;
}

bool groupClass(Tag tag)
{
    return tag == Tag::User || tag == Tag::OwningGroup || tag == Tag::Group;
}

// Of two entries read side by side, the one kept alone: never anything in
// between, so that no request passes that neither passed; of the two, the one
// that holds all of the other, else the one with more bits (the first on a tie).
unsigned oneOfTwoGrantingMost(unsigned first, unsigned second)
{
    if ((first & second) == first)
        return second;
    if ((first & second) == second)
        return first;
    return std::popcount(second) > std::popcount(first) ? second : first;
}

unsigned requestsGranted(unsigned perm)
{
    unsigned holding = 0;
    for (unsigned want = 1; want < 8; ++want)
        if ((perm & want) == want)
            holding |= 1u << want;
    return holding;
}

// Each request of rwx (a bit per request, 1 to 7) that the kernel grants, with
// no entry of their own, a user in `groups` on a file whose entries are `kept`
// (each already within the mask) and whose owning group is `group`: any
// group-class entry of theirs holding it, others' where none of theirs is there.
unsigned requestsGrantedThroughGroups(const AccessList& kept, gid_t group, const std::vector<gid_t>& groups)
{
    const auto in = [&](gid_t id) { return std::find(groups.begin(), groups.end(), id) != groups.end(); };
    bool matched = false;
    unsigned holding = 0;
    for (const AccessEntry& e : kept)
        if ((e.tag == Tag::OwningGroup && in(group)) || (e.tag == Tag::Group && in(e.id))) {
            matched = true;
            holding |= requestsGranted(e.perm);
        }
    return matched ? holding : requestsGranted(permOf(kept, Tag::Others).value_or(0));
}

}

AccessList accessKeptFor(const AccessList& earlier, const OwnerChange& change)
{
    const uid_t earlierOwner = change.earlierOwner, owner = change.owner;
    const gid_t earlierGroup = change.earlierGroup, group = change.group;
    // What each group-class entry let through: the mask below is widened for the
    // earlier owner's entry, and must widen nobody else.
    const unsigned mask = permOf(earlier, Tag::Mask).value_or(7);
    const unsigned ownerPerm = permOf(earlier, Tag::Owner).value_or(0);
    const unsigned othersPerm = permOf(earlier, Tag::Others).value_or(0);
    const unsigned owningPerm = permOf(earlier, Tag::OwningGroup).value_or(0) & mask;

    const bool ownerChanged = owner != earlierOwner;
    AccessList kept{{Tag::Owner, ownerChanged ? ownerPerm | change.ownerHad : ownerPerm, 0},
                    {Tag::Others, othersPerm, 0}};
    for (const AccessEntry& e : earlier)
        // The new owner's own entry would never be read.
        if (e.tag == Tag::User && e.id != owner && (!ownerChanged || e.id != earlierOwner))
            kept.push_back({Tag::User, e.perm & mask, e.id});

    if (group == earlierGroup) {
        kept.push_back({Tag::OwningGroup, owningPerm, 0});
        for (const AccessEntry& e : earlier)
            if (e.tag == Tag::Group)
                kept.push_back({Tag::Group, e.perm & mask, e.id});
    } else {
        // The earlier group's members read its owning entry and any named one of its own.
        const std::optional<unsigned> itself = permOf(earlier, Tag::Group, earlierGroup);
        const unsigned earlierGroupPerm = itself ? oneOfTwoGrantingMost(owningPerm, *itself & mask) : owningPerm;
        kept.push_back({Tag::Group, earlierGroupPerm, earlierGroup});
        // A member of the new group in any group-class group was held to what
        // that group's entries gave, never falling back to others': the new
        // owning entry grants no more than any of them.
        unsigned owningBound = othersPerm;
        for (const AccessEntry& e : earlier)
            if (e.tag == Tag::Group && e.id != earlierGroup)
                owningBound &= e.perm & mask;
        const unsigned alone = owningBound & owningPerm;
        const unsigned viaItself = itself ? owningBound & *itself & mask : alone;
        const std::optional<unsigned> newGroups = permOf(earlier, Tag::Group, group);
        kept.push_back({Tag::OwningGroup, newGroups ? *newGroups & mask : oneOfTwoGrantingMost(alone, viaItself), 0});
        for (const AccessEntry& e : earlier)
            if (e.tag == Tag::Group && e.id != earlierGroup && e.id != group)
                kept.push_back({Tag::Group, e.perm & mask, e.id});
    }

    // The earlier owner's entry of their own only where their groups would not
    // give them just what they had: one the group gives goes with the group.
    if (ownerChanged
        && (!change.earlierOwnersGroups
            || requestsGrantedThroughGroups(kept, group, *change.earlierOwnersGroups) != requestsGranted(ownerPerm)))
        kept.push_back({Tag::User, ownerPerm, earlierOwner});

    unsigned needed = 0;
    bool named = false;
    for (const AccessEntry& e : kept) {
        if (groupClass(e.tag))
            needed |= e.perm;
        named = named || e.tag == Tag::User || e.tag == Tag::Group;
    }
    if (named)
        kept.push_back({Tag::Mask, needed, 0});
    return kept;
}

mode_t modeShowing(const AccessList& entries, mode_t mode)
{
    const unsigned groupClass = permOf(entries, Tag::Mask).value_or(permOf(entries, Tag::OwningGroup).value_or(0));
    return (mode & ~mode_t{0777}) | mode_t{permOf(entries, Tag::Owner).value_or(0)} << 6 | mode_t{groupClass} << 3
        | mode_t{permOf(entries, Tag::Others).value_or(0)};
}

bool accessKeptByModeAlone(mode_t mode, bool ownerChanged, bool groupChanged, bool earlierOwnerInNewGroup)
{
    const unsigned owner = (mode >> 6) & 7, group = (mode >> 3) & 7, others = mode & 7;
    if (ownerChanged && (earlierOwnerInNewGroup ? group : others) != owner)
        return false;
    // The earlier group's members become others, and the new group's members get the group's bits.
    return !groupChanged || group == others;
}

}
