// A run of the program killed at a moment the test does not choose: the work is
// done over and over in a child process, which is killed after a delay, as a
// crash ends a run. Nothing is asserted about time; the delay only picks the moment.
#pragma once
#include <functional>

namespace testsupport {

// Forks, repeats `work` in the child until it is killed `delayMicroseconds` after
// the start, and waits for it. The test fails unless the child died of the kill
// (a child whose work throws ends with exit code 3). Fork with no table open:
// the child must not share the test's connections.
void runKilledAtRandom(unsigned delayMicroseconds, const std::function<void()>& work);

// Runs `work` once in a child, which then waits to be killed, and kills it
// `delayMicroseconds` after the start, unless it died of a kill of its own before
// (work that stops itself at a chosen moment). The test fails unless the child
// died of a kill (exit code 3 when the work threw). Fork with no table open.
void runOnceKilled(unsigned delayMicroseconds, const std::function<void()>& work);

// Runs `work` once in a child that must end by a kill of its own, at a moment of
// its progress it chose. The test fails when the work ends without one (exit
// code 5: the moment never came) or throws (exit code 3). Fork with no table open.
void runUntilKilled(const std::function<void()>& work);

}
