// An organisation folder with the catalogue applied, open as `Pavset1` at one
// level, and writers for what a member reaches: members, stations, distances,
// birds, points, scheme rows and races with their race files.
#pragma once
#include "open_organisation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class RegistersTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Club); }
    void TearDown() override;

    // Opens the organisation at the level with the shared values of no earlier opening.
    void open(race::Level level);

    // The club "Kestrels" named in FixList, with members 12 (Jan Smit) and 21 (Piet Botha).
    void addKestrelsMembers() const;
    // A member row with its name composed as the register composes it.
    void addMember(const std::string& memNo, const std::string& first, const std::string& last,
                   const std::string& club = "Kestrels") const;
    void addStation(const std::string& station) const;
    void addDistance(const std::string& memNo, const std::string& station, const std::string& name,
                     const std::string& distance = "") const;
    // A row of the member in BirdRegister, MainPointsRecord1 and SchemeMembers, each
    // keyed apart by `tag` (ring, race, scheme), and a scheme bird under the name.
    void addMemberRows(const std::string& memNo, const std::string& name, const std::string& tag) const;
    // A `RaceMap1` row and, unless `withFile` is false, its race file with one bird
    // per (number, name) pair.
    void addRace(const std::string& race, const std::string& flown,
                 const std::vector<std::pair<std::string, std::string>>& birds, bool withFile = true) const;
    // A `RaceMap1` row without a race file.
    void addProgrammeRace(const std::string& race, const std::string& flown = "") const;

    // Every field of every row of the tables, each table's rows under its name, as
    // one list of texts: equal lists mean nothing was written.
    std::vector<std::string> tableTexts(const std::vector<std::string>& tables) const;
    // The job, killed at any moment, leaves every one of the tables as before or as
    // after it (testsupport::expectWholeOrAbsent); `job` returns false when refused.
    void expectWholeOrAbsent(const std::function<bool()>& job, const std::vector<std::string>& tables,
                             const std::string& jobName, unsigned seed) const;
    // tableTexts() of the tables a member reaches and of these race files.
    std::vector<std::string> everything(const std::vector<std::string>& raceFiles = {}) const;
    // Every row of the table as "field=value" texts of these fields, in key order.
    std::vector<std::string> rowsOf(const std::string& table, const std::vector<std::string>& fields) const;

    // "memNo name" of every row of a table in key order.
    std::vector<std::string> members(const std::string& table) const;
    // "memNo/station/distance" of every distance row in key order.
    std::vector<std::string> distances() const;
};

// A case of a table of jobs killed: its name in the test's, its run on the
// organisation's folder (false when refused) and the job's name the opening tells.
struct KilledRegisterJob {
    const char* what;
    std::function<bool(const std::string& folder)> run;
    std::string name;
};
void PrintTo(const KilledRegisterJob& job, std::ostream* out);
std::string killedJobCase(const ::testing::TestParamInfo<KilledRegisterJob>& info);
