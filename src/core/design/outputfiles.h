#pragma once

#include <string>

#include "core/design/goregeometry.h"
#include "core/design/inputs.h"
#include "core/solver/solverstate.h"

// The two files, to the byte: CRLF line ends, plain ASCII, "," between
// fields, numbers through the fixed patterns.
std::string BalloonText(const DesignInputs& in, const Summary& summary, const GoreGeometry& g,
                        bool variableLift);
std::string BallstepText(const StepTable& table, int n, double stepLength, const GoreGeometry& g);
