// An organisation's tables filled the same way through the store and in raw
// SQLite files (`<table>.sqlite`, as RawImport lays them out), with untouched
// copies of the tables a job writes put back before each of its passes, each
// pass timing the job alone; and one such setup made per size of a benchmark,
// on first use.
#pragma once
#include "club_tables.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct BothSides {
    std::string storeFolder, storePristine, rawFolder, rawPristine;
    std::vector<std::string> written;

    // The folders "<name>-store-<n>", "<name>-raw-<n>" and their pristine ones;
    // the store's tables of `tables` emptied of the catalogue's rows, then both
    // sides filled with the rows.
    BothSides(const std::string& name, int n, race::Level level, const Tables& tables,
              std::vector<std::string> writtenTables);

    // Copies every written table of both sides as it is now: once all are in place.
    void keep() const;
    void restoreStore() const;
    void restoreRaw() const;
};

// Each pass of the state: `restore` and, after `job`, `check` untimed.
template <class Restore, class Job, class Check>
void timedPasses(benchmark::State& state, Restore restore, Job job, Check check)
{
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        job();
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
}

// The setup of size `n`, made on first use and kept for the run.
template <class Setup>
const Setup& setupOfSize(int n)
{
    static std::map<int, std::unique_ptr<Setup>> made;
    auto& s = made[n];
    if (!s)
        s = std::make_unique<Setup>(n);
    return *s;
}

}
