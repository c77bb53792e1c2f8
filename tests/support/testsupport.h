#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/solver/steptable.h"
#include "support/scratch.h"

// A file's bytes, or "<missing>".
inline std::string readFile(const char* name) {
    std::ifstream f(name, std::ios::binary);
    if (!f)
        return "<missing>";
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A small solved shape worked by hand: three elements of 6 in, the last a
// partial one; radii 12, 18, 6, 0 and heights 0, 4, 9, 10 for columns 0 to 3.
inline StepTable handWorkedTable() {
    StepTable table(1000);
    const double R[] = {12, 18, 6, 0};
    const double Z[] = {0, 4, 9, 10};
    for (int i = 0; i < 4; ++i) {
        table.Set(StepRow::Radius, i, R[i]);
        table.Set(StepRow::Height, i, Z[i]);
    }
    return table;
}

#include <atomic>

#include "core/design/calculation.h"

// A practical design for the drawings and exports: 1000 lb under a 15 ft
// mouth, a 10 ft parachute hole, 2.7 oz/yd2 fabric, 12 gores, stations every
// 12 in, a half-inch seam allowance, 20 lb/1000 ft3.
inline FieldTexts practicalFields() { return {"1000", "15", "10", "2.7", "12", "12", "0.5", "20"}; }

// A run of the design that nothing stops, its files written into the
// current directory.
inline RunStatus runDesign(Calculation& calc, const FieldTexts& fields, const RunSettings& settings = {}) {
    RunHooks hooks;
    std::atomic<bool> stop{false};
    hooks.solver.stopRequested = &stop;
    return RunCalculation(calc, fields, settings, hooks).status;
}

// The Calculation of a completed run of the design, its files written into a
// scratch directory that is gone afterwards. Aborts if the run fails.
inline Calculation solvedCalculation(const FieldTexts& fields, double stepLength = 6) {
    ScratchDirectory scratch;
    Calculation calc;
    RunSettings settings;
    settings.StepLength = stepLength;
    if (runDesign(calc, fields, settings) != RunStatus::Completed)
        std::abort();
    return calc;
}

// The practical design solved once for the whole test program, at the
// default 6 in element; every test that reads it shares this one.
inline const Calculation& practical() {
    static const Calculation calc = solvedCalculation(practicalFields());
    return calc;
}

// The pattern rows ("S,width") of the BALLOON.TXT in the current directory,
// from below the header up to the empty line, without their CR.
inline std::vector<std::string> balloonPatternRows() {
    std::istringstream file(readFile("BALLOON.TXT"));
    std::string line;
    std::getline(file, line); // header
    std::vector<std::string> rows;
    while (std::getline(file, line) && line != "\r")
        rows.push_back(line.substr(0, line.size() - 1));
    return rows;
}

#include "core/lift/liftcalc.h"

// The settings of a variable-profile run with hot air at sea level between
// the two temperatures (deg F), as ticking the box leaves them; liftText is
// the calculator's figure, which the Specific Lift field then shows.
struct VariableRun {
    RunSettings settings;
    std::string liftText;
};

inline VariableRun variableRun(const char* ambient, const char* envelope, double stepLength = 6) {
    const LiftResult lift = CalcLift({ambient, envelope, "0", AirMolecularWeight});
    VariableRun run;
    run.settings.StepLength = stepLength;
    run.settings.VariableLift = true;
    run.settings.Lift.MolecularWeight = AirMolecularWeight;
    StoreLift(run.settings.Lift, lift);
    run.settings.AmbientTempText = ambient;
    run.settings.EnvelopeTempText = envelope;
    run.liftText = lift.specificLiftText;
    return run;
}

// Counts the searches of a run through the solver's attempt hook: every
// search makes its first attempt at the same mouth angle, and no later
// attempt of a search comes back to it.
struct SearchCount {
    const SolverState* state = nullptr;
    double firstAngle = 0;
    int searches = 0;

    void install(SolverHooks& hooks, const SolverState& solver) {
        state = &solver;
        hooks.context = this;
        hooks.attemptStarted = [](void* context) {
            auto* count = static_cast<SearchCount*>(context);
            if (count->searches == 0)
                count->firstAngle = count->state->MouthAngle;
            if (count->state->MouthAngle == count->firstAngle)
                ++count->searches;
        };
    }
};
