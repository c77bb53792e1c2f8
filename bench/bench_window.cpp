// The windows' share of a solve: the solver's hook that lets events run, and
// how fast Stop answers during a run that would never end.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>

#include "core/design/calculation.h"
#include "core/solver/solver.h"
#include "designs.h"
#include "desktop/frmdrawings.h"
#include "desktop/frmgorecraft.h"
#include "desktop/support/eventpump.h"
#include "desktop/support/messages.h"
#include "desktop/views/drawingviews.h"
#include "windowbenchmain.h"

namespace {

std::atomic<bool> neverStop{false};
void doNothing(void*) {}

void heavySolve(benchmark::State& state, bool windowHook) {
    SolverState s;
    s.in = heavyInputs();
    EventPump pump;
    SolverHooks hooks;
    hooks.letEventsRun = windowHook ? EventPump::letEventsRun : doNothing;
    hooks.context = &pump;
    hooks.stopRequested = &neverStop;
    for (auto _ : state) {
        s.Table.Recreate(1000);
        benchmark::DoNotOptimize(SolveEnvelope(s, hooks));
        benchmark::DoNotOptimize(s.CrownHeight);
    }
}

void BM_HeavySolveNoOpHook(benchmark::State& state) { heavySolve(state, false); }
void BM_HeavySolveWindowHook(benchmark::State& state) { heavySolve(state, true); }

// The same yielding solve with the drawings window open and following it:
// every attempt captured, the profile redrawn up to 30 times a second.
void BM_HeavySolveDrawingsOpen(benchmark::State& state) {
    FrmDrawings drawings(nullptr);
    drawings.show();
    // The window's first paint, and the repaint after each run, belong to the
    // event loop between runs, not to the solve.
    auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    Calculation calc;
    SolverState& s = calc.solver;
    s.in = heavyInputs();
    EventPump pump;
    pump.onAttempt = [&] { drawings.attemptStarted(s); };
    SolverHooks hooks;
    hooks.letEventsRun = EventPump::letEventsRun;
    hooks.attemptStarted = EventPump::attemptStarted;
    hooks.context = &pump;
    hooks.stopRequested = &neverStop;
    int frames = 0, attempts = 0;
    for (auto _ : state) {
        s.Table.Recreate(1000);
        drawings.solveStarted(calc);
        benchmark::DoNotOptimize(SolveEnvelope(s, hooks));
        frames += drawings.live().refreshes();
        attempts += drawings.live().attempt();
        benchmark::DoNotOptimize(s.CrownHeight);
        state.PauseTiming();
        drawings.solveEnded(RunOutcome{}, Calculation{});
        settle();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}

// From posting a click on Stop (press and release, as the window system
// delivers them) to the end of the Calculate command, buttons idle again, on
// the non-converging design at a quarter-inch element.
void BM_StopLatency(benchmark::State& state) {
    const messages::Presenter previous = messages::setPresenter([](QWidget*, const messages::Message&) {});
    FrmGorecraft window;
    window.setQuitHandler([] {});
    window.StepLength = 0.25;
    const char* design[FieldCount] = {"100", "40", "0", "0", "4", "6", "0", "20"};
    for (int i = 0; i < FieldCount; ++i)
        window.field(static_cast<Field>(i))->setText(QString::fromLatin1(design[i]));
    window.show();
    auto* calculate = window.findChild<QPushButton*>(QStringLiteral("CmdCalculate"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("CmdStop"));

    for (auto _ : state) {
        std::chrono::steady_clock::time_point posted;
        QTimer::singleShot(30, &window, [&] {
            const QPointF at(stop->width() / 2.0, stop->height() / 2.0);
            const QPointF global = stop->mapToGlobal(at);
            posted = std::chrono::steady_clock::now();
            QCoreApplication::postEvent(stop,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(stop, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        calculate->click();
        const auto idle = std::chrono::steady_clock::now();
        if (!calculate->isEnabled() || stop->isEnabled()) {
            state.SkipWithError("the buttons are not idle after the stop");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(idle - posted).count());
    }
    messages::setPresenter(previous);
}

// One paint of the pattern view, whole and zoomed in by range(0) wheel
// notches about its centre; 60 notches reach a hundredth of an inch a pixel,
// where the dashed sewing lines run a hundred thousand pixels beyond the view.
void BM_PatternViewPaint(benchmark::State& state) {
    Calculation calc;
    RunSettings settings;
    settings.WriteFiles = false;
    RunHooks hooks;
    hooks.solver.stopRequested = &neverStop;
    // 1000 lb under a 15 ft mouth, a 10 ft hole, 12 gores, 12 in stations.
    const FieldTexts practical = {"1000", "15", "10", "2.7", "12", "12", "0.5", "20"};
    if (RunCalculation(calc, practical, settings, hooks).status != RunStatus::Completed) {
        state.SkipWithError("the design did not solve");
        return;
    }
    FrmDrawings drawings(nullptr);
    drawings.show();
    drawings.showDesign(calc);
    QCoreApplication::processEvents();
    auto* view = drawings.findChild<PatternView*>(QStringLiteral("PatternView"));
    const QPointF centre = view->rect().center();
    for (int i = 0; i < state.range(0); ++i) {
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
    }
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_PatternViewPaint)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavySolveNoOpHook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavySolveWindowHook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavySolveDrawingsOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
