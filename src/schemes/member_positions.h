// Points of a "SelectS" scheme: its members ranked among themselves. A member's
// place in a race is `MemberPosition`, the best `Position` of his birds in
// `MembersRaceList1`, which the selected-member pass wrote; under basis "All"
// each bird scores by its own `Position`. Of the bird filters only the
// nomination counts here, and only for whether a member row is begun.
#pragma once
#include "race_birds.h"
#include "scheme_race.h"
#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

class SchemeMemberPositions {
public:
    SchemeMemberPositions(const std::string& database, SchemeRace& work);

    // `MemberPosition` of the member in the race; nothing without a listed bird.
    // Each member's birds follow one another, so the last member's is kept.
    std::optional<std::int64_t> memberPosition(const std::string& memNo);

    // One of a member's birds under a basis other than "All", after the member's
    // `MemberBirdCount` is known; `at` is its place among the member's birds.
    void memberBird(const std::vector<RaceBird>& birds, const MemberRun& member, std::size_t at,
                    std::int64_t birdCount);

    // One bird under basis "All".
    void bird(const RaceBird& bird);

    // Whether `SchemeMembers` lists the member for the scheme.
    bool listed(const std::string& memNo);

private:
    void twoBirdAverage(const std::vector<RaceBird>& birds, const MemberRun& member);

    SchemeRace& m_work;
    std::string m_lastMember;
    std::optional<std::int64_t> m_lastPosition;
    store::Table m_byMember;   // `MembersRaceList1` on "SMemDex": each member's best position first
    store::Table m_byBird;     // the same on its key
    store::Table m_members;    // `SchemeMembers`
};

}
