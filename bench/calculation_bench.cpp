// How long one press of Calculate takes in the core, for typical and pathological entries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/calculation.h"

namespace {

void RunOn(benchmark::State& state, const std::string& entry) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::RunCalculation(entry));
    }
}

void BM_Typical(benchmark::State& state) {
    RunOn(state, "200");
}
void BM_Largest(benchmark::State& state) {
    RunOn(state, "32767");
}
void BM_NotNumeric(benchmark::State& state) {
    RunOn(state, "abc");
}

// Leading zeros then 200: every character is valid, so the reader has to look at each one.
void BM_LongEntry(benchmark::State& state) {
    const std::string tail = "200";
    const auto length = static_cast<std::size_t>(state.range(0));
    RunOn(state, std::string(length - tail.size(), '0') + tail);
    state.SetComplexityN(state.range(0));
}

constexpr std::int64_t ShortestLongEntry = 1'000;
constexpr std::int64_t LongestEntry = 1'000'000;
constexpr int LengthStep = 10;

}  // namespace

BENCHMARK(BM_Typical);
BENCHMARK(BM_Largest);
BENCHMARK(BM_NotNumeric);
// The complexity fit shows the time growing linearly with the entry's length.
BENCHMARK(BM_LongEntry)
    ->RangeMultiplier(LengthStep)
    ->Range(ShortestLongEntry, LongestEntry)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
