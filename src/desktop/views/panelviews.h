#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/drawing/patternpieces.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "desktop/export/rollplanpaint.h"

// The gore standing up, mouth at the bottom, cut into its numbered panels:
// each panel's cut line over the next, its sewing line inside, to scale.
class GorePanelsView : public QWidget {
public:
    GorePanelsView(QWidget* owner, const std::optional<PanelPlan>& plan);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::optional<PanelPlan>& plan_;
};

// The roll plan to scale, each roll cut into stretches as long as the view
// is wide, one under the other; scrolled when they are more than it shows.
class RollPlanView : public QWidget {
public:
    RollPlanView(QWidget* owner, const RollPlan& rolls, const std::vector<PlacedPiece>& pieces);

    void showPlan(double rollWidth, DrawingUnit unit);

    // The stretches at the view's width, in order: each with its top.
    struct Row {
        RollStretch stretch;
        double top = 0;
        bool first = false; // the roll's first: its caption above it
    };
    std::vector<Row> rows() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr double Margin = 8, StripHeight = 70, Gap = 8, CaptionHeight = 20;

    void relayout();

    const RollPlan& rolls_;
    const std::vector<PlacedPiece>& pieces_;
    double rollWidth_ = 0;
    DrawingUnit unit_ = DrawingUnit::Inches;
};
