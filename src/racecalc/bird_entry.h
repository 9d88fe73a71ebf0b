// Entering a clocked bird from the bird line of "Calculate Races": every input is
// read and the velocity worked out first (checkBird), so a refusal writes
// nothing; then the bird is recorded (recordBird): its clock time into the clock
// detail in use, its row into the race file with the positions renumbered, and
// the member's lists (`RaceTemp2`, `BirdList`) and the bird register kept up to
// date, all as one job unit (store/job_unit.h): after an error or a kill all of
// it is written or none. A bird the registration check refuses gets no race-file
// row and is not added to the register.
#pragma once
#include "clock_in_use.h"
#include "entry_settings.h"
#include "member_birds.h"

#include "race/level.h"
#include "race/race_rows.h"

#include <cstdint>
#include <optional>
#include <string>

namespace racecalc {

inline constexpr const char* noClockDetailText = "No Clock Race detail found - Please enter Clock Detail";

// The bird line and the member line as typed.
struct BirdLine {
    std::string memNo, ringNo, letters, year, colour, sex;
    std::string hours, minutes, seconds;   // the clock time; seconds already checked on leaving
    std::string secFrac;
    std::string variation;                 // whole seconds, negative = clock slow
    std::string distance;                  // in the organisation's unit
    std::string birdsShipped;
};

// The line's bird as the member's lists keep it.
ListedBird listedBird(const BirdLine& line, const std::string& memberName);

// The race being entered and what the window keeps of it.
struct EntryRace {
    std::string name;             // `Label59`
    race::Level level = race::Level::Club;
    EntrySettings settings;
    std::string releaseDateText;  // `Label49`: the race's release date, for a detail without one
    bool basketed = false;        // `RaceBasketed`
};

// The member as the member line shows it.
struct EntryMember {
    std::string name;    // `Label36`
    std::string club;    // `Label39`
    std::string group;   // `Label64`
};

// The line's bird as its race-file row takes it, save its velocity, clock
// variation, Sec Frac and clock detail, which each caller works out its own way.
race::ClockedBird lineBird(const BirdLine& line, const EntryMember& member, const EntryRace& race, double distance,
                           std::int64_t birdsShipped);

struct PreparedBird {
    race::ClockedBird bird;        // the row to write, velocity and clock time in it
    race::ClockDetailKey clockKey; // the clock detail in use
    race::LevelValues names;       // the level's names and the detail's counts
    std::string velocityText;      // as the velocity field shows it
};

enum class BirdProblem { None, Unreadable, NoClockDetail, NoFlyingTime };

struct BirdCheck {
    std::optional<PreparedBird> bird;
    BirdProblem problem = BirdProblem::None;
    std::string message;
};

// Reads the line (clock time, variation, birds shipped, distance), finds the
// clock detail in use among the race's and works out the velocity by the rule.
// Nothing is written. No detail in use, or none of the race with its key, is
// refused with noClockDetailText; no flying time with a message naming the bird.
BirdCheck checkBird(const std::string& database, const BirdLine& line, const EntryRace& race,
                    const EntryMember& member, const std::optional<ClockDetailInUse>& clock);

struct BirdRecorded {
    // The bird's position in the race; 0 when it was refused or has none.
    std::int64_t position = 0;
};

// The entry's name, should a kill leave it to be put back.
std::string birdEntryJob(const std::string& raceName, const BirdLine& line);

// Records a checked bird; `registered` is the registration check's answer.
// Engine errors propagate.
BirdRecorded recordBird(const std::string& database, const PreparedBird& prepared, const BirdLine& line,
                        const EntryRace& race, bool registered);

}
