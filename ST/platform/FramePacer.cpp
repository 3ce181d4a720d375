#include "ST/platform/FramePacer.h"
#include <thread>

void FRAME_PACER::Wait(int perSecond) {
    using namespace std::chrono;
    if (perSecond <= 0) return;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / perSecond));
    const auto now = steady_clock::now();
    if (next + period < now)
        next = now; // the first pass, or far behind
    else if (now < next)
        std::this_thread::sleep_until(next);
    next += period;
}
