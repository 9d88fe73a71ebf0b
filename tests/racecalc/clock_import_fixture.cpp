/*
 * Lays the rows a clock import reads and reads back what it wrote. A test adds programme races,
 * distances, registered birds, clock details and clock rows to the club folder, calls run(), then
 * compares race-file fields as text. The rows are tied by their values: a clock row names its
 * race, the race's RacePoint has to match the distance's RaceName, and MemNo joins member,
 * distance and bird. The fake entry is shared by the runs of one test, so what it records adds up
 * until a test replaces it.
 */
#include "clock_import_fixture.h"

#include "store/table.h"
#include "store/text_format.h"
#include "store/value.h"

void ClockImportFixture::SetUp()
{
    ClockFolder::SetUp();
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Province", "Gauteng"}, {"VarLimit", 2.0}, {"Measure", "Km"},
                       {"RegOption", "None"}});
}

// Dates are day counts with the time as a fraction, so plain addition works: day(1, 10, 30) is
// 06/15/2026 at 10:30.
double ClockImportFixture::day(int n, int hour, int minute, int second)
{
    return store::encodeDate(2026, 6, 14) + n + store::encodeTime(hour, minute, second);
}

void ClockImportFixture::setRegOption(const std::string& regOption)
{
    // Edits the first FixList row in place, and so relies on SetUp() having added one.
    store::Table fix(alias, "FixList");
    fix.open();
    fix.first();
    fix.edit();
    fix.setString("RegOption", regOption);
    fix.post();
}

void ClockImportFixture::addProgrammeRace(const std::string& race, const std::string& station, std::int64_t members,
                                          std::int64_t pigeons)
{
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"RacePoint", station},
                        {"Members", members}, {"Pigeons", pigeons}, {"Weather", "Clear"}, {"Wind", "NW 10"}});
}

void ClockImportFixture::addDistance(const std::string& memNo, const std::string& station, double distance)
{
    // RaceName takes the station, not the race: races flown from one station share the member's
    // distance.
    addRow("DistanceRecord", {{"MemNo", memNo}, {"RaceName", station}, {"Distance", distance},
                              {"MemberName", "Member " + memNo}, {"OrgName", "Kestrels"}});
}

void ClockImportFixture::addRegisteredBird(const std::string& memNo, const std::string& letters,
                                           const std::string& year, const std::string& ringNo)
{
    addRow("BirdRegister", {{"MemNo", memNo}, {"RingNo", ringNo}, {"Letters", letters}, {"Year", year},
                            {"Colour", "BB"}, {"Sex", "C"}, {"MemberName", "Member " + memNo}});
}

race::ClockDetailKey ClockImportFixture::addClockDetail(const std::string& race, const Detail& d)
{
    testsupport::FieldValues row = {{"RaceName", race},          {"StartDateTime", d.start},
                                    {"EndDateTime", d.stop},     {"BirdClockDate", d.clockedDate},
                                    {"NightTimeN", d.night},     {"ReleaseTime", d.releaseTime},
                                    {"MemberNumber", std::int64_t{12}}, {"BirdNumber", std::int64_t{60}}};
    store::Value release;
    if (d.release) {
        release = *d.release;
        row.emplace_back("ReleaseDateTime", *d.release);
        // The cast drops the fraction: a release on day 1 at 08:00 gives a ReleaseDate of day 1 at
        // midnight.
        row.emplace_back("ReleaseDate", static_cast<double>(static_cast<long long>(*d.release)));
    }
    addRow("ClockDetailRace", row);
    // Built from the values just stored, so a test can give the key to the fake entry as the
    // detail picked.
    return {race, d.start, d.stop, d.clockedDate, release, d.night};
}

void ClockImportFixture::addClock(const Clocked& row) { addClock("ElectronicClocks3", alias, row); }

void ClockImportFixture::addClock(const std::string& table, const std::string& database, const Clocked& row) const
{
    // Name and club differ from those the tests give the member, so "Clock 17" or "Clock Club" in
    // a race file would show they were copied from the clock row.
    testsupport::FieldValues values = {
        {"MemNo", row.memNo},      {"Letters", row.letters},     {"Year", "05"},
        {"RingNo", row.ring},      {"BirdColour", "BBWF"},       {"BirdSex", "C"},
        {"BirdClockTime", row.time}, {"BirdClockDate", day(1)},  {"MemberName", "Clock " + row.memNo},
        {"NationalNom", row.secFrac}, {"RaceName", row.race},    {"ClockName", row.clockName},
        {"OrgName", "Clock Club"},
    };
    if (row.shipped)
        values.emplace_back("VarTime", *row.shipped);
    testsupport::addRow(database, table, values);
}

racecalc::ClockImportOutcome ClockImportFixture::run(racecalc::ClockImportMode mode, const std::string& variation,
                                                     const std::string& otherFolder)
{
    return racecalc::importClocks({mode, alias, otherFolder, variation, m_level}, entry);
}

std::vector<std::string> ClockImportFixture::raceColumn(const std::string& race, const std::string& field) const
{
    std::vector<std::string> out;
    const auto rings = column(race, "RingNo");
    const auto values = column(race, field);
    // Pairs by index, which holds because both columns are read from the same file in the same
    // order.
    for (std::size_t i = 0; i < rings.size(); ++i)
        out.push_back(rings[i] + "=" + values[i]);
    return out;
}

double ClockImportFixture::velocityOf(const std::string& race, const std::string& ring) const
{
    return store::readNumberText(fieldOf(race, ring, "Velocity"));
}

std::string ClockImportFixture::fieldOf(const std::string& race, const std::string& ring,
                                        const std::string& field) const
{
    const auto rings = column(race, "RingNo");
    const auto values = column(race, field);
    for (std::size_t i = 0; i < rings.size(); ++i)
        if (rings[i] == ring)
            return values[i];
    // Marks the test as failed but goes on; the "0" returned still reads as a number in
    // velocityOf().
    ADD_FAILURE() << "no bird " << ring << " in " << race;
    return "0";
}
