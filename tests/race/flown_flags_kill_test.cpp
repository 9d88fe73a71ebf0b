// The races' Flown marks refreshed and killed at any moment: the race files'
// blank first rows and the programme's marks and dates are all as before or all
// as after, so no blank row goes without its race's mark being written.
#include "catalogue/organisation_alias.h"
#include "killed_job.h"
#include "open_organisation.h"
#include "race/flown_flags.h"

#include <gtest/gtest-spi.h>

#include <stdexcept>

namespace {

// Where the failing sweep below finds its job: a statement checked for its
// failure reaches no local.
testsupport::KilledJob failingJob;

class FlownFlagsKillTest : public testsupport::OpenOrganisation {};

TEST_F(FlownFlagsKillTest, AKilledRefreshIsWholeOrAbsent)
{
    open(race::Level::Club);
    std::vector<std::string> tables{"RaceMap1"};
    for (int r = 0; r < 8; ++r) {
        // The blank row sorts first; a race of it alone is not flown once it goes.
        std::vector<testsupport::FieldValues> rows{{{"MemNo", "0"}, {"RingNo", "1"}}};
        for (int n = 1; r % 4 && n <= 5; ++n)
            rows.push_back({{"MemNo", std::to_string(n)}, {"RingNo", "1"}, {"MemberName", "Member"},
                            {"ReleaseDate", "05/02/2026"}});
        tables.push_back("Race " + std::to_string(r));
        addRace(tables.back(), "N", rows);
    }

    const auto refresh = [] { race::refreshFlownFlags(catalogue::organisationAlias); };
    const auto written = [&] { return testsupport::rowsOfTables(folder(), tables); };
    testsupport::expectWholeOrAbsent(
        {.level = m_level, .folder = folder(), .job = refresh, .tables = written, .seed = 3105}, race::flownRefreshJob);
}

TEST_F(FlownFlagsKillTest, AJobThatThrowsFailsTheSweepWithItsReason)
{
    open(race::Level::Club);
    addRace("Race 1", "N", {{{"MemNo", "0"}, {"RingNo", "1"}}});
    failingJob = {.level = m_level,
                  .folder = folder(),
                  .job = [] { throw std::runtime_error("no room for the race's rows"); },
                  .tables = [this] { return testsupport::rowsOfTables(folder(), {"Race 1"}); }};
    EXPECT_FATAL_FAILURE(testsupport::expectWholeOrAbsent(failingJob, race::flownRefreshJob),
                         "the whole run failed: the job threw: no room for the race's rows");
    failingJob = {};
}

}
