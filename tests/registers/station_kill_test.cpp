// The jobs over race stations and their distance rows killed at any moment: a
// station added, renamed or deleted, the add window's closing, the break point
// run and the distance window's purge leave `DistPoint` and `DistanceRecord`
// both as before or both as after, so a station never stands without its
// members' rows nor rows under a station that has gone.
#include "registers_fixture.h"

#include "registers/distance_runs.h"
#include "registers/station_register.h"

namespace {

const registers::CoordinateTexts kimberleyAt{"28", "44", "0", "24", "46", "0"};

const KilledRegisterJob stationJobs[] = {
    {"Add", [](const std::string& f) { return registers::addStation(f, "Kimberley", kimberleyAt).ok(); },
     registers::stationAddJob("Kimberley")},
    {"Rename", [](const std::string& f) { return registers::renameStation(f, "Karoo", "Karoo Central").ok(); },
     registers::stationRenameJob("Karoo")},
    {"Delete", [](const std::string& f) { return registers::deleteStation(f, "Karoo").ok(); },
     registers::stationDeleteJob("Karoo")},
    {"AddWindowClosing",
     [](const std::string& f) {
         registers::completeStations(f);
         return true;
     },
     registers::stationCompletionJob},
    {"BreakPointRun", [](const std::string& f) { return registers::breakPointRun(f, {"WGS84", "Km"}).written > 0; },
     registers::breakPointRunJob},
    {"Purge",
     [](const std::string& f) {
         registers::purgeDistanceTables(f);
         return true;
     },
     registers::distancePurgeJob},
};

class StationKillTest : public RegistersTest, public ::testing::WithParamInterface<KilledRegisterJob> {};

TEST_P(StationKillTest, AKilledJobIsWholeOrAbsent)
{
    for (const char* memNo : {"1", "2", "3"})
        addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", std::string("Member ") + memNo},
                                {"Latitude1", "25"}, {"Latitude2", memNo}, {"Longitude1", "28"}});
    for (const auto& [station, latitude] : {std::pair{"Colesburg", "30"}, {"Karoo", "32"}})
        addRow("DistPoint", {{"RaceName", station}, {"Lat1", latitude}, {"Long1", "25"}});
    addRow("DistPoint", {{"Lat1", "31"}, {"Long1", "22"}});   // a station without a name
    // Member 3 has no rows yet; two rows lack a name.
    for (const char* memNo : {"1", "2"})
        for (const char* station : {"Colesburg", "Karoo"})
            addDistance(memNo, station, std::string("Member ") + memNo, "100");
    addDistance("2", "", "Member 2");
    addDistance("9", "Colesburg", "");
    ASSERT_TRUE(registers::saveBreakPoint(folder(), {"29", "0", "0", "24", "0", "0"}).ok());

    const KilledRegisterJob& job = GetParam();
    expectWholeOrAbsent([&] { return job.run(folder()); }, {"DistPoint", "DistanceRecord"}, job.name, 2104);
}

INSTANTIATE_TEST_SUITE_P(Jobs, StationKillTest, ::testing::ValuesIn(stationJobs), killedJobCase);

}
