#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/drawing/dxf.h"
#include "core/drawing/stationnumbers.h"
#include "support/dxfread.h"
#include "support/testsupport.h"

namespace {

using namespace dxfread;

// The file keeps six decimals, so a coordinate read back is off by at most
// half a millionth of its unit; the rest covers the read back into a double.
constexpr double Tolerance = 1e-6;

const char* const Title = "Half-gore pattern: 1000 lb payload, 12 gores";

void expectNear(Point2 actual, Point2 inches, double scale, const std::string& what) {
    EXPECT_NEAR(actual.x, inches.x * scale, Tolerance) << what;
    EXPECT_NEAR(actual.y, inches.y * scale, Tolerance) << what;
}

void expectPolyline(const Polyline& p, const char* layer, bool closed, const std::vector<Point2>& inches,
                    double scale) {
    EXPECT_EQ(p.layer, layer);
    EXPECT_EQ(p.closed, closed);
    ASSERT_EQ(p.vertices.size(), inches.size()) << layer;
    for (std::size_t i = 0; i < inches.size(); ++i)
        expectNear(p.vertices[i], inches[i], scale, std::string(layer) + " vertex " + std::to_string(i));
}

// The file's (group code, value) pairs, CR LF line ends checked on the way.
std::vector<std::pair<std::string, std::string>> pairs(const std::string& dxf) {
    std::vector<std::pair<std::string, std::string>> out;
    EXPECT_EQ(dxf.substr(dxf.size() - 2), "\r\n");
    std::vector<std::string> lines = split(dxf.substr(0, dxf.size() - 1), '\n');
    for (std::string& l : lines) {
        EXPECT_EQ(l.back(), '\r') << l;
        l.pop_back();
    }
    EXPECT_EQ(lines.size() % 2, 0u);
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        out.emplace_back(lines[i], lines[i + 1]);
    return out;
}

struct DesignCase {
    const char* name;
    bool rightsAndLefts;
    DxfUnit unit;
    DxfVersion version;
    double scale; // file units per inch
    const char* unitComment;
    const char* unitNote;
};

// What each version says of itself and of the unit: R12 has no $INSUNITS
// and no $MEASUREMENT; R2000 names inches (1) or millimetres (4), and the
// imperial (0) or metric (1) system to match.
struct VersionCase {
    DxfVersion version;
    const char* acadver;
    int insunitsInches, insunitsMillimetres;
    int measurementInches, measurementMillimetres;
};
constexpr VersionCase Versions[] = {{DxfVersion::R12, "AC1009", -1, -1, -1, -1},
                                    {DxfVersion::R2000, "AC1015", 1, 4, 0, 1}};

const VersionCase& versionCase(DxfVersion v) { return Versions[v == DxfVersion::R12 ? 0 : 1]; }

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class DxfDesign : public ::testing::TestWithParam<DesignCase> {};

} // namespace

// The practical design read back by ezdxf as a cutter's software would: a
// clean audit, and every line where the pattern has it, in the file's unit.
TEST_P(DxfDesign, ReadsBackAsThePattern) {
    const DesignCase& c = GetParam();
    const Calculation& calc = practical();
    const GoreGeometry& g = calc.geometry;
    const double seam = calc.inputs.SeamAllowance;
    const GorePattern pattern = BuildGorePattern(calc, c.rightsAndLefts);
    ScratchDirectory scratch;
    const Readback r = readBack(DxfText(pattern, c.unit, Title, c.version));
    ASSERT_EQ(r.status, 0) << r.output;
    const VersionCase& v = versionCase(c.version);
    EXPECT_EQ(r.acadver, v.acadver);
    EXPECT_EQ(r.insunits, c.unit == DxfUnit::Inches ? v.insunitsInches : v.insunitsMillimetres);
    EXPECT_EQ(r.measurement, c.unit == DxfUnit::Inches ? v.measurementInches : v.measurementMillimetres);
    // A clean audit, with nothing repaired on the way in.
    EXPECT_EQ(r.auditErrors, 0);
    EXPECT_EQ(r.auditFixes, 0) << r.output;
    ASSERT_EQ(r.comments.size(), 2u);
    EXPECT_EQ(r.comments[0], c.unitComment);
    EXPECT_EQ(r.comments[1], Title);

    for (const char* layer : {DxfCutLayer, DxfSewLayer, DxfStationsLayer})
        EXPECT_NE(std::find(r.layers.begin(), r.layers.end(), layer), r.layers.end()) << layer;
    EXPECT_TRUE(r.otherEntities.empty()) << r.output;

    // Per piece: the closed cut line, then the two sewing lines.
    ASSERT_EQ(r.polylines.size(), 3 * pattern.pieces.size());
    std::size_t line = 0, text = 0;
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        const PatternPiece& piece = pattern.pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        expectPolyline(r.polylines[3 * i], DxfCutLayer, true, piece.cutLine, c.scale);
        expectPolyline(r.polylines[3 * i + 1], DxfSewLayer, false, piece.centreLine, c.scale);
        expectPolyline(r.polylines[3 * i + 2], DxfSewLayer, false, piece.sewingEdge, c.scale);

        // Each station line at the station's S, as long as BALLOON.TXT's cut
        // width there (two rounded ends, hence twice the tolerance).
        ASSERT_GE(r.lines.size(), line + piece.stations.size());
        for (std::size_t k = 0; k < piece.stations.size(); ++k, ++line) {
            const Line& l = r.lines[line];
            const GoreRow& row = g.GoreTable[k];
            SCOPED_TRACE("station " + std::to_string(k));
            EXPECT_EQ(l.layer, DxfStationsLayer);
            expectNear(l.from, piece.stations[k].from, c.scale, "from");
            expectNear(l.to, piece.stations[k].to, c.scale, "to");
            EXPECT_NEAR(l.from.x, row.S * c.scale, Tolerance);
            EXPECT_NEAR(std::hypot(l.to.x - l.from.x, l.to.y - l.from.y), (row.W + 2 * seam) * c.scale,
                        2 * Tolerance);
        }

        // A number for every station but the end, upright on the crown side
        // of its line short of the next one (this design leaves room for
        // all), and across the piece between the sewing line and the cut.
        const double centre = piece.centreLine.front().y * c.scale;
        for (std::size_t k = 0; k + 1 < piece.stations.size(); ++k, ++text) {
            ASSERT_LT(text, r.texts.size());
            const Text& t = r.texts[text];
            const StationMark& m = piece.stations[k];
            SCOPED_TRACE("number " + std::to_string(k));
            EXPECT_EQ(t.layer, DxfStationsLayer);
            EXPECT_EQ(t.text, StationNumberText(m.distance * c.scale));
            EXPECT_NEAR(t.height, DxfTextHeightInches * c.scale, Tolerance);
            EXPECT_GT(t.at.x, m.from.x * c.scale);
            EXPECT_LT(t.at.x, piece.stations[k + 1].from.x * c.scale);
            const double outer = m.to.y * c.scale;
            EXPECT_GE(t.at.y, std::min(centre, outer));
            EXPECT_LE(t.at.y + t.height, std::max(centre, outer));
        }
        EXPECT_TRUE(piece.stations.back().end);
    }
    EXPECT_EQ(line, r.lines.size());

    // Last, the unit in words on layer 0, a line of text below the pieces at
    // their left.
    ASSERT_EQ(text + 1, r.texts.size());
    const Text& note = r.texts.back();
    EXPECT_EQ(note.layer, "0");
    EXPECT_EQ(note.text, c.unitNote);
    EXPECT_NEAR(note.height, DxfTextHeightInches * c.scale, Tolerance);
    expectNear(note.at, {pattern.bounds.minX, pattern.bounds.minY - 2 * DxfTextHeightInches}, c.scale,
               "note");

    // The numbers all lie inside the cut lines here, so the extents are the
    // cut lines' bounds and the note below them.
    expectNear(r.extMin, {pattern.bounds.minX, pattern.bounds.minY - 2 * DxfTextHeightInches}, c.scale,
               "extmin");
    expectNear(r.extMax, {pattern.bounds.maxX, pattern.bounds.maxY}, c.scale, "extmax");
}

constexpr const char* InchesComment = "Gorecraft gore pattern, units: inches";
constexpr const char* MillimetresComment = "Gorecraft gore pattern, units: millimetres";

INSTANTIATE_TEST_SUITE_P(
    Dxf, DxfDesign,
    ::testing::Values(DesignCase{"OnePieceInches", false, DxfUnit::Inches, DxfVersion::R12, 1, InchesComment,
                                 "Units: inches"},
                      DesignCase{"OnePieceMillimetres", false, DxfUnit::Millimetres, DxfVersion::R12, 25.4,
                                 MillimetresComment, "Units: millimetres"},
                      DesignCase{"RightsAndLeftsInches", true, DxfUnit::Inches, DxfVersion::R12, 1,
                                 InchesComment, "Units: inches"},
                      DesignCase{"RightsAndLeftsMillimetres", true, DxfUnit::Millimetres, DxfVersion::R12,
                                 25.4, MillimetresComment, "Units: millimetres"},
                      DesignCase{"R2000OnePieceInches", false, DxfUnit::Inches, DxfVersion::R2000, 1,
                                 InchesComment, "Units: inches"},
                      DesignCase{"R2000RightsAndLeftsMillimetres", true, DxfUnit::Millimetres,
                                 DxfVersion::R2000, 25.4, MillimetresComment, "Units: millimetres"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit stands in the very first line pair, before any section, and every
// real number is plain fixed notation with six decimals.
TEST(Dxf, UnitFirstAndFixedNumbers) {
    const GorePattern pattern = BuildGorePattern(practical(), true);
    const std::regex code("[ 0-9]{2}[0-9]");
    const std::regex fixed("-?(0|[1-9][0-9]*)\\.[0-9]{6}");
    for (const auto& [unit, version] :
         {std::pair{DxfUnit::Inches, DxfVersion::R12}, std::pair{DxfUnit::Millimetres, DxfVersion::R12},
          std::pair{DxfUnit::Inches, DxfVersion::R2000},
          std::pair{DxfUnit::Millimetres, DxfVersion::R2000}}) {
        SCOPED_TRACE(versionCase(version).acadver);
        const auto p = pairs(DxfText(pattern, unit, Title, version));
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(p[0].first, "999");
        EXPECT_EQ(p[0].second, unit == DxfUnit::Inches ? "Gorecraft gore pattern, units: inches"
                                                       : "Gorecraft gore pattern, units: millimetres");
        EXPECT_EQ(p[2], std::make_pair(std::string("  0"), std::string("SECTION")));
        EXPECT_EQ(p.back(), std::make_pair(std::string("  0"), std::string("EOF")));
        int reals = 0;
        for (const auto& [c, value] : p) {
            ASSERT_TRUE(std::regex_match(c, code)) << c;
            const int n = std::stoi(c);
            if (n >= 10 && n < 60) {
                ++reals;
                EXPECT_TRUE(std::regex_match(value, fixed)) << n << ": " << value;
                EXPECT_NE(value, "-0.000000") << n;
            }
        }
        EXPECT_GT(reals, 1000);
    }
}

// What a strict reader looks up, the file declares: ezdxf makes up a missing
// layer, line type or text style, so this is read from the text itself.
// The layouts of R2000's objects name a plot style and a device, no table's
// entries, so the objects are left out.
TEST(Dxf, EveryNameUsedIsDeclared) {
    for (const VersionCase& v : Versions) {
        SCOPED_TRACE(v.acadver);
        std::map<std::string, std::set<std::string>> declared;                      // table: entry names
        std::map<std::string, std::set<std::string>> used{{"STYLE", {"STANDARD"}}}; // of a TEXT without 7
        std::string section, record;
        for (const auto& [code, value] :
             pairs(DxfText(BuildGorePattern(practical(), true), DxfUnit::Inches, Title, v.version))) {
            if (code == "  0")
                record = value;
            else if (code == "  2" && record == "SECTION")
                section = value;
            else if (code == "  2" && section == "TABLES" && record != "TABLE")
                declared[record].insert(value);
            else if (section == "OBJECTS")
                continue;
            else if (code == "  6")
                used["LTYPE"].insert(value);
            else if (code == "  7")
                used["STYLE"].insert(value);
            else if (code == "  8")
                used["LAYER"].insert(value);
        }
        EXPECT_EQ(used["LAYER"], (std::set<std::string>{"0", DxfCutLayer, DxfSewLayer, DxfStationsLayer}));
        for (const auto& [table, names] : used)
            for (const std::string& name : names)
                EXPECT_EQ(declared[table].count(name), 1u) << table << " " << name;
    }
}

// No number goes through the C locale: under a decimal comma the file is the
// same to the byte.
TEST(Dxf, SameUnderADecimalCommaLocale) {
    const GorePattern pattern = BuildGorePattern(practical(), true);
    const std::string inches = DxfText(pattern, DxfUnit::Inches, Title);
    const std::string mm = DxfText(pattern, DxfUnit::Millimetres, Title);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (scripts/setup does it)";
    const bool comma = std::string(std::localeconv()->decimal_point) == ",";
    const std::string inchesThere = DxfText(pattern, DxfUnit::Inches, Title);
    const std::string mmThere = DxfText(pattern, DxfUnit::Millimetres, Title);
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(comma);
    EXPECT_EQ(inchesThere, inches);
    EXPECT_EQ(mmThere, mm);
}

// Figures the practical design never produces: exact ties at the sixth
// decimal, noise about zero, magnitudes where to_chars would choose an
// exponent.
TEST(Dxf, FiguresOfAHandBuiltPiece) {
    const struct {
        double inches;
        const char* written;
    } cases[] = {
        {0.0078125, "0.007813"},   // 1/128, an exact tie: away from zero, not to even
        {-0.0234375, "-0.023438"}, // 3/128
        {-4e-7, "0.000000"},       // rounds to zero: no "-0.000000"
        {-0.0, "0.000000"},
        {1.9999996, "2.000000"},
        {123456.789, "123456.789000"},
        {1e21, "1000000000000000000000.000000"},
    };
    GorePattern pattern;
    PatternPiece piece;
    for (const auto& c : cases)
        piece.cutLine.push_back({c.inches, 0});
    pattern.pieces.push_back(piece);

    std::vector<std::string> xs;
    bool inEntities = false;
    for (const auto& [code, value] : pairs(DxfText(pattern, DxfUnit::Inches, "")))
        if (code == "  2")
            inEntities = value == "ENTITIES";
        else if (inEntities && code == " 10")
            xs.push_back(value);
    // The polyline's own dummy point comes first, the unit's note last.
    ASSERT_EQ(xs.size(), std::size(cases) + 2);
    EXPECT_EQ(xs[0], "0.000000");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(xs[i + 1], cases[i].written) << cases[i].inches;
}

// The last full station just short of the end: its number moves to the
// mouth side rather than cross the end's cut, and the end has none.
TEST(Dxf, NumberNearTheEndStaysOnThePiece) {
    GorePattern pattern;
    pattern.seamAllowance = 0.5;
    PatternPiece piece;
    piece.centreLine = {{0, 0}, {10.6, 0}};
    piece.sewingEdge = {{0, 6}, {10, 4}, {10.6, 3}};
    piece.cutLine = {{0, -0.5}, {0, 6.5}, {10, 4.5}, {10.6, 3.5}, {10.6, -0.5}};
    pattern.stationLength = 10;
    piece.stations = {{0, 0, false, {0, -0.5}, {0, 6.5}},
                      {1, 10, false, {10, -0.5}, {10, 4.5}},
                      {2, 10.6, true, {10.6, -0.5}, {10.6, 3.5}}};
    pattern.pieces.push_back(piece);
    ScratchDirectory scratch;
    const Readback r = readBack(DxfText(pattern, DxfUnit::Inches, Title));
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.texts.size(), 3u); // the two numbers and the unit's note
    EXPECT_EQ(r.texts[0].text, "0");
    EXPECT_GT(r.texts[0].at.x, 0);
    EXPECT_EQ(r.texts[1].text, "10");
    // A digit is no wider than it is high in any plotter font.
    EXPECT_LE(r.texts[1].at.x + 2 * r.texts[1].height, 10);
    EXPECT_GT(r.texts[1].at.x, 0);
    EXPECT_EQ(r.lines.size(), 3u);
}

// The numbers are the stations' distances along the seam in the file's unit,
// on the mouth and every step-th station after it: the step grows through
// 1, 2, 5, ... only as far as the widest number needs at the text height.
TEST(Dxf, StationNumbersAreDistancesAtARegularStep) {
    const struct {
        const char* name;
        const char* stationInches;
        DxfUnit unit;
        double scale;
        int step;
        std::vector<std::string> first;
    } cases[] = {
        {"Inches12", "12", DxfUnit::Inches, 1, 1, {"0", "12", "24", "36"}},
        {"Millimetres12", "12", DxfUnit::Millimetres, 25.4, 1, {"0", "304.8", "609.6", "914.4"}},
        // Seven characters ("16814.8") and the gaps take 4 in: more than 2 in.
        {"Millimetres2", "2", DxfUnit::Millimetres, 25.4, 2, {"0", "101.6", "203.2", "304.8"}},
        // Three digits and the gaps take 2 in: more than 1 in.
        {"Inches1", "1", DxfUnit::Inches, 1, 2, {"0", "2", "4", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTexts fields = practicalFields();
        fields[static_cast<std::size_t>(Field::StationLength)] = c.stationInches;
        // No station is shorter than the element.
        const double element = std::min(6.0, number(c.stationInches));
        const GorePattern pattern = BuildGorePattern(solvedCalculation(fields, element), false);
        ScratchDirectory scratch;
        const Readback r = readBack(DxfText(pattern, c.unit, Title));
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<std::string> numbers;
        std::vector<double> at;
        for (const Text& t : r.texts)
            if (t.layer == DxfStationsLayer) {
                numbers.push_back(t.text);
                at.push_back(t.at.x);
            }
        ASSERT_GE(numbers.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(numbers.begin(), numbers.begin() + 4), c.first);
        const std::vector<StationMark>& stations = pattern.pieces[0].stations;
        EXPECT_EQ(numbers.size(), (stations.size() - 2) / static_cast<std::size_t>(c.step) + 1);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const StationMark& m = stations[i * static_cast<std::size_t>(c.step)];
            EXPECT_EQ(numbers[i], StationNumberText(m.distance * c.scale)) << i;
            // Beside its own line, within a number's reckoned width.
            EXPECT_NEAR(at[i], m.from.x * c.scale, (DxfTextHeightInches * 8) * c.scale) << i;
        }
    }
}

// A title with a line break and non-ASCII letters stays one comment of plain
// text; a pattern without pieces is still a file a reader opens.
TEST(Dxf, TitleStaysOneCommentLine) {
    ScratchDirectory scratch;
    const Readback r = readBack(DxfText(GorePattern{}, DxfUnit::Millimetres, "Gore 1\r\nfor K\xc3\xa4the"));
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.comments.size(), 2u);
    EXPECT_EQ(r.comments[1], "Gore 1??for K?the");
    EXPECT_TRUE(r.polylines.empty());
}

// R2000's bookkeeping, read from the text, since ezdxf makes up whatever a
// file lacks: every object a handle of its own below $HANDSEED, every
// reference to one that exists, the tables, blocks and dictionaries that
// version requires. R12 carries none of it, which old readers refuse.
TEST(Dxf, R2000HandlesAndStructure) {
    const GorePattern pattern = BuildGorePattern(practical(), true);
    for (const VersionCase& v : Versions) {
        SCOPED_TRACE(v.acadver);
        std::set<unsigned long> handles;
        std::vector<std::pair<std::string, unsigned long>> references; // code, handle
        std::set<std::string> tables, blocks, dictionaryEntries, entityTypes, codes;
        unsigned long seed = 0;
        std::string section, record, variable;
        bool duplicate = false;
        for (const auto& [code, value] : pairs(DxfText(pattern, DxfUnit::Millimetres, Title, v.version))) {
            codes.insert(code);
            const unsigned long hex = std::strtoul(value.c_str(), nullptr, 16);
            if (code == "  0") {
                record = value;
                if (value == "ENDSEC")
                    section.clear();
                else if (section == "ENTITIES")
                    entityTypes.insert(value);
            } else if (code == "  9") {
                variable = value;
            } else if (code == "  2" && record == "SECTION") {
                section = value;
            } else if (code == "  2" && record == "TABLE") {
                tables.insert(value);
            } else if (code == "  2" && record == "BLOCK") {
                blocks.insert(value);
            } else if (code == "  3" && record == "DICTIONARY") {
                dictionaryEntries.insert(value);
            } else if (code == "  5" && variable == "$HANDSEED" && section == "HEADER") {
                seed = hex;
            } else if (code == "  5" || code == "105") {
                duplicate = duplicate || !handles.insert(hex).second;
            } else if (code == "330" || code == "340" || code == "350") {
                references.emplace_back(code, hex);
            }
        }
        if (v.version == DxfVersion::R12) {
            for (const char* code : {"  5", "100", "330"})
                EXPECT_EQ(codes.count(code), 0u) << code;
            EXPECT_EQ(entityTypes, (std::set<std::string>{"LINE", "POLYLINE", "SEQEND", "TEXT", "VERTEX"}));
            continue;
        }
        EXPECT_FALSE(duplicate);
        ASSERT_FALSE(handles.empty());
        EXPECT_GT(seed, *handles.rbegin());
        for (const auto& [code, h] : references)
            EXPECT_TRUE(h == 0 || handles.count(h)) << code << " " << std::hex << h;
        EXPECT_EQ(tables, (std::set<std::string>{"APPID", "BLOCK_RECORD", "DIMSTYLE", "LAYER", "LTYPE",
                                                 "STYLE", "UCS", "VIEW", "VPORT"}));
        EXPECT_EQ(blocks, (std::set<std::string>{"*Model_Space", "*Paper_Space"}));
        EXPECT_EQ(dictionaryEntries,
                  (std::set<std::string>{"ACAD_GROUP", "ACAD_LAYOUT", "Layout1", "Model"}));
        EXPECT_EQ(entityTypes, (std::set<std::string>{"LINE", "LWPOLYLINE", "TEXT"}));
    }
}
