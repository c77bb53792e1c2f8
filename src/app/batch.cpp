// gorecraft-batch: the design calculation from the command line, for scripted
// design studies. It runs exactly what the Calculate command runs and writes
// the same two files into the current directory.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/runerror.h"
#include "core/base/textnumber.h"
#include "core/design/calculation.h"
#include "core/lift/liftcalc.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRunError = 1;
constexpr int ExitInvalidEntry = 2;
constexpr int ExitStopped = 3;
constexpr int ExitNoConvergence = 4;
constexpr int ExitUsage = 64;

constexpr const char* Usage =
    "Usage: gorecraft-batch [options]\n"
    "\n"
    "Solves the natural shape of a hot-air balloon envelope, writes BALLOON.TXT and\n"
    "BALLSTEP.TXT into the current directory and prints the results.\n"
    "\n"
    "Design fields, taken as a user types them into the main window (a field left\n"
    "out is empty, as in a fresh window):\n"
    "  --payload TEXT     Payload Weight (lb)\n"
    "  --mouth TEXT       Mouth Diameter (ft)\n"
    "  --parachute TEXT   Parachute Hole Diameter (ft)\n"
    "  --material TEXT    Material Weight (oz/yd2)\n"
    "  --gores TEXT       Number of Gores\n"
    "  --station TEXT     Station Length (in)\n"
    "  --seam TEXT        Seam Allowance (in)\n"
    "  --lift TEXT        Specific Lift (lb/1000 ft3)\n"
    "\n"
    "Settings:\n"
    "  --step TEXT        element length in inches, as typed into the options\n"
    "                     dialog (default 6); a text that starts with a positive\n"
    "                     number stores that number\n"
    "  --variable         variable specific lift: the temperature profile of the\n"
    "                     lift calculator; without --lift the specific lift is the\n"
    "                     calculator's figure, as ticking the box would put there\n"
    "  The calculator's fields, read only with --variable:\n"
    "  --ambient TEXT     calculator: Ambient Temperature (deg F, default 63)\n"
    "  --envelope TEXT    calculator: Envelope Temperature (deg F, default 250)\n"
    "  --altitude TEXT    calculator: Altitude (ft, default 0)\n"
    "  --gas GAS          calculator: hot-air (default), helium, hydrogen, ammonia,\n"
    "                     or any other text, the molecular weight of another gas\n"
    "  --time-limit SECONDS\n"
    "                     stop the solve after this many seconds, as the Stop\n"
    "                     button does (a positive number, else a usage error);\n"
    "                     Ctrl-C during the solve does the same\n"
    "  --help             show this text\n"
    "\n"
    "A value may follow its flag as the next argument, taken as it stands even when\n"
    "it is empty or starts with \"-\", or as --flag=value. A repeated flag's last\n"
    "value wins. Checks run in this order: the step length, the calculator, then\n"
    "the design fields.\n"
    "\n"
    "SIGINT (Ctrl-C), SIGTERM and SIGHUP before or during the solve stop the run\n"
    "without touching a file; once the two files are being written, the run\n"
    "finishes. The files are replaced as a pair or not at all.\n"
    "\n"
    "Exit status: 0 success (results on standard output); 1 run error (the\n"
    "\"Program Error\" message on standard error), or standard output that cannot\n"
    "be written; 2 invalid entry (\"Invalid Entry: \" and the message on standard\n"
    "error); 3 stopped by --time-limit or a signal (no file written);\n"
    "4 no convergence: the search settled on one mouth angle and can only repeat\n"
    "itself (\"No Convergence: \" and why on standard error, no file written);\n"
    "64 usage error.\n";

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

int usageError(const std::string& problem) {
    std::fprintf(stderr, "gorecraft-batch: %s\n\n%s", problem.c_str(), Usage);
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
    static const std::map<std::string_view, int> designFlags = {
        {"payload", 0}, {"mouth", 1},   {"parachute", 2}, {"material", 3},
        {"gores", 4},   {"station", 5}, {"seam", 6},      {"lift", 7}};
    std::map<std::string, std::string> settings = {
        {"step", "6"}, {"ambient", "63"}, {"envelope", "250"}, {"altitude", "0"}, {"gas", "hot-air"}};
    FieldTexts fields;
    bool liftGiven = false;
    bool variable = false;
    std::optional<std::string> timeLimit;

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, 2) != "--")
            return usageError("unexpected argument '" + std::string(arg) + "'");
        std::string_view name = arg.substr(2);
        std::string value;
        bool hasValue = false;
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "help" || name == "variable") {
            if (hasValue)
                return usageError("--" + std::string(name) + " takes no value");
            if (name == "help")
                return writeStandardOutput(Usage);
            variable = true;
            continue;
        }
        const bool isDesign = designFlags.count(name) != 0;
        const bool isSetting = settings.count(std::string(name)) != 0 || name == "time-limit";
        if (!isDesign && !isSetting)
            return usageError("unknown option '--" + std::string(name) + "'");
        if (!hasValue) {
            if (i + 1 >= argc)
                return usageError("--" + std::string(name) + " needs a value");
            value = argv[++i];
        }
        if (isDesign) {
            const int index = designFlags.at(name);
            fields[static_cast<std::size_t>(index)] = value;
            liftGiven = liftGiven || index == 7;
        } else if (name == "time-limit") {
            timeLimit = value;
        } else {
            settings[std::string(name)] = value;
        }
    }

    Clock clock;
    if (timeLimit) {
        const TextNumber limit = NumericValue(*timeLimit);
        if (limit.tooLarge || !(limit.value > 0))
            return usageError("--time-limit needs a positive number of seconds");
        clock.limitSeconds = limit.value;
    }

    RunSettings run;
    try {
        run.StepLength = FieldValue(settings["step"]);
        if (!(run.StepLength > 0))
            return invalidEntry("Step Size must be larger than zero.");

        run.VariableLift = variable;
        if (variable) {
            // The temperatures come before the molecular weight, as in a
            // variable-lift Calculate.
            if (auto refused = CheckTemperatures(settings["ambient"], settings["envelope"]))
                return invalidEntry(refused->message);
            const std::string& gas = settings["gas"];
            static constexpr const char* listedGases[4] = {"hot-air", "helium", "hydrogen", "ammonia"};
            double molecularWeight = 0;
            for (int i = 0; i < 4; ++i)
                if (gas == listedGases[i])
                    molecularWeight = GasMolecularWeight[i];
            if (molecularWeight == 0) {
                molecularWeight = FieldValue(gas);
                if (!(molecularWeight > 0))
                    return invalidEntry("Molecular Weight must be a positive number");
            }
            run.AmbientTempText = settings["ambient"];
            run.EnvelopeTempText = settings["envelope"];
            const LiftResult lift =
                CalcLift({run.AmbientTempText, run.EnvelopeTempText, settings["altitude"], molecularWeight});
            if (lift.fault)
                throw *lift.fault;
            run.Lift.MolecularWeight = molecularWeight;
            StoreLift(run.Lift, lift);
            if (!liftGiven)
                fields[7] = lift.specificLiftText;
        }
    } catch (const RunError& e) {
        return runError(e);
    }

    RunHooks hooks;
    hooks.solver.letEventsRun = checkClock;
    hooks.solver.context = &clock;
    hooks.solver.stopRequested = &StopRequested;
    hooks.enterBusy = startSolve;
    hooks.context = &clock;

    Calculation calc;
    const RunOutcome outcome = RunCalculation(calc, fields, run, hooks);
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
