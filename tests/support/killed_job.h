// A job that writes several tables, killed at many moments of its run: after
// each of its commits and at writes spread over it, each moment counted in the
// job's own progress (its writes, its commits), so every kill lands inside the job
// however busy the machine is. After each kill the organisation is opened as the
// program opens it, and every table the job writes must be as before the job or
// as after it.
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
    int writeKills = 24;                  // kills at writes spread over the job
    unsigned seed = 1;                    // where in its stretch of writes each of those falls
};

// Every row of each table, in key order, each table's rows after a row holding its
// name: what `tables` returns for a job over these tables.
TableRows rowsOfTables(const std::string& folder, const std::vector<std::string>& tables);

// Runs the job once whole, then once per kill from the same start: after every
// commit (up to 40, spread over them when there are more) and at `writeKills`
// writes. Each state is before or after; a job left before by a kill between its
// commits is named in the opening's message (`jobName`), and at least one kill
// is; one killed after its last commit is finished, and the opening says nothing.
void expectWholeOrAbsent(const KilledJob& run, const std::string& jobName);

}
