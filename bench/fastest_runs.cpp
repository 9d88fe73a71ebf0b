/*
 * Configures a benchmark to report its fastest repetition, and marks a run as failed when its
 * count is wrong.
 */
#include "fastest_runs.h"

#include <algorithm>
#include <vector>

namespace bench {

namespace {

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}

void fastestOf(benchmark::internal::Benchmark* b, int repetitions, int iterations, benchmark::TimeUnit unit)
{
    if (iterations > 0)
        b->Iterations(iterations);
    // Only the aggregates are printed, the added minimum among them, not each repetition.
    b->Repetitions(repetitions)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true)->UseRealTime()
        ->Unit(unit);
}

void expectCount(benchmark::State& state, int got, int want, const char* what)
{
    if (got != want)
        state.SkipWithError(what);
}

}
