#pragma once

#include <atomic>
#include <cstdint>

#include "core/base/units.h"
#include "core/lift/liftconditions.h"
#include "core/solver/steptable.h"

// The element length of a fresh window, which a design file without one
// stands for and gorecraft-batch takes without --step.
inline constexpr double StartStepLength = 6; // in

// What the solver reads and never writes. Units: inches, pounds, lb/in2 and
// lb/in3; the mouth diameter alone stays in feet. A run captures StepLength,
// the variable-lift switch and the lift conditions once, when it starts, and
// uses them to its end, so one meridian always has one element length.
struct SolverInputs {
    double PayloadWeight = 0;            // W, lb
    double MouthDiameter = 0;            // D, ft
    double MaterialWeight = 0;           // w, lb/in2
    double SpecificLift = 0;             // SL, lb/in3
    double StepLength = StartStepLength; // h, in
    bool VariableLift = false;           // variable temperature profile instead of constant SL
    LiftConditions Lift;
};

// The solver's plain state. Angles are radians from the vertical: over a
// length h at angle a the radius grows by h sin a and the height by h cos a.
// Heights are measured from the load-line point.
struct SolverState {
    SolverInputs in;

    // Search state
    double MouthAngle = 0;     // theta0
    double AngleIncrement = 0; // delta
    double PreviousSign = 0;   // closure sign of the previous miss, 999 at search start
    std::int16_t ClosureSign = 0;
    bool HalvingStarted = false;
    double TableCapacity = 0;       // highest column index as the search knows it
    double MouthHeight = 0;         // zm
    double PressureAccumulator = 0; // variable profile: pressure at the element's lower end
    double ElementIndex = 0;        // column being integrated; after convergence the crown column n
    double PartialLength = 0;       // length of the closing partial element
    double CrownHeight = 0;
    double HeightEstimate = 0; // crown height assumed by the variable profile

    // Element state
    double StartRadius = 0, StartHeight = 0, StartAngle = 0, StartTension = 0;
    double CentroidFraction = 0; // k: centroid to upper end, as a fraction of h
    double ElementAngle = 0;     // chord angle
    double EndAngle = 0, EndTension = 0, EndRadius = 0, EndHeight = 0;

    StepTable Table;
};

// How the solver reaches its caller: let pending events run (the window
// processes its event queue; tests and the batch command count or time), then
// test the stop flag, at the start of every attempt and between its elements.
// attemptStarted is called once per attempt, after the attempt's start values
// are set and before that attempt's first pause.
struct SolverHooks {
    void (*letEventsRun)(void* context) = nullptr;
    void (*attemptStarted)(void* context) = nullptr;
    void* context = nullptr;
    std::atomic<bool>* stopRequested = nullptr; // StopRequested; a run clears it at its start
};
