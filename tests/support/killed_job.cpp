#include "killed_job.h"

#include "killed_run.h"
#include "catalogue/organisation_alias.h"
#include "organisation/organisation_opening.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/progress_watch.h"
#include "store/table.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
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

// What a child sends its parent: its whole progress, or why its job failed.
struct WholeRun {
    bool finished = false;
    store::Progress progress;
    char reason[512] = {};
};

// The job's whole progress, counted in another program as every later run is,
// so each starts from the same program state. Empty when it is counted, else
// why not: the child's reason where its job failed.
std::string runWhole(const KilledJob& run, store::Progress& whole)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe for the whole run";
    const pid_t child = testsupport::tiedFork();
    if (child == -1) {
        close(channel[0]);
        close(channel[1]);
        return "no child could be made for the whole run";
    }
    if (child == 0) {
        close(channel[0]);
        scratchAside(run);
        WholeRun told;
        store::watchProgress([&](const store::Progress& now) { told.progress = now; });
        try {
            run.job();
            told.finished = true;
        } catch (const std::exception& error) {
            std::snprintf(told.reason, sizeof told.reason, "the job threw: %s", error.what());
        } catch (...) {
            std::snprintf(told.reason, sizeof told.reason, "the job threw something that is no exception");
        }
        store::watchProgress(nullptr);
        _exit(write(channel[1], &told, sizeof told) == sizeof told ? 0 : 4);
    }
    // Closed here before reading: a child that ends without writing then ends the read.
    close(channel[1]);
    WholeRun told;
    const ssize_t got = read(channel[0], &told, sizeof told);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof told))
        return "the whole run told nothing: its child "
            + (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                   : "exited with " + std::to_string(WEXITSTATUS(status)));
    if (!told.finished)
        return std::string("the whole run failed: ") + told.reason;
    whole = told.progress;
    return {};
}

// The organisation is left first: while it is open its folder is the one it
// claimed, whatever comes to lie at its name.
void copyFolder(const std::string& from, const std::string& to)
{
    organisation::leaveOrganisation();
    store::engine().closeAll();
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

struct Kill {
    std::size_t afterCommit = 0;   // 0: at a write
    std::size_t atWrite = 0;
};

// `count` moments of 1..total, each in its own stretch of equal length: all of
// them when there are no more than `count`.
std::vector<std::size_t> spread(std::size_t total, std::size_t count, std::mt19937* random)
{
    std::vector<std::size_t> at;
    if (total <= count) {
        for (std::size_t i = 1; i <= total; ++i)
            at.push_back(i);
        return at;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = 1 + i * total / count, to = (i + 1) * total / count;
        at.push_back(random ? from + (*random)() % (to - from + 1) : to);
    }
    return at;
}

}

void expectWholeOrAbsent(const KilledJob& run, const std::string& jobName)
{
    const std::string start = run.folder + ".start";
    reopen(run);
    const TableRows before = run.tables();
    copyFolder(run.folder, start);
    store::engine().addAlias(catalogue::organisationAlias, run.folder);

    store::Progress whole;
    const std::string failed = runWhole(run, whole);
    ASSERT_TRUE(failed.empty()) << failed;
    reopen(run);
    const TableRows after = run.tables();
    ASSERT_NE(before, after);
    ASSERT_GE(whole.commits, 2u) << "the job commits its files together";

    std::vector<Kill> kills;
    for (const std::size_t commit : spread(whole.commits, 40, nullptr))
        kills.push_back({commit, 0});
    if (kills.back().afterCommit != whole.commits)
        kills.push_back({whole.commits, 0});
    std::mt19937 random(run.seed);
    for (const std::size_t write : spread(whole.writes, static_cast<std::size_t>(run.writeKills), &random))
        kills.push_back({0, write});

    int putBack = 0;
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.afterCommit ? "killed after commit " + std::to_string(kill.afterCommit) + " of "
                                            + std::to_string(whole.commits)
                                      : "killed at write " + std::to_string(kill.atWrite) + " of "
                                            + std::to_string(whole.writes));
        copyFolder(start, run.folder);
        store::engine().addAlias(catalogue::organisationAlias, run.folder);
        runUntilKilled([&] {
            scratchAside(run);
            store::watchProgress([&](const store::Progress& now) {
                if (kill.afterCommit ? now.commits == kill.afterCommit : now.writes == kill.atWrite)
                    raise(SIGKILL);
            });
            run.job();
        });
        const std::string told = reopen(run);
        const TableRows state = run.tables();
        EXPECT_TRUE(state == before || state == after);
        if (kill.afterCommit == whole.commits) {
            EXPECT_EQ(state, after);
        }
        // Put back, and said so; finished, and nothing to tell.
        if (state == before && !told.empty()) {
            EXPECT_NE(told.find(jobName), std::string::npos) << told;
        }
        if (state == after) {
            EXPECT_EQ(told, "");
        }
        putBack += !told.empty() ? 1 : 0;
    }
    // The files commit apart, so some kill fell between them and was put back.
    EXPECT_GT(putBack, 0);
    fs::remove_all(start);
    fs::remove_all(run.folder + ".scratch");
}

}
