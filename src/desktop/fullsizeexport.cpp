#include "desktop/fullsizeexport.h"

#include <QIODevice>
#include <QMetaObject>
#include <utility>

#include "desktop/export/atomicsave.h"
#include "desktop/export/fullsizeprint.h"

FullSizeExport::FullSizeExport(Job job, QObject* parent) : QObject(parent), job_(std::move(job)) {}

FullSizeExport::~FullSizeExport() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void FullSizeExport::start() {
    if (running_)
        return;
    running_ = true;
    thread_ = std::thread([this] { write(); });
}

void FullSizeExport::cancel() { stop_ = true; }

// On the export's thread. What it tells the window goes through the window's
// event loop; an export destroyed meanwhile is told nothing more.
void FullSizeExport::write() {
    PdfProgress progress;
    progress.stop = &stop_;
    // The latest count stands for the ones before it: the window is told
    // once for as many pages as were written while it was busy.
    progress.pageWritten = [this](int written, int pages) {
        written_ = written;
        pages_ = pages;
        if (told_.exchange(false))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    told_ = true;
                    emit pageWritten(written_, pages_);
                },
                Qt::QueuedConnection);
    };
    bool stopped = false;
    QString error;
    const bool saved = saveFileAtomically(
        job_.path,
        [&](QIODevice& device, QString* reason) {
            return writeFullSizePdf(device, job_.pattern, job_.calc, job_.paper, job_.unit, reason,
                                    job_.outlineOnly, progress, &stopped);
        },
        &error);
    const int written = written_, pages = pages_;
    QMetaObject::invokeMethod(
        this,
        [this, saved, stopped, error, written, pages] {
            if (thread_.joinable())
                thread_.join();
            running_ = false;
            if (saved)
                emit pageWritten(written, pages);
            emit finished(saved, stopped, error);
        },
        Qt::QueuedConnection);
}
