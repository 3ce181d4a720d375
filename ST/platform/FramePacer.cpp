/*
 * Paces the main loop: Wait sleeps until the next due time, or while idle waits up to a tick for
 * events; Shown counts frames that showed nothing new and sets the idle flag that Wait reads.
 */
#include "ST/platform/FramePacer.h"
#include <algorithm>
#include <thread>
#include "ST/platform/Messages.h"

void FRAME_PACER::Wait(int perSecond) {
    using namespace std::chrono;
    if (!sleeps) return;
    if (idle) {
        WaitForMessages(IDLE_TICK_MS);
        // Cleared so that the first timed pass after waking starts counting afresh.
        next = {};
        return;
    }
    if (perSecond <= 0) return;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / perSecond));
    const auto now = steady_clock::now();
    if (next + period < now)
        next = now; // the first pass, or far behind
    else if (now < next)
        std::this_thread::sleep_until(next);
    next += period;
}

bool FRAME_PACER::Shown(bool changed, int perSecond) {
    if (changed) {
        unchanged = 0;
        const bool woke = idle;
        idle = false;
        return woke;
    }
    // With idleAfter 0 at 60 passes a second, the 60th unchanged frame in a row makes the loop go
    // idle.
    if (idle || ++unchanged < (idleAfter > 0 ? idleAfter : std::max(perSecond, 1))) return false;
    idle = true;
    return true;
}
