// gorecraft-batch: the design calculation from the command line, for scripted
// design studies. It runs exactly what the Calculate command runs and writes
// the same two files into the current directory.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "core/base/runerror.h"
#include "core/design/batchargs.h"
#include "core/design/calculation.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRunError = 1;
constexpr int ExitInvalidEntry = 2;
constexpr int ExitStopped = 3;
constexpr int ExitNoConvergence = 4;
constexpr int ExitUsage = 64;

// Set by Ctrl-C, SIGTERM or SIGHUP; the solver tests StopRequested after
// every element, so a signal after the solve lets the run, and its write of
// the pair, finish. A run clears StopRequested at its start, so Signalled
// keeps a signal from before it, carried over when the solve starts.
std::atomic<bool> StopRequested{false};
std::atomic<bool> Signalled{false};

extern "C" void onStopSignal(int) {
    Signalled.store(true, std::memory_order_relaxed);
    StopRequested.store(true, std::memory_order_relaxed);
}

// From the start of the process: a signal that ended it at once could cut
// the write of the pair short and leave its temporaries behind. SA_RESTART
// lets the write's system calls carry on after the handler.
void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&stopSignals, signal);
    }
    // A parent may have left them blocked; one already pending is delivered
    // here, to the handler.
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

struct Clock {
    double limitSeconds = 0; // 0: none
    std::chrono::steady_clock::time_point solveStart;
    unsigned elements = 0;
};

// Called right before the solve, after the run has cleared the stop flag.
void startSolve(void* context) {
    static_cast<Clock*>(context)->solveStart = std::chrono::steady_clock::now();
    if (Signalled.load(std::memory_order_relaxed))
        StopRequested.store(true, std::memory_order_relaxed);
}

void checkClock(void* context) {
    auto* clock = static_cast<Clock*>(context);
    // A clock read every 256 elements keeps the check off the element's cost.
    if (clock->limitSeconds <= 0 || (++clock->elements & 255) != 0)
        return;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - clock->solveStart;
    if (spent.count() >= clock->limitSeconds)
        StopRequested.store(true, std::memory_order_relaxed);
}

// Writes the text and closes standard output, where a script reads it: a
// write, flush or close that fails (a full disk, a closed descriptor) is a
// failed command, and says why. Files already written stay: the run itself
// succeeded. The last thing the command writes there.
int writeStandardOutput(const std::string& text) {
    errno = 0;
    bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    int error = errno;
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return ExitOk;
    std::fprintf(stderr, "gorecraft-batch: cannot write to standard output: %s\n",
                 std::strerror(error != 0 ? error : EIO));
    return ExitRunError;
}

int usageError(const BatchUsageError& error) {
    std::fputs(BatchUsageErrorText(error).c_str(), stderr);
    return ExitUsage;
}

int stopped() {
    std::fputs("Stopped: the solve was interrupted; no file was written.\n", stderr);
    return ExitStopped;
}

// Every refusal comes before the write: a stop signal that has arrived by
// then ends the command as a stop, as it would have ended the solve.
int invalidEntry(const std::string& message) {
    if (Signalled.load(std::memory_order_relaxed))
        return stopped();
    std::fprintf(stderr, "Invalid Entry: %s\n", message.c_str());
    return ExitInvalidEntry;
}

int runError(const RunError& error) {
    if (error.number() == runerror::Stop)
        return stopped();
    for (const std::string& line : FailureMessageLines(error))
        std::fprintf(stderr, "%s\n", line.c_str());
    return ExitRunError;
}

int noConvergence(const NoConvergence& frozen) {
    const std::vector<std::string> lines = NoConvergenceLines(frozen);
    std::fprintf(stderr, "No Convergence: %s\n", lines.front().c_str());
    for (std::size_t i = 1; i < lines.size(); ++i)
        std::fprintf(stderr, "%s\n", lines[i].c_str());
    return ExitNoConvergence;
}

int run(int argc, char** argv) {
    const BatchArguments arguments = ReadBatchArguments(argc, argv);
    if (std::holds_alternative<BatchHelp>(arguments))
        return writeStandardOutput(BatchUsage);
    if (std::holds_alternative<BatchVersion>(arguments))
        return writeStandardOutput(BatchVersionText());
    if (const auto* usage = std::get_if<BatchUsageError>(&arguments))
        return usageError(*usage);
    const BatchPreparation prepared = PrepareBatchRun(std::get<BatchRequest>(arguments));
    if (const auto* usage = std::get_if<BatchUsageError>(&prepared))
        return usageError(*usage);
    if (const auto* refused = std::get_if<BatchRejection>(&prepared))
        return invalidEntry(refused->message);
    if (const auto* error = std::get_if<RunError>(&prepared))
        return runError(*error);
    const BatchRun& batch = std::get<BatchRun>(prepared);

    Clock clock;
    clock.limitSeconds = batch.timeLimitSeconds;

    RunHooks hooks;
    hooks.solver.letEventsRun = checkClock;
    hooks.solver.context = &clock;
    hooks.solver.stopRequested = &StopRequested;
    hooks.enterBusy = startSolve;
    hooks.context = &clock;

    Calculation calc;
    const RunOutcome outcome = RunCalculation(calc, batch.fields, batch.settings, hooks);
    switch (outcome.status) {
    case RunStatus::Rejected: return invalidEntry(outcome.rejection->message);
    case RunStatus::Failed: return runError(*outcome.error);
    case RunStatus::NoConvergence: return noConvergence(*outcome.noConvergence);
    case RunStatus::Completed: break;
    }
    std::string text;
    for (char c : outcome.resultsText)
        if (c != '\r')
            text += c;
    text += '\n';
    return writeStandardOutput(text);
}

} // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    return run(argc, argv);
}
