// The one main of the window tests: the single QApplication, headless unless
// told otherwise (test discovery runs this binary at build time too).
#include <QApplication>
#include <QHashFunctions>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>

#include "desktop/support/programlook.h"
#include "support/scratch.h"

namespace {

// The offscreen platform says so each time a window asks for something it
// cannot do (raise, size hints); that is noise here.
QtMessageHandler standardHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreen);
    // The recent designs go to a settings file of this run only, never into
    // the user's.
    QStandardPaths::setTestModeEnabled(true);
    const ScratchDirectory settingsDir(ScratchDirectory::Stay);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.path().string()));
    // As the program's main does: the PDFs' font order fixed.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    applyProgramLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
