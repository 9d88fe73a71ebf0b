// A job that writes several tables, killed at many moments of its run: at
// moments spread over it and right after chosen commits between its files. After
// each kill the organisation is opened as the program opens it, and every table
// the job writes must be as before the job or as after it.
#pragma once
#include "race/level.h"
#include "store/value.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using TableRows = std::vector<std::vector<store::Value>>;

struct KilledJob {
    race::Level level = race::Level::Club;
    std::string folder;                   // the organisation's, left as the job found it at the end
    std::function<void()> job;            // run in a child; its tables closed when it returns
    std::function<TableRows()> tables;    // every row of every table the job writes
    int randomKills = 24;
    unsigned seed = 1;
};

// Runs the job once whole, then once per kill from the same start. The kills
// right after the first commit and before the last are put back: the opening
// says so in its message, naming `jobName`. One right after the last commit
// leaves the job finished, and the opening says nothing.
void expectWholeOrAbsent(const KilledJob& run, const std::string& jobName);

}
