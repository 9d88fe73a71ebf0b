// An earlier run's saved copies moved into the repairs' folder while another
// member of the club's group works in the shared folder: a folder swapped for a
// link, or a name taken, between one step and the next leads nothing elsewhere
// and replaces nothing.
#include "child_word.h"
#include "file_bytes.h"
#include "held_renames.h"
#include "platform/repair_files.h"
#include "swap_at_open.h"
#include "temp_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 25, kCopiesPerRound = 4;
const std::string someonesBytes = "someone's own file";

struct EarlierRepairs : ::testing::Test {
    testsupport::TempFolder root;
    fs::path shared = root / "APavorin", repairs = shared / "Repairs", table = root / "MembersList1.db";
    std::map<std::string, std::string> copies;   // every copy's bytes, by the name it was saved under

    EarlierRepairs() { fs::create_directory(shared); }

    // Copies saved by earlier runs, each beside its note, as the repair leaves them.
    void saveCopies(int round)
    {
        for (int n = 0; n < kCopiesPerRound; ++n) {
            const std::string name = "Round" + std::to_string(round) + "-" + std::to_string(n) + ".db";
            copies[name] = "copy " + name;
            testsupport::writeBytes(shared / name, copies[name]);
            ASSERT_EQ(platform::writeRepairNote((shared / name).string(), table.string()), std::error_code());
        }
    }

    // With nobody else at work, every copy is in the repairs' folder once, with
    // its note, and the shared folder keeps only that folder.
    void expectEveryCopyMovedOnce()
    {
        EXPECT_EQ(platform::moveEarlierRepairs(shared.string()), std::nullopt);
        EXPECT_EQ(testsupport::entryNames(shared), std::vector<std::string>{"Repairs"});
        std::map<std::string, int> found;
        for (const auto& entry : fs::directory_iterator(repairs)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".repairing")) {
                // A note left by a move that was refused would stand beside someone's file, or nothing.
                const fs::path copy = platform::copyOfNote(entry.path().string());
                EXPECT_TRUE(fs::is_regular_file(copy) && testsupport::readBytes(copy) != someonesBytes) << name;
                continue;
            }
            const std::string bytes = testsupport::readBytes(entry.path());
            ++found[bytes];
            if (bytes != someonesBytes) {
                EXPECT_EQ(platform::readRepairNote(platform::repairNotePath(entry.path().string())), table.string())
                    << name;
            }
        }
        for (const auto& [name, bytes] : copies)
            EXPECT_EQ(found[bytes], 1) << name;
    }
};

bool exchange(const fs::path& a, const fs::path& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}

// The shared folder swapped for a link to a folder of the user's at every file
// opened in it, round after round of moves: nothing is made, written or moved
// there, and every copy reaches the shared folder's own repairs' folder.
TEST_F(EarlierRepairs, TheSharedFolderSwappedForALinkLeadsNothingThere)
{
    const fs::path own = root / "Documents", laid = root / "APavorin.link";
    // A folder of its own of that name too, where a step taken by the path would land.
    fs::create_directories(own / "Repairs");
    testsupport::writeBytes(own / "Repairs" / "Letter.txt", "the user's own");
    ASSERT_EQ(::symlink(own.c_str(), laid.c_str()), 0);
    const auto before = testsupport::treeBytes(own);
    testsupport::SharedCount landed;
    for (int round = 0; round < kRounds; ++round) {
        saveCopies(round);
        const pid_t swapper = testsupport::swapAtEveryOpen(shared, [&](unsigned turn) {
            if (!exchange(laid, shared))
                return;
            landed.add();
            ::usleep(turn % 5 * 50);
            exchange(laid, shared);
        });
        static_cast<void>(platform::moveEarlierRepairs(shared.string()));
        testsupport::stopSwapping(swapper);
        if (fs::is_symlink(shared))
            exchange(laid, shared);
    }
    fs::remove(laid);
    EXPECT_EQ(testsupport::treeBytes(own), before);
    EXPECT_GE(landed.value(), kRounds);
    expectEveryCopyMovedOnce();
}

// Someone makes a file at the name a copy is about to take, after it was found
// free and before the copy's rename there: the copy never replaces it, stays with
// its note where it was, the move says so, and a later move takes it under
// another name.
TEST_F(EarlierRepairs, ANameTakenMeanwhileInTheRepairsFolderIsNeverReplaced)
{
    fs::create_directory(repairs);
    testsupport::SharedCount taken;
    const auto someonesFilesKept = [&] {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(repairs))
            kept += testsupport::readBytes(entry.path()) == someonesBytes ? 1 : 0;
        return kept;
    };
    for (int round = 0; round < kRounds; ++round) {
        saveCopies(round);
        const int before = taken.value();
        // At one of the round's renames, a different one each round, never past its own copies.
        const unsigned takenAt = static_cast<unsigned>(round % kCopiesPerRound);
        testsupport::ChildWord said;
        const int ended = testsupport::runHoldingRenames(
            [&] {
                const auto refusal = platform::moveEarlierRepairs(shared.string());
                if (refusal)
                    said.fail(*refusal);
                else
                    said.send();
                return 0;
            },
            [&](unsigned turn) {
                if (turn != takenAt)
                    return;
                for (const std::string& name : testsupport::entryNames(repairs)) {
                    const std::string copy = platform::copyOfNote((repairs / name).string());
                    if (copy.empty())
                        continue;
                    const int made = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                    if (made < 0)
                        continue;
                    if (::write(made, someonesBytes.data(), someonesBytes.size())
                        == static_cast<ssize_t>(someonesBytes.size()))
                        taken.add();
                    ::close(made);
                }
            });
        ASSERT_EQ(ended, 0);
        ASSERT_EQ(taken.value(), before + 1) << "round " << round;
        EXPECT_EQ(someonesFilesKept(), taken.value()) << "round " << round;
        const std::string refusal = said.wait(), cannot = "Cannot move file ";
        ASSERT_TRUE(refusal.starts_with(cannot)) << refusal;
        const fs::path copy = refusal.substr(cannot.size());
        EXPECT_EQ(copy.parent_path(), shared);
        EXPECT_EQ(testsupport::readBytes(copy), copies[copy.filename().string()]);
        EXPECT_EQ(platform::readRepairNote(platform::repairNotePath(copy.string())), table.string());
    }
    expectEveryCopyMovedOnce();
    EXPECT_EQ(someonesFilesKept(), taken.value());
}
