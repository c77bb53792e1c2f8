/*
 * Carries one design from its entry texts to a solved envelope, its summary and the two output
 * files, then words the outcome for message boxes and single-line lists. RunCalculation passes
 * data through the input reading, the solver, the geometry and the summary in turn, and each stage
 * needs the one before it. The working values live in the caller's Calculation, while the
 * RunOutcome says how the run ended, so a run that ends early leaves a mix of new and earlier
 * values there. The text functions keep no state and build their lines from the outcome's parts.
 */
#include "core/design/calculation.h"

#include <cmath>

#include "core/base/config.h"
#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/units.h"
#include "core/design/summaryrow.h"
#include "core/solver/solver.h"

// The context is stored twice because the solver hooks and the run hooks each pass on their own
// copy. The file layer keeps its default, the system's files.
RunHooks WatchedRunHooks(void (*look)(void* context), void (*solveStarts)(void* context), void* context,
                         std::atomic<bool>* stop) {
    RunHooks hooks;
    hooks.solver.letEventsRun = look;
    hooks.solver.context = context;
    hooks.solver.stopRequested = stop;
    hooks.enterBusy = solveStarts;
    hooks.context = context;
    return hooks;
}

RunOutcome RunCalculation(Calculation& calc, const FieldTexts& texts, const RunSettings& settings,
                          const RunHooks& hooks) {
    // The status starts as Failed, so each way out has to set its own.
    RunOutcome outcome;
    SolverState& s = calc.solver;
    try {
        // Inside the try, so that running out of memory here ends as a Failed outcome instead of
        // escaping to the caller.
        s.Table.Recreate(1000);
        // Clears a stop left over from an earlier run, which would otherwise end this one. A stop
        // set before this point is lost.
        if (hooks.solver.stopRequested)
            hooks.solver.stopRequested->store(false, std::memory_order_relaxed);
        calc.geometry = GoreGeometry{}; // the largest width and the gore length start at 0
        // Fills the shared outcome and returns a copy of it, so a refusal at any stage is a single
        // return statement.
        auto reject = [&outcome](InputRejection rejection) {
            outcome.status = RunStatus::Rejected;
            outcome.rejection = std::move(rejection);
            return outcome;
        };
        if (settings.VariableLift) {
            if (auto refused = CheckTemperatures(settings.AmbientTempText, settings.EnvelopeTempText))
                return reject(std::move(*refused));
            // Caught at the end of this function like an error raised by the solver, and so
            // reported as Failed.
            if (settings.LiftFault)
                throw *settings.LiftFault;
        }

        InputReading reading = ReadInputs(texts, settings.StepLength, settings.VariableLift,
                                          settings.EnvelopeTempText, settings.AmbientTempText);
        if (auto* rejection = std::get_if<InputRejection>(&reading))
            return reject(std::move(*rejection));
        if (auto* error = std::get_if<RunError>(&reading))
            throw *error;
        // Reached only with accepted entries: a refused or failed reading leaves the previous
        // run's inputs here, although the table and the geometry have already been reset.
        calc.inputs = std::get<DesignInputs>(reading);
        const DesignInputs& in = calc.inputs;

        s.in.PayloadWeight = in.PayloadWeight;
        s.in.MouthDiameter = in.MouthDiameter;
        s.in.MaterialWeight = in.MaterialWeight;
        s.in.SpecificLift = in.SpecificLift;
        s.in.StepLength = settings.StepLength;
        s.in.VariableLift = settings.VariableLift;
        s.in.Lift = settings.Lift;
        // The temperatures just read from the texts replace those that came with settings.Lift;
        // the pressure, molecular weight and air density stay as the calculator gave them.
        if (settings.VariableLift) {
            s.in.Lift.AmbientTemp = in.AmbientTemp;
            s.in.Lift.EnvelopeTemp = in.EnvelopeTemp;
        }

        // A run can still be rejected after this call, by the parachute hole, so a busy state has
        // to be ended for every outcome and not just for completed runs.
        if (hooks.enterBusy)
            hooks.enterBusy(hooks.context);
        // On this return the geometry is still the empty one set at the start, and the summary is
        // that of an earlier run.
        if (auto frozen = SolveEnvelope(s, hooks.solver)) {
            outcome.status = RunStatus::NoConvergence;
            outcome.noConvergence = *frozen;
            return outcome;
        }

        // The crown's column in the StepTable, the last one the geometry and BallstepText use.
        const int n = static_cast<int>(s.ElementIndex);
        // Also writes the gore width, band area and band volume rows into s.Table, so it has to
        // come before BallstepText is given the table.
        calc.geometry = ComputeGeometry(s.Table, n, s.PartialLength, settings.StepLength, in);
        // Known only once the shape is solved; refused before any file is written.
        if (auto refused = HoleRefusal(in, calc.geometry))
            return reject(std::move(*refused));
        calc.summary = SummaryFigures(in, s.MouthAngle, calc.geometry);

        // A failed write leaves the previous pair: a new BALLOON.TXT beside an
        // old BALLSTEP.TXT would describe two different envelopes.
        if (settings.WriteFiles) {
            // Both texts are complete before the writer is called, so an error while composing
            // either one leaves the files on disk untouched.
            const std::string balloon = BalloonText(in, calc.summary, calc.geometry, settings.VariableLift);
            const std::string ballstep = BallstepText(s.Table, n, settings.StepLength, calc.geometry);
            // A stop is seen while the folder's lock is awaited, not once
            // the writing has begun.
            outcome.lockWarning = WriteFilePair({"BALLOON.TXT", balloon}, {"BALLSTEP.TXT", ballstep},
                                                hooks.files, {hooks.solver.stopRequested});
        }

        outcome.status = RunStatus::Completed;
        outcome.resultsText = ResultsText(calc.summary);
    } catch (const RunError& e) {
        outcome.status = RunStatus::Failed;
        outcome.error = e;
    } catch (const std::bad_alloc&) {
        outcome.status = RunStatus::Failed;
        outcome.error = RunError(runerror::OutOfMemory, runerror::describe(runerror::OutOfMemory));
    }
    return outcome;
}

std::string ResultsText(const Summary& s) {
    std::vector<std::string> lines = {"Results of Calculations:", ""};
    // The message shows computed figures only, none of the design's entries.
    for (const SummaryRow& row : SummaryRows(DesignInputs{}, s))
        if (row.StandsIn(InResults))
            lines.push_back(row.label + std::string(" = ") + row.ShownText());
    lines.insert(lines.end(), {
                                  "",
                                  "These values and the detailed gore dimensions",
                                  "are listed in the BALLOON.TXT output file.",
                                  "Detailed numbers for each incremental step in the",
                                  "calculations are listed in the BALLSTEP.TXT output file.",
                              });
    return JoinLines(lines);
}

std::vector<std::string> FailureMessageLines(const RunError& error) {
    if (error.number() == runerror::PermissionDenied)
        return {
            "The program was halted because the BALLOON.TXT and/or BALLSTEP.TXT",
            "files are already open in another program, or the disk is write protected.",
            "Correct the problem and rerun the calculations.",
            error.description(), // the file and the system's reason
        };
    return {
        "The program was stopped due to the following error:",
        error.description(),
        "If you were using realistic input values, please send me an email stating the error and the exact input values used.",
        "",
        GORECRAFT_CONTACT_NAME,
        GORECRAFT_CONTACT_EMAIL,
    };
}

std::vector<std::string> NoConvergenceLines(const NoConvergence& frozen) {
    using numberformat::fixed2;
    // A cycle is told by its two heights alone; the mouth angle and the end of the last attempt
    // are used only below.
    if (frozen.CrownHeightCycle) {
        return {
            "The search for the envelope's shape settled without closing: the crown height alternates between " +
                fixed2(ShownCrownHeight(frozen.LowerCrownHeight)) + " and " +
                fixed2(ShownCrownHeight(frozen.HigherCrownHeight)) + " inches.",
            "",
            "A lighter material or a heavier payload usually lets such a design settle.",
            "",
            "BALLOON.TXT and BALLSTEP.TXT were not changed.",
        };
    }
    const std::string angle = fixed2(Degrees(frozen.MouthAngle));
    // The search judges a miss by the sign of the end angle against the
    // horizontal: +1 left the loop at the axis, so the radius says nothing
    // there and the angle does; -1 and 0 ended where the meridian turned.
    std::string miss;
    // The meridian is horizontal at an end angle of -Pi/2, so adding Pi/2 gives what was still
    // missing: -1.5 rad leaves about 0.0708 rad, shown as 4.06 degrees. With a negative sign the
    // radius decides, since a distance from the axis makes sense only while it is above zero.
    if (frozen.ClosureSign > 0)
        miss = "The last attempt reached the axis " + fixed2(Degrees(frozen.EndAngle + Pi / 2)) +
               " degrees short of turning horizontal.";
    else if (frozen.ClosureSign == 0)
        miss = "The last attempt ended exactly horizontal, but " + fixed2(frozen.EndRadius) +
               " inches from the axis.";
    else if (frozen.EndRadius > 0)
        miss = "The last attempt turned horizontal " + fixed2(frozen.EndRadius) +
               " inches from the axis, before reaching it.";
    else
        miss = "The last attempt turned past the horizontal as it reached the axis.";
    return {
        "The search for the mouth angle settled at " + angle + " degrees without closing the envelope:",
        "every further attempt would repeat the last one.",
        miss,
        "",
        "A heavier payload or a smaller mouth diameter usually lets such a design close;",
        "a lighter material or a lower specific lift can help as well.",
        "",
        "BALLOON.TXT and BALLSTEP.TXT were not changed.",
    };
}

// For example -0.004 becomes 0, while 0.005 and -0.3 pass unchanged.
double ShownCrownHeight(double inches) { return std::fabs(inches) < 0.005 ? 0.0 : inches; }

std::string NoConvergenceLine(const NoConvergence& frozen) {
    std::vector<std::string> lines = NoConvergenceLines(frozen);
    // Relies on both forms of the message ending with the sentence about the files; a line added
    // after it would be dropped in its place.
    lines.pop_back();
    std::string out;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += line;
    }
    return out;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Tests the index and not whether the text is still empty, so blank lines keep their place
        // even at the start: "a", "", "b" gives a, two separators, b. No lines give an empty text.
        if (i > 0)
            out += separator;
        out += lines[i];
    }
    return out;
}
