/*
 * Reads the batch program's command line into a single run, a sweep, a help or version request or
 * a usage error, and then turns a single run into solver settings. ReadBatchArguments keeps the
 * values as text and checks only which flags stand together; PrepareBatchRun reads the numbers and
 * runs the lift calculator when variable lift is asked for. ApplyBatchFlag fills a request one
 * named value at a time through the same name lookups, so the two ways in agree on the flags they
 * share. Failures come back as values of the result type, not as exceptions.
 */
#include "core/design/batchargs.h"

#include <map>
#include <string_view>

#include "core/base/config.h"
#include "core/base/textnumber.h"
#include "core/lift/liftcalc.h"

// One string joined from adjacent literals, so each line needs its own \n. The flag names here are
// written by hand: a flag added to the lookups below has to be added here as well.
const char* const BatchUsage =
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
    "  --version          show the version\n"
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
    "64 usage error.\n"
    "\n"
    "Design studies:\n"
    "  --sweep FILE.csv   solve every row of a CSV file as a design of its own and\n"
    "                     write one CSV row of results per row; no BALLOON.TXT or\n"
    "                     BALLSTEP.TXT is written. The header names the columns by\n"
    "                     the flags above without their dashes (payload, mouth,\n"
    "                     parachute, material, gores, station, seam, lift, step,\n"
    "                     variable, ambient, envelope, altitude, gas; any subset),\n"
    "                     and design: a design file, relative to the CSV's folder,\n"
    "                     as the base of its row. A cell is the text of its flag;\n"
    "                     an empty cell leaves the flag out; variable is 1 or 0.\n"
    "  --jobs N           rows solved at the same time (default: the cores)\n"
    "  --out FILE         the results file (default: standard output)\n"
    "  --rows FIRST-LAST  only the data rows FIRST to LAST, counted from 1\n"
    "  --time-limit applies to each row. Every row's outcome is one of ok,\n"
    "  invalid, error, noconvergence, stopped. Exit status: 0 once the results are\n"
    "  written, whatever the rows' outcomes; 1 results that cannot be written;\n"
    "  3 stopped by a signal (the rows not finished are marked stopped and the\n"
    "  results still written); 64 usage error, an unreadable CSV file or an\n"
    "  unknown column, before any row runs.\n";

namespace {

// The design flags in the order of the fields they fill.
const std::map<std::string_view, Field> DesignFlags = {
    {"payload", Field::Weight},     {"mouth", Field::MouthDiam},  {"parachute", Field::ParachuteDiam},
    {"material", Field::MatWeight}, {"gores", Field::NumGores},   {"station", Field::StationLength},
    {"seam", Field::SeamAllow},     {"lift", Field::SpecificLift}};

// Points at the request's own member, so writing through the result changes the request; null
// means the name is not one of these settings. The design fields, variable and time-limit are
// handled by the callers.
std::string* settingText(BatchRequest& request, std::string_view name) {
    if (name == "step")
        return &request.step;
    if (name == "ambient")
        return &request.ambient;
    if (name == "envelope")
        return &request.envelope;
    if (name == "altitude")
        return &request.altitude;
    if (name == "gas")
        return &request.gas;
    return nullptr;
}

// Design studies: the sweep's file and the options only a sweep reads.
std::optional<std::string>* sweepOption(std::optional<std::string>& file, SweepRequest& sweep,
                                        std::string_view name) {
    // The file name is kept apart from the other three because its presence is what makes the run
    // a sweep.
    if (name == "sweep")
        return &file;
    if (name == "jobs")
        return &sweep.jobs;
    if (name == "out")
        return &sweep.out;
    if (name == "rows")
        return &sweep.rows;
    return nullptr;
}

// The calculator's named gases, in the order of GasMolecularWeight.
constexpr const char* ListedGases[4] = {"hot-air", "helium", "hydrogen", "ammonia"};

} // namespace

// Goes through the arguments from left to right and returns at the first one it cannot take. Rules
// about flags that exclude each other wait until the loop is over, so the place of --sweep among
// the arguments does not matter.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args) {
    BatchRequest request;
    // Design studies: the sweep's own options, and the first flag of a single
    // run, which a sweep refuses since it takes those from its columns.
    std::optional<std::string> sweepFile;
    SweepRequest sweep;
    std::string singleRunFlag;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.substr(0, 2) != "--")
            return BatchUsageError{"unexpected argument '" + std::string(arg) + "'"};
        std::string_view name = arg.substr(2);
        std::string value;
        bool hasValue = false;
        // Splits at the first equals sign only: --gas=a=b gives the value a=b. With --lift= the
        // value is empty but present, which is why hasValue is kept apart from the text.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Comes before the single-run bookkeeping below, so that a sweep's own options are never
        // recorded as flags it must refuse.
        if (std::optional<std::string>* option = sweepOption(sweepFile, sweep, name)) {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--" + std::string(name) + " needs a value"};
                value = args[++i];
            }
            *option = value;
            continue;
        }
        // Keeps the first such flag for the message. The time limit is left out because a sweep
        // reads it too. An unknown name may be stored here as well, but the loop then returns an
        // error before it is used.
        if (singleRunFlag.empty() && name != "help" && name != "version" && name != "time-limit")
            singleRunFlag = name;
        if (name == "help" || name == "version" || name == "variable") {
            if (hasValue)
                return BatchUsageError{"--" + std::string(name) + " takes no value"};
            // Help and version end the reading at once, so later arguments are not checked, while
            // a bad argument before them is still reported: --bogus --help is a usage error.
            if (name == "help")
                return BatchHelp{};
            if (name == "version")
                return BatchVersion{};
            request.variable = true;
            continue;
        }
        const auto design = DesignFlags.find(name);
        std::string* setting = settingText(request, name);
        const bool isTimeLimit = name == "time-limit";
        // Has to come before the next argument is taken as a value; otherwise an unknown flag at
        // the end would be reported as lacking a value.
        if (design == DesignFlags.end() && setting == nullptr && !isTimeLimit)
            return BatchUsageError{"unknown option '--" + std::string(name) + "'"};
        if (!hasValue) {
            // The next argument is the value as it stands, even "" or "--gores".
            if (i + 1 >= args.size())
                return BatchUsageError{"--" + std::string(name) + " needs a value"};
            value = args[++i];
        }
        if (design != DesignFlags.end()) {
            request.fields[static_cast<std::size_t>(design->second)] = value;
            // Once set it stays set, and an empty value counts too: it tells PrepareBatchRun not
            // to put the calculator's figure in the field.
            request.liftGiven = request.liftGiven || design->second == Field::SpecificLift;
        } else if (isTimeLimit) {
            request.timeLimit = value;
        } else {
            *setting = value;
        }
    }
    // For --payload 900 --sweep a.csv the message names --payload. Only the time limit is carried
    // over from the single-run request.
    if (sweepFile) {
        if (!singleRunFlag.empty())
            return BatchUsageError{"--" + singleRunFlag +
                                   " cannot be used with --sweep: a sweep takes each design from its row"};
        sweep.csvPath = *sweepFile;
        sweep.timeLimit = request.timeLimit;
        return sweep;
    }
    // Without a sweep file these options would have no effect, so they are refused instead of
    // being ignored.
    for (const auto& [option, name] :
         {std::pair{&sweep.jobs, "jobs"}, std::pair{&sweep.out, "out"}, std::pair{&sweep.rows, "rows"}})
        if (*option)
            return BatchUsageError{"--" + std::string(name) + " is read only with --sweep"};
    return request;
}

BatchArguments ReadBatchArguments(int argc, const char* const* argv) {
    // Skips the program name. With an argc of 0 there is none to skip, and the range is empty
    // instead of running backwards.
    return ReadBatchArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

// GORECRAFT_VERSION has to be defined as a string literal, since it is joined to its neighbours at
// compile time.
std::string BatchVersionText() { return "gorecraft-batch " GORECRAFT_VERSION "\n"; }

std::string BatchUsageErrorText(const BatchUsageError& error) {
    return "gorecraft-batch: " + error.problem + "\n\n" + BatchUsage;
}

// Checks in a fixed order and returns at the first failure: time limit, step length, temperatures,
// molecular weight, then the calculator itself. The order decides which message a request with
// several bad entries gets. The design fields are copied through without a check.
BatchPreparation PrepareBatchRun(const BatchRequest& request) {
    BatchRun batch;
    batch.fields = request.fields;
    if (request.timeLimit) {
        const TextNumber limit = NumericValue(*request.timeLimit);
        // Written as a negated comparison so that a NaN would be refused along with zero and
        // negative numbers. The step length and the molecular weight are tested in the same way.
        if (limit.tooLarge || !(limit.value > 0))
            return BatchUsageError{"--time-limit needs a positive number of seconds"};
        batch.timeLimitSeconds = limit.value;
    }

    RunSettings& run = batch.settings;
    // A RunError thrown while the numbers are read or the lift is worked out becomes the
    // function's result, so a caller handles it like the other outcomes.
    try {
        run.StepLength = FieldValue(request.step);
        if (!(run.StepLength > 0))
            return BatchRejection{"Step Size must be larger than zero."};

        run.VariableLift = request.variable;
        // With constant lift the calculator's texts are never read, so a bad --ambient or --gas
        // does no harm without --variable.
        if (!request.variable)
            return batch;
        // The temperatures come before the molecular weight, as in a
        // variable-lift Calculate.
        if (auto refused = CheckTemperatures(request.ambient, request.envelope))
            return BatchRejection{refused->message};
        // Zero marks that no listed gas has matched. The names must match exactly, lower case
        // included; any other text is read as a number, so helium takes its weight from the table
        // and 28.9 stands for itself.
        double molecularWeight = 0;
        for (int i = 0; i < 4; ++i)
            if (request.gas == ListedGases[i])
                molecularWeight = GasMolecularWeight[i];
        if (molecularWeight == 0) {
            molecularWeight = FieldValue(request.gas);
            if (!(molecularWeight > 0))
                return BatchRejection{"Molecular Weight must be a positive number"};
        }
        run.AmbientTempText = request.ambient;
        run.EnvelopeTempText = request.envelope;
        const LiftResult lift =
            CalcLift({run.AmbientTempText, run.EnvelopeTempText, request.altitude, molecularWeight});
        // Leaves before anything is stored in run.Lift, so a failed calculation never passes on
        // half-filled lift settings.
        if (lift.fault)
            return *lift.fault;
        run.Lift.MolecularWeight = molecularWeight;
        StoreLift(run.Lift, lift);
        // The calculator's text goes into the field as if it had been typed there; a lift given by
        // flag is kept, even an empty one.
        if (!request.liftGiven)
            batch.fields[static_cast<std::size_t>(Field::SpecificLift)] = lift.specificLiftText;
    } catch (const RunError& e) {
        return e;
    }
    return batch;
}

// Takes the name without its dashes and returns false for one it does not know, leaving the
// request unchanged. That includes variable, time-limit and the sweep options, which a caller has
// to deal with itself. The value is stored unchecked, and a later call with the same name replaces
// it.
bool ApplyBatchFlag(BatchRequest& request, std::string_view name, const std::string& value) {
    if (const auto design = DesignFlags.find(name); design != DesignFlags.end()) {
        request.fields[static_cast<std::size_t>(design->second)] = value;
        // Even an empty lift marks it as given, so a caller that wants an empty value to mean no
        // flag must not make the call.
        request.liftGiven = request.liftGiven || design->second == Field::SpecificLift;
        return true;
    }
    if (std::string* setting = settingText(request, name)) {
        *setting = value;
        return true;
    }
    return false;
}
