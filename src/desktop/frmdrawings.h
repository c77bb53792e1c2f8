#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/livesearch.h"
#include "core/drawing/patternpieces.h"
#include "desktop/support/savefile.h"

class FullSizeExport;
class ProfileView;
class PatternView;
class StationTableView;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressDialog;
class QPushButton;

// The drawings of the last successful run: the envelope's profile and the
// half-gore pattern, both to scale, with the exports a builder takes to the
// floor or the cutter. While a run solves, the profile follows the search
// and the exports wait; a run that does not complete leaves its attempts on
// the profile until the user asks for the last good design. A caption over
// each view names the design it shows. Modeless and resizable; owned by the
// main window.
class FrmDrawings : public QWidget {
    Q_OBJECT
public:
    explicit FrmDrawings(QWidget* owner);

    void openWindow();

    // The Calculate command's watch. The run's inputs and solver state
    // outlive the run.
    void solveStarted(const Calculation& calc);
    void attemptStarted(const SolverState& state);
    void solveEnded(const RunOutcome& outcome, const Calculation& calc);

    // After every successful run, and when the window opens after one.
    void showDesign(const Calculation& calc);
    // Whether the main window's fields and settings still hold the design
    // drawn: when they do not, the window says so.
    void showFieldsMatch(bool match);
    bool hasDesign() const { return design_.has_value(); }

    DrawingUnit unit() const;
    Paper paper() const;
    bool outlineOnly() const;
    // The pattern as drawn and exported, with or without rights and lefts,
    // and with the panels' match marks where the marking calls for them.
    const GorePattern& pattern() const { return pattern_; }
    // The design's panel settings and whether its panels window is open,
    // from the main window whenever either changes: the pattern follows.
    void setPanelMarking(const PanelMarking& marking);
    const EnvelopeOutline& outline() const { return outline_; }

    // The export buttons, each unavailable while a run solves.
    void saveSvg();
    void saveDxf();
    // Writes the print on a thread of its own, the window serving events
    // meanwhile, with a progress dialog that can cancel it; returns at once.
    void printFullSize();
    // Show Last Good Design: the profile leaves the attempts of a run that
    // did not complete for the design the pattern shows.
    void showLastGoodDesign();
    bool writingFullSize() const { return fullSize_ != nullptr; }
    // The full-size tiles on a printer at 100 %, tiled for its own paper.
    void printTiles();
    // The station table as tab-separated text on the clipboard.
    void copyTable();

    // What the profile shows of a run in progress.
    const LiveSearch& live() const { return live_; }

private:
    void rebuildPattern();
    void showDesignLine();
    void clearNews();
    void updateControls();
    void updateCaptions();
    void refreshLive();
    void showStations();
    void fullSizeFinished(bool saved, bool cancelled, const QString& error);

    std::optional<Calculation> design_;
    GorePattern pattern_;
    PanelMarking marking_;
    EnvelopeOutline outline_;
    LiveSearch live_;
    DesignInputs searched_;       // of the run followed last
    bool runSinceDesign_ = false; // a run has started since design_ arrived
    QTimer liveTimer_;
    savefile::Saves saves_;

    QComboBox* units_ = nullptr;
    QCheckBox* rightsAndLefts_ = nullptr;
    QPushButton* fit_ = nullptr;
    QPushButton* saveSvg_ = nullptr;
    QPushButton* saveDxf_ = nullptr;
    QComboBox* paper_ = nullptr;
    QCheckBox* outlineOnly_ = nullptr;
    QLabel* pages_ = nullptr;
    QPushButton* print_ = nullptr;
    QLabel* profileCaption_ = nullptr;
    QPushButton* showLastGood_ = nullptr;
    QPushButton* printTiles_ = nullptr;
    ProfileView* profile_ = nullptr;
    QLabel* patternCaption_ = nullptr;
    PatternView* patternView_ = nullptr;
    QLabel* readout_ = nullptr; // the figures under the pointer
    StationTableView* stations_ = nullptr;
    QPushButton* copyTable_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* fieldsNotice_ = nullptr;     // the fields hold another design
    QString printProblem_;               // why the last print was refused
    bool designLineShown_ = false;       // the status names the design, in the unit shown
    FullSizeExport* fullSize_ = nullptr; // the print being written
    QProgressDialog* progress_ = nullptr;
};
