// A process the system holds to file permissions as it holds any user: one that
// has given up every capability, so that root (or root of a user namespace, as in
// a small disk's child) no longer writes a file whose mode forbids it.
#pragma once
#include <string>

namespace testsupport {

// Gives up every capability of the calling process for good: for a forked child
// only. "" when done and a read-only file then refuses a write, else why not.
std::string giveUpFileOverride();

}
