// The tables the clock import holds open for a whole walk, in their primary order
// unless said, and what it reads and writes through them: the organisation's
// settings, a group's member and distance, the race's clock details, per bird the
// birds offered (`BirdList`) and the bird register, and at the end the clock
// details' clock times and the last group's birds (`RaceTemp2`). Engine errors
// propagate.
#pragma once
#include "clock_detail_choice.h"
#include "clock_import_entry.h"
#include "entry_settings.h"
#include "member_birds.h"
#include "race_opening.h"

#include "race/clock_detail.h"
#include "registers/bird_registration.h"
#include "store/table.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace racecalc {

// The member's birds of one group in the order the walk wrote them.
using MemberBirdLines = std::vector<std::pair<ListedBird, MemberBirdLine>>;

class ClockImportTables {
public:
    explicit ClockImportTables(const std::string& database);

    const EntrySettings& settings() const { return m_settings; }

    std::optional<MemberDetails> member(const std::string& memNo);
    // The member's `DistanceRecord` distance to the station; nothing without a row.
    std::optional<double> distance(const std::string& memNo, const std::string& station);
    RaceClockDetails clockDetails(const std::string& raceName);
    // False only when the settings demand registration and the member has not registered the bird.
    bool mayFly(const registers::BirdKey& bird);

    // The detail of that key, its values read once a walk (nothing else writes
    // them meanwhile); nothing when there is no such row.
    std::optional<race::ClockDetailValues> findClockDetail(const race::ClockDetailKey& key);
    // A bird's clock time in the detail of that key (clocked_bird.h). Each detail
    // keeps the last bird's, written by writeClockTimes as one unit.
    void noteClockTime(const race::ClockDetailKey& key, const race::ClockDetailValues& detail);
    void writeClockTimes();

    // `RaceTemp2` emptied and the birds written into it in order (member_birds.h), as one unit.
    void writeMemberBirds(const MemberBirdLines& birds);
    // `BirdList`, and `BirdRegister` unless the race is basketed (member_birds.h).
    void keepBird(const ListedBird& bird, bool basketed);
    // Each `RaceTemp2` row takes its bird's position in the race; returns `last`'s.
    std::optional<std::int64_t> copyPositions(const std::string& raceName,
                                              const std::optional<registers::BirdKey>& last);

private:
    std::string m_database;
    EntrySettings m_settings;
    store::Table m_members, m_distances, m_clockDetails, m_memberBirds, m_offered, m_register;
    std::map<std::vector<store::Value>, std::optional<race::ClockDetailValues>> m_details;
    std::map<std::vector<store::Value>, race::ClockDetailValues> m_clockTimes;
};

}
