#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

// Every name of a file the drawings save, and every design file's name, is
// chosen here: the standard dialog, or a chooser a test installs that answers
// at once. The saving itself is saveFileAtomically (atomicsave.h).
namespace filedialogs {

struct SaveRequest {
    QString caption;   // "Save SVG"
    QString suggested; // a file name in the last directory used
    QString filter;    // "SVG drawing (*.svg)"
    // Where the filter offers several types ("A;;B"): on the way in the type
    // shown first, on the way out the one chosen. None: the first type.
    QString* selectedFilter = nullptr;
};

// The chosen path, or an empty string when the user cancelled.
using Chooser = std::function<QString(QWidget* parent, const SaveRequest& request)>;

QString chooseSaveName(QWidget* parent, const SaveRequest& request);

// Installs a chooser and returns the one it replaces; an empty one restores
// the real dialog.
Chooser setChooser(Chooser chooser);

// Every design opened by name goes through here as well: the standard open
// dialog, or a chooser a test installs.
struct OpenRequest {
    QString caption;   // "Open Design"
    QString directory; // where the dialog starts
    QString filter;    // "Gorecraft design (*.gorecraft)"
};

using OpenChooser = std::function<QString(QWidget* parent, const OpenRequest& request)>;

// The chosen path, or an empty string when the user cancelled.
QString chooseOpenName(QWidget* parent, const OpenRequest& request);

// Installs a chooser and returns the one it replaces; an empty one restores
// the real dialog.
OpenChooser setOpenChooser(OpenChooser chooser);

} // namespace filedialogs
