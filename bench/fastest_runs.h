// How the store-against-raw comparisons run and check themselves: each a fixed
// number of passes per repetition, the fastest repetition reported as "_min"
// (what ratios.awk reads) in real time, and a run that did not do its whole job
// skipped with an error rather than timed.
#pragma once
#include <benchmark/benchmark.h>

namespace bench {

// `iterations` passes per repetition; 0 leaves the count to the library.
void fastestOf(benchmark::internal::Benchmark* b, int repetitions, int iterations,
               benchmark::TimeUnit unit = benchmark::kMillisecond);

// Skips the run, saying `what`, when a job's count is not the one wanted.
void expectCount(benchmark::State& state, int got, int want, const char* what);

}
