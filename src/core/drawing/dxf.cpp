#include "core/drawing/dxf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"

namespace {

// Six decimals keep a millionth of an inch or millimetre, far below what a
// knife or a pen resolves, and round trip every figure of the files.
// A coordinate in fixed notation with six decimals: no exponent at any
// magnitude, a point whatever the C locale says, half away from zero like
// every other figure of the program, and no "-0.000000" from rounding noise
// about zero. The pattern is finite (the run checks every result).
std::string coordinate(double v) { return numberformat::coordinate6(v); }

// The title as one line of printable ASCII: R12 readers know no encoding
// beyond their code page, and a line break would end the comment.
std::string commentText(const std::string& title) {
    std::string s;
    for (const char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f)
            s += ch;
        else if (c < 0x80 || c >= 0xc0) // a control character or the first byte of a UTF-8 sequence
            s += '?';
    }
    return s;
}

struct Label {
    std::string text;
    Point2 at; // the lower left corner of the text, inches
};

// Where the number of a station stands: a half height clear of its line on
// the crown side (the mouth side when the next line is too near for it), and
// a half height inside the sewing line, in the body of the fabric. The width
// is reckoned at one text height per digit, more than the digits of any
// plotter font take, so a number placed on the crown side stays short of the
// next line.
Label stationLabel(const PatternPiece& piece, std::size_t k, double seam) {
    const StationMark& mark = piece.stations[k];
    const double h = DxfTextHeightInches;
    const double gap = h / 2;
    Label label{std::to_string(mark.number), {}};
    const double width = h * static_cast<double>(label.text.size());
    const bool roomAfter =
        k + 1 == piece.stations.size() || piece.stations[k + 1].from.x - mark.from.x >= width + 2 * gap;
    label.at.x = roomAfter ? mark.from.x + gap : mark.from.x - gap - width;
    // Across the piece from the centre-side cut line towards the outer one;
    // on a mirrored piece that runs towards negative y, and the text, kept
    // upright, hangs below its inner edge.
    const double across = mark.to.y >= mark.from.y ? 1 : -1;
    const double inner = mark.from.y + across * (seam + gap);
    label.at.y = std::min(inner, inner + across * h);
    return label;
}

std::vector<Label> stationLabels(const PatternPiece& piece, double seam) {
    std::vector<Label> labels;
    for (std::size_t k = 0; k < piece.stations.size(); ++k)
        if (!piece.stations[k].end)
            labels.push_back(stationLabel(piece, k, seam));
    return labels;
}

class Writer {
public:
    explicit Writer(double scale) : scale_(scale) {}

    // AutoCAD's own layout: the group code right-aligned in three columns,
    // an integer value in six; a few old readers depend on it.
    void tag(int code, std::string_view value) {
        pad(code, 3);
        text_ += "\r\n";
        text_ += value;
        text_ += "\r\n";
    }
    void integer(int code, int value) {
        pad(code, 3);
        text_ += "\r\n";
        pad(value, 6);
        text_ += "\r\n";
    }
    void length(int code, double inches) { tag(code, coordinate(inches * scale_)); }
    // A point of the plane, code 10 (20 and 30 follow): z is always zero.
    void point(int code, Point2 p) {
        length(code, p.x);
        length(code + 10, p.y);
        length(code + 20, 0);
    }

    void polyline(const char* layer, const std::vector<Point2>& points, bool closed) {
        // A polyline of fewer than two vertices draws nothing and trips
        // strict readers.
        if (points.size() < 2)
            return;
        tag(0, "POLYLINE");
        tag(8, layer);
        integer(66, 1); // vertices follow
        point(10, {});  // R12's dummy point; its z is the elevation
        integer(70, closed ? 1 : 0);
        for (const Point2& p : points) {
            tag(0, "VERTEX");
            tag(8, layer);
            point(10, p);
        }
        tag(0, "SEQEND");
        tag(8, layer);
    }

    void line(const char* layer, Point2 from, Point2 to) {
        tag(0, "LINE");
        tag(8, layer);
        point(10, from);
        point(11, to);
    }

    void label(const char* layer, const Label& l) {
        tag(0, "TEXT");
        tag(8, layer);
        point(10, l.at);
        length(40, DxfTextHeightInches);
        tag(1, l.text);
    }

    std::string take() { return std::move(text_); }

private:
    void pad(int value, int columns) {
        char buf[16];
        const auto n = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
        if (n < static_cast<std::size_t>(columns))
            text_.append(static_cast<std::size_t>(columns) - n, ' ');
        text_.append(std::string_view(buf, n));
    }

    double scale_;
    std::string text_;
};

struct LayerEntry {
    const char* name;
    int colour; // AutoCAD colour index
};

// Layer 0 always exists in a drawing; declared so a strict reader finds
// every layer it meets in the table.
constexpr LayerEntry Layers[] = {
    {"0", 7}, {DxfCutLayer, 1}, {DxfSewLayer, 5}, {DxfStationsLayer, 3}, // white, red, blue, green
};

// Everything drawn, the numbers at their reckoned width included, for the
// extents a reader zooms to on opening.
Bounds drawingExtents(const GorePattern& pattern) {
    Bounds b = Bounds::empty();
    for (const PatternPiece& piece : pattern.pieces) {
        for (const auto* line : {&piece.cutLine, &piece.centreLine, &piece.sewingEdge})
            for (const Point2& p : *line)
                b.add(p);
        for (const StationMark& m : piece.stations) {
            b.add(m.from);
            b.add(m.to);
        }
        for (const Label& l : stationLabels(piece, pattern.seamAllowance)) {
            b.add(l.at);
            b.add({l.at.x + DxfTextHeightInches * static_cast<double>(l.text.size()),
                   l.at.y + DxfTextHeightInches});
        }
    }
    return b.minX <= b.maxX ? b : Bounds{}; // nothing drawn: extents at the origin
}

} // namespace

std::string DxfText(const GorePattern& pattern, DxfUnit unit, const std::string& title) {
    const bool mm = unit == DxfUnit::Millimetres;
    Writer w(mm ? MillimetresPerInch : 1);

    w.tag(999, mm ? "Gorecraft gore pattern, units: millimetres" : "Gorecraft gore pattern, units: inches");
    if (const std::string t = commentText(title); !t.empty())
        w.tag(999, t);

    // Only variables that R12 defines and every reader knows: the version,
    // the base point and the extents. Units have no R12 variable ($INSUNITS
    // and $MEASUREMENT came later), hence the comment above.
    const Bounds ext = drawingExtents(pattern);
    w.tag(0, "SECTION");
    w.tag(2, "HEADER");
    w.tag(9, "$ACADVER");
    w.tag(1, "AC1009");
    w.tag(9, "$INSBASE");
    w.point(10, {});
    w.tag(9, "$EXTMIN");
    w.point(10, {ext.minX, ext.minY});
    w.tag(9, "$EXTMAX");
    w.point(10, {ext.maxX, ext.maxY});
    w.tag(0, "ENDSEC");

    // Every name an entity refers to is declared: the layers, the line type
    // of the layers and the text style of the numbers.
    w.tag(0, "SECTION");
    w.tag(2, "TABLES");
    w.tag(0, "TABLE");
    w.tag(2, "LTYPE");
    w.integer(70, 1);
    w.tag(0, "LTYPE");
    w.tag(2, "CONTINUOUS");
    w.integer(70, 0);
    w.tag(3, "Solid line");
    w.integer(72, 65); // 'A', the only alignment R12 knows
    w.integer(73, 0);  // no dashes
    w.tag(40, coordinate(0));
    w.tag(0, "ENDTAB");
    w.tag(0, "TABLE");
    w.tag(2, "LAYER");
    w.integer(70, static_cast<int>(std::size(Layers)));
    for (const LayerEntry& layer : Layers) {
        w.tag(0, "LAYER");
        w.tag(2, layer.name);
        w.integer(70, 0);
        w.integer(62, layer.colour);
        w.tag(6, "CONTINUOUS");
    }
    w.tag(0, "ENDTAB");
    w.tag(0, "TABLE");
    w.tag(2, "STYLE");
    w.integer(70, 1);
    w.tag(0, "STYLE");
    w.tag(2, "STANDARD");
    w.integer(70, 0);
    w.tag(40, coordinate(0)); // no fixed height: each text gives its own
    w.tag(41, coordinate(1));
    w.tag(50, coordinate(0));
    w.integer(71, 0);
    w.length(42, DxfTextHeightInches);
    w.tag(3, "txt");
    w.tag(0, "ENDTAB");
    w.tag(0, "ENDSEC");

    w.tag(0, "SECTION");
    w.tag(2, "ENTITIES");
    for (const PatternPiece& piece : pattern.pieces) {
        w.polyline(DxfCutLayer, piece.cutLine, true);
        w.polyline(DxfSewLayer, piece.centreLine, false);
        w.polyline(DxfSewLayer, piece.sewingEdge, false);
        for (const StationMark& m : piece.stations)
            w.line(DxfStationsLayer, m.from, m.to);
        for (const Label& l : stationLabels(piece, pattern.seamAllowance))
            w.label(DxfStationsLayer, l);
    }
    w.tag(0, "ENDSEC");
    w.tag(0, "EOF");
    return w.take();
}

std::string DxfTitle(const Calculation& calc) {
    return "Half-gore pattern: " + numberformat::plain(calc.inputs.PayloadWeight) + " lb payload, " +
           numberformat::plain(calc.inputs.GoreCount) + " gores";
}

DxfUnit DxfUnitFor(DrawingUnit unit) {
    return unit == DrawingUnit::Inches ? DxfUnit::Inches : DxfUnit::Millimetres;
}
