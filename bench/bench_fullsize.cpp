// The full-size print as the drawings window writes it: the practical design
// on Letter (hundreds of small pages, over a thousand with rights and lefts) and on a 42 in roll (a few long
// ones), and the same design at a quarter-inch element, whose lines carry many more points. Each iteration
// writes the whole PDF into memory; the counters give the time a page and the bytes of the file.

#include <QApplication>
#include <QBuffer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "core/design/calculation.h"
#include "desktop/export/fullsizeprint.h"
#include "support/testsupport.h"
#include "windowbenchmain.h"

namespace {

// The tests' practical design, or the same at the finer element.
const Calculation& practical(double stepLength) {
    static const Calculation fine = solvedCalculation(practicalFields(), 0.25);
    return stepLength < 1 ? fine : ::practical();
}

void writePdf(benchmark::State& state, double stepLength, Paper paper, bool outlineOnly,
              bool rightsAndLefts = false) {
    const Calculation& calc = practical(stepLength);
    const GorePattern pattern = BuildGorePattern(calc, rightsAndLefts);
    const int pages = FullSizePageCount(pattern, paper, outlineOnly);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!writeFullSizePdf(buffer, pattern, calc, paper, DrawingUnit::Inches, nullptr, outlineOnly)) {
            state.SkipWithError("the PDF was not written");
            break;
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_FullSizePdfLetter(benchmark::State& state) { writePdf(state, 12, Paper::Letter, false); }
void BM_FullSizePdfLetterRightsAndLefts(benchmark::State& state) {
    writePdf(state, 12, Paper::Letter, false, true);
}
void BM_FullSizePdfLetterOutlineOnly(benchmark::State& state) { writePdf(state, 12, Paper::Letter, true); }
void BM_FullSizePdfRoll42(benchmark::State& state) { writePdf(state, 12, Paper::Roll42, false); }
void BM_FullSizePdfLetterFineSteps(benchmark::State& state) { writePdf(state, 0.25, Paper::Letter, false); }

} // namespace

BENCHMARK(BM_FullSizePdfLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizePdfLetterRightsAndLefts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizePdfLetterOutlineOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizePdfRoll42)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizePdfLetterFineSteps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
