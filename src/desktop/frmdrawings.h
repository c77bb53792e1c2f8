#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The drawings of the last successful run: the envelope's profile and the
// half-gore pattern, both to scale, with the exports a builder takes to the
// floor or the cutter. While a run solves, the profile follows the search.
// Modeless and resizable; owned by the main window.
class FrmDrawings : public QWidget {
    Q_OBJECT
public:
    explicit FrmDrawings(QWidget* owner);

    void openWindow();

    // The Calculate command's watch.
    void solveStarted(const SolverState& state);
    void attemptStarted(const SolverState& state);
    void solveEnded(const RunOutcome& outcome, const Calculation& calc);

    // After every successful run, and when the window opens after one.
    void showDesign(const Calculation& calc);
    bool hasDesign() const { return design_.has_value(); }

    DrawingUnit unit() const;
    Paper paper() const;
    // The pattern as drawn and exported, with or without rights and lefts.
    const GorePattern& pattern() const { return pattern_; }
    const EnvelopeOutline& outline() const { return outline_; }

    // The export buttons.
    void saveSvg();
    void saveDxf();
    void printFullSize();

    // What the profile shows of a run in progress. The traces are radius and
    // height above their own attempt's mouth, inches.
    struct Live {
        bool active = false;
        bool kept = false; // the search froze: its attempts stay, with why
        const SolverState* state = nullptr;
        std::vector<std::vector<Point2>> earlier; // ended attempts, oldest first
        std::vector<Point2> current;              // the attempt in progress
        Point2 attemptStart;                      // its column 0, which the next attempt overwrites
        int capturedUpTo = 0;                     // last column of current
        int attempt = 0;
        double mouthAngleDegrees = 0;
        bool hasMiss = false;
        double missDegrees = 0; // end angle above (+) or below (-) the horizontal
        double missRadius = 0;  // the end's distance from the axis, in
        bool reachedAxis = false;
        Bounds bounds;
        int frames = 0; // refreshes drawn during the run
    };
    const Live& live() const { return live_; }

private:
    void rebuildPattern();
    void updateControls();
    void captureAttempt();
    void refreshLive();
    void fitLiveBounds();
    void keepFrozenSearch(const SolverState& state, const NoConvergence& frozen);
    QString suggestedName(const char* extension) const;
    void save(const QString& caption, const char* extension, const QString& filter,
              const std::function<bool(QIODevice&, QString*)>& write);

    std::optional<Calculation> design_;
    GorePattern pattern_;
    EnvelopeOutline outline_;
    Live live_;
    QTimer liveTimer_;
    QString lastDirectory_;

    QComboBox* units_ = nullptr;
    QCheckBox* rightsAndLefts_ = nullptr;
    QPushButton* saveSvg_ = nullptr;
    QPushButton* saveDxf_ = nullptr;
    QComboBox* paper_ = nullptr;
    QLabel* pages_ = nullptr;
    QPushButton* print_ = nullptr;
    QWidget* profile_ = nullptr;
    QWidget* patternView_ = nullptr;
    QLabel* status_ = nullptr;
};
