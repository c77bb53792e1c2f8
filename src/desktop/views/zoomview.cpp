/*
 * Turns wheel, mouse and gesture input into a zoom and pan, and paints a derived class's drawing
 * through them. Each paint stores the fit that paintView() returns; the input handlers and the
 * readout depend on it, so zooming and dragging do nothing until a drawing has been painted. The
 * scale bar is painted after the drawing, because it looks for a corner clear of the outline and
 * the labels just drawn. Changes to the view ask for a repaint and refresh the readout from the
 * last pointer position.
 */
#include "desktop/views/zoomview.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/drawing/readout.h"

namespace {

// One notch of a mouse wheel (120 eighths of a degree) zooms by a quarter;
// a touchpad's smaller steps zoom in proportion.
constexpr double ZoomPerNotch = 1.25;
constexpr double LongestBar = 160; // pixels
constexpr double Margin = 10;      // from the view's edges

} // namespace

// Mouse tracking delivers moves with no button held, which the readout needs.
ZoomView::ZoomView(QWidget* owner) : QWidget(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

// The readout is sent again for the resting pointer, since its text may depend on the unit.
void ZoomView::setUnit(DrawingUnit unit) {
    unit_ = unit;
    update();
    pointerAt(pointer_);
}

void ZoomView::fitDrawing() {
    zoom_.fit();
    update();
    pointerAt(pointer_);
}

std::optional<QTransform> ZoomView::toDevice() const {
    if (!fit_)
        return std::nullopt;
    // Qt applies the left factor first: the fit, then the zoom. With a fit of 2, a zoom of 3 and
    // an offset of 10, drawing x = 5 goes to 10 and then to 40.
    return *fit_ * zoom_.transform();
}

void ZoomView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fit_ = paintView(p, zoom_.transform());
    // Dropped before each paint, so that a view without a drawing reports no old bar.
    scaleBar_.reset();
    if (fit_)
        paintScaleBar(p, *toDevice());
}

// A bar of a round length with its label, in the first of the view's corners
// that the drawing leaves free, else in the first.
void ZoomView::paintScaleBar(QPainter& p, const QTransform& toDevice) {
    // The length of one drawing inch in pixels, right even if the transform rotates.
    const double pixelsPerInch = std::hypot(toDevice.m11(), toDevice.m12());
    // The bar may take a third of the view, up to 160 pixels: 100 in a view 300 wide.
    const auto bar = ChooseScaleBar(pixelsPerInch, std::min(LongestBar, width() / 3.0), unit_);
    if (!bar)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF m(p.font());
    const QString label = QString::fromStdString(bar->label);
    const double tick = 4;
    const QSizeF size(std::max(bar->pixels, m.horizontalAdvance(label)) + 8, m.height() + 2 * tick + 6);
    const QRectF view = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    auto boxAt = [&](Qt::Corner corner) {
        const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
        const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
        return QRectF(QPointF(right ? view.right() - size.width() : view.left(),
                              bottom ? view.bottom() - size.height() : view.top()),
                      size);
    };
    // The outline is taken to view pixels, where the box and the labels are measured.
    const QPainterPath drawn = toDevice.map(outline());
    const auto corners = scaleBarCorners();
    QRectF box = boxAt(corners.front());
    const std::vector<QRectF> labels = drawnLabels();
    auto clear = [&](const QRectF& r) {
        return !drawn.intersects(r) &&
               std::none_of(labels.begin(), labels.end(), [&](const QRectF& l) { return l.intersects(r); });
    };
    // The box is tested with 4 pixels added on each side, so a free corner also leaves a small
    // gap.
    for (Qt::Corner corner : corners)
        if (clear(boxAt(corner).adjusted(-4, -4, 4, 4))) {
            box = boxAt(corner);
            break;
        }

    p.fillRect(box, QColor(255, 255, 255, 220));
    // Leaves the lower half of the ticks 3 pixels above the box's edge: with the bottom at 290,
    // the bar lies at 283 and its ticks run from 279 to 287.
    const double y = std::round(box.bottom() - 3 - tick);
    const double x0 = std::round(box.left() + (box.width() - bar->pixels) / 2);
    const QLineF line(x0, y, x0 + bar->pixels, y);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(line);
    p.drawLine(QLineF(line.p1() - QPointF(0, tick), line.p1() + QPointF(0, tick)));
    p.drawLine(QLineF(line.p2() - QPointF(0, tick), line.p2() + QPointF(0, tick)));
    p.drawText(QRectF(box.left(), box.top() + 2, box.width(), m.height()), Qt::AlignCenter, label);
    p.restore();
    scaleBar_ = ShownScaleBar{line, label, box};
}

void ZoomView::zoomAbout(QPointF at, double factor) {
    if (!fit_)
        return;
    // The fit's pixels per inch set the upper zoom limit, so a small drawing on a large view can
    // be magnified less.
    zoom_.zoomAbout(at, factor, std::hypot(fit_->m11(), fit_->m12()));
    update();
    pointerAt(pointer_);
}

void ZoomView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely sideways scroll has no vertical delta; ignoring it lets the parent have it.
    if (!fit_ || delta == 0) {
        event->ignore();
        return;
    }
    // A delta of 120 gives 1.25 and -120 gives 0.8, so opposite notches cancel unless a limit
    // stops one.
    zoomAbout(event->position(), std::pow(ZoomPerNotch, delta / 120.0));
    event->accept();
}

void ZoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !fit_) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomView::mouseMoveEvent(QMouseEvent* event) {
    // The start point moves along with each event, so each pan adds just the latest step;
    // measuring from the press would add the earlier steps again.
    if (dragFrom_) {
        zoom_.panBy(event->position() - *dragFrom_);
        dragFrom_ = event->position();
        update();
    } else if (fit_) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
    pointerAt(event->position());
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragFrom_.reset();
    // The drawing may have gone during the drag, so the cursor is chosen by the fit as it is now.
    setCursor(fit_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

// The base handler is not called, as it would treat the second click as a press and start a drag.
void ZoomView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && fit_)
        fitDrawing();
}

void ZoomView::leaveEvent(QEvent* event) {
    pointerAt(std::nullopt);
    QWidget::leaveEvent(event);
}

bool ZoomView::event(QEvent* event) {
    // A touchpad's pinch comes as the platform's own gesture, a touch
    // screen's through Qt's gesture recognizer.
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is an increment: 0.1 zooms by 1.1. A value of -1 or less gives a
            // factor that ViewZoom ignores.
            zoomAbout(gesture->position(), 1 + gesture->value());
            return true;
        }
        if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
            fitDrawing();
            return true;
        }
    } else if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture));
        if (pinch && fit_) {
            // Pinch points come in screen coordinates, while the zoom works in the view's own.
            const QPointF centre = mapFromGlobal(pinch->centerPoint());
            // The pan comes before the zoom, so the drawing has followed the fingers by the time
            // it is scaled about their new centre.
            if (pinch->changeFlags() & QPinchGesture::CenterPointChanged) {
                zoom_.panBy(centre - mapFromGlobal(pinch->lastCenterPoint()));
                update();
            }
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomAbout(centre, pinch->scaleFactor());
            gestures->accept(pinch);
            return true;
        }
    }
    // The base class sends the remaining events on to the handlers above.
    return QWidget::event(event);
}

// The position is kept even without a handler, so later calls can repeat it. Without a pointer, a
// drawing or an invertible transform the handler gets an empty text, which clears the old figures.
void ZoomView::pointerAt(std::optional<QPointF> at) {
    pointer_ = at;
    if (!readout_)
        return;
    const auto t = toDevice();
    if (!at || !t || !t->isInvertible()) {
        readout_(QString());
        return;
    }
    // The inverse takes view pixels back to drawing inches.
    readout_(readoutAt(t->inverted().map(*at)));
}
