// An earlier run's saved copies moved into the repairs' folder while another
// member of the club's group works in the shared folder: a folder swapped for a
// link, or a name taken, between one step and the next leads nothing elsewhere
// and replaces nothing.
#include "file_bytes.h"
#include "platform/repair_files.h"
#include "swap_at_open.h"
#include "temp_folder.h"

#include <algorithm>
#include <dirent.h>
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

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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
        EXPECT_EQ(namesIn(shared), std::vector<std::string>{"Repairs"});
        std::map<std::string, int> found;
        for (const auto& entry : fs::directory_iterator(repairs)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".repairing"))
                continue;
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

// Someone makes a file at the name a copy is about to take, once the copy's new
// note is there: the copy never replaces it, and moves under another name later.
TEST_F(EarlierRepairs, ANameTakenMeanwhileInTheRepairsFolderIsNeverReplaced)
{
    fs::create_directory(repairs);
    testsupport::SharedCount taken;
    const fs::path watched = repairs;
    const pid_t swapper = testsupport::swapAtEveryOpen(watched, [&](unsigned) {
        DIR* listing = ::opendir(watched.c_str());
        if (!listing)
            return;
        std::vector<std::string> notes;
        while (const dirent* entry = ::readdir(listing))
            if (std::string_view(entry->d_name).ends_with(".repairing"))
                notes.emplace_back(entry->d_name);
        ::closedir(listing);
        for (const std::string& note : notes) {
            const fs::path copy = watched / platform::copyOfNote(note);
            const int made = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (made < 0)
                continue;
            if (::write(made, someonesBytes.data(), someonesBytes.size()) == static_cast<ssize_t>(someonesBytes.size()))
                taken.add();
            ::close(made);
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        saveCopies(round);
        static_cast<void>(platform::moveEarlierRepairs(shared.string()));
    }
    testsupport::stopSwapping(swapper);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(repairs))
        kept += testsupport::readBytes(entry.path()) == someonesBytes ? 1 : 0;
    EXPECT_GT(taken.value(), 0);
    EXPECT_EQ(kept, taken.value());
    expectEveryCopyMovedOnce();
}
