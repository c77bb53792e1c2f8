// Zoom, pan, fit, the scale bars and the readout of the drawings window.
#include <QAction>
#include <QComboBox>
#include <QGestureEvent>
#include <QImage>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QWheelEvent>
#include <cmath>

#include "core/drawing/readout.h"
#include "desktop/frmdrawings.h"
#include "desktop/views/drawingviews.h"
#include "desktop/views/viewzoom.h"
#include "support/windowtest.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

double pixelsPerInch(const QTransform& t) { return std::hypot(t.m11(), t.m12()); }

// The zoom is kept in view pixels on top of the fit: the point under the
// pointer stays, the limits hold whatever the factor.
TEST(ViewZoom, ZoomsAboutAPointWithinItsLimits) {
    ViewZoom zoom;
    const QPointF at(120, 80);
    const QPointF fitPoint = zoom.transform().inverted().map(at);
    zoom.zoomAbout(at, 3, 2);
    zoom.panBy(QPointF(15, -4));
    zoom.zoomAbout(at + QPointF(15, -4), 0.5, 2);
    EXPECT_DOUBLE_EQ(zoom.zoom(), 1.5);
    const QPointF back = zoom.transform().map(fitPoint);
    EXPECT_NEAR(back.x(), at.x() + 15, 1e-9);
    EXPECT_NEAR(back.y(), at.y() - 4, 1e-9);

    // At 2 pixels to the inch fitted, a hundredth of an inch a pixel is 50
    // times the fit; half the fit the other way.
    zoom.zoomAbout(at, 1e9, 2);
    EXPECT_DOUBLE_EQ(zoom.zoom(), 50);
    zoom.zoomAbout(at, 1e-9, 2);
    EXPECT_DOUBLE_EQ(zoom.zoom(), ViewZoom::MinZoom);
    // A drawing already finer than the limit at its fit still zooms out.
    EXPECT_EQ(ViewZoom::maxZoom(400), 1);
    for (double bad : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        const ViewZoom before = zoom;
        zoom.zoomAbout(at, bad, 2);
        EXPECT_EQ(zoom.zoom(), before.zoom()) << bad;
        EXPECT_EQ(zoom.offset(), before.offset()) << bad;
    }
    zoom.fit();
    EXPECT_TRUE(zoom.isFit());
}

class ZoomTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        typePractical();
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_EQ(recorder.seen.back().message.title, "Results");
        widget<QAction>("mnudrawings")->trigger();
        d = window->drawings();
        ASSERT_TRUE(d && d->hasDesign());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        profile = d->findChild<ProfileView*>(QStringLiteral("ProfileView"));
        pattern = d->findChild<PatternView*>(QStringLiteral("PatternView"));
        readout = d->findChild<QLabel*>(QStringLiteral("LblReadout"));
        ASSERT_TRUE(profile && pattern && readout);
    }
    const Calculation& calc() const { return window->calculateCommand().calculation(); }

    // The view's transform once it has painted what it holds now.
    static QTransform painted(ZoomView* view) {
        view->repaint();
        EXPECT_TRUE(view->toDevice().has_value());
        return view->toDevice().value_or(QTransform());
    }
    static QPoint pixelOf(ZoomView* view, QPointF drawing) { return painted(view).map(drawing).toPoint(); }
    // The pointer over the view with no button held. (QTest moves the
    // system's cursor then, which the offscreen platform does not follow.)
    static void hover(ZoomView* view, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    static void wheel(ZoomView* view, QPoint at, int angle) {
        QWheelEvent e(at, view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    }
    // A point well inside each drawing.
    QPointF insidePattern() const { return {d->pattern().length * 0.4, d->pattern().bounds.maxY * 0.3}; }
    QPointF insideProfile() const { return {d->outline().widestRadius * 0.5, d->outline().widestHeight}; }

    FrmDrawings* d = nullptr;
    ProfileView* profile = nullptr;
    PatternView* pattern = nullptr;
    QLabel* readout = nullptr;
};

struct ZoomInput {
    const char* name;
    double factor; // expected
    std::function<void(ZoomView*, QPoint)> send;
};

} // namespace

// Each way of zooming scales the drawing by its factor about the pointer:
// the drawing's point under it stays under it, and so does the readout.
TEST_F(ZoomTest, ZoomKeepsThePointUnderThePointer) {
    const ZoomInput inputs[] = {
        {"wheel notch in", 1.25, [](ZoomView* v, QPoint at) { wheel(v, at, 120); }},
        {"two notches out", 1 / 1.5625, [](ZoomView* v, QPoint at) { wheel(v, at, -240); }},
        {"touchpad pinch", 1.5,
         [](ZoomView* v, QPoint at) {
             QNativeGestureEvent e(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                   v->mapToGlobal(QPointF(at)), 0.5, QPointF());
             QApplication::sendEvent(v, &e);
         }},
        {"touch screen pinch", 2,
         [](ZoomView* v, QPoint at) {
             QPinchGesture pinch;
             pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
             pinch.setScaleFactor(2);
             pinch.setCenterPoint(v->mapToGlobal(QPointF(at)));
             QGestureEvent e({&pinch});
             QApplication::sendEvent(v, &e);
         }},
    };
    for (ZoomView* view : {static_cast<ZoomView*>(pattern), static_cast<ZoomView*>(profile)}) {
        const QPoint at = pixelOf(view, view == pattern ? insidePattern() : insideProfile());
        hover(view, at);
        for (const ZoomInput& input : inputs) {
            const QTransform before = painted(view);
            const QString reading = readout->text();
            ASSERT_FALSE(reading.isEmpty()) << input.name;
            const QPointF under = before.inverted().map(QPointF(at));
            input.send(view, at);
            const QTransform after = painted(view);
            EXPECT_NEAR(pixelsPerInch(after) / pixelsPerInch(before), input.factor, 1e-12) << input.name;
            EXPECT_NEAR(QLineF(after.map(under), at).length(), 0, 1e-6) << input.name;
            EXPECT_EQ(readout->text(), reading) << input.name;
        }
        // In far enough, a pixel is a hundredth of an inch, and no further.
        for (int i = 0; i < 60; ++i)
            wheel(view, at, 120);
        EXPECT_NEAR(pixelsPerInch(painted(view)), ViewZoom::MaxPixelsPerInch, 1e-9);
    }
}

// A left drag moves the drawing with the pointer, pixel for pixel, with the
// closed hand; Fit, Ctrl+0, a double-click and a new design show it whole.
TEST_F(ZoomTest, DragPansAndFitRestores) {
    const QTransform fitted = painted(pattern);
    const QTransform fittedProfile = painted(profile);
    const QPoint from = pixelOf(pattern, insidePattern());
    wheel(pattern, from, 360);
    const QTransform zoomed = painted(pattern);
    const QPoint by(43, -17);
    QTest::mousePress(pattern, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(pattern->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(pattern, from + QPoint(20, -5));
    QTest::mouseMove(pattern, from + by);
    QTest::mouseRelease(pattern, Qt::LeftButton, Qt::NoModifier, from + by);
    EXPECT_EQ(pattern->cursor().shape(), Qt::CrossCursor);
    const QTransform panned = painted(pattern);
    for (QPointF p : {insidePattern(), QPointF(0, 0), QPointF(d->pattern().length, 0)}) {
        const QPointF moved = panned.map(p) - zoomed.map(p);
        EXPECT_NEAR(moved.x(), by.x(), 1e-9);
        EXPECT_NEAR(moved.y(), by.y(), 1e-9);
    }

    struct Restore {
        const char* name;
        std::function<void()> act;
    };
    const Restore restores[] = {
        {"Fit button",
         [&] { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CmdFit")), Qt::LeftButton); }},
        {"Ctrl+0",
         [&] {
             activate(d);
             QTest::keyClick(d, Qt::Key_0, Qt::ControlModifier);
         }},
        {"double-click", [&] { QTest::mouseDClick(pattern, Qt::LeftButton, Qt::NoModifier, from); }},
        {"new design",
         [&] {
             backToMain();
             QTest::mouseClick(calculate, Qt::LeftButton);
         }},
    };
    for (const Restore& r : restores) {
        wheel(pattern, from, 240);
        wheel(profile, pixelOf(profile, insideProfile()), 240);
        ASSERT_FALSE(pattern->zoom().isFit()) << r.name;
        r.act();
        EXPECT_TRUE(pattern->zoom().isFit()) << r.name;
        EXPECT_EQ(painted(pattern), fitted) << r.name;
        if (r.name != std::string("double-click")) { // a double-click fits only its own view
            EXPECT_TRUE(profile->zoom().isFit()) << r.name;
            EXPECT_EQ(painted(profile), fittedProfile) << r.name;
        }
    }
}

// Over the pattern, the distance along the seam at the pointer and the half
// gore width there, straight between the GoreTable's rows; over the profile,
// the height above the mouth, the distance from the axis and the envelope's
// radius at that height. In the window's unit; nothing once the pointer
// leaves.
TEST_F(ZoomTest, ReadoutShowsTheFiguresUnderThePointer) {
    const GoreGeometry& g = calc().geometry;
    ASSERT_TRUE(g.HoleEdgeFound);
    const double seam = calc().inputs.SeamAllowance;
    auto* units = d->findChild<QComboBox*>(QStringLiteral("CboUnits"));
    for (DrawingUnit unit : {DrawingUnit::Inches, DrawingUnit::Centimetres}) {
        units->setCurrentIndex(unit == DrawingUnit::Centimetres ? 1 : 0);
        for (int k : {0, 17, g.LastPatternRow - 1}) {
            const auto& a = g.GoreTable[static_cast<std::size_t>(k)];
            const auto& b = g.GoreTable[static_cast<std::size_t>(k) + 1];
            const QPoint at = pixelOf(pattern, QPointF(a.S + (b.S - a.S) / 3, 0));
            hover(pattern, at);
            const double s = painted(pattern).inverted().map(QPointF(at)).x();
            ASSERT_GT(s, a.S);
            ASSERT_LT(s, b.S);
            const double w = a.W + (b.W - a.W) * ((s - a.S) / (b.S - a.S));
            const QString to = k + 1 == g.LastPatternRow
                                   ? QStringLiteral("the hole edge")
                                   : QStringLiteral("the station at %1").arg(q(LengthFigure(b.S, unit)));
            EXPECT_EQ(
                readout->text(),
                QStringLiteral("Along the seam %1, between the station at %2 and %3: half gore width %4 "
                               "(%5 between the cut lines)")
                    .arg(q(LengthFigure(s, unit)), q(LengthFigure(a.S, unit)), to, q(LengthFigure(w, unit)),
                         q(LengthFigure(w + 2 * seam, unit))));
        }
        const QPoint left = pixelOf(pattern, QPointF(-3, 0));
        hover(pattern, left);
        EXPECT_EQ(readout->text(), QString()) << "before the mouth";

        const EnvelopeOutline& o = d->outline();
        const QPoint at = pixelOf(profile, QPointF(-40, (o.mouthHeight + o.widestHeight) / 2));
        hover(profile, at);
        const QPointF p = painted(profile).inverted().map(QPointF(at));
        const auto radius = EnvelopeRadiusAt(o, p.y());
        ASSERT_TRUE(radius);
        EXPECT_EQ(
            readout->text(),
            QStringLiteral("Height above the mouth %1, %2 from the axis: envelope radius at this height %3")
                .arg(q(LengthFigure(p.y() - o.mouthHeight, unit)), q(LengthFigure(-p.x(), unit)),
                     q(LengthFigure(*radius, unit))));
        const QPoint below = pixelOf(profile, QPointF(5, o.mouthHeight / 2));
        hover(profile, below);
        EXPECT_TRUE(readout->text().startsWith(QStringLiteral("Below the mouth ")));
        EXPECT_FALSE(readout->text().contains(QStringLiteral("envelope radius")));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(profile, &leave);
        EXPECT_EQ(readout->text(), QString());
    }
}

// Each view's bar is as long in pixels as its label says at the view's
// scale, drawn so, and clear of the drawing when fitted.
TEST_F(ZoomTest, ScaleBarLengthMatchesItsLabel) {
    auto* units = d->findChild<QComboBox*>(QStringLiteral("CboUnits"));
    for (ZoomView* view : {static_cast<ZoomView*>(pattern), static_cast<ZoomView*>(profile)}) {
        const QPoint centre = view->rect().center();
        for (int notches : {0, 3, 30}) {
            view->fitDrawing();
            wheel(view, centre, 120 * notches);
            for (int unit : {0, 1}) {
                units->setCurrentIndex(unit);
                const QImage image = view->grab().toImage();
                const QTransform t = view->toDevice().value();
                const auto& bar = view->scaleBar();
                ASSERT_TRUE(bar);
                const QStringList parts = bar->label.split(QLatin1Char(' '));
                ASSERT_EQ(parts.size(), 2) << bar->label.toStdString();
                const double perUnit = parts[1] == "in" ? 1 : parts[1] == "cm" ? 1 / 2.54 : 100 / 2.54;
                const double inches = parts[0].toDouble() * perUnit;
                EXPECT_NEAR(bar->bar.length(), inches * pixelsPerInch(t), 1e-6) << bar->label.toStdString();
                EXPECT_TRUE(parts[0] == "1" || parts[0] == "2" || parts[0] == "5" || parts[0] == "10" ||
                            parts[0] == "20" || parts[0] == "50" || parts[0] == "100" || parts[0] == "200" ||
                            parts[0] == "500" || parts[0].startsWith(QStringLiteral("0.")))
                    << bar->label.toStdString();
                EXPECT_EQ(bar->label.endsWith(QStringLiteral(" in")), unit == 0);

                // The dark run along the bar's row, in device pixels.
                const int y = static_cast<int>(bar->bar.y1());
                int first = -1, last = -1;
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 100 && bar->box.contains(QPointF(x + 0.5, y + 0.5))) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
                EXPECT_NEAR(last - first, bar->bar.length(), 1.01) << bar->label.toStdString();
                EXPECT_NEAR(first, bar->bar.x1(), 1.01);

                if (notches == 0) {
                    // Clear of the lines drawn and of the labels: the cut
                    // lines of the pattern, the envelope and its load lines.
                    QPainterPath drawn;
                    if (view == pattern) {
                        for (const PatternPiece& piece : d->pattern().pieces)
                            for (const Point2& at : piece.cutLine)
                                drawn.isEmpty() ? drawn.moveTo(at.x, at.y) : drawn.lineTo(at.x, at.y);
                    } else {
                        const EnvelopeOutline& o = d->outline();
                        for (double side : {1.0, -1.0}) {
                            drawn.moveTo(0, 0);
                            for (const Point2& at : o.meridian)
                                drawn.lineTo(side * at.x, at.y);
                        }
                    }
                    EXPECT_FALSE(t.map(drawn).intersects(bar->box)) << bar->label.toStdString();
                }
                // Clear of the labels at every zoom: the profile's, the
                // pattern's caption and station numbers.
                const std::vector<QRectF> labels =
                    view == pattern ? pattern->drawnLabels() : profile->drawnLabels();
                EXPECT_FALSE(labels.empty());
                for (const QRectF& label : labels)
                    EXPECT_FALSE(label.intersects(bar->box)) << bar->label.toStdString();
            }
        }
    }
}

// While a search is on screen, in progress or frozen, the profile fits it:
// it shows no scale bar and takes no zoom; the pattern stays inspectable.
TEST_F(ZoomTest, TheSearchOnScreenKeepsFittingItself) {
    backToMain();
    typeFields(FrozenDesigns[0]);
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "No Convergence");
    ASSERT_TRUE(d->live().kept());
    profile->repaint();
    EXPECT_FALSE(profile->toDevice());
    EXPECT_FALSE(profile->scaleBar());
    wheel(profile, profile->rect().center(), 240);
    hover(profile, profile->rect().center());
    EXPECT_TRUE(profile->zoom().isFit());
    EXPECT_EQ(readout->text(), QString());
    EXPECT_TRUE(painted(pattern).isAffine());
}
