#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/filepair.h"
#include "core/design/goregeometry.h"
#include "core/design/inputs.h"
#include "core/design/outputfiles.h"
#include "core/lift/liftconditions.h"
#include "core/solver/solver.h"

// The settings a run takes once, when it starts, and keeps to its end: a
// change made meanwhile in another window takes effect at the next run.
struct RunSettings {
    double StepLength = StartStepLength; // in
    bool VariableLift = false;
    // The lift calculator's pressure, molecular weight and air density, and
    // the texts of its two temperature fields (read only under the variable
    // profile).
    LiftConditions Lift;
    std::string EnvelopeTempText;
    std::string AmbientTempText;
    // The calculator could not compute its figures (a number beyond a
    // double): a variable-lift run ends with this error before it reads the
    // fields, once its temperatures have been checked.
    std::optional<RunError> LiftFault;
    // A design study reads only the summary figures: off, the run solves and
    // measures the envelope but leaves BALLOON.TXT and BALLSTEP.TXT alone.
    bool WriteFiles = true;
};

struct RunHooks {
    SolverHooks solver;
    // Called once the inputs are accepted, right before the solve: the window
    // shows its busy state, the batch command starts its clock.
    void (*enterBusy)(void* context) = nullptr;
    void* context = nullptr;
    FileLayer files = SystemFiles(); // tests make the system fail through it
};

// The hooks of a run one watcher follows without a window: the solver lets
// it look in between elements, it sees the solve start, both with the same
// context, and a stop it sets ends the solve.
RunHooks WatchedRunHooks(void (*look)(void* context), void (*solveStarts)(void* context), void* context,
                         std::atomic<bool>* stop);

// The window-level values of the last run: the inputs, the solver state with
// its StepTable, the geometry. They stay as the run left them, also after a
// failure, until the next run.
struct Calculation {
    DesignInputs inputs;
    SolverState solver;
    GoreGeometry geometry;
    Summary summary;
};

// NoConvergence: the search froze on one mouth angle, or the variable
// profile's crown height cycled; no file is touched.
enum class RunStatus { Completed, Rejected, Failed, NoConvergence };

struct RunOutcome {
    RunStatus status = RunStatus::Failed;
    // Rejected: a field before the solve, or a parachute hole as wide as the
    // solved envelope after it.
    std::optional<InputRejection> rejection;
    std::optional<RunError> error;              // Failed
    std::optional<NoConvergence> noConvergence; // NoConvergence
    std::string resultsText;                    // Completed: the "Results" message, CRLF between lines
    // Completed: the files were written without the folder's lock, which
    // another program held past the writer's patience; a warning naming the
    // folder.
    std::optional<std::string> lockWarning;
};

// One complete calculation: a fresh StepTable, the inputs, the solve, the
// geometry and both files, in that order. A refused entry comes back as a
// rejection (under the variable profile the calculator's temperatures first,
// then the design fields, all before the busy state; a parachute hole as wide
// as the solved envelope after the solve, before any file is written). Every
// other failure comes back as a run error; nothing is retried, and the files
// are replaced as a pair or not at all.
RunOutcome RunCalculation(Calculation& calc, const FieldTexts& texts, const RunSettings& settings,
                          const RunHooks& hooks);

// The text of the "Results" message box.
std::string ResultsText(const Summary& summary);

// The lines of the "Program Error" box for a failure other than the stop: the
// file-access message for error 70, with the file and the system's reason
// under it, the generic message otherwise.
std::vector<std::string> FailureMessageLines(const RunError& error);

// The lines of the "No Convergence" box, which the drawings and the batch
// command repeat: where the search settled, how its last attempt missed (for
// a crown height that cycles, the two heights), what to change, and that the
// files stay as they were.
std::vector<std::string> NoConvergenceLines(const NoConvergence& frozen);

// A crown height of a cycle as the messages show it, in. One of the two is
// often a search that closed flat across the mouth at a 90 degree mouth
// angle, its crown a rounding error from the load-line point, below it as
// often as above: within 0.005 in it is 0, so that no "-0.00" reads as a
// fault of its own.
double ShownCrownHeight(double inches);

// A frozen search on one line, as the design studies list it beside a run's
// failure (RunErrorLine): the "No Convergence" lines without the last, since
// a study writes no file.
std::string NoConvergenceLine(const NoConvergence& frozen);

// Message lines joined by carriage return and line feed.
std::string JoinLines(const std::vector<std::string>& lines, const char* separator = "\r\n");
