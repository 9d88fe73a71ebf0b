#include "club_users.h"
#include "disk_fault_layer.h"
#include "file_bytes.h"
#include "killed_run.h"
#include "open_organisation.h"
#include "private_home.h"
#include "scripted_messages.h"
#include "window_test.h"

#include "app/TCorruptWindow.h"
#include "organisation/organisation_opening.h"
#include "app/table_repair.h"
#include "catalogue/organisation_alias.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_entry.h"
#include "store/disk_fault_counter.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/job_put_back.h"
#include "catalogue/race_file.h"
#include "ui/file_lists.h"
#include "ui/shared_values.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::breakPages;
using testsupport::readBytes;
using testsupport::writeBytes;
using Names = std::vector<std::string>;
using Rows = std::vector<std::vector<store::Value>>;

namespace {

const std::string corrected = "Corrupt file corrected";
const std::string temporary = "File is a Temporary File. It should have corrected itself now. If not Exit Program "
                              "and return and it will be corrected";

// A value for every field of a row, different from row to row; every fourth row
// leaves its numbers, dates and times empty.
store::Value sample(const store::FieldDef& field, int row, int column)
{
    const bool empty = row % 4 == 0;
    switch (field.type) {
    case store::FieldType::String:
        return "r" + std::to_string(row) + "c" + std::to_string(column);
    case store::FieldType::Integer:
        return empty ? store::Value{} : store::Value{std::int64_t{row * 7 + column}};
    case store::FieldType::Float:
    case store::FieldType::Currency:
        return empty ? store::Value{} : store::Value{row * 1.25 + column / 8.0};
    case store::FieldType::Date:
        return empty ? store::Value{} : store::Value{store::encodeDate(2024, 1 + row % 12, 1 + row % 28)};
    case store::FieldType::Time:
        return empty ? store::Value{} : store::Value{store::encodeTime(row % 24, row % 60, (row * 7) % 60)};
    case store::FieldType::DateTime:
        return empty ? store::Value{}
                     : store::Value{store::encodeDate(2025, 1 + row % 12, 1 + row % 28)
                                    + store::encodeTime(row % 24, column % 60, row % 60, 250)};
    }
    return {};
}

bool sameIndexes(const std::vector<store::IndexDef>& a, const std::vector<store::IndexDef>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].fields != b[i].fields || a[i].primary != b[i].primary
            || a[i].descending != b[i].descending || a[i].caseInsensitive != b[i].caseInsensitive)
            return false;
    }
    return true;
}

}

class TableRepair : public testsupport::OpenOrganisation {
protected:
    testsupport::ScriptedMessages messages;

    // "c:\\APavorin", and the folder of the repairs' saved copies in it.
    std::string sharedFolder() const { return platform::sharedFolder(base()); }
    std::string staging() const { return platform::repairsFolderIn(sharedFolder()); }

    // The repair, and its outcome told as the window tells it.
    bool repair(const std::string& fileName)
    {
        const auto& shared = ui::shared();
        const race::Level level = shared.level()->level;
        const app::RepairPlace place{catalogue::organisationAlias, level, sharedFolder()};
        const catalogue::CatalogueContext context{level, shared.countryIndex, 0};
        const app::RepairOutcome outcome = app::repairTable(
            place, fileName, [&] { catalogue::createCatalogueTables(catalogue::organisationAlias, context); });
        for (const QString& text : TCorruptWindow::outcomeMessages(outcome))
            messages.info(text);
        return outcome.corrected();
    }

    // Fills every field of the table's catalogue layout in `count` rows.
    void fill(const std::string& table, int count)
    {
        store::Table t(catalogue::organisationAlias, table);
        t.open();
        const auto fields = t.definition().fields;
        for (int row = 0; row < count; ++row) {
            t.append();
            for (std::size_t column = 0; column < fields.size(); ++column)
                t.setValue(fields[column].name, sample(fields[column], row, static_cast<int>(column)));
            t.post();
        }
    }

    std::vector<store::IndexDef> indexesOf(const std::string& table)
    {
        store::Table t(catalogue::organisationAlias, table);
        t.open();
        return t.definition().indexes;
    }

    fs::path savedCopy(const std::string& table) const { return fs::path(staging()) / (table + ".db"); }
};

TEST_F(TableRepair, ARegisteredTableComesBackWithEveryRowAndField)
{
    open();
    // MembersList1 registers its co-ordinates as String; BirdRegister leaves BirdName out.
    for (const char* table : {"DistPoint", "MembersList1", "BirdRegister"}) {
        SCOPED_TRACE(table);
        messages.clear();
        fill(table, 9);
        const Rows before = rows(table);
        const Rows keptElsewhere = rows("FixList");

        EXPECT_TRUE(repair(std::string(table) + ".db"));
        EXPECT_EQ(rows(table), before);
        EXPECT_TRUE(sameIndexes(indexesOf(table), catalogue::findCatalogueEntry(table)->def.indexes));
        EXPECT_EQ(messages.texts(), Names{corrected});
        EXPECT_FALSE(fs::exists(savedCopy(table)));
        EXPECT_TRUE(fs::is_directory(staging()));
        EXPECT_EQ(rows("FixList"), keptElsewhere);
    }
}

// Every file of the table goes, whatever its extension and letter case, but a
// log the store set aside unread and told the user it keeps: it may hold the
// only trace of rows the table lost.
TEST_F(TableRepair, TheTablesFilesGoButALogSetAsideForTheUserStays)
{
    open();
    fill("DistPoint", 3);
    const Rows before = rows("DistPoint");
    const fs::path dir(folder());
    const Names gone{"DistPoint.px", "distpoint.XG0"};
    const Names kept{"DistPoint.db-wal.set-aside", "DistPoint.db-journal.set-aside-2"};
    for (const Names* names : {&gone, &kept})
        for (const std::string& name : *names)
            writeBytes(dir / name, name);

    EXPECT_TRUE(repair("DistPoint.db"));
    EXPECT_EQ(rows("DistPoint"), before);
    for (const std::string& name : gone)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(readBytes(dir / name), name);
}

TEST_F(TableRepair, ARegisteredTableWithoutRowsComesBackEmpty)
{
    open();
    EXPECT_TRUE(repair("DistPoint.db"));
    EXPECT_TRUE(rows("DistPoint").empty());
    EXPECT_EQ(messages.texts(), Names{corrected});
}

TEST_F(TableRepair, ARaceFileComesBackByTheRaceFileLayout)
{
    open(race::Level::Combine);
    addRow("RaceMap1", {{"RaceName", "Cape Town"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    {
        store::Table race(catalogue::organisationAlias, "Cape Town");
        race.createTable(catalogue::raceFileDef("Cape Town", race::Level::Combine));
    }
    fill("Cape Town", 30);
    const Rows before = rows("Cape Town");
    ASSERT_EQ(before.size(), 30u);
    ASSERT_EQ(before.front().size(), 67u);

    EXPECT_TRUE(repair("Cape Town.db"));
    EXPECT_EQ(rows("Cape Town"), before);
    EXPECT_TRUE(sameIndexes(indexesOf("Cape Town"), catalogue::raceFileDef("Cape Town", race::Level::Combine).indexes));
    EXPECT_EQ(messages.texts(), Names{corrected});
}

TEST_F(TableRepair, ARaceFileOfTheOlderLayoutKeepsItsSecFracInItsOwnField)
{
    open();
    addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    {
        // The layout before `SecFrac`: the Sec Frac stood in `NationalNom`.
        store::TableDef older = catalogue::raceFileDef("Kimberley", race::Level::Club);
        std::erase_if(older.fields, [](const store::FieldDef& f) { return f.name == "SecFrac"; });
        ASSERT_EQ(older.fields.size(), 66u);
        store::Table race(catalogue::organisationAlias, "Kimberley");
        race.createTable(older);
    }
    addRow("Kimberley", {{"MemNo", "1"}, {"RingNo", "1"}, {"NationalNom", "03"}});
    addRow("Kimberley", {{"MemNo", "1"}, {"RingNo", "2"}, {"NationalNom", "Derby#1"}});

    EXPECT_TRUE(repair("Kimberley.db"));
    EXPECT_EQ(column("Kimberley", "SecFrac"), (Names{"03", ""}));
    EXPECT_EQ(column("Kimberley", "NationalNom"), (Names{"", "Derby#1"}));
    EXPECT_EQ(messages.texts(), Names{corrected});
}

TEST_F(TableRepair, TablesNotRegisteredKeepTheirRows)
{
    struct Case {
        const char* table;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"Clubs", {corrected}},
        {"FixList", {corrected}},
        {"Skoon", {corrected}},                // no key: rows stay in the order appended
        // Tables the creation pass fills with default rows: the saved rows take
        // their place instead of joining them.
        {"ProvList", {corrected}},
        {"TypeList", {corrected}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        messages.clear();
        fill(c.table, 6);
        const Rows before = rows(c.table);
        EXPECT_TRUE(repair(std::string(c.table) + ".db"));
        EXPECT_EQ(rows(c.table), before);
        EXPECT_EQ(messages.texts(), c.messages);
    }
}

TEST_F(TableRepair, AScratchTableComesBackAsAnOpeningMakesIt)
{
    open();
    struct Case {
        const char* table;
        bool defaultRows;   // the creation pass writes some
    };
    const Case cases[] = {{"RaceTemp", false}, {"BirdGroup", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        messages.clear();
        const Rows made = rows(c.table);
        EXPECT_EQ(made.empty(), !c.defaultRows);
        fill(c.table, 6);
        EXPECT_TRUE(repair(std::string(c.table) + ".db"));
        EXPECT_EQ(rows(c.table), made);
        EXPECT_EQ(messages.texts(), (Names{temporary, corrected}));
        EXPECT_FALSE(fs::exists(savedCopy(c.table)));
    }

    // A scratch table a window made again with a layout of its own, and rows in it.
    store::TableDef wider = catalogue::findCatalogueEntry("DistanceTemp1")->def;
    wider.fields.push_back({"Extra", store::FieldType::String, 10});
    wider.indexes.clear();
    {
        store::Table t(catalogue::organisationAlias, "DistanceTemp1");
        t.createTable(wider);
    }
    addRow("DistanceTemp1", {{"Extra", "x"}});
    addRow("DistanceTemp1", {{"Extra", "x"}});
    messages.clear();
    EXPECT_TRUE(repair("DistanceTemp1.db"));
    EXPECT_TRUE(rows("DistanceTemp1").empty());
    EXPECT_TRUE(sameIndexes(indexesOf("DistanceTemp1"), catalogue::findCatalogueEntry("DistanceTemp1")->def.indexes));
    EXPECT_EQ(messages.texts(), (Names{temporary, corrected}));
}

TEST_F(TableRepair, ATableOutsideTheCatalogueIsMadeAgainByItsOwnLayout)
{
    open();
    store::TableDef notes;
    notes.fields = {{"Line", store::FieldType::Integer, 0}, {"Text", store::FieldType::String, 20}};
    store::IndexDef key;
    key.fields = "Line";
    key.primary = true;
    notes.indexes = {key};
    {
        store::Table t(catalogue::organisationAlias, "Notes");
        t.createTable(notes);
    }
    for (int line = 1; line <= 5; ++line)
        addRow("Notes", {{"Line", std::int64_t{line}}, {"Text", "line " + std::to_string(line)}});
    addRow("Notes", {{"Line", std::int64_t{6}}});
    const Rows before = rows("Notes");
    EXPECT_TRUE(repair("Notes.db"));
    EXPECT_EQ(rows("Notes"), before);
    EXPECT_TRUE(sameIndexes(indexesOf("Notes"), notes.indexes));
    EXPECT_EQ(messages.texts(), Names{corrected});
}

// An earlier saved copy (kept by a repair that could not read every row) is
// never written over: the repair takes a name of its own, and a copy whose last
// rows are still in its WAL is left with them.
TEST_F(TableRepair, AnEarlierSavedCopyIsKeptAndTheRepairTakesANameOfItsOwn)
{
    open();
    fill("DistPoint", 5);
    const Rows before = rows("DistPoint");
    const fs::path old = savedCopy("DistPoint");
    const fs::path oldWal = old.string() + "-wal";
    fs::create_directories(staging());
    std::string stale, staleWal;
    {
        store::Table t(staging(), "DistPoint");
        t.createTable(catalogue::findCatalogueEntry("DistPoint")->def);
        t.open();
        for (const char* race : {"Old One", "Old Two", "Old Three"}) {
            t.append();
            t.setString("RaceName", race);
            t.post();
        }
        ASSERT_TRUE(fs::exists(oldWal));
        stale = readBytes(old);
        staleWal = readBytes(oldWal);
    }
    writeBytes(old, stale);
    writeBytes(oldWal, staleWal);

    EXPECT_TRUE(repair("DistPoint.db"));
    EXPECT_EQ(rows("DistPoint"), before);
    EXPECT_EQ(messages.texts(), Names{corrected});
    EXPECT_TRUE(readBytes(old) == stale);
    EXPECT_TRUE(readBytes(oldWal) == staleWal);
    EXPECT_FALSE(fs::exists(fs::path(staging()) / "DistPoint-2.db"));
}

TEST_F(TableRepair, ALinkOfThatNameInTheStagingFolderIsNotFollowed)
{
    open();
    fill("DistPoint", 5);
    const Rows before = rows("DistPoint");
    const fs::path table = fs::path(folder()) / "DistPoint.db";
    // Another organisation's table of the same name, outside both folders.
    const fs::path other = fs::path(base()) / "PavClub" / "Falcons" / "DistPoint.db";
    fs::create_directories(other.parent_path());
    fs::copy_file(table, other);
    const std::string otherBytes = readBytes(other);

    struct Case {
        const char* what;
        fs::path target;
    };
    const Case cases[] = {
        {"to the table itself", table},
        {"to another organisation's table", other},
    };
    fs::create_directories(staging());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        fs::remove(savedCopy("DistPoint"));
        fs::create_symlink(c.target, savedCopy("DistPoint"));
        EXPECT_TRUE(repair("DistPoint.db"));
        EXPECT_EQ(rows("DistPoint"), before);
        EXPECT_EQ(messages.texts(), Names{corrected});
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(savedCopy("DistPoint"))));
        EXPECT_TRUE(readBytes(other) == otherBytes);
    }
}

// Killed at random moments of repairs of a few thousand rows, one after another.
// After each kill the next opening, or the next repair, finds the table whole, or
// puts its saved copy back and says so: never fewer rows, no copy lost.
TEST_F(TableRepair, AKilledRepairLosesNoRow)
{
    open();
    fill("MembersList1", 2500);
    const Rows before = rows("MembersList1");
    std::mt19937 random(1121);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, folder());
        testsupport::runKilledAtRandom(static_cast<unsigned>(5000 + random() % 600000),
                                       [&] { repair("MembersList1.db"); });
        messages.clear();
        if (round % 2 == 0) {
            // What the next opening does first.
            for (const auto& unfinished : app::recoverUnfinishedRepairs(sharedFolder(), folder())) {
                EXPECT_TRUE(unfinished.putBack) << unfinished.error;
                messages.info(QString::fromStdString(app::unfinishedRepairText(unfinished)));
            }
        } else {
            EXPECT_TRUE(repair("MembersList1.db"));
            EXPECT_EQ(messages.texts().back(), corrected);
        }
        const bool told = !messages.texts().empty()
            && messages.texts().front().find("did not finish. The table was put back") != std::string::npos;
        ASSERT_EQ(rows("MembersList1"), before) << (told ? "after a put-back" : "without a word");
        // Nothing is left for a later opening to put back over the table.
        EXPECT_TRUE(app::recoverUnfinishedRepairs(sharedFolder(), folder()).empty());
    }
}

// A full disk fails the repair's copies, writes, syncs and renames one after
// another: each failing repair says the disk is full, and with room again the
// next opening finds the table with every row it had.
TEST_F(TableRepair, ARepairOnAFullDiskLosesNoRow)
{
    testsupport::installDiskFaults();
    open();
    fill("MembersList1", 60);
    const Rows before = rows("MembersList1");
    store::armDiskFaults({});
    EXPECT_TRUE(repair("MembersList1.db"));
    const std::size_t operations = store::diskOperations();
    store::disarmDiskFaults();
    ASSERT_GT(operations, 5u);

    // The creation pass makes many tables alike: every step of the saving at the
    // start and of the renaming at the end, and steps spread over the middle.
    std::vector<std::size_t> steps;
    for (std::size_t at = 1; at <= operations; ++at)
        if (at <= 20 || at + 20 > operations || at % 25 == 0)
            steps.push_back(at);
    for (const std::size_t at : steps) {
        SCOPED_TRACE("full from operation " + std::to_string(at));
        messages.clear();
        store::armDiskFaults([at](std::size_t n) { return n >= at; });
        const bool repaired = repair("MembersList1.db");
        store::disarmDiskFaults();
        for (const auto& text : messages.texts()) {
            if (!repaired && text != corrected) {
                EXPECT_NE(text.find("The disk is full"), std::string::npos) << text;
            }
        }

        // What the next opening does first.
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, folder());
        for (const auto& unfinished : app::recoverUnfinishedRepairs(sharedFolder(), folder()))
            EXPECT_TRUE(unfinished.putBack) << unfinished.error;
        store::putBackUnfinishedJobs(folder());
        ASSERT_EQ(rows("MembersList1"), before);
        for (const auto& entry : fs::directory_iterator(folder()))
            EXPECT_EQ(entry.path().filename().string().find(".set-aside"), std::string::npos) << entry.path();
    }
}

// The moment the kills above hit only now and then: the table's files already
// deleted, nothing made again yet. The repair of that file name puts the saved
// copy back first and then repairs it, instead of finding no file to open; the
// copy is found in the repairs' folder, or in "c:\\APavorin" itself where a run
// before the repairs had a folder of their own left it. One that cannot be put
// back is kept in the repairs' folder, and the message says so.
TEST_F(TableRepair, ARepairKilledAfterDeletingTheTableIsPutBackByTheNextRepair)
{
    open();
    fill("MembersList1", 40);
    const Rows before = rows("MembersList1");
    const fs::path table = fs::path(folder()) / "MembersList1.db";
    const fs::path kept = fs::path(staging()) / "MembersList1.db";
    struct Case {
        const char* what;
        std::string leftIn;
        bool putBack;
    };
    const Case cases[] = {
        {"in the repairs' folder", staging(), true},
        {"where an earlier run left it", sharedFolder(), true},
        {"where an earlier run left it, not put back", sharedFolder(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, folder());
        fs::create_directories(c.leftIn);
        const std::string copy = platform::freeCopyPath(c.leftIn, "MembersList1.db");
        fs::copy_file(table, copy);
        app::noteRepairStarted(copy, table.string());
        fs::remove(table);
        // The put-back writes the copy beside the table first: a folder there stops it.
        const fs::path besideTable = fs::path(folder()) / ".MembersList1.db.put-back";
        if (!c.putBack)
            fs::create_directories(besideTable / "in the way");

        EXPECT_EQ(repair("MembersList1.db"), c.putBack);
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_FALSE(fs::exists(platform::repairNotePath(copy)));
        if (!c.putBack) {
            ASSERT_EQ(messages.texts().size(), 1u);
            EXPECT_NE(messages.texts()[0].find("could not be put back"), std::string::npos) << messages.texts()[0];
            EXPECT_NE(messages.texts()[0].find("The saved copy is kept as " + kept.string() + "."), std::string::npos)
                << messages.texts()[0];
            EXPECT_TRUE(fs::exists(kept));
            EXPECT_TRUE(fs::exists(platform::repairNotePath(kept.string())));
            fs::remove_all(besideTable);
            messages.clear();
            // The next repair finds it there and puts it back after all.
            EXPECT_TRUE(repair("MembersList1.db"));
        }
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_NE(messages.texts()[0].find("did not finish. The table was put back"), std::string::npos)
            << messages.texts()[0];
        EXPECT_EQ(messages.texts()[1], corrected);
        EXPECT_EQ(rows("MembersList1"), before);
        EXPECT_TRUE(app::recoverUnfinishedRepairs(sharedFolder(), folder()).empty());
        EXPECT_FALSE(fs::exists(kept));
    }
}

TEST_F(TableRepair, NoFilePickedChangesNothing)
{
    open();
    const Names before = files();
    EXPECT_FALSE(repair(""));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Cannot open file ", 0), 0u);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(fs::exists(savedCopy("")));
}

// The repair deletes the table and makes it anew: a table marked read-only is
// told by name before anything is copied or written, whoever runs.
TEST_F(TableRepair, AMarkedTableIsToldByNameAndNothingIsCopiedOrWritten)
{
    open();
    fill("MembersList1", 3);
    const fs::path table = fs::path(folder()) / "MembersList1.db";
    fs::permissions(table, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto before = testsupport::folderBytes(folder());
    EXPECT_FALSE(repair("MembersList1.db"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("The table " + table.string() + " is marked read-only"), std::string::npos)
        << messages.texts()[0];
    EXPECT_TRUE(testsupport::folderBytes(folder()) == before) << "the folder changed";
    EXPECT_FALSE(fs::exists(savedCopy("MembersList1")));
}

// Damage of the kinds disks and crashes leave: every row the pages still hold
// comes back, and the saved copy goes only when the copy's own count says all did.
TEST_F(TableRepair, ADamagedTableGetsBackEveryRowItsPagesHold)
{
    const std::string kept = "It is kept as " + savedCopy("MembersList1").string();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        std::size_t rowsBack;       // rows the table has after the repair; 0: some are lost
        std::string message;        // before "Corrupt file corrected"; "" for none
    };
    const std::string uncounted =
        "410 rows of the saved copy were read back, but whether they are all the rows it holds cannot be told. " + kept;
    const Case cases[] = {
        {"index pages", [](const fs::path& p) { ASSERT_GT(breakPages(p, {2, 10}), 2); }, 410, ""},
        {"the inner pages of the rows", [](const fs::path& p) { ASSERT_EQ(breakPages(p, {5}), 1); }, 410, ""},
        {"the file's last page, an index page, cut off",
         [](const fs::path& p) {
             std::string bytes = readBytes(p);
             const std::size_t size = testsupport::pageSize(bytes);
             const auto last = static_cast<unsigned char>(bytes[bytes.size() - size]);
             ASSERT_TRUE(last == 2 || last == 10) << int(last);
             bytes.resize(bytes.size() - size);
             writeBytes(p, bytes);
         },
         410, ""},
        {"every inner page", [](const fs::path& p) { ASSERT_GT(breakPages(p, {2, 5}), 1); }, 410, uncounted},
        {"the table gone from the file's schema",
         [](const fs::path& p) {
             std::string bytes = readBytes(p);
             const auto at = bytes.substr(0, testsupport::pageSize(bytes)).find("CREATE TABLE data(");
             ASSERT_NE(at, std::string::npos);
             bytes[at + 17] = '_';
             writeBytes(p, bytes);
         },
         410, uncounted},
        {"pages of rows",
         [](const fs::path& p) {
             // Past the first pages, which hold the layout: two pages of rows.
             std::string bytes = readBytes(p);
             const std::size_t size = testsupport::pageSize(bytes);
             std::vector<std::size_t> pagesOfRows;
             for (std::size_t at = 12 * size; at < bytes.size(); at += size)
                 if (bytes[at] == 13)
                     pagesOfRows.push_back(at);
             ASSERT_GE(pagesOfRows.size(), 3u);
             for (const std::size_t at : {pagesOfRows[0], pagesOfRows[2]})
                 std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), size, '\xA5');
             writeBytes(p, bytes);
         },
         0, ""},
    };
    open();
    // With this many rows the file's last page is a page of an index.
    fill("MembersList1", 410);
    const Rows before = rows("MembersList1");
    const fs::path file = fs::path(folder()) / "MembersList1.db";
    const std::string healthy = readBytes(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        fs::remove(savedCopy("MembersList1"));
        writeBytes(file, healthy);
        c.damage(file);

        EXPECT_TRUE(repair("MembersList1.db"));
        const Rows after = rows("MembersList1");
        // Whatever came back is as it was.
        for (const auto& row : after)
            EXPECT_NE(std::find(before.begin(), before.end(), row), before.end());
        EXPECT_EQ(rows("MembersList1", "MMem").size(), after.size());
        if (c.rowsBack > 0) {
            EXPECT_EQ(after.size(), c.rowsBack);
            EXPECT_EQ(messages.texts(), c.message.empty() ? Names{corrected} : (Names{c.message, corrected}));
            EXPECT_EQ(fs::exists(savedCopy("MembersList1")), !c.message.empty());
            continue;
        }
        // Pages of rows lost: the rest comes back, and the message counts the lost ones.
        ASSERT_LT(after.size(), before.size());
        ASSERT_GT(after.size(), 0u);
        EXPECT_EQ(messages.texts(),
                  (Names{std::to_string(after.size()) + " rows of the saved copy were read back and "
                             + std::to_string(before.size() - after.size()) + " could not be read. " + kept,
                         corrected}));
        EXPECT_TRUE(fs::exists(savedCopy("MembersList1")));
    }
}

TEST_F(TableRepair, ACopyBackThatFailsRestoresNothingAndKeepsTheSavedCopy)
{
    open();
    // A Clubs table of an older layout, without a key, holding one name twice:
    // the table made again has OrgName as its key.
    store::TableDef older;
    older.fields = {{"OrgName", store::FieldType::String, 30}};
    {
        store::Table t(catalogue::organisationAlias, "Clubs");
        t.createTable(older);
    }
    addRow("Clubs", {{"OrgName", "Alpha"}});
    addRow("Clubs", {{"OrgName", "Beta"}});
    addRow("Clubs", {{"OrgName", "Alpha"}});
    const Rows before = rows("Clubs");

    EXPECT_FALSE(repair("Clubs.db"));
    ASSERT_EQ(messages.texts().size(), 1u);
    const std::string message = messages.texts()[0];
    EXPECT_NE(message.find("Key violation"), std::string::npos);
    EXPECT_NE(message.find("was not restored"), std::string::npos);
    EXPECT_NE(message.find(savedCopy("Clubs").string()), std::string::npos);
    EXPECT_TRUE(fs::exists(savedCopy("Clubs")));
    // Not one row in the table made again: the original file is back instead.
    EXPECT_EQ(rows("Clubs"), before);
}

// A file cut in half gives back the rows on the half that is left; the saved copy,
// the file as it was found, is kept and named.
TEST_F(TableRepair, AFileCutInHalfGivesBackWhatIsLeftAndKeepsTheSavedCopy)
{
    open();
    fill("MembersList1", 400);
    const Rows before = rows("MembersList1");
    const fs::path file = fs::path(folder()) / "MembersList1.db";
    std::string bytes = readBytes(file);
    bytes.resize(bytes.size() / 2);
    writeBytes(file, bytes);

    EXPECT_TRUE(repair("MembersList1.db"));
    const Rows after = rows("MembersList1");
    EXPECT_LT(after.size(), before.size());
    for (const auto& row : after)
        EXPECT_NE(std::find(before.begin(), before.end(), row), before.end());
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0].rfind(std::to_string(after.size()) + " rows of the saved copy were read back", 0), 0u)
        << messages.texts()[0];
    EXPECT_NE(messages.texts()[0].find("It is kept as " + savedCopy("MembersList1").string()), std::string::npos);
    EXPECT_EQ(messages.texts()[1], corrected);
    EXPECT_TRUE(readBytes(savedCopy("MembersList1")) == bytes);
}

TEST_F(TableRepair, TheWindowListsTheOpenOrganisationAndRepairsThePickedFile)
{
    open();
    fill("DistPoint", 3);
    const Rows before = rows("DistPoint");
    TCorruptWindow window;
    EXPECT_EQ(window.objectName(), "CorruptWindow");
    window.show();
    auto* list = testsupport::control<ui::FileList>(window, "FileListBox1");
    EXPECT_EQ(list->folder().toStdString(), folder());
    EXPECT_EQ(list->fileNames().size(), static_cast<qsizetype>(tableFiles().size()));

    // The list takes the focus and a row becomes current: that is no pick.
    const Names filesBefore = files();
    const std::string first = app::repairTableName(list->item(0)->text().toStdString());
    list->setFocus();
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    testsupport::click(window, "BitBtn2");
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Cannot open file ", 0), 0u);
    EXPECT_EQ(files(), filesBefore);
    EXPECT_FALSE(fs::exists(savedCopy(first)));

    messages.clear();
    const auto found = list->findItems(QStringLiteral("DistPoint.db"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    testsupport::click(window, "BitBtn2");
    EXPECT_EQ(messages.texts(), Names{corrected});
    EXPECT_EQ(rows("DistPoint"), before);
    EXPECT_TRUE(fs::is_directory(fs::path(base()) / "drive_c" / "APavorin" / "Repairs"));
    window.close();
}

// Through the window: a damaged table comes back with every row its pages hold,
// and the window says the saved copy is kept, and where.
TEST_F(TableRepair, TheWindowTellsWhereTheSavedCopyOfADamagedTableIsKept)
{
    open();
    fill("MembersList1", 400);
    const Rows before = rows("MembersList1");
    ASSERT_GT(breakPages(fs::path(folder()) / "MembersList1.db", {2, 5}), 1);
    TCorruptWindow window;
    window.show();
    auto* list = testsupport::control<ui::FileList>(window, "FileListBox1");
    const auto found = list->findItems(QStringLiteral("MembersList1.db"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    testsupport::click(window, "BitBtn2");
    EXPECT_EQ(messages.texts(),
              (Names{"400 rows of the saved copy were read back, but whether they are all the rows it holds cannot "
                     "be told. It is kept as " + savedCopy("MembersList1").string(),
                     corrected}));
    EXPECT_EQ(rows("MembersList1"), before);
    // The saved copy alone: nothing of the reading is left beside it.
    Names staged;
    for (const auto& entry : fs::directory_iterator(staging()))
        staged.push_back(entry.path().filename().string());
    EXPECT_EQ(staged, Names{"MembersList1.db"});
    EXPECT_TRUE(testsupport::control<QPlainTextEdit>(window, "Memo1")
                    ->toPlainText()
                    .contains("another folder (c:\\APavorin\\Repairs) as a saved copy"));
    window.close();
}

// Notes another member planted in the repairs' folder: one whose copy is a link
// to the member's private file, one naming a file outside every organisation's
// folder, one naming a table of the member's private organisation. The opening
// names each note and why, and acts on none: the table, the note, its copy and
// the member's home stay as they were.
TEST_F(TableRepair, APlantedRepairNoteIsNamedAndNeverActedOn)
{
    open();
    fill("MembersList1", 3);
    store::engine().closeAll();
    const fs::path table = fs::path(folder()) / "MembersList1.db";
    const testsupport::PrivateHome home(fs::path(base()) / "home", {table});
    fs::create_directories(staging());
    struct Case {
        const char* what;
        std::string names;           // the table file the note names
        fs::path linkedTo;           // the copy a link to this, or a real table when empty
        std::string why;             // what the message says of it
    };
    const Case cases[] = {
        {"the copy a link to a private file", table.string(), home.privateFile, "its copy "},
        {"a note naming a file outside", home.privateFile.string(), {}, "it names " + home.privateFile.string()},
        {"a note naming a table of a private organisation", (home.organisation / "MembersList1.db").string(), {},
         "it names " + (home.organisation / "MembersList1.db").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = (fs::path(staging()) / "MembersList1.db").string();
        if (c.linkedTo.empty())
            fs::copy_file(table, copy);
        else
            ASSERT_EQ(testsupport::layOthersLink(c.linkedTo, copy), "");
        ASSERT_EQ(platform::writeRepairNote(copy, c.names), std::error_code());
        const auto before = home.snapshot();
        const std::string tableBytes = readBytes(table);
        const auto folderBefore = testsupport::folderBytes(staging());

        // What the next opening does first.
        const auto found = app::recoverUnfinishedRepairs(sharedFolder(), folder());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_FALSE(found[0].putBack);
        const std::string text = app::unfinishedRepairText(found[0]);
        const std::string note = platform::repairNotePath(copy);
        EXPECT_EQ(text.rfind("The repair note " + note + " was left as it is, and nothing was put back from it: "
                                 + c.why, 0),
                  0u)
            << text;
        EXPECT_TRUE(readBytes(table) == tableBytes);
        EXPECT_EQ(testsupport::folderBytes(staging()), folderBefore);
        EXPECT_EQ(fs::is_symlink(copy), !c.linkedTo.empty());
        EXPECT_EQ(home.snapshot(), before);

        fs::remove(copy);
        fs::remove(note);
    }
}

// A hard link to this user's private file, laid by another member as a note of
// the shared folder (where the kernel lets anyone link another's file): the
// opening reads nothing of it, so not a line of the private file reaches the
// repairs' folder the group reads, and the note is named and left.
TEST_F(TableRepair, AHardLinkLaidAsARepairNoteIsNeverRead)
{
    open();
    fill("MembersList1", 3);
    store::engine().closeAll();
    const fs::path table = fs::path(folder()) / "MembersList1.db";
    const testsupport::PrivateHome home(fs::path(base()) / "home", {table});
    const fs::path shared = sharedFolder();
    fs::create_directories(shared);
    fs::copy_file(table, shared / "MembersList1.db");
    const fs::path note = platform::repairNotePath((shared / "MembersList1.db").string());
    const auto link = [&] {
        std::error_code ec;
        fs::create_hard_link(home.privateFile, note, ec);
        return ec ? "cannot lay the hard link: " + ec.message() : std::string();
    };
    if (::geteuid() == 0) {
        // Only while the link is laid: the kernel's guard is the machine's.
        const std::string guard = "/proc/sys/fs/protected_hardlinks";
        const auto guarded = [&] {
            std::string value;
            std::getline(std::ifstream(guard), value);
            return value;
        };
        const std::string was = guarded();
        std::ofstream(guard) << "0\n";
        if (guarded() != "0")
            GTEST_SKIP() << "the kernel's guard on hard links cannot be lifted here";
        ASSERT_EQ(testsupport::shareWithTheClub(shared), "");
        const auto laid = testsupport::asMember(testsupport::kColleague, link);
        std::ofstream(guard) << was << "\n";
        ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
    } else {
        ASSERT_EQ(link(), "");
    }
    const auto before = home.snapshot();
    const std::string tableBytes = readBytes(table);

    const auto found = app::recoverUnfinishedRepairs(sharedFolder(), folder());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].putBack);
    const std::string text = app::unfinishedRepairText(found[0]);
    EXPECT_EQ(text.rfind("The repair note " + note.string() + " was left as it is, and nothing was put back from it: "
                             "it has another name as well",
                         0),
              0u)
        << text;
    EXPECT_TRUE(fs::exists(note));
    for (const auto& entry : fs::recursive_directory_iterator(shared)) {
        if (entry.is_regular_file() && entry.path() != note) {
            EXPECT_EQ(readBytes(entry.path()).find("PRIVATE KEY"), std::string::npos) << entry.path();
        }
    }
    EXPECT_EQ(readBytes(table), tableBytes);
    EXPECT_EQ(home.snapshot(), before);
}
