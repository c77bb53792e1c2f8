#pragma once

#include <QString>

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"
#include "desktop/export/fullsizeprint.h"

class QPageLayout;
class QPrinter;

// The printer's page as the full-size layout takes it: the paper's size and
// margins of the page layout, turned as the page is.
PrinterPage PrinterPageOf(const QPageLayout& layout);

// The 4 in square of the first page, in page inches: its outer edges, at
// the bottom left of the printable area.
Bounds CoverSquare(const FullSizeLayout& layout);

// The full-size pattern on a printer at 100 %, tiled for the printer's own
// paper and printable area: a first page with a 4 in square to check the
// scale and how to lay the pages together, then one page a tile, as the PDF
// draws them, each naming the subject. False, with the reason in error,
// when the printer fails.
bool printFullSizeTiles(QPrinter& printer, const GorePattern& pattern, DrawingUnit unit, bool outlineOnly,
                        const FullSizeSubject& subject, QString* error);
