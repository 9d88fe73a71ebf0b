// Putting back a killed job: a job finished on its commit point stays finished
// whatever commits there after it; a file whose commit never happened is left
// alone, and a change that no longer meets its row is passed over, the row
// keeping what it holds, and named as not put back; a file deleted since has
// nothing to put back; two unfinished jobs over the same rows end as before
// both; a record that cannot be read whole is set aside unapplied; a file marked
// read-only since is refused by name; and a program that stays open puts back
// before it builds.
#include "job_unit_fixture.h"

#include "store/engine.h"
#include "store/errors.h"
#include "store/job_put_back.h"
#include "store/job_record.h"
#include "store/job_unit.h"
#include "store/side_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

using namespace storetest;

constexpr const char* kOtherJob = "The other program's job";

// The record files of unfinished jobs on the folder's tables.
std::vector<fs::path> records(const std::string& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(store::recordsFolder(folder)))
        if (entry.path().filename().string().rfind(".job-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JobPutBackTest : public JobUnitTest {
protected:
    // Another program's unit: member 4 added to `commitPoint` (its commit point)
    // and to `other`.
    void otherJob(const std::string& commitPoint, const std::string& other) const
    {
        store::JobUnit unit(folder(), kOtherJob);
        store::Table last(folder(), commitPoint);
        last.open();
        unit.joinLast(last);
        post(commitPoint, "4", "Other");
        post(other, "2", "Again");
        unit.commit();
    }
};

TEST_F(JobPutBackTest, AJobFinishedOnItsCommitPointStaysFinishedWhenAnotherCommitsThereAfterIt)
{
    // Every file committed, the record not yet gone.
    HeldProgram late(3, [&] { job(); });
    otherJob("Alpha", "Beta");
    late.kill();

    EXPECT_TRUE(store::putBackUnfinishedJobs(folder()).empty());
    EXPECT_EQ(everything(), (Rows{{"2 Changed", "3 New", "4 Other"}, {"2 Again", "3 New"}, after[2]}));
}

TEST_F(JobPutBackTest, AFileThatNeverCommittedIsLeftAloneAndRowsChangedSinceKeepWhatTheyHold)
{
    killedJob(1);   // Beta committed; Gamma and Alpha never did
    post("Beta", "2", "Other");   // a row the job changed
    post("Gamma", "3", "New");    // the very row the job would have added

    const auto report = store::putBackUnfinishedJobs(folder());
    ASSERT_EQ(report.jobs.size(), 1u);
    EXPECT_EQ(report.jobs[0].name, kJob);
    ASSERT_EQ(report.jobs[0].kept.size(), 1u);
    EXPECT_EQ(fs::path(report.jobs[0].kept[0].table).stem(), "Beta");
    EXPECT_EQ(report.jobs[0].kept[0].changes, 1);
    EXPECT_EQ(everything(), (Rows{before[0], {"1 Smith", "2 Other"}, {"1 Smith", "2 Jones", "3 New"}}));

    const std::string told = store::putBackText(report);
    EXPECT_NE(told.find(kJob), std::string::npos) << told;
    EXPECT_NE(told.find("except 1 row of " + report.jobs[0].kept[0].table
                        + " that could not be put back: it was no longer as the job left it, and keeps what it holds"),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("another program"), std::string::npos) << told;
}

// A file its owner marked read-only since the job is not written: the put-back
// stops naming it, and runs whole once the file is writable again.
TEST_F(JobPutBackTest, AFileMarkedReadOnlySinceIsRefusedByNameAndPutBackOnceWritable)
{
    killedJob(1);   // Beta committed; Gamma and Alpha never did
    const std::string beta = folder() + "/Beta.db";
    fs::permissions(beta, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string bytes = bytesOf(beta);
    try {
        store::putBackUnfinishedJobs(folder());
        ADD_FAILURE() << "the job was put back into a marked file";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("The table " + beta + " is marked read-only"), std::string::npos)
            << e.what();
    }
    store::engine().closeAll();
    EXPECT_TRUE(bytesOf(beta) == bytes) << "the marked file was written";

    fs::permissions(beta, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(putBackNames(), std::vector<std::string>{kJob});
    EXPECT_EQ(everything(), before);
}

// In a folder this user may not write, an unfinished job waits: it is named,
// nothing is written or removed there, and it is put back once the folder can be
// written. A job killed after its last commit has ended and is not named.
TEST_F(JobPutBackTest, InAReadOnlyFolderAnUnfinishedJobIsNamedAndWaitsUntouched)
{
    struct Case {
        std::size_t killedAfter;   // 0: after the job ended
        std::vector<std::string> waiting;
    };
    for (const Case& c : {Case{1, {kJob}}, Case{0, {}}}) {
        SCOPED_TRACE(c.killedAfter);
        reset();
        killedJob(c.killedAfter);
        const auto folderBytes = [&] {
            std::map<std::string, std::string> bytes;
            for (const auto& entry : fs::recursive_directory_iterator(folder()))
                bytes[entry.path().string()] = entry.is_regular_file() ? bytesOf(entry.path()) : "";
            return bytes;
        };
        const auto bytes = folderBytes();
        fs::permissions(folder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        EXPECT_EQ(store::unfinishedJobsWaiting(folder()), c.waiting);
        store::engine().closeAll();
        fs::permissions(folder(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(folderBytes(), bytes);
        EXPECT_EQ(putBackNames(), c.waiting);
        EXPECT_EQ(everything(), c.waiting.empty() ? after : before);
    }
}

TEST_F(JobPutBackTest, AFileDeletedSinceHasNothingToPutBackAndTheOthersArePutBack)
{
    struct Case {
        const char* what;
        const char* deleted;
        Rows afterPutBack;   // the deleted file made again, empty, to read the others
    };
    const Case cases[] = {
        {"a file the job committed", "Gamma", {before[0], before[1], {}}},
        {"its commit point, which never committed", "Alpha", {{}, before[1], before[2]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        killedJob(2);   // Beta and Gamma committed; Alpha never did
        store::deleteTableFile(folder() + "/" + c.deleted + ".db");

        EXPECT_EQ(putBackNames(), std::vector<std::string>{kJob});
        create(c.deleted, membersDef());
        EXPECT_EQ(everything(), c.afterPutBack);
    }
}

TEST_F(JobPutBackTest, TwoUnfinishedJobsOverTheSameRowsArePutBackNewestFirst)
{
    create("Delta", membersDef());
    HeldProgram older(1, [&] { job(); });                          // Beta committed
    HeldProgram newer(1, [&] { otherJob("Delta", "Beta"); });      // Beta again, Delta never
    older.kill();
    newer.kill();

    EXPECT_EQ(putBackNames(), (std::vector<std::string>{kOtherJob, kJob}));
    EXPECT_EQ(everything(), before);
    store::Table delta(folder(), "Delta");
    delta.open();
    EXPECT_EQ(delta.recordCount(), 0);
}

TEST_F(JobPutBackTest, ARecordThatCannotBeReadWholeIsSetAsideUnappliedAndNamed)
{
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
        bool nameRead;
    };
    const Case cases[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 30); }, true},
        {"a later file's changes damaged", [](std::string& bytes) { bytes[bytes.size() - 20] ^= 0x55; }, true},
        {"cut inside its head", [](std::string& bytes) { bytes.resize(12); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        killedJob(1);   // Beta committed
        const auto found = records(folder());
        ASSERT_EQ(found.size(), 1u);
        std::string bytes = bytesOf(found[0]);
        c.damage(bytes);
        std::ofstream(found[0], std::ios::binary | std::ios::trunc) << bytes;

        const auto report = store::putBackUnfinishedJobs(folder());
        EXPECT_TRUE(report.jobs.empty());
        ASSERT_EQ(report.damaged.size(), 1u);
        EXPECT_EQ(everything(), (Rows{before[0], after[1], before[2]}));
        EXPECT_TRUE(fs::exists(report.damaged[0].setAsideAs));
        const std::string told = store::putBackText(report);
        EXPECT_NE(told.find(report.damaged[0].setAsideAs), std::string::npos) << told;
        EXPECT_EQ(told.find(kJob) != std::string::npos, c.nameRead) << told;
        EXPECT_EQ(told.find("Beta") != std::string::npos, c.nameRead) << told;
        // Set aside once: the next opening has nothing to say.
        EXPECT_TRUE(store::putBackUnfinishedJobs(folder()).empty());
        fs::remove(report.damaged[0].setAsideAs);
    }
}

TEST_F(JobPutBackTest, ALogSetAsideWhileAFileIsPutBackIsTold)
{
    killedJob(1);
    // Beta's commit is in its log, which no longer carries the program's mark.
    fs::remove(store::logMarkPath(folder() + "/Beta.db"));

    const auto report = store::putBackUnfinishedJobs(folder());
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("Beta.db-wal"), std::string::npos) << report.notes[0];
    EXPECT_NE(store::putBackText(report).find(report.notes[0]), std::string::npos);
    EXPECT_EQ(everything(), before);
}

TEST_F(JobPutBackTest, AJobBeginsOnlyAfterTheFoldersUnfinishedJobsArePutBack)
{
    killedJob(1);
    try {
        job();
        ADD_FAILURE() << "the job began beside an unfinished one";
    } catch (const store::EngineError& refused) {
        const std::string told = refused.what();
        EXPECT_NE(told.find(kJob), std::string::npos) << told;
        EXPECT_NE(told.find("start it again"), std::string::npos) << told;
    }
    EXPECT_EQ(everything(), before);
    job();
    EXPECT_EQ(everything(), after);
}

TEST_F(JobPutBackTest, ARecordAnEarlierVersionLeftAmongTheTablesIsSetAsideAndNamed)
{
    // Its head: a mark, then the job's name after its length in eight bytes.
    const std::string job = "Change of member 105";
    std::string bytes = "PVJOB2\n";
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>(i == 0 ? job.size() : 0));
    bytes += job + "and the rest of it";
    std::ofstream(fs::path(folder()) / ".job-1-1-1.unit", std::ios::binary) << bytes;

    const auto report = store::putBackUnfinishedJobs(folder());
    EXPECT_TRUE(report.jobs.empty());
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].job, job);
    EXPECT_EQ(fs::path(report.damaged[0].setAsideAs).parent_path(), fs::path(folder()));
    EXPECT_FALSE(fs::exists(fs::path(folder()) / ".job-1-1-1.unit"));
    EXPECT_EQ(everything(), before);
}

}
