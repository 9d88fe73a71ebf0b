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

// Of two entries read side by side, the one to keep alone: the other where it
// holds all of this one, else the one with more bits (the first on a tie), so
// that no request passes that neither passed.
unsigned wider(unsigned first, unsigned second)
{
    if ((first & second) == first)
        return second;
    if ((first & second) == second)
        return first;
    return std::popcount(second) > std::popcount(first) ? second : first;
}

}

AccessList accessKeptFor(const AccessList& earlier, uid_t earlierOwner, gid_t earlierGroup, uid_t owner, gid_t group)
{
    // What each group-class entry let through: the mask below is widened for the
    // earlier owner's entry, and must widen nobody else.
    const unsigned mask = permOf(earlier, Tag::Mask).value_or(7);
    const unsigned ownerPerm = permOf(earlier, Tag::Owner).value_or(0);
    const unsigned othersPerm = permOf(earlier, Tag::Others).value_or(0);
    const unsigned owningPerm = permOf(earlier, Tag::OwningGroup).value_or(0) & mask;

    AccessList kept{{Tag::Owner, ownerPerm, 0}, {Tag::Others, othersPerm, 0}};
    for (const AccessEntry& e : earlier)
        // The new owner's own entry would never be read.
        if (e.tag == Tag::User && e.id != owner && (owner == earlierOwner || e.id != earlierOwner))
            kept.push_back({Tag::User, e.perm & mask, e.id});
    if (owner != earlierOwner)
        kept.push_back({Tag::User, ownerPerm, earlierOwner});

    if (group == earlierGroup) {
        kept.push_back({Tag::OwningGroup, owningPerm, 0});
        for (const AccessEntry& e : earlier)
            if (e.tag == Tag::Group)
                kept.push_back({Tag::Group, e.perm & mask, e.id});
    } else {
        // The earlier group's members read its owning entry and any named one of its own.
        const std::optional<unsigned> itself = permOf(earlier, Tag::Group, earlierGroup);
        const unsigned earlierGroupPerm = itself ? wider(owningPerm, *itself & mask) : owningPerm;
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
        kept.push_back({Tag::OwningGroup, newGroups ? *newGroups & mask : wider(alone, viaItself), 0});
        for (const AccessEntry& e : earlier)
            if (e.tag == Tag::Group && e.id != earlierGroup && e.id != group)
                kept.push_back({Tag::Group, e.perm & mask, e.id});
    }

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
    if (const std::optional<unsigned> mask = permOf(entries, Tag::Mask))
        return (mode & ~mode_t{070}) | (mode_t{*mask} << 3);
    return mode;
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
