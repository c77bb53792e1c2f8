#pragma once

#include <chrono>

// A solve's time limit, tested from the solver's pause hook: the batch
// command's --time-limit and each row of a sweep. The clock is read only every
// 256 pauses, which keeps the test off the element's cost.
struct SolveTimeLimit {
    double limitSeconds = 0; // 0: none
    std::chrono::steady_clock::time_point started;
    unsigned pauses = 0;

    void start() { started = std::chrono::steady_clock::now(); }

    // True once the limit has been reached (seen at one of every 256 calls).
    bool reached() {
        if (limitSeconds <= 0 || (++pauses & 255) != 0)
            return false;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        return spent.count() >= limitSeconds;
    }
};
