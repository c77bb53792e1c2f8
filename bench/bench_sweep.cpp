// A design study's throughput: 240 designs of the benchmark set (the
// reference design under constant and variable lift, and the heavy design),
// swept at one job and at every usable core in one run. The goal is a
// throughput at the cores of at least 0.8 x cores x the one-job throughput,
// on an otherwise idle machine, and a few MB of memory per job.
//
// Run it also pinned to two CPUs, where the goal is 1.6x:
//   taskset -c 0,1 build/full/bench/bench_sweep

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <sys/resource.h>

#include "core/study/sweep.h"

namespace {

constexpr int Designs = 240;

// The three designs of bench/designs.h as rows of flags, in turn: the
// reference design (1800 lb, no mouth, weightless fabric, 20 lb/1000 ft3)
// at 6 in elements under constant and under variable lift (63 and 250 deg F
// air), and the heavy design at quarter-inch elements.
std::string studyText() {
    const char* const rows[3] = {
        "1800,0,0,0,12,6,0,20,6,0",
        "1800,0,0,0,12,6,0,20,6,1",
        "1000,15,0,2.7,12,12,0.5,20,0.25,1",
    };
    std::string text = "payload,mouth,parachute,material,gores,station,seam,lift,step,variable\n";
    for (int k = 0; k < Designs; ++k)
        text += std::string(rows[k % 3]) + "\n";
    return text;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Kept between the two runs: the one-job throughput, the one-job results
// (the many-job results must be the same bytes) and the memory before any
// sweep.
double oneJobRate = 0;
std::string oneJobResults;
long startRssKb = 0;

void BM_Sweep(benchmark::State& state) {
    const std::string study = studyText();
    SweepSettings settings;
    settings.jobs = static_cast<unsigned>(state.range(0));
    std::string results;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const SweepRun run = RunSweep(study, settings);
        const auto* result = std::get_if<SweepResult>(&run);
        if (result == nullptr || result->failed != 0) {
            state.SkipWithError("the benchmark set did not solve");
            return;
        }
        results = result->csv;
        benchmark::DoNotOptimize(results.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double rate = static_cast<double>(state.iterations()) * Designs / spent.count();
    const long peak = peakRssKb();
    state.counters["jobs"] = settings.jobs;
    state.counters["designs_per_s"] = rate;
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
    state.counters["rss_per_job_kb"] = static_cast<double>(peak - startRssKb) / settings.jobs;
    if (settings.jobs == 1) {
        oneJobRate = rate;
        oneJobResults = results;
        return;
    }
    if (results != oneJobResults)
        state.SkipWithError("the results differ from the one-job results");
    if (oneJobRate > 0) {
        state.counters["speed_up"] = rate / oneJobRate;
        state.counters["goal"] = 0.8 * settings.jobs;
    }
}

} // namespace

BENCHMARK(BM_Sweep)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sweep)->Arg(static_cast<int>(UsableCores()))->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    startRssKb = peakRssKb();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
