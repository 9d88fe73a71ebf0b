// The import window's race corrections killed at any moment: the race file and its
// programme row are both as before or both as after, the removal with the
// positions numbered again and the programme's totals, the release date in the
// rows and in the programme.
#include "race_merge_fixture.h"

#include "catalogue/organisation_alias.h"
#include "exchange/race_completion.h"
#include "killed_job.h"
#include "platform/paths.h"
#include "store/foreign_table.h"

namespace {

using namespace exchangetest;

class RaceCorrectionsKillTest : public RaceMerge {
protected:
    testsupport::KilledJob killedRun(std::function<void()> job, unsigned seed)
    {
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = std::move(job);
        run.tables = [this] { return testsupport::rowsOfTables(folder(), {race, "RaceMap1"}); };
        run.seed = seed;
        return run;
    }
};

TEST_F(RaceCorrectionsKillTest, AKilledRemovalIsWholeOrAbsent)
{
    openWithRace(race::Level::Division);
    std::vector<FieldValues> hawks;
    for (int n = 0; n < 80; ++n) {
        const bool isHawk = n % 2 == 0;
        const FieldValues row = bird(std::to_string(n / 4 + 1), std::to_string(1000 + n), std::to_string(1500 - n),
                                     isHawk ? "Hawks" : "Owls",
                                     {{"DivName", "Kestrels"}, {"DivMembers", "3"}, {"DivPigeons", "9"},
                                      {"Position", std::to_string(n + 1)}});
        addRow(race, row);
        if (isHawk)
            hawks.push_back(row);
    }
    giveRaceFile("Hawks.db", hawks);

    const std::string path = platform::pathNoCase(other(), "Hawks.db");
    testsupport::expectWholeOrAbsent(killedRun(
                                         [path] {
                                             store::Table source;
                                             store::ForeignCopy copy;
                                             copy.open(source, path);
                                             exchange::removeFromRace(catalogue::organisationAlias,
                                                                      race::Level::Division, race, source,
                                                                      registers::RaceRowLayout::RaceFile);
                                         },
                                         7112),
                                     exchange::removalJob(race));
}

TEST_F(RaceCorrectionsKillTest, AKilledReleaseDateCorrectionIsWholeOrAbsent)
{
    openWithRace(race::Level::Division);
    for (int n = 0; n < 80; ++n)
        addRow(race, bird(std::to_string(n / 4 + 1), std::to_string(1000 + n), std::to_string(1500 - n), "Hawks",
                          {{"ReleaseDate", ""}, {"ReleaseTime", ""}}));
    testsupport::expectWholeOrAbsent(killedRun(
                                         [] {
                                             if (exchange::correctReleaseDate(catalogue::organisationAlias, race,
                                                                              "05/02/2026", "07:15:00"))
                                                 throw std::runtime_error("the date was refused");
                                         },
                                         7113),
                                     exchange::releaseDateJob(race));
}

}
