// A full disk fails any write, sync, rename or copy, and loses nothing that was
// acknowledged. Each run counts its operations once with room to spare, then
// runs again from the same start once per operation, the disk full from that
// operation on; room is then made and the organisation opened again. Every
// table must then be as before the job or as after it, every post that returned
// must be there, every message on the way must say the disk is full, and no log
// may have been set aside.
#include "job_unit_fixture.h"

#include "disk_fault_layer.h"
#include "killed_run.h"
#include "store/disk_fault_counter.h"
#include "store/job_put_back.h"
#include "store/job_record.h"
#include "store/job_unit.h"
#include "store/progress_watch.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

using namespace storetest;

constexpr const char* kDiskFull = "The disk is full";
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

class FullDisk : public JobUnitTest {
protected:
    void SetUp() override
    {
        testsupport::installDiskFaults();
        JobUnitTest::SetUp();
    }
    void TearDown() override { store::disarmDiskFaults(); }

    // Tables as before the job, with no record folder yet: every run meets the
    // same operations in the same order.
    void fresh()
    {
        store::engine().closeAll();
        reset();
        fs::remove_all(store::recordsFolder(folder()));
    }

    // In every file member 2 renamed and member 1, the row of the highest row id,
    // deleted: a row posted afterwards takes the id it freed. Alpha commits last.
    void job() const
    {
        store::JobUnit unit(folder(), kJob);
        store::Table alpha(folder(), "Alpha");
        alpha.open();
        unit.joinLast(alpha);
        for (const char* name : {"Beta", "Gamma", "Alpha"}) {
            store::Table t(folder(), name);
            t.open();
            t.findKey({std::string("2")});
            t.edit();
            t.setString("Name", "Changed");
            t.post();
            t.findKey({std::string("1")});
            t.deleteRow();
        }
        unit.commit();
    }

    // The operations a run makes with room to spare.
    static std::size_t operationsOf(const std::function<void()>& run)
    {
        store::armDiskFaults({});
        run();
        const std::size_t count = store::diskOperations();
        store::disarmDiskFaults();
        return count;
    }

    // The disk full from operation `from` on, with `spared` operations passing
    // after the first failure (the room a rollback gave back).
    static void fullFrom(std::size_t from, std::size_t spared = 0)
    {
        store::armDiskFaults([=](std::size_t n) { return n == from || (spared != kNever && n > from + spared); });
    }

    // The opening with room again: unfinished jobs put back, every table read.
    Rows reopened()
    {
        store::engine().closeAll();
        store::putBackUnfinishedJobs(folder());
        return everything();
    }

    std::vector<std::string> setAside() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string().find(".set-aside") != std::string::npos)
                found.push_back(entry.path().filename().string());
        return found;
    }

    static void expectSaysDiskFull(const std::string& message, const std::string& folderName)
    {
        EXPECT_NE(message.find(kDiskFull), std::string::npos) << message;
        EXPECT_NE(message.find(folderName), std::string::npos) << message;
    }
};

const Rows kBefore{{"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}};
const Rows kAfter{{"2 Changed"}, {"2 Changed"}, {"2 Changed"}};

// A post made after the failure, with room again and the program running on:
// it either is refused, the tables possibly holding half the job, or it must be
// there after the opening, the tables around it whole.
TEST_F(FullDisk, AUnitsCommitFailingAtEachStepLeavesTheJobWholeOrAbsentAndNoPostIsOverwritten)
{
    fresh();
    const std::size_t operations = operationsOf([&] { job(); });
    ASSERT_GT(operations, 10u);
    ASSERT_EQ(everything(), kAfter);

    struct Case {
        const char* what;
        std::size_t spared;   // operations that pass after the first failure
    };
    const Case cases[] = {
        {"full from then on", 0},
        {"room again at once", kNever},
        {"full again once the put-back has begun", 2},
    };
    bool recordFolderFailed = false;
    bool refused = false;
    for (const auto& c : cases) {
        for (std::size_t at = 1; at <= operations; ++at) {
            SCOPED_TRACE(std::string(c.what) + ", failing at operation " + std::to_string(at));
            fresh();
            fullFrom(at, c.spared);
            try {
                job();
            } catch (const store::EngineError& failed) {
                expectSaysDiskFull(failed.what(), folder());
                const std::string records = "Cannot create the folder " + store::recordsFolder(folder());
                recordFolderFailed = recordFolderFailed || std::string(failed.what()).find(records) != std::string::npos;
            }
            store::disarmDiskFaults();

            bool acknowledged = false;
            try {
                post("Beta", "5", "Posted");
                acknowledged = true;
            } catch (const store::WritesRefused& refusal) {
                refused = true;
                expectSaysDiskFull(refusal.what(), folder());
                EXPECT_NE(std::string(refusal.what()).find("put back at the next opening"), std::string::npos)
                    << refusal.what();
            }

            Rows now = reopened();
            if (acknowledged) {
                auto& beta = now[1];
                const auto posted = std::find(beta.begin(), beta.end(), "5 Posted");
                ASSERT_NE(posted, beta.end()) << "an acknowledged post is gone";
                beta.erase(posted);
            }
            EXPECT_TRUE(now == kBefore || now == kAfter) << ::testing::PrintToString(now);
            // Opened again: writes go on.
            post("Gamma", "6", "Later");
        }
    }
    EXPECT_TRUE(recordFolderFailed) << "no run failed at the record's folder";
    EXPECT_TRUE(refused) << "no run left a half job to refuse writes over";
}

// A killed run left posts in every table's log and a job between its commits.
// The opening on a full disk stops at any step with a message that says so; with
// room again, the next opening reads every log in and puts the job back.
TEST_F(FullDisk, AnOpeningFailingAtEachStepKeepsEveryLogForTheNextOne)
{
    const auto killedRun = [&] {
        fresh();
        testsupport::runUntilKilled([&] {
            for (const char* name : {"Alpha", "Beta", "Gamma"})
                post(name, "4", "Posted");
            // Killed once Beta has committed the job.
            store::watchProgress([](const store::Progress& now) {
                if (now.commits == 1)
                    raise(SIGKILL);
            });
            job();
        });
    };
    const Rows whole{{"1 Smith", "2 Jones", "4 Posted"}, {"1 Smith", "2 Jones", "4 Posted"},
                     {"1 Smith", "2 Jones", "4 Posted"}};
    killedRun();
    ASSERT_TRUE(fs::exists(folder() + "/Beta.db-wal"));
    const std::size_t operations = operationsOf([&] { EXPECT_EQ(reopened(), whole); });
    ASSERT_GT(operations, 5u);

    for (std::size_t at = 1; at <= operations; ++at) {
        SCOPED_TRACE("failing at operation " + std::to_string(at));
        killedRun();
        fullFrom(at);
        try {
            reopened();
        } catch (const store::EngineError& failed) {
            expectSaysDiskFull(failed.what(), folder());
        }
        store::disarmDiskFaults();
        EXPECT_EQ(reopened(), whole);
        EXPECT_EQ(setAside(), std::vector<std::string>{});
    }
}

}
