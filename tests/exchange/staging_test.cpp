// Staging for a mail, the floppy drive and the hand-off of one mail: the staging
// folder holds exactly the list after each hand-off, a drive must be one that is
// there, and the link carries what the receiver must read, whatever the name.
#include "club_users.h"
#include "exchange_fixture.h"

#include "exchange/floppy_transfer.h"
#include "exchange/mail_handoff.h"
#include "exchange/staging.h"
#include "file_bytes.h"
#include "private_home.h"
#include "root_only.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "store/engine.h"

#include <QUrl>
#include <QUrlQuery>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class StagingTest : public ExchangeTest {};

TEST_F(StagingTest, StagingEmptiesTheFolderOfFilesOnlyAndCopiesTheList)
{
    const fs::path folder = fs::path(staging());
    fs::create_directories(folder / "Awards");
    std::ofstream(folder / "old mail.db") << "old";
    std::ofstream(folder / "Awards" / "kept.db") << "kept";
    const fs::path outside = fs::path(base()) / "outside.txt";
    std::ofstream(outside) << "outside";
    fs::create_symlink(outside, folder / "link.db");

    EXPECT_EQ(exchange::stageFiles(this->folder(), {"Alpha.db", "MembersList1.db", "Alpha.db"}, folder.string()),
              std::nullopt);
    EXPECT_EQ(filesIn(folder.string()), (Names{"Alpha.db", "MembersList1.db"}));
    EXPECT_TRUE(fs::exists(folder / "Awards" / "kept.db"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.db"));
    EXPECT_TRUE(fs::exists(outside));

    // A file missing from the list's source stops the staging there.
    EXPECT_EQ(exchange::stageFiles(this->folder(), {"MembersList1.db", "Charlie.db", "Alpha.db"}, folder.string()),
              "Cannot open file " + this->folder() + "/Charlie.db");
    EXPECT_EQ(filesIn(folder.string()), Names{"MembersList1.db"});
}

// A table repair's saved copy may be the only one of a table's rows. Left in the
// folder itself by an earlier run (told by its note), it moves with the note
// into the repairs' folder, even when a listed file has its name; one already
// there stays as it is. When it cannot move, nothing is removed or staged.
TEST_F(StagingTest, ARepairsSavedCopyIsNeverAFileOfTheMail)
{
    const fs::path folder = fs::path(staging());
    const fs::path repairs = platform::repairsFolderIn(folder.string());
    const std::string table = (fs::path(base()) / "Other" / "MembersList1.db").string();
    fs::create_directories(repairs);
    std::ofstream(folder / "MembersList1.db") << "earlier copy";
    ASSERT_EQ(platform::writeRepairNote((folder / "MembersList1.db").string(), table), std::error_code());
    std::ofstream(repairs / "MembersList1.db") << "copy of this run";
    ASSERT_EQ(platform::writeRepairNote((repairs / "MembersList1.db").string(), table), std::error_code());
    // A note whose copy went: the next opening drops it; the mail does not take it.
    ASSERT_EQ(platform::writeRepairNote((folder / "RaceMap1.db").string(), table), std::error_code());

    EXPECT_EQ(exchange::stageFiles(this->folder(), {"MembersList1.db", "Alpha.db"}, folder.string()), std::nullopt);
    EXPECT_EQ(filesIn(folder.string()), (Names{"Alpha.db", "MembersList1.db"}));
    EXPECT_EQ(testsupport::readBytes(folder / "MembersList1.db"),
              testsupport::readBytes(fs::path(this->folder()) / "MembersList1.db"));
    EXPECT_EQ(filesIn(repairs.string()), (Names{"MembersList1-2.db", "MembersList1-2.db.repairing", "MembersList1.db",
                                               "MembersList1.db.repairing", "RaceMap1.db.repairing"}));
    EXPECT_EQ(testsupport::readBytes(repairs / "MembersList1-2.db"), "earlier copy");
    EXPECT_EQ(testsupport::readBytes(repairs / "MembersList1.db"), "copy of this run");
    EXPECT_EQ(platform::readRepairNote(platform::repairNotePath((repairs / "MembersList1-2.db").string())), table);

    // The repairs' folder cannot be made: the earlier copy and the folder stay as they are.
    fs::remove_all(repairs);
    std::ofstream(repairs) << "no folder";
    std::ofstream(folder / "Charlie.db") << "earlier copy";
    ASSERT_EQ(platform::writeRepairNote((folder / "Charlie.db").string(), table), std::error_code());
    EXPECT_EQ(exchange::stageFiles(this->folder(), {"Alpha.db"}, folder.string()),
              "Cannot move file " + platform::repairNotePath((folder / "Charlie.db").string()));
    EXPECT_EQ(filesIn(folder.string()),
              (Names{"Alpha.db", "Charlie.db", "Charlie.db.repairing", "MembersList1.db", "Repairs"}));
}

TEST_F(StagingTest, TheFloppyDriveMustBeALetterThatIsThere)
{
    const std::string driveA = driveFolder('a');
    struct Case { const char* drive; std::string message; bool done; };
    const Case cases[] = {
        {"", exchange::noDriveText, false},
        {" ", exchange::noDriveText, false},
        {"1", "The STIFFY/FLOPPY disk drive \"1\" is not a drive letter. Enter the Letter Only!", false},
        {":", "The STIFFY/FLOPPY disk drive \":\" is not a drive letter. Enter the Letter Only!", false},
        {"b", "Drive b: cannot be found!", false},
        {"A", exchange::floppyDoneText, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        const auto outcome = exchange::transferToFloppy(c.drive, base(), folder(), {"RaceMap1.db", "Alpha.db"});
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(filesIn(driveA), (c.done ? Names{"Alpha.db", "RaceMap1.db"} : Names{}));
    }
}

// A drive that is a link another member laid, to the member's Documents, gets
// nothing: the link is named and the Documents stay as they were.
TEST_F(StagingTest, ADriveThatIsAnotherMembersLinkGetsNothing)
{
    const testsupport::PrivateHome home(fs::path(base()) / "home", {});
    const fs::path drive = platform::driveFolder('a', base());
    ASSERT_EQ(testsupport::layOthersLink(home.documents, drive), "");
    const auto before = home.snapshot();
    const auto outcome = exchange::transferToFloppy("A", base(), folder(), {"RaceMap1.db", "Alpha.db"});
    EXPECT_FALSE(outcome.done);
    const std::string told = "Nothing was copied to drive A: The link " + drive.string();
    EXPECT_EQ(outcome.message.rfind(told, 0), 0u) << outcome.message;
    EXPECT_EQ(home.snapshot(), before);
}

// Gives the tree to the club's group, every entry writable by the group, and
// the home to the member: the two members' places as a shared desktop has them.
void shareTreeWithTheClub(const fs::path& base, const fs::path& home)
{
    ASSERT_EQ(testsupport::shareWithTheClub(base), "");
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (entry.path() == home || entry.path().string().rfind(home.string() + "/", 0) == 0) {
            ASSERT_EQ(::lchown(entry.path().c_str(), testsupport::kMember, testsupport::kMember), 0);
            continue;
        }
        ASSERT_EQ(::lchown(entry.path().c_str(), 0, testsupport::kClubGroup), 0);
        if (!entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::group_write, fs::perm_options::add);
    }
    ASSERT_EQ(::lchown(home.c_str(), testsupport::kMember, testsupport::kMember), 0);
}

// The member staging a mail, with the staging folder or the race file a link
// the other member laid into the member's home: the member is told which link,
// and nothing in the home is deleted, added or changed.
TEST_F(StagingTest, AsAMemberAnotherMembersLinkLeadsNoStagingIntoTheHome)
{
    SKIP_UNLESS_ROOT("the club's two members");
    store::engine().closeAll();
    const fs::path club(folder());
    const testsupport::PrivateHome home(fs::path(base()) / "home", {club / "MembersList1.db"});
    const fs::path stagingFolder = staging();
    fs::create_directories(stagingFolder);
    shareTreeWithTheClub(base(), home.home);
    const fs::path raceFile = club / "Alpha.db";
    struct Case {
        const char* what;
        fs::path at, target;
        std::string told;
    };
    const Case cases[] = {
        {"the staging folder a link to the member's Documents", stagingFolder, home.documents,
         "Cannot create folder " + stagingFolder.string() + ": The link " + stagingFolder.string()},
        {"the race file a link to the member's private file", raceFile, home.privateFile,
         "Cannot open file " + raceFile.string() + ": The link " + raceFile.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path aside = c.at.string() + ".aside";
        fs::rename(c.at, aside);
        ASSERT_EQ(testsupport::layOthersLink(c.target, c.at), "");
        const auto before = home.snapshot();
        const auto staged = testsupport::asMember(testsupport::kMember, [&] {
            return exchange::stageFiles(folder(), {"Alpha.db"}, stagingFolder.string()).value_or("staged");
        });
        ASSERT_TRUE(staged.ran) << staged.output;
        EXPECT_EQ(staged.output.rfind(c.told, 0), 0u) << staged.output;
        EXPECT_EQ(home.snapshot(), before);
        fs::remove(c.at);
        fs::rename(aside, c.at);
    }
}

exchange::HandOff handOffFor(std::size_t button, const std::string& address, const std::string& name,
                             const std::string& source, const std::string& staging)
{
    return {exchange::mailButtons[button], address, name, {"Alpha.db"}, source, staging};
}

TEST_F(StagingTest, TheLinkDecodesToExactlyTheSubjectAndBody)
{
    const std::string name = "Hawks & Doves #1 ?";
    const auto outcome = exchange::handOff(handOffFor(2, "  fed@example.org ", name, folder(), staging()), launcher);
    ASSERT_EQ(outcome.result, exchange::HandOffResult::Opened);
    ASSERT_EQ(launcher.urls, Names{outcome.link});
    const QUrl url(QString::fromStdString(outcome.link), QUrl::StrictMode);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "fed@example.org");
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (QPair<QString, QString>{"Subject", "Hawks & Doves #1 ? - Race Results"}));
    EXPECT_EQ(items[1], (QPair<QString, QString>{"Body", exchange::attachStagedText}));
    EXPECT_EQ(filesIn(staging()), Names{"Alpha.db"});
}

TEST_F(StagingTest, RefusalsAndFailuresOfOneHandOff)
{
    struct Case {
        const char* what;
        std::size_t button;
        std::string address;
        bool urlsFail;
        exchange::HandOffResult result;
        std::string message;
        bool staged;
        bool linked;
    };
    using R = exchange::HandOffResult;
    const Case cases[] = {
        {"blank club address", 0, "   ", false, R::AddressMissing, "Club E-Mail address is not entered!", false, false},
        {"no @", 1, "div.example.org", false, R::AddressRefused,
         "The address in \"E - Mail for DIV/SECTION\" is not a usable E-Mail address: div.example.org", false, false},
        {"a query in the address", 3, "comb@example.org?cc=x@y", false, R::AddressRefused,
         "The address in \"E - Mail for COMBINE\" is not a usable E-Mail address: comb@example.org?cc=x@y", false,
         false},
        {"no mail program", 0, "club@example.org", true, R::NotOpened, exchange::mailNotOpenedText, true, true},
        {"national without an address", 4, "ignored@example.org", false, R::Opened, "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(staging());
        launcher.urls.clear();
        launcher.urlsFail = c.urlsFail;
        const auto outcome = exchange::handOff(handOffFor(c.button, c.address, "Kestrels", folder(), staging()),
                                               launcher);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(filesIn(staging()), c.staged ? Names{"Alpha.db"} : Names{});
        EXPECT_EQ(launcher.urls.size(), c.linked ? 1u : 0u);
    }
    EXPECT_EQ(launcher.urls.back().rfind("mailto:?Subject=Kestrels%20-%20Race%20Results&Body=", 0), 0u);
}

}
