/*
 * Looks for the mark in the mode already at hand, and asks the file system for the attribute only
 * when that shows none.
 */
#include "read_only_mark.h"

#include "held_folders.h"

#include <sys/xattr.h>

namespace platform {

namespace {

// Windows' read-only attribute is bit 0x01.
bool windowsReadOnly(const std::string& path)
{
    unsigned char attributes[4]{};
    const AtPath at = atPathOf(path);
    // Big-endian puts bit 0x01 in the last byte. A missing attribute gives -1, which counts as
    // unmarked.
    return ::getxattr(at.procName().c_str(), windowsAttributesName, attributes, sizeof attributes) == sizeof attributes
        && (attributes[3] & 0x01) != 0;
}

}

bool hasReadOnlyMark(const std::string& path, const struct stat& st)
{
    return hasReadOnlyMode(st) || windowsReadOnly(path);
}

bool hasReadOnlyMode(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}
