#include "desktop/calculatecommand.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/runerror.h"
#include "desktop/support/messages.h"

namespace {

QStringList toLines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

} // namespace

void CalculateCommand::enterBusy(void* self) {
    auto* c = static_cast<CalculateCommand*>(self);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    c->busy_ = true;
    c->w_.stop->setEnabled(true);
    c->w_.calculate->setEnabled(false);
    c->pump_.last = std::chrono::steady_clock::now();
    if (c->watch_.started)
        c->watch_.started(c->calc_.solver);
}

void CalculateCommand::leaveBusy() {
    if (busy_) {
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
    w_.stop->setEnabled(false);
    w_.calculate->setEnabled(true);
    if (focusBefore_)
        focusBefore_->setFocus();
}

void CalculateCommand::run(const RunSettings& settings) {
    if (running_)
        return;
    running_ = true;
    focusBefore_ = QApplication::focusWidget();

    FieldTexts texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[static_cast<std::size_t>(i)] = w_.fields[static_cast<std::size_t>(i)]->text().toStdString();
    hooks_.solver.letEventsRun = EventPump::letEventsRun;
    hooks_.solver.attemptStarted = watch_.attempt ? EventPump::attemptStarted : nullptr;
    pump_.onAttempt = [this] { watch_.attempt(calc_.solver); };
    hooks_.solver.context = &pump_;
    hooks_.solver.stopRequested = &StopRequested;
    hooks_.enterBusy = enterBusy;
    hooks_.context = this;

    const RunOutcome outcome = RunCalculation(calc_, texts, settings, hooks_);
    running_ = false;
    completed_ = outcome.status == RunStatus::Completed;
    if (watch_.ended)
        watch_.ended(outcome, calc_);
    if (watch_.finished)
        watch_.finished({texts, settings}, outcome);

    switch (outcome.status) {
    case RunStatus::Rejected: {
        // A parachute hole is refused after the solve: the box comes up with
        // the buttons already idle.
        if (busy_)
            leaveBusy();
        messages::show(w_.window, {QStringLiteral("Invalid Entry"),
                                   {QString::fromStdString(outcome.rejection->message)},
                                   messages::Icon::Exclamation});
        const Field refused = outcome.rejection->field;
        QLineEdit* field = IsDesignField(refused) ? w_.fields[static_cast<std::size_t>(refused)]
                                                  : w_.calculatorField(refused);
        if (field->isEnabled() || !w_.focusInstead)
            field->setFocus();
        else
            w_.focusInstead->setFocus();
        return;
    }
    case RunStatus::Completed:
        // The results come up with the buttons already idle.
        leaveBusy();
        messages::show(w_.window, {QStringLiteral("Results"),
                                   QString::fromStdString(outcome.resultsText).split(QStringLiteral("\r\n")),
                                   messages::Icon::None});
        // Another program held the folder's lock past the writer's patience:
        // the pair was written without it, which the user should know.
        if (outcome.lockWarning) {
            QString text = QString::fromStdString(*outcome.lockWarning);
            text[0] = text[0].toUpper();
            messages::show(
                w_.window,
                {QStringLiteral("Warning"), {text + QLatin1Char('.')}, messages::Icon::Exclamation});
        }
        return;
    case RunStatus::NoConvergence:
        // Nothing failed: the search has told all it can, so the buttons are
        // idle before the explanation comes up.
        leaveBusy();
        messages::show(w_.window,
                       {QStringLiteral("No Convergence"), toLines(NoConvergenceLines(*outcome.noConvergence)),
                        messages::Icon::Information});
        return;
    case RunStatus::Failed:
        // A failure is shown with pointer and buttons as they were when it
        // struck; they return to idle once the box is closed. The stop is
        // silent.
        if (outcome.error->number() != runerror::Stop)
            messages::show(w_.window,
                           {QStringLiteral("Program Error"), toLines(FailureMessageLines(*outcome.error)),
                            messages::Icon::Exclamation});
        leaveBusy();
        return;
    }
}
