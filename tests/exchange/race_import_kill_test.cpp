// A race import killed at any moment, or stopped by a full disk: the race file,
// its programme row, `Nominations`, the registers and `Clubs` are all as before
// the import or all as after it, the merged rows with their positions, and the
// rows the race held before are kept either way.
#include "race_merge_fixture.h"

#include "full_disk_job.h"
#include "killed_job.h"
#include "small_disk.h"
#include "platform/paths.h"
#include "store/text_format.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace exchangetest;

class RaceImportKillTest : public RaceMerge {
protected:
    // A division's race holding 60 birds, and a club's race file of `birds` birds
    // to merge, with members and a club to add.
    void setUpImport(int birds)
    {
        openWithRace(race::Level::Division, {"Hawks"});
        checks.member = true;
        addRow("DistPoint", {{"RaceName", station}});
        for (int n = 0; n < 60; ++n)
            addRow(race, bird("E" + std::to_string(n), std::to_string(9000 + n), std::to_string(1500 - n), "Hawks"));
        std::vector<FieldValues> rows;
        for (int n = 0; n < birds; ++n) {
            const std::string memNo = std::to_string(n / 4 + 1);
            const std::string club = n % 3 ? "Hawks" : "Eagles";
            rows.push_back(bird(memNo, std::to_string(100000 + n), store::formatFloat(1490.5 - n * 0.25), club,
                                {{"DivNom", n % 2 ? "A#1" : "B#4"}}));
        }
        giveRaceFile("Hawks.db", rows);
        questions.onMember = [](exchange::ImportAnswers& a) {
            a.setMember(exchange::MemberAnswer::Add);
            a.setAllMembers(true);
        };
        questions.onClub = [](exchange::ImportAnswers& a) { a.setClubName(exchange::ClubNameAnswer::AddClub); };
    }

    // The import of a copy of the club's file of its own (the private copy of a
    // killed run is left behind); what it tells the user.
    exchange::RaceImportOutcome importCopy()
    {
        answers = exchange::MemoryAnswers{};
        const std::string file = "Hawks-" + std::to_string(getpid()) + ".db";
        std::filesystem::copy_file(platform::joinPath(other(), "Hawks.db"), platform::joinPath(other(), file),
                                   std::filesystem::copy_options::overwrite_existing);
        return merge(file);
    }
};

TEST_F(RaceImportKillTest, AKilledImportIsWholeOrAbsent)
{
    setUpImport(800);
    testsupport::KilledJob run;
    run.level = race::Level::Division;
    run.folder = folder();
    run.job = [&] {
        if (!importCopy().merged)
            throw std::runtime_error("the import was refused");
    };
    run.tables = [&] { return everything(); };
    run.seed = 7110;
    testsupport::expectWholeOrAbsent(run, "Import of a race file into the race Kimberley");
}

TEST_F(RaceImportKillTest, AnImportOnAFullDiskIsWholeOrAbsentAndSaysTheDiskIsFull)
{
    SKIP_WITHOUT_SMALL_DISKS();
    setUpImport(120);
    testsupport::FullDiskJob run;
    run.level = race::Level::Division;
    run.folder = folder();
    run.job = [&] {
        const auto outcome = importCopy();
        return outcome.merged ? std::string() : outcome.message;
    };
    run.tables = [&] { return everything(); };
    run.roomStep = 80 * 1024;
    testsupport::expectWholeOrAbsentOnAFullDisk(run);
}

}
