// The station numbers of the drawings window's pattern, held against what
// the view draws: each number the station's distance along the seam at a
// regular step, clear of every line and of every other text, at the
// window's smallest size and at a large one.

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QRegularExpression>
#include <QWheelEvent>
#include <tuple>

#include "core/drawing/stationnumbers.h"
#include "desktop/export/svgexport.h"
#include "desktop/frmdrawings.h"
#include "desktop/support/filedialogs.h"
#include "desktop/views/drawingviews.h"
#include "support/windowtest.h"

namespace {

// Every segment the view draws.
std::vector<QLineF> drawnSegments(const PatternLayout& layout) {
    std::vector<QLineF> out;
    auto add = [&out](const QPolygonF& line, bool closed) {
        for (qsizetype i = 1; i < line.size(); ++i)
            out.emplace_back(line[i - 1], line[i]);
        if (closed)
            out.emplace_back(line.back(), line.front());
    };
    for (const PieceLayout& piece : layout.pieces) {
        out.insert(out.end(), piece.stationLines.begin(), piece.stationLines.end());
        add(piece.centreLine, false);
        add(piece.sewingEdge, false);
        add(piece.cutLine, true);
    }
    return out;
}

bool meets(const QLineF& s, const QRectF& r) {
    if (r.contains(s.p1()) || r.contains(s.p2()))
        return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges)
        if (s.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Every text of the layout that meets the view clear of every line by the
// pen's half width and of every other text. Fitted, a text beyond the view's
// edge would be cut short, so none is; zoomed in, the edge cuts the drawing
// and its numbers alike, and the caption stays on top of the drawing.
void expectTextsClear(const PatternViewLayout& layout, const QRect& view, bool fitted = true) {
    std::vector<std::pair<QString, QRectF>> texts;
    for (std::size_t i = 0; i < layout.caption.size(); ++i)
        texts.emplace_back(layout.caption[i], layout.captionBoxes[i]);
    for (const PieceLayout& piece : layout.pattern.pieces)
        for (const PlacedLabel& label : piece.labels)
            if (label.box.intersects(QRectF(view)))
                texts.emplace_back(label.text, label.box);
    const std::vector<QLineF> lines = drawnSegments(layout.pattern);
    const double half = layout.options.penWidth / 2;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [text, box] = texts[i];
        SCOPED_TRACE(text.toStdString());
        if (fitted) {
            EXPECT_TRUE(QRectF(view).contains(box));
        }
        // Zoomed, the caption stands on a ground of its own over the drawing.
        if (!fitted && i < layout.caption.size())
            continue;
        for (const QLineF& s : lines)
            ASSERT_FALSE(meets(s, box.adjusted(-half, -half, half, half)))
                << "crosses the line from " << s.p1().x() << "," << s.p1().y() << " to " << s.p2().x() << ","
                << s.p2().y();
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(box.intersects(texts[j].second)) << "meets " << texts[j].first.toStdString();
    }
}

enum class Size { Minimum, Large };

struct ViewCase {
    const char* name;
    FieldTexts fields;
    DrawingUnit unit;
    bool rightsAndLefts;
    Size size;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// The practical design: 12 gores, 12 in stations, cut at a 10 ft hole.
const FieldTexts Practical = practicalFields();
// Four gores: the cut line climbs up to 0.8 in an inch near the mouth and
// falls as steeply to the crown, under the numbers' width.
const FieldTexts FourGores = {"1000", "15", "0", "2.7", "4", "6", "1", "20"};

class PatternViewNumbers : public MainWindowFixture, public ::testing::WithParamInterface<ViewCase> {};
class PatternViewZoom : public MainWindowFixture {};

} // namespace

TEST_P(PatternViewNumbers, StandAtARegularStepClearOfEveryLine) {
    const ViewCase& c = GetParam();
    typeFields(c.fields);
    QTest::mouseClick(calculate, Qt::LeftButton);
    widget<QAction>("mnudrawings")->trigger();
    FrmDrawings* d = window->drawings();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->hasDesign());
    d->findChild<QComboBox*>(QStringLiteral("CboUnits"))
        ->setCurrentIndex(c.unit == DrawingUnit::Inches ? 0 : 1);
    d->findChild<QCheckBox*>(QStringLiteral("ChkRightsAndLefts"))->setChecked(c.rightsAndLefts);
    d->resize(c.size == Size::Minimum ? d->minimumSizeHint() : QSize(2560, 1500));
    d->layout()->activate();
    auto* view = d->findChild<PatternView*>(QStringLiteral("PatternView"));
    ASSERT_NE(view, nullptr);
    if (c.size == Size::Minimum) {
        EXPECT_EQ(d->size(), d->minimumSizeHint());
    }
    const PatternViewLayout layout = view->currentLayout();
    const GorePattern& pattern = d->pattern();

    // The mouth and every step-th station after it, by distance, one step
    // of the series 1, 2, 5, 10, ... named in the caption.
    const int step = layout.pattern.step;
    const QRegularExpression series(QStringLiteral("^[125]0*$"));
    EXPECT_TRUE(series.match(QString::number(step)).hasMatch()) << step;
    const double perInch = c.unit == DrawingUnit::Inches ? 1 : 2.54;
    ASSERT_EQ(layout.pattern.pieces.size(), pattern.pieces.size());
    for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
        QStringList expected, shown;
        for (const StationMark& m : pattern.pieces[i].stations)
            if (!m.end && m.row % step == 0)
                expected << QString::fromStdString(
                    StationNumberText(m.row * pattern.stationLength * perInch));
        for (const PlacedLabel& label : layout.pattern.pieces[i].labels)
            shown << label.text;
        EXPECT_EQ(shown, expected) << "piece " << i;
        EXPECT_GE(shown.size(), 3) << "piece " << i;
    }
    ASSERT_EQ(layout.caption.size(), 3u);
    const QString every = QString::fromStdString(LengthFigure(step * pattern.stationLength, c.unit));
    EXPECT_EQ(
        layout.caption[1],
        QStringLiteral("Stations numbered by their distance along the seam in %1, every %2")
            .arg(c.unit == DrawingUnit::Inches ? QStringLiteral("inches") : QStringLiteral("centimetres"),
                 every));
    // The legend names the lines as they are drawn, the sewing lines dashed.
    const QString legend =
        QStringLiteral("Lines: solid black: cut line, dashed blue: sewing line, thin grey: station line");
    EXPECT_TRUE(legend.startsWith(layout.caption[2].chopped(1))) << layout.caption[2].toStdString();

    expectTextsClear(layout, view->rect());
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, PatternViewNumbers,
    ::testing::Values(
        ViewCase{"MinimumPracticalInches", Practical, DrawingUnit::Inches, false, Size::Minimum},
        ViewCase{"MinimumPracticalCentimetresPair", Practical, DrawingUnit::Centimetres, true, Size::Minimum},
        ViewCase{"MinimumFourGoresInches", FourGores, DrawingUnit::Inches, false, Size::Minimum},
        ViewCase{"LargePracticalCentimetres", Practical, DrawingUnit::Centimetres, false, Size::Large},
        ViewCase{"LargeFourGoresInchesPair", FourGores, DrawingUnit::Inches, true, Size::Large}),
    [](const auto& info) { return std::string(info.param.name); });

// Zoomed in, the numbers are set where the zoom puts the lines, at their own
// size, and clear of them; past twice the fit they stand along the station
// lines too, as the builder no longer sees the ends of those lines.
TEST_F(PatternViewZoom, NumbersFollowTheZoom) {
    typeFields(Practical);
    QTest::mouseClick(calculate, Qt::LeftButton);
    widget<QAction>("mnudrawings")->trigger();
    FrmDrawings* d = window->drawings();
    ASSERT_TRUE(d && d->hasDesign());
    d->resize(1400, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* view = d->findChild<PatternView*>(QStringLiteral("PatternView"));
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        int notches; // of the wheel, each 1.25 times
        bool repeats;
    } cases[] = {{"under twice the fit", 3, false}, {"four times the fit", 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->fitDrawing();
        const QPointF at(view->rect().center());
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * c.notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        view->repaint();
        ASSERT_TRUE(view->toDevice());
        const PatternViewLayout layout = view->currentLayout();
        EXPECT_EQ(layout.toDevice, *view->toDevice());
        EXPECT_GT(layout.toDevice.m11(), layout.fit.m11() * 1.9);

        // The numbers keep the font's height whatever the zoom.
        const double height = QFontMetricsF(labelFont(view->font(), layout.options), view).height();
        const GorePattern& pattern = d->pattern();
        int numbered = 0, labels = 0;
        for (std::size_t i = 0; i < pattern.pieces.size(); ++i) {
            for (const StationMark& m : pattern.pieces[i].stations)
                numbered += StationNumbered(m, layout.pattern.step) ? 1 : 0;
            for (const PlacedLabel& label : layout.pattern.pieces[i].labels) {
                EXPECT_DOUBLE_EQ(label.box.height(), height);
                ++labels;
            }
        }
        EXPECT_EQ(labels > numbered, c.repeats) << labels << " numbers, " << numbered << " numbered stations";
        expectTextsClear(layout, view->rect(), false);
    }
}

// At full size every station of the practical design has room: the SVG
// numbers each one but the end by its distance, in the unit chosen.
TEST(SvgStationNumbers, EveryStationByItsDistanceInTheUnit) {
    const GorePattern pattern = BuildGorePattern(practical(), false);
    for (const auto& [unit, perInch, third] :
         {std::tuple{DrawingUnit::Inches, 1.0, "24"}, std::tuple{DrawingUnit::Centimetres, 2.54, "60.96"}}) {
        SCOPED_TRACE(third);
        QBuffer svg;
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(writeSvg(svg, pattern, unit, SvgTitle(pattern), &error)) << error.toStdString();
        QStringList texts;
        const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
        for (auto it = text.globalMatch(QString::fromUtf8(svg.data())); it.hasNext();)
            texts << it.next().captured(1);
        QStringList expected;
        for (const StationMark& m : pattern.pieces[0].stations)
            if (!m.end)
                expected << QString::fromStdString(StationNumberText(m.distance * perInch));
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(texts.value(2), QString::fromLatin1(third));
    }
}
