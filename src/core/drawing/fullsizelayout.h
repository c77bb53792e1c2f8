#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/patternpieces.h"

// The full-size print of a gore pattern: the pattern at 1:1 cut into tiles,
// one tile a page, for a home printer (sheets taped together) or a plotter
// (strips of roll laid side by side). Pattern lengths in inches as in
// GorePattern; page positions in inches from the page's top-left corner, y
// down, as a printer sees the page.

// Home-printer sheets, the copy shop's large sheets, then rolls.
enum class Paper { Letter, A4, A0, Sheet36x48, Sheet34x44, Roll24, Roll36, Roll42, Roll44, Roll60 };

// Every paper with its names, in the order the windows list them and the
// batch command's --paper counts them.
struct PaperInfo {
    Paper paper;
    const char* name; // the windows' and the print's: "Letter", "36 x 48 in", "Roll 24 in"
    const char* word; // --paper's: "letter", "36x48", "roll24"
};
inline constexpr PaperInfo PaperTable[] = {
    {Paper::Letter, "Letter", "letter"},
    {Paper::A4, "A4", "a4"},
    {Paper::A0, "A0", "a0"},
    {Paper::Sheet36x48, "36 x 48 in", "36x48"},
    {Paper::Sheet34x44, "34 x 44 in", "34x44"},
    {Paper::Roll24, "Roll 24 in", "roll24"},
    {Paper::Roll36, "Roll 36 in", "roll36"},
    {Paper::Roll42, "Roll 42 in", "roll42"},
    {Paper::Roll44, "Roll 44 in", "roll44"},
    {Paper::Roll60, "Roll 60 in", "roll60"},
};

// The papers alone, in the table's order.
inline constexpr auto AllPapers = [] {
    std::array<Paper, std::size(PaperTable)> papers{};
    for (std::size_t i = 0; i < papers.size(); ++i)
        papers[i] = PaperTable[i].paper;
    return papers;
}();

// The name the window lists: "Letter", "A4", "36 x 48 in", "Roll 24 in".
std::string PaperName(Paper paper);

bool IsRoll(Paper paper);

// The sides of a sheet, in; Letter for a roll, which has none.
struct SheetSides {
    double shortSide, longSide;
};
SheetSides SheetSidesOf(Paper paper);

// The width of a roll, in; 0 for a sheet.
double RollWidth(Paper paper);

// What the printer cannot reach, in, on every edge of a page of the paper.
double PrintableMargin(Paper paper);

// One page of the pattern. Rows run across the pattern (its y), row 0 holding
// the largest y, the top of the drawings; columns run along it (its x),
// column 0 at the mouth.
struct Tile {
    int row = 0;
    int column = 0;
    std::string label; // "B3": row letters, then the column counted from 1
    Bounds area;       // the pattern inches the page shows, its whole printable area
};

struct FullSizeLayout {
    Paper paper = Paper::Letter; // Letter, unused, for a printer's page
    // Only the tiles a cut, centre or sewing line crosses: the builder traces
    // the outline onto the fabric, and the plain inside of a piece needs no
    // paper.
    bool outlineOnly = false;
    double pageWidth = 0, pageHeight = 0; // in, the tile pages
    // On a roll the pattern's length runs down the page, along the roll: the
    // pattern is turned a quarter turn clockwise (mouth at the top, the
    // pattern's y to the right). On sheets the page is turned instead: a
    // landscape page is wider than tall.
    bool rotated = false;
    double printableMargin = 0; // in, on every edge: what the printer cannot reach
    // The part of a tile page a tile fills, in page inches: inside the
    // printable margin on a paper, inside each edge's own on a printer's page.
    Bounds printable;
    double overlap = 0;    // in, the strip two neighbouring tiles both show
    double tileLength = 0; // in, a tile along the pattern's x
    double tileWidth = 0;  // in, a tile along the pattern's y
    int rows = 0, columns = 0;
    Bounds grid;             // what all the tiles of the grid cover together
    std::vector<Tile> tiles; // the printed tiles, row by row
    int pageCount = 0;       // the overview page, then one page a printed tile

    // The printed tile at a place of the grid, or null when it is left out
    // (or outside the grid).
    const Tile* tileAt(int row, int column) const;
};

// The grid over the pattern for a paper, centred on it (on a roll its rows
// start at the pattern's straight side, y at its lowest). Sheets are turned to
// whichever orientation needs fewer pages (portrait on a tie); roll pages
// are as long as the fewest pages of at most 120 in need. A tile that no cut
// line crosses and that lies outside every piece is not printed; with
// outlineOnly neither is one that lies wholly inside a piece with no centre
// or sewing line across it.
// The pattern must pass PatternSizeProblem, and its page count should stand
// within MaxFullSizePages (FullSizePagesProblem): the tiles are made one by
// one.
FullSizeLayout LayOutFullSize(const GorePattern& pattern, Paper paper, bool outlineOnly = false);

// The pages LayOutFullSize would make, counted without making them: the work
// follows the length of the pattern's lines, not the number of pages. The
// pattern must pass PatternSizeProblem.
long long FullSizePageCount(const GorePattern& pattern, Paper paper, bool outlineOnly = false);

// More pages than a full-size print is made of: a pattern that needs more
// is refused rather than printed (a PDF of it would run to gigabytes).
inline constexpr int MaxFullSizePages = 20000;

// A page as a printer reports it: the paper's size and what the printer
// leaves unprinted at each edge, in, the page upright as it comes out.
struct PrinterPage {
    double width = 0, height = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The grid for a printer's own paper, printed at 1:1 on its printable area.
// The page keeps the orientation the printer was given; the pattern is
// turned a quarter turn instead (rotated) when that needs fewer pages.
// printableMargin is the narrowest of the four margins.
FullSizeLayout LayOutFullSizeOnPage(const GorePattern& pattern, const PrinterPage& page,
                                    bool outlineOnly = false);

// Why the pattern cannot be printed full size on the paper or the printer's
// page, in words for an "Invalid Entry" message, or none: a pattern beyond
// PatternSizeProblem's limit, a printer's page with too little room to print
// on, then one of more than MaxFullSizePages pages
// ("The full-size print would take 31234 pages; at most 20000 can be
// printed.").
std::optional<std::string> FullSizePagesProblem(const GorePattern& pattern, Paper paper, bool outlineOnly);
std::optional<std::string> FullSizePagesProblem(const GorePattern& pattern, const PrinterPage& page,
                                                bool outlineOnly);

// Does a cut, centre or sewing line of the pattern meet the rectangle?
bool LinesCross(const GorePattern& pattern, const Bounds& r);

// The pattern inches of a place of the grid, printed or left out.
Bounds GridCell(const FullSizeLayout& layout, int row, int column);

// "A" to "Z", then "AA", "AB", ...
std::string RowLetters(int row);

// Where a pattern point lands on the tile's page, in page inches.
Point2 PagePosition(const FullSizeLayout& layout, const Tile& tile, Point2 patternPoint);

// The bounds of every piece's cut line, in the pattern's order: worked out
// once for all the tiles of a print.
std::vector<Bounds> PieceBounds(const GorePattern& pattern);

// The pattern as a tile's page draws it: the pieces whose cut lines come
// within 1 in of the tile's area, the room the station numbers outside the
// outer cut line take. On most tiles of a right and a left that is one of
// the two, which halves the page's share of the file.
GorePattern PiecesOnTile(const GorePattern& pattern, const std::vector<Bounds>& pieceBounds,
                         const Bounds& area);

// What a tile's page draws of the pattern, in pattern inches: its area and a
// little around it. Lines and marks wholly outside cannot show on the page.
Bounds DrawnArea(const Tile& tile);

// An edge of a tile shared with a printed neighbour.
struct TileEdge {
    const Tile* neighbour = nullptr;
    // Where the neighbour's printed area ends on this tile, in pattern
    // inches: the line its trimmed edge is laid on.
    Point2 overlapFrom, overlapTo;
    // Cross marks on the middle of the shared strip, in pattern inches. Both
    // tiles list the same points, so the crosses of two pages lie on one
    // another when the pages are laid together.
    std::vector<Point2> marks;
    Point2 labelAt; // the middle of the strip, where the neighbour's label goes
};

// The edges of a tile with printed neighbours, in the order right, left,
// below, above (on the unturned pattern).
std::vector<TileEdge> TileEdges(const FullSizeLayout& layout, const Tile& tile);
