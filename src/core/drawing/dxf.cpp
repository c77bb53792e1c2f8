#include "core/drawing/dxf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/stationnumbers.h"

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

// A text's width reckoned at one text height per character, more than the
// characters of any plotter font take.
double reckonedWidth(const std::string& text) {
    return DxfTextHeightInches * static_cast<double>(text.size());
}

// Where the number of a station stands: a half height clear of its line on
// the crown side (the mouth side when the next line is too near for it), and
// a half height inside the sewing line, in the body of the fabric. At its
// reckoned width a number placed on the crown side stays short of the next
// line.
Label stationLabel(const PatternPiece& piece, std::size_t k, double seam, double scale) {
    const StationMark& mark = piece.stations[k];
    const double h = DxfTextHeightInches;
    const double gap = h / 2;
    // The number in the file's unit, so it reads as the line's distance in
    // the drawing's own coordinates.
    Label label{StationNumberText(mark.distance * scale), {}};
    const double width = reckonedWidth(label.text);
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

// The numbers stand side by side along the seam, each with a half height
// clear on both sides, so the widest of them sets the step.
int stationStep(const GorePattern& pattern, double scale) {
    double widest = 0;
    int stations = 0;
    for (const PatternPiece& piece : pattern.pieces) {
        stations = std::max(stations, static_cast<int>(piece.stations.size()));
        for (const StationMark& m : piece.stations)
            if (!m.end)
                widest = std::max(widest, reckonedWidth(StationNumberText(m.distance * scale)));
    }
    return StationNumberStep(pattern.stationLength, widest + DxfTextHeightInches, stations);
}

std::vector<Label> stationLabels(const GorePattern& pattern, const PatternPiece& piece, double scale) {
    const int step = stationStep(pattern, scale);
    std::vector<Label> labels;
    for (std::size_t k = 0; k < piece.stations.size(); ++k)
        if (StationNumbered(piece.stations[k], step))
            labels.push_back(stationLabel(piece, k, pattern.seamAllowance, scale));
    return labels;
}

// The note that states the unit in the drawing itself, for a reader that
// shows no comments and ignores $INSUNITS: it stands a text height and a
// half below everything else, at the left.
std::string unitNote(DxfUnit unit) {
    return unit == DxfUnit::Millimetres ? "Units: millimetres" : "Units: inches";
}

Label unitLabel(const Bounds& drawn, DxfUnit unit) {
    return {unitNote(unit), {drawn.minX, drawn.minY - 2 * DxfTextHeightInches}};
}

// The handles of R2000's fixed objects, the tables, blocks and dictionaries
// every file holds; the entities take theirs from FirstEntityHandle on.
enum Handle : unsigned {
    VportTable = 1,
    ActiveVport,
    LtypeTable,
    ByBlockLtype,
    ByLayerLtype,
    ContinuousLtype,
    LayerTable,
    FirstLayer, // one a layer, in the order of Layers
    StyleTable = FirstLayer + 4,
    StandardStyle,
    ViewTable,
    UcsTable,
    AppidTable,
    AcadAppid,
    DimstyleTable,
    StandardDimstyle,
    BlockRecordTable,
    ModelSpaceRecord,
    PaperSpaceRecord,
    ModelSpaceBlock,
    ModelSpaceEnd,
    PaperSpaceBlock,
    PaperSpaceEnd,
    RootDictionary,
    GroupDictionary,
    LayoutDictionary,
    ModelLayout,
    PaperLayout,
    FirstEntityHandle,
};

class Writer {
public:
    Writer(double scale, DxfVersion version) : scale_(scale), r2000_(version == DxfVersion::R2000) {}

    bool r2000() const { return r2000_; }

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
    void real(int code, double value) { tag(code, coordinate(value)); }
    void length(int code, double inches) { tag(code, coordinate(inches * scale_)); }
    // A point of the plane, code 10 (20 and 30 follow): z is always zero.
    void point(int code, Point2 p) {
        length(code, p.x);
        length(code + 10, p.y);
        length(code + 20, 0);
    }
    // R2000 names every object by a handle, upper-case hexadecimal.
    void handle(int code, unsigned h) {
        char buf[16];
        const auto end = std::to_chars(buf, buf + sizeof buf, h, 16).ptr;
        std::string s(buf, end);
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
        tag(code, s);
    }
    unsigned nextHandle() { return next_++; }
    unsigned handleSeed() const { return next_; }

    // An entity's opening: its type, then under R2000 its handle, its owner
    // (the model space) and the common subclass.
    // A colour of 0 leaves the entity the layer's colour.
    void entity(const char* type, const char* layer, const char* subclass, int colour = 0) {
        tag(0, type);
        if (r2000_) {
            handle(5, nextHandle());
            handle(330, ModelSpaceRecord);
            tag(100, "AcDbEntity");
        }
        tag(8, layer);
        if (colour != 0)
            integer(62, colour);
        if (r2000_)
            tag(100, subclass);
    }

    void polyline(const char* layer, const std::vector<Point2>& points, bool closed) {
        // A polyline of fewer than two vertices draws nothing and trips
        // strict readers.
        if (points.size() < 2)
            return;
        if (r2000_) {
            entity("LWPOLYLINE", layer, "AcDbPolyline");
            integer(90, static_cast<int>(points.size()));
            integer(70, closed ? 1 : 0);
            for (const Point2& p : points) {
                length(10, p.x);
                length(20, p.y);
            }
            return;
        }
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
        entity("LINE", layer, "AcDbLine");
        point(10, from);
        point(11, to);
    }

    void label(const char* layer, const Label& l, int colour = 0) {
        entity("TEXT", layer, "AcDbText", colour);
        point(10, l.at);
        length(40, DxfTextHeightInches);
        tag(1, l.text);
        if (r2000_)
            tag(100, "AcDbText"); // the alignment's subclass, empty: left on the base line
    }

    // A symbol table's opening, and each of its records'.
    void table(const char* name, unsigned h, int count) {
        tag(0, "TABLE");
        tag(2, name);
        if (r2000_) {
            handle(5, h);
            handle(330, 0);
            tag(100, "AcDbSymbolTable");
        }
        integer(70, count);
        if (r2000_ && std::string_view(name) == "DIMSTYLE")
            tag(100, "AcDbDimStyleTable");
    }
    void record(const char* type, unsigned h, unsigned owner, const char* subclass) {
        tag(0, type);
        if (r2000_) {
            // A dimension style alone keeps its handle under 105.
            handle(std::string_view(type) == "DIMSTYLE" ? 105 : 5, h);
            handle(330, owner);
            tag(100, "AcDbSymbolTableRecord");
            tag(100, subclass);
        }
    }

    // A dictionary's opening and its entries, each a name and a handle.
    void dictionary(unsigned h, unsigned owner,
                    std::initializer_list<std::pair<const char*, unsigned>> entries) {
        tag(0, "DICTIONARY");
        handle(5, h);
        if (owner != 0) {
            tag(102, "{ACAD_REACTORS");
            handle(330, owner);
            tag(102, "}");
        }
        handle(330, owner);
        tag(100, "AcDbDictionary");
        integer(281, 1);
        for (const auto& [name, entry] : entries) {
            tag(3, name);
            handle(350, entry);
        }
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
    bool r2000_;
    unsigned next_ = FirstEntityHandle;
    std::string text_;
};

struct LayerEntry {
    const char* name;
    int colour; // AutoCAD colour index
};

// Layer 0 always exists in a drawing; declared so a strict reader finds
// every layer it meets in the table. The unit's note stands on it, since it
// is for the reader and no tool's.
constexpr LayerEntry Layers[] = {
    {"0", 7}, {DxfCutLayer, 1}, {DxfSewLayer, 5}, {DxfStationsLayer, 3}, // white, red, blue, green
};
static_assert(std::size(Layers) == StyleTable - FirstLayer);

Bounds addLabel(Bounds b, const Label& l) {
    b.add(l.at);
    b.add({l.at.x + reckonedWidth(l.text), l.at.y + DxfTextHeightInches});
    return b;
}

// Everything drawn, the numbers at their reckoned width included, for the
// extents a reader zooms to on opening; the unit's note is added after.
Bounds patternExtents(const GorePattern& pattern, double scale) {
    Bounds b = Bounds::empty();
    for (const PatternPiece& piece : pattern.pieces) {
        for (const auto* line : {&piece.cutLine, &piece.centreLine, &piece.sewingEdge})
            for (const Point2& p : *line)
                b.add(p);
        for (const StationMark& m : piece.stations) {
            b.add(m.from);
            b.add(m.to);
        }
        for (const Label& l : stationLabels(pattern, piece, scale))
            b = addLabel(b, l);
    }
    return b.minX <= b.maxX ? b : Bounds{}; // nothing drawn: the note at the origin
}

void header(Writer& w, DxfUnit unit, const Bounds& ext, unsigned handleSeed) {
    w.tag(0, "SECTION");
    w.tag(2, "HEADER");
    w.tag(9, "$ACADVER");
    w.tag(1, w.r2000() ? "AC1015" : "AC1009");
    if (w.r2000()) {
        w.tag(9, "$HANDSEED");
        w.handle(5, handleSeed);
        // What the coordinates are in, for an import to scale by, and the
        // measurement system to match.
        w.tag(9, "$INSUNITS");
        w.integer(70, unit == DxfUnit::Millimetres ? 4 : 1);
        w.tag(9, "$MEASUREMENT");
        w.integer(70, unit == DxfUnit::Millimetres ? 1 : 0);
    }
    w.tag(9, "$INSBASE");
    w.point(10, {});
    w.tag(9, "$EXTMIN");
    w.point(10, {ext.minX, ext.minY});
    w.tag(9, "$EXTMAX");
    w.point(10, {ext.maxX, ext.maxY});
    w.tag(0, "ENDSEC");
}

void lineType(Writer& w, unsigned h, const char* name, const char* description) {
    w.record("LTYPE", h, LtypeTable, "AcDbLinetypeTableRecord");
    w.tag(2, name);
    w.integer(70, 0);
    w.tag(3, description);
    w.integer(72, 65); // 'A', the only alignment R12 knows
    w.integer(73, 0);  // no dashes
    w.real(40, 0);
}

// Every name an entity refers to is declared: the layers, the line type of
// the layers and the text style of the numbers. R2000 adds the tables every
// drawing of that version holds, most of them empty.
// The match marks' layer is declared only in a drawing that has them, its
// handle the first after the fixed objects', so a drawing without them is
// written as it always was.
void tables(Writer& w, bool marks) {
    const bool r2000 = w.r2000();
    w.tag(0, "SECTION");
    w.tag(2, "TABLES");
    if (r2000) {
        w.table("VPORT", VportTable, 1);
        w.record("VPORT", ActiveVport, VportTable, "AcDbViewportTableRecord");
        w.tag(2, "*Active");
        w.integer(70, 0);
        w.tag(0, "ENDTAB");
    }
    w.table("LTYPE", LtypeTable, r2000 ? 3 : 1);
    if (r2000) {
        lineType(w, ByBlockLtype, "ByBlock", "");
        lineType(w, ByLayerLtype, "ByLayer", "");
    }
    lineType(w, ContinuousLtype, "CONTINUOUS", "Solid line");
    w.tag(0, "ENDTAB");
    w.table("LAYER", LayerTable, static_cast<int>(std::size(Layers)) + (marks ? 1 : 0));
    auto layer = [&w](unsigned h, const LayerEntry& entry) {
        w.record("LAYER", h, LayerTable, "AcDbLayerTableRecord");
        w.tag(2, entry.name);
        w.integer(70, 0);
        w.integer(62, entry.colour);
        w.tag(6, "CONTINUOUS");
    };
    for (std::size_t i = 0; i < std::size(Layers); ++i)
        layer(FirstLayer + static_cast<unsigned>(i), Layers[i]);
    if (marks)
        layer(w.nextHandle(), {DxfMarksLayer, 6}); // magenta
    w.tag(0, "ENDTAB");
    w.table("STYLE", StyleTable, 1);
    w.record("STYLE", StandardStyle, StyleTable, "AcDbTextStyleTableRecord");
    w.tag(2, "STANDARD");
    w.integer(70, 0);
    w.real(40, 0); // no fixed height: each text gives its own
    w.real(41, 1);
    w.real(50, 0);
    w.integer(71, 0);
    w.length(42, DxfTextHeightInches);
    w.tag(3, "txt");
    w.tag(0, "ENDTAB");
    if (!r2000) {
        w.tag(0, "ENDSEC");
        return;
    }
    w.table("VIEW", ViewTable, 0);
    w.tag(0, "ENDTAB");
    w.table("UCS", UcsTable, 0);
    w.tag(0, "ENDTAB");
    w.table("APPID", AppidTable, 1);
    w.record("APPID", AcadAppid, AppidTable, "AcDbRegAppTableRecord");
    w.tag(2, "ACAD");
    w.integer(70, 0);
    w.tag(0, "ENDTAB");
    w.table("DIMSTYLE", DimstyleTable, 1);
    w.record("DIMSTYLE", StandardDimstyle, DimstyleTable, "AcDbDimStyleTableRecord");
    w.tag(2, "Standard");
    w.integer(70, 0);
    w.tag(0, "ENDTAB");
    w.table("BLOCK_RECORD", BlockRecordTable, 2);
    for (const auto& [h, name, layout] : {std::tuple{ModelSpaceRecord, "*Model_Space", ModelLayout},
                                          std::tuple{PaperSpaceRecord, "*Paper_Space", PaperLayout}}) {
        w.record("BLOCK_RECORD", h, BlockRecordTable, "AcDbBlockTableRecord");
        w.tag(2, name);
        w.handle(340, layout);
    }
    w.tag(0, "ENDTAB");
    w.tag(0, "ENDSEC");
}

// R2000's two spaces as blocks, empty: the entities of the model space stand
// in the ENTITIES section.
void blocks(Writer& w) {
    w.tag(0, "SECTION");
    w.tag(2, "BLOCKS");
    for (const auto& [record, begin, end, name] :
         {std::tuple{ModelSpaceRecord, ModelSpaceBlock, ModelSpaceEnd, "*Model_Space"},
          std::tuple{PaperSpaceRecord, PaperSpaceBlock, PaperSpaceEnd, "*Paper_Space"}}) {
        w.tag(0, "BLOCK");
        w.handle(5, begin);
        w.handle(330, record);
        w.tag(100, "AcDbEntity");
        w.tag(8, "0");
        w.tag(100, "AcDbBlockBegin");
        w.tag(2, name);
        w.integer(70, 0);
        w.point(10, {});
        w.tag(3, name);
        w.tag(1, "");
        w.tag(0, "ENDBLK");
        w.handle(5, end);
        w.handle(330, record);
        w.tag(100, "AcDbEntity");
        w.tag(8, "0");
        w.tag(100, "AcDbBlockEnd");
    }
    w.tag(0, "ENDSEC");
}

// The root dictionary with the groups (none) and the layouts, one a space.
void objects(Writer& w) {
    w.tag(0, "SECTION");
    w.tag(2, "OBJECTS");
    w.dictionary(RootDictionary, 0, {{"ACAD_GROUP", GroupDictionary}, {"ACAD_LAYOUT", LayoutDictionary}});
    w.dictionary(GroupDictionary, RootDictionary, {});
    w.dictionary(LayoutDictionary, RootDictionary, {{"Layout1", PaperLayout}, {"Model", ModelLayout}});
    for (const auto& [h, name, record, tab] : {std::tuple{ModelLayout, "Model", ModelSpaceRecord, 0},
                                               std::tuple{PaperLayout, "Layout1", PaperSpaceRecord, 1}}) {
        w.tag(0, "LAYOUT");
        w.handle(5, h);
        w.tag(102, "{ACAD_REACTORS");
        w.handle(330, LayoutDictionary);
        w.tag(102, "}");
        w.handle(330, LayoutDictionary);
        w.tag(100, "AcDbPlotSettings");
        w.tag(1, "");
        w.tag(2, "none_device");
        w.tag(4, "");
        w.tag(6, "");
        for (int code = 40; code <= 47; ++code)
            w.real(code, 0);
        w.real(48, 0);
        w.real(49, 0);
        w.real(140, 0);
        w.real(141, 0);
        w.real(142, 1);
        w.real(143, 1);
        w.integer(70, 0);
        w.integer(72, 0);
        w.integer(73, 0);
        w.integer(74, 5);
        w.tag(7, "");
        w.integer(75, 16);
        w.real(147, 1);
        w.real(148, 0);
        w.real(149, 0);
        w.tag(100, "AcDbLayout");
        w.tag(1, name);
        w.integer(70, 1);
        w.integer(71, tab);
        w.point(10, {});
        w.point(11, {});
        w.point(12, {});
        w.point(14, {});
        w.point(15, {});
        w.real(146, 0);
        w.point(13, {});
        w.point(16, {1, 0});
        w.point(17, {0, 1});
        w.integer(76, 0);
        w.handle(330, record);
    }
    w.tag(0, "ENDSEC");
}

// A whole file around its entities: the tables (and R2000's blocks and
// objects) and the unit's note, then, ahead of them, the comments and the
// header. The entities come first, since R2000's header gives the handle
// that follows their last.
template <class Entities>
std::string dxfFile(const std::string& kind, DxfUnit unit, const std::string& title, DxfVersion version,
                    const Bounds& drawn, bool marks, Entities&& entities) {
    const bool mm = unit == DxfUnit::Millimetres;
    const double scale = mm ? MillimetresPerInch : 1;
    const Label note = unitLabel(drawn, unit);
    Writer body(scale, version);
    tables(body, marks);
    if (body.r2000())
        blocks(body);
    body.tag(0, "SECTION");
    body.tag(2, "ENTITIES");
    entities(body);
    body.label("0", note);
    body.tag(0, "ENDSEC");
    if (body.r2000())
        objects(body);
    body.tag(0, "EOF");

    Writer w(scale, version);
    w.tag(999, "Gorecraft " + kind + (mm ? ", units: millimetres" : ", units: inches"));
    if (const std::string t = commentText(title); !t.empty())
        w.tag(999, t);
    // R12 has no header variable for the unit ($INSUNITS came later), hence
    // the comment above and the note in the drawing; R2000 names it as well.
    header(w, unit, addLabel(drawn, note), body.handleSeed());
    return w.take() + body.take();
}

} // namespace

std::string DxfText(const GorePattern& pattern, DxfUnit unit, const std::string& title, DxfVersion version) {
    const double scale = unit == DxfUnit::Millimetres ? MillimetresPerInch : 1;
    const bool marks = std::any_of(pattern.pieces.begin(), pattern.pieces.end(),
                                   [](const PatternPiece& piece) { return !piece.marks.empty(); });
    return dxfFile("gore pattern", unit, title, version, patternExtents(pattern, scale), marks,
                   [&](Writer& body) {
                       for (const PatternPiece& piece : pattern.pieces) {
                           body.polyline(DxfCutLayer, piece.cutLine, true);
                           body.polyline(DxfSewLayer, piece.centreLine, false);
                           body.polyline(DxfSewLayer, piece.sewingEdge, false);
                           for (const StationMark& m : piece.stations)
                               body.line(DxfStationsLayer, m.from, m.to);
                           for (const Label& l : stationLabels(pattern, piece, scale))
                               body.label(DxfStationsLayer, l);
                           for (const auto& [from, to] : piece.marks)
                               body.line(DxfMarksLayer, from, to);
                       }
                   });
}

std::string DxfDrawingText(const DxfDrawing& drawing, DxfUnit unit, const std::string& title,
                           DxfVersion version) {
    Bounds drawn = Bounds::empty();
    for (const DxfPath& path : drawing.paths)
        for (const Point2& p : path.points)
            drawn.add(p);
    for (const DxfLine& line : drawing.lines) {
        drawn.add(line.from);
        drawn.add(line.to);
    }
    std::vector<Label> notes;
    notes.reserve(drawing.notes.size());
    for (const DxfNote& n : drawing.notes) {
        notes.push_back({commentText(n.text), n.at});
        drawn = addLabel(drawn, notes.back());
    }
    if (!(drawn.minX <= drawn.maxX))
        drawn = Bounds{};
    const std::string_view marksLayer = DxfMarksLayer;
    const bool marks = std::any_of(drawing.lines.begin(), drawing.lines.end(),
                                   [&](const DxfLine& l) { return l.layer == marksLayer; }) ||
                       std::any_of(drawing.paths.begin(), drawing.paths.end(),
                                   [&](const DxfPath& p) { return p.layer == marksLayer; });
    return dxfFile(commentText(drawing.kind), unit, title, version, drawn, marks, [&](Writer& body) {
        for (const DxfPath& path : drawing.paths)
            body.polyline(path.layer, path.points, path.closed);
        for (const DxfLine& line : drawing.lines)
            body.line(line.layer, line.from, line.to);
        for (std::size_t i = 0; i < notes.size(); ++i)
            body.label(drawing.notes[i].layer, notes[i], drawing.notes[i].colour);
    });
}

std::string DxfTitle(const Calculation& calc, const GorePattern& pattern, DrawingUnit unit) {
    return PatternName(pattern) + ": " + PayloadFigure(calc.inputs, unit) + " payload, " +
           numberformat::plain(calc.inputs.GoreCount) + " gores";
}

DxfUnit DxfUnitFor(DrawingUnit unit) {
    return unit == DrawingUnit::Inches ? DxfUnit::Inches : DxfUnit::Millimetres;
}
