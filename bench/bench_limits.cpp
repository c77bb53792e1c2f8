// Work that ends at a limit: the full-size page count, which the drawings
// window shows beside the paper choice and every full-size print checks
// against its cap before a page is laid out (the largest drawing allowed,
// 10^6 in square, whose 1.5e10 Letter cells are counted from its lines); and
// a variable-lift design whose crown height cycles through three values, which
// only the limit of 50 searches ends.

#include <benchmark/benchmark.h>

#include <atomic>
#include <utility>
#include <variant>
#include <vector>

#include "core/design/calculation.h"

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"
#include "core/study/runrequest.h"

namespace {

GorePattern rectangle(double length, double width) {
    GorePattern p;
    PatternPiece piece;
    piece.cutLine = {{0, 0}, {length, 0}, {length, width}, {0, width}};
    p.bounds = {0, 0, length, width};
    p.pieces.push_back(std::move(piece));
    return p;
}

void BM_PageCountLargestDrawing(benchmark::State& state) {
    const GorePattern pattern = rectangle(1e6, 1e6);
    const bool outlineOnly = state.range(0) != 0;
    long long pages = 0;
    for (auto _ : state) {
        pages = FullSizePageCount(pattern, Paper::Letter, outlineOnly);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_CyclingVariableSearch(benchmark::State& state) {
    // Typed as the command line types it (gcc 12 warns of a restrict
    // overlap, falsely, on assigning these literals to the texts directly).
    RunRequest request;
    for (const auto& [name, value] :
         {std::pair{"payload", "900"}, std::pair{"mouth", "16"}, std::pair{"parachute", "0"},
          std::pair{"material", "100"}, std::pair{"gores", "12"}, std::pair{"station", "12"},
          std::pair{"seam", "0"}, std::pair{"step", "12"}, std::pair{"ambient", "0"},
          std::pair{"envelope", "200"}})
        ApplyRunSetting(request, name, value);
    request.variable = true;
    const RunPreparation prepared = PrepareRun(request);
    if (!std::holds_alternative<PreparedRun>(prepared)) {
        state.SkipWithError("the design was refused");
        return;
    }
    PreparedRun run = std::get<PreparedRun>(prepared);
    run.settings.WriteFiles = false;
    static std::atomic<bool> neverStop{false};
    RunHooks hooks;
    hooks.solver.stopRequested = &neverStop;
    for (auto _ : state) {
        Calculation calc;
        if (RunCalculation(calc, run.fields, run.settings, hooks).status != RunStatus::NoConvergence) {
            state.SkipWithError("the search did not end as No Convergence");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_CyclingVariableSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageCountLargestDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
