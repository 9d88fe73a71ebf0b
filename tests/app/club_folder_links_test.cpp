// Two members of a club's group share the base folder (2775). What one member
// lays in it, a link in place of the club's folder or of the clubs' level
// folder, or a pipe at the lock file's name, leads the other member's program
// nowhere: the opening or the start stops by name, and the other member's
// private folder is left with not a byte changed and nothing added.
#include "main_window_fixture.h"

#include "app/base_folder_claim.h"
#include "club_users.h"
#include "file_bytes.h"
#include "small_disk.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


class ClubFolderLinks : public ClubOfTheGroupTest {
protected:
    void SetUp() override
    {
        ClubOfTheGroupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The colleague's own copy of the club, kept private (0700, files 0600).
        fs::create_directory(m_private);
        fs::copy(base() / "PavClub", m_private / "PavClub", fs::copy_options::recursive);
        testsupport::writeBytes(m_private / "notes.txt", "only mine\n");
        // Named as a save killed part way names what it leaves: an opening clears such files in its own folder only.
        testsupport::writeBytes(m_private / "PavClub" / "Kestrels" / ".MembersList1.db.writing-1-1", "mine\n");
        for (const auto& entry : fs::recursive_directory_iterator(m_private)) {
            ::lchown(entry.path().c_str(), testsupport::kColleague, testsupport::kColleague);
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0700 : 0600);
        }
        ::chown(m_private.c_str(), testsupport::kColleague, testsupport::kColleague);
        ::chmod(m_private.c_str(), 0700);
        m_before = testsupport::treeBytes(m_private);
    }

    // The colleague starts and opens the club; what the program said.
    std::string colleagueOpens()
    {
        return startAs(testsupport::kColleague, [&] {
            pick("ClubCombo", QStringLiteral("Kestrels"));
            return std::string();
        });
    }

    // Lays a link to `target` in place of `at` as the member: the folder there is set aside.
    void layAsMember(const fs::path& at, const fs::path& target)
    {
        fs::rename(at, fs::path(at.string() + ".kept"));
        const auto laid = testsupport::asMember(testsupport::kMember, [&] {
            std::error_code ec;
            fs::create_directory_symlink(target, at, ec);
            return ec ? ec.message() : std::string();
        });
        ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
    }

    void putBack(const fs::path& at)
    {
        fs::remove(at);
        fs::rename(fs::path(at.string() + ".kept"), at);
    }

    fs::path m_private = base() / "colleague";
    std::map<std::string, std::string> m_before;
};

TEST_F(ClubFolderLinks, AClubOrLevelFolderSwappedForALinkStopsTheOpeningByNameAndLeavesThePrivateFilesAlone)
{
    struct Case {
        const char* what;
        fs::path at, target;
    };
    const Case cases[] = {
        {"the club's folder a link to the colleague's private club", base() / "PavClub" / "Kestrels",
         m_private / "PavClub" / "Kestrels"},
        {"the clubs' level folder a link to the colleague's private folder", base() / "PavClub",
         m_private / "PavClub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layAsMember(c.at, c.target);
        const std::string said = colleagueOpens();
        EXPECT_NE(said.find("The link " + c.at.string() + " (to " + c.target.string() + ")"), std::string::npos)
            << said;
        EXPECT_EQ(testsupport::treeBytes(m_private), m_before);
        putBack(c.at);
    }
    // Back in place, the club opens as before.
    EXPECT_EQ(colleagueOpens(), "");
}

// A pipe at the lock file's name stops the start within seconds, naming it; the
// start runs in a child the alarm ends, so a hang fails instead of hanging.
TEST_F(ClubFolderLinks, APipeAtTheLockFilesNameStopsTheStartByName)
{
    const fs::path lock = base() / "Pavorin.lock";
    fs::remove(lock);
    const auto laid = testsupport::asMember(testsupport::kMember, [&] {
        return ::mkfifo(lock.c_str(), 0664) == 0 ? std::string() : std::string("cannot make the pipe");
    });
    ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
    const auto start = testsupport::asMember(testsupport::kColleague, [&] {
        ::alarm(10);
        const app::BaseFolderClaim claim(QString::fromStdString(base().string()));
        return claim.refusal() ? claim.refusal()->toStdString() : std::string("started");
    });
    ASSERT_TRUE(start.ran) << start.output;
    EXPECT_EQ(start.output, "The folder " + base().string() + " cannot be used by the program: " + lock.string()
                                + " is a pipe, not a file: the program reads and writes only files there, and "
                                  "nothing was read or written. Move it away or remove it, then try again. The "
                                  "program ends.");
    EXPECT_EQ(testsupport::treeBytes(m_private), m_before);
}

}
