#include "access_list.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kEntrySize = 8;
constexpr std::uint32_t kNoId = ~0u;

template <typename T>
T readAt(const std::vector<char>& bytes, std::size_t at)
{
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

template <typename T>
void append(std::vector<char>& bytes, T value)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::uint16_t bits(mode_t mode, int shift)
{
    return static_cast<std::uint16_t>((mode >> shift) & 7);
}

AccessEntry* find(std::vector<AccessEntry>& entries, std::uint16_t tag, std::uint32_t id = kNoId)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const AccessEntry& e) {
        return e.tag == tag && (id == kNoId || e.id == id);
    });
    return it == entries.end() ? nullptr : &*it;
}

void drop(std::vector<AccessEntry>& entries, std::uint16_t tag, std::uint32_t id)
{
    std::erase_if(entries, [&](const AccessEntry& e) { return e.tag == tag && e.id == id; });
}

bool groupClass(const AccessEntry& e)
{
    return e.tag == AccessEntry::User || e.tag == AccessEntry::OwningGroup || e.tag == AccessEntry::Group;
}

}

std::vector<AccessEntry> accessEntries(const std::vector<char>& bytes, mode_t mode)
{
    std::vector<AccessEntry> entries;
    if (bytes.size() >= 4 && readAt<std::uint32_t>(bytes, 0) == kVersion && (bytes.size() - 4) % kEntrySize == 0)
        for (std::size_t at = 4; at < bytes.size(); at += kEntrySize)
            entries.push_back({readAt<std::uint16_t>(bytes, at), readAt<std::uint16_t>(bytes, at + 2),
                               readAt<std::uint32_t>(bytes, at + 4)});
    // Every ACL the kernel gives has these three; the mode stands for them otherwise.
    if (find(entries, AccessEntry::Owner) && find(entries, AccessEntry::OwningGroup)
        && find(entries, AccessEntry::Others))
        return entries;
    return {{AccessEntry::Owner, bits(mode, 6), kNoId},
            {AccessEntry::OwningGroup, bits(mode, 3), kNoId},
            {AccessEntry::Others, bits(mode, 0), kNoId}};
}

std::vector<char> accessListBytes(std::vector<AccessEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const AccessEntry& a, const AccessEntry& b) {
        return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
    });
    std::vector<char> bytes;
    append(bytes, kVersion);
    for (const AccessEntry& e : entries) {
        append(bytes, e.tag);
        append(bytes, e.perm);
        append(bytes, e.id);
    }
    return bytes;
}

std::vector<AccessEntry> accessKeptFor(std::vector<AccessEntry> earlier, uid_t earlierOwner, gid_t earlierGroup,
                                       uid_t owner, gid_t group)
{
    // What each entry of the group class let through, with the mask taken out:
    // the mask below is widened for the named owner, and must widen nobody else.
    const AccessEntry* mask = find(earlier, AccessEntry::Mask);
    const std::uint16_t earlierMask = mask ? mask->perm : 7;
    for (AccessEntry& e : earlier)
        if (groupClass(e))
            e.perm &= earlierMask;
    const std::uint16_t ownerPerm = find(earlier, AccessEntry::Owner)->perm;
    const std::uint16_t othersPerm = find(earlier, AccessEntry::Others)->perm;
    if (owner != earlierOwner) {
        // The new owner's own entry would never be read again.
        drop(earlier, AccessEntry::User, owner);
        drop(earlier, AccessEntry::User, earlierOwner);
        earlier.push_back({AccessEntry::User, ownerPerm, earlierOwner});
    }
    if (group != earlierGroup) {
        AccessEntry* owning = find(earlier, AccessEntry::OwningGroup);
        // A named entry of the owning group's own was read beside it.
        const AccessEntry* itself = find(earlier, AccessEntry::Group, earlierGroup);
        const std::uint16_t groupPerm = owning->perm | (itself ? itself->perm : 0);
        // The new group's members had their named entry's access, else at most others'.
        const AccessEntry* newGroups = find(earlier, AccessEntry::Group, group);
        owning->perm = newGroups ? newGroups->perm : othersPerm;
        drop(earlier, AccessEntry::Group, group);
        drop(earlier, AccessEntry::Group, earlierGroup);
        earlier.push_back({AccessEntry::Group, groupPerm, earlierGroup});
    }
    std::erase_if(earlier, [](const AccessEntry& e) { return e.tag == AccessEntry::Mask; });
    std::uint16_t needed = 0;
    bool named = false;
    for (const AccessEntry& e : earlier) {
        if (groupClass(e))
            needed |= e.perm;
        named = named || e.tag == AccessEntry::User || e.tag == AccessEntry::Group;
    }
    if (named)
        earlier.push_back({AccessEntry::Mask, needed, kNoId});
    return earlier;
}

mode_t modeShowing(const std::vector<AccessEntry>& entries, mode_t mode)
{
    for (const AccessEntry& e : entries)
        if (e.tag == AccessEntry::Mask)
            return (mode & ~mode_t{070}) | (mode_t{e.perm} << 3);
    return mode;
}

bool accessKeptByModeAlone(mode_t mode, bool ownerChanged, bool groupChanged, bool earlierOwnerInNewGroup)
{
    const std::uint16_t owner = bits(mode, 6), group = bits(mode, 3), others = bits(mode, 0);
    const auto covers = [](std::uint16_t after, std::uint16_t before) { return (before & ~after) == 0; };
    if (ownerChanged && !covers(earlierOwnerInNewGroup ? group : others, owner))
        return false;
    return !groupChanged || covers(others, group);
}

}
