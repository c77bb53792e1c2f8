// The full-size page count, which the drawings window shows beside the paper
// choice and every full-size print checks against its cap before a page is
// laid out: the heavy-looking case is the largest drawing allowed, 10^6 in
// square, whose 1.5e10 Letter cells are counted from its lines.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"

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

} // namespace

BENCHMARK(BM_PageCountLargestDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
