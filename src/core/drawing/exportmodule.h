#pragma once

// The door between gorecraft-batch and its export module, gorecraft-export.so:
// the SVG and the full-size PDF need Qt, and a run that asks for neither must
// not load it, so the command opens the module with dlopen() only once the
// two files are written. This header is Qt-free, read by both sides; the
// module is built from the same sources and compiler as the command, so the
// core's types cross as they are.

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

// The module's file name, and where an installed command finds it, relative
// to its own folder (the build tree's command finds it beside itself).
inline constexpr const char* ExportModuleFile = "gorecraft-export.so";
inline constexpr const char* ExportEntryPoint = "gorecraft_export_drawings";

// Raised whenever ExportJob changes: a module of another interface refuses
// the job instead of misreading it.
inline constexpr int ExportInterface = 4;

struct ExportJob {
    int interface = ExportInterface;
    const GorePattern* pattern = nullptr; // as the drawings window draws it
    const Calculation* calc = nullptr;    // for the print's overview page
    const char* svgPath = nullptr;        // nullptr: no SVG
    const char* pdfPath = nullptr;        // nullptr: no PDF
    Paper paper = Paper::Letter;
    bool outlineOnly = false; // the print's tiles the pattern's lines cross, only
    DrawingUnit unit = DrawingUnit::Inches;
    // The cutting report of the run's panels; nullptr: none.
    const char* cuttingReportPath = nullptr;
    const PanelPlan* panels = nullptr;
    const RollPlan* rolls = nullptr;
    const PanelSettings* panelSettings = nullptr;
    // Called once for each file not written, with the reason; a null path
    // when the module refuses the whole job.
    void (*failed)(void* context, const char* path, const char* reason) = nullptr;
    void* context = nullptr;
};

// Writes the SVG, then the PDF, then the cutting report, each through a temporary renamed over its
// name; returns how many could not be written.
using ExportEntry = int (*)(const ExportJob* job);
