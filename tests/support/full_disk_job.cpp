#include "full_disk_job.h"

#include "small_disk.h"
#include "catalogue/organisation_alias.h"
#include "organisation/organisation_opening.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

constexpr const char* kDiskFull = "The disk is full";

std::uintmax_t sizeOf(const fs::path& folder)
{
    std::uintmax_t size = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            size += entry.file_size();
    return size;
}

// The organisation's folder as the test made it, again: the contents of `start`.
void startAgain(const fs::path& start, const fs::path& folder)
{
    store::engine().closeAll();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    fs::copy(start, folder, fs::copy_options::recursive);
    store::engine().addAlias(catalogue::organisationAlias, folder.string());
}

// Opens the organisation as the program does: "" or why it did not open.
std::string openAgain(const FullDiskJob& run)
{
    try {
        store::Table filesData;
        organisation::openOrganisation({run.level, run.folder, 1}, filesData);
        store::closeAndUnbind(filesData);
        return {};
    } catch (const std::exception& refused) {
        return refused.what();
    }
}

std::string ranJob(const FullDiskJob& run)
{
    try {
        return run.job();
    } catch (const std::exception& stopped) {
        return stopped.what();
    }
}

// Fails nowhere: the tables as they are, or a row naming why they cannot be read.
TableRows tablesNow(const FullDiskJob& run)
{
    try {
        return run.tables();
    } catch (const std::exception& unread) {
        return {{std::string("unreadable: ") + unread.what()}};
    }
}

// In the child, on the small disk: the account of the sweep, one line for each
// run that broke the promise and a last line with the rooms that stopped the job.
std::string sweep(const FullDiskJob& run, SmallDisk& disk)
{
    const fs::path start = disk.folder() / "start", organisation = disk.folder() / "organisation";
    fs::copy(run.folder, start, fs::copy_options::recursive);
    fs::create_directory(organisation);
    // The test's own paths lead to the small disk from here on.
    if (mount(organisation.c_str(), run.folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return "cannot put the small disk in the organisation's place";
    startAgain(start, run.folder);
    const TableRows before = tablesNow(run);
    const std::string withRoom = ranJob(run);
    openAgain(run);
    const TableRows after = tablesNow(run);
    if (!withRoom.empty())
        return "with room to spare the job said: " + withRoom;
    if (after == before)
        return "the job changed nothing";

    std::string account;
    int stopped = 0;
    for (std::uintmax_t room = 0;; room += run.roomStep) {
        const std::string at = "with " + std::to_string(room / 1024) + " KB free: ";
        startAgain(start, run.folder);
        if (!disk.leaveFree(room))
            return account + at + "the disk has no more room than that";
        const std::string said = ranJob(run);
        disk.makeRoom();
        const std::string opening = openAgain(run);
        const TableRows state = tablesNow(run);
        if (said.empty()) {
            if (state != after)
                account += at + "the job ran through, and its tables are not as after it\n";
            break;
        }
        ++stopped;
        if (said.find(kDiskFull) == std::string::npos || said.find(run.folder) == std::string::npos
            || said.find("disk I/O error") != std::string::npos)
            account += at + "the job said: " + said + "\n";
        if (!opening.empty())
            account += at + "the opening with room said: " + opening + "\n";
        if (state != before && state != after)
            account += at + "the tables are neither as before the job nor as after it\n";
    }
    return account + "stopped at " + std::to_string(stopped) + " rooms";
}

}

void expectWholeOrAbsentOnAFullDisk(const FullDiskJob& run)
{
    store::engine().closeAll();
    // Room for the organisation twice (as the test made it, and the run's own)
    // and for the job.
    const std::uintmax_t size = 2 * sizeOf(run.folder) + (16 << 20);
    const SmallDiskRun done = onSmallDisk(size, [&](SmallDisk& disk) { return sweep(run, disk); });
    ASSERT_TRUE(done.ran) << done.output;
    const auto last = done.output.rfind("stopped at ");
    ASSERT_NE(last, std::string::npos) << done.output;
    EXPECT_EQ(done.output.substr(0, last), "");
    // The sweep began where the disk stopped the job.
    EXPECT_NE(done.output.substr(last), "stopped at 0 rooms");
}

}
