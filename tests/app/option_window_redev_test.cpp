/*
 * Runs app::redevStepDue over a list of cases that share one folder of club tables. Each round
 * rebuilds the rows of RedevShort and RaceMap1 and passes the level as a code. The step is due
 * only for "Club", with no league row, at least one race whose Flown is exactly "Y", and a
 * register file that can be written.
 */
#include "app/option_window_redev.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_files_data.h"
#include "store/engine.h"
#include "store/table.h"
#include "program_state.h"
#include "read_only_marks.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(RedevCallPoint, DueOnlyForAWritableClubWithAnEmptyLeagueAndASettledRace)
{
    testsupport::ProgramState state;
    testsupport::TempFolder folder;
    // The tables are made once, for a club. The cases for other levels change only the code passed
    // to the call.
    catalogue::createCatalogueTables(folder.str(), {race::Level::Club, 1, 2026});
    struct Case {
        const char* what;
        const char* level;
        bool leagueRow;
        std::vector<std::string> flown;
        bool due;
        bool onlyShown = false;
    };
    // The read-only case has to stay last, because nothing takes the mark off again for a case
    // after it.
    const Case cases[] = {
        {"one settled race", "Club", false, {"Y"}, true},
        {"settled among others", "Club", false, {"", "N", "Y"}, true},
        {"open and unflown only", "Club", false, {"", "N"}, false},
        {"no races", "Club", false, {}, false},
        {"league has rows", "Club", true, {"Y"}, false},
        {"lower-case y is not settled", "Club", false, {"y"}, false},
        {"division", "Divv", false, {"Y"}, false},
        {"federation", "Fedd", false, {"Y"}, false},
        {"combine", "Comb", false, {"Y"}, false},
        {"an organisation that can only be shown", "Club", false, {"Y"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table league(folder.str(), "RedevShort");
        league.emptyTable();
        if (c.leagueRow) {
            league.open();
            league.append();
            league.setString("RingNo", "123");
            league.post();
            league.close();
        }
        store::Table races(folder.str(), "RaceMap1");
        // Without this the races of the case before would decide the answer: "settled among
        // others" leaves a "Y" behind, and the next case expects false.
        races.emptyTable();
        races.open();
        for (std::size_t i = 0; i < c.flown.size(); ++i) {
            races.append();
            races.setString("RaceName", "Race " + std::to_string(i));
            races.setString("Flown", c.flown[i]);
            races.post();
        }
        races.close();
        // Its register marked read-only, as an archive's owner leaves it.
        if (c.onlyShown) {
            const std::string registerFile = store::Table(folder.str(), catalogue::kFilesDataTable).filePath();
            ASSERT_EQ(testsupport::markReadOnly(registerFile, true), "");
        }
        EXPECT_EQ(app::redevStepDue(folder.str(), c.level), c.due);
    }
}
