// The run's own folder for scratch tables: private, one per run, gone when let
// go; what a killed run left is cleared by the next run, what a live run holds is
// not.
#include "platform/run_scratch_folder.h"

#include "file_bytes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The system's temporary files in a folder of the test's own.
class RunScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* was = std::getenv("TMPDIR"))
            m_was = was;
        ::setenv("TMPDIR", m_temporary.str().c_str(), 1);
    }
    void TearDown() override
    {
        // Goes first, while m_temporary still exists: the run's folder is kept for the whole
        // process, so one left here would be handed to the next test, inside a temporary folder
        // already gone.
        platform::removeRunScratchFolder();
        if (m_was)
            ::setenv("TMPDIR", m_was->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::string made()
    {
        std::error_code error;
        const std::string folder = platform::runScratchFolder(error);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(error) << error.message();
        return folder;
    }

    testsupport::TempFolder m_temporary;
    // Empty when TMPDIR was not set, so that TearDown unsets it rather than leaving it set to an
    // empty string.
    std::optional<std::string> m_was;
};

TEST_F(RunScratchFolder, IsPrivateOneForTheRunAndGoesWithWhatItHolds)
{
    const std::string folder = made();
    ASSERT_EQ(fs::path(folder).parent_path(), m_temporary.path());
    // Masking with perms::all drops the set-id and sticky bits, leaving exactly 0700 to match.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(made(), folder);
    testsupport::writeBytes(fs::path(folder) / "OldClubs.db", "rows");
    platform::removeRunScratchFolder();
    EXPECT_FALSE(fs::exists(folder));
    // Asking again after the removal has to give a folder once more; TearDown lets that one go.
    EXPECT_NE(made(), "");
}

TEST_F(RunScratchFolder, AFolderMadeInItGoesAndNothingOutsideItIsTouched)
{
    const std::string folder = made();
    // Both have the same last name, so only where they lie can tell them apart.
    const fs::path copy = fs::path(folder) / "copy-1", elsewhere = m_temporary / "copy-1";
    for (const fs::path& place : {copy, elsewhere}) {
        fs::create_directory(place);
        testsupport::writeBytes(place / "NAAMLYS.db", "rows");
        testsupport::writeBytes(place / "NAAMLYS.db-wal", "log");
    }
    platform::removeFromRunScratchFolder(elsewhere.string());
    // This path begins with the run's folder but resolves to that folder itself, not to something
    // in it, so nothing may go.
    platform::removeFromRunScratchFolder((fs::path(folder) / "sub" / "..").string());
    EXPECT_TRUE(fs::exists(elsewhere / "NAAMLYS.db"));
    EXPECT_TRUE(fs::exists(copy / "NAAMLYS.db"));
    platform::removeFromRunScratchFolder(copy.string());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(elsewhere / "NAAMLYS.db-wal"));
}

TEST_F(RunScratchFolder, WhatAKilledRunLeftGoesAndWhatALiveRunHoldsStays)
{
    const fs::path left = m_temporary / "pavorin-scratch-killed", live = m_temporary / "pavorin-scratch-live",
                   users = m_temporary / "pavorin-scratch.txt";
    for (const fs::path& folder : {left, live})
        fs::create_directory(folder);
    testsupport::writeBytes(left / "OldClubs.db", "rows");
    testsupport::writeBytes(users, "a file of the user's");
    // Another run holds its folder as the run's own folder is held.
    const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so this descriptor conflicts with one opened
    // separately even in the same process, and the test can stand in for a second run.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Making the folder is what clears leftovers, so the lock must be held until this returns.
    made();
    ::close(held);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(users));
}

}
