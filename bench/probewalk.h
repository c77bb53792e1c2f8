#pragma once

// The probe's bit-for-bit check against StepElement, shared by the core
// tests (where it is a test) and bench_core (which times the probe only
// after this check holds).

#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/base/runerror.h"
#include "core/solver/solver.h"
#include "probe.h"

// The converged meridian of a design, at the start of its last attempt,
// with the start values the search sets and a table of the mouth column
// alone, so that a copy stays cheap. Empty when the design does not solve.
inline std::optional<SolverState> MeridianStart(const SolverInputs& in) {
    static std::atomic<bool> neverStop{false};
    SolverHooks hooks;
    hooks.stopRequested = &neverStop;
    SolverState done;
    done.in = in;
    done.Table.Recreate(1000);
    try {
        if (SolveEnvelope(done, hooks))
            return std::nullopt;
    } catch (const RunError&) {
        return std::nullopt;
    }
    SolverState s;
    s.in = in;
    s.Table.Recreate(0);
    s.MouthAngle = done.MouthAngle;
    s.HeightEstimate = done.HeightEstimate;
    StartAttempt(s);
    return s;
}

// The element loop's own end: horizontal, or at the axis.
inline bool MeridianEnded(const SolverState& s) { return s.EndAngle <= -Pi / 2 || s.EndRadius <= 0; }

inline void AdvanceElement(SolverState& s) {
    s.StartRadius = s.EndRadius;
    s.StartHeight = s.EndHeight;
    s.StartTension = s.EndTension;
    s.StartAngle = s.EndAngle;
}

struct ProbeWalk {
    int elements = 0;
    std::string disagreement; // empty: every value agreed to the bit
};

// Walks a design's converged meridian with StepElement and, from a copy of
// the same state before every element, with the probe; every value the step
// writes must agree to the bit. Stops at the first disagreement.
inline ProbeWalk WalkWithProbe(SolverState s) {
    auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    ProbeWalk walk;
    do {
        ++walk.elements;
        SolverState p = s; // one table column, so a cheap copy
        StepElement(s);
        ProbeStep(p);
        const struct {
            const char* name;
            double step, probe;
        } values[] = {
            {"EndRadius", s.EndRadius, p.EndRadius},
            {"EndHeight", s.EndHeight, p.EndHeight},
            {"EndAngle", s.EndAngle, p.EndAngle},
            {"EndTension", s.EndTension, p.EndTension},
            {"CentroidFraction", s.CentroidFraction, p.CentroidFraction},
            {"ElementAngle", s.ElementAngle, p.ElementAngle},
            {"PressureAccumulator", s.PressureAccumulator, p.PressureAccumulator},
        };
        for (const auto& v : values) {
            if (!sameBits(v.step, v.probe)) {
                char text[200];
                std::snprintf(text, sizeof text, "%s differs at element %d: step %.17g, probe %.17g", v.name,
                              walk.elements, v.step, v.probe);
                walk.disagreement = text;
                return walk;
            }
        }
        AdvanceElement(s);
    } while (!MeridianEnded(s) && walk.elements < 100000);
    return walk;
}
