// The engineering figures of the heavy design, as the engineering window
// recomputes them after every run and every keystroke of its settings: the
// loads re-integrated over the converged attempt, and everything (loads,
// checks, both loading charts, the temperature needed and the fuel).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "core/design/calculation.h"
#include "core/engineering/engineering.h"
#include "designs.h"

namespace {

// The heavy design of the whole-run benchmark (a quarter-inch element) with
// a parachute hole, solved once without its files.
const Calculation& heavyCalculation() {
    static const Calculation calc = [] {
        static std::atomic<bool> neverStop{false};
        const FieldTexts texts = {"1000", "15", "18", "2.7", "24", "12", "0.75", "20.00"};
        RunSettings settings{0.25, true, benchLift(), "250", "63", std::nullopt};
        settings.WriteFiles = false;
        RunHooks hooks;
        hooks.solver.stopRequested = &neverStop;
        Calculation c;
        if (RunCalculation(c, texts, settings, hooks).status != RunStatus::Completed)
            std::abort();
        return c;
    }();
    return calc;
}

EngineeringSettings rated() {
    EngineeringSettings s;
    s.tapeStrength = 2000;
    s.fabricStrength = 60;
    s.cables = 4;
    s.cableStrength = 4000;
    s.grossWeight = 1600;
    s.fuel = 120;
    return s;
}

void BM_EngineeringLoadsHeavy(benchmark::State& state) {
    const Calculation& calc = heavyCalculation();
    const EngineeringSettings s = rated();
    std::size_t rows = 0;
    for (auto _ : state) {
        const EngineeringLoads loads = ComputeLoads(calc, s);
        rows = loads.rows.size();
        benchmark::DoNotOptimize(loads.peakTapeTension);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_EngineeringHeavy(benchmark::State& state) {
    const Calculation& calc = heavyCalculation();
    const EngineeringSettings s = rated();
    EngineeringAir air;
    air.ambientTemp = 63;
    for (auto _ : state) {
        const Engineering e = ComputeEngineering(calc, s, air);
        benchmark::DoNotOptimize(e.chart.cells.data());
        benchmark::DoNotOptimize(e.tape.margin);
    }
    state.counters["rows"] = static_cast<double>(ComputeLoads(calc, s).rows.size());
}

} // namespace

// The goal: well under the 16 ms of a keystroke.
BENCHMARK(BM_EngineeringLoadsHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineeringHeavy)->Unit(benchmark::kMillisecond);
