// Whole-file saves on real file systems: killed at each of their steps, written
// twice at once under one name, and aimed at a file the user made read-only.
#include "platform/file_beside.h"

#include "file_bytes.h"
#include "file_systems.h"
#include "killed_run.h"
#include "no_override.h"
#include "platform/folders.h"
#include "store/disk_full.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::writeBytes;

using testsupport::listed;

// For each kind of file system and each starting state, the save is killed at one step after
// another. After each kill the name must hold a whole file or what was there before, and one
// further save must leave no stray file behind.
TEST(WholeFileSave, AKilledSaveLeavesNothingOnceTheFolderIsWrittenAgain)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const std::string wanted(200000, 'n');
    struct Case {
        const char* what;
        const char* earlier;   // null: no file under the name before the save
    };
    const Case cases[] = {{"a new file", nullptr}, {"over an earlier file", "earlier"}};
    for (const auto& kind : testsupport::fileSystemKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            // The body hands back its findings as text, which is read from run.output below: an
            // empty string means nothing went wrong.
            const auto run = kind.run([&](const fs::path& folder) {
                const fs::path path = folder / "Results.txt", other = folder / "Other.txt";
                // Puts the folder back to its state before the save. Removing a file that is not
                // there is no error for fs::remove, so this works whichever files the killed save
                // left.
                const auto layEarlier = [&] {
                    fs::remove(path);
                    fs::remove(other);
                    if (c.earlier)
                        writeBytes(path, c.earlier);
                };
                layEarlier();
                return testsupport::killedAtEachStep(
                    [&] { platform::writeWholeFile(path.string(), wanted, &testsupport::stepOrKill); },
                    [&](int step) {
                        // A null pointer tells the check that no file was there before, which an
                        // empty string could not: that would mean an earlier file with nothing in
                        // it.
                        const std::string earlier = c.earlier ? c.earlier : "";
                        std::string wrong = testsupport::notWholeUnder(path, wanted, c.earlier ? &earlier : nullptr);
                        const bool there = fs::exists(path);
                        // The next save in the folder, by a run of its own.
                        if (const std::error_code ec = platform::writeWholeFile(other.string(), "other"))
                            wrong += " the next save failed: " + ec.message() + ";";
                        // A kill before the new file is in place may leave no Results.txt, so both
                        // listings are allowed. Any third name, such as a half-written file the
                        // next save did not clear, fails the comparison.
                        const std::string want = there ? " Other.txt Results.txt" : " Other.txt";
                        if (listed(folder) != want)
                            wrong += " the folder holds" + listed(folder) + ";";
                        // The next step's save must start from the same folder, without this
                        // round's Other.txt or Results.txt.
                        layEarlier();
                        return testsupport::killedAt(step, wrong);
                    });
            });
            ASSERT_TRUE(run.ran) << run.output;
            EXPECT_EQ(run.output, "");
        }
    }
}

// Both writers are open before either writes, and the first is put in place while the second still
// waits. If they shared one file beside the target, the text read back after either step would be
// wrong.
TEST(WholeFileSave, TwoWritersOfOneNameEachPutTheirOwnFile)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const auto& kind : testsupport::fileSystemKinds()) {
        SCOPED_TRACE(kind.name);
        const auto run = kind.run([&](const fs::path& folder) {
            const std::string path = (folder / "Report.txt").string();
            std::string wrong;
            platform::FileBeside first(path);
            platform::FileBeside second(path);
            first.write("first", 5);
            second.write("second", 6);
            if (!first.finish() || !first.putInPlace())
                wrong += " the first failed: " + first.error().message() + ";";
            if (readBytes(path) != "first")
                wrong += " the first put \"" + readBytes(path) + "\" in place;";
            // The second replaces what the first put there: the last writer to put its file in
            // place wins, with its whole text and no mixture of the two.
            if (!second.finish() || !second.putInPlace())
                wrong += " the second failed: " + second.error().message() + ";";
            if (readBytes(path) != "second")
                wrong += " the second put \"" + readBytes(path) + "\" in place;";
            // Listed while both writers still exist, so putting the files in place must itself
            // leave nothing beside the report, without help from the destructors.
            if (listed(folder) != " Report.txt")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// The user's own permission counts, also for a suite run as root: the save runs
// in a child that has given up the power to write any file.
TEST(WholeFileSave, AReadOnlyFileIsRefusedAndKeptAsItWas)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const auto& kind : testsupport::fileSystemKinds()) {
        // A file system that keeps no modes cannot hold a file as read-only, so there is nothing
        // to refuse there.
        if (!kind.keepsModes)
            continue;
        SCOPED_TRACE(kind.name);
        const auto run = kind.run([&](const fs::path& folder) {
            const std::string path = (folder / "Results.txt").string();
            writeBytes(path, "earlier");
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            // This has to come before the save: a process with root's override could write the
            // file whatever its mode, and the refusal would not be tested.
            if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                return "cannot give up the override: " + refused;
            const std::error_code ec = platform::writeWholeFile(path, "new");
            std::string wrong;
            if (ec != platform::WholeFileError::ReadOnly)
                wrong += " the save was told \"" + ec.message() + "\";";
            // The same error code is turned into the user's message, which must name the full path
            // along with the reason.
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find(path + " is read-only") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
            // A rename over a file needs write permission on the folder, not on the file, so the
            // mode alone would not keep the earlier text from being replaced.
            if (readBytes(path) != "earlier")
                wrong += " the file now holds \"" + readBytes(path) + "\";";
            if (listed(folder) != " Results.txt")
                wrong += " the folder holds" + listed(folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
