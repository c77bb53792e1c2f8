#pragma once

#include <QWidget>

#include "desktop/engineeringfigures.h"

// The loads along the meridian against the height above the load-line
// point: four panels side by side on one height axis, the tape tension,
// the pressure over the outside air, the lobe's hoop tension and the
// fabric's T / r, each with its axis in the shown unit. The tape
// and fabric figures end at the hole edge where there is a hole; the
// pressure runs to the crown.
class LoadsPlotView : public QWidget {
public:
    LoadsPlotView(QWidget* owner, const EngineeringFigures& figures);
    void showUnit(DrawingUnit unit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const EngineeringFigures& figures_;
    DrawingUnit unit_ = DrawingUnit::Inches;
};

// The loading chart as a plot: the gross lift against the ambient
// temperature, one line for each altitude, with the design's weight (the
// payload plus the envelope) across it.
class LoadingChartView : public QWidget {
public:
    LoadingChartView(QWidget* owner, const EngineeringFigures& figures);
    // `atMaximum`: the chart at the fabric's highest temperature.
    void showChart(DrawingUnit unit, bool atMaximum, double designWeight);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const EngineeringFigures& figures_;
    DrawingUnit unit_ = DrawingUnit::Inches;
    bool atMaximum_ = false;
    double designWeight_ = 0; // lb
};
