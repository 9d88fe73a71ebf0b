/*
 * Builds the three-table folder the job tests start from, runs the job that changes all three
 * tables, and reads the rows back for comparison. A commit hook picks the moment at which a job in
 * a child process is killed or frozen, so the parent can look at the folder exactly as that moment
 * left it. Putting jobs back and plain posts then run in the parent, against the same folder.
 */
#include "job_unit_fixture.h"

#include "child_word.h"
#include "killed_run.h"
#include "store/job_put_back.h"
#include "store/job_unit.h"
#include "store/progress_watch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace storetest {

namespace {

// The order matters: everything() returns one entry per name in this order, so index 1 is Beta.
const std::vector<std::string> kFiles{"Alpha", "Beta", "Gamma"};

// Calls `then` right after the commit numbered `commit` of this program, or
// after `work` when `commit` is 0.
void atCommit(std::size_t commit, const std::function<void()>& work, const std::function<void()>& then)
{
    // Captured by copy, since the callback may outlive this call's arguments.
    store::watchProgress([=](const store::Progress& now) {
        if (commit != 0 && now.commits == commit)
            then();
    });
    work();
    // Runs whatever `commit` is, so `then` must not return if it is to happen once; both callers
    // kill or pause the process in it.
    then();
}

}

void JobUnitTest::reset()
{
    for (const auto& name : kFiles) {
        create(name, membersDef());
        store::Table t(folder(), name);
        t.open();
        appendRows(t, twoMembers());
    }
}

Rows JobUnitTest::everything() const
{
    Rows all;
    for (const auto& name : kFiles) {
        store::Table t(folder(), name);
        t.open();
        // Added before the walk, so an empty table still keeps its place.
        all.emplace_back();
        for (t.first(); !t.eof(); t.next())
            all.back().push_back(t.asString("MemNo") + " " + t.asString("Name"));
    }
    return all;
}

void JobUnitTest::job() const
{
    store::JobUnit unit(folder(), kJob);
    store::Table alpha(folder(), "Alpha");
    alpha.open();
    unit.joinLast(alpha);
    for (const auto& name : kFiles) {
        store::Table t(folder(), name);
        t.open();
        // Declared after the table, so they are destroyed before it, also when a write throws.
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
    // The files' commits happen here, not in the loop: killed after commit 1, only Beta shows its
    // changes.
    unit.commit();
}

void JobUnitTest::killedJob(std::size_t commit) const
{
    testsupport::runUntilKilled([&] { atCommit(commit, [&] { job(); }, [] { raise(SIGKILL); }); });
}

std::vector<std::string> JobUnitTest::putBackNames() const
{
    std::vector<std::string> names;
    for (const auto& job : store::putBackUnfinishedJobs(folder()).jobs)
        names.push_back(job.name);
    return names;
}

void JobUnitTest::post(const std::string& file, const std::string& memNo, const std::string& name) const
{
    store::Table t(folder(), file);
    t.open();
    if (t.findKey({memNo})) {
        t.edit();
    } else {
        t.append();
        t.setString("MemNo", memNo);
    }
    t.setString("Name", name);
    t.post();
}

HeldProgram::HeldProgram(std::size_t commit, const std::function<void()>& work)
{
    testsupport::ChildWord held;
    m_child = testsupport::startChild(
        [&] {
            atCommit(commit, work, [&] {
                held.send();
                // pause() returns after a handled signal, hence the loop.
                for (;;)
                    pause();
            });
            return 4;
        },
        &held);
    const std::string told = held.wait(m_child);
    EXPECT_TRUE(told.empty()) << "the other program ended before its moment: " << told;
}

HeldProgram::~HeldProgram()
{
    kill();
}

void HeldProgram::kill()
{
    testsupport::killAndReap(m_child);
    // Forgets the reaped pid, as the destructor calls this again and the number may be reused.
    m_child = -1;
}

}
