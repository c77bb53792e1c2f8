#pragma once

#include <chrono>
#include <functional>

// The solver's per-element hook in the windows: lets pending events run, so
// that repaints, the menu, the other windows and Stop are served during a
// solve. Letting events run costs about four element steps, so it does so
// only when YieldInterval has passed since the last time, and reads the
// clock only every ClockEvery elements (a few microseconds of solving).
struct EventPump {
    static constexpr std::chrono::milliseconds YieldInterval{4};
    static constexpr unsigned ClockEvery = 16;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    unsigned elements = 0;

    // Called once per attempt of the mouth-angle search (the live drawing);
    // nothing is done per element for it.
    std::function<void()> onAttempt;

    static void letEventsRun(void* pump);
    static void attemptStarted(void* pump);
};
