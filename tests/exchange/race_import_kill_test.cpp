// A race import killed at any moment: the race file, its programme row,
// `Nominations`, the registers and `Clubs` are all as before the import or all as
// after it, the merged rows with their positions, and the rows the race held
// before are kept either way.
#include "race_merge_fixture.h"

#include "killed_job.h"
#include "platform/paths.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace exchangetest;

TEST_F(RaceMerge, AKilledImportIsWholeOrAbsent)
{
    openWithRace(race::Level::Division, {"Hawks"});
    checks.member = true;
    addRow("DistPoint", {{"RaceName", station}});
    for (int n = 0; n < 60; ++n)
        addRow(race, bird("E" + std::to_string(n), std::to_string(9000 + n), std::to_string(1500 - n), "Hawks"));
    std::vector<FieldValues> rows;
    for (int n = 0; n < 800; ++n) {
        const std::string memNo = std::to_string(n / 4 + 1);
        const std::string club = n % 3 ? "Hawks" : "Eagles";
        rows.push_back(bird(memNo, std::to_string(100000 + n), std::to_string(1490.5 - n * 0.25), club,
                            {{"DivNom", n % 2 ? "A#1" : "B#4"}}));
    }
    giveRaceFile("Hawks.db", rows);
    questions.onMember = [](exchange::ImportAnswers& a) {
        a.setMember(exchange::MemberAnswer::Add);
        a.setAllMembers(true);
    };
    questions.onClub = [](exchange::ImportAnswers& a) { a.setClubName(exchange::ClubNameAnswer::AddClub); };

    testsupport::KilledJob run;
    run.level = race::Level::Division;
    run.folder = folder();
    run.job = [&] {
        answers = exchange::MemoryAnswers{};
        // A file of its own: the private copy of a killed run is left behind.
        const std::string file = "Hawks-" + std::to_string(getpid()) + ".db";
        std::filesystem::copy_file(platform::joinPath(other(), "Hawks.db"), platform::joinPath(other(), file));
        if (!merge(file).merged)
            throw std::runtime_error("the import was refused");
    };
    run.tables = [&] { return everything(); };
    run.seed = 7110;
    testsupport::expectWholeOrAbsent(run, "Import of a race file into the race Kimberley");
}

}
