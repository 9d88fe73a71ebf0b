/*
 * Checks the deletion of an organisation's files in its two forms, one for a new season that
 * spares the registers and one for everything. The first tests call the clearing functions
 * directly on temporary folders filled with dummy files and read the outcome together with what
 * the folder still holds. The later ones open a real organisation through the NewSeason fixture,
 * queue an answer, click a box in the clearing window, then compare messages, dialog result and
 * files. The answer has to be queued before the click, because the question is asked during it. A
 * successful clearing also closes the tables and drops the organisation's alias, so a test has to
 * open the organisation again before it reads rows.
 */
#include "file_bytes.h"
#include "open_organisation.h"
#include "private_home.h"
#include "scripted_messages.h"
#include "temp_folder.h"
#include "window_test.h"

#include "app/TClearDataWindow.h"
#include "organisation/organisation_opening.h"
#include "app/season_clearing.h"
#include "catalogue/organisation_alias.h"
#include "platform/folders.h"
#include "catalogue/catalogue_entry.h"
#include "store/engine.h"
#include "catalogue/race_file.h"
#include "race/kept_race_files.h"
#include "ui/shared_values.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

// Makes a one-byte file together with the folders above it. A file already there is truncated,
// since an output stream opens that way by default.
void touch(const fs::path& path)
{
    // An output stream does not create missing folders; without this the write would fail silently
    // and the test would run on an emptier folder than it lists.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Compared whole with what the window asks, so a change of wording or of the double blanks in the
// window has to be made here too.
const QString newSeasonQuestion = QStringLiteral(
    "Are you sure you want to clear the files for the new season?  The only files to be retained will be: "
    "Member Register, Distances, Race Stations, Bird Registration, Provincial Names, Club Names and Fixed "
    "Information");
const QString allFilesQuestion =
    QStringLiteral("Are you sure you want to clear ALL the files in this directory? You will loose ALL data!");

}

TEST(SeasonClearing, KeptFilesGoByTheTableNameAndItsDot)
{
    struct Case {
        const char* name;
        bool kept;
    };
    // The text before the dot has to equal a kept table's name exactly, capitals included, while
    // the extension does not matter. "MembersList10.DB" fails because a 0 stands where the dot
    // should be, "Clubs" because it has no dot, and ".Clubs.db" because its dot comes first.
    const Case cases[] = {
        {"MembersList1.db", true},   {"MembersList1.PX", true},   {"MembersList1.db-wal", true},
        {"DistanceRecord.db", true}, {"DistPoint.db", true},      {"BirdRegister.db", true},
        {"ProvList.db", true},       {"Clubs.XG0", true},         {"FixList.db", true},
        {"MembersList10.DB", false}, {"ClubsOld.DB", false},      {"memberslist1.db", false},
        {"MembersList1", false},     {"FilesData.db", false},     {"RaceMap1.db", false},
        {"DistPointX.db", false},    {"Clubs", false},            {".Clubs.db", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::keptForNewSeason(c.name), c.kept);
    }
}

TEST(SeasonClearing, DeletesOnlyTheFilesOfTheFolderItself)
{
    testsupport::TempFolder base;
    const fs::path level = base / "PavClub";
    const fs::path folder = level / "Kestrels";
    // Registers that stay, near misses of their names, race tables, a hidden file and a plain text
    // file, so that both the rule for names and the reach of the deletion show in one folder.
    for (const char* name : {"MembersList1.db", "MembersList1.PX", "Clubs.XG0", "ClubsOld.DB", "MembersList10.DB",
                             "memberslist1.db", "RaceMap1.db", "FilesData.db", "Cape Town.db", ".hidden", "notes.txt"})
        touch(folder / name);
    touch(folder / "Archive" / "RaceMap1.db");
    touch(level / "beside.txt");
    touch(level / "Other" / "RaceMap1.db");

    // "Cape Town.db", ".hidden" and "notes.txt" go as well: a new season deletes whatever is not
    // on the kept list, not just known tables. The expected names stand in byte order, which puts
    // ".PX" before ".db".
    auto outcome = app::clearOrganisationFolder(folder.string(), app::Clearing::NewSeason);
    EXPECT_TRUE(outcome.cleared());
    EXPECT_EQ(platform::folderEntries(folder.string()),
              (Names{"Archive", "Clubs.XG0", "MembersList1.PX", "MembersList1.db"}));

    // Runs on what the first clearing left, so the three register files are what it has to delete.
    // The subfolder Archive stays, and does not count as a failure.
    outcome = app::clearOrganisationFolder(folder.string(), app::Clearing::AllFiles);
    EXPECT_TRUE(outcome.cleared());
    EXPECT_EQ(platform::folderEntries(folder.string()), Names{"Archive"});

    EXPECT_TRUE(fs::exists(folder / "Archive" / "RaceMap1.db"));
    EXPECT_TRUE(fs::exists(level / "beside.txt"));
    EXPECT_TRUE(fs::exists(level / "Other" / "RaceMap1.db"));

    // A folder that does not exist is no success: cleared() is false although there was nothing to
    // delete.
    outcome = app::clearOrganisationFolder((level / "Gone").string(), app::Clearing::AllFiles);
    EXPECT_FALSE(outcome.folderFound);
    EXPECT_FALSE(outcome.cleared());
}

TEST(SeasonClearing, APathThatIsNotAnOrganisationsOwnFolderChangesNothing)
{
    testsupport::TempFolder base;
    // The paths below resolve to two places: three of them to PavClub, and the one ending in
    // "/../.." to the base above it. A file is laid at both levels, so a clearing that followed
    // the path would show as a missing file.
    const fs::path level = base / "PavClub";
    touch(base / "PavClub.db");
    touch(level / "registry.db");
    touch(level / "Kestrels" / "MembersList1.db");
    touch(level / "Kestrels" / "RaceMap1.db");
    const std::string levelFolder = level.string();
    const std::string organisation = (level / "Kestrels").string();
    // An empty name, "." or ".." joined to the level folder.
    for (const std::string& folder : {levelFolder + "/", levelFolder + "/.", organisation + "/..",
                                      organisation + "/../.."}) {
        SCOPED_TRACE(folder);
        const auto outcome = app::clearOrganisationFolder(folder, app::Clearing::AllFiles);
        EXPECT_FALSE(outcome.folderFound);
        EXPECT_TRUE(fs::exists(base / "PavClub.db"));
        EXPECT_TRUE(fs::exists(level / "registry.db"));
        EXPECT_TRUE(fs::exists(level / "Kestrels" / "RaceMap1.db"));
    }
}

TEST(SeasonClearing, AnEntryThatWillNotGoIsReported)
{
    testsupport::TempFolder base;
    const fs::path folder = base / "Kestrels";
    touch(folder / "FilesData.db");
    // A folder where a table file belongs cannot be deleted as a file, and would
    // keep the next opening from creating the table.
    touch(folder / "RaceMap1.db" / "inside");
    // Empty on purpose: std::filesystem::remove deletes an empty folder, so this one would vanish
    // if entries were removed without looking at their kind. Notes has no table extension and is
    // therefore left without being reported.
    fs::create_directories(folder / "Spare.DB");
    fs::create_directories(folder / "Notes");

    // The second pass works on the folder as the first left it, FilesData.db already gone, and has
    // to report the same two names again.
    for (const auto clearing : {app::Clearing::NewSeason, app::Clearing::AllFiles}) {
        const auto outcome = app::clearOrganisationFolder(folder.string(), clearing);
        EXPECT_FALSE(outcome.cleared());
        EXPECT_EQ(outcome.notDeleted, (Names{"RaceMap1.db", "Spare.DB"}));
        EXPECT_EQ(platform::folderEntries(folder.string()), (Names{"Notes", "RaceMap1.db", "Spare.DB"}));
    }
}

// A table its owner marked read-only stays at either clearing, whoever runs, with
// the files SQLite keeps beside it, and is named as kept; in a folder so marked
// every file stays. The rest goes as ever.
TEST(SeasonClearing, AMarkedTableStaysWithWhatLiesBesideItAndIsNamed)
{
    struct Case {
        const char* what;
        app::Clearing clearing;
        bool folderMarked;
        // The names the outcome reports as kept for their mark, and the folder's full listing
        // afterwards. They differ: MembersList1.db survives a new season as a register, so it is
        // in left but not in kept, and the -shm and -wal files stay without being named.
        Names kept, left;
        bool recorded;   // the race file Beta, named in the record of kept race files
    };
    // In byte order, capitals before small letters, because the list is also compared directly
    // with the folder's listing in the last case.
    const Names everything{"Beta.db", "Beta.db-shm", "Beta.db-wal", "MembersList1.db", "RaceMap1.db", "notes.txt"};
    const Case cases[] = {
        {"new season", app::Clearing::NewSeason, false, {"Beta.db"},
         {"Beta.db", "Beta.db-shm", "Beta.db-wal", "KeptRaceFiles.db", "MembersList1.db"}, true},
        {"all files", app::Clearing::AllFiles, false, {"Beta.db"},
         {"Beta.db", "Beta.db-shm", "Beta.db-wal", "KeptRaceFiles.db"}, true},
        // Nothing went, the programme included: there is nothing to record.
        {"all files in a folder marked read-only", app::Clearing::AllFiles, true,
         {"Beta.db", "MembersList1.db", "RaceMap1.db", "notes.txt"}, everything, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder base;
        const fs::path folder = base / "Kestrels";
        for (const auto& name : everything) {
            touch(folder / name);
            // Overwrites the dummy byte with the file's own name, so the later check can tell that
            // a surviving file still has its own content.
            std::ofstream(folder / name) << name;
        }
        // On POSIX systems deleting a file needs write permission on its folder, not on the file.
        // The mark alone would not stop the deletion, so the clearing has to look at it.
        fs::permissions(folder / "Beta.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (c.folderMarked)
            fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        const auto outcome = app::clearOrganisationFolder(folder.string(), c.clearing);
        // Given back straight after the clearing, because entries of a folder without write
        // permission cannot be removed afterwards.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(outcome.cleared());
        EXPECT_EQ(outcome.keptMarked, c.kept);
        EXPECT_EQ(platform::folderEntries(folder.string()), c.left);
        for (const auto& name : c.left) {
            // The clearing writes this table itself, so its bytes are not its name; its content is
            // checked through the record below.
            if (name != race::keptRaceFilesTable + std::string(".db")) {
                EXPECT_EQ(testsupport::readBytes(folder / name), name);
            }
        }
        if (c.recorded) {
            store::Table record(folder.string(), race::keptRaceFilesTable);
            record.open();
            ASSERT_EQ(record.recordCount(), 1);
            EXPECT_EQ(record.asString("RaceName"), "Beta");
        }
        // Closes what the engine holds before the temporary folder goes out of scope at the end of
        // the pass.
        store::engine().closeAll();
    }
}

// Adds scripted answers and a log of the messages shown to an organisation that can be opened. The
// log grows until clear() is called.
class NewSeason : public testsupport::OpenOrganisation {
protected:
    testsupport::ScriptedMessages messages;
};

TEST_F(NewSeason, KeepsTheRegistersAndTheNextOpeningMakesTheRestEmpty)
{
    open();
    addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "Adams"}});
    addRow("DistPoint", {{"RaceName", "Cape Town"}, {"Distance", 512.25}});
    addRow("RaceMap1", {{"RaceName", "Cape Town"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    // The block ends the table object that created the race file before addRow writes to it.
    addRow("FixList", {{"OrgName", "Kestrels RPC"}});
    {
        store::Table race(catalogue::organisationAlias, "Cape Town");
        race.createTable(catalogue::raceFileDef("Cape Town", race::Level::Club));
    }
    addRow("Cape Town", {{"MemNo", "17"}, {"RingNo", "1234"}});
    // A window's table still open on a file that goes.
    store::Table held(catalogue::organisationAlias, "RaceMap1");
    held.open();

    TClearDataWindow window;
    EXPECT_EQ(window.objectName(), "ClearDataWindow");
    const Names before = files();
    // Answered No first: the files stay, the dialog is not accepted and no second message follows,
    // which is why the log below holds the question twice but one report.
    messages.answer({false});
    testsupport::click(window, "CheckBox1");
    EXPECT_EQ(files(), before);
    EXPECT_NE(window.result(), QDialog::Accepted);

    messages.answer({true});
    testsupport::click(window, "CheckBox1");
    EXPECT_EQ(messages.texts(), (Names{newSeasonQuestion.toStdString(), newSeasonQuestion.toStdString(),
                                       "Data files Cleared for the Season!"}));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The clearing closes a table even when another object holds it, and removes the alias, so
    // nothing goes on working with a deleted file.
    EXPECT_FALSE(held.isOpen());
    EXPECT_FALSE(store::engine().hasAlias(catalogue::organisationAlias));
    EXPECT_EQ(files(), (Names{"BirdRegister.db", "Clubs.db", "DistPoint.db", "DistanceRecord.db", "FixList.db",
                              "MembersList1.db", "ProvList.db"}));

    messages.clear();
    open();
    EXPECT_EQ(rows("MembersList1").size(), 1u);
    EXPECT_EQ(rows("DistPoint").size(), 1u);
    EXPECT_EQ(rows("FixList").size(), 1u);
    EXPECT_TRUE(rows("RaceMap1").empty());
    EXPECT_TRUE(rows("RacePlaces").empty());
    // The opening makes RaceMap1 again, empty, but not the file of a single race.
    EXPECT_FALSE(fs::exists(fs::path(folder()) / "Cape Town.db"));
    EXPECT_TRUE(messages.none());
}

TEST_F(NewSeason, TheWindowNamesTheMarkedTableItKept)
{
    open();
    addRow("RaceMap1", {{"RaceName", "Cape Town"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    // Closed before the mark is set and the bytes are read, so that the comparison at the end is
    // with the file at rest.
    store::engine().closeAll();
    const fs::path raceMap = fs::path(folder()) / "RaceMap1.db";
    fs::permissions(raceMap, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string before = testsupport::readBytes(raceMap);

    TClearDataWindow window;
    messages.answer({true});
    testsupport::click(window, "CheckBox2");
    EXPECT_EQ(messages.texts(),
              (Names{allFilesQuestion.toStdString(),
                     "Data files Deleted, but for the files below.\n\nThese files are marked read-only (or their "
                     "folder is), so they were kept:\nRaceMap1.db"}));
    // No KeptRaceFiles.db appears here, unlike with Beta above: RaceMap1 is the programme table,
    // not a race's own file.
    EXPECT_EQ(files(), Names{"RaceMap1.db"});
    EXPECT_TRUE(testsupport::readBytes(raceMap) == before);
}

TEST_F(NewSeason, ClearingAllFilesLeavesAFolderTheNextOpeningFillsAsANewOne)
{
    open(race::Level::Combine);
    addRow("FixList", {{"OrgName", "Western Combine"}});
    addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "Adams"}});

    TClearDataWindow window;
    messages.answer({true});
    testsupport::click(window, "CheckBox2");
    EXPECT_EQ(messages.texts(), (Names{allFilesQuestion.toStdString(), "ALL Data files Deleted!"}));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(fs::is_directory(folder()));

    open(race::Level::Combine);
    // The variable does not hide the namespace in catalogue::CatalogueEntry below, since a name
    // before :: is looked up among namespaces and types, not variables.
    const auto& catalogue = catalogue::tableCatalogue();
    // Counted from the catalogue instead of written as a number, so a table added for this level
    // does not break the test.
    const auto atCombine = std::count_if(catalogue.begin(), catalogue.end(),
                                         [](const catalogue::CatalogueEntry& e) { return e.appliesAt(race::Level::Combine); });
    EXPECT_EQ(static_cast<long>(tableFiles().size()), atCombine);
    // No FixList row: the main option window takes this for a first opening.
    EXPECT_TRUE(rows("FixList").empty());
    EXPECT_TRUE(rows("MembersList1").empty());
}

TEST_F(NewSeason, FilesThatStayAreNamedAndNoSuccessIsClaimed)
{
    open();
    // create_directories throws if a file of that name exists, so the name must be one the opening
    // does not make at this level.
    fs::create_directories(fs::path(folder()) / "RaceMap2.db" / "kept");

    TClearDataWindow window;
    messages.answer({true});
    testsupport::click(window, "CheckBox2");
    // Stops the test here if the report is absent, because the next line reads the second message
    // by index.
    ASSERT_EQ(messages.texts().size(), 2u);
    const std::string report = messages.texts()[1];
    EXPECT_NE(report.find("could not be deleted"), std::string::npos);
    EXPECT_NE(report.find("RaceMap2.db"), std::string::npos);
    EXPECT_EQ(report.find("Deleted!"), std::string::npos);
    EXPECT_EQ(files(), Names{"RaceMap2.db"});
    // The tables are closed all the same: the organisation has to be opened again.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(NewSeason, ReturningDeletesNothing)
{
    open();
    const Names before = files();
    TClearDataWindow window;
    testsupport::click(window, "BitBtn1");
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(messages.none());
    // Leaving by the button keeps the organisation open, where a clearing would have dropped its
    // alias.
    EXPECT_TRUE(store::engine().hasAlias(catalogue::organisationAlias));
}

// The club's folder replaced by another member's link, to the member's private
// organisation or to their Documents: either clearing names the link and deletes
// nothing there; nothing is closed and no success is claimed.
TEST_F(NewSeason, AClubFolderThatIsAnotherMembersLinkIsNotCleared)
{
    open();
    const fs::path club(folder());
    // The tables are closed while their files are handed to the other member's home, then opened
    // again so that each case starts with the alias in place.
    store::engine().closeAll();
    const testsupport::PrivateHome home(fs::path(base()) / "home", {club / "MembersList1.db", club / "RaceMap1.db"});
    open();
    // Beside the club's folder, so moving it away and back is a plain rename.
    const fs::path aside = club.parent_path() / "Kestrels.aside";
    struct Case {
        const char* box;
        QString question;
        fs::path target;
    };
    const Case cases[] = {
        {"CheckBox1", newSeasonQuestion, home.organisation},
        {"CheckBox2", allFilesQuestion, home.organisation},
        {"CheckBox1", newSeasonQuestion, home.documents},
        {"CheckBox2", allFilesQuestion, home.documents},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.target.string());
        // Taken before the link is laid, so that anything the clearing changed behind it shows as
        // a difference.
        const auto before = home.snapshot();
        fs::rename(club, aside);
        ASSERT_EQ(testsupport::layOthersLink(c.target, club), "");
        messages.clear();

        TClearDataWindow window;
        messages.answer({true});
        testsupport::click(window, c.box);
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_EQ(messages.texts()[0], c.question.toStdString());
        const std::string told = "Nothing was removed from " + club.string() + ". The link " + club.string();
        // Position 0 means the message begins with this text; the rest is left unchecked and
        // printed on failure.
        EXPECT_EQ(messages.texts()[1].rfind(told, 0), 0u) << messages.texts()[1];
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_TRUE(store::engine().hasAlias(catalogue::organisationAlias));
        EXPECT_EQ(home.snapshot(), before);

        // Removes the link itself, not the folder it leads to. It has to go first, since a folder
        // cannot be renamed onto a link that still stands there.
        fs::remove(club);
        fs::rename(aside, club);
    }
}
