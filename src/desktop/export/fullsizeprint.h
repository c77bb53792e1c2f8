#pragma once

#include <QString>
#include <atomic>
#include <functional>

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"
#include "core/fabric/panels.h"
#include "desktop/export/drawingpaint.h"

class QIODevice;
class QPainter;

// The PDF's device units an inch. Fine enough that the rounding of a line's
// position to a device unit stays far below what a ruler shows.
inline constexpr int FullSizeResolution = 1200;

// What a full-size print is of, as its cover and every tile name it.
struct FullSizeSubject {
    QString heading; // the cover's title, before the paper and the pages: "Full-size piece P8"
    QString title;   // the document's title
    QString name;    // on the cover and on every tile: the pattern and its design, or the piece
    QString pieces;  // the cover's "Pieces" row: what to cut from the print
};

// The gore pattern's subject: "Half-gore pattern, 1000 lb payload, 15 ft
// mouth, 12 gores".
FullSizeSubject patternSubject(const GorePattern& pattern, const Calculation& calc, DrawingUnit unit);

// A panel's piece as its own full-size print names it (NameOfPanelPiece):
// "Full-size piece P8", its line on every page.
FullSizeSubject pieceSubject(const PanelPlan& panels, std::size_t panel, DrawingUnit unit);

// The lines as the full-size pages draw them, in words for their covers:
// the pattern's lines (patternLegend) and the overlap strips.
QString fullSizeLegend();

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
// As above, of the subject given: a panel's piece names itself, not the
// gore pattern.
bool writeFullSizePdf(QIODevice& out, const GorePattern& pattern, const Calculation& calc, Paper paper,
                      DrawingUnit unit, QString* error, bool outlineOnly, const PdfProgress& progress,
                      bool* stopped, const FullSizeSubject& subject);
// One tile page as the PDF draws it, on a painter in device units of
// FullSizeResolution an inch from the page's top-left corner: the pieces on
// the tile (PiecesOnTile), the trim line, the overlap strips with the
// neighbours' marks, and the page's name over the subject's name, the
// station lines and numbers kept clear of both. The printer's tiles are
// drawn by it too.
// numbers are those of the whole pattern (fullSizeNumbers), laid out once
// for all the pages.
void paintFullSizeTile(QPainter& painter, const FullSizeLayout& layout, const Tile& tile, int page,
                       const GorePattern& piecesOnTile, const PatternNumbers& numbers, DrawingUnit unit,
                       const QString& subjectName);
// The station numbers of every tile page of the layout, laid out for the
// painter's font and device.
PatternNumbers fullSizeNumbers(const QPainter& painter, const FullSizeLayout& layout,
                               const GorePattern& pattern, DrawingUnit unit);
