// An open organisation ready for race entry: its settings, two members of two
// clubs with their distances to one station, and writers for races, clock
// details and registered or basketed birds. Engine tests use it as it is; the
// window tests add the window (race_calc_window_fixture.h).
#pragma once
#include "open_organisation.h"

#include "catalogue/organisation_alias.h"
#include "race/level.h"
#include "racecalc/bird_entry.h"
#include "racecalc/clock_detail_entry.h"
#include "racecalc/selection_complete.h"

#include <cstdint>
#include <string>
#include <vector>

namespace racetest {

inline constexpr const char* station = "Colesberg";
inline constexpr const char* kimberley = "Kimberley";

// The dates of the clock detail every session uses: clocks started the day
// before the release, birds clocked on the release day.
double startDay();     // 03/06/2026
double releaseDay();   // 03/07/2026

class RaceEntryTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { openAt(race::Level::Club); }

    // Opens the organisation at the level with its `FixList` row, members "1"
    // (Jan Smit, club Falcons, distance 300) and "2" (Piet Botha, club Eagles,
    // distance 240) and the station.
    void openAt(race::Level level);
    const std::string& db() const { return m_db; }
    void setFix(const std::string& field, const store::Value& value) const;

    void addMember(const std::string& memNo, const std::string& name, const std::string& club,
                   const std::string& group = "A") const;
    void addDistance(const std::string& memNo, const std::string& name, const store::Value& distance) const;
    // A programme row for the station with its counts.
    void addProgrammeRace(const std::string& race, std::int64_t members, std::int64_t pigeons,
                          const std::string& flown = "") const;
    void addRegistered(const std::string& memNo, const std::string& ringNo, const std::string& letters = "ZA",
                       const std::string& year = "2026") const;

    // "Add Clock Detail" with clocks started 21:00 the day before, released 08:00
    // and stopped 19:00 on the release day, with this night text.
    racecalc::NewClockDetail standardDetail(const std::string& nightHours = "00") const;

    std::string m_db = catalogue::organisationAlias;
};

// The race picked with its race file and the standard clock detail in use, for
// tests that enter birds through the bird entry's engines as the window does.
class ClockedRaceTest : public RaceEntryTest {
protected:
    void SetUp() override
    {
        RaceEntryTest::SetUp();
        setUpRace();
    }
    // The race at the level opened last: its programme row, race file and detail.
    void setUpRace();

    // Member 1's bird 100 ZA 2026 BB C at 300 km, clocked at the time given.
    racecalc::BirdLine line(const char* hours = "10", const char* minutes = "30") const;
    // The line checked and recorded as leaving the seconds does; the bird's position.
    std::int64_t enter(const racecalc::BirdLine& line, bool registered = true);

    // A nomination of the race at the level, its value 5.
    void addNomination(const std::string& name, const std::string& level,
                       const std::string& type = "Normal Nomination");
    // A club normal pool "5R" of 5 and division stakes of 10 and 20, with the race's copies made.
    void addPools();
    // "Selection Complete" checks the line of member 1 with these nominations and pools.
    racecalc::SelectionCheck check(const std::vector<std::string>& chosen, const racecalc::BirdLine& line);
    // The bird line entered, then written with these nominations.
    void nominate(const std::vector<std::string>& chosen, const racecalc::BirdLine& line, bool registered = true);

    racecalc::ClockDetailInUse m_clock;
    racecalc::EntryRace m_race;
};

}
