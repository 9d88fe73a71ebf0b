// A fork for tests whose child dies with the test: when ctest ends a test that
// ran past its time limit, a child it left would hold the test's output open and
// keep ctest waiting for ever.
#pragma once
#include <sys/types.h>

namespace testsupport {

// As fork(); the child is killed (SIGKILL) when the thread that forked it ends.
// Qt's pool of threads is emptied first, so the child may paint.
pid_t tiedFork();

}
