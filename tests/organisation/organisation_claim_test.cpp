// This program's claim on an organisation's folder, asked again while the
// folder's name leads elsewhere than the program's own way to it (a walk from a
// folder it holds): the directory reached is the one already claimed, so the
// claim is shared, never refused as another copy's.
#include "organisation/organisation_claim.h"
#include "platform/held_folders.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FolderClaim, TheProgramsOwnFolderReachedWhileItsNameLeadsElsewhereIsNoOtherCopys)
{
    const testsupport::TempFolder base;
    const fs::path level = base / "PavClub", club = level / "Kestrels";
    fs::create_directories(club);
    const fs::path realLevel = fs::canonical(level);
    const int levelFd = ::open(realLevel.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(levelFd, 0);
    const platform::FolderHold held(realLevel.string(), levelFd);
    ::close(levelFd);
    const std::string folder = (realLevel / "Kestrels").string();
    const organisation::FolderClaim first(folder);
    ASSERT_FALSE(first.refusal()) << *first.refusal();
    // The level's name now leads to another folder holding a club of that name.
    fs::rename(level, base / "PavClub.away");
    fs::create_directories(club);
    const organisation::FolderClaim again(folder);
    EXPECT_FALSE(again.refusal()) << *again.refusal();
}
