// The race programme's table work: races added, renamed and deleted with their
// place rows, the race-name rule at entry, and every refusal with what stays.
#include "file_bytes.h"
#include "registers_fixture.h"

#include "catalogue/race_file.h"
#include "race/kept_race_files.h"
#include "registers/race_programme.h"
#include "store/engine.h"
#include "store/table.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>

using Column = std::vector<std::string>;
using registers::RaceFault;
using registers::RaceKey;

namespace {

// Stored word for word as the race's type and part of its key, so two races may share a name if
// their types differ. It is the default of add() and the only type setFlown() can reach.
const std::string normal = "Normal Program Races";
const std::string special = "Special Races";

// Each test here starts from the folder the base fixture makes, plus one station, because a race
// cannot be added without naming one. Tests change the programme through the registers calls and
// read the tables back through the helpers. The setters write straight into the tables to bring
// about states the registers calls don't set here, such as a flown race.
class RaceProgrammeTest : public RegistersTest {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so the base one has to be called by hand, and
        // first, before the station row is written into the folder.
        RegistersTest::SetUp();
        addStation("Colesburg");
    }
    // "name/type/station/flown" of every race in key order.
    Column races() const
    {
        Column out;
        for (const auto& row : rows("RaceMap1")) {
            std::string line;
            // The fields are picked by position in RaceMap1, so a change of column order there
            // breaks this list. A field that holds no string gives empty text: a race whose Flown
            // was never set ends in a bare slash, as in "1 Colesburg Open/Normal Program
            // Races/Colesburg/".
            for (std::size_t field : {0u, 1u, 6u, 3u})
                line += (line.empty() ? "" : "/") + (std::holds_alternative<std::string>(row[field])
                                                         ? std::get<std::string>(row[field])
                                                         : std::string());
            out.push_back(line);
        }
        return out;
    }
    // "scheme/race/places" of every scheme place row in key order.
    Column schemePlaces() const
    {
        Column out;
        // The three columns are read separately and joined by index, which holds only while
        // nothing writes to the table between the reads.
        const auto scheme = column("SchemeRacePlaces", "SchemeName"), race = column("SchemeRacePlaces", "RaceName"),
                   places = column("SchemeRacePlaces", "Places");
        for (std::size_t i = 0; i < scheme.size(); ++i)
            out.push_back(scheme[i] + "/" + race[i] + "/" + places[i]);
        return out;
    }
    void add(const std::string& name, const std::string& type = normal)
    {
        // Every race goes on the Colesburg station that SetUp added. A failed assertion here
        // leaves only this helper; the calling test carries on, and its later checks may then fail
        // as well.
        const auto verdict = registers::addRace(folder(), "Colesburg", name, type);
        ASSERT_TRUE(verdict.ok()) << verdict.message;
    }
    void setFlown(const std::string& name, const std::string& flown) const
    {
        store::Table programme(folder(), "RaceMap1");
        programme.open();
        // The key is name and type, and the type is fixed, so a race of the special type is not
        // found and the assertion ends the helper before anything is edited.
        ASSERT_TRUE(programme.findKey({name, normal}));
        programme.edit();
        programme.setString("Flown", flown);
        programme.post();
    }
    void setPlaces(const std::string& name, std::int64_t places) const
    {
        store::Table rows(folder(), "RacePlaces");
        rows.open();
        // RacePlaces is keyed by the race name alone, so the one row serves every race of that
        // name, whatever its type. The row has to exist already, which add() sees to.
        ASSERT_TRUE(rows.findKey({name}));
        rows.edit();
        rows.setInteger("Places", places);
        rows.post();
    }
};

}

// Covers both sides of adding: what is written when a name is accepted, and that each refusal
// gives its own fault and message and leaves the tables alone.
TEST_F(RaceProgrammeTest, AddWritesTheRaceAndOnePlacesRowPerName)
{
    // The outer spaces are dropped before the name is stored: the next line finds the places row
    // under "1 Colesburg Open".
    add("  1 Colesburg Open ");
    // Places is filled before the second race of that name is added, so the 10 read back below
    // shows that the second add neither made another row nor reset the first one.
    setPlaces("1 Colesburg Open", 10);
    add("1 Colesburg Open", special);   // the same name under another type
    EXPECT_EQ(races(), (Column{"1 Colesburg Open/Normal Program Races/Colesburg/",
                               "1 Colesburg Open/Special Races/Colesburg/"}));
    EXPECT_EQ(column("RacePlaces", "RaceName"), Column{"1 Colesburg Open"});
    EXPECT_EQ(column("RacePlaces", "Places"), Column{"10"});
    // This name is exactly 21 characters, the longest allowed, but takes more than 21 bytes in
    // UTF-8 because of its accented letters. Its being accepted shows that the limit counts
    // characters. The names here are also what the clashes in other capitals below run into.
    add("trois-rivières été 21");
    add("Izmir 4");
    add("kırıkkale 5");

    struct Case { const char* what; std::string station, name, type; RaceFault fault; std::string message; };
    // The same name with the same type is OnList, while the same name in other capitals is
    // CaseClash even under another type, and the message then gives the spelling already on the
    // programme. A name of blanks counts as empty once trimmed, and "fixlist" is refused although
    // the table is spelt FixList.
    const Case cases[] = {
        {"the same name and type", "Colesburg", "1 Colesburg Open", normal, RaceFault::OnList,
         "Race Name Already on List!"},
        {"another race's name in other capitals", "Colesburg", "1 COLESBURG open", "Additional Program Races",
         RaceFault::CaseClash, registers::raceNameCaseText("1 Colesburg Open")},
        {"in other accented capitals", "Colesburg", "Trois-Rivières Été 21", normal, RaceFault::CaseClash,
         registers::raceNameCaseText("trois-rivières été 21")},
        {"I and i, on a desktop of any language", "Colesburg", "iZMIR 4", normal, RaceFault::CaseClash,
         registers::raceNameCaseText("Izmir 4")},
        {"no station picked", "", "2 Karoo", normal, RaceFault::NotPicked, "First click on the Race Station in the list!"},
        {"a full stop", "Colesburg", "2 Karoo.", normal, RaceFault::BadName,
         "The Race Name may not have a - . Fullstop - in it. Please correct"},
        {"a bracket", "Colesburg", "2 Karoo (B)", normal, RaceFault::BadName,
         "The Race Name may not have a - ( - in it. Please correct"},
        {"a program table", "Colesburg", "fixlist", normal, RaceFault::BadName,
         "The Race Name fixlist is the name of the program's own table FixList. Please choose another Race Name"},
        {"empty", "Colesburg", "   ", normal, RaceFault::BadName,
         "The Race Name may not be empty. Please enter a Race Name"},
        {"22 characters", "Colesburg", "1234567890123456789012", normal, RaceFault::BadName,
         "The Race Name may not be longer than 21 characters. Please correct"},
    };
    const auto before = races();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = registers::addRace(folder(), c.station, c.name, c.type);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(races(), before);
        // Five races but four distinct names by now, as "1 Colesburg Open" is there under two
        // types; a refused add must not leave a fifth places row.
        EXPECT_EQ(rowCount("RacePlaces"), 4);
    }
    // The dotless i is a letter of its own, whose capital is not I by Unicode's rule.
    add("KIRIKKALE 5");
}

// The check on typed text needs no folder, so this is a plain TEST. Its suite name has to differ
// from the fixture's, since GoogleTest does not let TEST and TEST_F share one suite.
TEST(RaceProgramme, LeavingTheNameFieldChecksEverythingButEmptiness)
{
    struct Case { const char* typed; std::optional<std::string> problem; };
    // An empty optional means there is nothing to complain of. Blank text passes here, though
    // addRace refuses the same text as BadName, so passing this check alone does not make a name
    // fit to add.
    const Case cases[] = {
        {"", std::nullopt},
        {"  ", std::nullopt},
        {" 1 Colesburg Open ", std::nullopt},
        {"1.Colesburg", "The Race Name may not have a - . Fullstop - in it. Please correct"},
        {"A/B", "The Race Name may not have a - / - in it. Please correct"},
        {"Race\tOne", "The Race Name may not hold a control character (a Tab or the like). Please correct"},
        {"RACEMAP1", "The Race Name RACEMAP1 is the name of the program's own table RaceMap1. Please choose another "
                     "Race Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(registers::typedRaceNameProblem(c.typed), c.problem);
    }
}

// Renaming has to carry the rows kept under the old name in RacePlaces and SchemeRacePlaces over
// to the new one, and a refused rename must change nothing.
TEST_F(RaceProgrammeTest, RenameMovesThePlacesRowsAndRefusesWhatWouldBeLost)
{
    add("Karoo");
    add("Beaufort");
    add("Colesburg", special);
    setPlaces("Karoo", 7);
    addRow("SchemeRacePlaces", {{"SchemeName", "Alpha"}, {"RaceName", "Karoo"}, {"Places", "3"}});
    // This row already sits under the name Karoo is about to get. Moving Alpha/Karoo/3 to Noupoort
    // would meet it on the same scheme and race, so the rename has to replace it: the list further
    // down expects Alpha/Noupoort/3 and no trace of the 1.
    addRow("SchemeRacePlaces", {{"SchemeName", "Alpha"}, {"RaceName", "Noupoort"}, {"Places", "1"}});   // stale
    addRow("SchemeRacePlaces", {{"SchemeName", "Beta"}, {"RaceName", "Karoo"}, {"Places", "4"}});
    setFlown("Karoo", "N");   // results being entered still allow it

    const RaceKey karoo{"Karoo", normal};
    struct Case { const char* what; std::string to; RaceFault fault; std::string message; };
    // Any race already holding the name blocks the rename, whatever its type or capitals, and the
    // fault is OnRecord where addRace would say OnList or CaseClash. The race's own name,
    // unchanged, is refused in the same way.
    const Case cases[] = {
        {"another race's name", "Beaufort", RaceFault::OnRecord, "Race Name already on Record!"},
        {"another type's race in other capitals", "COLESBURG", RaceFault::OnRecord, "Race Name already on Record!"},
        {"its own name", "Karoo", RaceFault::OnRecord, "Race Name already on Record!"},
        {"a colon", "Karoo: 1", RaceFault::BadName, "The Race Name may not have a - : - in it. Please correct"},
    };
    const auto before = races();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = registers::renameRace(folder(), karoo, c.to);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(races(), before);
    }

    const auto renamed = registers::renameRace(folder(), karoo, " Noupoort ");
    ASSERT_TRUE(renamed.ok()) << renamed.message;
    // The verdict hands back the key as stored: the new name without its outer spaces, and the
    // type as it was. A caller that goes on working with the race needs this key, as the old one
    // no longer finds it.
    EXPECT_EQ(renamed.race, (RaceKey{"Noupoort", normal}));
    // The "N" in Flown travels with the race, so a rename keeps the other fields of the row.
    EXPECT_EQ(races(), (Column{"Beaufort/Normal Program Races/Colesburg/", "Colesburg/Special Races/Colesburg/",
                               "Noupoort/Normal Program Races/Colesburg/N"}));
    EXPECT_EQ(column("RacePlaces", "RaceName"), (Column{"Beaufort", "Colesburg", "Noupoort"}));
    // Beaufort and Colesburg never had a number set and read as empty; the 7 has followed Karoo to
    // Noupoort.
    EXPECT_EQ(column("RacePlaces", "Places"), (Column{"", "", "7"}));
    EXPECT_EQ(schemePlaces(), (Column{"Alpha/Noupoort/3", "Beta/Noupoort/4"}));

    // A change of capitals only is the race's own affair.
    EXPECT_TRUE(registers::renameRace(folder(), {"Beaufort", normal}, "BEAUFORT").ok());
}

// When another race still uses the old name, its place rows cannot simply be moved. They are
// copied to the new name and the old ones stay, so both races end up with the same places.
TEST_F(RaceProgrammeTest, RenameOfANameTwoRacesShareLeavesTheOtherItsRows)
{
    add("Karoo");
    add("Karoo", special);
    setPlaces("Karoo", 7);
    addRow("SchemeRacePlaces", {{"SchemeName", "Alpha"}, {"RaceName", "Karoo"}, {"Places", "3"}});

    ASSERT_TRUE(registers::renameRace(folder(), {"Karoo", special}, "Karoo Special").ok());
    EXPECT_EQ(column("RacePlaces", "RaceName"), (Column{"Karoo", "Karoo Special"}));
    // Both names show 7: the renamed race starts with the places it shared before, and the race
    // that kept the name loses nothing.
    EXPECT_EQ(column("RacePlaces", "Places"), (Column{"7", "7"}));
    EXPECT_EQ(schemePlaces(), (Column{"Alpha/Karoo/3", "Alpha/Karoo Special/3"}));
}

// A race flown, or with rows anywhere under its name, must not be renamed, as those rows would be
// left behind under the old name. Each case plants one such obstacle, so that a refusal can come
// from that one alone.
TEST_F(RaceProgrammeTest, SettledRacesAndRacesWithEntriesKeepTheirNames)
{
    struct Case { const char* what; std::string table; testsupport::FieldValues row; RaceFault fault; std::string message; };
    // An empty table name marks the settled case, which is made by setting Flown to "Y" instead of
    // adding a row. The table "Karoo" is the race's own file and has to be created first.
    const Case cases[] = {
        {"settled", "", {}, RaceFault::Settled, "This Race was already flown!  Cannot be Changed"},
        {"a bird in its race file", "Karoo", {{"MemNo", "1"}, {"RingNo", "5"}}, RaceFault::HasEntries,
         registers::raceHasEntriesText},
        {"a basketed bird", "BirdBasket", {{"RaceName", "Karoo"}, {"MemNo", "1"}}, RaceFault::HasEntries,
         registers::raceHasEntriesText},
        {"a nomination", "Nominations", {{"RaceName", "Karoo"}, {"NomName", "Ace"}}, RaceFault::HasEntries,
         registers::raceHasEntriesText},
        {"its own pools", "ClubNormalPools1", {{"RaceName", "Karoo"}, {"Name", "Win"}}, RaceFault::HasEntries,
         registers::raceHasEntriesText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table programme(folder(), "RaceMap1");
        // The refused rename of the round before leaves Karoo on the programme, and adding it
        // again would be refused as OnList. Emptying the programme also drops the "Y" set by the
        // settled case.
        programme.emptyTable();
        add("Karoo");
        if (c.table.empty())
            setFlown("Karoo", "Y");
        else if (c.table == "Karoo")
            store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
        if (!c.table.empty())
            addRow(c.table, c.row);
        // renameRefusal is asked before a new name is known and has to agree with renameRace,
        // which must refuse for the same reason even with a free name such as Noupoort.
        EXPECT_EQ(registers::renameRefusal(folder(), {"Karoo", normal}).message, c.message);
        const auto verdict = registers::renameRace(folder(), {"Karoo", normal}, "Noupoort");
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(column("RaceMap1", "RaceName"), Column{"Karoo"});
        for (const char* table : {"BirdBasket", "Nominations", "ClubNormalPools1"})
            if (tableExists(table))
                store::Table(folder(), table).emptyTable();
        // Its rows would be the next case's entries.
        if (tableExists("Karoo"))
            store::deleteTableFile(store::Table(folder(), "Karoo").filePath());
    }

    // An empty race file is no entry; it stays under the old name.
    store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
    // The race used here is the Karoo left by the last case, with its pool rows already emptied
    // and Flown never set. A settled case placed last in the list would make this check fail.
    EXPECT_TRUE(registers::renameRefusal(folder(), {"Karoo", normal}).ok());
    EXPECT_TRUE(registers::renameRace(folder(), {"Karoo", normal}, "Noupoort").ok());
    EXPECT_TRUE(tableExists("Karoo"));
}

// A folder without the record gets it with the race files no race on the
// programme names (in any capitals); a folder or another file under a table's
// name is no race file, and a record there is left as it is.
TEST_F(RaceProgrammeTest, TheRecordMadeAtLastHoldsTheRaceFilesNoRaceNames)
{
    add("Karoo");
    // "karoo" differs from the race on the programme only in capitals, so it must count as that
    // race's file. Only "3 Wesselsbron" belongs to no race.
    for (const char* name : {"3 Wesselsbron", "karoo"})
        store::Table(folder(), name).createTable(catalogue::raceFileDef(name, race::Level::Club));
    const std::filesystem::path place(folder());
    // Table files end in ".db", so this folder looks like one by name only, while the text file
    // below has the wrong ending. Neither may get into the record.
    std::filesystem::create_directory(place / "Beaufort.db");
    std::ofstream(place / "Noupoort.txt") << "not a table";
    // The engine has to let go of its files before they are removed behind its back, or it could
    // go on working with a record that is no longer on disk.
    store::engine().closeAll();
    // Matching on the start of the file name removes the record whatever ending its files have, so
    // the call below finds no record and has to make one.
    for (const auto& entry : std::filesystem::directory_iterator(place))
        if (entry.path().filename().string().starts_with(race::keptRaceFilesTable))
            std::filesystem::remove(entry.path());

    race::makeKeptRaceFileRecord(folder());
    EXPECT_EQ(column(race::keptRaceFilesTable, "RaceName"), Column{"3 Wesselsbron"});
    // The record made just now already takes part in the checks: the name is refused in other
    // capitals and under another type.
    EXPECT_EQ(registers::addRace(folder(), "Colesburg", "3 WESSELSBRON", special).fault, RaceFault::KeptFile);

    // Noupoort is now a real race file that no race names, so a fresh scan would list it. The
    // second call must leave the existing record alone, and the list stays at one name.
    store::Table(folder(), "Noupoort").createTable(catalogue::raceFileDef("Noupoort", race::Level::Club));
    race::makeKeptRaceFileRecord(folder());
    EXPECT_EQ(column(race::keptRaceFilesTable, "RaceName"), Column{"3 Wesselsbron"});
}

// A race file a clearing kept from an earlier season is not taken over by a
// race added or renamed to its name, in any capitals; the file is named and left
// as it was. Put away, it frees the name, and the race then added under it no
// longer counts as kept. Under the name of a race on the programme, the file is
// that race's.
TEST_F(RaceProgrammeTest, ARaceFileAClearingKeptKeepsItsNameFromNewRaces)
{
    store::Table(folder(), "3 Wesselsbron").createTable(catalogue::raceFileDef("3 Wesselsbron", race::Level::Club));
    addRow("3 Wesselsbron", {{"MemNo", "1"}, {"RingNo", "5"}});
    race::recordKeptRaceFiles(folder(), {"3 Wesselsbron"});
    // The file is closed before its bytes are read from disk outside the engine, here and after
    // each case, so that the comparison is between finished files.
    store::engine().closeAll();
    const std::filesystem::path kept = std::filesystem::path(folder()) / "3 Wesselsbron.db";
    const std::string bytes = testsupport::readBytes(kept);
    const std::string told = registers::keptRaceFileText(kept.string());
    // The message has to give the full path, since the user can free the name only by finding that
    // file and putting it away.
    EXPECT_NE(told.find(kept.string()), std::string::npos);
    add("Karoo");
    const Column before = races();

    struct Case { const char* what; bool rename; std::string name; };
    // The expected message is the same for every spelling, so it must name the file as it stands
    // on disk and not as the name was typed.
    const Case cases[] = {
        {"added", false, "3 Wesselsbron"},
        {"added in other capitals", false, " 3 WESSELSBRON "},
        {"renamed to it", true, "3 Wesselsbron"},
        {"renamed to it in other capitals", true, "3 wesselsbron"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Adding and renaming go through the same refusal: either way the race would otherwise
        // take over a file with an earlier season's birds in it.
        const auto verdict = c.rename ? registers::renameRace(folder(), {"Karoo", normal}, c.name)
                                      : registers::addRace(folder(), "Colesburg", c.name, special);
        EXPECT_EQ(verdict.fault, RaceFault::KeptFile);
        EXPECT_EQ(verdict.message, told);
        EXPECT_EQ(races(), before);
        EXPECT_EQ(column("RacePlaces", "RaceName"), Column{"Karoo"});
        store::engine().closeAll();
        EXPECT_EQ(testsupport::readBytes(kept), bytes);
    }

    // Put away: the name is free, and the race's own file made later is its own.
    const testsupport::TempFolder away;
    // Only the file is moved; its name is still in the record at this point. The add that follows
    // must therefore look for the file itself, and not refuse on the record alone.
    std::filesystem::rename(kept, away / "3 Wesselsbron.db");
    add("3 Wesselsbron");
    // Adding the race has also taken the name out of the record. Without that, the file made for
    // the race below would count as kept, and adding the name again after the delete would be
    // refused.
    EXPECT_TRUE(column(race::keptRaceFilesTable, "RaceName").empty());
    store::Table(folder(), "3 Wesselsbron").createTable(catalogue::raceFileDef("3 Wesselsbron", race::Level::Club));
    ASSERT_TRUE(registers::deleteRace(folder(), {"3 Wesselsbron", normal}).ok());
    EXPECT_TRUE(registers::addRace(folder(), "Colesburg", "3 Wesselsbron", special).ok());
    EXPECT_EQ(testsupport::readBytes(away / "3 Wesselsbron.db"), bytes);

    // A race's own file: under its name in another type, and under its name in other capitals.
    store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
    // Karoo is on the programme under the normal type and its file is not in the record, so a
    // second race of that name may share the file.
    EXPECT_TRUE(registers::addRace(folder(), "Colesburg", "Karoo", special).ok());
    add("Beaufort");
    store::Table(folder(), "Beaufort").createTable(catalogue::raceFileDef("Beaufort", race::Level::Club));
    EXPECT_TRUE(registers::renameRace(folder(), {"Beaufort", normal}, "BEAUFORT").ok());
}

// Accented capitals are capitals too: a name in other ones is the same race, as
// a disk that folds case makes it one file. On a disk that keeps them apart a
// kept file is another file than the new race's, and stays recorded as kept.
TEST_F(RaceProgrammeTest, NamesInOtherAccentedCapitalsAreOneRace)
{
    add("été 6");
    add("Karoo");
    // Karoo is another race than "été 6", so the accented spelling counts as taken. The same kind
    // of change made by "été 6" itself, just below, is allowed.
    const auto onRecord = registers::renameRace(folder(), {"Karoo", normal}, "ÉTÉ 6");
    EXPECT_EQ(onRecord.fault, RaceFault::OnRecord);
    const auto own = registers::renameRace(folder(), {"été 6", normal}, "Été 6");
    EXPECT_TRUE(own.ok()) << own.message;
    // The places row has followed the change of capitals. It now sorts after Karoo, because the
    // table's key order puts the accented capital behind the plain letters.
    EXPECT_EQ(column("RacePlaces", "RaceName"), (Column{"Karoo", "Été 6"}));

    store::Table(folder(), "été 7").createTable(catalogue::raceFileDef("été 7", race::Level::Club));
    addRow("été 7", {{"MemNo", "1"}, {"RingNo", "5"}});
    race::recordKeptRaceFiles(folder(), {"été 7"});
    add("ÉTÉ 7");
    EXPECT_EQ(column(race::keptRaceFilesTable, "RaceName"), Column{"été 7"});
    // With "ÉTÉ 7" still on the programme, adding "été 7" would clash with it in capitals. Taking
    // it off first leaves the kept file as the reason for the refusal.
    ASSERT_TRUE(registers::deleteRace(folder(), {"ÉTÉ 7", normal}).ok());
    EXPECT_EQ(registers::addRace(folder(), "Colesburg", "été 7", normal).fault, RaceFault::KeptFile);
}

// A race taken off the programme, or renamed, leaves its race file: the name
// entered again, or given to a race by renaming, finds the file with its birds.
TEST_F(RaceProgrammeTest, ARaceTakenOffTheProgrammeOrRenamedFindsItsFileUnderTheNameAgain)
{
    struct Case { const char* what; bool rename; };
    // Both ways of giving the name back run on the same starting state: a race file with two birds
    // and no race on the programme for it.
    const Case cases[] = {{"entered again", false}, {"a race renamed to it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        add("Karoo");
        store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
        addRow("Karoo", {{"MemNo", "1"}, {"RingNo", "5"}});
        addRow("Karoo", {{"MemNo", "2"}, {"RingNo", "7"}});
        // Birds in the race file do not stop a delete, though they would stop a rename of this
        // race. The file is not entered in the record of kept files either, which is why the name
        // can be used again below.
        ASSERT_TRUE(registers::deleteRace(folder(), {"Karoo", normal}).ok());
        EXPECT_TRUE(tableExists("Karoo"));
        if (c.rename) {
            add("Beaufort");
            // The entries checked are those of the race being renamed. Beaufort has none, so the
            // birds already waiting under Karoo do not stand in the way.
            const auto verdict = registers::renameRace(folder(), {"Beaufort", normal}, "Karoo");
            EXPECT_TRUE(verdict.ok()) << verdict.message;
        } else {
            const auto verdict = registers::addRace(folder(), "Colesburg", "Karoo", normal);
            EXPECT_TRUE(verdict.ok()) << verdict.message;
        }
        EXPECT_EQ(column("RaceMap1", "RaceName"), Column{"Karoo"});
        EXPECT_EQ(column("Karoo", "RingNo"), (Column{"5", "7"}));
        // The next round adds Karoo and creates its file afresh, so both the race and the file
        // with its two birds have to go first.
        ASSERT_TRUE(registers::deleteRace(folder(), {"Karoo", normal}).ok());
        store::deleteTableFile(store::Table(folder(), "Karoo").filePath());
    }

    // Renamed and renamed back: its file (no entries yet) is its own again.
    add("Karoo");
    store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
    // The rename is allowed only because the file has no rows; it stays behind as Karoo, and the
    // way back must not take it for a kept file.
    ASSERT_TRUE(registers::renameRace(folder(), {"Karoo", normal}, "Noupoort").ok());
    const auto back = registers::renameRace(folder(), {"Noupoort", normal}, "Karoo");
    EXPECT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(column("RaceMap1", "RaceName"), Column{"Karoo"});
}

// Deleting a race also removes its rows in RacePlaces and SchemeRacePlaces, but only once no race
// of any type still has the name.
TEST_F(RaceProgrammeTest, DeleteTakesThePlacesRowsUnlessAnotherRaceHasTheName)
{
    for (const char* race : {"Alpha", "Karoo", "Zulu"})
        add(race);
    add("Karoo", special);
    // The rows of "Karoo" are neighbours under "Beta" and apart under "Alpha".
    for (const char* scheme : {"Alpha", "Beta"})
        for (const char* race : {"Alpha", "Karoo", "Zulu"})
            addRow("SchemeRacePlaces", {{"SchemeName", scheme}, {"RaceName", race}});
    // This name merely begins with "Karoo", so its row shows that rows are matched on the whole
    // name. It brings the scheme rows to 2 x 3 + 1 = 7.
    addRow("SchemeRacePlaces", {{"SchemeName", "Beta"}, {"RaceName", "Karoo Two"}});
    store::Table(folder(), "Karoo").createTable(catalogue::raceFileDef("Karoo", race::Level::Club));
    setFlown("Zulu", "Y");

    EXPECT_EQ(registers::deleteRace(folder(), {"Zulu", normal}).message,
              "This Race was already flown!  Cannot be Deleted");
    // A key that is not on the programme gives NotPicked, the same fault as adding a race with no
    // station chosen.
    EXPECT_EQ(registers::deleteRace(folder(), {"Nowhere", normal}).fault, RaceFault::NotPicked);

    // The special race still has the name: the rows stay for it.
    ASSERT_TRUE(registers::deleteRace(folder(), {"Karoo", normal}).ok());
    EXPECT_EQ(column("RaceMap1", "RaceName"), (Column{"Alpha", "Karoo", "Zulu"}));
    EXPECT_EQ(column("RacePlaces", "RaceName"), (Column{"Alpha", "Karoo", "Zulu"}));
    EXPECT_EQ(rowCount("SchemeRacePlaces"), 7);

    ASSERT_TRUE(registers::deleteRace(folder(), {"Karoo", special}).ok());
    EXPECT_EQ(column("RaceMap1", "RaceName"), (Column{"Alpha", "Zulu"}));
    EXPECT_EQ(column("RacePlaces", "RaceName"), (Column{"Alpha", "Zulu"}));
    // Of the seven rows only the two for Karoo are gone, one under each scheme. In key order that
    // leaves Alpha and Zulu under the first scheme, then Alpha, Karoo Two and Zulu under the
    // second.
    EXPECT_EQ(column("SchemeRacePlaces", "RaceName"), (Column{"Alpha", "Zulu", "Alpha", "Karoo Two", "Zulu"}));
    EXPECT_TRUE(tableExists("Karoo"));   // the race file stays
}
