// "Export File" copies the clock data over an earlier copy on a disk that runs
// out of room part way: the earlier copy stays whole or the new one takes its
// place whole, nothing is left beside it, and a copy that failed says the disk
// is full. An earlier copy the user made read-only is kept and named.
#include "clock_folder.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "no_override.h"
#include "replacement_sweep.h"

#include "clocks/clock_export.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"

#include <gmock/gmock.h>

namespace {

using ClockExport = ClockFolder;

TEST_F(ClockExport, OnAFullDiskTheEarlierCopyStaysWholeOrTheNewOneTakesItsPlace)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const std::string clockFile = folder() + "/" + clocks::clockTableFile;
    store::engine().closeAll();
    const std::string earlierBytes = testsupport::readBytes(clockFile);
    {
        store::Table clock(folder(), "ElectronicClocks3");
        clock.open();
        store::Transaction unit(clock);
        std::vector<store::FieldValues> rows;
        for (int n = 0; n < 16000; ++n)
            rows.push_back({{"MemNo", std::to_string(n % 300)}, {"Letters", "ZA"}, {"Year", "25"},
                            {"RingNo", std::to_string(100000 + n)}, {"RaceName", "Kimberley"},
                            {"MemberName", "Member " + std::to_string(n % 300)}, {"BirdSex", "C"},
                            {"BirdClockTime", 0.25 + n / 100000.0}});
        store::appendRows(clock, rows);
        unit.commit();
    }
    store::engine().closeAll();
    const std::string clockBytes = testsupport::readBytes(clockFile);
    ASSERT_GT(clockBytes.size(), std::size_t{2} << 20);

    // What the window shows: a refusal, or the error its guard shows.
    const auto exported = [&](const std::string& at) {
        try {
            const auto refused = clocks::exportClockTable(folder(), std::filesystem::path(at).parent_path().string());
            return refused.value_or("");
        } catch (const store::EngineError& e) {
            return std::string(e.what());
        }
    };
    const auto run = testsupport::sweepReplacement(
        8 << 20,
        {.name = clocks::clockTableFile, .earlier = earlierBytes, .wanted = clockBytes, .save = exported});
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
}

// The user's own permission counts, also for a suite run as root: the export runs
// in a child that has given up the power to write any file.
TEST_F(ClockExport, AReadOnlyEarlierCopyIsRefusedAndKept)
{
    SKIP_WITHOUT_SMALL_DISKS();
    store::engine().closeAll();
    const std::string earlier = "the earlier copy";
    const auto& tmpfs = testsupport::fileSystemKind(testsupport::FileSystem::Tmpfs);
    const auto run = tmpfs.run([&](const std::filesystem::path& target) {
        const std::string copy = (target / clocks::clockTableFile).string();
        testsupport::writeBytes(copy, earlier);
        std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                               | std::filesystem::perms::others_read);
        if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
            return "cannot give up the override: " + refused;
        // What the window shows: a refusal, or the error its guard shows.
        std::string told;
        try {
            told = clocks::exportClockTable(folder(), target.string()).value_or("");
        } catch (const store::EngineError& e) {
            told = e.what();
        }
        std::string wrong;
        if (told.find(copy + " is marked read-only") == std::string::npos)
            wrong += " the user is told \"" + told + "\";";
        if (testsupport::readBytes(copy) != earlier)
            wrong += " the earlier copy is gone;";
        using Entries = std::filesystem::directory_iterator;
        if (std::distance(Entries(target), Entries()) != 1)
            wrong += " more than the copy is in the folder;";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
