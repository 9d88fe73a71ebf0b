/*
 * Forks children that are to die by SIGKILL and checks in the parent how they ended. Work that
 * returns or throws is led to _exit, so a child does not run on into the test's code, and its exit
 * code tells the parent what happened. Killing step by step relies on the work calling the hook,
 * which compares a per-process count with the step chosen after the fork.
 */
#include "killed_run.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The work in the forked child: nothing of the test framework runs there, so a
// throw ends the child with exit code 3 and says what was thrown.
void inChild(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "killed run's work threw: %s\n", error.what());
        _exit(3);
    } catch (...) {
        _exit(3);
    }
}

}

void runKilledAtRandom(unsigned delayMicroseconds, const std::function<void()>& work)
{
    const pid_t child = testsupport::tiedFork();
    ASSERT_NE(child, -1);
    if (child == 0)
        inChild([&] {
            // A throw is the only way out of this loop, so a late kill still finds work running.
            for (;;)
                work();
        });
    usleep(delayMicroseconds);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

void runUntilKilled(const std::function<void()>& work)
{
    const pid_t child = testsupport::tiedFork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        inChild(work);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status)
                                     << (WEXITSTATUS(status) == 5 ? ": the job ended before its kill" : "");
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

namespace {

// Set only in a child, after its fork. In the parent it stays 0, which a count starting at 1 does
// not meet, so there the hook only counts.
int killAt = 0;
int stepsTaken = 0;
// A work that never finishes is told, not waited for: no work here has this many steps.
constexpr int kMostSteps = 500;

}

bool stepOrKill()
{
    if (++stepsTaken == killAt)
        ::kill(::getpid(), SIGKILL);
    return false;
}

std::string killedAtEachStep(const std::function<void()>& work, const std::function<std::string(int step)>& after)
{
    std::string account;
    for (int step = 1; step <= kMostSteps; ++step) {
        const pid_t child = testsupport::tiedFork();
        if (child == -1)
            return account + "fork failed";
        if (child == 0) {
            killAt = step;
            stepsTaken = 0;
            inChild(work);
            _exit(0);
        }
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
        // A clean exit means the work has fewer steps than this one. With three steps, children 1
        // to 3 are killed and the fourth ends whole, `after` having run three times.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return step == 1 ? account + "the work asked about no step" : account;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return account + "the work killed at step " + std::to_string(step) + " ended otherwise";
        account += after(step);
    }
    return account + "the work took more than " + std::to_string(kMostSteps) + " steps";
}

void killAndReap(pid_t child)
{
    // kill with 0 would signal this process's own group, and with -1 everything it may signal.
    if (child <= 0)
        return;
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

}
