// A process the system holds to file permissions as it holds any user: one that
// has given up every capability, so that root (or root of a user namespace, as in
// a small disk's child) no longer writes a file whose mode forbids it.
#pragma once
#include <string>

namespace testsupport {

// Gives up every capability of the calling process for good: for a forked child
// only. "" when done and a read-only file then refuses a write, else why not.
std::string giveUpFileOverride();

// Holds back the override of a file's owner (CAP_FOWNER) from the process while
// it lives, and gives it back after: as any user, the process then cannot remove
// another user's file from a folder with the sticky bit. Nothing is held back
// where the process has no such override (a plain user's).
class OwnerOverrideHeldBack {
public:
    OwnerOverrideHeldBack();
    ~OwnerOverrideHeldBack();
    OwnerOverrideHeldBack(const OwnerOverrideHeldBack&) = delete;
    OwnerOverrideHeldBack& operator=(const OwnerOverrideHeldBack&) = delete;

private:
    bool m_held = false;
};

}
