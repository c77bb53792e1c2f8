#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/design/inputs.h"
#include "core/solver/solverstate.h"

// One row of the cutting pattern: distance along the seam from the mouth and
// half gore width without seam allowance, inches.
struct GoreRow {
    double S = 0;
    double W = 0;
};

struct GoreGeometry {
    double SurfaceArea = 0;          // ft2
    double EnvelopeVolume = 0;       // ft3
    double SeamLengthInSteps = 0;    // seam length from mouth to crown in element lengths
    double SeamLengthInStations = 0; // the same in station lengths
    int LastFullStation = 0;         // row of the last full station
    std::int16_t CrownPointRow = 0;  // LastFullStation + 1
    // Rows 0 to CrownPointRow: the full stations, then the crown point. When the
    // parachute hole cuts the pattern, row LastPatternRow holds the hole edge and
    // the pattern ends there.
    std::vector<GoreRow> GoreTable;
    int LastPatternRow = 0; // CrownPointRow, or the hole-edge row
    bool HoleEdgeFound = false;
    double MaxHalfGoreWidth = 0; // in, over rows 0 to LastFullStation before the cut
    double MaxStationRadius = 0; // in, the largest radius over stations 0 to LastFullStation
    double TotalGoreLength = 0;  // in
};

// Completes the StepTable of a converged solve (rows 2 to 4: half gore width,
// band area, band volume, columns 0 to n), totals area and volume, resamples
// the half gore width at the station length and cuts the pattern at the
// parachute hole. Every result is checked to be finite.
GoreGeometry ComputeGeometry(StepTable& table, int n, double partialLength, double stepLength,
                             const DesignInputs& in);

// A parachute hole whose radius reaches the envelope's largest station radius
// leaves no pattern to cut (the hole edge would fall behind the station before
// it): refused as an entry of TxtParachuteDiam. A design without a hole is
// never refused.
std::optional<InputRejection> HoleRefusal(const DesignInputs& in, const GoreGeometry& g);

// The figures of the summary, shared by BALLOON.TXT and the results message.
struct Summary {
    double EnvelopeVolume = 0; // ft3
    double SurfaceArea = 0;    // ft2
    double MouthAngleDegrees = 0;
    double EnvelopeWeight = 0;            // lb
    double MaxHalfGoreWidthWithSeams = 0; // in
    double TotalGoreLength = 0;           // in
};

Summary SummaryFigures(const DesignInputs& in, double mouthAngle, const GoreGeometry& g);
