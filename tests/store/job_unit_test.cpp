// A job writing three table files as one unit: killed between the files'
// commits it is put back whole at the next look (finished once its last file
// committed), never while it still runs in another program; a part of it left
// uncommitted stops it with nothing written.
#include "killed_run.h"
#include "store_test_support.h"

#include "store/job_unit.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace storetest;
using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kJob = "Renumbering of the test members";
const std::vector<std::string> kFiles{"Alpha", "Beta", "Gamma"};

class JobUnitTest : public StoreTest {
protected:
    void SetUp() override { reset(); }

    // Each file holds members 2 Jones and 1 Smith.
    void reset()
    {
        for (const auto& name : kFiles) {
            create(name, membersDef());
            store::Table t(folder(), name);
            t.open();
            appendRows(t, twoMembers());
        }
    }

    // Every file's rows, "MemNo Name" in key order.
    Rows everything() const
    {
        Rows all;
        for (const auto& name : kFiles) {
            store::Table t(folder(), name);
            t.open();
            all.emplace_back();
            for (t.first(); !t.eof(); t.next())
                all.back().push_back(t.asString("MemNo") + " " + t.asString("Name"));
        }
        return all;
    }

    // In every file: member 3 added, 2 renamed, 1 deleted; each file reached in
    // another way a job's helpers write (a transaction of its own, plain posts,
    // a unit of its own).
    void job() const
    {
        store::JobUnit unit(folder(), kJob);
        // Alpha commits last: its commit is the unit's.
        store::Table alpha(folder(), "Alpha");
        alpha.open();
        unit.joinLast(alpha);
        for (const auto& name : kFiles) {
            store::Table t(folder(), name);
            t.open();
            std::optional<store::Transaction> own;
            std::optional<store::JobUnit> inner;
            if (name == "Alpha")
                own.emplace(t);
            if (name == "Gamma")
                inner.emplace(folder(), "inner");
            appendRows(t, {{{"MemNo", std::string("3")}, {"Name", std::string("New")}}});
            t.findKey({std::string("2")});
            t.edit();
            t.setString("Name", "Changed");
            t.post();
            t.findKey({std::string("1")});
            t.deleteRow();
            if (own)
                own->commit();
            if (inner)
                inner->commit();
        }
        unit.commit();
    }

    // The job in another program, which `stop` ends after the files' commits it names.
    void killedJob(const std::function<void(std::size_t committed)>& stop) const
    {
        // The child ends itself: at the commit `stop` names, or when the job is done.
        testsupport::runOnceKilled(60'000'000, [&] {
            store::JobUnit::watchCommits(stop);
            job();
            raise(SIGKILL);
        });
    }

    const Rows before{{"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}};
    const Rows after{{"2 Changed", "3 New"}, {"2 Changed", "3 New"}, {"2 Changed", "3 New"}};
};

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
        killedJob([&](std::size_t committed) {
            if (committed == c.killedAfter)
                raise(SIGKILL);
        });
        EXPECT_EQ(everything(), c.seenBeforePutBack);
        const auto undone = store::putBackUnfinishedJobs(folder());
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
    int paused[2];
    ASSERT_EQ(pipe(paused), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        store::JobUnit::watchCommits([&](std::size_t committed) {
            if (committed != 1)
                return;
            const char one = 1;
            if (write(paused[1], &one, 1) != 1)
                _exit(6);
            for (;;)
                pause();
        });
        try {
            job();
        } catch (...) {
            _exit(3);
        }
        _exit(4);
    }
    char got = 0;
    ASSERT_EQ(read(paused[0], &got, 1), 1);
    EXPECT_TRUE(store::putBackUnfinishedJobs(folder()).empty());
    EXPECT_EQ(everything()[1], after[1]);

    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(paused[0]);
    close(paused[1]);
    EXPECT_EQ(store::putBackUnfinishedJobs(folder()), std::vector<std::string>{kJob});
    EXPECT_EQ(everything(), before);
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
