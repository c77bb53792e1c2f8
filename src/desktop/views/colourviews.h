#pragma once

#include <QColor>
#include <QTransform>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/colours/gorechart.h"

// The gore chart to scale, every piece filled with its fabric's colour and
// its seams drawn, gore numbers along the foot and panel numbers up the
// side. A press or a drag over pieces hands each piece touched to the
// window, once a stroke; the release ends the stroke.
class GoreChartView : public QWidget {
public:
    GoreChartView(QWidget* owner, const GoreChart& chart, const std::vector<QColor>& fills);

    std::function<void(std::size_t piece)> touched;
    std::function<void()> strokeEnded;

    // From chart inches to the view, as it was last painted or laid out.
    QTransform chartTransform() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void touch(const QPointF& at);

    const GoreChart& chart_;
    const std::vector<QColor>& fills_;
    bool stroking_ = false;
    QPointF last_; // where the stroke was last seen
};
