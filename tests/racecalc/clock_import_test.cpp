// The clock import's walk over a real club folder with a fake race entry: what
// each bird's race-file row holds, the clock-detail question, the registration
// check, the groups and birds passed over and the end box, the other computer's
// clock table, and that however the walk ends the mode is handed back, and an
// import ended by an error leaves nothing of it behind.
#include "clock_import_fixture.h"

#include "catalogue/catalogue_entry.h"
#include "racecalc/clock_import_source.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using racecalc::ClockImportMode;
using testing::ElementsAre;
using testing::HasSubstr;

using ClockImport = ClockImportFixture;

// One import of three birds of two members, checked in each place it writes: the race file, the
// clock detail, the bird lists and the race entry. RegOption is "None" from SetUp(), so
// unregistered birds are taken.
TEST_F(ClockImport, EveryBirdIsWrittenWithItsVelocityAndTheRacesAreNumberedOnce)
{
    addMember("17", "Jan Smit", "B", "Falcons");
    addMember("21", "Piet Pompies", "C", "Kestrels");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addDistance("21", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "10:30:00"});
    addClock({"17", "Kimberley", "100002", "11:00:00", "03"});
    addClock({"21", "Kimberley", "200001", "10:00:00", "", 7});

    const auto out = run();

    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.report.imported, 3);
    // With no group or bird passed over and no distance lacking, the report has no text, so there
    // is no end box to show.
    EXPECT_FALSE(out.report.text());
    EXPECT_EQ(entry.ended, 1);
    EXPECT_TRUE(entry.questions.empty());
    // 300 km flown in 150, 180 and 120 minutes; "03" takes 0.0003 off.
    EXPECT_DOUBLE_EQ(velocityOf("Kimberley", "100001"), 2000.0);
    // 300000 m in 180 minutes is 1666.6667 at four decimals; less 0.0003 that is 1666.6664.
    EXPECT_DOUBLE_EQ(velocityOf("Kimberley", "100002"), 1666.6664);
    EXPECT_DOUBLE_EQ(velocityOf("Kimberley", "200001"), 2500.0);
    // Rows come in primary order, not by place: 2500 is first, 2000 second and 1666.6664 third.
    EXPECT_THAT(raceColumn("Kimberley", "Position"), ElementsAre("100001=2", "100002=3", "200001=1"));
    EXPECT_THAT(raceColumn("Kimberley", "SecFrac"), ElementsAre("100001=00", "100002=03", "200001=00"));
    EXPECT_THAT(raceColumn("Kimberley", "BirdsShipped"), ElementsAre("100001=0", "100002=0", "200001=7"));
    // The clock import's level table: the member's club into both name fields,
    // the programme's counts.
    EXPECT_EQ(fieldOf("Kimberley", "100001", "ClubName"), "Falcons");
    EXPECT_EQ(fieldOf("Kimberley", "100001", "OrgName"), "Falcons");
    EXPECT_EQ(fieldOf("Kimberley", "100001", "ClubMembers"), "12");
    EXPECT_EQ(fieldOf("Kimberley", "100001", "ClubPigeons"), "60");
    // The clock row says "Clock 21"; the name in the race file is the member's own.
    EXPECT_EQ(fieldOf("Kimberley", "200001", "MemberName"), "Piet Pompies");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "Group"), "C");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "Province"), "Gauteng");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "ClockVar"), "0");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "BirdClockDateTime"), "06/15/2026 10:00:00");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "ReleaseDateTime"), "06/15/2026 08:00:00");
    EXPECT_EQ(fieldOf("Kimberley", "200001", "ClubPosition"), "");

    // The clock detail keeps the last bird's clock time; the lists have every bird.
    EXPECT_THAT(column("ClockDetailRace", "BirdClockTime"), ElementsAre("10:00:00"));
    EXPECT_THAT(column("BirdList", "RingNo"), ElementsAre("100001", "100002", "200001"));
    // The register was empty before the run: the import added the three birds, under the members'
    // names.
    EXPECT_THAT(column("BirdRegister", "MemberName"), ElementsAre("Jan Smit", "Jan Smit", "Piet Pompies"));
    // The last member's birds with their places; the entry shows the last race.
    EXPECT_THAT(column("RaceTemp2", "Pos"), ElementsAre("1"));
    EXPECT_EQ(entry.memberBirdsPosition, 1);
    EXPECT_EQ(out.lastRace, "Kimberley");
    EXPECT_EQ(entry.raceFilesShown.back(), "Kimberley");
    // Member 17 has two birds but is shown once, as the member is shown for a group and not for
    // each bird.
    EXPECT_THAT(entry.membersShown, ElementsAre("17", "21"));
    EXPECT_EQ(entry.member.name, "Piet Pompies");
    EXPECT_EQ(entry.member.club, "Kestrels");
    EXPECT_EQ(entry.distance, "300");
    EXPECT_EQ(entry.velocity, "2500");
    EXPECT_EQ(entry.bird.birdsShipped, "7");
    EXPECT_EQ(entry.bird.hours + ":" + entry.bird.minutes + ":" + entry.bird.seconds, "10:00:00");
    EXPECT_EQ(entry.clockDetail.start, "06/14/2026 21:00:00");
    EXPECT_EQ(entry.clockDetail.clockedDate, "06/15/2026");
    EXPECT_EQ(entry.raceDetailsShown.back().counts.members, 12);
}

// The variation is spread over the time the clocks ran. From 21:00 to 19:00 is 22 hours, and a
// bird clocked at 10:30 is 13.5 hours in, so -20 counts for 20 * 13.5 / 22 = 12.27 seconds. A
// negative variation lengthens the flight: 300000 m in 150.2045 minutes is 1997.2764. With 30 the
// flight is 18.41 seconds shorter, which gives 2004.0993.
TEST_F(ClockImport, TheDialogsVariationCountsForEveryBirdBenzingsToo)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    // Benzing's VarTime holds the birds shipped, never the clock's variation.
    addClock({"17", "Kimberley", "100001", "10:30:00", "", 12, "Benzing"});
    addClock({"17", "Kimberley", "100002", "10:30:00", "", 12});

    for (const auto& [variation, velocity] : {std::pair{"0", 2000.0}, {"-20", 1997.2764}, {"30", 2004.0993}}) {
        SCOPED_TRACE(variation);
        // The race file is not emptied between the runs, so each run has to write over the two
        // birds of the run before; the lists of exactly two rows below would catch doubles.
        run(ClockImportMode::OwnFolder, variation);
        EXPECT_DOUBLE_EQ(velocityOf("Kimberley", "100001"), velocity);
        EXPECT_DOUBLE_EQ(velocityOf("Kimberley", "100002"), velocity);
        // ClockVar keeps the variation as entered, not the share of it that went into the
        // velocity.
        EXPECT_THAT(raceColumn("Kimberley", "ClockVar"),
                    ElementsAre(std::string("100001=") + variation, std::string("100002=") + variation));
        EXPECT_THAT(raceColumn("Kimberley", "BirdsShipped"), ElementsAre("100001=12", "100002=12"));
    }
}

// The question is put for each bird, not once for the group, so two birds give two questions. A
// closed question costs one bird and the walk goes on: in the third case 100001 is passed over and
// 100002 is still written.
TEST_F(ClockImport, AClockDetailIsAskedForUnlessTheRaceHasExactlyOne)
{
    struct Case {
        const char* race;
        int details;
        std::vector<int> answers;   // index of the detail picked; -1: closed without a pick
        int questions;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"One detail", 1, {}, 0, {"100001", "100002"}},
        {"Two details", 2, {1, 0}, 2, {"100001", "100002"}},
        {"Two, one closed", 2, {-1, 0}, 2, {"100002"}},
        {"No detail", 0, {}, 2, {}},
    };
    addMember("17", "Jan Smit");
    addDistance("17", "Beaufort", 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        addProgrammeRace(c.race);
        std::vector<race::ClockDetailKey> keys;
        for (int i = 0; i < c.details; ++i) {
            Detail d;
            // Starts of 20:00 and 21:00 give the two details different keys, so that an answer can
            // point to one of them.
            d.start = day(0, 20 + i);
            keys.push_back(addClockDetail(c.race, d));
        }
        // Clears the birds of the case before, which would otherwise be walked again and counted
        // in this case's questions and report. Clock details stay, so "exactly one" has to be
        // counted per race.
        store::Table(alias, "ElectronicClocks3").emptyTable();
        addClock({"17", c.race, "100001", "10:30:00"});
        addClock({"17", c.race, "100002", "10:45:00"});
        // A new entry forgets the questions and answers of the case before.
        entry = FakeClockEntry{};
        for (int a : c.answers)
            entry.answers.push_back(a < 0 ? std::nullopt : std::optional(keys[static_cast<std::size_t>(a)]));

        const auto out = run();
        EXPECT_EQ(static_cast<int>(entry.questions.size()), c.questions);
        EXPECT_EQ(column(c.race, "RingNo"), c.written);
        // Each of the two birds is either written or reported, so one written leaves one in the
        // report.
        EXPECT_EQ(out.report.birds.size(), 2 - c.written.size());
        for (const auto& passed : out.report.birds)
            EXPECT_EQ(passed.why, racecalc::PassedBird::Why::NoClockDetail);
    }
}

// The entry answers with a detail of Upington for a bird of Kimberley. The key exists in
// ClockDetailRace, so it is the race in it that rules it out, and the bird counts as having no
// clock detail.
TEST_F(ClockImport, AnotherRacesDetailIsNeverTakenNorItsRowWritten)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addProgrammeRace("Upington");
    addDistance("17", "Beaufort", 300);
    const auto other = addClockDetail("Upington");
    addClock({"17", "Kimberley", "100001", "10:30:00"});
    entry.answers = {other};

    const auto out = run();
    EXPECT_EQ(rowCount("Kimberley"), 0);
    ASSERT_EQ(out.report.birds.size(), 1u);
    EXPECT_EQ(out.report.birds[0].why, racecalc::PassedBird::Why::NoClockDetail);
    // A detail that is used gets the bird's clock time, as the first test shows; a blank here
    // means that Upington's row was left alone.
    EXPECT_THAT(column("ClockDetailRace", "BirdClockTime"), ElementsAre(""));
    EXPECT_THAT(*out.report.text(), HasSubstr("bird ZA 05 100001: no Clock Detail of the race was chosen"));
}

// The unregistered ring lies between two registered ones, so the test also shows that the walk
// goes on after the warning.
TEST_F(ClockImport, OnlyRegisteredBirdsAreTakenWhenTheClubSaysSo)
{
    setRegOption("Only");
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    addRegisteredBird("17", "ZA", "05", "100001");
    addRegisteredBird("17", "ZA", "05", "100003");
    for (const char* ring : {"100001", "100002", "100003"})
        addClock({"17", "Kimberley", ring, "10:30:00"});

    const auto out = run();
    // The warning shows the imported member with the bird left out.
    EXPECT_THAT(entry.warnings, ElementsAre("17|ZA|05|100002"));
    EXPECT_THAT(column("Kimberley", "RingNo"), ElementsAre("100001", "100003"));
    EXPECT_THAT(column("BirdList", "RingNo"), ElementsAre("100001", "100003"));
    // Still the two rows laid above: the bird left out is not registered by the import, and the
    // registered ones are not added again.
    EXPECT_EQ(rowCount("BirdRegister"), 2);
    EXPECT_THAT(*out.report.text(), HasSubstr("bird ZA 05 100002: not registered in the Member/Flyer's name"));
}

// Covers the race file and both bird lists, each of which should end with the bird once.
TEST_F(ClockImport, TheSameBirdTwiceInARaceKeepsItsLaterClockTime)
{
    // The clock table's own key allows a bird once; a table laid out without that
    // key, as another computer's may be, can hold it twice.
    store::TableDef def = catalogue::findCatalogueEntry("ElectronicClocks3")->def;
    std::erase_if(def.indexes, [](const store::IndexDef& ix) { return ix.primary; });
    // Has to come before the clock rows: the table must be without its primary key when the second
    // row of the same bird is added.
    store::Table(folder(), "ElectronicClocks3").createTable(def);
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    // The later time goes in first, so simply keeping the row added last would leave 10:30:00 and
    // fail.
    addClock({"17", "Kimberley", "100001", "11:00:00"});
    addClock({"17", "Kimberley", "100001", "10:30:00"});

    run();
    EXPECT_THAT(raceColumn("Kimberley", "BirdClockTime"), ElementsAre("100001=11:00:00"));
    EXPECT_THAT(column("RaceTemp2", "RingNo"), ElementsAre("100001"));
    EXPECT_THAT(column("BirdList", "RingNo"), ElementsAre("100001"));
}

TEST_F(ClockImport, AMissingRaceFileIsCreatedWithTheRaceLayout)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "10:30:00"});
    // Guards the premise: entering a race in the programme makes no race file, so the one found
    // after the run was made by the import.
    ASSERT_FALSE(tableExists("Kimberley"));

    run();
    ASSERT_TRUE(tableExists("Kimberley"));
    store::Table raceFile(alias, "Kimberley");
    raceFile.open();
    EXPECT_EQ(raceFile.definition().fields.size(), 67u);
    EXPECT_EQ(raceFile.recordCount(), 1);
}

// The date is looked up among the details of the same race. Upington's first detail is released on
// day 3, which is 06/17/2026; Kimberley's on day 1 is there to be found by mistake.
TEST_F(ClockImport, AReleaseDateNeverGivenIsTakenFromTheGroupsOwnRace)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addProgrammeRace("Upington");
    addDistance("17", "Beaufort", 300);
    // Upington's first detail is released on day 3; its second gives no release date.
    Detail upington;
    upington.start = day(2, 21);
    upington.stop = day(3, 19);
    upington.release = day(3, 8);
    upington.clockedDate = day(3);
    addClockDetail("Upington", upington);
    Detail undated = upington;
    // An hour later than the first detail, so the two have different keys.
    undated.start = day(2, 22);
    undated.release.reset();
    const auto chosen = addClockDetail("Upington", undated);
    addClockDetail("Kimberley");
    addClock({"17", "Upington", "100001", "10:30:00"});
    // Upington has two details, so the import asks, and the answer is the one without a release
    // date.
    entry.answers = {chosen};

    run();
    EXPECT_EQ(fieldOf("Upington", "100001", "ReleaseDate"), "06/17/2026");
    // The undated detail's ReleaseTime is 08:00 on day 0, 06/14/2026. Its hour is right for the
    // result, but the date has to come from the first detail.
    EXPECT_EQ(fieldOf("Upington", "100001", "ReleaseDateTime"), "06/17/2026 08:00:00");
}

// A group is the birds of one member in one race. An unknown member, an unknown race or a refused
// race name drops the group whole, whereas a missing distance does not: those birds are imported
// at 0 km and listed for the user to put right.
TEST_F(ClockImport, GroupsWithoutMemberRaceOrUsableNameArePassedOverWhole)
{
    addMember("17", "Jan Smit");
    addMember("21", "Piet Pompies");
    addMember("30", "Sarel Seun");
    addProgrammeRace("Kimberley");
    // In the programme on purpose, so that the group is refused for the race's name and not for
    // being unknown.
    addProgrammeRace("Kim/berley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "10:30:00"});
    addClock({"18", "Kimberley", "180001", "10:30:00"});        // no such member
    addClock({"18", "Kimberley", "180002", "10:40:00"});
    addClock({"21", "Nowhere", "210001", "10:30:00"});          // no such race
    addClock({"21", "Kim/berley", "210002", "10:30:00"});       // no file may carry that name
    addClock({"30", "Kimberley", "300001", "10:30:00"});        // no distance

    const auto out = run();
    using Why = racecalc::PassedGroup::Why;
    ASSERT_EQ(out.report.groups.size(), 3u);
    // Both birds of member 18 are in one entry with a count of 2. The groups come by member and
    // then race, so "Kim/berley" is reported before "Nowhere" although its clock row was added
    // after it.
    EXPECT_EQ(out.report.groups[0], (racecalc::PassedGroup{"18", "Kimberley", 2, Why::UnknownMember, {}}));
    EXPECT_EQ(out.report.groups[1].why, Why::RaceNameRefused);
    EXPECT_EQ(out.report.groups[2], (racecalc::PassedGroup{"21", "Nowhere", 1, Why::UnknownRace, {}}));
    EXPECT_THAT(out.report.withoutDistance, ElementsAre(racecalc::WithoutDistance{"30", "Kimberley"}));
    // Nothing under member 17's name or distance: member 30 flies 0 km.
    EXPECT_THAT(column("Kimberley", "RingNo"), ElementsAre("100001", "300001"));
    EXPECT_EQ(fieldOf("Kimberley", "300001", "MemberName"), "Sarel Seun");
    // No distance gives a velocity of 0 rather than an error.
    EXPECT_EQ(velocityOf("Kimberley", "300001"), 0.0);
    EXPECT_EQ(fieldOf("Kimberley", "300001", "Distance"), "0");
    // The second value shows that member 17's 300 km was not carried over to member 30.
    EXPECT_THAT(entry.distancesShown, ElementsAre("300", "0"));
    EXPECT_FALSE(tableExists("Nowhere"));

    const std::string text = *out.report.text();
    // The count decides the wording: "2 birds" here, "1 bird" for Nowhere.
    EXPECT_THAT(text, HasSubstr("Member/Flyer 18, race Kimberley: 2 birds, the Member/Flyer is not in the "
                                "Member/Flyer Register"));
    EXPECT_THAT(text, HasSubstr("Member/Flyer 21, race Nowhere: 1 bird, the race is not in the Race Program"));
    EXPECT_THAT(text, HasSubstr("Imported with a distance of 0 - enter the distance, then Re-Calculate Race:\n"
                                "Member/Flyer 30, race Kimberley"));
}

// The fault comes at the fourth and last bird, when member 17's group is done and one bird of
// member 21 has gone through, so there is finished work to take back.
TEST_F(ClockImport, AnEngineErrorEndsTheWalkWithTheModeHandedBackAndNothingImported)
{
    addMember("17", "Jan Smit");
    addMember("21", "Piet Pompies");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addDistance("21", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "11:00:00"});
    addClock({"17", "Kimberley", "100002", "10:30:00"});
    addClock({"21", "Kimberley", "200001", "10:00:00"});
    addClock({"21", "Kimberley", "200002", "10:10:00"});
    entry.failAtBird = 4;

    EXPECT_THROW(run(), store::EngineError);
    // The mode is handed back although run() threw.
    EXPECT_EQ(entry.ended, 1);
    // Member 17's birds went with the rest: one import is all of it or nothing.
    // The race file it made for them stays, as picking the race would make it.
    ASSERT_TRUE(tableExists("Kimberley"));
    // The race file exists but is empty, and both lists are empty too, so the undoing covers more
    // than the race file.
    EXPECT_EQ(rowCount("Kimberley"), 0);
    EXPECT_EQ(rowCount("BirdList"), 0);
    EXPECT_EQ(rowCount("BirdRegister"), 0);

    // Run again without the fault, it takes every bird.
    entry.failAtBird = 0;
    EXPECT_EQ(run().report.imported, 4);
    // All fly 300 km, so the order follows the clock times: 10:00, 10:10, 10:30 and 11:00 take
    // places 1 to 4.
    EXPECT_THAT(raceColumn("Kimberley", "Position"),
                ElementsAre("100001=4", "100002=3", "200001=1", "200002=2"));
}

// Two kinds of stop: modes None and Manual do not run the import and do not end the entry's mode,
// while a refused input in an import mode ends it and gives a message.
TEST_F(ClockImport, NothingIsImportedBeforeTheInputsAreRight)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "10:30:00"});

    for (ClockImportMode mode : {ClockImportMode::None, ClockImportMode::Manual}) {
        const auto out = run(mode, "45");
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(entry.ended, 0);
    }
    // The variation has to be a whole number of seconds; "4.5" is refused with its text in the
    // message.
    const auto unreadable = run(ClockImportMode::OwnFolder, "4.5");
    EXPECT_EQ(unreadable.refusal, "'4.5' is not a valid integer value");
    EXPECT_EQ(entry.ended, 1);
    const auto noFolder = run(ClockImportMode::OtherFolder, "0", "");
    EXPECT_EQ(noFolder.refusal, "Error creating Alias");
    EXPECT_EQ(entry.ended, 2);
    // Refusals come before the walk: no race file was made and no member was shown.
    EXPECT_FALSE(tableExists("Kimberley"));
    EXPECT_TRUE(entry.membersShown.empty());
}

// Three runs on one folder: without a clock table, with a foreign file in its place, and with a
// real table. The first two are refused with the engine's own message and still hand the mode
// back, so entry.ended goes 1, 2, 3.
TEST_F(ClockImport, AnotherComputersClockTableIsReadThroughItsOwnAlias)
{
    addMember("17", "Jan Smit");
    addProgrammeRace("Kimberley");
    addDistance("17", "Beaufort", 300);
    addClockDetail("Kimberley");
    addClock({"17", "Kimberley", "100001", "10:00:00"});   // this computer's: not read
    const std::string floppy = base() + "/drive_a/clocks";

    // The folder is made, but holds no clock table yet.
    const auto missing = run(ClockImportMode::OtherFolder, "0", floppy);
    ASSERT_TRUE(missing.refusal);
    EXPECT_THAT(*missing.refusal, HasSubstr("Table does not exist"));
    // The import made this folder itself; the file written next depends on it.
    EXPECT_TRUE(std::filesystem::is_directory(floppy));
    EXPECT_EQ(entry.ended, 1);

    // A file of that name that is not a table of ours.
    std::ofstream(floppy + "/ElectronicClocks3.db") << "clock data of some other program";
    const auto foreign = run(ClockImportMode::OtherFolder, "0", floppy);
    ASSERT_TRUE(foreign.refusal);
    EXPECT_THAT(*foreign.refusal, HasSubstr("Not a table file"));
    EXPECT_EQ(entry.ended, 2);
    // Removed so that a real clock table can be laid under the same name.
    std::filesystem::remove(floppy + "/ElectronicClocks3.db");

    store::Table(floppy, "ElectronicClocks3").createTable(catalogue::findCatalogueEntry("ElectronicClocks3")->def);
    addClock("ElectronicClocks3", floppy, {"17", "Kimberley", "100009", "10:30:00"});
    const auto out = run(ClockImportMode::OtherFolder, "0", floppy);
    EXPECT_FALSE(out.refusal);
    // Ring 100009 is in the other folder and 100001 in the club's own, so the ring shows which
    // table was read.
    EXPECT_THAT(column("Kimberley", "RingNo"), ElementsAre("100009"));
    // The alias still points to the other folder after the run.
    EXPECT_EQ(store::engine().aliasFolder(racecalc::otherSourceAlias), floppy);
    EXPECT_EQ(entry.ended, 3);
}

// A clock table without rows is no refusal, unlike a table that does not exist: the import counts
// as run, reports nothing, names no last race and hands the mode back once.
TEST_F(ClockImport, AnEmptyClockTableEndsAtOnce)
{
    const auto out = run();
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.report.text());
    EXPECT_EQ(out.lastRace, "");
    EXPECT_EQ(entry.ended, 1);
}

}
