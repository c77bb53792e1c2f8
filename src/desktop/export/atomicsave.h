#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Every drawing the program exports is saved through here, from the drawings
// window or the batch command's export module. The file is written to a
// temporary beside the target and renamed over it only once everything is
// written, so a refused or failed save leaves no half-written file and an
// earlier file of that name untouched (designs do the same in the core).
//
// Writes the file through write(device) and commits it. On failure returns
// false with the reason in *error, and nothing is left at path but what was
// there before.
bool saveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                        QString* error);
