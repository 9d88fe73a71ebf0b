// The race programme's jobs killed at any moment: a race added, renamed or
// deleted, and the window's purge, leave the programme, its places and its
// scheme places all as before or all as after, so no race is left without its
// places row nor a places row under a name no race has.
#include "registers_fixture.h"

#include "registers/race_programme.h"

namespace {

const std::string kNormalRaces = "Normal Program Races";

const KilledRegisterJob programmeJobs[] = {
    {"Add", [](const std::string& f) { return registers::addRace(f, "Karoo", "2 Karoo", kNormalRaces).ok(); },
     registers::raceAddJob("2 Karoo")},
    {"Rename",
     [](const std::string& f) {
         return registers::renameRace(f, {"1 Colesburg", kNormalRaces}, "1 Colesburg Open").ok();
     },
     registers::raceRenameJob("1 Colesburg")},
    {"Delete", [](const std::string& f) { return registers::deleteRace(f, {"1 Colesburg", kNormalRaces}).ok(); },
     registers::raceDeleteJob("1 Colesburg")},
    {"Purge",
     [](const std::string& f) {
         registers::purgeRaceProgramme(f);
         return true;
     },
     registers::programmePurgeJob},
};

class RaceProgrammeKillTest : public RegistersTest, public ::testing::WithParamInterface<KilledRegisterJob> {};

TEST_P(RaceProgrammeKillTest, AKilledJobIsWholeOrAbsent)
{
    addStation("Colesburg");
    addStation("Karoo");
    addRow("DistPoint", {{"Lat1", "30"}});   // a station without a name
    addRow("RaceMap1", {{"RaceName", "1 Colesburg"}, {"RaceType", kNormalRaces}, {"RacePoint", "Colesburg"}});
    addRow("RaceMap1", {{"RaceType", "Special Races"}, {"RacePoint", "Karoo"}});   // a race without a name
    addRow("RacePlaces", {{"RaceName", "1 Colesburg"}, {"Places", "10"}});
    for (const auto& [scheme, race, places] : {std::tuple{"Club Champion", "1 Colesburg", "5"},
                                               {"Juniors", "1 Colesburg", "3"}, {"Juniors", "Beaufort", "2"}})
        addRow("SchemeRacePlaces", {{"SchemeName", scheme}, {"RaceName", race}, {"Places", places}});

    const KilledRegisterJob& job = GetParam();
    expectWholeOrAbsent([&] { return job.run(folder()); },
                        {"DistPoint", "RaceMap1", "RacePlaces", "SchemeRacePlaces"}, job.name, 2105);
}

INSTANTIATE_TEST_SUITE_P(Jobs, RaceProgrammeKillTest, ::testing::ValuesIn(programmeJobs), killedJobCase);

}
