/*
 * Runs the path walk, the opens, the folder making and the removals against real links, pipes and
 * folders in a temporary tree, to pin when a link is followed and when it is refused. Most tests
 * build a fresh Places, lay links from its group-writable folder or its root towards the private
 * one, and call the platform function with a table of paths. Each outcome is checked both by the
 * error or message returned and by what is on disk afterwards, often that the private file still
 * reads "private". Cases that need a second user change ownership and so run only as root.
 */
#include "free_ids.h"
#include "platform/folder_emptying.h"
#include "platform/path_walk.h"
#include "root_only.h"
#include "temp_folder.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serves as user ID and as group ID in the ownership changes below, which take root's rights.
const uid_t kOtherMember = testsupport::kColleague;

std::string contents(const fs::path& file)
{
    // A file that is missing or can't be opened reads as an empty string, so comparing with
    // "private" also catches a secret that was deleted.
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of this user's (0755) holding `club`, a folder the group may write
// (0775), and `own`, a private place with a file the walk must not reach by a
// link laid in the club's folder.
struct Places {
    testsupport::TempFolder root;
    // Members are initialised in the order they are declared, so root has to stay above these
    // paths, which are built from it.
    fs::path club = root / "club", own = root / "own", secret = root / "own" / "secret.txt";
    // The modes are set by chmod afterwards because those of newly created folders are narrowed by
    // the umask: under 022 the club's folder would lose the group's write bit, and the refusals
    // tested below would have no cause.
    Places()
    {
        fs::create_directories(club);
        fs::create_directories(own);
        ::chmod(root.path().c_str(), 0755);
        ::chmod(club.c_str(), 0775);
        ::chmod(own.c_str(), 0755);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(secret) << "private";
    }
};

}

TEST(PathWalk, ALinkIsFollowedOnlyWhereNobodyElseCouldHaveLaidOrRenamedIt)
{
    Places places;
    fs::create_directory_symlink(places.own, places.root / "mine");                 // in a folder of this user's alone
    fs::create_symlink(places.secret, places.club / "table.db");                    // in the group's folder
    fs::create_directory_symlink(places.own, places.club / "folder");
    // The walk passes chain.db, since it lies in a folder only this user may write, and then meets
    // table.db in the club's folder. Judging the first link alone would let this one through to
    // the secret.
    fs::create_symlink(places.club / "table.db", places.root / "chain.db");         // ours, leading through the group's
    // A relative target counts from the link's own folder, so this leads to root/missing, which
    // doesn't exist: the walk is to report ENOENT, not a refusal of the link.
    fs::create_symlink("missing/t.db", places.root / "dangling.db");
    fs::create_directory(places.root / "sticky");
    ::chmod((places.root / "sticky").c_str(), 01777);
    fs::create_symlink(places.secret, places.root / "sticky" / "ours.txt");

    struct Case {
        const char* what;
        fs::path path;
        std::string realPath;   // "" when refused
        int error;
    } const cases[] = {
        {"a plain file", places.secret, places.secret.string(), 0},
        {"through our own link", places.root / "mine" / "secret.txt", places.secret.string(), 0},
        {"a link at a file in the group's folder", places.club / "table.db", "", EPERM},
        {"a link at a folder in the group's folder", places.club / "folder" / "secret.txt", "", EPERM},
        {"a chain judged at its second link", places.root / "chain.db", "", EPERM},
        {"our link in our own sticky folder", places.root / "sticky" / "ours.txt", places.secret.string(), 0},
        {"a folder missing on the way", places.root / "dangling.db", "", ENOENT},
        {"a file on the way", places.secret / "x", "", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto walked = platform::walkTo(c.path.string());
        // An empty realPath in the table stands for a failed walk, so one column gives both the
        // success expected and the path.
        EXPECT_EQ(walked.ok(), !c.realPath.empty()) << walked.why();
        EXPECT_EQ(walked.realPath, c.realPath);
        EXPECT_EQ(walked.error, c.error);
        if (c.error == EPERM) {
            EXPECT_NE(walked.why().find("The link "), std::string::npos) << walked.why();
        }
    }
    EXPECT_EQ(contents(places.secret), "private");
}

TEST(PathWalk, AnotherUsersLinkIsNotFollowedEvenInAFolderOfOurs)
{
    SKIP_UNLESS_ROOT("a link made by another user");
    Places places;
    const fs::path link = places.root / "theirs.txt";
    fs::create_symlink(places.secret, link);
    // lchown changes the link itself, where chown would follow it and give away the secret file.
    // The folder stays this user's with mode 0755, so the link's owner is the one reason left to
    // refuse it.
    ASSERT_EQ(::lchown(link.c_str(), kOtherMember, kOtherMember), 0);
    const auto opened = platform::openFile(link.string(), O_RDONLY);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.why().find("was made by "), std::string::npos) << opened.why();
}

TEST(PathWalk, APipeOrAFolderIsRefusedByNameWithoutBlocking)
{
    Places places;
    const fs::path pipe = places.club / "Pavorin.lock";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0664), 0);
    // A plain open of a pipe for reading waits for a writer, and one for writing waits for a
    // reader. Nobody holds the other end here, so a blocking open would show as a hung test, not
    // as a failed expectation.
    for (const int flags : {O_RDONLY, O_RDWR, O_WRONLY}) {
        const auto opened = platform::openFile(pipe.string(), flags);
        EXPECT_FALSE(opened.ok());
        EXPECT_NE(opened.why().find(pipe.string() + " is a pipe"), std::string::npos) << opened.why();
    }
    const auto folder = platform::openFile(places.own.string(), O_RDONLY);
    EXPECT_NE(folder.why().find("is a folder"), std::string::npos) << folder.why();
    const auto file = platform::openFile(places.secret.string(), O_RDONLY);
    ASSERT_TRUE(file.ok()) << file.why();
    // An open that avoids waiting on a pipe may use O_NONBLOCK, but the descriptor handed back for
    // a regular file must not carry the flag.
    EXPECT_EQ(::fcntl(file.fd.get(), F_GETFL) & O_NONBLOCK, 0);
}

// The one file-only open, as every open of the program's files and SQLite's
// makes it, while another member renames a link to a private file over the
// name and the file back, again and again: a link that came after the look is
// refused at the open, never followed. Enough opens are refused so that the
// rename is known to have landed between the look and the open.
TEST(PathWalk, ANameTurnedIntoALinkBetweenTheLookAndTheOpenIsNeverFollowed)
{
    Places places;
    const fs::path name = places.club / "Alpha.db", kept = places.club / "Alpha.kept",
                   file = places.club / "Alpha.file", link = places.club / "Alpha.link";
    // The kept name is never renamed, so each round can make a new hard link to the same file from
    // it. The rename uses up the linked name.
    std::ofstream(kept) << "club";
    struct stat secret {};
    ASSERT_EQ(::stat(places.secret.c_str(), &secret), 0);
    std::atomic<bool> done{false};
    // rename replaces its target in one step, so once the first round has run the name always
    // leads to something, either the club's file or the link. An open before that finds nothing
    // and counts neither way.
    std::thread member([&] {
        while (!done) {
            ::link(kept.c_str(), file.c_str());
            ::rename(file.c_str(), name.c_str());
            ::symlink(places.secret.c_str(), link.c_str());
            ::rename(link.c_str(), name.c_str());
        }
    });
    // O_PATH is enough for a folder that only serves as the starting point of opens relative to
    // it.
    const int folder = ::open(places.club.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int followed = 0, turned = 0;
    for (int open = 0; open < 20000; ++open) {
        const auto opened = platform::openRegularAt(folder, name.string(), "Alpha.db", O_RDONLY, 0);
        struct stat st {};
        // The inode number tells which file was really opened, whatever its name meant a moment
        // later. Both files lie in the same temporary tree, so the numbers can be compared.
        if (opened.ok() && ::fstat(opened.fd.get(), &st) == 0 && st.st_ino == secret.st_ino)
            ++followed;
        // ELOOP is what open gives for a link under O_NOFOLLOW, so it marks a rename that landed
        // after the look. Other failures aren't counted.
        turned += opened.error == ELOOP ? 1 : 0;
    }
    // No ASSERT may stand between the thread's start and this join: it would return early, and
    // destroying a thread that is still joinable ends the whole program.
    done = true;
    member.join();
    ::close(folder);
    EXPECT_EQ(followed, 0);
    EXPECT_GE(turned, 3);
}

// A folder another user owns is theirs to write, whatever its mode says of the
// group and the rest: its owner may rename a link of ours into any name there,
// in their sticky folder too. Only this user's or root's folder keeps our link.
TEST(PathWalk, OurLinkInAFolderAnotherUserOwnsIsNotFollowed)
{
    SKIP_UNLESS_ROOT("a folder of another user's");
    Places places;
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool followed;
    } const cases[] = {
        {"another user's folder only they may write", kOtherMember, 0755, false},
        {"another user's sticky folder", kOtherMember, 01777, false},
        {"our folder only we may write", ::geteuid(), 0755, true},
        {"our sticky folder", ::geteuid(), 01777, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = places.root / "theirs";
        // Every case starts from a new folder, as the one before may have left it with another
        // owner. In the first round there is nothing to remove, which is no error.
        fs::remove_all(folder);
        fs::create_directory(folder);
        // The link is laid before the folder changes hands and stays this user's own. Only the
        // folder's owner and mode differ between the cases.
        fs::create_symlink(places.secret, folder / "table.db");
        ASSERT_EQ(::chown(folder.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        const auto walked = platform::walkTo((folder / "table.db").string());
        EXPECT_EQ(walked.ok(), c.followed) << walked.why();
        if (!c.followed) {
            EXPECT_NE(walked.why().find("lies in a folder that others may write"), std::string::npos) << walked.why();
        }
    }
    EXPECT_EQ(contents(places.secret), "private");
}

TEST(FolderEmptying, AChosenLinkGoesItselfAndAFolderThatIsALinkIsRefused)
{
    Places places;
    const fs::path out = places.club / "out";
    fs::create_directory(out);
    std::ofstream(out / "race.db") << "rows";
    fs::create_symlink(places.secret, out / "key");
    fs::create_directory(out / "kept");
    // The rule chooses every entry, gives no remover of its own and doesn't stop at a failure. The
    // subfolder "kept" is chosen too, yet it is expected to stay without being listed as left.
    const platform::EmptyingRule everyEntry{[](const std::string&, const struct stat&) { return true; }, {}, false};

    const auto emptied = platform::emptyFolder(out.string(), everyEntry);
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // refusal to dereference.
    EXPECT_FALSE(emptied.refusal) << *emptied.refusal;
    EXPECT_TRUE(emptied.left.empty());
    EXPECT_FALSE(fs::exists(out / "race.db"));
    // is_symlink looks at the entry itself, so this asks whether the link is gone, while the
    // secret's contents further down show that its target isn't.
    EXPECT_FALSE(fs::is_symlink(out / "key"));
    EXPECT_TRUE(fs::is_directory(out / "kept"));
    EXPECT_EQ(contents(places.secret), "private");

    // The folder itself a link laid in the group's folder: nothing of where it leads goes.
    const fs::path staging = places.club / "staging";
    fs::create_directory_symlink(places.own, staging);
    const auto refused = platform::emptyFolder(staging.string(), everyEntry);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->rfind("Nothing was removed from " + staging.string() + ". The link " + staging.string(), 0),
              0u) << *refused.refusal;
    EXPECT_EQ(contents(places.secret), "private");

    // A folder that doesn't exist is reported by a flag of its own and isn't a refusal, so a
    // caller can treat it as already empty.
    const auto missing = platform::emptyFolder((places.club / "gone").string(), everyEntry);
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.refusal);
}

// Entries go in name order; one that stays is named, and a rule that stops
// there leaves the rest as they are.
TEST(FolderEmptying, AnEntryThatStaysIsNamedAndStopsTheRuleThatSaysSo)
{
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopping at the first" : "going on");
        Places places;
        for (const char* name : {"a", "b", "c", "d.txt"})
            std::ofstream(places.club / name) << name;
        // The first function leaves d.txt unchosen. The second removes by name relative to the
        // open folder and reports failure for b without touching it.
        const platform::EmptyingRule rule{
            [](const std::string& name, const struct stat&) { return name != "d.txt"; },
            [](int folder, const std::string& name) { return name != "b" && ::unlinkat(folder, name.c_str(), 0) == 0; },
            stop};
        const auto emptied = platform::emptyFolder(places.club.string(), rule);
        // The list is the same in both rounds: d.txt was never chosen, and when the rule stops at
        // b, the c behind it was not tried and so isn't named.
        EXPECT_EQ(emptied.left, std::vector<std::string>{"b"});
        EXPECT_FALSE(fs::exists(places.club / "a"));
        // In name order a goes and b fails. Going on then removes c, while stopping leaves it, so
        // c exists exactly when stop is true.
        EXPECT_EQ(fs::exists(places.club / "c"), stop);
        EXPECT_TRUE(fs::exists(places.club / "d.txt"));
    }
}

TEST(PathWalk, AnEntryIsRemovedByItsNameInTheFolderTheWalkReaches)
{
    Places places;
    std::ofstream(places.club / "race.db") << "rows";
    fs::create_symlink(places.secret, places.club / "key.db");
    fs::create_directory_symlink(places.own, places.club / "folder");
    fs::create_directory(places.club / "empty");
    // The order of the cases matters: "nothing there" names race.db again and relies on the first
    // case having removed it. An entry already absent, or a missing folder above it, gives false
    // with no error, so only a nonzero error means a refusal.
    struct Case {
        const char* what;
        fs::path path;
        bool removed;
        int error;
    } const cases[] = {
        {"a file", places.club / "race.db", true, 0},
        {"a link, not what it leads to", places.club / "key.db", true, 0},
        {"an empty folder", places.club / "empty", true, 0},
        {"nothing there", places.club / "race.db", false, 0},
        {"a folder missing on the way", places.club / "gone" / "race.db", false, 0},
        {"through a link in the group's folder", places.club / "folder" / "secret.txt", false, EPERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code error;
        EXPECT_EQ(platform::removeEntry(c.path.string(), error), c.removed);
        EXPECT_EQ(error.value(), c.error) << error.message();
        // symlink_status doesn't follow links, so a link left behind would be noticed even if its
        // target were gone.
        EXPECT_FALSE(c.removed && fs::exists(fs::symlink_status(c.path)));
    }
    EXPECT_EQ(contents(places.secret), "private");
}

TEST(PathWalk, FoldersAreMadeOnlyWhereTheWalkLeads)
{
    Places places;
    fs::create_directory_symlink(places.own, places.root / "mine");
    fs::create_directory_symlink(places.own, places.club / "folder");
    struct Case {
        const char* what;
        fs::path path;
        // Differs from path where a link of this user's is followed: mine/new has to appear as
        // own/new.
        fs::path made;       // where the folder is then; empty when refused
        std::string why;     // how the refusal begins
    };
    const Case cases[] = {
        {"missing folders on the way", places.club / "a" / "b" / "c", places.club / "a" / "b" / "c", ""},
        {"through our own link", places.root / "mine" / "new", places.own / "new", ""},
        {"one already there", places.own, places.own, ""},
        {"through a link in the group's folder", places.club / "folder" / "x" / "y", {},
         "The link " + (places.club / "folder").string()},
        {"a file at its name", places.secret, {}, places.secret.string() + " is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(platform::makeFoldersWalked(c.path.string(), &why), !c.made.empty()) << why;
        if (!c.made.empty()) {
            EXPECT_TRUE(fs::is_directory(c.made));
        } else {
            // Only the beginning is compared, so the table needn't repeat the rest of the message.
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        }
    }
    // The refused path led through the club's link into this folder, so an x here would mean that
    // a folder was made before the link was judged.
    EXPECT_FALSE(fs::exists(places.own / "x"));
    const auto held = platform::openFolder(places.own.string());
    ASSERT_TRUE(held.ok()) << held.why();
    // The whole list, in name order, shows that just one entry was added: "new" from the case
    // through our own link, beside the secret from the setup.
    EXPECT_EQ(platform::heldFolderEntries(held.fd.get()), (std::vector<std::string>{"new", "secret.txt"}));
}
