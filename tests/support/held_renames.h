// A child whose every rename waits, before the system takes it, while another
// thread of the child does what it is given: a name taken between the program's
// look at it and its rename is then taken for certain, where a racing process
// only hopes to come between them.
#pragma once
#include <functional>

namespace testsupport {

// Runs `work` in a child (startChild) and waits for it to end. Each of the
// child's renames, whatever it replaces, waits while `meanwhile` runs with its
// turn, counted from 0, and goes on after. The child's exit status; -1, the test
// failed with why, when the child could not be held so or ended otherwise.
int runHoldingRenames(const std::function<int()>& work, const std::function<void(unsigned turn)>& meanwhile);

}
