#pragma once

// The panel plan and its roll plan as text: the two CSV files a cutting
// table works from and the totals the batch command prints. Only formats
// what the core computed; lengths in the unit asked for.

#include <optional>
#include <string>
#include <vector>

#include "core/base/lengthunit.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

// One row a panel, from the mouth up (a panel's pieces are alike, the lefts
// of half gores mirror images of the rights): the panel's number, the pieces
// to cut, its sewn ends along the seam and the sewing half widths there, its
// cut height across the roll and its largest cut width along it, one piece's
// sew and cut areas. Inches to the hundredth, areas to the square inch,
// whatever the drawings' unit; CRLF line ends, as BALLOON.TXT.
std::string PanelsCsv(const PanelPlan& plan);

// Each panel's corner table: its cut bottom, sewn bottom, the stations and
// the match marks inside it, its sewn top and cut top, each with S and the
// half width from the centre line on the sewing line and on the cut line
// (the cut ends and the marks name only the cut line's: the notch's outer
// end). Inches, whatever the drawings' unit.
std::string CornersCsv(const PanelPlan& plan);

// The corner tables as the panels window and the cutting report show them,
// in the drawings' unit to the hundredth: a title row naming the unit, then
// the rows of CornersCsv in the same order.
std::vector<std::vector<std::string>> CornerTable(const PanelPlan& plan, DrawingUnit unit);

// Every placed piece as the cutting table marks it out (CutList): its label,
// its roll from 1, its start and end in yards from the roll's start, its
// lowest point across the roll from the near edge in inches, and 1 when it
// is turned end for end, else 0. Figures to the hundredth; CRLF line ends.
std::string CutListCsv(const PanelPlan& panels, const RollPlan& rolls);

// The cut list as the panels window and the cutting report show it: a
// title row naming the units, then the rows of CutListCsv in the same order,
// the marks along the roll in yards or metres and the places across it in
// inches or centimetres, "yes" for a piece turned.
std::vector<std::vector<std::string>> CutListTable(const PanelPlan& panels, const RollPlan& rolls,
                                                   DrawingUnit unit);

// The same tables; the unit is not used, the tables being in inches always.
std::string PanelsCsv(const PanelPlan& plan, DrawingUnit unit);
std::string CornersCsv(const PanelPlan& plan, DrawingUnit unit);

// Who reads the totals.
enum class TotalsReader {
    // The batch command: ASCII, every length in yards to the hundredth
    // whatever the unit, each followed by its "... in Metres" line.
    Batch,
    // The windows and the cutting report: one set of units, every length
    // once, in yards, or in metres (centimetres below 1 m) with centimetres;
    // the powers of the units raised ("m\u00b2").
    Window,
};

// The totals, one "Name = value unit" line each: panels and pieces, rolls,
// the roll length used, fabric area bought and used, waste, the fabric
// weight of the pieces and of the order, the order margin and the fabric to
// order, the whole rolls to order when fabric is ordered by the roll ("7 x
// 100 yd", or "7 x 91.44 m" with centimetres), the load tapes and the mouth
// and crown rings. The area bought and the waste are RollTotals::boughtArea
// and boughtWaste. Only the pieces placed count: a plan with panels no roll
// can hold is refused (UnplacedPiecesProblem), its totals shown nowhere.
// Lengths as the reader takes them; areas in square yards, or square
// metres, and weights in pounds, or kilograms, with centimetres.
std::vector<std::string> PanelTotalsLines(const PanelPlan& plan, const RollPlan& rolls,
                                          const PanelSettings& settings, DrawingUnit unit,
                                          TotalsReader reader = TotalsReader::Batch);

// The panels no roll can hold, and why, as the refusal of their plan names
// them: "Panel 1 is not placed: it is cut taller than the roll is wide
// (60 in). More panels or a wider roll would let it fit." Nothing when every
// piece is placed. The roll's width and length as the panels window's fields
// show them, in in and yd or in cm and m.
std::optional<std::string> UnplacedPiecesProblem(const PanelPlan& plan, const RollPlan& rolls,
                                                 const PanelSettings& settings, DrawingUnit unit);

// What Fill did to the top panel, for the panels window: "The top panel
// would be sewn 2.06 in tall, under 25 % of the panel below: it is merged
// with panel 14 and the two are sewn 30.03 in tall each." Nothing when no
// top panel was merged.
std::optional<std::string> MergedTopNote(const PanelPlan& plan, const PanelSettings& settings,
                                         DrawingUnit unit);
