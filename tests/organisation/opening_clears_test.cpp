// The organisation's opening clears what a save killed part way left in its
// folder, before anything else is written there.
#include "organisation/organisation_opening.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "platform/whole_file_write.h"
#include "platform/folders.h"
#include "store/engine.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class OrganisationOpening : public ::testing::TestWithParam<testsupport::FileSystem> {
protected:
    // A skip raised in SetUp keeps the test body from running, so a missing file system is not
    // counted as a failure.
    void SetUp() override { SKIP_WITHOUT_FILE_SYSTEM(GetParam()); }
};

TEST_P(OrganisationOpening, ASaveKilledPartWayLeavesNothingOnceTheOrganisationIsOpened)
{
    const auto run = testsupport::fileSystemKind(GetParam()).run([&](const fs::path& base) {
        const fs::path folder = base / "Kestrels", path = folder / "Results.txt";
        fs::create_directory(folder);
        testsupport::writeBytes(path, "earlier");
        return testsupport::killedAtEachStep(
            [&] { platform::writeWholeFile(path.string(), std::string(100000, 'n'), &testsupport::stepOrKill); },
            [&](int step) {
                store::Table filesData;
                organisation::openOrganisation({race::Level::Club, folder.string(), 1}, filesData);
                // Closed and left before the folder is listed, so the next step's opening starts
                // afresh and has its own clearing to do.
                store::engine().closeAll();
                organisation::leaveOrganisation();
                std::string left;
                for (const std::string& name : platform::folderEntries(folder.string()))
                    if (name.find(".writing-") != std::string::npos)
                        left += " " + name;
                // Sets the file back to the same start for the next step, whatever this one made
                // of it; the names are gathered already, so this write cannot change them.
                testsupport::writeBytes(path, "earlier");
                // Empty means nothing was left. Each name brings its own leading space, so
                // leftovers a and b at step 3 read "killed at step 3, left: a b".
                return left.empty() ? left : "\nkilled at step " + std::to_string(step) + ", left:" + left;
            });
    });
    // Asserted first, since an empty output alone would also fit a run that never took place.
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// Once the organisation is open, every name in its folder is the program's: a
// save there clears what any killed save left, whatever its name.
TEST(OrganisationFolder, ASaveThereClearsWhatAnyKilledSaveLeft)
{
    testsupport::TempFolder base;
    const fs::path folder = base / "Kestrels";
    fs::create_directory(folder);
    const auto run = testsupport::runInChild([&] {
        store::Table filesData;
        organisation::openOrganisation({race::Level::Club, folder.string(), 1}, filesData);
        store::engine().closeAll();
        organisation::leaveOrganisation();
        // Laid once the organisation is left, so its opening cannot have cleared it, and named for
        // another file than the one saved next.
        testsupport::writeBytes(folder / ".Other.txt.writing-1-2", "left by a killed run");
        if (const std::error_code ec = platform::writeWholeFile((folder / "Results.txt").string(), "new"))
            return "the save failed: " + ec.message();
        std::string left;
        for (const std::string& name : platform::folderEntries(folder.string()))
            if (name.find(".writing-") != std::string::npos)
                left += " " + name;
        return left.empty() ? left : "left:" + left;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// The TEST_P has no cases until this gives it one for each file system listed.
INSTANTIATE_TEST_SUITE_P(On, OrganisationOpening, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

}
