// A table copy over an earlier file, or to a new name, killed at each of its steps
// (the reads and writes of its blocks, the naming, the syncs): once the folder is
// written again, nothing of it is left beside the final name. And a copy onto a
// table marked read-only is refused with the table as it was.
#include "store_test_support.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "read_only_marks.h"
#include "platform/folders.h"
#include "store/disk_fault_counter.h"
#include "store/write_failures.h"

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

class WholeCopyOn : public WholeCopy, public ::testing::WithParamInterface<testsupport::FileSystem> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FILE_SYSTEM(GetParam());
        WholeCopy::SetUp();
    }
    const testsupport::FileSystemKind& kind() const { return testsupport::fileSystemKind(GetParam()); }
};

TEST_P(WholeCopyOn, ACopyKilledAtEachStepLeavesNothingOnceTheFolderIsWrittenAgain)
{
    for (const bool overEarlier : {false, true}) {
        SCOPED_TRACE(overEarlier ? "over an earlier table" : "to a new name");
        const auto run = kind().run([&](const fs::path& folder) {
            const std::string source = (folder / "Members.db").string(), target = (folder / "Copy.db").string();
            const std::string other = (folder / "Other.db").string();
            writeBytes(source, m_source);
            const testsupport::KillCheck check{
                folder, target, m_source, overEarlier ? &m_earlier : nullptr, {"Members.db"}, "Other.db", [&] {
                    try {
                        store::copyTableFile(source, other);
                        return std::string();
                    } catch (const store::EngineError& e) {
                        return std::string(e.what());
                    }
                }};
            return testsupport::killedAtEachStepOf(kind(), check, [&] {
                store::armDiskFaults([](std::size_t) { return testsupport::stepOrKill(); });
                store::copyTableFile(source, target);
            });
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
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

// The owner's mark holds whoever copies: root as well as a plain user (a child
// that has given up the power to write any file). The mark is the mode's where
// the file system keeps modes, else Windows' read-only attribute.
TEST_P(WholeCopyOn, ACopyOntoATableMarkedReadOnlyIsRefusedAndTheTableKept)
{
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = kind().run([&](const fs::path& folder) {
            const std::string source = (folder / "Members.db").string(), target = (folder / "Copy.db").string();
            writeBytes(source, m_source);
            writeBytes(target, m_earlier);
            if (const std::string refused = testsupport::markReadOnly(kind(), target, asRoot); !refused.empty())
                return refused;
            std::string told;
            try {
                store::copyTableFile(source, target);
            } catch (const store::EngineError& e) {
                told = e.what();
            }
            std::string wrong;
            if (told.find(target + " is marked read-only") == std::string::npos)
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

INSTANTIATE_TEST_SUITE_P(On, WholeCopyOn, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

}
