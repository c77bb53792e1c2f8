#pragma once

// The drawings gorecraft-batch writes after the two files: the DXF from the
// core, the SVG and the PDF through the export module, opened only here.

#include <optional>
#include <string>
#include <vector>

#include "app/batch/batchargs.h"
#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

// The pattern the drawings show: with rights and lefts as asked, and the
// panels' match marks where a panel flag is given, a panel output asked for
// or the design file's panel settings differ from the defaults
// (MarksPattern); none where the panel settings cannot be read.
GorePattern BatchPattern(const BatchRequest& request, const Calculation& calc);

// True when this build can write SVG and PDF (the full build, with Qt).
bool CanExportSvgAndPdf();

// Why a drawing the request asks for cannot be made of the completed run's
// design, naming its flag ("--pdf: The full-size print would take ..."):
// an SVG or a PDF of a pattern beyond the size a drawing can have, a PDF of
// more pages than a print is made of. None when every one can be.
std::optional<std::string> BatchExportsProblem(const BatchRequest& request, const Calculation& calc);

// Writes every drawing the request asks for, of the completed run's design.
// Returns one line a file not written, naming it and saying why; empty when
// all were written.
std::vector<std::string> WriteBatchExports(const BatchRequest& request, const Calculation& calc);

// Writes the cutting report of the run's panels through the export module;
// the line naming the file and why when it was not written.
std::optional<std::string> WriteBatchCuttingReport(const std::string& path, const Calculation& calc,
                                                   const PanelPlan& panels, const RollPlan& rolls,
                                                   const PanelSettings& settings, DrawingUnit unit);
