// How long one press of Calculate takes in the core, for typical and pathological entries.
#include <benchmark/benchmark.h>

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

constexpr std::size_t LongEntryLength = 1'000'000;

// A million characters that are all valid, so the reader has to look at every one of them.
void BM_MillionCharacters(benchmark::State& state) {
    const std::string tail = "200";
    RunOn(state, std::string(LongEntryLength - tail.size(), '0') + tail);
}

}  // namespace

BENCHMARK(BM_Typical);
BENCHMARK(BM_Largest);
BENCHMARK(BM_NotNumeric);
BENCHMARK(BM_MillionCharacters)->Unit(benchmark::kMillisecond);
