#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

// Every file the drawings save goes through here, and every design file's
// name is chosen here. Choosing the name is the standard dialog; tests install
// a chooser that answers at once. Saving writes a temporary file beside the
// target and renames it over the target only once everything is written, so
// a refused or failed save leaves no half-written file and an earlier file of
// that name untouched (designs do the same in the core).
namespace filedialogs {

struct SaveRequest {
    QString caption;   // "Save SVG"
    QString suggested; // a file name in the last directory used
    QString filter;    // "SVG drawing (*.svg)"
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

// Writes the file through write(device) and commits it. On failure returns
// false with the reason in *error, and nothing is left at path but what was
// there before.
bool saveAtomically(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                    QString* error);

} // namespace filedialogs
