// Ids for the other users and groups the tests give files to, none of them an
// account of this machine: the program names an account's owner and takes an
// account's groups, so an id that happens to be someone's would change what a
// test sees. Picked once per test run and the same in every child.
// The tests write these ids as 4242 .. 4343, as they always have: 4242 + n
// stands for freeId(n), in their constants and in their texts alike.
#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>

namespace testsupport {

// How many ids the run holds: offsets 0 .. kFreeIdSpan - 1.
inline constexpr unsigned kFreeIdSpan = 102;

// The id `offset` places into a run of ids that no user and no group of this
// machine has, below nobody's 65534; the test program stops with why when no
// such run is left.
unsigned freeId(unsigned offset);

// The id the tests write as `written` (4242 .. 4343).
unsigned freeIdFor(unsigned written);

// `text` (an ACL, an account's line, "owner:group mode") with every number in it
// from 4242 to 4343 put as the id it stands for.
std::string withFreeIds(std::string_view text);

// The club's two members and its group, as the tests name them; the others
// beside them are further ids of the run.
inline const uid_t kMember = freeIdFor(4242), kColleague = freeIdFor(4245);
inline const gid_t kClubGroup = freeIdFor(4343);

}
