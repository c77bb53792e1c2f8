#include "desktop/export/atomicsave.h"

#include <QSaveFile>

bool saveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                        QString* error) {
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what leaves a
    // half-written file behind.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QString reason;
    if (!write(file, &reason)) {
        file.cancelWriting();
        *error = reason.isEmpty() ? file.errorString() : reason;
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
