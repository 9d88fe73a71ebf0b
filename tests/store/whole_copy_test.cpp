// A table copy over an earlier file, or to a new name, killed at each of its steps
// (the reads and writes of its blocks, the naming, the syncs): once the folder is
// written again, nothing of it is left beside the final name. And a copy onto a
// table the user made read-only is refused with the table as it was.
#include "store_test_support.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "no_override.h"
#include "platform/folders.h"
#include "store/disk_fault_counter.h"
#include "store/disk_full.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::listed;
using namespace storetest;
using testsupport::readBytes;
using testsupport::writeBytes;

class WholeCopy : public StoreTest {
protected:
    // A members table past the copy's block of 1 MiB, and a small one to lie under the name before.
    void SetUp() override
    {
        createCopyAndEarlier("Members", membersDef(), 60000, 18);
        m_source = readBytes(folder() + "/Members.db");
        m_earlier = readBytes(folder() + "/Earlier.db");
        ASSERT_GT(m_source.size(), std::size_t{2} << 20);
    }

    std::string m_source, m_earlier;
};

TEST_F(WholeCopy, ACopyKilledAtEachStepLeavesNothingOnceTheFolderIsWrittenAgain)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const auto& kind : testsupport::fileSystemKinds()) {
        for (const bool overEarlier : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (overEarlier ? ", over an earlier table" : ", to a new name"));
            const auto run = kind.run([&](const fs::path& folder) {
                const std::string source = (folder / "Members.db").string(), target = (folder / "Copy.db").string();
                const std::string other = (folder / "Other.db").string();
                writeBytes(source, m_source);
                const auto layEarlier = [&] {
                    fs::remove(target);
                    fs::remove(other);
                    if (overEarlier)
                        writeBytes(target, m_earlier);
                };
                layEarlier();
                return testsupport::killedAtEachStep(
                    [&] {
                        store::armDiskFaults([](std::size_t) { return testsupport::stepOrKill(); });
                        store::copyTableFile(source, target);
                    },
                    [&](int step) {
                        std::string wrong =
                            testsupport::notWholeUnder(target, m_source, overEarlier ? &m_earlier : nullptr);
                        const bool there = fs::exists(target);
                        try {
                            // The next copy into the folder, by a run of its own.
                            store::copyTableFile(source, other);
                        } catch (const store::EngineError& e) {
                            wrong += std::string(" the next copy failed: ") + e.what() + ";";
                        }
                        const std::string want = there ? " Copy.db Members.db Other.db" : " Members.db Other.db";
                        if (listed(folder) != want)
                            wrong += " the folder holds" + listed(folder) + ";";
                        layEarlier();
                        return testsupport::killedAt(step, wrong);
                    });
            });
            ASSERT_TRUE(run.ran) << run.output;
            EXPECT_EQ(run.output, "");
        }
    }
}

// The folder's sync, the copy's last step, fails once the copy has its name: the
// user hears that the new table is in place, not that the copy failed.
TEST_F(WholeCopy, ACopyWhoseNameIsNotConfirmedSaysTheNewTableIsInPlace)
{
    const std::string source = folder() + "/Members.db", target = folder() + "/Earlier.db";
    // The steps of the same copy, over the same earlier table.
    store::armDiskFaults({});
    store::copyTableFile(source, target);
    const std::size_t steps = store::diskOperations();
    writeBytes(target, m_earlier);
    store::armDiskFaults([steps](std::size_t step) { return step == steps; });
    std::string told;
    try {
        store::copyTableFile(source, target);
    } catch (const store::NameNotConfirmed& e) {
        told = e.what();
    } catch (const store::EngineError& e) {
        told = std::string("as a failed copy: ") + e.what();
    }
    store::disarmDiskFaults();
    EXPECT_EQ(told, store::nameNotConfirmedText(target));
    EXPECT_TRUE(readBytes(target) == m_source) << "the new table is not in place";
}

// The user's own permission counts, also for a suite run as root: the copy runs
// in a child that has given up the power to write any file.
TEST_F(WholeCopy, ACopyOntoAReadOnlyTableIsRefusedAndTheTableKept)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const auto& kind : testsupport::fileSystemKinds()) {
        if (!kind.keepsModes)
            continue;
        SCOPED_TRACE(kind.name);
        const auto run = kind.run([&](const fs::path& folder) {
            const std::string source = (folder / "Members.db").string(), target = (folder / "Copy.db").string();
            writeBytes(source, m_source);
            writeBytes(target, m_earlier);
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                return "cannot give up the override: " + refused;
            std::string told;
            try {
                store::copyTableFile(source, target);
            } catch (const store::EngineError& e) {
                told = e.what();
            }
            std::string wrong;
            if (told.find(target + " is read-only") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(target) != m_earlier)
                wrong += " the table is no longer as it was;";
            if (listed(folder) != " Copy.db Members.db")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
