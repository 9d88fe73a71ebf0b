// Filtered copies of a race file: which rows each filter keeps, the copies'
// names, the copy opening as a race file of its new name, and refusals that
// leave the folder as it was.
#include "catalogue/race_file.h"
#include "file_bytes.h"
#include "open_organisation.h"
#include "results/race_extraction.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"
#include "table_rows.h"
#include "store/text_format.h"

#include <algorithm>
#include <filesystem>

namespace {

using testsupport::readBytes;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// A club race "Race 3" of five birds stands in the folder before each test. Their years, groups
// and nominations differ, so a filter that keeps a wrong row or loses a right one shows in the
// list of rings.
class RaceExtraction : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        // Rings 1 to 5 run from fastest to slowest, so the velocity order reads as the ring order.
        // Ring 3 has its nomination in `DivNom` alone, and ring 5 has "Der" in one level and "by"
        // in the next, so "Derby" appears there when the two are joined.
        addRace("Race 3", "Y",
                {bird("1", "2005", "A", "Derby#1", 1500), bird("2", "05", "B", "Derby2#1", 1400),
                 bird("3", "2004", "A", "", 1300, "Derby"), bird("4", "04", "C", "Open#1", 1200),
                 bird("5", "", "A", "Der", 1100, "by")});
        // The tests read the file's bytes and rename files, so no table may still be open when
        // they start.
        store::engine().closeAll();
    }

    static testsupport::FieldValues bird(const std::string& ring, const std::string& year, const std::string& group,
                                         const std::string& clubNom, double velocity, const std::string& divNom = "")
    {
        return {{"MemNo", "10"},   {"Letters", "ZA"},      {"Year", year},
                {"RingNo", ring},  {"Group", group},       {"ClubNom", clubNom},
                {"DivNom", divNom}, {"Velocity", store::formatFloat(velocity)}};
    }

    // `file` is the name with its extension, and an empty one stands for nothing selected.
    results::ExtractionSource source(const std::string& file = "Race 3.db") const { return {folder(), file}; }
    std::string path(const std::string& file) const { return (fs::path(folder()) / file).string(); }

    // The rings of the copy walked in the order of its velocity index under its own name.
    Names ringsByVelocity(const std::string& race) const
    {
        // The index is asked for as "Vel" plus the race, "VelRace 3 2005" for the copy "Race 3
        // 2005", so a copy still carrying its source's index name fails here.
        return testsupport::column(folder(), race, "RingNo", "Vel" + race);
    }

    Names files() const
    {
        Names out;
        for (const auto& entry : fs::directory_iterator(folder()))
            out.push_back(entry.path().filename().string());
        // A directory is walked in no fixed order. Sorting lets two listings be compared with
        // `==`.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(RaceExtraction, EachFilterKeepsItsRowsInACopyNamedAfterIt)
{
    // Taken before the first filter runs and compared after the last, so one check covers all
    // three.
    const std::string before = readBytes(path("Race 3.db"));
    struct Case {
        const char* what;
        std::function<results::ExtractionOutcome(const results::ExtractionSource&)> run;
        Names copies;
        std::vector<Names> rings;   // per copy, fastest first
    };
    // By year, "2005" keeps ring 1 and "05" ring 2, while "2004", "04" and the empty year drop
    // out. By group, "AB" still gets a copy, but one without rows. By nomination, "Derby2#1"
    // counts because it contains "Derby", and ring 4 with "Open#1" is the one left out.
    const Case cases[] = {
        {"year in full or in two digits", [](const auto& s) { return results::extractYear(s, "2005", "05"); },
         {"Race 3 2005.db"}, {{"1", "2"}}},
        {"group codes, empty fields passed over, two characters match nothing",
         [](const auto& s) { return results::extractGroupCodes(s, {"A", "", "C", "", "AB", ""}); },
         {"Race 3 GA.db", "Race 3 GC.db", "Race 3 GAB.db"}, {{"1", "3", "5"}, {"4"}, {}}},
        {"nomination by containment over the joined levels",
         [](const auto& s) { return results::extractNomination(s, "Derby"); }, {"Race 3 Derby.db"},
         {{"1", "2", "3", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = c.run(source());
        // A refused run ends the test here, before copies it never made are opened. The message is
        // read only when the check fails, which is when `problem` holds one.
        ASSERT_FALSE(out.problem) << *out.problem;
        EXPECT_EQ(out.copies, c.copies);
        for (std::size_t i = 0; i < c.copies.size() && i < c.rings.size(); ++i) {
            // Drops ".db", so "Race 3 GA.db" becomes the table name "Race 3 GA".
            const std::string race = c.copies[i].substr(0, c.copies[i].size() - 3);
            EXPECT_EQ(ringsByVelocity(race), c.rings[i]) << race;
            store::Table copy(folder(), race);
            copy.open();
            // The full set of race file fields must be there even in the "AB" copy, which has no
            // rows to show for it.
            EXPECT_EQ(copy.definition().fields.size(), 67u);
        }
    }
    EXPECT_EQ(readBytes(path("Race 3.db")), before);
    EXPECT_EQ(ringsByVelocity("Race 3"), (Names{"1", "2", "3", "4", "5"}));
    const Names left = files();
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& f) { return f.find("Extracting") != std::string::npos; }),
              0);
}

TEST_F(RaceExtraction, NameLosesOnlyTheLastThreeCharactersAndAFilterRunAgainStartsFresh)
{
    // Made directly and not through `addRace`, so this test puts a file in the folder without a
    // row in the programme.
    store::Table(folder(), "RACE3").createTable(catalogue::raceFileDef("RACE3", race::Level::Club));
    testsupport::addRow(folder(), "RACE3", bird("7", "2005", "A", "", 900));
    // The table must be closed before its file changes name.
    store::engine().closeAll();
    fs::rename(path("RACE3.db"), path("RACE3.DB"));

    auto out = results::extractYear(source("RACE3.DB"), "2005", "05");
    ASSERT_FALSE(out.problem) << *out.problem;
    // Three characters come off whatever their case, and the copy's own extension is written
    // small: "RACE3.DB" gives "RACE3", then "RACE3 2005.db".
    EXPECT_EQ(out.copies, Names{"RACE3 2005.db"});
    EXPECT_TRUE(fs::exists(path("RACE3 2005.db")));
    EXPECT_EQ(ringsByVelocity("RACE3 2005"), Names{"7"});

    // The row goes in under the table name "RACE3" while the file is now "RACE3.DB", and the
    // second run has to find it there.
    testsupport::addRow(folder(), "RACE3", bird("8", "05", "A", "", 950));
    store::engine().closeAll();
    out = results::extractYear(source("RACE3.DB"), "2005", "05");
    ASSERT_FALSE(out.problem) << *out.problem;
    // Ring 8 at 950 comes before ring 7 at 900. A second run that added to the earlier copy would
    // show ring 7 twice.
    EXPECT_EQ(ringsByVelocity("RACE3 2005"), (Names{"8", "7"}));
}

TEST_F(RaceExtraction, RefusalsCopyNothingAndLeaveTheFolderAsItWas)
{
    addRace("Race 3 1999", "Y", {}, false);   // a race of the programme, no file yet
    // This table has a `Year` field too, so the year filter could find its column. The refusal has
    // to come from the rest of the layout.
    store::Table(folder(), "Notes").createTable({"Notes", {{"Year", store::FieldType::String, 4}}, {}});
    store::engine().closeAll();
    // Listed after the programme row and the "Notes" table are made, so they belong to the state
    // that must not change.
    const Names before = files();
    const std::string bytes = readBytes(path("Race 3.db"));

    struct Case {
        const char* what;
        std::function<results::ExtractionOutcome()> run;
    };
    // The group case puts a good code before the bad one, so the codes must be judged before the
    // "A" copy is made. In the last case year "1999" would name the copy "Race 3 1999", which the
    // programme already holds though it has no file.
    const Case cases[] = {
        {"empty year", [&] { return results::extractYear(source(), "", "05"); }},
        {"slash in year", [&] { return results::extractYear(source(), "20/05", "05"); }},
        {"dot in group code", [&] { return results::extractGroupCodes(source(), {"A", "B.", "", "", "", ""}); }},
        {"bracket in nomination", [&] { return results::extractNomination(source(), "Derby(1)"); }},
        {"tab in nomination", [&] { return results::extractNomination(source(), "Der\tby"); }},
        {"empty nomination", [&] { return results::extractNomination(source(), ""); }},
        {"no file selected", [&] { return results::extractYear(source(""), "2005", "05"); }},
        {"file not there", [&] { return results::extractYear(source("Race 9.db"), "2005", "05"); }},
        {"not a race file", [&] { return results::extractYear(source("Notes.db"), "2005", "05"); }},
        {"a race of the programme", [&] { return results::extractYear(source(), "1999", "99"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = c.run();
        EXPECT_TRUE(out.problem);
        EXPECT_TRUE(out.copies.empty());
        // Compared inside the loop, so a file left behind is reported under the case that left it.
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(readBytes(path("Race 3.db")), bytes);
}

// An earlier copy marked read-only among those a run would make: no copy is made
// and the user hears which file is marked, whoever runs.
TEST_F(RaceExtraction, ACopyMarkedReadOnlyStopsTheRunBeforeAnyCopyIsMade)
{
    ASSERT_FALSE(results::extractGroupCodes(source(), {"", "", "C", "", "", ""}).problem);
    // Write permission is taken from owner, group and others alike, so the mark does not depend on
    // which of them the test runs as.
    fs::permissions(path("Race 3 GC.db"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    store::engine().closeAll();
    const auto before = testsupport::folderBytes(folder());
    // Stays "nothing" if no error is thrown, and the check below then fails and prints it.
    std::string told = "nothing";
    try {
        // "A" comes before the marked "C", so a run that looked at each copy only when its turn
        // came would leave "Race 3 GA.db" behind. This refusal arrives as an exception and not in
        // `problem`.
        results::extractGroupCodes(source(), {"A", "", "C", "", "", ""});
    } catch (const store::EngineError& e) {
        told = e.what();
    }
    EXPECT_NE(told.find("The table " + path("Race 3 GC.db") + " is marked read-only"), std::string::npos) << told;
    EXPECT_TRUE(testsupport::folderBytes(folder()) == before) << "the folder changed";
}

}
