// A table file copied, or moved onto another disk, over an earlier file of its
// name on a disk that runs out of room part way: the earlier file stays whole or
// the copy takes its place whole, nothing is left beside it, and a copy that
// failed says the disk is full. The table runs past the copy's block of 1 MiB.
#include "store_test_support.h"

#include "club_users.h"
#include "file_bytes.h"
#include "replacement_sweep.h"
#include "store/disk_fault_counter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace storetest;

using CopyOnAFullDisk = StoreTest;

TEST_F(CopyOnAFullDisk, TheEarlierFileStaysWholeOrTheCopyTakesItsPlace)
{
    SKIP_WITHOUT_SMALL_DISKS();
    using store::FieldType;
    createCopyAndEarlier("Members",
                         {"Members", {{"MemNo", FieldType::String, 10}, {"Name", FieldType::String, 250}},
                          {ix("", "MemNo", Primary)}},
                         6000, 200);
    const std::string source = folder() + "/Members.db", moving = folder() + "/Moving.db";
    const std::string sourceBytes = testsupport::readBytes(source);
    const std::string earlierBytes = testsupport::readBytes(folder() + "/Earlier.db");
    ASSERT_GT(sourceBytes.size(), std::size_t{1} << 20);

    const auto told = [](const std::function<void()>& copy) {
        try {
            copy();
            return std::string();
        } catch (const store::DiskFull& e) {
            return std::string(e.what());
        } catch (const store::EngineError& e) {
            return "not as a full disk: " + std::string(e.what());
        }
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> save;
    };
    const Case cases[] = {
        {"a copy", [&](const std::string& path) { return told([&] { store::copyTableFile(source, path); }); }},
        {"a move onto another disk",
         [&](const std::string& path) {
             fs::copy_file(source, moving, fs::copy_options::overwrite_existing);
             const std::string said = told([&] { store::moveTableFile(moving, path); });
             // A move that failed keeps its file where it was.
             if (!said.empty() && testsupport::readBytes(moving) != sourceBytes)
                 return said + "; and the file moved is not as it was";
             return said;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::sweepReplacement(
            8 << 20, {.name = "Members.db", .earlier = earlierBytes, .wanted = sourceBytes, .save = c.save});
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
    }
}

// A move whose rename is refused and whose copy then finds no room keeps the
// earlier file with what lay beside it: the posts in its log are read in at the
// next opening.
TEST_F(CopyOnAFullDisk, AMoveThatFailsKeepsTheEarlierFilesLog)
{
    create("Members", membersDef());
    create("Earlier", membersDef());
    store::engine().closeAll();
    runKilled(folder(), "Earlier", [](store::Table& t) { appendRows(t, twoMembers()); });
    ASSERT_TRUE(fs::exists(folder() + "/Earlier.db-wal"));
    store::armDiskFaults([](std::size_t) { return true; });
    EXPECT_THROW(store::moveTableFile(folder() + "/Members.db", folder() + "/Earlier.db"), store::DiskFull);
    store::disarmDiskFaults();
    store::Table earlier(folder(), "Earlier");
    earlier.open();
    EXPECT_EQ(earlier.recordCount(), 2);
}

// A move whose rename is refused and whose copy then fails leaves both files as
// they were: the one to be moved keeps its own owner, group and mode, not the
// earlier file's it would have taken over, and each keeps its bytes.
TEST_F(CopyOnAFullDisk, AMoveThatFailsLeavesBothFilesAsTheyWere)
{
    create("Members", membersDef());
    create("Earlier", membersDef());
    store::engine().closeAll();
    const std::string moving = folder() + "/Members.db", earlier = folder() + "/Earlier.db";
    ASSERT_EQ(::chmod(moving.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(earlier.c_str(), 0664), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(earlier.c_str(), testsupport::kMember, testsupport::kClubGroup), 0);
    }
    const std::string movingWas = testsupport::ownership(moving), earlierWas = testsupport::ownership(earlier);
    const std::string movingBytes = testsupport::readBytes(moving), earlierBytes = testsupport::readBytes(earlier);
    store::armDiskFaults([](std::size_t) { return true; });
    EXPECT_THROW(store::moveTableFile(moving, earlier), store::DiskFull);
    store::disarmDiskFaults();
    EXPECT_EQ(testsupport::ownership(moving), movingWas);
    EXPECT_EQ(testsupport::ownership(earlier), earlierWas);
    EXPECT_TRUE(testsupport::readBytes(moving) == movingBytes) << "the file to be moved changed";
    EXPECT_TRUE(testsupport::readBytes(earlier) == earlierBytes) << "the earlier file changed";
}

}
