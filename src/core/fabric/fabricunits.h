#pragma once

// The panel settings as a builder types and reads them, in the unit shown:
// the lengths across the roll and along the seam in inches or centimetres,
// the roll's length in yards or metres, the fabric's weight in oz/yd2 or
// g/m2 and the order margin in per cent. The panels window fills its fields
// with these texts and reads them back, and the batch command reads its
// flags, by the same conversions and the same refusals.

#include <optional>
#include <string>

#include "core/base/lengthunit.h"
#include "core/fabric/panels.h"

// The texts of the settings, one per field of the panels window.
struct PanelTexts {
    std::string rollWidth;    // in (cm)
    std::string rollLength;   // yd (m)
    std::string panelSeam;    // in (cm)
    std::string count;        // the number of panels
    std::string boundaries;   // S of each boundary, in (cm): "120, 240.5"
    std::string fabricWeight; // oz/yd2 (g/m2); empty for none
    std::string orderMargin;  // per cent
    std::string minTopPanel;  // per cent of the panel below
    std::string mouthHem;     // in (cm); empty for the panel seam
    std::string crownHem;     // in (cm); empty for the panel seam
    std::string selvedge;     // in (cm)
};

// The settings' texts in the unit: each figure to at most four decimals
// with no trailing zeros, a point whatever the locale ("60", "152.4",
// "91.44"); the boundaries joined by ", ".
PanelTexts PanelSettingsTexts(const PanelSettings& s, DrawingUnit unit);

// The texts to read: each given one replaces its setting, the others leave
// theirs.
struct PanelEntries {
    std::optional<std::string> rollWidth = std::nullopt;
    std::optional<std::string> rollLength = std::nullopt;
    std::optional<std::string> panelSeam = std::nullopt;
    std::optional<std::string> count = std::nullopt;
    std::optional<std::string> boundaries = std::nullopt;
    std::optional<std::string> fabricWeight = std::nullopt;
    std::optional<std::string> orderMargin = std::nullopt;
    std::optional<std::string> minTopPanel = std::nullopt;
    std::optional<std::string> mouthHem = std::nullopt;
    std::optional<std::string> crownHem = std::nullopt;
    std::optional<std::string> selvedge = std::nullopt;
};

// Where the window and the command line read a text differently; each keeps
// the rule its users have always had.
enum class PanelTextRules {
    // The window: an empty or blank part of the boundary list is skipped
    // ("120,, 240" is two boundaries), a blank fabric weight is none, the
    // design's material weight, and a blank hem none, the panel seam.
    Window,
    // The command line: every part of the list but an empty one after the
    // last comma is a boundary, an empty part 0 ("120,,240" is three), and
    // an empty fabric weight or hem is 0.
    CommandLine,
};

// The first setting that could not be taken, with its message.
struct PanelFault {
    // A number too large for a double ("Roll Width is too large."): on the
    // command line the message is given its flag's name.
    bool tooLarge = false;
    std::string message;
    std::optional<std::string> PanelEntries::*entry = nullptr; // the entry it was read from
};

// Reads the entries into `s`, whose mode is set already, in the window's
// order of its fields. A number too large for a double leaves its setting
// (a boundary too large, the whole list); a count that is not a whole number
// from 1 to MaxPanels leaves the count, and is a fault only in the Count
// mode. Every entry is read whatever fault came before; the first fault is
// returned.
std::optional<PanelFault> ReadPanelEntries(const PanelEntries& entries, DrawingUnit unit,
                                           PanelTextRules rules, PanelSettings& s);

// A length of fabric along the roll, in inches, as yards or metres with two
// decimals and the unit's name: "12.50 yd", "11.43 m".
std::string FabricLengthFigure(double inches, DrawingUnit unit);
