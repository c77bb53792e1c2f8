/*
 * Runs a save from the dialog to the status line: chooseTarget gets a path, saveFileAtomically
 * runs the writer, and reportSave shows the outcome. save joins these three, and saveDxf is save
 * with two file types and a writer that picks the version. The Saves object carries the state
 * between calls, the last folder and the last DXF version, so a window should keep one and pass it
 * each time. Its status label must be set before anything is reported.
 */
#include "desktop/support/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLabel>
#include <utility>

#include "desktop/export/atomicsave.h"
#include "desktop/support/filedialogs.h"
#include "desktop/support/messages.h"

namespace savefile {

QString chooseTarget(Saves& saves, const QString& caption, const QString& fileName, const QString& filter,
                     QString* selectedFilter) {
    const QString dir = saves.lastDirectory.isEmpty() ? QDir::currentPath() : saves.lastDirectory;
    const QString path = filedialogs::chooseSaveName(
        saves.window, {caption, QDir(dir).filePath(fileName), filter, selectedFilter});
    // Remembered as soon as a path is chosen, so the folder sticks even if the write then fails; a
    // cancelled dialog leaves it alone.
    if (!path.isEmpty())
        saves.lastDirectory = QFileInfo(path).absolutePath();
    return path;
}

void reportSave(const Saves& saves, const QString& path, bool saved, const QString& error) {
    if (!saved) {
        messages::show(saves.window, {saves.title,
                                      {QStringLiteral("The file could not be saved:"),
                                       QDir::toNativeSeparators(path), error},
                                      messages::Icon::Exclamation});
        saves.status->setText(QStringLiteral("Not saved: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    saves.status->setText(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)));
}

bool save(Saves& saves, const QString& caption, const QString& fileName, const QString& filter,
          const Writer& write, QString* selectedFilter) {
    const QString path = chooseTarget(saves, caption, fileName, filter, selectedFilter);
    if (path.isEmpty())
        return false;
    QString error;
    const bool saved = saveFileAtomically(path, write, &error);
    reportSave(saves, path, saved, error);
    // True means that a path was chosen, not that the file was written; a failure has already been
    // reported above.
    return true;
}

Writer textWriter(std::string text) {
    // The text is moved into the closure, so the writer owns it and can outlive the caller's
    // string.
    return [text = std::move(text)](QIODevice& device, QString* error) {
        // A short write counts as a failure, not only an error return of -1.
        if (device.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
            *error = device.errorString();
            return false;
        }
        return true;
    };
}

bool saveDxf(Saves& saves, DxfUnit unit, const QString& captionFormat, const QString& baseName,
             const std::function<std::string(DxfVersion)>& text) {
    const bool mm = unit == DxfUnit::Millimetres;
    const QString unitWord = mm ? QStringLiteral("millimetres") : QStringLiteral("inches");
    const QString r12 = QStringLiteral("DXF R12 in %1, for any cutter (*.dxf)").arg(unitWord);
    const QString r2000 = QStringLiteral("DXF R2000 in %1, unit in the header (*.dxf)").arg(unitWord);
    // Goes in as the type shown first and comes back as the type picked, so it must equal one of
    // the two filter strings exactly.
    QString chosen = saves.dxfR2000 ? r2000 : r12;
    // The three-argument arg replaces all places in one pass, so a "%2" inside baseName stays as
    // it is.
    const QString name = QStringLiteral("%1-%2%3.dxf")
                             .arg(baseName, mm ? QStringLiteral("mm") : QStringLiteral("in"),
                                  saves.dxfR2000 ? QStringLiteral("-r2000") : QString());
    return save(
        saves, captionFormat.arg(unitWord), name, r12 + QStringLiteral(";;") + r2000,
        [&](QIODevice& device, QString* error) {
            // The writer runs after the dialog has returned, when chosen holds the user's pick. On
            // a cancel it doesn't run, and the remembered version is unchanged.
            saves.dxfR2000 = chosen == r2000;
            return textWriter(text(saves.dxfR2000 ? DxfVersion::R2000 : DxfVersion::R12))(device, error);
        },
        &chosen);
}

} // namespace savefile
