// The word between a test and its child: a program the test starts while the
// child works holds no end of the pipe, so a child that ends without a word
// ends the wait at once, however long that program runs.
#include "child_word.h"

#include "tied_fork.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ChildWord, AProgramStartedMeanwhileDoesNotKeepTheWaitGoing)
{
    testsupport::ChildWord word;
    const pid_t sleeper = testsupport::tiedFork();
    ASSERT_GE(sleeper, 0);
    if (sleeper == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const pid_t child = testsupport::startChild([] { return 4; }, &word);
    EXPECT_EQ(word.wait(child), "the child ended without a word: it exited with 4");
    int status = 0;
    // Still running: the wait did not last until it ended.
    EXPECT_EQ(::waitpid(sleeper, &status, WNOHANG), 0);
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, &status, 0);
    ::waitpid(child, &status, 0);
}

}
