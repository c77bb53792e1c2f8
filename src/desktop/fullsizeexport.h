#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "core/design/calculation.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"

// A full-size print saved on a thread of its own, so that the window goes on
// serving events through the hundreds of pages of a print on sheets. The
// file is saved as every export is (saveFileAtomically): drawn whole, then
// written to a temporary beside the target and renamed over it. A cancelled
// print writes nothing and leaves the target as it was.
class FullSizeExport : public QObject {
    Q_OBJECT
public:
    // What to print; the export keeps its own copies, so the window may show
    // another design meanwhile.
    struct Job {
        QString path;
        GorePattern pattern;
        Calculation calc;
        Paper paper = Paper::Letter;
        DrawingUnit unit = DrawingUnit::Inches;
        bool outlineOnly = false;
    };

    explicit FullSizeExport(Job job, QObject* parent = nullptr);
    // Stops a print still being written and waits for its thread: nothing
    // is left at the path but what was there before.
    ~FullSizeExport() override;

    void start();
    // The print stops before its next page; finished follows.
    void cancel();
    bool running() const { return running_; }
    const QString& path() const { return job_.path; }

signals:
    // Pages written so far, the overview first, and the document's pages.
    void pageWritten(int written, int pages);
    // Once, when the thread is done: saved, or cancelled, or failed with
    // the reason in error.
    void finished(bool saved, bool cancelled, const QString& error);

private:
    void write();

    Job job_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // The pages written, for the window; told_ false while it has yet to
    // hear of the last count.
    std::atomic<int> written_{0}, pages_{0};
    std::atomic<bool> told_{true};
    bool running_ = false;
};
