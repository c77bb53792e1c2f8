#pragma once

#include <QWidget>
#include <vector>

#include "desktop/frmcompare.h"

// The profiles of the compared designs overlaid at one scale, each in its
// colour, with a legend; a design without a profile is named there with its
// outcome. The envelopes stand on their mouths: the load lines of different
// payloads would set them at different heights.
class CompareView : public QWidget {
public:
    CompareView(QWidget* owner, const std::vector<FrmCompare::Compared>& compared);

    // The legend's figures and the scale bar in the unit.
    void setUnit(DrawingUnit unit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::vector<FrmCompare::Compared>& compared_;
    DrawingUnit unit_ = DrawingUnit::Inches;
};
