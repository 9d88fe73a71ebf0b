// A process held to what a file system lacks: the system refuses one call in it
// as such a file system does, so a test meets the write's way round the lack on a
// real disk. For a forked child only: the refusal lasts as long as the process.
#pragma once
#include <string>

namespace testsupport {

enum class RefusedCall {
    // flock() fails with ENOLCK: a file system that takes no lock.
    Flock,
    // linkat() fails with EPERM: a file with no name never takes one.
    Linkat,
    // An open of a file with no name (O_TMPFILE) fails with EOPNOTSUPP, as on a
    // file system with modes but without such files (NFS, CIFS).
    UnnamedFiles,
    // fsetxattr() fails with EOPNOTSUPP: a file system that takes no extended
    // attributes, and so no ACL.
    ExtendedAttributes,
};

// "" when the call is refused from now on, else why it cannot be.
std::string refuseCall(RefusedCall call);

}
