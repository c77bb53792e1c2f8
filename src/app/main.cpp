// gorecraft: the desktop program.

#include <QApplication>
#include <QHashFunctions>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "core/base/config.h"
#include "core/base/runerror.h"
#include "desktop/designsession.h"
#include "desktop/frmgorecraft.h"
#include "desktop/support/programlook.h"

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// An exception that escaped the window's event loop: EX_SOFTWARE, as the
// batch command's internal error.
constexpr int ExitInternalError = 70;

int run(int argc, char** argv);

} // namespace

// What escapes the program ends it with a line on standard error rather than
// an abort: memory run out as the run error it is in a solve (status 1), any
// other fault as an internal error.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        const RunError error(runerror::OutOfMemory, runerror::describe(runerror::OutOfMemory));
        std::fprintf(stderr, "gorecraft: %s\n", RunErrorLine(error).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gorecraft: internal error: %s\n", e.what());
    } catch (...) {
        std::fputs("gorecraft: internal error\n", stderr);
    }
    return ExitInternalError;
}

namespace {

int run(int argc, char** argv) {
    // Answered before any Qt object is made or a display is looked for.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const bool written =
            std::fputs("gorecraft " GORECRAFT_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    // Without a display Qt would abort with a long message; say it in a line.
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        std::fputs("gorecraft: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session, or use gorecraft-batch.\n",
                   stderr);
        return 1;
    }
    // A fixed hash seed: the full-size PDF lists its fonts in the order of a
    // hash, and the batch command's export module fixes it the same way, so
    // both write the same bytes for a design.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    applyProgramLook(app);
    FrmGorecraft window;
    window.show();
    // gorecraft FILE opens a design, as a file manager starts it; a refused
    // file says why over a fresh window.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 2)
        window.session().openFile(arguments.at(1));
    return app.exec();
}

} // namespace
