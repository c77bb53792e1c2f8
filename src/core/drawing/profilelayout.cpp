#include "core/drawing/profilelayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/drawing/polylineclip.h"

namespace {

constexpr double Margin = 8;           // from the view's edges
constexpr double Gap = 6;              // between a label and its feature
constexpr double Clearance = 1;        // a label's box grows by this when checked against lines
constexpr double DimensionGap = 10;    // from the envelope's right side to the height line
constexpr double Tick = 5;             // half the height line's end ticks
constexpr double BonusPerLabel = 0.15; // a label beside its feature is worth 15 % of scale

enum class Mode { OneLine, TwoLines, InList };
enum class Align { Left, Right, Centre };

struct Feature {
    ProfileLabelKind kind;
    const std::string* name;
    const std::string* figure;
};

struct Block {
    std::vector<std::string> lines;
    double width = 0, height = 0;
};

Block blockOf(const Feature& f, Mode mode, const ProfileFont& font) {
    Block b;
    if (mode == Mode::TwoLines)
        b.lines = {*f.name, *f.figure};
    else
        b.lines = {*f.name + " " + *f.figure};
    for (const std::string& line : b.lines)
        b.width = std::max(b.width, font.width(line));
    b.height = font.lineHeight * static_cast<double>(b.lines.size());
    return b;
}

// The lines of a block whose box has its top-left corner at (left, top).
void place(std::vector<ProfileText>& out, const Block& b, double left, double top, Align align,
           ProfileLabelKind kind, const ProfileFont& font) {
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        const double w = font.width(b.lines[i]);
        double x = left;
        if (align == Align::Right)
            x = left + b.width - w;
        else if (align == Align::Centre)
            x = left + (b.width - w) / 2;
        const double baseline = top + static_cast<double>(i) * font.lineHeight + font.ascent;
        out.push_back(
            {b.lines[i], {x, baseline}, {x, baseline - font.ascent, x + w, baseline + font.descent}, kind});
    }
}

bool overlaps(const Bounds& a, const Bounds& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

bool inside(const Bounds& box, const Bounds& view) {
    return box.minX >= view.minX && box.maxX <= view.maxX && box.minY >= view.minY && box.maxY <= view.maxY;
}

Bounds grown(const Bounds& b, double d) { return {b.minX - d, b.minY - d, b.maxX + d, b.maxY + d}; }

// The cheap tests first: most arrangements fail on the view's edge or on
// two labels that meet.
bool clear(const ProfileLayout& l, const Bounds& view) {
    for (std::size_t i = 0; i < l.texts.size(); ++i) {
        if (!inside(l.texts[i].box, view))
            return false;
        for (std::size_t j = i + 1; j < l.texts.size(); ++j)
            if (overlaps(l.texts[i].box, l.texts[j].box))
                return false;
    }
    const double r = l.dotRadius;
    const Bounds dot{l.loadPoint.x - r, l.loadPoint.y - r, l.loadPoint.x + r, l.loadPoint.y + r};
    for (const ProfileText& t : l.texts) {
        const Bounds near = grown(t.box, Clearance);
        if (overlaps(near, dot))
            return false;
        for (const ProfileSegment& s : l.segments)
            if (SegmentMeets(s.a, s.b, near))
                return false;
    }
    return true;
}

struct Candidate {
    ProfileLayout layout;
    double score = -1;
};

// One arrangement: the list at the top or the left, each feature in a mode.
ProfileLayout arrange(const EnvelopeOutline& o, const Bounds& view, const std::vector<std::string>& figures,
                      const std::vector<Feature>& features, const std::vector<Mode>& modes, bool listLeft,
                      const ProfileFont& font) {
    ProfileLayout l;
    std::vector<std::string> list = figures;
    std::vector<Block> blocks(features.size());
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (modes[i] == Mode::InList)
            list.push_back(*features[i].name + " " + *features[i].figure);
        else
            blocks[i] = blockOf(features[i], modes[i], font);
    }
    double listWidth = 0;
    for (const std::string& line : list)
        listWidth = std::max(listWidth, font.width(line));
    const double listHeight = font.lineHeight * static_cast<double>(list.size());

    Bounds area{view.minX + Margin, view.minY + Margin, view.maxX - Margin, view.maxY - Margin};
    if (!list.empty()) {
        if (listLeft)
            area.minX += listWidth + 2 * Gap;
        else
            area.minY += listHeight + Gap;
    }

    // The bands the labels beside the envelope take from the drawing's room.
    auto beside = [&](ProfileLabelKind kind) -> const Block* {
        for (std::size_t i = 0; i < features.size(); ++i)
            if (features[i].kind == kind && modes[i] != Mode::InList)
                return &blocks[i];
        return nullptr;
    };
    const Block* widest = beside(ProfileLabelKind::Widest);
    const Block* mouth = beside(ProfileLabelKind::Mouth);
    const Block* height = beside(ProfileLabelKind::Height);
    const Block* hole = beside(ProfileLabelKind::Hole);
    double leftBand = 0;
    if (widest)
        leftBand = std::max(leftBand, widest->width + Gap);
    if (mouth)
        leftBand = std::max(leftBand, mouth->width + Gap);
    const double rightBand = DimensionGap + Tick + (height ? Gap + height->width : 0);
    const double topBand = hole ? hole->height + Gap : 0;
    const double bottomBand = mouth ? mouth->height + Gap : 0;
    const Bounds room{area.minX + leftBand, area.minY + topBand, area.maxX - rightBand, area.maxY};
    const Bounds& b = o.bounds;
    if (!(room.width() > 0 && room.height() > 0) || !(b.width() > 0 && b.height() > 0))
        return l;
    // The mouth label hangs below the mouth: the load lines give it their
    // depth, the room below the drawing whatever more it needs.
    double scale = std::min(room.width() / b.width(), room.height() / b.height());
    double below = 0; // below the drawing's bounds, for the mouth label
    if (mouth) {
        // Where the load lines are too short for it, the scale s that fits
        // the bounds and the rest of the label: s h + (band - s d) = room.
        const double depth = o.mouthHeight - b.minY;
        if (bottomBand - depth * scale > 0 && b.height() > depth) {
            scale = std::min(room.width() / b.width(), (room.height() - bottomBand) / (b.height() - depth));
            below = std::max(0.0, bottomBand - depth * scale);
        }
    }
    if (!(scale > 0))
        return l;
    l.scale = scale;
    // Centred in the room that is left, what hangs below counted in.
    const double cx = (room.minX + room.maxX) / 2;
    const double top = room.minY + (room.height() - below - b.height() * scale) / 2;
    auto at = [&](double x, double y) { return Point2{cx + x * scale, top + (b.maxY - y) * scale}; };
    l.origin = at(0, 0);

    // The drawing.
    for (const Point2& p : o.meridian) {
        l.right.push_back(at(p.x, p.y));
        l.left.push_back(at(-p.x, p.y));
    }
    for (const std::vector<Point2>* half : {&l.right, &l.left})
        for (std::size_t i = 0; i + 1 < half->size(); ++i)
            l.segments.push_back({(*half)[i], (*half)[i + 1], ProfileStroke::Meridian});
    l.loadPoint = at(0, 0);
    const Point2 rimLeft = at(-o.mouthRadius, o.mouthHeight), rimRight = at(o.mouthRadius, o.mouthHeight);
    if (o.mouthRadius > 0) {
        l.segments.push_back({rimLeft, l.loadPoint, ProfileStroke::LoadLine});
        l.segments.push_back({rimRight, l.loadPoint, ProfileStroke::LoadLine});
        l.segments.push_back({rimLeft, rimRight, ProfileStroke::Mouth});
    }
    const Point2 widestLeft = at(-o.widestRadius, o.widestHeight);
    l.segments.push_back({widestLeft, at(o.widestRadius, o.widestHeight), ProfileStroke::Widest});
    const double dimX = at(o.widestRadius, 0).x + DimensionGap;
    const Point2 dimLow{dimX, rimLeft.y}, dimHigh{dimX, at(0, o.crownHeight).y};
    l.segments.push_back({dimLow, dimHigh, ProfileStroke::Height});
    l.segments.push_back({{dimX - Tick, dimLow.y}, {dimX + Tick, dimLow.y}, ProfileStroke::Height});
    l.segments.push_back({{dimX - Tick, dimHigh.y}, {dimX + Tick, dimHigh.y}, ProfileStroke::Height});
    if (o.hasHole)
        l.segments.push_back(
            {at(-o.holeRadius, o.holeHeight), at(o.holeRadius, o.holeHeight), ProfileStroke::Hole});

    // The list, then the labels beside their features.
    const double listTop = view.minY + Margin;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double baseline = listTop + static_cast<double>(i) * font.lineHeight + font.ascent;
        const double w = font.width(list[i]);
        const double x = view.minX + Margin;
        l.texts.push_back({list[i],
                           {x, baseline},
                           {x, baseline - font.ascent, x + w, baseline + font.descent},
                           ProfileLabelKind::Figure});
    }
    // The widest diameter's label at the end of its line, left of the envelope.
    if (widest)
        place(l.texts, *widest, widestLeft.x - Gap - widest->width, widestLeft.y - widest->height / 2,
              Align::Right, ProfileLabelKind::Widest, font);
    // The mouth's below the mouth, left of the rim: the load lines run the
    // other way.
    if (mouth)
        place(l.texts, *mouth, rimLeft.x - Gap / 2 - mouth->width, rimLeft.y + Gap / 2, Align::Right,
              ProfileLabelKind::Mouth, font);
    if (height)
        place(l.texts, *height, dimX + Tick + Gap, (dimLow.y + dimHigh.y) / 2 - height->height / 2,
              Align::Left, ProfileLabelKind::Height, font);
    // The parachute hole's above the crown.
    if (hole)
        place(l.texts, *hole, cx - hole->width / 2, dimHigh.y - Gap - hole->height, Align::Centre,
              ProfileLabelKind::Hole, font);
    l.fits = clear(l, view);
    return l;
}

} // namespace

ProfileLayout LayOutProfile(const EnvelopeOutline& o, const Bounds& view,
                            const std::vector<std::string>& figures, const ProfileLabelTexts& labels,
                            const ProfileFont& font) {
    std::vector<Feature> features;
    auto add = [&](ProfileLabelKind kind, const std::string& name, const std::string& figure) {
        if (!figure.empty())
            features.push_back({kind, &name, &figure});
    };
    add(ProfileLabelKind::Widest, labels.widestName, labels.widest);
    add(ProfileLabelKind::Mouth, labels.mouthName, labels.mouth);
    add(ProfileLabelKind::Height, labels.heightName, labels.height);
    add(ProfileLabelKind::Hole, labels.holeName, labels.hole);

    // Every arrangement measures the same few texts.
    std::map<std::string, double> widths;
    ProfileFont measured = font;
    measured.width = [&](const std::string& text) {
        auto it = widths.find(text);
        if (it == widths.end())
            it = widths.emplace(text, font.width(text)).first;
        return it->second;
    };

    Candidate best;
    Candidate fallback;
    std::vector<Mode> modes(features.size(), Mode::OneLine);
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < features.size(); ++i)
        combinations *= 3;
    for (bool listLeft : {false, true}) {
        for (std::size_t c = 0; c < combinations; ++c) {
            std::size_t code = c;
            int besideCount = 0;
            for (Mode& m : modes) {
                m = static_cast<Mode>(code % 3);
                code /= 3;
                besideCount += m != Mode::InList;
            }
            ProfileLayout l = arrange(o, view, figures, features, modes, listLeft, measured);
            const double score = l.scale * (1 + BonusPerLabel * besideCount);
            Candidate& into = l.fits ? best : fallback;
            if (score > into.score)
                into = {std::move(l), score};
        }
    }
    if (best.score >= 0)
        return std::move(best.layout);
    return std::move(fallback.layout);
}
