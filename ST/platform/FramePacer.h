#pragma once
#include <chrono>

// Keeps the main loop's passes to a rate: sleeps until the next pass is due. Passes that
// already take a whole period (a swap that waits for the display) never sleep, and a loop
// that fell more than a period behind starts counting afresh instead of racing to catch up.
//
// After a second of frames that showed nothing new (the pointer away, nothing moving) the
// loop goes idle: it waits for an event instead, or for a slow tick that keeps what runs on
// the game's clock going. The first frame that shows something wakes it.
class FRAME_PACER {
public:
    void Wait(int perSecond);
    // Whether the pass's frame showed anything new; true when that made the loop go idle or
    // wake.
    bool Shown(bool changed, int perSecond);
    bool Idle() const { return idle; }

    // An idle loop still passes this often: a change on the clock shows within a tick.
    static constexpr int IDLE_TICK_MS = 33;

    // For tests that move the game's clock themselves: passes follow one another at once,
    // and the loop goes idle after stillFrames frames that showed nothing new.
    void Untimed(int stillFrames) {
        sleeps = false;
        idleAfter = stillFrames;
    }

private:
    std::chrono::steady_clock::time_point next{};
    int unchanged = 0;
    bool idle = false;
    bool sleeps = true;
    int idleAfter = 0; // 0: a second's worth of frames
};
