/*
 * Passes print and preview requests to replaceable function objects that default to Qt's modal
 * dialogs. The caller owns the printer, and the dialogs work on it by reference, so the settings
 * chosen are in it when the call returns.
 */
#include "desktop/support/printdialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace printdialogs {
namespace {

bool showPrintDialog(QWidget* parent, QPrinter& printer, const QString& caption) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}

void showPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // Qt emits paintRequested for the first display and again when the preview must be redone, so
    // paint has to draw the whole document on each call. Capturing it by reference holds because
    // exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

// The one stored chooser, which choosePrinter calls and setChooser replaces through this
// reference.
Chooser& currentChooser() {
    static Chooser chooser = showPrintDialog;
    return chooser;
}

Previewer& currentPreviewer() {
    static Previewer previewer = showPreview;
    return previewer;
}

} // namespace

bool choosePrinter(QWidget* parent, QPrinter& printer, const QString& caption) {
    return currentChooser()(parent, printer, caption);
}

void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    currentPreviewer()(parent, printer, paint);
}

Chooser setChooser(Chooser chooser) {
    Chooser previous = currentChooser();
    currentChooser() = chooser ? std::move(chooser) : Chooser(showPrintDialog);
    return previous;
}

Previewer setPreviewer(Previewer previewer) {
    Previewer previous = currentPreviewer();
    // An empty function object would throw when called, so the real preview takes its place.
    currentPreviewer() = previewer ? std::move(previewer) : Previewer(showPreview);
    return previous;
}

} // namespace printdialogs
