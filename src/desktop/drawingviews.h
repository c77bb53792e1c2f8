#pragma once

#include <QWidget>
#include <optional>

#include "core/design/calculation.h"
#include "core/drawing/livesearch.h"
#include "core/drawing/patternpieces.h"

// The two white areas of the drawings window. Each draws what its owner
// holds, read at every paint; the owner updates them when that changes.

// The envelope's profile: the search in progress or frozen, else the last
// solved design, else a notice.
class ProfileView : public QWidget {
public:
    ProfileView(QWidget* owner, const LiveSearch& live, const std::optional<Calculation>& design,
                const EnvelopeOutline& outline);
    void setUnit(DrawingUnit unit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const LiveSearch& live_;
    const std::optional<Calculation>& design_;
    const EnvelopeOutline& outline_;
    DrawingUnit unit_ = DrawingUnit::Inches;
};

// The half-gore pattern to scale, or a notice before the first design.
class PatternView : public QWidget {
public:
    PatternView(QWidget* owner, const std::optional<Calculation>& design, const GorePattern& pattern);
    void setUnit(DrawingUnit unit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::optional<Calculation>& design_;
    const GorePattern& pattern_;
    DrawingUnit unit_ = DrawingUnit::Inches;
};
