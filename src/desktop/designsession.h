#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "core/files/designfile.h"

class FrmGorecraft;
class QAction;
class QMenu;
class QMimeData;

// The main window's design as a file: New, Open, Save, Save As, the recent
// designs and the shipped examples in the File menu, the caption with the
// file's name and the modified marker, and the question about unsaved
// changes. Reading, checking and writing the file is the core's; this unit
// moves a design between the file and the windows.
//
// Unsaved changes are asked about only once the design has a file (opened,
// saved, or taken from an example): a design typed into a fresh window ends
// with the window, as it always did.
class DesignSession : public QObject {
    Q_OBJECT
public:
    // Adds the items to `fileMenu`, where Exit follows them.
    DesignSession(FrmGorecraft& window, QMenu* fileMenu);

    // Opens a design file (the command line, a drop, a recent design): a
    // refused file says why and leaves the windows as they were. False when
    // nothing was opened.
    bool openFile(const QString& path);
    // Asks about unsaved changes; false when the user cancelled.
    bool mayClose();
    // A drop carrying one local file, which openFile takes.
    static QString droppedFile(const QMimeData* mime);

    // The file the design was opened from or saved to; empty when untitled.
    const QString& path() const { return path_; }
    bool modified() const;
    // The last designs opened or saved, newest first, at most four.
    QStringList recentFiles() const;

    // The shipped examples, as resource paths, in the order of their menu.
    static QStringList examplePaths();

private:
    void newDesign();
    void openChosen();
    bool save();
    bool saveAs();
    void openExample(const QString& resource);
    // Shows a design read from `name` and makes it the one the caption names.
    void show(const DesignFile& design, const QString& path, const QString& name);
    bool write(const QString& path);
    void refresh();
    void remember(const QString& path);
    void fillRecentMenu();
    DesignFile current() const;

    FrmGorecraft& window_;
    bool hasFile_ = false;
    QString path_;
    QString name_;         // in the caption: the file's name, or the example's
    bool example_ = false; // an untitled copy of a shipped example
    QString lastFolder_;
    // What the file holds (or the example gave), to tell unsaved changes;
    // its unknown keys are written back with the design.
    DesignFile saved_;
    QMenu* fileMenu_ = nullptr;
    std::array<QAction*, 4> recentActions_{};
    QAction* recentSeparator_ = nullptr;
};
