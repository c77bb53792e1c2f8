#include "desktop/export/atomicsave.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <string_view>

#include "core/base/filepair.h"
#include "core/base/runerror.h"

bool saveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                        QString* error) {
    // In memory first: the writers stream into a device, the core's rule
    // takes the content whole.
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (!write(buffer, &reason)) {
        *error = reason.isEmpty() ? buffer.errorString() : reason;
        return false;
    }
    buffer.close();
    const QByteArray name = QFile::encodeName(path);
    try {
        WriteSingleFile({name.constData(),
                         std::string_view(content.constData(), static_cast<std::size_t>(content.size()))},
                        SystemFiles());
    } catch (const RunError& e) {
        // "name: reason": the windows show the path on a line of its own and
        // the batch command puts it before the reason itself.
        std::string_view text = e.description();
        const std::string prefix = name.toStdString() + ": ";
        if (text.starts_with(prefix))
            text.remove_prefix(prefix.size());
        *error = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return false;
    }
    return true;
}
