// An opened club ready for the clock import: its settings (2 seconds an hour
// allowed, kilometres), members with distances to a station, races on it and
// their clock details, clock rows, and readers of what the import wrote. Day 1 is
// 06/15/2026; the usual clock detail starts the clocks at 21:00 on day 0, releases
// at 08:00 and stops at 19:00 on day 1, so a bird clocked at 10:30 on day 1 over
// 300 km flies at 2000 metres a minute.
#pragma once
#include "clock_folder.h"
#include "fake_clock_entry.h"

#include "race/clock_detail.h"
#include "racecalc/clock_import.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ClockImportFixture : public ClockFolder {
protected:
    void SetUp() override;

    static double day(int n, int hour = 0, int minute = 0, int second = 0);

    void setRegOption(const std::string& regOption);
    // A race of the programme on `station`, with its counts, weather and wind.
    void addProgrammeRace(const std::string& race, const std::string& station = "Beaufort",
                          std::int64_t members = 12, std::int64_t pigeons = 60);
    void addDistance(const std::string& memNo, const std::string& station, double distance);
    void addRegisteredBird(const std::string& memNo, const std::string& letters, const std::string& year,
                           const std::string& ringNo);

    struct Detail {
        double start = day(0, 21);
        double stop = day(1, 19);
        std::optional<double> release = day(1, 8);   // nothing: no release date or time given
        double releaseTime = day(0, 8);
        double clockedDate = day(1);
        std::string night;
    };
    race::ClockDetailKey addClockDetail(const std::string& race, const Detail& detail);
    race::ClockDetailKey addClockDetail(const std::string& race) { return addClockDetail(race, Detail{}); }

    struct Clocked {
        std::string memNo, race, ring;   // ring number; letters "ZA", year "05"
        std::string time;                // "hh:mm:ss"
        std::string secFrac = {};
        std::optional<std::int64_t> shipped = {};
        std::string clockName = {};
        std::string letters = "ZA";
    };
    void addClock(const Clocked& row);
    void addClock(const std::string& table, const std::string& database, const Clocked& row) const;

    racecalc::ClockImportOutcome run(racecalc::ClockImportMode mode = racecalc::ClockImportMode::OwnFolder,
                                     const std::string& variation = "0", const std::string& otherFolder = "");

    // Of the race file: ring -> field as text, in primary order ("ring=value").
    std::vector<std::string> raceColumn(const std::string& race, const std::string& field) const;
    double velocityOf(const std::string& race, const std::string& ring) const;
    std::string fieldOf(const std::string& race, const std::string& ring, const std::string& field) const;

    FakeClockEntry entry;
};
