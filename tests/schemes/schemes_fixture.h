// An open organisation (alias Pavset1) with short ways to write scheme rows and
// race files and to run the engine and the calculation run over it, all through
// the store. The REDEV step is a recorder unless a test asks for the real one.
#pragma once
#include "open_organisation.h"
#include "schemes/calculation_run.h"
#include "schemes/points_engine.h"

#include <optional>
#include <string>
#include <vector>

class SchemesTest : public testsupport::OpenOrganisation {
public:
    // One race file row; the member number keys it with the ring.
    struct Bird {
        Bird(std::string memNo_, std::string ringNo_, double velocity_, std::string club_ = "Kestrels",
             double distance_ = 250)
            : memNo(std::move(memNo_)), ringNo(std::move(ringNo_)), velocity(velocity_), club(std::move(club_)),
              distance(distance_)
        {
        }
        std::string memNo;
        std::string ringNo;
        double velocity;
        std::string club;
        double distance;
        std::string letters = "ZA";
        std::string nightTime;
        std::string fedName;
        std::string orgName;
        // The unit's totals on this row, when not the race's.
        std::optional<long long> unitMembers, unitPigeons;
        // Further fields, written last (so they also replace the ones above).
        testsupport::FieldValues more;
    };

protected:
    void SetUp() override { open(); }

    // The race's programme row and its race file at the open level. Every row
    // carries `members` and `birds` as its unit's totals (the club's; the
    // federation's at a combine) and as the level's own.
    void addRace(const std::string& race, const std::string& flown, const std::vector<Bird>& birds,
                 long long members = 12, long long pigeons = 250) const;
    // A failed-to-ring-out row of the member.
    void addFailedRow(const std::string& race, const std::string& memNo, const std::string& club = "Kestrels") const;
    void addScheme(const std::string& name, const testsupport::FieldValues& more = {}) const;
    // `FixList`.`OrgName`, the organisation's name that heads its reports.
    void setOrgName(const std::string& name) const;
    void addMemberLimitRow(std::optional<long long> day, std::optional<long long> night,
                           const std::string& calc = "") const;

    schemes::EngineParams params() const;
    schemes::EngineOutcome runEngine(std::optional<race::MemberLimits> limits = std::nullopt) const;
    schemes::SchemeCalculationRun calculationRun() const { return schemes::SchemeCalculationRun(params()); }

    // One field of the race file's rows in velocity order.
    std::vector<std::string> byVelocity(const std::string& race, const std::string& field) const;
    std::string flown(const std::string& race) const;

    // The REDEV modes the engine asked for.
    mutable std::vector<std::string> m_redevCalls;
};
