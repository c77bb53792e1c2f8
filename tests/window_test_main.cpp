// The one main of the window tests: the single QApplication, headless unless
// told otherwise (test discovery runs this binary at build time too).
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/programlook.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyProgramLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
