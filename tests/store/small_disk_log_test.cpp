// A killed run's log opened on a real small disk: whatever room is left, the
// opening reads the log in or stops saying the disk is full, and once room is
// made the next opening has every post the killed run acknowledged, with nothing
// set aside. The kernel's own answers are met here, not the seam's.
#include "store_test_support.h"

#include "small_disk.h"
#include "tied_fork.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

constexpr std::uintmax_t kKiB = 1024;

// A table of members 1000.. on file, closed, its log folded in.
void membersOnFile(const std::string& folder, int count)
{
    store::Table t(folder, "Members");
    t.createTable(membersDef());
    t.open();
    store::Transaction tx(t);
    appendRows(t, numberedMembers(count));
    tx.commit();
}

// A copy of the table at `from`, then posts 5000.. by a run killed with the copy
// open: its log holds them, committed, and its mark.
std::string killedRunsLog(const std::string& from, const std::string& folder, int posted)
{
    fs::copy_file(from + "/Members.db", folder + "/Members.db");
    const pid_t child = testsupport::tiedFork();
    if (child == 0) {
        try {
            store::Table t(folder, "Members");
            t.open();
            // One commit that grows the table: its replay needs room.
            store::Transaction tx(t);
            for (int n = 0; n < posted; ++n)
                appendRows(t, {{{"MemNo", std::to_string(5000 + n * 7)}, {"Name", std::string("Posted")}}});
            tx.commit();
            raise(SIGKILL);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status))
        return "the killed run ended with exit code " + std::to_string(WEXITSTATUS(status));
    return fs::exists(folder + "/Members.db-wal") ? "" : "the killed run left no log";
}

// "" when the table opens, else what the opening said.
std::string opening(const std::string& folder)
{
    try {
        store::Table t(folder, "Members");
        t.open();
        return {};
    } catch (const std::exception& refused) {
        return refused.what();
    }
}

// The room a refusal says the log's replay needs; 0 when it names none.
std::uintmax_t roomNamed(const std::string& message)
{
    const auto at = message.find("needs up to ");
    unsigned long kib = 0;
    if (at == std::string::npos || std::sscanf(message.c_str() + at, "needs up to %lu KB", &kib) != 1)
        return 0;
    return kib * kKiB;
}

int postsOnFile(const std::string& folder)
{
    store::Table t(folder, "Members");
    t.open();
    int posts = 0;
    for (t.first(); !t.eof(); t.next())
        posts += t.asString("Name") == "Posted";
    return posts;
}

std::vector<std::string> setAside(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".set-aside") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

TEST(SmallDiskLog, AKilledRunsLogIsReadInAtEveryRoomOnceThereIsRoomAndNeverSetAside)
{
    SKIP_WITHOUT_SMALL_DISKS();
    constexpr int posted = 600;
    const auto run = testsupport::onSmallDisk(4 << 20, [&](testsupport::SmallDisk& disk) {
        const std::string original = (disk.folder() / "original").string();
        fs::create_directory(original);
        membersOnFile(original, 1000);
        std::string account;
        int refused = 0, opened = 0;
        for (std::uintmax_t room = 0; room <= 128 * kKiB; room += 8 * kKiB) {
            const std::string at = "with " + std::to_string(room / kKiB) + " KB free: ";
            const std::string folder = (disk.folder() / ("room-" + std::to_string(room))).string();
            fs::create_directory(folder);
            if (const std::string failed = killedRunsLog(original, folder, posted); !failed.empty())
                return at + failed;
            if (!disk.leaveFree(room))
                return at + "the disk could not be filled";
            const std::string said = opening(folder);
            if (said.empty()) {
                ++opened;
            } else {
                ++refused;
                // The room it names is more than there was.
                if (said.find("The disk is full") == std::string::npos || said.find(folder) == std::string::npos
                    || roomNamed(said) <= room)
                    account += at + "said " + said + "\n";
            }
            disk.makeRoom();
            const std::string again = opening(folder);
            if (!again.empty())
                account += at + "then with room: " + again + "\n";
            else if (postsOnFile(folder) != posted)
                account += at + std::to_string(postsOnFile(folder)) + " of the posts are on file\n";
            if (!setAside(folder).empty())
                account += at + "set aside " + setAside(folder).front() + "\n";
            fs::remove_all(folder);
        }
        if (refused == 0 || opened == 0)
            account += "the sweep did not pass from a refusal to an opening: " + std::to_string(refused)
                + " refused, " + std::to_string(opened) + " opened\n";
        return account;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
