// The start's word when its base folder cannot be the program's: a folder on a
// network file system is named with the file system and left untouched, a
// folder another copy holds is named with the user who started that copy and
// the way out, and so is a lock file this user may not read, and the start
// ends; a local folder it holds, even one it may only read, lets it run without
// a word.
#include "app/base_folder_claim.h"
#include "club_users.h"
#include "killed_run.h"
#include "no_override.h"
#include "platform/user_accounts.h"
#include "small_disk.h"
#include "temp_folder.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> local(const std::string&) { return std::nullopt; }

TEST(BaseFolderClaim, AFolderOnANetworkFileSystemIsRefusedBeforeAnythingIsWritten)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    std::string asked;
    const app::BaseFolderClaim claim(folder, [&asked](const std::string& path) -> std::optional<std::string> {
        asked = path;
        return "NFS";
    });

    EXPECT_EQ(asked, base.str());
    ASSERT_TRUE(claim.refusal().has_value());
    EXPECT_EQ(*claim.refusal(),
              QStringLiteral("The folder %1 lies on a network file system (NFS). Over a network the program's "
                             "tables could lose or damage rows, so it keeps them on this computer's own disk "
                             "only: start it in a folder there (copy this folder there first to keep its data). "
                             "The program ends.")
                  .arg(folder));
    EXPECT_TRUE(base.fileNames().empty());
    // Nor does the refused claim hold the folder from a start elsewhere.
    const app::BaseFolderClaim next(folder, local);
    EXPECT_EQ(next.refusal(), std::nullopt);
}

// The start's word when another copy holds the folder: the user who started it, and the way out.
QString inUseText(const QString& folder, uid_t holder)
{
    return QStringLiteral("The folder %1 is in use by another copy of the program, started by %2. Close the program "
                          "there, then start it here again. This copy ends.")
        .arg(folder, QString::fromStdString(platform::userName(holder)));
}

// A start held in a child until it is killed, after `become` has made the child
// the user it starts as (true when it could): its pid once it holds the folder,
// or -1.
pid_t startHeld(const QString& folder, const std::function<bool()>& become)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = testsupport::tiedFork();
    if (child == 0) {
        ::close(ready[0]);
        const bool became = become();
        const app::BaseFolderClaim claim(folder, local);
        const char held = became && !claim.refusal() ? 'H' : '-';
        if (::write(ready[1], &held, 1) != 1)
            _exit(3);
        ::pause();
        _exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    const bool answered = child > 0 && ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (answered && held == 'H')
        return child;
    if (child > 0)
        testsupport::killAndReap(child);
    return -1;
}

// A start held as `uid` where that is not this user (a member of the club's
// group, the folder shared with it).
pid_t startHeldBy(uid_t uid, const QString& folder)
{
    return startHeld(folder, [uid] {
        const gid_t groups[] = {static_cast<gid_t>(uid), testsupport::kClubGroup};
        return uid == ::geteuid()
               || (::setgroups(2, groups) == 0 && ::setgid(static_cast<gid_t>(uid)) == 0 && ::setuid(uid) == 0);
    });
}

// A second start names the user whose copy holds the folder (another member's,
// where root can make one) and says what to do; once that copy ends, the next
// start is the program's.
TEST(BaseFolderClaim, ASecondStartOnTheFolderIsToldWhoseCopyHoldsItAndWhatToDo)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    const uid_t holder = ::geteuid() == 0 ? testsupport::kMember : ::geteuid();
    if (holder != ::geteuid()) {
        ASSERT_EQ(testsupport::shareWithTheClub(base.path()), "");
    }
    const pid_t first = startHeldBy(holder, folder);
    ASSERT_GT(first, 0);

    const app::BaseFolderClaim second(folder);   // the program's own look at the file system
    EXPECT_EQ(second.refusal(), inUseText(folder, holder));
    testsupport::killAndReap(first);
    const app::BaseFolderClaim after(folder, local);
    EXPECT_EQ(after.refusal(), std::nullopt);

    const app::BaseFolderClaim nowhere(folder + "/missing", local);
    ASSERT_TRUE(nowhere.refusal().has_value());
    EXPECT_TRUE(
        nowhere.refusal()->startsWith(QStringLiteral("The folder %1/missing cannot be used by the program: ").arg(folder)));
}

// The start's claim in a child that has given up root's power over files, as a
// plain user's start: its refusal, or "" when the folder is the program's.
std::string claimWithoutOverride(const QString& folder)
{
    const auto run = testsupport::runInChild([&]() -> std::string {
        if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
            return "cannot give up the override: " + refused;
        const app::BaseFolderClaim claim(folder, local);
        return claim.refusal() ? claim.refusal()->toStdString() : "";
    });
    return run.ran ? run.output : "the start did not run: " + run.output;
}

// A lock file this user may not read (made by hand, or by another member with a
// mode of their own) stops the start with who can help and how; doing what the
// message says lets the next start through.
TEST(BaseFolderClaim, ALockFileThatMayNotBeReadIsToldWithAWayOutThatWorks)
{
    namespace fs = std::filesystem;
    struct WayOut {
        const char* what;
        std::function<void(const fs::path& lockFile)> take;
    };
    const WayOut ways[] = {
        {"chmod a+r", [](const fs::path& file) { fs::permissions(file, fs::perms::all, fs::perm_options::add); }},
        {"removed", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.what);
        testsupport::TempFolder base;
        const QString folder = QString::fromStdString(base.str());
        const fs::path file = base / platform::FolderLock::fileName;
        { std::ofstream made(file); }
        ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
        // As root the file is another member's, whom the message names.
        const uid_t owner = ::geteuid() == 0 ? testsupport::kMember : ::geteuid();
        ASSERT_EQ(::chown(file.c_str(), owner, static_cast<gid_t>(-1)), 0);

        EXPECT_EQ(claimWithoutOverride(folder),
                  QStringLiteral("The lock file %1/Pavorin.lock may not be read by this user, so the program cannot "
                                 "tell whether another copy of it works in the folder %1: %2 (its owner) or root can "
                                 "let every user read it (chmod a+r on it); or, while no copy of the program runs in "
                                 "the folder, anyone who may write in the folder can remove it. The program ends.")
                      .arg(folder, QString::fromStdString(platform::userName(owner)))
                      .toStdString());
        way.take(file);
        EXPECT_EQ(claimWithoutOverride(folder), "");
    }
}

// A start that may not write its base folder, and finds no lock file there, holds
// the folder itself; a start that may write it still finds the folder held, and
// takes it once the first is gone.
TEST(BaseFolderClaim, AStartInAFolderItMayOnlyReadKeepsAStartThatMayWriteOut)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    ASSERT_EQ(::chmod(base.path().c_str(), 0555), 0);
    // As a plain user's start, the child having given up root's power over files.
    const pid_t reader = startHeld(folder, [] { return testsupport::giveUpFileOverride().empty(); });
    ASSERT_GT(reader, 0);
    EXPECT_TRUE(base.fileNames().empty());

    // The folder's owner makes it writable again and starts there.
    ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
    {
        const app::BaseFolderClaim writer(folder, local);
        EXPECT_EQ(writer.refusal(), inUseText(folder, ::geteuid()));
    }
    testsupport::killAndReap(reader);
    const app::BaseFolderClaim after(folder, local);
    EXPECT_EQ(after.refusal(), std::nullopt);
}

}
