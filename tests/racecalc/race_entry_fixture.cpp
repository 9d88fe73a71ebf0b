/*
 * Builds the stored rows that the race entry tests need and drives the entry engines over them. An
 * organisation is opened at a level first, since the later writers add to its tables. Setting up a
 * race then makes its programme row, race file and clock detail, and leaves the detail in m_clock
 * and the race in m_race, which the later checks and writes share. A bird line or a selection is
 * checked first, and only the result of a passed check is written.
 */
#include "race_entry_fixture.h"

#include "catalogue/race_file.h"
#include "race/pool_offers.h"
#include "racecalc/race_nomination_entry.h"
#include "racecalc/calc_tables.h"
#include "registers/register_tables.h"
#include "store/table.h"

namespace racetest {

// A whole day, to which tests add store::encodeTime. From 21:00 on this day to 19:00 on the next
// the clocks run 22 hours.
double startDay() { return store::encodeDate(2026, 3, 6); }
double releaseDay() { return store::encodeDate(2026, 3, 7); }

void RaceEntryTest::openAt(race::Level level)
{
    open(level);
    // setUpRace repeats these values by hand in m_race.settings, so a change here has to be made
    // there too.
    addRow("FixList", {{"OrgName", "Kestrels"},
                       {"Province", "Gauteng"},
                       {"Measure", "Km"},
                       {"VarLimit", 0.0},
                       {"RegOption", "None"}});
    addMember("1", "Jan Smit", "Falcons");
    addMember("2", "Piet Botha", "Eagles", "B");
    addRow("DistPoint", {{"RaceName", station}});
    addDistance("1", "Jan Smit", 300.0);
    addDistance("2", "Piet Botha", 240.0);
}

// Edits the first row in place, so openAt must have added it before. m_race.settings is a separate
// copy and does not follow the change.
void RaceEntryTest::setFix(const std::string& field, const store::Value& value) const
{
    store::Table fix(folder(), registers::fixedInformationTable);
    fix.open();
    fix.first();
    fix.edit();
    fix.setValue(field, value);
    fix.post();
}

void RaceEntryTest::addMember(const std::string& memNo, const std::string& name, const std::string& club,
                              const std::string& group) const
{
    addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", name}, {"OrgName", club}, {"Group", group}});
}

void RaceEntryTest::addDistance(const std::string& memNo, const std::string& name,
                                const store::Value& distance) const
{
    // RaceName holds the station here, not a race, so one row per member serves each race whose
    // RacePoint is that station.
    addRow("DistanceRecord",
           {{"MemNo", memNo}, {"RaceName", station}, {"MemberName", name}, {"OrgName", "Falcons"},
            {"Distance", distance}});
}

void RaceEntryTest::addProgrammeRace(const std::string& race, std::int64_t members, std::int64_t pigeons,
                                     const std::string& flown) const
{
    addRow("RaceMap1", {{"RaceName", race},
                        {"RaceType", "Normal Program Races"},
                        {"RacePoint", station},
                        {"Flown", flown},
                        {"Members", members},
                        {"Pigeons", pigeons}});
}

void RaceEntryTest::addRegistered(const std::string& memNo, const std::string& ringNo, const std::string& letters,
                                  const std::string& year) const
{
    // Colour and sex are those of line(), so ring 100 registered for member 1 with the default
    // letters and year describes the same bird.
    addRow("BirdRegister", {{"MemNo", memNo},
                            {"RingNo", ringNo},
                            {"Letters", letters},
                            {"Year", year},
                            {"Colour", "BB"},
                            {"Sex", "C"},
                            {"MemberName", "Registered"}});
}

racecalc::NewClockDetail RaceEntryTest::standardDetail(const std::string& nightHours) const
{
    racecalc::NewClockDetail d;
    d.start = {"21", "00", "00"};
    d.release = {"08", "00", "00"};
    d.stop = {"19", "00", "00"};
    d.night = {nightHours, "00", "00"};
    d.startDate = startDay();
    d.releaseDate = releaseDay();
    d.stopDate = releaseDay();
    d.clockedDate = releaseDay();
    return d;
}

void ClockedRaceTest::setUpRace()
{
    addProgrammeRace(kimberley, 2, 20);
    store::Table(folder(), kimberley).createTable(catalogue::raceFileDef(kimberley, m_level));
    store::Table details(db(), racecalc::clockDetailsTable);
    details.open();
    // The table has to be open before it is handed over, and m_clock is taken from what the adding
    // returns.
    const racecalc::ClockDetailAdding added =
        racecalc::addClockDetail(details, db(), {kimberley, "Normal Program Races"}, standardDetail());
    m_clock = racecalc::ClockDetailInUse::of(added.added);
    m_race.name = kimberley;
    m_race.level = m_level;
    m_race.settings = {0, "Gauteng", "Kestrels", "Km", "None"};
    // Month first, and the same day as releaseDay(), written as text; the two must change
    // together.
    m_race.releaseDateText = "03/07/2026";
}

// With the standard release at 08:00, the default 10:30 gives 150 minutes for 300 km, which is
// 2000 metres a minute.
racecalc::BirdLine ClockedRaceTest::line(const char* hours, const char* minutes) const
{
    racecalc::BirdLine l;
    l.memNo = "1";
    l.ringNo = "100";
    l.letters = "ZA";
    l.year = "2026";
    l.colour = "BB";
    l.sex = "C";
    l.hours = hours;
    l.minutes = minutes;
    l.seconds = "00";
    l.secFrac = "00";
    l.variation = "0";
    l.distance = "300";
    l.birdsShipped = "5";
    return l;
}

std::int64_t ClockedRaceTest::enter(const racecalc::BirdLine& l, bool registered)
{
    const racecalc::BirdCheck out = racecalc::checkBird(db(), l, m_race, {"Jan Smit", "Falcons", "A"}, m_clock);
    EXPECT_TRUE(out.bird.has_value()) << out.message;
    // A refused line has already failed the test with its message; returning 0 avoids reading the
    // empty optional and lets the test go on.
    if (!out.bird)
        return 0;
    return racecalc::recordBird(db(), *out.bird, l, m_race, registered).position;
}

void ClockedRaceTest::addNomination(const std::string& name, const std::string& level, const std::string& type)
{
    race::NominationDraft d{kimberley, name, type, level, "5", "100", {}};
    d.percentages.fill("0");
    const race::NominationVerdict v = racecalc::addEntryNomination(db(), d);
    // A fatal assertion needs a void function and ends just this helper; the calling test carries
    // on after it.
    ASSERT_TRUE(v.ok()) << v.message;
}

void ClockedRaceTest::addPools()
{
    // The settings rows go in before the offers are opened, because the race's copies are made at
    // that moment. The offer names must be ones findPoolOffer knows, as its result is dereferenced
    // at once.
    addRow("ClubNormalSet", {{"Name", "5R"}, {"Value", 5.0}, {"P1st", std::int64_t{100}}});
    addRow("DivProgSet", {{"PoolAmount", 10.0}, {"BRatio", std::int64_t{3}}, {"ERatio", std::int64_t{2}}});
    addRow("DivProgSet", {{"PoolAmount", 20.0}, {"BRatio", std::int64_t{3}}, {"ERatio", std::int64_t{2}}});
    for (const char* offer : {"Club Normal Pools", "Div Progressive Pools"})
        race::openPoolOffer(db(), *race::findPoolOffer(offer), kimberley);
}

racecalc::SelectionCheck ClockedRaceTest::check(const std::vector<std::string>& chosen, const racecalc::BirdLine& l)
{
    return racecalc::checkSelection(db(), {l, "2000", chosen}, m_race, {"Jan Smit", "Falcons", "A"}, m_clock);
}

void ClockedRaceTest::nominate(const std::vector<std::string>& chosen, const racecalc::BirdLine& l, bool registered)
{
    const racecalc::SelectionCheck c = check(chosen, l);
    // Nothing is written for a refused selection. The write below gets the same line and choices
    // that the check saw.
    ASSERT_TRUE(c.prepared) << c.message;
    racecalc::completeSelection(db(), *c.prepared, {l, "2000", chosen}, m_race, registered);
}

}
