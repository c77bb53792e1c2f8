// gorecraft-batch's main: the stop signals, then the command; an exception
// that escapes it ends the command with a message, not an abort.

#include <cstdio>
#include <exception>

#include "app/batch/batch.h"

int main(int argc, char** argv) {
    CatchStopSignals();
    try {
        return RunBatch(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gorecraft-batch: internal error: %s\n", e.what());
    } catch (...) {
        std::fputs("gorecraft-batch: internal error\n", stderr);
    }
    return ExitInternalError;
}
