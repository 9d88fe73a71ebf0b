// An ACL's entries as one line, in getfacl's words ("user::6 user:4242:4 ..."),
// for what a test tells of a list it read or made.
#pragma once
#include "platform/access_list.h"

#include <string>

inline std::string accessListText(const platform::AccessList& acl)
{
    using Tag = platform::AccessEntry::Tag;
    static const char* names[] = {"user::", "user:", "group::", "group:", "mask::", "other::"};
    std::string out;
    for (const platform::AccessEntry& e : acl) {
        out += names[static_cast<int>(e.tag)];
        if (e.tag == Tag::User || e.tag == Tag::Group)
            out += std::to_string(e.id) + ":";
        out += std::to_string(e.perm) + " ";
    }
    return out;
}
