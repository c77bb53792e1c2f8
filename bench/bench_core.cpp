// Timings of the numeric core: one element step, the same step without its
// checks, whole meridians, the solves of the two reference designs and the
// heavy design, the whole run with both files, and writing the pair.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/base/runerror.h"
#include "core/design/calculation.h"
#include "core/solver/solver.h"
#include "designs.h"
#include "probe.h"
#include "probewalk.h"

namespace {
std::atomic<bool> neverStop{false};

void doNothing(void*) {}

SolverHooks noOpHooks() {
    SolverHooks hooks;
    hooks.letEventsRun = doNothing;
    hooks.stopRequested = &neverStop;
    return hooks;
}

// The hook runs at the start of each attempt and after every element but its
// last, so the element count is the hook count.
struct ElementCount {
    long long hookCalls = 0;
    long long attempts = 0;
    long long elements() const { return hookCalls; }
};

void countElement(void* context) { ++static_cast<ElementCount*>(context)->hookCalls; }
void countAttempt(void* context) { ++static_cast<ElementCount*>(context)->attempts; }

SolverHooks countingHooks(ElementCount& count) {
    SolverHooks hooks;
    hooks.letEventsRun = countElement;
    hooks.attemptStarted = countAttempt;
    hooks.context = &count;
    hooks.stopRequested = &neverStop;
    return hooks;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "bench_core: %s\n", message.c_str());
    std::abort();
}

SolverState meridianStart(const SolverInputs& in) {
    const std::optional<SolverState> s = MeridianStart(in);
    if (!s)
        fail("the solve did not converge");
    return *s;
}

bool ended(const SolverState& s) { return MeridianEnded(s); }

void advance(SolverState& s) { AdvanceElement(s); }

int checkProbe(const SolverInputs& in, const char* design) {
    const ProbeWalk walk = WalkWithProbe(meridianStart(in));
    if (!walk.disagreement.empty())
        fail(std::string(design) + ": " + walk.disagreement);
    return walk.elements;
}

// Before any timing: the probe must compute what StepElement computes, or
// the comparison means nothing. The core tests check the same.
const bool probeChecked = [] {
    const int constant = checkProbe(referenceInputs(false), "reference, constant lift");
    const int variable = checkProbe(referenceInputs(true), "reference, variable profile");
    const int heavy = checkProbe(heavyInputs(), "heavy design");
    std::fprintf(stderr,
                 "probe matches StepElement bit for bit: %d + %d + %d elements "
                 "(reference constant, reference variable, heavy)\n",
                 constant, variable, heavy);
    return true;
}();

// The first element of the 10 ft mouth, 50 degree design at 2.5 oz/yd2.
SolverState workedExample(bool variableLift) {
    SolverState s;
    s.in.PayloadWeight = 1800;
    s.in.MouthDiameter = 10;
    s.in.MaterialWeight = 2.5 / OzPerYd2PerLbPerIn2;
    s.in.SpecificLift = 20.0 / LbPer1000Ft3PerLbPerIn3;
    s.in.StepLength = 6;
    s.in.VariableLift = variableLift;
    if (variableLift) {
        s.in.Lift = benchLift();
        s.HeightEstimate = FirstHeightEstimate(s.in);
    }
    s.Table.Recreate(0);
    s.MouthAngle = Radians(50);
    StartAttempt(s);
    return s;
}

// One element per iteration. The step never writes the start values, and
// the corrector's accumulator rise is undone by resetting it, so every
// iteration sees the same element; only those five doubles are stored.
template <void (*Step)(SolverState&)> void oneElement(benchmark::State& state, bool variableLift) {
    SolverState s = workedExample(variableLift);
    const double r = s.StartRadius, z = s.StartHeight, theta = s.StartAngle, T = s.StartTension;
    for (auto _ : state) {
        s.StartRadius = r;
        s.StartHeight = z;
        s.StartAngle = theta;
        s.StartTension = T;
        s.PressureAccumulator = 0;
        benchmark::ClobberMemory();
        Step(s);
        benchmark::DoNotOptimize(s.EndTension);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StepElement(benchmark::State& state) { oneElement<StepElement>(state, false); }
void BM_Probe(benchmark::State& state) { oneElement<ProbeStep>(state, false); }
void BM_StepElementVariable(benchmark::State& state) { oneElement<StepElement>(state, true); }
void BM_ProbeVariable(benchmark::State& state) { oneElement<ProbeStep>(state, true); }

// The whole converged reference meridian per iteration, without the table:
// every element waits for the one before it, so this is the latency of a step
// as the search sees it.
template <void (*Step)(SolverState&)> void wholeMeridian(benchmark::State& state, const SolverInputs& in) {
    const SolverState start = meridianStart(in);
    SolverState s = start;
    long long elements = 0;
    for (auto _ : state) {
        s.StartRadius = start.StartRadius;
        s.StartHeight = start.StartHeight;
        s.StartAngle = start.StartAngle;
        s.StartTension = start.StartTension;
        s.PressureAccumulator = 0;
        long long n = 0;
        do {
            Step(s);
            ++n;
            advance(s);
        } while (!ended(s));
        benchmark::DoNotOptimize(s.EndHeight);
        elements = n;
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["time/element"] =
        benchmark::Counter(static_cast<double>(elements),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MeridianStepElement(benchmark::State& state) {
    wholeMeridian<StepElement>(state, referenceInputs(false));
}
void BM_MeridianProbe(benchmark::State& state) { wholeMeridian<ProbeStep>(state, referenceInputs(false)); }
void BM_MeridianStepElementVariable(benchmark::State& state) {
    wholeMeridian<StepElement>(state, referenceInputs(true));
}
void BM_MeridianProbeVariable(benchmark::State& state) {
    wholeMeridian<ProbeStep>(state, referenceInputs(true));
}
// The probe's time per element on the heavy design's own meridian: the
// yardstick of the batch process below.
void BM_MeridianProbeHeavy(benchmark::State& state) { wholeMeridian<ProbeStep>(state, heavyInputs()); }

void setElementCounters(benchmark::State& state, const ElementCount& perIteration) {
    state.counters["elements"] = static_cast<double>(perIteration.elements());
    state.counters["attempts"] = static_cast<double>(perIteration.attempts);
    state.counters["time/element"] =
        benchmark::Counter(static_cast<double>(perIteration.elements()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A solve as a run does it: a fresh 1000-column table, then the search, with
// hooks that do nothing. The counts come from one untimed solve beforehand.
void referenceSolve(benchmark::State& state, bool variableLift) {
    SolverState s;
    s.in = referenceInputs(variableLift);
    ElementCount count;
    s.Table.Recreate(1000);
    if (SolveEnvelope(s, countingHooks(count)))
        fail("the reference design did not converge");

    const SolverHooks hooks = noOpHooks();
    for (auto _ : state) {
        s.Table.Recreate(1000);
        benchmark::DoNotOptimize(SolveEnvelope(s, hooks));
        benchmark::DoNotOptimize(s.CrownHeight);
    }
    setElementCounters(state, count);
}

void BM_ReferenceSolve(benchmark::State& state) { referenceSolve(state, false); }
void BM_ReferenceSolveVariable(benchmark::State& state) { referenceSolve(state, true); }

// The heavy design, counting elements and attempts in the hooks while timed.
void BM_HeavySolve(benchmark::State& state) {
    SolverState s;
    s.in = heavyInputs();
    ElementCount count;
    const SolverHooks hooks = countingHooks(count);
    ElementCount last;
    for (auto _ : state) {
        count = ElementCount{};
        s.Table.Recreate(1000);
        benchmark::DoNotOptimize(SolveEnvelope(s, hooks));
        benchmark::DoNotOptimize(s.CrownHeight);
        last = count;
    }
    setElementCounters(state, last);
    state.counters["columns"] = s.ElementIndex;
}

// A search that freezes: 100 lb under a 40 ft mouth, from the start to the
// attempt whose miss no longer moves the mouth angle (123 attempts). What a
// user waits for the "No Convergence" box.
void BM_FrozenSearch(benchmark::State& state) {
    SolverState s;
    s.in = referenceInputs(false);
    s.in.PayloadWeight = 100;
    s.in.MouthDiameter = 40;
    ElementCount count;
    for (auto _ : state) {
        count = ElementCount{};
        s.Table.Recreate(1000);
        if (!SolveEnvelope(s, countingHooks(count))) {
            state.SkipWithError("the search converged");
            break;
        }
    }
    setElementCounters(state, count);
}

// RunCalculation writes its two files into the current directory, so the
// benchmark works in a directory of its own and removes it afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() {
        if (!getcwd(previous_, sizeof previous_))
            fail("cannot read the current directory");
        std::strcpy(path_, "/tmp/gorecraft-bench-XXXXXX");
        if (!mkdtemp(path_) || chdir(path_) != 0)
            fail("cannot create a scratch directory");
    }
    ~ScratchDirectory() {
        std::remove("BALLOON.TXT");
        std::remove("BALLSTEP.TXT");
        if (chdir(previous_) != 0 || rmdir(path_) != 0)
            std::fprintf(stderr, "bench_core: cannot remove %s\n", path_);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
    char previous_[4096];
    char path_[64];
};

void BM_WholeRun(benchmark::State& state) {
    const ScratchDirectory scratch;
    const FieldTexts texts = {"1000", "15", "18", "2.7", "24", "12", "0.75", "20.00"};
    // Step, variable profile, lift conditions, temperatures, no calculator fault.
    const RunSettings settings{0.25, true, benchLift(), "250", "63", std::nullopt};
    RunHooks hooks;
    hooks.solver = noOpHooks();

    Calculation calc;
    for (auto _ : state) {
        const RunOutcome outcome = RunCalculation(calc, texts, settings, hooks);
        if (outcome.status != RunStatus::Completed) {
            state.SkipWithError(outcome.error ? outcome.error->description() : "the inputs were rejected");
            break;
        }
        benchmark::DoNotOptimize(outcome.resultsText.data());
    }
    state.counters["columns"] = calc.solver.ElementIndex;
}

// The two files of the whole-run design (BALLSTEP.TXT of some 150 kB at the
// 0.25 in step), computed once.
struct PairTexts {
    std::string balloon, ballstep;
};
PairTexts wholeRunTexts() {
    const FieldTexts texts = {"1000", "15", "18", "2.7", "24", "12", "0.75", "20.00"};
    const RunSettings settings{0.25, true, benchLift(), "250", "63", std::nullopt};
    RunHooks hooks;
    hooks.solver = noOpHooks();
    Calculation calc;
    if (RunCalculation(calc, texts, settings, hooks).status != RunStatus::Completed)
        fail("the whole-run design did not complete");
    const int n = static_cast<int>(calc.solver.ElementIndex);
    return {BalloonText(calc.inputs, calc.summary, calc.geometry, true),
            BallstepText(calc.solver.Table, n, 0.25, calc.geometry)};
}

// The way the files were written before the pair writer: each truncated and
// rewritten in place, no sync. Kept as the baseline the pair writer's cost is
// read against.
void writeInPlace(const char* name, const std::string& content) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
        ::close(fd) != 0)
        fail(std::string("cannot write ") + name);
}

void BM_WriteInPlace(benchmark::State& state) {
    const ScratchDirectory scratch;
    const PairTexts pair = wholeRunTexts();
    for (auto _ : state) {
        writeInPlace("BALLOON.TXT", pair.balloon);
        writeInPlace("BALLSTEP.TXT", pair.ballstep);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(pair.balloon.size() + pair.ballstep.size()));
}

// Temporaries, fsync of each, the two renames under the folder lock and the
// folder's fsync: the sync dominates and depends on the disk under /tmp.
void BM_WriteFilePair(benchmark::State& state) {
    const ScratchDirectory scratch;
    const PairTexts pair = wholeRunTexts();
    const FileLayer files = SystemFiles();
    for (auto _ : state)
        WriteFilePair({"BALLOON.TXT", pair.balloon}, {"BALLSTEP.TXT", pair.ballstep}, files);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(pair.balloon.size() + pair.ballstep.size()));
}

// The heavy design through gorecraft-batch as a whole process: start-up,
// solve, both files, results on standard output (to /dev/null).
void BM_BatchProcessHeavy(benchmark::State& state) {
    const ScratchDirectory scratch;
    const char* argv[] = {
        GORECRAFT_BATCH, "--payload",  "1000",    "--mouth", "15",        "--parachute", "18",
        "--material",    "2.7",        "--gores", "24",      "--station", "12",          "--seam",
        "0.75",          "--variable", "--step",  "0.25",    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("gorecraft-batch did not succeed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

BENCHMARK(BM_StepElement);
BENCHMARK(BM_Probe);
BENCHMARK(BM_StepElementVariable);
BENCHMARK(BM_ProbeVariable);
BENCHMARK(BM_MeridianStepElement);
BENCHMARK(BM_MeridianProbe);
BENCHMARK(BM_MeridianStepElementVariable);
BENCHMARK(BM_MeridianProbeVariable);
BENCHMARK(BM_ReferenceSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceSolveVariable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavySolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrozenSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteFilePair)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MeridianProbeHeavy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchProcessHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
