#pragma once

// The drawings gorecraft-batch writes after the two files: the DXF from the
// core, the SVG and the PDF through the export module, opened only here.

#include <string>
#include <vector>

#include "core/design/batchargs.h"
#include "core/design/calculation.h"

// True when this build can write SVG and PDF (the full build, with Qt).
bool CanExportSvgAndPdf();

// Writes every drawing the request asks for, of the completed run's design.
// Returns one line a file not written, naming it and saying why; empty when
// all were written.
std::vector<std::string> WriteBatchExports(const BatchRequest& request, const Calculation& calc);
