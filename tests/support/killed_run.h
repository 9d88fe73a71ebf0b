// A run of the program killed as a crash ends it, in a child process: at a moment
// the test does not choose (the work done over and over, killed after a delay),
// or at one of the work's own progress that it picks. Nothing is asserted about
// time; a delay only picks the moment.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

// Forks, repeats `work` in the child until it is killed `delayMicroseconds` after
// the start, and waits for it. The test fails unless the child died of the kill
// (a child whose work throws ends with exit code 3). Fork with no table open:
// the child must not share the test's connections.
void runKilledAtRandom(unsigned delayMicroseconds, const std::function<void()>& work);

// Runs `work` once in a child that must end by a kill of its own, at a moment of
// its progress it chose. The test fails when the work ends without one (exit
// code 5: the moment never came) or throws (exit code 3). Fork with no table open.
void runUntilKilled(const std::function<void()>& work);

// The hook a step of the work asks before it touches the disk (a write, a naming,
// a sync): it counts the step, and in a child of killedAtEachStep kills the
// process at the chosen one. Fits WholeFileWrite's DiskFaults; the store's fault
// counter takes it through armDiskFaults. Never fails a step.
bool stepOrKill();

// Runs `work` in a child once per step it asks stepOrKill about, the child killed
// at step 1, then 2, ... until a run ends without its kill; after each kill,
// `after(step)` runs in this process: "" when all is well there, else what is
// wrong. Nothing of the test framework runs here: the account comes back, "" when
// every kill was followed by "" and the work ended whole at last. For use inside
// a child of its own (onSmallDisk) as well as in a test.
std::string killedAtEachStep(const std::function<void()>& work, const std::function<std::string(int step)>& after);

// Ends a child that stands for another program at once, as a crash would, and
// reaps it. Nothing for a pid of 0 or less.
void killAndReap(pid_t child);

}
