#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/drawing/patternpieces.h"
#include "desktop/views/viewzoom.h"

// A view of a drawing a builder can inspect: the wheel or a pinch zooms about
// the pointer, a left drag pans, a double-click fits the whole drawing again;
// a scale bar in a free corner follows the zoom, and the figures under the
// pointer go to the owner's readout. The views below draw the drawing; this
// class keeps the zoom and the pointer.
class ZoomView : public QWidget {
public:
    explicit ZoomView(QWidget* owner);

    // The text under the pointer, empty when there is none.
    void setReadoutHandler(std::function<void(const QString&)> handler) { readout_ = std::move(handler); }
    void setUnit(DrawingUnit unit);
    DrawingUnit unit() const { return unit_; }

    // The Fit command: the whole drawing again.
    void fitDrawing();
    const ViewZoom& zoom() const { return zoom_; }

    // Drawing inches to view pixels, as last painted; nothing while the view
    // shows no drawing to inspect.
    std::optional<QTransform> toDevice() const;

    // The scale bar as last painted, in view pixels.
    struct ShownScaleBar {
        QLineF bar;
        QString label;
        QRectF box; // the white box behind it
    };
    const std::optional<ShownScaleBar>& scaleBar() const { return scaleBar_; }

protected:
    // Paints the view with the zoom on top of the drawing's fit, and returns
    // the fit; nothing for a notice or a search in progress, which the zoom
    // leaves alone.
    virtual std::optional<QTransform> paintView(QPainter& p, const QTransform& zoom) = 0;
    // The drawing's outline in inches, which the scale bar keeps clear of.
    virtual QPainterPath outline() const = 0;
    // The corners the scale bar may take, the likeliest free one first.
    virtual std::array<Qt::Corner, 3> scaleBarCorners() const = 0;
    // The labels the last paint drew, in device units: the scale bar keeps
    // clear of them as of the drawing.
    virtual std::vector<QRectF> drawnLabels() const { return {}; }
    // The readout at a point of the drawing, in inches.
    virtual QString readoutAt(QPointF drawing) const = 0;

    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void zoomAbout(QPointF at, double factor);
    void paintScaleBar(QPainter& p, const QTransform& toDevice);
    void pointerAt(std::optional<QPointF> at);

    std::function<void(const QString&)> readout_;
    DrawingUnit unit_ = DrawingUnit::Inches;
    ViewZoom zoom_;
    std::optional<QTransform> fit_; // of the last paint
    std::optional<ShownScaleBar> scaleBar_;
    std::optional<QPointF> pointer_; // over the view, in view pixels
    std::optional<QPointF> dragFrom_;
};
