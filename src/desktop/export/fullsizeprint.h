#pragma once

#include <QString>
#include <atomic>
#include <functional>

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"
#include "desktop/export/drawingpaint.h"

class QIODevice;
class QPainter;

// The PDF's device units an inch. Fine enough that the rounding of a line's
// position to a device unit stays far below what a ruler shows.
inline constexpr int FullSizeResolution = 1200;

// The full-size print as a PDF on an open, writable device: the overview page
// (the design's figures, the map of the tiles, the 4 in and 10 cm squares),
// then one page a printed tile at 1:1, as LayOutFullSize and LayOutOverview
// place them; with outlineOnly only the tiles the pattern's lines cross.
// False, with the reason in error, when the device cannot take the document.
bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly = false);

// A print written away from the window: told of every page written, and
// asked before each page whether to go on.
struct PdfProgress {
    // Pages written so far, the overview first, and the document's pages;
    // called on the writing thread.
    std::function<void(int written, int pages)> pageWritten;
    const std::atomic<bool>* stop = nullptr; // true: no further page
};

// As above, page by page through progress. A stop ends the document before
// its next page and returns false with *stopped set (the device then holds
// a document cut short, to be thrown away); the pages written are the same
// bytes as those of a whole print.
bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly, const PdfProgress& progress,
                      bool* stopped);
// One tile page as the PDF draws it, on a painter in device units of
// FullSizeResolution an inch from the page's top-left corner: the pieces on
// the tile (PiecesOnTile), the trim line, the neighbours' marks and the
// page's name. The printer's tiles are drawn by it too.
// numbers are those of the whole pattern (fullSizeNumbers), laid out once
// for all the pages.
void paintFullSizeTile(QPainter& painter, const FullSizeLayout& layout, const Tile& tile, int page,
                       const GorePattern& piecesOnTile, const PatternNumbers& numbers, DrawingUnit unit);
// The station numbers of every tile page of the layout, laid out for the
// painter's font and device.
PatternNumbers fullSizeNumbers(const QPainter& painter, const FullSizeLayout& layout,
                               const GorePattern& pattern, DrawingUnit unit);
