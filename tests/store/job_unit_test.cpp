// A job writing three table files as one unit: killed between the files'
// commits it is put back whole at the next look (finished once its last file
// committed), never while it still runs in another program; a part of it left
// uncommitted stops it with nothing written.
#include "job_unit_fixture.h"

#include "store/job_put_back.h"

#include "store/job_unit.h"

#include <gtest/gtest-spi.h>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace storetest;

TEST_F(JobUnitTest, KilledBetweenCommitsIsPutBackWhole)
{
    struct Case {
        const char* what;
        std::size_t killedAfter;   // files committed; 0: the job ends
        Rows seenBeforePutBack;
        Rows afterPutBack;
    };
    const Case cases[] = {
        {"after the first commit", 1, {before[0], after[1], before[2]}, before},
        {"before the last commit", 2, {before[0], after[1], after[2]}, before},
        {"after the last commit, the record still there", 3, after, after},
        {"never", 0, after, after},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        killedJob(c.killedAfter);
        EXPECT_EQ(everything(), c.seenBeforePutBack);
        const auto undone = putBackNames();
        const bool putBack = c.afterPutBack == before;
        EXPECT_EQ(undone, putBack ? std::vector<std::string>{kJob} : std::vector<std::string>{});
        EXPECT_EQ(everything(), c.afterPutBack);
        // Put back once: the record is gone.
        EXPECT_TRUE(store::putBackUnfinishedJobs(folder()).empty());
        EXPECT_EQ(everything(), c.afterPutBack);
    }
}

// A job of another program paused between its commits holds its record: it is
// left alone until that program is gone.
TEST_F(JobUnitTest, ARecordWhoseJobStillRunsElsewhereIsLeftAlone)
{
    HeldProgram other(1, [&] { job(); });
    EXPECT_TRUE(store::putBackUnfinishedJobs(folder()).empty());
    EXPECT_EQ(everything()[1], after[1]);

    other.kill();
    EXPECT_EQ(putBackNames(), std::vector<std::string>{kJob});
    EXPECT_EQ(everything(), before);
}

// The other program ended before its moment fails the test at once with why,
// where a wait for its word would last for ever.
TEST_F(JobUnitTest, AnotherProgramEndedBeforeItsMomentFailsWithWhy)
{
    struct Case {
        const char* what;
        void (*work)();
        const char* told;
    };
    const Case cases[] = {
        {"throws", [] { throw std::runtime_error("no table to write"); }, "it threw: no table to write"},
        {"exits", [] { _exit(9); }, "the child ended without a word: it exited with 9"},
        {"is killed", [] { raise(SIGKILL); }, "the child ended without a word: it was killed by signal 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NONFATAL_FAILURE(HeldProgram(1, c.work),
                                std::string("the other program ended before its moment: ") + c.told);
    }
}

TEST_F(JobUnitTest, APartLeftUncommittedOrAnErrorWritesNothing)
{
    {
        store::JobUnit unit(folder(), kJob);
        store::Table alpha(folder(), "Alpha"), beta(folder(), "Beta");
        alpha.open();
        beta.open();
        appendRows(alpha, {{{"MemNo", std::string("3")}, {"Name", std::string("New")}}});
        {
            store::Transaction part(beta);
            beta.first();
            beta.deleteRow();
        }
        EXPECT_THROW(unit.commit(), store::EngineError);
    }
    EXPECT_EQ(everything(), before);

    EXPECT_THROW(
        {
            store::JobUnit unit(folder(), kJob);
            store::Table alpha(folder(), "Alpha");
            alpha.open();
            alpha.first();
            alpha.deleteRow();
            appendRows(alpha, {{{"MemNo", std::string("2")}, {"Name", std::string("Twice")}}});
        },
        store::KeyViolation);
    EXPECT_EQ(everything(), before);
    // The unit is closed: a later write commits on its own again.
    store::Table alpha(folder(), "Alpha");
    alpha.open();
    appendRows(alpha, {{{"MemNo", std::string("3")}, {"Name", std::string("New")}}});
    EXPECT_EQ(everything()[0], (std::vector<std::string>{"1 Smith", "2 Jones", "3 New"}));
}

}
