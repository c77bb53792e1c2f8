/*
 * Static callbacks that get their EventPump as a void pointer and run Qt's events or onAttempt.
 */
#include "desktop/support/eventpump.h"

#include <QCoreApplication>

void EventPump::letEventsRun(void* pump) {
    auto* p = static_cast<EventPump*>(pump);
    if (++p->elements % ClockEvery != 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - p->last < YieldInterval)
        return;
    // Stored before the events run, so a nested call finds the interval restarted.
    p->last = now;
    QCoreApplication::processEvents();
}

void EventPump::attemptStarted(void* pump) {
    auto* p = static_cast<EventPump*>(pump);
    if (p->onAttempt)
        p->onAttempt();
}
