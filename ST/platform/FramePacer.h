#pragma once
#include <chrono>

// Keeps the main loop's passes to a rate: sleeps until the next pass is due. Passes that
// already take a whole period (a swap that waits for the display) never sleep, and a loop
// that fell more than a period behind starts counting afresh instead of racing to catch up.
class FRAME_PACER {
public:
    void Wait(int perSecond);

private:
    std::chrono::steady_clock::time_point next{};
};
