/*
 * Solves a handful of designs, lays out the profile drawing for each in inches and centimetres at
 * several view sizes, and judges the coordinates the layout returns; no pixels are compared. Each
 * design's field texts become a calculation, the calculation an envelope outline, and both go to
 * profileLayoutFor with the font and the view's rectangle. The helpers then test the returned text
 * boxes against segments, dot and other boxes, while the expected figures are worked out
 * separately from the outline.
 */
#include <QApplication>
#include <QLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/frmdrawings.h"
#include "desktop/views/drawingviews.h"
#include "support/testsupport.h"

// The profile's labels checked as drawn: every label's box against every
// line the view draws and against every other label, in the view's own font,
// at the smallest sizes the view can take and at a large one.

namespace {

struct Design {
    const char* name;
    FieldTexts fields;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// entries differ in whether they have a mouth or a hole, which decides the figures the test
// expects.
const std::vector<Design>& designs() {
    static const std::vector<Design> all = {
        {"practical, 10 ft hole", practicalFields()},
        {"no hole", {"1000", "15", "0", "2.7", "12", "12", "0.5", "20"}},
        {"no mouth", {"1000", "0", "0", "2.7", "12", "12", "0.5", "20"}},
        {"tall and narrow", {"300", "4", "3", "1.9", "8", "6", "0.5", "17"}},
    };
    return all;
}

// Whether a point of the segment, walked in quarter-pixel steps, falls in the
// box: independent of the layout's own clipping test.
bool touches(Point2 a, Point2 b, const Bounds& box) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // At least one step, so a segment of no length does not divide by zero below. A 10 pixel
    // segment takes 40 steps and so 41 points, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        // The box's edges count as inside, so a line that only grazes a label is a touch.
        if (x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY)
            return true;
    }
    return false;
}

// Strict comparisons: boxes that merely share an edge, such as 0 to 10 beside 10 to 20, do not
// overlap.
bool overlap(const Bounds& a, const Bounds& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The profile's size in the drawings window shrunk to its minimum.
QSize profileAtWindowMinimum() {
    FrmDrawings window(nullptr);
    window.show();
    window.resize(window.minimumSizeHint());
    // Resizing alone can leave the children's geometry pending; activating the layout and
    // processing events settles it before the view's size is read.
    window.layout()->activate();
    QApplication::processEvents();
    return window.findChild<QWidget*>(QStringLiteral("ProfileView"))->size();
}

} // namespace

TEST(ProfileLabels, ClearOfTheLinesAndOfEachOtherAtEverySize) {
    const QFont font = QApplication::font();
    struct Size {
        const char* name;
        QSize size;
    };
    const QSize windowMinimum = profileAtWindowMinimum();
    const Size sizes[] = {{"the view's minimum", QSize(240, 200)},
                          {"in the window at its minimum", windowMinimum},
                          {"short and wide", QSize(900, 200)},
                          {"large", QSize(1400, 900)}};
    for (const Design& d : designs()) {
        const Calculation calc = solvedCalculation(d.fields);
        const EnvelopeOutline outline = BuildEnvelopeOutline(calc);
        for (DrawingUnit unit : {DrawingUnit::Inches, DrawingUnit::Centimetres}) {
            for (const Size& s : sizes) {
                SCOPED_TRACE(std::string(d.name) + ", " + s.name +
                             (unit == DrawingUnit::Inches ? ", inches" : ", centimetres"));
                // The rectangle starts at the origin, so the boxes can be compared directly with 0
                // and the view's width and height.
                const QRect r(QPoint(0, 0), s.size);
                const ProfileLayout l = profileLayoutFor(font, r, outline, calc, unit);
                EXPECT_TRUE(l.fits);
                ASSERT_FALSE(l.texts.empty());
                // The envelope is drawn, not squeezed to a dot by the labels.
                const double drawnHeight = l.right.front().y - l.right.back().y;
                // Window y grows downward, so the outline must run from its lower end to its upper
                // for this to be positive. In a view 200 pixels high it must exceed 50.
                EXPECT_GT(drawnHeight, 0.25 * s.size.height());

                const double r2 = l.dotRadius;
                for (std::size_t i = 0; i < l.texts.size(); ++i) {
                    const ProfileText& t = l.texts[i];
                    SCOPED_TRACE(t.text);
                    EXPECT_GE(t.box.minX, 0);
                    EXPECT_GE(t.box.minY, 0);
                    EXPECT_LE(t.box.maxX, s.size.width());
                    EXPECT_LE(t.box.maxY, s.size.height());
                    for (const ProfileSegment& seg : l.segments)
                        EXPECT_FALSE(touches(seg.a, seg.b, t.box))
                            << "crosses the line from " << seg.a.x << "," << seg.a.y << " to " << seg.b.x
                            << "," << seg.b.y;
                    // The dot is tested as the square around it, slightly stricter than the
                    // circle, and only for a design with a mouth.
                    if (outline.mouthRadius > 0) {
                        EXPECT_FALSE(overlap(t.box, {l.loadPoint.x - r2, l.loadPoint.y - r2,
                                                     l.loadPoint.x + r2, l.loadPoint.y + r2}));
                    }
                    // Starting after i meets each pair once, which is enough because overlap() is
                    // symmetric.
                    for (std::size_t j = i + 1; j < l.texts.size(); ++j)
                        EXPECT_FALSE(overlap(t.box, l.texts[j].box)) << "meets " << l.texts[j].text;
                }

                // Every figure is shown, beside its feature or in the list.
                std::string all;
                // The line break keeps a figure from being matched across the end of one text and
                // the start of the next.
                for (const ProfileText& t : l.texts)
                    all += t.text + "\n";
                // The outline holds radii, so diameters are doubled, and the height is measured
                // from mouth to crown.
                std::vector<std::string> figures = {
                    LengthFigure(2 * outline.widestRadius, unit),
                    LengthFigure(outline.crownHeight - outline.mouthHeight, unit)};
                if (outline.mouthRadius > 0)
                    figures.push_back(LongLengthFigure(2 * outline.mouthRadius, unit));
                if (outline.hasHole)
                    figures.push_back(LongLengthFigure(2 * outline.holeRadius, unit));
                for (const std::string& f : figures)
                    EXPECT_NE(all.find(f), std::string::npos) << f;
                EXPECT_NE(all.find(unit == DrawingUnit::Inches ? "cubic feet" : "m\u00b3"),
                          std::string::npos);

                // With room to spare every label stands beside its feature.
                if (s.size.width() >= 1400) {
                    // Texts of any kind but Figure count as standing beside their feature: two for
                    // a design with neither mouth nor hole, four with both.
                    std::size_t beside = 0;
                    for (const ProfileText& t : l.texts)
                        beside += t.kind != ProfileLabelKind::Figure;
                    EXPECT_EQ(beside, figures.size());
                }
            }
        }
    }
}
