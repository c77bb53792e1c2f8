#pragma once

#include <QPointF>
#include <QTransform>

// The zoom and pan a builder puts on a drawing, on top of the transform that
// fits the whole drawing into its view: a point the fit puts at p is shown at
// p * zoom + offset. Kept in view pixels, so a resized view keeps its zoom
// about the same part of the drawing.
class ViewZoom {
public:
    // From half the fit, to see the drawing whole with room around it, up to
    // where one pixel is a hundredth of an inch: a seam allowance then spans
    // hundreds of pixels.
    static constexpr double MinZoom = 0.5;
    static constexpr double MaxPixelsPerInch = 100;

    double zoom() const { return zoom_; }
    QPointF offset() const { return offset_; }
    bool isFit() const { return zoom_ == 1 && offset_ == QPointF(); }

    // The fit's device coordinates to the view's.
    QTransform transform() const { return QTransform(zoom_, 0, 0, zoom_, offset_.x(), offset_.y()); }

    // Zooms by factor about a view point, which stays where it is. The zoom
    // stops at its limits; fitPixelsPerInch, the fit's scale, sets the upper
    // one. A factor that is not a positive number does nothing.
    void zoomAbout(QPointF at, double factor, double fitPixelsPerInch);
    void panBy(QPointF delta) { offset_ += delta; }
    void fit() {
        zoom_ = 1;
        offset_ = QPointF();
    }

    // The most zoom the fit's scale allows; never below the fit itself.
    static double maxZoom(double fitPixelsPerInch);

private:
    double zoom_ = 1;
    QPointF offset_;
};
