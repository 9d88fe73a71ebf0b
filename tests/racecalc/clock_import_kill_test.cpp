// "Import Electronic Clocks" killed at any moment: every race file, the birds
// offered and the bird register hold all of the clock table's birds or none of
// them, so no race is left with some members' birds and positions numbered for
// fewer birds than it has. A race file the import had to make may stay, empty.
#include "clock_import_fixture.h"

#include "killed_job.h"
#include "race/race_file.h"

#include <stdexcept>

namespace {

using ClockImportKill = ClockImportFixture;

TEST_F(ClockImportKill, AKilledImportIsWholeOrAbsent)
{
    const std::vector<std::string> races{"Kimberley", "Upington"};
    addProgrammeRace("Kimberley", "Beaufort");
    addProgrammeRace("Upington", "Prieska");
    // Kimberley has its race file with a bird typed in; Upington's is made by the import.
    race::createRaceFile(alias, "Kimberley", m_level);
    addRow("Kimberley", {{"MemNo", "9"}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", "900001"},
                         {"Velocity", 1500.0}, {"Position", std::int64_t{1}}});
    for (const char* memNo : {"17", "21", "30"}) {
        addMember(memNo, std::string("Member ") + memNo);
        addDistance(memNo, "Beaufort", 300);
        addDistance(memNo, "Prieska", 400);
        for (int bird = 0; bird < 4; ++bird)
            addClock({memNo, races[static_cast<std::size_t>(bird % 2)], memNo + std::string("000") + std::to_string(bird),
                      "1" + std::to_string(bird) + ":" + memNo + ":00"});
    }
    addRegisteredBird("17", "ZA", "05", "170000");

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] {
        // The clock details are scratch rows that every opening clears: the race
        // entry has them again before an import.
        addClockDetail("Kimberley");
        addClockDetail("Upington");
        const auto out = ClockImportFixture::run();
        if (out.refusal || out.report.imported != 12)
            throw std::runtime_error("the import did not take every bird");
    };
    run.tables = [&] {
        testsupport::TableRows all;
        std::vector<std::string> tables{"BirdList", "BirdRegister"};
        for (const auto& race : races)
            if (tableExists(race))   // a race file made before the import's writes holds none
                tables.push_back(race);
        for (const auto& table : tables)
            for (auto& row : rows(table))
                all.push_back(std::move(row));
        return all;
    };
    run.writeKills = 12;
    run.seed = 3112;
    testsupport::expectWholeOrAbsent(run, racecalc::clockImportJob);
}

}
