#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/drawing/dxf.h"

class QIODevice;
class QLabel;
class QWidget;

// The save flow of the windows that export files (drawings, panels): the
// save dialog offering a name in the folder of the last save, the file
// written atomically (saveFileAtomically), and the outcome on the window's
// status line, a failure on a message as well.
namespace savefile {

// One window's saves.
struct Saves {
    QWidget* window = nullptr; // the dialog's and the message's parent
    QString title;             // the message's title: "Gorecraft Drawings"
    QLabel* status = nullptr;  // "Saved ...", "Not saved: ..."
    QString lastDirectory;     // where the next save is offered; empty: the current folder
    bool dxfR2000 = false;     // the DXF version last saved, offered first next time
};

// Writes a file into the device; false with the reason in *error.
using Writer = std::function<bool(QIODevice& device, QString* error)>;

// The save dialog, offering fileName in the last folder saved to. The path
// chosen, whose folder is offered next time, or empty when cancelled.
QString chooseTarget(Saves& saves, const QString& caption, const QString& fileName, const QString& filter,
                     QString* selectedFilter = nullptr);

// The outcome of a save to path on the status line; a failure names the
// path and the reason on a message first.
void reportSave(const Saves& saves, const QString& path, bool saved, const QString& error);

// Chooses the name, writes the file and reports it. False when the dialog was
// cancelled: nothing was written and the status line is as it was.
bool save(Saves& saves, const QString& caption, const QString& fileName, const QString& filter,
          const Writer& write, QString* selectedFilter = nullptr);

// Writes the text whole.
Writer textWriter(std::string text);

// A DXF in the window's DXF unit. Its lengths carry no unit an import is
// bound to see, so the unit stands in the dialog's caption (captionFormat,
// "%1" for "inches" or "millimetres"), in each file type and in the name
// (baseName "GORE": GORE-in.dxf, GORE-mm-r2000.dxf). The type chosen in the
// dialog decides the version, text(version) gives the file, and that type
// is offered first next time. False when cancelled, as save.
bool saveDxf(Saves& saves, DxfUnit unit, const QString& captionFormat, const QString& baseName,
             const std::function<std::string(DxfVersion)>& text);

} // namespace savefile
