// Other organisations' race files merged into one of our races: rows, counts,
// nominations, positions and totals; the checks and the user's answers; the
// corrections and the safe failures.
#include "race_merge_fixture.h"

#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "exchange/import_velocity.h"
#include "exchange/race_completion.h"
#include "file_bytes.h"
#include "platform/paths.h"
#include "store/append_rows.h"
#include "store/errors.h"
#include "store/foreign_table.h"
#include "store/table.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using namespace exchangetest;
using exchange::ClubNameAnswer;
using exchange::DarkAnswer;
using exchange::DistanceAnswer;
using exchange::MemberAnswer;
using exchange::NameAnswer;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Clocked at 17:00 on the day of a 07:00 release: 600 minutes, less any night.
FieldValues clockedAtFive(const std::string& night)
{
    // Over the 300 km of a bird row that gives 500 metres a minute without a night, 2500 with
    // 08:00:00 (120 minutes left) and 5000 with 09:00:00 (60 minutes left). The dark hours cases
    // are built on these figures.
    return {{"BirdClockTime", "17:00:00"}, {"BirdClockDate", "05/02/2026"},
            {"BirdClockDateTime", "05/02/2026 17:00:00"}, {"NightTimeN", night}};
}

// Importing the same two files a second time must replace what the first round left, so every
// expectation in the loop holds unchanged in both rounds.
TEST_F(RaceMerge, TwoClubFilesMergeIntoADivisionRaceAndAgainWithoutDoubling)
{
    openWithRace(race::Level::Division);
    // Two of these four rows do not reach the race: the NoRing row with its velocity of 1000000
    // and the row with velocity 0. Ring 103 is still expected on the bird register.
    giveRaceFile("Hawks.db", {bird("1", "101", "1200.5", "Hawks", {{"DivNom", "A#1B#4"}}),
                              bird("1", "102", "1100", "Hawks"),
                              bird("2", "NoRing", "1000000", "Hawks", {{"Letters", "NoRing"}, {"Year", "No"}}),
                              bird("3", "103", "0", "Hawks")});
    // The C has no number after it, and the expected list holds just A and B, so a bare letter
    // creates no nomination. A comes from both files and must be listed once.
    giveRaceFile("Owls.db", {bird("7", "701", "1150", "Owls",
                                  {{"ClubMembers", "3"}, {"ClubPigeons", "9"}, {"DivNom", "A#1C"}})});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto hawks = merge("Hawks.db");
        EXPECT_TRUE(hawks.merged);
        EXPECT_EQ(hawks.message, "");
        EXPECT_TRUE(merge("Owls.db").merged);

        // The velocity index gives the fastest first: 1200.5, 1150, 1100. The Owls bird lands
        // between the two Hawks birds, which shows that positions are worked out over the whole
        // race and not file by file.
        EXPECT_EQ(column(race, "RingNo", vel), (Names{"101", "701", "102"}));
        EXPECT_EQ(column(race, "Position", vel), (Names{"1", "2", "3"}));
        EXPECT_EQ(column(race, "DivMembers", vel), (Names{"5", "3", "5"}));
        EXPECT_EQ(column(race, "DivPigeons", vel), (Names{"20", "9", "20"}));
        EXPECT_EQ(column(race, "DivName", vel), (Names{"Kestrels", "Kestrels", "Kestrels"}));
        // A club's counts stand on each of its rows but enter the total once: 5 + 3 members and 20
        // + 9 pigeons, although Hawks has two rows in the race.
        EXPECT_EQ(column("RaceMap1", "Members"), Names{"8"});
        EXPECT_EQ(column("RaceMap1", "Pigeons"), Names{"29"});
        EXPECT_EQ(column("RaceMap1", "RaceDate"), Names{"05/02/2026"});
        EXPECT_EQ(column("Nominations", "NomName"), (Names{"A", "B"}));
        // The number after the # decides the type: #1 becomes a normal nomination and #4 the team
        // competition.
        EXPECT_EQ(column("Nominations", "NomsType"), (Names{"Normal Nomination", "UPR Team Competition"}));
        EXPECT_EQ(column("Nominations", "NomsLevel"), (Names{"Division/Group", "Division/Group"}));
        // With the bird check off the birds join the register; a failed row's ring does not.
        EXPECT_EQ(column("BirdRegister", "RingNo"), (Names{"101", "102", "103", "701"}));
    }
    EXPECT_TRUE(questions.asked.empty());
}

// An OrgName that is empty or reads Label18 is taken from ClubName, while another name such as
// Falcons is kept. With both fields empty the club comes from the member's row in the register, so
// member 4 has to be there before the merge.
TEST_F(RaceMerge, OrganisationNameRepairedFromTheClubOrTheRegister)
{
    openWithRace(race::Level::Division);
    addMember("4", "Registered Club");
    giveRaceFile("Hawks.db", {bird("1", "101", "1300", "Hawks", {{"OrgName", "Label18"}}),
                              bird("2", "201", "1200", "Hawks", {{"OrgName", ""}}),
                              bird("3", "301", "1100", "Hawks", {{"OrgName", "Falcons"}}),
                              bird("4", "401", "1000", "", {{"OrgName", ""}})});
    ASSERT_TRUE(merge("Hawks.db").merged);
    EXPECT_EQ(column(race, "OrgName", vel), (Names{"Hawks", "Hawks", "Falcons", "Registered Club"}));
}

TEST_F(RaceMerge, MissingClubsAskedOnceEachAndAChangedNameHoldsForTheFile)
{
    // No club is registered at the start, so each unfamiliar name in the file can raise the
    // question.
    openWithRace(race::Level::Division, {});
    giveRaceFile("Mixed.db", {bird("1", "101", "1400", "Eagles"), bird("2", "201", "1300", "Eagles"),
                              bird("3", "301", "1200", "Doves"),
                              bird("4", "401", "1100", "Wrens", {{"OrgName", "Elsewhere"}})});
    // The two answers are given in one file on purpose: a name change for Eagles, then an added
    // club for Doves, to see that the second does not cancel the first.
    questions.onClub = [](exchange::ImportAnswers& a) {
        if (a.importedClub() == "Eagles") {
            a.setClubName(ClubNameAnswer::ChangeName);
            a.setReplacementClub("Hawks");
        } else {
            a.setClubName(ClubNameAnswer::AddClub);
        }
    };
    ASSERT_TRUE(merge("Mixed.db").merged);
    // The second Eagles row asks nothing more. Neither does the last row, which comes out as Hawks
    // although its own names are Wrens and Elsewhere: the replacement given earlier reaches it
    // too, while the added Doves keeps its name.
    EXPECT_EQ(questions.asked, (Names{"club Eagles", "club Doves"}));
    EXPECT_EQ(column(race, "OrgName", vel), (Names{"Hawks", "Hawks", "Doves", "Hawks"}));
    // Changing a name does not register the replacement, so Hawks is absent here and only the club
    // added by answer has a row.
    EXPECT_EQ(column("Clubs", "OrgName"), Names{"Doves"});
}

TEST_F(RaceMerge, MemberNameAndDistanceQuestionsWithTheirAllAnswers)
{
    openWithRace(race::Level::Division);
    checks.member = checks.distance = true;
    // With two race points, each added member needs more than one distance record, which the row
    // count further down relies on.
    for (const char* point : {station, "Other Point"})
        addRow("DistPoint", {{"RaceName", point}});
    // Member 1 will differ from the file in both name and distance, member 2 in neither, and
    // members 3 and 4 are unknown. One merge so covers a question, a silent match and an ALL
    // answer.
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Old Name"}, {"OrgName", "Hawks"}});
    addRow("MembersList1", {{"MemNo", "2"}, {"MemberName", "Member 2"}, {"OrgName", "Hawks"}});
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", station}, {"Distance", "250"}});
    addRow("DistanceRecord", {{"MemNo", "2"}, {"RaceName", station}, {"Distance", "300"}});
    // A changed distance calls for a new velocity, and that needs a clocking time. The other rows
    // keep the distance and velocity of the file and can do without one.
    const FieldValues clocked{{"BirdClockTime", "12:00:00"}, {"BirdClockDate", "05/02/2026"},
                              {"BirdClockDateTime", "05/02/2026 12:00:00"}};
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks", clocked), bird("2", "201", "990", "Hawks"),
                              bird("3", "301", "980", "Hawks"), bird("4", "401", "970", "Hawks")});
    questions.onMember = [](exchange::ImportAnswers& a) {
        a.setMember(MemberAnswer::Add);
        a.setAllMembers(true);
    };
    questions.onName = [](exchange::ImportAnswers& a) { a.setName(NameAnswer::TakeFedName); };
    questions.onDistance = [](exchange::ImportAnswers& a) { a.setDistance(DistanceAnswer::TakeFedDistance); };
    ASSERT_TRUE(merge("Hawks.db").merged);
    // Member 4 is missing as well but is added silently, because the answer for member 3 was given
    // for all.
    EXPECT_EQ(questions.asked, (Names{"name 1", "distance 1", "member 3 Member 3"}));
    // The register's name and distance in the race, the velocity from 250 over 300 minutes.
    EXPECT_EQ(column(race, "MemberName"), (Names{"Old Name", "Member 2", "Member 3", "Member 4"}));
    EXPECT_EQ(column(race, "Distance"), (Names{"250", "300", "300", "300"}));
    EXPECT_EQ(column(race, "Velocity"), (Names{"833.3333", "990", "980", "970"}));
    EXPECT_EQ(column("MembersList1", "MemberName"), (Names{"Old Name", "Member 2", "Member 3", "Member 4"}));
    // Only the members added by the import get a last name, filled with the full name. The rows
    // written directly by the test stay empty, even where a name question was answered.
    EXPECT_EQ(column("MembersList1", "MemberLastName"), (Names{"", "", "Member 3", "Member 4"}));
    // Two records from the start, plus one for each of the two race points for each of the two
    // added members: six in all.
    EXPECT_EQ(rowCount("DistanceRecord"), 2 + 2 * 2);

    // The ALL answers for the club's side: asked once, the register follows the file.
    questions.asked.clear();
    questions.onName = [](exchange::ImportAnswers& a) {
        a.setName(NameAnswer::TakeClubName);
        a.setAllNames(true);
    };
    questions.onDistance = [](exchange::ImportAnswers& a) {
        a.setDistance(DistanceAnswer::TakeClubDistance);
        a.setAllDistances(true);
    };
    // Both members now differ from the register in name and distance, so without the ALL flags
    // there would be four questions instead of two.
    giveRaceFile("Owls.db", {bird("1", "101", "1000", "Hawks", {{"Distance", "275"}, {"MemberName", "New 1"}}),
                             bird("2", "201", "990", "Hawks", {{"Distance", "310"}, {"MemberName", "New 2"}})});
    ASSERT_TRUE(merge("Owls.db").merged);
    EXPECT_EQ(questions.asked, (Names{"name 1", "distance 1"}));
    EXPECT_EQ(column("MembersList1", "MemberName"), (Names{"New 1", "New 2", "Member 3", "Member 4"}));
    EXPECT_EQ(column("DistanceRecord", "Distance", ""), (Names{"275", "310", "300", "300", "300", "300"}));
}

TEST_F(RaceMerge, ARowWithoutFlyingTimeKeepsItsDistanceAndVelocityAndIsNamed)
{
    openWithRace(race::Level::Division);
    checks.distance = true;
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", station}, {"Distance", "250"}});
    // Clocked at the very moment of release, so there are zero minutes to divide by.
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks",
                                   {{"BirdClockTime", "07:00:00"}, {"BirdClockDate", "05/02/2026"},
                                    {"BirdClockDateTime", "05/02/2026 07:00:00"}})});
    questions.onDistance = [](exchange::ImportAnswers& a) { a.setDistance(DistanceAnswer::TakeFedDistance); };
    const auto outcome = merge("Hawks.db");
    ASSERT_TRUE(outcome.merged);
    // The answer chose the register's 250, yet it is not applied: a new distance beside the old
    // velocity would no longer match. Both stay as in the file, and the message names the bird by
    // member, letters, year and ring.
    EXPECT_EQ(column(race, "Distance"), Names{"300"});
    EXPECT_EQ(column(race, "Velocity"), Names{"1000"});
    EXPECT_NE(outcome.message.find("no flying time"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("1 Member 1: ZA 2025 101"), std::string::npos) << outcome.message;
}

TEST_F(RaceMerge, BirdCheckLeavesOutUnregisteredBirdsAlsoThoseInTheRaceBefore)
{
    openWithRace(race::Level::Federation);
    setFix({{"RegOption", "Only"}});
    checks.bird = true;
    // Ring 501 is in the race already but not on the register, and the file brings it once more.
    // Ring 601 is registered to the very member who sends it.
    addRow(race, {{"MemNo", "5"}, {"Letters", "ZA"}, {"Year", "2025"}, {"RingNo", "501"}, {"Velocity", "900"}});
    addRow("BirdRegister", {{"MemNo", "6"}, {"Letters", "ZA"}, {"Year", "2025"}, {"RingNo", "601"}});
    giveRaceFile("Hawks.db", {bird("5", "501", "1000", "Hawks"), bird("6", "601", "1100", "Hawks")});
    const auto outcome = merge("Hawks.db");
    ASSERT_TRUE(outcome.merged);
    EXPECT_EQ(questions.asked, Names{"bird 501"});
    // Both rows of 501 must be gone, the earlier one at 900 and the incoming one at 1000. They
    // still make one question and one bird in the message.
    EXPECT_EQ(column(race, "RingNo"), Names{"601"});
    EXPECT_NE(outcome.message.find("1 birds not on the Bird Register"), std::string::npos) << outcome.message;
}

TEST_F(RaceMerge, SecondsPerHourNoticeOnceAndTheOrganisationsAllowanceOnTheRace)
{
    openWithRace(race::Level::Division);
    setFix({{"VarLimit", "10"}});
    checks.variation = true;
    // Two rows differ from the organisation's allowance of 10 and the third agrees with it. The
    // notice goes by club, so Hawks is shown once and not once for each row.
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks", {{"VarLimit", "20"}}),
                              bird("2", "201", "990", "Hawks", {{"VarLimit", "30"}}),
                              bird("3", "301", "980", "Hawks", {{"VarLimit", "10"}})});
    const std::string path = platform::pathNoCase(other(), "Hawks.db");
    const std::string bytes = testsupport::readBytes(path);
    ASSERT_TRUE(merge("Hawks.db").merged);
    EXPECT_EQ(questions.asked, Names{"variation Hawks"});
    EXPECT_EQ(column(race, "VarLimit"), (Names{"10", "10", "10"}));
    // The allowance of 10 is put on the merged rows only; the other organisation's file must stay
    // the same byte for byte.
    EXPECT_EQ(testsupport::readBytes(path), bytes);

    // Acknowledged: not shown again until the window shows again.
    answers.setVariationSeen(true);
    // The recorded questions pile up across merges, so they are cleared before expecting none.
    questions.asked.clear();
    ASSERT_TRUE(merge("Hawks.db").merged);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(RaceMerge, SecFracCopiedAndCarriedOverFromAnOlderLayout)
{
    openWithRace(race::Level::Division);
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks", {{"SecFrac", "03"}})});
    // An older layout is imitated by dropping SecFrac from the current definition. In such a file
    // the value sits in NationalNom.
    auto old = catalogue::raceFileDef("Old", race::Level::Club);
    std::erase_if(old.fields, [](const store::FieldDef& f) { return f.name == "SecFrac"; });
    store::Table(other(), "Old.db").createTable(old);
    testsupport::addRow(other(), "Old.db", bird("2", "201", "990", "Owls", {{"NationalNom", "04"}}));
    ASSERT_TRUE(merge("Hawks.db").merged);
    ASSERT_TRUE(merge("Old.db").merged);
    EXPECT_EQ(column(race, "SecFrac"), (Names{"03", "04"}));
    // The 04 is moved and not copied: NationalNom ends up empty, so it cannot be read as a
    // nomination afterwards.
    EXPECT_EQ(column(race, "NationalNom"), (Names{"", ""}));
}

TEST_F(RaceMerge, AnAbortOrAnEngineErrorLeavesEveryTableAsItWas)
{
    openWithRace(race::Level::Division);
    // A row that was in the race before gives the comparison something to lose if the import
    // cleared or renumbered the race before stopping.
    addRow(race, bird("9", "901", "800", "Owls"));
    addMember("1", "Hawks");
    checks = {true, true, true, true, false};
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks", {{"DivNom", "A#1"}}),
                              bird("2", "201", "990", "Hawks"), bird("3", "301", "980", "Hawks")});
    const auto before = everything();

    // Member 1 is registered, so the first missing member stands in the second row, behind a row
    // that brings a nomination of its own.
    questions.onMember = [](exchange::ImportAnswers& a) { a.setMember(MemberAnswer::Abort); };
    const auto aborted = merge("Hawks.db");
    EXPECT_FALSE(aborted.merged);
    EXPECT_EQ(aborted.message, exchange::abortedText);
    EXPECT_EQ(everything(), before);
    // Aborting at the member question leaves that check on and the others off. The caller's own
    // checks are changed, so the next merge runs with these settings.
    EXPECT_TRUE(checks.member);
    EXPECT_FALSE(checks.distance || checks.bird || checks.variation || checks.dark);

    // This relies on the member check still being on after the abort: with it off, the handler
    // would not be called and nothing would be thrown. The error has to reach the caller, with the
    // tables restored first.
    questions.onMember = [](exchange::ImportAnswers&) -> void { throw store::EngineError("disk full"); };
    EXPECT_THROW(merge("Hawks.db"), store::EngineError);
    EXPECT_EQ(everything(), before);
}

TEST_F(RaceMerge, ABadFileIsRefusedBeforeTheFirstWrite)
{
    openWithRace(race::Level::Division);
    // The first row is good and the unreadable night stands in the second, so an import that wrote
    // while it was still checking would leave bird 101 behind.
    giveRaceFile("Night.db", {bird("1", "101", "1000", "Hawks"),
                              bird("2", "201", "990", "Hawks", {{"NightTimeN", "xx:00:00"}})});
    const auto before = everything();
    const auto outcome = merge("Night.db");
    EXPECT_FALSE(outcome.merged);
    EXPECT_NE(outcome.message.find("Night.db, row 2, field NightTimeN"), std::string::npos) << outcome.message;
    EXPECT_EQ(everything(), before);
}

TEST_F(RaceMerge, RowsInTheLogBesideTheFileAreImportedToo)
{
    openWithRace(race::Level::Division);
    // The other organisation's file copied while its program held it: the last
    // fifty rows are still only in its log.
    giveRaceFile("Writer.db", {});
    store::Table writer(other(), "Writer.db");
    std::vector<FieldValues> rows;
    // The velocity falls by one with each row, from 1500 to 1151, so ring 10000 must come first
    // and ring 10349 last at position 350. A lost or misplaced row would show at one of the ends
    // or in the count.
    for (int n = 0; n < 350; ++n)
        rows.push_back(bird(std::to_string(n % 40), std::to_string(10000 + n), std::to_string(1500 - n), "Hawks"));
    writer.open();
    store::appendRows(writer, {rows.begin(), rows.begin() + 300});
    // Closing moves the log into the main file, which puts the first 300 rows there. The fifty
    // written after reopening stay in the log for as long as the writer is open.
    writer.close();
    writer.open();
    store::appendRows(writer, {rows.begin() + 300, rows.end()});
    const std::string file = platform::joinPath(other(), "Hawks.db");
    // Both parts have to be copied before the writer closes, since SQLite then folds the log into
    // the file and removes it. The copy would hold all 350 rows in one file and the case would be
    // lost.
    for (const char* side : {"", "-wal"})
        fs::copy_file(writer.filePath() + side, file + side);
    writer.close();
    const std::string fileBytes = testsupport::readBytes(file), logBytes = testsupport::readBytes(file + "-wal");

    const auto outcome = merge("Hawks.db");
    EXPECT_TRUE(outcome.merged);
    EXPECT_EQ(outcome.message, "");
    const Names rings = column(race, "RingNo", vel);
    ASSERT_EQ(rings.size(), 350u);
    EXPECT_EQ(rings.front(), "10000");
    EXPECT_EQ(rings.back(), "10349");
    EXPECT_EQ(column(race, "Position", vel).back(), "350");
    // Reading the log must not fold it into the file either: both stay as they were given.
    EXPECT_EQ(testsupport::readBytes(file), fileBytes);
    EXPECT_EQ(testsupport::readBytes(file + "-wal"), logBytes);
}

TEST_F(RaceMerge, AClubKeepsOnlyItsOwnBirdsAndSaysSo)
{
    openWithRace(race::Level::Club, {"Kestrels", "Hawks", "Owls"});
    // A row of another club that is in the race before the import, to see whether the rule covers
    // old rows as well as those of the file.
    addRow(race, bird("9", "901", "800", "Owls"));
    giveRaceFile("Union.db", {bird("1", "101", "1000", "Kestrels"), bird("2", "201", "990", "Hawks"),
                              bird("3", "301", "980", "Hawks")});
    const auto outcome = merge("Union.db");
    ASSERT_TRUE(outcome.merged);
    EXPECT_EQ(column(race, "RingNo"), Names{"101"});
    EXPECT_EQ(column(race, "Position"), Names{"1"});
    // The three rows are 201 and 301 from the file and 901 from the race itself, so the user is
    // also told about the removed old row.
    EXPECT_NE(outcome.message.find("3 rows of clubs other than \"Kestrels\""), std::string::npos) << outcome.message;
    // At club level the member total of the programme row stays empty, unlike in a division race,
    // where a merge fills it in.
    EXPECT_EQ(column("RaceMap1", "Members"), Names{""});
}

TEST_F(RaceMerge, AnUndatedReleaseIsMarkedAndCorrected)
{
    openWithRace(race::Level::Division);
    // The undated row has a time of its own, 06:45, so the outcome can be seen to report the time
    // of that row and not the 07:00 of the other.
    giveRaceFile("Hawks.db", {bird("1", "101", "1000", "Hawks", {{"ReleaseDate", ""}, {"ReleaseTime", "06:45:00"}}),
                              bird("2", "201", "990", "Hawks")});
    const auto outcome = merge("Hawks.db");
    ASSERT_TRUE(outcome.merged);
    EXPECT_TRUE(outcome.undated);
    // An empty date is reported as the zero day of OLE dates, and the programme row takes it over
    // until it is corrected.
    EXPECT_EQ(outcome.undatedDate, "12/30/1899");
    EXPECT_EQ(outcome.undatedTime, "06:45:00");
    EXPECT_EQ(column("RaceMap1", "RaceDate"), Names{"12/30/1899"});

    const std::string db = catalogue::organisationAlias;
    // Month 13 and a time written with a dot are refused with a text each. They are tried before
    // the valid values, so the next check can show that neither attempt wrote anything.
    EXPECT_EQ(exchange::correctReleaseDate(db, race, "13/45/2026", "07:30:00"), exchange::badReleaseDateText);
    EXPECT_EQ(exchange::correctReleaseDate(db, race, "05/02/2026", "7.30"), exchange::badReleaseTimeText);
    EXPECT_EQ(column(race, "ReleaseDate"), (Names{"", "05/02/2026"}));

    EXPECT_EQ(exchange::correctReleaseDate(db, race, "05/03/2026", "07:30:00"), std::nullopt);
    // Only the undated row takes the new date and time. The row that had a date keeps it, with its
    // 07:00.
    EXPECT_EQ(column(race, "ReleaseDate"), (Names{"05/03/2026", "05/02/2026"}));
    EXPECT_EQ(column(race, "ReleaseTime"), (Names{"07:30:00", "07:00:00"}));
    // The combined field is filled in for the corrected row alone; the second row came without one
    // and still has none.
    EXPECT_EQ(column(race, "ReleaseDateTime"), (Names{"05/03/2026 07:30:00", ""}));
    // The velocities stay as imported: neither row has a clocking time from which a new one could
    // be worked out.
    EXPECT_EQ(column(race, "Velocity"), (Names{"1000", "990"}));
    EXPECT_EQ(column("RaceMap1", "RaceDate"), Names{"05/03/2026"});
}

TEST_F(RaceMerge, RemovingAClubsBirdsRenumbersAndTheTotalsFollow)
{
    openWithRace(race::Level::Division);
    // Both birds belong to one member, so the count of 2 returned by the removal further down is
    // one of birds and not of members.
    giveRaceFile("Hawks.db", {bird("1", "101", "1200", "Hawks"), bird("1", "102", "1000", "Hawks")});
    giveRaceFile("Owls.db", {bird("7", "701", "1100", "Owls", {{"ClubMembers", "3"}, {"ClubPigeons", "9"}})});
    ASSERT_TRUE(merge("Hawks.db").merged);
    ASSERT_TRUE(merge("Owls.db").merged);
    ASSERT_EQ(column("RaceMap1", "Pigeons"), Names{"29"});

    const std::string path = platform::pathNoCase(other(), "Hawks.db");
    const std::string bytes = testsupport::readBytes(path);
    store::Table source;
    store::ForeignCopy copy;
    // The file is opened through a copy, so the removal can read its rows while the original keeps
    // its bytes.
    copy.open(source, path);
    EXPECT_EQ(exchange::removeFromRace(catalogue::organisationAlias, race::Level::Division, race, source,
                                       registers::RaceRowLayout::RaceFile),
              2);
    copy.close();
    // With 1200 and 1000 gone, the bird at 1100 moves up from second to first place, and the
    // totals fall from 8 and 29 to the 3 and 9 of Owls.
    EXPECT_EQ(column(race, "RingNo", vel), Names{"701"});
    EXPECT_EQ(column(race, "Position", vel), Names{"1"});
    EXPECT_EQ(column("RaceMap1", "Members"), Names{"3"});
    EXPECT_EQ(column("RaceMap1", "Pigeons"), Names{"9"});
    EXPECT_EQ(testsupport::readBytes(path), bytes);
}

TEST_F(RaceMerge, DarkHoursAnswers)
{
    struct Case {
        const char* name;
        const char* raceNight;   // of the race's row before the import
        DarkAnswer answer;
        Names nights;            // 101, 102 (the file's), 901 (the race's)
        Names velocities;
    };
    // Fed's answer puts the race's hours on the file's rows, and club's answer puts the file's
    // hours on the race's rows. Bird 102 has no night and carries 600, though its 600 minutes
    // would give 500, so an unchanged 600 proves that the row was not worked out again. In the
    // last case the race has no hours to give, so both sides keep what they had.
    const Case cases[] = {
        {"fed's hours on the file's rows", "08:00:00", DarkAnswer::Fed,
         {"08:00:00", "", "08:00:00"}, {"2500", "600", "2500"}},
        {"club's hours on the race's rows", "08:00:00", DarkAnswer::Club,
         {"09:00:00", "", "09:00:00"}, {"5000", "600", "5000"}},
        {"an empty value replaces nothing", "", DarkAnswer::Fed,
         {"09:00:00", "", ""}, {"5000", "600", "500"}},
    };
    openWithRace(race::Level::Division);
    checks.dark = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::Table(folder(), race).emptyTable();
        // The answers outlive a case, so the dark answer is reset; one left over from the case
        // before could stand in for the question expected below.
        answers.setDark(DarkAnswer::NotAsked);
        questions.asked.clear();
        const std::string night = c.raceNight;
        // The starting velocity matches the night of the case, 500 without one and 2500 with eight
        // hours, so a changed value can come only from changed hours.
        FieldValues own = bird("9", "901", night.empty() ? "500" : "2500", "Owls", clockedAtFive(night));
        addRow(race, own);
        giveRaceFile("Hawks.db", {bird("1", "101", "5000", "Hawks", clockedAtFive("09:00:00")),
                                  bird("1", "102", "600", "Hawks", clockedAtFive(""))});
        questions.onDark = [&](exchange::ImportAnswers& a) { a.setDark(c.answer); };
        ASSERT_TRUE(merge("Hawks.db").merged);
        EXPECT_EQ(questions.asked, Names{"dark"});
        // The question lists only the hours that are filled in: the empty night of bird 102 is not
        // among them.
        EXPECT_EQ(questions.darkSides[0], Names{"09:00:00"});
        EXPECT_EQ(column(race, "NightTimeN"), c.nights);
        EXPECT_EQ(column(race, "Velocity"), c.velocities);
    }
}

TEST_F(RaceMerge, SameDarkHoursAskNothing)
{
    openWithRace(race::Level::Division);
    checks.dark = true;
    // Both rows have the same eight hours, so there is nothing to choose between even with the
    // check on.
    addRow(race, bird("9", "901", "2500", "Owls", clockedAtFive("08:00:00")));
    giveRaceFile("Hawks.db", {bird("1", "101", "2500", "Hawks", clockedAtFive("08:00:00"))});
    ASSERT_TRUE(merge("Hawks.db").merged);
    EXPECT_TRUE(questions.asked.empty());
}

// A bird clocked at 12:00 after a 07:00 release (300 minutes) over 300 km, its
// clock run from 06:00 to 18:00 (12 hours): the velocity an import works out.
TEST_F(RaceMerge, VelocityOfAMergedRow)
{
    // The allowance is varLimit seconds for each hour the clock ran: 10 over 12 hours gives 120
    // seconds. A negative clockVar is a slow clock, which adds to the flying time; a positive one
    // is fast and takes time off.
    struct Case {
        const char* name;
        const char* clockVar;
        double varLimit;
        const char* measure;
        const char* clockStop;
        const char* night;
        const char* clockTime;
        std::string velocity;   // "" when none can be worked out
    };
    // Uncorrected, the bird makes 1000. In proportion means the share of the clock's run up to the
    // clocking, 6 of 12 hours: 30 seconds slow adds 15, and 300000 metres over 300.25 minutes is
    // 999.1674. Beyond the allowance 150 seconds slow counts twice, so five minutes are added and
    // 305 minutes give 983.6066. In miles the same flight is 300 times 1760 yards over 300
    // minutes.
    const Case cases[] = {
        {"slow within the allowance: in proportion", "-30", 10, "Km", "18:00:00", "", "12:00:00", "999.1674"},
        {"slow beyond the allowance: twice", "-150", 10, "Km", "18:00:00", "", "12:00:00", "983.6066"},
        {"fast within the allowance: in proportion", "60", 10, "Km", "18:00:00", "", "12:00:00", "1001.6694"},
        {"fast beyond the allowance: not corrected", "150", 10, "Km", "18:00:00", "", "12:00:00", "1000"},
        {"no allowance, slow: twice", "-30", 0, "Km", "18:00:00", "", "12:00:00", "996.6777"},
        {"no allowance, fast: not corrected", "30", 0, "Km", "18:00:00", "", "12:00:00", "1000"},
        {"clock stopped as started: no allowance", "-30", 10, "Km", "06:00:00", "", "12:00:00", "996.6777"},
        {"night hours off the flying time", "0", 10, "Km", "18:00:00", "01:00:00", "12:00:00", "1250"},
        {"miles give yards per minute", "0", 10, "Miles", "18:00:00", "", "12:00:00", "1760"},
        {"no flying time: the row stays", "0", 10, "Km", "18:00:00", "", "07:00:00", ""},
    };
    openWithRace(race::Level::Division);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::Table(folder(), race).emptyTable();
        // The row starts with a velocity of 1, which none of the cases works out to, so a value
        // left alone can be told from a new one.
        addRow(race, bird("1", "101", "1", "Hawks",
                          {{"ClockVar", c.clockVar}, {"StartClockDateTime", "05/02/2026 06:00:00"},
                           {"EndClockDateTime", std::string("05/02/2026 ") + c.clockStop},
                           {"NightTimeN", c.night}, {"BirdClockTime", c.clockTime},
                           {"BirdClockDate", "05/02/2026"},
                           {"BirdClockDateTime", std::string("05/02/2026 ") + c.clockTime}}));
        store::Table row(folder(), race);
        row.open();
        row.first();
        exchange::ImportSettings settings;
        settings.varLimit = c.varLimit;
        settings.measure = c.measure;
        // The return value says whether a velocity could be worked out. When it is false the row
        // must still hold its 1, so a failed calculation does not wipe out the old value.
        EXPECT_EQ(exchange::recomputeVelocity(row, settings), !c.velocity.empty());
        EXPECT_EQ(column(race, "Velocity"), Names{c.velocity.empty() ? "1" : c.velocity});
    }
}

// Seeded damage to a small race file: cut short, bytes overwritten, a field
// missing, huge texts. Each import ends merged whole or refused (a message or an
// engine error) with every table as before, and the file's bytes untouched.
TEST_F(RaceMerge, RaceImportFuzz)
{
    openWithRace(race::Level::Division);
    addRow(race, bird("9", "901", "800", "Owls"));
    giveRaceFile("Base.db", {bird("1", "101", "1000", "Hawks", {{"DivNom", "A#1B#2"}}),
                             bird("2", "201", "990", "Hawks", {{"MemberName", std::string(5000, 'x')}}),
                             bird("3", "301", "980", "Owls", {{"NightTimeN", "01:00:00"}})});
    // A sound file with one field missing must be refused by its layout, apart from the damaged
    // files that follow.
    auto noDistance = catalogue::raceFileDef("Broken", race::Level::Club);
    std::erase_if(noDistance.fields, [](const store::FieldDef& f) { return f.name == "Distance"; });
    store::Table(other(), "Broken.db").createTable(noDistance);
    EXPECT_FALSE(merge("Broken.db").merged);

    const std::string base = testsupport::readBytes(platform::pathNoCase(other(), "Base.db"));
    // A fixed seed repeats the same damage on each run with the same standard library. Another
    // library may spread the numbers differently, so a failing round need not be the same one
    // there.
    std::mt19937 random(20261214);
    int merged = 0, refused = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = base;
        if (round % 2 == 0) {
            // Even rounds keep between zero bytes and one less than the whole, so the empty file
            // is possible and the undamaged one is not. Odd rounds keep the length and overwrite
            // up to eight places.
            bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random));
        } else {
            for (int i = 0; i < 8; ++i)
                bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] =
                    static_cast<char>(random() & 0xff);
        }
        const std::string path = platform::joinPath(other(), "Fuzz" + std::to_string(round) + ".db");
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before the import opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        // Taken afresh in each round, because a damaged file that still merges changes the tables
        // for the rounds after it.
        const auto before = everything();
        bool ok = false;
        // An engine error counts as a refusal, since ok stays false. An exception of another type
        // is not caught and fails the test.
        try {
            ok = merge("Fuzz" + std::to_string(round) + ".db").merged;
        } catch (const store::EngineError&) {
        }
        (ok ? merged : refused) += 1;
        // Only a refusal promises unchanged tables; a merge may have written whatever rows the
        // damaged file still held.
        if (!ok) {
            EXPECT_EQ(everything(), before);
        }
        EXPECT_EQ(testsupport::readBytes(path), bytes);
    }
    // Guards against a run in which every damaged file was accepted, as the comparison of the
    // tables would then never have been made.
    EXPECT_GT(refused, 0);
}

}
