#include "main_window_fixture.h"

#include "file_bytes.h"
#include "private_home.h"
#include "store/table.h"
#include "ui/shared_values.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The older layout: one organisation's tables straight in the level folder.
void writeOlderLayout(const fs::path& levelFolder, const std::string& orgName)
{
    fs::create_directories(levelFolder / "Races");
    store::TableDef fixList;
    fixList.fields = {{"OrgName", store::FieldType::String, 30}};
    store::Table fix(levelFolder.string(), "FixList");
    fix.createTable(fixList);
    fix.open();
    fix.append();
    fix.setString("OrgName", orgName);
    fix.post();
    fix.close();
    store::Table members(levelFolder.string(), "MembersList1");
    members.createTable(fixList);
    std::ofstream(levelFolder / "notes.txt") << "kept";
    std::ofstream(levelFolder / ".hidden") << "kept";
    std::ofstream(levelFolder / "Races" / "Race 1.db") << "kept";
}

// Refuses to move one entry, as a read-only file would be refused.
class RefusingMover final : public app::EntryMover {
public:
    explicit RefusingMover(std::string refused) : m_refused(std::move(refused)) {}
    platform::MoveOutcome move(const platform::Opened& from, const platform::Opened& to,
                               const std::string& name) override
    {
        if (name == m_refused)
            return platform::MoveOutcome::ReadOnly;
        return m_real.move(from, to, name);
    }

private:
    std::string m_refused;
    app::FileSystemMover m_real;
};

}

TEST_F(MainWindowTest, OlderLayoutMovesIntoAFolderOfItsOwn)
{
    writeOlderLayout(base() / "PavClub", "  Old Club ");
    start();
    const fs::path moved = base() / "PavClub" / "Old Club";
    EXPECT_EQ(testsupport::entryNames(base() / "PavClub"), std::vector<std::string>{"Old Club"});
    EXPECT_EQ(testsupport::entryNames(moved),
              (std::vector<std::string>{".hidden", "FixList.db", "MembersList1.db", "Races", "notes.txt"}));
    EXPECT_TRUE(fs::exists(moved / "Races" / "Race 1.db"));
    // The name is registered as its folder is named, so the list opens that folder.
    EXPECT_EQ(registry("Clubs"), std::vector<std::string>{"Old Club"});
    EXPECT_EQ(listed("ClubCombo"), QStringList{"Old Club"});
    for (const char* other : {"Sections", "Unions", "Combines"})
        EXPECT_TRUE(registry(other).empty()) << other;
    EXPECT_TRUE(messages.none());

    store::Table fix(moved.string(), "FixList");
    fix.open();
    fix.first();
    EXPECT_EQ(fix.asString("OrgName"), "  Old Club ");
}

// FixList's name becomes a folder name: one that is no plain folder name leaves
// the level as it is, with nothing moved, made or registered.
TEST_F(MainWindowTest, OlderLayoutWhoseNameIsNoFolderNameIsLeftAlone)
{
    for (const char* name : {"../../victim", "..", "a/b", "   "}) {
        SCOPED_TRACE(name);
        fs::remove_all(base() / "PavClub");
        writeOlderLayout(base() / "PavClub", name);
        const auto before = testsupport::entryNames(base() / "PavClub");
        start();
        EXPECT_EQ(testsupport::entryNames(base() / "PavClub"), before);
        EXPECT_TRUE(registry("Clubs").empty());
        EXPECT_FALSE(fs::exists(base() / ".." / "victim"));
        stop();
    }
}

TEST_F(MainWindowTest, OlderLayoutIsLeftAloneOnceTheLevelHasARow)
{
    start();
    add("FedLable", "Highveld");
    stop();
    writeOlderLayout(base() / "PavFed", "Old Union");
    start();
    EXPECT_TRUE(fs::exists(base() / "PavFed" / "FixList.db"));
    EXPECT_EQ(registry("Unions"), std::vector<std::string>{"Highveld"});
    EXPECT_EQ(listed("FedCombo"), QStringList{"Highveld"});
}

TEST_F(MainWindowTest, RefusedMoveStopsTheStartAndIsRetriedAtTheNext)
{
    writeOlderLayout(base() / "PavDiv", "Old Section");
    RefusingMover refusing("notes.txt");
    start(&refusing);
    const std::string levelFolder = ui::shared().baseFolder + "/PavDiv";
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot move file " + levelFolder + "/notes.txt"});
    // No row yet, and FixList.db still where the next start looks for it.
    EXPECT_TRUE(registry("Sections").empty());
    EXPECT_TRUE(listed("SecCombo").isEmpty());
    EXPECT_TRUE(fs::exists(base() / "PavDiv" / "FixList.db"));
    EXPECT_TRUE(fs::exists(base() / "PavDiv" / "notes.txt"));
    stop();

    messages.clear();
    start();
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(registry("Sections"), std::vector<std::string>{"Old Section"});
    EXPECT_EQ(testsupport::entryNames(base() / "PavDiv"), std::vector<std::string>{"Old Section"});
    EXPECT_TRUE(fs::exists(base() / "PavDiv" / "Old Section" / "notes.txt"));
    EXPECT_TRUE(fs::exists(base() / "PavDiv" / "Old Section" / "FixList.db"));
}

// What the new folder already holds is never moved over, a table no more than
// any other entry: the start stops at that entry, saying so, and the next start
// goes on once it is moved away.
TEST_F(MainWindowTest, AnEntryTheNewFolderHoldsAlreadyStopsTheMoveUntilItIsMovedAway)
{
    struct Case {
        const char* level;
        const char* registryName;
        const char* organisation;
        const char* entry;
        bool table;   // laid as a table of the program's own, which the store moves
    } const cases[] = {
        {"PavClub", "Clubs", "Old Club", "notes.txt", false},
        {"PavDiv", "Sections", "Old Section", "MembersList1.db", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const fs::path level = base() / c.level, target = level / c.organisation;
        writeOlderLayout(level, c.organisation);
        fs::create_directory(target);
        if (c.table) {
            store::TableDef def;
            def.fields = {{"Earlier", store::FieldType::String, 10}};
            store::Table(target.string(), "MembersList1").createTable(def);
        } else
            std::ofstream(target / c.entry) << "earlier";
        const std::string earlier = testsupport::readBytes(target / c.entry);
        const std::string kept = testsupport::readBytes(level / c.entry);
        messages.clear();
        start();
        const std::string levelFolder = ui::shared().baseFolder + "/" + c.level;
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0].rfind("Cannot move file " + levelFolder + "/" + c.entry + ": " + levelFolder
                                                + "/" + c.organisation + " already holds an entry named " + c.entry,
                                            0),
                  0u)
            << messages.texts()[0];
        EXPECT_TRUE(registry(c.registryName).empty());
        EXPECT_EQ(testsupport::readBytes(target / c.entry), earlier);
        EXPECT_EQ(testsupport::readBytes(level / c.entry), kept);
        EXPECT_TRUE(fs::exists(level / "FixList.db"));
        stop();

        fs::rename(target / c.entry, base() / (std::string("earlier ") + c.entry));
        messages.clear();
        start();
        EXPECT_TRUE(messages.none());
        EXPECT_EQ(registry(c.registryName), std::vector<std::string>{c.organisation});
        EXPECT_EQ(testsupport::readBytes(target / c.entry), kept);
        stop();
    }
}

// Another member of the group lays an older layout whose organisation's folder
// is a link to this user's home, with files named as the home's own: the start
// stops at the link, says so, and nothing of the level folder reaches the home.
TEST_F(MainWindowTest, AnOlderLayoutWhoseFolderIsAnothersLinkToTheHomeMovesNothing)
{
    const testsupport::PrivateHome home(base() / "home", {});
    writeOlderLayout(base() / "PavClub", "Kestrels");
    fs::create_directory(base() / "PavClub" / ".ssh");
    std::ofstream(base() / "PavClub" / ".ssh" / "authorized_keys") << "ssh-ed25519 AAAA other@member\n";
    fs::create_directory(base() / "PavClub" / "Documents");
    std::ofstream(base() / "PavClub" / "Documents" / "letter.txt") << "theirs";
    std::ofstream(base() / "PavClub" / ".profile") << "theirs";
    const fs::path at = base() / "PavClub" / "Kestrels";
    ASSERT_EQ(testsupport::layOthersLink(home.home, at), "");
    const auto before = home.snapshot();
    const auto levelBefore = testsupport::entryNames(base() / "PavClub");

    start();
    ASSERT_EQ(messages.texts().size(), 1u);
    const std::string said = messages.texts()[0];
    EXPECT_NE(said.find("The link " + ui::shared().baseFolder + "/PavClub/Kestrels (to " + home.home.string() + ")"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Nothing was moved"), std::string::npos) << said;
    EXPECT_EQ(home.snapshot(), before);
    EXPECT_EQ(testsupport::entryNames(base() / "PavClub"), levelBefore);
    EXPECT_TRUE(registry("Clubs").empty());
}
