// A base folder this user may only read (last season's, made read-only, or on a
// disk mounted read-only): the program starts there, shows the registries that
// are there and an empty list for one that is not, says once why it can only
// show, refuses a new organisation, and leaves every name and byte as it was.
#include "main_window_fixture.h"

#include "app/base_folder_claim.h"
#include "app/read_only_base.h"
#include "club_users.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "no_override.h"
#include "race/level.h"
#include "platform/folder_lock.h"
#include "small_disk.h"
#include "window_test.h"

#include <QDialog>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names and bytes of everything under the folder, folder by folder.
std::map<std::string, std::pair<std::string, std::map<std::string, std::string>>> tree(const fs::path& folder)
{
    std::map<std::string, std::pair<std::string, std::map<std::string, std::string>>> all;
    all[folder.string()] = {testsupport::listed(folder), testsupport::folderBytes(folder)};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_directory())
            all[entry.path().string()] = {testsupport::listed(entry.path()), testsupport::folderBytes(entry.path())};
    return all;
}

std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += "\n  " + text;
    return all.empty() ? " nothing" : all;
}

// Takes every write bit off the tree, as `chmod -R a-w` does. "" when done.
std::string takeWriteBits(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    return ec ? "chmod: " + ec.message() : "";
}

class ReadOnlyBase : public MainWindowTest {
protected:
    // Last season as its club left it: the club added and opened once, and no
    // combine registry (a base folder copied without it), nor a lock file unless kept.
    std::string lastSeason(const fs::path& folder, bool lockFileKept)
    {
        fs::create_directory(folder);
        QDir::setCurrent(QString::fromStdString(folder.string()));
        const app::BaseFolderClaim claim(QString::fromStdString(folder.string()));
        if (claim.refusal())
            return "last season's start was refused: " + claim.refusal()->toStdString();
        startProgram();
        add("ClubLable", QStringLiteral("Kestrels"));
        modals.then([](QDialog&) {});
        pick("ClubCombo", QStringLiteral("Kestrels"));
        stop();
        std::error_code ec;
        if (!fs::remove(folder / (std::string(race::names(race::Level::Combine).registry) + ".db"), ec))
            return "the combine registry was not there to remove";
        if (!lockFileKept && !fs::remove(folder / platform::FolderLock::fileName, ec))
            return "the lock file was not there to remove";
        messages.clear();
        return {};
    }

    // The start in the read-only folder: what differs from what is wanted.
    std::string startReadOnly(const fs::path& folder, platform::ChangeRefusal why)
    {
        const QString base = QString::fromStdString(folder.string());
        const auto before = tree(folder);
        std::string wrong;
        {
            const app::BaseFolderClaim claim(base);
            if (claim.refusal())
                return "the start was refused: " + claim.refusal()->toStdString();
            startProgram();
            if (listed("ClubCombo") != QStringList{"Kestrels"})
                wrong += "\nthe club is not listed";
            if (!listed("ComCombo").isEmpty())
                wrong += "\nthe missing combine registry lists something";
            if (messages.texts() != std::vector<std::string>{app::onlyShownText(base, why).toStdString()})
                wrong += "\nthe start said: " + joined(messages.texts());
            messages.clear();
            // Refused before the name is asked: no dialog comes up.
            const int dialogs = modals.dialogsShown();
            testsupport::click(window(), "DivLable");
            if (messages.texts() != std::vector<std::string>{app::addRefusedText(base, why).toStdString()}
                || modals.dialogsShown() != dialogs)
                wrong += "\nthe division's adding said: " + joined(messages.texts());
            stop();
        }
        if (tree(folder) != before)
            wrong += "\nthe folder changed";
        return wrong;
    }
};

TEST_F(ReadOnlyBase, TheProgramStartsToShowAndWritesNothing)
{
    SKIP_WITHOUT_SMALL_DISKS();
    struct Place {
        const char* what;
        // Makes the folder on the disk take no write from this process: "" when done.
        std::function<std::string(const fs::path& disk, const fs::path& folder)> make;
        platform::ChangeRefusal why;
        bool lockFileKept;
        bool rootOnly;
    };
    const Place places[] = {
        {"a tree nobody may write, as root without its override",
         [](const fs::path&, const fs::path& folder) {
             const std::string chmod = takeWriteBits(folder);
             return chmod.empty() ? testsupport::giveUpFileOverride() : chmod;
         },
         platform::ChangeRefusal::FolderMarked, false, false},
        {"a tree nobody may write, as another user",
         [](const fs::path& disk, const fs::path& folder) {
             const std::string chmod = takeWriteBits(folder);
             const gid_t own[] = {testsupport::kMember};
             if (!chmod.empty())
                 return chmod;
             // The way down to the disk opened to the user.
             if (std::string shared = testsupport::shareWithTheClub(disk); !shared.empty())
                 return shared;
             if (::setgroups(1, own) != 0 || ::setgid(testsupport::kMember) != 0 || ::setuid(testsupport::kMember) != 0)
                 return failed("becoming another user");
             return std::string();
         },
         platform::ChangeRefusal::FolderMarked, true, true},
        {"a disk mounted read-only",
         [](const fs::path& disk, const fs::path&) {
             const unsigned long flags = MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV;
             return ::mount(nullptr, disk.c_str(), nullptr, flags, nullptr) == 0 ? "" : failed("remount");
         },
         platform::ChangeRefusal::DiskReadOnly, false, false},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        if (place.rootOnly && ::geteuid() != 0)
            continue;   // another user can be become only as root
        const auto run = testsupport::onSmallDisk(64 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const fs::path folder = disk.folder() / "Season 2025";
            if (std::string wrong = lastSeason(folder, place.lockFileKept); !wrong.empty())
                return wrong;
            if (const std::string refused = place.make(disk.folder(), folder); !refused.empty())
                return "cannot make " + std::string(place.what) + ": " + refused;
            return startReadOnly(folder, place.why);
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
