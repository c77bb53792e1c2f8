// gorecraft-batch's main: the stop signals, then the command; an exception
// that escapes it ends the command with a message, not an abort.

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "app/batch/batch.h"
#include "core/base/runerror.h"
#include "core/design/calculation.h"

int main(int argc, char** argv) {
    CatchStopSignals();
    try {
        return RunBatch(argc, argv);
    } catch (const std::bad_alloc&) {
        // Memory run out anywhere, a sweep's reading or a drawing's making
        // included, is the run error a solve reports for it.
        for (const std::string& line :
             FailureMessageLines(RunError(runerror::OutOfMemory, runerror::describe(runerror::OutOfMemory))))
            std::fprintf(stderr, "%s\n", line.c_str());
        return ExitRunError;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gorecraft-batch: internal error: %s\n", e.what());
    } catch (...) {
        std::fputs("gorecraft-batch: internal error\n", stderr);
    }
    return ExitInternalError;
}
