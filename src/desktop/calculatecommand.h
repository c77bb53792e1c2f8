#pragma once

#include <QPointer>
#include <array>
#include <atomic>
#include <functional>

#include "core/design/calculation.h"
#include "core/study/compare.h"
#include "desktop/support/eventpump.h"

class QLineEdit;
class QPushButton;
class QWidget;

// The Calculate command: one complete run from the window's fields to the
// "Results" box, with the busy state, the stop, a search that cannot converge
// and the three ways a run can fail. The arithmetic is the core's run; this unit only shows it.
class CalculateCommand {
public:
    struct Widgets {
        QWidget* window = nullptr;
        QPushButton* calculate = nullptr;
        QPushButton* stop = nullptr;
        std::array<QLineEdit*, FieldCount> fields{};
        // Where the focus goes after a rejected field that cannot take it (a
        // disabled field).
        QWidget* focusInstead = nullptr;
        // Shows the lift calculator and gives its field, for a refused
        // temperature.
        std::function<QLineEdit*(Field)> calculatorField;
    };

    explicit CalculateCommand(const Widgets& widgets) : w_(widgets) {}

    // Runs to the end, letting pending events run every few milliseconds while
    // it solves.
    void run(const RunSettings& settings);
    // The Stop button: the solver stops after the element in progress.
    void requestStop() { StopRequested.store(true, std::memory_order_relaxed); }
    bool running() const { return running_; }

    // Tests make the system refuse the output files through this.
    void setFileLayer(FileLayer files) { hooks_.files = std::move(files); }

    // The window-level values of the last run.
    const Calculation& calculation() const { return calc_; }
    // The last run completed: calculation() holds a solved design.
    bool lastRunCompleted() const { return completed_; }

    // Who follows a run as it goes (the drawings): started right before the
    // solve, once per attempt of the search, and ended when the run is over,
    // before any message.
    struct Watch {
        std::function<void(const SolverState&)> started;
        std::function<void(const SolverState&)> attempt;
        std::function<void(const RunOutcome&, const Calculation&)> ended;
        // Right after `ended`, every run however it ended: the texts and
        // settings it ran with.
        std::function<void(const RunInputs&, const RunOutcome&)> finished;
    };
    void setWatch(Watch watch) { watch_ = std::move(watch); }

private:
    static void enterBusy(void* self);
    void leaveBusy();

    Widgets w_;
    RunHooks hooks_;
    Calculation calc_;
    std::atomic<bool> StopRequested{false};
    Watch watch_;
    bool running_ = false;
    bool completed_ = false;
    bool busy_ = false;
    QPointer<QWidget> focusBefore_;
    EventPump pump_;
};
