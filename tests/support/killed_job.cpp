#include "killed_job.h"

#include "killed_run.h"
#include "catalogue/organisation_alias.h"
#include "organisation/organisation_opening.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Opens the organisation as the program does; the message it has for the user.
std::string reopen(const KilledJob& run)
{
    store::Table filesData;
    const auto opening = organisation::openOrganisation({run.level, run.folder, 1}, filesData);
    store::closeAndUnbind(filesData);
    return opening.undoneJobs;
}

// A killed run leaves its scratch files behind: they go with the test's folders.
void scratchAside(const KilledJob& run)
{
    const std::string scratch = run.folder + ".scratch";
    fs::create_directories(scratch);
    setenv("TMPDIR", scratch.c_str(), 1);
}

struct Whole {
    std::size_t commits = 0;
    std::chrono::microseconds took{0};
};

// Forked as every kill is, so each run starts from the same program state.
Whole runWhole(const KilledJob& run)
{
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        scratchAside(run);
        Whole whole;
        store::JobUnit::watchCommits([&](std::size_t committed) { whole.commits = committed; });
        const auto began = std::chrono::steady_clock::now();
        try {
            run.job();
        } catch (...) {
            _exit(3);
        }
        whole.took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
        const long long sent[2] = {static_cast<long long>(whole.commits), static_cast<long long>(whole.took.count())};
        _exit(write(channel[1], sent, sizeof sent) == sizeof sent ? 0 : 4);
    }
    long long got[2] = {0, 0};
    EXPECT_EQ(read(channel[0], got, sizeof got), static_cast<ssize_t>(sizeof got));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(channel[0]);
    close(channel[1]);
    return {static_cast<std::size_t>(got[0]), std::chrono::microseconds(got[1])};
}

void copyFolder(const std::string& from, const std::string& to)
{
    store::engine().closeAll();
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

}

void expectWholeOrAbsent(const KilledJob& run, const std::string& jobName)
{
    const std::string start = run.folder + ".start";
    reopen(run);
    const TableRows before = run.tables();
    copyFolder(run.folder, start);
    store::engine().addAlias(catalogue::organisationAlias, run.folder);

    // Whole, in another program as every later run: how long it runs and how
    // many files commit apart.
    const Whole whole = runWhole(run);
    reopen(run);
    const TableRows after = run.tables();
    ASSERT_NE(before, after);
    ASSERT_GE(whole.commits, 2u) << "the job commits its files together";

    struct Kill {
        unsigned delay;              // microseconds after the start
        std::size_t afterCommit;     // 0: at the delay
    };
    std::vector<Kill> kills{{0, 1}, {0, whole.commits - 1}, {0, whole.commits}};
    std::mt19937 random(run.seed);
    const auto span = static_cast<unsigned>(whole.took.count() * 3 / 2 + 1);
    for (int i = 0; i < run.randomKills; ++i)
        kills.push_back({static_cast<unsigned>(random() % span), 0});

    int asBefore = 0;
    for (const Kill& kill : kills) {
        SCOPED_TRACE("killed after commit " + std::to_string(kill.afterCommit) + " or at "
                     + std::to_string(kill.delay) + " us of " + std::to_string(whole.took.count()));
        copyFolder(start, run.folder);
        store::engine().addAlias(catalogue::organisationAlias, run.folder);
        runOnceKilled(kill.afterCommit ? 60'000'000u : kill.delay, [&] {
            scratchAside(run);
            if (kill.afterCommit)
                store::JobUnit::watchCommits([&](std::size_t committed) {
                    if (committed == kill.afterCommit)
                        raise(SIGKILL);
                });
            run.job();
        });
        const std::string told = reopen(run);
        const TableRows state = run.tables();
        EXPECT_TRUE(state == before || state == after);
        // Killed before the last commit: put back. After it, the record still
        // there: finished, and nothing to tell.
        if (kill.afterCommit && kill.afterCommit < whole.commits) {
            EXPECT_EQ(state, before);
            EXPECT_NE(told.find(jobName), std::string::npos) << told;
        } else if (kill.afterCommit) {
            EXPECT_EQ(state, after);
            EXPECT_EQ(told, "");
        }
        asBefore += state == before ? 1 : 0;
    }
    // Not every kill too late to tell anything (how many land after the job
    // depends on how busy the machine is).
    EXPECT_GT(asBefore, 2);
    fs::remove_all(start);
    fs::remove_all(run.folder + ".scratch");
}

}
