#pragma once

#include <QColor>
#include <QWidget>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "core/drawing/patternpieces.h"
#include "core/study/compare.h"

class CompareView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Where the compare window takes its designs from: the main window's fields
// and settings as a Calculate would take them now, and its last runs.
struct CompareSources {
    std::function<RunInputs()> currentDesign;
    std::function<std::vector<RecentRun>()> recentRuns;
};

// Up to three designs beside the current design: design files and the main
// window's last runs, each solved again off the window's thread, their
// profiles overlaid at one scale and their summary figures side by side with
// the differences to the current design, in the drawings' units. The
// current design follows every completed run of the main window. Modeless
// and resizable; owned by the main window.
class FrmCompare : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxDesigns = 3; // beside the current design

    FrmCompare(QWidget* owner, CompareSources sources);
    ~FrmCompare() override;

    // Shows the window and solves every design again, the current design as
    // the main window now holds it.
    void openWindow();
    // The main window ran a design: the list of runs offered changes.
    void runsChanged();
    // A run of the main window completed: the current design's column
    // becomes that run, with its time, the other designs staying as solved.
    void runCompleted(const Calculation& calc);

    // The buttons.
    void addFile();
    void addRun();
    void removeSelected();
    void compare();
    void stop();
    // The table as tab-separated text on the clipboard.
    void copyTable();

    DrawingUnit unit() const;

    // Solving off the window's thread.
    bool busy() const { return worker_.joinable(); }

    // One compared design, the current design first, then the others in the
    // order they were added.
    struct Compared {
        CompareResult result;
        std::optional<EnvelopeOutline> outline; // completed designs only
        QColor colour;
        QString taken; // the current design: "run at 14:05:12", "fields at ..."
    };
    const std::vector<Compared>& compared() const { return compared_; }

signals:
    // The results of a solve are in the table and the profile.
    void solved();

private:
    void solveEnded(std::vector<Compared> results);
    Compared currentRun(const Calculation& calc) const;
    void fillTable();
    void showSolved();
    void updateControls();
    int selectedDesign() const; // index into added_, -1 for none

    CompareSources sources_;
    std::vector<CompareDesign> added_;
    std::vector<Compared> compared_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::vector<RecentRun> offered_; // the runs in the list, newest first
    QString lastFolder_;
    // A run that completed while a solve was under way, with its time: it
    // stands for the current design once the solve ends.
    std::optional<Compared> pendingRun_;

    QPushButton* addFile_ = nullptr;
    QComboBox* runs_ = nullptr;
    QPushButton* addRun_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QComboBox* units_ = nullptr;
    QPushButton* copy_ = nullptr;
    CompareView* view_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};
