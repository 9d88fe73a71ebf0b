// The organisation's opening clears what a save killed part way left in its
// folder, before anything else is written there.
#include "organisation/organisation_opening.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "platform/file_beside.h"
#include "platform/folders.h"
#include "store/engine.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(OrganisationOpening, ASaveKilledPartWayLeavesNothingOnceTheOrganisationIsOpened)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const auto& kind : testsupport::fileSystemKinds()) {
        SCOPED_TRACE(kind.name);
        const auto run = kind.run([&](const fs::path& base) {
            const fs::path folder = base / "Kestrels", path = folder / "Results.txt";
            fs::create_directory(folder);
            testsupport::writeBytes(path, "earlier");
            return testsupport::killedAtEachStep(
                [&] { platform::writeWholeFile(path.string(), std::string(100000, 'n'), &testsupport::stepOrKill); },
                [&](int step) {
                    store::Table filesData;
                    organisation::openOrganisation({race::Level::Club, folder.string(), 1}, filesData);
                    store::engine().closeAll();
                    organisation::leaveOrganisation();
                    std::string left;
                    for (const std::string& name : platform::folderEntries(folder.string()))
                        if (name.find(".writing-") != std::string::npos)
                            left += " " + name;
                    testsupport::writeBytes(path, "earlier");
                    return left.empty() ? left : "\nkilled at step " + std::to_string(step) + ", left:" + left;
                });
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
