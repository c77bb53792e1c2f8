/*
 * Asks for file names through replaceable functions, which start out as the Qt dialogs. The choose
 * functions call whatever is installed, and the setters return the one they replace, so that a
 * caller can put it back. Saving and opening are swapped independently.
 */
#include "desktop/support/filedialogs.h"

#include <QFileDialog>

namespace filedialogs {
namespace {

QString showSaveDialog(QWidget* parent, const SaveRequest& request) {
    return QFileDialog::getSaveFileName(parent, request.caption, request.suggested, request.filter,
                                        request.selectedFilter);
}

QString showOpenDialog(QWidget* parent, const OpenRequest& request) {
    return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
}

OpenChooser& currentOpen() {
    static OpenChooser chooser = showOpenDialog;
    return chooser;
}

// Returned by reference so that setChooser can assign to it.
Chooser& current() {
    static Chooser chooser = showSaveDialog;
    return chooser;
}

} // namespace

QString chooseSaveName(QWidget* parent, const SaveRequest& request) { return current()(parent, request); }

Chooser setChooser(Chooser chooser) {
    Chooser previous = current();
    // An empty chooser restores the Qt dialog, so chooseSaveName has a function to call.
    current() = chooser ? std::move(chooser) : Chooser(showSaveDialog);
    return previous;
}

QString chooseOpenName(QWidget* parent, const OpenRequest& request) { return currentOpen()(parent, request); }

OpenChooser setOpenChooser(OpenChooser chooser) {
    OpenChooser previous = currentOpen();
    currentOpen() = chooser ? std::move(chooser) : OpenChooser(showOpenDialog);
    return previous;
}

} // namespace filedialogs
