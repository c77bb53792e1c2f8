// The panel plan of the heavy design: the gore cut into panels and every
// piece laid along the rolls, as the panels window and the batch command's
// --panels make it after a run.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <string>

#include "core/colours/colourpresets.h"
#include "core/colours/fabricbycolour.h"
#include "core/design/calculation.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "designs.h"

namespace {

// The heavy design of the whole-run benchmark (a quarter-inch element, 24
// gores) at a station length of `station` inches, solved once without its
// files.
const Calculation& heavyCalculation(const char* station) {
    static std::atomic<bool> neverStop{false};
    static std::map<std::string, Calculation> solved;
    auto found = solved.find(station);
    if (found != solved.end())
        return found->second;
    const FieldTexts texts = {"1000", "15", "18", "2.7", "24", station, "0.75", "20.00"};
    RunSettings settings{0.25, true, benchLift(), "250", "63", std::nullopt};
    settings.WriteFiles = false;
    RunHooks hooks;
    hooks.solver.stopRequested = &neverStop;
    Calculation& calc = solved[station];
    if (RunCalculation(calc, texts, settings, hooks).status != RunStatus::Completed)
        std::abort();
    return calc;
}

// Arguments: the station length in inches, 1 for half gores.
void BM_PanelPlanHeavy(benchmark::State& state) {
    const std::string station = std::to_string(state.range(0));
    const Calculation& calc = heavyCalculation(station.c_str());
    PanelSettings settings;
    settings.span = state.range(1) ? PanelSpan::Half : PanelSpan::Gore;
    int pieces = 0;
    for (auto _ : state) {
        const PanelPlan panels = BuildPanels(calc, settings);
        const RollPlan plan = PlanRolls(panels, settings);
        pieces = plan.totals.pieces;
        benchmark::DoNotOptimize(plan.totals.lengthUsed);
    }
    state.counters["pattern rows"] = calc.geometry.LastPatternRow + 1;
    state.counters["pieces"] = pieces;
}

// Short pieces that the roll plan lays side by side: the heavy design at
// 12 in stations cut into `count` equal panels, half gores, the plan and its
// cut list.
void BM_PanelPlanShortPieces(benchmark::State& state) {
    const Calculation& calc = heavyCalculation("12");
    PanelSettings settings;
    settings.span = PanelSpan::Half;
    settings.mode = BoundaryMode::Count;
    settings.count = static_cast<int>(state.range(0));
    int pieces = 0;
    for (auto _ : state) {
        const PanelPlan panels = BuildPanels(calc, settings);
        const RollPlan plan = PlanRolls(panels, settings);
        pieces = plan.totals.pieces;
        benchmark::DoNotOptimize(CutList(panels, plan).size());
    }
    state.counters["pieces"] = pieces;
}

// A colour preset and the fabric by colour on the heavy design at 12 in
// stations, its 24 gores cut into 16 equal panels: a spiral of three
// fabrics applied to the plan, then each fabric's pieces on rolls of their
// own, as the colours window follows an edit. Argument: 1 for half gores.
void BM_ColourPresetAndFabricByColour(benchmark::State& state) {
    const Calculation& calc = heavyCalculation("12");
    PanelSettings settings;
    settings.span = state.range(0) ? PanelSpan::Half : PanelSpan::Gore;
    settings.mode = BoundaryMode::Count;
    settings.count = 16;
    const PanelPlan panels = BuildPanels(calc, settings);
    ColourPreset spiral;
    spiral.kind = PresetKind::Spiral;
    spiral.fabrics = {"Red", "Yellow", "Blue"};
    int rolls = 0;
    for (auto _ : state) {
        ColourDesign design;
        ApplyPreset(design, spiral, panels);
        const ColourOrder order = PlanFabricByColour(design, panels, settings);
        rolls = order.totals.rolls;
        benchmark::DoNotOptimize(order.totals.orderLength);
    }
    state.counters["rolls"] = rolls;
}

} // namespace

BENCHMARK(BM_ColourPresetAndFabricByColour)->ArgName("half")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PanelPlanShortPieces)->ArgName("panels")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The goal: under 5 ms each.
BENCHMARK(BM_PanelPlanHeavy)
    ->ArgNames({"station", "half"})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
