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

#include <stdexcept>

namespace {

using namespace exchangetest;

// Adds the kill check to the race merge fixture. Race file and programme row are captured
// together, so a state with only one of them changed matches neither before nor after.
class RaceCorrectionsKillTest : public RaceMerge {
protected:
    void expectWholeOrAbsent(std::function<void()> job, const std::string& jobName, unsigned seed)
    {
        testsupport::expectWholeOrAbsent(
            {.level = m_level,
             .folder = folder(),
             .job = std::move(job),
             .tables = [this] { return testsupport::rowsOfTables(folder(), {race, "RaceMap1"}); },
             .seed = seed},
            jobName);
    }
};

TEST_F(RaceCorrectionsKillTest, AKilledRemovalIsWholeOrAbsent)
{
    openWithRace(race::Level::Division);
    // Hawks and Owls alternate down the result, each of the 20 members having two birds of each.
    // Taking out the 40 Hawks moves every Owl up: the one at position 4, for example, becomes 2.
    std::vector<FieldValues> hawks;
    for (int n = 0; n < 80; ++n) {
        const bool isHawk = n % 2 == 0;
        const FieldValues row = bird(std::to_string(n / 4 + 1), std::to_string(1000 + n), std::to_string(1500 - n),
                                     isHawk ? "Hawks" : "Owls", {{"Position", std::to_string(n + 1)}});
        addRow(race, row);
        if (isHawk)
            hawks.push_back(row);
    }
    giveRaceFile("Hawks.db", hawks);

    const std::string path = platform::pathNoCase(other(), "Hawks.db");
    // The job opens its own copy of the file and holds the path by value, so a run depends on no
    // table the test has open.
    const auto removal = [path] {
        store::Table source;
        store::ForeignCopy copy;
        copy.open(source, path);
        exchange::removeFromRace(catalogue::organisationAlias, race::Level::Division, race, source,
                                 registers::RaceRowLayout::RaceFile);
    };
    expectWholeOrAbsent(removal, exchange::removalJob(race), 7112);
}

TEST_F(RaceCorrectionsKillTest, AKilledReleaseDateCorrectionIsWholeOrAbsent)
{
    openWithRace(race::Level::Division);
    // All 80 rows start without a release date and time, so the correction has many rows to write
    // and a kill can fall between them.
    for (int n = 0; n < 80; ++n)
        addRow(race, bird(std::to_string(n / 4 + 1), std::to_string(1000 + n), std::to_string(1500 - n), "Hawks",
                          {{"ReleaseDate", ""}, {"ReleaseTime", ""}}));
    const auto correction = [] {
        // A result here means the date was refused. Without the throw, a job that changed nothing
        // could pass as one that was wholly absent.
        if (exchange::correctReleaseDate(catalogue::organisationAlias, race, "05/02/2026", "07:15:00"))
            throw std::runtime_error("the date was refused");
    };
    expectWholeOrAbsent(correction, exchange::releaseDateJob(race), 7113);
}

}
