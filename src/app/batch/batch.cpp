#include "app/batch/batch.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/batch/batchargs.h"
#include "app/batch/batchengineering.h"
#include "app/batch/batchexports.h"
#include "app/batch/batchpanels.h"
#include "core/base/filepair.h"
#include "core/base/runerror.h"
#include "core/base/systemerror.h"
#include "core/base/wholefile.h"
#include "core/design/calculation.h"
#include "core/files/designfile.h"
#include "core/study/sweep.h"
#include "core/study/timelimit.h"

#include <unistd.h>

namespace {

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

void handleStopSignals(int flags) {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Once the pair is written, the files that follow may wait on a FIFO that no
// one reads yet: without SA_RESTART a stop signal ends that wait (the open or
// the write fails with EINTR, and the file is named as not written) instead
// of leaving the command blocked for ever. Regular files are not held up by
// a signal.
void letStopSignalsEndWaits() { handleStopSignals(0); }

} // namespace

// From the start of the process: a signal that ended it at once could cut
// the write of the pair short and leave its temporaries behind. SA_RESTART
// lets the write's system calls carry on after the handler.
void CatchStopSignals() {
    handleStopSignals(SA_RESTART);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSignals, signal);
    // A parent may have left them blocked; one already pending is delivered
    // here, to the handler.
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

namespace {

// Called right before the solve, after the run has cleared the stop flag.
void startSolve(void* context) {
    static_cast<SolveTimeLimit*>(context)->start();
    if (Signalled.load(std::memory_order_relaxed))
        StopRequested.store(true, std::memory_order_relaxed);
}

void checkClock(void* context) {
    if (static_cast<SolveTimeLimit*>(context)->reached())
        StopRequested.store(true, std::memory_order_relaxed);
}

// Writes the text and closes the stream (standard output, where a script
// reads it, or standard error when an output file took standard output): a
// write, flush or close that fails (a full disk, a closed descriptor) is a
// failed command, and says why. Written by its length, so a NUL byte a sweep
// echoes passes through. Files already written stay: the run itself
// succeeded. The last thing the command writes there.
int writeStandardOutput(const std::string& text, std::FILE* stream = stdout) {
    errno = 0;
    bool written =
        std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
    int error = errno;
    if (stream == stdout && std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return ExitOk;
    std::fprintf(stderr, "gorecraft-batch: cannot write to standard %s: %s\n",
                 stream == stdout ? "output" : "error", SystemErrorText(error != 0 ? error : EIO).c_str());
    return ExitRunError;
}

int usageError(const BatchUsageError& error) {
    std::fputs(BatchUsageErrorText(error).c_str(), stderr);
    return ExitUsage;
}

// A fault in what the run request asks is a usage error, its usage shown.
int usageError(const RunRequestError& error) { return usageError(BatchUsageError{error.problem}); }

// The most --sweep reads: far beyond any study's rows, and short of what
// would exhaust the memory of the rows' results.
constexpr std::size_t SweepFileLimit = std::size_t{256} * 1024 * 1024;

int stopped() {
    std::fputs("Stopped: the solve was interrupted; no file was written.\n", stderr);
    return ExitStopped;
}

// Every refusal comes before the write: a stop signal that has arrived by
// then ends the command as a stop, as it would have ended the solve.
int invalidEntry(const std::string& message) {
    if (Signalled.load(std::memory_order_relaxed))
        return stopped();
    std::fprintf(stderr, "%s\n", InvalidEntryLine(message).c_str());
    return ExitInvalidEntry;
}

int runError(const RunError& error) {
    // The solver's stop has the number's own description; the pair's writer,
    // stopped while it waited for the folder's lock, says so.
    if (error.number() == runerror::Stop &&
        error.description() != std::string(runerror::describe(error.number()))) {
        std::fprintf(stderr, "Stopped: %s.\n", error.description());
        return ExitStopped;
    }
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

// A design study: the CSV read, its rows solved on the sweep's threads, the
// results written whole. A signal stops the running rows and marks the rest
// stopped; the results are still written, and the command ends with 3.
int sweep(const SweepRequest& request) {
    const auto prepared = PrepareSweep(request);
    if (const auto* usage = std::get_if<RunRequestError>(&prepared))
        return usageError(*usage);
    SweepPlan plan = std::get<SweepPlan>(prepared);

    // A file, a FIFO or a pipe from another command at standard input, up to
    // SweepFileLimit; a signal ends the wait for a FIFO's writer. A device
    // (/dev/zero) or a socket is refused unread: nothing bounds what it gives.
    const bool standardInput = plan.csvPath == "-";
    const WholeFile csv =
        standardInput ? ReadStandardInput(SweepFileLimit, &Signalled)
                      : ReadWholeFile(plan.csvPath, SweepFileLimit, FileKind::RegularOrFifo, &Signalled);
    const char* csvName = standardInput ? "standard input" : plan.csvPath.c_str();
    if (csv.stopped) {
        std::fprintf(stderr, "Stopped: the sweep was interrupted while waiting for %s; no row ran.\n",
                     csvName);
        return ExitStopped;
    }
    if (csv.error != 0) {
        std::fprintf(stderr, "gorecraft-batch: %s: %s\n", csvName, SystemErrorText(csv.error).c_str());
        return ExitUsage;
    }
    if (csv.notRegular) {
        std::fprintf(stderr, "gorecraft-batch: %s: %s; --sweep reads a file, a FIFO or - (a pipe)\n", csvName,
                     FileTypeText(csv.type).c_str());
        return ExitUsage;
    }
    if (csv.text.size() > SweepFileLimit) {
        std::fprintf(stderr, "gorecraft-batch: %s: larger than %zu MiB, the most --sweep reads\n", csvName,
                     SweepFileLimit / (1024 * 1024));
        return ExitUsage;
    }

    // The progress line only where someone watches it, redrawn at most ten
    // times a second and at the last row.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    double shownAt = -1;
    if (terminal)
        plan.settings.progress = [&shownAt](const SweepProgress& progress) {
            if (progress.done < progress.total && progress.elapsedSeconds - shownAt < 0.1)
                return;
            shownAt = progress.elapsedSeconds;
            std::fprintf(stderr, "\r%s\x1b[K", SweepProgressText(progress).c_str());
        };
    plan.settings.interrupted = &Signalled;

    const SweepRun run = RunSweep(csv.text, plan.settings);
    if (terminal && plan.settings.progress)
        std::fputs("\n", stderr);
    if (const auto* refused = std::get_if<SweepRefusal>(&run)) {
        std::fprintf(stderr, "gorecraft-batch: %s: %s\n", csvName, refused->message.c_str());
        return ExitUsage;
    }
    const SweepResult& result = std::get<SweepResult>(run);
    // Rows asked for that the file does not have: the results say nothing
    // of them, so the note does.
    if (plan.settings.lastRow != SweepSettings{}.lastRow && plan.settings.lastRow > result.dataRows) {
        const std::string ran =
            plan.settings.firstRow > result.dataRows
                ? std::string("none of them")
                : "rows " + std::to_string(plan.settings.firstRow) + " to " + std::to_string(result.dataRows);
        std::fprintf(stderr,
                     "gorecraft-batch: --rows %zu-%zu goes past the end of %s, %zu data rows: ran %s\n",
                     plan.settings.firstRow, plan.settings.lastRow, plan.csvPath.c_str(), result.dataRows,
                     ran.c_str());
    }

    letStopSignalsEndWaits();
    int status = ExitOk;
    if (plan.outPath) {
        try {
            WriteSingleFile({plan.outPath->c_str(), result.csv}, SystemFiles());
        } catch (const RunError& e) {
            std::fprintf(stderr, "gorecraft-batch: cannot write the results: %s\n", e.description());
            return ExitRunError;
        }
    } else {
        status = writeStandardOutput(result.csv);
    }
    if (status == ExitOk && result.interrupted) {
        std::fputs("Stopped: the sweep was interrupted; the rows it did not finish are marked stopped.\n",
                   stderr);
        return ExitStopped;
    }
    return status;
}

} // namespace

int RunBatch(int argc, const char* const* argv) {
    const BatchArguments arguments = ReadBatchArguments(argc, argv);
    if (const auto* request = std::get_if<SweepRequest>(&arguments))
        return sweep(*request);
    if (std::holds_alternative<BatchHelp>(arguments))
        return writeStandardOutput(BatchUsage);
    if (std::holds_alternative<BatchVersion>(arguments))
        return writeStandardOutput(BatchVersionText());
    if (const auto* usage = std::get_if<BatchUsageError>(&arguments))
        return usageError(*usage);
    const BatchRequest& request = std::get<BatchRequest>(arguments);
    if ((request.svg || request.pdf) && !CanExportSvgAndPdf())
        return usageError({"--svg and --pdf need the full build, with Qt; this gorecraft-batch was built "
                           "without it (--dxf works)",
                           false});
    // Before any check, so that a design the run then refuses is kept too.
    if (request.saveDesign) {
        letStopSignalsEndWaits();
        const std::optional<std::string> refused =
            WriteDesignFile(*request.saveDesign, RequestDesign(request));
        handleStopSignals(SA_RESTART);
        if (refused) {
            std::fprintf(stderr, "gorecraft-batch: %s\n", refused->c_str());
            return ExitRunError;
        }
    }
    const RunPreparation prepared = PrepareRun(request);
    if (const auto* usage = std::get_if<RunRequestError>(&prepared))
        return usageError(*usage);
    if (const auto* refused = std::get_if<RunRejection>(&prepared))
        return invalidEntry(refused->message);
    if (const auto* error = std::get_if<RunError>(&prepared))
        return runError(*error);
    const PreparedRun& batch = std::get<PreparedRun>(prepared);

    SolveTimeLimit clock;
    clock.limitSeconds = batch.timeLimitSeconds;

    const RunHooks hooks = WatchedRunHooks(checkClock, startSolve, &clock, &StopRequested);

    Calculation calc;
    const RunOutcome outcome = RunCalculation(calc, batch.fields, batch.settings, hooks);
    switch (outcome.status) {
    case RunStatus::Rejected: return invalidEntry(outcome.rejection->message);
    case RunStatus::Failed: return runError(*outcome.error);
    case RunStatus::NoConvergence: return noConvergence(*outcome.noConvergence);
    case RunStatus::Completed: break;
    }
    if (outcome.lockWarning)
        std::fprintf(stderr, "gorecraft-batch: warning: %s\n", outcome.lockWarning->c_str());
    // A drawing too large to make is refused after the two files and before
    // any drawing or panel file.
    if (const std::optional<std::string> problem = BatchExportsProblem(request, calc))
        return invalidEntry(*problem);
    letStopSignalsEndWaits();
    // The drawings follow the two files; one not written fails the command,
    // the files staying as written and the results still printed.
    std::vector<std::string> notWritten = WriteBatchExports(request, calc);
    // The panels follow; a setting they cannot use is an invalid entry, the
    // results still printed.
    const BatchPanels panels = RunBatchPanels(request, calc);
    notWritten.insert(notWritten.end(), panels.notWritten.begin(), panels.notWritten.end());
    // The engineering figures last, their settings checked after the panels'.
    const BatchEngineering engineering = RunBatchEngineering(request, calc);
    notWritten.insert(notWritten.end(), engineering.notWritten.begin(), engineering.notWritten.end());
    for (const std::string& line : notWritten)
        std::fprintf(stderr, "%s\n", line.c_str());
    for (const std::optional<std::string>* invalid :
         {&panels.invalidEntry, &engineering.invalidEntry, &panels.coloursInvalidEntry})
        if (*invalid)
            std::fprintf(stderr, "%s\n", InvalidEntryLine(**invalid).c_str());
    for (const std::optional<RunError>* error : {&panels.error, &engineering.error})
        if (*error)
            for (const std::string& line : FailureMessageLines(**error))
                std::fprintf(stderr, "%s\n", line.c_str());
    std::string text;
    for (char c : outcome.resultsText)
        if (c != '\r')
            text += c;
    text += '\n';
    if (!panels.totals.empty())
        text += '\n' + JoinLines(panels.totals, "\n") + '\n';
    if (!engineering.lines.empty())
        text += '\n' + JoinLines(engineering.lines, "\n") + '\n';
    // An output file on standard output keeps it to itself.
    const int printed = writeStandardOutput(text, WritesToStandardOutput(request) ? stderr : stdout);
    if (printed != ExitOk || !notWritten.empty() || panels.error || engineering.error)
        return ExitRunError;
    return panels.invalidEntry || engineering.invalidEntry || panels.coloursInvalidEntry ? ExitInvalidEntry
                                                                                         : ExitOk;
}
