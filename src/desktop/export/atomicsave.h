#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Every drawing the program exports is saved through here, from the windows
// or the batch command's export module. The drawing is written whole into
// memory and then saved by the core's rule for a single file
// (WriteSingleFile, filepair.h), the rule of the batch command's own files:
// a temporary beside the target renamed over it only once complete, so a
// refused or failed save leaves no half-written file and an earlier file of
// that name untouched; a symbolic link at the name is replaced by the new
// file, its target left alone; a replaced file's mode carries over. A device
// or FIFO at the name is written straight into, a folder refused.
//
// Writes the file through write(device) and commits it. On failure returns
// false with the reason in *error (the system's reason, without the path),
// and nothing is left at path but what was there before.
bool saveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                        QString* error);
