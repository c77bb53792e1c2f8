#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/livesearch.h"
#include "core/drawing/patternpieces.h"
#include "core/drawing/profilelayout.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/views/zoomview.h"

// The two white areas of the drawings window. Each draws what its owner
// holds, read at every paint; the owner updates them when that changes.

// Where the profile view draws a solved design in the rectangle with the
// font: the layout the view paints, open to tests.
ProfileLayout profileLayoutFor(const QFont& font, const QRect& r, const EnvelopeOutline& outline,
                               const Calculation& calc, DrawingUnit unit);

// The envelope's profile: the search in progress or frozen, else the last
// solved design, else a notice. Only the solved design zooms: a search in
// progress keeps fitting itself, as its attempts grow and shrink.
class ProfileView : public ZoomView {
public:
    ProfileView(QWidget* owner, const LiveSearch& live, const std::optional<Calculation>& design,
                const EnvelopeOutline& outline);
    std::vector<QRectF> drawnLabels() const override { return labels_; }

protected:
    std::optional<QTransform> paintView(QPainter& p, const QTransform& zoom) override;
    QPainterPath outline() const override;
    std::array<Qt::Corner, 3> scaleBarCorners() const override;
    // Height above the mouth, distance from the axis, and the envelope's
    // radius at that height.
    QString readoutAt(QPointF drawing) const override;

private:
    const LiveSearch& live_;
    const std::optional<Calculation>& design_;
    const EnvelopeOutline& outline_;
    std::vector<QRectF> labels_; // where the last paint put the labels
};

// The pattern view as it sets its drawing in a rectangle: the caption's two
// lines and their boxes, then the pattern to scale, mouth at the left, with
// room around it for the station numbers.
struct PatternViewLayout {
    std::vector<QString> caption; // as shown, cut short to the view's width
    std::vector<QRectF> captionBoxes;
    PatternPaintOptions options;
    QTransform fit;      // the whole pattern in the view
    QTransform toDevice; // the fit with the zoom on top: where the lines are drawn
    PatternLayout pattern;
};

PatternViewLayout layOutPatternView(const QRect& r, const GorePattern& pattern, DrawingUnit unit,
                                    const QFont& font, const QPaintDevice* device,
                                    const QTransform& zoom = QTransform());

// The half-gore pattern to scale, or a notice before the first design.
class PatternView : public ZoomView {
public:
    PatternView(QWidget* owner, const std::optional<Calculation>& design, const GorePattern& pattern);
    // What the view draws at its present size and zoom.
    PatternViewLayout currentLayout() const;
    std::vector<QRectF> drawnLabels() const override { return labels_; }

protected:
    std::optional<QTransform> paintView(QPainter& p, const QTransform& zoom) override;
    QPainterPath outline() const override;
    std::array<Qt::Corner, 3> scaleBarCorners() const override;
    // Distance along the seam, the stations either side, and the half gore
    // width there as a builder marks it.
    QString readoutAt(QPointF drawing) const override;

private:
    const std::optional<Calculation>& design_;
    const GorePattern& pattern_;
    std::vector<QRectF> labels_; // the caption and numbers the last paint drew
};
